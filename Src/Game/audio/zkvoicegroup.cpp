/*
 * Plays a sound of up to four channels on hardware voices and controls them through one packed
 * handle. Preparing takes a voice for each channel and sets it up silently; starting then keys on
 * the whole handle at once, and the stop, pitch and volume calls walk its voices. A per-voice hook
 * table links the audio layer's end callback to whoever asked to hear of it. Sample addresses must
 * be absolute before a sound is prepared.
 */
#include "Game/audio/zkvoicegroup.h"

namespace {

// One hook per voice, null for none. Preparing a sound clears the entry, so a hook has to be set
// after that call.
VoiceGroupHook s_hooks[kAudioNumVoices];

uint32_t Prepare(const AudioSound* sound, int32_t loop)
{
    uint32_t handle = kVoiceGroupNone;
    if (!sound || !sound->samples)
        return handle;
    const uint32_t count = sound->channels > 4 ? 4 : sound->channels;
    for (uint32_t c = 0; c < count; ++c) {
        const AudioSample& s = sound->samples.Get()[c];
        int32_t pan = s.pan;
        // A stereo pair ignores its samples' own pans and goes to the two extremes.
        if (count == 2)
            pan = c == 0 ? -32768 : 32767;
        const int voice = Audio_TakeVoice(s.priority & 0xFFFF);
        // A channel that gets no voice leaves 0xFF in its byte, and the other channels still play.
        if (voice >= 0) {
            s_hooks[voice] = nullptr;
            Audio_PrepareVoice(voice, &s, s.pitchOffset, s.volume, pan, loop, VoiceGroup_OnVoiceEnd, nullptr);
        }
        // Channel 0 lands in the top byte: a stereo sound on voices 5 and 12 gives 0x050CFFFF.
        const uint32_t shift = 8 * (3 - c);
        handle = (handle & ~(0xFFu << shift)) | (uint32_t(voice < 0 ? 0xFF : voice) << shift);
    }
    return handle;
}

} // namespace

uint32_t VoiceGroup_Prepare(const AudioSound* sound) { return Prepare(sound, -1); }

uint32_t VoiceGroup_PrepareLooped(const AudioSound* sound, int32_t loopSample)
{
    // The plain call passes -1, so a negative loop sample is raised to 0 to stay distinct from it.
    return Prepare(sound, loopSample < 0 ? 0 : loopSample);
}

void VoiceGroup_Start(uint32_t handle)
{
    if (handle != kVoiceGroupNone)
        Audio_KeyOnVoices(handle);
}

void VoiceGroup_Stop(uint32_t handle)
{
    VoiceGroup_EachVoice(handle, [](int voice) { VoiceGroup_StopVoice(voice); });
}

void VoiceGroup_StopVoice(int voice)
{
    if (voice < 0 || voice >= kAudioNumVoices)
        return;
    Audio_StopVoice(voice);
    Audio_ReturnVoice(voice);
}

void VoiceGroup_StopAll()
{
    for (int v = 0; v < kAudioNumVoices; ++v) {
        Audio_SetVoiceVolume(v, 0);
        Audio_StopVoice(v);
        Audio_FreeVoice(v);
    }
}

void VoiceGroup_SetPitch(uint32_t handle, int32_t pitchOffset)
{
    VoiceGroup_EachVoice(handle, [pitchOffset](int voice) { Audio_SetVoicePitch(voice, pitchOffset); });
}

void VoiceGroup_SetVolume(uint32_t handle, uint32_t volume)
{
    VoiceGroup_EachVoice(handle, [volume](int voice) { Audio_SetVoiceVolume(voice, volume); });
}

void VoiceGroup_SetPan(uint32_t handle, int32_t pan)
{
    pan = pan < -32768 ? -32768 : pan > 32767 ? 32767 : pan;
    int count = 0;
    int only = -1;
    VoiceGroup_EachVoice(handle, [&](int voice) {
        ++count;
        only = voice;
    });
    // Stereo and multi-channel sounds keep their fixed channel placement.
    if (count == 1)
        Audio_SetVoicePan(only, pan);
}

void VoiceGroup_SetFront(uint32_t, int32_t) {}

void VoiceGroup_PauseAll() { Audio_PauseAllVoices(); }
void VoiceGroup_ResumeAll() { Audio_ResumeAllVoices(); }

void VoiceGroup_OnVoiceEnd(int voice, void*)
{
    if (voice >= 0 && voice < kAudioNumVoices && s_hooks[voice])
        s_hooks[voice](voice);
}

void VoiceGroup_SetCompletionHook(int voice, VoiceGroupHook hook)
{
    if (voice >= 0 && voice < kAudioNumVoices)
        s_hooks[voice] = hook;
}

void Sound_SetBaseAddress(AudioSound* sound, uint32_t base)
{
    if (!sound)
        return;
    sound->baseAddress = base;
    if (!sound->samples)
        return;
    // The base is added to each start address, so this belongs to a sound whose addresses are
    // still relative; a repeated call adds it again.
    const uint32_t count = sound->channels > 4 ? 4 : sound->channels;
    for (uint32_t c = 0; c < count; ++c)
        sound->samples.Get()[c].startAddress += base;
}

void Sound_SetMono(int flag) { Audio_SetMono(flag); }
int Sound_GetMono() { return Audio_GetMono(); }
void Sound_SetMasterVolume(uint32_t volume) { Audio_SetMasterVolume(volume); }
