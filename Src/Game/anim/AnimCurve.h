// Numeric and geometric helpers the whole game uses: piecewise-linear tuning
// curves, a quadratic solver, joint-sphere collision shapes that follow the
// animated skeleton, the ball's link into its holder's list, and the marks of
// a paused subtree of the simulation's timer tree.
#pragma once

#include <cstdint>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/core/zkmath.h"
#include "Platform/ee/ee_memory.h"

struct AnimTimer;
struct SimBall;
struct SimEntity;

// A function of two inputs: A(x) x C(y / B(x)), each curve clamped.
struct AnimCurveTriple {
    uint32_t word;                 // not read
    AnimCurve15 c;
    AnimCurve15 b;
    AnimCurve15 a;
};
static_assert(sizeof(AnimCurveTriple) == 376);

float Anim_EvalCurveRatio(const AnimCurveTriple* triple, float x, float y);

