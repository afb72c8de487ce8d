#include "Game/behaviours/Behaviours.h"

#include <cmath>

#include "Game/anim/Anim.h"
#include "Game/core/zkmem.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Court.h"
#include "Game/sim/SimTimer.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/UserControl.h"

namespace {

AiRecord s_aiRecords[kSimMaxEntities];
int s_aiCount = 0;
int32_t s_benchState = 0;
// The bench behaviours' constants.
int32_t s_benchTuning[7] = {};

void GiveAiRecord(SimEntity* e)
{
    if (s_aiCount >= kSimMaxEntities)
        return;
    AiRecord* ai = &s_aiRecords[s_aiCount++];
    ai->personalRadius = kBhvDefaultPersonalRadius;
    ai->entity = e;
    e->ai = ai;
}

void UpdateTop(SimEntity* e)
{
    BhvEntry* top = Bhv_GetTop(e);
    if (!top || !top->behavior || !top->behavior->update)
        return;
    const BehaviorDescriptor* b = top->behavior;
    const int depth = e->ai->stackDepth;
    // An update that changed the stack itself has done its own popping.
    if (b->update(e) && e->ai->stackDepth == depth && Bhv_GetTop(e)->behavior == b)
        Bhv_Pop(e);
}

} // namespace

// The AI starts no behaviour yet; only scripted scenes push theirs.
void Bhv_Init()
{
    ZkMem_Set(s_aiRecords, 0, sizeof s_aiRecords);
    s_aiCount = 0;
    Sim_ForEachEntity(GiveAiRecord);
}

// Only the behaviours that scripted scenes push run yet: each entity steps
// the behaviour on top of its stack.
void Bhv_UpdateFrame() { Sim_ForEachEntity(UpdateTop); }
void Bhv_UpdateLookAtTargets() {}
void Bhv_Shutdown() {}

BhvEntry* Bhv_Push(SimEntity* entity, const BehaviorDescriptor* behavior)
{
    if (!entity || !entity->ai || !behavior)
        return nullptr;
    AiRecord* ai = entity->ai;
    if (ai->stackDepth < 0 || ai->stackDepth >= kBhvStackSize)
        return nullptr;
    BhvEntry* e = &ai->stack[ai->stackDepth++];
    *e = BhvEntry{};
    e->behavior = behavior;
    return e;
}

void Bhv_Pop(SimEntity* entity)
{
    if (!entity || !entity->ai || entity->ai->stackDepth <= 0)
        return;
    AiRecord* ai = entity->ai;
    const BehaviorDescriptor* b = ai->stack[--ai->stackDepth].behavior;
    if (b && b->end)
        b->end(entity);
}

BhvEntry* Bhv_GetTop(SimEntity* entity)
{
    if (!entity || !entity->ai || entity->ai->stackDepth <= 0)
        return nullptr;
    return &entity->ai->stack[entity->ai->stackDepth - 1];
}

int Bhv_IsRunning(const SimEntity* entity, const BehaviorDescriptor* behavior)
{
    if (!entity || !entity->ai)
        return 0;
    for (int i = 0; i < entity->ai->stackDepth && i < kBhvStackSize; ++i)
        if (entity->ai->stack[i].behavior == behavior)
            return 1;
    return 0;
}

void Bhv_Clear(SimEntity* entity)
{
    if (!entity || !entity->ai)
        return;
    // An end that pushes again cannot keep the loop going for ever.
    for (int guard = 0; entity->ai->stackDepth > 0 && guard < 4 * kBhvStackSize; ++guard)
        Bhv_Pop(entity);
    entity->ai->stackDepth = 0;
}

void Bhv_ClearAiActionState(SimEntity* entity)
{
    if (entity && entity->ai)
        entity->ai->actionState = 0;
}

void Bhv_ResetForScene(SimEntity* entity)
{
    if (!entity)
        return;
    Bhv_Clear(entity);
    if (entity->control)
        entity->control->controlFlags &= ~((1u << 1) | (1u << 10) | (1u << 11));
}

void Bhv_StartTeamReaction(int, int) {}

void Bhv_ResetBenchState() { s_benchState = 0; }

void Bhv_InitBenchTuning()
{
    const int32_t tuning[7] = {11, 5, 4, 15, 15, 3, 5};
    ZkMem_Copy(s_benchTuning, tuning, sizeof s_benchTuning);
}

void Bhv_InitDribbleMoveTimes() {}

int Bhv_IsDrivingTheLane(const SimEntity*) { return 0; }

void Bhv_StartRefereeSpot(SimEntity*, int, int, SimBall*) {}
void Bhv_StartRefereeFreeThrowSpot(SimEntity*) {}

void Bhv_HandBallToReferee(SimReferee* referee)
{
    if (!referee || !g_SimBall)
        return;
    if (g_SimBall->holder)
        Sim_DetachBall(g_SimBall, kBallStateDead);
    Sim_GiveBall(g_SimBall, &referee->ent);
}

namespace {
int32_t s_stoppage = 0;
int32_t s_stoppageWaitsForBall = 0;
float s_stoppageTimer = 0.0f;
constexpr uint32_t kControlsStoppage = 128;
} // namespace

// Nobody walks off to a restart spot yet: a stoppage is only its flags and
// timer.
void Bhv_BeginStoppage()
{
    s_stoppage = 1;
    s_stoppageWaitsForBall = 0;
    s_stoppageTimer = 0.0f;
}

void Bhv_ReleasePlayersAfterStoppage()
{
    Sim_ClearPlayersControlFlags(kControlsStoppage);
    s_stoppage = 0;
}

void Bhv_EndStoppage() { Bhv_ReleasePlayersAfterStoppage(); }

int Bhv_UpdateStoppageTimer(float dt)
{
    s_stoppageTimer += dt;
    return 1;
}

void Bhv_SetStoppageWaitsForBall() { s_stoppageWaitsForBall = 1; }
int Bhv_IsStoppageActive() { return s_stoppage; }

void Bhv_ResetInboundState() {}
void BHV_RunInbounderMoveToInboundingLocation(SimEntity*) {}
int Bhv_IsPassing(const AiRecord*) { return 0; }
int Bhv_IsReceivingPass(const AiRecord*) { return 0; }
int Bhv_IsAiLaneActionRunning(const SimEntity*) { return 0; }

// Nothing is started yet: no behaviour moves a player.
int Bhv_StartDriveTheLane(SimEntity*, int32_t, int32_t, int32_t) { return 0; }
int Bhv_StartDriveFinish(SimEntity*, int32_t) { return 0; }
int Bhv_StartBallHandlerAiAction(SimEntity*, int32_t) { return 0; }
int Bhv_StartReportedAction(SimEntity*, int) { return 0; }
int Bhv_StartLooseBallChase(SimEntity*, const float*, float) { return 0; }
void Bhv_RequestReaction(AiRecord*, int32_t, int32_t, int32_t, int32_t, float, float, float, float, float) {}
void Bhv_ResetAiRandomTimers(AiRecord*) {}

// Nobody signals, reacts or huddles yet.
void Bhv_StartRefereeSignals(int32_t) {}
void Bhv_StartRefereeSignalsToward(int32_t, int32_t) {}
void Bhv_SetOffendingPlayer(SimEntity*) {}
void Bhv_SetOffendedPlayer(SimEntity*) {}
void Bhv_StartReaction(SimEntity*, int32_t, float) {}
int Bhv_IsInboundInProgress() { return 0; }
SimPlayer* Bhv_GetInbounder() { return nullptr; }
SimPlayer* Bhv_GetDefenderMatchup(const SimPlayer*) { return nullptr; }
void Bhv_ClearInboundHold() {}
void Bhv_StartTimeoutBehaviour(SimTeam*) {}

// ---------------------------------------------------------------------------
// Walking, jogging and steering. Until moves drive the bodies, these put the
// body straight on its way at the pace of the gait.

namespace {

constexpr float kWalkSpeed = 150.0f;      // cm/s
constexpr float kJogSpeed = 320.0f;
constexpr float kSlowDownDistance = 60.0f;
constexpr float kMinWalkSpeed = 30.0f;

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
    return 0;
}

int MoveToSpotUpdate(SimEntity* e)
{
    BhvEntry* top = Bhv_GetTop(e);
    if (!top)
        return 1;
    // Going for the ball: its spot is wherever the ball lies.
    if ((top->flags & 2u) && g_SimBall && g_SimBall->physics) {
        if (g_SimBall->holder)
            return 1;
        if (!StepToward(e, g_SimBall->physics->position[0], g_SimBall->physics->position[2], kJogSpeed, false))
            return 0;
        if (e->type == kSimEntityPlayer)
            Sim_AttachBall(g_SimBall, reinterpret_cast<SimPlayer*>(e));
        return 1;
    }
    return StepToward(e, top->spot[0], top->spot[1], kJogSpeed, true);
}

const BehaviorDescriptor kMoveToSpot = {MoveToSpotUpdate, nullptr, 0};

// The ball reaches the receiver at once: there is no flight yet.
int PassUpdate(SimEntity* e)
{
    BhvEntry* top = Bhv_GetTop(e);
    if (!top || !g_SimBall || g_SimBall->holder != e)
        return 1;
    SimEntity* receiver = top->target;
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    if (receiver && receiver->type == kSimEntityPlayer)
        Sim_AttachBall(g_SimBall, reinterpret_cast<SimPlayer*>(receiver));
    else if (receiver)
        Sim_GiveBall(g_SimBall, receiver);
    return 1;
}

const BehaviorDescriptor kPassToPlayer = {PassUpdate, nullptr, 0};

} // namespace

void Bhv_StartMoveToSpot(SimEntity* entity, uint32_t flags, const float* spot)
{
    if (!entity || Bhv_IsRunning(entity, &kMoveToSpot))
        return;
    if (BhvEntry* e = Bhv_Push(entity, &kMoveToSpot)) {
        e->flags = flags;
        if (spot) {
            e->spot[0] = spot[0];
            e->spot[1] = spot[2];
        }
    }
}

int Bhv_StartPassTo(SimEntity* passer, SimEntity* receiver, const void*)
{
    if (!passer || !receiver || passer == receiver || !g_SimBall || g_SimBall->holder != passer)
        return 0;
    if (Bhv_IsRunning(passer, &kPassToPlayer) || (receiver->move && receiver->move->locked))
        return 0;
    BhvEntry* e = Bhv_Push(passer, &kPassToPlayer);
    if (!e)
        return 0;
    e->target = receiver;
    return 1;
}

void Bhv_SteerToward(SimEntity* entity, const float* point, int, float speed)
{
    if (entity && point)
        StepToward(entity, point[0], point[2], kJogSpeed * speed, false);
}

int Bhv_WalkToSpotUpdate(SimEntity* entity)
{
    if (!entity || !entity->move)
        return 1;
    return StepToward(entity, entity->move->walkTarget[0], entity->move->walkTarget[1], kWalkSpeed, true);
}

int Bhv_JogToSpotUpdate(SimEntity* entity)
{
    if (!entity || !entity->move)
        return 1;
    return StepToward(entity, entity->move->walkTarget[0], entity->move->walkTarget[1], kJogSpeed, false);
}

void Bhv_PostAnimHook(SimEntity*) {}
