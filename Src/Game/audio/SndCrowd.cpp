// The crowd bed: four looped crowd recordings placed around the listener,
// ramped by crowd events with tuning chosen by the emitter's side of the
// court and by whose event it was.
#include "Game/audio/SndCrowd.h"

#include <cstring>

#include "Game/arena/ArenaServices.h"
#include "Game/audio/Mixer.h"
#include "Game/audio/Music.h"
#include "Game/audio/SndEvents.h"
#include "Game/audio/zkvoicegroup.h"
#include "Game/behaviours/Cheerleaders.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkrandom.h"

// Turns game events into swells of the crowd loops. Snd_PostCrowdEvent looks up a record by
// emitter group, event and team and sets a volume and pitch step, Snd_UpdateCrowdRamps carries the
// steps through up, hold and down phases, and PlaceLoop sends the result to the voices. A change
// of mixer gain makes Snd_UpdateCrowd rescale the volume ranges while keeping the crowd's place
// within them. The tuning tables must be filled before use, which Snd_StartCrowd does itself if no
// emitter has a position yet. Posts and updates are ignored until the start has finished and again
// after Snd_StopCrowd.
const char* const g_CrowdEventNames[kCrowdEventCount] = {
    "CE_NO_EVENT", "CE_2_PTR_SHOOT", "CE_2_PTR_SCORE", "CE_2_PTR_MISS", "CE_3_PTR_SHOOT", "CE_3_PTR_SCORE",
    "CE_3_PTR_MISS", "CE_DUNK_ATTEMPT", "CE_DUNK_SCORE", "CE_DUNK_MISS", "CE_ALLEY_OOP_PASS",
    "CE_ALLEY_OOP_CATCH", "CE_ALLEY_OOP_SCORE", "CE_ALLEY_OOP_MISSED", "CE_DEF_REBOUND", "CE_OFF_REBOUND",
    "CE_BALL_TIPPED", "CE_LOOSE_BALL", "CE_LOOSE_BALL_RECOVERY", "CE_LOOSE_BALL_TURNOVER",
    "CE_PENALTY_RECEIVED", "CE_FOULS", "CE_HACKED_HARD", "CE_FOULS_FLAGRANT", "CE_FOULED_DURING_SHOT",
    "CE_AND_ONE_ATTEMPT", "CE_AND_ONE_COMPLETION", "CE_PLAYER_FALLDOWN", "CE_REF_NON_CALL", "CE_REF_BAD_CALL",
    "CE_OPEN_MAN_BALL", "CE_OPEN_MAN_BALL_CLOSE", "CE_STEALS", "CE_PASS_INTERCEPT", "CE_PASS_DEFLECTED",
    "CE_PASS_MISSED", "CE_PASS_BARELY_CAUGHT", "CE_BLOCK", "CE_SWAT", "CE_SPECIAL_DRIBBLE", "CE_1_HALF_START",
    "CE_1_HALF_END", "CE_2_HALF_START", "CE_2_HALF_END", "CE_PR_1", "CE_PR_2", "CE_PR_3", "CE_PR_4", "CE_PR_5",
    "CE_PR_COACH", "CE_FT_STAND", "CE_FT_SHOOT_ANIM_START", "CE_FT_SHOT_RELEASE", "CE_FT_SHOT_SCORE",
    "CE_FT_SHOT_MISS", "CE_FAST_BREAK", "CE_GETS_TIP_OFF", "CE_HOME_TAKES_LEAD_1", "CE_HOME_TAKES_LEAD_2",
    "CE_TIMEOUT_CLOSE", "CE_TIMEOUT_DOWN_BIG", "CE_OOB_ON", "CE_7_SEC_35", "CE_POPCORN_MACHINE",
    "CE_CROSSOVER_OPP", "CE_CROSSOVER_BEATS", "CE_GETS_STOPPED", "CE_FAKES_OPP", "CE_WIN",
};

// One table per pair of group and team, stored at group * kCrowdTeamCount + team, so table 4 is EW
// and AWAY. Emitters keep pointers to these records while a ramp runs, so an edit reaches a ramp
// already under way.
CrowdEventRecord g_CrowdEventTables[kCrowdTableCount][kCrowdEventCount];
CrowdEventTableSet g_CrowdEventTableSet[kCrowdTableCount];
CrowdTableRow g_CrowdTableRows[kCrowdGroupCount];
// The emitters point into this array, so writing a new position here moves the loop at the next
// update.
float g_CrowdEmitterPositions[kCrowdEmitterCount][3];
CrowdEmitter g_CrowdEmitters[kCrowdEmitterCount];
SndCrowdState g_SndCrowd;
SndCrowdSwitches g_SndCrowdSwitches = {1, 1, 1, 1, 1, 0, 1, 2};

// Indexed by the music importance level. Level 1, the default, widens the lower bound and the base
// by 1.15.
const float g_CrowdRangeFactors[6] = {1.0f, 1.15f, 1.3f, 1.5f, 1.6f, 1.7f};

namespace {

const char* const kGroupNames[kCrowdGroupCount] = {"NS", "EW"};
const char* const kTeamNames[kCrowdTeamCount] = {"HOME", "AWAY", "LOCAL"};

const char* const kEmitterNames[kCrowdEmitterCount] = {"CL_NORTH", "CL_SOUTH", "CL_EAST", "CL_WEST"};
// The four points are the corners of a rectangle around the origin, all at the same y.
constexpr float kEmitterPositions[kCrowdEmitterCount][3] = {
    {-1828.8f, 304.8f, 1219.2f}, {1828.8f, 304.8f, -1219.2f}, {1828.8f, 304.8f, 1219.2f},
    {-1828.8f, 304.8f, -1219.2f}};
// North and south share the first group's tables, east and west the second's.
constexpr int kEmitterGroups[kCrowdEmitterCount] = {0, 0, 1, 1};

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Min(float a, float b) { return a < b ? a : b; }

int32_t ImportanceLevel()
{
    const int32_t level = Music_GetImportance();
    // Clamped because the level indexes the six range factors.
    return level < 0 ? 0 : (level > 5 ? 5 : level);
}

// The voice settings of an emitter's loop from its heard level and place.
void PlaceLoop(CrowdEmitter& e)
{
    const float* p = e.position.Get();
    float side = 0.5f, front = 0.5f;
    Snd_Direction(p, &side, &front);
    // The heard level is distance gain times ramped level times master scale: a gain of 0.5 on
    // 76.2 at scale 1 gives 38.1. The ramped level itself is not changed by the listener's place.
    e.heardVolume = Snd_DistanceGain(p, e.MinDistance, e.MaxDistance, e.MinPercentAtMaxDistance,
                                     e.MaxPercentAtMinDistance) *
                    e.currentVolume * g_SndCrowd.masterScale;
    e.side127 = side * 127.0f;
    e.front127 = front * 127.0f;
    // Tested after the levels are stored, so the heard volume and direction stay current while the
    // loop is muted.
    if (!g_SndCrowdSwitches.ambient) {
        VoiceGroup_SetVolume(e.loopHandle, 0);
        return;
    }
    VoiceGroup_SetPan(e.loopHandle, Snd_PanValue(side));
    VoiceGroup_SetFront(e.loopHandle, Snd_PanValue(front));
    VoiceGroup_SetVolume(e.loopHandle, uint32_t(Snd_VolumeValue(e.heardVolume)));
    if (g_SndCrowdSwitches.freqVar) {
        VoiceGroup_SetPitch(e.loopHandle, Snd_PitchOffset(e.currentFrequency));
    } else {
        // With pitch variation off the frequency is pinned to its base value on each update, so
        // whatever a posted event set for the pitch is undone while its volume ramp goes on.
        e.currentFrequency = 8192.0f;
        e.frequencyStep = 0.0f;
        VoiceGroup_SetPitch(e.loopHandle, 0);
    }
}

// Where a post ramps a value to: its variation and random spread from the
// current value (relative; false when that is above base + limit already)
// or from the base, within the bounds.
bool RampTarget(float base, float current, int32_t variation, int32_t random, int32_t relative, int32_t limit,
                float lo, float hi, float* target)
{
    const float v = Snd_Vary(variation, random);
    // With base 76.2 and limit 20 a level of 100 is already past 96.2, so the post is refused and
    // the target left untouched. A negative limit switches the test off.
    if (relative && limit >= 0 && base + float(limit) < current)
        return false;
    *target = Clamp((relative ? current : base) + v, lo, hi);
    return true;
}

// Evaluates the whole mixer chain of the game crowd for an input of 1, which gives the factor used
// as master scale.
float CrowdChainGain() { return VolumeNode_Eval(Mixer_GetGameCrowdNode(), 1.0f); }

} // namespace

// Both ends are included: n = 3 gives 0, 1, 2 or 3. The sum is made unsigned so that the largest
// int32_t does not overflow, and n of 0 or less returns 0 without using up a random number.
int32_t Snd_RandomUpTo(int32_t n)
{
    if (n <= 0)
        return 0;
    return int32_t(ZkRandom_NextGlobal() % uint64_t(uint32_t(n) + 1u));
}

int32_t Snd_RandomSign() { return (ZkRandom_NextGlobal() & 1u) ? 1 : -1; }

float Snd_Vary(int32_t variation, int32_t random)
{
    // In floats: a sliders text may give any integer.
    float v = float(variation);
    // A variation of 10 with a random of 5 gives a whole number from 5 to 15. Without a spread no
    // random number is drawn.
    if (random > 0) {
        const float n = float(Snd_RandomUpTo(random));
        v += Snd_RandomSign() > 0 ? n : -n;
    }
    return v;
}

// Fills the first table with start-up values, copies it over the others and then links tables,
// groups and teams. Any tuning loaded before is lost, so loading has to follow the reset.
void Snd_ResetCrowdEvents()
{
    CrowdEventRecord* home = g_CrowdEventTables[0];
    for (int i = 0; i < kCrowdEventCount; ++i) {
        CrowdEventRecord& r = home[i];
        r = {};
        // The record was zeroed just before and the last byte is not written, so a name that is
        // too long is cut but still terminated.
        std::strncpy(r.name, g_CrowdEventNames[i], sizeof(r.name) - 1);
        r.index = i;
        r.RampUTime = 60;
        r.HoldTime = 180;
        r.RampDTime = 90;
        // Relative with a zero variation aims at the current level, so an event without tuning of
        // its own runs through its phases without changing the sound.
        r.Relative = 1;
        // -1 means no limit; 0 would already refuse a post whenever the level is above its base.
        r.Limit = -1;
        r.FLimit = -1;
        r.SpecialOccurance = 1.0f;
        r.SpecialRelative = 1;
        r.SpecialFRelative = 1;
    }
    for (int t = 1; t < kCrowdTableCount; ++t)
        std::memcpy(g_CrowdEventTables[t], home, sizeof(g_CrowdEventTables[t]));
    for (int t = 0; t < kCrowdTableCount; ++t) {
        CrowdEventTableSet& row = g_CrowdEventTableSet[t];
        row = {};
        row.table = g_CrowdEventTables[t];
        // The table number splits back into its group by division and its team by remainder: 4 / 3
        // is 1 and 4 % 3 is 1.
        std::strncpy(row.group, kGroupNames[t / kCrowdTeamCount], sizeof(row.group) - 1);
        std::strncpy(row.team, kTeamNames[t % kCrowdTeamCount], sizeof(row.team) - 1);
    }
    for (int g = 0; g < kCrowdGroupCount; ++g) {
        for (int t = 0; t < kCrowdTeamCount; ++t)
            g_CrowdTableRows[g].tables[t] = g_CrowdEventTables[g * kCrowdTeamCount + t];
        g_CrowdTableRows[g].tables[3] = nullptr;
    }
}

// Puts the loops back to their start-up place and range and clears the shared crowd state,
// including the on flag. Handles are forgotten without being stopped, so playing loops have to be
// stopped beforehand.
void Snd_ResetCrowdEmitters()
{
    for (int i = 0; i < kCrowdEmitterCount; ++i) {
        std::memcpy(g_CrowdEmitterPositions[i], kEmitterPositions[i], sizeof(g_CrowdEmitterPositions[i]));
        CrowdEmitter& e = g_CrowdEmitters[i];
        e = {};
        std::strncpy(e.name, kEmitterNames[i], sizeof(e.name) - 1);
        e.position = g_CrowdEmitterPositions[i];
        e.tableRow = &g_CrowdTableRows[kEmitterGroups[i]];
        e.loopEvent = kEmitterGroups[i] == 0 ? AUDIO_EVENT_CROWD_IDLE_LOOP_11 : AUDIO_EVENT_CROWD_IDLE_LOOP_7;
        e.currentEvent = nullptr;
        // These levels agree with the percentages below: 127 * 0.6 is 76.2 and 127 * 0.4 is 50.8.
        e.baseVolume = 76.2f;
        e.maximumVolume = 127.0f;
        e.minimumVolume = 50.8f;
        e.currentVolume = 76.2f;
        e.baseFrequency = 8192.0f;
        e.MinFreq = 7000.0f;
        e.MaxFreq = 9400.0f;
        e.currentFrequency = 8192.0f;
        e.MinPercent = 0.4f;
        e.BasePercent = 0.6f;
        e.MinDistance = 624.84f;
        e.MaxDistance = 4587.24f;
        e.MinPercentAtMaxDistance = 0.0f;
        e.MaxPercentAtMinDistance = 1.0f;
        e.heardVolume = 76.2f;
        e.side127 = 63.0f;
        e.front127 = 63.0f;
        e.loopHandle = kSndNoHandle;
    }
    g_SndCrowd = {};
    // The clearing above leaves 0 here, which would silence the loops and collapse their range at
    // a rescale.
    g_SndCrowd.masterScale = 1.0f;
    g_SndCrowd.intensityFactor = 1.0f;
}

// Covers the crowd and also the speed, special, student and random sounds. As it resets the
// emitters too, it switches the crowd off until the next start.
void Snd_ResetTuning()
{
    Snd_ResetSpeedEvents();
    Snd_ResetCrowdEvents();
    Snd_ResetSpecialLocations();
    Snd_ResetCrowdEmitters();
    Snd_ResetStudentLocations();
    Snd_ResetRandomEmitters();
    Snd_ResetSpeedStats();
    g_SndGeneral = {18, 100, 800, 25, 150, 220};
}

// Returns null for any index out of range, so callers can pass unchecked values. Emitters of one
// group get the same record.
CrowdEventRecord* Snd_CrowdEventOf(const CrowdEmitter* emitter, int32_t event, int32_t team)
{
    if (!emitter || !emitter->tableRow || event < 0 || event >= kCrowdEventCount || team < 0 ||
        team >= kCrowdTeamCount)
        return nullptr;
    CrowdEventRecord* table = emitter->tableRow->tables[team];
    return table ? &table[event] : nullptr;
}

// Tells the other systems about the event first, then sets up a ramp on each emitter whose record
// allows it. A new post replaces a running ramp and starts from the level reached so far, so the
// sound does not jump.
void Snd_PostCrowdEvent(int32_t event, int32_t team)
{
    // The game's cue table posts -1 for a cue it does not know.
    if (!g_SndCrowd.on || event <= CE_NO_EVENT || event >= kCrowdEventCount || g_GameFastForward)
        return;
    if (team < 0 || team >= kCrowdTeamCount)
        return;
    Crowd_OnCrowdEvent(event, team);
    Markers_OnCrowdEvent(event);
    Cheer_OnCrowdEvent(event, team);
    Music_OnCrowdEvent(event, team);
    // The + 3 skips the "CE_" at the front of each name.
    Game_DebugPrintf("######### %s %s #########\n", g_CrowdEventNames[event] + 3, kTeamNames[team]);
    // The event sits above the low byte and the team in it: event 5 for team 1 is stored as 1281.
    g_SndCrowd.lastPosted = (event << 8) | team;

    for (CrowdEmitter& e : g_CrowdEmitters) {
        CrowdEventRecord* r = Snd_CrowdEventOf(&e, event, team);
        // Index 0 marks a record that does not drive the loops; the reset gives it to the no-event
        // entry.
        if (!r || r->index == 0)
            continue;
        const float ticks = float(Snd_RampTicks(r->RampUTime));
        float target = 0.0f;
        // A refusal leaves this emitter's running ramp alone while the others are still handled.
        if (!RampTarget(e.baseVolume, e.currentVolume, r->Variation, r->Random, r->Relative, r->Limit,
                        e.minimumVolume, e.maximumVolume, &target))
            continue;
        // Going from 76.2 to 106.2 in 60 ticks gives a step of 0.5 per tick.
        e.volumeStep = (target - e.currentVolume) / ticks;
        // High enough in pitch: the volume step just set stays, the rest of
        // the ramp as it was.
        if (!RampTarget(e.baseFrequency, e.currentFrequency, r->FVariation, r->FRandom, r->Relative, r->FLimit,
                        e.MinFreq, e.MaxFreq, &target))
            continue;
        e.frequencyStep = (target - e.currentFrequency) / ticks;
        // Changed only after both targets are accepted, so the phase, its tick count and its event
        // always change together.
        e.rampState = kCrowdRampUp;
        e.tick = 0;
        e.currentEvent = r;
    }

    if (g_SndCrowdSwitches.specialEvent) {
        Snd_PlaySpecialEvents(event, team);
        // The student section hears the event from the other side: a home event is passed as away,
        // and an away or local one as home.
        Snd_PlayStudentSectionEvents(event, team == kCrowdTeamHome ? kCrowdTeamAway : kCrowdTeamHome);
    }
}

// Advances the ramps by one tick per call, so the call rate sets their speed. With phases of 60,
// 180 and 90 ticks an event is over after 330 calls.
void Snd_UpdateCrowdRamps()
{
    for (CrowdEmitter& e : g_CrowdEmitters) {
        if (e.rampState == kCrowdRampIdle)
            continue;
        const CrowdEventRecord* r = e.currentEvent.Get();
        // The step is added before the phase is checked, so the last tick of a phase still moves
        // the level. The clamp holds it inside the range even if a rescale has narrowed that
        // meanwhile.
        e.currentVolume = Clamp(e.currentVolume + e.volumeStep, e.minimumVolume, e.maximumVolume);
        e.currentFrequency = Clamp(e.currentFrequency + e.frequencyStep, e.MinFreq, e.MaxFreq);
        e.tick += 1;
        // Without a record there are no phase times to go by, so the ramp ends where it stands.
        if (!r) {
            e.rampState = kCrowdRampIdle;
            e.tick = 0;
            continue;
        }
        // Ticks are compared with >=: a time edited down below the ticks
        // already run still ends its phase.
        switch (e.rampState) {
        case kCrowdRampUp:
            if (e.tick >= Snd_RampTicks(r->RampUTime)) {
                e.rampState = kCrowdRampHold;
                e.tick = 0;
                // With both steps at 0 the hold phase keeps the level through the same additions
                // as the ramps.
                e.volumeStep = 0.0f;
                e.frequencyStep = 0.0f;
            }
            break;
        case kCrowdRampHold:
            if (e.tick >= Snd_RampTicks(r->HoldTime)) {
                e.rampState = kCrowdRampDown;
                e.tick = 0;
                const float down = float(Snd_RampTicks(r->RampDTime));
                // Computed at the end of the hold and not at the post, so the way down starts from
                // the real level and heads for the base valid at that moment.
                e.volumeStep = (e.baseVolume - e.currentVolume) / down;
                e.frequencyStep = (e.baseFrequency - e.currentFrequency) / down;
            }
            break;
        default:
            if (e.tick >= Snd_RampTicks(r->RampDTime)) {
                // Set exactly, so rounding in the steps or a base moved during the ramp leaves no
                // offset behind.
                e.currentVolume = e.baseVolume;
                e.currentFrequency = e.baseFrequency;
                e.rampState = kCrowdRampIdle;
                e.tick = 0;
                e.currentEvent = nullptr;
            }
            break;
        }
    }
    // Runs on every call, whether or not an emitter is ramping.
    Snd_TickRandomEmitters();
}

// Rebuilds the volume ranges from the master scale and the importance level. The importance raises
// minimum and base but not the maximum, so a more intense crowd is louder at rest without a higher
// peak.
void Snd_RescaleCrowdEmitters()
{
    const float E = g_SndCrowd.masterScale * 127.0f;
    const float k = g_CrowdRangeFactors[ImportanceLevel()];
    g_SndCrowd.intensityFactor = k;
    for (CrowdEmitter& e : g_CrowdEmitters) {
        const float oldMin = e.minimumVolume, oldMax = e.maximumVolume;
        // At scale 1 and level 1 the minimum becomes 127 * 0.4 * 1.15 = 58.42 and the base 87.63.
        // At level 5 the base would be 129.54 and is cut to 127.
        const float newMin = Min(E * e.MinPercent * k, 127.0f);
        const float newBase = Min(E * e.BasePercent * k, 127.0f);
        const float newMax = E;
        e.minimumVolume = newMin;
        e.baseVolume = newBase;
        e.maximumVolume = newMax;
        // An old range of no width (a crowd volume of 0) has no middle to keep.
        if (oldMax == 0.0f || oldMax == oldMin)
            e.currentVolume = newBase;
        else
            e.currentVolume = newMin + (e.currentVolume - oldMin) / (oldMax - oldMin) * (newMax - newMin);
        const CrowdEventRecord* r = e.currentEvent.Get();
        // The hold phase has no step to adjust, and an emitter that finished its ramp has no
        // event.
        if (r && e.rampState != kCrowdRampHold) {
            // Widened to 64 bits so the subtraction cannot overflow whatever time the record
            // holds. With one tick or less to go the step is left alone, which also keeps the
            // division away from zero.
            const int64_t T = int64_t(e.rampState == kCrowdRampUp ? r->RampUTime : r->RampDTime) - e.tick;
            if (T > 1)
                e.volumeStep =
                    (newMin + (newMax - newMin) * (float(T) * e.volumeStep / 127.0f) - e.currentVolume) / float(T);
        }
    }
    g_SndCrowd.rescaleRequest = 0;
}

// Brings levels, voice bookkeeping and history back to a clean state, starts the four loops and
// only then opens the crowd to posts. A null position keeps the listener where it was.
void Snd_StartCrowd(SoundEventEntry* entries, const float* position, int32_t heading)
{
    // A crowd started before the event system was set up plays its start-up
    // tuning.
    if (!g_CrowdEmitters[0].position)
        Snd_ResetTuning();
    g_SndCrowd.masterScale = 1.0f;
    g_SndCrowd.rescaleRequest = 0;
    g_RandomTiming = {180, 0, -1};
    g_SndLastSpeedVolume = 0.0f;
    g_SndLastSpeedFreq = 0.0f;
    g_SndCrowd.on = 0;
    g_SndCrowd.pendingStart = 0;

    for (CrowdEmitter& e : g_CrowdEmitters) {
        // Taken from the maximum and the percentages, so tuned percentages count from the first
        // moment; the rescale at the end then applies gain and importance.
        e.baseVolume = e.maximumVolume * e.BasePercent;
        e.minimumVolume = e.maximumVolume * e.MinPercent;
        e.currentVolume = e.baseVolume;
    }
    for (SpecialLocation& l : g_SpecialLocations)
        l.lastVolume = 0.0f;
    for (SpecialLocation& l : g_StudentLocations)
        l.lastVolume = 0.0f;

    // Freeing every owner leaves no voice to count itself off: the count
    // starts again from none with them.
    for (SndVoiceOwner& o : g_SndVoices.owners)
        o.owner = -1;
    g_SndVoices.busy = 0;
    for (SpecialEventRecord& s : g_SpecialEvents) {
        s.lastVolume = 0.0f;
        s.spare = 0;
    }
    for (SndEmitterSlot& slot : g_SndVoices.emitters)
        slot = {-1, 0};

    // Read before the loops are placed, because their first heard volume is multiplied by it.
    g_SndCrowd.masterScale = CrowdChainGain();
    if (position) {
        g_SndListener.x = position[0];
        g_SndListener.y = position[1];
        g_SndListener.z = position[2];
    }
    g_SndListener.heading = heading;

    for (CrowdEmitter& e : g_CrowdEmitters) {
        float side = 0.5f, front = 0.5f;
        Snd_Direction(e.position.Get(), &side, &front);
        e.heardVolume = Snd_DistanceGain(e.position.Get(), e.MinDistance, e.MaxDistance,
                                         e.MinPercentAtMaxDistance, e.MaxPercentAtMinDistance) *
                        e.currentVolume * g_SndCrowd.masterScale;
        e.side127 = side * 127.0f;
        e.front127 = front * 127.0f;
        // Makes the first update rescale even if the gain has not changed since the start.
        g_SndCrowd.pendingStart = 1;
        e.currentFrequency = e.baseFrequency;
        // Without an entry table the voice is still requested, with a null entry and the event
        // number.
        SoundEventEntry* entry = entries ? &entries[e.loopEvent] : nullptr;
        e.loopHandle = Snd_StartVoice(entry, e.loopEvent, 0, Snd_PanValue(side), Snd_PanValue(front),
                                      Snd_PitchOffset(e.baseFrequency));
    }
    for (int i = 0; i < kSpecialLocationCount; ++i) {
        g_SpecialLocations[i].lastSpecialEvent = 0;
        // The crowd emitter of the same index supplies the frequency, so there must not be more
        // locations than emitters; the student locations below follow the same rule.
        g_SpecialLocations[i].lastFrequency = g_CrowdEmitters[i].currentFrequency;
        g_SpecialLocations[i].lastVolume = 0.0f;
    }
    for (int i = 0; i < kStudentLocationCount; ++i) {
        g_StudentLocations[i].lastSpecialEvent = 0;
        g_StudentLocations[i].lastFrequency = g_CrowdEmitters[i].currentFrequency;
        g_StudentLocations[i].lastVolume = 0.0f;
    }
    for (SpecialEventRecord& s : g_SpecialEvents) {
        s.lastVolume = 0.0f;
        s.spare = 0;
    }
    // Set last, so no post or update can work on emitters that are only half prepared.
    g_SndCrowd.on = 1;
    Snd_RescaleCrowdEmitters();
}

void Snd_UpdateCrowd(const float* position, int32_t heading)
{
    // During a fast-forward the ramps stand still and continue afterwards from where they were.
    if (!g_SndCrowd.on || g_GameFastForward)
        return;
    if (position) {
        g_SndListener.x = position[0];
        g_SndListener.y = position[1];
        g_SndListener.z = position[2];
    }
    g_SndListener.heading = heading;
    // Runs before the rescale and the placing, so both work with the level of this tick.
    Snd_UpdateCrowdRamps();
    const float gain = CrowdChainGain();
    // An exact comparison is enough, since it only has to notice that the mixer gave a different
    // value than last time.
    if (gain != g_SndCrowd.masterScale || g_SndCrowd.rescaleRequest || g_SndCrowd.pendingStart) {
        g_SndCrowd.pendingStart = 0;
        g_SndCrowd.masterScale = gain;
        Snd_RescaleCrowdEmitters();
    }
    int32_t rate = g_SndCrowdSwitches.samplingRate;
    // Clamped because it indexes the table of sampling rates.
    rate = rate < 0 ? 0 : (rate > 4 ? 4 : rate);
    // Samples are taken once every so many updates: a table value of 4 gives updates 0, 4, 8 and
    // so on.
    if (g_SndCrowd.updates % uint32_t(g_SndSamplingRates[rate]) == 0)
        Snd_AddHistorySamples();
    for (CrowdEmitter& e : g_CrowdEmitters)
        PlaceLoop(e);
    g_SndCrowd.updates += 1;
}

// Closes the crowd to posts and updates before the voices stop. Tuning and levels stay in place
// for a later start.
void Snd_StopCrowd()
{
    g_SndCrowd.on = 0;
    g_SndCrowd.pendingStart = 0;
    for (CrowdEmitter& e : g_CrowdEmitters) {
        if (e.loopHandle != kSndNoHandle)
            Snd_StopHandle(e.loopHandle);
        // Forgotten after the stop, so a second call does not stop a handle that may by then
        // belong to another sound.
        e.loopHandle = kSndNoHandle;
    }
}

// The north emitter stands for the whole crowd. This is its ramped level before distance is
// applied, so 76.2 gives 0.6 wherever the listener is.
float Snd_GetCrowdLevel() { return g_CrowdEmitters[CL_NORTH].currentVolume / 127.0f; }

void Snd_SetStudentSectionPosition(const float* position, int32_t index)
{
    if (!position || index < 0 || index >= kStudentLocationCount)
        return;
    // The three coordinates are copied, so the caller's array need not outlive the call.
    std::memcpy(g_StudentPositions[index], position, sizeof(g_StudentPositions[index]));
}
