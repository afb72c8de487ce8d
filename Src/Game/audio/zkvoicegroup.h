// Voice groups: a sound of one to four channels played as one. A handle packs
// the voice of channel 0 in its top byte down to channel 3 in its low byte,
// 0xFF for none; through it the group starts at one instant, stops, and
// changes pitch, volume and pan.
#pragma once

#include <cstdint>

#include "Game/audio/zkaudio.h"

constexpr uint32_t kVoiceGroupNone = 0xFFFFFFFFu;

struct ZkArenaBlock;

// A sound: its channels' samples and where its waveforms lie in sound memory.
struct AudioSound {
    uint32_t channels; // 1..4
    uint32_t reserved;
    Ptr32<AudioSample> samples; // one per channel
    uint32_t baseAddress;
    uint32_t waveformSize;
    Ptr32<ZkArenaBlock> block; // the sound-memory block of a single sound
};
static_assert(sizeof(AudioSound) == 24);

typedef void (*VoiceGroupHook)(int voice);

uint32_t VoiceGroup_Prepare(const AudioSound* sound);
uint32_t VoiceGroup_PrepareLooped(const AudioSound* sound, int32_t loopSample);
void VoiceGroup_Start(uint32_t handle);
void VoiceGroup_Stop(uint32_t handle);
void VoiceGroup_StopVoice(int voice);
void VoiceGroup_StopAll();
void VoiceGroup_SetPitch(uint32_t handle, int32_t pitchOffset);
void VoiceGroup_SetVolume(uint32_t handle, uint32_t volume);
void VoiceGroup_SetPan(uint32_t handle, int32_t pan);
void VoiceGroup_SetFront(uint32_t handle, int32_t value);
void VoiceGroup_PauseAll();
void VoiceGroup_ResumeAll();
void VoiceGroup_OnVoiceEnd(int voice, void* argument);
// The hook the group's end callback calls when the voice ends.
void VoiceGroup_SetCompletionHook(int voice, VoiceGroupHook hook);
// The voice of channel 0-3 of a handle, -1 for none.
inline int VoiceGroup_GetVoice(uint32_t handle, int channel)
{
    return int(int8_t(handle >> (8 * (3 - channel))));
}
// Calls f(voice) for each voice of a handle, channel 0 first.
template <class F>
inline void VoiceGroup_EachVoice(uint32_t handle, F f)
{
    for (int c = 0; c < 4; ++c) {
        const int voice = VoiceGroup_GetVoice(handle, c);
        if (voice >= 0 && voice < kAudioNumVoices)
            f(voice);
    }
}

void Sound_SetBaseAddress(AudioSound* sound, uint32_t base);
void Sound_SetMono(int flag);
int Sound_GetMono();
void Sound_SetMasterVolume(uint32_t volume);
