// Contact sounds played louder and higher the faster the thing that makes
// them moves. Each event's speeds are placed in a window that follows the
// speeds it actually gets, so a percentage of that window sets the level and
// the pitch through the event's tuning.
#include <algorithm>
#include <cstdio>

#include "Game/audio/SndEvents.h"
#include "Game/audio/Mixer.h"
#include "Game/audio/StreamPlayer.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"

// Element i of this array, of g_SpeedStats and of kSpeedEvents describes the same event, so one
// index found by searching here serves all three.
SpeedEventRecord g_SpeedEvents[kSpeedEventCount];
SpeedStats g_SpeedStats[kSpeedEventCount];
float g_SndLastSpeedVolume = 0.0f;
float g_SndLastSpeedFreq = 0.0f;

namespace {

// Once this much speed has been summed the window stays where it is.
constexpr float kSpeedSumLimit = 3000000.0f;

struct SpeedEventName {
    const char* name;
    int32_t event;
};
constexpr SpeedEventName kSpeedEvents[kSpeedEventCount] = {
    {"SRE_BALL_NET_RIM", AUDIO_EVENT_BALL_NET_RIM},
    {"SRE_FOOTSTEP_WALK", AUDIO_EVENT_FOOTSTEP_WALK},
    {"SRE_GRUNT_COLLISION", AUDIO_EVENT_GRUNT_COLLISION},
    {"SRE_GRUNT_EFFORT", AUDIO_EVENT_GRUNT_EFFORT},
    {"SRE_BALL_BACKBOARD", AUDIO_EVENT_BALL_BACKBOARD},
    {"SRE_BALL_NET_3PT", AUDIO_EVENT_BALL_NET_3PT},
    {"SRE_BALL_NET", AUDIO_EVENT_BALL_NET},
    {"SRE_BALL_RIM_BACK", AUDIO_EVENT_BALL_RIM_BACK},
    {"SRE_BALL_RIM_FRONT", AUDIO_EVENT_BALL_RIM_FRONT},
    {"SRE_BALL_RIM_INSIDE", AUDIO_EVENT_BALL_RIM_INSIDE},
    {"SRE_BLOCK", AUDIO_EVENT_BLOCK},
    {"SRE_CATCH", AUDIO_EVENT_CATCH},
    {"SRE_COLLISION", AUDIO_EVENT_COLLISION},
    {"SRE_DRIBBLE", AUDIO_EVENT_DRIBBLE},
    {"SRE_DRIBBLE_NO_HANDLER", AUDIO_EVENT_DRIBBLE_NO_HANDLER},
    {"SRE_FALL", AUDIO_EVENT_FALL},
    {"SRE_FOOTSTEP_RUN", AUDIO_EVENT_FOOTSTEP_RUN},
    {"SRE_GRUNT_DUNK", AUDIO_EVENT_GRUNT_DUNK},
    {"SRE_HAND_FIVE", AUDIO_EVENT_HAND_FIVE},
    {"SRE_LAND", AUDIO_EVENT_LAND},
    {"SRE_PASS", AUDIO_EVENT_PASS},
    {"SRE_REF_WHISTLE", AUDIO_EVENT_REF_WHISTLE},
    {"SRE_RIM_DUNK", AUDIO_EVENT_RIM_DUNK},
    {"SRE_RIM_GRAB", AUDIO_EVENT_RIM_GRAB},
    {"SRE_RIM_RELEASE", AUDIO_EVENT_RIM_RELEASE},
    {"SRE_SHOE_SQUEAK_CUT", AUDIO_EVENT_SHOE_SQUEAK_CUT},
    {"SRE_SHOE_SQUEAK_SPIN", AUDIO_EVENT_SHOE_SQUEAK_SPIN},
    {"SRE_SHOE_SQUEAK_STOP", AUDIO_EVENT_SHOE_SQUEAK_STOP},
    {"SRE_SHOOT", AUDIO_EVENT_SHOOT},
    {"SRE_TIP", AUDIO_EVENT_TIP},
};

void RecomputeWindow(SpeedStats& r)
{
    float range = r.realMax - r.realMin;
    // Speeds that are all 300 would give a range of 0; the bounds move to 299.5 and 300.5 and the
    // range becomes 1.
    if (range < 1.0f) {
        range += 1.0f;
        r.realMin -= 0.5f;
        r.realMax += 0.5f;
    }
    // Average and middle are both held at 1 or more, so the ratio below has no zero divisor and
    // stays between 0 and 1.
    r.realAvg = std::max(r.sum / float(r.hits), 1.0f);
    const float middle = std::max((r.realMax + r.realMin) / 2.0f, 1.0f);
    // An average far from the middle is pulled halfway to it: with bounds 100 and 900 and an
    // average of 300, the middle is 500, the ratio 0.6, and the average becomes 400. The sum is
    // rewritten to match, so later averages start from the corrected value.
    if (std::min(r.realAvg, middle) / std::max(r.realAvg, middle) < 0.8f) {
        r.realAvg = (r.realAvg + middle) / 2.0f;
        r.sum = r.realAvg * float(r.hits);
    }
    // Continuing with 400 and a range of 800, the window would be 80 to 720, and the observed
    // minimum of 100 cuts it to 100 to 720.
    r.high = std::min(r.realAvg + 0.4f * range, r.realMax);
    r.low = std::max(r.realAvg - 0.4f * range, r.realMin);
    if (r.high - r.low < 1.0f) {
        r.low -= 0.5f;
        r.high += 0.5f;
    }
}

// Two segments: min -> med up to `speedForMed`, then med -> max over the
// whole 0..speedForMax scale of its own.
float Shape(float p, float min, float med, float max, float speedForMed, float speedForMax)
{
    if (p < speedForMed)
        return min + (med - min) * p / speedForMed;
    const float q = std::min(p, speedForMax);
    // From 8192 to 9000 with a speedForMax of 100, a p of 75 gives 8192 + 808 * 0.75 = 8798.
    return med + (max - med) * q / speedForMax;
}

} // namespace

void Snd_ResetSpeedEvents()
{
    for (int i = 0; i < kSpeedEventCount; ++i) {
        SpeedEventRecord& r = g_SpeedEvents[i];
        r = {};
        std::snprintf(r.name, sizeof r.name, "%s", kSpeedEvents[i].name);
        r.event = kSpeedEvents[i].event;
        r.MinFreq = 7500.0f;
        r.MedFreq = 8192.0f;
        r.MaxFreq = 9000.0f;
        r.SpeedForMedFreq = 50.0f;
        r.SpeedForMaxFreq = 100.0f;
        r.MinVolRatio = 0.8f;
        r.MedVolRatio = 0.9f;
        r.MaxVolRatio = 1.0f;
        r.SpeedForMedVol = 50.0f;
        r.SpeedForMaxVol = 100.0f;
        r.CutOffSpeed = 0.0f;
        r.lastFrame = -1;
    }
}

void Snd_ResetSpeedStats()
{
    for (int i = 0; i < kSpeedEventCount; ++i)
        g_SpeedStats[i] = {i, 1000000.0f, -1000000.0f, 0.0f, 0.0f, 1000000.0f, -1000000.0f, 1, 1};
}

float Snd_SpeedToPercent(int index, float speed)
{
    if (index < 0 || index >= kSpeedEventCount)
        return 0.0f;
    SpeedStats& r = g_SpeedStats[index];
    if (speed > r.realMax)
        r.realMax = speed;
    else if (speed < r.realMin)
        r.realMin = speed;
    // The observed bounds above keep moving after the limit, but low and high are then fixed. At
    // speeds averaging 300 that happens after about 10000 hits.
    if (r.sum < kSpeedSumLimit) {
        r.hits += 1;
        r.sum += speed;
        RecomputeWindow(r);
    }
    if (speed >= r.high)
        return 100.0f;
    if (speed <= r.low)
        return 0.0f;
    // With a window of 100 to 720, a speed of 410 gives 310 / 620, or 50 percent.
    return std::min(100.0f, (speed - r.low) / (r.high - r.low) * 100.0f);
}

// Returns null when no voice is asked for. The record it returns is static and is overwritten by
// the next sound that plays, so a caller must copy it at once.
SndPlayRecord* Snd_PlaySpeedRelated(SoundEventEntry* entry, int32_t event, float speed)
{
    static SndPlayRecord s_record;
    // Sounds dropped here neither use up the event's frame nor move its speed window.
    if (g_SndVoices.busy >= kSndVoiceBudget || g_GameFastForward)
        return nullptr;
    int index = 0;
    while (index < kSpeedEventCount && g_SpeedEvents[index].event != event)
        ++index;
    if (index == kSpeedEventCount) {
        Game_DebugPrintf("Warning: sound event %d has no speed record and plays without its speed\n", int(event));
        return nullptr;
    }
    SpeedEventRecord& r = g_SpeedEvents[index];
    if (r.lastFrame == int32_t(g_SndVoices.frame))
        return nullptr;
    // The frame is taken before the cut-off test, and the speed has moved the window by then, so a
    // contact too slow to be heard still counts for both.
    r.lastFrame = int32_t(g_SndVoices.frame);
    const float p = Snd_SpeedToPercent(index, speed);
    if (p < r.CutOffSpeed)
        return nullptr;
    const float v = Shape(p, 127.0f * r.MinVolRatio, 127.0f * r.MedVolRatio, 127.0f * r.MaxVolRatio,
                          r.SpeedForMedVol, r.SpeedForMaxVol);
    const float f = Shape(p, r.MinFreq, r.MedFreq, r.MaxFreq, r.SpeedForMedFreq, r.SpeedForMaxFreq);
    g_SndLastSpeedVolume = v;
    g_SndLastSpeedFreq = f;
    const float gain = VolumeNode_Eval(SfxBank_GetEffectsNode(), 1.0f);
    // The gain is that of the effects node alone; entry->chain is not consulted here.
    const int32_t volume = int32_t(float(Snd_VolumeValue(v)) * gain);
    const int32_t pitch = Snd_PitchOffset(f);
    Snd_StartVoice(entry, event, volume, 0, 32767, pitch);
    s_record = {event, volume, pitch};
    return &s_record;
}
