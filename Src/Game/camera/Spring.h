// Damped springs that smooth the cameras' look points, eyes and angles: a
// value pulled towards its target by a force proportional to the distance
// and slowed by one proportional to its velocity. The owner writes the
// target and steps the spring once per frame.
#pragma once

#include <cstdint>

struct Spring {
    float target[3];
    float position[3];
    float velocity[3];      // units per second
    float stiffness;        // pull per unit of distance
    float damping;          // drag per unit of velocity
};
static_assert(sizeof(Spring) == 44);

// An angle spring (16-bit fractions of a turn). The current angle is not
// wrapped: it may leave -32768..32767; the distance to the target is taken
// the short way round.
struct AngleSpring {
    int32_t target;
    int32_t current;
    int32_t velocity;       // angle units per second
    float stiffness;
    float damping;
};
static_assert(sizeof(AngleSpring) == 20);

void Spring_Init(Spring* spring, const float* point, float stiffness, float damping);
void Spring_Update(Spring* spring, float dt);
void AngleSpring_Init(AngleSpring* spring, int32_t angle, float stiffness, float damping);
void AngleSpring_Update(AngleSpring* spring, float dt);
