#include "Game/anim/AnimCurve.h"

#include <cmath>
#include <limits>

#include "Game/anim/Anim.h"

float Anim_EvalCurveClamped(const float* points, int count, float x)
{
    if (!points || count <= 0)
        return 0.0f;
    if (x < points[0])
        return points[1];
    if (x >= points[2 * (count - 1)])
        return points[2 * (count - 1) + 1];
    return Anim_EvalCurve(points, count, x);
}

int Anim_SolveQuadratic(float* roots, float a, float b, float c)
{
    const float disc = b * b - 4.0f * a * c;
    if (disc > 0.0f) {
        const float s = std::sqrt(disc);
        const float q = b < 0.0f ? -0.5f * (b - s) : -0.5f * (b + s);
        // q is never 0 here; a linear equation gets an infinite first root.
        roots[0] = a == 0.0f ? std::copysign(std::numeric_limits<float>::infinity(), q) * (std::signbit(a) ? -1.0f : 1.0f)
                             : q / a;
        roots[1] = c / q;
        return 2;
    }
    if (a != 0.0f && disc == 0.0f) {
        roots[0] = -0.5f * b / a;
        return 1;
    }
    return 0;
}
