// The crowd's mood: its curves, the scoring-run tracker, the free-throw
// swell, the home offence's pressure, the game situation and the stomp, and
// the crowd events the game's cues post. The crowd's outputs go to a
// recorder.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Game/audio/AudioServices.h"
#include "Game/audio/CrowdState.h"
#include "Game/audio/SoundEvents.h"
#include "Game/data/GameSettings.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

namespace {

// Pairs of event and team in the order they were posted. The order counts, because some tests
// compare the whole list.
std::vector<std::pair<int32_t, int32_t>> g_posted;
std::vector<std::pair<int32_t, float>> g_sounds;
// The curves give levels from 0 to 1, so -1 means that no light level has arrived yet.
float g_light = -1.0f;

// The lambdas capture nothing and reach the recordings as globals. The initialisers go by
// position: event, sound, light.
const CwdOutputs kRecorder = {
    [](int32_t e, int32_t team) { g_posted.push_back({e, team}); },
    [](int32_t e, float level) { g_sounds.push_back({e, level}); },
    [](float level) { g_light = level; },
};

constexpr float kDt = 1.0f / 60.0f;

// Points the global teams, ball and clock at a tied first frame of an exhibition game, with the
// recorder as the crowd's output. A test then changes just the globals it is about.
class CrowdState : public ::testing::Test {
protected:
    void SetUp() override
    {
        Audio_SetDefaultTuning();
        g_GameSettings.GameType = kGameTypeExhibition;
        g_CwdOutputs = kRecorder;
        // Filled by position, so the order must match the members of Saved. The two team states,
        // like the two teams, share a type, and a swap would still compile.
        saved = {g_HomeTeam.gameState, g_AwayTeam.gameState, g_SimBall, g_OffenseTeam, g_DefenseTeam};
        g_HomeTeam.gameState = &g_TeamGameStates[0];
        g_AwayTeam.gameState = &g_TeamGameStates[1];
        g_TeamGameStates[0].Direction = 1;
        g_TeamGameStates[1].Direction = -1;
        g_TeamGameStates[0].Score = 0;
        g_TeamGameStates[1].Score = 0;
        home.team = &g_HomeTeam;
        away.team = &g_AwayTeam;
        ball.physics = &physics;
        physics.position[1] = 100.0f;
        g_SimBall = &ball;
        g_OffenseTeam = nullptr;
        g_DefenseTeam = nullptr;
        g_SimPeriod = 1;
        g_PeriodLength = 1200.0f;
        // A full clock in period 1 is the start of the game, where a tied score gives a situation
        // of 30.
        g_GameClock = 1200.0f;
        g_SimGameState = kGameStateLive;
        g_FreeThrowShooter = nullptr;
        g_FreeThrowsLeft = 0;
        g_ShotIsThree = 0;
        g_ShotIsFreeThrow = 0;
        Cwd_ResetRuns();
        Cwd_InitGame();
        Cwd_SetCrowdLive();
        // Cleared after the crowd is set up and live, so anything those calls send out does not
        // count in a test.
        g_posted.clear();
        g_sounds.clear();
        g_light = -1.0f;
    }
    void TearDown() override
    {
        // Shut down while the recorder is still installed, so any output from it does not reach
        // the default outputs.
        Cwd_Shutdown();
        g_CwdOutputs = kCwdDefaultOutputs;
        g_HomeTeam.gameState = saved.homeState;
        g_AwayTeam.gameState = saved.awayState;
        // The global pointed at this fixture's own ball, which is gone after the test. The shooter
        // is cleared below for the same reason: tests point it at the fixture's players.
        g_SimBall = saved.ball;
        g_OffenseTeam = saved.offence;
        g_DefenseTeam = saved.defence;
        g_FreeThrowShooter = nullptr;
    }

    // Adds the points before the cue, so the cue finds a score that already includes the basket.
    void Score(const SimPlayer& p, int points)
    {
        g_TeamGameStates[Cwd_TeamOfEntity(&p)].Score += points;
        Cwd_OnBasketScored(&p, points);
    }
    // Steps whole frames of 1/60 s. The small margin stops rounding in the summed time from adding
    // a frame: 0.75 s gives 45 updates, not 46.
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kDt)
            Cwd_Update(kDt);
    }

    struct Saved {
        TeamGameState* homeState;
        TeamGameState* awayState;
        SimBall* ball;
        SimTeam* offence;
        SimTeam* defence;
    } saved{};
    // Both players are zero except for the team pointer SetUp gives them, which is what sets home
    // apart from away.
    SimPlayer home{};
    SimPlayer away{};
    SimBall ball{};
    BallPhysics physics{};
};

// ---------------------------------------------------------------------------
// Curves

TEST_F(CrowdState, FixedCurvesHoldTheirEndsAndInterpolate)
{
    // Inputs outside a curve give its end value: the cheer at -1 and at 20 is 0. Between points
    // the value is linear: the flash is 1 at one second and 0 at two, so 1.5 gives 0.5.
    struct Case {
        const CwdCurve* curve;
        float x, y;
    };
    const Case cases[] = {
        {&g_CwdCheerCurve, -1.0f, 0.0f},  {&g_CwdCheerCurve, 0.5f, 0.5f},   {&g_CwdCheerCurve, 3.0f, 1.0f},
        {&g_CwdCheerCurve, 8.5f, 0.5f},   {&g_CwdCheerCurve, 20.0f, 0.0f},  {&g_CwdFlashLightCurve, 0.5f, 1.0f},
        {&g_CwdFlashLightCurve, 1.5f, 0.5f}, {&g_CwdFlashLightCurve, 5.0f, 0.0f},
        {&g_CwdSwellCurves[0], 2.0f, 0.0f}, {&g_CwdSwellCurves[1], 1.5f, 0.15f}, {&g_CwdSwellCurves[1], 9.0f, 0.3f},
        {&g_CwdSwellCurves[2], 4.0f, 0.3f}, {&g_CwdSwellCurves[3], 0.375f, 0.4f}, {&g_CwdSwellCurves[3], 2.0f, 0.5f},
        {&g_CwdMadeFreeThrowReaction, 0.39f, 0.4f}, {&g_CwdMadeFreeThrowReaction, 10.0f, 0.0f},
        {&g_CwdMissedFreeThrowReaction, 0.55f, 0.4f}, {&g_CwdMissedFreeThrowReaction, 9.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Cwd_EvalCurve(c.curve, c.x), c.y, 1e-5f) << c.x;
    EXPECT_EQ(Cwd_EvalCurve(nullptr, 1.0f), 0.0f);
}

TEST_F(CrowdState, CameraFlashLightsOneSecondAndFadesByTwo)
{
    // One update replaces the -1 of SetUp with a real 0, which shows that the light is sent even
    // when no flash is running.
    Cwd_Update(kDt);
    EXPECT_EQ(g_light, 0.0f); // at rest since the game began
    Camera_Flash();
    Run(0.9f);
    EXPECT_FLOAT_EQ(g_light, 1.0f);
    Run(0.6f);
    // The light falls by 1 per second here, so one frame is worth about 0.017. The tolerance
    // leaves room for one frame either way.
    EXPECT_NEAR(g_light, 0.5f, 0.02f);
    Run(0.6f);
    EXPECT_EQ(g_light, 0.0f);
}

// ---------------------------------------------------------------------------
// Game situation

TEST_F(CrowdState, GameSituationFollowsMarginAndTime)
{
    // For a tied game the value falls from 30 at the start to 0 at t = 0.35, then rises towards 10
    // at t = 0.7. Overtime with 100 s left has t = 0.25 + 0.25 x 1100/1200 = 0.479, which is 0.369
    // of the way up: 3.69.
    struct Case {
        int period;
        float clock;
        int home, away;
        float value;
    };
    const Case cases[] = {
        {1, 1200.0f, 0, 0, 30.0f},     // the first frame: t = 0.0001
        {1, 1200.0f, 40, 5, 55.0f},    // a lead of 30 or more
        {1, 1200.0f, 0, 40, -10.0f},
        {1, 1200.0f, 10, 0, 36.67f},   // between two points of the curve
        {2, 1200.0f, 0, 0, 8.57f},     // half time: t = 0.25, 5/7 of the way to 0.35
        {2, 0.0f, 0, 0, 4.29f},        // the end of regulation: t = 0.5, 3/7 of the way to 0.7
        {2, 0.0f, 3, 0, 6.71f},
        {3, 100.0f, 0, 0, 3.69f},      // overtime counts as the second half
    };
    // All four globals are set for each case, so no case depends on the one before it.
    for (const Case& c : cases) {
        g_SimPeriod = c.period;
        g_GameClock = c.clock;
        g_TeamGameStates[0].Score = c.home;
        g_TeamGameStates[1].Score = c.away;
        EXPECT_NEAR(Cwd_GetGameSituation(), c.value, 0.02f) << c.period << " " << c.clock << " " << c.home;
    }
    g_GameSettings.GameType = kGameTypePractice;
    EXPECT_EQ(Cwd_GetGameSituation(), 0.0f);
    g_GameSettings.GameType = kGameTypeExhibition;
    // Period 3 and a clock of 100 are left over from the last case. The result is still 30, so a
    // zero length overrides both.
    g_PeriodLength = 0.0f; // no half length: the start of the game, no division
    EXPECT_NEAR(Cwd_GetGameSituation(), 30.0f, 0.02f);
}

TEST_F(CrowdState, TiedFirstFrameGivesAThirdOfTheInput)
{
    Cwd_Update(kDt);
    // With no run, swell or pressure the input is 0.01 x the situation: 0.01 x 30 = 0.3. In live
    // mode the mode level and the visual level equal it.
    EXPECT_NEAR(Cwd_GetInput(), 0.3f, 0.001f);
    EXPECT_NEAR(Cwd_GetModeLevel(), 0.3f, 0.001f);
    EXPECT_NEAR(Cwd_GetVisualLevel(), 0.3f, 0.001f);
}

// ---------------------------------------------------------------------------
// Runs

TEST_F(CrowdState, HomeRunStartsAtFourUnansweredAndMovesWithBaskets)
{
    // Two points are short of the four that start a run; the next basket makes 4 to 0.
    Score(home, 2);
    EXPECT_EQ(g_CwdRuns.state, 0);
    Score(home, 2);
    EXPECT_EQ(g_CwdRuns.state, 1);
    EXPECT_EQ(g_CwdRuns.runTeam, 0);
    EXPECT_FLOAT_EQ(Cwd_GetRunExcitement(), 20.0f);
    Score(home, 3);
    // A basket by the running team adds 10 whether it is worth two or three, and one by the
    // opponent takes 10 off: 20, 30, 20.
    EXPECT_FLOAT_EQ(Cwd_GetRunExcitement(), 30.0f);
    Score(away, 2);
    EXPECT_FLOAT_EQ(Cwd_GetRunExcitement(), 20.0f);
    EXPECT_EQ(g_CwdRuns.runPoints[0], 7);
    EXPECT_EQ(g_CwdRuns.runPoints[1], 2);
    Cwd_Update(kDt);
    // Excitement enters the input at 0.01 per point, like the situation, so 20 becomes 0.2.
    EXPECT_NEAR(Cwd_GetInput(), 0.01f * Cwd_GetGameSituation() + 0.2f, 1e-4f);
}

TEST_F(CrowdState, RunEndsWhenTheOpponentAnswers)
{
    // A run ends once the opponent's points reach half of the run's. In the third case 6 against
    // 14 still goes on, and the single point that makes it 7 ends it.
    struct Case {
        std::vector<int> baskets; // + home points, - away points
        int state;
        float excitement;
    };
    const Case cases[] = {
        {{2, 2, -2}, 0, 0.0f},                        // 2 against 4: half of the run
        {{2, 2, 2, 2, 2, -3, -3}, 0, 0.0f},           // 6 against 10
        {{2, 2, 2, 2, 2, 2, 2, -3, -3, -1}, 0, 0.0f}, // 7 answered points against 14
        {{2, 2, 2, 2, 2, 2, 2, 2, -3, -3}, 1, 60.0f}, // 6 against 16 goes on: 20 + 6 x 10 - 2 x 10
    };
    for (const Case& c : cases) {
        Cwd_ResetRuns();
        // Plays all but the last basket, so the check after the loop proves that the run was still
        // on and that the last basket decides the outcome. The lists must not be empty, because
        // back() needs an element.
        for (size_t i = 0; i + 1 < c.baskets.size(); ++i)
            Score(c.baskets[i] > 0 ? home : away, c.baskets[i] > 0 ? c.baskets[i] : -c.baskets[i]);
        EXPECT_EQ(g_CwdRuns.state, 1) << c.baskets.size();
        const int last = c.baskets.back();
        Score(last > 0 ? home : away, last > 0 ? last : -last);
        EXPECT_EQ(g_CwdRuns.state, c.state) << c.baskets.size();
        EXPECT_FLOAT_EQ(Cwd_GetRunExcitement(), c.excitement) << c.baskets.size();
    }
}

TEST_F(CrowdState, RecentPointsRememberWhatTheOpponentAllowed)
{
    // Home 2, away 1, home 2, home 2, home 2: 8 points while away scored at most 1.
    Score(home, 2);
    // The first index is how many points the opponent may have scored in the stretch, the second
    // is the team. One away point therefore wipes home's row 0 and leaves the 2 points in rows 1
    // and 2.
    Score(away, 1);
    EXPECT_EQ(g_CwdRuns.recent[0][0], 0);
    EXPECT_EQ(g_CwdRuns.recent[1][0], 2);
    EXPECT_EQ(g_CwdRuns.recent[2][0], 2);
    Score(home, 2);
    Score(home, 2);
    EXPECT_EQ(g_CwdRuns.state, 1); // recent[0] reached 4 first
    EXPECT_EQ(g_CwdRuns.runPoints[0], 4);
    EXPECT_EQ(g_CwdRuns.runPoints[1], 0);

    // Home 9 while away scores single points: a run counted over the stretch
    // in which away scored at most 2, with those 2 against it.
    Cwd_ResetRuns();
    // Row 1 drops its oldest points when away scores a second time, so it ends at 3 + 3 = 6. Row 2
    // still allows both away points and keeps 3 + 3 + 3 = 9.
    Score(home, 3);
    Score(away, 1);
    Score(home, 3);
    Score(away, 1);
    // Six points at a cost of two are not enough for a run; nine at the same cost are.
    EXPECT_EQ(g_CwdRuns.state, 0);
    Score(home, 3);
    EXPECT_EQ(g_CwdRuns.recent[0][0], 3);
    EXPECT_EQ(g_CwdRuns.recent[1][0], 6);
    EXPECT_EQ(g_CwdRuns.recent[2][0], 9);
    EXPECT_EQ(g_CwdRuns.state, 1);
    EXPECT_EQ(g_CwdRuns.runPoints[0], 9);
    EXPECT_EQ(g_CwdRuns.runPoints[1], 2);
    // A new run begins at 20 whatever its points, here 9 to 2 as much as 4 to 0 elsewhere.
    EXPECT_FLOAT_EQ(Cwd_GetRunExcitement(), 20.0f);
}

TEST_F(CrowdState, AwayRunNeverExcitesTheHomeCrowd)
{
    Score(away, 2);
    Score(away, 2);
    EXPECT_EQ(g_CwdRuns.state, 1);
    EXPECT_EQ(g_CwdRuns.runTeam, 1);
    // The run is tracked like a home run, with its team and its points, but its excitement stays
    // at 0.
    EXPECT_EQ(Cwd_GetRunExcitement(), 0.0f);
    Score(away, 3);
    Cwd_OnTimeout();
    // The ball changes hands both ways, so a turnover by either team is covered.
    Cwd_OnPossessionChange(&g_HomeTeam, &g_AwayTeam);
    Cwd_OnPossessionChange(&g_AwayTeam, &g_HomeTeam);
    EXPECT_EQ(Cwd_GetRunExcitement(), 0.0f);
    EXPECT_EQ(g_CwdRuns.runPoints[1], 7);
}

TEST_F(CrowdState, PossessionAndTimeoutDuringAHomeRun)
{
    Score(home, 2);
    Score(home, 2);
    // The possession change the basket causes is consumed.
    Cwd_OnPossessionChange(&g_AwayTeam, &g_HomeTeam);
    EXPECT_FLOAT_EQ(Cwd_GetRunExcitement(), 20.0f);
    // The basket leaves a flag that the first possession change clears without touching the
    // excitement. Later changes count as turnovers until another basket is made.
    EXPECT_EQ(g_CwdRuns.basketMade, 0);
    // The team that gets the ball comes first, the team that loses it second. A turnover moves the
    // excitement by 5 and a timeout adds 20: 20, 25, 20, 40.
    Cwd_OnPossessionChange(&g_HomeTeam, &g_AwayTeam); // away turnover
    EXPECT_FLOAT_EQ(Cwd_GetRunExcitement(), 25.0f);
    Cwd_OnPossessionChange(&g_AwayTeam, &g_HomeTeam); // home turnover
    EXPECT_FLOAT_EQ(Cwd_GetRunExcitement(), 20.0f);
    Cwd_OnTimeout();
    EXPECT_FLOAT_EQ(Cwd_GetRunExcitement(), 40.0f);
}

TEST_F(CrowdState, HalvesResetTheRunButKeepTheHistory)
{
    Score(home, 2);
    Score(home, 2);
    Cwd_OnFirstHalfEnd();
    EXPECT_EQ(g_CwdRuns.state, 0);
    EXPECT_EQ(Cwd_GetRunExcitement(), 0.0f);
    EXPECT_EQ(g_CwdRuns.recent[0][0], 4);
    // One more basket starts a run again from the history.
    Score(home, 1);
    // The 4 points kept in the history plus this 1 make 5, which passes the threshold of 4, so a
    // single point is enough.
    EXPECT_EQ(g_CwdRuns.state, 1);
    EXPECT_FLOAT_EQ(Cwd_GetRunExcitement(), 20.0f);
    Cwd_OnSecondHalfStart();
    EXPECT_EQ(g_CwdRuns.state, 0);
    EXPECT_EQ(Cwd_GetRunExcitement(), 0.0f);
}

// ---------------------------------------------------------------------------
// Free throws: swell, bonus and stomp

TEST_F(CrowdState, AwayFreeThrowInATiedGameSwellsAndStomps)
{
    g_FreeThrowShooter = &away;
    g_FreeThrowsLeft = 2;
    g_SimGameState = kGameStateFreeThrows;
    Cwd_Update(kDt);
    // Read before the shooter takes his stand, so the difference holds the bonus and one frame of
    // the ramp, which adds less than 0.002.
    const float before = Cwd_GetInput();
    Cwd_OnFreeThrowStand();
    Cwd_Update(kDt);
    EXPECT_NEAR(Cwd_GetInput() - before, 0.15f, 0.01f); // the tie bonus at once
    // The mode level is above 0.4 from the start: the stomp builds at 1/1.5 a second.
    Run(0.75f);
    // 0.75 s at 1/1.5 per second is 0.5; the frame run before it adds about 0.011, within the
    // tolerance.
    EXPECT_NEAR(Cwd_GetStomp(), 0.5f, 0.02f);
    // Compared exactly, because the update copies the stomp level into the loop's base volume.
    EXPECT_EQ(Ambient_GetRecord(0)->baseVolume, Cwd_GetStomp());
    Run(2.25f);
    // The ramp climbs 0.1 per second and reaches 0.3 after 3 s. The single frame plus 0.75 s plus
    // 2.25 s ends one frame past that, where the mode has changed to hold. The bonus comes on top.
    EXPECT_NEAR(Cwd_GetSwell(), 0.15f + 0.3f, 0.01f);
    EXPECT_EQ(g_CwdSwell.mode, kCwdSwellHold);
    EXPECT_FLOAT_EQ(Cwd_GetStomp(), 1.0f);

    Cwd_OnFreeThrowShootStart();
    // Stops the test here if no sound came, since the next lines read the first element.
    ASSERT_EQ(g_sounds.size(), 1u);
    EXPECT_EQ(g_sounds[0].first, AUDIO_EVENT_CROWD_FT_SURGE);
    EXPECT_NEAR(g_sounds[0].second, Snd_GetCrowdLevel() + 0.2f, 1e-6f);
    Run(0.75f);
    // The shooting curve goes from the held 0.3 to 0.5 in 0.75 s, and the bonus of the tie still
    // counts until the release.
    EXPECT_NEAR(Cwd_GetSwell(), 0.15f + 0.5f, 0.01f);

    Cwd_OnBallReleased();
    --g_FreeThrowsLeft;
    // Taken at the release, so the check measures the fall alone: 0.25 s x 2 per second = 0.5.
    const float stomp = Cwd_GetStomp();
    Run(0.25f);
    EXPECT_NEAR(stomp - Cwd_GetStomp(), 0.5f, 0.02f); // falls at 2 per second
    EXPECT_NEAR(Cwd_GetSwell(), 0.5f, 0.01f);         // no bonus once released
}

TEST_F(CrowdState, FreeThrowBonusByScore)
{
    // The bonus needs an away shooter, throws left and a home lead of 0 or 1. A tie gives 0.15 and
    // a lead of one 0.1. In the last case the tie gives nothing because no throw is left.
    struct Case {
        int home, away, left;
        float bonus;
    };
    const Case cases[] = {{10, 10, 2, 0.15f}, {11, 10, 1, 0.1f}, {12, 10, 2, 0.0f}, {9, 10, 2, 0.0f}, {10, 10, 0, 0.0f}};
    g_FreeThrowShooter = &away;
    for (const Case& c : cases) {
        Cwd_ClearSwell();
        g_TeamGameStates[0].Score = c.home;
        g_TeamGameStates[1].Score = c.away;
        g_FreeThrowsLeft = c.left;
        Cwd_OnFreeThrowStand();
        EXPECT_FLOAT_EQ(g_CwdSwell.bonus, c.bonus) << c.home << "-" << c.away;
    }
    // A home shooter is never given one.
    g_FreeThrowShooter = &home;
    Cwd_ClearSwell();
    g_TeamGameStates[0].Score = 10;
    // The away score is still 10 from the last case, so this is the tie with two throws left that
    // gave 0.15 above. Only the shooter's team differs.
    g_FreeThrowsLeft = 2;
    Cwd_OnFreeThrowStand();
    EXPECT_EQ(g_CwdSwell.bonus, 0.0f);
}

TEST_F(CrowdState, FreeThrowResultsShiftTheBonusAndReact)
{
    g_FreeThrowShooter = &away;
    g_FreeThrowsLeft = 1; // one still to come after this one
    Cwd_OnFreeThrowMissed();
    EXPECT_FLOAT_EQ(g_CwdSwell.bonus, 0.05f);
    EXPECT_EQ(g_CwdSwell.mode, kCwdSwellRamp);
    EXPECT_EQ(g_CwdSwell.reaction, &g_CwdMissedFreeThrowReaction);
    Cwd_UpdateSwell(0.0f);
    // No time has passed, so the value comes from the very start of the reaction: it jumps to 0.5
    // rather than building up.
    EXPECT_NEAR(g_CwdSwell.value, 0.5f, 1e-5f);
    g_CwdSwell.active = 1;
    EXPECT_FALSE(Cwd_IsStompTime()); // a reaction holds the stomp
    // Taking away nothing but the reaction turns the answer to true, so the other conditions of
    // the stomp were already met.
    g_CwdSwell.reaction = nullptr;
    EXPECT_TRUE(Cwd_IsStompTime());
    g_CwdSwell.reaction = &g_CwdMissedFreeThrowReaction;

    g_FreeThrowsLeft = 0;
    Cwd_OnFreeThrowScored();
    EXPECT_FLOAT_EQ(g_CwdSwell.bonus, 0.0f);
    EXPECT_EQ(g_CwdSwell.mode, kCwdSwellNone);
    EXPECT_EQ(g_CwdSwell.reaction, &g_CwdMadeFreeThrowReaction);
    // 4.3 s outlasts the reaction. The pointer then goes back to null and the value to 0, which
    // leaves the stomp free again.
    Cwd_UpdateSwell(4.3f);
    EXPECT_EQ(g_CwdSwell.reaction, nullptr);
    EXPECT_EQ(g_CwdSwell.value, 0.0f);
}

TEST_F(CrowdState, HomeFreeThrowsLeaveTheSwellAndFollowTheCheer)
{
    g_FreeThrowShooter = &home;
    g_FreeThrowsLeft = 2;
    g_SimGameState = kGameStateFreeThrows;
    Cwd_OnFreeThrowStand();
    Cwd_OnFreeThrowShootStart();
    Cwd_OnFreeThrowScored();
    EXPECT_EQ(g_CwdSwell.mode, kCwdSwellNone);
    EXPECT_EQ(g_CwdSwell.reaction, nullptr);
    EXPECT_TRUE(g_sounds.empty());
    Run(1.0f);
    EXPECT_EQ(Cwd_GetVisualLevel(), 0.0f); // the mode level (0.3) does not count
    Crowd_Cheer(70);
    Run(3.0f);
    // The cheer curve is at its full 1.0 after 3 s, so the level is the scale taken at the cheer:
    // half of 0.7 plus the input of 0.3.
    EXPECT_NEAR(Cwd_GetVisualLevel(), (0.7f + 0.3f) * 0.5f, 0.02f);
    g_SimGameState = kGameStateLive;
    // No update runs in between, so the level is worked out from the game state when it is asked
    // for. It is 0.5 and not 0.8: cheer and mode level are not added.
    EXPECT_NEAR(Cwd_GetVisualLevel(), 0.5f, 0.02f);
}

// ---------------------------------------------------------------------------
// Pressure and modes

TEST_F(CrowdState, HomePressureNearItsBasket)
{
    // The distance counts height too: the first two rows lie 270 to either side of the basket
    // along z, and 10 more in height puts the second out of range. A home three counts wherever
    // the ball is and whoever has the offence.
    struct Case {
        SimTeam* offence;
        float x, y, z;
        int homeThree;
        int active;
    };
    const Case cases[] = {
        {&g_HomeTeam, 100, 100, 1272.54f + 270.0f, 0, 1}, // a 3D distance of 304.3
        {&g_HomeTeam, 100, 110, 1272.54f - 270.0f, 0, 0}, // 307.5
        {&g_HomeTeam, 0, 0, 1272.54f - 310.0f, 0, 0},
        {&g_HomeTeam, 0, 0, -1272.54f, 0, 0},         // the other basket
        {&g_AwayTeam, 0, 0, 1272.54f, 0, 0},
        {&g_AwayTeam, 0, 0, 0, 1, 1},                 // a home three in the air
    };
    for (const Case& c : cases) {
        Cwd_ClearPressure();
        g_OffenseTeam = c.offence;
        physics.position[0] = c.x;
        physics.position[1] = c.y;
        physics.position[2] = c.z;
        g_CwdPressure.homeThree = c.homeThree;
        Cwd_UpdatePressure(0.5f);
        EXPECT_EQ(g_CwdPressure.active, c.active) << c.z;
        // Pressure builds at 0.4 per second from the cleared 0, so half a second gives 0.2.
        EXPECT_NEAR(g_CwdPressure.level, c.active ? 0.2f : 0.0f, 1e-5f) << c.z;
    }
    // The last case left a home three in the air, so the level keeps building and stops at its
    // limit of 0.3.
    Cwd_UpdatePressure(10.0f);
    EXPECT_FLOAT_EQ(g_CwdPressure.level, 0.3f);
    g_CwdPressure.homeThree = 0;
    g_OffenseTeam = &g_AwayTeam;
    // With neither reason left it falls at the rate it rose: 0.3 - 0.25 x 0.4 = 0.2.
    Cwd_UpdatePressure(0.25f);
    EXPECT_NEAR(g_CwdPressure.level, 0.2f, 1e-5f);
}

TEST_F(CrowdState, PausedAndScriptedModes)
{
    // Gives the input its 0.3, which the cheer scale below uses: (0.7 + 0.3) x 0.5 = 0.5.
    Cwd_Update(kDt);
    Cwd_SetCrowdPaused(1);
    EXPECT_EQ(Cwd_IsCrowdActive(), 0);
    EXPECT_EQ(Cwd_GetModeLevel(), 0.0f);
    Cwd_SetCrowdPaused(0);
    EXPECT_EQ(Cwd_IsCrowdActive(), 1);
    // Leaving the pause does not lead straight to live mode, whose level would be 0.3. The level
    // is a fixed 0.5 and a cheer starts with it, until the intro is reported done.
    EXPECT_FLOAT_EQ(Cwd_GetModeLevel(), 0.5f);
    EXPECT_EQ(g_CwdState.cheerCurve, &g_CwdCheerCurve);
    EXPECT_NEAR(g_CwdState.cheerScale, (0.7f + Cwd_GetInput()) * 0.5f, 1e-5f);
    Cwd_SetIntroDone();
    EXPECT_EQ(g_CwdState.mode, kCwdModeLive);
}

TEST_F(CrowdState, DuckingScalesTheStompLoop)
{
    AmbientSound* stomp = Ambient_GetRecord(0);
    ASSERT_NE(stomp, nullptr);
    EXPECT_EQ(stomp->eventId, AUDIO_EVENT_CROWD_STOMP_LOOP);
    EXPECT_EQ(stomp->playing, 1);
    EXPECT_FLOAT_EQ(Ambient_GetDuckScale(), 0.85f);
    // Set by hand and followed by Ambient_UpdateAll alone; a full crowd update would write the
    // stomp level over it.
    stomp->baseVolume = 0.6f;
    Ambient_SetDucking(1);
    Ambient_UpdateAll(kDt);
    EXPECT_FLOAT_EQ(stomp->currentVolume, 0.6f * 0.85f);
    Ambient_SetDucking(0);
    // One update brings the full volume back: ducking is a factor on the base volume, not a fade.
    Ambient_UpdateAll(kDt);
    EXPECT_FLOAT_EQ(stomp->currentVolume, 0.6f);
    EXPECT_EQ(Ambient_GetRecord(1), nullptr);
    Ambience_Stop();
    EXPECT_EQ(Ambient_GetRecord(0), nullptr);
}

TEST_F(CrowdState, NoAmbienceInPracticeAndGymRat)
{
    for (int32_t type : {kGameTypePractice, kGameTypeRidOva}) {
        // SetUp has already started the crowd for an exhibition game. The game type is looked at
        // during Cwd_Init, so the crowd has to be shut down and started again.
        Cwd_Shutdown();
        g_GameSettings.GameType = type;
        Cwd_Init();
        EXPECT_EQ(Ambient_GetRecord(0), nullptr) << type;
        // An away shooter sets off the surge in an exhibition game, so the silence here comes from
        // the game type.
        g_FreeThrowShooter = &away;
        Cwd_OnFreeThrowShootStart();
        EXPECT_TRUE(g_posted.empty());
        EXPECT_TRUE(g_sounds.empty());
    }
}

// ---------------------------------------------------------------------------
// Cues and their crowd events

TEST_F(CrowdState, CuesPostTheirCrowdEventsForTheTeam)
{
    // The defending team decides the kind of rebound: the away player's is defensive, the home
    // player's offensive.
    SimTeam* defence = &g_AwayTeam;
    g_DefenseTeam = defence;
    struct Case {
        void (*cue)(const SimPlayer*);
        bool away;
        int32_t event;
        int32_t team;
    };
    const Case cases[] = {
        {Cwd_OnThreeScored, false, CE_3_PTR_SCORE, 0},  {Cwd_OnTwoScored, true, CE_2_PTR_SCORE, 1},
        {Cwd_OnDunkScored, true, CE_DUNK_SCORE, 1},     {Cwd_OnDunkAttempt, false, CE_DUNK_ATTEMPT, 0},
        {Cwd_OnTipOffWon, true, CE_GETS_TIP_OFF, 1},    {Cwd_OnSteal, true, CE_STEALS, 1},
        {Cwd_OnPassDeflected, false, CE_PASS_DEFLECTED, 0}, {Cwd_OnRebound, true, CE_DEF_REBOUND, 1},
        {Cwd_OnRebound, false, CE_OFF_REBOUND, 0},      {Cwd_OnLooseBallRecovered, true, CE_LOOSE_BALL_RECOVERY, 1},
        {Cwd_OnShootingFoul, false, CE_FOULED_DURING_SHOT, 0}, {Cwd_OnFoul, true, CE_FOULS, 1},
        {Cwd_OnFreeThrowRelease, true, CE_FT_SHOT_RELEASE, 1},
    };
    for (const Case& c : cases) {
        g_posted.clear();
        c.cue(c.away ? &away : &home);
        ASSERT_EQ(g_posted.size(), 1u) << c.event;
        EXPECT_EQ(g_posted[0], std::make_pair(c.event, c.team));
    }
    // No player: the home team's.
    g_posted.clear();
    Cwd_OnSteal(nullptr);
    Cwd_OnDunkMiss(nullptr);
    EXPECT_EQ(g_posted, (std::vector<std::pair<int32_t, int32_t>>{{CE_STEALS, 0}, {CE_DUNK_MISS, 0}}));
}

TEST_F(CrowdState, ShotCuesAndTheirPracticeSilence)
{
    g_ShotIsThree = 1;
    Cwd_OnShotAttempt(&home, 1);
    EXPECT_EQ(g_CwdPressure.homeThree, 1);
    Cwd_OnShotMissed(&home);
    EXPECT_EQ(g_CwdPressure.homeThree, 0);
    // An away three posts its event but does not mark a home three, so it adds no pressure.
    Cwd_OnShotAttempt(&away, 1);
    EXPECT_EQ(g_CwdPressure.homeThree, 0);
    g_ShotIsThree = 0;
    Cwd_OnShotAttempt(&away, 0);
    g_ShotIsFreeThrow = 1;
    g_FreeThrowShooter = &away;
    Cwd_OnShotMissed(&away);
    g_ShotIsFreeThrow = 0;
    Cwd_OnFirstHalfStart();
    Cwd_OnSecondHalfEnd();
    // Comparing whole lists checks the order and also that no cue posted a second event. Events of
    // the halves carry team 0.
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {CE_3_PTR_SHOOT, 0}, {CE_3_PTR_MISS, 0}, {CE_3_PTR_SHOOT, 1}, {CE_2_PTR_SHOOT, 1},
        {CE_FT_SHOT_MISS, 1}, {CE_1_HALF_START, 0}, {CE_2_HALF_END, 0}};
    EXPECT_EQ(g_posted, expected);

    g_posted.clear();
    g_GameSettings.GameType = kGameTypePractice;
    Cwd_OnShotAttempt(&home, 1);
    Cwd_OnShotMissed(&home);
    Cwd_OnThreeScored(&home);
    Cwd_OnFreeThrowRelease(&home);
    Cwd_OnFirstHalfStart();
    Cwd_OnSecondHalfEnd();
    EXPECT_TRUE(g_posted.empty());
    // The halves' end and start between them post in practice too.
    Cwd_OnFirstHalfEnd();
    Cwd_OnSecondHalfStart();
    EXPECT_EQ(g_posted, (std::vector<std::pair<int32_t, int32_t>>{{CE_1_HALF_END, 0}, {CE_2_HALF_START, 0}}));
}

} // namespace
