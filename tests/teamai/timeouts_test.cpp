/*
 * Checks when a coach asks for a timeout and what happens once one is under way. The fixture puts
 * ten players, clocks, scores and tactics into a known state, and the table tests then vary that
 * state row by row and query one Cch_ decision at a time. Much of the state is global and a
 * granted request changes it, so loops and later steps put back whatever the previous query may
 * have used up. Scoring runs come from possession entries written into both teams' history rings,
 * stamped with the current clock and period. The last tests step the coach update frame by frame
 * through the whole timeout and record the phases it passes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Game/sim/GameRecords.h"
#include "Game/teamai/Timeouts.h"
#include "teamai/substitution_fixture.h"

namespace {

// Value for the side's timeout setting in the one CallCase row where the computer must leave the
// decision alone.
constexpr int32_t kManual = 1;

// The home team has the ball 500 cm out, everyone in its frontcourt: the
// defence is set, nobody drives, no request was made and the second half
// is under way with the score level.
class Timeouts : public SubstitutionCourt {
protected:
    void SetUp() override
    {
        SubstitutionCourt::SetUp();
        // Whole copies of both tactics blocks are taken after the base set-up, so TearDown can
        // undo any field a test changes without listing them.
        savedHome = g_HomeTactics;
        savedAway = g_AwayTactics;
        for (size_t k = 0; k < home.size(); ++k) {
            // The home team stands 500 to 660 cm out and the away team 420 to 580 cm, well inside
            // half court at 1272.54 cm. Tests that need a player in the other half move him out to
            // 1500.
            Out(home[k], 500.0f + 40.0f * float(k), -300.0f + 150.0f * float(k));
            Out(away[k], 420.0f + 40.0f * float(k), -280.0f + 150.0f * float(k));
        }
        g_SimGameState = kGameStateLive;
        g_GameSettings.RuleShotClock = 0;
        g_SimPeriod = 2;
        g_GameClock = 600.0f;
        g_SimTime = 500.0f;
        // Early enough in the possession for a run request, which is refused at 2.5 s, and too
        // early for the substitution timeout, which is refused at 1.5 s.
        g_TacLivePlayTime = 0.5f;
        g_HomeMomentum = 0.0f;
        g_AwayMomentum = 0.0f;
        g_SubTimeoutMarginOverride = -1.0f;
        for (SimTeam* t : {&g_HomeTeam, &g_AwayTeam}) {
            t->gameState->Score = 50;
            t->gameState->TimeoutsLeft = 4;
            t->tactics->teamMode = 0;
            // With g_SimTime at 500 these stamps lie 1500 s back, so no waiting period blocks a
            // request until a test sets a nearer time.
            t->tactics->lastCoachTimeout = -1000.0f;
            t->tactics->lastRequestTime = -1000.0f;
            t->tactics->lastPlacementTime = -1000.0f;
            t->tactics->timeoutRequested = 0;
            ClearHistory(t);
        }
        g_TimeoutKind = 0;
    }

    void TearDown() override
    {
        g_HomeTactics = savedHome;
        g_AwayTactics = savedAway;
        g_TimeoutKind = 0;
        g_SubTimeoutMarginOverride = -1.0f;
        SubstitutionCourt::TearDown();
    }

    static void ClearHistory(SimTeam* t)
    {
        StatHistoryRing& ring = t->gameRecord->PossessionHistory;
        ring = StatHistoryRing{};
        // An empty ring starts with its write index at 1, not at the 0 that value initialisation
        // leaves. The run analysis reports zero steps for two rings in this state.
        ring.WriteIndex = 1;
    }

    // Sets the margin afresh and does not add to the last one: the away score stays at 50, so
    // Lead(-3) makes the home score 47 and Lead(7) makes it 57, which leaves the away team
    // trailing by 7.
    static void Lead(int32_t d) { g_HomeTeam.gameState->Score = g_AwayTeam.gameState->Score + d; }

    static uint32_t Entry(int32_t points, int32_t clock, int32_t period)
    {
        // The clock fills the low bits, with period and points shifted above it, so the clock has
        // to stay below the period's shift. The made flag is set only for a possession that
        // scored.
        return uint32_t(clock) | (uint32_t(period) << kRecEntryBlockShift) | (uint32_t(points) << kRecEntryKindShift) |
               (points > 0 ? kRecEntryMade : 0u);
    }

    // Possessions of both teams in pairs, newest first, one every 5 s of
    // clock back from now in the current period.
    static void Possessions(const std::vector<int32_t>& away, const std::vector<int32_t>& home)
    {
        const int n = int(away.size());
        // The lists run newest first but the ring is filled oldest first, hence the loop from the
        // back. With the clock at 600 and two pairs, the pair at index 1 goes in at 610 and then
        // index 0 at 605. The length comes from the away list, so the home list must be at least
        // as long.
        for (int k = n - 1; k >= 0; --k) {
            const int32_t clock = int32_t(g_GameClock) + 5 * (k + 1);
            Rec_AddHistoryEntry(&g_AwayTeam.gameRecord->PossessionHistory, Entry(away[size_t(k)], clock, g_SimPeriod));
            Rec_AddHistoryEntry(&g_HomeTeam.gameRecord->PossessionHistory, Entry(home[size_t(k)], clock, g_SimPeriod));
        }
    }

    // Seven unanswered possessions of the away team: 20 points.
    static void AwayRun() { Possessions({3, 3, 3, 3, 3, 3, 2}, {0, 0, 0, 0, 0, 0, 0}); }

    static void PressOnEveryPad(uint32_t buttons)
    {
        for (int c = 0; c < kInputControllers; ++c)
            g_Input.controllers[c].states[0].pressed = buttons;
    }

    TeamTactics savedHome{};
    TeamTactics savedAway{};
};

// ---------------------------------------------------------------------------
// The late-game timeout

struct LateCase {
    const char* name;
    int32_t period;
    float clock;
    // Seen from the home team; negative means trailing.
    int32_t lead;
    int expected;
};

// The rows pin the edges on both sides. Trailing by 8 still asks and by 9 does not. A lead of 6 is
// accepted at 25 s but only 3 at 24.9 s, so the allowed lead shrinks as the clock drops below 25
// s.
TEST_F(Timeouts, LateGameTimeoutByLeadAndTime)
{
    const LateCase cases[] = {
        {"trailing by 3, 30 s left", 2, 30.0f, -3, 1},
        {"trailing by 8", 2, 30.0f, -8, 1},
        {"trailing by 9", 2, 30.0f, -9, 0},
        {"leading by 5, 30 s left", 2, 30.0f, 5, 1},
        {"leading by 6, 25 s left", 2, 25.0f, 6, 1},
        {"leading by 7", 2, 30.0f, 7, 0},
        {"leading by 5, 20 s left", 2, 20.0f, 5, 0},
        {"leading by 2, 20 s left", 2, 20.0f, 2, 1},
        {"leading by 3, 20 s left", 2, 20.0f, 3, 1},
        {"leading by 4, 20 s left", 2, 20.0f, 4, 0},
        {"leading by 3, 24.9 s left", 2, 24.9f, 3, 1},
        {"leading by 4, 24.9 s left", 2, 24.9f, 4, 0},
        {"leading by 4, 25 s left", 2, 25.0f, 4, 1},
        {"level, 5 s left", 2, 5.0f, 0, 1},
        {"46 s left", 2, 46.0f, -3, 0},
        {"first half", 1, 20.0f, 2, 0},
        {"overtime", 3, 20.0f, -1, 1},
    };
    for (const LateCase& c : cases) {
        g_SimPeriod = c.period;
        g_GameClock = c.clock;
        Lead(c.lead);
        EXPECT_EQ(Cch_WantsLateGameTimeout(&g_HomeTeam), c.expected) << c.name;
    }
}

TEST_F(Timeouts, LateGameTimeoutNeedsAComputerTeamWithTimeoutsAndASetDefence)
{
    g_GameClock = 30.0f;
    Lead(-3);
    // The baseline must ask for a timeout, or the zeros below would prove nothing. The next three
    // checks break one condition each and put it back before the following one.
    ASSERT_EQ(Cch_WantsLateGameTimeout(&g_HomeTeam), 1);
    g_HomeTactics.userControlled = 1;
    EXPECT_EQ(Cch_WantsLateGameTimeout(&g_HomeTeam), 0) << "user team";
    g_HomeTactics.userControlled = 0;
    g_PeriodLength = 200.0f;
    EXPECT_EQ(Cch_WantsLateGameTimeout(&g_HomeTeam), 0) << "short periods";
    g_PeriodLength = 1200.0f;
    g_HomeTeam.gameState->TimeoutsLeft = 0;
    EXPECT_EQ(Cch_WantsLateGameTimeout(&g_HomeTeam), 0) << "no timeouts left";
    g_HomeTeam.gameState->TimeoutsLeft = 4;
    // Two defenders back in the offence's backcourt: four against five.
    Out(away[3], 1500.0f);
    Out(away[4], 1500.0f);
    EXPECT_EQ(Cch_IsDefenceSet(), 0);
    EXPECT_EQ(Cch_WantsLateGameTimeout(&g_HomeTeam), 0) << "defence not set";
    // Sending two attackers back leaves three of each team in front, which is still not a set
    // defence. Once home[2] leaves too, three defenders face two attackers and the request
    // returns.
    Out(home[3], 1500.0f);
    Out(home[4], 1500.0f);
    EXPECT_EQ(Cch_IsDefenceSet(), 0) << "three against three of five";
    Out(home[2], 1500.0f);
    EXPECT_EQ(Cch_IsDefenceSet(), 1) << "three against two";
    EXPECT_EQ(Cch_WantsLateGameTimeout(&g_HomeTeam), 1);
    // Clock, score and positions still qualify here. The loose ball alone makes the attack count
    // as in progress and stops the request.
    GiveBall(away[0]);
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    EXPECT_EQ(Cch_IsAttackInProgress(), 1) << "a loose ball";
    EXPECT_EQ(Cch_WantsLateGameTimeout(&g_HomeTeam), 0);
}

struct CallCase {
    const char* name;
    int32_t state;
    float holderOut;   // cm from the attacked basket
    float momentum;
    int32_t setting;   // the side's "Timeout" setting
    bool called;
};

// The row at 1272.54 - 40 = 1232.54 cm is past half court by 40 cm and is still refused, so
// crossing the line is not enough for the holder.
TEST_F(Timeouts, ComputerCallsTheLateTimeoutForTheOffence)
{
    const CallCase cases[] = {
        {"in live play", kGameStateLive, 500.0f, 0.0f, kCoachTimeoutAuto, true},
        {"at the inbound", kGameStateInbound, 500.0f, 0.0f, kCoachTimeoutAuto, true},
        {"holder in the backcourt", kGameStateLive, 1400.0f, 0.0f, kCoachTimeoutAuto, false},
        {"holder a step past half court", kGameStateLive, 1272.54f - 40.0f, 0.0f, kCoachTimeoutAuto, false},
        {"momentum 0.6", kGameStateLive, 500.0f, 0.6f, kCoachTimeoutAuto, false},
        {"setting Manual", kGameStateLive, 500.0f, 0.0f, kManual, false},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A row that gets its timeout spends one, stamps the request and changes the game state,
        // so all of these are set again for each row.
        g_GameClock = 30.0f;
        g_SimTime = 500.0f;
        Lead(-3);
        g_HomeTeam.gameState->TimeoutsLeft = 4;
        g_HomeTactics.timeoutRequested = 0;
        g_HomeTactics.lastCoachTimeout = -1000.0f;
        g_HomeMomentum = c.momentum;
        g_SideStrategySettings.ints[kCoachSettingTimeout][0] = c.setting;
        // A called timeout can leave the ball without a holder. He has to be back before Out
        // places him, as the decision depends on where the holder stands.
        if (!g_SimBall->holder)
            GiveBall(home[0]);
        Out(home[0], c.holderOut);
        g_SimGameState = c.state;
        g_RefStoppagePending = 0;
        Cch_CheckComputerTimeout();
        // A granted timeout shows in both records: the count drops from 4 to 3, and the coach and
        // request stamps both take the current time of 500.
        if (c.called) {
            EXPECT_EQ(g_SimGameState, kGameStateTimeout);
            EXPECT_EQ(g_TimeoutTeam, &g_HomeTeam);
            EXPECT_EQ(g_HomeTeam.gameState->TimeoutsLeft, 3);
            EXPECT_FLOAT_EQ(g_HomeTactics.lastCoachTimeout, 500.0f);
            EXPECT_EQ(g_HomeTactics.timeoutRequested, 1);
            EXPECT_FLOAT_EQ(g_HomeTactics.lastRequestTime, 500.0f);
        } else {
            EXPECT_EQ(g_SimGameState, c.state);
            EXPECT_EQ(g_HomeTeam.gameState->TimeoutsLeft, 4);
        }
    }
}

TEST_F(Timeouts, NoTimeoutForTheDefenceOrInAFastBreak)
{
    g_GameClock = 30.0f;
    Lead(7);   // the away team trails by 7, but defends
    EXPECT_EQ(Cch_ShouldCallTimeout(&g_AwayTeam), 1) << "it would want one";
    // Cleared so that the refusal below cannot come from a request already made; what remains is
    // that the away team does not have the ball.
    g_AwayTactics.timeoutRequested = 0;
    Cch_CheckComputerTimeout();
    EXPECT_EQ(g_SimGameState, kGameStateLive);
    Lead(-3);
    g_HomeTactics.teamMode = 1;
    EXPECT_EQ(Cch_ShouldCallTimeout(&g_HomeTeam), 0);
    g_HomeTactics.teamMode = 0;
    g_HomeTactics.timeoutRequested = 1;
    EXPECT_EQ(Cch_ShouldCallTimeout(&g_HomeTeam), 0) << "already requested this possession";
}

// ---------------------------------------------------------------------------
// The run timeout

struct RunCase {
    const char* name;
    int32_t period;
    int32_t timeouts;
    int32_t lead;
    float clock;
    // Seconds before g_SimTime at which the last request was made: 100 becomes a stamp of 400 and
    // is refused, 136 becomes 364 and is accepted.
    float sinceRequest;
    int expected;
};

// The same 20 point run is used throughout, so only the surrounding limits decide. Of a 1200 s
// half, 300 s is exactly a quarter and refused, 310 s is accepted, and 960 s, or 80%, is refused
// as too early.
TEST_F(Timeouts, RunTimeoutAgainstTwentyUnansweredPoints)
{
    const RunCase cases[] = {
        {"leading by 3 at mid-half, 4 timeouts", 1, 4, 3, 600.0f, 1000.0f, 1},
        {"3 timeouts left in the first half", 1, 3, 3, 600.0f, 1000.0f, 0},
        {"2 timeouts left in the second half", 2, 2, 3, 600.0f, 1000.0f, 1},
        {"1 timeout left in the second half", 2, 1, 3, 600.0f, 1000.0f, 0},
        {"leading by 4", 1, 4, 4, 600.0f, 1000.0f, 1},
        {"leading by 5", 1, 4, 5, 600.0f, 1000.0f, 0},
        {"a quarter of the half left", 1, 4, 3, 300.0f, 1000.0f, 0},
        {"just over a quarter left", 1, 4, 3, 310.0f, 1000.0f, 1},
        {"80% of the half left", 1, 4, 3, 960.0f, 1000.0f, 0},
        {"requested 100 s ago", 1, 4, 3, 600.0f, 100.0f, 0},
        {"requested 136 s ago", 1, 4, 3, 600.0f, 136.0f, 1},
    };
    for (const RunCase& c : cases) {
        g_SimPeriod = c.period;
        g_GameClock = c.clock;
        g_HomeTeam.gameState->TimeoutsLeft = c.timeouts;
        g_HomeTactics.lastRequestTime = g_SimTime - c.sinceRequest;
        Lead(c.lead);
        // Both rings are emptied first, or the runs of successive rows would pile up. AwayRun
        // comes after the period and clock are set because its entries are stamped from them: at
        // 600 they lie at 605 to 635.
        ClearHistory(&g_HomeTeam);
        ClearHistory(&g_AwayTeam);
        AwayRun();
        EXPECT_EQ(Cch_WantsRunTimeout(&g_HomeTeam), c.expected) << c.name;
    }
}

struct RunShapeCase {
    const char* name;
    std::vector<int32_t> away;   // newest first
    std::vector<int32_t> home;
    int32_t lead;
    int expected;
};

// Ten points over five pairs are enough when trailing but not when level. Twelve points in four
// pairs fail on length, and 15 against 10 fails on a ratio of 1.5, while 10 against 2 passes with
// 5.
TEST_F(Timeouts, RunTimeoutByTheShapeOfTheRun)
{
    const RunShapeCase cases[] = {
        {"trailing, 10 points", {2, 2, 2, 2, 2}, {0, 0, 0, 0, 0}, -2, 1},
        {"level, 10 points", {2, 2, 2, 2, 2}, {0, 0, 0, 0, 0}, 0, 0},
        {"trailing, 9 points", {2, 2, 2, 2, 1}, {0, 0, 0, 0, 0}, -2, 0},
        {"trailing, 12 points in 4 steps", {3, 3, 3, 3}, {0, 0, 0, 0}, -2, 0},
        {"ratio 1.5", {3, 3, 3, 3, 3}, {2, 2, 2, 2, 2}, -2, 0},
        {"ratio 5", {3, 3, 2, 2, 0}, {0, 0, 0, 0, 2}, -2, 1},
    };
    for (const RunShapeCase& c : cases) {
        // In the first half a run request needs more than three timeouts left; the 4 from SetUp
        // meet that.
        g_SimPeriod = 1;
        Lead(c.lead);
        ClearHistory(&g_HomeTeam);
        ClearHistory(&g_AwayTeam);
        Possessions(c.away, c.home);
        EXPECT_EQ(Cch_WantsRunTimeout(&g_HomeTeam), c.expected) << c.name;
    }
}

TEST_F(Timeouts, RunAnalysisStopsWhereTheRunWasAnsweredTwice)
{
    g_SimPeriod = 1;
    CchScoringRun run;
    Cch_AnalyseRun(1, &run);
    EXPECT_EQ(run.steps, 0) << "empty rings";
    EXPECT_EQ(run.points[0] + run.points[1], 0);
    EXPECT_FLOAT_EQ(run.duration, 0.0f);
    EXPECT_FLOAT_EQ(run.ratio, 0.0f);

    // Newest first: the away run of 2, -, 3 after an exchange of baskets,
    // begun after the home team's two answers in a row.
    Possessions({2, 0, 3, 0, 2, 0, 0}, {0, 0, 0, 2, 0, 2, 3});
    // Going back in time, the first five pairs give the away team 2 + 0 + 3 + 0 + 2 = 7 and the
    // home team 2. The home team scored in both the sixth and seventh pairs, which ends the run
    // before them. The fifth pair is stamped 625 against a clock of 600, hence 25 s.
    Cch_AnalyseRun(1, &run);
    EXPECT_EQ(run.steps, 5);
    EXPECT_EQ(run.opponentScores, 3);
    EXPECT_EQ(run.points[0], 2) << "home";
    EXPECT_EQ(run.points[1], 7) << "away";
    EXPECT_FLOAT_EQ(run.ratio, 3.5f);
    EXPECT_FLOAT_EQ(run.duration, 25.0f) << "the fifth pair was 25 s ago";

    // Seen from the other side the same run belongs to the away team's
    // opponent: the home team's points are the run's.
    Cch_AnalyseRun(0, &run);
    // The points stay indexed by team, 0 for home and 1 for away, whichever side is asked about.
    // Only the ratio turns over, from 7 / 2 to 2 / 7.
    EXPECT_EQ(run.points[0], 2);
    EXPECT_FLOAT_EQ(run.ratio, 2.0f / 7.0f);
}

TEST_F(Timeouts, RunDurationReachesBackOverThePeriodBreak)
{
    g_SimPeriod = 1;
    g_GameClock = 100.0f;
    Possessions({3, 3}, {0, 0});   // at 105 and 110 s left in the first half
    // The period changes only after the entries are written, so they keep the stamp of the first
    // half.
    g_SimPeriod = 2;
    g_GameClock = 1100.0f;
    CchScoringRun run;
    Cch_AnalyseRun(1, &run);
    EXPECT_EQ(run.steps, 2);
    // The older pair came with 110 s left in the first half and 1200 - 1100 = 100 s of the second
    // have gone, 210 s in all. Subtracting the clocks without the period length would give a
    // negative duration.
    EXPECT_FLOAT_EQ(run.duration, 1200.0f + 110.0f - 1100.0f);
}

// ---------------------------------------------------------------------------
// Overtime and the substitution timeout

struct OvertimeCase {
    const char* name;
    int32_t period;
    // Fraction of the period still to play: 0.4 of 300 s puts the clock at 120 s.
    float share;
    int32_t lead;
    float sinceRequest;
    int expected;
};

TEST_F(Timeouts, OvertimeTimeout)
{
    const OvertimeCase cases[] = {
        {"level at mid-overtime", 3, 0.4f, 0, 100.0f, 1},
        {"trailing by 7", 4, 0.25f, -7, 100.0f, 1},
        {"trailing by 8", 3, 0.4f, -8, 100.0f, 0},
        {"leading by 1", 3, 0.4f, 1, 100.0f, 0},
        {"too early", 3, 0.6f, 0, 100.0f, 0},
        {"too late", 3, 0.2f, 0, 100.0f, 0},
        {"requested 60 s ago", 3, 0.4f, 0, 60.0f, 0},
        {"second half", 2, 0.4f, 0, 100.0f, 0},
    };
    g_PeriodLength = 300.0f;
    for (const OvertimeCase& c : cases) {
        g_SimPeriod = c.period;
        g_GameClock = c.share * g_PeriodLength;
        g_HomeTactics.lastRequestTime = g_SimTime - c.sinceRequest;
        Lead(c.lead);
        EXPECT_EQ(Cch_WantsOvertimeTimeout(&g_HomeTeam), c.expected) << c.name;
    }
    // The state of the first accepted row again, 120 s being 0.4 of the period, so user control is
    // the only thing that can refuse it.
    g_SimPeriod = 3;
    g_GameClock = 120.0f;
    g_HomeTactics.lastRequestTime = -1000.0f;
    Lead(0);
    g_HomeTactics.userControlled = 1;
    EXPECT_EQ(Cch_WantsOvertimeTimeout(&g_HomeTeam), 0) << "user team";
}

TEST_F(Timeouts, UserTeamOnAutoGetsTheRunTimeoutButNotTheLateOne)
{
    g_HomeTactics.userControlled = 1;
    g_SimPeriod = 1;
    Lead(3);
    AwayRun();
    EXPECT_EQ(Cch_ShouldCallTimeout(&g_HomeTeam), 1);
    g_HomeTactics.timeoutRequested = 0;
    // Without the run in the rings only the late-game rule could ask, and 30 s left while trailing
    // by 3 would satisfy it for a computer team.
    ClearHistory(&g_AwayTeam);
    ClearHistory(&g_HomeTeam);
    g_SimPeriod = 2;
    g_GameClock = 30.0f;
    Lead(-3);
    EXPECT_EQ(Cch_ShouldCallTimeout(&g_HomeTeam), 0);
    // A run request waits out the gap since the coach's last timeout.
    g_SimPeriod = 1;
    g_GameClock = 600.0f;
    Lead(3);
    AwayRun();
    // The request accepted earlier may have stamped this time, and its own waiting period would
    // then hide the one under test. The gap after a coach's timeout is over at exactly 20 s.
    g_HomeTactics.lastRequestTime = -1000.0f;
    g_HomeTactics.lastCoachTimeout = g_SimTime - 19.0f;
    EXPECT_EQ(Cch_ShouldCallTimeout(&g_HomeTeam), 0);
    g_HomeTactics.lastCoachTimeout = g_SimTime - 20.0f;
    EXPECT_EQ(Cch_ShouldCallTimeout(&g_HomeTeam), 1);
    // Only early in the possession.
    g_HomeTactics.lastRequestTime = -1000.0f;
    g_HomeTactics.timeoutRequested = 0;
    g_TacLivePlayTime = 2.5f;
    EXPECT_EQ(Cch_ShouldCallTimeout(&g_HomeTeam), 0);
}

struct BringUpCase {
    const char* name;
    float holderOut;
    // Seconds since the team's last substitution was placed.
    float sincePlacement;
    float livePlay;
    int expected;
};

TEST_F(Timeouts, SubstitutionTimeoutWhileTheBallIsBroughtUp)
{
    const BringUpCase cases[] = {
        {"1050 cm out", 1050.0f, 30.0f, 3.0f, 1},
        {"800 cm out", 800.0f, 30.0f, 3.0f, 0},
        {"1250 cm out", 1250.0f, 30.0f, 3.0f, 0},
        {"substituted 10 s ago", 1050.0f, 10.0f, 3.0f, 0},
        {"live play for 1.5 s", 1050.0f, 30.0f, 1.5f, 0},
    };
    // The first half keeps the late-game rule out, and the empty rings leave no run to answer, so
    // a yes can come only from the substitution check.
    g_SimPeriod = 1;
    g_SubTimeoutMarginOverride = 0.15f;
    // One tired home player gives the check a reason to want a substitution.
    SetEnergy(home[2]->record, 0.25f);
    for (const BringUpCase& c : cases) {
        // The check is spent after one evaluation in a possession. Without this reset the rows
        // after the first would return 0 whatever their values.
        Sub_ResetTimeoutLatch(&g_HomeTeam);
        Out(home[0], c.holderOut);
        g_HomeTactics.lastPlacementTime = g_SimTime - c.sincePlacement;
        g_TacLivePlayTime = c.livePlay;
        EXPECT_EQ(Cch_ShouldCallTimeout(&g_HomeTeam), c.expected) << c.name;
    }
    // The check runs once a possession.
    Sub_ResetTimeoutLatch(&g_HomeTeam);
    Out(home[0], 1050.0f);
    g_HomeTactics.lastPlacementTime = -1000.0f;
    g_TacLivePlayTime = 3.0f;
    EXPECT_EQ(Cch_ShouldCallTimeout(&g_HomeTeam), 1);
    EXPECT_EQ(Cch_ShouldCallTimeout(&g_HomeTeam), 0);
}

// ---------------------------------------------------------------------------
// The timeout sequence

class TimeoutSequence : public Timeouts {
protected:
    // Coach frames until the timeout is over: the simulation seconds.
    float RunTimeout(uint32_t pressed, uint32_t held, std::vector<int32_t>* phases = nullptr)
    {
        const float dt = 1.0f / 60.0f;
        const float start = g_SimTime;
        // The cap of 1800 frames, 30 s of simulation, ends the loop if the sequence never
        // finishes; the caller's check of the game state then fails instead of the test hanging.
        for (int frame = 0; frame < 60 * 30 && g_SimGameState == kGameStateTimeout; ++frame) {
            g_SimFrameDt = dt;
            g_SimTime += dt;
            PressOnEveryPad(pressed);
            ClearHeld();
            SetHeld(0, held);
            Cch_Update();
            // Only changes are stored, so a phase lasting many frames appears once. The value is
            // read after the update, so the list starts with the phase that the first frame leaves
            // behind.
            if (phases && (phases->empty() || phases->back() != g_TimeoutKind))
                phases->push_back(g_TimeoutKind);
        }
        PressOnEveryPad(0);
        return g_SimTime - start;
    }

    // A failed ASSERT leaves only this helper, not the test that called it. RunTimeout would then
    // find no timeout running and return 0 at once.
    void CallTimeout()
    {
        g_SimPeriod = 1;
        REF_CallTimeout(&g_HomeTeam);
        ASSERT_EQ(g_SimGameState, kGameStateTimeout);
    }
};

TEST_F(TimeoutSequence, FaceButtonSkipsEveryWait)
{
    CallTimeout();
    std::vector<int32_t> phases;
    const float took = RunTimeout(0x1000, 0, &phases);
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
    EXPECT_EQ(g_TimeoutKind, kTimeoutPhaseBegin);
    // Eight phases in under 0.2 s, or 12 frames at 60 per second, leaves room for little more than
    // one frame each. The phase numbers are in running order, which is not numeric order.
    EXPECT_LT(took, 0.2f);
    const std::vector<int32_t> order = {1, 2, 4, 3, 7, 6, 9, 0};
    EXPECT_EQ(phases, order);
}

TEST_F(TimeoutSequence, WithoutButtonsTheWaitsRunOut)
{
    CallTimeout();
    const float took = RunTimeout(0, 0);
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
    // The bounds are wide on purpose: the waits add up to a length between 11 and 14 s, so small
    // changes in one of them do not break the test.
    EXPECT_GT(took, 11.0f) << "the stoppage, the walk and two huddles";
    EXPECT_LT(took, 14.0f);
}

TEST_F(TimeoutSequence, EachTeamSubstitutesInItsPhase)
{
    PlayerRecord* homeIn = HomeSub(0);
    PlayerRecord* awayIn = &records::s_away[kOnCourt];
    Sub_AddPending(&g_HomeTactics, 2, homeIn);
    Sub_AddPending(&g_AwayTactics, 4, awayIn);
    // The players are looked up before the timeout because a substitution keeps the SimPlayer in
    // his slot and swaps the record he points to, which is what the checks below compare.
    SimPlayer* homeOut = Sim_FindPlayerBySlot(&g_HomeTeam, 2);
    SimPlayer* awayOut = Sim_FindPlayerBySlot(&g_AwayTeam, 4);
    CallTimeout();
    std::vector<int32_t> phases;
    const float took = RunTimeout(kSubHurryButton, kSubHurryButton, &phases);
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
    EXPECT_EQ(homeOut->record, homeIn);
    EXPECT_EQ(awayOut->record, awayIn);
    // Both request masks must be empty, so neither team carries a placed substitution over into
    // play.
    EXPECT_EQ(g_HomeTactics.requests | g_AwayTactics.requests, 0u);
    // Each team's wait after its placement: 0.875 s with the hurry button.
    EXPECT_GT(took, 2.0f * 0.875f);
    EXPECT_LT(took, 3.0f);
    const std::vector<int32_t> order = {1, 2, 4, 3, 7, 6, 9, 0};
    EXPECT_EQ(phases, order);
}

} // namespace
