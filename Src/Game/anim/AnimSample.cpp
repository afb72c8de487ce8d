/*
 * Turns packed animation data into joint rotations, root motion, event markers and ball positions.
 * A lookup starts from an animation's header, converts the time to a frame position, decodes the
 * two neighbouring keys and interpolates; mirrored animations are flipped after that. Blending
 * works on decoded poses, where Anim_PrepareSlerp must run before Anim_SlerpPose because it leaves
 * the angles and signs the latter reads. Ball prediction sits on top, combining hand joints or the
 * extra track with root travel and the body's facing and position.
 */
#include "Game/anim/AnimSample.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Game/anim/Anim.h"
#include "Game/anim/AnimInternal.h"
#include "Game/anim/KAnim.h"
#include "Game/anim/PlayerSkeleton.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

using namespace anim_detail;

namespace {

constexpr float kComponentScale = 0.0013837706f;   // 1/sqrt(2) / 511
constexpr float kRootUnit = 0.125f;                // eighths of a centimetre
constexpr int32_t kYawUnit = 8;                    // eighths of 1/65536 of a turn

// The ball's point in the hand joints' frames.
constexpr float kLeftHandBall[3] = {3.175f, -11.5062f, -0.635f};
constexpr float kRightHandBall[3] = {-3.175f, -11.5062f, -0.635f};
constexpr int kHandLeft = 8;
constexpr int kHandRight = 9;
constexpr int kHandBoth = 10;

bool Mirrored(const KAnimHeader* h) { return h && (h->flags & kKAnimMirrored); }

// A packed rotation decoded; inline here, where a key frame decodes every
// joint's.
inline AnimQuat DecodeRotation(uint32_t packed)
{
    const uint32_t k = packed >> 30;
    // Ten bits biased by 512: a field of 512 is 0 and 1023 is 511 steps, about 0.7071. No more
    // range is needed, since a component that is not the largest of a unit quaternion cannot
    // exceed 1/sqrt(2).
    const float c1 = float(int32_t((packed >> 20) & 0x3FF) - 512) * kComponentScale;
    const float c2 = float(int32_t((packed >> 10) & 0x3FF) - 512) * kComponentScale;
    const float c3 = float(int32_t(packed & 0x3FF) - 512) * kComponentScale;
    const float r = 1.0f - c1 * c1 - c2 * c2 - c3 * c3;
    // The omitted component is taken as non-negative, which loses nothing because q and -q are the
    // same rotation. Rounding, or fields near their limits, can push the sum of squares above 1;
    // the test then gives 0 instead of a NaN.
    const float omitted = r > 0.0f ? std::sqrt(r) : 0.0f;
    // The omitted component goes in its slot, the three stored ones around
    // it in order; chosen rather than branched to, as the slot is not
    // foreseeable from one joint to the next.
    return {k == 0 ? omitted : c1, k == 1 ? omitted : (k == 0 ? c1 : c2), k == 2 ? omitted : (k < 2 ? c2 : c3),
            k == 3 ? omitted : c3};
}

// The key of a joint in a key frame; the identity for a joint the data does
// not hold.
AnimQuat KeyOf(const KAnimHeader* h, uint32_t frame, uint32_t joint)
{
    if (joint >= KAnim_GetJointCount(h))
        return kIdentity;
    // Keys are stored frame by frame, jointCount words each; the 64-bit product keeps a large
    // frame index from wrapping.
    return DecodeRotation(h->rotations.Get()[uint64_t(frame) * h->jointCount + joint]);
}

uint32_t SourceJoint(const KAnimHeader* h, const int32_t* mirror, uint32_t b)
{
    if (!Mirrored(h))
        return b;
    const int32_t j = mirror[b];
    // A mirror entry outside the skeleton falls back to the joint itself, so the result stays a
    // usable index.
    return j >= 0 && j < kPlayerJointCount ? uint32_t(j) : b;
}

void Negate(AnimQuat& q)
{
    q.w = -q.w;
    q.x = -q.x;
    q.y = -q.y;
    q.z = -q.z;
}

// Reflection across the x = 0 plane: turns about x keep their sense, while turns about y and z
// reverse.
void MirrorQuat(AnimQuat& q)
{
    q.y = -q.y;
    q.z = -q.z;
}

float Dot(const AnimQuat& a, const AnimQuat& b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }

// A root record {x, y, z, yaw}.
struct RootRecord {
    int16_t v[4];
};

RootRecord RootAt(const KAnimHeader* h, uint32_t frame)
{
    RootRecord r;
    std::memcpy(r.v, h->rootCurve.Get() + 4 * uint64_t(frame), sizeof r.v);
    return r;
}

// Fills position and yaw but leaves dt alone, so callers that need dt must set it. Mirroring is
// not applied here either.
void SampleRootAt(const KAnimHeader* h, FramePos at, AnimRootSample* out)
{
    if (!h) {
        out->x = out->y = out->z = 0.0f;
        out->yaw = 0;
        return;
    }
    const RootRecord a = RootAt(h, at.frame);
    // The last frame has no successor, so it is returned as it stands; reading frame + 1 would run
    // past the curve.
    if (at.last) {
        out->x = float(a.v[0]) * kRootUnit;
        out->y = float(a.v[1]) * kRootUnit;
        out->z = float(a.v[2]) * kRootUnit;
        out->yaw = int32_t(a.v[3]) * kYawUnit;
        return;
    }
    const RootRecord b = RootAt(h, at.frame + 1);
    const float f = at.fraction;
    auto lerp = [f](int16_t p, int16_t q) { return float(p) + float(int32_t(q) - int32_t(p)) * f; };
    out->x = lerp(a.v[0], b.v[0]) * kRootUnit;
    out->y = lerp(a.v[1], b.v[1]) * kRootUnit;
    out->z = lerp(a.v[2], b.v[2]) * kRootUnit;
    // Rounded in stored units before scaling, so the yaw is always a multiple of 8: halfway from
    // 10 to 13 is 11.5, rounded to 12, giving 96. The blend is plain linear with no wrap, so a yaw
    // of more than one turn keeps its full count.
    out->yaw = ZkMath_RoundHalfAway(lerp(a.v[3], b.v[3])) * kYawUnit;
}

const AnimEventMarker* Markers(const KAnimHeader* h) { return h ? h->events.Get() : nullptr; }

// (x, z) turned by an angle: (x cos + z sin, z cos - x sin).
void Turn(float* v, int32_t angle)
{
    const float s = ZkMath_Sin(angle);
    const float c = ZkMath_Cos(angle);
    const float x = v[0];
    const float z = v[2];
    v[0] = x * c + z * s;
    v[2] = z * c - x * s;
}

// Row-vector convention with the translation in elements 12 to 14. The output must not be the
// input point, whose components are read again after out[0] is written.
void ApplyPoint(const ZkMatrix& m, const float* p, float* out)
{
    for (int k = 0; k < 3; ++k)
        out[k] = p[0] * m.m[k] + p[1] * m.m[4 + k] + p[2] * m.m[8 + k] + m.m[12 + k];
}

// The root-frame rotation and position of a joint in a pose.
void ChainToRoot(const AnimQuat* pose, int joint, AnimQuat* q, float* p)
{
    *q = pose[joint];
    // Walks from the joint up to joint 0. At each step the bone offset, given in the parent's
    // frame, is added before the parent's rotation turns the whole sum; swapping the two would
    // leave the newest bone unrotated. The walk ends only at joint 0, so each parent chain must
    // reach it. The root's own offset is not added.
    p[0] = p[1] = p[2] = 0.0f;
    int j = joint;
    while (j != 0) {
        for (int k = 0; k < 3; ++k)
            p[k] += g_PlayerBoneOffsets[j][k];
        j = g_PlayerSkeletonParents[j];
        ZkMath_QuatMultiply(Q(pose[j]), Q(*q), Q(*q));
        ZkMath_QuatRotateVector(Q(pose[j]), p, p);
    }
}

// An index outside the skeleton is treated as the root, so callers may index the pose without a
// further check.
int ValidJoint(int joint) { return joint >= 0 && joint < kPlayerJointCount ? joint : 0; }

int SwapHands(int hand, bool mirrored)
{
    if (!mirrored)
        return hand;
    return hand == kHandLeft ? kHandRight : (hand == kHandRight ? kHandLeft : hand);
}

const AnimQuat* PoseOf(const SimEntity* e)
{
    return e && e->anim && e->anim->pose ? e->anim->pose.Get() : nullptr;
}

// The yaw of a direction turned by the root joint of the entity's pose.
int32_t RootYawOf(const SimEntity* e, const float* direction)
{
    const AnimQuat* pose = PoseOf(e);
    float v[3] = {direction[0], direction[1], direction[2]};
    // Without a pose the direction keeps its own yaw, as if the root joint were unrotated.
    if (pose)
        ZkMath_QuatRotateVector(Q(pose[0]), direction, v);
    return ZkMath_ATan2Angle(v[0], v[2]);
}

int32_t BodyHeading(const SimEntity* e) { return e && e->body ? e->body->facing : 0; }

} // namespace

// ---------------------------------------------------------------------------

int32_t anim_detail::MarkerUnits(const KAnimHeader* h, float t)
{
    return ZkMath_TruncToInt(t * TimeScale(h) * 2048.0f);
}

namespace {

// The markers of an animation in a window (t0, t1] of play time.
struct MarkerWindow {
    const KAnimHeader* h;
    const AnimEventMarker* m;
    int32_t lo;
    int32_t hi;
    float unit;
};

MarkerWindow OpenWindow(AnimRef ref, float t0, float t1)
{
    const KAnimHeader* h = KAnim_GetHeader(ref, 1);
    MarkerWindow w = {h, Markers(h), 0, 0, 0.0f};
    if (h) {
        // The lower end is exclusive, so a start at or before 0 becomes -1 to let in a marker at
        // time 0.
        w.lo = t0 > 0.0f ? MarkerUnits(h, t0) : -1;
        w.hi = MarkerUnits(h, t1);
        w.unit = 1.0f / (TimeScale(h) * 2048.0f);
    }
    return w;
}

// The next marker of a known kind in the window, reported just past its time
// (so that a step cut there resumes after it) and no later than the end.
bool NextMarker(MarkerWindow* w, Collected* out)
{
    // Relies on markers being in ascending time order: the first one beyond the window ends the
    // search, and the pointer is kept between calls so that each call resumes where the last
    // stopped.
    for (; w->m && w->m->time != kAnimMarkerEnd; ++w->m) {
        const int32_t at = w->m->time;
        if (at > w->hi)
            return false;
        if (at <= w->lo || w->m->kind >= kEventKinds)
            continue;
        // One unit later than the marker: at time scale 1 a marker at 2048 is reported at 2049 /
        // 2048. A window starting there has lo = 2049 and does not report it twice.
        float time = float(at + 1) * w->unit;
        if (time > w->h->duration)
            time = w->h->duration;
        *out = {w->m->kind, at, time};
        ++w->m;
        return true;
    }
    return false;
}

} // namespace

int anim_detail::CollectMarkers(AnimRef ref, float t0, float t1, Collected* out, int capacity)
{
    MarkerWindow w = OpenWindow(ref, t0, t1);
    int n = 0;
    // The capacity test comes first, so a full list never has NextMarker writing past its end;
    // further markers are dropped.
    while (n < capacity && NextMarker(&w, &out[n]))
        ++n;
    return n;
}

AnimQuat Anim_DecodeRotation(uint32_t packed) { return DecodeRotation(packed); }

void Anim_SampleJointsStrided(AnimRef ref, uint32_t mask, const int32_t* mirror, void* out, uint32_t stride,
                              float t)
{
    const KAnimHeader* h = KAnim_GetHeader(ref, 1);
    if (!mirror)
        mirror = g_PlayerSkeletonMirror;
    // Bits beyond the skeleton are cleared, which bounds both the mirror table reads and the
    // output records.
    mask &= kPlayerAllJoints;
    const FramePos at = h ? PositionAt(h, t) : FramePos{0, 0.0f, true};
    for (uint32_t b = 0; mask; ++b, mask >>= 1) {
        if (!(mask & 1))
            continue;
        AnimQuat q = kIdentity;
        if (h) {
            const uint32_t j = SourceJoint(h, mirror, b);
            q = KeyOf(h, at.frame, j);
            if (!at.last) {
                const AnimQuat next = KeyOf(h, at.frame + 1, j);
                // Interpolation happens on the stored keys, and the mirror flip follows once on
                // the result instead of on both keys.
                ZkMath_QuatSlerp(Q(q), Q(next), Q(q), at.fraction);
            }
            if (Mirrored(h))
                MirrorQuat(q);
        }
        // Just the quaternion is written, at the start of the record. Other fields of a wider
        // record, such as a blend joint's angle, keep their old values, and the rotation must be
        // the record's first member.
        std::memcpy(static_cast<uint8_t*>(out) + size_t(b) * stride, &q, sizeof q);
    }
}

void Anim_SampleJoints(AnimRef ref, uint32_t mask, const int32_t* mirror, AnimQuat* pose, float t)
{
    Anim_SampleJointsStrided(ref, mask, mirror, pose, sizeof(AnimQuat), t);
}

void Anim_SampleJointsToBlendBuffer(AnimRef ref, uint32_t mask, const int32_t* mirror, AnimBlendJoint* buffer,
                                    float t)
{
    Anim_SampleJointsStrided(ref, mask, mirror, buffer, sizeof(AnimBlendJoint), t);
}

void Anim_SampleJoint(AnimRef ref, int track, AnimTrackSample* out, float t)
{
    *out = {kIdentity, 0.0f, 0.0f, 0.0f};
    const KAnimHeader* h = KAnim_GetHeader(ref, 1);
    if (!h || track != 0 || !h->extraTrackCount || !h->extraTrack)
        return;
    struct Key {
        AnimQuat q;
        float p[3];
    };
    auto key = [h](uint32_t k) {
        // Records are 12 bytes: a packed rotation in the first 4, three 16-bit coordinates in the
        // next 6, and 2 that are not read. Copying avoids any alignment demand on the track.
        const uint8_t* at = h->extraTrack.Get() + 12 * uint64_t(k);
        uint32_t packed;
        int16_t p[3];
        std::memcpy(&packed, at, 4);
        std::memcpy(p, at + 4, 6);
        return Key{DecodeRotation(packed), {float(p[0]), float(p[1]), float(p[2])}};
    };
    const FramePos at = PositionAt(h, t);
    Key a = key(at.frame);
    if (!at.last) {
        const Key b = key(at.frame + 1);
        ZkMath_QuatSlerp(Q(a.q), Q(b.q), Q(a.q), at.fraction);
        for (int k = 0; k < 3; ++k)
            a.p[k] += (b.p[k] - a.p[k]) * at.fraction;
    }
    if (Mirrored(h)) {
        MirrorQuat(a.q);
        // The position mirrors across the same plane as the rotation, so x alone changes sign.
        a.p[0] = -a.p[0];
    }
    *out = {a.q, a.p[0], a.p[1], a.p[2]};
}

void Anim_GetFramePair(AnimRef ref, AnimFrameRef* first, AnimFrameRef* second, float t)
{
    const KAnimHeader* h = KAnim_GetHeader(ref, 1);
    // An animation whose data could not be loaded plays the standing one: its
    // frames are that one's, and are decoded by that one's header.
    const AnimRef owner = h && h != KAnim_PeekHeader(ref) ? ANM_STAND : ref;
    // The frames returned below point into the animation's own data and are not copies.
    // Anim_DecodeFrame uses this reference to find the joint count and mirror flag that belong to
    // them.
    first->anim = owner;
    second->anim = owner;
    if (!h) {
        first->frame = second->frame = nullptr;
        first->time = second->time = 0.0f;
        return;
    }
    const FramePos at = PositionAt(h, t);
    const uint32_t* frames = h->rotations.Get();
    if (at.last) {
        first->frame = second->frame = frames + uint64_t(at.frame) * h->jointCount;
        first->time = second->time = h->duration;
        return;
    }
    const float rate = FramesPerPlaySecond(h);
    first->frame = frames + uint64_t(at.frame) * h->jointCount;
    second->frame = frames + uint64_t(at.frame + 1) * h->jointCount;
    // Without a usable frame rate both times are 0 instead of the result of a division by zero.
    first->time = rate > 0.0f ? float(at.frame) / rate : 0.0f;
    second->time = rate > 0.0f ? float(at.frame + 1) / rate : 0.0f;
}

void Anim_DecodeFrame(const AnimFrameRef* frame, uint32_t mask, const int32_t* mirror, AnimBlendJoint* out)
{
    const KAnimHeader* h = KAnim_PeekHeader(frame->anim);
    const uint32_t* keys = frame->frame.Get();
    if (!mirror)
        mirror = g_PlayerSkeletonMirror;
    mask &= kPlayerAllJoints;
    if (!h || !keys) {
        for (uint32_t b = 0; mask; ++b, mask >>= 1)
            if (mask & 1)
                out[b].q = kIdentity;
        return;
    }
    // What the header says holds for every joint of the frame.
    const bool mirrored = Mirrored(h);
    const uint32_t count = KAnim_GetJointCount(h);
    for (uint32_t b = 0; mask; ++b, mask >>= 1) {
        if (!(mask & 1))
            continue;
        const uint32_t j = mirrored ? SourceJoint(h, mirror, b) : b;
        // The joint count is checked after mirroring, because the index read from the keys is the
        // source joint and not the output one.
        AnimQuat q = j < count ? DecodeRotation(keys[j]) : kIdentity;
        if (mirrored)
            MirrorQuat(q);
        out[b].q = q;
    }
}

// Does the per-joint work that does not depend on t, so one prepared pair can be blended at many
// times. The angle and inverse sine are stored in a alone, while b may have its signs changed;
// both buffers must therefore be passed on together.
void Anim_PrepareSlerp(AnimBlendJoint* a, AnimBlendJoint* b, uint32_t mask)
{
    mask &= kPlayerAllJoints;
    for (uint32_t j = 0; mask; ++j, mask >>= 1) {
        if (!(mask & 1))
            continue;
        float d = Dot(a[j].q, b[j].q);
        if (d < 0.0f) {
            // q and -q are the same rotation, so flipping one end makes the blend take the shorter
            // arc.
            Negate(b[j].q);
            d = -d;
        }
        // Nearly equal rotations would divide by a sine close to 0: at a dot product of 0.9998 the
        // angle is about 0.02 radians and the inverse sine already about 50. An angle of 0 marks
        // the joint for a linear blend, and invSin is left unset.
        if (d <= 0.9998f) {
            a[j].angle = uint32_t(ZkMath_ACosAngle(d));
            a[j].invSin = 1.0f / ZkMath_Sin(int32_t(a[j].angle));
        } else {
            a[j].angle = 0;
        }
    }
}

void Anim_SlerpPose(const AnimBlendJoint* a, const AnimBlendJoint* b, uint32_t mask, AnimQuat* out, float t)
{
    mask &= kPlayerAllJoints;
    for (uint32_t j = 0; mask; ++j, mask >>= 1) {
        if (!(mask & 1))
            continue;
        const int32_t angle = int32_t(a[j].angle & 0xFFFF);
        float wa, wb;
        if (angle != 0) {
            // The travelled part of the angle, rounded to a whole unit. For a quarter turn of
            // 16384 and t = 0.5 it is 8192, and both weights become sin(45 degrees), about 0.707.
            // At t = 0 the weights are 1 and 0.
            const int32_t u = ZkMath_TruncToInt(t * float(angle) + 0.5f);
            wa = ZkMath_Sin(angle - u) * a[j].invSin;
            wb = ZkMath_Sin(u) * a[j].invSin;
        } else {
            wa = 1.0f - t;
            wb = t;
        }
        const AnimQuat& p = a[j].q;
        const AnimQuat& q = b[j].q;
        out[j] = {wa * p.w + wb * q.w, wa * p.x + wb * q.x, wa * p.y + wb * q.y, wa * p.z + wb * q.z};
    }
}

void Anim_InterpolatePose(const AnimBlendJoint* a, const AnimBlendJoint* b, uint32_t mask, AnimQuat* out,
                          float t)
{
    mask &= kPlayerAllJoints;
    if (!mask)
        return;
    // The root pair is read even when bit 0 is not in the mask, so record 0 of both buffers must
    // be filled.
    const AnimQuat& r0 = a[0].q;
    const AnimQuat& r1 = b[0].q;
    const float dw = r0.w - r1.w, dx = r0.x - r1.x, dy = r0.y - r1.y, dz = r0.z - r1.z;
    // Close root rotations blend componentwise; far ones need the slerp.
    if (dw * dw + dx * dx + dy * dy + dz * dz > 0.09f) {
        Anim_SlerpPose(a, b, mask, out, t);
        return;
    }
    // The weighted sums are not renormalised, so the results come out slightly shorter than unit
    // length between the ends.
    const float s = 1.0f - t;
    for (uint32_t j = 0; mask; ++j, mask >>= 1) {
        if (!(mask & 1))
            continue;
        const AnimQuat& p = a[j].q;
        const AnimQuat& q = b[j].q;
        out[j] = {p.w * s + q.w * t, p.x * s + q.x * t, p.y * s + q.y * t, p.z * s + q.z * t};
    }
}

// Takes plain quaternions and slerps each joint in full, so it needs no preparation and leaves
// both inputs as they are unless out is one of them.
void Anim_BlendPoses(const AnimQuat* a, const AnimQuat* b, uint32_t mask, AnimQuat* out, float t)
{
    mask &= kPlayerAllJoints;
    for (uint32_t j = 0; mask; ++j, mask >>= 1)
        if (mask & 1)
            ZkMath_QuatSlerp(Q(a[j]), Q(b[j]), Q(out[j]), t);
}

// ---------------------------------------------------------------------------
// Root curve

namespace {

// The root at a channel time, or at a time of the animation's own clock.
void SampleRootAtTime(const KAnimHeader* h, float t, AnimRootSample* out)
{
    SampleRootAt(h, h ? PositionAt(h, t) : FramePos{}, out);
}

void SampleRootAtOwnTime(const KAnimHeader* h, float animTime, AnimRootSample* out)
{
    // A missing, infinite or non-positive rate becomes 0, which maps a finite time to frame
    // position 0.
    const float fps = h && IsPositiveFinite(h->framesPerSecond) ? h->framesPerSecond : 0.0f;
    SampleRootAt(h, h ? PositionOf(h, animTime * fps) : FramePos{}, out);
}

} // namespace

void Anim_SampleRoot(AnimRef ref, AnimRootSample* out, float t)
{
    SampleRootAtTime(KAnim_GetHeader(ref, 1), t, out);
}

void Anim_SampleRootAtAnimTime(AnimRef ref, AnimRootSample* out, float animTime)
{
    SampleRootAtOwnTime(KAnim_GetHeader(ref, 1), animTime, out);
}

float Anim_SampleRootCurve(AnimRef ref, float t)
{
    AnimRootSample r;
    Anim_SampleRoot(ref, &r, t);
    return r.y;
}

int32_t Anim_SampleRootYaw(AnimRef ref, float t)
{
    AnimRootSample r;
    Anim_SampleRoot(ref, &r, t);
    // Anim_SampleRoot gives the yaw as stored, so the mirror sign is applied here.
    return Mirrored(KAnim_PeekHeader(ref)) ? -r.yaw : r.yaw;
}

namespace {

// Turns the end sample in out into travel since a. The y stays absolute because root height is
// used as a height and not as a step. Travel in x from 10 to 30 is 20, or -20 when mirrored; dt is
// negative if t1 precedes t0.
void RootOffset(AnimRef ref, AnimRootSample* out, const AnimRootSample& a, float t0, float t1)
{
    out->x -= a.x;
    out->z -= a.z;
    out->yaw -= a.yaw;
    if (Mirrored(KAnim_PeekHeader(ref))) {
        out->x = -out->x;
        out->yaw = -out->yaw;
    }
    out->dt = t1 - t0;
}

} // namespace

// Both ends from one look-up of the header: a second would find the same one.
void Anim_GetRootOffset(AnimRef ref, AnimRootSample* out, float t0, float t1)
{
    const KAnimHeader* h = KAnim_GetHeader(ref, 1);
    AnimRootSample a;
    SampleRootAtTime(h, t0, &a);
    SampleRootAtTime(h, t1, out);
    RootOffset(ref, out, a, t0, t1);
}

void Anim_GetRootOffsetAnimTime(AnimRef ref, AnimRootSample* out, float t0, float t1)
{
    const KAnimHeader* h = KAnim_GetHeader(ref, 1);
    AnimRootSample a;
    SampleRootAtOwnTime(h, t0, &a);
    SampleRootAtOwnTime(h, t1, out);
    RootOffset(ref, out, a, t0, t1);
}

// ---------------------------------------------------------------------------
// Markers

int32_t Anim_GetMarkerUnits(AnimRef ref, float t)
{
    // Peeks, so asking for units does not load the animation's data.
    const KAnimHeader* h = KAnim_PeekHeader(ref);
    return h ? MarkerUnits(h, t) : 0;
}

float Anim_FindEventTime(AnimRef ref, uint32_t kind, float t)
{
    const KAnimHeader* h = KAnim_GetHeader(ref, 1);
    const AnimEventMarker* m = Markers(h);
    if (m) {
        const int32_t lo = t > 0.0f ? MarkerUnits(h, t) : -1;
        // Compared in whole marker units: at time scale 1 a t of 0.5 is 1024, and a marker at
        // exactly 1024 does not count as after it. The time returned is the marker's own, without
        // the extra unit that window searches add.
        for (; m->time != kAnimMarkerEnd; ++m)
            if (int32_t(m->time) > lo && m->kind == kind)
                return float(m->time) / (TimeScale(h) * 2048.0f);
    }
    return -std::numeric_limits<float>::infinity();
}

AnimEvent* Anim_CollectEvents(AnimRef ref, AnimEvent* out, int capacity, float t0, float t1)
{
    MarkerWindow w = OpenWindow(ref, t0, t1);
    Collected c;
    for (int n = 0; n < capacity && NextMarker(&w, &c); ++n)
        *out++ = {c.kind, c.time};
    return out;
}

// ---------------------------------------------------------------------------
// Joints

void Anim_GetJointMatrix(AnimRef ref, int joint, ZkMatrix* out, float t)
{
    float p[3];
    AnimQuat pose[kPlayerJointCount];
    // Joints past the animation's own count sample as the identity.
    Anim_SampleJoints(ref, kPlayerAllJoints, nullptr, pose, t);
    AnimQuat q;
    ChainToRoot(pose, ValidJoint(joint), &q, p);
    ZkMath_QuatsToMatrices(out->m, Q(q), 1);
    // Added to the translation already in the matrix, so this relies on the conversion having
    // filled elements 12 to 14.
    out->m[12] += p[0];
    out->m[13] += p[1];
    out->m[14] += p[2];
}

void Anim_GetJointPosition(AnimRef ref, int joint, float* out, float t)
{
    ZkMatrix m;
    Anim_GetJointMatrix(ref, joint, &m, t);
    out[0] = m.m[12];
    out[1] = m.m[13];
    out[2] = m.m[14];
}

void Anim_GetJointRotation(const AnimState* state, int joint, AnimQuat* out)
{
    const AnimQuat* pose = state && state->pose ? state->pose.Get() : nullptr;
    if (!pose) {
        *out = kIdentity;
        return;
    }
    int j = ValidJoint(joint);
    AnimQuat q = pose[j];
    // The rotation half of ChainToRoot, on the entity's current pose instead of a sampled one; a
    // joint that is the root skips the loop and gives its own rotation.
    while (j != 0) {
        j = g_PlayerSkeletonParents[j];
        ZkMath_QuatMultiply(Q(pose[j]), Q(q), Q(q));
    }
    *out = q;
}

void Anim_GetLocalJointRotation(const AnimState* state, int joint, AnimQuat* out)
{
    const AnimQuat* pose = state && state->pose ? state->pose.Get() : nullptr;
    *out = pose ? pose[ValidJoint(joint)] : kIdentity;
}

// ---------------------------------------------------------------------------
// Heading of the animated body

int16_t Anim_GetBodyFacing(const SimEntity* entity)
{
    static constexpr float kForward[3] = {0.0f, 0.0f, 1.0f};
    // Wrapped to 16 bits and then read as signed: a sum of 40000 comes back as -25536.
    // Anim_GetDirectionHeading leaves its sum unwrapped, so the two results cannot be compared
    // directly.
    return int16_t(uint16_t(uint32_t(BodyHeading(entity) + RootYawOf(entity, kForward)) & 0xFFFFu));
}

int32_t Anim_GetDirectionHeading(const SimEntity* entity, const float* direction)
{
    return (BodyHeading(entity) & 0xFFFF) + RootYawOf(entity, direction);
}

void Anim_AlignRootYaw(SimEntity* entity, const float* direction)
{
    if (!entity || !entity->body || !PoseOf(entity))
        return;
    // Measured once before either write; the body gains exactly what the root joint gives up.
    const int32_t a = RootYawOf(entity, direction);
    entity->body->facing = (entity->body->facing + a) & 0xFFFF;
    ZkMath_QuatRotateY(Q(entity->anim->pose.Get()[0]), -a);
}

// ---------------------------------------------------------------------------
// The ball in hand

int Anim_GetBallOffset(AnimRef ref, float* out, float scale, float t, int defaultHand)
{
    const KAnimHeader* h = KAnim_GetHeader(ref, 1);
    int result = 1;
    if (h && h->extraTrackCount && h->extraTrack) {
        AnimTrackSample s;
        // This sampler already mirrors the track, so no hand swap or sign change follows.
        Anim_SampleJoint(ref, 0, &s, t);
        out[0] = s.x;
        out[1] = s.y;
        out[2] = s.z;
        result = 0;
    } else {
        int hand = defaultHand;
        if (const AnimEventMarker* m = Markers(h)) {
            const int32_t until = MarkerUnits(h, t);
            // The latest hand marker at or before t wins; the early stop needs ascending times.
            // Marker hands are swapped for a mirrored animation, but defaultHand is used as given,
            // so it must name the hand actually holding the ball.
            for (; m->time != kAnimMarkerEnd && int32_t(m->time) <= until; ++m)
                if (m->kind >= kHandLeft && m->kind <= kHandBoth)
                    hand = SwapHands(m->kind, Mirrored(h));
        }
        float left[3], right[3];
        if (hand == kHandLeft || hand == kHandBoth) {
            ZkMatrix m;
            Anim_GetJointMatrix(ref, kJointLeftFingers, &m, t);
            ApplyPoint(m, kLeftHandBall, left);
        }
        if (hand == kHandRight || hand == kHandBoth) {
            ZkMatrix m;
            Anim_GetJointMatrix(ref, kJointRightFingers, &m, t);
            ApplyPoint(m, kRightHandBall, right);
        }
        // With both hands the ball sits midway: x of 20 and -10 gives 5. A hand code outside the
        // three leaves out untouched, and the scaling below then works on the caller's values, so
        // out should be initialised beforehand.
        for (int k = 0; k < 3; ++k) {
            if (hand == kHandLeft)
                out[k] = left[k];
            else if (hand == kHandRight)
                out[k] = right[k];
            else if (hand == kHandBoth)
                out[k] = (left[k] + right[k]) * 0.5f;
        }
    }
    for (int k = 0; k < 3; ++k)
        out[k] *= scale;
    return result;
}

int Anim_GetFirstHandEvent(AnimRef ref)
{
    const KAnimHeader* h = KAnim_GetHeader(ref, 1);
    // Scans from the start regardless of time, so the answer is the first hand the animation
    // names, or -1 when it names none.
    for (const AnimEventMarker* m = Markers(h); m && m->time != kAnimMarkerEnd; ++m)
        if (m->kind >= kHandLeft && m->kind <= kHandBoth)
            return SwapHands(m->kind, Mirrored(h));
    return -1;
}

int Anim_PredictBallPosition(const SimEntity* entity, float* out, float worldTime)
{
    if (!entity || !entity->move || !entity->anim || !entity->body)
        return 0;
    const uint64_t hands = entity->move->stateFlags;
    int hand;
    // The first bit wins when both are set; with neither there is no prediction and out is not
    // written.
    if (hands & 1)
        hand = kHandLeft;
    else if (hands & 2)
        hand = kHandRight;
    else
        return 0;
    const AnimChannel& a = entity->anim->chanA;
    const float scale = entity->scale;
    const float now = a.time;
    // Carries the channel forward at its playing rate: from 0.4 at rate 1.5, a moment 0.2 seconds
    // ahead is 0.7.
    const float tf = now + (worldTime - g_SimTime) * a.rate;
    float ball[3] = {0.0f, 0.0f, 0.0f};
    Anim_GetBallOffset(a.anim, ball, scale, tf, hand);
    AnimRootSample r;
    Anim_GetRootOffset(a.anim, &r, now, tf);
    // Order matters: the hand offset is turned by the root's future yaw, root travel is added, and
    // the body's facing then turns the sum into world axes. Adding travel first would rotate it by
    // a yaw it does not have.
    Turn(ball, r.yaw);
    ball[0] += r.x * scale;
    // The body's position already contains the present root height, so just the change is added: a
    // root going from 90 to 110 raises the ball by 20 before scaling.
    ball[1] += (r.y - Anim_SampleRootCurve(a.anim, now)) * scale;
    ball[2] += r.z * scale;
    Turn(ball, entity->body->facing);
    for (int k = 0; k < 3; ++k)
        out[k] = ball[k] + entity->body->position[k];
    return 1;
}

int Anim_PredictBallPositionFor(const SimEntity* entity, AnimRef ref, float* out, float t)
{
    if (!entity || !entity->body)
        return 0;
    // Unlike Anim_PredictBallPosition this does not fail when no hand bit is set; it assumes the
    // right hand, as for an animation that has yet to start.
    const int hand = entity->move && (entity->move->stateFlags & 1) ? kHandLeft : kHandRight;
    const float scale = entity->scale;
    float ball[3] = {0.0f, 0.0f, 0.0f};
    Anim_GetBallOffset(ref, ball, scale, t, hand);
    AnimRootSample r;
    Anim_GetRootOffset(ref, &r, 0.0f, t);
    Turn(ball, r.yaw);
    ball[0] += r.x * scale;
    ball[1] += r.y * scale;
    ball[2] += r.z * scale;
    Turn(ball, entity->body->facing);
    out[0] = ball[0] + entity->body->position[0];
    // The full root height at t is already in the ball's y, so adding the body's y would count it
    // twice.
    out[1] = ball[1];
    out[2] = ball[2] + entity->body->position[2];
    return 1;
}
