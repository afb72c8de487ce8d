#include "Game/anim/AnimCurve.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Game/anim/PlayerSkeleton.h"
#include "Game/core/zkwide.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Platform/ee/ee_list.h"

namespace {

using AttachedList = ZkListLink<&SimBall::nextAttached, &SimBall::prevAttached>;

constexpr int kCurveTripleMaxPoints = 15;

float EvalCurve15(const AnimCurve15& c, float x)
{
    const int n = c.count > uint32_t(kCurveTripleMaxPoints) ? kCurveTripleMaxPoints : int(c.count);
    return Anim_EvalCurveClamped(&c.points[0][0], n, x);
}

float FirstY(const AnimCurve15& c) { return c.count ? c.points[0][1] : 0.0f; }

float LastY(const AnimCurve15& c)
{
    const uint32_t n = c.count > uint32_t(kCurveTripleMaxPoints) ? uint32_t(kCurveTripleMaxPoints) : c.count;
    return n ? c.points[n - 1][1] : 0.0f;
}

bool Touch(const float* a, float ra, const float* b, float rb)
{
    const float dx = a[0] - b[0];
    const float dy = a[1] - b[1];
    const float dz = a[2] - b[2];
    const float r = ra + rb;
    return dx * dx + dy * dy + dz * dz <= r * r;
}

uint32_t JointBit(uint32_t joint) { return joint < 32 ? 1u << joint : 0u; }

// Four spheres' centres and radii, lane by lane: the touch test of one sphere
// against four at once, each lane computed as Touch computes it.
typedef float Lanes __attribute__((vector_size(16)));
typedef int32_t LaneMask __attribute__((vector_size(16)));
constexpr uint32_t kSphereBlock = 64;   // the spheres of B taken at a time

struct SphereLanes {
    Lanes x[kSphereBlock / 4], y[kSphereBlock / 4], z[kSphereBlock / 4], r[kSphereBlock / 4];
    uint32_t joint[kSphereBlock];
    uint32_t groups;
    // The box the spheres fill, each grown by the size of its radius; not
    // known when a coordinate or radius is not a number.
    bool boxKnown;
    float least[3], most[3];
};

// A sphere that lies clear of the box by a centimetre, sizes of radii
// included, touches none of the spheres in it: a distance past the sum of
// the radii by that much stays past it after rounding.
bool ClearOfBox(const SphereLanes& lanes, const JointSphere& s)
{
    if (!lanes.boxKnown)
        return false;
    const float r = std::fabs(s.r) + 1.0f;
    const float c[3] = {s.x, s.y, s.z};
    // All six sides at once: which side clears is hard to foresee, and a
    // branch on each is mispredicted.
    bool clear = false;
    for (int k = 0; k < 3; ++k)
        clear |= (c[k] - r > lanes.most[k]) | (c[k] + r < lanes.least[k]);
    return clear;
}

// True when any lane is set.
bool AnyLane(LaneMask m)
{
    uint64_t half[2];
    std::memcpy(half, &m, sizeof half);
    return (half[0] | half[1]) != 0;
}

// The first n spheres (at most a block) in lanes, the lanes past them
// filled with centres that are not numbers, which touch nothing.
void LoadSphereLanes(const JointSphere* spheres, uint32_t n, SphereLanes* out)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    out->groups = (n + 3) / 4;
    out->boxKnown = true;
    for (int c = 0; c < 3; ++c) {
        out->least[c] = inf;
        out->most[c] = -inf;
    }
    for (uint32_t k = 0; k < n; ++k) {
        const JointSphere& s = spheres[k];
        const float r = std::fabs(s.r);
        const float c[3] = {s.x, s.y, s.z};
        for (int j = 0; j < 3; ++j) {
            if (!std::isfinite(c[j]) || !std::isfinite(r))
                out->boxKnown = false;
            out->least[j] = std::min(out->least[j], c[j] - r);
            out->most[j] = std::max(out->most[j], c[j] + r);
        }
    }
    for (uint32_t k = 0; k < out->groups * 4; ++k) {
        const uint32_t g = k / 4, lane = k % 4;
        const bool real = k < n;
        out->x[g][lane] = real ? spheres[k].x : nan;
        out->y[g][lane] = real ? spheres[k].y : nan;
        out->z[g][lane] = real ? spheres[k].z : nan;
        out->r[g][lane] = real ? spheres[k].r : 0.0f;
        out->joint[k] = real ? spheres[k].joint : 0u;
    }
}

} // namespace

float Anim_EvalCurve(const float* points, int count, float x)
{
    if (!points || count <= 0)
        return 0.0f;
    if (count == 1)
        return points[1];
    int lo = 0;
    int hi = count - 1;
    while (hi - lo >= 2) {
        const int mid = (lo + hi) / 2;
        if (points[2 * mid] < x)
            lo = mid;
        else
            hi = mid;
    }
    const float x0 = points[2 * lo];
    const float y0 = points[2 * lo + 1];
    const float x1 = points[2 * hi];
    const float y1 = points[2 * hi + 1];
    // A step in the curve has no slope to follow.
    if (x1 == x0)
        return x < x1 ? y0 : y1;
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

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

float Anim_EvalCurveRatio(const AnimCurveTriple* triple, float x, float y)
{
    if (!triple)
        return 0.0f;
    const float gA = EvalCurve15(triple->a, x);
    if (gA == 0.0f)
        return 0.0f;
    const float gB = EvalCurve15(triple->b, x);
    if (gB == 0.0f)
        return gA * (y <= 0.0f ? FirstY(triple->c) : LastY(triple->c));
    return gA * EvalCurve15(triple->c, y / gB);
}

int Anim_SolveQuadratic(float* roots, float a, float b, float c)
{
    const float disc = b * b - 4.0f * a * c;
    if (disc > 0.0f) {
        const float s = std::sqrt(disc);
        const float q = b < 0.0f ? -0.5f * (b - s) : -0.5f * (b + s);
        // q is never 0 here; a linear equation gets an infinite first root.
        if (a == 0.0f)
            roots[0] = std::copysign(std::numeric_limits<float>::infinity(), q) *
                       (std::signbit(a) ? -1.0f : 1.0f);
        else
            roots[0] = q / a;
        roots[1] = c / q;
        return 2;
    }
    if (a != 0.0f && disc == 0.0f) {
        roots[0] = -0.5f * b / a;
        return 1;
    }
    return 0;
}

namespace {

// The bounds as four lanes, {min x, min z, -max x, -max z}, so that one
// comparison keeps all four: a lane takes the sphere's value when it is at
// most the lane's, as fmin and fmax do (a NaN is passed over; the bound
// itself never is one).
Lanes NoBounds()
{
    const float inf = std::numeric_limits<float>::infinity();
    return Lanes{inf, inf, inf, inf};
}

// Writes the posed sphere (its centre the first three lanes of at) and takes
// it into the bounds.
inline void KeepPosedSphere(const JointSphere& s, Lanes at, JointSphere& o, float scale, Lanes* least)
{
    const Lanes toEdge = {-1.0f, -1.0f, 1.0f, 1.0f};
    const Lanes toLane = {1.0f, 1.0f, -1.0f, -1.0f};
    o.joint = s.joint;
    o.r = s.r * scale;
    o.x = at[0];
    o.y = at[1];
    o.z = at[2];
    // x - r, z - r, -(x + r), -(z + r): negation and adding a negated
    // radius are exact, so each lane is the value fmin or fmax would see.
    const Lanes r = {o.r, o.r, o.r, o.r};
    const Lanes edge = (Lanes{o.x, o.z, o.x, o.z} + r * toEdge) * toLane;
    *least = edge <= *least ? edge : *least;
}

// The sphere's centre on its joint (each coordinate summed in the order x,
// y, z, translation), or as it stands without one.
inline Lanes PlaceSphere(const JointSphere& s, const ZkMatrix* joints)
{
    if (!joints || s.joint >= uint32_t(kPlayerJointCount))
        return Lanes{s.x, s.y, s.z, 0.0f};
    Lanes rows[4];
    std::memcpy(rows, joints[s.joint].m, sizeof rows);
    return Lanes{s.x, s.x, s.x, s.x} * rows[0] + Lanes{s.y, s.y, s.y, s.y} * rows[1] +
           Lanes{s.z, s.z, s.z, s.z} * rows[2] + rows[3];
}

#if defined(__x86_64__)
// Two spheres a step on the 256-bit unit, each lane summed as PlaceSphere
// sums it; the bounds still take the spheres one at a time, in order.
ZK_WIDE_TARGET uint32_t TransformSpheresWide(const JointSphere* in, uint32_t count, const ZkMatrix* joints,
                                                JointSphere* out, float scale, Lanes* bounds)
{
    Lanes least = *bounds;
    uint32_t i = 0;
    for (; i + 1 < count; i += 2) {
        const JointSphere& a = in[i];
        const JointSphere& b = in[i + 1];
        if (a.joint >= uint32_t(kPlayerJointCount) || b.joint >= uint32_t(kPlayerJointCount)) {
            KeepPosedSphere(a, PlaceSphere(a, joints), out[i], scale, &least);
            KeepPosedSphere(b, PlaceSphere(b, joints), out[i + 1], scale, &least);
            continue;
        }
        const float* ja = joints[a.joint].m;
        const float* jb = joints[b.joint].m;
        const __m256 centres = ZkWide_LoadHalves(&a.x, &b.x);
        __m256 p = _mm256_mul_ps(_mm256_permute_ps(centres, 0x00), ZkWide_LoadHalves(ja, jb));
        p = _mm256_add_ps(p, _mm256_mul_ps(_mm256_permute_ps(centres, 0x55), ZkWide_LoadHalves(ja + 4, jb + 4)));
        p = _mm256_add_ps(p, _mm256_mul_ps(_mm256_permute_ps(centres, 0xAA), ZkWide_LoadHalves(ja + 8, jb + 8)));
        p = _mm256_add_ps(p, ZkWide_LoadHalves(ja + 12, jb + 12));
        const JointSphere sa = a, sb = b;
        KeepPosedSphere(sa, Lanes(_mm256_castps256_ps128(p)), out[i], scale, &least);
        KeepPosedSphere(sb, Lanes(_mm256_extractf128_ps(p, 1)), out[i + 1], scale, &least);
    }
    *bounds = least;
    return i;
}

#endif

} // namespace

void Anim_TransformJointSpheres(const JointSphereSet* source, const ZkMatrix* joints,
                                JointSphereSet* out, JointSphereBounds* bounds, float scale)
{
    if (!source || !out)
        return;
    const uint32_t count = source->spheres ? source->count : 0;
    out->count = count;
    Lanes least = NoBounds();
    uint32_t i = 0;
#if defined(__x86_64__)
    if (joints && ZkMath_HasWideUnit())
        i = TransformSpheresWide(source->spheres.Get(), count, joints, out->spheres.Get(), scale, &least);
#endif
    for (; i < count; ++i) {
        const JointSphere s = source->spheres[i];
        KeepPosedSphere(s, PlaceSphere(s, joints), out->spheres[i], scale, &least);
    }
    if (bounds)
        *bounds = {least[0], least[1], -least[2], -least[3]};
}

namespace {

// Groups g0 onwards of the lanes: which touch the sphere, each lane tested as
// Touch tests it; true when any does.
bool GatherTouchesFrom(const SphereLanes& lanes, uint32_t g0, const JointSphere& sa, LaneMask* touches, bool any)
{
    const Lanes ax = {sa.x, sa.x, sa.x, sa.x};
    const Lanes ay = {sa.y, sa.y, sa.y, sa.y};
    const Lanes az = {sa.z, sa.z, sa.z, sa.z};
    const Lanes ar = {sa.r, sa.r, sa.r, sa.r};
    LaneMask seen = {0, 0, 0, 0};
    for (uint32_t g = g0; g < lanes.groups; ++g) {
        const Lanes dx = ax - lanes.x[g];
        const Lanes dy = ay - lanes.y[g];
        const Lanes dz = az - lanes.z[g];
        const Lanes r = ar + lanes.r[g];
        touches[g] = dx * dx + dy * dy + dz * dz <= r * r;
        seen |= touches[g];
    }
    return any || AnyLane(seen);
}

#if defined(__x86_64__)
// Two groups a step on the 256-bit unit, the last odd one as above.
ZK_WIDE_TARGET bool GatherTouchesWide(const SphereLanes& lanes, const JointSphere& sa, LaneMask* touches)
{
    typedef float Wide __attribute__((vector_size(32)));
    typedef int32_t WideMask __attribute__((vector_size(32)));
    const Wide ax = {sa.x, sa.x, sa.x, sa.x, sa.x, sa.x, sa.x, sa.x};
    const Wide ay = {sa.y, sa.y, sa.y, sa.y, sa.y, sa.y, sa.y, sa.y};
    const Wide az = {sa.z, sa.z, sa.z, sa.z, sa.z, sa.z, sa.z, sa.z};
    const Wide ar = {sa.r, sa.r, sa.r, sa.r, sa.r, sa.r, sa.r, sa.r};
    WideMask seen = {};
    uint32_t g = 0;
    for (; g + 1 < lanes.groups; g += 2) {
        Wide x, y, z, rb;
        std::memcpy(&x, &lanes.x[g], sizeof x);
        std::memcpy(&y, &lanes.y[g], sizeof y);
        std::memcpy(&z, &lanes.z[g], sizeof z);
        std::memcpy(&rb, &lanes.r[g], sizeof rb);
        const Wide dx = ax - x;
        const Wide dy = ay - y;
        const Wide dz = az - z;
        const Wide r = ar + rb;
        const WideMask touch = dx * dx + dy * dy + dz * dz <= r * r;
        std::memcpy(&touches[g], &touch, sizeof touch);
        seen |= touch;
    }
    return GatherTouchesFrom(lanes, g, sa, touches, !_mm256_testz_si256(__m256i(seen), __m256i(seen)));
}
#endif

bool GatherTouches(const SphereLanes& lanes, const JointSphere& sa, LaneMask* touches)
{
#if defined(__x86_64__)
    if (ZkMath_HasWideUnit())
        return GatherTouchesWide(lanes, sa, touches);
#endif
    return GatherTouchesFrom(lanes, 0, sa, touches, false);
}

} // namespace

int Anim_OverlapJointSpheres(const JointSphereSet* a, const JointSphereSet* b, uint32_t* bitsA,
                             uint32_t* bitsB)
{
    if (!a || !b || !a->spheres || !b->spheres)
        return 0;
    int result = 0;
    SphereLanes lanes;
    for (uint32_t from = 0; from < b->count; from += kSphereBlock) {
        const uint32_t n = b->count - from < kSphereBlock ? b->count - from : kSphereBlock;
        LoadSphereLanes(&b->spheres[from], n, &lanes);
        for (uint32_t i = 0; i < a->count; ++i) {
            const JointSphere& sa = a->spheres[i];
            if (ClearOfBox(lanes, sa))
                continue;
            // Most spheres touch none: the groups' answers are gathered
            // first and looked at once.
            LaneMask touches[kSphereBlock / 4];
            if (!GatherTouches(lanes, sa, touches))
                continue;
            result = 1;
            for (uint32_t g = 0; g < lanes.groups; ++g) {
                const LaneMask touch = touches[g];
                if (!AnyLane(touch))
                    continue;
                for (uint32_t lane = 0; lane < 4; ++lane) {
                    if (!touch[lane])
                        continue;
                    const uint32_t jb = lanes.joint[g * 4 + lane];
                    // The bit arrays have a word per joint of the skeleton.
                    if (bitsA && sa.joint < uint32_t(kPlayerJointCount))
                        bitsA[sa.joint] |= JointBit(jb);
                    if (bitsB && jb < uint32_t(kPlayerJointCount))
                        bitsB[jb] |= JointBit(sa.joint);
                }
            }
        }
    }
    return result;
}

uint32_t Anim_JointSpheresTouchSphere(const JointSphereSet* set, const float* sphere)
{
    if (!set || !set->spheres || !sphere)
        return 0;
    uint32_t bits = 0;
    for (uint32_t i = 0; i < set->count; ++i) {
        const JointSphere& s = set->spheres[i];
        if (Touch(&s.x, s.r, sphere, sphere[3]))
            bits |= JointBit(s.joint);
    }
    return bits;
}

void Anim_LinkAttach(SimBall* ball, SimEntity* holder)
{
    ball->holder = holder;
    ZkList_PushFront<AttachedList>(holder->attached, ball);
}

void Anim_LinkDetach(SimBall* ball)
{
    // Without a holder only the neighbours let go of it.
    SimBall* noHolder = nullptr;
    ZkList_Remove<AttachedList>(ball->holder ? ball->holder->attached : noHolder, ball);
    ball->holder = nullptr;
}

void Anim_TimerMarkSubtree(AnimTimer* node)
{
    node->flags |= kAnimTimerAncestorPaused;
    for (AnimTimer* c = node->firstChild; c; c = c->next)
        Anim_TimerMarkSubtree(c);
}

void Anim_TimerUnmarkSubtree(AnimTimer* node)
{
    node->flags &= ~kAnimTimerAncestorPaused;
    if (node->flags & kAnimTimerPaused)
        return;
    for (AnimTimer* c = node->firstChild; c; c = c->next)
        Anim_TimerUnmarkSubtree(c);
}
