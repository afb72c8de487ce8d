#include "Game/physics/Physics.h"

#include <cmath>
#include <cstring>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/arena/ArenaServices.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

constexpr float kBasketZ = 1272.54f;     // the basket a facing request turns toward
constexpr float kBaselineZ = 1432.56f;   // the baseline's centre a request turns away from
constexpr int32_t kQuarterTurn = 16384;
// A pin closer than this leaves the body where it is.
constexpr float kPinTolerance = 0.001f;

// State-flag bits the body steps read.
constexpr uint64_t Bit(int n) { return 1ull << n; }
constexpr uint64_t kNoFacingRequest = Bit(2) | Bit(3) | Bit(4) | Bit(14) | Bit(30) | Bit(31) | Bit(33) | Bit(35);
constexpr uint64_t kFlagShotLock = Bit(14);
constexpr uint64_t kFlagFacingAwayTurn = Bit(16);
constexpr uint64_t kFlagPivotA = Bit(8);
constexpr uint64_t kFlagPivotB = Bit(9);
constexpr uint64_t kFlagPivotHeldA = Bit(25);
constexpr uint64_t kFlagPivotHeldB = Bit(26);
constexpr int kPivotJointA = 4;          // the left toes
constexpr int kPivotJointB = 8;          // the right toes

PhysBody s_bodies[kPhyBodyCount];
int s_bodyCount = 0;

void GiveBody(SimEntity* e)
{
    if (s_bodyCount >= kPhyBodyCount)
        return;
    PhysBody* body = &s_bodies[s_bodyCount++];
    Phy_ResetLimits(body);
    body->entity = e;
    e->body = body;
}

void SaveTransform(SimEntity* e)
{
    if (PhysBody* b = e->body) {
        for (int k = 0; k < 3; ++k) {
            b->previous.position[k] = b->position[k];
            b->previous.velocity[k] = b->velocity[k];
        }
        b->previous.facing = b->facing;
    }
}

// The displacement over the frame as a velocity. A frame of no time (or less)
// has no velocity to give: the body keeps the one it had.
void DeriveVelocity(PhysBody* b)
{
    const float dt = g_SimFrameDt;
    if (!(dt > 0.0f))
        return;
    const float inv = 1.0f / dt;
    for (int k = 0; k < 3; ++k)
        b->velocity[k] = (b->position[k] - b->previous.position[k]) * inv;
}

// The height the animation's root stands at, bent by the motion adjustment.
void ApplyRootHeight(SimEntity* e)
{
    if (!e->anim)
        return;
    AnimRootSample r = {0.0f, e->anim->rootHeight, 0.0f, 0.0f, 0};
    Anim_ApplyRootMotion(e, &r);
}

// The animation the body follows: the upper body's, which carries the ball.
AnimRef CurrentAnim(const SimEntity* e)
{
    return e->anim ? AnimRef(e->anim->chanA.anim.Get()) : nullptr;
}

int32_t AnimId(AnimRef ref)
{
    const int32_t n = KAnim_GetNumber(ref);
    return n > 0 ? n : 0;
}

// The joints' own rotations as matrices (the identity without a pose).
void JointRotations(const SimEntity* e)
{
    const AnimQuat* pose = e->anim && e->anim->pose ? e->anim->pose.Get() : nullptr;
    if (pose) {
        ZkMath_QuatsToMatrices(e->joints[0].m, &pose[0].w, kSimJointCount);
        return;
    }
    static constexpr float kIdentity[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    for (int j = 0; j < kSimJointCount; ++j)
        ZkMath_QuatsToMatrices(e->joints[j].m, kIdentity, 1);
}

// A player's last skeleton and what it was built from. A player is posed
// twice a tick, and the second pose often has the first's inputs (nothing
// moved him in between), as has the next tick's in a held animation: the
// skeleton is then the one already built. (The figures beside the court
// move all the time, and are not kept.)
struct PoseMemo {
    const SimEntity* entity;
    const PlayerRecord* model;
    int32_t posed;              // 1 when the animation's pose was used, 0 the identity
    ZkMatrix root;
    AnimQuat pose[kSimJointCount];
    ZkMatrix rotations[kSimJointCount]; // each joint's rotation as a matrix, of pose
    ZkMatrix joints[kSimJointCount];
};
constexpr int kPoseMemos = 24;  // the players on court and the bench players shown
PoseMemo s_poseMemos[kPoseMemos];
int s_nextPoseMemo = 0;

PoseMemo* FindPoseMemo(const SimEntity* e)
{
    for (PoseMemo& m : s_poseMemos)
        if (m.entity == e)
            return &m;
    PoseMemo* m = &s_poseMemos[s_nextPoseMemo];
    s_nextPoseMemo = (s_nextPoseMemo + 1) % kPoseMemos;
    m->entity = nullptr;
    return m;
}

// The joints' rotations as matrices in the memo, those whose rotation is that
// of the memo's pose kept (about half of them from one pose to the next); the
// memo then holds this pose.
void KeepJointRotations(const SimEntity* e, const AnimQuat* pose, PoseMemo* memo)
{
    // The wide unit turns all of them into matrices in less time than the
    // comparisons take.
    if (ZkMath_HasWideUnit()) {
        ZkMath_QuatsToMatrices(memo->rotations[0].m, &pose[0].w, kSimJointCount);
        std::memcpy(memo->pose, pose, sizeof memo->pose);
        return;
    }
    const bool known = memo->entity == e && memo->posed;
    for (int j = 0; j < kSimJointCount; ++j) {
        if (!known || std::memcmp(&memo->pose[j], &pose[j], sizeof pose[j]) != 0) {
            ZkMath_QuatsToMatrices(memo->rotations[j].m, &pose[j].w, 1);
            memo->pose[j] = pose[j];
        }
    }
}

void PoseWithWorld(SimEntity* e, const PlayerRecord* model, const ZkMatrix& world)
{
    if (!e->joints)
        return;
    ZkMatrix root = world;
    Model_ScaleMatrixBySize(model, &root);
    const AnimQuat* pose = e->anim && e->anim->pose ? e->anim->pose.Get() : nullptr;
    PoseMemo* memo = FindPoseMemo(e);
    if (memo->entity == e && memo->model == model && memo->posed == (pose != nullptr) &&
        std::memcmp(&memo->root, &root, sizeof root) == 0 &&
        (!pose || std::memcmp(memo->pose, pose, sizeof memo->pose) == 0)) {
        std::memcpy(e->joints, memo->joints, sizeof memo->joints);
        return;
    }
    if (pose) {
        KeepJointRotations(e, pose, memo);
        Model_SetPlayerPoseFrom(&root, memo->rotations, e->joints);
    } else {
        JointRotations(e);
        Model_SetPlayerPose(&root, e->joints);
    }
    Model_BuildPlayerJoints(model, e->joints);
    memo->entity = e;
    memo->model = model;
    memo->posed = pose != nullptr;
    memo->root = root;
    std::memcpy(memo->joints, e->joints, sizeof memo->joints);
}

const float* JointPosition(const SimEntity* e, int joint) { return &e->joints[joint].m[12]; }

// Where a facing request looks: the point, or false when there is none.
bool FacingTarget(const SimPlayer* p, uint32_t target, bool away, float* out)
{
    out[1] = 0.0f;
    switch (target) {
    case kPhyFaceTargetBall: {
        if (!g_SimBall)
            return false;
        const SimEntity* holder = g_SimBall->holder;
        const float* at = holder && holder->body ? holder->body->position
                                                 : (g_SimBall->physics ? g_SimBall->physics->position : nullptr);
        if (!at)
            return false;
        out[0] = at[0];
        out[2] = at[2];
        return true;
    }
    case kPhyFaceTargetBasket:
        out[0] = 0.0f;
        out[2] = float(Phy_GetAttackedDirection(&p->ent)) * (away ? kBaselineZ : kBasketZ);
        return true;
    case kPhyFaceTargetMatchup: {
        if (!p->team || p->team != g_DefenseTeam)
            return false;
        const SimPlayer* man = Bhv_GetDefenderMatchup(p);
        if (!man || !man->ent.body)
            return false;
        out[0] = man->ent.body->position[0];
        out[2] = man->ent.body->position[2];
        return true;
    }
    default:
        return false;
    }
}

// The bearing from the body to the point (or away from it), from whole centimetres.
int32_t WantedAngle(const PhysBody* b, const float* target, bool away)
{
    float dx = target[0] - b->position[0];
    float dz = target[2] - b->position[2];
    if (away) {
        dx = -dx;
        dz = -dz;
    }
    return ZkMath_ATan2Angle(float(ZkMath_TruncToInt(dx)), float(ZkMath_TruncToInt(dz)));
}

// Serves the facing request of a player's control record. Answers true when
// a request is served while the player lunges for the ball or holds a ball a
// pass may interrupt: his step ends there.
bool ServeFacingRequest(SimPlayer* p)
{
    SimEntity* e = &p->ent;
    if (!e->control || !e->move)
        return false;
    const uint32_t input = e->control->inputFlags;
    const uint32_t mode = input & kPhyFaceModeMask;
    if (mode != kPhyFaceToward && mode != kPhyFaceAway)
        return false;
    const uint64_t flags = e->move->stateFlags;
    if (flags & kNoFacingRequest)
        return false;
    if (Mvs_IsLungingForBall(e) || Mvs_IsPassInterruptibleMove(e))
        return true;
    const bool away = mode == kPhyFaceAway;
    const uint32_t target = input & kPhyFaceTargetMask;
    float at[3];
    if (!FacingTarget(p, target, away, at))
        return false;
    int32_t wanted = WantedAngle(e->body, at, away);
    // Backing toward the baseline in a protected stance, a player (an entity
    // with a message block) stands side-on to it.
    if (away && target == kPhyFaceTargetBasket && e->messages && (flags & kFlagFacingAwayTurn))
        wanted += kQuarterTurn;
    const int32_t facing = Anim_GetFacing(e);
    const int32_t limit = ZkMath_TruncToInt(g_SimFrameDt * kPhyFacingTurnRate);
    int32_t turn = ZkMath_Signed16(wanted - facing);
    if (limit <= 0)
        turn = 0;
    else if (turn > limit)
        turn = limit;
    else if (turn < -limit)
        turn = -limit;
    Anim_SetFacing(e, facing + turn);
    return false;
}

// The body moves so that the pinned foot stays on the move's pivot point.
void PinToPivot(SimEntity* e)
{
    const MoveState* m = e->move;
    if (!m || (m->stateFlags & kFlagShotLock))
        return;
    const int joint = Phy_GetPivotJoint(m);
    if (joint < 0)
        return;
    const float* at = JointPosition(e, joint);
    float d[3];
    for (int k = 0; k < 3; ++k)
        d[k] = m->pivotPoint[k] - at[k];
    if (!(d[0] * d[0] + d[1] * d[1] + d[2] * d[2] > kPinTolerance * kPinTolerance))
        return;
    if (Mvs_IsShooting(m))
        d[1] = 0.0f;
    for (int k = 0; k < 3; ++k)
        e->body->position[k] += d[k];
}

void RecordVelocity(PhysBody* b)
{
    for (int k = 0; k < 3; ++k)
        b->velocityHistory[b->velocityHistoryIndex][k] = b->velocity[k];
    b->velocityHistoryIndex = (b->velocityHistoryIndex + 1) % kPhyVelocityHistory;
    if (b->velocityHistoryCount < kPhyVelocityHistory)
        ++b->velocityHistoryCount;
}

// The animation the body follows: none while the animation carries the ball
// on a track of its own.
void FollowAnimation(SimEntity* e)
{
    PhysBody* b = e->body;
    const AnimRef ref = CurrentAnim(e);
    const int32_t id = AnimId(ref);
    if (b->recordedAnim != id) {
        const KAnimHeader* h = ref ? KAnim_GetHeader(ref, 1) : nullptr;
        b->recordedAnim = h && h->extraTrackCount && h->extraTrack ? 0 : id;
    }
    if (!(e->anim && (e->anim->properties & kAnimPropertyHold)))
        b->committedAnim = b->recordedAnim;
}

void UpdatePlayerBody(SimPlayer* p)
{
    SimEntity* e = &p->ent;
    PhysBody* b = e->body;
    FollowAnimation(e);
    DeriveVelocity(b);
    ZkMatrix world;
    Phy_GetWorldMatrix(b, &world);
    if (ServeFacingRequest(p))
        return;
    if (!e->joints)
        return;
    PoseWithWorld(e, p->record, world);
    Col_PoseBodyShapes(e);
    PinToPivot(e);
    const float stride = Phy_GetStride(e);
    b->stridePhase[1] = stride - b->stridePhase[0];
    b->stridePhase[0] = stride;
    RecordVelocity(b);
}

// A referee faces the ball where it is, or the attacked baseline, at once.
void ServeRefereeFacing(SimReferee* r)
{
    SimEntity* e = &r->ent;
    if (!e->control || (e->control->inputFlags & kPhyFaceModeMask) != kPhyFaceToward)
        return;
    float at[3] = {0.0f, 0.0f, 0.0f};
    switch (e->control->inputFlags & kPhyFaceTargetMask) {
    case kPhyFaceTargetBall:
        if (!g_SimBall || !g_SimBall->physics)
            return;
        at[0] = g_SimBall->physics->position[0];
        at[2] = g_SimBall->physics->position[2];
        break;
    case kPhyFaceTargetBasket:
        at[2] = float(Phy_GetAttackedDirection(e)) * kBaselineZ;
        break;
    default:
        return;
    }
    Anim_SetFacing(e, WantedAngle(e->body, at, false));
}

// The root height, the velocity and the world matrix every body step begins with.
bool BeginSideBody(SimEntity* e, ZkMatrix* world)
{
    if (!e->body)
        return false;
    ApplyRootHeight(e);
    DeriveVelocity(e->body);
    Phy_GetWorldMatrix(e->body, world);
    return true;
}

// The skeleton of a referee, coach or cheerleader: its model's size and pose,
// chosen by the entity's number, team or index. False without joints.
using ModelScale = void (*)(int which, ZkMatrix* matrix);
using ModelPose = void (*)(int which, const ZkMatrix* pose, ZkMatrix* joints);
bool PoseSideBody(SimEntity* e, int which, const ZkMatrix& world, ModelScale scale, ModelPose pose)
{
    if (!e->joints)
        return false;
    ZkMatrix root = world;
    JointRotations(e);
    scale(which, &root);
    pose(which, &root, e->joints);
    return true;
}

// A referee's pose in a tick no frame shows: what it is built from, the
// joints built so far. Only his head, a foot he pivots on, a hand holding
// the ball and the spheres a loose ball may touch are read then; each is
// built when first read (Phy_BuildJointsRead), from the inputs of the tick
// that posed him, in the whole pose's operations.
struct DeferredPose {
    SimEntity* entity;          // null: the entry is free
    uint32_t built;             // the joints built
    int32_t posed;              // 1 with the animation's pose, 0 the identity
    ZkMatrix root;
    AnimQuat pose[kSimJointCount];
};
constexpr int kDeferredPoses = 4;   // the referees
DeferredPose s_deferred[kDeferredPoses];

DeferredPose* FindDeferred(const SimEntity* e)
{
    for (DeferredPose& d : s_deferred)
        if (d.entity == e)
            return &d;
    return nullptr;
}

void DropDeferred(const SimEntity* e)
{
    if (DeferredPose* d = FindDeferred(e))
        d->entity = nullptr;
}

// Leaves the referee's skeleton to its readers; false when there is no room
// (he is posed whole).
bool DeferRefereePose(SimEntity* e, int number, const ZkMatrix& world)
{
    DeferredPose* d = FindDeferred(e);
    if (!d)
        d = FindDeferred(nullptr);
    if (!d)
        return false;
    d->entity = e;
    d->built = 0;
    d->root = world;
    Model_ScaleRefereeMatrix(number, &d->root);
    const AnimQuat* pose = e->anim && e->anim->pose ? e->anim->pose.Get() : nullptr;
    d->posed = pose != nullptr;
    if (pose)
        std::memcpy(d->pose, pose, sizeof d->pose);
    return true;
}

// Whether the last tick left the coaches and cheerleaders unposed.
bool s_sideFiguresUnposed = false;

// True when this tick's pose of a figure only the drawing reads is left to
// the next drawn frame.
bool UnseenPose()
{
    s_sideFiguresUnposed = g_SimTicksUnseen != 0;
    return s_sideFiguresUnposed;
}

} // namespace

void Phy_ResetLimits(PhysBody* body)
{
    if (body)
        Anim_ResetMotionModifier(&body->motion);
}

void Phy_BuildJointsRead(const SimEntity* entity, uint32_t mask)
{
    DeferredPose* d = entity ? FindDeferred(entity) : nullptr;
    if (!d || !entity->joints)
        return;
    uint32_t wanted = mask & kPhyAllJoints;
    for (int j = kSimJointCount - 1; j > 0; --j)
        if (wanted & (1u << j))
            wanted |= 1u << g_PlayerSkeletonParents[j];
    wanted &= ~d->built;
    if (!wanted)
        return;
    // The rotations as the whole pose turns them into matrices: eight at a
    // time on the wide unit, which gives each the bits a single one gets.
    ZkMatrix rotations[kSimJointCount];
    static constexpr float kIdentity[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    if (d->posed && __builtin_popcount(wanted) >= 8) {
        ZkMath_QuatsToMatrices(rotations[0].m, &d->pose[0].w, kSimJointCount);
    } else {
        for (int j = 0; wanted >> j; ++j)
            if (wanted & (1u << j))
                ZkMath_QuatsToMatrices(rotations[j].m, d->posed ? &d->pose[j].w : kIdentity, 1);
    }
    Model_SetPlayerPoseJoints(&d->root, rotations, entity->joints, wanted);
    d->built |= wanted;
    if (d->built == kPhyAllJoints)
        d->entity = nullptr;
}

bool Phy_GetDeferredRoot(const SimEntity* entity, ZkMatrix* root)
{
    const DeferredPose* d = entity ? FindDeferred(entity) : nullptr;
    if (!d)
        return false;
    if (d->posed)
        for (const AnimQuat& q : d->pose)
            if (!(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z <= 1.0001f))
                return false;
    *root = d->root;
    return true;
}

void Phy_Init()
{
    ZkMem_Set(s_deferred, 0, sizeof s_deferred);
    ZkMem_Set(s_bodies, 0, sizeof s_bodies);
    s_bodyCount = 0;
    s_sideFiguresUnposed = false;
    ZkMem_Set(s_poseMemos, 0, sizeof s_poseMemos);
    s_nextPoseMemo = 0;
    Sim_ForEachEntity(GiveBody);
    Phy_InitBalls();
}

void Phy_SavePreviousTransforms()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        SaveTransform(&p->ent);
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        SaveTransform(&r->ent);
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach)
        SaveTransform(&c->ent);
    for (SimCheerleader* c = g_SimCheerleaderList; c; c = c->nextCheerleader)
        SaveTransform(&c->ent);
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench)
        SaveTransform(&b->ent);
}

void Phy_UpdatePlayerBodies()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->ent.body)
            UpdatePlayerBody(p);
}

// Only the bench players the bench shows and animates.
void Phy_UpdateBenchBodies()
{
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench) {
        if (!(b->flags & kBenchFlagActive) || (b->flags & kBenchFlagSubbed))
            continue;
        ZkMatrix world;
        if (BeginSideBody(&b->ent, &world))
            PoseWithWorld(&b->ent, b->record, world);
    }
}

void Phy_UpdateRefereeBodies()
{
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee) {
        SimEntity* e = &r->ent;
        ZkMatrix world;
        if (!BeginSideBody(e, &world))
            continue;
        ServeRefereeFacing(r);
        if (!e->joints)
            continue;
        // Unseen, only what the game reads of him is built, when it reads it.
        if (g_SimTicksUnseen && DeferRefereePose(e, r->number, world)) {
            Col_DeferBodyShapes(e);
            continue;
        }
        DropDeferred(e);
        if (PoseSideBody(e, r->number, world, Model_ScaleRefereeMatrix, Model_SetRefereePose))
            Col_PoseBodyShapes(e);
    }
}

void Phy_UpdateCoachBodies()
{
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach) {
        ZkMatrix world;
        if (BeginSideBody(&c->ent, &world) && !UnseenPose())
            PoseSideBody(&c->ent, c->teamIndex, world, Arena_ScaleCoachMatrix, Arena_SetCoachPose);
    }
}

void Phy_UpdateCheerleaderBodies()
{
    for (SimCheerleader* c = g_SimCheerleaderList; c; c = c->nextCheerleader) {
        ZkMatrix world;
        if (BeginSideBody(&c->ent, &world) && !UnseenPose())
            PoseSideBody(&c->ent, c->index, world, Cheer_ScaleMatrix, Cheer_SetPose);
    }
}

bool Phy_PoseSideFigures()
{
    if (!s_sideFiguresUnposed)
        return false;
    s_sideFiguresUnposed = false;
    // The animations and bodies stand where the last tick left them.
    auto pose = [](SimEntity* e, int which, ModelScale scale, ModelPose set) {
        Anim_BuildJoints(e->anim);
        ZkMatrix world;
        if (e->body) {
            Phy_GetWorldMatrix(e->body, &world);
            PoseSideBody(e, which, world, scale, set);
        }
    };
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach)
        pose(&c->ent, c->teamIndex, Arena_ScaleCoachMatrix, Arena_SetCoachPose);
    for (SimCheerleader* c = g_SimCheerleaderList; c; c = c->nextCheerleader)
        pose(&c->ent, c->index, Cheer_ScaleMatrix, Cheer_SetPose);
    return true;
}

void Phy_Update()
{
    Phy_UpdatePlayerBodies();
    Phy_UpdateBenchBodies();
    Phy_UpdateRefereeBodies();
    Phy_UpdateCoachBodies();
    Phy_UpdateCheerleaderBodies();
    Phy_UpdateBall(0);
}

void Phy_Shutdown() {}

void Phy_RecordBodyAnim(SimEntity* entity, int clear)
{
    if (entity && entity->body)
        entity->body->recordedAnim = clear ? 0 : AnimId(CurrentAnim(entity));
}

void Phy_GetAnimRootVelocity(const SimEntity* entity, float* out)
{
    out[0] = 0.0f;
    out[1] = 0.0f;
    const AnimState* s = entity ? entity->anim : nullptr;
    const KAnimHeader* h = s ? KAnim_PeekHeader(s->chanA.anim.Get()) : nullptr;
    if (!h)
        return;
    const float x = h->rootDisplacementX;
    const float z = h->rootDisplacementZ;
    const float k = entity->scale * s->chanA.rate;
    out[0] = (x * s->headingCos + z * s->headingSin) * k;
    out[1] = (z * s->headingCos - x * s->headingSin) * k;
}

float Phy_GetStride(const SimEntity* entity)
{
    if (!entity || !entity->joints)
        return 0.0f;
    float v[2];
    Phy_GetAnimRootVelocity(entity, v);
    float vx = v[0];
    float vz = v[1];
    const float lengthSq = vx * vx + vz * vz;
    if (!(lengthSq >= kPhyStrideStillSpeedSq)) {
        const int32_t f = Anim_GetFacing(entity);
        vx = ZkMath_Sin(f);
        vz = ZkMath_Cos(f);
    } else {
        const float inv = 1.0f / std::sqrt(lengthSq);
        vx *= inv;
        vz *= inv;
    }
    const float* right = JointPosition(entity, kSimJointFootB);
    const float* left = JointPosition(entity, kSimJointFootA);
    return (right[0] - left[0]) * vx + (right[2] - left[2]) * vz;
}

int Phy_GetPivotJoint(const MoveState* move)
{
    if (!move)
        return -1;
    const uint64_t f = move->stateFlags;
    const bool noPivot = !(f & (kFlagPivotA | kFlagPivotB));
    if ((f & kFlagPivotA) || (noPivot && (f & kFlagPivotHeldA)))
        return kPivotJointA;
    if ((f & kFlagPivotB) || (noPivot && (f & kFlagPivotHeldB)))
        return kPivotJointB;
    return -1;
}

void Phy_GetWorldMatrix(const PhysBody* body, ZkMatrix* out)
{
    ZkMath_MatrixSetRotateY(out->m, body->facing);
    for (int k = 0; k < 3; ++k)
        out->m[12 + k] = body->position[k];
}

void Phy_PosePlayer(SimEntity* entity, const PlayerRecord* model)
{
    if (!entity || !entity->body)
        return;
    ZkMatrix world;
    Phy_GetWorldMatrix(entity->body, &world);
    PoseWithWorld(entity, model, world);
}
