/*
 * Checks how a player's joints, stance and animation become a footprint on the floor, and how fast
 * the smoothed values follow. Measurement tests place joints by hand, call Bhv_UpdateBodyExtent
 * and read the target fields of the AiRecord. Smoothing tests skip the joints: they write current
 * values and targets directly, then run Bhv_FinishBodyExtent or Bhv_SmoothBodyExtent. The last
 * test runs a simulation step and checks the results for the whole court.
 */
#include <gtest/gtest.h>

#include "Game/anim/AnimTypes.h"
#include "behaviours/court_fixture.h"

namespace {

constexpr uint32_t kAnimCatchLow = 1u << 13;
constexpr uint32_t kAnimAirborne = 1u << 19;
constexpr uint32_t kAnimReaction = 1u << 22;

class BodyExtent : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        p = away[2];
        a = Ai(p);
        p->ent.scale = 1.0f;
        Stand(p, 0.0f, 0.0f, 0);
        Anim_TimerAdvanceRoot(1.0f / 60.0f);
        // With the joints on one point they add no spread, so the 5 by 15 expected below comes
        // from the measurement's own margins and leans.
        AllJointsAt(0.0f, 0.0f);
    }

    void AllJointsAt(float x, float z)
    {
        for (int j = 0; j < kSimJointCount; ++j)
            Joint(j, x, z);
    }
    void Joint(int j, float x, float z)
    {
        // Elements 12 to 14 hold the joint's position in court coordinates, not relative to the
        // player, so whoever moves him must move his joints too.
        float* m = p->ent.joints[j].m;
        m[12] = x;
        m[13] = 50.0f;
        m[14] = z;
    }
    // Targets straight from a fresh footprint.
    void Measure()
    {
        // Small changes leave a target as it was, so an old value close to the new one would
        // survive unless cleared first.
        a->footHalfWidthTarget = a->footHalfLengthTarget = 0.0f;
        a->footCentre[0] = a->footCentre[2] = 0.0f;
        Bhv_UpdateBodyExtent(p);
    }
    // In his stance near the basket he defends.
    void Defending()
    {
        // Home is on offence and p plays for away, so the offence's Direction points to the basket
        // he defends.
        const float z = float(g_OffenseTeam->gameState->Direction) * 1000.0f;
        Stand(p, 0.0f, z, 0);
        AllJointsAt(0.0f, z);
        Con(p)->inputFlags |= kConInputFaceAway;
    }

    SimPlayer* p = nullptr;
    AiRecord* a = nullptr;
};

TEST_F(BodyExtent, TheHeadLeansForwardAndTheRootBack)
{
    struct Case {
        bool defending;
        // The centre is an offset from the player: 2.5 with a half-length of 17.5 reaches from -15
        // to 20. The defending case comes last because Defending() is not undone.
        float width, length, centreZ;
    } cases[] = {{false, 5.0f, 15.0f, 0.0f}, {true, 50.0f, 17.5f, 2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defending);
        if (c.defending)
            Defending();
        Measure();
        // The table sine makes the leans a hair long.
        EXPECT_NEAR(a->footHalfWidthTarget, c.width, 0.01f);
        EXPECT_NEAR(a->footHalfLengthTarget, c.length, 0.01f);
        EXPECT_NEAR(a->footCentreTarget[2], c.centreZ, 0.01f);
    }
}

TEST_F(BodyExtent, WhatThePlayerDoesWidensOrNarrowsTheFootprint)
{
    struct Case {
        const char* name;
        uint32_t flags;
        bool holds;
        int32_t secondAnim;
        float width, length;
    } cases[] = {
        {"arms out", 0, false, -1, 5.0f, 15.0f},
        {"a catch with the ball", kAnimCatchLow, true, -1, 5.0f, 22.5f},
        {"a reaction", kAnimReaction, false, -1, 5.0f, 18.75f},
        // In the air: at least a foot each way, and as long as wide.
        {"airborne", kAnimAirborne, false, -1, 30.48f, 30.48f},
        {"a spin move", 0, false, 1048, 10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning the whole word keeps one case's bits out of the next.
        p->ent.anim->properties = c.flags;
        p->ent.anim->chanB.anim = c.secondAnim < 0 ? nullptr : Anim_Ref(c.secondAnim);
        if (c.holds)
            GiveBall(p);
        else if (g_SimBall->holder == &p->ent)
            GiveBall(home[0]);
        Measure();
        // The table sine makes the leans a hair long.
        EXPECT_NEAR(a->footHalfWidthTarget, c.width, 0.01f);
        EXPECT_NEAR(a->footHalfLengthTarget, c.length, 0.01f);
    }
}

TEST_F(BodyExtent, FreeThrowsUseTheRootAndTwoJointsAlone)
{
    g_SimGameState = kGameStateFreeThrows;
    // Joints 14 and 28 are decoys: if they counted, the half-width would be in the hundreds
    // instead of 20 + 5.
    Joint(14, 500.0f, 0.0f);
    Joint(28, -500.0f, 0.0f);
    Joint(23, 10.0f, 20.0f);
    Joint(16, -10.0f, -20.0f);
    Measure();
    // Both start from the larger of the two; 5 across.
    EXPECT_NEAR(a->footHalfWidthTarget, 25.0f, 0.01f);
    EXPECT_NEAR(a->footHalfLengthTarget, 20.0f, 0.01f);
    // A defender near his basket still spreads 50 across.
    Defending();
    const float z = PosOf(p->ent)[2];
    // Defending() has put all joints back on one point, so the two that count are spread again
    // around his new z, giving 20 + 50.
    Joint(23, 10.0f, z + 20.0f);
    Joint(16, -10.0f, z - 20.0f);
    Measure();
    EXPECT_NEAR(a->footHalfWidthTarget, 70.0f, 0.01f);
}

TEST_F(BodyExtent, SmallChangesLeaveTheTargetsAlone)
{
    Measure();
    ASSERT_NEAR(a->footHalfWidthTarget, 5.0f, 0.01f);
    Joint(23, 1.5f, 0.0f);
    Joint(16, -1.5f, 0.0f);
    const float before = a->footHalfWidthTarget;
    // Called directly because Measure() would clear the target being compared. Here 1.5 + 5 = 6.5
    // is too close to 5 to be taken, while 3 + 5 = 8 below is accepted.
    Bhv_UpdateBodyExtent(p);
    EXPECT_EQ(a->footHalfWidthTarget, before);
    Joint(23, 3.0f, 0.0f);
    Joint(16, -3.0f, 0.0f);
    Bhv_UpdateBodyExtent(p);
    EXPECT_NEAR(a->footHalfWidthTarget, 8.0f, 0.01f);
}

TEST_F(BodyExtent, TheFootprintFollowsItsTargetsAtLimitedRates)
{
    const float dt = g_SimFrameDt;
    // Each gap is wider than one frame's step, so the rate decides the result: growth at 50 per
    // second, shrinking at 125, the centre at 75.
    a->footHalfWidth = 10.0f;
    a->footHalfWidthTarget = 100.0f;
    a->footHalfLength = 50.0f;
    a->footHalfLengthTarget = 0.0f;
    a->footCentre[0] = 0.0f;
    a->footCentreTarget[0] = 10.0f;
    Bhv_FinishBodyExtent(a, p);
    EXPECT_FLOAT_EQ(a->footHalfWidth, 10.0f + 50.0f * dt);
    EXPECT_FLOAT_EQ(a->footHalfLength, 50.0f - 125.0f * dt);
    EXPECT_FLOAT_EQ(a->footCentre[0], 75.0f * dt);
    EXPECT_FLOAT_EQ(a->footCentreVelocity[0], 75.0f);
    // Longer than wide: a circle of the half-length.
    a->footHalfWidth = a->footHalfWidthTarget = 10.0f;
    a->footHalfLength = a->footHalfLengthTarget = 20.0f;
    Bhv_FinishBodyExtent(a, p);
    // This is 0 although footCentre[0] has moved, so the capsule is laid out relative to the foot
    // centre.
    EXPECT_EQ(a->capsule.endA[0], 0.0f);
    EXPECT_EQ(a->capsule.radius, 20.0f);
    EXPECT_EQ(a->capsule.back[2], -20.0f);
    a->footHalfWidth = a->footHalfWidthTarget = 30.0f;
    a->footHalfLength = a->footHalfLengthTarget = 10.0f;
    Bhv_FinishBodyExtent(a, p);
    // Wider than long: the ends sit at 30 - 10 = 20 and the half-length rounds them off, reaching
    // 30 in all.
    EXPECT_EQ(a->capsule.endA[0], 20.0f);
    EXPECT_EQ(a->capsule.endB[0], -20.0f);
    EXPECT_EQ(a->capsule.front[1], -20.0f);
    EXPECT_EQ(a->capsule.front[2], 10.0f);
}

TEST_F(BodyExtent, TheBodyRadiusAndOffsetFollowTheirTargets)
{
    const float dt = g_SimFrameDt;
    a->bodyRadius = 50.0f;
    a->bodyRadiusTarget = 100.0f;
    a->bodyOffset[2] = 0.0f;
    a->bodyOffsetTarget[2] = -10.0f;
    Bhv_SmoothBodyExtent(a);
    EXPECT_FLOAT_EQ(a->bodyRadius, 50.0f + 50.0f * dt);
    EXPECT_FLOAT_EQ(a->bodyOffset[2], -25.0f * dt);
    a->bodyRadiusTarget = 0.0f;
    // The first call already moved the radius, so the shrink, at a quarter of the growth rate, is
    // measured from here.
    const float r = a->bodyRadius;
    Bhv_SmoothBodyExtent(a);
    EXPECT_FLOAT_EQ(a->bodyRadius, r - 12.5f * dt);
}

TEST_F(BodyExtent, TheCollisionStepMeasuresEveryPlayer)
{
    // Cleared first, so a positive target afterwards must come from this step.
    for (SimPlayer* q : Players())
        q->ent.ai->footHalfWidthTarget = 0.0f;
    Step();
    for (SimPlayer* q : Players()) {
        EXPECT_GT(q->ent.ai->footHalfWidthTarget, 0.0f);
        EXPECT_FLOAT_EQ(q->ent.ai->secondAvoidRadius, q->ent.ai->capsule.endA[0] + q->ent.ai->capsule.radius);
    }
}

} // namespace
