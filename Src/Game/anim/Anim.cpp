/*
 * Plays the animations of the game's figures and turns them into joint rotations, root motion and
 * events. Each figure has a state with two channels, A and B, that drive the joints of their own
 * masks into one shared pose; a locked state runs both as one, with A leading. Anim_Init must hand
 * out the states from a fixed pool first. The start functions then put animations on the channels,
 * with or without a blend. Each tick cuts its time into sub-steps at animation ends, blend ends
 * and interrupting markers, runs the callbacks there, and builds the pose once at the end.
 */
#include "Game/anim/Anim.h"

#include <cmath>
#include <limits>

#include "Game/anim/AnimEvents.h"
#include "Game/anim/AnimInternal.h"
#include "Game/anim/AnimSample.h"
#include "Game/anim/KAnim.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkprofiler.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

using namespace anim_detail;

namespace {

AnimState s_pool[kAnimStatePool];
// States are handed out in order and not returned one by one; Anim_Init sets the count back to 0
// for the whole pool.
int s_poolUsed = 0;

// Blend time of an automatic start by the phase it starts at (1/6 s at 0).
constexpr float kBlendLengthCurve[] = {-1.0f, 1.0f / 6.0f, 0.96f, 1.0f / 6.0f, 1.0f, 0.05f, 2.0f, 0.05f};

// Markers one channel may pass in one sub-step; more are left for a later one.
constexpr int kStepMarkers = 32;

// The channel bits must stay the two lowest: EndBlend switches on code & 3, and AdvanceState
// shifts B's bit down by one to hand the end callback a 0 or 1.
constexpr uint32_t kCodeChannelA = 1;
constexpr uint32_t kCodeChannelB = 2;
constexpr uint32_t kCodeEnd = 4;
constexpr uint32_t kCodeBlendEnd = 8;
constexpr uint32_t kCodeEvent = 0x10;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Rates that are not positive hold the channel where it is.
float SafeRate(float r) { return IsPositiveFinite(r) ? r : 0.0f; }

AnimRef RefOf(const AnimChannel& c) { return c.anim.Get(); }

// The duration that ends an animation; 0 (no end) for none, or for data that
// gives none, which would otherwise end the animation over and over.
float EndOf(AnimRef ref)
{
    const KAnimHeader* h = KAnim_PeekHeader(ref);
    return h && IsPositiveFinite(h->duration) ? h->duration : 0.0f;
}

bool Loops(AnimRef ref)
{
    const KAnimHeader* h = KAnim_PeekHeader(ref);
    return h && (h->flags & kKAnimLoops);
}

uint32_t PropsOf(AnimRef ref)
{
    const KAnimHeader* h = KAnim_PeekHeader(ref);
    return h ? h->properties : 0;
}

// A property counts if A has it and maskFromA lets it through, likewise for B, or if both
// animations have it and maskFromBoth names it. It must be called again after a channel changes
// its animation.
void RecomputeProperties(AnimState* s)
{
    const uint32_t a = PropsOf(RefOf(s->chanA));
    const uint32_t b = PropsOf(RefOf(s->chanB));
    s->properties = (a & s->maskFromA) | (b & s->maskFromB) | (a & b & s->maskFromBoth);
}

float Smoothstep(float u)
{
    // Written as a negation so that a NaN also gives 0. Between the ends the curve eases in and
    // out: u = 0.25 gives 0.15625 and u = 0.5 gives 0.5.
    if (!(u > 0.0f))
        return 0.0f;
    if (u >= 1.0f)
        return 1.0f;
    return u * u * (3.0f - 2.0f * u);
}

// The buffers stay with the channel; just the key frame references go. Otherwise UpdateFrames
// could take what a blend left in the buffers for key frames already decoded.
void ClearFrames(AnimChannel& c)
{
    c.first.frame = nullptr;
    c.first.anim = nullptr;
    c.second.frame = nullptr;
    c.second.anim = nullptr;
}

// The next boundary of a channel in seconds of play: its animation's end or
// its blend's end, whichever comes first in channel time.
struct Boundary {
    // Infinity, with code 0, when no boundary lies ahead.
    float time;
    uint32_t code;
};

Boundary ChannelBoundary(const AnimChannel& c, bool blending, bool held, uint32_t channel)
{
    const float rate = SafeRate(c.rate);
    // Converts channel time to seconds of play: 0.5 left at rate 2 is 0.25 s. A boundary already
    // reached gives 0, and a channel standing still never reaches one ahead of it.
    auto inPlay = [rate](float left) { return left <= 0.0f ? 0.0f : (rate > 0.0f ? left / rate : kInfinity); };
    Boundary b = {kInfinity, 0};
    float left = kInfinity;
    const float end = EndOf(RefOf(c));
    // A held channel has already reported its end, so the end no longer counts as a boundary.
    if (end > 0.0f && !held) {
        left = end - c.time;
        b = {inPlay(left), kCodeEnd | channel};
    }
    if (blending) {
        const float blendLeft = c.blendLength - c.blendClock;
        // When both fall together the blend's end is reported first. Once EndBlend has cleared the
        // flag, a later sub-step finds the animation's end.
        if (blendLeft <= left)
            b = {inPlay(blendLeft), kCodeBlendEnd | channel};
    }
    return b;
}

// Markers a channel passes over (t, t + d]. The first interrupting one (for
// the channel flag given, or any for a locked state) cuts d at its time; the
// markers at or before the cut stay, the later ones are left for the next
// sub-step. Answers whether the step was cut.
struct ChannelMarkers {
    Collected list[kStepMarkers];
    int count;
};

bool CutsStep(uint32_t kind, uint32_t channelFlag)
{
    // Both bits are needed, so a marker that interrupts just one channel does not cut the other.
    // With a channel flag of 0, the interrupt bit alone is enough.
    const uint32_t need = kAnimEventInterrupts | channelFlag;
    return kind < uint32_t(kAnimEventKinds) && (g_AnimEventTable[kind].flags & need) == need;
}

bool CollectAndCut(AnimRef ref, float t, float* d, uint32_t channelFlag, ChannelMarkers* out)
{
    // The range leaves out its start, so a marker exactly at t belongs to the step before, and a
    // step of no length passes none.
    out->count = *d > 0.0f ? CollectMarkers(ref, t, t + *d, out->list, kStepMarkers) : 0;
    int cutAt = -1;
    for (int i = 0; i < out->count && cutAt < 0; ++i)
        if (CutsStep(out->list[i].kind, channelFlag))
            cutAt = i;
    // A full list may hold back markers: the step then ends at the last one
    // taken, and the rest come in the next sub-step.
    if (cutAt < 0 && out->count == kStepMarkers)
        cutAt = kStepMarkers - 1;
    if (cutAt < 0)
        return false;
    // A marker is reported just past its time, which may lie past the step's
    // end: the step is never lengthened.
    const float at = out->list[cutAt].time - t;
    // With t = 1.0 and d = 0.1, a marker at 1.04 shortens d to 0.04, while one reported at 1.12
    // leaves it at 0.1.
    if (at < *d)
        *d = at > 0.0f ? at : 0.0f;
    const KAnimHeader* h = KAnim_GetHeader(ref, 1);
    const int32_t hi = h ? MarkerUnits(h, t + *d) : 0;
    // The cutting marker stays whatever its rounding. Later ones stay if they fall on the same
    // whole unit as the cut, so markers sharing one instant are not split between sub-steps.
    int keep = cutAt + 1;
    while (keep < out->count && out->list[keep].units <= hi)
        ++keep;
    out->count = keep;
    return true;
}

// Keeps the markers the step still reaches after another channel cut it.
void DropBeyond(AnimRef ref, float end, ChannelMarkers* m)
{
    const KAnimHeader* h = KAnim_GetHeader(ref, 1);
    const int32_t hi = h ? MarkerUnits(h, end) : 0;
    int keep = 0;
    while (keep < m->count && m->list[keep].units <= hi)
        ++keep;
    m->count = keep;
}

// The root offset of channel B's animation over a step, turned into the
// animation heading, with the step's length in real seconds.
void RootStep(SimEntity* e, AnimState* s, AnimRootCallback root, float t0, float t1, float seconds)
{
    if (!root)
        return;
    AnimRootSample r;
    Anim_GetRootOffset(RefOf(s->chanB), &r, t0, t1);
    // Both values are copied first because each result needs the unrotated pair. At a quarter turn
    // the sine is 1 and the cosine 0, so an offset of x 0, z 1 becomes x 1, z 0.
    const float x = r.x;
    const float z = r.z;
    r.x = x * s->headingCos + z * s->headingSin;
    r.z = z * s->headingCos - x * s->headingSin;
    r.dt = seconds;
    root(e, &r);
}

void Dispatch(const ChannelMarkers& m, AnimRef ref, SimEntity* e, uint32_t channelFlag)
{
    for (int i = 0; i < m.count; ++i) {
        const uint32_t kind = m.list[i].kind;
        // In an unlocked state both channels may play the same animation. The filter lets an event
        // flagged for one channel through from that channel alone, instead of once from each.
        if (channelFlag && !(g_AnimEventTable[kind].flags & channelFlag))
            continue;
        Anim_DispatchEvent(kind, ref, e, m.list[i].time);
    }
}

// Moves both channels by A's clock and rate; B's own rate is not read. Any interrupting marker
// cuts the step, whichever channel its flags name.
uint32_t StepLocked(AnimState* s, float* step, SimEntity* e, AnimRootCallback root)
{
    AnimChannel& a = s->chanA;
    const float rate = SafeRate(a.rate);
    float d = *step * rate;
    const AnimRef ref = RefOf(a);
    ChannelMarkers local;
    const bool cut = CollectAndCut(ref, a.time, &d, 0, &local);
    // The cut was made in channel time, so the step is turned back into seconds of play for
    // AdvanceState to subtract.
    if (cut)
        *step = rate > 0.0f ? d / rate : 0.0f;
    // B's old time is needed for the root motion, and B's clock is overwritten with A's just
    // below.
    const float bFrom = s->chanB.time;
    const float aTime = a.time + d;
    const float aClock = a.blendClock + d;
    a.time = aTime;
    a.blendClock = aClock;
    s->chanB.time = aTime;
    s->chanB.blendClock = aClock;
    RootStep(e, s, root, bFrom, bFrom + d, *step);
    // Handlers run after the clocks have moved, and ref was read beforehand, so one that starts a
    // new animation finds a finished step and does not change what the remaining markers are
    // reported for.
    Dispatch(local, ref, e, 0);
    return cut ? (kCodeEvent | kCodeChannelA | kCodeChannelB) : 0;
}

uint32_t StepChannels(AnimState* s, float* step, SimEntity* e, AnimRootCallback root)
{
    AnimChannel& a = s->chanA;
    AnimChannel& b = s->chanB;
    const float rateA = SafeRate(a.rate);
    const float rateB = SafeRate(b.rate);
    const AnimRef refA = RefOf(a);
    const AnimRef refB = RefOf(b);
    float dA = *step * rateA;
    float dB = *step * rateB;
    uint32_t code = 0;
    ChannelMarkers ma;
    ChannelMarkers mb;
    // A is cut first and B then searches just the shortened step. With both rates 1 and a step of
    // 0.1, A may cut at 0.06 and B, looking no further than that, at 0.04; A is then moved by 0.04
    // too.
    if (CollectAndCut(refA, a.time, &dA, kAnimEventChannelA, &ma)) {
        *step = rateA > 0.0f ? dA / rateA : 0.0f;
        dB = *step * rateB;
        code = kCodeEvent | kCodeChannelA;
    }
    if (CollectAndCut(refB, b.time, &dB, kAnimEventChannelB, &mb)) {
        *step = rateB > 0.0f ? dB / rateB : 0.0f;
        dA = *step * rateA;
        // A's markers were gathered for a longer step. Those past B's cut would be sent now and
        // again in the next sub-step, which starts before them.
        DropBeyond(refA, a.time + dA, &ma);
        code = kCodeEvent | kCodeChannelB;
    }
    const float bFrom = b.time;
    a.time += dA;
    a.blendClock += dA;
    b.time += dB;
    b.blendClock += dB;
    RootStep(e, s, root, bFrom, bFrom + dB, *step);
    Dispatch(ma, refA, e, kAnimEventChannelA);
    Dispatch(mb, refB, e, kAnimEventChannelB);
    return code;
}

// After an end callback: a channel still on the animation that ended, past
// its end, holds there until it is started again.
void HoldEnded(AnimState* s, AnimRef ref, uint32_t code)
{
    auto hold = [&](AnimChannel& c, uint32_t bit) {
        // A callback that started another animation or rewound the time escapes the hold. Without
        // it, a finished animation would report its end again in sub-steps of zero length until
        // their limit was reached.
        const float end = EndOf(RefOf(c));
        if (RefOf(c) == ref && end > 0.0f && c.time >= end)
            s->flags |= bit;
    };
    if (code & kCodeChannelA)
        hold(s->chanA, kAnimStateHeldA);
    if (code & kCodeChannelB)
        hold(s->chanB, kAnimStateHeldB);
}

void EndBlend(AnimState* s, uint32_t code)
{
    switch (code & 3) {
    // If a resynchronisation asked for it, the end of this blend is the moment the two channels
    // join, and from here on A's clock drives both.
    case 1:
        s->flags &= ~kAnimStateBlendingA;
        if (s->flags & kAnimStateLockAfterA)
            s->flags = (s->flags & ~kAnimStateLockAfterA) | kAnimStateLocked;
        break;
    case 2:
        s->flags &= ~kAnimStateBlendingB;
        if (s->flags & kAnimStateLockAfterB)
            s->flags = (s->flags & ~kAnimStateLockAfterB) | kAnimStateLocked;
        break;
    case 3:
        // Both bits come from a locked state, so there is no pending lock to settle.
        s->flags &= ~(kAnimStateBlendingA | kAnimStateBlendingB);
        break;
    }
}

// The two key frames a channel stands between, decoded only when they change;
// answers the fraction between them.
float UpdateFrames(AnimState* s, AnimChannel& c, uint32_t mask)
{
    AnimFrameRef f1, f2;
    Anim_GetFramePair(RefOf(c), &f1, &f2, c.time);
    // Frames are compared by address together with their animation, so no decoded data has to be
    // looked at.
    auto same = [](const AnimFrameRef& x, const AnimFrameRef& y) {
        return x.frame.Raw() == y.frame.Raw() && x.anim.Raw() == y.anim.Raw();
    };
    if (same(f1, c.first) && same(f2, c.second)) {
        // Nothing to decode.
    } else if (same(f1, c.second)) {
        // Playing on by one key, from keys 3 and 4 to 4 and 5, keeps key 4 and decodes key 5 into
        // the buffer key 3 has left. Swapping the buffers this way keeps the channel's two apart.
        AnimBlendJoint* freed = c.first.buffer;
        c.first = c.second;
        f2.buffer = freed;
        c.second = f2;
        Anim_DecodeFrame(&c.second, mask, s->mirror, freed);
        Anim_PrepareSlerp(c.first.buffer, c.second.buffer, mask);
    } else {
        // The assignments below copy the whole reference, buffer included, so the channel's own
        // buffers must be put in first.
        f1.buffer = c.first.buffer;
        f2.buffer = c.second.buffer;
        c.first = f1;
        c.second = f2;
        Anim_DecodeFrame(&c.first, mask, s->mirror, c.first.buffer);
        Anim_DecodeFrame(&c.second, mask, s->mirror, c.second.buffer);
        // The pair has changed, so what the interpolation needs from both poses is prepared again.
        Anim_PrepareSlerp(c.first.buffer, c.second.buffer, mask);
    }
    const float span = c.second.time - c.first.time;
    // Keys at 0.2 and 0.3 with the channel at 0.225 give 0.25. Two keys at the same time give 0
    // instead of a division by zero.
    return span != 0.0f ? (c.time - c.first.time) / span : 0.0f;
}

// The weight of a blending channel, or the fraction between its key frames.
float ChannelParameter(AnimState* s, AnimChannel& c, uint32_t mask, bool blending)
{
    // During a blend the buffers hold the pose it started from and the pose it leads to. Decoding
    // key frames then would overwrite both.
    return blending ? c.blendWeight : UpdateFrames(s, c, mask);
}

void WriteChannel(AnimState* s, const AnimChannel& c, uint32_t mask, float t)
{
    const int32_t n = KAnim_GetNumber(RefOf(c));
    if (n == kAnimSlerpPoseA || n == kAnimSlerpPoseB)
        Anim_SlerpPose(c.first.buffer, c.second.buffer, mask, s->pose, t);
    else
        Anim_InterpolatePose(c.first.buffer, c.second.buffer, mask, s->pose, t);
}

// The joints' rotations from the channels' frames and blend weights.
void BuildJoints(AnimState* s)
{
    // Must follow the update of the blend weights in BuildPose, because a blending channel takes
    // its weight as the parameter.
    const float tA = ChannelParameter(s, s->chanA, s->maskA, s->flags & kAnimStateBlendingA);
    const float tB = ChannelParameter(s, s->chanB, s->maskB, s->flags & kAnimStateBlendingB);
    WriteChannel(s, s->chanB, s->maskB, tB);
    WriteChannel(s, s->chanA, s->maskA, tA);
}

// The blend weights and the root height, then (unless left to a later
// Anim_BuildJoints) the joints.
void BuildPose(AnimState* s, SimEntity* e, AnimRootCallback root, bool joints)
{
    if (s->flags & kAnimStateBlendingA)
        s->chanA.blendWeight = Smoothstep(s->chanA.blendClock * s->chanA.invBlendLength);
    if (s->flags & kAnimStateBlendingB) {
        AnimChannel& b = s->chanB;
        b.blendWeight = Smoothstep(b.blendClock * b.invBlendLength);
        // Root height follows channel B. During its blend it moves between the two stored heights:
        // from 1.0 to 0.8 at weight 0.5 gives 0.9.
        s->rootHeight = s->blendStartHeight + (s->blendEndHeight - s->blendStartHeight) * b.blendWeight;
        if (root) {
            // Reports the blended height with the other values zero, so this extra sample carries
            // no movement.
            AnimRootSample r = {0.0f, s->rootHeight, 0.0f, 0.0f, 0};
            root(e, &r);
        }
    } else {
        s->rootHeight = Anim_SampleRootCurve(RefOf(s->chanB), s->chanB.time);
    }
    if (joints)
        BuildJoints(s);
}

void InitChannel(AnimChannel& c, AnimState* s)
{
    c.anim = ANM_STAND;
    c.time = 0.0f;
    c.rate = 1.0f;
    // Both channels start on the same two joint buffers. The masks passed along with each buffer
    // keep their joints apart, so a joint in both masks would be written by either channel.
    c.first.buffer = s->blend1;
    c.second.buffer = s->blend2;
}

// The heading hand-over after channel B started a new animation: the body
// heading becomes the animation heading plus the root yaw the new animation
// has reached; an animation that carries its yaw hands it on.
void HandOverHeading(SimEntity* e, AnimRef previous)
{
    AnimState* s = e->anim;
    PhysBody* body = e->body;
    MoveState* move = e->move;
    const AnimRef next = RefOf(s->chanB);
    // Read at the time B starts from, not at the animation's beginning, because a start may lie in
    // the middle of an animation.
    const int32_t y0 = Anim_SampleRootYaw(next, s->chanB.time);
    const KAnimHeader* prev = KAnim_PeekHeader(previous);
    const KAnimHeader* cur = KAnim_PeekHeader(next);
    int32_t heading;
    // The old animation turned the body itself, so the body's facing becomes the new animation
    // heading. With a facing of 0x3000 and a root yaw of 0x100, the heading is 0x3000 and the new
    // facing 0x3100.
    if (prev && (prev->flags & kKAnimCarriesYaw)) {
        const int32_t bodyHeading = body ? body->facing : int32_t(s->heading);
        if (move) {
            move->heldHeading = bodyHeading & 0xFFFF;
            move->heading = bodyHeading & 0xFFFF;
        }
        Anim_SetHeading(s, bodyHeading);
        heading = bodyHeading + y0;
    } else if (move && (move->moveFlags & kMoveFlagHeadingHeld)) {
        if (cur && (cur->flags & kKAnimCarriesYaw))
            Anim_SetHeading(s, move->heldHeading);
        heading = move->heldHeading + y0;
    } else {
        heading = int32_t(s->heading) + y0;
    }
    if (body)
        body->facing = heading & 0xFFFF;
}

// A start without an animation: the flagged channel (A when both are) takes
// the other channel's animation, time and rate. Answers that other channel.
const AnimChannel& Resynchronise(const AnimState* s, int* channelA, int* channelB, AnimRef* ref, float* time,
                                 float* rate)
{
    // The flags are rewritten as well, so callers must use them as they stand after the call: with
    // both set, B is cleared and A follows it.
    const bool followB = *channelA != 0;
    const AnimChannel& other = followB ? s->chanB : s->chanA;
    *channelA = followB;
    *channelB = !followB;
    *ref = RefOf(other);
    *time = other.time;
    *rate = other.rate;
    return other;
}

void GiveState(SimEntity* e)
{
    if (s_poolUsed >= kAnimStatePool) {
        // The pool is sized for the game's entities; one more gets none.
        Game_DebugPrintf("WARNING: no animation state left (%d in use)\n", s_poolUsed);
        // The null is why the advance and start functions test the state before using it.
        e->anim = nullptr;
        return;
    }
    e->anim = Anim_InitState(s_poolUsed++);
}

void Advance(SimEntity* e)
{
    if (e->anim)
        Anim_AdvanceState(e->anim, e, Anim_ApplyRootMotion, Anim_OnAnimEnd, g_SimFrameDt);
}

void AdvanceState(AnimState* s, SimEntity* e, AnimRootCallback root, AnimEndCallback end, float dt, bool joints);

// A coach or cheerleader: only the drawing reads their joints, so ticks no
// frame shows leave them to the next drawn frame. (A blend one of them starts
// meanwhile starts from the joints last built: nobody sees the difference.)
void AdvanceSideFigure(SimEntity* e)
{
    if (e->anim)
        AdvanceState(e->anim, e, Anim_ApplyRootMotion, Anim_OnAnimEnd, g_SimFrameDt, !g_SimTicksUnseen);
}

// Streams animation data in as the cache asks for it.
void Anim_ServiceFrame() {}

} // namespace

void Anim_AddFrameCallback() { ZkLib_AddFrameCallback(Anim_ServiceFrame); }
void Anim_RemoveFrameCallback() { ZkLib_RemoveFrameCallback(Anim_ServiceFrame); }

void Anim_SetHeading(AnimState* state, int32_t angle)
{
    // RootStep uses the sine and cosine stored here, so a heading written directly would leave
    // them stale. The cosine is the sine a quarter turn, 0x4000, further on; the sum is unsigned
    // so that it wraps without signed overflow.
    state->heading = uint32_t(angle) & 0xFFFFu;
    state->headingSin = ZkMath_Sin(angle);
    state->headingCos = ZkMath_Sin(int32_t(uint32_t(angle) + 0x4000u));
}

AnimState* Anim_InitState(int slot)
{
    if (slot < 0 || slot >= kAnimStatePool)
        return nullptr;
    AnimState* s = &s_pool[slot];
    // Sets up a complete standing state: both channels locked on the same animation, with pose and
    // root height already sampled, so the first blend has something to start from.
    ZkMem_Set(s, 0, sizeof *s);
    s->maskA = kAnimDefaultMaskA;
    s->maskB = kAnimDefaultMaskB;
    s->maskFromA = kAnimDefaultMaskFromA;
    s->maskFromB = kAnimDefaultMaskFromB;
    s->maskFromBoth = kAnimDefaultMaskFromBoth;
    s->flags = kAnimStateLocked;
    s->mirror = g_PlayerSkeletonMirror;
    Anim_SetHeading(s, 0);
    s->pose = s->poseJoints;
    InitChannel(s->chanA, s);
    InitChannel(s->chanB, s);
    Anim_SampleJoints(ANM_STAND, kPlayerAllJoints, s->mirror, s->poseJoints, 0.0f);
    s->rootHeight = Anim_SampleRootCurve(ANM_STAND, 0.0f);
    RecomputeProperties(s);
    return s;
}

AnimState* Anim_GetPoolState(int slot) { return slot >= 0 && slot < kAnimStatePool ? &s_pool[slot] : nullptr; }

void Anim_CopyState(AnimState* dst, const AnimState* src)
{
    if (!dst || !src || dst == src)
        return;
    ZkMem_Copy(dst, src, sizeof *dst);
    // The copy brings along pointers into the source's buffers. They are moved to the matching
    // buffers of dst, which keeps a swapped order, while a pointer to anything else is left as it
    // is.
    auto own = [&](Ptr32<AnimBlendJoint>& buffer) {
        if (buffer.Get() == src->blend1)
            buffer = dst->blend1;
        else if (buffer.Get() == src->blend2)
            buffer = dst->blend2;
    };
    if (src->pose.Get() == src->poseJoints)
        dst->pose = dst->poseJoints;
    own(dst->chanA.first.buffer);
    own(dst->chanA.second.buffer);
    own(dst->chanB.first.buffer);
    own(dst->chanB.second.buffer);
}

void Anim_Init()
{
    // Clears states that entities may still point to, so the hand-out below must follow before any
    // of them is used.
    ZkMem_Set(s_pool, 0, sizeof s_pool);
    s_poolUsed = 0;
    Sim_ForEachEntity(GiveState);
}

void Anim_UpdatePlayers()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        Advance(&p->ent);
        // Runs straight after this player's own advance, so players later in the list have not
        // moved yet.
        Bhv_PostAnimHook(&p->ent);
    }
}

void Anim_Update()
{
    Anim_UpdatePlayers();
    // Bench figures that are inactive or subbed keep their state and clocks unchanged.
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench)
        if ((b->flags & kBenchFlagActive) && !(b->flags & kBenchFlagSubbed))
            Advance(&b->ent);
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        Advance(&r->ent);
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach)
        AdvanceSideFigure(&c->ent);
    for (SimCheerleader* c = g_SimCheerleaderList; c; c = c->nextCheerleader)
        AdvanceSideFigure(&c->ent);
}

void Anim_Reset() {}
void Anim_Shutdown() {}

void Anim_AdvanceState(AnimState* s, SimEntity* e, AnimRootCallback root, AnimEndCallback end, float dt)
{
    AdvanceState(s, e, root, end, dt, true);
}

// Finishes a state that was advanced without its joints, using the times and blend weights it has
// now.
void Anim_BuildJoints(AnimState* s)
{
    if (s)
        BuildJoints(s);
}

namespace {

void AdvanceState(AnimState* s, SimEntity* e, AnimRootCallback root, AnimEndCallback end, float dt, bool joints)
{
    if (!s)
        return;
    // Catches NaN as well as negative time. The loop still runs with 0, so boundaries already
    // reached are handled and the pose is built.
    if (!(dt >= 0.0f))
        dt = 0.0f;
    // With dt 0.1 and a looping animation ending in 0.04, the first sub-step takes 0.04, the end
    // callback rewinds, and the next takes the remaining 0.06. The limit ends the loop even if
    // callbacks keep producing boundaries; time still left is dropped.
    for (int steps = 0; steps < kAnimMaxSubSteps; ++steps) {
        const bool locked = s->flags & kAnimStateLocked;
        Boundary next = ChannelBoundary(s->chanA, s->flags & kAnimStateBlendingA, s->flags & kAnimStateHeldA,
                                        kCodeChannelA);
        // A's boundary stands for both channels, so both bits are set and an end or blend end is
        // applied to B too.
        if (locked) {
            if (next.code)
                next.code |= kCodeChannelA | kCodeChannelB;
        } else {
            const Boundary b = ChannelBoundary(s->chanB, s->flags & kAnimStateBlendingB,
                                               s->flags & kAnimStateHeldB, kCodeChannelB);
            // At equal times A goes first; B's boundary is still there for a following sub-step.
            if (b.time < next.time)
                next = b;
        }
        float step = next.time;
        uint32_t code = next.code;
        if (dt < step) {
            step = dt;
            code = 0;
        }
        if (step > 0.0f) {
            const uint32_t r = locked ? StepLocked(s, &step, e, root) : StepChannels(s, &step, e, root);
            // The step stopped at a marker, so the boundary's code is dropped. If the step had
            // reached the boundary as well, the next sub-step finds it at distance 0.
            if (r & kCodeEvent)
                code = r;
        }
        if (code & kCodeEnd) {
            // Read before the callback, which may put another animation on the channel; HoldEnded
            // needs the one that ended.
            const AnimRef ref = (code & kCodeChannelA) ? RefOf(s->chanA) : RefOf(s->chanB);
            if (end)
                end(e, ref, int(code & kCodeChannelA), int((code & kCodeChannelB) >> 1));
            HoldEnded(s, ref, code);
        }
        if (code & kCodeBlendEnd)
            EndBlend(s, code);
        dt -= step;
        if (dt > 0.0f)
            continue;
        // Several boundaries may meet at one instant.
        if (step == 0.0f && code != 0)
            continue;
        break;
    }
    // Built once after the last sub-step, so the pose shows the final times and not the stops
    // between.
    BuildPose(s, e, root, joints);
}

} // namespace

void Anim_Start(SimEntity* entity, AnimRef ref, int channelA, int channelB, float start, float blend, float rate)
{
    if (!entity || !entity->anim)
        return;
    // The start replaces B's animation, and the heading hand-over depends on whether the old one
    // carried its yaw, so it is read first.
    const AnimRef previous = RefOf(entity->anim->chanB);
    Anim_StartChannels(entity, entity->anim, ref, channelA, channelB, start, blend, rate);
    // A resynchronisation restarts only the flagged channel (A when both are).
    const bool startedB = channelB && (ref || !channelA);
    if (startedB)
        HandOverHeading(entity, previous);
}

// Switches without a blend: the pose jumps to the new animation at the given time, and the heading
// is handed over as in Anim_Start.
void Anim_StartDirect(SimEntity* entity, AnimRef ref, int channelA, int channelB, float time, float rate)
{
    if (!entity || !entity->anim)
        return;
    const AnimRef previous = RefOf(entity->anim->chanB);
    Anim_SetChannels(entity->anim, ref, channelA, channelB, time, rate);
    if (channelB && (ref || !channelA))
        HandOverHeading(entity, previous);
}

void Anim_StartBlended(SimEntity* entity, AnimRef ref, uint32_t flags, float start, float rate)
{
    const int a = (flags & kAnimStartA) ? 1 : 0;
    const int b = (flags & kAnimStartB) ? 1 : 0;
    const float blendIn = Anim_FindEventTime(ref, 17, 0.0f);
    // A start at or before this event is moved up to it: with the event at 0.3, a start of 0.1
    // becomes 0.3. Minus infinity is treated as no event.
    if (blendIn > -kInfinity && start <= blendIn) {
        start = blendIn;
        flags |= kAnimStartAtTime;
    }
    // Resynchronising comes before the other cases and passes no animation, so ref, start and rate
    // do not matter here.
    if (flags & kAnimStartResync)
        Anim_Start(entity, nullptr, a, b, 0.0f, kAnimBlendTime, 0.0f);
    else if (flags & kAnimStartAtTime)
        Anim_Start(entity, ref, a, b, start, kAnimBlendTime, rate);
    else
        Anim_Start(entity, ref, a, b, -1.0f, 0.0f, rate);
}

void Anim_StartChannels(SimEntity* entity, AnimState* s, AnimRef ref, int channelA, int channelB, float start,
                        float blend, float rate)
{
    if (!s || (!channelA && !channelB))
        return;
    // Taken now because a resynchronisation overwrites start. A negative start asks for the start
    // time and blend to be chosen here.
    const bool automatic = start < 0.0f;
    uint32_t pendingLock = 0;
    if (!ref) {
        const bool followB = channelA != 0;
        const AnimChannel& other = Resynchronise(s, &channelA, &channelB, &ref, &start, &rate);
        if (automatic)
            blend = Anim_EvalCurve(kBlendLengthCurve, 4, 0.0f);
        // The channels join again when the resynchronised channel has finished its blend.
        pendingLock = followB ? kAnimStateLockAfterA : kAnimStateLockAfterB;
        const bool otherBlending = s->flags & (followB ? kAnimStateBlendingB : kAnimStateBlendingA);
        // If the other channel's blend lasts longer, the lock waits for that one. With 0.15 left
        // there and 0.1 needed here, locking at 0.1 would cut into a running blend.
        if (otherBlending && other.blendLength - other.blendClock > blend * SafeRate(rate))
            pendingLock = followB ? kAnimStateLockAfterB : kAnimStateLockAfterA;
    } else if (automatic) {
        float unused;
        start = Anim_MatchLoopPhase(entity, RefOf(s->chanB), ref, &unused, s->chanB.time);
        blend = Anim_EvalCurve(kBlendLengthCurve, 4, 0.0f);
    }

    // Blend lengths are in channel time, the unit in which the blend clock advances: 1/6 s at rate
    // 1.5 is 0.25, and it still takes 1/6 s of play.
    const float length = blend * SafeRate(rate);
    // The blend aims at the pose the animation will have reached when the blend ends, so normal
    // playing goes on from there without a jump.
    float endTime = start + length;
    const float duration = EndOf(ref);
    if (duration > 0.0f) {
        if (Loops(ref)) {
            // Whole durations off the end time; a far end takes them in one go.
            if (endTime >= duration * 8.0f)
                endTime = std::fmod(endTime, duration);
            // A loop of 2.0 started at 1.9 with a blend of 0.25 would end at 2.15, so the target
            // is sampled at 0.15.
            while (endTime >= duration)
                endTime -= duration;
        } else if (endTime > duration) {
            // An animation that does not loop has nothing after its end, so the target is its last
            // pose.
            endTime = duration;
        }
    }

    auto startChannel = [&](AnimChannel& c, uint32_t mask) {
        c.anim = ref;
        c.time = start;
        c.rate = rate;
        c.blendLength = length;
        // With no length the weight stays 0, and the blend ends in the next advance at distance 0.
        c.invBlendLength = length > 0.0f ? 1.0f / length : 0.0f;
        c.blendClock = 0.0f;
        c.blendWeight = 0.0f;
        ClearFrames(c);
        AnimBlendJoint* from = c.first.buffer;
        // The blend starts from the pose as last built, even if that was itself halfway through a
        // blend, so an interrupted blend does not jump.
        for (uint32_t j = 0, m = mask & kPlayerAllJoints; m; ++j, m >>= 1)
            if (m & 1)
                from[j].q = s->pose[j];
        Anim_SampleJointsToBlendBuffer(ref, mask, s->mirror, c.second.buffer, endTime);
        Anim_PrepareSlerp(from, c.second.buffer, mask);
    };
    uint32_t started = 0;
    if (channelA) {
        startChannel(s->chanA, s->maskA);
        started |= kAnimStateBlendingA;
    }
    if (channelB) {
        startChannel(s->chanB, s->maskB);
        // Saves the height reached so far, for the same reason as the pose.
        s->blendStartHeight = s->rootHeight;
        s->blendEndHeight = Anim_SampleRootCurve(ref, endTime);
        started |= kAnimStateBlendingB;
    }
    const uint32_t held = (channelA ? kAnimStateHeldA : 0) | (channelB ? kAnimStateHeldB : 0);
    // Starting one channel alone separates it from the other. Any earlier pending lock is dropped,
    // while a hold is lifted just from the channels started here.
    s->flags = (s->flags & ~(kAnimStateLocked | kAnimStateLockAfterA | kAnimStateLockAfterB | held)) | started |
               (channelA && channelB ? kAnimStateLocked : 0) | pendingLock;
    RecomputeProperties(s);
}

void Anim_SetChannels(AnimState* s, AnimRef ref, int channelA, int channelB, float time, float rate)
{
    if (!s || (!channelA && !channelB))
        return;
    if (!ref)
        Resynchronise(s, &channelA, &channelB, &ref, &time, &rate);
    auto set = [&](AnimChannel& c) {
        c.anim = ref;
        c.time = time;
        c.rate = rate;
        ClearFrames(c);
    };
    if (channelA) {
        s->flags &= ~(kAnimStateBlendingA | kAnimStateLockAfterA | kAnimStateHeldA);
        set(s->chanA);
        // Writes straight into the shared pose, so a blend started before the next tick already
        // begins from the new animation.
        Anim_SampleJoints(ref, s->maskA, s->mirror, s->pose, time);
    }
    if (channelB) {
        s->flags &= ~(kAnimStateBlendingB | kAnimStateLockAfterB | kAnimStateHeldB);
        set(s->chanB);
        Anim_SampleJoints(ref, s->maskB, s->mirror, s->pose, time);
        s->rootHeight = Anim_SampleRootCurve(ref, time);
    }
    // Both now have the same animation, time and rate, so they can run on one clock.
    if (channelA && channelB)
        s->flags |= kAnimStateLocked;
    RecomputeProperties(s);
}

float Anim_MatchLoopPhase(const SimEntity* entity, AnimRef, AnimRef next, float* out, float)
{
    if (out)
        *out = 0.0f;
    const KAnimHeader* h = KAnim_PeekHeader(next);
    const float duration = EndOf(next);
    // Without a loop, strides or a duration there is no phase to match, so the animation starts at
    // its beginning.
    if (!h || !(h->flags & kKAnimLoops) || h->strideCount <= 0 || duration <= 0.0f)
        return 0.0f;
    float a = 0.0f;
    float b = 0.0f;
    if (entity && entity->body) {
        a = entity->body->stridePhase[0];
        b = entity->body->stridePhase[1];
    }
    if (h->flags & kKAnimMirrored) {
        // A mirrored animation has left and right exchanged, so both phase values change sign.
        a = -a;
        b = -b;
    }
    const float amplitude = h->strideAmplitude;
    float reach;
    // How far the stride has swung, from 0 to 1. Without a usable amplitude, a value other than 0
    // counts as a full swing.
    if (IsPositiveFinite(amplitude))
        reach = std::fabs(a) / amplitude < 1.0f ? std::fabs(a) / amplitude : 1.0f;
    else
        reach = a != 0.0f ? 1.0f : 0.0f;
    float base, sign;
    // The signs of a and b choose a quarter of the cycle and reach the place within it. At reach
    // 0.5, a and b both positive give 0.125, a alone 0.375, neither 0.625 and b alone 0.875.
    if (a > 0.0f) {
        base = b > 0.0f ? 0.0f : 0.5f;
        sign = b > 0.0f ? 1.0f : -1.0f;
    } else {
        base = b > 0.0f ? 1.0f : 0.5f;
        sign = b > 0.0f ? -1.0f : 1.0f;
    }
    const float phase = base + sign * 0.25f * reach;
    float start = duration * phase;
    // The phase covers one stride, so an animation of several starts within its first: phase 0.125
    // of 1.2 s with two strides gives 0.075 s.
    if (h->strideCount > 1)
        start /= float(h->strideCount);
    while (start > duration)
        start -= duration;
    return start;
}

void Anim_OnAnimEnd(SimEntity* entity, AnimRef ref, int channelA, int channelB)
{
    if (!entity)
        return;
    // AdvanceState stops exactly at the end, so going back to 0 loses no time; what is left of the
    // tick plays on from the start. The move code is not told about a loop.
    if (Loops(ref)) {
        if (entity->anim) {
            if (channelA)
                entity->anim->chanA.time = 0.0f;
            if (channelB)
                entity->anim->chanB.time = 0.0f;
        }
        return;
    }
    // Reset before the move code is called, so that whatever its handler sets up next is not wiped
    // afterwards.
    if (entity->body)
        Anim_ResetMotionModifier(&entity->body->motion);
    Anim_OnMoveAnimEnd(entity->move, entity, ref, channelA, channelB);
}
