// Special crowd reactions (applause, boos, cheers, oh, suspense, swells)
// heard from four places in the stands and from the visiting students'
// section, chosen by the crowd-event record of the paired crowd emitter.
#include <cmath>
#include <cstring>

#include "Game/audio/Music.h"
#include "Game/audio/SndCrowd.h"
#include "Game/audio/SndEvents.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkrandom.h"

// Plays special crowd sounds for one event and team, in a pass over either the four stand
// locations or the two student-section ones. For each place, the record of the crowd emitter with
// the same index picks a special event, a volume and a frequency; distance and direction then give
// gain and pan, and a voice is started. The tables must be reset first, because a zeroed special
// event has category 0 and is never chosen. Sliders have to be read after the reset, which
// overwrites the locations.
SpecialEventRecord g_SpecialEvents[kSpecialEventCount];
SpecialLocation g_SpecialLocations[kSpecialLocationCount];
SpecialLocation g_StudentLocations[kStudentLocationCount];
float g_SpecialPositions[kSpecialLocationCount][3];
float g_StudentPositions[kStudentLocationCount][3];
float g_SndSpecialHistoryVolume[kCrowdEmitterCount];

const float g_StudentSectionFactors[6] = {0.1f, 0.2f, 0.4f, 0.7f, 0.8f, 1.0f};

namespace {

struct SpecialDef {
    const char* name;
    // 0 marks an entry that cannot be chosen. PlayPass tests for 5 to 12, the cheers and boos,
    // before its extra tick of the random emitters.
    int32_t category;
    int32_t event;
};

// An entry's position is the number that SpecialEvents uses in the sliders, so the order must
// stay. Categories run differently: SE_BOO_1 is entry 5 with category 9, SE_CHEER_1 is entry 9
// with category 5.
const SpecialDef kSpecialDefs[kSpecialEventCount] = {
    {"SE_NO_EVENT", 0, 0},      {"SE_APPLAUD_1", 1, 62},  {"SE_APPLAUD_2", 2, 63},  {"SE_APPLAUD_3", 3, 64},
    {"SE_APPLAUD_4", 4, 65},    {"SE_BOO_1", 9, 66},      {"SE_BOO_2", 10, 67},     {"SE_BOO_3", 11, 68},
    {"SE_BOO_4", 12, 69},       {"SE_CHEER_1", 5, 70},    {"SE_CHEER_2", 6, 71},    {"SE_CHEER_3", 7, 72},
    {"SE_CHEER_4", 8, 73},      {"SE_OHH_1", 13, 74},     {"SE_OHH_2", 14, 75},     {"SE_OHH_3", 15, 76},
    {"SE_OHH_4", 16, 77},       {"SE_SUSPENS_1", 17, 78}, {"SE_SUSPENS_2", 18, 79}, {"SE_SUSPENS_3", 19, 80},
    {"SE_SUSPENS_4", 20, 81},   {"SE_SWELL_1", 21, 82},   {"SE_SWELL_2", 22, 83},   {"SE_SWELL_3", 23, 84},
    {"SE_SWELL_4", 24, 85},
};

const char* const kSpecialNames[kSpecialLocationCount] = {"CL_NORTH", "CL_SOUTH", "CL_EAST", "CL_WEST"};
// In centimetres: 914.4 is 30 ft. The reset copies these into g_SpecialPositions, and a slider
// read then changes the copies.
constexpr float kSpecialPositions[kSpecialLocationCount][3] = {
    {-914.4f, 304.8f, 1524.0f}, {914.4f, 304.8f, -1524.0f}, {914.4f, 304.8f, 1524.0f}, {-914.4f, 304.8f, -1524.0f}};
const char* const kStudentNames[kStudentLocationCount] = {"ASS_PRIMARY", "ASS_SECONDARY"};
constexpr float kStudentPositions[kStudentLocationCount][3] = {{0.0f, 365.76f, 2133.6f}, {0.0f, 365.76f, -2133.6f}};

// The frequency spreading ends after this many moves even if the random
// directions keep meeting an earlier place.
constexpr int kMaxSpreadRounds = 64;
constexpr float kSpreadDistance = 50.0f;

// Special events started in the current pass. Only selection method 2 consults it, so methods 0
// and 1 can repeat an event.
int32_t s_busy[kSpecialEventCount];

struct PostPlay {
    int32_t special;
    float frequency;
};

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// A special event index read from the sliders may be anything.
bool IsSpecial(int32_t s) { return s > 0 && s < kSpecialEventCount; }
bool IsFree(int32_t s) { return IsSpecial(s) && !s_busy[s]; }

void ResetLocation(SpecialLocation& l, const char* name, float* position)
{
    l = {};
    // The record was just zeroed, so copying at most size - 1 characters leaves a closing zero.
    std::strncpy(l.name, name, sizeof(l.name) - 1);
    l.position = position;
    l.MinDistance = 624.84f;
    l.MaxDistance = 4572.0f;
    l.MinPercentAtMaxDistance = 0.0f;
    l.MaxPercentAtMinDistance = 1.0f;
    l.handle = kSndNoHandle;
}

// Moves f away from the earlier plays of the same event in this pass.
float Spread(int32_t special, float f, const PostPlay* plays, int count)
{
    // Each move is 50 to 99 up or down, and the comparison starts again because the new place may
    // lie near another play. With an earlier play at 8192, 8200 moved by +60 becomes 8260 and
    // stays.
    for (int round = 0; round < kMaxSpreadRounds; ++round) {
        bool moved = false;
        for (int j = 0; j < count; ++j) {
            if (plays[j].special == special && std::fabs(f - plays[j].frequency) < kSpreadDistance) {
                f += float(Snd_RandomSign()) * (kSpreadDistance + float(ZkRandom_NextGlobal() % 50u));
                moved = true;
                break;
            }
        }
        if (!moved)
            break;
    }
    return f;
}

int32_t ImportanceLevel()
{
    const int32_t level = Music_GetImportance();
    // Held to 0 to 5, the valid indices of g_StudentSectionFactors.
    return level < 0 ? 0 : (level > 5 ? 5 : level);
}

// One pass over a group of places: the four special locations, or the two
// student-section ones.
void PlayPass(int32_t event, int32_t team, bool students)
{
    std::memset(s_busy, 0, sizeof(s_busy));
    PostPlay plays[kSpecialLocationCount];
    int playCount = 0;
    bool extraTickDone = false;
    const int count = students ? kStudentLocationCount : kSpecialLocationCount;
    // i selects both the place and its crowd emitter, so the student sections use the records and
    // volumes of emitters 0 and 1.
    for (int i = 0; i < count; ++i) {
        if (students && !(i == 0 ? g_SndCrowdSwitches.awayStudent1 : g_SndCrowdSwitches.awayStudent2))
            continue;
        SpecialLocation& L = students ? g_StudentLocations[i] : g_SpecialLocations[i];
        const CrowdEventRecord* R = Snd_CrowdEventOf(&g_CrowdEmitters[i], event, team);
        if (!R)
            continue;
        float v = 0.0f, f = 8192.0f;
        const int32_t S = Snd_ChooseSpecialEvent(R, &v, &f, i);
        if (S < 0 || g_SndVoices.busy >= kSndVoiceBudget)
            continue;
        if (!students && !extraTickDone && event != CE_SPECIAL_DRIBBLE) {
            // Set by the first place that gets this far, whatever it played last, so a pass causes
            // at most one extra tick.
            extraTickDone = true;
            const int32_t last = L.lastSpecialEvent;
            if (last >= 0 && last < kSpecialEventCount && g_SpecialEvents[last].category >= 5 &&
                g_SpecialEvents[last].category <= 12)
                Snd_TickRandomEmitters();
        }
        const float* p = L.position.Get();
        const float g =
            Snd_DistanceGain(p, L.MinDistance, L.MaxDistance, L.MinPercentAtMaxDistance, L.MaxPercentAtMinDistance);
        float side = 0.5f, front = 0.5f;
        Snd_Direction(p, &side, &front);
        if (students) {
            // The intensity is divided out again, with 1 used when it is not positive. For v 80, g
            // 0.5, k 2 and level 3 the volume is 80 * 0.5 / 2 * 0.7 = 14.
            const float k = g_SndCrowd.intensityFactor > 0.0f ? g_SndCrowd.intensityFactor : 1.0f;
            v = v * g / k * g_StudentSectionFactors[ImportanceLevel()];
        } else {
            v = v * g;
        }
        // Stored before the zero test, so a silent place shows 0, while the history volume changes
        // only when a voice is started.
        L.lastVolume = v;
        if (v == 0.0f)
            continue;
        // Only the voice is halved; the stored volumes keep the full v.
        const float played = (!students && event == CE_1_HALF_START) ? v * 0.5f : v;
        SpecialEventRecord& special = g_SpecialEvents[S];
        SoundEventEntry* entry =
            special.event >= 0 && special.event < kSoundEventCount ? &g_SoundEvents[special.event] : nullptr;
        if (!entry || entry->present != 1) {
            Game_DebugPrintf("Warning: Can't find sample for SPECIAL EVENT <%s>\n", special.name + 3);
            continue;
        }
        int32_t pitch = 0;
        if (students || g_SndCrowdSwitches.freqVar) {
            f = Spread(S, f, plays, playCount);
            // Recorded after spreading, so later places keep clear of the frequency really used.
            if (playCount < kSpecialLocationCount)
                plays[playCount++] = {S, f};
            L.lastFrequency = f;
            pitch = Snd_PitchOffset(f);
        } else {
            L.lastFrequency = 8192.0f;
        }
        Game_DebugPrintf(students ? "SS <%s> at %s (%d, %d)\n" : "SE <%s> at %s (%d, %d)\n", special.name + 3,
                         L.name + (students ? 4 : 3), int32_t(v), int32_t(L.lastFrequency));
        Snd_StartVoice(entry, special.event, Snd_VolumeValue(played), Snd_PanValue(side), Snd_PanValue(front),
                       pitch);
        g_SndSpecialHistoryVolume[i] = v;
        L.lastSpecialEvent = S;
        special.lastVolume = L.lastVolume;
        s_busy[S] = 1;
    }
}

} // namespace

void Snd_ResetSpecialLocations()
{
    for (int i = 0; i < kSpecialEventCount; ++i) {
        SpecialEventRecord& s = g_SpecialEvents[i];
        s = {};
        std::strncpy(s.name, kSpecialDefs[i].name, sizeof(s.name) - 1);
        s.category = kSpecialDefs[i].category;
        s.event = kSpecialDefs[i].event;
    }
    for (int i = 0; i < kSpecialLocationCount; ++i) {
        std::memcpy(g_SpecialPositions[i], kSpecialPositions[i], sizeof(g_SpecialPositions[i]));
        ResetLocation(g_SpecialLocations[i], kSpecialNames[i], g_SpecialPositions[i]);
    }
    std::memset(g_SndSpecialHistoryVolume, 0, sizeof(g_SndSpecialHistoryVolume));
}

// Leaves g_SpecialEvents alone, so Snd_ResetSpecialLocations is needed as well before the student
// sections can play.
void Snd_ResetStudentLocations()
{
    for (int i = 0; i < kStudentLocationCount; ++i) {
        std::memcpy(g_StudentPositions[i], kStudentPositions[i], sizeof(g_StudentPositions[i]));
        ResetLocation(g_StudentLocations[i], kStudentNames[i], g_StudentPositions[i]);
    }
}

// Returns an index into g_SpecialEvents, or -1 for no sound, in which case volume and frequency
// are left untouched. Either pointer may be null.
int32_t Snd_ChooseSpecialEvent(const CrowdEventRecord* R, float* volume, float* frequency, int32_t location)
{
    if (!R || location < 0 || location >= kCrowdEmitterCount)
        return -1;
    const CrowdEmitter& E = g_CrowdEmitters[location];
    // At 1.0 no number is drawn for the chance. At 0.25 an r below 0.75 gives up, which is 192 of
    // the 256 possible values.
    if (R->SpecialOccurance != 1.0f) {
        const float r = float(ZkRandom_NextGlobal() % 256u) / 255.0f;
        if (r < 1.0f - R->SpecialOccurance)
            return -1;
    }
    int32_t candidate = 0;
    switch (R->SpecialMethod) {
    case 0:
        // Even places take entry 0 and odd ones entry 1; this method never uses the other two.
        candidate = R->SpecialEvents[location % 2];
        break;
    case 1:
        candidate = R->SpecialEvents[ZkRandom_NextGlobal() % 4u];
        break;
    case 2: {
        int32_t k = int32_t(ZkRandom_NextGlobal() % 4u);
        if (IsFree(R->SpecialEvents[k])) {
            candidate = R->SpecialEvents[k];
        } else {
            const int32_t dir = Snd_RandomSign();
            for (int step = 0; step < 3; ++step) {
                // Adding 4 keeps the index from going negative: from 0, a step of -1 leads to 3.
                // Three steps visit the remaining entries, and if none is free, candidate stays 0
                // and is refused below.
                k = (k + dir + 4) % 4;
                if (IsFree(R->SpecialEvents[k])) {
                    candidate = R->SpecialEvents[k];
                    break;
                }
            }
        }
        break;
    }
    default:
        break;
    }
    if (!IsSpecial(candidate) || g_SpecialEvents[candidate].category == 0)
        return -1;

    const float v = Snd_Vary(R->SpecialVariation, R->SpecialRandom);
    // Only 1 selects the current volume, whereas for the frequency only 0 selects the base. A 2 in
    // both fields would mean base volume and current frequency.
    const float base = R->SpecialRelative == 1 ? E.currentVolume : E.baseVolume;
    if (volume)
        *volume = Clamp(base + v, E.minimumVolume, E.maximumVolume);
    const float f = Snd_Vary(R->SpecialFVariation, R->SpecialFRandom);
    const float fbase = R->SpecialFRelative == 0 ? E.baseFrequency : E.currentFrequency;
    if (frequency)
        *frequency = Clamp(fbase + f, E.MinFreq, E.MaxFreq);
    return candidate;
}

void Snd_PlaySpecialEvents(int32_t event, int32_t team) { PlayPass(event, team, false); }

void Snd_PlayStudentSectionEvents(int32_t event, int32_t team) { PlayPass(event, team, true); }
