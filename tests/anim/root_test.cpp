#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "anim/anim_fixture.h"
#include "Game/sim/SimTimer.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

AnimMotionModifier Reset()
{
    AnimMotionModifier m{};
    m.clock = 0.0f;
    Anim_ResetMotionModifier(&m);
    return m;
}

TEST(MotionModifier, AtItsResetValuesTheRootMotionPassesThrough)
{
    AnimMotionModifier m = Reset();
    AnimRootSample r = {3.0f, 4.0f, 5.0f, 0.1f, 100};
    EXPECT_EQ(Anim_ApplyMotionModifier(&m, &r), 0);
    EXPECT_FLOAT_EQ(r.x, 3.0f);
    EXPECT_FLOAT_EQ(r.y, 4.0f);
    EXPECT_FLOAT_EQ(r.z, 5.0f);
    EXPECT_EQ(r.yaw, 100);
    EXPECT_FLOAT_EQ(m.clock, 0.1f);
    EXPECT_EQ(m.bumpStart, kInf);
    EXPECT_EQ(m.bumpEnd, -kInf);
}

TEST(MotionModifier, ScalesDriftsAndYawBendTheStep)
{
    AnimMotionModifier m = Reset();
    m.xScale = 2.0f;
    m.xDrift = 10.0f;
    m.zScale = 0.5f;
    m.zDrift = -20.0f;
    m.yawScale = 1.5f;
    m.yawRate = 100.0f;
    m.heightScale = 2.0f;
    m.heightRate = 30.0f;
    AnimRootSample r = {3.0f, 4.0f, 8.0f, 0.1f, 101};
    // (1.5 - 1) x 101 + 100 x 0.1 = 60.5, rounded half away from zero.
    EXPECT_EQ(Anim_ApplyMotionModifier(&m, &r), 61);
    EXPECT_FLOAT_EQ(r.x, 7.0f);
    EXPECT_FLOAT_EQ(r.z, 2.0f);
    EXPECT_FLOAT_EQ(r.y, 4.0f * 2.0f + 3.0f);
    r = {0.0f, 0.0f, 0.0f, 0.1f, -101};
    m.yawRate = -100.0f;
    EXPECT_EQ(Anim_ApplyMotionModifier(&m, &r), -61);
}

TEST(MotionModifier, ABumpRisesToItsPeakAndFallsAgain)
{
    struct Case {
        float clock;
        float offset;
    } cases[] = {{0.5f, 0.0f}, {1.5f, 5.0f}, {2.0f, 10.0f}, {2.5f, 5.0f}, {3.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        AnimMotionModifier m = Reset();
        m.bumpStart = 1.0f;
        m.bumpPeak = 2.0f;
        m.bumpEnd = 3.0f;
        m.bumpHeight = 10.0f;
        AnimRootSample r = {0.0f, 1.0f, 0.0f, c.clock, 0};
        Anim_ApplyMotionModifier(&m, &r);
        EXPECT_NEAR(m.heightOffset, c.offset, 1e-5f);
        EXPECT_NEAR(r.y, 1.0f + c.offset, 1e-5f);
    }
    // A window that starts after it ends never applies.
    AnimMotionModifier m = Reset();
    m.bumpStart = 3.0f;
    m.bumpPeak = 2.0f;
    m.bumpEnd = 1.0f;
    m.bumpHeight = 10.0f;
    m.heightOffset = 4.0f;
    AnimRootSample r = {0.0f, 0.0f, 0.0f, 2.0f, 0};
    Anim_ApplyMotionModifier(&m, &r);
    EXPECT_EQ(m.heightOffset, 4.0f);
    // A bump without a rising side is at its peak from the start.
    m = Reset();
    m.bumpStart = m.bumpPeak = 1.0f;
    m.bumpEnd = 1.0f;
    m.bumpHeight = 7.0f;
    r = {0.0f, 0.0f, 0.0f, 1.0f, 0};
    Anim_ApplyMotionModifier(&m, &r);
    EXPECT_EQ(m.heightOffset, 7.0f);
}

class RootMotion : public AnimFixture {
protected:
    void SetUp() override
    {
        AnimFixture::SetUp();
        // 110: the root 100 cm forward in a second; 111: it carries its yaw,
        // which starts at 0x1000; 112: the yaw starts at 0x800.
        KAnimClip walk = StillClip(11, 10.0f);
        for (int i = 0; i < 11; ++i)
            walk.root[size_t(i)] = {0.0f, 2.0f, 10.0f * float(i), 0};
        Add(110, walk);
        KAnimClip carry = StillClip(2, 10.0f, kKAnimCarriesYaw);
        carry.root = {{0, 0, 0, 0x1000}, {0, 0, 0, 0x1000}};
        Add(111, carry);
        KAnimClip turned = StillClip(2, 10.0f);
        turned.root = {{0, 0, 0, 0x800}, {0, 0, 0, 0x800}};
        Add(112, turned);
        turned.flags = kKAnimCarriesYaw;
        Add(113, turned);
        // 115: turns a sixteenth of a turn to the left over its second.
        KAnimClip turn = StillClip(11, 10.0f);
        for (int i = 0; i < 11; ++i)
            turn.root[size_t(i)] = {0.0f, 0.0f, 0.0f, 0x1000 * i / 10};
        Add(115, turn);
        // 114: walks as 110 does, the ball 100 cm up and 20 cm ahead.
        KAnimClip hold = walk;
        for (KAnimRootKey& k : hold.root)
            k.y = 0.0f;
        hold.ballTrack.assign(11, KAnimBallKey{{1, 0, 0, 0}, 0.0f, 100.0f, 20.0f});
        Add(114, hold);
        Load();
        ent.Init(0);
    }
    TestEntity ent;
};

TEST_F(RootMotion, TheRootStepMovesAndTurnsTheBodyAtTheEntitysSize)
{
    ent.e.scale = 2.0f;
    ent.body.facing = 10;
    ent.body.position[0] = 1.0f;
    AnimRootSample r = {1.0f, 5.0f, 2.0f, 0.1f, 100};
    Anim_ApplyRootMotion(&ent.e, &r);
    EXPECT_FLOAT_EQ(ent.body.position[0], 3.0f);
    EXPECT_FLOAT_EQ(ent.body.position[1], 10.0f);
    EXPECT_FLOAT_EQ(ent.body.position[2], 4.0f);
    EXPECT_EQ(ent.body.facing, 110);
    EXPECT_EQ(ent.e.anim->heading, 0u);
    // An extra yaw of the modifier turns the animation heading as well.
    ent.body.motion.yawRate = 1000.0f;
    r = {0.0f, 0.0f, 0.0f, 0.1f, 0xFFFF};
    Anim_ApplyRootMotion(&ent.e, &r);
    EXPECT_EQ(ent.body.facing, (110 + 0xFFFF + 100) & 0xFFFF);
    EXPECT_EQ(ent.e.anim->heading, 100u);
    EXPECT_FLOAT_EQ(ent.e.anim->headingSin, ZkMath_Sin(100));
}

TEST_F(RootMotion, TheFacingIsTheMovesTheBodysOrTheAnimationHeading)
{
    Anim_SetHeading(ent.e.anim, 0x100);
    ent.body.facing = 0x200;
    ent.move.heldHeading = 0x300;
    EXPECT_EQ(Anim_GetFacing(&ent.e), 0x100);
    Anim_SetChannels(ent.e.anim, Anim_Ref(111), 0, 1, 0.0f, 1.0f);
    EXPECT_EQ(Anim_GetFacing(&ent.e), 0x200);
    ent.move.moveFlags |= kMoveFlagHeadingHeld;
    EXPECT_EQ(Anim_GetFacing(&ent.e), 0x300);
    ent.move.moveFlags = 0;
    Anim_SetChannels(ent.e.anim, Anim_Ref(110), 1, 1, 0.0f, 1.0f);

    // Turning to the facing it has changes nothing.
    Anim_SetFacing(&ent.e, 0x100);
    EXPECT_EQ(ent.e.anim->heading, 0x100u);
    EXPECT_EQ(ent.body.facing, 0x200);
    EXPECT_EQ(ent.move.heldHeading, 0x300);
    // Every heading turns by the same amount; the turning heading is the angle.
    Anim_SetFacing(&ent.e, -0x100);
    EXPECT_EQ(ent.e.anim->heading, 0xFF00u);
    EXPECT_EQ(ent.body.facing, 0x0);
    EXPECT_EQ(ent.move.heldHeading, 0x100);
    EXPECT_EQ(ent.move.heading, 0xFF00);
    EXPECT_FLOAT_EQ(ent.e.anim->headingCos, ZkMath_Cos(0xFF00));
    EXPECT_EQ(Anim_GetFacing(&ent.e), 0xFF00);
}

TEST_F(RootMotion, StartingTheLegsHandsTheHeadingOver)
{
    Anim_SetFacing(&ent.e, 0x2000);
    // Plain: the body faces the animation heading plus the new root yaw.
    Anim_Start(&ent.e, Anim_Ref(112), 1, 1, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(ent.body.facing, 0x2800);
    EXPECT_EQ(ent.e.anim->heading, 0x2000u);
    // After an animation that carried its yaw, the headings take the body's.
    Anim_StartDirect(&ent.e, Anim_Ref(111), 1, 1, 0.0f, 1.0f);
    EXPECT_EQ(ent.body.facing, 0x3000);
    ent.body.facing = 0x3100;
    Anim_Start(&ent.e, Anim_Ref(112), 1, 1, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(ent.e.anim->heading, 0x3100u);
    EXPECT_EQ(ent.move.heldHeading, 0x3100);
    EXPECT_EQ(ent.move.heading, 0x3100);
    EXPECT_EQ(ent.body.facing, 0x3900);
    // A held facing rules: an animation carrying its yaw starts from it.
    ent.move.moveFlags |= kMoveFlagHeadingHeld;
    ent.move.heldHeading = 0x1000;
    Anim_Start(&ent.e, Anim_Ref(113), 1, 1, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(ent.e.anim->heading, 0x1000u);
    EXPECT_EQ(ent.body.facing, 0x1800);
    // Starting only the upper body hands nothing over.
    ent.body.facing = 0x4444;
    Anim_Start(&ent.e, Anim_Ref(112), 1, 0, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(ent.body.facing, 0x4444);
}

TEST_F(RootMotion, TheLayerMovesTheEntityAlongItsHeading)
{
    Anim_SetFacing(&ent.e, 0x4000);   // along +x
    Anim_StartDirect(&ent.e, Anim_Ref(110), 1, 1, 0.0f, 1.0f);
    EXPECT_EQ(ent.body.facing, 0x4000);
    for (int i = 0; i < 4; ++i)
        Anim_AdvanceState(ent.e.anim, &ent.e, Anim_ApplyRootMotion, nullptr, 0.25f);
    EXPECT_NEAR(ent.body.position[0], 100.0f, 0.05f);
    EXPECT_NEAR(ent.body.position[2], 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(ent.body.position[1], 2.0f);
    EXPECT_EQ(ent.body.facing, 0x4000);
    // Placing the entity keeps it on the root's height at its size.
    ent.e.scale = 1.5f;
    Anim_SetEntityPosition(&ent.e, 7.0f, 8.0f);
    EXPECT_FLOAT_EQ(ent.body.position[0], 7.0f);
    EXPECT_FLOAT_EQ(ent.body.position[1], 3.0f);
    EXPECT_FLOAT_EQ(ent.body.position[2], 8.0f);
}

TEST_F(RootMotion, TheLayerTurnsTheBodyByTheRootYaw)
{
    Anim_SetFacing(&ent.e, 0x2000);
    Anim_StartDirect(&ent.e, Anim_Ref(115), 1, 1, 0.0f, 1.0f);
    for (int i = 0; i < 10; ++i)
        Anim_AdvanceState(ent.e.anim, &ent.e, Anim_ApplyRootMotion, nullptr, 0.1f);
    // The stored yaw is in eighths: 0x1000 x i / 10 rounds to a multiple of 8.
    EXPECT_NEAR(ent.body.facing, 0x3000, 8);
    // The frame the root motion is read in stays; the facing is the body's
    // only for an animation that carries its yaw.
    EXPECT_EQ(ent.e.anim->heading, 0x2000u);
    EXPECT_EQ(Anim_GetFacing(&ent.e), 0x2000);
}

TEST_F(RootMotion, TheBodyFacingAddsTheRootJointsYaw)
{
    ent.body.facing = 0x1000;
    // The root joint turned a quarter about y.
    ent.e.anim->poseJoints[0] = kanim_test::RotY(0x4000);
    EXPECT_NEAR(Anim_GetBodyFacing(&ent.e), 0x5000, 2);
    // Not wrapped: -z turned a quarter is -x, at -0x4000.
    const float back[3] = {0.0f, 0.0f, -1.0f};
    EXPECT_NEAR(Anim_GetDirectionHeading(&ent.e, back), 0x1000 - 0x4000, 2);
    const float forward[3] = {0.0f, 0.0f, 1.0f};
    Anim_AlignRootYaw(&ent.e, forward);
    EXPECT_NEAR(ent.body.facing, 0x5000, 2);
    // The world pose stays: the root lost the yaw the body gained.
    EXPECT_NEAR(Anim_GetBodyFacing(&ent.e), 0x5000, 4);
    EXPECT_NEAR(ent.e.anim->poseJoints[0].w, 1.0f, 1e-3f);
}

TEST_F(RootMotion, TheBallIsPredictedInTheWorld)
{
    ent.move.stateFlags = 0;
    float out[3] = {0, 0, 0};
    EXPECT_EQ(Anim_PredictBallPosition(&ent.e, out, 0.5f), 0);   // no ball hand
    ent.move.stateFlags = 2;
    Anim_SetFacing(&ent.e, 0x4000);
    Anim_StartDirect(&ent.e, Anim_Ref(114), 1, 1, 0.0f, 1.0f);
    ent.body.position[0] = 50.0f;
    g_SimTime = 10.0f;
    ASSERT_EQ(Anim_PredictBallPosition(&ent.e, out, 10.5f), 1);
    // Half a second on: 50 cm of root travel and the ball 20 cm ahead, along +x.
    EXPECT_NEAR(out[0], 50.0f + 50.0f + 20.0f, 0.05f);
    EXPECT_NEAR(out[1], 100.0f, 0.05f);
    EXPECT_NEAR(out[2], 0.0f, 0.05f);
    ASSERT_EQ(Anim_PredictBallPositionFor(&ent.e, Anim_Ref(114), out, 1.0f), 1);
    EXPECT_NEAR(out[0], 50.0f + 100.0f + 20.0f, 0.05f);
}

} // namespace
