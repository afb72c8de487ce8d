#include "Game/behaviours/Behaviours.h"

#include "Game/core/zkmem.h"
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

} // namespace

// No behaviour runs yet: every stack stays empty and nobody moves.
void Bhv_Init()
{
    ZkMem_Set(s_aiRecords, 0, sizeof s_aiRecords);
    s_aiCount = 0;
    Sim_ForEachEntity(GiveAiRecord);
}

void Bhv_UpdateFrame() {}
void Bhv_UpdateLookAtTargets() {}
void Bhv_Shutdown() {}

void Bhv_Clear(SimEntity* entity)
{
    if (entity && entity->ai)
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
int Bhv_StartPassTo(SimEntity*, SimEntity*, const void*) { return 0; }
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
void Bhv_ClearInboundHold() {}
void Bhv_StartTimeoutBehaviour(SimTeam*) {}
