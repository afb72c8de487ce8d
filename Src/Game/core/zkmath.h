// The library's maths: 16-bit angles with a table sine, arcsine, arccosine
// and arctangent that return such angles, 4x4 matrices, quaternions, and a
// fast power and exponential.
//
// Angles: the low 16 bits are a fraction of a turn (0x10000 = 360 degrees,
// 0x4000 = 90 degrees). Routines taking an angle use only its low 16 bits; the
// ones returning one return a signed value.
//
// Matrices: 16 floats, row-major. Rows 0-2 are the images of the x, y and z
// axes, row 3 the translation. Points are row vectors (p' = p x M), so A x B
// applies A first. Quaternions: 4 floats w, x, y, z.
#pragma once

#include <cstdint>
#include <cstring>

// One segment of 256 angle units: sin(a) = base + a x slope, with a the whole
// angle (not the offset inside the segment).
struct ZkSinEntry {
    float base;
    float slope;
};
static_assert(sizeof(ZkSinEntry) == 8);

extern const ZkSinEntry ZkMath_SinTable[256];

// The table sine and cosine of an angle (low 16 bits used).
inline float ZkMath_Sin(int32_t angle)
{
    uint32_t a = uint32_t(angle) & 0xFFFFu;
    const ZkSinEntry& e = ZkMath_SinTable[a >> 8];
    return e.base + float(a) * e.slope;
}

inline float ZkMath_Cos(int32_t angle) { return ZkMath_Sin(int32_t(uint32_t(angle) + 0x4000u)); }

// Storage for a matrix that the matrix products read or write.
struct alignas(16) ZkMatrix {
    float m[16];
};
static_assert(sizeof(ZkMatrix) == 64 && alignof(ZkMatrix) == 16);

// float -> int truncation toward zero that gives 0 for a NaN and saturates
// out of range, so that no input makes the conversion undefined; and rounding
// half away from zero on top of it.
int ZkMath_TruncToInt(float v);
int ZkMath_RoundHalfAway(float v);

// The low 16 bits of an angle as a signed turn, -0x8000..0x7FFF.
inline int32_t ZkMath_Signed16(int32_t angle) { return int32_t(int16_t(uint16_t(uint32_t(angle) & 0xFFFFu))); }

// -0x4000..0x4000; x outside -1..1 is clamped.
int ZkMath_ASinAngle(float x);
// 0..0x8000; x outside -1..1 is clamped.
int ZkMath_ACosAngle(float x);
// -0x8000..0x8000: 0 along +x, 0x4000 along +y. (0, 0) gives 0x4000.
int ZkMath_ATan2Angle(float y, float x);

// m = the rotation, zero translation.
void ZkMath_MatrixSetRotateX(float* m, int32_t angle);
void ZkMath_MatrixSetRotateY(float* m, int32_t angle);
void ZkMath_MatrixSetRotateZ(float* m, int32_t angle);
// m = m x R (all four rows, translation included).
void ZkMath_MatrixRotateX(float* m, int32_t angle);
void ZkMath_MatrixRotateY(float* m, int32_t angle);
void ZkMath_MatrixRotateZ(float* m, int32_t angle);
// m = R x m (only the two axis rows the rotation mixes change).
void ZkMath_MatrixPreRotateX(float* m, int32_t angle);
void ZkMath_MatrixPreRotateY(float* m, int32_t angle);
// m = m x Rx x Ry x Rz.
void ZkMath_MatrixRotateXYZ(float* m, int32_t ax, int32_t ay, int32_t az);
// A translation applied before m: row 3 += x row 0 + y row 1 + z row 2.
void ZkMath_MatrixTranslate(float* m, float x, float y, float z);
// A matrix row in one register for the products taken row by row; each lane
// is computed as the scalar code computes it, so the results are the same.
typedef float ZkRow __attribute__((vector_size(16)));

inline ZkRow ZkRow_Load(const float* p)
{
    ZkRow r;
    std::memcpy(&r, p, sizeof r);
    return r;
}

inline void ZkRow_Store(float* p, ZkRow r) { std::memcpy(p, &r, sizeof r); }

// Row a x the matrix of rows b0-b3: the rows weighted by a's lanes, summed
// in row order as the vector unit does.
inline ZkRow ZkRow_Transform(ZkRow a, ZkRow b0, ZkRow b1, ZkRow b2, ZkRow b3)
{
    return a[0] * b0 + a[1] * b1 + a[2] * b2 + a[3] * b3;
}

// True when the processor has the 256-bit vector unit (AVX) that the
// products written for it may use; they give the 128-bit results to the bit.
bool ZkMath_HasWideUnit();

// out = a x b; out may be a or b.
void ZkMath_MatrixMultiply(const float* a, const float* b, float* out);
// out[i] = a[i] x b over arrays of consecutive matrices.
void ZkMath_MatrixMultiplyArray(const float* b, const float* a, float* out, int count);

// q = (cos(a/2), sin(a/2), 0, 0).
void ZkMath_QuatSetRotateX(float* q, int32_t angle);
// q = (cos(a/2), axis sin(a/2)); the axis should be a unit vector.
void ZkMath_QuatFromAxisAngle(float* q, const float* axis, int32_t angle);
// q = R (x) q, R the rotation of the angle about that axis.
void ZkMath_QuatRotateX(float* q, int32_t angle);
void ZkMath_QuatRotateY(float* q, int32_t angle);
void ZkMath_QuatRotateZ(float* q, int32_t angle);
// out = a (x) b (Hamilton product); out may be a or b.
void ZkMath_QuatMultiply(const float* a, const float* b, float* out);
void ZkMath_QuatNormalize(float* out, const float* in);
// out = the vector part of q (x) (0, v) (x) conj(q).
void ZkMath_QuatRotateVector(const float* q, const float* v, float* out);
// Spherical interpolation along the shorter arc; out is not normalised.
void ZkMath_QuatSlerp(const float* a, const float* b, float* out, float t);
// Rotation matrices of count quaternions (16 bytes apart) into matrices 64
// bytes apart.
void ZkMath_QuatsToMatrices(float* matrices, const float* quats, int count);
// matrices[i] = matrices[i] x Q(quats[i]).
void ZkMath_MatrixRotateByQuat(float* matrices, const float* quats, int count);
// q from up to three axis rotations described by the bits of code.
void ZkMath_QuatDecodePacked(float* q, uint32_t code, int32_t ax, int32_t ay, int32_t az);

// x to the power y (NaN for a negative x) and e to the x, by rational
// approximations of log2 and 2^z.
float ZkMath_FastPow(float x, float y);
float ZkMath_FastExp(float x);
