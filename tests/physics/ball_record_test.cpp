/*
 * Exercises the ball's physics record and the step that advances it, from the starting values
 * through flight, bounces, rolling and walls to a repeatability check. Put and Spin write a ball
 * state in game units, Phy_StepBall or Phy_UpdateBall moves it on, and the assertions read the
 * record, the ball's state or the events tallied by Count. The record holds the same motion twice,
 * in centimetres and angle units and again in SI units, so several tests check both halves. Events
 * accumulate over steps, which is why some tests clear g_BallEvents before counting again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Game/anim/Anim.h"
#include "Game/core/zkmath.h"
#include "Game/physics/BallPredict.h"
#include "Game/physics/HeldBall.h"
#include "Game/physics/Physics.h"
#include "Game/sim/SimTimer.h"
#include "physics/ball_fixture.h"

namespace {

using BallRecord = BallGame;

TEST_F(BallRecord, EveryBallStartsAtRestOnTheCentreWithTheHollowSpheresMass)
{
    Sim_ShutdownGame(1);
    Start(kGameTypeExhibition);
    const std::vector<SimBall*> balls = Balls();
    ASSERT_FALSE(balls.empty());
    Phy_InitBalls();
    for (SimBall* b : balls) {
        const BallPhysics* p = b->physics;
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->mass, 0.6237f);
        EXPECT_FLOAT_EQ(p->inverseMass, 1.6033349f);
        EXPECT_FLOAT_EQ(p->inertia, 0.00605256f);
        // A thin shell's inertia is 2/3 m r², with the radius in metres: 2/3 * 0.6237 * 0.12065²
        // gives 0.00605256. The inverse below must change together with it.
        EXPECT_NEAR(p->inertia, 2.0f / 3.0f * 0.6237f * 0.12065f * 0.12065f, 1e-8f);
        EXPECT_FLOAT_EQ(p->inverseInertia, 165.219345f);
        EXPECT_FLOAT_EQ(p->position[1], 12.065f);
        EXPECT_FLOAT_EQ(p->bodyPosition[1], 0.12065f);
        EXPECT_FLOAT_EQ(p->orientation[0], 1.0f);
        EXPECT_FLOAT_EQ(p->bodyOrientation[0], 1.0f);
    }
    EXPECT_FLOAT_EQ(kBallRadius, 12.065f);
    EXPECT_FLOAT_EQ(Phy_GetBallStepTime(), 0.00833333377f);
    // A cleared entry carries a time of -1 s, which no request for a time ahead can match, so the
    // first prediction has to be simulated.
    for (const BallPrediction& e : g_BallPredictionCache.entries) {
        EXPECT_EQ(e.state, -1);
        EXPECT_FLOAT_EQ(e.seconds, -1.0f);
        EXPECT_EQ(e.frame, -1);
    }
}

TEST_F(BallRecord, TheSyncsConvertBetweenGameUnitsAndSI)
{
    Put(100.0f, 200.0f, -300.0f, 250.0f, -100.0f, 50.0f);
    // A full turn is 65536 angle units, so these are one turn a second about x and half a turn a
    // second backwards about z, the latter being -pi rad/s.
    Spin(65536.0f, 0.0f, -32768.0f);
    EXPECT_FLOAT_EQ(phys->bodyPosition[0], 1.0f);
    EXPECT_FLOAT_EQ(phys->bodyPosition[2], -3.0f);
    EXPECT_FLOAT_EQ(phys->bodyVelocity[0], 2.5f);
    EXPECT_FLOAT_EQ(phys->momentum[0], 2.5f * 0.6237f);
    // One turn a second is 2 pi rad/s.
    EXPECT_NEAR(phys->bodyAngularVelocity[0], 6.2831853f, 1e-5f);
    EXPECT_NEAR(phys->angularMomentum[2], -3.14159265f * 0.00605256f, 1e-7f);
    // The integrator's game half: whole numbers of spin, truncated.
    Phy_IntegrateBall(phys, phys, 0, 0, 0.0f);
    EXPECT_FLOAT_EQ(phys->velocity[0], 250.0f);
    EXPECT_EQ(phys->angularVelocity[0], std::trunc(phys->angularVelocity[0]));
    // Truncation can drop almost a whole unit when the conversion lands just under 65536, hence
    // the tolerance of 1.
    EXPECT_NEAR(phys->angularVelocity[0], 65536.0f, 1.0f);
}

TEST_F(BallRecord, FlightFollowsTheGravityParabolaWithoutDrag)
{
    Put(0.0f, 200.0f, 0.0f, 300.0f, 400.0f, -150.0f, kBallStatePass);
    Spin(20000.0f, 0.0f, 0.0f);
    const int steps = 40;
    for (int i = 0; i < steps; ++i)
        Phy_StepBall(ball, 1, 0);
    // 40 steps of 1/120 s make 1/3 s. The ball is then still rising at about 75 cm/s, since the
    // apex comes at 400 / 975.36 = 0.41 s; that is why no apex event is expected until more steps
    // have run.
    const float t = steps * kBallStepTime;
    EXPECT_NEAR(phys->position[0], 300.0f * t, 0.01f);
    EXPECT_NEAR(phys->position[1], 200.0f + 400.0f * t - 0.5f * 975.36f * t * t, 0.01f);
    EXPECT_NEAR(phys->position[2], -150.0f * t, 0.01f);
    EXPECT_NEAR(phys->velocity[1], 400.0f - 975.36f * t, 0.01f);
    // Spin turns the ball and keeps its quaternion a unit one.
    const float* q = phys->orientation;
    EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 1e-5f);
    // 20000 units a second for 1/3 s is about 37 degrees. The quaternion's first component is the
    // cosine of half that, roughly 0.95.
    EXPECT_LT(q[0], 0.99f);
    EXPECT_EQ(Count(kEvApex), 0);
    StepUntil([&] { return Count(kEvApex) > 0; });
    EXPECT_EQ(Count(kEvApex), 1);
}

TEST_F(BallRecord, AtSixtyFramesASecondTheBallRunsTwoStepsAFrame)
{
    struct Case {
        float dt;
        int low, high;
    } cases[] = {{1.0f / 60.0f, 2, 2}, {1.0f / 50.0f, 2, 3}, {0.05f, 6, 6}, {1.0f / 60.0f * 1.04f, 2, 3}};
    for (const Case& c : cases) {
        float carry = 0.0f;
        int total = 0;
        for (int frame = 0; frame < 300; ++frame) {
            int n = 0;
            const float available = carry + c.dt;
            // The call returns the time its whole steps use up, and the rest is carried into the
            // next frame. At 1/50 s a frame holds 2.4 steps, so the count alternates between 2 and
            // 3 while the total stays within about one step of the clock.
            carry = available - Phy_CountBallSteps(&n, available);
            EXPECT_GE(n, c.low) << c.dt;
            EXPECT_LE(n, c.high) << c.dt;
            EXPECT_GE(carry, 0.0f);
            EXPECT_LT(carry, kBallStepTime);
            total += n;
        }
        // Over the whole run the steps keep up with the clock.
        EXPECT_NEAR(total * double(kBallStepTime), 300.0 * c.dt, kBallStepTime * 1.01);
    }
    // Starting from -1 shows that a zero count is really written: 0.008 s is shorter than one step
    // of 0.00833 s.
    int n = -1;
    EXPECT_FLOAT_EQ(Phy_CountBallSteps(&n, 0.008f), 0.0f);
    EXPECT_EQ(n, 0);
}

TEST_F(BallRecord, TheFramePassesStepTheFreeBallsThenTheHeldGameBall)
{
    Put(0.0f, 300.0f, 0.0f);
    // The argument selects the pass: 1 leaves a loose ball alone and 0 steps it. For the held game
    // ball further down it is the other way round.
    Phy_UpdateBall(1);
    EXPECT_FLOAT_EQ(phys->position[1], 300.0f);
    Phy_UpdateBall(0);
    EXPECT_LT(phys->position[1], 300.0f);

    SimPlayer* p = Team(g_HomeTeam)[0];
    Sim_AttachBall(ball, p);
    Place(p, 200.0f, -400.0f);
    Mvs_BuildJointMatrices();
    Phy_UpdateBall(0);
    EXPECT_NE(phys->position[0], 200.0f);
    Phy_UpdateBall(1);
    // Where the holder's pose puts it.
    float place[3], q[4];
    Phy_GetHeldBallPlacement(&p->ent, place, q, p->ent.anim->chanA.time);
    const int32_t h = p->ent.body->facing;
    const float* at = p->ent.body->position;
    // The placement is in the holder's own frame, so it is turned by his facing before his
    // position is added. At a quarter turn, for example, the local z offset points along world +x.
    EXPECT_NEAR(phys->position[0], at[0] + place[0] * ZkMath_Cos(h) + place[2] * ZkMath_Sin(h), 1e-3f);
    EXPECT_NEAR(phys->position[1], at[1] + place[1], 1e-3f);
    EXPECT_NEAR(phys->position[2], at[2] + place[2] * ZkMath_Cos(h) - place[0] * ZkMath_Sin(h), 1e-3f);
}

TEST_F(BallRecord, NoContactTimeRunsDownAndEndsWhenAPlayerHoldsTheBall)
{
    Put(0.0f, 300.0f, 0.0f);
    ball->noContactTime = 0.5f;
    Phy_UpdateBall(0);
    EXPECT_NEAR(ball->noContactTime, 0.5f - g_SimFrameDt, 1e-6f);
    // Less time is left than the frame takes, and the countdown stops at zero instead of going
    // negative.
    ball->noContactTime = 0.01f;
    Phy_UpdateBall(0);
    EXPECT_FLOAT_EQ(ball->noContactTime, 0.0f);
    ball->noContactTime = 0.5f;
    Sim_AttachBall(ball, Team(g_HomeTeam)[0]);
    Phy_UpdateBall(1);
    EXPECT_FLOAT_EQ(ball->noContactTime, 0.0f);
}

TEST_F(BallRecord, ABallDroppedFromThreeMetresBouncesAtFourFifthsUntilItRollsAndStops)
{
    Put(0.0f, 300.0f, 0.0f);
    std::vector<float> ratios;
    int floors = 0;
    for (int i = 0; i < 120 * 20 && ball->state != kBallStateFree; ++i) {
        // The state before the step is copied because the impact happens somewhere inside the
        // step, where neither speed nor height is recorded.
        const BallPhysics before = *phys;
        Phy_StepBall(ball, 1, 0);
        if (Count(kEvFloor) == floors)
            continue;
        floors = Count(kEvFloor);
        // A floor contact that ends the loose state is not a full bounce and would spoil the
        // ratios.
        if (ball->state != kBallStateLoose)
            continue;
        // Speeds at the floor from the energy before and after the step.
        const float g = 975.36f;
        // v² + 2gh stays constant in flight, so the speed at floor level follows from any point of
        // the arc. The first fall of 287.9 cm arrives at about 749 cm/s and should leave at about
        // 600.
        const float in = std::sqrt(before.velocity[1] * before.velocity[1] + 2.0f * g * (before.position[1] - 12.065f));
        const float out = std::sqrt(phys->velocity[1] * phys->velocity[1] + 2.0f * g * (phys->position[1] - 12.065f));
        ratios.push_back(out / in);
    }
    ASSERT_GE(ratios.size(), 10u);
    for (float r : ratios)
        EXPECT_NEAR(r, 0.8f, 0.002f);
    EXPECT_EQ(Count(kEvRest), 1);
    EXPECT_EQ(ball->state, kBallStateFree);
    EXPECT_FLOAT_EQ(phys->position[1], 12.065f);
    EXPECT_FLOAT_EQ(phys->velocity[1], 0.0f);
    EXPECT_EQ(Count(kEvOutOfBounds), 0);
}

TEST_F(BallRecord, ASlowRollingBallStopsInTheSameStep)
{
    Put(0.0f, 12.065f, 0.0f, 4.0f, 0.0f, 0.0f, kBallStateRolling);
    // 0.1 rad/s of backspin against the roll.
    Spin(0.0f, 0.0f, 1043.0f);
    Phy_StepBall(ball, 1, 0);
    EXPECT_EQ(ball->state, kBallStateFree);
    // The first step has to free the ball; the speed is checked after one more.
    Phy_StepBall(ball, 1, 0);
    EXPECT_FLOAT_EQ(phys->velocity[0], 0.0f);
}

TEST_F(BallRecord, ARollingBallSlowsAndComesToRest)
{
    Put(0.0f, 12.065f, 0.0f, 300.0f, 0.0f, 0.0f, kBallStateRolling);
    // Rolling without slipping needs v / r = 300 / 12.065, about 24.9 rad/s, and travel toward +x
    // means negative spin about z.
    Spin(0.0f, 0.0f, -int(300.0f / 12.065f * kBallRadiansToAngle / 1.0f));
    const int steps = StepUntil([&] { return ball->state == kBallStateFree; });
    EXPECT_LT(steps, 120 * 20);
    EXPECT_GT(phys->position[0], 0.0f);
    EXPECT_FLOAT_EQ(phys->position[1], 12.065f);
}

TEST_F(BallRecord, AFreeBallStopsAtTheArenaWallsOnceAStep)
{
    Put(859.9f, 12.065f, 0.0f, 100.0f, 0.0f, 0.0f, kBallStateRolling);
    Phy_StepBall(ball, 1, 0);
    EXPECT_FLOAT_EQ(phys->position[0], 859.536f);
    EXPECT_FLOAT_EQ(phys->velocity[0], 0.0f);
    EXPECT_FLOAT_EQ(phys->bodyPosition[0], 8.59536f);
    EXPECT_FLOAT_EQ(phys->bodyVelocity[0], 0.0f);
    // Outside the lines on the floor, and at the wall.
    EXPECT_EQ(Count(kEvOutOfBounds), 2);
    // The ball now rests exactly at the wall with no outward speed, so only the event for lying
    // outside the lines repeats.
    g_BallEvents.clear();
    Phy_StepBall(ball, 1, 0);
    EXPECT_EQ(Count(kEvOutOfBounds), 1);

    struct Case {
        float x, z, vx, vz;
        float wantX, wantZ;
    } cases[] = {
        {-859.9f, 0.0f, -50.0f, 0.0f, -859.536f, 0.0f},
        {0.0f, 1607.9f, 0.0f, 50.0f, 0.0f, 1607.82f},
        {0.0f, -1607.9f, 0.0f, -50.0f, 0.0f, -1607.82f},
    };
    for (const Case& c : cases) {
        Put(c.x, 12.065f, c.z, c.vx, 0.0f, c.vz, kBallStateRolling);
        Phy_StepBall(ball, 1, 0);
        EXPECT_FLOAT_EQ(phys->position[0], c.wantX);
        EXPECT_FLOAT_EQ(phys->position[2], c.wantZ);
    }
}

TEST_F(BallRecord, AHeldBallOnTheFloorOutsideTheCourtIsOutOfBounds)
{
    // A holder whose hands do not place the ball.
    SimEntity holder{};
    holder.type = kSimEntityReferee;
    Put(780.0f, 13.0f, 0.0f, 0.0f, 0.0f, 0.0f, kBallStateHeld);
    ball->holder = &holder;
    Phy_StepBall(ball, 1, 0);
    EXPECT_EQ(Count(kEvOutOfBounds), 1);
    // No wall holds a held ball.
    Put(900.0f, 100.0f, 0.0f, 0.0f, 0.0f, 0.0f, kBallStateHeld);
    Phy_StepBall(ball, 1, 0);
    EXPECT_FLOAT_EQ(phys->position[0], 900.0f);
    // The holder is a local of this test, so the ball must let go of it before it goes out of
    // scope.
    ball->holder = nullptr;
    g_BallEvents.clear();
    Put(780.0f, 13.3f, 0.0f, 0.0f, 0.0f, 0.0f, kBallStateFree);
    Phy_StepBall(ball, 1, 0);
    EXPECT_EQ(Count(kEvOutOfBounds), 0);
}

TEST_F(BallRecord, ABallWedgedBetweenRimAndBoardIsKickedOncePerFlight)
{
    Put(-50.0f, 400.0f, 0.0f);
    // The rim count is one above 64, the value for which the last check expects the ball not to be
    // stuck.
    ball->contacts.rimCount = 65;
    ball->contacts.boardCount = 17;
    Phy_StepBall(ball, 1, 0);
    EXPECT_EQ(ball->stuckKicked, 1);
    EXPECT_NEAR(phys->bodyVelocity[0], -1.0f, 1e-4f);
    Phy_StepBall(ball, 1, 0);
    EXPECT_NEAR(phys->bodyVelocity[0], -1.0f, 1e-4f);
    ball->contacts.rimCount = 64;
    EXPECT_EQ(Phy_IsBallStuck(ball), 0);
}

TEST_F(BallRecord, StoppingTheBallLeavesItsMomentum)
{
    Put(0.0f, 300.0f, 0.0f, 100.0f, 0.0f, 0.0f);
    Phy_StopBall(ball);
    EXPECT_FLOAT_EQ(phys->velocity[0], 0.0f);
    EXPECT_FLOAT_EQ(phys->bodyVelocity[0], 0.0f);
    // Only the velocities are cleared: 1 m/s times 0.6237 kg is still there, so zero velocity does
    // not imply zero momentum here.
    EXPECT_FLOAT_EQ(phys->momentum[0], 0.6237f);
}

// Two runs of the same shot give the same path to the last bit.
TEST_F(BallRecord, TwoRunsGiveBitIdenticalPaths)
{
    auto run = [&] {
        Put(150.0f, 240.0f, 700.0f, 0.0f, 0.0f, 0.0f, kBallStateShot);
        // The clock, contact counts and kick flag outlive a flight, so each run resets them to
        // start from equal conditions.
        ball->timeBase = 0.0f;
        ball->contacts = BallContactRecord{};
        ball->stuckKicked = 0;
        const float from[3] = {1.5f, 2.4f, 7.0f};
        // The target lies 15 cm beyond the basket's centre and 2 cm to the side, so the shot
        // strikes the rim and the comparison covers collisions as well as free flight.
        const float to[3] = {0.02f, 3.04165f, 12.7254f + 0.15f};
        float t = 0.0f;
        Phy_LaunchOnArc(phys, &t, 45.0f, from, to);
        std::vector<BallPhysics> path;
        for (int i = 0; i < 120 * 6; ++i) {
            Phy_StepBall(ball, 1, 0);
            path.push_back(*phys);
        }
        return path;
    };
    const std::vector<BallPhysics> a = run();
    const std::vector<BallPhysics> b = run();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(BallPhysics)), 0);
    EXPECT_GT(Count(kEvRim), 0);
}

} // namespace
