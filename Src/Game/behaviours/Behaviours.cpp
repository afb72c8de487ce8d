// The behaviour families the rest of the game already calls, each under its
// own name, with the least each does until its behaviours are built: most
// start nothing and answer no, the walkers put the body straight on its way.
#include "Game/behaviours/Behaviours.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/LooseBall.h"
#include "Game/behaviours/ReboundPositioning.h"
#include "Game/behaviours/StandingDribbleMoves.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassMoves.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

int32_t s_benchState = 0;
// The bench behaviours' constants.
int32_t s_benchTuning[7] = {};

// Asks for the next frame whatever the entity's phase.
void RunNextFrame(SimEntity* e)
{
    if (e && e->ai)
        e->ai->flags |= kAiFlagRunNextFrame;
}

} // namespace

// ---------------------------------------------------------------------------
// Defender assignments and the ball handler

// ---------------------------------------------------------------------------
// The game's other callers

void Bhv_ResetForScene(SimEntity* entity)
{
    if (!entity)
        return;
    Bhv_Clear(entity);
    if (entity->control)
        entity->control->controlFlags &= ~((1u << 1) | (1u << 10) | (1u << 11));
}

void Bhv_ResetBenchState() { s_benchState = 0; }

void Bhv_InitBenchTuning()
{
    const int32_t tuning[7] = {11, 5, 4, 15, 15, 3, 5};
    ZkMem_Copy(s_benchTuning, tuning, sizeof s_benchTuning);
}

void Bhv_InitDribbleMoveTimes() {}

void Bhv_HandBallToReferee(SimReferee* referee)
{
    if (!referee || !g_SimBall)
        return;
    if (g_SimBall->holder)
        Sim_DetachBall(g_SimBall, kBallStateDead);
    Sim_GiveBall(g_SimBall, &referee->ent);
}

// ---------------------------------------------------------------------------
// Walking, jogging and steering. Until moves drive the bodies, these put the
// body straight on its way at the pace of the gait, and run every frame to do
// so (AI flag 0x2).

namespace {

constexpr float kWalkSpeed = 150.0f;      // cm/s
constexpr float kJogSpeed = 320.0f;
constexpr float kSlowDownDistance = 60.0f;
constexpr float kMinWalkSpeed = 30.0f;
constexpr float kPlayerAtSpot = 30.48f;

// Moves the entity toward (x, z) by one frame at the speed; 1 once there.
int StepToward(SimEntity* e, float x, float z, float speed, bool slowNear)
{
    if (!e || !e->body)
        return 1;
    const float dx = x - e->body->position[0];
    const float dz = z - e->body->position[2];
    const float dist = std::sqrt(dx * dx + dz * dz);
    if (slowNear && dist < kSlowDownDistance)
        speed = std::fmax(kMinWalkSpeed, speed * dist / kSlowDownDistance);
    const float step = speed * g_SimFrameDt;
    if (dist <= step || dist < 0.1f) {
        Anim_SetEntityPosition(e, x, z);
        return 1;
    }
    Anim_SetFacing(e, ZkMath_ATan2Angle(dx, dz));
    Anim_SetEntityPosition(e, e->body->position[0] + dx / dist * step, e->body->position[2] + dz / dist * step);
    RunNextFrame(e);
    return 0;
}

uint32_t Arrived(int done) { return done ? kBhvPop : 0; }

// Data: word 0 the flags (2: go for the loose ball), words 1-3 the spot.
uint32_t MoveToSpotUpdate(SimEntity* e, BhvWord* data)
{
    // In live play an on-court player is moved by his moves, never put on
    // his way: he chases the ball as any loose ball is chased, and steers to
    // a spot. (The shoot-around's rebounder still fetches it straight.)
    if (e->type == kSimEntityPlayer && e->control && g_SimGameState == kGameStateLive) {
        if (data[0].u & 2u) {
            if (g_SimBall && !g_SimBall->holder)
                Bhv_StartChaseLooseBall(e, kChaseCoordinate | kChaseTakeOver);
            return kBhvPop;
        }
        const float spot[3] = {data[1].f, data[2].f, data[3].f};
        if (Sim_GetDistToPoint(e, spot) < kPlayerAtSpot)
            return kBhvPop;
        Bhv_SteerArriveAtPoint(e, spot, 1.0f);
        RunNextFrame(e);
        return 0;
    }
    // Going for the ball: its spot is wherever the ball lies.
    if ((data[0].u & 2u) && g_SimBall && g_SimBall->physics) {
        if (g_SimBall->holder)
            return kBhvPop;
        if (!StepToward(e, g_SimBall->physics->position[0], g_SimBall->physics->position[2], kJogSpeed, false))
            return 0;
        if (e->type == kSimEntityPlayer)
            Sim_AttachBall(g_SimBall, reinterpret_cast<SimPlayer*>(e));
        return kBhvPop;
    }
    return Arrived(StepToward(e, data[1].f, data[3].f, kJogSpeed, true));
}

} // namespace

const BehaviorDescriptor g_BhvCoachMoveToSpotDesc = {MoveToSpotUpdate, nullptr, 0};

void Bhv_StartMoveToSpot(SimEntity* entity, uint32_t flags, const float* spot)
{
    if (!entity || !entity->ai || Bhv_Find(entity->ai, &g_BhvCoachMoveToSpotDesc))
        return;
    BehaviorStackEntry* e = Bhv_Push(entity, &g_BhvCoachMoveToSpotDesc);
    e->data[0].u = flags;
    // Without a spot he keeps his place.
    const float* at = spot ? spot : entity->body ? entity->body->position : nullptr;
    for (int k = 0; k < 3; ++k)
        e->data[1 + k].f = at ? at[k] : 0.0f;
    RunNextFrame(entity);
}

void Bhv_SteerToward(SimEntity* entity, const float* point, int, float speed)
{
    if (entity && point)
        StepToward(entity, point[0], point[2], kJogSpeed * speed, false);
}

uint32_t Bhv_WalkToSpotUpdate(SimEntity* entity, BhvWord*)
{
    if (!entity || !entity->move)
        return kBhvPop;
    return Arrived(StepToward(entity, entity->move->walkTarget[0], entity->move->walkTarget[1], kWalkSpeed, true));
}

uint32_t Bhv_JogToSpotUpdate(SimEntity* entity, BhvWord*)
{
    if (!entity || !entity->move)
        return kBhvPop;
    return Arrived(StepToward(entity, entity->move->walkTarget[0], entity->move->walkTarget[1], kJogSpeed, false));
}

void Bhv_PostAnimHook(SimEntity*) {}

