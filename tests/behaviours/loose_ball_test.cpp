// The loose-ball chase, its catch prediction and lunge decision, the
// go-to-spot behaviour and the steered walking steps on the ten-player court.
#include <cmath>

#include "Game/behaviours/LooseBall.h"
#include "Game/data/GameSettings.h"
#include "Game/physics/Ball.h"
#include "Game/teamai/AiHelpers.h"
#include "Game/teamai/Tactics.h"
#include "behaviours/court_fixture.h"

namespace {

class LooseBall : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        float x = -600.0f;
        for (SimPlayer* p : Players()) {
            Anim_SetFacing(&p->ent, 0);
            Place(p, x, -1100.0f);
            x += 130.0f;
            p->ent.ai->chaseLockout = 0.0f;
        }
        Anim_TimerAdvanceRoot(0.1f);
    }

    // The ball loose and still on the floor at (x, z).
    static void LooseAt(float x, float z)
    {
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        const float at[3] = {x, kBallRadius, z};
        Phy_PlaceBall(g_SimBall->physics, at);
        Sim_SetBallState(g_SimBall, kBallStateLoose);
    }

    static uint32_t Chase(SimPlayer* p) { return Bhv_ChaseLooseBallUpdate(&p->ent, nullptr); }
    static uint32_t Flags(SimPlayer* p) { return Con(p)->inputFlags; }
};

TEST_F(LooseBall, TheChaseRunsByTheDistanceToTheCatchPoint)
{
    SimPlayer* p = home[2];
    Place(p, 0.0f, 0.0f);
    struct Case {
        float z;            // the ball straight ahead
        float speed;
        int32_t heading;    // of his desired heading
        uint32_t style;     // input bits 0x2 and 0xf00
        bool sprint;
    };
    const Case cases[] = {
        {200.0f, 0.5f + (200.0f - 30.48f) / 914.4f, 0, 0u, true},
        {20.0f, 1.0f, 0x8000, 0x400u, false},
        {50.0f, 1.0f, 0, kConInputTurnInPlace, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        LooseAt(0.0f, c.z);
        Con(p)->inputFlags = kConInputTurnInPlace | kConInputFaceAway;
        EXPECT_EQ(Chase(p), 0u);
        EXPECT_NEAR(Con(p)->desiredSpeed, c.speed, 1e-4f);
        EXPECT_NEAR(int32_t(Con(p)->desiredHeading), c.heading, 2);
        EXPECT_EQ(Flags(p) & (kConInputTurnInPlace | 0xF00u), c.style);
        EXPECT_EQ((Flags(p) & kConInputSprint) != 0, c.sprint);
        EXPECT_TRUE(Ai(p)->flags & kAiFlagLooseBallCatch);
    }
    // Turned away from it, he does not sprint.
    Anim_SetFacing(&p->ent, 0x6000);
    LooseAt(0.0f, 200.0f);
    Chase(p);
    EXPECT_FALSE(Flags(p) & kConInputSprint);
    // Close under the net: backing off with both style fields.
    LooseAt(0.0f, 100.0f);
    g_SimBall->state = kBallStateThroughNet;
    Chase(p);
    EXPECT_NEAR(int32_t(Con(p)->desiredHeading), 0x8000, 2);
    EXPECT_EQ(Flags(p) & 0xF00u, 0x600u);
}

TEST_F(LooseBall, AFarChaseLeadsTheCatchPointAndSteersThere)
{
    SimPlayer* p = home[2];
    Place(p, 0.0f, -400.0f);
    LooseAt(0.0f, 300.0f);
    // 700 cm off: the aim lies beyond; he runs at it at full speed.
    EXPECT_EQ(Chase(p), 0u);
    EXPECT_FLOAT_EQ(Con(p)->desiredSpeed, 1.0f);
    EXPECT_NEAR(int32_t(Con(p)->desiredHeading), 0, 2);
    EXPECT_TRUE(Flags(p) & kConInputSprint);
}

TEST_F(LooseBall, ABallCaughtOutOfBoundsSoonIsWatchedInsteadOfChased)
{
    SimPlayer* p = home[2];
    Place(p, 700.0f, 0.0f);
    LooseAt(820.0f, 0.0f);
    g_GameSettings.RuleOutOfBounds = 1;
    Chase(p);
    EXPECT_EQ(Con(p)->desiredSpeed, 1.0f);
    EXPECT_TRUE(Flags(p) & kConInputTurnInPlace);
    EXPECT_NEAR(int32_t(Con(p)->desiredHeading), 0x4000, 2);
    // With the rule off he goes for it.
    g_GameSettings.RuleOutOfBounds = 0;
    Chase(p);
    EXPECT_FALSE(Flags(p) & kConInputTurnInPlace);
    EXPECT_LT(Con(p)->desiredSpeed, 1.0f);
}

TEST_F(LooseBall, TheChaseEndsWhenTheBallIsHeldAndForTheDefenceOutsideLivePlay)
{
    SimPlayer* d = away[1];
    Place(d, 0.0f, 0.0f);
    LooseAt(0.0f, 300.0f);
    ASSERT_EQ(Bhv_StartChaseLooseBall(&d->ent, 0), 1);
    EXPECT_EQ(Chase(d), 0u);
    g_SimGameState = kGameStateInbound;
    EXPECT_EQ(Chase(d), kBhvPop | kBhvRunAgain);
    EXPECT_FALSE(Ai(d)->flags & kAiFlagLooseBallCatch);
    // The offence keeps chasing in any state until someone has the ball.
    SimPlayer* o = home[1];
    Place(o, 100.0f, 0.0f);
    EXPECT_EQ(Chase(o), 0u);
    g_SimBall->flags |= 1u << 2;
    GiveBall(home[3]);
    EXPECT_EQ(Chase(o), kBhvPop | kBhvRunAgain);
    EXPECT_FALSE(g_SimBall->flags & (1u << 2));
    // In a timeout it only waits.
    g_SimGameState = kGameStateTimeout;
    EXPECT_EQ(Chase(o), 0u);
}

TEST_F(LooseBall, AChaseStartsAfterTheLockoutOnceAndCoordinatesWithTheMates)
{
    SimPlayer* a = home[1];
    SimPlayer* b = home[2];
    Place(a, 0.0f, 0.0f);
    Place(b, 0.0f, 500.0f);
    LooseAt(0.0f, 400.0f);
    Bhv_SetChaseLockout(Ai(a), 1.0f);
    EXPECT_EQ(Bhv_StartChaseLooseBall(&a->ent, 0), 0);
    Ai(a)->chaseLockout = 0.0f;
    ASSERT_EQ(Bhv_StartChaseLooseBall(&a->ent, 0), 1);
    EXPECT_EQ(Bhv_StartChaseLooseBall(&a->ent, 0), 0);
    EXPECT_EQ(Depth(a), 1);
    // A coordinated start waits for the mate who already chases ...
    EXPECT_EQ(Bhv_StartChaseLooseBall(&b->ent, kChaseCoordinate), 0);
    // ... unless it takes over when nearer, or in any case.
    ASSERT_EQ(Bhv_StartChaseLooseBall(&b->ent, kChaseCoordinate | kChaseTakeOverIfNearer), 1);
    EXPECT_FALSE(Bhv_IsChasingLooseBall(&a->ent));
    EXPECT_EQ(Bhv_StartChaseLooseBall(&a->ent, kChaseCoordinate | kChaseTakeOverIfNearer), 0);
    ASSERT_EQ(Bhv_StartChaseLooseBall(&a->ent, kChaseCoordinate | kChaseTakeOver), 1);
    EXPECT_FALSE(Bhv_IsChasingLooseBall(&b->ent));
    // A user's team-mate is not waited for.
    Con(a)->port = 0;
    EXPECT_EQ(Bhv_StartChaseLooseBall(&b->ent, kChaseCoordinate), 1);
    Con(a)->port = -1;
    // Stopping pops down to below the chase.
    Bhv_StopChaseLooseBall(&b->ent);
    EXPECT_EQ(Depth(b), 0);
}

TEST_F(LooseBall, ThePredictedCatchIsWhereTheRunnerMeetsTheBall)
{
    SimPlayer* p = home[2];
    Place(p, 0.0f, 0.0f);
    LooseAt(0.0f, 541.79f);
    float point[3] = {};
    float t = 0.0f;
    Bhv_PredictLooseBallCatch(p, point, &t);
    EXPECT_NEAR(t, 1.0f, 1e-3f);
    EXPECT_NEAR(point[2], 541.79f, 0.5f);
    // Flying away faster than a runner: the ball where it is, at once.
    g_SimBall->physics->velocity[2] = 2000.0f;
    Sim_SetBallState(g_SimBall, kBallStateLoose);
    Bhv_PredictLooseBallCatch(p, point, &t);
    EXPECT_EQ(t, 0.0f);
    EXPECT_FLOAT_EQ(point[2], 541.79f);
}

TEST_F(LooseBall, NoLungeInTheBackcourtNorForAComputerPlayerNearestTheBall)
{
    SimPlayer* p = home[2];
    const float dir = float(p->team->gameState->Direction);
    LooseAt(0.0f, 300.0f * dir);
    const float point[3] = {0.0f, 0.0f, 300.0f * dir};
    Place(p, 0.0f, -100.0f * dir);
    EXPECT_EQ(Bhv_DecideLungeForBall(p, point), 0);
    // He is nearest, an opponent second within two feet: his own side
    // lunges only for a user.
    Place(p, 0.0f, 280.0f * dir);
    Place(away[0], 30.0f, 260.0f * dir);
    EXPECT_EQ(Bhv_DecideLungeForBall(p, point), 0);
    EXPECT_EQ(Bhv_TryReachForBall(p, 0.0f, point), 0);
}

TEST_F(LooseBall, TheArrivingStepSlowsInTwoZonesAndABlockedStepStands)
{
    SimPlayer* p = home[2];
    Place(p, 0.0f, 0.0f);
    const float at140[3] = {0.0f, 0.0f, 140.0f};
    Bhv_SteerArriveAtPoint(&p->ent, at140, 1.0f);
    EXPECT_NEAR(Con(p)->desiredSpeed, 140.0f / 152.4f, 1e-5f);
    EXPECT_FALSE(Flags(p) & kConInputFacingModeMask);
    Bhv_SteerArriveAtPoint(&p->ent, at140, 0.5f);
    EXPECT_FLOAT_EQ(Con(p)->desiredSpeed, 0.5f);
    const float at60[3] = {0.0f, 0.0f, 60.0f};
    Con(p)->inputFlags = kConInputTurnInPlace | kConInputFacingBasket | kConInputFaceAway;
    Bhv_SteerArriveAtPoint(&p->ent, at60, 1.0f);
    EXPECT_NEAR(Con(p)->desiredSpeed, 60.0f / 91.44f, 1e-5f);
    EXPECT_EQ(Flags(p) & (kConInputTurnInPlace | 0xF00u), kConInputFaceToward);
    const float far[3] = {0.0f, 0.0f, 500.0f};
    EXPECT_FLOAT_EQ(Bhv_SteerToPoint(&p->ent, far, 0.7f), 0.7f);
    EXPECT_FLOAT_EQ(Bhv_SteerToPoint(&p->ent, far, 3.0f), 1.0f);
    // Another player on the point: both steps stand.
    Place(home[3], 20.0f, 60.0f);
    Con(p)->desiredSpeed = 0.0f;
    Bhv_SteerArriveAtPoint(&p->ent, at60, 1.0f);
    EXPECT_EQ(Con(p)->desiredSpeed, 0.0f);
    EXPECT_EQ(Bhv_SteerToPoint(&p->ent, at60, 1.0f), 0.0f);
}

TEST_F(LooseBall, GoingToASpotEndsNearItOrWhenItsSpeedRunsOut)
{
    SimPlayer* p = home[2];
    Place(p, 0.0f, 0.0f);
    const float spot[3] = {0.0f, 0.0f, 300.0f};
    Bhv_StartGoToSpot(&p->ent, spot);
    ASSERT_EQ(Depth(p), 1);
    BhvWord* data = Ai(p)->stack[0].data;
    EXPECT_FLOAT_EQ(data[3].f, 300.0f);
    EXPECT_EQ(Bhv_GoToSpotUpdate(&p->ent, data), 0u);
    EXPECT_FLOAT_EQ(Con(p)->desiredSpeed, 1.0f);
    Place(p, 0.0f, 250.0f);
    EXPECT_EQ(Bhv_GoToSpotUpdate(&p->ent, data), kBhvPop);
    // Farther off, a player standing on the spot stops him: no speed, done.
    Place(p, 0.0f, 220.0f);
    EXPECT_EQ(Bhv_GoToSpotUpdate(&p->ent, data), 0u);
    Place(home[3], 0.0f, 300.0f);
    Con(p)->desiredSpeed = 0.0f;
    EXPECT_EQ(Bhv_GoToSpotUpdate(&p->ent, data), kBhvPop);
    EXPECT_EQ(Con(p)->desiredSpeed, 0.0f);
}

} // namespace
