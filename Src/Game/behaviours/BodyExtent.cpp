/*
 * Measures how much floor an on-court player covers and keeps it as a smoothed footprint in his AI
 * record. Bhv_UpdateBodyExtent first eases the body radius and offset, then boxes selected joints
 * in a frame turned to his facing, scales and pads the box by what his animation is doing, and
 * stores the result as targets. Bhv_FinishBodyExtent moves the live half sizes and centre toward
 * those targets at limited rates and rebuilds the capsule from them. Targets must therefore be
 * written before the finish call, and the probe offset and avoid radius read after it.
 */
#include <algorithm>
#include <cmath>
#include <iterator>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/zkmath.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

// Rates are units per second, multiplied by the frame time where used. The radius grows at 50 but
// shrinks at 12.5, while the footprint below does the reverse: it grows at 50 and shrinks at 125.
constexpr float kRadiusRateUp = 50.0f;
constexpr float kRadiusRateDown = 0.25f * 50.0f;
constexpr float kOffsetRate = 25.0f;
constexpr float kExtentRateUp = 50.0f;
constexpr float kExtentRateDown = 125.0f;
constexpr float kCentreRate = 75.0f;
constexpr float kDeadBand = 2.0f;
constexpr float kDeadBandDribbling = 5.0f;
// 20 ft at 30.48 units to the foot.
constexpr float kDefensiveDistance = 609.6f;
constexpr float kMinHalfExtent = 30.48f;   // 1 ft, times the scale

// Masks tested against the animation state's properties word.
constexpr uint32_t kAnimDribbling = 1u << 4;
constexpr uint32_t kAnimCatchLow = 1u << 13;
constexpr uint32_t kAnimCatchHigh = 1u << 14;
constexpr uint32_t kAnimJumpGather = 1u << 17;
constexpr uint32_t kAnimAirborne = 1u << 19;
constexpr uint32_t kAnimReaction = 1u << 22;

// Animations that keep the arms out of the footprint.
constexpr int32_t kArmsInA = 2126;
constexpr int32_t kArmsInB = 2127;
// The spin moves: their footprint is as long as it is wide.
constexpr int32_t kSpinAnims[] = {238, 239, 537, 538, 974, 1048, 1050, 1272, 1273, 1305, 1306, 2341, 2343};

// Gives -1 without an animation state; that number is in neither the arms-in pair nor the spin
// list, so both tests fail cleanly.
int32_t SlotAnim(const AnimState* s, bool second)
{
    if (!s)
        return -1;
    return KAnim_GetNumber(second ? s->chanB.anim.Get() : s->chanA.anim.Get());
}

bool ArmsInAnim(const AnimState* s)
{
    const int32_t id = SlotAnim(s, false);
    return id == kArmsInA || id == kArmsInB;
}

bool IsSpinAnim(int32_t id)
{
    return std::find(std::begin(kSpinAnims), std::end(kSpinAnims), id) != std::end(kSpinAnims);
}

// Toward the target by at most `up` a frame, and down by at most `down`.
float StepToward(float current, float target, float up, float down)
{
    // With up 2 and down 1, a gap of +5 moves by 2, a gap of -5 by -1, and a gap of 0.5 closes
    // exactly, so the value does not overshoot.
    const float d = target - current;
    return current + (d > up ? up : std::max(d, -down));
}

// D: a defender in his stance near the basket leans his head further.
bool IsDefendingNearBasket(SimPlayer* p)
{
    const ControlRecord* c = p->ent.control;
    const MoveState* m = p->ent.move;
    return p->team == g_DefenseTeam && c && (c->inputFlags & kConInputFacingModeMask) &&
           !(m && (m->stateFlags & kStateProtectedDribble)) && Phy_GetDistToAttackedBasket(&p->ent) < kDefensiveDistance;
}

// Bounding box on the floor plane in the player's own frame: z along his facing, x across it. The
// origin, c and s must be set before the first Add.
struct Box {
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    bool any = false;
    float origin[3] = {};
    float c = 1.0f, s = 0.0f;   // cos and sin of the facing

    // A world point, turned by -h about the body's position.
    void Add(const float* p, const float* lean)
    {
        // The lean is a world-space offset, so it is added before the turn.
        const float wx = p[0] + (lean ? lean[0] : 0.0f) - origin[0];
        const float wz = p[2] + (lean ? lean[2] : 0.0f) - origin[2];
        // Facing along world +x gives s = 1 and c = 0, so a point one unit ahead, (1, 0), becomes
        // x = 0, z = 1.
        const float x = wx * c - wz * s;
        const float z = wz * c + wx * s;
        // The first point replaces the zero bounds; otherwise the box would always stretch to
        // include the body's position.
        if (!any) {
            minX = maxX = x;
            minZ = maxZ = z;
            any = true;
            return;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minZ = std::min(minZ, z);
        maxZ = std::max(maxZ, z);
    }
};

} // namespace

void Bhv_SmoothBodyExtent(AiRecord* ai)
{
    if (!ai)
        return;
    const float dt = g_SimFrameDt;
    ai->bodyRadius = StepToward(ai->bodyRadius, ai->bodyRadiusTarget, kRadiusRateUp * dt, kRadiusRateDown * dt);
    for (int k = 0; k < 3; ++k)
        ai->bodyOffset[k] =
            StepToward(ai->bodyOffset[k], ai->bodyOffsetTarget[k], kOffsetRate * dt, kOffsetRate * dt);
}

// Tells which arm joints count toward the footprint. The second set needs only the general arms
// test, while the first is also dropped during a reach phase, so the return value equals the
// second flag. Either output pointer may be null.
int Bhv_GetArmsState(int* first, int* second, SimPlayer* player)
{
    const AnimState* s = player ? player->ent.anim : nullptr;
    const uint32_t flags = s ? s->properties : 0;
    const bool holds = player && g_SimBall && g_SimBall->holder == &player->ent;
    bool arms = !(flags & kAnimAirborne) && !((flags & (kAnimCatchLow | kAnimCatchHigh)) && holds);
    if ((flags & kAnimReaction) || ArmsInAnim(s))
        arms = false;
    const int a = arms ? 1 : 0;
    const int b = arms && !Mvs_IsReachPhase(player ? &player->ent : nullptr) ? 1 : 0;
    if (second)
        *second = a;
    if (first)
        *first = b;
    return a || b ? 1 : 0;
}

void Bhv_FinishBodyExtent(AiRecord* ai, SimPlayer*)
{
    if (!ai)
        return;
    const float dt = g_SimFrameDt;
    ai->footHalfWidth =
        StepToward(ai->footHalfWidth, ai->footHalfWidthTarget, kExtentRateUp * dt, kExtentRateDown * dt);
    ai->footHalfLength =
        StepToward(ai->footHalfLength, ai->footHalfLengthTarget, kExtentRateUp * dt, kExtentRateDown * dt);
    // Height is skipped: the footprint lies on the floor, so only x and z move.
    for (int k = 0; k < 3; k += 2) {
        const float d = std::clamp(ai->footCentreTarget[k] - ai->footCentre[k], -kCentreRate * dt, kCentreRate * dt);
        ai->footCentre[k] += d;
        // A frame without time has no speed.
        ai->footCentreVelocity[k] = dt > 0.0f ? d / dt : 0.0f;
    }
    ai->footCentreVelocity[1] = 0.0f;
    const float w = ai->footHalfWidth;
    const float r = ai->footHalfLength;
    // The capsule lies across the body. Half width 40 and half length 25 give L = 15: ends at x =
    // 15 and -15 with radius 25, reaching 40 sideways and 25 fore and aft. When the length exceeds
    // the width, L is 0 and the shape is a circle of the half length.
    const float L = r > w ? 0.0f : w - r;
    AiCapsule& cap = ai->capsule;
    cap.endA[0] = L;
    cap.endA[1] = 0.0f;
    cap.endB[0] = -L;
    cap.endB[1] = 0.0f;
    cap.radius = r;
    cap.front[0] = L;
    cap.front[1] = -L;
    cap.front[2] = r;
    cap.front[3] = r;
    cap.back[0] = L;
    cap.back[1] = -L;
    cap.back[2] = -r;
    cap.back[3] = -r;
}

void Bhv_UpdateBodyExtent(SimPlayer* player)
{
    AiRecord* a = player ? player->ent.ai : nullptr;
    if (!a)
        return;
    // Runs before the joint check, so the radius and offset keep easing even when there is no
    // skeleton to measure; the footprint then keeps its last values.
    Bhv_SmoothBodyExtent(a);
    SimEntity* e = &player->ent;
    if (!e->joints || !e->body)
        return;
    const AnimState* anim = e->anim;
    const uint32_t flags = anim ? anim->properties : 0;
    const bool ft = g_SimGameState == kGameStateFreeThrows;
    const float scale = e->scale;
    const int32_t h = Anim_GetFacing(e);
    const float f[3] = {ZkMath_Sin(h), 0.0f, ZkMath_Cos(h)};

    const bool defending = IsDefendingNearBasket(player);
    float head[3] = {};
    float root[3] = {};
    // The head point is pushed forward and the root point back along the facing, which lengthens
    // the box. Free throws use no lean.
    if (!ft) {
        const float headLean = Mvs_IsReachPhase(e) ? 0.0f : (defending ? 20.0f : 15.0f);
        for (int k = 0; k < 3; ++k) {
            head[k] = headLean * scale * f[k];
            root[k] = -15.0f * scale * f[k];
        }
    }

    Box box;
    box.origin[0] = e->body->position[0];
    box.origin[2] = e->body->position[2];
    box.c = ZkMath_Cos(h);
    box.s = ZkMath_Sin(h);
    int first = 0;
    int second = 0;
    const bool arms = Bhv_GetArmsState(&first, &second, player) != 0;
    if (!ft)
        box.Add(Bhv_JointPoint(e, 14), head);
    box.Add(Bhv_JointPoint(e, 0), root);
    // Free throws leave out the head and arms, so the box comes from joints 0, 23 and 16 alone.
    if (!ft && arms) {
        if (first)
            for (int j : {28, 2, 25})
                box.Add(Bhv_JointPoint(e, j), nullptr);
        if (second)
            for (int j : {21, 6, 18})
                box.Add(Bhv_JointPoint(e, j), nullptr);
    }
    box.Add(Bhv_JointPoint(e, 23), nullptr);
    box.Add(Bhv_JointPoint(e, 16), nullptr);

    float mw = 1.0f;
    float ml = 1.0f;
    // Without arm joints the box is too narrow, so factors stand in for them. The last branch is
    // reached only by a ball holder in a catch animation, since the other reasons for dropping the
    // arms are tested first.
    if (!ft && !arms) {
        if ((flags & kAnimReaction) || ArmsInAnim(anim)) {
            mw = ml = 1.25f;
        } else if (flags & kAnimAirborne) {
            mw = ml = 1.3f;
        } else {
            mw = 2.0f;
            ml = 1.5f;
        }
    }
    if (Mvs_IsInBallReachJump(e)) {
        mw *= 0.6f;
        ml *= 0.6f;
    }

    float w = (box.maxX - box.minX) * 0.5f;
    float l = (box.maxZ - box.minZ) * 0.5f;
    if (ft)
        w = l = std::max(w, l);
    // The centre is taken before scaling and padding, so those widen the footprint evenly about
    // it.
    float cx = box.minX + w;
    float cz = box.minZ + l;
    // A measured half width of 20 with factor 1 becomes 25, or 70 for a defender near the basket.
    w = w * mw + (defending ? 50.0f : 5.0f);
    l *= ml;
    const float least = kMinHalfExtent * scale;
    if (!ft && (Mvs_IsSecondReboundMove(e->move) || (flags & kAnimJumpGather) || (flags & kAnimAirborne))) {
        w = std::max(w, least);
        l = std::max(l, least);
    }
    // Spins and airborne players get equal half sizes, the mean of both: 40 and 20 become 30 and
    // 30. This follows the minimum, so the floored sizes are what is averaged.
    if (IsSpinAnim(SlotAnim(anim, true)) || (flags & kAnimAirborne))
        w = l = (w + l) * 0.5f;

    // Small changes leave the targets alone, so the footprint does not creep.
    const float along = (flags & kAnimDribbling) ? kDeadBandDribbling : kDeadBand;
    // Centres are compared with the live value and sizes with the old target. A centre within the
    // band stops where it is, while a size keeps easing toward the target it already had.
    if (std::fabs(cx - a->footCentre[0]) < kDeadBand)
        cx = a->footCentre[0];
    if (std::fabs(w - a->footHalfWidthTarget) < kDeadBand)
        w = a->footHalfWidthTarget;
    if (std::fabs(cz - a->footCentre[2]) < along)
        cz = a->footCentre[2];
    if (std::fabs(l - a->footHalfLengthTarget) < along)
        l = a->footHalfLengthTarget;

    a->footCentreTarget[0] = cx;
    a->footCentreTarget[1] = 0.0f;
    a->footCentreTarget[2] = cz;
    a->footHalfWidthTarget = w;
    a->footHalfLengthTarget = l;
    Bhv_FinishBodyExtent(a, player);
    for (int k = 0; k < 3; ++k)
        a->probeOffset[k] = a->footCentre[k];
    // Equals the larger of the two half sizes: L + r is the half width when that is larger,
    // otherwise r alone.
    a->secondAvoidRadius = a->capsule.endA[0] + a->capsule.radius;
}
