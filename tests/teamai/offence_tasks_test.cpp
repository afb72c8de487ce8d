// The offensive heuristic tasks: shoot now by the clock and the score, the
// clock urgency, openness and its decay, the drive signal's dunk range, the
// isolation ramp, the path crowding and the helpers.
#include <gtest/gtest.h>

#include "Game/anim/Anim.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Collision.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/BestOption.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/OffenceTasks.h"
#include "Game/teamai/ShotChance.h"
#include "teamai/court_fixture.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class OffenceTasks : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        g_SimFrameDt = kFrame;
        g_SimPeriod = 1;
        g_GameClock = 600.0f;
        g_GameSettings.RuleShotClock = 1;
        g_ShotClock = 20.0f;
        g_HurShootNowShotOverride = 0.0f;
        g_HurShootNowClockOverride = 0.0f;
        g_HomeTactics.style.fromTempo[0] = 0.0f;
        g_HomeTactics.style.fromTempo[1] = 0.0f;
        // Man-to-man: each defender's man is the one his behaviour marks.
        g_HomeTeam.tactics->defense.regionSet = -1;
        g_AwayTeam.tactics->defense.regionSet = -1;
        Score(0, 0);
    }

    void TearDown() override
    {
        g_HurShootNowClockOverride = 0.0f;
        TenPlayerCourt::TearDown();
    }

    static void Score(int32_t homePoints, int32_t awayPoints)
    {
        g_HomeTeam.gameState->Score = homePoints;
        g_AwayTeam.gameState->Score = awayPoints;
    }

    // The opponent marks the player with his defender behaviour.
    static void Mark(SimPlayer* defender, SimPlayer* man)
    {
        if (!Bhv_Find(defender->ent.ai, &g_BhvDefender))
            Bhv_Push(&defender->ent, &g_BhvDefender);
        Bhv_SetDefenderAssignment(&defender->ent, &man->ent, 0.1f);
    }

    void FaceBasket(SimPlayer* a) const { Anim_SetFacing(&a->ent, dir > 0.0f ? 0 : 0x8000); }
};

// ---------------------------------------------------------------------------
// Clock urgency

TEST_F(OffenceTasks, UrgencyByTimeAndScoreFromTheSecondHalf)
{
    g_GameClock = 35.0f;
    EXPECT_FLOAT_EQ(Hur_EvalClockUrgency(&g_HomeTeam), 0.0f);   // first half
    g_SimPeriod = 2;
    EXPECT_NEAR(Hur_EvalClockUrgency(&g_HomeTeam), 0.6f, 1e-5f);
    Score(1, 0);
    EXPECT_NEAR(Hur_EvalClockUrgency(&g_HomeTeam), 1.0f, 1e-5f);
    EXPECT_NEAR(Hur_EvalClockUrgency(&g_AwayTeam), -0.15f, 1e-5f);
    // Five behind with a minute left: more than a possession's worth.
    Score(0, 5);
    g_GameClock = 60.0f;
    const float k = 5.0f - 0.5f * (5.0f - 3.6667f);
    const float x = (k - 35.0f * 2.0f / 60.0f) / (k - 1.0f);
    EXPECT_NEAR(Hur_EvalClockUrgency(&g_HomeTeam), -0.3f - 0.7f * (x - 0.5f) / 0.5f, 1e-4f);
}

// ---------------------------------------------------------------------------
// Shoot now

TEST_F(OffenceTasks, ShootNowClockCountsOnlyWithAClockWeight)
{
    SimPlayer* p = home[1];
    SetShooting(p, 60, 60, 40);
    Out(p, 450.0f);
    FaceBasket(p);
    auto at = [&](float shotClock) {
        g_ShotClock = shotClock;
        return Hur_EvalShootNow(p);
    };
    const float base = at(9.0f);
    ASSERT_GT(base, 0.05f);
    ASSERT_LT(base, 0.6f);
    EXPECT_FLOAT_EQ(at(1.0f), base);   // the override (0) stands for the weight
    g_HurShootNowClockOverride = -1.0f;
    g_HomeTactics.style.fromTempo[0] = 0.1f;
    EXPECT_NEAR(at(1.0f) - at(9.0f), 0.3f, 1e-5f);
    EXPECT_NEAR(at(35.0f) - at(9.0f), -0.0333f, 1e-5f);
}

TEST_F(OffenceTasks, ShootNowLateAndDesperate)
{
    SimPlayer* p = home[1];
    SetShooting(p, 30, 30, 20);
    SetRating(p, kRstShootOrPass, 50);
    Out(p, 450.0f);
    FaceBasket(p);
    g_SimPeriod = 2;
    g_ShotClock = 30.0f;
    g_GameClock = 9.5f;
    const float late = Hur_EvalShootNow(p);
    g_GameClock = 6.0f;
    EXPECT_NEAR(Hur_EvalShootNow(p) - late, 0.6f * 0.14f, 1e-5f);
    // Eleven behind is desperate, twelve is not: the rating term gives way to
    // +0.5 and the clock to none (at 9.5 s the clock curve is 0 either way).
    // The late clutch bonus moves the ratings with the score, so each side's
    // shooting part is taken as it stands.
    g_GameClock = 9.5f;
    auto shooting = [&] { return 0.85f * Hur_EvalShotChance(p, 0, 0, nullptr) + 0.05f * Hur_EvalRangeShooting(p); };
    Score(0, 12);
    const float behind = Hur_EvalShootNow(p);
    const double rating = double(Tac_GetRating(p, kRstShootOrPass));
    const float r = float(int32_t((rating - 50.0) * 15.0 / 49.0 + 50.0)) / 99.0f;
    const float calm = shooting() + (2.0f * r - 1.0f) * 0.1f;
    Score(0, 11);
    ASSERT_LT(shooting() + 0.5f, 1.0f);
    EXPECT_NEAR(Hur_EvalShootNow(p) - behind, shooting() + 0.5f - calm, 1e-5f);
}

TEST_F(OffenceTasks, ComputerHolderInTheBackcourtNeverShoots)
{
    SimPlayer* h = home[0];
    ASSERT_EQ(g_SimBall->holder, &h->ent);
    SetShooting(h, 99, 99, 99);
    g_HurShootNowShotOverride = 0.5f;
    BallAt(0.0f, -dir * 200.0f);
    g_ShotClock = 10.0f;
    Hur_SetThreshold(h->heuristics, 6, 1.0f);
    const float below = Hur_EvalShootNow(h);
    ASSERT_GT(below, 0.0f);
    Hur_SetThreshold(h->heuristics, 6, below > 0.0f ? below * 0.5f : -0.5f);
    EXPECT_FLOAT_EQ(Hur_EvalShootNow(h), 0.0f);
    h->ent.control->port = 0;   // a user decides for himself
    EXPECT_FLOAT_EQ(Hur_EvalShootNow(h), below);
    h->ent.control->port = -1;
}

// ---------------------------------------------------------------------------
// Open for a shot

TEST_F(OffenceTasks, OpenWithNobodyAroundAndNoReportOfHisOwn)
{
    SimPlayer* p = home[1];
    SetShooting(p, 70, 70, 70);
    Out(p, 400.0f);
    const float c = std::fmin(std::fmax(Hur_EvalShotChance(p, 0, 0, nullptr), 0.0f), 0.8f);
    EXPECT_NEAR(Hur_EvalOpenForShot(p), std::fmin(0.9f * std::fmin(c / 0.8f, 1.0f) + 0.8f, 1.0f), 1e-5f);
}

TEST_F(OffenceTasks, OpennessBehindHisManDecaysFromTheHeldValue)
{
    SimPlayer* p = home[1];
    SimPlayer* man = away[1];
    Out(p, 450.0f);
    Out(man, 300.0f);   // between him and the basket, away from it
    Mark(man, p);
    // Without a report of his own nothing is held up.
    EXPECT_FLOAT_EQ(Hur_EvalOpenForShot(p), 0.0f);
    Hur_PostReport(p, 2, 1.0f);
    Anim_TimerAdvanceRoot(0.3f);   // the report arrives
    g_SimFrameDt = kFrame;
    float v = 1.0f;
    for (int i = 0; i < 10; ++i) {
        v = Hur_EvalOpenForShot(p);
        p->heuristics->values[2] = v;
    }
    // Behind his man the held value decays twice a frame.
    EXPECT_NEAR(v, 1.0f - 10.0f * 4.0f * kFrame, 1e-4f);
    man->ent.control->port = 0;   // a user guards him: shut
    EXPECT_FLOAT_EQ(Hur_EvalOpenForShot(p), 0.0f);
    man->ent.control->port = -1;
}

// ---------------------------------------------------------------------------
// Attack the basket

TEST_F(OffenceTasks, DriveDunkTermByDunkRating)
{
    SimPlayer* p = home[0];
    SimPlayer* d = const_cast<SimPlayer*>(Tac_FindAssignedDefender(p));
    ASSERT_NE(d, nullptr);
    SetShooting(p, 40, 40, 40);
    Out(d, 60.0f);   // between him and the basket: no angle to drive past
    auto value = [&](float out, int32_t dunk) {
        Out(p, out);
        SetRating(p, kRstDunk, dunk);
        return Hur_EvalDriveToBasket(p);
    };
    EXPECT_NEAR(value(180.0f, 60) - value(180.0f, 59), 0.5f, 1e-5f);
    const float range = 304.8f - 152.4f * 39.0f / 53.4f;
    EXPECT_NEAR(value(240.0f, 60) - value(240.0f, 59), 0.5f * (range + 91.44f - 240.0f) / 91.44f, 1e-4f);
    EXPECT_NEAR(value(290.0f, 99) - value(290.0f, 59), 0.5f, 1e-5f);
    // A double team on the defence: drive.
    g_AwayTactics.flags |= kTacFlagDoubleTeam;
    EXPECT_FLOAT_EQ(Hur_EvalDriveToBasket(p), 1.0f);
    g_AwayTactics.flags &= ~kTacFlagDoubleTeam;
    EXPECT_FLOAT_EQ(Hur_EvalDriveToBasket(home[1]), 0.0f);   // no ball
}

// ---------------------------------------------------------------------------
// Isolation

TEST_F(OffenceTasks, IsolationRisesWhileHisManTrailsAndFallsOtherwise)
{
    SimPlayer* p = home[0];
    SimPlayer* q = const_cast<SimPlayer*>(Tac_FindAssignedDefender(p));
    ASSERT_NE(q, nullptr);
    Out(p, 300.0f);
    Out(q, 800.0f);
    const float first = Hur_EvalIsolationTarget(p);
    EXPECT_NEAR(first, kFrame / 0.3f, 1e-6f);
    p->heuristics->values[20] = first;
    EXPECT_NEAR(Hur_EvalIsolationTarget(p), 2.0f * kFrame / 0.3f, 1e-6f);
    p->heuristics->values[20] = 0.5f;
    Out(q, 250.0f);
    EXPECT_NEAR(Hur_EvalIsolationTarget(p), 0.5f - kFrame * 0.5f / 0.7f, 1e-6f);
    q->ent.collision->flags |= kColFlagScreened;
    EXPECT_FLOAT_EQ(Hur_EvalIsolationTarget(p), 1.0f);
    q->ent.collision->flags &= ~kColFlagScreened;
    g_AwayTactics.doubleTeamTarget = p;
    EXPECT_FLOAT_EQ(Hur_EvalIsolationTarget(p), 0.0f);
    g_AwayTactics.doubleTeamTarget = nullptr;
}

// ---------------------------------------------------------------------------
// Helpers

TEST_F(OffenceTasks, PathCrowdingByWhereTheOthersStand)
{
    SimPlayer* p = home[1];
    Out(p, 600.0f);
    const float basket[3] = {0.0f, 0.0f, dir * kBasketZ};
    const uint32_t standing = kHurPathStanding;
    auto crowd = [&](uint32_t flags) {
        return Hur_EvalPathCrowding(p, nullptr, basket, standing | flags, &g_HurPathZoneMates, &g_HurPathZoneOpponents,
                                    500.0f);
    };
    EXPECT_FLOAT_EQ(crowd(0), 0.0f);
    EXPECT_FLOAT_EQ(crowd(kHurPathInverted), 1.0f);
    Out(away[1], 300.0f);   // right in the way
    EXPECT_FLOAT_EQ(crowd(0), 1.0f);
    EXPECT_FLOAT_EQ(crowd(kHurPathInverted), 0.0f);
    Out(away[1], 800.0f);   // behind him
    EXPECT_FLOAT_EQ(crowd(0), 0.0f);
    Out(away[1], 300.0f, 300.0f);   // well off the line
    EXPECT_FLOAT_EQ(crowd(0), 0.0f);
    Out(away[1], 100.0f);   // under the basket: left out by flag 0x1
    EXPECT_GT(crowd(0), 0.0f);
    EXPECT_FLOAT_EQ(crowd(kHurPathAwayFromBasket), 0.0f);
    // A team-mate in the way counts through the team-mates' shape only.
    Park(away[1], 1, -1.0f);
    Out(home[2], 300.0f);
    EXPECT_FLOAT_EQ(crowd(0), 1.0f);
    EXPECT_FLOAT_EQ(Hur_EvalPathCrowding(p, nullptr, basket, standing, nullptr, &g_HurPathZoneOpponents, 500.0f), 0.0f);
    EXPECT_FLOAT_EQ(Hur_EvalPathCrowding(p, home[2], basket, standing, &g_HurPathZoneMates, nullptr, 500.0f), 0.0f);
}

TEST_F(OffenceTasks, RangeShootingAndPostBias)
{
    SimPlayer* p = home[1];
    SetShooting(p, 50, 99, 0);
    Out(p, 548.64f);
    EXPECT_NEAR(Hur_EvalRangeShooting(p), 1.0f, 1e-5f);
    SetShooting(p, 50, 0, 99);
    Out(p, 601.98f);
    EXPECT_NEAR(Hur_EvalRangeShooting(p), 1.0f, 1e-5f);
    const int32_t bias[3] = {10, 3, 2};
    for (int skill = 0; skill < 3; ++skill) {
        g_GameSettings.SkillLevel = skill;
        EXPECT_EQ(Hur_GetPostScoreBias(p), bias[skill]);
    }
}

TEST_F(OffenceTasks, BeatenDefendersCountHisOwnManDouble)
{
    SimPlayer* p = home[1];
    Out(p, 600.0f);
    EXPECT_FLOAT_EQ(Hur_EvalBeatenDefenders(p), 1.0f);   // everyone far behind
    Out(away[1], 400.0f);   // 200 cm nearer the basket than he is
    EXPECT_NEAR(Hur_EvalBeatenDefenders(p), 0.8f - 0.4f, 1e-5f);
    Mark(away[1], p);
    EXPECT_NEAR(Hur_EvalBeatenDefenders(p), 0.0f, 1e-5f);
}

TEST_F(OffenceTasks, CreateShotNeedsALiveBallAndADribble)
{
    SimPlayer* p = home[0];
    Out(p, 500.0f);
    const float v = Hur_EvalCreateShot(p);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
    p->ent.move->stateFlags |= kStateDribbleDead;
    EXPECT_FLOAT_EQ(Hur_EvalCreateShot(p), -0.5f);
    p->ent.move->stateFlags &= ~kStateDribbleDead;
    p->ent.collision->flags |= kColFlagCutOff;
    EXPECT_FLOAT_EQ(Hur_EvalCreateShot(p), 0.0f);
    p->ent.collision->flags &= ~kColFlagCutOff;
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    EXPECT_FLOAT_EQ(Hur_EvalCreateShot(p), -0.5f);
}

} // namespace
