/*
 * Checks where a held ball goes in one physics step: in the hands the move's state flags select,
 * on the ball track of a carry animation, or circling the holder under a carry lock. The fixture
 * stands one holder on the court and builds his joint matrices. Each step then writes its result
 * to a separate BallPhysics, so a test that chains steps must copy that result back into g_SimBall
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Game/physics/Ball.h"
#include "Game/physics/HeldBall.h"
#include "Game/physics/Physics.h"
#include "moves/shot_fixture.h"

namespace {

class HeldBall : public ShotGame {
protected:
    void SetUp() override
    {
        ShotGame::SetUp();
        Alone(120.0f, -300.0f);
        Anim_SetFacing(S(), 0x2000);
        // Must follow the placing and the turn, since Hand() reads these matrices as world
        // transforms.
        Mvs_BuildJointMatrices();
        // The lock is global, so one left active by an earlier test would otherwise carry over.
        g_HeldBallCarryLock = HeldBallCarryLock{};
    }

    // The hand point of a joint in world space.
    void Hand(int joint, float* out)
    {
        const ZkMatrix& m = S()->joints[joint];
        // The offset is in the joint's own space, its x mirrored between joint 28 and the other
        // hand.
        const float p[3] = {joint == 28 ? 3.175f : -3.175f, -11.5062f, -0.635f};
        for (int i = 0; i < 3; ++i)
            out[i] = p[0] * m.m[i] + p[1] * m.m[4 + i] + p[2] * m.m[8 + i] + m.m[12 + i];
    }

    // One held-ball step; the ball's new place.
    void StepHeld(BallPhysics* next, float length = kBallStepTime)
    {
        *next = *g_SimBall->physics;
        Phy_UpdateHeldBall(g_SimBall, next, &length, 0);
    }
};

TEST_F(HeldBall, TheBallSitsInTheHandsTheMoveNames)
{
    float right[3], left[3];
    Hand(28, right);
    Hand(21, left);
    const struct {
        uint64_t bits;
        float expect[3];
    } cases[] = {
        {kStateBallLeft | kStateBallRight,
         {0.5f * (right[0] + left[0]), 0.5f * (right[1] + left[1]), 0.5f * (right[2] + left[2])}},
        {kStateBallLeft, {right[0], right[1], right[2]}},
        {kStateBallRight, {left[0], left[1], left[2]}},
    };
    for (const auto& c : cases) {
        // Both bits are cleared first so that the previous case's hand does not linger.
        // kStateBallLeft alone expects the joint 28 point, kStateBallRight alone the joint 21
        // point, and both together their midpoint.
        S()->move->stateFlags = (S()->move->stateFlags & ~(kStateBallLeft | kStateBallRight)) | c.bits;
        BallPhysics next;
        StepHeld(&next);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(next.position[i], c.expect[i], 0.05f) << c.bits << " " << i;
        EXPECT_NEAR(next.bodyPosition[0], next.position[0] * 0.01f, 1e-5f);
    }
}

TEST_F(HeldBall, TheVelocityIsTheStepsDisplacement)
{
    BallPhysics next;
    StepHeld(&next);
    // Reading the old place after the step works only because the step leaves g_SimBall's own
    // physics unchanged.
    const float before[3] = {g_SimBall->physics->position[0], g_SimBall->physics->position[1],
                             g_SimBall->physics->position[2]};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(next.velocity[i], (next.position[i] - before[i]) / kBallStepTime, 1e-2f);
    // Predict mode leaves the held ball alone.
    BallPhysics predicted = *g_SimBall->physics;
    float length = kBallStepTime;
    Phy_UpdateHeldBall(g_SimBall, &predicted, &length, 1);
    EXPECT_FLOAT_EQ(predicted.position[0], before[0]);
}

TEST_F(HeldBall, ABallTrackPlacesTheBallByTheHoldersScaleAndFacing)
{
    Anim_StartDirect(S(), Anim_Ref(shot_test::kCarryAnim), 1, 1, 0.5f, 1.0f);
    // The track counts while the body follows no recorded animation.
    S()->body->recordedAnim = 0;
    float place[3], q[4];
    Phy_GetHeldBallPlacement(S(), place, q, 0.5f);
    const float s = S()->scale;
    // The expected place is relative to the holder: neither his court position nor his eighth turn
    // enters it, only his scale.
    EXPECT_NEAR(place[0], 15.0f * s, 0.5f);
    EXPECT_NEAR(place[1], 110.0f * s, 0.5f);
    EXPECT_NEAR(place[2], 25.0f * s, 0.5f);
}

TEST_F(HeldBall, WithNoBlendTheCarryLockKeepsTheBallCirclingAtItsHeight)
{
    Anim_StartDirect(S(), Anim_Ref(shot_test::kCarryAnim), 1, 1, 0.5f, 1.0f);
    S()->body->recordedAnim = 0;
    S()->anim->chanA.blendWeight = 0.0f;
    const float* body = S()->body->position;
    // Level with him in z and 40 to the side in x, so the radius to keep is exactly 40.
    float start[3] = {body[0] + 40.0f, 120.0f, body[2]};
    Phy_PlaceBall(g_SimBall->physics, start);
    BallPhysics next;
    StepHeld(&next);
    EXPECT_EQ(g_HeldBallCarryLock.active, 1);
    EXPECT_NEAR(next.position[1], 120.0f, 1e-3f);
    EXPECT_NEAR(std::hypot(next.position[0] - body[0], next.position[2] - body[2]), 40.0f, 0.01f);
    // He turns a quarter: the ball goes round with him at the same height.
    Anim_SetFacing(S(), int32_t(Anim_GetFacing(S())) + 0x4000);
    *g_SimBall->physics = next;
    StepHeld(&next);
    EXPECT_NEAR(next.position[1], 120.0f, 1e-3f);
    // A quarter turn takes the offset (40, 0) to (0, 40) or (0, -40); the test accepts either
    // side.
    EXPECT_NEAR(next.position[0] - body[0], 0.0f, 0.05f);
    EXPECT_NEAR(std::fabs(next.position[2] - body[2]), 40.0f, 0.05f);
    // With the full blend weight it follows the animation's point.
    S()->anim->chanA.blendWeight = 1.0f;
    // This step starts again from the first step's result, as the turned place was never copied
    // back.
    StepHeld(&next);
    EXPECT_GT(std::fabs(next.position[1] - 120.0f), 1.0f);
    // In a free-throw move the lock does not apply.
    Mvs_SwitchMove(S(), &g_FreeThrowShotMove);
    Anim_StartDirect(S(), Anim_Ref(shot_test::kCarryAnim), 1, 1, 0.5f, 1.0f);
    StepHeld(&next);
    EXPECT_EQ(g_HeldBallCarryLock.active, 0);
}

} // namespace
