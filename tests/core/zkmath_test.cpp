// The library's maths: the table sine, the angle-returning inverse functions,
// matrix rotations and products, quaternions, the fast power and exponential,
// and light set-up.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Game/core/zkmath.h"
#include "Game/gfx/zkview.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kUnitsPerRadian = 65536.0 / (2.0 * kPi);

// The reference sine works in double, so its own error is far below the table's 3.8e-5. The angle
// is a double too, because the table test also asks for points between whole units.
double TrueSin(double angle) { return std::sin(angle * 2.0 * kPi / 65536.0); }

// Comparing patterns is stricter than comparing floats: it tells -0 from +0, and it shows a
// difference in the last bit.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// The tolerance is absolute, which suits entries that should be 0 but come from table sines and so
// miss it by a little.
void ExpectMatrixNear(const float* actual, const float* expected, float tolerance, const char* what)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " element " << i;
}

// EXPECT_FLOAT_EQ allows four units in the last place. That leaves room for another order of
// summing, yet an entry expected to be 0 has to be 0 to within the tiniest floats.
void ExpectMatrixFloatEq(const float* actual, const float* expected, const char* what)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(actual[i], expected[i]) << what << " element " << i;
}

// p x M for a point (w = 1).
void TransformPoint(const float* m, const float* p, float* out)
{
    // Reads the translation from elements 12 to 14 and leaves the fourth column out, so there is
    // no division by w. The output must not be the input: out[0] is written before p[0] is read
    // again for the next column.
    for (int j = 0; j < 3; ++j)
        out[j] = p[0] * m[j] + p[1] * m[4 + j] + p[2] * m[8 + j] + m[12 + j];
}

// A general matrix with a translation and a non-trivial fourth column.
ZkMatrix GeneralMatrix()
{
    // The fourth column (0.1, -0.2, 0.3) is there to catch code that takes it for 0, 0, 0, 1. Such
    // a shortcut gives the right answer for plain rotations and a wrong one here.
    return ZkMatrix{{0.8f, -0.3f, 0.5f, 0.1f, 0.2f, 0.9f, -0.4f, -0.2f, -0.6f, 0.25f, 0.7f, 0.3f,
                     12.0f, -7.5f, 3.25f, 1.0f}};
}

// Picks the places where angle handling can go wrong: both sides of a 256-unit segment edge, the
// quarter turns, the 16-bit wrap, negative angles and the two ends of int32_t. The last entry is
// written as a subtraction because the literal 0x80000000 would be unsigned.
const int32_t kAngles[] = {0, 1, 255, 256, 0x1234, 0x4000, 0x7FFF, 0x8000, 0xC000, 0xFFFF,
                           -1, -0x4000, -0x2345, 0x10000 + 0x300, 0x7FFFFFFF, -0x7FFFFFFF - 1};

// ---------------------------------------------------------------------------
// Sine table

TEST(ZkMathSinTest, TableIsTheBestLineOfEachSegment)
{
    // Chord through the segment's ends, moved towards the curve by half the
    // chord's largest distance from it.
    const double w = 2.0 * kPi / 65536.0;
    for (int i = 0; i < 256; ++i) {
        double a0 = 256.0 * i;
        double s0 = TrueSin(a0), s1 = TrueSin(a0 + 256.0);
        // Works in sine per angle unit, the same scale as the table's slope field, since the
        // lookup multiplies it by the angle itself.
        double slope = (s1 - s0) / 256.0;
        // The curve is farthest from the chord where both have the same slope. The sine's slope is
        // w x cos(w x a), so that point has cos = slope / w, and acos gives its angle in radians.
        double c = std::acos(slope / w);
        // The angle acos returns lies in the first half of the circle. For the segments of the
        // second half the same cosine belongs to 2 pi - c, which is tried when the first candidate
        // lies outside the segment.
        double am = c / w;
        if (am < a0 || am > a0 + 256.0)
            am = (2.0 * kPi - c) / w;
        ASSERT_GE(am, a0) << i;
        ASSERT_LE(am, a0 + 256.0) << i;
        // The base is the line's value at angle 0, not at the segment's start, because the lookup
        // adds slope times the whole angle. Hence the - slope x a0. The last term is half the
        // signed gap at am, which leaves equal errors at the middle and at the two ends.
        double base = s0 - slope * a0 + (TrueSin(am) - (s0 + slope * (am - a0))) / 2.0;
        EXPECT_EQ(ZkMath_SinTable[i].slope, float(slope)) << i;
        // The relative part allows about one float rounding step. The small absolute part keeps
        // the bound above zero when base itself is close to zero.
        EXPECT_NEAR(ZkMath_SinTable[i].base, base, std::fabs(base) * 1.2e-7 + 1e-12) << i;
    }
}

TEST(ZkMathSinTest, ErrorOverEveryAngleIsTheTablesMinimaxError)
{
    double worst = 0.0;
    for (int a = 0; a < 65536; ++a)
        worst = std::fmax(worst, std::fabs(ZkMath_Sin(a) - TrueSin(a)));
    // Near a crest a 256-unit chord is (256w)^2 / 8 = 7.53e-5 from the curve. Moving the line by
    // half of that leaves about 3.77e-5, which the two bounds enclose.
    EXPECT_LT(worst, 3.8e-5);
    EXPECT_GT(worst, 3.7e-5); // a chord alone would be twice as far off
}

TEST(ZkMathSinTest, KnownValues)
{
    // The sine of 0 is not 0. The first segment's line is raised by half the chord's largest
    // distance, so it starts at about 4.7e-7. Code that needs an exact zero must handle that angle
    // itself.
    EXPECT_NEAR(ZkMath_Sin(0), 4.7e-7, 0.2e-7);
    EXPECT_NEAR(ZkMath_Sin(0x4000), 1.0, 4e-5);
    EXPECT_NEAR(ZkMath_Sin(0x8000), 0.0, 1e-6);
    EXPECT_NEAR(ZkMath_Sin(0xC000), -1.0, 4e-5);
    // -0x4000 and 0xC000 share their low 16 bits, so they must read the same segment with the same
    // offset and agree to the bit.
    EXPECT_EQ(Bits(ZkMath_Cos(-0x4000)), Bits(ZkMath_Cos(0xC000)));
    EXPECT_NEAR(ZkMath_Cos(-0x4000), 0.0, 1e-6);
    EXPECT_NEAR(ZkMath_Cos(0), 1.0, 4e-5);
    EXPECT_NEAR(ZkMath_Cos(0x8000), -1.0, 4e-5);
}

// Pins the single-precision rounding as well as the table. A fused multiply-add rounds once
// instead of twice and can change the last bits, most visibly where base and a x slope nearly
// cancel, as at 0x8000.
TEST(ZkMathSinTest, BitExactValues)
{
    // base[a >> 8] + a x slope[a >> 8] in single precision, no fused multiply-add.
    struct Case {
        int32_t angle;
        uint32_t bits;
    };
    // The result can pass 1: the pattern for 0x4000 is 1 + 316 / 2^23, about 1.0000377. At 0x8000
    // it is -2^-21, a small negative number instead of 0. Callers must not rely on a sine staying
    // within -1 to 1.
    const Case cases[] = {
        {0, 0x34fe96b1},      {1, 0x38ca0947},      {255, 0x3cc842a4},
        {256, 0x3cc90d9a},    {12345, 0x3f6d0aa4},  {0x4000, 0x3f80013c},
        {0x8000, 0xb5000000}, {40000, 0xbf239ce0},  {65535, 0xb8ca0000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bits(ZkMath_Sin(c.angle)), c.bits) << c.angle;
}

TEST(ZkMathSinTest, SegmentBoundariesAndWrap)
{
    for (int i = 1; i < 256; ++i) {
        // Angle 256i is read from segment i; the previous segment's line ends
        // close to it, so the curve has no visible step.
        int a = 256 * i;
        // Extends the line of segment i - 1 to its far end, one step beyond the last angle the
        // lookup reads from it.
        float fromPrevious = ZkMath_SinTable[i - 1].base + float(a) * ZkMath_SinTable[i - 1].slope;
        float own = ZkMath_SinTable[i].base + float(a) * ZkMath_SinTable[i].slope;
        EXPECT_EQ(Bits(ZkMath_Sin(a)), Bits(own)) << a;
        // The half-chord shifts of two neighbours differ by less than 1e-6. For angles near 65536
        // the product a x slope is about 6.3 in size, so float rounding adds a few 1e-7 more.
        EXPECT_NEAR(fromPrevious, own, 3e-6) << a;
    }
    for (int32_t a : kAngles) {
        // The cast to unsigned makes the mask a true modulo for negative angles as well: -0x2345
        // becomes 0xDCBB.
        uint32_t low = uint32_t(a) & 0xFFFF;
        EXPECT_EQ(Bits(ZkMath_Sin(a)), Bits(ZkMath_Sin(int32_t(low)))) << a;
        // The cosine is the sine a quarter turn further on. The test reduces the angle first, so
        // its own sum cannot overflow. For 0x7FFFFFFF the low part is 0xFFFF, and adding 0x4000
        // wraps to 0x3FFF.
        EXPECT_EQ(Bits(ZkMath_Cos(a)), Bits(ZkMath_Sin(int32_t((low + 0x4000) & 0xFFFF)))) << a;
    }
}

// ---------------------------------------------------------------------------
// Inverse functions

TEST(ZkMathAngleTest, ASinAndACosKnownValues)
{
    struct Case {
        float x;
        int asin;
        int acos;
    };
    // Results are rounded to the nearest unit: asin(0.5) is 65536 / 12 = 5461.33, giving 5461, and
    // acos(0.5) is 10922.67, giving 10923. Inputs beyond 1 or -1 take the end value instead of a
    // NaN. The arc cosine of -1 is 0x8000, one more than a signed 16-bit integer can hold.
    const Case cases[] = {
        {0.0f, 0, 0x4000},           {0.5f, 5461, 10923},        {-0.5f, -5461, 21845},
        {1.0f, 0x4000, 0},           {-1.0f, -0x4000, 0x8000},   {2.0f, 0x4000, 0},
        {-3.0f, -0x4000, 0x8000},    {0.70710678f, 8192, 8192},  {-0.70710678f, -8192, 24576},
        {0.8660254f, 10923, 5461},   {-0.8660254f, -10923, 27307},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZkMath_ASinAngle(c.x), c.asin) << c.x;
        EXPECT_EQ(ZkMath_ACosAngle(c.x), c.acos) << c.x;
    }
}

TEST(ZkMathAngleTest, ASinAndACosFollowTheTrueFunctionsAcrossTheRange)
{
    for (int i = -1000; i <= 1000; ++i) {
        float x = float(i) / 1000.0f;
        // One unit is about 0.0055 degrees, so the bound allows the rounding to a whole unit plus
        // a small error of the approximation.
        EXPECT_NEAR(ZkMath_ASinAngle(x), std::asin(double(x)) * kUnitsPerRadian, 1.0) << x;
        EXPECT_NEAR(ZkMath_ACosAngle(x), std::acos(double(x)) * kUnitsPerRadian, 1.0) << x;
        // The symmetry is exact, not approximate. Rounding towards minus infinity would break it,
        // turning 5461.33 and -5461.33 into 5461 and -5462.
        EXPECT_EQ(ZkMath_ASinAngle(-x), -ZkMath_ASinAngle(x)) << x;
    }
}

TEST(ZkMathAngleTest, ATan2AxesAndOctants)
{
    struct Case {
        float y, x;
        int angle;
    };
    // Each row gives y before x, as the function takes them. The negative x axis itself comes out
    // as +0x8000 and a point just below it as -0x8000. Both name the same direction, so angles
    // from here should be compared modulo 65536.
    const Case cases[] = {
        {1, 0, 0x4000},   {0, 1, 0},         {1, 1, 0x2000},    {1, -1, 0x6000},
        {-1, -1, -0x6000}, {0, -1, 0x8000},  {-1, 0, -0x4000},  {-1, 1, -0x2000},
        {5, 0, 0x4000},   {0, 7, 0},         {-3, 3, -0x2000},  {2.5f, -2.5f, 0x6000},
        // Just below the negative x axis the angle approaches -0x8000.
        {-1e-9f, -1, -0x8000},
        // The zero vector has no direction; it comes out as +y.
        {0, 0, 0x4000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZkMath_ATan2Angle(c.y, c.x), c.angle) << c.y << "," << c.x;
}

TEST(ZkMathAngleTest, ATan2FollowsTheTrueFunctionAroundTheCircle)
{
    for (int i = 0; i < 720; ++i) {
        // Runs from -pi up to half a degree short of +pi. At i = 0 the rounded y is a tiny
        // negative number, so the result has to be near -0x8000; an answer of +0x8000 would miss
        // by a whole circle.
        double phi = (i - 360) * kPi / 360.0;
        for (double radius : {0.01, 1.0, 1500.0}) {
            float y = float(radius * std::sin(phi)), x = float(radius * std::cos(phi));
            int a = ZkMath_ATan2Angle(y, x);
            // The expected angle is taken from the y and x already rounded to float, so the
            // rounding of the inputs does not count against the function.
            double expected = std::atan2(double(y), double(x)) * kUnitsPerRadian;
            EXPECT_NEAR(a, expected, 1.0) << y << "," << x;
            EXPECT_GE(a, -0x8000);
            EXPECT_LE(a, 0x8000);
        }
    }
}

// Converting a NaN to an integer is undefined in C++, so the functions have to deal with it before
// the conversion. For the arc tangent no particular value is promised here, just one within the
// normal range.
TEST(ZkMathAngleTest, NaNInputsGiveAnAngleNotUndefinedBehaviour)
{
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(ZkMath_ASinAngle(nan), 0);
    EXPECT_EQ(ZkMath_ACosAngle(nan), 0);
    int a = ZkMath_ATan2Angle(nan, 1.0f);
    EXPECT_GE(a, -0x8000);
    EXPECT_LE(a, 0x8000);
}

// ---------------------------------------------------------------------------
// Matrices

TEST(ZkMathMatrixTest, SetRotationsTurnTheAxes)
{
    // Each quarter turn maps one axis onto the next: z turns x to y, x turns
    // y to z, y turns z to x.
    struct Case {
        void (*set)(float*, int32_t);
        float in[3];
        float out[3];
    };
    // The single input vector per axis also fixes the sense of the turn: with the opposite sign of
    // the sine, the output would point the other way and miss by 2.
    const Case cases[] = {
        {ZkMath_MatrixSetRotateZ, {1, 0, 0}, {0, 1, 0}},
        {ZkMath_MatrixSetRotateX, {0, 1, 0}, {0, 0, 1}},
        {ZkMath_MatrixSetRotateY, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        ZkMatrix m;
        c.set(m.m, 0x4000);
        float p[3];
        TransformPoint(m.m, c.in, p);
        // The table's value for a quarter turn is about 3.8e-5 off 1, which is why the tolerance
        // sits just above that.
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(p[j], c.out[j], 4e-5) << j;
        EXPECT_EQ(m.m[3], 0.0f);
        EXPECT_EQ(m.m[7], 0.0f);
        EXPECT_EQ(m.m[11], 0.0f);
        EXPECT_EQ(m.m[12], 0.0f);
        EXPECT_EQ(m.m[13], 0.0f);
        EXPECT_EQ(m.m[14], 0.0f);
        EXPECT_EQ(m.m[15], 1.0f);
    }
}

TEST(ZkMathMatrixTest, SetRotateXRows)
{
    ZkMatrix m;
    const int32_t a = 0x1234;
    // Takes sine and cosine from the table, not from std::sin, so the entries can be compared to
    // within float rounding and not just to within the table's error.
    float c = ZkMath_Cos(a), s = ZkMath_Sin(a);
    ZkMath_MatrixSetRotateX(m.m, a);
    const float x[16] = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
    ExpectMatrixFloatEq(m.m, x, "x");
    // The same matrix is reused, so entries left over from the previous axis would show. Element 9
    // holds -s after the x rotation and has to be 0 after this call.
    ZkMath_MatrixSetRotateY(m.m, a);
    const float y[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
    ExpectMatrixFloatEq(m.m, y, "y");
    ZkMath_MatrixSetRotateZ(m.m, a);
    const float z[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ExpectMatrixFloatEq(m.m, z, "z");
}

TEST(ZkMathMatrixTest, MultiplyAgainstHandComputedProduct)
{
    const ZkMatrix a{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
    const ZkMatrix b{{2, 0, 1, 0, 0, 1, 0, 3, -1, 0, 2, 0, 4, 1, 0, 1}};
    // Row 0: 1(2,0,1,0) + 2(0,1,0,3) + 3(-1,0,2,0) + 4(4,1,0,1) = (15, 6, 7, 10).
    const float ab[16] = {15, 6, 7, 10, 35, 14, 19, 26, 55, 22, 31, 42, 75, 30, 43, 58};
    ZkMatrix out;
    ZkMath_MatrixMultiply(a.m, b.m, out.m);
    ExpectMatrixFloatEq(out.m, ab, "a x b");

    // In place, each result row needs the whole of a's matching row, so that row must be read
    // before any of it is overwritten.
    ZkMatrix inA = a;
    ZkMath_MatrixMultiply(inA.m, b.m, inA.m);
    ExpectMatrixFloatEq(inA.m, ab, "out == a");
    // This overlap is harder than the one before: writing result row 0 destroys b's row 0, which
    // rows 1 to 3 of the result still need.
    ZkMatrix inB = b;
    ZkMath_MatrixMultiply(a.m, inB.m, inB.m);
    ExpectMatrixFloatEq(inB.m, ab, "out == b");

    // Row vectors: the left factor is applied first.
    ZkMatrix rz, tr, m;
    ZkMath_MatrixSetRotateZ(rz.m, 0x4000);
    tr = ZkMatrix{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1}};
    ZkMath_MatrixMultiply(rz.m, tr.m, m.m); // rotate, then move along x
    // The rotation takes (1, 0, 0) to (0, 1, 0), and the move then gives (10, 1, 0). With the
    // factors swapped the point would first move to (11, 0, 0) and end at (0, 11, 0).
    const float p[3] = {1, 0, 0};
    float q[3];
    TransformPoint(m.m, p, q);
    EXPECT_NEAR(q[0], 10.0f, 1e-4);
    EXPECT_NEAR(q[1], 1.0f, 1e-4);
}

TEST(ZkMathMatrixTest, RotationsEqualProductsWithTheRotationMatrix)
{
    // The flag tells the two families apart: the plain rotations give M x R and turn about the
    // axes of the outer space, while the Pre versions give R x M and turn before M applies.
    struct Case {
        const char* name;
        void (*apply)(float*, int32_t);
        void (*set)(float*, int32_t);
        bool pre;
    };
    const Case cases[] = {
        {"RotateX", ZkMath_MatrixRotateX, ZkMath_MatrixSetRotateX, false},
        {"RotateY", ZkMath_MatrixRotateY, ZkMath_MatrixSetRotateY, false},
        {"RotateZ", ZkMath_MatrixRotateZ, ZkMath_MatrixSetRotateZ, false},
        {"PreRotateX", ZkMath_MatrixPreRotateX, ZkMath_MatrixSetRotateX, true},
        {"PreRotateY", ZkMath_MatrixPreRotateY, ZkMath_MatrixSetRotateY, true},
    };
    for (const Case& c : cases) {
        for (int32_t a : kAngles) {
            // Starting from a matrix with a fourth column makes this a check of all sixteen
            // entries, not just of the 3 x 3 part and the translation.
            ZkMatrix m = GeneralMatrix(), r, expected;
            c.set(r.m, a);
            if (c.pre)
                ZkMath_MatrixMultiply(r.m, m.m, expected.m);
            else
                ZkMath_MatrixMultiply(m.m, r.m, expected.m);
            // Runs after the expected product is formed, because it overwrites m in place.
            c.apply(m.m, a);
            SCOPED_TRACE(a);
            ExpectMatrixFloatEq(m.m, expected.m, c.name);
        }
    }
}

TEST(ZkMathMatrixTest, PreRotationsLeaveTheOtherRowsAlone)
{
    ZkMatrix m = GeneralMatrix();
    const ZkMatrix before = m;
    ZkMath_MatrixPreRotateX(m.m, 0x2345);
    // Sixteen bytes are one row of four floats. Turning about x from the left mixes rows 1 and 2,
    // so the others must keep their exact bits.
    EXPECT_EQ(std::memcmp(m.m, before.m, 16), 0);           // row 0
    EXPECT_EQ(std::memcmp(m.m + 12, before.m + 12, 16), 0); // row 3
    m = before;
    ZkMath_MatrixPreRotateY(m.m, 0x2345);
    // About y it is rows 0 and 2 that mix, which leaves row 1 (from element 4) and row 3.
    EXPECT_EQ(std::memcmp(m.m + 4, before.m + 4, 16), 0);
    EXPECT_EQ(std::memcmp(m.m + 12, before.m + 12, 16), 0);
}

TEST(ZkMathMatrixTest, RotateXYZAppliesXThenYThenZ)
{
    const int32_t ax = 0x1000, ay = -0x2800, az = 0x9100;
    ZkMatrix m = GeneralMatrix(), expected = GeneralMatrix(), r;
    ZkMath_MatrixSetRotateX(r.m, ax);
    // Each product goes on the right of what is there, so with row vectors the x turn acts first,
    // then y, then z. Rotations about different axes do not commute, so another order would give
    // another matrix.
    ZkMath_MatrixMultiply(expected.m, r.m, expected.m);
    ZkMath_MatrixSetRotateY(r.m, ay);
    ZkMath_MatrixMultiply(expected.m, r.m, expected.m);
    ZkMath_MatrixSetRotateZ(r.m, az);
    ZkMath_MatrixMultiply(expected.m, r.m, expected.m);
    ZkMath_MatrixRotateXYZ(m.m, ax, ay, az);
    ExpectMatrixFloatEq(m.m, expected.m, "xyz");
}

TEST(ZkMathMatrixTest, TranslateIsATranslationAppliedBeforeTheMatrix)
{
    const ZkMatrix a{{1, 2, 3, 0, 0, 1, 4, 0, 2, 0, 1, 0, 10, 20, 30, 1}};
    ZkMatrix m = a;
    // The offset is measured along the matrix's own rows, not along the outer axes: (1, -2, 3)
    // moves row 3 by (7, 0, -2).
    ZkMath_MatrixTranslate(m.m, 1, -2, 3);
    // Row 3 + 1(1,2,3,0) - 2(0,1,4,0) + 3(2,0,1,0) = (10 + 7, 20 + 0, 30 + -2, 1).
    const float expected[16] = {1, 2, 3, 0, 0, 1, 4, 0, 2, 0, 1, 0, 17, 20, 28, 1};
    ExpectMatrixFloatEq(m.m, expected, "translate");

    // Same as T x M with T the pure translation.
    ZkMatrix t{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, -2, 3, 1}}, tm;
    ZkMath_MatrixMultiply(t.m, a.m, tm.m);
    ExpectMatrixFloatEq(m.m, tm.m, "T x M");
}

TEST(ZkMathMatrixTest, MultiplyArrayPostMultipliesEachMatrix)
{
    ZkMatrix b;
    ZkMath_MatrixSetRotateY(b.m, 0x2222);
    // A translation in b makes the product depend on the fourth column of each a, so code that
    // treated b as a pure rotation would fail.
    b.m[12] = 5.0f;
    std::vector<ZkMatrix> a(3, GeneralMatrix());
    // The three matrices are made to differ so that a wrong stride, or one matrix used for all,
    // cannot pass.
    a[1].m[0] = 2.0f;
    a[2].m[13] = -1.0f;
    std::vector<ZkMatrix> expected(3), out(3);
    for (int i = 0; i < 3; ++i)
        ZkMath_MatrixMultiply(a[i].m, b.m, expected[i].m);

    // The shared right-hand factor b comes first in the argument list, although each result is
    // a[i] x b.
    ZkMath_MatrixMultiplyArray(b.m, a[0].m, out[0].m, 3);
    for (int i = 0; i < 3; ++i)
        ExpectMatrixFloatEq(out[i].m, expected[i].m, "separate");

    // In place.
    std::vector<ZkMatrix> inPlace = a;
    ZkMath_MatrixMultiplyArray(b.m, inPlace[0].m, inPlace[0].m, 3);
    for (int i = 0; i < 3; ++i)
        ExpectMatrixFloatEq(inPlace[i].m, expected[i].m, "in place");

    // The output overwriting b on the way keeps using the original b.
    std::vector<ZkMatrix> overlap = a;
    ZkMatrix bCopy = b;
    // Element 0 serves both as b and as the first output. Storing the first result destroys b, so
    // an implementation that read it again for the second matrix would compute a[1] x (a[0] x b).
    overlap[0] = bCopy;
    std::vector<ZkMatrix> src = a;
    ZkMath_MatrixMultiplyArray(overlap[0].m, src[0].m, overlap[0].m, 3);
    for (int i = 0; i < 3; ++i)
        ExpectMatrixFloatEq(overlap[i].m, expected[i].m, "out over b");

    // With a count of 0 the output must not be touched at all.
    ZkMatrix untouched = GeneralMatrix();
    ZkMath_MatrixMultiplyArray(b.m, a[0].m, untouched.m, 0);
    ExpectMatrixFloatEq(untouched.m, GeneralMatrix().m, "count 0");
}

// ---------------------------------------------------------------------------
// Quaternions

void AxisQuat(float* q, int axis, int32_t angle)
{
    // The axis must be 0, 1 or 2, since it indexes this table unchecked. The angle is that of the
    // full turn; the call halves it.
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    ZkMath_QuatFromAxisAngle(q, axes[axis], angle);
}

TEST(ZkMathQuatTest, HamiltonProductOfTheUnitQuaternions)
{
    struct Case {
        float a[4], b[4], ab[4];
    };
    // Components are in the order w, x, y, z. In the last row w = 1x5 - 2x6 - 3x7 - 4x8 = -60. All
    // values are small whole numbers, so the products are exact and can be compared for equality.
    const Case cases[] = {
        {{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}},   // i j = k
        {{0, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, -1}},  // j i = -k
        {{0, 0, 1, 0}, {0, 0, 0, 1}, {0, 1, 0, 0}},   // j k = i
        {{0, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}},   // k i = j
        {{0, 1, 0, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}},  // i i = -1
        {{1, 2, 3, 4}, {5, 6, 7, 8}, {-60, 12, 30, 24}},
    };
    for (const Case& c : cases) {
        float out[4];
        ZkMath_QuatMultiply(c.a, c.b, out);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out[i], c.ab[i]) << i;
        // Each output component depends on all four components of both factors, so writing any of
        // them early would spoil the rest when the output is also an input.
        float alias[4];
        std::memcpy(alias, c.a, sizeof alias);
        ZkMath_QuatMultiply(alias, c.b, alias);
        EXPECT_EQ(std::memcmp(alias, out, sizeof out), 0);
        std::memcpy(alias, c.b, sizeof alias);
        ZkMath_QuatMultiply(c.a, alias, alias);
        EXPECT_EQ(std::memcmp(alias, out, sizeof out), 0);
    }
}

TEST(ZkMathQuatTest, SetRotateAndAxisAngleUseTheHalfAngle)
{
    float q[4];
    // A turn of 0x8000 stores the cosine and sine of 0x4000. Half of the full angle is needed
    // because a quaternion acts on a vector from both sides.
    ZkMath_QuatSetRotateX(q, 0x8000);
    EXPECT_EQ(q[0], ZkMath_Cos(0x4000));
    EXPECT_EQ(q[1], ZkMath_Sin(0x4000));
    EXPECT_EQ(q[2], 0.0f);
    EXPECT_EQ(q[3], 0.0f);

    const float axis[3] = {0.6f, 0.0f, 0.8f};
    // The axis (0.6, 0, 0.8) already has length 1, and its components are simply scaled by the
    // sine. A negative angle halves to a negative one and reverses the vector part.
    ZkMath_QuatFromAxisAngle(q, axis, -0x4000);
    float s = ZkMath_Sin(-0x2000);
    EXPECT_EQ(q[0], ZkMath_Cos(-0x2000));
    EXPECT_EQ(q[1], 0.6f * s);
    EXPECT_EQ(q[2], 0.0f * s);
    EXPECT_EQ(q[3], 0.8f * s);
}

TEST(ZkMathQuatTest, MatricesOfAxisQuaternionsAreTheAxisRotations)
{
    void (*const sets[3])(float*, int32_t) = {ZkMath_MatrixSetRotateX, ZkMath_MatrixSetRotateY,
                                              ZkMath_MatrixSetRotateZ};
    for (int axis = 0; axis < 3; ++axis) {
        for (int32_t a : {0x1000, 0x4000, -0x2468, 0x9000}) {
            float q[4];
            AxisQuat(q, axis, a);
            ZkMatrix fromQuat, direct;
            ZkMath_QuatsToMatrices(fromQuat.m, q, 1);
            sets[axis](direct.m, a);
            // The angles are smaller than 0x100000 in size, so one printed number identifies both
            // the axis and the angle.
            SCOPED_TRACE(axis * 0x100000 + a);
            // The bound is wider than elsewhere because table errors grow in the products: an
            // entry such as 1 - 2s^2 can be off by 4 x 3.8e-5 = 1.5e-4, and the directly built
            // matrix adds its own 3.8e-5.
            ExpectMatrixNear(fromQuat.m, direct.m, 3e-4f, "axis");
        }
    }
}

TEST(ZkMathQuatTest, QuatsToMatricesHandComputedAndStrided)
{
    // 120 degrees about (1, 1, 1): x -> y -> z -> x.
    const float quats[8] = {0.5f, 0.5f, 0.5f, 0.5f, 1, 0, 0, 0};
    ZkMatrix m[2];
    // Fills the output with a pattern that is no valid entry, so a fourth column or last row left
    // unwritten would be seen.
    std::memset(m, 0x7F, sizeof m);
    ZkMath_QuatsToMatrices(m[0].m, quats, 2);
    const float cyc[16] = {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    const float id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ExpectMatrixFloatEq(m[0].m, cyc, "cycle");
    ExpectMatrixFloatEq(m[1].m, id, "identity");
}

// Many at once (on the wide unit, when there is one, eight at a time) are the
// one-at-a-time matrices to the bit, and nothing past the count is written.
TEST(ZkMathQuatTest, QuatsToMatricesManyAtOnceAreTheOneAtATimeBits)
{
    // Values where a wide and a scalar path could part: signed zeros, infinities, a NaN, a
    // denormal that some modes flush to zero, and a number whose square overflows.
    const float odd[] = {0.0f, -0.0f, INFINITY, -INFINITY, NAN, 1e-40f, -3e38f};
    // A fixed seed gives the same inputs on each run, and the unsigned multiplication wraps by
    // definition.
    uint32_t seed = 99;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        if (seed % 7 == 0)
            return odd[(seed >> 8) % (sizeof odd / sizeof odd[0])];
        // Gives values from -1 to 1 in steps of 0.0001. The shift drops the low bits, which repeat
        // with short periods in this kind of generator.
        return float(int(seed >> 12) % 20001 - 10000) * 0.0001f;
    };
    // 8 is exactly one group, 13 is a group and five left over, and 29 is three groups and five
    // left over.
    for (const int count : {8, 13, 29}) {
        SCOPED_TRACE(count);
        std::vector<float> quats(4 * size_t(count));
        for (float& v : quats)
            v = next();
        // One matrix more than the count is allocated as a guard; its bytes are checked at the end
        // for writes past the last result.
        std::vector<ZkMatrix> many(size_t(count) + 1);
        std::vector<ZkMatrix> one(static_cast<size_t>(count));
        std::memset(many.data(), 0x5A, many.size() * sizeof(ZkMatrix));
        ZkMath_QuatsToMatrices(many[0].m, quats.data(), count);
        for (int i = 0; i < count; ++i)
            ZkMath_QuatsToMatrices(one[size_t(i)].m, &quats[4 * size_t(i)], 1);
        for (int i = 0; i < count; ++i)
            for (int k = 0; k < 16; ++k) {
                // The comparison is by bytes, so +0 against -0 counts as a difference. NaNs are
                // the one exception.
                const float a = many[size_t(i)].m[k], b = one[size_t(i)].m[k];
                // Which NaN a sum of two NaNs gives follows the compiler's order of the operands.
                EXPECT_TRUE(std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)))
                    << "matrix " << i << " entry " << k;
            }
        const uint8_t* past = reinterpret_cast<const uint8_t*>(&many[size_t(count)]);
        for (size_t b = 0; b < sizeof(ZkMatrix); ++b)
            ASSERT_EQ(past[b], 0x5A);
    }
}

TEST(ZkMathQuatTest, RotateVectorAgreesWithTheMatrix)
{
    float q[4], n[4];
    const float raw[4] = {0.3f, -0.5f, 0.7f, 0.2f};
    // Makes the length 1, since only then does a quaternion stand for a pure rotation; with
    // another length the vector and matrix forms could differ in scale.
    ZkMath_QuatNormalize(n, raw);
    std::memcpy(q, n, sizeof q);
    ZkMatrix m;
    ZkMath_QuatsToMatrices(m.m, q, 1);
    const float v[3] = {3.0f, -1.0f, 2.0f};
    float viaQuat[3], viaMatrix[3];
    ZkMath_QuatRotateVector(q, v, viaQuat);
    // Uses the 3 x 3 part without the translation row, because a direction is turned but not
    // moved.
    for (int j = 0; j < 3; ++j)
        viaMatrix[j] = v[0] * m.m[j] + v[1] * m.m[4 + j] + v[2] * m.m[8 + j];
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(viaQuat[j], viaMatrix[j], 1e-5) << j;

    // A quarter turn about y takes z to x.
    float qy[4];
    AxisQuat(qy, 1, 0x4000);
    const float z[3] = {0, 0, 1};
    float out[3];
    ZkMath_QuatRotateVector(qy, z, out);
    EXPECT_NEAR(out[0], 1.0f, 1e-4);
    EXPECT_NEAR(out[1], 0.0f, 1e-4);
    EXPECT_NEAR(out[2], 0.0f, 1e-4);

    // Output over the input vector.
    float inPlace[3] = {3.0f, -1.0f, 2.0f};
    // Each result component depends on all three inputs, so the function must not store one before
    // it has read the others. The bytes must equal those of the separate-output call.
    ZkMath_QuatRotateVector(q, inPlace, inPlace);
    EXPECT_EQ(std::memcmp(inPlace, viaQuat, sizeof inPlace), 0);
}

TEST(ZkMathQuatTest, AxisTurnsPreMultiply)
{
    void (*const turns[3])(float*, int32_t) = {ZkMath_QuatRotateX, ZkMath_QuatRotateY,
                                               ZkMath_QuatRotateZ};
    const float start[4] = {0.5f, -0.5f, 0.5f, 0.5f};
    for (int axis = 0; axis < 3; ++axis) {
        for (int32_t a : {0x0100, 0x4000, -0x3000, 0x7FFF}) {
            float q[4], r[4], expected[4];
            std::memcpy(q, start, sizeof q);
            AxisQuat(r, axis, a);
            // The turn goes on the left of q. It has to be computed before the call below changes
            // q in place.
            ZkMath_QuatMultiply(r, q, expected);
            turns[axis](q, a);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(q[i], expected[i]) << axis << " " << a;
            // Turning back by the same angle restores the rotation.
            turns[axis](q, -a);
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(q[i], start[i], 1e-4) << axis << " " << a;
        }
        // A half angle of whole turns leaves q exactly as it is.
        for (int32_t a : {0, 1, -1, 0x20000, -0x20000}) {
            float q[4];
            std::memcpy(q, start, sizeof q);
            turns[axis](q, a);
            EXPECT_EQ(std::memcmp(q, start, sizeof q), 0) << axis << " " << a;
        }
        // A full turn is a half turn of the half angle: the quaternion flips.
        float q[4];
        std::memcpy(q, start, sizeof q);
        // Half of 0x10000 is 0x8000, with cosine -1 and sine near 0. The result -q is the same
        // rotation, so code comparing quaternions must accept either sign.
        turns[axis](q, 0x10000);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(q[i], -start[i], 1e-4);
    }
}

TEST(ZkMathQuatTest, Normalize)
{
    struct Case {
        float in[4], out[4];
    };
    const Case cases[] = {
        {{2, 0, 0, 0}, {1, 0, 0, 0}},
        {{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f}},
        {{0, -3, 0, 4}, {0, -0.6f, 0, 0.8f}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}}, // nothing to scale, and no NaN
    };
    for (const Case& c : cases) {
        float out[4];
        ZkMath_QuatNormalize(out, c.in);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(out[i], c.out[i]) << i;
    }
    // Input and output may be the same array. The length is 5, so the result is (0, 0.6, 0.8, 0).
    float q[4] = {0, 3, 4, 0};
    ZkMath_QuatNormalize(q, q);
    EXPECT_FLOAT_EQ(q[1], 0.6f);
    EXPECT_FLOAT_EQ(q[2], 0.8f);
}

TEST(ZkMathQuatTest, SlerpEndpointsMidpointAndShorterArc)
{
    float a[4], b[4], out[4];
    ZkMath_QuatSetRotateX(a, 0x1000);
    AxisQuat(b, 1, 0x5000);

    // The ends are met closely but not exactly: at t = 0 the weight of b is sin(0) / sin(theta),
    // and the table's sine of 0 is 4.7e-7.
    ZkMath_QuatSlerp(a, b, out, 0.0f);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(out[i], a[i], 2e-6) << i;
    ZkMath_QuatSlerp(a, b, out, 1.0f);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(out[i], b[i], 2e-6) << i;

    // Halfway between two turns about x is the turn of the mean angle.
    float p[4], q[4], mid[4];
    ZkMath_QuatSetRotateX(p, 0);
    ZkMath_QuatSetRotateX(q, 0x4000);
    ZkMath_QuatSetRotateX(mid, 0x2000);
    ZkMath_QuatSlerp(p, q, out, 0.5f);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(out[i], mid[i], 1e-4) << i;

    // A negated end is the same rotation: the shorter arc is taken towards -b.
    float nb[4] = {-b[0], -b[1], -b[2], -b[3]}, viaNeg[4];
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
        ZkMath_QuatSlerp(a, b, out, t);
        ZkMath_QuatSlerp(a, nb, viaNeg, t);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(viaNeg[i], out[i]) << t << " " << i;
    }
}

TEST(ZkMathQuatTest, SlerpRoundsTheAngleStepHalfAwayFromZero)
{
    // With an odd arc angle theta, t = +-0.5 puts t x theta exactly on a half.
    float a[4], b[4];
    ZkMath_QuatSetRotateX(a, 0);
    int theta = 0;
    // The arc between two quaternions is half the rotation angle, so it starts near 0x1800. A step
    // of 2 moves it by about one unit, which soon reaches an odd value.
    for (int32_t angle = 0x3000; angle < 0x3100; angle += 2) {
        ZkMath_QuatSetRotateX(b, angle);
        // Forms the dot product and arc angle from the same table-built quaternions that are
        // passed to the call below, so theta is the whole-unit angle to be split.
        float d = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
        theta = ZkMath_ACosAngle(d);
        if (theta & 1)
            break;
    }
    // Stops here if the search ran out without an odd angle, since the half cases below would then
    // not fall on a half.
    ASSERT_EQ(theta & 1, 1);
    const int half = theta / 2;
    struct Case {
        float t;
        int k;
    };
    // With theta = 6145, half is 3072. Then t = 0.5 gives 3072.5 and k = 3073, t = -0.5 gives
    // -3073, and t = 1.5 gives 9217.5 and k = 9218 = 6145 + 3072 + 1. Values of t outside 0 to 1
    // carry on along the arc.
    const Case cases[] = {{0.5f, half + 1}, {-0.5f, -half - 1}, {1.5f, theta + half + 1}};
    for (const Case& c : cases) {
        float st = ZkMath_Sin(theta);
        // The two weights are sin(theta - k) / sin(theta) for a and sin(k) / sin(theta) for b.
        // They are exactly reproducible because k is a whole number of units.
        float s0 = ZkMath_Sin(theta - c.k) / st, s1 = ZkMath_Sin(c.k) / st;
        float out[4];
        ZkMath_QuatSlerp(a, b, out, c.t);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out[i], s0 * a[i] + s1 * b[i]) << c.t << " " << i;
    }
}

TEST(ZkMathQuatTest, SlerpOfNearlyParallelQuaternionsIsLinear)
{
    float a[4], b[4], out[4];
    ZkMath_QuatSetRotateX(a, 0x100);
    // The half angles 0x80 and 0xA0 are just 32 units apart. Dividing by the sine of so small an
    // arc would magnify the table's error, while a straight blend is practically the same curve.
    ZkMath_QuatSetRotateX(b, 0x140); // |d| > 0.9998
    const float t = 0.25f;
    ZkMath_QuatSlerp(a, b, out, t);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[i], (1.0f - t) * a[i] + t * b[i]) << i;

    // Output over an input.
    float alias[4];
    std::memcpy(alias, a, sizeof alias);
    ZkMath_QuatSlerp(alias, b, alias, t);
    EXPECT_EQ(std::memcmp(alias, out, sizeof out), 0);
}

TEST(ZkMathQuatTest, MatrixRotateByQuatPostMultiplies)
{
    float quats[8];
    AxisQuat(quats, 2, 0x3000);
    const float raw[4] = {0.9f, 0.1f, -0.3f, 0.2f};
    ZkMath_QuatNormalize(quats + 4, raw);
    ZkMatrix m[2] = {GeneralMatrix(), GeneralMatrix()};
    // Makes the second matrix differ from the first, so that the pairing of matrix i with
    // quaternion i is tested too.
    m[1].m[12] = -4.0f;
    ZkMatrix expected[2], q[2];
    ZkMath_QuatsToMatrices(q[0].m, quats, 2);
    for (int i = 0; i < 2; ++i)
        ZkMath_MatrixMultiply(m[i].m, q[i].m, expected[i].m);
    ZkMath_MatrixRotateByQuat(m[0].m, quats, 2);
    for (int i = 0; i < 2; ++i)
        ExpectMatrixFloatEq(m[i].m, expected[i].m, "rotate by quat");
}

TEST(ZkMathQuatTest, DecodePacked)
{
    const float start[4] = {0.5f, 0.5f, -0.5f, 0.5f};
    const int32_t ax = 0x1100, ay = -0x2200, az = 0x3300;
    // Each axis has its own angle: a step about y uses ay wherever it comes in the sequence.
    auto rotate = [&](float* q, int axis) {
        void (*const turns[3])(float*, int32_t) = {ZkMath_QuatRotateX, ZkMath_QuatRotateY,
                                                   ZkMath_QuatRotateZ};
        const int32_t angles[3] = {ax, ay, az};
        turns[axis](q, angles[axis]);
    };
    auto pure = [&](float* q, int axis) {
        const int32_t angles[3] = {ax, ay, az};
        AxisQuat(q, axis, angles[axis]);
    };
    auto identity = [](float* q) {
        q[0] = 1;
        q[1] = q[2] = q[3] = 0;
    };
    // The packed code has three fields: bits 0 to 2 choose the first step, bits 3 and 4 the
    // second, and bits 5 and 6 the third. In the first field 0 keeps q, 1 resets it, the even
    // values 2, 4, 6 turn it about x, y, z, and the odd values 3, 5, 7 replace it by that turn
    // alone.
    struct Case {
        uint32_t code;
        int first;  // -1 keep, -2 identity, 0-2 rotate, 3-5 set pure 0-2
        int second; // 0 none, 1-3 axis + 1
        int third;
    };
    // The code 3 | (1 << 3) | (3 << 5) = 107 reads as: set q to the x turn, turn about x again,
    // then about z.
    const Case cases[] = {
        {0, -1, 0, 0},  {1, -2, 0, 0},  {2, 0, 0, 0},  {3, 3, 0, 0},
        {4, 1, 0, 0},   {5, 4, 0, 0},   {6, 2, 0, 0},  {7, 5, 0, 0},
        {1 | (2 << 3), -2, 2, 0},
        {3 | (1 << 3) | (3 << 5), 3, 1, 3},
        {(3 << 3) | (2 << 5), -1, 3, 2},
        {0x80 | 2, 0, 0, 0}, // bits above 6 are not read
    };
    for (const Case& c : cases) {
        float q[4], expected[4];
        std::memcpy(q, start, sizeof q);
        std::memcpy(expected, start, sizeof expected);
        // A first of -1 matches none of the branches, which leaves expected at the start value.
        if (c.first == -2)
            identity(expected);
        else if (c.first >= 3)
            pure(expected, c.first - 3);
        else if (c.first >= 0)
            rotate(expected, c.first);
        // Zero means no step, so the axis is stored one higher and has to be reduced before use.
        if (c.second)
            rotate(expected, c.second - 1);
        if (c.third)
            rotate(expected, c.third - 1);
        ZkMath_QuatDecodePacked(q, c.code, ax, ay, az);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(q[i], expected[i]) << "code " << c.code << " " << i;
    }
}

// ---------------------------------------------------------------------------
// Fast power and exponential

TEST(ZkMathFastTest, PowSpecialCases)
{
    // A negative base gives NaN whatever the exponent, even 2 or 0, where std::pow would return 1.
    // Callers must pass a base of 0 or more.
    EXPECT_TRUE(std::isnan(ZkMath_FastPow(-1.0f, 2.0f)));
    EXPECT_TRUE(std::isnan(ZkMath_FastPow(-0.5f, 0.0f)));
    EXPECT_EQ(ZkMath_FastPow(0.0f, 0.0f), 1.0f);
    EXPECT_EQ(ZkMath_FastPow(7.0f, 0.0f), 1.0f);
    EXPECT_EQ(ZkMath_FastPow(0.0f, 2.0f), 0.0f);
    EXPECT_EQ(ZkMath_FastExp(-100.0f), 0.0f);
    // The true value, about 5.5e-39, is below the smallest normal float, and the result goes to 0
    // instead of a denormal.
    EXPECT_EQ(ZkMath_FastExp(-88.1f), 0.0f);
    EXPECT_EQ(ZkMath_FastExp(0.0f), 1.0f);
}

TEST(ZkMathFastTest, PowAndExpAgreeWithTheTrueFunctions)
{
    struct Case {
        float x, y;
    };
    const Case cases[] = {{2, 3},     {0.5f, 2},  {10, 0.5f}, {0.9f, 40},  {0.25f, 0.5f},
                          {3, -2},    {1, 17},    {123.4f, 1.5f}, {0.001f, 3}, {1.999f, 1}};
    for (const Case& c : cases) {
        double expected = std::pow(double(c.x), double(c.y));
        // The bound is relative, so tiny results such as 0.001^3 = 1e-9 are held to the same
        // number of correct digits as large ones.
        EXPECT_NEAR(ZkMath_FastPow(c.x, c.y), expected, expected * 2e-5) << c.x << "^" << c.y;
    }
    for (float x : {-80.0f, -10.0f, -1.0f, -0.3f, 0.3f, 1.0f, 2.5f, 10.0f, 80.0f}) {
        double expected = std::exp(double(x));
        EXPECT_NEAR(ZkMath_FastExp(x), expected, expected * 2e-5) << x;
    }
}

TEST(ZkMathFastTest, PowIsContinuousAcrossPowersOfTwo)
{
    for (float x : {0.25f, 0.5f, 1.0f, 2.0f, 64.0f}) {
        // The neighbour below a power of two has the next lower exponent field and a mantissa of
        // all ones. If the logarithm's approximation did not meet itself at the ends of one
        // octave, the two results would jump apart here.
        float below = std::nextafter(x, 0.0f);
        float a = ZkMath_FastPow(below, 1.0f), b = ZkMath_FastPow(x, 1.0f);
        EXPECT_NEAR(a, b, b * 1e-5) << x;
        EXPECT_NEAR(b, x, x * 1e-5) << x;
    }
}

TEST(ZkMathFastTest, ExpExponentFieldStaysInRange)
{
    // Across the whole range the result is a non-negative number close to 2^z:
    // no wrapped exponent (a huge value, a NaN or a negative number).
    for (int i = -12690; i < 12800; ++i) {
        float z = float(i) / 100.0f;
        // The factor 1.442695 is log2(e) to six decimals, so the base-2 exponent inside the
        // function comes out close to z, and the loop sweeps it from -126.9 to 127.99.
        float v = ZkMath_FastExp(z / 1.442695f);
        ASSERT_FALSE(std::isnan(v)) << z;
        ASSERT_GE(v, 0.0f) << z;
        double expected = std::exp2(double(z));
        // Below the smallest normal float the relative error means nothing, so there the result
        // just has to be non-negative and not a NaN.
        if (expected > 1.2e-38 && expected < 3.4e38) {
            ASSERT_NEAR(v, expected, expected * 3e-5) << z;
        }
    }
    // Too large a result becomes infinity instead of wrapping into the sign bit, and a NaN passes
    // through.
    EXPECT_EQ(ZkMath_FastExp(100.0f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ZkMath_FastPow(10.0f, 50.0f), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(ZkMath_FastExp(std::numeric_limits<float>::quiet_NaN())));
}

TEST(ZkMathFastTest, ExpBitExact)
{
    // Pins the approximation itself: this is one unit in the last place above the correctly
    // rounded e, 0x402df854. Changed coefficients could stay within the 2e-5 of the other tests
    // and still fail here.
    EXPECT_EQ(Bits(ZkMath_FastExp(1.0f)), 0x402df855u);
    EXPECT_EQ(Bits(ZkMath_FastExp(-1.0f)), 0x3ebc5ab1u);
    EXPECT_EQ(Bits(ZkMath_FastExp(2.5f)), 0x4142eb7fu);
}

// ---------------------------------------------------------------------------
// Lights

TEST(ZkLightTest, DirectionalAndAmbient)
{
    ZkSceneLight light;
    std::memset(static_cast<void*>(&light), 0x55, sizeof light); // every field must be written
    const float colour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    // The length of 5 checks that the stored direction is normalised.
    const float down[3] = {0, 0, -5};
    ZkLight_InitDirectional(&light, down, colour, 0.8f);
    EXPECT_EQ(light.type, 1);
    EXPECT_EQ(light.intensity, 0.8f);
    EXPECT_EQ(std::memcmp(light.color, colour, sizeof colour), 0);
    EXPECT_EQ(ZkSceneLight_GetDirection(&light)[0], 0.0f);
    EXPECT_EQ(ZkSceneLight_GetDirection(&light)[1], 0.0f);
    EXPECT_EQ(ZkSceneLight_GetDirection(&light)[2], -1.0f);

    // A vertical light keeps the x axis as row 0 and turns row 1 with it.
    const float downFrame[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    ExpectMatrixFloatEq(light.orientation, downFrame, "vertical light");

    const float slanted[3] = {3, 0, 4};
    ZkLight_InitDirectional(&light, slanted, colour, 1.0f);
    EXPECT_FLOAT_EQ(ZkSceneLight_GetDirection(&light)[0], 0.6f);
    EXPECT_FLOAT_EQ(ZkSceneLight_GetDirection(&light)[2], 0.8f);
    // h = 0.6: row 0 = (0, 1, 0), row 1 = (-0.8, 0, 0.6).
    const float slantedFrame[16] = {0, 1, 0, 0, -0.8f, 0, 0.6f, 0, 0.6f, 0, 0.8f, 0, 0, 0, 0, 1};
    ExpectMatrixNear(light.orientation, slantedFrame, 1e-6f, "slanted light");

    // Any direction gives an orthonormal frame whose row 2 is the direction.
    const float dirs[][3] = {{1, 2, 3}, {-4, 0.5f, -1}, {0, -2, 0}, {0.001f, 0, 1000}, {0, 0, 7}};
    for (const auto& dir : dirs) {
        ZkLight_InitDirectional(&light, dir, colour, 1.0f);
        const float* m = light.orientation;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(m[8 + i], ZkSceneLight_GetDirection(&light)[i]);
            EXPECT_EQ(m[4 * i + 3], 0.0f);
            for (int j = 0; j < 3; ++j) {
                // The dot product of rows i and j is 1 for a row with itself and 0 for two
                // different rows, which is what orthonormal means.
                float dot = m[4 * i] * m[4 * j] + m[4 * i + 1] * m[4 * j + 1] + m[4 * i + 2] * m[4 * j + 2];
                EXPECT_NEAR(dot, i == j ? 1.0f : 0.0f, 1e-5f) << dir[0] << "," << dir[1] << "," << dir[2];
            }
        }
        EXPECT_EQ(m[15], 1.0f);
    }

    const float none[3] = {0, 0, 0};
    ZkLight_InitDirectional(&light, none, colour, 1.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ZkSceneLight_GetDirection(&light)[i], 0.0f);
    // With no direction, rows 1 and 2 are zero, so the matrix cannot be inverted. The values are
    // at least finite: the length is not divided by.
    const float noneFrame[16] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    ExpectMatrixFloatEq(light.orientation, noneFrame, "zero direction");

    std::memset(static_cast<void*>(&light), 0x55, sizeof light); // every field must be written
    ZkLight_InitAmbient(&light, colour, 0.3f);
    EXPECT_EQ(light.type, 0);
    EXPECT_EQ(light.intensity, 0.3f);
    EXPECT_EQ(std::memcmp(light.color, colour, sizeof colour), 0);
}

// ---------------------------------------------------------------------------
// Determinism

uint64_t Digest()
{
    uint64_t h = 1469598103934665603ull;
    // The multiplication after each xor makes the hash depend on the order of the values, and its
    // unsigned overflow simply wraps.
    auto mix = [&](uint32_t v) { h = (h ^ v) * 1099511628211ull; };
    // The step of 97 does not divide 256, so the samples fall at varying offsets within the
    // segments.
    for (int a = 0; a < 65536; a += 97)
        mix(Bits(ZkMath_Sin(a)));
    for (int i = -50; i <= 50; ++i) {
        // Reaches about 1.35 on both sides, so the clamped inputs of the arc sine and arc cosine
        // are sampled too.
        float x = float(i) / 37.0f;
        mix(uint32_t(ZkMath_ASinAngle(x)));
        mix(uint32_t(ZkMath_ACosAngle(x)));
        mix(uint32_t(ZkMath_ATan2Angle(x, 0.3f)));
        // The absolute value keeps the base from being negative, which would give a NaN.
        mix(Bits(ZkMath_FastPow(std::fabs(x), 2.7f)));
        mix(Bits(ZkMath_FastExp(x)));
    }
    ZkMatrix m = GeneralMatrix();
    ZkMath_MatrixRotateXYZ(m.m, 0x1357, 0x2468, -0x1111);
    ZkMath_MatrixTranslate(m.m, 1.5f, -2.0f, 0.25f);
    // Both factors and the output are the same matrix, the tightest overlap the product has to
    // handle.
    ZkMath_MatrixMultiply(m.m, m.m, m.m);
    float q[4] = {1, 0, 0, 0}, b[4];
    ZkMath_QuatRotateY(q, 0x1234);
    ZkMath_QuatRotateX(q, -0x0777);
    AxisQuat(b, 2, 0x3000);
    ZkMath_QuatSlerp(q, b, q, 0.37f);
    ZkMath_MatrixRotateByQuat(m.m, q, 1);
    for (float f : m.m)
        mix(Bits(f));
    for (float f : q)
        mix(Bits(f));
    return h;
}

TEST(ZkMathDeterminismTest, RepeatedRunsAreBitIdentical)
{
    // The digests are compared with each other, not with a stored number. This catches results
    // that depend on uninitialised memory or on state kept between calls, but not differences
    // between builds.
    uint64_t first = Digest();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Digest(), first);
}

} // namespace
