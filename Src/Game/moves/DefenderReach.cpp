// The defender's reach at the dribbler: one of sixteen swipes aimed at where
// the ball will be when the hand arrives, timed against the ball, with a
// short eased slide of the body toward it. The steal itself is the collision
// step's, which asks whether the swipe is in its active window.
#include <algorithm>
#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/core/zkmath.h"
#include "Game/moves/DefenceMoves.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassInternal.h"
#include "Game/physics/Ball.h"
#include "Game/physics/BallPredict.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiTypes.h"

using namespace pass_internal;

// Turns the defender toward the ball, swings a hand at where it is predicted to be, and moves a
// standing body up to the row's slide limit. Mvs_InitDefenderReach must first fill g_ReachAnims
// from the animations' markers and joints. The start function scores the rows with Evaluate, then
// keeps the chosen index and the slide in the move's parameter words. The update and the window
// query find the row again through RowOf. Flags and the lock set along the way are released when
// the reach finishes or in the end function.
const MoveDescriptor g_DefenderReachMove = {0, Mvs_DefenderReachStartFunction, Mvs_DefenderReachUpdateFunction,
                                            Mvs_DefenderReachEndFunction};

namespace {

// Only the fixed choices are set here; the times, contact offset and bearing stay zero until
// Mvs_InitDefenderReach measures them.
constexpr ReachAnimRecord Row(int32_t animation, bool left, int32_t moving, int32_t guard, float maxSlide)
{
    return {animation, 0.0f, maxSlide, moving, left ? 1 : 0, left ? 0 : 1, guard, {0, 0, 0}, 0.0f, 0.0f, 0};
}

constexpr int32_t kReference = 163;
constexpr int kLeftHand = 27;
constexpr int kRightHand = 20;
constexpr float kMovingOffsetScale = 0.1f;
// Angles take 65536 units to a full turn, so 8192 is 45 degrees to either side.
constexpr int32_t kTurnLimit = 8192;
constexpr float kMinRate = 1.0f;
constexpr float kMaxRate = 1.25f;
constexpr uint32_t kInputFacing = kConInputFacingModeMask;

float Marker(int32_t animation, uint32_t kind) { return Anim_FindEventTime(Anim_Ref(animation), kind, 0.0f); }

void HandPosition(const ReachAnimRecord& r, float t, float* out)
{
    const AnimRef ref = Anim_Ref(r.animation);
    if (r.leftHand && r.rightHand) {
        float a[3], b[3];
        Anim_GetJointPosition(ref, kLeftHand, a, t);
        Anim_GetJointPosition(ref, kRightHand, b, t);
        for (int i = 0; i < 3; ++i)
            out[i] = 0.5f * (a[i] + b[i]);
    } else {
        Anim_GetJointPosition(ref, r.leftHand ? kLeftHand : kRightHand, out, t);
    }
}

struct Evaluation {
    int32_t heading;
    // The full signed turn to the ball, neither clamped nor corrected for the hand; it only
    // decides which side the ball is on.
    int32_t rawTurn;
    float contact[3];
    // From the hand at contact to the predicted ball, on the ground plane; a standing reach slides
    // along it.
    float miss[3];
    float distance;
};

Evaluation Evaluate(const SimEntity* e, const ReachAnimRecord& row, bool moving)
{
    Evaluation out{};
    const int32_t facing = Anim_GetFacing(e);
    float p[3] = {Sim_GetEntityPosition(e)[0], Sim_GetEntityPosition(e)[1], Sim_GetEntityPosition(e)[2]};
    if (moving && e->anim) {
        // His own run carries him on until the hand arrives.
        const KAnimHeader* h = KAnim_PeekHeader(e->anim->chanB.anim.Get());
        if (h) {
            float v[3] = {h->rootDisplacementX, 0.0f, h->rootDisplacementZ};
            TurnXZ(v, int32_t(e->anim->heading));
            // The root displacement acts as a speed here: 500 units at rate 1 and scale 1 with
            // contact at 0.3 s puts him 150 units further on.
            const float k = ScaleOf(e) * e->anim->chanB.rate * row.tContact;
            p[0] += v[0] * k;
            p[2] += v[2] * k;
        }
    }
    const float* ball = g_SimBall && g_SimBall->physics ? g_SimBall->physics->position : p;
    const int32_t b = BearingXZ(p, ball);
    // Subtracting the contact bearing lines up the hand with the ball, not the chest. The int16_t
    // cast takes the short way round: with facing 65000, ball bearing 500 and contact bearing 0,
    // -64500 wraps to 1036, and the heading becomes 500.
    const int32_t turn = std::clamp(int32_t(int16_t(b - row.contactBearing - facing)), -kTurnLimit, kTurnLimit);
    out.heading = (facing + turn) & 0xFFFF;
    out.rawTurn = int16_t(b - facing);
    float c[3] = {row.contactOffset[0], row.contactOffset[1], row.contactOffset[2]};
    TurnXZ(c, out.heading);
    const float s = ScaleOf(e);
    for (int i = 0; i < 3; ++i)
        out.contact[i] = p[i] + c[i] * s;
    float predicted[3];
    Phy_PredictGameBallPosition(predicted, row.tContact);
    out.miss[0] = predicted[0] - out.contact[0];
    // Height is left out of the miss, so it affects neither the choice of row nor the slide;
    // TimedRate deals with it through the playback rate.
    out.miss[1] = 0.0f;
    out.miss[2] = predicted[2] - out.contact[2];
    out.distance = std::sqrt(out.miss[0] * out.miss[0] + out.miss[2] * out.miss[2]);
    return out;
}

// The time the ball passes the height of the contact whose ratio to the
// contact time is nearest 1 (the falling one on a tie): the playback rate.
float TimedRate(float tContact, float height)
{
    float t1 = 0.0f, t2 = 0.0f;
    const bool rising = Phy_FindBallHeightCrossing(&t1, 1, height) != 0;
    const bool falling = Phy_FindBallHeightCrossing(&t2, 0, height) != 0;
    // A crossing that is absent or not ahead in time becomes infinity, so a finite ratio beats it.
    // With contact at 0.30 s, a rise at 0.40 s gives 0.75 and a fall at 0.25 s gives 1.2; 1.2 is
    // nearer 1 and wins. The clamp then keeps the swipe between its plain speed and a quarter
    // faster, and with no crossing the rate is 1.
    const float r1 = rising && t1 > 0.0f ? tContact / t1 : INFINITY;
    const float r2 = falling && t2 > 0.0f ? tContact / t2 : INFINITY;
    float rate = 1.0f;
    if (std::isfinite(r1) || std::isfinite(r2))
        rate = std::fabs(r2 - 1.0f) <= std::fabs(r1 - 1.0f) ? r2 : r1;
    return std::clamp(rate, kMinRate, kMaxRate);
}

const ReachAnimRecord* RowOf(const SimEntity* e)
{
    // The parameter words belong to whichever move is current, so the descriptor is checked before
    // they are read as a row index.
    const ReachParams* p = e && e->move && e->move->descriptor == &g_DefenderReachMove ? Mvs_GetReachParams(e->move)
                                                                                      : nullptr;
    return p && p->row >= 0 && p->row < kReachAnims ? &g_ReachAnims[p->row] : nullptr;
}

} // namespace

// Two running rows, two guard rows, then twelve standing ones with slides of 15.24 or 60.96 cm.
// ReachParams::row indexes this table, and on equal distance the earlier row wins.
ReachAnimRecord g_ReachAnims[kReachAnims] = {
    Row(162, true, 1, 0, 0.0f),       Row(163, false, 1, 0, 0.0f),     Row(1701, false, 0, 1, 0.0f),
    Row(1702, true, 0, 1, 0.0f),      Row(2483, false, 0, 0, 15.24f),  Row(53, false, 0, 0, 15.24f),
    Row(793, false, 0, 0, 15.24f),    Row(1834, false, 0, 0, 60.96f),  Row(1725, false, 0, 0, 60.96f),
    Row(55, false, 0, 0, 60.96f),     Row(2484, true, 0, 0, 15.24f),   Row(54, true, 0, 0, 15.24f),
    Row(794, true, 0, 0, 15.24f),     Row(1835, true, 0, 0, 60.96f),   Row(1726, true, 0, 0, 60.96f),
    Row(56, true, 0, 0, 60.96f),
};
float g_ReachContactTime = 0.0f;
float g_ReachHandOffset[3] = {0.0f, 0.0f, 0.0f};

ReachParams* Mvs_GetReachParams(MoveState* move)
{
    return move ? reinterpret_cast<ReachParams*>(move->params.words) : nullptr;
}

const ReachParams* Mvs_GetReachParams(const MoveState* move)
{
    return move ? reinterpret_cast<const ReachParams*>(move->params.words) : nullptr;
}

void Mvs_InitDefenderReach()
{
    g_ReachContactTime = Marker(kReference, 21);
    Anim_GetJointPosition(Anim_Ref(kReference), kRightHand, g_ReachHandOffset,
                          std::isfinite(g_ReachContactTime) ? g_ReachContactTime : 0.0f);
    for (ReachAnimRecord& r : g_ReachAnims) {
        r.tContact = Marker(r.animation, 21);
        r.tActiveStart = Marker(r.animation, 31);
        r.tActiveEnd = Marker(r.animation, 32);
        const float t = std::isfinite(r.tContact) ? r.tContact : 0.0f;
        float hand[3];
        HandPosition(r, t, hand);
        AnimRootSample root;
        Anim_GetRootOffset(Anim_Ref(r.animation), &root, 0.0f, t);
        // The hand is turned by the root's yaw before the root's travel is added, which expresses
        // the contact point in the frame the body had when the animation began.
        TurnXZ(hand, root.yaw);
        r.contactOffset[0] = hand[0] + root.x;
        r.contactOffset[1] = hand[1] + Anim_SampleRootCurve(Anim_Ref(r.animation), t);
        r.contactOffset[2] = hand[2] + root.z;
        r.contactBearing = ZkMath_ATan2Angle(r.contactOffset[0], r.contactOffset[2]);
        // The offset was assigned afresh above, so running the setup again does not compound the
        // scale.
        if (r.moving)
            for (float& c : r.contactOffset)
                c *= kMovingOffsetScale;
    }
}

void Mvs_DefenderReachStartFunction(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    // A held heading has to be applied before the rows are scored, because Evaluate measures its
    // turns from the current facing.
    if (m->moveFlags & kMoveFlagHeadingHeld) {
        m->moveFlags &= ~kMoveFlagHeadingHeld;
        if (entity->anim)
            Anim_SetHeading(entity->anim, m->heldHeading);
        m->heading = m->heldHeading;
    }
    if (entity->body)
        Phy_ResetLimits(entity->body);
    // The move switched to is this one: what ran before has been replaced.
    Mvs_ClearTransientFlags(m);
    Mvs_SetLocked(m, false);
    ReachParams* rp = Mvs_GetReachParams(m);
    *rp = ReachParams{};
    // Zeroed parameters would name row 0, a real row. With -1, a start that finds no row leaves
    // RowOf returning null, and the next update drops the reaching flag and the lock.
    rp->row = -1;
    m->stateFlags |= kStateReaching;
    if (IsPlayer(entity) && entity->collision) {
        entity->collision->reachCount += 1;
        entity->collision->reachClock = 0.0f;
    }
    const uint32_t props = AnimProps(entity);
    const uint32_t in = entity->control ? entity->control->inputFlags : 0;
    const int32_t moving = (in & kInputFacing) || g_SimGameState == kGameStateInbound ? 0
                           : (props & kAnimPropRunning)                              ? 1
                                                                                     : 0;
    const int32_t guard = m->guardState == 3 && (props & kAnimPropStanding) ? 1 : 0;
    int best = -1;
    Evaluation bestEval{};
    for (int i = 0; i < kReachAnims; ++i) {
        const ReachAnimRecord& r = g_ReachAnims[i];
        const Evaluation ev = Evaluate(entity, r, moving != 0);
        // A running reach does not turn him at the start, so the row must already swing to the
        // ball's side; a turn or bearing of zero counts as the positive side.
        if (moving && ((ev.rawTurn >= 0) != (r.contactBearing >= 0)))
            continue;
        // The distance is compared strictly, so a tie keeps the earlier row, and a row of the
        // wrong kind is passed over however close it comes.
        if ((best >= 0 && !(ev.distance < bestEval.distance)) || r.moving != moving || r.guardVariant != guard)
            continue;
        best = i;
        bestEval = ev;
    }
    if (best < 0)
        return;
    const ReachAnimRecord& r = g_ReachAnims[best];
    if (!r.moving) {
        const int32_t old = Anim_GetFacing(entity);
        Anim_SetFacing(entity, bestEval.heading);
        // The heading jumps at once, so the pose's root is turned back by the same amount to keep
        // the body from snapping round: going from 1000 to 3000 rotates it by -2000.
        if (entity->anim && entity->anim->pose)
            ZkMath_QuatRotateY(&entity->anim->pose.Get()[0].w, old - bestEval.heading);
    }
    Mvs_SetLocked(m, true);
    const float rate = TimedRate(r.tContact, bestEval.contact[1]);
    // A running reach starts on channel A alone, leaving channel B with the run that Evaluate
    // projected forward.
    Anim_StartBlended(entity, Anim_Ref(r.animation), moving ? kAnimStartA : (kAnimStartA | kAnimStartB), 0.0f, rate);
    rp->row = best;
    rp->leftHand = r.leftHand;
    rp->rightHand = r.rightHand;
    if (!r.moving) {
        float k = 1.0f;
        // The slide is shortened to the row's limit but keeps its direction: a miss of 100 cm with
        // a limit of 15.24 is scaled by 0.1524. A miss within the limit is covered in full, and a
        // limit of 0 gives no slide.
        if (bestEval.distance > r.maxSlide)
            k = bestEval.distance > 0.0f ? r.maxSlide / bestEval.distance : 0.0f;
        for (int i = 0; i < 3; ++i)
            rp->slideVector[i] = bestEval.miss[i] * k;
        rp->slideElapsed = 0.0f;
        rp->slideProgress = 0.0f;
        // Divided by the rate so that the slide ends as the hand arrives: contact at 0.30 s played
        // at 1.2 takes 0.25 s.
        rp->slideTime = r.tContact / rate;
    } else {
        rp->slideElapsed = 0.0f;
    }
    if (IsPlayer(entity))
        Mvs_SetDefaultReach(entity);
}

void Mvs_DefenderReachUpdateFunction(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    const ReachAnimRecord* r = RowOf(entity);
    if (!r) {
        m->stateFlags &= ~kStateReaching;
        Mvs_SetLocked(m, false);
        return;
    }
    m->stateFlags |= kStateBallProtect;
    if (r->moving)
        Anim_TurnTowardsDesired(entity, Mvs_GetLocomotionTurnRate(entity, Anim_Ref(r->animation)));
    ReachParams* p = Mvs_GetReachParams(m);
    // Running rows leave slideTime at 0, so this test skips them and also keeps the division below
    // from dividing by zero.
    if (p->slideElapsed < p->slideTime && entity->body) {
        p->slideElapsed += g_SimFrameDt;
        const float u = std::min(p->slideElapsed / p->slideTime, 1.0f);
        // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time
        // covers half. Only the gain since the last update is added, so other movement of the body
        // is kept and the steps sum to slideVector.
        const float s = (3.0f - 2.0f * u) * u * u;
        entity->body->position[0] += p->slideVector[0] * (s - p->slideProgress);
        entity->body->position[2] += p->slideVector[2] * (s - p->slideProgress);
        p->slideProgress = s;
    }
    const AnimState* a = entity->anim;
    const float end = a ? Anim_FindEventTime(a->chanA.anim.Get(), 18, 0.0f) : -INFINITY;
    // A loose ball ends the reach early; otherwise it lasts until channel A passes marker 18. Only
    // the reaching flag and the lock are released here, and the move itself stays current.
    if ((g_SimBall && g_SimBall->state == kBallStateLoose) || (a && std::isfinite(end) && a->chanA.time >= end)) {
        m->stateFlags &= ~kStateReaching;
        Mvs_SetLocked(m, false);
    }
}

void Mvs_DefenderReachEndFunction(SimEntity* entity, AnimRef ref, int first, int second)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    // Clears both flags, since an interrupted reach may not have got as far as the update's own
    // release.
    m->stateFlags &= ~(kStateReaching | kStateBallProtect);
    Mvs_ClearTransientFlags(m);
    Mvs_SetLocked(m, false);
    Mvs_DefaultEnd(entity, ref, first, second);
}

int Mvs_HasAnimFlag16(const SimEntity* entity) { return (AnimProps(entity) >> 16) & 1u; }

int Mvs_IsReachInWindow(const SimEntity* entity)
{
    const ReachAnimRecord* r = RowOf(entity);
    if (!r || !Mvs_HasAnimFlag16(entity) || !entity->anim)
        return 0;
    const float t = entity->anim->chanA.time;
    // Both ends are inclusive, and channel time is compared with marker time, so a faster playback
    // rate needs no correction.
    return t >= r->tActiveStart && t <= r->tActiveEnd ? 1 : 0;
}

void Mvs_OnReachAnimEnd(SimEntity* entity)
{
    if (!entity)
        return;
    if (entity->body)
        Phy_ResetLimits(entity->body);
    if (entity->anim)
        entity->anim->chanA.rate = 1.0f;
}

float Mvs_GetLocomotionTurnRate(SimEntity* entity, AnimRef animation)
{
    const MoveState* m = entity ? entity->move : nullptr;
    const LocomotionAnimRecord* r = m ? m->locomotionRecord : nullptr;
    return r && r->updateCallback ? r->updateCallback(entity, m->locomotionBand, r, animation) : 0.0f;
}
