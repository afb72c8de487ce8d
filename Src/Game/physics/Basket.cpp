/*
 * Works out, in centimetres, whether one step of the ball's centre touches the basket, and feeds
 * the result back into the step. Phy_TestBackboard and Phy_TestRim run the same path: a cheap zone
 * check on both ends of the step, a Sweep over constant shapes that keeps the earliest touch, the
 * contact response, then a push-out of whatever overlap is left. The shapes exist for the +z
 * basket alone, so positions are mirrored on the way in and hits mirrored back on the way out.
 * Nothing is kept between calls; the step length and the next state are changed in place.
 */
#include "Game/physics/Basket.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/physics/Ball.h"
#include "Game/physics/BallFlight.h"
#include "Game/physics/PhyVector.h"
#include "Game/physics/PhysicsTypes.h"

// The bracket is tilted by one degree.
const BasketTorus g_BasketRim = {{0.0f, kRimCentreY, 1272.54f}, kRimRingRadius, kRimTubeRadius};
// The bracket's centre line lifted by one ball radius along the tilted normal: 304.9275 + 12.065 x
// 0.999848 gives y 316.9906. The half-length 7.3036 along the tilt covers 7.3025 in z, from the
// ring's outer side at 1296.035 to the board's front at 1310.64.
const BasketFace g_BasketBracketTop = {{0.0f, 316.9906f, 1303.127f}, {1.0f, 0.0f, 0.0f},
                                       {0.0f, 0.0174524f, 0.999848f}, {0.0f, 0.999848f, -0.0174524f},
                                       7.62f, 7.3036f, 0};
// Round off the two long sides of the bracket at x = 7.62 and -7.62. The flag stays 0 here because
// bit 0 of the rim flags means a made basket, not a contact.
const BasketCylinder g_BasketBracketEdges[2] = {
    {{7.62f, 304.9275f, 1303.3375f}, {0.0f, 0.0174524f, 0.999848f}, kBallRadius, 7.3036f, 0},
    {{-7.62f, 304.9275f, 1303.3375f}, {0.0f, 0.0174524f, 0.999848f}, kBallRadius, 7.3036f, 0},
};

// The board: x -91.44..91.44, y 284.48..391.16, z 1310.64 (front) ..
// 1315.72 (back), every surface moved out by the ball's radius.
const BasketFace g_BackboardFaces[6] = {
    {{0.0f, 337.82f, 1298.5751f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, 91.44f, 53.34f, 1},
    {{0.0f, 337.82f, 1327.7849f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 91.44f, 53.34f, 17},
    {{0.0f, 403.225f, 1313.1799f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, 91.44f, 2.54f, 3},
    {{0.0f, 272.415f, 1313.1799f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, -1.0f, 0.0f}, 91.44f, 2.54f, 1},
    {{103.505f, 337.82f, 1313.1799f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, 53.34f, 2.54f, 5},
    {{-103.505f, 337.82f, 1313.1799f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}, 53.34f, 2.54f, 5},
};
// The axes lie on the board's real edges, and the ball's radius bridges the gap between
// neighbouring widened faces. Four run along x, four along z and four along y; the half-lengths
// stop at the corners, where the spheres take over.
const BasketCylinder g_BackboardEdges[12] = {
    {{0.0f, 391.16f, 1310.64f}, {1.0f, 0.0f, 0.0f}, kBallRadius, 91.44f, 1},
    {{0.0f, 391.16f, 1315.72f}, {1.0f, 0.0f, 0.0f}, kBallRadius, 91.44f, 1},
    {{0.0f, 284.48f, 1310.64f}, {1.0f, 0.0f, 0.0f}, kBallRadius, 91.44f, 1},
    {{0.0f, 284.48f, 1315.72f}, {1.0f, 0.0f, 0.0f}, kBallRadius, 91.44f, 1},
    {{91.44f, 391.16f, 1313.1799f}, {0.0f, 0.0f, 1.0f}, kBallRadius, 2.54f, 1},
    {{-91.44f, 391.16f, 1313.1799f}, {0.0f, 0.0f, 1.0f}, kBallRadius, 2.54f, 1},
    {{91.44f, 284.48f, 1313.1799f}, {0.0f, 0.0f, 1.0f}, kBallRadius, 2.54f, 1},
    {{-91.44f, 284.48f, 1313.1799f}, {0.0f, 0.0f, 1.0f}, kBallRadius, 2.54f, 1},
    {{91.44f, 337.82f, 1310.64f}, {0.0f, 1.0f, 0.0f}, kBallRadius, 53.34f, 1},
    {{-91.44f, 337.82f, 1310.64f}, {0.0f, 1.0f, 0.0f}, kBallRadius, 53.34f, 1},
    {{91.44f, 337.82f, 1315.72f}, {0.0f, 1.0f, 0.0f}, kBallRadius, 53.34f, 1},
    {{-91.44f, 337.82f, 1315.72f}, {0.0f, 1.0f, 0.0f}, kBallRadius, 53.34f, 1},
};
// Close the outline where three edges meet, since the cylinders have no end caps.
const BasketSphere g_BackboardCorners[8] = {
    {{91.44f, 391.16f, 1310.64f}, kBallRadius, 1},  {{-91.44f, 391.16f, 1310.64f}, kBallRadius, 1},
    {{91.44f, 391.16f, 1315.72f}, kBallRadius, 1},  {{-91.44f, 391.16f, 1315.72f}, kBallRadius, 1},
    {{91.44f, 284.48f, 1310.64f}, kBallRadius, 1},  {{-91.44f, 284.48f, 1310.64f}, kBallRadius, 1},
    {{91.44f, 284.48f, 1315.72f}, kBallRadius, 1},  {{-91.44f, 284.48f, 1315.72f}, kBallRadius, 1},
};

namespace {

// The z of the rim's axis. It has to equal the centre z of g_BasketRim, or the zone, made and
// push-out tests would disagree with the sweep.
constexpr float kBasketZ = 1272.54f;
// Leaves a pushed centre just outside the tube, so that rounding does not put it straight back
// inside.
constexpr float kRimPushClearance = 0.001f;
// Nine samples split the step into eighths: f = 0, 0.125, .. 1.
constexpr int kTorusSamples = 9;
constexpr int kTorusNewtonSteps = 10;
constexpr double kTorusNewtonDone = 0.00001;
// A bound on g, not a distance. On the tube both terms of g are near (2 x 23.495 x 23.495)^2,
// about 1.2 million, where neighbouring floats are 0.125 apart, so this bound is out of reach in
// single precision.
constexpr double kTorusHitTolerance = 0.01;

// One shape's touch in the mirrored frame. The normal need not be unit length yet: the sphere and
// torus sweeps leave it as long as their radius, and Sweep::Finish normalises it.
struct Hit {
    float point[3];
    float normal[3];
    float fraction;
    uint32_t flag;
};

// The centre (cm) from the SI half, mirrored so that the basket stands at +z.
void CentreOf(float* out, const BallPhysics* p, int side)
{
    PhyVec_Scale(out, p->bodyPosition, 100.0f);
    // side has to be 1 or -1, because Finish multiplies by it once more to undo the mirror.
    out[2] *= float(side);
}

// The delta runs from current to next, so fraction 0 is the old centre and fraction 1 the new one.
void Segment(float* start, float* delta, const BallPhysics* next, const BallPhysics* current, int side)
{
    float end[3];
    CentreOf(start, current, side);
    CentreOf(end, next, side);
    PhyVec_Sub(delta, end, start);
}

// The smaller root in 0..1, else the other when it lies there.
bool PickRoot(const float* roots, int count, float* out)
{
    // The roots may come in either order. *out is read only once found is set and stays untouched
    // when no root fits.
    bool found = false;
    for (int i = 0; i < count; ++i)
        if (roots[i] >= 0.0f && roots[i] <= 1.0f && (!found || roots[i] < *out)) {
            *out = roots[i];
            found = true;
        }
    return found;
}

// The first fraction in 0..1 at which |offset + f motion| reaches the radius.
bool Reach(float* f, const float* offset, const float* motion, float radius)
{
    float roots[2];
    // Squaring the distance gives a quadratic in f. With an offset of 20, a motion of -16 and a
    // radius of 12 it is 256 f^2 - 640 f + 256 = 0, with roots 0.5 and 2; PickRoot takes 0.5,
    // where the distance is 20 - 8 = 12.
    const int n = Anim_SolveQuadratic(roots, PhyVec_Dot(motion, motion), 2.0f * PhyVec_Dot(offset, motion),
                                      PhyVec_Dot(offset, offset) - radius * radius);
    return PickRoot(roots, n, f);
}

void Along(float* p, const float* start, const float* delta, float f)
{
    PhyVec_Copy(p, start);
    PhyVec_AddScaled(p, delta, f);
}

// The earliest hit over a set of shapes of one step's segment; the first
// tested wins a tie.
struct Sweep {
    float start[3];
    float delta[3];
    Hit best{};
    bool found = false;

    Sweep(const BallPhysics* next, const BallPhysics* current, int side) { Segment(start, delta, next, current, side); }

    // Shape is deduced from the arguments, so one routine drives all four sweeps. h is filled in
    // only when the sweep reports a hit.
    template <class Shape>
    void Try(int (*sweep)(float*, float*, float*, const float*, const float*, const Shape*), const Shape* shape,
             uint32_t flag)
    {
        Hit h;
        if (!sweep(h.point, h.normal, &h.fraction, start, delta, shape))
            return;
        // Strictly earlier is required to replace the best hit, so the order of the callers' loops
        // decides where a face, an edge and a corner meet at one fraction.
        if (found && !(h.fraction < best.fraction))
            return;
        h.flag = flag;
        best = h;
        found = true;
    }

    // The hit back in true court coordinates.
    int Finish(uint32_t* flags, float* normal, float* point, float* contactStep, float* fraction, float length,
               int side)
    {
        // On a miss none of the outputs is written. On a hit the flag is added to *flags, so the
        // caller has to start that at 0.
        if (!found)
            return 0;
        PhyVec_Normalize(best.normal);
        // The mirror plane is z = 0, so x and y are already right for both baskets.
        best.normal[2] *= float(side);
        best.point[2] *= float(side);
        *flags |= best.flag;
        PhyVec_Copy(normal, best.normal);
        PhyVec_Copy(point, best.point);
        *fraction = best.fraction;
        *contactStep = best.fraction * length;
        return 1;
    }
};

// The real board grown by 18.0975 on every side, one and a half ball radii: 91.44 + 18.0975 =
// 109.5375 in x. Taking the absolute z lets one box serve both baskets.
bool InBoardZone(const BallPhysics* p)
{
    const float x = p->bodyPosition[0] * 100.0f;
    const float y = p->bodyPosition[1] * 100.0f;
    const float z = std::fabs(p->bodyPosition[2] * 100.0f);
    return z >= 1292.54248f && z <= 1333.8175f && std::fabs(x) <= 109.5375f && y >= 266.3825f && y <= 409.2575f;
}

// The same 18.0975 margin around the rim and the bracket. The height band is 304.165 plus or minus
// the margin, and the circle's squared radius is 42.2275^2, from 23.495 + 0.635 + 18.0975.
bool InRimZone(const BallPhysics* p)
{
    const float x = p->bodyPosition[0] * 100.0f;
    const float y = p->bodyPosition[1] * 100.0f;
    const float z = std::fabs(p->bodyPosition[2] * 100.0f);
    if (y < 286.067474f || y > 322.262482f)
        return false;
    const float dz = z - kBasketZ;
    if (x * x + dz * dz <= 1783.16187f)
        return true;
    // The bracket's own box, which reaches past the circle towards the board: 7.62 + 18.0975 =
    // 25.7175 in x.
    return std::fabs(x) <= 25.7175f && z >= 1277.9375f && z <= 1328.73755f;
}

// Writes a centre (cm, true court coordinates) into both halves' positions.
void SetCentre(BallPhysics* p, float x, float y, float z)
{
    // position is in cm and bodyPosition in metres. Both must change together, as the tests here
    // read only the second.
    PhyVec_Set(p->position, x, y, z);
    for (int i = 0; i < 3; ++i)
        p->bodyPosition[i] = p->position[i] * 0.01f;
}

} // namespace

// Compares the signed distance to the plane with the motion along its normal: 5 above and moving
// -20 gives f = 0.25. A crossing from either side counts, and the shape's own normal is returned
// in both cases.
int Phy_SweepFace(float* point, float* normal, float* fraction, const float* start, const float* delta,
                  const BasketFace* shape)
{
    float rel[3];
    PhyVec_Sub(rel, start, shape->centre);
    const float d0 = PhyVec_Dot(rel, shape->normal);
    const float dn = PhyVec_Dot(delta, shape->normal);
    const bool crosses = (d0 >= 0.0f && dn < 0.0f) || (d0 <= 0.0f && dn > 0.0f);
    // A distance larger than the motion means the plane lies beyond the step's end. With the
    // crossing test, which fails for dn = 0, this keeps the division below defined and f within
    // 0..1.
    if (!crosses || std::fabs(d0) > std::fabs(dn))
        return 0;
    const float f = -d0 / dn;
    float p[3];
    Along(p, start, delta, f);
    float q[3];
    PhyVec_Sub(q, p, shape->centre);
    // u and v must be unit vectors for these products to be distances. A point exactly on the
    // border still hits.
    if (std::fabs(PhyVec_Dot(q, shape->u)) > shape->halfU || std::fabs(PhyVec_Dot(q, shape->v)) > shape->halfV)
        return 0;
    PhyVec_Copy(point, p);
    PhyVec_Copy(normal, shape->normal);
    *fraction = f;
    return 1;
}

// Drops the part along the axis from both offset and motion, which leaves a circle problem for
// Reach. Only the curved side is tested, so a touch past either end is a miss.
int Phy_SweepCylinder(float* point, float* normal, float* fraction, const float* start, const float* delta,
                      const BasketCylinder* shape)
{
    const float* axis = shape->axis;
    float rel[3];
    PhyVec_Sub(rel, start, shape->centre);
    float w0[3];
    PhyVec_Copy(w0, rel);
    PhyVec_AddScaled(w0, axis, -PhyVec_Dot(rel, axis));
    // Moving away from the axis cannot be a new touch. This lets a ball that has just bounced, and
    // still lies on the surface, leave without a second hit.
    if (PhyVec_Dot(w0, delta) > 0.0f)
        return 0;
    float dp[3];
    PhyVec_Copy(dp, delta);
    PhyVec_AddScaled(dp, axis, -PhyVec_Dot(delta, axis));
    float f = 0.0f;
    if (!Reach(&f, w0, dp, shape->radius))
        return 0;
    float p[3];
    Along(p, start, delta, f);
    float q[3];
    PhyVec_Sub(q, p, shape->centre);
    const float along = PhyVec_Dot(q, axis);
    if (std::fabs(along) > shape->halfLength)
        return 0;
    PhyVec_AddScaled(q, axis, -along);
    // After the axial part is gone q is one radius long at the touch, so this division makes it a
    // unit normal.
    PhyVec_Scale(normal, q, 1.0f / shape->radius);
    PhyVec_Copy(point, p);
    *fraction = f;
    return 1;
}

// The cylinder's method without an axis: a centre moving away is skipped, otherwise the first root
// in the step is the touch.
int Phy_SweepSphere(float* point, float* normal, float* fraction, const float* start, const float* delta,
                    const BasketSphere* shape)
{
    float rel[3];
    PhyVec_Sub(rel, start, shape->centre);
    if (PhyVec_Dot(rel, delta) > 0.0f)
        return 0;
    float f = 0.0f;
    if (!Reach(&f, rel, delta, shape->radius))
        return 0;
    float p[3];
    Along(p, start, delta, f);
    PhyVec_Sub(normal, p, shape->centre);
    PhyVec_Copy(point, p);
    *fraction = f;
    return 1;
}

// A point lies on the tube when (h - R)^2 + y^2 = r^2, h being its horizontal distance from the
// axis. Writing that as |p|^2 + R^2 - r^2 = 2 R h and squaring removes the root in h and gives g.
// Sampling finds a fraction inside the tube, and Newton's method moves from there to the surface.
int Phy_SweepTorus(float* point, float* normal, float* fraction, const float* start, const float* delta,
                   const BasketTorus* shape)
{
    // g(f) = (|p|^2 + R^2 - r^2)^2 - 4 R^2 (px^2 + pz^2) for p = start + f delta
    // - centre: negative inside the tube. Worked in double, as the quartic's
    // terms are large next to the tolerance of a hit.
    double s[3];
    double d[3];
    for (int i = 0; i < 3; ++i) {
        s[i] = double(start[i]) - double(shape->centre[i]);
        d[i] = double(delta[i]);
    }
    const double rr = double(shape->ringRadius) * double(shape->ringRadius);
    const double tt = double(shape->tubeRadius) * double(shape->tubeRadius);
    // a, b and c are the coefficients of |p|^2 as a quadratic in f; ah, bh and ch are the same for
    // the horizontal part px^2 + pz^2.
    const double a = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double b = 2.0 * (s[0] * d[0] + s[1] * d[1] + s[2] * d[2]);
    const double c = s[0] * s[0] + s[1] * s[1] + s[2] * s[2];
    const double ah = d[0] * d[0] + d[2] * d[2];
    const double bh = 2.0 * (s[0] * d[0] + s[2] * d[2]);
    const double ch = s[0] * s[0] + s[2] * s[2];
    auto g = [&](double f) {
        const double q = (a * f + b) * f + c + rr - tt;
        return q * q - 4.0 * rr * ((ah * f + bh) * f + ch);
    };
    // The derivative of g by the chain rule. It must be changed together with g, or the Newton
    // steps go astray.
    auto slope = [&](double f) {
        const double q = (a * f + b) * f + c + rr - tt;
        return 2.0 * q * (2.0 * a * f + b) - 4.0 * rr * (2.0 * ah * f + bh);
    };
    // The first sample on or inside the tube is the start for Newton, close to where the centre
    // goes in.
    int first = -1;
    for (int k = 0; k < kTorusSamples && first < 0; ++k)
        if (g(k / double(kTorusSamples - 1)) <= 0.0)
            first = k;
    if (first < 0)
        return 0;
    double f = first / double(kTorusSamples - 1);
    for (int i = 0; i < kTorusNewtonSteps; ++i) {
        const double dg = slope(f);
        // A flat slope, as with a ball that does not move, would divide by zero. The check after
        // the loop then decides on the f reached so far.
        if (dg == 0.0)
            break;
        const double step = g(f) / dg;
        f -= step;
        if (std::fabs(step) <= kTorusNewtonDone)
            break;
    }
    // Newton may end away from a root or outside the step, and either counts as a miss. The
    // negated comparison also turns away a NaN.
    if (!(std::fabs(g(f)) <= kTorusHitTolerance) || f < 0.0 || f > 1.0)
        return 0;
    double p[3];
    for (int i = 0; i < 3; ++i)
        p[i] = s[i] + f * d[i];
    // The nearest point of the ring lies in the centre's own horizontal direction. On the axis
    // there is no such direction and +x is used; with a ring of 23.495 and a tube of 12.7 no touch
    // lies there, so this merely keeps the division defined.
    const double h = std::sqrt(p[0] * p[0] + p[2] * p[2]);
    const double rx = h > 0.0 ? p[0] / h * shape->ringRadius : shape->ringRadius;
    const double rz = h > 0.0 ? p[2] / h * shape->ringRadius : 0.0;
    // From the nearest ring point to the ball's centre, so it is one tube radius long, not unit.
    PhyVec_Set(normal, float(p[0] - rx), float(p[1]), float(p[2] - rz));
    for (int i = 0; i < 3; ++i)
        point[i] = float(p[i] + double(shape->centre[i]));
    *fraction = float(f);
    return 1;
}

int Phy_SweepBackboard(uint32_t* flags, float* normal, float* point, float* contactStep, float* fraction,
                       const BallPhysics* next, const BallPhysics* current, float length, int side)
{
    Sweep sweep(next, current, side);
    // Faces go first, then edges, then corners, so on equal fractions a flat face with its top,
    // side or back flag is preferred.
    for (const BasketFace& f : g_BackboardFaces)
        sweep.Try(Phy_SweepFace, &f, f.flag);
    for (const BasketCylinder& c : g_BackboardEdges)
        sweep.Try(Phy_SweepCylinder, &c, c.flag);
    for (const BasketSphere& c : g_BackboardCorners)
        sweep.Try(Phy_SweepSphere, &c, c.flag);
    return sweep.Finish(flags, normal, point, contactStep, fraction, length, side);
}

// The ring is tried before the bracket and wins a tie. All these shapes carry flag 0, so a hit
// shows in the return value, not in *flags.
int Phy_SweepRim(uint32_t* flags, float* normal, float* point, float* contactStep, float* fraction,
                 const BallPhysics* next, const BallPhysics* current, float length, int side)
{
    Sweep sweep(next, current, side);
    sweep.Try(Phy_SweepTorus, &g_BasketRim, 0u);
    sweep.Try(Phy_SweepFace, &g_BasketBracketTop, g_BasketBracketTop.flag);
    for (const BasketCylinder& c : g_BasketBracketEdges)
        sweep.Try(Phy_SweepCylinder, &c, c.flag);
    return sweep.Finish(flags, normal, point, contactStep, fraction, length, side);
}

uint32_t Phy_TestBackboard(float* length, BallPhysics* next, const BallPhysics* current, int side)
{
    if (!InBoardZone(current) && !InBoardZone(next))
        return 0;
    uint32_t flags = 0;
    float normal[3];
    float point[3];
    float step = 0.0f;
    float fraction = 0.0f;
    if (Phy_SweepBackboard(&flags, normal, point, &step, &fraction, next, current, *length, side)) {
        *length = step;
        Phy_ApplyContact(next, current, normal, &g_BallBoardMaterial, step, fraction,
                         g_BallBoardMaterial.minimumRebound);
    }
    // Runs after the contact response and also without a hit, so a centre already inside the board
    // when the step began is moved out too.
    Phy_PushOutOfBoard(next);
    return flags;
}

uint32_t Phy_TestRim(float* length, BallPhysics* next, const BallPhysics* current, int side)
{
    if (!InRimZone(current) && !InRimZone(next))
        return 0;
    uint32_t flags = 0;
    // Kept apart from flags, because the shapes' bits and the rim's result bits have different
    // meanings.
    uint32_t shapeFlags = 0;
    float normal[3];
    float point[3];
    float step = 0.0f;
    float fraction = 0.0f;
    if (Phy_SweepRim(&shapeFlags, normal, point, &step, &fraction, next, current, *length, side)) {
        flags |= kRimFlagContact;
        *length = step;
        Phy_ApplyContact(next, current, normal, &g_BallRimMaterial, step, fraction, g_BallRimMaterial.minimumRebound);
    }
    Phy_PushOutOfRim(next);

    // Made: the centre passes down through the rim's plane near its axis.
    const float x = next->bodyPosition[0] * 100.0f;
    const float y = next->bodyPosition[1] * 100.0f;
    const float z = next->bodyPosition[2] * 100.0f;
    // The basket is chosen by the ball's own side of the court here, not by the side argument.
    const float axisZ = next->bodyPosition[2] >= 0.0f ? kBasketZ : -kBasketZ;
    const float fromY = current->bodyPosition[1] * 100.0f;
    // Judged on next after response and push-out. A step from y 310 to 300 within 13.2715 of the
    // axis counts; the following one from 300 to 290 does not, since it no longer starts above
    // 303.53. That keeps one fall from scoring twice.
    if (y <= kRimMadeHeight && y >= kRimMadeLowest && PhyVec_HorizontalLength(x, z - axisZ) <= kRimMadeRadius &&
        y < fromY && fromY > kRimMadeHeight)
        flags |= kRimFlagMade;
    return flags;
}

// Works on the +z basket by folding z, and puts the sign back at the end. A centre at x 20 in the
// rim's plane, level with the axis, is 3.495 inside the ring's circle and goes to x 23.495 -
// 12.701 = 10.794, into the opening. The velocity is left alone.
void Phy_PushOutOfRim(BallPhysics* physics)
{
    const float x = physics->bodyPosition[0] * 100.0f;
    const float y = physics->bodyPosition[1] * 100.0f;
    const float sign = physics->bodyPosition[2] >= 0.0f ? 1.0f : -1.0f;
    const float dz = std::fabs(physics->bodyPosition[2] * 100.0f) - kBasketZ;
    const float rho = PhyVec_HorizontalLength(x, dz);
    const float across = kRimRingRadius - rho;
    const float up = y - kRimCentreY;
    if (!(across * across + up * up < kRimTubeRadius * kRimTubeRadius))
        return;
    // Out along the line from the nearest point of the ring.
    const float ux = rho > 0.0f ? x / rho : 1.0f;
    const float uz = rho > 0.0f ? dz / rho : 0.0f;
    float off[3] = {x - ux * kRimRingRadius, up, dz - uz * kRimRingRadius};
    // A centre exactly on the ring's circle has no direction out, so it goes straight up.
    if (PhyVec_Length(off) > 0.0f)
        PhyVec_Normalize(off);
    else
        PhyVec_Set(off, 0.0f, 1.0f, 0.0f);
    const float reach = kRimTubeRadius + kRimPushClearance;
    SetCentre(physics, ux * kRimRingRadius + off[0] * reach, kRimCentreY + off[1] * reach,
              sign * (kBasketZ + uz * kRimRingRadius + off[2] * reach));
}

// Acts only when the centre is between the widened front and back and at least 1.2065, a tenth of
// the ball's radius, within the board's outline. Nearer the rim of the board the edge and corner
// shapes are left to deal with it.
void Phy_PushOutOfBoard(BallPhysics* physics)
{
    const float x = physics->bodyPosition[0] * 100.0f;
    const float y = physics->bodyPosition[1] * 100.0f;
    const float z = std::fabs(physics->bodyPosition[2] * 100.0f);
    if (!(z > 1298.57507f && z < 1327.78491f && std::fabs(x) < 90.2335f && y > 285.686523f && y < 389.953491f))
        return;
    // The nearer face wins, the front one on a tie, and the target lies about 0.001 beyond it: a z
    // of 1300 goes to 1298.5741. Only z changes, so a ball sliding along the board keeps its x and
    // y.
    const float face = 1327.78491f - z < z - 1298.57507f ? 1327.78589f : 1298.5741f;
    const float sign = physics->bodyPosition[2] >= 0.0f ? 1.0f : -1.0f;
    physics->position[2] = sign * face;
    physics->bodyPosition[2] = physics->position[2] * 0.01f;
}
