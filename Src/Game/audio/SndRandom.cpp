// Random single crowd sounds from random places around the listener while
// the crowd is near its base level. Their samples wait in the sound-effect
// bank in IOP memory and are staged into one of two blocks of sound memory
// just before they play, so at most two play at a time.
#include <cstdint>
#include <cstring>

#include "Game/audio/SndCrowd.h"
#include "Game/audio/SndEvents.h"
#include "Game/audio/zkvoicegroup.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkrandom.h"

RandomEmitterRecord g_RandomEmitters[kRandomEmitterCount];
RandomEmitterConfig g_RandomEmitterConfig;
RandomEmitterTiming g_RandomTiming = {180, 0, -1};

namespace {

int32_t NextPeriod()
{
    // Added in 64 bits so that two large settings cannot overflow before the clamp. A result of 0
    // makes the next tick draw a new period.
    const int64_t period = int64_t(g_SndGeneral.StaticEventTime) + Snd_RandomUpTo(g_SndGeneral.RandomEventTime);
    return period > INT32_MAX ? INT32_MAX : int32_t(period);
}

} // namespace

int32_t Snd_HandleFirstVoice(uint32_t handle)
{
    // A handle packs up to four voice numbers, one per byte, with 0xFF for none. The top byte is
    // looked at first: 0xFF05FFFF gives 5, and kSndNoHandle gives -1.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const uint32_t v = (handle >> shift) & 0xFFu;
        if (v != 0xFFu)
            return int32_t(v);
    }
    return -1;
}

void Snd_ResetRandomEmitters()
{
    for (int i = 0; i < kRandomEmitterCount; ++i) {
        RandomEmitterRecord& r = g_RandomEmitters[i];
        r = {};
        char name[16];
        // Nine bytes include the terminator; the digit at index 7 is then replaced, so record 3 is
        // named RE_ANY_3. One character holds the number, which limits this scheme to ten records.
        std::memcpy(name, "RE_ANY_0", 9);
        name[7] = char('0' + i);
        std::strncpy(r.name, name, sizeof(r.name) - 1);
        r.index = i;
        r.event = AUDIO_EVENT_A_1 + i;
    }
    RandomEmitterConfig& c = g_RandomEmitterConfig;
    c = {};
    std::strncpy(c.name, "RANDOM_EMITTER", sizeof(c.name) - 1);
    // Both radii lie between MinDistance and MaxDistance, so the distance gain varies little:
    // about 0.97 at 609.6 and 0.94 at 762.
    c.MinRadius = 609.6f;
    c.MaxRadius = 762.0f;
    c.MaxDistance = 4572.0f;
    c.MinDistance = 457.2f;
    c.MinPercentAtMaxDistance = 0.2f;
    c.MaxPercentAtMinDistance = 1.0f;
    c.lastHandle = kSndNoHandle;
}

void Snd_TickRandomEmitters()
{
    RandomEmitterTiming& t = g_RandomTiming;
    if (t.period == 0)
        t.period = NextPeriod();
    t.counter += 1;
    // The counter goes back to 0 only after a sound has started. Each early return below leaves it
    // due, so the next tick tries again with new random draws.
    if (t.counter < t.period)
        return;

    const CrowdEmitter& emitter = g_CrowdEmitters[ZkRandom_NextGlobal() % kCrowdEmitterCount];
    // With a base volume of 100, nothing plays while this emitter is below 85.
    if (emitter.currentVolume < 0.85f * emitter.baseVolume)
        return;

    const RandomEmitterConfig& c = g_RandomEmitterConfig;
    const uint16_t angle = uint16_t(ZkRandom_NextGlobal() % 65536u);
    // The remainder runs 0..255, so dividing by 255 reaches both radii; 128 gives about 686.1.
    const float r = c.MinRadius + (c.MaxRadius - c.MinRadius) * float(ZkRandom_NextGlobal() % 256u) / 255.0f;
    const float position[3] = {g_SndListener.x + r * ZkMath_Sin(uint16_t(angle + 0x4000)), g_SndListener.y,
                               g_SndListener.z + r * ZkMath_Sin(angle)};

    // Starting at a random record and walking round once finds a candidate whenever there is one,
    // while skipping the last one played.
    const int32_t start = int32_t(ZkRandom_NextGlobal() % kRandomEmitterCount);
    const RandomEmitterRecord* record = nullptr;
    for (int n = 0; n < kRandomEmitterCount; ++n) {
        const RandomEmitterRecord& candidate = g_RandomEmitters[(start + n) % kRandomEmitterCount];
        if (candidate.index != -1 && candidate.index != t.lastPlayed) {
            record = &candidate;
            break;
        }
    }
    if (!record || record->event < 0 || record->event >= kSoundEventCount)
        return;

    // The slot number is also the staging block number, so a block is not overwritten while the
    // voice in its slot still plays.
    int slot = -1;
    for (int s = 0; s < 2; ++s)
        if (!g_SndVoices.emitters[s].active) {
            slot = s;
            break;
        }
    if (slot < 0) {
        Game_DebugPrintf("RANDOMS All slots used, skipping\n");
        return;
    }

    SoundEventEntry* entry = &g_SoundEvents[record->event];
    // The block must be chosen before staging, and staging must precede the start, because it puts
    // the sample into the entry that Snd_StartVoice reads.
    Snd_SetStagingBuffer(slot);
    if (!Snd_StageSample(entry))
        return;

    float side = 0.5f, front = 0.5f;
    Snd_Direction(position, &side, &front);
    const float gain = Snd_DistanceGain(position, c.MinDistance, c.MaxDistance, c.MinPercentAtMaxDistance,
                                        c.MaxPercentAtMinDistance);
    const float v = gain * emitter.currentVolume;
    const float f = emitter.currentFrequency;
    g_RandomEmitterConfig.lastVolume = v;
    g_RandomEmitterConfig.lastFrequency = f;

    // Read before the start, which moves nextVariant on.
    const uint32_t variant = entry->nextVariant;
    const uint32_t handle =
        Snd_StartVoice(entry, record->event, Snd_VolumeValue(v), Snd_PanValue(side), Snd_PanValue(front),
                       Snd_PitchOffset(f));
    // A handle whose first voice could not be had frees its slot through the
    // first voice it does hold; one holding none has not started.
    const int32_t voice = Snd_HandleFirstVoice(handle);
    if (handle == kSndNoHandle || voice < 0)
        return;
    g_RandomEmitterConfig.lastHandle = handle;
    Game_DebugPrintf("RANDOMS <%s> => Vol: %d, Freq: %d <%s-%d>\n", record->name, int32_t(v), int32_t(f),
                     entry->name, int32_t(variant));
    // Snd_OnVoiceDone finds the slot by this voice number and frees it when the voice ends.
    g_SndVoices.emitters[slot] = {voice, 1};
    t.lastPlayed = record->index;
    t.period = NextPeriod();
    t.counter = 0;
}
