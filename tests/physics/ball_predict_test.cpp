#include <gtest/gtest.h>

#include <cmath>

#include "Game/core/zkmath.h"
#include "Game/physics/BallPredict.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/SimTimer.h"
#include "physics/ball_fixture.h"

namespace {

using BallPredict = BallGame;

TEST_F(BallPredict, AHeldOrStoppedBallIsPredictedWhereItIs)
{
    for (int32_t state : {kBallStateHeld, kBallStateFree}) {
        Put(120.0f, 150.0f, -30.0f, 300.0f, 100.0f, 0.0f, state);
        float at[3];
        Phy_PredictBallPosition(at, 1.0f);
        EXPECT_FLOAT_EQ(at[0], 120.0f);
        EXPECT_FLOAT_EQ(at[1], 150.0f);
        if (state == kBallStateHeld) {
            Phy_PredictGameBallPosition(at, 1.0f);
            EXPECT_FLOAT_EQ(at[0], 120.0f);
            EXPECT_FLOAT_EQ(at[1], 150.0f);
        }
    }
}

TEST_F(BallPredict, TheEstimateRollsABallOutAtFifteenPercentASecond)
{
    Put(0.0f, 12.065f, 0.0f, 300.0f, 0.0f, 0.0f, kBallStateRolling);
    float at[3];
    Phy_PredictBallPosition(at, 1.0f);
    // 60 steps of 1/60 s, the speed kept at 0.9975 a step: about 14 % lost.
    double x = 0.0;
    double v = 300.0;
    for (int i = 0; i < 60; ++i) {
        x += v / 60.0;
        v -= v * 0.15 / 60.0;
    }
    EXPECT_NEAR(v / 300.0, 0.86, 0.005);
    EXPECT_NEAR(at[0], x, 0.5);
    EXPECT_FLOAT_EQ(at[1], 12.065f);
}

TEST_F(BallPredict, TheEstimateBouncesADroppedBallAtSevenTenthsOntoTheFloor)
{
    Put(0.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, kBallStateLoose);
    // Each bounce leaves at 0.7 of the speed it arrived with.
    const double g = 975.36;
    double speed = std::sqrt(2.0 * g * (300.0 - 12.065));
    double landed = speed / g;
    for (float seconds : {1.0f, 2.0f, 2.5f}) {
        while (landed + 2.0 * 0.7 * speed / g < seconds) {
            speed *= 0.7;
            landed += 2.0 * speed / g;
        }
        const double up = 0.7 * speed;
        const double t = seconds - landed;
        float at[3];
        Phy_PredictBallPosition(at, seconds);
        // Whole 1/60-s steps: the last may run past the time asked.
        EXPECT_NEAR(at[1], 12.065 + up * t - 0.5 * g * t * t, up / 60.0) << seconds;
    }
    // After enough bounces it lies on the floor.
    float at[3];
    Phy_PredictBallPosition(at, 6.0f);
    EXPECT_FLOAT_EQ(at[1], 12.065f);
    // A ball beyond the wall moving out stops going further.
    Put(850.0f, 100.0f, 0.0f, 600.0f, 0.0f, 0.0f, kBallStateLoose);
    Phy_PredictBallPosition(at, 1.0f);
    EXPECT_LT(at[0], 870.0f);
    // Through the net: down to the dead height, then it stays.
    Put(0.0f, 300.0f, 1272.54f, 0.0f, -100.0f, 0.0f, kBallStateThroughNet);
    Phy_PredictBallPosition(at, 0.3f);
    EXPECT_LE(at[1], 274.32f);
    EXPECT_GT(at[1], 255.0f);
    EXPECT_FLOAT_EQ(at[0], 0.0f);
}

TEST_F(BallPredict, TheExactPredictionIsWhatTheBallWillDo)
{
    Put(-300.0f, 250.0f, 600.0f, 150.0f, 500.0f, 400.0f, kBallStatePass);
    float predicted[3];
    Phy_PredictGameBallPosition(predicted, 1.5f);
    // Predicting leaves the ball and the game alone.
    EXPECT_FLOAT_EQ(phys->position[0], -300.0f);
    EXPECT_EQ(ball->state, kBallStatePass);
    EXPECT_TRUE(g_BallEvents.empty());
    for (int frame = 0; frame < 90; ++frame)
        Phy_UpdateBall(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(predicted[i], phys->position[i]) << i;
    EXPECT_FALSE(g_BallEvents.empty());
}

TEST_F(BallPredict, TheSameRequestInTheSameFrameIsSimulatedOnce)
{
    Put(0.0f, 300.0f, 0.0f, 100.0f, 0.0f, 0.0f, kBallStateLoose);
    const int32_t slot = g_BallPredictionCache.next;
    float a[3];
    float b[3];
    Phy_PredictGameBallPosition(a, 0.5f);
    EXPECT_EQ(g_BallPredictionCache.next, (slot + 1) % kBallPredictCacheSize);
    Phy_PredictGameBallPosition(b, 0.5f);
    EXPECT_EQ(g_BallPredictionCache.next, (slot + 1) % kBallPredictCacheSize);
    EXPECT_EQ(a[0], b[0]);
    Phy_PredictGameBallPosition(b, 0.25f);
    EXPECT_EQ(g_BallPredictionCache.next, (slot + 2) % kBallPredictCacheSize);
    // Another frame or another state asks again.
    ++g_SimFrameNumber;
    Phy_PredictGameBallPosition(b, 0.5f);
    EXPECT_EQ(g_BallPredictionCache.next, (slot + 3) % kBallPredictCacheSize);
    ball->state = kBallStatePass;
    Phy_PredictGameBallPosition(b, 0.5f);
    EXPECT_EQ(g_BallPredictionCache.next, (slot + 4) % kBallPredictCacheSize);
    // The slots wrap after the 32nd.
    for (int i = 0; i < kBallPredictCacheSize; ++i)
        Phy_PredictGameBallPosition(b, 1.0f + 0.01f * float(i));
    EXPECT_EQ(g_BallPredictionCache.next, (slot + 4) % kBallPredictCacheSize);
}

TEST_F(BallPredict, PredictingWritesNoGlobalRecord)
{
    g_BounceRecordLocked = 0;
    g_BounceRecordTime = -7.0f;
    g_JumpBallTossed = 0;
    g_SimGameState = kGameStateJumpBall;
    Put(0.0f, 100.0f, 0.0f, 0.0f, 0.0f, 0.0f, kBallStateLoose);
    float at[3];
    Phy_PredictGameBallPosition(at, 2.0f);
    EXPECT_EQ(g_BounceRecordLocked, 0);
    EXPECT_FLOAT_EQ(g_BounceRecordTime, -7.0f);
    EXPECT_EQ(g_JumpBallTossed, 0);
    EXPECT_TRUE(g_BallEvents.empty());
}

TEST_F(BallPredict, TheHeightCrossingIsFoundOnTheWayUpOrDown)
{
    Put(0.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, kBallStateLoose);
    float t = -1.0f;
    ASSERT_EQ(Phy_FindBallHeightCrossing(&t, 0, 100.0f), 1);
    const float fall = std::sqrt(2.0f * 200.0f / 975.36f);
    EXPECT_NEAR(t, fall, kBallStepTime);
    EXPECT_LE(t, fall);
    // Rising to 100 cm again after the first bounce.
    float up = -1.0f;
    ASSERT_EQ(Phy_FindBallHeightCrossing(&up, 1, 100.0f), 1);
    EXPECT_GT(up, t);
    // Never that high within 2 s.
    EXPECT_EQ(Phy_FindBallHeightCrossing(&t, 1, 400.0f), 0);
}

// The search looks 2 s ahead: a ball thrown up from 150 cm that falls back
// through that height just inside the window is found there, one that
// falls back through it just after is not found at all.
TEST_F(BallPredict, TheHeightCrossingIsLookedForTwoSecondsAhead)
{
    struct Case {
        float back;   // s until the ball is back at its height
        int found;
    } const cases[] = {{1.0f, 1}, {1.97f, 1}, {2.03f, 0}, {2.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back);
        Put(0.0f, 150.0f, 0.0f, 0.0f, 975.36f * c.back / 2.0f, 0.0f, kBallStateLoose);
        float t = -1.0f;
        ASSERT_EQ(Phy_FindBallHeightCrossing(&t, 0, 150.0f), c.found);
        if (c.found) {
            EXPECT_NEAR(t, c.back, 2.0f * kBallStepTime);
        }
    }
}

TEST_F(BallPredict, TheClosestApproachIsWhereTheBallStopsClosingIn)
{
    Put(0.0f, 200.0f, 0.0f, 0.0f, 0.0f, 600.0f, kBallStatePass);
    const float point[3] = {50.0f, 180.0f, 300.0f};
    float t = -1.0f;
    ASSERT_EQ(Phy_FindBallClosestApproach(&t, point, 1.0f), 1);
    // The step at which the parabola comes nearest.
    int nearest = 0;
    double best = 1e30;
    for (int i = 0; i < 120; ++i) {
        const double s = i / 120.0;
        const double dy = 200.0 - 487.68 * s * s - 180.0;
        const double dz = 600.0 * s - 300.0;
        const double d = 50.0 * 50.0 + dy * dy + dz * dz;
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    EXPECT_NEAR(t, nearest / 120.0f, 1e-4f);
    const float behind[3] = {0.0f, 200.0f, -100.0f};
    ASSERT_EQ(Phy_FindBallClosestApproach(&t, behind, 1.0f), 1);
    EXPECT_FLOAT_EQ(t, 0.0f);
    const float far[3] = {0.0f, 150.0f, 3000.0f};
    EXPECT_EQ(Phy_FindBallClosestApproach(&t, far, 1.0f), 0);
}

// ---------------------------------------------------------------------------
// Court geometry

TEST_F(BallPredict, ADefenderUnderTheAttackedBasketIsFarFromHisOwn)
{
    g_OffenseTeam = &g_HomeTeam;
    const int32_t d = Phy_GetTeamDirection(&g_HomeTeam);
    SimPlayer* defender = Team(g_AwayTeam)[0];
    Place(defender, 0.0f, float(d) * 1272.54f);
    EXPECT_NEAR(Phy_GetDistToAttackedBasket(&defender->ent), 0.0f, 1e-3f);
    EXPECT_NEAR(Phy_GetDistSqToAttackedBasket(&defender->ent), 0.0f, 1e-3f);
    EXPECT_NEAR(Phy_GetDistToTeamBasket(&defender->ent), 2545.08f, 0.01f);
    // With nobody on offence the attacked basket is his own team's.
    g_OffenseTeam = nullptr;
    EXPECT_NEAR(Phy_GetDistToAttackedBasket(&defender->ent), 2545.08f, 0.01f);
}

TEST_F(BallPredict, BearingsToTheBasketsAreFromTheBody)
{
    g_OffenseTeam = &g_HomeTeam;
    const int32_t d = Phy_GetTeamDirection(&g_HomeTeam);
    SimPlayer* p = Team(g_HomeTeam)[0];
    Place(p, 0.0f, 0.0f);
    EXPECT_EQ(Phy_GetAngleToTeamBasket(&p->ent), d > 0 ? 0 : 32768);
    Place(p, -300.0f, float(d) * 1272.54f);
    EXPECT_EQ(Phy_GetAngleToAttackedBasket(&p->ent), 16384);
    Place(p, 300.0f, float(d) * 1272.54f);
    EXPECT_EQ(Phy_GetAngleToAttackedBasket(&p->ent), -16384);
    Place(p, 300.0f, float(d) * 972.54f);
    EXPECT_EQ(Phy_GetAngleToTeamBasket(&p->ent), ZkMath_ATan2Angle(-300.0f, float(d) * 300.0f));
    EXPECT_NEAR(Phy_GetDistToTeamBasket(&p->ent), std::hypot(300.0f, 300.0f), 1e-3f);
}

} // namespace
