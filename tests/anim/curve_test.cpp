#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <span>

#include "Game/anim/AnimCurve.h"
#include "Game/anim/PlayerSkeleton.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

namespace {

TEST(Curves, APiecewiseLinearCurveInterpolatesAndExtendsItsEnds)
{
    const float line[] = {0.0f, 0.0f, 10.0f, 100.0f};
    const float three[] = {0.0f, 1.0f, 2.0f, 5.0f, 4.0f, -3.0f};
    // A step: the point at x 1 ends one segment and starts the next.
    const float step[] = {0.0f, 0.0f, 1.0f, 10.0f, 1.0f, 20.0f, 2.0f, 30.0f};
    struct Case {
        const float* points;
        int count;
        float x, y;
    } cases[] = {
        {line, 2, 5.0f, 50.0f},  {line, 2, 20.0f, 200.0f}, {line, 2, -5.0f, -50.0f},
        {three, 3, 2.0f, 5.0f},  {three, 3, 3.0f, 1.0f},   {three, 3, 6.0f, -11.0f},
        {step, 4, 1.0f, 10.0f},  {step, 4, 1.5f, 25.0f},   {step, 4, 0.5f, 5.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Anim_EvalCurve(c.points, c.count, c.x), c.y) << c.x;
    // Clamped: flat beyond the ends.
    EXPECT_FLOAT_EQ(Anim_EvalCurveClamped(line, 2, 20.0f), 100.0f);
    EXPECT_FLOAT_EQ(Anim_EvalCurveClamped(line, 2, -5.0f), 0.0f);
    EXPECT_FLOAT_EQ(Anim_EvalCurveClamped(three, 3, 3.0f), 1.0f);
}

TEST(Curves, CurvesWithoutASlopeDoNotDivideByZero)
{
    const float one[] = {3.0f, 7.0f};
    const float flat[] = {1.0f, 5.0f, 1.0f, 9.0f};
    EXPECT_EQ(Anim_EvalCurve(one, 1, 100.0f), 7.0f);
    EXPECT_EQ(Anim_EvalCurve(one, 0, 100.0f), 0.0f);
    EXPECT_EQ(Anim_EvalCurve(nullptr, 4, 1.0f), 0.0f);
    EXPECT_EQ(Anim_EvalCurve(flat, 2, 0.0f), 5.0f);
    EXPECT_EQ(Anim_EvalCurve(flat, 2, 1.0f), 9.0f);
    EXPECT_EQ(Anim_EvalCurve(flat, 2, 2.0f), 9.0f);
    EXPECT_EQ(Anim_EvalCurveClamped(one, 1, -4.0f), 7.0f);
    EXPECT_EQ(Anim_EvalCurveClamped(flat, 0, 1.0f), 0.0f);
}

TEST(Curves, ACurveTripleGivesAFunctionOfTwoInputs)
{
    AnimCurveTriple t{};
    t.a = {2, {{0.0f, 0.0f}, {10.0f, 2.0f}}};
    t.b = {2, {{0.0f, 1.0f}, {10.0f, 4.0f}}};
    t.c = {3, {{0.0f, 1.0f}, {1.0f, 3.0f}, {2.0f, 5.0f}}};
    // A(5) = 1, B(5) = 2.5, C(2 / 2.5) = 2.6.
    EXPECT_FLOAT_EQ(Anim_EvalCurveRatio(&t, 5.0f, 2.0f), 2.6f);
    // A(x) = 0 gives 0 whatever y is.
    EXPECT_EQ(Anim_EvalCurveRatio(&t, -3.0f, 1e30f), 0.0f);
    // Clamped ends: A(20) = 2, B(20) = 4, C beyond its last point = 5.
    EXPECT_FLOAT_EQ(Anim_EvalCurveRatio(&t, 20.0f, 100.0f), 10.0f);
    // B(x) = 0: C's first y for y <= 0, its last y above.
    t.b = {2, {{0.0f, 0.0f}, {10.0f, 0.0f}}};
    EXPECT_FLOAT_EQ(Anim_EvalCurveRatio(&t, 5.0f, -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Anim_EvalCurveRatio(&t, 5.0f, 1.0f), 5.0f);
    // A count past the room of 15 points reads only the 15.
    t.a.count = 1000;
    EXPECT_TRUE(std::isfinite(Anim_EvalCurveRatio(&t, 5.0f, 1.0f)));
}

TEST(Curves, TheQuadraticSolverGivesItsRootsInOrder)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float a, b, c;
        int n;
        float r0, r1;
    } cases[] = {
        {1.0f, -3.0f, 2.0f, 2, 2.0f, 1.0f},   // q = 2: q / a, c / q
        {1.0f, 0.0f, -4.0f, 2, -2.0f, 2.0f},  // b = 0: q = -2
        {1.0f, 2.0f, 1.0f, 1, -1.0f, 99.0f},
        {1.0f, 0.0f, 1.0f, 0, 99.0f, 99.0f},  // no real root: untouched
        {0.0f, 2.0f, -4.0f, 2, -inf, 2.0f},   // linear: infinite, then -c / b
        {0.0f, 0.0f, 3.0f, 0, 99.0f, 99.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a * 100 + c.b * 10 + c.c);
        float roots[2] = {99.0f, 99.0f};
        EXPECT_EQ(Anim_SolveQuadratic(roots, c.a, c.b, c.c), c.n);
        EXPECT_EQ(roots[0], c.r0);
        EXPECT_EQ(roots[1], c.r1);
    }
}

TEST(JointSpheres, SpheresFollowTheirJointsAndTouchAtTheSumOfTheRadii)
{
    ZkMatrix joints[kPlayerJointCount] = {};
    for (ZkMatrix& m : joints)
        m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
    joints[3].m[12] = 100.0f;    // joint 3 moved along x
    joints[14].m[13] = 180.0f;   // joint 14 up
    JointSphere src[3] = {{3, 1.0f, 0.0f, 0.0f, 5.0f}, {14, 0.0f, 10.0f, 0.0f, 10.0f}, {40, 7.0f, 7.0f, 7.0f, 1.0f}};
    JointSphere dst[3] = {};
    const JointSphereSet in = {3, src};
    JointSphereSet out = {0, dst};
    JointSphereBounds b;
    Anim_TransformJointSpheres(&in, joints, &out, &b, 2.0f);
    ASSERT_EQ(out.count, 3u);
    EXPECT_FLOAT_EQ(dst[0].x, 101.0f);
    EXPECT_FLOAT_EQ(dst[0].r, 10.0f);
    EXPECT_FLOAT_EQ(dst[1].y, 190.0f);
    EXPECT_FLOAT_EQ(dst[2].x, 7.0f);   // no such joint: left where it is
    EXPECT_FLOAT_EQ(b.minX, -20.0f);
    EXPECT_FLOAT_EQ(b.maxX, 111.0f);
    EXPECT_FLOAT_EQ(b.minZ, -20.0f);
    EXPECT_FLOAT_EQ(b.maxZ, 20.0f);

    // Exactly touching counts; the joint bits go both ways.
    JointSphere a[1] = {{3, 0.0f, 0.0f, 0.0f, 5.0f}};
    JointSphere c[2] = {{7, 8.0f, 0.0f, 0.0f, 3.0f}, {9, 30.0f, 0.0f, 0.0f, 3.0f}};
    const JointSphereSet sa = {1, a};
    const JointSphereSet sc = {2, c};
    uint32_t bitsA[kPlayerJointCount] = {};
    uint32_t bitsC[kPlayerJointCount] = {};
    EXPECT_EQ(Anim_OverlapJointSpheres(&sa, &sc, bitsA, bitsC), 1);
    EXPECT_EQ(bitsA[3], 1u << 7);
    EXPECT_EQ(bitsC[7], 1u << 3);
    EXPECT_EQ(bitsC[9], 0u);
    c[0].x = 8.01f;
    EXPECT_EQ(Anim_OverlapJointSpheres(&sa, &sc, bitsA, bitsC), 0);
    const float ball[4] = {30.0f, 4.0f, 0.0f, 1.0f};
    EXPECT_EQ(Anim_JointSpheresTouchSphere(&sc, ball), 1u << 9);
}

// The pair test takes several spheres of B at a time; whatever the counts (past
// its blocks too), it answers as the plain test of every pair: the same
// result and the same bits, spheres that just touch or just miss, centres
// that are not numbers and joints outside the skeleton included.
TEST(JointSpheres, EveryPairIsTestedAsThePlainLoopTestsIt)
{
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    auto coordinate = [&] { return float(int(next() % 2001) - 1000) * 0.05f; };
    // In static storage: a set's sphere pointer is a 4-byte address.
    static JointSphere a[29], b[130];
    auto makeSet = [&](JointSphere* v, uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) {
            JointSphere& s = v[i];
            s.joint = next() % 40;  // some past the skeleton and past a bit word
            s.x = coordinate();
            s.y = coordinate();
            s.z = coordinate();
            s.r = float(next() % 200) * 0.05f;
        }
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (uint32_t countA : {0u, 1u, 7u, 29u}) {
        for (uint32_t countB : {0u, 1u, 3u, 4u, 5u, 29u, 63u, 64u, 65u, 130u}) {
            SCOPED_TRACE(testing::Message() << countA << " against " << countB);
            makeSet(a, countA);
            makeSet(b, countB);
            // One pair exactly touching along x, and a centre that is not a number.
            if (countA && countB) {
                a[0] = {3, 1.0f, 2.0f, 3.0f, 2.5f};
                b[countB - 1] = {5, 5.5f, 2.0f, 3.0f, 2.0f};
                if (countB > 2)
                    b[1].y = nan;
            }
            uint32_t wantA[kPlayerJointCount] = {}, wantB[kPlayerJointCount] = {};
            int want = 0;
            for (const JointSphere& sa : std::span(a, countA))
                for (const JointSphere& sb : std::span(b, countB)) {
                    const float dx = sa.x - sb.x, dy = sa.y - sb.y, dz = sa.z - sb.z, r = sa.r + sb.r;
                    if (!(dx * dx + dy * dy + dz * dz <= r * r))
                        continue;
                    want = 1;
                    if (sa.joint < uint32_t(kPlayerJointCount) && sb.joint < 32)
                        wantA[sa.joint] |= 1u << sb.joint;
                    if (sb.joint < uint32_t(kPlayerJointCount) && sa.joint < 32)
                        wantB[sb.joint] |= 1u << sa.joint;
                }
            const JointSphereSet setA = {countA, a};
            const JointSphereSet setB = {countB, b};
            uint32_t gotA[kPlayerJointCount] = {}, gotB[kPlayerJointCount] = {};
            EXPECT_EQ(Anim_OverlapJointSpheres(&setA, &setB, gotA, gotB), want);
            for (int j = 0; j < kPlayerJointCount; ++j) {
                EXPECT_EQ(gotA[j], wantA[j]) << "joint " << j;
                EXPECT_EQ(gotB[j], wantB[j]) << "joint " << j;
            }
            if (countA && countB) {
                EXPECT_EQ(want, 1); // the touching pair
            }
        }
    }
}

// A sphere of A clear of the box B's spheres fill is passed by whole: it is
// so only when it touches none of them. Along each axis a sphere of A is
// moved from touching B's outermost sphere exactly to just and far past
// it, on both sides, with radii of either sign.
TEST(JointSpheres, ASphereIsPassedByOnlyWhenClearOfEverySphereOfTheOther)
{
    static JointSphere a[1], b[6];
    const JointSphere setOfB[6] = {{1, 0.0f, 0.0f, 0.0f, 4.0f},    {2, 10.0f, 2.0f, -3.0f, 2.0f},
                                   {4, -12.0f, 5.0f, 1.0f, 3.0f},  {6, 3.0f, -9.0f, 8.0f, -2.0f},
                                   {8, 1.0f, 14.0f, -11.0f, 1.0f}, {9, -2.0f, 3.0f, 6.0f, 5.0f}};
    std::memcpy(b, setOfB, sizeof b);
    auto touches = [](const JointSphere& x, const JointSphere& y) {
        const float dx = x.x - y.x, dy = x.y - y.y, dz = x.z - y.z, r = x.r + y.r;
        return dx * dx + dy * dy + dz * dz <= r * r;
    };
    const JointSphereSet setA = {1, a};
    const JointSphereSet setB = {6, b};
    int passes = 0, hits = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f})
            for (float radius : {3.0f, -3.0f})
                for (float beyond : {0.0f, 0.25f, 0.5f, 1.0f, 1.5f, 40.0f}) {
                    // Touching the sphere of B farthest out on that side exactly, then past it.
                    const JointSphere* far = &b[0];
                    auto at = [axis](const JointSphere& s) { return axis == 0 ? s.x : (axis == 1 ? s.y : s.z); };
                    for (const JointSphere& s : b)
                        if (side * (at(s) + side * std::fabs(s.r)) > side * (at(*far) + side * std::fabs(far->r)))
                            far = &s;
                    a[0] = {3, far->x, far->y, far->z, radius};
                    const float offset = side * (std::fabs(far->r + radius) + beyond);
                    (axis == 0 ? a[0].x : (axis == 1 ? a[0].y : a[0].z)) += offset;
                    SCOPED_TRACE(testing::Message() << "axis " << axis << " side " << side << " radius " << radius
                                                    << " beyond " << beyond);
                    uint32_t wantA[kPlayerJointCount] = {}, wantB[kPlayerJointCount] = {};
                    int want = 0;
                    for (const JointSphere& sb : b)
                        if (touches(a[0], sb)) {
                            want = 1;
                            wantA[a[0].joint] |= 1u << sb.joint;
                            wantB[sb.joint] |= 1u << a[0].joint;
                        }
                    uint32_t gotA[kPlayerJointCount] = {}, gotB[kPlayerJointCount] = {};
                    EXPECT_EQ(Anim_OverlapJointSpheres(&setA, &setB, gotA, gotB), want);
                    for (int j = 0; j < kPlayerJointCount; ++j) {
                        EXPECT_EQ(gotA[j], wantA[j]) << "joint " << j;
                        EXPECT_EQ(gotB[j], wantB[j]) << "joint " << j;
                    }
                    (want ? hits : passes) += 1;
                }
    // Both ways are taken: touching at zero, clear far out.
    EXPECT_GT(hits, 0);
    EXPECT_GT(passes, 0);
}

// The posed centres and the bounds are, bit for bit, the plain sums through
// the joint's matrix and the fmin and fmax over the spheres' edges.
TEST(JointSpheres, PosedSpheresAndBoundsAreThePlainSumsAndExtremes)
{
    ZkMatrix joints[kPlayerJointCount];
    uint32_t seed = 777;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(int(seed >> 12) % 20001 - 10000) * 0.0137f;
    };
    for (ZkMatrix& m : joints)
        for (float& v : m.m)
            v = next();
    static JointSphere src[40], dst[40];
    for (uint32_t i = 0; i < 40; ++i)
        src[i] = {i % 33, next(), next(), next(), std::fabs(next())};
    src[5].x = std::numeric_limits<float>::quiet_NaN(); // on joint 5
    src[31].r = std::numeric_limits<float>::quiet_NaN(); // outside the skeleton
    // An even and an odd count: the spheres may be taken two at a time.
    for (const uint32_t count : {40u, 39u}) {
        SCOPED_TRACE(count);
        const JointSphereSet in = {count, src};
        JointSphereSet out = {0, dst};
        JointSphereBounds b;
        Anim_TransformJointSpheres(&in, joints, &out, &b, 1.5f);
        const float inf = std::numeric_limits<float>::infinity();
        float minX = inf, minZ = inf, maxX = -inf, maxZ = -inf;
        for (uint32_t i = 0; i < count; ++i) {
            const JointSphere& s = src[i];
            float x = s.x, y = s.y, z = s.z;
            if (s.joint < uint32_t(kPlayerJointCount)) {
                const float* m = joints[s.joint].m;
                x = s.x * m[0] + s.y * m[4] + s.z * m[8] + m[12];
                y = s.x * m[1] + s.y * m[5] + s.z * m[9] + m[13];
                z = s.x * m[2] + s.y * m[6] + s.z * m[10] + m[14];
            }
            const float r = s.r * 1.5f;
            EXPECT_EQ(dst[i].joint, s.joint) << i;
            EXPECT_EQ(0, std::memcmp(&dst[i].x, &x, 4)) << i;
            EXPECT_EQ(0, std::memcmp(&dst[i].y, &y, 4)) << i;
            EXPECT_EQ(0, std::memcmp(&dst[i].z, &z, 4)) << i;
            EXPECT_EQ(0, std::memcmp(&dst[i].r, &r, 4)) << i;
            minX = std::fmin(minX, x - r);
            minZ = std::fmin(minZ, z - r);
            maxX = std::fmax(maxX, x + r);
            maxZ = std::fmax(maxZ, z + r);
        }
        EXPECT_EQ(b.minX, minX);
        EXPECT_EQ(b.minZ, minZ);
        EXPECT_EQ(b.maxX, maxX);
        EXPECT_EQ(b.maxZ, maxZ);
    }
}

// The bounds over posed spheres pass over a sphere whose centre is not a
// number, as fmin and fmax do.
TEST(JointSpheres, BoundsPassOverASphereThatIsNotANumber)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    JointSphere src[3] = {{40, nan, 0.0f, nan, 1.0f}, {40, 3.0f, 0.0f, -4.0f, 1.0f}, {40, nan, 0.0f, 9.0f, 1.0f}};
    JointSphere dst[3] = {};
    const JointSphereSet in = {3, src};
    JointSphereSet out = {0, dst};
    JointSphereBounds b;
    Anim_TransformJointSpheres(&in, nullptr, &out, &b, 1.0f);
    EXPECT_EQ(b.minX, 2.0f);
    EXPECT_EQ(b.maxX, 4.0f);
    EXPECT_EQ(b.minZ, -5.0f);
    EXPECT_EQ(b.maxZ, 10.0f);
}

TEST(Links, TheBallIsPushedAtTheFrontAndTakenOutFromAnywhere)
{
    SimEntity holder{};
    SimBall balls[3] = {};
    for (SimBall& b : balls)
        Anim_LinkAttach(&b, &holder);
    EXPECT_EQ(holder.attached, &balls[2]);
    EXPECT_EQ(balls[2].nextAttached, &balls[1]);
    EXPECT_EQ(balls[1].prevAttached, &balls[2]);
    // The first node out: its next becomes the head.
    Anim_LinkDetach(&balls[2]);
    EXPECT_EQ(holder.attached, &balls[1]);
    EXPECT_EQ(balls[1].prevAttached, nullptr);
    EXPECT_EQ(balls[2].holder, nullptr);
    EXPECT_EQ(balls[2].nextAttached, nullptr);
    Anim_LinkDetach(&balls[0]);
    EXPECT_EQ(balls[1].nextAttached, nullptr);
    EXPECT_EQ(holder.attached, &balls[1]);
}

TEST(Timers, MarkingReachesTheSubtreeAndUnmarkingStopsAtASelfPausedNode)
{
    AnimTimer n[4] = {};
    // 0 -> 1 -> 2 -> 3, and 2 paused by itself.
    for (int i = 0; i < 3; ++i)
        n[i].firstChild = &n[i + 1];
    n[2].flags = kAnimTimerPaused;
    Anim_TimerMarkSubtree(&n[0]);
    for (const AnimTimer& t : n)
        EXPECT_TRUE(t.flags & kAnimTimerAncestorPaused);
    Anim_TimerUnmarkSubtree(&n[0]);
    EXPECT_FALSE(n[0].flags & kAnimTimerAncestorPaused);
    EXPECT_FALSE(n[1].flags & kAnimTimerAncestorPaused);
    EXPECT_FALSE(n[2].flags & kAnimTimerAncestorPaused);
    EXPECT_TRUE(n[3].flags & kAnimTimerAncestorPaused);
    EXPECT_TRUE(n[2].flags & kAnimTimerPaused);
}

TEST(Skeleton, TheMirrorIsItsOwnInverseAndParentsComeFirst)
{
    for (int j = 0; j < kPlayerJointCount; ++j) {
        const int m = g_PlayerSkeletonMirror[j];
        ASSERT_GE(m, 0);
        ASSERT_LT(m, kPlayerJointCount);
        EXPECT_EQ(g_PlayerSkeletonMirror[m], j);
        if (j > 0) {
            EXPECT_LT(g_PlayerSkeletonParents[j], j);
        }
    }
    EXPECT_EQ(g_PlayerSkeletonParents[0], 0);
    for (int j : {0, 9, 10, 11, 12, 13, 14})
        EXPECT_EQ(g_PlayerSkeletonMirror[j], j);
    EXPECT_STREQ(g_PlayerSkeletonNames[kJointRightFingers], "rfingers");
    EXPECT_STREQ(g_PlayerSkeletonNames[kJointLeftFingers], "lfingers");
    EXPECT_FLOAT_EQ(g_PlayerBoneOffsets[28][0], 10.65409f);
    EXPECT_EQ(g_PlayerSkeleton.parents, g_PlayerSkeletonParents);
}

} // namespace
