/*
 * Steps the point and angle springs that smooth camera motion. Initialising puts a spring at rest
 * on its target; each update turns the remaining distance and the velocity into an acceleration,
 * then moves the value. Angles are kept in whole units and saturate instead of overflowing.
 */
#include "Game/camera/Spring.h"

#include <cstdint>

#include "Game/core/zkmath.h"

void Spring_Init(Spring* spring, const float* point, float stiffness, float damping)
{
    for (int i = 0; i < 3; ++i) {
        spring->target[i] = point[i];
        spring->position[i] = point[i];
        spring->velocity[i] = 0.0f;
    }
    spring->stiffness = stiffness;
    spring->damping = damping;
}

void Spring_Update(Spring* spring, float dt)
{
    // Explicit velocity step; the position moves by the mean of the old and
    // the new velocity.
    for (int i = 0; i < 3; ++i) {
        // From rest, 100 units off, with stiffness 10 and dt 0.05: a = 1000, v = 50, and the
        // position moves 50 x 0.025 = 1.25.
        const float a = (spring->target[i] - spring->position[i]) * spring->stiffness -
                        spring->velocity[i] * spring->damping;
        const float v = spring->velocity[i] + a * dt;
        spring->position[i] += (spring->velocity[i] + v) * (dt * 0.5f);
        spring->velocity[i] = v;
    }
}

namespace {

// Truncation towards zero, saturating so that no step makes it undefined.
int32_t TruncSaturate(double v)
{
    if (v != v)
        return 0;
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    return int32_t(v);
}

} // namespace

void AngleSpring_Init(AngleSpring* spring, int32_t angle, float stiffness, float damping)
{
    spring->target = angle;
    spring->current = angle;
    spring->velocity = 0;
    spring->stiffness = stiffness;
    spring->damping = damping;
}

void AngleSpring_Update(AngleSpring* spring, float dt)
{
    // From 32000 to -32000 the plain difference is -64000; wrapped to 16 bits it is 1536, the
    // short way across the half turn.
    const int32_t d = ZkMath_Signed16(spring->target - spring->current);
    const int32_t a = ZkMath_TruncToInt(float(d) * spring->stiffness - float(spring->velocity) * spring->damping);
    const int32_t v = TruncSaturate(double(spring->velocity) + double(ZkMath_TruncToInt(float(a) * dt)));
    const double step = double(dt) * (double(spring->velocity) + double(v)) * 0.5;
    spring->current = TruncSaturate(double(spring->current) + step);
    spring->velocity = v;
}
