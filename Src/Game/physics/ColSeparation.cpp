/*
 * Finds how far two players' reach shapes overlap on the ground plane and moves the players apart.
 * A reach shape is two discs and two segments; Col_SeparationStep clears one overlapping pair of
 * features at a time, and Col_SeparateReachShapes repeats it and adds up the pushes.
 * Col_ResolvePair divides that sum between the players, starting from a share such as
 * Col_ComputeShare gives, and limits it by the contact normals each already carries. It then adds
 * the new normal to both lists, so the order in which pairs are resolved affects later ones.
 * Two-element vectors hold x and z.
 */
#include "Game/physics/ColSeparation.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/zkmath.h"
#include "Game/moves/MoveServices.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CollisionInternal.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiTypes.h"

using namespace col;

namespace {

// Clearing one pair can bring another into overlap, so the loop needs a limit; some overlap may
// remain when it is reached.
constexpr int kMaxSeparationSteps = 24;
// Larger than kPushSlack on purpose: shapes just pushed to r + 0.005 no longer overlap for a step,
// yet still count as touching within r + 0.01.
constexpr float kTouchSlack = 0.01f;
constexpr float kPushSlack = 0.005f;
constexpr float kPointSegment = 0.001f;       // a segment this short is its first end
constexpr float kNoSeparation = 0.0001f;
constexpr float kSideStepRate = 200.0f;
constexpr int32_t kSideStepCone = 2730;       // 15 degrees
constexpr float kSlowMotion = 0.1f;           // a planted player's motion counts a tenth
constexpr float kShareHeldBack = 0.2f;
constexpr float kShareMovingHolder = 0.75f;
constexpr float kMovingInto = 100.0f;
constexpr float kMovingAway = -5.0f;

// The feature pairs of two reach shapes in the order a step tries them.
enum class Feature { ADiscBSeg, BDiscASeg, Discs };
enum class Axis { ARight, ALeft, AForward, ABackward, BForward, BBackward };
struct FeaturePair {
    int number;
    Feature kind;
    int disc;       // the disc's index (1, 2); for two discs A's
    int other;      // the segment's index, or B's disc
    Axis axis;      // the push direction of B's shape, or the limit of two discs' push
};
// Order matters, because a step acts on the first overlapping pair and not the deepest: discs
// against segments come before discs against discs. The numbers are what a step stores in its
// state. They start at 1, so a state of 0 excludes no pair.
constexpr FeaturePair kFeaturePairs[] = {
    {5, Feature::ADiscBSeg, 1, 1, Axis::BBackward}, {6, Feature::ADiscBSeg, 1, 2, Axis::BForward},
    {7, Feature::ADiscBSeg, 2, 1, Axis::BBackward}, {8, Feature::ADiscBSeg, 2, 2, Axis::BForward},
    {9, Feature::BDiscASeg, 1, 1, Axis::AForward},  {10, Feature::BDiscASeg, 2, 1, Axis::AForward},
    {11, Feature::BDiscASeg, 1, 2, Axis::ABackward}, {12, Feature::BDiscASeg, 2, 2, Axis::ABackward},
    {1, Feature::Discs, 1, 1, Axis::ARight},        {2, Feature::Discs, 1, 2, Axis::ARight},
    {3, Feature::Discs, 2, 1, Axis::ALeft},         {4, Feature::Discs, 2, 2, Axis::ALeft},
};

const float* Disc(const ColReachShape* s, int i) { return i == 1 ? s->disc1 : s->disc2; }
const float* Segment(const ColReachShape* s, int i) { return i == 1 ? s->seg1 : s->seg2; }

const float* AxisOf(Axis a, const ColAxes* axesA, const ColAxes* axesB)
{
    switch (a) {
    case Axis::ARight:
        return axesA->right;
    case Axis::ALeft:
        return axesA->left;
    case Axis::AForward:
        return axesA->forward;
    case Axis::ABackward:
        return axesA->backward;
    case Axis::BForward:
        return axesB->forward;
    case Axis::BBackward:
        break;
    }
    return axesB->backward;
}

// The point of the segment {x0, x1, z0, z1} closest to c.
void ClosestOnSegment(float* out, const float* seg, const float* c)
{
    const float dx = seg[1] - seg[0];
    const float dz = seg[3] - seg[2];
    out[0] = seg[0];
    out[1] = seg[2];
    // Both extents must be tiny for this exit. It keeps the division below away from a zero
    // length.
    if (std::fabs(dx) < kPointSegment && std::fabs(dz) < kPointSegment)
        return;
    // The projection onto the segment, held to its ends. For x from 0 to 10 at z 0, the point (4,
    // 3) gives t = 0.4 and (4, 0), while (14, 3) gives 1.4, cut to 1, and the end (10, 0).
    float t = ((c[0] - seg[0]) * dx + (c[1] - seg[2]) * dz) / (dx * dx + dz * dz);
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    out[0] = seg[0] + t * dx;
    out[1] = seg[2] + t * dz;
}

// One feature pair: w is the vector from the disc centre to the other
// feature, r the distance the pair keeps, u the push of B's shape.
struct PairGeometry {
    float w[2];
    float r;
    float u[2];
};

// For a disc and a segment, u is a fixed side axis of one player; for two discs it follows the
// line between them. In both cases u is the way B moves, even when w starts at B's disc and so
// points towards A.
void Measure(PairGeometry* g, const FeaturePair& f, const ColReachShape* a, const ColReachShape* b,
             const ColAxes* axesA, const ColAxes* axesB)
{
    const float* axis = AxisOf(f.axis, axesA, axesB);
    if (f.kind == Feature::Discs) {
        const float* p = Disc(a, f.disc);
        const float* q = Disc(b, f.other);
        g->w[0] = q[0] - p[0];
        g->w[1] = q[1] - p[1];
        g->r = a->radius + b->radius;
        // The push goes from A's disc toward B's, but never back across A's side axis.
        float d[2] = {g->w[0], g->w[1]};
        // A negative part means B's disc lies on the far side of the axis. Removing it leaves a
        // push at right angles to the axis.
        const float along = d[0] * axis[0] + d[1] * axis[1];
        if (along < 0.0f) {
            d[0] -= along * axis[0];
            d[1] -= along * axis[1];
        }
        // Discs with the same centre have no direction; u is then zero instead of the result of a
        // division by zero.
        const float len = std::sqrt(d[0] * d[0] + d[1] * d[1]);
        g->u[0] = len > 0.0f ? d[0] / len : 0.0f;
        g->u[1] = len > 0.0f ? d[1] / len : 0.0f;
        return;
    }
    // Only the shape that supplies the disc contributes a radius, as the segment has no thickness.
    const bool ownA = f.kind == Feature::ADiscBSeg;
    const float* c = Disc(ownA ? a : b, f.disc);
    float closest[2];
    ClosestOnSegment(closest, Segment(ownA ? b : a, f.other), c);
    g->w[0] = closest[0] - c[0];
    g->w[1] = closest[1] - c[1];
    g->r = (ownA ? a : b)->radius;
    g->u[0] = axis[0];
    g->u[1] = axis[1];
}

float LengthSq(const float* v) { return v[0] * v[0] + v[1] * v[1]; }

// Exact comparison is intended: it singles out shapes that coincide completely, not ones that are
// merely close.
bool SameShape(const ColReachShape* a, const ColReachShape* b)
{
    auto same = [](const float* x, const float* y, int n) {
        for (int i = 0; i < n; ++i)
            if (x[i] != y[i])
                return false;
        return true;
    };
    return same(a->disc1, b->disc1, 2) && same(a->disc2, b->disc2, 2) && a->radius == b->radius &&
           same(a->seg1, b->seg1, 4) && same(a->seg2, b->seg2, 4);
}

// The player's position plus his foot centre turned to his facing. Without an AI record it is the
// position alone.
void ReachBase(float* out, const SimEntity* e)
{
    const float* p = Sim_GetEntityPosition(e);
    const AiRecord* ai = e ? e->ai : nullptr;
    float x = 0.0f, z = 0.0f;
    if (ai)
        Col_TurnByFacing(&x, &z, ai->footCentre[0], ai->footCentre[2], Facing(e));
    out[0] = p[0] + x;
    out[1] = p[2] + z;
}

// The normal goes onto the player's list, up to the ten a frame allows.
void AddConstraint(SimEntity* e, float x, float z)
{
    // The normal points from this player to the one he was parted from. Once the list is full
    // further normals are dropped, and a negative count is put back to 0 before it is used as an
    // index.
    AiRecord* ai = e ? e->ai : nullptr;
    if (!ai)
        return;
    if (ai->contactCount < 0)
        ai->contactCount = 0;
    if (ai->contactCount >= kColMaxConstraints)
        return;
    ai->contactNormals[ai->contactCount][0] = x;
    ai->contactNormals[ai->contactCount][1] = z;
    ++ai->contactCount;
}

// The push p without its parts along the player's constraint normals; the
// share of s it leaves in x and z (1 where s has none).
void ConstrainedShare(float* fx, float* fz, const SimEntity* e, float px, float pz, float sx, float sz)
{
    const AiRecord* ai = e ? e->ai : nullptr;
    const int count = ai ? (ai->contactCount < kColMaxConstraints ? ai->contactCount : kColMaxConstraints) : 0;
    for (int i = 0; i < count; ++i) {
        const float nx = ai->contactNormals[i][0];
        const float nz = ai->contactNormals[i][1];
        const float d = px * nx + pz * nz;
        // Only the part of the push that heads back towards an earlier contact is removed; a push
        // away from it stays whole. For a push of (10, 0) and a normal of (0.6, 0.8), d is 6 and
        // (6.4, -4.8) is left, so the share in x is 0.64.
        if (d > 0.0f) {
            px -= d * nx;
            pz -= d * nz;
        }
    }
    auto part = [](float p, float s) {
        // An axis without separation must not hold the player back, so it counts as 1 and drops
        // out when the caller takes the smaller share.
        if (std::fabs(s) <= kNoSeparation)
            return 1.0f;
        const float f = p / s;
        // A push that has been turned round counts as no room at all.
        return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    };
    *fx = part(px, sx);
    *fz = part(pz, sz);
}

float Min2(float a, float b) { return a < b ? a : b; }

// The desired motion of the player as the share counts it.
void MotionOf(float* out, const SimEntity* e, int kind)
{
    const ColBody* c = e ? e->collision : nullptr;
    out[0] = c ? c->motionPoint[0] : 0.0f;
    out[1] = c ? c->motionPoint[2] : 0.0f;
    if ((kind == COL_KIND_PLANTED || Mvs_IsDefendingBackDown(e)) && IsMoving(e)) {
        out[0] *= kSlowMotion;
        out[1] *= kSlowMotion;
    }
}

// The unit vector of a heading, as (x, z).
void HeadingVector(float* out, int32_t h)
{
    out[0] = ZkMath_Sin(h);
    out[1] = ZkMath_Cos(h);
}

// A court vector in the frame of the facing (x along his right, z forward).
void IntoFrame(float* outX, float* outZ, float x, float z, int32_t facing)
{
    // The dot products with the right and forward vectors of Col_GetAxes. At a quarter turn, sine
    // 1 and cosine 0, the court vector (1, 0) becomes (0, 1), straight ahead.
    const float s = ZkMath_Sin(facing);
    const float c = ZkMath_Cos(facing);
    *outX = x * c - z * s;
    *outZ = x * s + z * c;
}

// The sides of F (the faster player) and G (the other), by where G stands
// and where both want to go, in F's frame.
void ChooseSides(int* sideF, int* sideG, float px, float pz, float hx, float gz, float c)
{
    // Side 1 is a step along +x in the player's own frame, 2 along -x and 0 none, as Col_SideStep
    // reads them. px and pz say where G stands, hx how far F's heading leans sideways and gz
    // whether G heads the same way as F; t is the sine of 15 degrees, about 0.26.
    const float t = ZkMath_Sin(kSideStepCone);
    const bool headOn = (c > 0.95f && c > 1.0f) || (c <= 0.95f && c > 0.0f);
    int f = 0, g = 0;
    if (px > 0.0f && pz > 0.0f) {
        if (gz > 0.0f)
            f = hx > t ? 1 : 2;
        else if (hx <= t)
            f = g = 2;
        else
            f = g = headOn ? 1 : 2;
    } else if (px > 0.0f) {
        // G is not ahead of F here. If he does not head against F's facing the two step to
        // opposite sides; otherwise both stay at 0.
        if (gz >= 0.0f) {
            f = 2;
            g = 1;
        }
    } else if (pz > 0.0f) {
        if (gz > 0.0f)
            f = hx < -t ? 2 : 1;
        else if (hx >= -t)
            f = g = 1;
        else
            f = g = headOn ? 2 : 1;
    } else if (gz >= 0.0f) {
        f = 1;
        g = 2;
    }
    *sideF = f;
    *sideG = g;
}

} // namespace

void Col_GetAxes(ColAxes* out, int32_t facing)
{
    // At facing 0 right is (1, 0) and forward is (0, 1), each as x and z. The other two are their
    // negatives.
    const float s = ZkMath_Sin(facing);
    const float c = ZkMath_Cos(facing);
    out->right[0] = c;
    out->right[1] = -s;
    out->left[0] = -c;
    out->left[1] = s;
    out->forward[0] = s;
    out->forward[1] = c;
    out->backward[0] = -s;
    out->backward[1] = -c;
}

// Returns 1 with the push for B's shape, or 0 with a zero push when no eligible pair overlaps. It
// moves nothing itself: the caller has to shift B's shape before the next call.
int Col_SeparationStep(float* outX, float* outZ, float* outPerpX, float* outPerpZ, int* state,
                       const ColReachShape* shapeA, const ColReachShape* shapeB, const ColAxes* axesA,
                       const ColAxes* axesB)
{
    *outX = *outZ = 0.0f;
    if (outPerpX)
        *outPerpX = 0.0f;
    if (outPerpZ)
        *outPerpZ = 0.0f;
    for (const FeaturePair& f : kFeaturePairs) {
        // The pair cleared by the previous step is passed over, so a step cannot work on the same
        // pair twice in a row.
        if (f.number == *state)
            continue;
        PairGeometry g;
        Measure(&g, f, shapeA, shapeB, axesA, axesB);
        const float w2 = LengthSq(g.w);
        if (!(w2 < g.r * g.r))
            continue;
        // Along u until the features are r + 0.005 apart.
        const float along = g.w[0] * g.u[0] + g.w[1] * g.u[1];
        const float keep = g.r + kPushSlack;
        // Solves |w + push u| = keep for push. With w = (3, 0), u = (1, 0) and r = 10 it gives
        // 10.005 - 3 = 7.005. The absolute value covers the pairs whose w points from B to A,
        // against the push.
        const float push = std::sqrt(along * along + keep * keep - w2) - std::fabs(along);
        *outX = push * g.u[0];
        *outZ = push * g.u[1];
        *state = f.number;
        return 1;
    }
    return 0;
}

int Col_ReachShapesOverlap(const ColReachShape* shapeA, const ColReachShape* shapeB)
{
    if (!shapeA || !shapeB)
        return 0;
    // The axes only steer a push; touching does not depend on them.
    ColAxes axes;
    Col_GetAxes(&axes, 0);
    for (const FeaturePair& f : kFeaturePairs) {
        PairGeometry g;
        Measure(&g, f, shapeA, shapeB, &axes, &axes);
        const float reach = g.r + kTouchSlack;
        if (LengthSq(g.w) < reach * reach)
            return 1;
    }
    return 0;
}

int Col_TestReachShapes(const ColReachShape* shapeA, const ColReachShape* shapeB)
{
    return Col_ReachShapesOverlap(shapeA, shapeB);
}

// A cheap distance check comes first, so the shapes are built only for players near each other. A
// null shape is built here from its player.
int Col_PlayersReachTouch(const ColReachShape* shapeA, const ColReachShape* shapeB, const SimEntity* a,
                          const SimEntity* b)
{
    float baseA[2], baseB[2];
    ReachBase(baseA, a);
    ReachBase(baseB, b);
    const AiRecord* ai = a ? a->ai : nullptr;
    const AiRecord* bi = b ? b->ai : nullptr;
    // The farthest each player can reach from his base: the capsule's end plus its radius. A
    // player without an AI record adds nothing.
    const float reach = (ai ? ai->capsule.endA[0] + ai->capsule.radius : 0.0f) +
                        (bi ? bi->capsule.endA[0] + bi->capsule.radius : 0.0f) + kTouchSlack;
    const float dx = baseA[0] - baseB[0];
    const float dz = baseA[1] - baseB[1];
    if (dx * dx + dz * dz > reach * reach)
        return 0;
    ColReachShape builtA, builtB;
    if (!shapeA) {
        Col_BuildReachShape(&builtA, a);
        shapeA = &builtA;
    }
    if (!shapeB) {
        Col_BuildReachShape(&builtB, b);
        shapeB = &builtB;
    }
    return Col_ReachShapesOverlap(shapeA, shapeB);
}

// A stays fixed and a copy of B's shape is moved, so the result is the whole push B would need if
// A did not give way. Neither player nor a shape passed in is changed.
void Col_SeparateReachShapes(float* outX, float* outZ, float* outPerpX, float* outPerpZ,
                             const ColReachShape* shapeA, const ColReachShape* shapeB, const SimEntity* a,
                             const SimEntity* b)
{
    float total[2] = {0.0f, 0.0f};
    float perp[2] = {0.0f, 0.0f};
    ColReachShape builtA, moving;
    if (!shapeA) {
        Col_BuildReachShape(&builtA, a);
        shapeA = &builtA;
    }
    if (shapeB)
        moving = *shapeB;
    else
        Col_BuildReachShape(&moving, b);
    // Coinciding shapes skip the loop and give a zero push, which the callers treat as no
    // separation.
    if (!SameShape(shapeA, &moving)) {
        ColAxes axesA, axesB;
        Col_GetAxes(&axesA, Facing(a));
        Col_GetAxes(&axesB, Facing(b));
        int state = 0;
        for (int step = 0; step < kMaxSeparationSteps; ++step) {
            float x, z, px, pz;
            if (!Col_SeparationStep(&x, &z, &px, &pz, &state, shapeA, &moving, &axesA, &axesB))
                break;
            // Each step must see the result of the one before, or the same overlap would be
            // counted again.
            Col_MoveReachShape(&moving, x, z);
            total[0] += x;
            total[1] += z;
            perp[0] += px;
            perp[1] += pz;
        }
    }
    *outX = total[0];
    *outZ = total[1];
    if (outPerpX)
        *outPerpX = perp[0];
    if (outPerpZ)
        *outPerpZ = perp[1];
}

// Bits 13, 14, 17 and 29 count only while the player holds the ball; bit 15 and an alley-oop
// finish count without it.
int Col_IsImmovable(const SimEntity* p)
{
    const uint32_t a = AnimFlags(p);
    if (HoldsBall(p) && (a & (AnimBit(13) | AnimBit(14) | AnimBit(29) | AnimBit(17))))
        return 1;
    return (a & AnimBit(15)) || Mvs_IsAlleyOopFinish(p) ? 1 : 0;
}

// Drops the newest normal by lowering the count, so it undoes the last one added and must run
// before another is added for this player. The count stops at 0.
void Col_TakeBackConstraint(SimEntity* player)
{
    AiRecord* ai = player ? player->ai : nullptr;
    if (ai)
        ai->contactCount = ai->contactCount > 0 ? ai->contactCount - 1 : 0;
}

// share is the part of the push that A should take, 0 to 1, and B takes the rest. Pairs without
// the reach flag are left alone.
void Col_ResolvePair(SimEntity* a, SimEntity* b, int, int, uint32_t flags, int steer, float share, float steerWeight)
{
    if (!a || !b || !a->body || !b->body || !(flags & kColPairReach))
        return;
    if (steer) {
        int sideA = 0, sideB = 0;
        float amount = 0.0f;
        // The side steps move the bodies, so they come before the separation is measured.
        Col_ComputeSideSteps(&sideA, &sideB, &amount, a, b, 1.0f, 1.0f, 1.0f, 1.0f);
        Col_SideStep(a, sideA, DesiredSpeed(a), steerWeight, amount, kSideStepRate);
        Col_SideStep(b, sideB, DesiredSpeed(b), 1.0f - steerWeight, amount, kSideStepRate);
    }
    float sx, sz;
    Col_SeparateReachShapes(&sx, &sz, nullptr, nullptr, nullptr, nullptr, a, b);
    if (sx == 0.0f && sz == 0.0f)
        return;
    const bool lockA = Col_IsImmovable(a) != 0;
    const bool lockB = Col_IsImmovable(b) != 0;
    float fAx, fAz, fBx, fBz;
    // A moves against the separation and B along it, hence the signs.
    ConstrainedShare(&fAx, &fAz, a, -sx, -sz, -sx, -sz);
    ConstrainedShare(&fBx, &fBz, b, sx, sz, sx, sz);
    // One weight scales both x and z, so the tighter axis decides.
    const float fA = Min2(fAx, fAz);
    const float fB = Min2(fBx, fBz);
    const float wantA = share;
    const float wantB = 1.0f - share;
    float wA, wB;
    const bool fitsA = wantA <= fA;
    const bool fitsB = wantB <= fB;
    // A player who cannot take his part moves as far as he can, and the other takes up the rest.
    // With a share of 0.5, fA = 0.2 and fB = 1, A gets 0.2 and B 0.8.
    if (fitsA && fitsB) {
        wA = wantA;
        wB = wantB;
    } else if (fitsA) {
        wB = fB;
        wA = Min2(fA, 1.0f - wB);
    } else if (fitsB) {
        wA = fA;
        wB = Min2(fB, 1.0f - wA);
    } else {
        wA = fA;
        wB = fB;
    }
    // Scales the weights to a sum of 1, so the full separation is applied: 0.1 and 0.3 become 0.25
    // and 0.75. If both are 0 neither player moves, but the normals are still recorded.
    if (wA + wB > 0.0f) {
        const float sum = wA + wB;
        wA /= sum;
        wB /= sum;
    }
    // A dunker, a finisher in the air or a shooter with the ball never moves;
    // when both are held, A does.
    if (lockA && wA != 0.0f) {
        wA = 0.0f;
        wB = 1.0f;
    }
    // This must follow the test for A: with both locked it takes the weight B has just been given
    // and hands it back to A.
    if (lockB && wB != 0.0f) {
        wB = 0.0f;
        wA = 1.0f;
    }
    a->body->position[0] -= sx * wA;
    a->body->position[2] -= sz * wA;
    b->body->position[0] += sx * wB;
    b->body->position[2] += sz * wB;
    const float len = std::sqrt(sx * sx + sz * sz);
    const float nx = sx / len;
    const float nz = sz / len;
    // Opposite signs, so that each normal points at the other player, as ConstrainedShare expects.
    AddConstraint(a, nx, nz);
    AddConstraint(b, -nx, -nz);
}

// The faster a player runs into the other, the more of the push he takes: 300 against 100 gives A
// 0.75. If only one approaches he takes 0.99, or all of it when the other retreats faster than 5.
// Two retreating players, or two without overlap, split it evenly.
float Col_ComputeShare(const SimEntity* a, const SimEntity* b, int kindA, int kindB)
{
    float mA[2], mB[2];
    MotionOf(mA, a, kindA);
    MotionOf(mB, b, kindB);
    float sx, sz;
    Col_SeparateReachShapes(&sx, &sz, nullptr, nullptr, nullptr, nullptr, a, b);
    if (sx == 0.0f && sz == 0.0f)
        return 0.5f;
    const float len = std::sqrt(sx * sx + sz * sz);
    const float nx = sx / len;
    const float nz = sz / len;
    // How fast each runs into the other.
    const float into = nx * mA[0] + nz * mA[1];
    // Negated because B approaches against the normal, which runs from A to B. Both speeds are
    // thus positive when closing in.
    const float back = -(nx * mB[0] + nz * mB[1]);
    float share;
    if (into >= 0.0f && back >= 0.0f)
        share = into + back > 0.0f ? into / (into + back) : 0.5f;
    else if (into >= 0.0f)
        share = back < kMovingAway ? 1.0f : 0.99f;
    else if (back >= 0.0f)
        share = into < kMovingAway ? 0.0f : 0.01f;
    else
        share = 0.5f;
    // A ball holder backing away is pushed less.
    if (Flagged(a) && into < kMovingAway)
        share *= kShareHeldBack;
    else if (Flagged(b) && back < kMovingAway)
        share = 1.0f - (1.0f - share) * kShareHeldBack;
    // Can add to the reduction above: a moving holder who backs off at an even share goes from 0.5
    // to 0.1 and then to 0.075. A is looked at first, and B only if A does not qualify.
    if (Flagged(a) && IsMoving(a) && into < kMovingInto)
        share *= kShareMovingHolder;
    else if (Flagged(b) && IsMoving(b) && back < kMovingInto)
        share = 1.0f - (1.0f - share) * kShareMovingHolder;
    return share;
}

// Shifts the body sideways in the player's own frame for one frame's time. With weight 0.5, amount
// 1, speed 0.5, rate 200 and a frame of 1/60 second that is about 0.83.
void Col_SideStep(SimEntity* player, int side, float speed, float weight, float amount, float rate)
{
    if (side == 0 || !player || !player->body)
        return;
    float v = weight * amount * speed * rate * g_SimFrameDt;
    // The side alone sets the direction, whatever the sign of the product; a value other than 0 or
    // 1 goes to -x.
    v = side == 1 ? std::fabs(v) : -std::fabs(v);
    float x, z;
    Col_TurnByFacing(&x, &z, v, 0.0f, Facing(player));
    player->body->position[0] += x;
    player->body->position[2] += z;
}

// The sides are worked out in the frame of the faster player and swapped back at the end if that
// was B. The two weights matter only in that both being zero turns the steps off.
void Col_ComputeSideSteps(int* outSideA, int* outSideB, float* outAmount, const SimEntity* a, const SimEntity* b,
                          float weightA, float weightB, float, float)
{
    *outAmount = 0.0f;
    *outSideA = 0;
    *outSideB = 0;
    if (weightA == 0.0f && weightB == 0.0f)
        return;
    const int32_t hA = Col_GetDesiredHeading(a);
    const int32_t hB = Col_GetDesiredHeading(b);
    // The absolute cosine treats running side by side and head-on alike: both give 1. Crossing at
    // a right angle gives 0, which the floor raises to 0.25.
    const float c = std::fabs(ZkMath_Cos(hA - hB));
    *outAmount = c > 0.25f ? c : 0.25f;
    // At equal speeds A counts as the faster.
    const bool aFaster = !(DesiredSpeed(b) > DesiredSpeed(a));
    const SimEntity* f = aFaster ? a : b;
    const SimEntity* g = aFaster ? b : a;
    const int32_t facingF = Facing(f);
    float baseF[2], baseG[2];
    ReachBase(baseF, f);
    ReachBase(baseG, g);
    float px, pz;
    IntoFrame(&px, &pz, baseG[0] - baseF[0], baseG[1] - baseF[1], facingF);
    float headF[2], headG[2], hx, hz, gx, gz;
    HeadingVector(headF, aFaster ? hA : hB);
    HeadingVector(headG, aFaster ? hB : hA);
    IntoFrame(&hx, &hz, headF[0], headF[1], facingF);
    IntoFrame(&gx, &gz, headG[0], headG[1], facingF);
    int sideF, sideG;
    ChooseSides(&sideF, &sideG, px, pz, hx, gz, c);
    *outSideA = aFaster ? sideF : sideG;
    *outSideB = aFaster ? sideG : sideF;
}

namespace {

constexpr float kStandingSpeed = 0.02f;
constexpr float kFullTurnSpeed = 0.1f;
constexpr float kBlendRate = 12.5f;   // 1 / (kFullTurnSpeed - kStandingSpeed)

} // namespace

// Below a desired speed of 0.02 the facing is the heading, from 0.1 up the desired heading is, and
// in between the two are blended in proportion.
int32_t Col_GetDesiredHeading(const SimEntity* entity)
{
    const int32_t facing = int32_t(Anim_GetFacing(entity));
    const ControlRecord* c = entity ? entity->control : nullptr;
    if (!c || !(c->desiredSpeed >= kStandingSpeed))
        return facing;
    const int32_t desired = int32_t(c->desiredHeading);
    if (c->desiredSpeed >= kFullTurnSpeed)
        return desired & 0xFFFF;
    // A speed of 0.06 gives f = 0.5, so a facing of 1000 and a desired heading of 5000 yield 3000.
    const float f = (c->desiredSpeed - kStandingSpeed) * kBlendRate;
    const float diff = float(int64_t(desired) - int64_t(facing));
    return (facing + ZkMath_TruncToInt(diff * f)) & 0xFFFF;
}
