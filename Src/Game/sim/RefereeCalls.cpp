// The referees' calls as far as the game states need them: the pending call,
// the period break, the turnover and out-of-bounds restarts, the inbound
// phase steps and the shot bookkeeping the game start resets. The fouls,
// free throws, scoring, goaltending, timeouts and injuries are built on this.
#include <initializer_list>

#include "Game/sim/RefereeCalls.h"

#include <cstring>

#include "Game/anim/Anim.h"
#include "Game/arena/Arena.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/core/zkmem.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/Tactics.h"

RefPendingCall g_RefPendingCall = {};
SimPlayer* g_Shooter = nullptr;
int32_t g_ShotIsThree = 0;
int32_t g_ShotIsFreeThrow = 0;
int32_t g_ShotCounts = 0;
int32_t g_FreeThrowsLeft = 0;
int32_t g_FreeThrowOneAndOne = 0;
int32_t g_OneAndOneAwarded = 0;
SimPlayer* g_FreeThrowShooter = nullptr;
int32_t g_FreeThrowKeepBall = 0;
PlayerRecord* g_LastFouler = nullptr;
int32_t g_InjuryPending = 0;
int32_t g_InjuryThisPeriod = 0;
int32_t g_StateBeforeInjury = 0;
float g_BallContactTime = 0.0f;

namespace {

constexpr float kFootOnFloor = 20.32f;
constexpr uint32_t kControlsRestartLock = 0x400;

SimPlayer* s_jumpBallOwners[2] = {};

void Inbound()
{
    g_RefStoppagePending = 1;
    g_SimGameState = kGameStateInbound;
    g_RefStoppageFlag = 0;
}

void EndCallAndAskForRestart()
{
    REF_EndCall();
    if (Game_IsScrimmagePractice())
        Sim_RequestScrimmageRestart();
}

bool OnOffence(const SimPlayer* p) { return p && p->team && p->team == g_OffenseTeam; }
bool OnDefence(const SimPlayer* p) { return p && p->team && p->team == g_DefenseTeam; }

} // namespace

void REF_ResetCallState()
{
    g_InjuryPending = 0;
    g_InjuryThisPeriod = 0;
    g_StateBeforeInjury = 0;
    g_Shooter = nullptr;
    g_ShotIsThree = 0;
    g_ShotIsFreeThrow = 0;
    g_ShotCounts = 0;
    g_FreeThrowsLeft = 0;
    g_FreeThrowOneAndOne = 0;
    g_OneAndOneAwarded = 0;
    g_FreeThrowShooter = nullptr;
    g_FreeThrowKeepBall = 0;
    g_BallContactTime = 0.0f;
}

void REF_ClearPendingCall() { ZkMem_Set(&g_RefPendingCall, 0, sizeof g_RefPendingCall); }

void REF_ScheduleCall(int (*test)(), void (*resolve)(), const uint32_t* params)
{
    if (g_RefPendingCall.Test)
        return;
    g_RefPendingCall.Test = test;
    g_RefPendingCall.Resolve = resolve;
    if (params)
        ZkMem_Copy(g_RefPendingCall.Params, params, sizeof g_RefPendingCall.Params);
    if (g_SimGameState != kGameStatePeriodEnd)
        Bhv_BeginStoppage();
}

void REF_EndCall() { REF_ClearPendingCall(); }

int REF_ArePlayersSettled()
{
    if (g_SimGameState == kGameStateInjury || g_SimGameState == kGameStateTimeout)
        return 0;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (Mvs_IsInCollisionReaction(&p->ent))
            return 0;
    return 1;
}

int REF_IsCallDue()
{
    if (!REF_ArePlayersSettled())
        return 0;
    return g_SimTime > REF_ParamFloat(g_RefPendingCall.Params[0]) ? 1 : 0;
}

int REF_IsPeriodBreakDue() { return REF_ArePlayersSettled() && g_SimUpdateMode == 0 ? 1 : 0; }

void REF_ResolvePeriodBreak()
{
    Bhv_EndStoppage();
    REF_EndCall();
    REF_RestartAfterPeriod();
    if (Game_IsScrimmagePractice())
        Sim_RequestScrimmageRestart();
}

void REF_ResolveTurnover()
{
    SimPlayer* offender = REF_ParamPlayer(g_RefPendingCall.Params[1]);
    Inbound();
    if (OnOffence(offender))
        REF_SwitchPossession();
    EndCallAndAskForRestart();
}

void REF_ResolveOutOfBounds()
{
    SimPlayer* last = REF_ParamPlayer(g_RefPendingCall.Params[1]);
    REF_EndCall();
    Inbound();
    if (!OnDefence(last))
        REF_SwitchPossession();
    Anim_TimerPause(&g_GameClockNode);
    if (g_GameClock < kRefStoppedClockMinimum)
        g_GameClock = kRefStoppedClockMinimum;
}

int REF_PlaceBallAfterTimeout()
{
    if (g_SimBall && g_SimBall->holder)
        Sim_DetachBall(g_SimBall, kBallStateLoose);
    float at[3] = {g_InboundSpotX, 12.065f, g_InboundSpotZ};
    int result = 0;
    if (g_TimeoutDuringFreeThrows && g_FreeThrowShooter) {
        const TeamGameState* s = g_FreeThrowShooter->team ? g_FreeThrowShooter->team->gameState : nullptr;
        at[0] = 0.0f;
        at[2] = kRefFreeThrowLineZ * float(s ? s->Direction : 1);
        g_SimGameState = kGameStateFreeThrows;
        result = 1;
    } else {
        Inbound();
    }
    if (g_SimBall && g_SimBall->physics)
        for (int i = 0; i < 3; ++i) {
            g_SimBall->physics->position[i] = at[i];
            g_SimBall->physics->launchPosition[i] = at[i] * 0.01f;
        }
    return result;
}

void REF_SetInbounderReady()
{
    if (g_InboundPhase != kInboundToSpot)
        return;
    EVT_InboundReady();
    g_InboundPhase = kInboundAtSpot;
}

void REF_SetInboundPassThrown(SimPlayer* receiver)
{
    if (g_InboundPhase != kInboundAtSpot)
        return;
    g_InboundPhase = kInboundPassThrown;
    g_InboundReceiver = receiver;
    Tac_LeaveInboundSetup();
}

void REF_ClearInbound()
{
    g_InboundPhase = kInboundNone;
    if (g_RestartLocksControls)
        Sim_SetPlayersControlFlags(kControlsRestartLock);
}

void REF_ClearJumpBallSlots()
{
    s_jumpBallOwners[0] = nullptr;
    s_jumpBallOwners[1] = nullptr;
}

int REF_IsFootDownInBackcourt(const SimPlayer* player)
{
    if (!player || !player->ent.joints)
        return 0;
    const float direction = float(player->team && player->team->gameState ? player->team->gameState->Direction : 1);
    for (int joint : {kSimJointFootB, kSimJointFootA}) {
        const float* m = player->ent.joints[joint].m;
        if (m[14] * direction < 0.0f && m[13] < kFootOnFloor)
            return 1;
    }
    return 0;
}

uint32_t REF_ParamOf(const void* p) { return Ee_AddrOf(p); }

SimPlayer* REF_ParamPlayer(uint32_t word) { return Ee_FromAddr<SimPlayer>(word); }

uint32_t REF_ParamOfFloat(float value)
{
    uint32_t word;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

float REF_ParamFloat(uint32_t word)
{
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}
