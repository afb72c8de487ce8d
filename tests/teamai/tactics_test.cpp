#include <gtest/gtest.h>

#include "Game/anim/Anim.h"
#include "Game/data/Playbook.h"
#include "Game/sim/Court.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/Tactics.h"
#include "teamai/court_fixture.h"
#include "teamai/play_fixture.h"

namespace {

class Tactics : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        savedBook = g_HomeTeam.playState->playbook;
        book = PlaybookChunk{};
        book.gameTempo = 1.0f;
        g_HomeTeam.playState->playbook = &book;
        g_HomeTeam.playState->play = nullptr;
        g_HomeTeam.tactics->teamMode = 0;
        g_AwayTeam.tactics->defense.regionSet = -1;
        g_GameSettings.RuleShotClock = 0;
    }
    void TearDown() override
    {
        g_HomeTeam.playState->play = nullptr;
        g_HomeTeam.playState->playbook = savedBook;
        TenPlayerCourt::TearDown();
    }

    // A running play of the home team with the flags.
    void RunPlay(uint32_t flags)
    {
        play_test::Source s;
        s.flags = flags;
        s.roles = {"04"};
        g_HomeTeam.playState->play = play_test::Build(s);
    }

    void SetScore(int32_t home, int32_t away)
    {
        g_HomeTeam.gameState->Score = home;
        g_AwayTeam.gameState->Score = away;
    }

    PlaybookChunk book{};
    PlaybookChunk* savedBook = nullptr;
};

// ---------------------------------------------------------------------------
// Time, urgency

TEST_F(Tactics, TimeToShootByTheShotClockRule)
{
    struct Case {
        int32_t rule;
        float shotClock, gameClock, want;
    };
    const float length = REF_GetShotClockLength();
    const Case cases[] = {
        {0, 12.0f, 50.0f, 35.0f},           // rule off: the game clock, capped
        {0, 12.0f, 20.0f, 20.0f},
        {1, 12.0f, 8.0f, 8.0f},             // the earlier of the two
        {1, 12.0f, 50.0f, 12.0f},
        {1, length + 1.0f, 50.0f, 35.0f},   // a shot clock past its length is off
    };
    for (const Case& c : cases) {
        g_GameSettings.RuleShotClock = c.rule;
        g_ShotClock = c.shotClock;
        g_GameClock = c.gameClock;
        EXPECT_FLOAT_EQ(Tac_GetTimeToShoot(), c.want) << c.rule << " " << c.shotClock << " " << c.gameClock;
    }
}

TEST_F(Tactics, UrgencyByClockScoreTempoAndPlay)
{
    struct Case {
        int32_t period;
        float clock, tempoRef;
        int32_t home, away;
        float want;
    };
    const Case cases[] = {
        {1, 120.0f, 1.0f, 40, 40, 1.0f},     // nothing pressing
        {1, 60.0f, 0.5f, 40, 40, 0.8f},      // the playbook's tempo caps it
        {1, 60.0f, 1.0f, 50, 40, 0.95f},     // a first-half lead of 10
        {2, 25.0f, 1.0f, 50, 40, 1.0f},      // 1.5 x 0.915, capped at 1
        {2, 120.0f, 1.0f, 45, 40, 0.93f},    // a second-half lead of 5
        {2, 120.0f, 0.0f, 30, 40, 0.5f},     // behind, but the tempo caps at 0.5
    };
    for (const Case& c : cases) {
        g_SimPeriod = c.period;
        g_GameClock = c.clock;
        book.gameTempo = c.tempoRef;
        SetScore(c.home, c.away);
        EXPECT_NEAR(Tac_GetTeamUrgency(&g_HomeTeam, nullptr), c.want, 1e-5f) << c.period << " " << c.clock;
    }
    g_HomeTeam.tactics->gameTempo = 0.7f;
    float tempo = 0.0f;
    Tac_GetTeamUrgency(&g_HomeTeam, &tempo);
    EXPECT_FLOAT_EQ(tempo, 0.7f);

    // Plays with a fixed tempo: 1.0 even with a big lead, 0.35 when slow.
    SetScore(80, 40);
    RunPlay(kPlayCallFastTempo);
    EXPECT_FLOAT_EQ(Tac_GetTeamUrgency(&g_HomeTeam, nullptr), 1.0f);
    RunPlay(kPlayCallSlowTempo);
    EXPECT_FLOAT_EQ(Tac_GetTeamUrgency(&g_HomeTeam, nullptr), 0.35f);
    // Scaled speeds: urgency 0.35 gives 0.85, and never more than 1.
    EXPECT_NEAR(Tac_ScaleByUrgency(home[0], 0.5f), 0.5f * 0.85f, 1e-5f);
    RunPlay(kPlayCallFastTempo);
    EXPECT_FLOAT_EQ(Tac_ScaleByUrgency(home[0], 0.9f), 1.0f);
}

// ---------------------------------------------------------------------------
// Shooting and passing

TEST_F(Tactics, LateInTheClockTheHandlerShootsUnlessTheThreePlayKeepsHimOut)
{
    g_GameSettings.RuleShotClock = 1;
    g_ShotClock = 2.5f;
    g_GameClock = 100.0f;
    SetShooting(home[0], 1, 1, 1);
    Out(home[0], 300.0f);
    GiveBall(home[0]);
    EXPECT_EQ(Tac_ShouldShoot(home[0]), 1) << "2.5 s left: whatever his chance";
    RunPlay(kPlayCallThree);
    EXPECT_EQ(Tac_ShouldShoot(home[0]), 0) << "inside the arc in a three-point play";
    Out(home[0], 700.0f);
    EXPECT_EQ(Tac_ShouldShoot(home[0]), 1) << "beyond the arc";
    RunPlay(kPlayCallProtectLead);
    g_ShotClock = 10.0f;
    EXPECT_EQ(Tac_ShouldShoot(home[0]), 0) << "a protect-the-lead play holds the ball";
    g_SimGameState = kGameStateInbound;
    g_HomeTeam.playState->play = nullptr;
    g_ShotClock = 2.5f;
    EXPECT_EQ(Tac_ShouldShoot(home[0]), 0) << "only in live play";
}

TEST_F(Tactics, ADeadDribbleDoubleTeamedNearTheBasketPasses)
{
    Out(home[0], 200.0f);
    Out(home[1], 500.0f, 300.0f);
    GiveBall(home[0]);
    home[0]->ent.move->stateFlags |= kStateDribbleDead;
    // A region defence: the two nearest defenders guard him.
    g_AwayTeam.tactics->defense.regionSet = 0;
    Out(away[0], 160.0f, 10.0f);
    Out(away[1], 130.0f, -40.0f);
    SimPlayer* nearest = nullptr;
    SimPlayer* second = nullptr;
    ASSERT_EQ(Tac_FindNearestDefenders(home[0], &nearest, &second), 2);
    EXPECT_EQ(nearest, away[0]);
    EXPECT_EQ(second, away[1]);
    SimPlayer* target = nullptr;
    EXPECT_EQ(Tac_ChooseBallHandlerAction(home[0], &target, 1), kTacActionPass);
    EXPECT_NE(target, nullptr);
    EXPECT_NE(target, home[0]);

    // Without the region defence nobody marks him (no defender behaviours).
    g_AwayTeam.tactics->defense.regionSet = -1;
    EXPECT_EQ(Tac_FindNearestDefenders(home[0], nullptr, nullptr), 0);
}

TEST_F(Tactics, TheOptionsAreScoredAndTheFirstAvailableTaken)
{
    // Live dribble in the lane with no defender in the way: the layup drive
    // scores highest and is available.
    Out(home[0], 150.0f);
    GiveBall(home[0]);
    SetRating(home[0], kRstShotMedium, 50);
    SetRating(home[0], kRstLayup, 80);
    SetRating(home[0], kRstDunk, 60);
    EXPECT_EQ(Tac_ChooseBallHandlerAction(home[0], nullptr, 1), kTacActionLayupDrive);
    int32_t order[5];
    Tac_GetOptionOrder(order);
    EXPECT_EQ(order[0], kTacActionLayupDrive);
    EXPECT_EQ(order[1], kTacActionDunkDrive);
    EXPECT_EQ(order[4], kTacActionPostUp) << "post-up scores 0 away from the post";
    // Far out, neither drive to the rim is available: the open lane drive
    // edges out the jumper, and with a defender in his path the jumper remains.
    Out(home[0], 700.0f);
    EXPECT_EQ(Tac_ChooseBallHandlerAction(home[0], nullptr, 1), kTacActionDrive);
    Out(away[0], 550.0f);
    EXPECT_EQ(Tac_ChooseBallHandlerAction(home[0], nullptr, 1), kTacActionFinish);
    // A three-point play forbids the drives in the lane too.
    Out(home[0], 150.0f);
    RunPlay(kPlayCallThree);
    EXPECT_EQ(Tac_ChooseBallHandlerAction(home[0], nullptr, 1), kTacActionFinish);
}

TEST_F(Tactics, EqualOptionsAreTriedInTheOrderTheLastDecisionLeft)
{
    Out(home[0], 150.0f);
    GiveBall(home[0]);
    SetRating(home[0], kRstShotMedium, 50);
    SetRating(home[0], kRstDunk, 80);
    SetRating(home[0], kRstLayup, 60);
    EXPECT_EQ(Tac_ChooseBallHandlerAction(home[0], nullptr, 1), kTacActionDunkDrive);
    int32_t order[5];
    Tac_GetOptionOrder(order);
    EXPECT_EQ(order[0], kTacActionDunkDrive);
    EXPECT_EQ(order[1], kTacActionLayupDrive);
    // Now both drives score 80: the dunk keeps its place ahead of the layup
    // (sorted from the table's first order the layup would come first).
    SetRating(home[0], kRstLayup, 80);
    EXPECT_EQ(Tac_ChooseBallHandlerAction(home[0], nullptr, 1), kTacActionDunkDrive);
    Tac_GetOptionOrder(order);
    EXPECT_EQ(order[0], kTacActionDunkDrive);
    EXPECT_EQ(order[1], kTacActionLayupDrive);
}

TEST_F(Tactics, APassBehindThePasserScoresAFifteenthOfOneAhead)
{
    Out(home[0], 700.0f);
    Out(home[1], 700.0f, 200.0f);
    GiveBall(home[0]);
    const int32_t toMate = Sim_GetAngleToEntity(&home[0]->ent, &home[1]->ent);
    Anim_SetFacing(&home[0]->ent, toMate);
    const float ahead = Tac_ScorePassTo(home[0], home[1]);
    Anim_SetFacing(&home[0]->ent, toMate + 32768);
    const float behind = Tac_ScorePassTo(home[0], home[1]);
    ASSERT_GT(ahead, 0.0f);
    EXPECT_NEAR(behind / ahead, 0.1f / 1.5f, 1e-4f);
}

TEST_F(Tactics, AssignedDefenderAndNearestOpponent)
{
    Out(home[2], 400.0f);
    Out(away[3], 380.0f);
    Out(away[1], 330.0f);
    EXPECT_EQ(Tac_FindNearestOpponent(home[2], nullptr), away[3]);
    EXPECT_EQ(Tac_FindNearestOpponent(home[2], away[3]), away[1]);
    // Base matchups 1..5: each defender guards the attacker of his own slot,
    // until an assignment says otherwise.
    for (int i = 0; i < 5; ++i)
        g_AwayTeam.tactics->baseMatchups[i] = i + 1;
    EXPECT_EQ(Tac_FindAssignedDefender(home[2]), away[2]);
    g_AwayTeam.tactics->baseMatchups[2] = 5;
    g_AwayTeam.tactics->baseMatchups[4] = 3;
    EXPECT_EQ(Tac_FindAssignedDefender(home[2]), away[4]);
    EXPECT_EQ(Tac_FindAssignedDefender(nullptr), nullptr);
}

TEST_F(Tactics, ADefenderStraightAheadIsInThePath)
{
    Out(home[0], 600.0f);
    Out(away[0], 450.0f);
    EXPECT_EQ(Tac_IsDefenderInPath(home[0], away[0], 1, 1), 1);
    EXPECT_EQ(Tac_CountDefendersInPath(home[0]), 1);
    // Well to the side: outside even the wide cone at that distance.
    Out(away[0], 450.0f, 300.0f);
    EXPECT_EQ(Tac_IsDefenderInPath(home[0], away[0], 0, 1), 0);
    // In the air for a shot he does not count when skipped.
    Out(away[0], 450.0f);
    away[0]->ent.move->stateFlags |= kStateShotLock;
    EXPECT_EQ(Tac_IsDefenderInPath(home[0], away[0], 1, 1), 0);
    EXPECT_EQ(Tac_IsDefenderInPath(home[0], away[0], 1, 0), 1);
}

// ---------------------------------------------------------------------------
// The end of a ball advance

TEST_F(Tactics, ATrappedHandlerStopsBringingTheBallUpWhenAMateIsOpen)
{
    // The handler deep in his backcourt, a team-mate free ahead of him.
    Out(home[0], 2000.0f);
    Out(home[1], 1500.0f, 350.0f);
    GiveBall(home[0]);
    const float* h = Sim_GetEntityPosition(&home[0]->ent);
    EXPECT_EQ(Tac_ShouldStopBallAdvance(&g_HomeTeam), 0) << "nobody near him";
    Place(away[0], h[0] + 120.0f, h[2]);
    EXPECT_EQ(Tac_ShouldStopBallAdvance(&g_HomeTeam), 0) << "one defender is no trap";
    Place(away[1], h[0] - 150.0f, h[2] + 40.0f);
    EXPECT_EQ(Tac_ShouldStopBallAdvance(&g_HomeTeam), 1) << "two within 6 ft: give it up";
    EXPECT_EQ(Tac_ShouldStopBallAdvance(&g_AwayTeam), 0) << "only the team with the ball";
    EXPECT_EQ(Tac_ShouldStopBallAdvance(nullptr), 0);

    // The second defender 6 ft away or more is no trap.
    Place(away[1], h[0] - 182.88f, h[2]);
    EXPECT_EQ(Tac_ShouldStopBallAdvance(&g_HomeTeam), 0);
    Place(away[1], h[0] - 150.0f, h[2] + 40.0f);

    // With every team-mate off the court nobody can take the ball.
    for (size_t k = 1; k < home.size(); ++k)
        Place(home[k], 900.0f, dir * 100.0f * float(k));
    EXPECT_EQ(Tac_ShouldStopBallAdvance(&g_HomeTeam), 0);
    Out(home[1], 1500.0f, 350.0f);
    ASSERT_EQ(Tac_ShouldStopBallAdvance(&g_HomeTeam), 1);
    g_SimGameState = kGameStateInbound;
    EXPECT_EQ(Tac_ShouldStopBallAdvance(&g_HomeTeam), 0) << "only in live play";
}

} // namespace
