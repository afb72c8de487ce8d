// Three-float vector helpers of the ball physics (arrays of x, y, z).
#pragma once

#include <cmath>

// Does small vector arithmetic on plain float arrays, with results written through the first
// pointer. The output may be the same array as an input, which normalising relies on when it
// scales a vector into itself.
inline float PhyVec_Dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline float PhyVec_Length(const float* a) { return std::sqrt(PhyVec_Dot(a, a)); }

inline float PhyVec_HorizontalLength(float x, float z) { return std::sqrt(x * x + z * z); }

inline void PhyVec_Copy(float* out, const float* a)
{
    for (int i = 0; i < 3; ++i)
        out[i] = a[i];
}

inline void PhyVec_Set(float* out, float x, float y, float z)
{
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

inline void PhyVec_Scale(float* out, const float* a, float s)
{
    for (int i = 0; i < 3; ++i)
        out[i] = a[i] * s;
}

// out += a x s
inline void PhyVec_AddScaled(float* out, const float* a, float s)
{
    for (int i = 0; i < 3; ++i)
        out[i] += a[i] * s;
}

inline void PhyVec_Sub(float* out, const float* a, const float* b)
{
    for (int i = 0; i < 3; ++i)
        out[i] = a[i] - b[i];
}

inline void PhyVec_Cross(float* out, const float* a, const float* b)
{
    // All three components are computed before any is stored, so out may be a or b.
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    PhyVec_Set(out, x, y, z);
}

inline void PhyVec_Normalize(float* a)
{
    const float len = PhyVec_Length(a);
    // A zero vector is left as it is, so callers cannot count on unit length afterwards.
    if (len > 0.0f)
        PhyVec_Scale(a, a, 1.0f / len);
}
