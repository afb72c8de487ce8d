// The separation response: reach shapes pushed apart in at most 24 steps,
// the push shared between two players by the handler's share, what their
// constraint normals let them take and who must not move, the share from
// their motion, and the side steps around each other.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/physics/Collision.h"
#include "physics/collision_fixture.h"

namespace {

constexpr float kL = 15.24f;   // the fixed footprint: segment half-length and radius
constexpr float kR = 15.24f;

// The reach shape of the fixed footprint at (x, z) facing h.
ColReachShape Shape(float x, float z, int32_t h, float L = kL, float r = kR)
{
    ColReachShape s;
    auto place = [&](float* ox, float* oz, float lx, float lz) {
        Col_TurnByFacing(ox, oz, lx, lz, h);
        *ox += x;
        *oz += z;
    };
    place(&s.disc1[0], &s.disc1[1], L, 0.0f);
    place(&s.disc2[0], &s.disc2[1], -L, 0.0f);
    s.radius = r;
    place(&s.seg1[0], &s.seg1[2], L, r);
    place(&s.seg1[1], &s.seg1[3], -L, r);
    place(&s.seg2[0], &s.seg2[2], L, -r);
    place(&s.seg2[1], &s.seg2[3], -L, -r);
    return s;
}


// How deep the shapes still cut into each other: the next step's push.
float Penetration(const ColReachShape& a, const ColReachShape& b, int32_t ha, int32_t hb)
{
    ColAxes axesA, axesB;
    Col_GetAxes(&axesA, ha);
    Col_GetAxes(&axesB, hb);
    int state = 0;
    float x, z;
    if (!Col_SeparationStep(&x, &z, nullptr, nullptr, &state, &a, &b, &axesA, &axesB))
        return 0.0f;
    return std::sqrt(x * x + z * z);
}

class ColSeparation : public CollisionFixture {
protected:
    void SetUp() override
    {
        CollisionFixture::SetUp();
        a = &Team(g_HomeTeam)[0]->ent;
        b = &Team(g_AwayTeam)[0]->ent;
    }

    SimEntity* a = nullptr;
    SimEntity* b = nullptr;
};

TEST_F(ColSeparation, TwoHandsArePushedApartToTheirRadiiPlusTheSlack)
{
    // B's first hand 10 cm to the right of A's second one.
    const ColReachShape sa = Shape(0.0f, 0.0f, 0);
    const ColReachShape sb = Shape(-2.0f * kL - 10.0f, 0.0f, 0);
    float x, z;
    Col_SeparateReachShapes(&x, &z, nullptr, nullptr, &sa, &sb, a, b);
    ColReachShape moved = sb;
    Col_MoveReachShape(&moved, x, z);
    const float dx = moved.disc1[0] - sa.disc2[0];
    const float dz = moved.disc1[1] - sa.disc2[1];
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 2.0f * kR + 0.005f, 1e-3f);
    EXPECT_LT(x, 0.0f);
    EXPECT_NEAR(z, 0.0f, 1e-4f);
    EXPECT_EQ(Penetration(sa, moved, 0, 0), 0.0f);

    // Identical shapes (the same place, the same facing) are left as they are.
    Col_SeparateReachShapes(&x, &z, nullptr, nullptr, &sa, &sa, a, b);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(z, 0.0f);
}

TEST_F(ColSeparation, ASeparationStopsAfterTwentyFourSteps)
{
    // Crossed at nearly a right angle, 3 cm apart: the steps go on and on.
    const int32_t hb = 14336;
    Stand(a, 0.0f, 0.0f, 0);
    Stand(b, -3.0f, -3.0f, hb);
    const ColReachShape sa = Shape(0.0f, 0.0f, 0);
    const ColReachShape sb = Shape(-3.0f, -3.0f, hb);
    ColAxes axesA, axesB;
    Col_GetAxes(&axesA, 0);
    Col_GetAxes(&axesB, hb);
    ColReachShape stepped = sb;
    int state = 0;
    float total[2] = {0.0f, 0.0f};
    for (int i = 0; i < 24; ++i) {
        float x, z;
        ASSERT_EQ(Col_SeparationStep(&x, &z, nullptr, nullptr, &state, &sa, &stepped, &axesA, &axesB), 1) << i;
        Col_MoveReachShape(&stepped, x, z);
        total[0] += x;
        total[1] += z;
    }
    float x, z;
    ASSERT_EQ(Col_SeparationStep(&x, &z, nullptr, nullptr, &state, &sa, &stepped, &axesA, &axesB), 1);
    // The shapes built from the players give the same 24 steps and no more.
    float sx, sz;
    Col_SeparateReachShapes(&sx, &sz, nullptr, nullptr, nullptr, nullptr, a, b);
    EXPECT_NEAR(sx, total[0], 1e-3f);
    EXPECT_NEAR(sz, total[1], 1e-3f);
}

TEST_F(ColSeparation, TheShareSplitsThePushBetweenThePair)
{
    for (float share : {0.0f, 0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(share);
        Stand(a, 0.0f, 0.0f, 0);
        Stand(b, 0.0f, 20.0f, 0);
        a->ai->contactCount = 0;
        b->ai->contactCount = 0;
        float sx, sz;
        Col_SeparateReachShapes(&sx, &sz, nullptr, nullptr, nullptr, nullptr, a, b);
        ASSERT_GT(sz, 1.0f);
        Col_ResolvePair(a, b, 3, 3, kColPairReach, 0, share, 0.0f);
        EXPECT_NEAR(a->body->position[2], -sz * share, 1e-3f);
        EXPECT_NEAR(b->body->position[2], 20.0f + sz * (1.0f - share), 1e-3f);
        // Each gets the push direction as a normal it must not be pushed along.
        ASSERT_EQ(a->ai->contactCount, 1);
        ASSERT_EQ(b->ai->contactCount, 1);
        EXPECT_NEAR(a->ai->contactNormals[0][1], 1.0f, 1e-4f);
        EXPECT_NEAR(b->ai->contactNormals[0][1], -1.0f, 1e-4f);
        EXPECT_NEAR(Dist(a, b), 20.0f + sz, 1e-3f);
    }
    // Without the reach-shape flag nothing moves.
    Stand(a, 0.0f, 0.0f, 0);
    Stand(b, 0.0f, 20.0f, 0);
    Col_ResolvePair(a, b, 3, 3, kColPairCylinders | kColPairJoints, 0, 0.5f, 0.0f);
    EXPECT_EQ(a->body->position[2], 0.0f);
    EXPECT_EQ(b->body->position[2], 20.0f);
}

TEST_F(ColSeparation, APlayerPinnedByHisNormalsLeavesThePushToTheOther)
{
    Stand(a, 0.0f, 0.0f, 0);
    Stand(b, 0.0f, 20.0f, 0);
    float sx, sz;
    Col_SeparateReachShapes(&sx, &sz, nullptr, nullptr, nullptr, nullptr, a, b);
    // A was pushed back from behind already: he may not go further back.
    a->ai->contactCount = 1;
    a->ai->contactNormals[0][0] = 0.0f;
    a->ai->contactNormals[0][1] = -1.0f;
    b->ai->contactCount = 0;
    Col_ResolvePair(a, b, 3, 3, kColPairReach, 0, 0.5f, 0.0f);
    EXPECT_NEAR(a->body->position[2], 0.0f, 1e-4f);
    EXPECT_NEAR(b->body->position[2], 20.0f + sz, 1e-3f);
}

TEST_F(ColSeparation, ADunkingHolderNeverMoves)
{
    for (uint32_t bit : {13u, 14u, 29u, 17u}) {
        SCOPED_TRACE(bit);
        Stand(a, 0.0f, 0.0f, 0);
        Stand(b, 0.0f, 20.0f, 0);
        Sim_AttachBall(g_SimBall, PlayerOf(a));
        SetAnimFlags(a, 1u << bit);
        a->ai->contactCount = b->ai->contactCount = 0;
        float sx, sz;
        Col_SeparateReachShapes(&sx, &sz, nullptr, nullptr, nullptr, nullptr, a, b);
        Col_ResolvePair(a, b, 7, 3, kColPairReach, 0, 0.5f, 0.0f);
        EXPECT_EQ(a->body->position[2], 0.0f);
        EXPECT_NEAR(b->body->position[2], 20.0f + sz, 1e-3f);
        // As the second body too.
        Stand(b, 0.0f, 20.0f, 0);
        Col_ResolvePair(b, a, 3, 7, kColPairReach, 0, 0.5f, 0.0f);
        EXPECT_EQ(a->body->position[2], 0.0f);
        Sim_DetachBall(g_SimBall, kBallStateLoose);
        SetAnimFlags(a, 0);
    }
    // An airborne finish (bit 15) holds without the ball; when both are held, A moves.
    Stand(a, 0.0f, 0.0f, 0);
    Stand(b, 0.0f, 20.0f, 0);
    SetAnimFlags(a, 1u << 15);
    SetAnimFlags(b, 1u << 15);
    Col_ResolvePair(a, b, 7, 7, kColPairReach, 0, 0.5f, 0.0f);
    EXPECT_LT(a->body->position[2], -1.0f);
    EXPECT_EQ(b->body->position[2], 20.0f);
}

TEST_F(ColSeparation, TheConstraintNormalsStopAtTen)
{
    Stand(a, 0.0f, 0.0f, 0);
    a->ai->contactCount = 0;
    for (int i = 0; i < 12; ++i) {
        Stand(b, 0.0f, 20.0f, 0);
        b->ai->contactCount = 0;
        Col_ResolvePair(b, a, 3, 3, kColPairReach, 0, 1.0f, 0.0f);
    }
    EXPECT_EQ(a->ai->contactCount, 10);
    Col_TakeBackConstraint(a);
    EXPECT_EQ(a->ai->contactCount, 9);
    a->ai->contactCount = 0;
    Col_TakeBackConstraint(a);
    EXPECT_EQ(a->ai->contactCount, 0);
}

TEST_F(ColSeparation, TheShareFollowsWhoRunsIntoWhom)
{
    // B stands straight ahead of A: the push n points along +z.
    struct Case {
        float vA, vB;   // z speeds
        uint32_t animA = 0;
        bool aHolds = false;
        float share;
    };
    const Case cases[] = {
        {100.0f, -100.0f, 0, false, 0.5f},   // both into each other
        {300.0f, -100.0f, 0, false, 0.75f},
        {100.0f, 50.0f, 0, false, 1.0f},     // B runs away
        {100.0f, 2.0f, 0, false, 0.99f},
        {-50.0f, -100.0f, 0, false, 0.0f},   // A backs away
        {-2.0f, -100.0f, 0, false, 0.01f},
        {-50.0f, 50.0f, 0, false, 0.5f},     // both away
        {0.0f, 0.0f, 0, false, 0.5f},        // nobody moves
        // A holder backing away takes a fifth of it; moving slowly, three quarters.
        {-50.0f, -100.0f, 0, true, 0.0f},
        {-2.0f, -100.0f, 0, true, 0.01f},
        {50.0f, -50.0f, 1u << 4, true, 0.375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vA);
        SCOPED_TRACE(c.vB);
        Stand(a, 0.0f, 0.0f, 0);
        Stand(b, 0.0f, 20.0f, 0);
        if (c.aHolds)
            Sim_AttachBall(g_SimBall, PlayerOf(a));
        SetAnimFlags(a, c.animA);
        a->collision->motionPoint[2] = c.vA;
        b->collision->motionPoint[2] = c.vB;
        EXPECT_NEAR(Col_ComputeShare(a, b, 3, 3), c.share, 1e-5f);
        if (c.aHolds)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        SetAnimFlags(a, 0);
        a->collision->motionPoint[2] = b->collision->motionPoint[2] = 0.0f;
    }
    // A planted player on the move counts a tenth of his speed.
    Stand(a, 0.0f, 0.0f, 0);
    Stand(b, 0.0f, 20.0f, 0);
    SetAnimFlags(a, 1u << 4);
    a->collision->motionPoint[2] = 300.0f;
    b->collision->motionPoint[2] = -10.0f;
    EXPECT_NEAR(Col_ComputeShare(a, b, 1, 3), 0.75f, 1e-5f);
    EXPECT_NEAR(Col_ComputeShare(a, b, 2, 3), 300.0f / 310.0f, 1e-5f);
    // Apart, there is nothing to share: a half.
    Stand(b, 0.0f, 300.0f, 0);
    EXPECT_EQ(Col_ComputeShare(a, b, 1, 3), 0.5f);
}

TEST_F(ColSeparation, TheDesiredHeadingBlendsFromTheFacingAtLowSpeed)
{
    Stand(a, 0.0f, 0.0f, 1000);
    a->control->desiredHeading = 3000;
    for (const auto& [speed, heading] : {std::pair{0.0f, 1000}, {0.019f, 1000}, {0.06f, 2000}, {0.1f, 3000}, {1.0f, 3000}}) {
        a->control->desiredSpeed = speed;
        EXPECT_NEAR(Col_GetDesiredHeading(a), heading, 1) << speed;
    }
    a->control->desiredSpeed = 0.0f;
}

TEST_F(ColSeparation, SideStepsGoAroundByWhereTheOtherStandsAndHeads)
{
    struct Case {
        float bx, bz;        // B's place, A at the origin facing +z
        int32_t headA, headB;
        int sideA, sideB;
    };
    // A (the faster) at the origin facing +z, so that his right is +x.
    const Case cases[] = {
        {-30.0f, 30.0f, 0, 0, 1, 0},              // ahead on his left, both up the court
        {-30.0f, 30.0f, 0, 32768, 1, 1},          // and coming at him
        {-30.0f, 30.0f, 40768, 32768, 2, 2},      // A veering left into him
        {-30.0f, -30.0f, 0, 32768, 0, 0},         // behind, going away
        {-30.0f, -30.0f, 0, 0, 1, 2},             // behind, following
        {30.0f, 30.0f, 0, 0, 2, 0},               // ahead on his right
        {30.0f, 30.0f, 0, 32768, 2, 2},
        {30.0f, 30.0f, 24768, 32768, 1, 1},       // A veering right into him
        {30.0f, -30.0f, 0, 0, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bx);
        SCOPED_TRACE(c.bz);
        SCOPED_TRACE(c.headB);
        Stand(a, 0.0f, 0.0f, 0);
        Stand(b, c.bx, c.bz, c.headB);
        a->control->desiredSpeed = 1.0f;
        a->control->desiredHeading = c.headA;
        b->control->desiredSpeed = 0.5f;
        b->control->desiredHeading = c.headB;
        int sa = -1, sb = -1;
        float amount = -1.0f;
        Col_ComputeSideSteps(&sa, &sb, &amount, a, b, 1.0f, 1.0f, 1.0f, 1.0f);
        EXPECT_EQ(sa, c.sideA);
        EXPECT_EQ(sb, c.sideB);
        const float cosine = std::fabs(ZkMath_Cos(c.headA - c.headB));
        EXPECT_FLOAT_EQ(amount, cosine > 0.25f ? cosine : 0.25f);
    }
    // No weight on either side: no steps, no amount.
    int sa = -1, sb = -1;
    float amount = -1.0f;
    Col_ComputeSideSteps(&sa, &sb, &amount, a, b, 0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(sa, 0);
    EXPECT_EQ(sb, 0);
    EXPECT_EQ(amount, 0.0f);

    // A side step of 1 goes to the player's right at weight x amount x speed x 200 cm/s.
    Stand(a, 0.0f, 0.0f, 0);
    Col_SideStep(a, 1, 0.5f, 0.5f, 1.0f, 200.0f);
    EXPECT_NEAR(a->body->position[0], 0.5f * 0.5f * 200.0f * kDt, 1e-4f);
    Col_SideStep(a, 2, 0.5f, 0.5f, 1.0f, 200.0f);
    EXPECT_NEAR(a->body->position[0], 0.0f, 1e-4f);
    Col_SideStep(a, 0, 0.5f, 0.5f, 1.0f, 200.0f);
    EXPECT_NEAR(a->body->position[0], 0.0f, 1e-4f);
}

} // namespace
