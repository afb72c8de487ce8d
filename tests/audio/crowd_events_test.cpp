// The crowd of the arena sound-event system without the audio module: the
// ramps a crowd event gives the four crowd beds, the range rescale, the
// choice and spreading of special reactions, the random sounds' timing, the
// sliders text read and written, and the tuning editor's rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game/audio/Music.h"
#include "Game/audio/SndCrowd.h"
#include "Game/audio/SndEvents.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkrandom.h"
#include "Platform/ee/ee_memory.h"
#include "Platform/host/host.h"
#include "support/temp_disc_fixture.h"

namespace {

// The INI reader reads texts in EE memory, as the game's package data.
const char* InEe(const char* text)
{
    // This is 22 MB above the RAM base, clear of the main heap that SetUp lays from 20 MB to 21
    // MB. The address is the same on each call, so a text returned earlier is overwritten by the
    // next one.
    char* at = reinterpret_cast<char*>(Ee_GetRamBase() + (22u << 20));
    // The extra byte copies the terminating zero, which marks the end of the text for the reader.
    std::memcpy(at, text, std::strlen(text) + 1);
    return at;
}

// The sound code under test keeps its state in globals, so the fixture sets known values before a
// test and lets the tests change them freely. Tests that loop over cases call SetUp again, so each
// case starts from the same levels and idle ramps instead of from what the previous case left.
class Crowd : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_GameFastForward = 0;
        // The INI reader's line buffer comes from the main heap.
        ZkHeap_Create(ZkLib_GetMainHeap(), Ee_GetRamBase() + (20u << 20), 1u << 20);
        // The copy is taken before the loop below clears the table. After that loop no sample
        // counts as present, and a test that wants one must set its flag itself.
        savedEvents = std::vector<SoundEventEntry>(g_SoundEvents, g_SoundEvents + kSoundEventCount);
        for (SoundEventEntry& e : g_SoundEvents)
            e = {};
        // A fixed seed makes the random choices, spreads and periods repeat from run to run, so a
        // failure can be reproduced.
        ZkRandom_SeedGlobal(7);
        Music_SetImportance(1);
        Snd_ResetTuning();
        // The values are positional, so a switch inserted in the middle of the struct would shift
        // the later ones. The last value is the sampling rate, 2, from which the final editor test
        // counts its three steps round to 0.
        g_SndCrowdSwitches = {1, 1, 1, 1, 1, 0, 1, 2};
        for (SndVoiceOwner& o : g_SndVoices.owners)
            o = {-1, 0.0f};
        for (SndEmitterSlot& s : g_SndVoices.emitters)
            s = {-1, 0};
        // No voice is busy, so the whole voice budget is free. The budget test raises this count
        // to its limit by hand.
        g_SndVoices.busy = 0;
        g_SndListener = {0.0f, 0.0f, 0.0f, 0};
    }
    void TearDown() override
    {
        std::copy(savedEvents.begin(), savedEvents.end(), g_SoundEvents);
        // These globals outlive the fixture and SetUp does not clear this flag, so without this
        // line a later test would begin with the crowd still on.
        g_SndCrowd.on = 0;
        Music_SetImportance(1);
    }
    // The crowd side on, every emitter at the start-up levels of a quiet
    // crowd (base 76.2 of 50.8..127) and no ramp; specials off unless asked.
    static void TurnOn(bool specials = false)
    {
        g_SndCrowd.on = 1;
        // The switch is written on each call, so a test that needs special reactions has to ask
        // for them here. The value SetUp gave it does not survive TurnOn.
        g_SndCrowdSwitches.specialEvent = specials ? 1 : 0;
    }
    // Every table of an event.
    template <class F>
    static void Tune(int32_t event, F f)
    {
        // There are six tables, indexed by group x 3 + team: north/south is group 0 and east/west
        // group 1, and the teams are home 0, away 1 and local 2. East/west away is therefore 1 x 3
        // + 1 = 4.
        for (auto& table : g_CrowdEventTables)
            f(table[event]);
    }
    std::vector<SoundEventEntry> savedEvents;
};

// ---- crowd events and emitters ----

TEST_F(Crowd, APostSetsEachEmittersTargetFromItsTuning)
{
    // One row is one post. `current` is the volume before it, and `target` is the level the ramp
    // must aim at; it is read only when the emitter is not skipped.
    struct Case {
        const char* what;
        int32_t relative, limit, variation;
        float current;
        bool skipped;
        float target;
    };
    // The base is 76.2, so a limit of 10 puts the threshold at 86.2: 90 is skipped, while 80 rises
    // to 80 + 20 = 100. A limit of -1 switches the test off. The absolute row starts at 90 and
    // still ramps, to 76.2 + 40 = 116.2, so the limit holds back relative events only. The last
    // two rows would reach 136.2 and 16.2 and stop at the range's ends, 127 and 50.8.
    const Case cases[] = {
        {"relative, above base + limit: loud enough", 1, 10, 20, 90.0f, true, 0.0f},
        {"relative, under base + limit", 1, 10, 20, 80.0f, false, 100.0f},
        {"relative without a limit", 1, -1, 20, 90.0f, false, 110.0f},
        {"absolute from the base", 0, 10, 40, 90.0f, false, 116.2f},
        {"absolute, clamped to the maximum", 0, -1, 60, 76.2f, false, 127.0f},
        {"relative, clamped to the minimum", 1, -1, -60, 76.2f, false, 50.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        TurnOn();
        Tune(CE_2_PTR_SCORE, [&](CrowdEventRecord& r) {
            r.Relative = c.relative;
            r.Limit = c.limit;
            r.Variation = c.variation;
            r.RampUTime = 60;
        });
        for (CrowdEmitter& e : g_CrowdEmitters)
            e.currentVolume = c.current;
        // The tuning is the same in all six tables, so the numbers cannot show which one was used;
        // the pointer comparison further down does that.
        Snd_PostCrowdEvent(CE_2_PTR_SCORE, kCrowdTeamHome);
        const CrowdEmitter& e = g_CrowdEmitters[CL_EAST];
        if (c.skipped) {
            EXPECT_EQ(e.rampState, kCrowdRampIdle);
            // The step has to stay 0 as well: a skipped emitter takes nothing from the event.
            EXPECT_EQ(e.volumeStep, 0.0f);
        } else {
            EXPECT_EQ(e.rampState, kCrowdRampUp);
            // The step is the distance to the clamped target spread over 60 ticks, so 80 to 100
            // gives about 0.333. In the last row it is (50.8 - 76.2) / 60, about -0.423: a falling
            // volume still runs in the ramp-up state.
            EXPECT_NEAR(e.volumeStep, (c.target - c.current) / 60.0f, 1e-4f);
            EXPECT_EQ(e.currentEvent.Get(), &g_CrowdEventTables[3][CE_2_PTR_SCORE]) << "east takes EW/HOME";
        }
    }
}

TEST_F(Crowd, ARampClimbsHoldsAndLandsOnTheBaseAfterItsTicks)
{
    TurnOn();
    // The targets are 76.2 + 40 = 116.2 for the volume and 8192 + 600 = 8792 for the frequency.
    // The three phases add up to 60 + 180 + 90 = 330 ticks.
    Tune(CE_DUNK_SCORE, [](CrowdEventRecord& r) {
        r.Relative = 0;
        r.Variation = 40;
        r.FVariation = 600;
        r.RampUTime = 60;
        r.HoldTime = 180;
        r.RampDTime = 90;
    });
    Snd_PostCrowdEvent(CE_DUNK_SCORE, kCrowdTeamAway);
    const CrowdEmitter& n = g_CrowdEmitters[CL_NORTH];
    for (int t = 0; t < 60; ++t)
        Snd_UpdateCrowdRamps();
    // The 60th tick itself changes the state, so the peak is reached and the hold begins within
    // the same update.
    EXPECT_EQ(n.rampState, kCrowdRampHold);
    EXPECT_NEAR(n.currentVolume, 116.2f, 0.01f);
    EXPECT_NEAR(n.currentFrequency, 8792.0f, 0.1f);
    for (int t = 0; t < 180; ++t)
        Snd_UpdateCrowdRamps();
    EXPECT_EQ(n.rampState, kCrowdRampDown);
    // Stopping one tick short pins the exact length of the fall; a phase that ended a tick early
    // would otherwise go unnoticed.
    for (int t = 0; t < 89; ++t)
        Snd_UpdateCrowdRamps();
    EXPECT_EQ(n.rampState, kCrowdRampDown) << "one tick before the 330th";
    Snd_UpdateCrowdRamps();
    EXPECT_EQ(n.rampState, kCrowdRampIdle);
    // The comparison is exact on purpose. Ninety added float steps could miss the base by a
    // rounding error, so the last tick has to land on the base value itself.
    EXPECT_EQ(n.currentVolume, n.baseVolume);
    EXPECT_EQ(n.currentFrequency, n.baseFrequency);
    // The emitter refers to the event's record only while a ramp runs, and an idle emitter refers
    // to none.
    EXPECT_EQ(n.currentEvent.Get(), nullptr);
}

TEST_F(Crowd, RampTimesOfZeroOrLessLastOneTickEach)
{
    for (int32_t time : {0, -5}) {
        SCOPED_TRACE(time);
        SetUp();
        TurnOn();
        Tune(CE_BLOCK, [&](CrowdEventRecord& r) {
            r.Relative = 0;
            r.Variation = 30;
            // A time is a divisor for the step, so 0 would give an infinite step and -5 one in the
            // wrong direction. Both count as 1 tick instead: 30 / 1 = 30, taking the volume from
            // 76.2 to 106.2 at once.
            r.RampUTime = r.HoldTime = r.RampDTime = time;
        });
        Snd_PostCrowdEvent(CE_BLOCK, kCrowdTeamHome);
        const CrowdEmitter& e = g_CrowdEmitters[CL_SOUTH];
        EXPECT_TRUE(std::isfinite(e.volumeStep));
        EXPECT_NEAR(e.volumeStep, 30.0f, 1e-4f) << "the whole rise in the one tick";
        // Three updates are enough for the whole ramp: one to rise, one to hold and one to fall.
        for (int t = 0; t < 3; ++t)
            Snd_UpdateCrowdRamps();
        EXPECT_EQ(e.rampState, kCrowdRampIdle);
        EXPECT_EQ(e.currentVolume, e.baseVolume);
    }
    // A time edited below the ticks already run ends the phase at once.
    SetUp();
    TurnOn();
    Tune(CE_BLOCK, [](CrowdEventRecord& r) { r.RampUTime = r.HoldTime = r.RampDTime = 100; });
    // The emitter points at the table's record, so an edit of the times reaches a ramp that is
    // already running.
    Snd_PostCrowdEvent(CE_BLOCK, kCrowdTeamHome);
    for (int t = 0; t < 50; ++t)
        Snd_UpdateCrowdRamps();
    // 50 of the 100 ticks have run. With the new time the next update finds the rise over and
    // moves on to the hold, whose own time is still 100.
    Tune(CE_BLOCK, [](CrowdEventRecord& r) { r.RampUTime = 0; });
    Snd_UpdateCrowdRamps();
    EXPECT_EQ(g_CrowdEmitters[CL_NORTH].rampState, kCrowdRampHold);
}

TEST_F(Crowd, AFrequencyAboveItsLimitKeepsTheNewVolumeStepAndTheOldRamp)
{
    TurnOn();
    Tune(CE_STEALS, [](CrowdEventRecord& r) {
        r.Relative = 1;
        r.Variation = 30;
        r.RampUTime = 30;
        r.FLimit = 100;
    });
    CrowdEmitter& e = g_CrowdEmitters[CL_WEST];
    // The emitter is put in the middle of an older ramp, with a tick and a step that are not zero,
    // so that a post which reset them would show. Its frequency is over the threshold of 8292.
    e.currentFrequency = 8400.0f; // above 8192 + 100
    e.rampState = kCrowdRampHold;
    e.tick = 7;
    e.frequencyStep = 3.0f;
    Snd_PostCrowdEvent(CE_STEALS, kCrowdTeamAway);
    // The volume rises by 30 over 30 ticks, so this step is new, while the state, the tick and the
    // frequency step below are still the older ramp's. A post can therefore take effect in part.
    EXPECT_NEAR(e.volumeStep, 1.0f, 1e-5f);
    EXPECT_EQ(e.rampState, kCrowdRampHold);
    EXPECT_EQ(e.tick, 7);
    EXPECT_EQ(e.frequencyStep, 3.0f);
}

TEST_F(Crowd, PostsTheCrowdCannotTakeChangeNothing)
{
    // With a variation of 30, a post wrongly let through would start a ramp, which the loop over
    // the emitters would catch.
    Tune(CE_BLOCK, [](CrowdEventRecord& r) { r.Variation = 30; });
    struct Case {
        const char* what;
        int32_t on, event, team, fastForward;
    };
    // Each row breaks a single condition and keeps the others valid, so a failure points at one
    // check. The team range is tested just outside both ends, with 3 and -1.
    const Case cases[] = {
        {"off", 0, CE_BLOCK, 0, 0},         {"no event", 1, CE_NO_EVENT, 0, 0},
        {"unknown cue", 1, -1, 0, 0},       {"past the last event", 1, kCrowdEventCount, 0, 0},
        {"no such team", 1, CE_BLOCK, 3, 0}, {"negative team", 1, CE_BLOCK, -1, 0},
        {"fast-forward", 1, CE_BLOCK, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_SndCrowd.on = c.on;
        // An accepted post stores the event shifted left by 8 with the team in the low byte. 12345
        // is 0x3039, whose low byte 57 is no team, so it cannot be mistaken for a real post.
        g_SndCrowd.lastPosted = 12345;
        g_GameFastForward = c.fastForward;
        Snd_PostCrowdEvent(c.event, c.team);
        // Cleared before the checks, so that a failing row does not leave fast-forward on for the
        // next one.
        g_GameFastForward = 0;
        EXPECT_EQ(g_SndCrowd.lastPosted, 12345);
        for (const CrowdEmitter& e : g_CrowdEmitters)
            EXPECT_EQ(e.rampState, kCrowdRampIdle);
    }
    g_SndCrowd.on = 1;
    g_SndCrowdSwitches.specialEvent = 0;
    // A valid post has to replace the marker, or the rows above would prove nothing. The local
    // team, 2, is also the highest one accepted.
    Snd_PostCrowdEvent(CE_BLOCK, kCrowdTeamLocal);
    EXPECT_EQ(g_SndCrowd.lastPosted, (CE_BLOCK << 8) | 2);
}

TEST_F(Crowd, TheRescaleFollowsTheImportanceAndKeepsTheLevelInItsRange)
{
    // Importance 5, crowd scale 1: 127 x 0.4 x 1.7 and 127 x 0.6 x 1.7 clamped.
    Music_SetImportance(5);
    // The unclamped base would be 127 x 0.6 x 1.7 = 129.54, so it stops at 127 and base, maximum
    // and current volume coincide.
    g_SndCrowd.masterScale = 1.0f;
    // A maximum of 0 stands for an emitter without a range yet. The rescale then has no relative
    // place to keep and starts the current volume at the base.
    for (CrowdEmitter& e : g_CrowdEmitters)
        e.maximumVolume = 0.0f; // the first rescale
    Snd_RescaleCrowdEmitters();
    const CrowdEmitter& n = g_CrowdEmitters[CL_NORTH];
    EXPECT_NEAR(n.minimumVolume, 86.36f, 0.01f);
    EXPECT_FLOAT_EQ(n.baseVolume, 127.0f);
    EXPECT_FLOAT_EQ(n.maximumVolume, 127.0f);
    EXPECT_FLOAT_EQ(n.currentVolume, 127.0f);
    EXPECT_FLOAT_EQ(g_SndCrowd.intensityFactor, 1.7f);

    // A crowd at the middle of its range stays at the middle of the new one.
    Music_SetImportance(0);
    // This rescale comes first so that the middle is taken from the range of importance 0, whose
    // factor is 1: from 50.8 to 127, with the middle at 88.9.
    Snd_RescaleCrowdEmitters();
    CrowdEmitter& s = g_CrowdEmitters[CL_SOUTH];
    s.currentVolume = (s.minimumVolume + s.maximumVolume) / 2.0f;
    g_SndCrowd.masterScale = 0.5f;
    // Halving the scale halves the range to 25.4..63.5, and the level has to move to the new
    // middle, 44.45. Left at 88.9 it would lie above the maximum.
    Snd_RescaleCrowdEmitters();
    EXPECT_NEAR(s.minimumVolume, 25.4f, 0.01f);
    EXPECT_NEAR(s.maximumVolume, 63.5f, 0.01f);
    EXPECT_NEAR(s.currentVolume, (25.4f + 63.5f) / 2.0f, 0.01f);

    // A crowd volume of 0 leaves no range to keep a place in; the next has one.
    g_SndCrowd.masterScale = 0.0f;
    // Minimum and maximum are now both 0. Working out the level's place in such a range would
    // divide 0 by 0, and the resulting NaN would carry over into later rescales.
    Snd_RescaleCrowdEmitters();
    EXPECT_EQ(s.maximumVolume, 0.0f);
    g_SndCrowd.masterScale = 1.0f;
    Snd_RescaleCrowdEmitters();
    EXPECT_TRUE(std::isfinite(s.currentVolume));
    // Coming out of the empty range, the level starts from the base again, as it does on the first
    // rescale.
    EXPECT_FLOAT_EQ(s.currentVolume, s.baseVolume);
}

TEST_F(Crowd, TheCrowdLevelAndTheStudentSectionPlaces)
{
    // 63.5 is half of 127. The other three beds stay at 76.2, and a mean of the four would give
    // about 0.575, so the expected 0.5 rules out an average.
    g_CrowdEmitters[CL_NORTH].currentVolume = 63.5f;
    EXPECT_FLOAT_EQ(Snd_GetCrowdLevel(), 0.5f);
    const float p[3] = {1.0f, 2.0f, 3.0f};
    Snd_SetStudentSectionPosition(p, 1);
    EXPECT_EQ(g_StudentLocations[ASS_SECONDARY].position.Get()[2], 3.0f);
    // There are two places, 0 and 1. The index past the end, the negative one and the null
    // position must all be ignored; the primary place keeps its start-up z of 70 feet x 30.48 =
    // 2133.6.
    Snd_SetStudentSectionPosition(p, 2);
    Snd_SetStudentSectionPosition(p, -1);
    Snd_SetStudentSectionPosition(nullptr, 0);
    EXPECT_EQ(g_StudentLocations[ASS_PRIMARY].position.Get()[2], 2133.6f);
}

// ---- special crowd events and the student section ----

TEST_F(Crowd, TheMethodChoosesTheSpecialEventOfAPlace)
{
    // This is a copy, so the edits below stay out of the shared table.
    CrowdEventRecord r = g_CrowdEventTables[0][CE_2_PTR_SCORE];
    r.SpecialEvents[0] = 3;
    r.SpecialEvents[1] = 7;
    float v = 0, f = 0;
    // With the start-up method the places alternate between the first two entries: places 0 and 2
    // take the first, 1 and 3 the second. Place 2 does not read the third entry.
    const int32_t expected[4] = {3, 7, 3, 7};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Snd_ChooseSpecialEvent(&r, &v, &f, i), expected[i]) << "place " << i;

    // Indexes read from a sliders text may be anything; none plays.
    for (int32_t bad : {25, 99, -3, 0}) {
        // Usable events are 1 to 24. 25 is the first index past them, and 0 means that the entry
        // names no event.
        r.SpecialEvents[0] = bad;
        EXPECT_EQ(Snd_ChooseSpecialEvent(&r, &v, &f, 0), -1) << bad;
    }
    // Place 1 still names the valid event 7, so here the method alone makes the result -1.
    r.SpecialMethod = 3;
    EXPECT_EQ(Snd_ChooseSpecialEvent(&r, &v, &f, 1), -1);
    EXPECT_EQ(Snd_ChooseSpecialEvent(&r, &v, &f, 4), -1);
}

TEST_F(Crowd, ASpecialsLevelAndPitchComeFromTheEmitterWithinItsBounds)
{
    CrowdEventRecord r = g_CrowdEventTables[0][CE_2_PTR_SCORE];
    r.SpecialEvents[0] = 9;
    CrowdEmitter& e = g_CrowdEmitters[CL_NORTH];
    e.currentVolume = 100.0f;
    e.currentFrequency = 9000.0f;
    float v = 0, f = 0;
    r.SpecialVariation = 10;
    r.SpecialFVariation = 200;
    // The start-up record is relative, so the variations are added to the emitter's current
    // values: 100 + 10 = 110 and 9000 + 200 = 9200.
    ASSERT_EQ(Snd_ChooseSpecialEvent(&r, &v, &f, 0), 9);
    EXPECT_FLOAT_EQ(v, 110.0f);
    EXPECT_FLOAT_EQ(f, 9200.0f);
    // Without the relative flags the same variations start from the emitter's base: 76.2 + 10 =
    // 86.2 and 8192 + 200 = 8392.
    r.SpecialRelative = 0;
    r.SpecialFRelative = 0;
    Snd_ChooseSpecialEvent(&r, &v, &f, 0);
    EXPECT_FLOAT_EQ(v, 86.2f);
    EXPECT_FLOAT_EQ(f, 8392.0f);
    // The sums would be 176.2 and 13192. The emitter's upper bounds cut them to 127 and 9400, so a
    // special cannot leave the range of the bed it belongs to.
    r.SpecialVariation = 100;
    r.SpecialFVariation = 5000;
    Snd_ChooseSpecialEvent(&r, &v, &f, 0);
    EXPECT_FLOAT_EQ(v, 127.0f);
    EXPECT_FLOAT_EQ(f, 9400.0f);
}

TEST_F(Crowd, AnOccurrenceOfAQuarterPlaysAboutOneTimeInFour)
{
    CrowdEventRecord r = g_CrowdEventTables[0][CE_2_PTR_SCORE];
    r.SpecialEvents[0] = 1;
    r.SpecialOccurance = 0.25f;
    int played = 0;
    float v, f;
    // About 1000 of the 4000 tries should play, with a standard deviation near 27. The band of 200
    // either side is more than seven deviations wide, so a change of seed should not break the
    // test.
    for (int i = 0; i < 4000; ++i)
        played += Snd_ChooseSpecialEvent(&r, &v, &f, 0) == 1;
    EXPECT_GT(played, 800);
    EXPECT_LT(played, 1200);
}

// The special reactions of a post, their samples "present" without sound:
// what the places keep of each play.
class CrowdSpecials : public Crowd {
protected:
    void SetUp() override
    {
        Crowd::SetUp();
        // The base fixture has just cleared the table, so the crowd samples are marked here, after
        // it. The loop relies on their ids being consecutive.
        for (int s = AUDIO_EVENT_CROWD_APPLAUD_1; s <= AUDIO_EVENT_CROWD_SWELL_1 + 3; ++s)
            g_SoundEvents[s].present = 1;
        TurnOn(true);
        // The student places stay out of these tests; the one that needs them switches them on
        // again.
        g_SndCrowdSwitches.awayStudent1 = g_SndCrowdSwitches.awayStudent2 = 0;
    }
};

TEST_F(CrowdSpecials, RandomWithTestTakesEachFreeEventOnce)
{
    // The event goes into all six tables, so a place finds 5 whichever one it reads. Only the
    // check for an event already in use can keep the count at one.
    Tune(CE_BLOCK, [](CrowdEventRecord& r) {
        r.SpecialMethod = 2;
        r.SpecialEvents[0] = 5;
    });
    Snd_PostCrowdEvent(CE_BLOCK, kCrowdTeamHome);
    int withFive = 0;
    for (const SpecialLocation& l : g_SpecialLocations)
        withFive += l.lastSpecialEvent == 5;
    EXPECT_EQ(withFive, 1) << "the first place takes it, the others find it busy or empty";
    EXPECT_GT(g_SpecialEvents[5].lastVolume, 0.0f);
}

TEST_F(CrowdSpecials, PlacesPlayingOneEventAreSpreadFiftyApart)
{
    Tune(CE_BLOCK, [](CrowdEventRecord& r) {
        // With the same event in each entry, the four places are bound to play the same sample,
        // which is the case the spreading exists for.
        for (int32_t& s : r.SpecialEvents)
            s = 9;
    });
    // The spread is random, so a single post could pass by luck; twenty rounds make a pair that is
    // too close likely to show.
    for (int round = 0; round < 20; ++round) {
        Snd_PostCrowdEvent(CE_BLOCK, kCrowdTeamHome);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(g_SpecialLocations[i].lastSpecialEvent, 9);
            // Each place is compared with those before it, which covers the six pairs. Checking
            // neighbours alone would miss places 0 and 3 falling together.
            for (int j = 0; j < i; ++j)
                EXPECT_GE(std::fabs(g_SpecialLocations[i].lastFrequency - g_SpecialLocations[j].lastFrequency),
                          50.0f)
                    << i << " and " << j;
        }
        EXPECT_FLOAT_EQ(g_SpecialLocations[0].lastFrequency, 8192.0f) << "the first place is not moved";
    }
    // Without the frequency spreading every place plays the natural pitch.
    g_SndCrowdSwitches.freqVar = 0;
    Snd_PostCrowdEvent(CE_BLOCK, kCrowdTeamHome);
    for (const SpecialLocation& l : g_SpecialLocations)
        EXPECT_FLOAT_EQ(l.lastFrequency, 8192.0f);
}

TEST_F(CrowdSpecials, AMissingSampleOrAFullBudgetSkipsThePlace)
{
    // Two entries are enough, because the start-up method alternates between the first two and so
    // gives event 9 to all four places.
    Tune(CE_BLOCK, [](CrowdEventRecord& r) {
        r.SpecialEvents[0] = 9;
        r.SpecialEvents[1] = 9;
    });
    g_SoundEvents[AUDIO_EVENT_CROWD_CHEER_1].present = 0;
    Snd_PostCrowdEvent(CE_BLOCK, kCrowdTeamHome);
    for (const SpecialLocation& l : g_SpecialLocations)
        EXPECT_EQ(l.lastSpecialEvent, 0);
    // The sample is back, so the full voice budget is now the only reason left to skip a place.
    g_SoundEvents[AUDIO_EVENT_CROWD_CHEER_1].present = 1;
    g_SndVoices.busy = kSndVoiceBudget;
    Snd_PostCrowdEvent(CE_BLOCK, kCrowdTeamHome);
    for (const SpecialLocation& l : g_SpecialLocations)
        EXPECT_EQ(l.lastSpecialEvent, 0);
}

TEST_F(CrowdSpecials, TheStudentSectionAnswersTheOtherTeamsTables)
{
    g_SndCrowdSwitches.awayStudent1 = g_SndCrowdSwitches.awayStudent2 = 1;
    // Only the away tables of north and south name a reaction.
    g_CrowdEventTables[1][CE_2_PTR_SCORE].SpecialEvents[0] = 5;
    // The primary place reads the first entry and the secondary the second, hence two different
    // events. Table 1 is north/south away, although the post is for the home team.
    g_CrowdEventTables[1][CE_2_PTR_SCORE].SpecialEvents[1] = 6;
    Snd_PostCrowdEvent(CE_2_PTR_SCORE, kCrowdTeamHome);
    EXPECT_EQ(g_StudentLocations[ASS_PRIMARY].lastSpecialEvent, 5);
    EXPECT_EQ(g_StudentLocations[ASS_SECONDARY].lastSpecialEvent, 6);
    for (const SpecialLocation& l : g_SpecialLocations)
        EXPECT_EQ(l.lastSpecialEvent, 0) << "the home tables name none";

    // Switched off, a place keeps what it last played.
    g_StudentLocations[ASS_PRIMARY].lastSpecialEvent = 0;
    // The marker was set to 0 just above, so a place that played in spite of its switch would show
    // 5 again.
    g_SndCrowdSwitches.awayStudent1 = 0;
    Snd_PostCrowdEvent(CE_2_PTR_SCORE, kCrowdTeamHome);
    EXPECT_EQ(g_StudentLocations[ASS_PRIMARY].lastSpecialEvent, 0);
}

TEST_F(CrowdSpecials, TheFirstHalfsStartKeepsItsFullVolumeInThePlace)
{
    for (int32_t event : {CE_1_HALF_START, CE_2_HALF_START})
        Tune(event, [](CrowdEventRecord& r) { r.SpecialEvents[0] = r.SpecialEvents[1] = 1; });
    // The second half's start gives the reference level. No ramp tick runs between the two posts,
    // so both work from the same emitter volume and their recorded levels can be compared
    // directly.
    Snd_PostCrowdEvent(CE_2_HALF_START, kCrowdTeamHome);
    const float other = g_SpecialLocations[0].lastVolume;
    Snd_PostCrowdEvent(CE_1_HALF_START, kCrowdTeamHome);
    EXPECT_GT(other, 0.0f);
    EXPECT_FLOAT_EQ(g_SpecialLocations[0].lastVolume, other) << "only the played volume is halved";
}

// ---- random crowd emitters ----

TEST_F(Crowd, ASlotRecordsTheFirstVoiceItsHandleHolds)
{
    // A handle packs up to four voices, one per byte from the top, with 0xFF for an empty byte.
    // The first byte that is not 0xFF is the answer, even in the lowest place, and a handle of
    // empty bytes gives -1.
    EXPECT_EQ(Snd_HandleFirstVoice(0x0503FFFFu), 5);
    EXPECT_EQ(Snd_HandleFirstVoice(0xFF07FFFFu), 7) << "the first voice could not be had";
    EXPECT_EQ(Snd_HandleFirstVoice(0xFFFFFF2Fu), 0x2F);
    EXPECT_EQ(Snd_HandleFirstVoice(0xFFFFFFFFu), -1);
}

TEST_F(Crowd, RandomSoundsWaitTheirPeriodAndAQuietOrFullCrowdHoldsThem)
{
    g_RandomTiming = {0, 0, -1};
    for (int i = 0; i < 200; ++i) {
        // A period of 0 asks the next tick to draw a new one, so each pass tests a fresh draw
        // against both bounds.
        g_RandomTiming.period = 0;
        Snd_TickRandomEmitters();
        EXPECT_GE(g_RandomTiming.period, 100);
        EXPECT_LE(g_RandomTiming.period, 900);
    }
    // A quiet crowd: the counter runs on past the period, tried every tick.
    for (CrowdEmitter& e : g_CrowdEmitters)
        e.currentVolume = 0.8f * e.baseVolume;
    g_RandomTiming = {5, 0, -1};
    for (int i = 0; i < 20; ++i)
        Snd_TickRandomEmitters();
    // With a period of 5 the counter would have been restarted several times had a sound played.
    // It reaches 20 because a refusal does not restart it.
    EXPECT_EQ(g_RandomTiming.counter, 20);
    EXPECT_EQ(g_RandomTiming.lastPlayed, -1);
    // Both slots playing: refused, tried again on the next tick.
    for (CrowdEmitter& e : g_CrowdEmitters)
        e.currentVolume = e.baseVolume;
    // The crowd is loud enough again, so only the two occupied slots can be holding the sound
    // back.
    g_SndVoices.emitters[0] = {3, 1};
    g_SndVoices.emitters[1] = {4, 1};
    Snd_TickRandomEmitters();
    EXPECT_EQ(g_RandomTiming.counter, 21);
    // Negative times from a sliders text do not divide by zero.
    g_SndGeneral.RandomEventTime = -1;
    g_RandomTiming.period = 0;
    Snd_TickRandomEmitters();
    // With nothing random to add, the period is the fixed minimum of 100.
    EXPECT_EQ(g_RandomTiming.period, 100);
}

// ---- the audio sliders ----

TEST_F(Crowd, TheSlidersTextSetsItsSectionsAndDefaultsTheRest)
{
    // The text leaves out keys and whole sections on purpose, and gives lists of one, two and five
    // special events, so that defaults and list lengths are tested along with the values.
    const char* text = "[GENERAL]\r\nStaticEventTime = 40\r\n"
                       "[CROWD_EAST]\r\nx = 10\r\nMaxDistance = 100\r\nBasePercent = 0.5\r\n"
                       "[AWAY_STUDENT_SECTION_SECONDARY]\r\nz = -70\r\n"
                       "[RANDOM]\r\nMinRadius = 10\r\n"
                       "[BLOCK.COMMON]\r\nRelative = 0\r\nLimit = 12\r\n"
                       "[BLOCK.EW.AWAY]\r\nVariation = 33\r\nSpecialEvents = 3, 7\r\nSpecialOccurance = 0.5\r\n"
                       "[BLOCK.NS.AWAY]\r\nSpecialEvents = 1,2,3,4,5\r\n"
                       "[BLOCK.NS.LOCAL]\r\nSpecialEvents = 6\r\n"
                       "[SRE_DRIBBLE]\r\nMaxFreq = 9100\r\nHitCounter = 0\r\nRealSpeedAvg = 30\r\n";
    // The 9s mark entries the reader did not touch. Without them an untouched entry could not be
    // told from one set to a default.
    for (auto& table : g_CrowdEventTables)
        for (int32_t& s : table[CE_BLOCK].SpecialEvents)
            s = 9;
    Snd_ReadSliders(InEe(text));
    EXPECT_EQ(g_SndGeneral.StaticEventTime, 40);
    EXPECT_EQ(g_SndGeneral.RandomEventTime, 800);
    const CrowdEmitter& e = g_CrowdEmitters[CL_EAST];
    // Distances in the text are in feet and are multiplied by 30.48 when read: 10 becomes 304.8
    // and 100 becomes 3048.
    EXPECT_NEAR(e.position.Get()[0], 304.8f, 1e-3f);
    EXPECT_EQ(e.position.Get()[1], 0.0f) << "a missing key is 0 feet";
    EXPECT_NEAR(e.MaxDistance, 3048.0f, 1e-2f);
    EXPECT_FLOAT_EQ(e.BasePercent, 0.5f);
    EXPECT_FLOAT_EQ(e.MinPercentAtMaxDistance, 0.01f);
    // No special sections: the four special places at the court's centre.
    for (const SpecialLocation& l : g_SpecialLocations)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(l.position.Get()[k], 0.0f);
    EXPECT_NEAR(g_StudentLocations[ASS_SECONDARY].position.Get()[2], -2133.6f, 1e-2f);
    EXPECT_NEAR(g_RandomEmitterConfig.MinRadius, 304.8f, 1e-3f);
    // The key is missing from a section that is present, so its default of 20.5 feet applies: 20.5
    // x 30.48 = 624.84.
    EXPECT_NEAR(g_RandomEmitterConfig.MinDistance, 624.84f, 1e-2f);

    for (const auto& table : g_CrowdEventTables) {
        EXPECT_EQ(table[CE_BLOCK].Relative, 0) << "the common values go to all six tables";
        EXPECT_EQ(table[CE_BLOCK].Limit, 12);
    }
    const CrowdEventRecord& ewAway = g_CrowdEventTables[4][CE_BLOCK];
    EXPECT_EQ(ewAway.Variation, 33);
    EXPECT_FLOAT_EQ(ewAway.SpecialOccurance, 0.5f);
    // A list sets as many entries as it has and leaves the rest alone, so the two 9s remain. A
    // text meant to clear an entry has to write a 0 for it.
    EXPECT_EQ(std::vector<int32_t>(ewAway.SpecialEvents, ewAway.SpecialEvents + 4),
              (std::vector<int32_t>{3, 7, 9, 9}));
    const CrowdEventRecord& nsAway = g_CrowdEventTables[1][CE_BLOCK];
    // The record holds four events; the fifth in the text is dropped and must not run into the
    // field behind the array.
    EXPECT_EQ(std::vector<int32_t>(nsAway.SpecialEvents, nsAway.SpecialEvents + 4),
              (std::vector<int32_t>{1, 2, 3, 4}));
    const CrowdEventRecord& nsLocal = g_CrowdEventTables[2][CE_BLOCK];
    EXPECT_EQ(std::vector<int32_t>(nsLocal.SpecialEvents, nsLocal.SpecialEvents + 4),
              (std::vector<int32_t>{6, 9, 9, 9}));
    // Without the key, its default "0" sets the first alone.
    const CrowdEventRecord& ewHome = g_CrowdEventTables[3][CE_BLOCK];
    EXPECT_EQ(std::vector<int32_t>(ewHome.SpecialEvents, ewHome.SpecialEvents + 4),
              (std::vector<int32_t>{0, 9, 9, 9}));
    // A missing section: ramps of one tick, not the start-up 60, 180, 90.
    const CrowdEventRecord& steals = g_CrowdEventTables[0][CE_STEALS];
    EXPECT_EQ(steals.RampUTime, 1);
    EXPECT_EQ(steals.HoldTime, 1);
    EXPECT_EQ(steals.RampDTime, 1);
    EXPECT_EQ(steals.Limit, -1);

    const int dribble = 13;
    EXPECT_FLOAT_EQ(g_SpeedEvents[dribble].MaxFreq, 9100.0f);
    EXPECT_EQ(g_SpeedStats[dribble].hits, 1) << "no hits would divide the average by zero";
    // The text holds an average while the game keeps a sum, so the sum is rebuilt as average x
    // hits: 30 x 1, using the corrected count.
    EXPECT_FLOAT_EQ(g_SpeedStats[dribble].sum, 30.0f);
}

TEST_F(Crowd, WrittenSlidersReadBackTheSame)
{
    g_SndGeneral.SpecialPoolWindow = 321;
    g_CrowdEmitters[CL_SOUTH].position.Get()[2] = -1234.5f;
    g_CrowdEmitters[CL_SOUTH].MinFreq = 7100.25f;
    g_SpecialLocations[2].MaxPercentAtMinDistance = 0.75f;
    g_StudentLocations[1].MinDistance = 700.0f;
    g_RandomEmitterConfig.MaxRadius = 800.0f;
    Tune(CE_WIN, [](CrowdEventRecord& r) { r.Limit = 17; });
    // Table 5, the last special entry and speed event 29 are the last of their arrays, so a writer
    // or reader that stops one short would lose them.
    g_CrowdEventTables[5][CE_WIN].HoldTime = 444;
    g_CrowdEventTables[5][CE_WIN].SpecialEvents[3] = 24;
    g_CrowdEventTables[5][CE_WIN].SpecialOccurance = 0.3f;
    g_SpeedStats[29].method = 2;
    g_SpeedEvents[29].CutOffSpeed = 12.5f;
    std::vector<char> text(kSliderSaveBufferSize);
    const int32_t length = Snd_FormatSliders(text.data(), uint32_t(text.size()));
    ASSERT_GT(length, 0);
    EXPECT_EQ(size_t(length), std::strlen(text.data()));
    const std::string equals(53, '=');
    const std::string banner = "\r\n" + equals + "\r\n" + equals + "\r\n\r\n[GENERAL]\r\nRandomCutOffLimit = 18\r\n";
    EXPECT_EQ(std::string(text.data()).substr(0, banner.size()), banner);

    // Back to the start-up values, so what the checks find below can only have come through the
    // text.
    Snd_ResetTuning();
    Snd_ReadSliders(InEe(text.data()));
    EXPECT_EQ(g_SndGeneral.SpecialPoolWindow, 321);
    // Positions pass through feet, so the tolerance is a hundredth of a foot, about 0.3 units.
    // -1234.5 is about -40.502 feet, and -40.50 would read back as -1234.44.
    EXPECT_NEAR(g_CrowdEmitters[CL_SOUTH].position.Get()[2], -1234.5f, 0.01f * 30.48f);
    EXPECT_NEAR(g_CrowdEmitters[CL_SOUTH].MinFreq, 7100.25f, 0.005f);
    EXPECT_FLOAT_EQ(g_SpecialLocations[2].MaxPercentAtMinDistance, 0.75f);
    EXPECT_NEAR(g_StudentLocations[1].MinDistance, 700.0f, 0.01f * 30.48f);
    EXPECT_NEAR(g_RandomEmitterConfig.MaxRadius, 800.0f, 0.01f * 30.48f);
    for (const auto& table : g_CrowdEventTables)
        EXPECT_EQ(table[CE_WIN].Limit, 17);
    EXPECT_EQ(g_CrowdEventTables[5][CE_WIN].HoldTime, 444);
    EXPECT_EQ(g_CrowdEventTables[4][CE_WIN].HoldTime, 180) << "the start-up value went out and came back";
    EXPECT_EQ(g_CrowdEventTables[5][CE_WIN].SpecialEvents[3], 24);
    EXPECT_NEAR(g_CrowdEventTables[5][CE_WIN].SpecialOccurance, 0.3f, 0.005f);
    EXPECT_EQ(g_SpeedStats[29].method, 2);
    EXPECT_FLOAT_EQ(g_SpeedEvents[29].CutOffSpeed, 12.5f);
}

TEST_F(Crowd, TheSavedTextIsBoundedByItsBuffer)
{
    // Values a sliders text or the editor can give make the text longer than
    // the 159744 bytes it was once written into.
    for (auto& table : g_CrowdEventTables)
        for (CrowdEventRecord& r : table) {
            r.FVariation = r.FRandom = r.SpecialFVariation = r.SpecialFRandom = -16383;
            r.RampUTime = r.HoldTime = r.RampDTime = 10000;
        }
    for (SpeedEventRecord& r : g_SpeedEvents)
        r.MinFreq = r.MedFreq = r.MaxFreq = -16383.0f;
    std::vector<char> whole(kSliderSaveBufferSize);
    const int32_t length = Snd_FormatSliders(whole.data(), uint32_t(whole.size()));
    ASSERT_GT(length, 159744);
    // The sizes go from the text without room for its terminator down to a single byte, where only
    // the empty string fits.
    for (uint32_t size : {uint32_t(length), 159744u, 1000u, 1u}) {
        SCOPED_TRACE(size);
        // The 64 bytes past the stated size are a guard: each must still be '#' after the call.
        std::vector<char> buffer(size + 64, '#');
        EXPECT_EQ(Snd_FormatSliders(buffer.data(), size), -1);
        EXPECT_EQ(buffer[0], 0) << "nothing usable";
        for (uint32_t i = size; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], '#') << "written past the buffer at " << i;
    }
    // Text and terminator would just fit here, but a full buffer looks the same as a truncated
    // text, so it is refused. The smallest accepted size is therefore length + 2.
    std::vector<char> exact(size_t(length) + 1);
    EXPECT_EQ(Snd_FormatSliders(exact.data(), uint32_t(exact.size())), -1) << "a text filling it may be cut";
    std::vector<char> roomy(size_t(length) + 2);
    EXPECT_EQ(Snd_FormatSliders(roomy.data(), uint32_t(roomy.size())), length);
    EXPECT_EQ(Snd_FormatSliders(nullptr, 100), -1);
}

// The editor's save goes to the development host, "pc:", which is the
// --host folder: the file holds the whole text as formatted, and a host
// folder that cannot take the file leaves nothing behind.
class CrowdSave : public Crowd {
protected:
    void SetUp() override
    {
        Crowd::SetUp();
        // Static because 2 MB is too much to ask of a stack; the tests of this fixture share the
        // block one after another.
        alignas(128) static uint8_t heap[2u << 20];
        disc.Start(heap, sizeof heap);
        // The old folder is kept so that TearDown can put it back before the temporary disc is
        // stopped.
        savedHost = Host_GetOptions().hostDir;
        Host_GetOptions().hostDir = disc.dir;
    }
    void TearDown() override
    {
        Host_GetOptions().hostDir = savedHost;
        disc.Stop();
        Crowd::TearDown();
    }
    std::string Saved() const
    {
        // Binary mode keeps the CR LF pairs as they are on disk; a translating read would make the
        // comparison fail on some hosts. A file that cannot be opened reads as an empty string.
        std::ifstream in(disc.dir + "/DefSld.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TempDisc disc;
    std::string savedHost;
};

TEST_F(CrowdSave, TheSaveWritesTheWholeTextToTheHostFolder)
{
    g_CrowdEventTables[5][CE_WIN].HoldTime = 444;
    std::vector<char> text(kSliderSaveBufferSize);
    const int32_t length = Snd_FormatSliders(text.data(), uint32_t(text.size()));
    ASSERT_GT(length, 0);
    EXPECT_EQ(Snd_SaveSliders(), 1);
    EXPECT_EQ(Saved(), std::string(text.data(), size_t(length)));
    // A second save replaces the file.
    g_CrowdEventTables[5][CE_WIN].HoldTime = 555;
    const int32_t again = Snd_FormatSliders(text.data(), uint32_t(text.size()));
    EXPECT_EQ(Snd_SaveSliders(), 1);
    EXPECT_EQ(Saved(), std::string(text.data(), size_t(again)));
}

TEST_F(CrowdSave, AHostFolderThatCannotTakeTheFileWritesNothing)
{
    Host_GetOptions().hostDir = disc.dir + "/missing";
    // Saving needs a buffer for the text. The failing path has to free it too, or each failed save
    // would shrink the main heap.
    const uint32_t before = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    EXPECT_EQ(Snd_SaveSliders(), 0) << "a text only printed is not saved";
    EXPECT_FALSE(std::filesystem::exists(disc.dir + "/missing"));
    EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), before) << "the text's buffer is given back";
}

// ---- the tuning editor ----

class CrowdEditor : public Crowd {
protected:
    void SetUp() override
    {
        Crowd::SetUp();
        g_SndEditor = {};
    }
    // One frame with a stick held (or none).
    static void Frame(uint32_t buttons = 0, float rowAxis = 0.0f, float valueAxis = 0.0f)
    {
        // Each call is one frame. A call without arguments is a release, and the tests put one
        // between two presses because a held input repeats on its own schedule.
        Snd_EditorInput(buttons, rowAxis, valueAxis);
    }
    static void GoTo(int32_t page, int32_t row)
    {
        g_SndEditor.page = page;
        g_SndEditor.row = row;
    }
};

TEST_F(CrowdEditor, PagesRowsAndColoursWrap)
{
    for (int p = 1; p <= 4; ++p) {
        // A row other than 0 is set first, to show that turning the page also goes back to the top
        // row.
        g_SndEditor.row = 3;
        Frame(0x4000);
        EXPECT_EQ(g_SndEditor.page, p % 4);
        EXPECT_EQ(g_SndEditor.row, 0);
        Frame();
    }
    for (int c = 1; c <= 9; ++c) {
        Frame(0x2000);
        EXPECT_EQ(g_SndEditor.colour, c % 9);
    }
    // Up from row 0 wraps to the page's last row; down from it back to 0.
    GoTo(3, 0);
    Frame(0, -1.0f);
    EXPECT_EQ(g_SndEditor.row, 14);
    Frame();
    Frame(0, 1.0f);
    EXPECT_EQ(g_SndEditor.row, 0);
    Frame();
    // The places page ends at row 12 for crowd emitters, 8 for the others.
    GoTo(2, 0);
    // The kind is 0 after SetUp, which selects the crowd emitters with their longer list of rows.
    EXPECT_EQ(Snd_EditorLastRow(), 12);
    g_SndEditor.placeKind = 1;
    EXPECT_EQ(Snd_EditorLastRow(), 8);
}

TEST_F(CrowdEditor, AHeldStickStepsAtOnceThenAfterThirtyFramesEveryTen)
{
    GoTo(1, 0);
    std::vector<int> steps;
    int32_t row = 0;
    // 61 frames are numbered 0 to 60, just enough to include the step at frame 60. The five steps
    // end on row 5, far from the end of this page, so no wrap disturbs the count.
    for (int f = 0; f < 61; ++f) {
        Frame(0, 1.0f);
        if (g_SndEditor.row != row)
            steps.push_back(f);
        row = g_SndEditor.row;
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 30, 40, 50, 60}));
    Frame();
    Frame(0, 1.0f);
    EXPECT_EQ(g_SndEditor.row, row + 1) << "released and held again: at once";
    // Within the dead zone nothing moves.
    Frame();
    Frame(0, 0.2f);
    EXPECT_EQ(g_SndEditor.row, row + 1);
}

TEST_F(CrowdEditor, SpeedPairsAndRatiosAreClamped)
{
    SpeedEventRecord& r = g_SpeedEvents[0];
    // The pair starts close together, so that one step of 2 percent, 99.5 x 1.02 = 101.49, would
    // already pass the upper speed. The value has to stop at 100.
    r.SpeedForMedFreq = 99.5f;
    r.SpeedForMaxFreq = 100.0f;
    GoTo(0, 4);
    for (int f = 0; f < 100; ++f)
        Frame(0, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(r.SpeedForMedFreq, 100.0f) << "refused above SpeedForMaxFreq";
    GoTo(0, 5);
    for (int f = 0; f < 100; ++f)
        Frame(0, 0.0f, -1.0f);
    // Pushed from the other side, the upper speed stops at the middle one, so the order of the two
    // holds whichever is edited.
    EXPECT_FLOAT_EQ(r.SpeedForMaxFreq, r.SpeedForMedFreq);
    // A full deflection moves 2 percent a frame; a ratio stays in 0.01..1.
    GoTo(0, 1);
    const float before = r.MinFreq;
    Frame(0, 0.0f, 1.0f);
    EXPECT_NEAR(r.MinFreq, before * 1.02f, 0.01f);
    GoTo(0, 6);
    // 0.98 to the power of 400 is about 0.0003, so without the floor the ratio would end far below
    // 0.01.
    for (int f = 0; f < 400; ++f)
        Frame(0, 0.0f, -1.0f);
    EXPECT_FLOAT_EQ(r.MinVolRatio, 0.01f);
    // The record row wraps over the 30 speed events.
    Frame();
    GoTo(0, 0);
    Frame(0, 0.0f, -1.0f);
    EXPECT_EQ(g_SndEditor.speedEvent, 29);
}

TEST_F(CrowdEditor, CrowdEventRowsKeepTheirRangesAndShareTheCommonValues)
{
    GoTo(1, 10); // Relative
    // Group 1 with team 2 selects table 1 x 3 + 2 = 5, the one the checks below look at.
    g_SndEditor.crowdEvent = CE_SWAT;
    g_SndEditor.group = 1;
    g_SndEditor.team = 2;
    Frame(0, 0.0f, -1.0f);
    // Relative is one of the common values, which the sliders text stores once per event. The edit
    // therefore goes to all six tables; a difference between them could not be saved.
    for (const auto& table : g_CrowdEventTables)
        EXPECT_EQ(table[CE_SWAT].Relative, 0);
    Frame();
    GoTo(1, 7); // RampUTime
    for (int f = 0; f < 700; ++f)
        Frame(0, 0.0f, -1.0f);
    EXPECT_EQ(g_CrowdEventTables[5][CE_SWAT].RampUTime, 0) << "the editor allows 0";
    // Ramp times belong to a single table, so the others keep their start-up 60.
    EXPECT_EQ(g_CrowdEventTables[0][CE_SWAT].RampUTime, 60) << "one table only";
    Frame();
    GoTo(1, 13); // SpecialEvents[0] wraps 0..24
    Frame(0, 0.0f, -1.0f);
    EXPECT_EQ(g_CrowdEventTables[5][CE_SWAT].SpecialEvents[0], 24);
    Frame();
    GoTo(1, 21); // SpecialOccurance 0.1..1
    for (int f = 0; f < 400; ++f)
        Frame(0, 0.0f, -1.0f);
    EXPECT_FLOAT_EQ(g_CrowdEventTables[5][CE_SWAT].SpecialOccurance, 0.1f);
}

TEST_F(CrowdEditor, PlacesNeverCrossZeroAndPercentsRequestARescale)
{
    GoTo(2, 2); // x of CL_NORTH, negative
    float& x = g_CrowdEmitters[CL_NORTH].position.Get()[0];
    // A negative coordinate pushed this way shrinks towards zero and stops at -0.01. An edit that
    // scales the value could not bring it away from 0 again.
    x = -0.5f;
    for (int f = 0; f < 300; ++f)
        Frame(0, 0.0f, -1.0f);
    EXPECT_FLOAT_EQ(x, -0.01f);
    x = 0.0f;
    Frame(0, 0.0f, -1.0f);
    EXPECT_FLOAT_EQ(x, 0.01f) << "0 becomes 0.01 whichever way";
    g_SndCrowd.rescaleRequest = 0;
    GoTo(2, 9);
    // Row 9 is a percentage that the volume range is worked out from. The editor only raises the
    // request; the emitters are left for the crowd's update.
    Frame(0, 0.0f, 1.0f);
    EXPECT_EQ(g_SndCrowd.rescaleRequest, 1);
    // The student section has two places.
    Frame();
    GoTo(2, 0);
    // Place 3 is valid for the kind selected here but not for the next one. Changing the kind has
    // to pull the index back to 1, or the editor would reach past the student places.
    g_SndEditor.place = 3;
    g_SndEditor.placeKind = 2;
    GoTo(2, 1);
    Frame(0, 0.0f, 1.0f);
    EXPECT_EQ(g_SndEditor.placeKind, 3);
    EXPECT_EQ(g_SndEditor.place, 1);
}

TEST_F(CrowdEditor, TheImportanceWrapsAndRescalesTheEmittersOnTheNextUpdate)
{
    Music_SetImportance(5);
    g_SndCrowd.on = 1;
    g_SndCrowd.masterScale = 1.0f;
    GoTo(3, 8);
    Frame(0, 0.0f, 1.0f);
    EXPECT_EQ(Music_GetImportance(), 0);
    EXPECT_EQ(g_SndCrowd.rescaleRequest, 1);
    const float listener[3] = {0.0f, 0.0f, 0.0f};
    // The update carries out the request and clears it. The factor then drops from the 1.7 of
    // importance 5 to the 1.0 of importance 0.
    Snd_UpdateCrowd(listener, 0);
    EXPECT_EQ(g_SndCrowd.rescaleRequest, 0);
    EXPECT_FLOAT_EQ(g_SndCrowd.intensityFactor, 1.0f);
    // Switch rows toggle; the sampling rate wraps over its five rates.
    Frame();
    GoTo(3, 0);
    Frame(0, 0.0f, 1.0f);
    EXPECT_EQ(g_SndCrowdSwitches.ambient, 0);
    Frame();
    GoTo(3, 7);
    // Three separate presses take the rate from 2 through 3 and 4 round to 0. The empty frames
    // between them make each one count as a new press.
    Frame(0, 0.0f, 1.0f);
    Frame();
    Frame(0, 0.0f, 1.0f);
    Frame();
    Frame(0, 0.0f, 1.0f);
    EXPECT_EQ(g_SndCrowdSwitches.samplingRate, 0);
}

} // namespace
