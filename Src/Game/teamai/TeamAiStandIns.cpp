// STAND-INS (see TeamAiStandIns.h): the least each behaviour, heuristic and
// coach unit does until its own module is built. The set-play behaviours
// walk the player straight to their spot (or wait for their condition) and
// hand the role back to the script; the queries answer "no"; the coach
// units do nothing.
#include "Game/teamai/TeamAiStandIns.h"

#include "Game/behaviours/Behaviours.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/CoachAI.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/Tactics.h"

namespace {

// What a set-play behaviour waits for before the script goes on.
enum : uint32_t {
    kUntilAtSpot = 1,       // words 1, 2, 3: x, z, r; word 4: speed
};

constexpr float kArrivalRadius = 30.48f;

SimPlayer* AsPlayer(SimEntity* e) { return e && e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e) : nullptr; }

bool SteerTo(SimEntity* e, float x, float z, float r, float speed)
{
    const float* at = e->body ? e->body->position : nullptr;
    if (!at)
        return true;
    const float dx = x - at[0], dz = z - at[2];
    const float reach = r > kArrivalRadius ? kArrivalRadius : (r > 0.0f ? r : kArrivalRadius);
    if (dx * dx + dz * dz <= reach * reach)
        return true;
    const float point[3] = {x, 0.0f, z};
    Bhv_SteerToward(e, point, 0, speed);
    return false;
}

bool Reached(SimEntity* e, BhvWord* d)
{
    switch (d[0].u) {
    case kUntilAtSpot:
        return SteerTo(e, d[1].f, d[2].f, d[3].f, d[4].f);
    default:
        return true;
    }
}

uint32_t SetPlayActionUpdate(SimEntity* e, BhvWord* data)
{
    if (!Reached(e, data)) {
        // Every frame until done, whatever the entity's phase.
        if (e->ai)
            e->ai->flags |= kAiFlagRunNextFrame;
        return 0;
    }
    if (SimPlayer* p = AsPlayer(e))
        Ply_ContinueScript(p);
    return kBhvPop;
}

const BehaviorDescriptor kSetPlayAction = {SetPlayActionUpdate, nullptr, 0};

BhvWord* Start(SimPlayer* player, uint32_t until)
{
    if (!player || !player->ent.ai)
        return nullptr;
    BehaviorStackEntry* e = Bhv_Push(&player->ent, &kSetPlayAction);
    if (e == &g_BhvScratchEntry)
        return nullptr;
    e->data[0].u = until;
    player->ent.ai->flags |= kAiFlagRunNextFrame;
    return e->data;
}

void StartAtSpot(SimPlayer* player, const float* spot, float speed)
{
    if (BhvWord* d = spot ? Start(player, kUntilAtSpot) : nullptr) {
        d[1].f = spot[0];
        d[2].f = spot[2];
        d[3].f = spot[3];
        d[4].f = speed;
    }
}

void CopySpot(float* to, const float* from)
{
    for (int k = 0; k < 4; ++k)
        to[k] = from ? from[k] : 0.0f;
}

BhvSetPlayStart* Note(const char* behaviour, SimPlayer* player, const float* spot)
{
    g_BhvLastSetPlayStart = {};
    g_BhvLastSetPlayStart.behaviour = behaviour;
    g_BhvLastSetPlayStart.player = player;
    CopySpot(g_BhvLastSetPlayStart.spot, spot);
    return &g_BhvLastSetPlayStart;
}

} // namespace

BhvSetPlayStart g_BhvLastSetPlayStart = {};

int Bhv_IsPostingUp(const AiRecord*) { return 0; }
int Bhv_GetPostUpStopReason(SimPlayer*, int, int, float, int) { return 0; }
int Bhv_IsRunningSetGroupA(const SimEntity*) { return 0; }
int Bhv_IsRunningSetGroupB(const SimEntity*) { return 0; }

void Bhv_StartPostUpAtSpot(SimPlayer* player, int32_t mode, const float* spot, float speed)
{
    Note("PostUpAtSpot", player, spot)->flag = mode;
    g_BhvLastSetPlayStart.speed = speed;
    StartAtSpot(player, spot, speed);
}

void Bhv_StartDribbleToSpot(SimPlayer* player, const float* spot)
{
    Note("DribbleToSpot", player, spot);
    StartAtSpot(player, spot, 1.0f);
}

void Bhv_StartRefereeToss(SimReferee*) {}
void Bhv_StartWalkToCoach(SimEntity*, int32_t, int32_t, SimBall*) {}
void Bhv_StartInjuryWait(SimPlayer*) {}
void Bhv_StepStoppage() {}
void Bhv_PracticeOffenseUpdate(SimPlayer*) {}
void Bhv_PracticeDefenseUpdate(SimPlayer*) {}
void Bhv_StartFreeThrowShooter(SimPlayer*) {}
void Bhv_StartFreeThrowRebounder(SimPlayer*) {}
void Bhv_StartFreeThrowLineup(SimPlayer*) {}


float Hur_GetPassLaneBlocking(const SimPlayer* holder, const SimPlayer*) { return holder ? 0.0f : 1.0f; }
float Hur_EvalSlot(const SimPlayer*, int) { return 0.0f; }

void Zone_InitDefenseState(TeamDefenseState* state, SimTeam*, int32_t zone, const void*)
{
    if (!state)
        return;
    state->reinit = 1;
    state->regionSet = zone;
    state->ballMan = nullptr;
}

void Cch_OffenseUpdate() {}
void Cch_DefenseUpdate() {}
void Cch_CheckComputerTimeout() {}
void Cch_TimeoutUpdate() {}
void Sub_ResetState() {}
void Sub_QueueAutoSubstitutions(SimTeam*) {}
void Sub_ServeRequests() {}
void Tac_ResetState()
{
    g_TacLivePlayTime = 0.0f;
    g_TacDeadBallSetDone = 0;
    g_TacInboundTime = 0.0f;
    Tac_LeaveInboundSetup();
}
void Tac_EndFastBreakRuns(SimTeam*) {}
void Tac_EndPressBreakRuns(SimTeam*) {}

int Bhv_IsRefereeSignalling() { return 0; }

void Mvs_StartScriptedMove(SimPlayer*, int32_t) {}
void Bhv_StartInboundWait(SimPlayer*) {}
void Bhv_ResetInboundDefender(SimPlayer*) {}
void Bhv_StartInboundDefense(SimPlayer*) {}
void Bhv_StartInboundSpot(SimPlayer*) {}
void Bhv_HoldInboundPositions() {}
void Bhv_UpdateInboundPlayer(SimPlayer*) {}
int Bhv_IsInboundBallBusy() { return 0; }
int Bhv_IsOffenseReachingForBall() { return 0; }
int Bhv_IsLeadRefereeSignalling() { return 0; }
void Anim_StartPairScene(int32_t, SimPlayer*, SimPlayer*) {}
void Tac_SetupInbound(SimTeam*) {}
void Tac_StartPressBreak() {}
void Cch_ChooseDefensiveSet(SimTeam*) {}
void Cch_DecidePress(SimTeam*) {}
void Cch_RefreshMatchup(SimPlayer*) {}
void Sim_SwitchUserToReceiverDefender() {}
void Sim_SetScrimmageInboundFlag() {}
int Sub_IsSubstitutionRunning() { return 0; }
void Zone_ChooseZoneByScoring(SimTeam*, TeamTactics*) {}
void Zone_UpdateDefense() {}
int Hur_IsShotUncontested(const SimPlayer*) { return 1; }

uint32_t g_TacSpotsTaken = 0;

// The outlet spots 14 to 18, the first one no team-mate's outlet behaviour
// holds; the slot-1 player paces, and the team attacks.
int32_t Tac_AssignOutletState(SimEntity* entity)
{
    SimPlayer* player = Mvs_AsPlayer(entity);
    if (!player || !player->team)
        return 0;
    for (int32_t state = 14; state <= 18; ++state) {
        bool taken = false;
        for (SimPlayer* m = player->team->firstPlayer; m && !taken; m = m->nextTeammate)
            taken = m != player && Bhv_GetEarlyOffenseOutletState(&m->ent) == state;
        if (taken)
            continue;
        Bhv_Clear(entity);
        SimPlayer* partner = Sim_FindPlayerBySlot(player->team, 1);
        Bhv_StartEarlyOffenseOutlet(entity, state, partner ? &partner->ent : nullptr, 1);
        return state;
    }
    return 0;
}
