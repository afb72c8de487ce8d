/*
 * Eases each head toward its look target or back to its animated pose, then aims the eyes from the
 * head that results. Both steps work on the rotations kept in the move state and share one neck
 * rotation. The head goes first, because the eye frame is the neck's rotation composed with the
 * new head rotation. While a look is active the head joint's matrix is rewritten in between, so
 * the skeleton shows the eased head instead of the animated one.
 */
#include "Game/moves/HeadLookAt.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/core/zkmath.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

namespace {

constexpr int kNeck = 13;
constexpr int kHead = 14;
constexpr int32_t kBenchShown = kBenchFlagActive;
constexpr int32_t kBenchHidden = kBenchFlagSubbed;

// Stored w first, then x, y, z, the order in which AnimQuat values are copied in.
struct Quat {
    float q[4];
};

// For a unit quaternion this is the inverse, which is how AnglesTo brings a world direction into a
// frame.
Quat Conjugate(const Quat& a) { return {{a.q[0], -a.q[1], -a.q[2], -a.q[3]}}; }

Quat Multiply(const Quat& a, const Quat& b)
{
    Quat r;
    ZkMath_QuatMultiply(a.q, b.q, r.q);
    return r;
}

// The neck's rotation in the skeleton: its pose composed with its parents'.
Quat NeckRotation(const SimEntity* e)
{
    AnimQuat n;
    Anim_GetJointRotation(e->anim, kNeck, &n);
    return {{n.w, n.x, n.y, n.z}};
}

// ... and in the world, turned by the body heading.
Quat NeckWorld(const SimEntity* e, Quat neck)
{
    // The neck comes in by value, so this turn leaves the caller's copy in skeleton space for the
    // eye step.
    ZkMath_QuatRotateY(neck.q, e->body ? e->body->facing : 0);
    return neck;
}

const float* HeadPosition(const SimEntity* e)
{
    Phy_BuildJointsRead(e, 1u << kHead);
    return &e->joints[kHead].m[12];
}

// The point in the frame whose world rotation is given: pitch and yaw of the
// direction from the head to it.
void AnglesTo(const Quat& frame, const float* from, const float* point, int32_t* pitch, int32_t* yaw)
{
    const float d[3] = {point[0] - from[0], point[1] - from[1], point[2] - from[2]};
    float v[3];
    // In the frame's own axes z points ahead. A point as far above as ahead, v = (0, 1, 1), gives
    // yaw 0 and pitch -8192, so looking up is negative.
    ZkMath_QuatRotateVector(Conjugate(frame).q, d, v);
    *pitch = -ZkMath_ATan2Angle(v[1], std::sqrt(v[0] * v[0] + v[2] * v[2]));
    *yaw = ZkMath_ATan2Angle(v[0], v[2]);
}

int32_t Clamp(int32_t v, int32_t limit) { return v < -limit ? -limit : (v > limit ? limit : v); }

void AnimHead(const SimEntity* e, float* out)
{
    AnimQuat h;
    Anim_GetLocalJointRotation(e->anim, kHead, &h);
    out[0] = h.w;
    out[1] = h.x;
    out[2] = h.y;
    out[3] = h.z;
}

bool HasHead(const SimEntity* e) { return e && e->move && e->anim && e->joints; }

// Tracking heads for the clamped target and returning heads for the animated pose, both at the
// limited turn rate. In any other mode the animated head is copied directly, so a later look
// starts from the pose on show.
void UpdateHead(SimEntity* entity, const Quat& neck)
{
    MoveState* m = entity->move;
    Quat wanted;
    if (m->lookState == kLookModeTracking) {
        int32_t pitch, yaw;
        AnglesTo(NeckWorld(entity, neck), HeadPosition(entity), m->lookTarget, &pitch, &yaw);
        ZkMath_QuatSetRotateX(wanted.q, Clamp(pitch, kHeadPitchLimit));
        ZkMath_QuatRotateY(wanted.q, Clamp(yaw, kHeadYawLimit));
    } else if (m->lookState == kLookModeReturning) {
        AnimHead(entity, wanted.q);
    } else {
        AnimHead(entity, m->headRotation);
        return;
    }
    float* h = m->headRotation;
    // A quaternion and its negative are the same rotation, so the sign is dropped and the turn
    // takes the short way. Rounding can push the dot just over 1, which the arc cosine cannot
    // take.
    float dot = std::fabs(h[0] * wanted.q[0] + h[1] * wanted.q[1] + h[2] * wanted.q[2] + h[3] * wanted.q[3]);
    const float angle = 2.0f * float(ZkMath_ACosAngle(dot > 1.0f ? 1.0f : dot));
    // At 1/60 s a step is about 1092 units, or 6 degrees, so a gap of 90 degrees closes in about
    // 15 frames.
    const float step = g_SimFrameDt * kHeadTurnRate;
    if (angle > step) {
        float out[4];
        // The result goes through a separate buffer because h is also an input, and it is
        // normalised because it feeds the next frame's step.
        ZkMath_QuatSlerp(h, wanted.q, out, step / angle);
        ZkMath_QuatNormalize(h, out);
        return;
    }
    for (int k = 0; k < 4; ++k)
        h[k] = wanted.q[k];
    // The look ends only once the head has arrived at the animated pose, so handing over to the
    // animation causes no jump.
    if (m->lookState == kLookModeReturning)
        m->lookState = kLookModeOff;
}

void UpdateEyes(SimEntity* entity, const Quat& neck)
{
    MoveState* m = entity->move;
    Quat head = {{m->headRotation[0], m->headRotation[1], m->headRotation[2], m->headRotation[3]}};
    Quat frame = Multiply(neck, head);
    ZkMath_QuatRotateY(frame.q, entity->body ? entity->body->facing : 0);
    const float* from = HeadPosition(entity);
    int32_t pitch, yaw;
    AnglesTo(frame, from, m->gazePoint, &pitch, &yaw);
    m->lookAt[0] = Clamp(pitch, kEyePitchLimit);
    m->lookAt[1] = Clamp(yaw, kEyeYawLimit);
    // Equal values mean that neither clamp cut anything: the gaze point is in range and stays
    // where it is in the world.
    if (m->lookAt[0] == pitch && m->lookAt[1] == yaw)
        return;
    // Out of the eyes' range: they jump to the point straight ahead.
    static constexpr float kAhead[3] = {0.0f, 0.0f, kGazeResetDistance};
    float ahead[3];
    ZkMath_QuatRotateVector(frame.q, kAhead, ahead);
    for (int k = 0; k < 3; ++k)
        m->gazePoint[k] = from[k] + ahead[k];
}

// The head and eyes share the neck's rotation: nothing between them moves it.
void Step(SimEntity* e)
{
    if (!HasHead(e))
        return;
    const Quat neck = NeckRotation(e);
    UpdateHead(e, neck);
    // With the look off the head rotation is the animation's own, so the joint matrix needs no
    // rewrite.
    if (e->move->lookState != kLookModeOff)
        Mvs_WriteHeadJoint(e);
    UpdateEyes(e, neck);
}

} // namespace

void Mvs_ApplyHeadLookAt()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        Step(&p->ent);
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench)
        if ((b->flags & kBenchShown) && !(b->flags & kBenchHidden))
            Step(&b->ent);
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        Step(&r->ent);
    // Coaches and cheerleaders are stepped here only when the unseen tick count is zero; the other
    // lists are stepped regardless.
    if (!g_SimTicksUnseen)
        Mvs_ApplySideFigureHeadLookAt();
    for (SimEntity* e = g_SimExtraList; e; e = Sim_NextExtraActor(e))
        Step(e);
}

void Mvs_ApplySideFigureHeadLookAt()
{
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach)
        Step(&c->ent);
    for (SimCheerleader* c = g_SimCheerleaderList; c; c = c->nextCheerleader)
        Step(&c->ent);
}

void Mvs_UpdateHeadLookAt(SimEntity* entity)
{
    if (HasHead(entity))
        UpdateHead(entity, NeckRotation(entity));
}

void Mvs_UpdateEyeLookAt(SimEntity* entity)
{
    if (HasHead(entity))
        UpdateEyes(entity, NeckRotation(entity));
}

void Mvs_WriteHeadJoint(SimEntity* entity)
{
    if (!HasHead(entity))
        return;
    // The head written here is the head from now on.
    Phy_BuildJointsRead(entity, (1u << kNeck) | (1u << kHead));
    ZkMatrix head;
    ZkMath_QuatsToMatrices(head.m, entity->move->headRotation, 1);
    // The bone offset goes into the local matrix before the multiplication, so the neck's matrix
    // turns and places it along with the head.
    for (int k = 0; k < 3; ++k)
        head.m[12 + k] += g_PlayerBoneOffsets[kHead][k];
    ZkMath_MatrixMultiply(head.m, entity->joints[kNeck].m, entity->joints[kHead].m);
}
