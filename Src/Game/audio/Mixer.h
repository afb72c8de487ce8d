// The mixer: every sound's level 0..1 is multiplied along a chain of factors
// (its own gain, a tuning gain, one of eight volume categories) and only at
// the voice turned into a volume 0..65535. The eight category nodes follow
// the game's volume settings every frame; the "Audio Presentation" presets
// set all eight at once, and changing one volume makes the presets' "Custom"
// row. The per-frame audio update and the nested pause of all game audio
// live here too.
#pragma once

#include <cstdint>

#include "Game/audio/AudioServices.h"
#include "Platform/ee/ee_memory.h"

// ---- factor chains ----

enum : uint32_t {
    kVolumeNodeFixed = 0, // value is the factor
    kVolumeNodeRef = 1,   // the factor is the float at ref
    // any other kind is a factor of 1.0
};

struct VolumeNode {
    uint32_t kind;
    union {
        float value;
        Ptr32<const float> ref;
    };
    Ptr32<VolumeNode> next; // 0 ends the chain
};
static_assert(sizeof(VolumeNode) == 12);

void VolumeNode_InitRef(VolumeNode* node, const float* floatAddress, VolumeNode* next);
void VolumeNode_InitFixed(VolumeNode* node, VolumeNode* next, float value);
// Changes the value of a constant node; any other node is left alone.
void VolumeNode_Set(VolumeNode* node, float value);
// x times the factor of every node of the chain; x for no chain.
float VolumeNode_Eval(const VolumeNode* node, float x);
// The voice volume of a chain's result: trunc(x * 65535) within 0..65535.
uint32_t Volume_ToU16(float x);

// ---- volume categories ----

enum MixerCategory : int32_t {
    kMixerCommentator = 0,
    kMixerPa = 1,
    kMixerSoundEffects = 2,
    kMixerMusic = 3,
    kMixerCrowd = 4,
    kMixerSmack = 5, // player chatter
    kMixerBandMusic = 6,
    kMixerChantMusic = 7,
    kMixerCategoryCount = 8,
};

// The eight category nodes become constant, unchained nodes holding the
// current settings; the update copies the settings into them again.
void Mixer_InitCategories();
void Mixer_UpdateCategories();
VolumeNode* Mixer_GetCategoryNode(int32_t category);
VolumeNode* Mixer_GetCommentatorNode();
VolumeNode* Mixer_GetPaNode();
VolumeNode* Mixer_GetSoundEffectsNode();
VolumeNode* Mixer_GetMusicNode();
VolumeNode* Mixer_GetCrowdNode();
VolumeNode* Mixer_GetSmackNode();
VolumeNode* Mixer_GetBandMusicNode();
VolumeNode* Mixer_GetChantMusicNode();
// Two constant nodes the audio update refreshes every frame: the game crowd
// node (set back to 1.0) and the preset's extra value; the sound events chain
// them where they need them.
VolumeNode* Mixer_GetGameCrowdNode();
VolumeNode* Mixer_GetExtraNode();
// The volume setting of a category.
float* Mixer_GetCategorySetting(int32_t category);

// ---- presets ----

enum AudioPresetIndex : int32_t {
    kAudioPresetDefault = 0,
    kAudioPresetTvBroadcast = 1,
    kAudioPresetInStands = 2,
    kAudioPresetOnFloor = 3,
    kAudioPresetOff = 4,
    kAudioPresetCustom = 5,
    kAudioPresetCount = 6,
};

// Nine levels in the column order commentary, PA, band music, chant music,
// sound effects, music, crowd, chatter, extra.
struct AudioPreset {
    float levels[9];
};
static_assert(sizeof(AudioPreset) == 36);

// The table is writable: row 5 ("Custom") is filled at run time.
extern AudioPreset g_AudioPresets[kAudioPresetCount];

// Copies the selected preset into the settings.
void Preset_Apply();
// Copies the selected preset into the "Custom" row.
void Preset_SaveCustom();
// "Audio Presentation": 0 -> 1 -> ... -> 5 -> 0 and back; "Custom" is skipped
// until a volume has been changed. Both apply the preset they land on.
void Preset_Next();
void Preset_Previous();
int Preset_IsCustomAvailable();
// Forgets the custom row and its availability (start of a run).
void Preset_ResetCustom();

// ---- volume options ----

// Steps of 0.025 within 0..1. A change selects "Custom", which from then on
// holds the changed volumes.
void Mixer_VolumeUp(int32_t category);
void Mixer_VolumeDown(int32_t category);

typedef void (*MixerOptionFn)();
// The options screen's rows: a label and the down and up callbacks of each
// volume, in category order.
struct MixerVolumeOption {
    const char* label;
    MixerOptionFn down;
    MixerOptionFn up;
};
extern const MixerVolumeOption g_MixerVolumeOptions[kMixerCategoryCount];

// ---- per-frame update and pause ----

// The per-frame audio entry: the main loop and the modal loops of the
// on-screen keyboard and message boxes call it.
void Audio_Update(float dt);
void Audio_UpdateMixer(float dt);
// The end of a game: fading sounds are dropped without their completion
// routines and the arena sound-event system's voices stop.
void Audio_StopGameSounds();
// Empties the list of fading sounds (shutdown).
void Mixer_ResetFades();
// Boot: the category nodes, the extra and game crowd nodes.
void Audio_InitMixer();

// Nested: only the outermost pause and resume pause or resume the voices and
// stream players and play the menu's select and back sounds.
void Audio_Pause();
void Audio_Resume();
void Audio_ResetPause();
int Audio_GetPauseDepth();

// One debug line per category with its current level.
void Mixer_DumpVolumes();
