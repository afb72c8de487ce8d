// The held ball: while a player holds it the ball sits where his animation
// puts it, on the animation's ball track or in one or both hands, and takes
// its velocity from the displacement so that a release continues smoothly.
#include "Game/physics/HeldBall.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/core/zkmath.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/physics/Ball.h"
#include "Game/physics/PhyVector.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/SimEntities.h"

// A single lock, kept from one ball step to the next; as a global it starts zeroed, hence
// inactive.
HeldBallCarryLock g_HeldBallCarryLock;

namespace {

constexpr int kRightHandJoint = 28;
constexpr int kLeftHandJoint = 21;
constexpr float kHandOffset[3] = {3.175f, -11.5062f, -0.635f};
// Until the holder has hands to hold it, the ball rides this high above him.
constexpr float kCarryHeight = 101.6f;

bool HasBallTrack(AnimRef ref)
{
    // A track counts only if the header has both a nonzero count and a track pointer; a null
    // animation has none.
    const KAnimHeader* h = ref ? KAnim_GetHeader(ref, 0) : nullptr;
    return h && h->extraTrackCount != 0 && h->extraTrack.Get() != nullptr;
}

// The hand point of a joint: the offset from the joint (x mirrored for the
// left hand) in the joint's frame, in world space.
void HandPoint(const ZkMatrix& m, int joint, float* out)
{
    const float x = joint == kRightHandJoint ? kHandOffset[0] : -kHandOffset[0];
    const float p[3] = {x, kHandOffset[1], kHandOffset[2]};
    for (int i = 0; i < 3; ++i)
        out[i] = p[0] * m.m[i] + p[1] * m.m[4 + i] + p[2] * m.m[8 + i] + m.m[12 + i];
}

void JointRotation(const SimEntity* holder, int joint, float* out)
{
    AnimQuat q{1.0f, 0.0f, 0.0f, 0.0f};
    if (holder->anim)
        Anim_GetJointRotation(holder->anim, joint, &q);
    out[0] = q.w;
    out[1] = q.x;
    out[2] = q.y;
    out[3] = q.z;
}

// x' = x cos h + z sin h, z' = z cos h - x sin h.
void TurnByHeading(float* v, int32_t heading)
{
    const float s = ZkMath_Sin(heading), c = ZkMath_Cos(heading);
    // Both old values are copied first because each new one needs both. At a quarter turn, 16384,
    // (0, 0, 10) becomes (10, 0, 0); the negated heading undoes the turn.
    const float x = v[0], z = v[2];
    v[0] = x * c + z * s;
    v[2] = z * c - x * s;
}

AnimRef CurrentAnim(const SimEntity* holder) { return holder->anim ? AnimRef(holder->anim->chanA.anim.Get()) : nullptr; }

// The lock needs a hold animation with a ball track that has no shot record and is not part of a
// free throw move. If the body has a recorded animation, bit 24 of the flags must be set as well.
bool CarryLockApplies(const SimEntity* holder)
{
    const AnimState* a = holder->anim;
    const AnimRef ref = CurrentAnim(holder);
    if (!a || !ref || Mvs_FindShotAnimRecord(ref))
        return false;
    if (!(a->properties & kAnimPropertyHold) || !HasBallTrack(ref))
        return false;
    const bool recorded = holder->body && holder->body->recordedAnim != 0;
    if (recorded && !((a->flags >> 24) & 1u))
        return false;
    return !Mvs_IsFreeThrowMove(holder);
}

} // namespace

void Phy_GetHeldBallPlacement(const SimEntity* holder, float* outPosition, float* outOrientation, float animTime)
{
    // Defaults go in first, so each early return below still leaves a defined place and the
    // identity rotation.
    PhyVec_Set(outPosition, 0.0f, kCarryHeight, 0.0f);
    outOrientation[0] = 1.0f;
    outOrientation[1] = outOrientation[2] = outOrientation[3] = 0.0f;
    if (!holder || !holder->body)
        return;
    const AnimRef ref = CurrentAnim(holder);
    // The track is already relative to the body and only needs the holder's scale. When the body
    // has a recorded animation the track is passed over and the hands place the ball.
    if (holder->body->recordedAnim == 0 && HasBallTrack(ref)) {
        AnimTrackSample s;
        Anim_SampleJoint(ref, 0, &s, animTime);
        PhyVec_Set(outPosition, s.x * holder->scale, s.y * holder->scale, s.z * holder->scale);
        outOrientation[0] = s.q.w;
        outOrientation[1] = s.q.x;
        outOrientation[2] = s.q.y;
        outOrientation[3] = s.q.z;
        return;
    }
    if (!holder->joints)
        return;
    Phy_BuildJointsRead(holder, kPhyAllJoints);
    const uint64_t bits = holder->move ? holder->move->stateFlags : 0;
    float point[3];
    // With both flags set the ball sits midway between the two hand points, and its rotation is
    // halfway between theirs.
    if ((bits & kStateBallLeft) && (bits & kStateBallRight)) {
        float a[3], b[3], qa[4], qb[4];
        HandPoint(holder->joints[kRightHandJoint], kRightHandJoint, a);
        HandPoint(holder->joints[kLeftHandJoint], kLeftHandJoint, b);
        for (int i = 0; i < 3; ++i)
            point[i] = 0.5f * (a[i] + b[i]);
        JointRotation(holder, kRightHandJoint, qa);
        JointRotation(holder, kLeftHandJoint, qb);
        ZkMath_QuatSlerp(qa, qb, outOrientation, 0.5f);
    } else {
        const int joint = (bits & kStateBallLeft) ? kRightHandJoint : kLeftHandJoint;
        HandPoint(holder->joints[joint], joint, point);
        JointRotation(holder, joint, outOrientation);
    }
    // Hand points are in world space, so the body's position and facing are taken out here.
    // Phy_UpdateHeldBall puts them back in the opposite order, turning first and then adding the
    // position.
    PhyVec_Sub(point, point, holder->body->position);
    TurnByHeading(point, -holder->body->facing);
    PhyVec_Copy(outPosition, point);
}

void Phy_UpdateHeldBall(SimBall* ball, BallPhysics* next, float* length, int predict)
{
    const SimEntity* holder = ball->holder;
    // A predicting call, or a ball without a holder or a holder's body, leaves next and the carry
    // lock untouched.
    if (predict || !holder || !holder->body)
        return;
    const PhysBody* body = holder->body;
    const AnimState* anim = holder->anim;
    float place[3], orientation[4];
    Phy_GetHeldBallPlacement(holder, place, orientation, anim ? anim->chanA.time : 0.0f);
    const int32_t heading = body->facing;
    float world[3];
    PhyVec_Copy(world, place);
    TurnByHeading(world, heading);
    PhyVec_AddScaled(world, body->position, 1.0f);

    HeldBallCarryLock& lock = g_HeldBallCarryLock;
    float at[3];
    if (CarryLockApplies(holder)) {
        const AnimRef ref = CurrentAnim(holder);
        const int32_t facing = Anim_GetFacing(holder);
        // A new lock starts from where the ball is now, not from the animation's place, so the
        // blend begins without a jump. A change of animation starts it afresh.
        if (!lock.active || lock.anim != ref) {
            PhyVec_Copy(lock.point, ball->physics->position);
            const float dx = lock.point[0] - body->position[0];
            const float dz = lock.point[2] - body->position[2];
            lock.angle = ZkMath_ATan2Angle(dx, dz);
            lock.distance = PhyVec_HorizontalLength(dx, dz);
            lock.anim = ref;
            lock.facing = facing;
            lock.active = 1;
        }
        // Adds only the turn since the last step, wrapped: facing 65500 to 100 gives 136. On the
        // step the lock begins this is 0.
        lock.angle += ZkMath_Signed16(facing - lock.facing);
        const float anchor[3] = {body->position[0] + lock.distance * ZkMath_Sin(lock.angle), lock.point[1],
                                 body->position[2] + lock.distance * ZkMath_Cos(lock.angle)};
        // Weight 0 keeps the ball at the anchor and 1 puts it at the animation's place: anchor
        // 100, world 140 and weight 0.25 give 110.
        const float w = anim ? anim->chanA.blendWeight : 1.0f;
        for (int i = 0; i < 3; ++i)
            at[i] = anchor[i] + (world[i] - anchor[i]) * w;
        lock.facing = facing;
    } else {
        lock.active = 0;
        PhyVec_Copy(at, world);
    }
    ZkMath_QuatRotateY(orientation, heading);
    // A null or non-positive length falls back to the standard step, which keeps the division
    // below valid.
    const float dt = length && *length > 0.0f ? *length : kBallStepTime;
    for (int i = 0; i < 3; ++i) {
        // Measured from the ball's present position: 3 cm in a step of 1/60 s gives 180 cm/s.
        next->velocity[i] = (at[i] - ball->physics->position[i]) / dt;
        next->position[i] = at[i];
    }
    for (int i = 0; i < 4; ++i)
        next->orientation[i] = orientation[i];
    Phy_SyncBallPlacement(next);
    Phy_SyncBallMotion(next);
}
