#include "Game/physics/Collision.h"

#include <cmath>
#include <initializer_list>

#include "Game/anim/AnimServices.h"
#include "Game/audio/AudioServices.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkprofiler.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/physics/CollisionInternal.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

using namespace col;

namespace {

// The players' and referees' template: pelvis and legs (rows 1-11; joints 3
// and 7 are the feet), chest, head, then one arm and the other. The hands
// are 10 inches across in radius so that a hand reaches the ball early.
JointSphere s_playerSpheres[kColPlayerSpheres] = {
    {0, -0.493f, 8.0134f, -1.9471f, 17.4799f},
    {1, 3.9944f, -20.8875f, 3.5859f, 14.4799f},
    {2, -0.2187f, 4.9106f, -1.0707f, 12.4798f},
    {2, 5.5531f, -16.7341f, -6.2403f, 10.4798f},
    {3, 0.0f, 0.8715f, 0.0f, 10.4799f},
    {4, 0.0f, 0.0f, 0.0f, 8.4798f},
    {5, -3.9944f, -20.8875f, 3.5859f, 14.4799f},
    {6, 0.2187f, 4.9106f, -1.0707f, 12.4798f},
    {6, -5.5531f, -16.7341f, -6.2403f, 10.4798f},
    {7, 0.0f, 0.8715f, 0.0f, 10.4799f},
    {8, 0.0f, 0.0f, 0.0f, 8.4798f},
    {11, 0.7318f, 12.416f, 0.8715f, 18.4799f},
    {14, -0.0597f, 8.3221f, 2.8438f, 12.4799f},
    {23, 0.0f, 0.0f, 0.0f, 9.4798f},
    {23, 14.6174f, -0.0498f, -2.6744f, 9.4798f},
    {25, -4.1138f, 0.0f, -0.3185f, 9.4798f},
    {25, 13.1978f, 0.0f, -0.5177f, 8.4798f},
    {26, 19.2009f, -1.6549f, -0.0096f, 25.4f},
    {16, 0.0f, 0.0f, 0.0f, 9.4798f},
    {16, -14.6174f, -0.0498f, -2.6744f, 9.4798f},
    {18, 4.1138f, 0.0f, -0.3185f, 9.4798f},
    {18, -13.1978f, 0.0f, -0.5177f, 8.4798f},
    {19, -19.2009f, -1.6549f, -0.0096f, 25.4f},
};

ColBody s_bodies[kColBodyCount];
// The bodies of the pool whose spheres wait for a reader.
bool s_shapesDeferred[kColBodyCount];
ColShapeSet s_shapeSets[kColBodyCount];
ColSphere s_spheres[kColBodyCount][kColPlayerSpheres];
int s_bodyCount = 0;

int (*s_log)(const char* format, ...) = Game_DebugPrintf;

// The animations whose start gives the hand points, in table order.
constexpr int32_t kHandPointAnims[kColHandPointCount] = {654, 1558, 1266, 1651, 1944, 1652, 1267,
                                                         1559, 450,  449,  2512, 2511, 1701, 1702};

// The spin moves' animations.
constexpr int32_t kSpinAnims[] = {239, 238, 538, 537, 974, 1048, 1050, 1272, 1273, 1305, 1306, 2341, 2343};
constexpr int32_t kTakeChargeAnim = 1157;

void GiveBody(SimEntity* e)
{
    if (!e || s_bodyCount >= kColBodyCount)
        return;
    const int i = s_bodyCount++;
    ColBody* b = &s_bodies[i];
    ColShapeSet* set = &s_shapeSets[i];
    set->count = 0;
    set->spheres = s_spheres[i];
    b->descriptor = nullptr;
    b->ballContactEnabled = 1;
    b->shapeSet = set;
    b->flags = 0;
    b->previousFlags = 0;
    b->contactTime = g_SimTime;
    b->looseBall.count = 0;
    b->heldBall.count = 0;
    b->reachCount = 0;
    b->reachClock = 0.0f;
    b->entity = e;
    e->collision = b;
}

void SetDescs(SimEntity* e)
{
    if (e && e->collision)
        e->collision->descriptor = &g_PlayerColDesc;
}

bool IsSpinAnim(int32_t id)
{
    for (int32_t s : kSpinAnims)
        if (s == id)
            return true;
    return false;
}

// The user and automatic crossovers: a standing crossover with its animation
// chosen is a mover while it travels, a dribble move otherwise.
bool CrossoverKind(const SimEntity* p, ColKind* out)
{
    if (!Mvs_IsCrossoverMove(p))
        return false;
    if (Mvs_HasCrossoverAnim(p))
        *out = IsMoving(p) ? COL_KIND_MOVER : COL_KIND_DRIBBLE_MOVE;
    else
        *out = Mvs_GetCrossoverAutoFlag(p) ? COL_KIND_HOLDER : COL_KIND_DRIBBLE_MOVE;
    return true;
}

} // namespace

// The game's own events and feedback behind the calls table.
namespace {

void PlayersBumped(SimEntity* a, SimEntity* b) { EVT_PlayerCollision(AsPlayer(a), AsPlayer(b)); }
void ChargingFoul(SimEntity* defender, SimEntity* charger) { EVT_ChargingFoul(AsPlayer(defender), AsPlayer(charger)); }
void BallTouched(SimBall*, SimEntity* entity, uint32_t) { EVT_BallTouched(entity); }
void BallToReferee(SimBall* ball, SimEntity* referee) { EVT_GiveBallOnContact(ball, referee); }
void BallDeflected(SimBall*, SimEntity* entity) { EVT_BallDeflected(entity, entity); }
void Goaltending(SimEntity* offender, SimEntity* shooter) { EVT_Goaltending(AsPlayer(offender), AsPlayer(shooter)); }
void Rumble(SimEntity* entity) { Con_RumbleHeavy(entity->control); }
void Grunt(SimEntity* entity) { Snd_PlayGruntEffortRandomA(entity); }

} // namespace

const ColCalls g_ColGameCalls = {
    Mvs_StartCollisionHit, Mvs_StartCollisionShove, Mvs_StartCollisionReaction, Mvs_StartDribbleStumble,
    Mvs_OnPostContact,     PlayersBumped,           ChargingFoul,               BallTouched,
    BallToReferee,         BallDeflected,           Goaltending,                Rumble,
    Grunt,
};
ColCalls g_ColCalls = g_ColGameCalls;

const ColBodyDesc g_PlayerColDesc = {kColPlayerSpheres, s_playerSpheres};

ColHandPoint g_ColHandPoints[kColHandPointCount];

// Every pair is tested on the joint spheres but (2, 12), (3, 12), (4, 4),
// (5, 10), (6, 6), (6, 12) and (7, 7), which the cylinders and reach shapes
// decide alone. Rows the lower kind; below the diagonal unused.
const uint8_t g_ColJointTestPairs[kColKindCount][kColKindCount] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1},
    {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1},
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1},
    {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
};

namespace col {

int32_t CurrentAnimId(const SimEntity* e)
{
    const int32_t n = KAnim_GetNumber(CurrentAnim(e));
    return n > 0 ? n : 0;
}

int32_t BearingTo(const float* from, const float* to)
{
    return ZkMath_ATan2Angle(to[0] - from[0], to[2] - from[2]) & 0xFFFF;
}

void AttackedBasket(const SimEntity* e, float* out, float height)
{
    out[0] = 0.0f;
    out[1] = height;
    out[2] = float(Phy_GetAttackedDirection(e)) * kBasketZ;
}

void RumbleHeavy(SimEntity* e)
{
    if (e && Calls().rumbleHeavy)
        Calls().rumbleHeavy(e);
}

} // namespace col

// ---------------------------------------------------------------------------
// Bodies

void Col_Init()
{
    Hur_ClearContactMemo();
    ZkMem_Set(s_bodies, 0, sizeof s_bodies);
    ZkMem_Set(s_shapeSets, 0, sizeof s_shapeSets);
    ZkMem_Set(s_shapesDeferred, 0, sizeof s_shapesDeferred);
    s_bodyCount = 0;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        GiveBody(&p->ent);
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        GiveBody(&r->ent);
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach)
        GiveBody(&c->ent);
    for (SimCheerleader* c = g_SimCheerleaderList; c; c = c->nextCheerleader)
        GiveBody(&c->ent);
    // Bench players have no body: only the court's entities collide.
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench)
        b->ent.collision = nullptr;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        SetDescs(&p->ent);
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        SetDescs(&r->ent);
    Col_PrepareHandPoints();
}

void Col_Shutdown() {}

namespace {

int PoolIndex(const ColBody* b)
{
    return b >= s_bodies && b < s_bodies + kColBodyCount ? int(b - s_bodies) : -1;
}

} // namespace

void Col_PoseBodyShapes(SimEntity* entity)
{
    ColBody* b = entity ? entity->collision : nullptr;
    if (!b || !b->descriptor || !b->shapeSet || !entity->joints)
        return;
    const int i = PoolIndex(b);
    if (i >= 0)
        s_shapesDeferred[i] = false;
    Phy_BuildJointsRead(entity, kPhyAllJoints);
    Anim_TransformJointSpheres(b->descriptor, entity->joints, b->shapeSet, &b->bounds, entity->scale);
}

void Col_DeferBodyShapes(SimEntity* entity)
{
    const int i = entity ? PoolIndex(entity->collision) : -1;
    if (i < 0) {
        Col_PoseBodyShapes(entity);
        return;
    }
    s_shapesDeferred[i] = true;
}

namespace {

// How far from the root any sphere of a set can reach, in the skeleton's own
// frame (its bones, its offset, its radius in units of the entity's scale),
// with room to spare: a rotation of at most unit length moves a joint no
// farther from its parent than its bone.
struct SphereReach {
    float bones;    // cm before the root matrix
    float radius;   // cm before the entity's scale
};

SphereReach ReachOf(const JointSphereSet* set)
{
    SphereReach r = {0.0f, 0.0f};
    const JointSphere* spheres = set && set->spheres ? set->spheres.Get() : nullptr;
    for (uint32_t i = 0; spheres && i < set->count; ++i) {
        const JointSphere& s = spheres[i];
        float bones = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
        for (int j = s.joint < uint32_t(kPlayerJointCount) ? int(s.joint) : 0; j != 0; j = g_PlayerSkeletonParents[j]) {
            const float* o = g_PlayerBoneOffsets[j];
            bones += std::sqrt(o[0] * o[0] + o[1] * o[1] + o[2] * o[2]);
        }
        r.bones = std::fmax(r.bones, bones);
        r.radius = std::fmax(r.radius, std::fabs(s.r));
    }
    r.bones *= 2.0f;
    r.radius *= 2.0f;
    return r;
}

// True when the ball is surely beyond every sphere of a body whose pose is
// still left to its readers: the spheres need not be posed to know none
// touches it.
bool SurelyOutOfReach(const ColBody* body, const float* ball)
{
    ZkMatrix root;
    const SimEntity* e = body->entity;
    if (!e || !body->descriptor || !Phy_GetDeferredRoot(e, &root))
        return false;
    static const JointSphereSet* known = nullptr;
    static SphereReach reach = {0.0f, 0.0f};
    if (known != body->descriptor.Get()) {
        known = body->descriptor.Get();
        reach = ReachOf(known);
    }
    float norm = 0.0f;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            norm += root.m[4 * row + col] * root.m[4 * row + col];
    const float limit = std::sqrt(norm) * reach.bones + std::fabs(e->scale) * reach.radius + std::fabs(ball[3]);
    const float dx = ball[0] - root.m[12];
    const float dz = ball[2] - root.m[14];
    return dx * dx + dz * dz > limit * limit;   // false for anything not finite
}

} // namespace

void Col_BuildDeferredShapes(const ColBody* body)
{
    const int i = PoolIndex(body);
    if (i >= 0 && s_shapesDeferred[i])
        Col_PoseBodyShapes(s_bodies[i].entity);
}

void Col_SetLogFunction(int (*log)(const char* format, ...)) { s_log = log; }

void Col_AddContactCallback(ColBody* body, ColContactFn function, uint32_t jointMask, int list)
{
    if (!body || !function)
        return;
    ColCallbackList& l = list ? body->heldBall : body->looseBall;
    // Four entries a frame are all a list holds (the collision section's own
    // and three claims): a fifth would overrun it.
    if (l.count < 0 || l.count >= kColCallbacksPerList) {
        if (s_log)
            s_log("WARNING: contact list %d of a body is full, callback dropped\n", list ? 1 : 0);
        return;
    }
    l.masks[l.count] = jointMask;
    l.functions[l.count] = function;
    ++l.count;
}

void Col_RunContactCallback(ColBody* body, uint32_t contactMask, SimEntity* entity, SimBall* ball, float* scratch,
                            int list)
{
    if (!body)
        return;
    ColCallbackList& l = list ? body->heldBall : body->looseBall;
    if (l.count <= 0 || l.count > kColCallbacksPerList) {
        l.count = 0;
        return;
    }
    --l.count;
    ColContactFunction* fn = l.functions[l.count];
    if ((l.masks[l.count] & contactMask) && fn)
        fn(entity, ball, contactMask, scratch);
}

uint32_t Col_GetBallContactJoints(const ColBody* body, const float* ballSphere)
{
    if (!body || !ballSphere || !body->shapeSet)
        return 0;
    const int i = PoolIndex(body);
    if (i >= 0 && s_shapesDeferred[i]) {
        if (SurelyOutOfReach(body, ballSphere))
            return 0;
        Col_PoseBodyShapes(s_bodies[i].entity);
    }
    const float r = ballSphere[3];
    const JointSphereBounds& b = body->bounds;
    if (ballSphere[0] + r < b.minX || ballSphere[0] - r > b.maxX || ballSphere[2] + r < b.minZ ||
        ballSphere[2] - r > b.maxZ)
        return 0;
    return Anim_JointSpheresTouchSphere(body->shapeSet, ballSphere);
}

// ---------------------------------------------------------------------------
// Kinds

ColKind Col_GetPlayerKind(const SimEntity* p)
{
    const uint32_t a = AnimFlags(p);
    if (a & kAnimReaction)
        return COL_KIND_REACTING;
    if (IsSpinAnim(CurrentAnimId(p)))
        return COL_KIND_SPIN;
    if (Mvs_IsSecuringBall(p))
        return COL_KIND_SECURING;
    if (a & (AnimBit(12) | AnimBit(13) | AnimBit(14) | AnimBit(15) | AnimBit(29)))
        return COL_KIND_SHOOTER;
    if (((a & AnimBit(17)) && !(a & kAnimMoving)) || (a & (AnimBit(19) | AnimBit(21) | AnimBit(28))) ||
        HasMove(p, 14))
        return COL_KIND_JUMPER;
    if (Mvs_IsHeldByScreen(p) || Mvs_IsSettingScreen(p) ||
        (UnderController(p) && (p->control->inputFlags & (1u << 7))))
        return COL_KIND_SCREEN;
    if (HasMove(p, 16) || Mvs_IsLiveDropStep(p))
        return Mvs_IsDefendingPost(p) ? COL_KIND_PLANTED : COL_KIND_POSTUP;
    if (Mvs_IsAlleyOopFinish(p) || (p->ai && Bhv_IsReceivingPass(p->ai)) || (a & AnimBit(11)))
        return COL_KIND_RECEIVER;
    ColKind crossover;
    if (CrossoverKind(p, &crossover))
        return crossover;
    if (HoldsBall(p)) {
        if (a & kAnimMoving)
            return COL_KIND_DRIBBLER;
        return p->move && g_SimTime < p->move->deadline ? COL_KIND_DRIBBLE_MOVE : COL_KIND_HOLDER;
    }
    if ((a & AnimBit(26)) || Mvs_IsDefendingPost(p))
        return COL_KIND_PLANTED;
    if (a & kAnimMoving)
        return (a & AnimBit(16)) || CurrentAnimId(p) == kTakeChargeAnim ? COL_KIND_PLANTED : COL_KIND_MOVER;
    return COL_KIND_OFFBALL;
}

int Col_PairUsesJointTest(int kindA, int kindB)
{
    const int lo = kindA < kindB ? kindA : kindB;
    const int hi = kindA < kindB ? kindB : kindA;
    if (lo < 1 || hi > kColKindCount)
        return 0;
    return g_ColJointTestPairs[lo - 1][hi - 1];
}

int Col_GetPriority(const SimEntity* p)
{
    const uint32_t a = AnimFlags(p);
    if ((a & (AnimBit(13) | AnimBit(14) | AnimBit(15) | AnimBit(29))) || Mvs_IsAlleyOopFinish(p))
        return HoldsBall(p) ? 9 : 10;
    if (((a & AnimBit(17)) && !(a & kAnimMoving)) || (a & (AnimBit(19) | AnimBit(21) | AnimBit(28))) ||
        HasMove(p, 14))
        return 20;
    if (HasMove(p, 16))
        return 30;
    if (HoldsBall(p))
        return 40;
    if (a & kAnimMoving)
        return g_OffenseTeam && TeamOf(p) == g_OffenseTeam ? 48 : 49;
    return 50;
}

// ---------------------------------------------------------------------------
// Shapes

void Col_TurnByFacing(float* outX, float* outZ, float x, float z, int32_t facing)
{
    const float s = ZkMath_Sin(facing);
    const float c = ZkMath_Cos(facing);
    *outX = x * c + z * s;
    *outZ = z * c - x * s;
}

void Col_GetBodyCylinder(float* outCentre, float* outOffset, float* outRadius, const SimEntity* player)
{
    const AiRecord* ai = player ? player->ai : nullptr;
    float offset[3] = {0.0f, 0.0f, 0.0f};
    if (ai) {
        Col_TurnByFacing(&offset[0], &offset[2], ai->bodyOffset[0], ai->bodyOffset[2], Facing(player));
        offset[1] = ai->bodyOffset[1];
    }
    if (outOffset)
        for (int k = 0; k < 3; ++k)
            outOffset[k] = offset[k];
    if (outCentre) {
        const float* p = Sim_GetEntityPosition(player);
        for (int k = 0; k < 3; ++k)
            outCentre[k] = p[k] + offset[k];
    }
    if (outRadius)
        *outRadius = ai ? ai->bodyRadius : 0.0f;
}

void Col_BuildReachShape(ColReachShape* out, const SimEntity* player)
{
    if (!out)
        return;
    ZkMem_Set(out, 0, sizeof *out);
    const AiRecord* ai = player ? player->ai : nullptr;
    if (!ai)
        return;
    const int32_t h = Facing(player);
    const float* p = Sim_GetEntityPosition(player);
    float bx, bz;
    Col_TurnByFacing(&bx, &bz, ai->footCentre[0], ai->footCentre[2], h);
    bx += p[0];
    bz += p[2];
    const AiCapsule& c = ai->capsule;
    auto place = [&](float* outX, float* outZ, float x, float z) {
        Col_TurnByFacing(outX, outZ, x, z, h);
        *outX += bx;
        *outZ += bz;
    };
    place(&out->disc1[0], &out->disc1[1], c.endA[0], c.endA[1]);
    place(&out->disc2[0], &out->disc2[1], c.endB[0], c.endB[1]);
    out->radius = c.radius;
    // Segments are {x0, x1, z0, z1}: ends (x0, z0) and (x1, z1).
    place(&out->seg1[0], &out->seg1[2], c.front[0], c.front[2]);
    place(&out->seg1[1], &out->seg1[3], c.front[1], c.front[3]);
    place(&out->seg2[0], &out->seg2[2], c.back[0], c.back[2]);
    place(&out->seg2[1], &out->seg2[3], c.back[1], c.back[3]);
}

void Col_MoveReachShape(ColReachShape* shape, float dx, float dz)
{
    if (!shape)
        return;
    shape->disc1[0] += dx;
    shape->disc1[1] += dz;
    shape->disc2[0] += dx;
    shape->disc2[1] += dz;
    for (float* seg : {shape->seg1, shape->seg2}) {
        seg[0] += dx;
        seg[1] += dx;
        seg[2] += dz;
        seg[3] += dz;
    }
}

// ---------------------------------------------------------------------------
// Movement

int Col_IsPlayerBlocked(const SimEntity* player)
{
    const AiRecord* ai = player ? player->ai : nullptr;
    return ai && ai->movementMean < 0.25f ? 1 : 0;
}

void Col_SnapshotMovement(ColMovementRecord* records, int first)
{
    if (!records)
        return;
    int i = 0;
    for (SimPlayer* p = g_SimPlayerList; p && i < kSimMaxPlayers; p = p->nextPlayer, ++i) {
        ColMovementRecord& r = records[i];
        const PhysBody* b = p->ent.body;
        float d[3] = {0.0f, 0.0f, 0.0f};
        if (b)
            for (int k = 0; k < 3; ++k)
                d[k] = b->position[k] - b->previous.position[k];
        if (first) {
            for (int k = 0; k < 3; ++k)
                r.before[k] = d[k];
            r.lengthBefore = std::sqrt(d[0] * d[0] + d[2] * d[2]);
        } else {
            for (int k = 0; k < 3; ++k)
                r.after[k] = d[k];
            r.keptLength = r.lengthBefore > 0.0f ? (d[0] * r.before[0] + d[2] * r.before[2]) / r.lengthBefore : 0.0f;
        }
    }
}

void Col_UpdateBlockedRatio(const ColMovementRecord* records)
{
    constexpr int kRing = int(sizeof(AiRecord::movement) / sizeof(AiRecord::movement[0]));
    if (!records)
        return;
    int i = 0;
    for (SimPlayer* p = g_SimPlayerList; p && i < kSimMaxPlayers; p = p->nextPlayer, ++i) {
        AiRecord* ai = p->ent.ai;
        if (!ai)
            continue;
        const ColMovementRecord& r = records[i];
        if (ai->movementIndex < 0 || ai->movementIndex >= kRing)
            ai->movementIndex = 0;
        AiMovementSample& s = ai->movement[ai->movementIndex];
        ai->movementSum -= s.achievedRatio;
        s.desiredHeading = uint32_t(DesiredHeadingWord(&p->ent));
        s.desiredSpeed = DesiredSpeed(&p->ent);
        float kept = 1.0f;
        // Only a locomotion animation's movement can be held back.
        if (HasAnim(&p->ent, kAnimRunningAny) && r.lengthBefore != 0.0f) {
            kept = std::fabs(r.keptLength / r.lengthBefore);
            if (kept > 1.0f)
                kept = 1.0f;
        }
        s.achievedRatio = kept;
        ai->movementSum += kept;
        ai->movementMean = ai->movementSum * (1.0f / float(kRing));
        ai->movementIndex = (ai->movementIndex + 1) % kRing;
    }
}

float Col_UpdateMotionPoint(float* out, const SimEntity* player)
{
    float m[3] = {0.0f, 0.0f, 0.0f};
    if (player && player->body) {
        m[0] = player->body->velocity[0];
        m[2] = player->body->velocity[2];
    }
    if (player && player->ai) {
        float x, z;
        Col_TurnByFacing(&x, &z, player->ai->probeOffset[0], player->ai->probeOffset[2], Facing(player));
        m[0] += x;
        m[2] += z;
    }
    if (out)
        for (int k = 0; k < 3; ++k)
            out[k] = m[k];
    return std::sqrt(m[0] * m[0] + m[2] * m[2]);
}

// ---------------------------------------------------------------------------
// Hand points

void Col_PrepareHandPoints() { Col_ComputeHandPoints(); }

void Col_ComputeHandPoints()
{
    for (int i = 0; i < kColHandPointCount; ++i) {
        ColHandPoint& h = g_ColHandPoints[i];
        h.anim = Anim_Ref(kHandPointAnims[i]);
        float j26[3], j19[3], other[3];
        Anim_GetJointPosition(h.anim, 26, j26, 0.0f);
        Anim_GetJointPosition(h.anim, 19, j19, 0.0f);
        // The higher hand: the midpoint of its wrist and forearm.
        const bool left = j26[1] > j19[1];
        Anim_GetJointPosition(h.anim, left ? 25 : 18, other, 0.0f);
        const float* wrist = left ? j26 : j19;
        for (int k = 0; k < 3; ++k)
            h.point[k] = (wrist[k] + other[k]) * 0.5f;
    }
}
