/*
 * Starts, counts and ends the voices of sound events, and turns positions, levels and frequencies
 * into voice parameters. The play functions here lead to Snd_StartVoice, which marks each voice it
 * gets with an owner and raises the busy count. Stopping a handle, stopping all voices or the end
 * callback undoes that mark, with an owner of -1 meaning free. Snd_InitEventSystem has to run
 * first, because zeroed owner records would read as taken by event 0.
 */
#include "Game/audio/SndEvents.h"

#include <cmath>

#include "Game/audio/Mixer.h"
#include "Game/audio/Music.h"
#include "Game/audio/SndCrowd.h"
#include "Game/audio/StreamPlayer.h"
#include "Game/audio/zkaudio.h"
#include "Game/audio/zkvoicegroup.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkmath.h"

SndVoiceState g_SndVoices;
SndListener g_SndListener;

namespace {

SndPlayRecord s_playRecord;

// The test comes before the start and counts voices, not sounds: with 39 busy, a two-channel sound
// is still let through and brings the count to 41.
bool Refused() { return g_SndVoices.busy >= kSndVoiceBudget || g_GameFastForward; }

// The cast wraps the angle to 16 bits, so callers may add a quarter turn without checking the
// range.
float SinAngle(int32_t angle) { return ZkMath_Sin(uint16_t(angle)); }

} // namespace

uint32_t Snd_StartVoice(SoundEventEntry* entry, int32_t owner, int32_t volume, int32_t pan, int32_t front,
                        int32_t pitch)
{
    if (!entry || g_GameFastForward || entry->nextVariant >= uint32_t(kSoundEventMaxSamples))
        return kSndNoHandle;
    const AudioSound* sound = entry->samples[entry->nextVariant];
    if (!sound)
        return kSndNoHandle;
    const uint32_t handle = entry->looped ? VoiceGroup_PrepareLooped(sound, 0) : VoiceGroup_Prepare(sound);
    // Variants play in turn: with three samples the index runs 0, 1, 2, 0. The second test keeps
    // it inside the samples array even if sampleCount is larger.
    entry->nextVariant += 1;
    if (entry->nextVariant >= entry->sampleCount || entry->nextVariant >= uint32_t(kSoundEventMaxSamples))
        entry->nextVariant = 0;
    VoiceGroup_SetPan(handle, pan);
    VoiceGroup_SetFront(handle, front);
    VoiceGroup_SetPitch(handle, pitch);
    // A negative volume would turn into a huge unsigned one, so it becomes 0.
    VoiceGroup_SetVolume(handle, uint32_t(volume < 0 ? 0 : volume));
    VoiceGroup_Start(handle);
    // Bookkeeping is per voice, so a two-channel sound raises busy by two and is counted off in
    // two steps.
    VoiceGroup_EachVoice(handle, [&](int voice) {
        g_SndVoices.busy += 1;
        Audio_SetVoiceEndCallback(voice, Snd_OnVoiceDone, nullptr);
        g_SndVoices.owners[voice].owner = owner;
        g_SndVoices.owners[voice].startTime = g_SndVoices.clock;
    });
    return handle;
}

SndPlayRecord* Snd_PlayOneShot(SoundEventEntry* entry, int32_t event, int32_t volume)
{
    if (Refused())
        return nullptr;
    Snd_StartVoice(entry, event, volume, 0, 32767, 0);
    // There is one shared record, overwritten by the next play; a caller that needs the values
    // later must copy them.
    s_playRecord = {event, volume, 0};
    return &s_playRecord;
}

SndPlayRecord* Snd_PlayTracked(SoundEventEntry* entry, int32_t event, int32_t volume, SndTrackedSound* record)
{
    if (Refused())
        return nullptr;
    const uint32_t handle = Snd_StartVoice(entry, event, volume, 0, 32767, 0);
    if (record) {
        int32_t voices = 0;
        VoiceGroup_EachVoice(handle, [&](int) { ++voices; });
        record->handle = handle;
        record->voiceCount = voices;
        record->completion = nullptr;
        record->completionArgument = nullptr;
        record->chain = entry ? entry->chain.Get() : nullptr;
        // The level before the chain: the volume started, back on 0..1.
        record->level = float(volume) / 65535.0f;
        record->active = 1;
    }
    s_playRecord = {event, volume, 0};
    return &s_playRecord;
}

uint32_t Snd_PlayRecorded(SoundEventEntry* entry, const SndPlayRecord* record)
{
    if (!record)
        return kSndNoHandle;
    return Snd_StartVoice(entry, record->event, record->volume, 0, 32767, record->pitch);
}

void Snd_StopHandle(uint32_t handle)
{
    VoiceGroup_Stop(handle);
    VoiceGroup_EachVoice(handle, [](int voice) {
        // The owner test pairs with the one in Snd_OnVoiceDone: whichever runs first counts the
        // voice off, the other finds -1.
        if (g_SndVoices.owners[voice].owner != -1) {
            g_SndVoices.busy -= 1;
            g_SndVoices.owners[voice].owner = -1;
        }
    });
}

void Snd_StopAllVoices()
{
    for (int v = 0; v < kAudioNumVoices; ++v) {
        if (g_SndVoices.owners[v].owner != -1) {
            VoiceGroup_StopVoice(v);
            g_SndVoices.owners[v].owner = -1;
        }
    }
    g_SndVoices.busy = 0;
}

void Snd_OnVoiceDone(int voice, void*)
{
    if (voice < 0 || voice >= kAudioNumVoices)
        return;
    // A voice the audio client ends after it was stopped and counted off
    // already must not lower the count twice.
    if (g_SndVoices.owners[voice].owner != -1) {
        g_SndVoices.busy -= 1;
        g_SndVoices.owners[voice].owner = -1;
    }
    // Freeing the slot lets the random emitters reuse the staging block this voice was playing
    // from.
    for (SndEmitterSlot& slot : g_SndVoices.emitters)
        if (slot.active && slot.voice == voice)
            slot = {-1, 0};
}

void Snd_Tick(float dt)
{
    g_SndVoices.clock += dt;
    g_SndVoices.frame += 1;
    Music_PlayPending();
}

void Snd_InitEventSystem()
{
    Snd_ResetTuning();
    for (SndVoiceOwner& o : g_SndVoices.owners)
        o = {-1, 0.0f};
    for (SpecialEventRecord& s : g_SpecialEvents) {
        s.lastVolume = 0.0f;
        s.spare = 0;
    }
    for (SndEmitterSlot& slot : g_SndVoices.emitters)
        slot = {-1, 0};
    g_SndVoices.busy = 0;
    Snd_LoadSliders();
    g_SndVoices.clock = 0.0f;
    Snd_InitDebugText();
    g_SndVoices.frame = 0;
}

// ---- positional helpers ----

float Snd_DistanceGain(const float p[3], float minDistance, float maxDistance, float minPercentAtMax,
                       float maxPercentAtMin)
{
    const float dx = g_SndListener.x - p[0], dy = g_SndListener.y - p[1], dz = g_SndListener.z - p[2];
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (d < minDistance)
        return maxPercentAtMin;
    if (d >= maxDistance)
        return minPercentAtMax;
    // Linear between the two distances: with 457.2, 4572, 0.2 and 1.0, a distance of 2514.6 gives
    // 0.6. Equal distances never reach this division, as one of the tests above has returned.
    return maxPercentAtMin - (d - minDistance) * (maxPercentAtMin - minPercentAtMax) / (maxDistance - minDistance);
}

void Snd_Direction(const float p[3], float* side, float* front)
{
    const int32_t a = ZkMath_ATan2Angle(g_SndListener.x - p[0], g_SndListener.z - p[2]);
    // The difference wraps to a signed half turn either way; at 0 side is 0.5 and front is 1.
    const int32_t r = int32_t(int16_t(uint16_t(g_SndListener.heading - a)));
    if (side)
        *side = 0.5f + 0.5f * SinAngle(r);
    if (front)
        *front = 0.5f + 0.5f * SinAngle(r + 0x4000);
}

int32_t Snd_PanValue(float f)
{
    if (f <= 0.0f)
        return -32768;
    if (f >= 1.0f)
        return 32767;
    return int32_t(f * 65535.0f - 32768.0f);
}

int32_t Snd_VolumeValue(float v)
{
    if (v <= 0.0f)
        return 0;
    if (v >= 127.0f)
        return 65535;
    // The factor is 65535 / 127, so a level of 64 gives 33025.
    return int32_t(v * 516.0236f);
}

int32_t Snd_PitchOffset(float f)
{
    if (f <= 0.0f)
        return -8192;
    if (f >= 16383.0f)
        return 8191;
    // 8192 is the neutral frequency, giving offset 0; 10000 gives 1808.
    return int32_t(f - 8192.0f);
}
