// The planted player is the wall of the court: from where a runner meets him
// relative to the basket he is cut off, both step round each other, or the
// planted player is brushed aside; both move states keep a bump record.
#include <cmath>

#include "Game/anim/AnimTypes.h"
#include "Game/core/zkmath.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/physics/ColSeparation.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CollisionInternal.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiTypes.h"

using namespace col;

namespace {

// Angles count 65536 units to a full turn, so one degree is 182.04445 units and 81 degrees is
// about 14746.
constexpr float kSideAngle = 81.0f * 182.04445f;
constexpr float kCutOffDepth = 67.056f;       // 2.2 ft
constexpr float kHeadingSpeed = 0.1f;
constexpr float kMotionShare = 0.75f;
constexpr float kSideOffset = 24.384f;        // 0.8 ft
constexpr float kBumpValue = 3640.0f;         // 20 degrees
constexpr float kBumpSpread = 5461.0f;        // 30 degrees
constexpr float kBumpStraight = 16384.0f;     // 90 degrees
constexpr float kBumpPlantedSpread = 182.0f;  // 1 degree
constexpr int kHeadJoint = 14;
constexpr uint32_t kInputTurnInPlace = 1u << 1;

// Both curves of the runner's Handle Ball are flat.
constexpr float kBumpValueCurve[][2] = {{50, 3640}, {60, 3640}, {65, 3640}, {70, 3640},
                                        {85, 3640}, {90, 3640}, {100, 3640}};
constexpr float kBumpSpreadCurve[][2] = {{50, 5461}, {60, 5461}, {65, 5461}, {70, 5461},
                                         {85, 5461}, {90, 5461}, {100, 5461}};

int32_t HandleBall(const SimEntity* e) { return EffectiveRating(e, kRstHandleBall); }

// In centimetres: level 0 gives 10 ft, level 2 gives 33 ft, and every other value, level 1
// included, gives 23 ft.
float SkillDistance()
{
    switch (g_GameSettings.SkillLevel) {
    case 0: return 304.8f;
    case 2: return 1005.84f;
    default: return 701.04f;
    }
}

bool DeadDribbler(const SimEntity* e, int kind) { return kind == COL_KIND_DRIBBLER && HasMove(e, 7); }

bool Pivots(const SimEntity* e)
{
    return HasMove(e, 8) || HasMove(e, 9) || HasMove(e, 25) || HasMove(e, 26);
}

bool KeepsBumpRecord(const SimEntity* e) { return e->control && (e->control->inputFlags & kInputTurnInPlace); }

// Returns the first table entry whose animation matches. On null the caller uses the planted
// player's own position as the hand.
const float* HandPointOf(int32_t animation)
{
    const AnimRef ref = Anim_Ref(animation);
    for (const ColHandPoint& h : g_ColHandPoints)
        if (h.anim == ref)
            return h.point;
    return nullptr;
}

// The point of O's body at height y: his feet below it, his head above it,
// else the segment between.
void BodyPointAt(float* out, const SimEntity* o, float y)
{
    const float* feet = Sim_GetEntityPosition(o);
    float head[3] = {feet[0], feet[1], feet[2]};
    if (o->joints)
        for (int k = 0; k < 3; ++k)
            head[k] = o->joints[kHeadJoint].m[12 + k];
    if (y < feet[1]) {
        for (int k = 0; k < 3; ++k)
            out[k] = feet[k];
    } else if (head[1] < y) {
        for (int k = 0; k < 3; ++k)
            out[k] = head[k];
    } else {
        const float span = head[1] - feet[1];
        // The span is zero when head and feet are level, as they are without joints. With feet at
        // 0, head at 180 and y at 90, f is 0.5.
        const float f = span > 0.0f ? (y - feet[1]) / span : 0.0f;
        for (int k = 0; k < 3; ++k)
            out[k] = feet[k] + (head[k] - feet[k]) * f;
    }
}

float HeadingDot(int32_t heading, const float* u)
{
    return ZkMath_Sin(heading) * u[0] + ZkMath_Cos(heading) * u[2];
}

} // namespace

// Works by elimination: the early cases settle who yields without looking at the basket, and only
// a contact in front of the planted player and within reach gets as far as the bump records. The
// share given to Take is the part its first player bears: 0 leaves him in place, 1 moves him
// alone.
void Col_PlantedContact(SimEntity* a, SimEntity* b, uint32_t, uint32_t, int kindA, int kindB, uint32_t flags)
{
    if (Teammates(a, b) || Mvs_IsDribbleStumbling(a) || Mvs_IsDribbleStumbling(b)) {
        Take(a, b, kindA, kindB, flags, true, Col_ComputeShare(a, b, kindA, kindB));
        return;
    }
    // The test on a comes before the one on b, so when both play such an animation a holds his
    // ground.
    if (HasAnim(a, AnimBit(10))) {
        Take(a, b, kindA, kindB, flags, true, 0.0f);
        return;
    }
    if (HasAnim(b, AnimBit(10))) {
        Take(a, b, kindA, kindB, flags, true, 1.0f);
        return;
    }
    if (DeadDribbler(a, kindA)) {
        Take(a, b, kindA, kindB, flags, true, 0.0f);
        return;
    }
    if (DeadDribbler(b, kindB)) {
        Take(a, b, kindA, kindB, flags, true, 1.0f);
        return;
    }
    if (kindA == COL_KIND_PLANTED && kindB == COL_KIND_PLANTED) {
        Col_MutualGiveWay(a, b, kindA, kindB, flags);
        return;
    }
    // One of the two must be planted by now: when a is not, b is taken as the planted player
    // without a test.
    const bool plantedFirst = kindA == COL_KIND_PLANTED;
    SimEntity* p = plantedFirst ? a : b;
    SimEntity* o = plantedFirst ? b : a;
    const int kindP = plantedFirst ? kindA : kindB;
    const int kindO = plantedFirst ? kindB : kindA;

    // A planted player gives way to a runner behind him.
    if (HasAnim(p, AnimBit(26)) && !HasAnim(p, AnimBit(4)) && !Sim_IsInFrontOf(o, p))
        Take(p, o, kindP, kindO, flags, true, 1.0f);

    float toBasket[3];
    Sim_GetVecToOffenseBasket(p, toBasket);
    // u points from the basket out through the planted player, and n below is its horizontal
    // perpendicular. The length check avoids dividing by zero when he stands right at the basket.
    float u[3] = {-toBasket[0], 0.0f, -toBasket[2]};
    const float ul = std::sqrt(u[0] * u[0] + u[2] * u[2]);
    if (ul > 0.0f) {
        u[0] /= ul;
        u[2] /= ul;
    }
    const int32_t bearing = ZkMath_ATan2Angle(u[0], u[2]);
    const float n[3] = {u[2], 0.0f, -u[0]};

    const float* pp = Sim_GetEntityPosition(p);
    const float* local = HandPointOf(Mvs_PickBodyContactAnim(p, o));
    float hand[3] = {pp[0], pp[1], pp[2]};
    if (local) {
        // The hand point is turned by the bearing away from the basket, not by the planted
        // player's own facing, as though his back were square to the basket.
        const float sn = ZkMath_Sin(bearing), cs = ZkMath_Cos(bearing);
        hand[0] = pp[0] + local[0] * cs + local[2] * sn;
        hand[1] = pp[1] + local[1];
        hand[2] = pp[2] + local[2] * cs - local[0] * sn;
    }
    float q[3];
    BodyPointAt(q, o, hand[1]);
    const int32_t contactBearing = BearingTo(pp, q);

    // The difference wraps to half a turn either way: bearings 100 and 65000 differ by 636, not
    // 64900. Past 81 degrees the runner is beside or behind the planted player and is not cut off.
    if (std::fabs(float(ZkMath_Signed16(bearing - contactBearing))) > kSideAngle) {
        const bool planterMoves =
            HasAnim(o, AnimBit(4)) || kindO == COL_KIND_SCREEN || kindO == COL_KIND_MOVER;
        if (planterMoves)
            Take(p, o, kindP, kindO, flags, true, 1.0f);
        else
            Take(o, p, kindO, kindP, flags, true, 1.0f);
        return;
    }
    const float gap[3] = {q[0] - hand[0], 0.0f, q[2] - hand[2]};
    // Depth of the runner's body beyond the hand, along u. With u = (0, 0, 1), hand z 100 and body
    // z 170 it is 70, over the limit, so both step round.
    if (gap[0] * u[0] + gap[2] * u[2] > kCutOffDepth) {
        Col_MutualGiveWay(a, b, kindA, kindB, flags);
        return;
    }

    const int32_t headingO = HasAnim(o, AnimBit(23)) ? Facing(o) : Col_GetDesiredHeading(o);
    const int32_t headingP = Col_GetDesiredHeading(p);
    // True when the runner heads away from the basket or across the line to it, or the planted
    // player heads toward it or across; a player below the speed limit does not count.
    const bool brushBy = (DesiredSpeed(o) >= kHeadingSpeed && HeadingDot(headingO, u) >= 0.0f) ||
                         (DesiredSpeed(p) >= kHeadingSpeed && HeadingDot(headingP, u) <= 0.0f);
    float share = Col_ComputeShare(o, p, kindO, kindP);
    // A computed share of 0.8 becomes 0.6 here. It is used only if the runner neither pivots nor
    // has animation bit 4; otherwise the planted player takes the whole separation.
    if (brushBy || !HasAnim(p, AnimBit(4)))
        share *= kMotionShare;
    if (Pivots(o) || HasAnim(o, AnimBit(4)))
        Take(p, o, kindP, kindO, flags, false, 1.0f);
    else
        Take(o, p, kindO, kindP, flags, false, share);

    const int32_t towardBasket = ZkMath_Signed16(bearing + 32768);
    if (MoveState* m = o->move; m && !KeepsBumpRecord(o)) {
        m->bumpBasketBearing = towardBasket;
        // The curve points equal the near constants, so distance and rating make no difference
        // until a curve is edited.
        const bool far = Phy_GetDistToAttackedBasket(o) > SkillDistance();
        m->bumpValue = far ? Anim_EvalCurveTable(kBumpValueCurve, float(HandleBall(o))) : kBumpValue;
        m->bumpSpread = far ? Anim_EvalCurveTable(kBumpSpreadCurve, float(HandleBall(o))) : kBumpSpread;
        m->bumpTime = g_SimTime;
        for (int k = 0; k < 3; ++k)
            m->bumpPartnerPos[k] = pp[k];
        m->bumpPartnerFacing = Facing(p);
        // Must be tested before bumpPartner is set below: the first bump fixes bumpBearing and
        // clears bumpWord, and while a partner stays recorded later bumps refresh only the other
        // fields.
        if (!m->bumpPartner) {
            m->bumpBearing = bearing;
            m->bumpWord = 0;
        }
        m->bumpPartner = p;
    }
    if (MoveState* m = p->move; m && !KeepsBumpRecord(p)) {
        m->bumpBasketBearing = bearing;
        m->bumpWeight = 1.0f;
        m->bumpSpread = kBumpPlantedSpread;
        m->bumpTime = g_SimTime;
        m->bumpPartnerFacing = Facing(o);
        if (!m->bumpPartner) {
            m->bumpBearing = towardBasket;
            m->bumpWord = 0;
        }
        // The sideways part of the gap picks the angle: 30 off the line gives 20 degrees, 10 off
        // it gives 90.
        m->bumpValue = std::fabs(gap[0] * n[0] + gap[2] * n[2]) > kSideOffset ? kBumpValue : kBumpStraight;
    }
    if (o->collision)
        o->collision->flags |= kColFlagCutOff;
    if (p->collision)
        p->collision->flags |= kColFlagPlanted;
}
