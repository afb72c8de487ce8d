// What the sound events use of the mixer: factor chains, the volume
// categories and the tracked-sound record.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct VolumeNode {
    uint32_t kind; // 0 constant, 1 reference, else a factor of 1.0
    uint32_t value; // the constant's bits, or the referenced float's address
    Ptr32<VolumeNode> next;
};
static_assert(sizeof(VolumeNode) == 12);

void VolumeNode_InitRef(VolumeNode* node, const float* value, VolumeNode* next);
void VolumeNode_InitFixed(VolumeNode* node, VolumeNode* next, float value);
void VolumeNode_Set(VolumeNode* node, float value);
float VolumeNode_Eval(const VolumeNode* node, float x);
uint32_t Volume_ToU16(float x);

void Mixer_InitCategories();
void Mixer_ResetFades();
VolumeNode* Mixer_GetSoundEffectsNode();
VolumeNode* Mixer_GetCrowdNode();
VolumeNode* Mixer_GetBandMusicNode();
VolumeNode* Mixer_GetChantMusicNode();
VolumeNode* Mixer_GetGameCrowdNode();
VolumeNode* Mixer_GetExtraNode();
void Audio_ResetPause();
extern float g_VolPresetExtra;

struct SndTrackedSound {
    uint32_t handle;
    int32_t voiceCount;
    Ptr32<void(void*)> completion;
    Ptr32<void> completionArgument;
    Ptr32<VolumeNode> chain;
    Ptr32<void> player;
    float level;
    float fadeTarget;
    float fadeTime;
    Ptr32<void(void*)> fadeCompletion;
    Ptr32<void> fadeArgument;
    Ptr32<SndTrackedSound> nextFading;
    int32_t active;
    int32_t visited;
};
