/*
 * Checks two springs against steps worked out by hand: a float spring with three components and an
 * integer angle spring. Init leaves a spring at rest on its start value; the tests then write a
 * target, and sometimes a velocity, straight into the struct and let Update move it by a time
 * step. The acceleration is distance times stiffness minus velocity times damping, and the
 * position moves by the mean of the old and new velocity.
 */
#include <gtest/gtest.h>

#include "Game/camera/Spring.h"

namespace {

TEST(PointSpring, StepsItsVelocityThenMovesByTheMeanVelocity)
{
    const float start[3] = {0.0f, 5.0f, -2.0f};
    Spring s;
    Spring_Init(&s, start, 4.0f, 1.0f);
    s.target[0] = 10.0f;
    // a = 10 x 4 = 40, v = 20, x += (0 + 20) x 0.25.
    Spring_Update(&s, 0.5f);
    EXPECT_FLOAT_EQ(s.position[0], 5.0f);
    EXPECT_FLOAT_EQ(s.velocity[0], 20.0f);
    // a = 5 x 4 - 20 x 1 = 0: the velocity holds, x += (20 + 20) x 0.25.
    Spring_Update(&s, 0.5f);
    EXPECT_FLOAT_EQ(s.position[0], 15.0f);
    EXPECT_FLOAT_EQ(s.velocity[0], 20.0f);
    // The components at their target never moved.
    EXPECT_FLOAT_EQ(s.position[1], 5.0f);
    EXPECT_FLOAT_EQ(s.position[2], -2.0f);
    EXPECT_FLOAT_EQ(s.velocity[1], 0.0f);
}

TEST(PointSpring, RestsAtItsTargetAndStandsStillWithoutTime)
{
    const float p[3] = {120.0f, -40.0f, 7.5f};
    Spring s;
    Spring_Init(&s, p, 125.0f, 14.0f);
    // With no distance and no velocity the acceleration is exactly zero in each step, so the
    // values can be compared without a tolerance.
    for (int i = 0; i < 60; ++i)
        Spring_Update(&s, 1.0f / 60.0f);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s.position[k], p[k]);
        EXPECT_EQ(s.velocity[k], 0.0f);
    }
    s.target[2] = 500.0f;
    s.velocity[0] = 33.0f;
    Spring_Update(&s, 0.0f);
    EXPECT_EQ(s.position[0], p[0]);
    EXPECT_EQ(s.position[2], p[2]);
    EXPECT_EQ(s.velocity[0], 33.0f);
}

TEST(PointSpring, StepResponseSettlesOnTheTarget)
{
    // Critically damped (c = 2 sqrt k) it creeps up; the replay eye's
    // constants ring first.
    struct Case {
        // 2 sqrt 100 = 20, so the first pair is critically damped; 2 sqrt 125 is about 22.4, so a
        // c of 7 lies well below it and the spring overshoots.
        float k, c;
        bool overshoots;
    } cases[] = {{100.0f, 20.0f, false}, {125.0f, 7.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        const float zero[3] = {0.0f, 0.0f, 0.0f};
        Spring s;
        Spring_Init(&s, zero, c.k, c.c);
        s.target[0] = 100.0f;
        float highest = 0.0f;
        for (int i = 0; i < 300; ++i) {
            Spring_Update(&s, 1.0f / 60.0f);
            highest = s.position[0] > highest ? s.position[0] : highest;
        }
        EXPECT_NEAR(s.position[0], 100.0f, 0.5f);
        EXPECT_EQ(highest > 101.0f, c.overshoots) << highest;
    }
}

TEST(AngleSpring, TurnsTheShortWayAndDoesNotWrap)
{
    AngleSpring s;
    AngleSpring_Init(&s, 32000, 1.0f, 0.0f);
    // The raw distance is -64000; taken round a 16-bit turn it becomes -64000 + 65536 = 1536.
    s.target = -32000;
    // d = 1536 forward through 32768, not -64000 back.
    AngleSpring_Update(&s, 1.0f);
    EXPECT_EQ(s.velocity, 1536);
    // x += 0.5 x 1536 x 1 = 768, which takes 32000 one past the largest signed 16-bit value.
    EXPECT_EQ(s.current, 32768);
    AngleSpring_Update(&s, 1.0f);
    EXPECT_GT(s.current, 32767);
}

TEST(AngleSpring, TruncationLeavesSmallForcesAtRest)
{
    struct Case {
        int32_t d;
        float stiffness, dt;
        int32_t velocity, current;
    } cases[] = {
        {-1, 0.9f, 1.0f, 0, 0},          // a = trunc(-0.9) = 0
        {59, 1.0f, 1.0f / 60.0f, 0, 0},  // dv = trunc(59 / 60) = 0
        {120, 1.0f, 0.5f, 60, 15},       // dv = 60, x += 0.5 x 60 x 0.5
        {-120, 1.0f, 0.5f, -60, -15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        AngleSpring s;
        AngleSpring_Init(&s, 0, c.stiffness, 0.5f);
        s.target = c.d;
        AngleSpring_Update(&s, c.dt);
        EXPECT_EQ(s.velocity, c.velocity);
        EXPECT_EQ(s.current, c.current);
    }
    AngleSpring s;
    AngleSpring_Init(&s, 100, 50.0f, 2.0f);
    s.target = 9000;
    s.velocity = 40;
    AngleSpring_Update(&s, 0.0f);
    EXPECT_EQ(s.current, 100);
    EXPECT_EQ(s.velocity, 40);
}

} // namespace
