// Behaviours, heuristics and coach units the team AI starts and asks, under
// the names their own modules give them, while those modules are built
// elsewhere. Each is the least that lets a play, the coach and the tactics
// run: TeamAiStandIns.cpp holds them all. A module that builds one of them
// deletes it there (and here).
#pragma once

#include <cstdint>

struct AiRecord;
struct PlyPath;
struct SimBall;
struct SimEntity;
struct SimPlayer;
struct SimReferee;
struct SimTeam;
struct TeamDefenseState;
struct TeamTactics;

// ---------------------------------------------------------------------------
// Behaviour queries

int Bhv_IsPostingUp(const AiRecord* ai);
// 0 when a post-up may continue, else a stop code.
int Bhv_GetPostUpStopReason(SimPlayer* player, int mode, int flag, float deadline, int laneClockRunning);
int Bhv_IsRunningSetGroupA(const SimEntity* entity);
int Bhv_IsRunningSetGroupB(const SimEntity* entity);

// ---------------------------------------------------------------------------
// The behaviours the set-play commands start. Each pushes its behaviour on
// top of the run-the-set-play base; when its part is played it hands the
// role back to the script (Ply_ContinueScript).

// What the last set-play behaviour was started with (for the commands'
// tests while the behaviours are stand-ins).
struct BhvSetPlayStart {
    const char* behaviour;        // the starter's name without "Bhv_Start"
    SimPlayer* player;
    SimPlayer* mate;
    int32_t role;
    int32_t flag;
    float spot[4];
    float spot2[4];
    float speed;
    float threshold;
    float seconds;
    int32_t pathTotal;
};
extern BhvSetPlayStart g_BhvLastSetPlayStart;

void Bhv_StartPostUpAtSpot(SimPlayer* player, int32_t mode, const float* spot, float speed);
void Bhv_StartDribbleToSpot(SimPlayer* player, const float* spot);

// ---------------------------------------------------------------------------
// Behaviours the coach starts

void Bhv_StartRefereeToss(SimReferee* referee);
void Bhv_StartWalkToCoach(SimEntity* entity, int32_t a, int32_t b, SimBall* ball);
// 1 while a referee signals.
int Bhv_IsRefereeSignalling();
void Bhv_StartInjuryWait(SimPlayer* player);
void Bhv_StepStoppage();
void Bhv_PracticeOffenseUpdate(SimPlayer* player);
void Bhv_PracticeDefenseUpdate(SimPlayer* player);
void Bhv_StartFreeThrowShooter(SimPlayer* shooter);
void Bhv_StartFreeThrowRebounder(SimPlayer* player);
void Bhv_StartFreeThrowLineup(SimPlayer* player);

// The inbound's behaviours, moves and set-ups.
// Requests the scripted move (refused while the move is locked).
void Mvs_StartScriptedMove(SimPlayer* player, int32_t kind);
void Bhv_StartInboundWait(SimPlayer* holder);
void Bhv_ResetInboundDefender(SimPlayer* player);
void Bhv_StartInboundDefense(SimPlayer* player);
void Bhv_StartInboundSpot(SimPlayer* player);
void Bhv_HoldInboundPositions();
void Bhv_UpdateInboundPlayer(SimPlayer* inbounder);
int Bhv_IsInboundBallBusy();
int Bhv_IsOffenseReachingForBall();
int Bhv_IsLeadRefereeSignalling();
void Anim_StartPairScene(int32_t type, SimPlayer* first, SimPlayer* second);
void Tac_SetupInbound(SimTeam* offence);
void Tac_StartPressBreak();
void Cch_ChooseDefensiveSet(SimTeam* defence);
void Cch_DecidePress(SimTeam* defence);
void Cch_RefreshMatchup(SimPlayer* defender);
void Sim_SwitchUserToReceiverDefender();
void Sim_SetScrimmageInboundFlag();
int Sub_IsSubstitutionRunning();
void Zone_ChooseZoneByScoring(SimTeam* offence, TeamTactics* defenceTactics);
void Zone_UpdateDefense();

// ---------------------------------------------------------------------------
// Heuristics

// 0..1 blocking of the pass lane from the holder to the receiver (1.0
// without a holder).
float Hur_GetPassLaneBlocking(const SimPlayer* holder, const SimPlayer* receiver);
// The player's stored value of the slot, or its task evaluated now.
float Hur_EvalSlot(const SimPlayer* player, int slot);

// ---------------------------------------------------------------------------
// Coach units built with the defensive and offensive coaching, the zone
// defence, the substitutions, the timeouts and the dead-ball set-ups

void Zone_InitDefenseState(TeamDefenseState* state, SimTeam* team, int32_t zone, const void* snapshot);
void Cch_OffenseUpdate();
void Cch_DefenseUpdate();
void Cch_CheckComputerTimeout();
void Cch_TimeoutUpdate();
void Sub_ResetState();
void Sub_QueueAutoSubstitutions(SimTeam* team);
void Sub_ServeRequests();
void Tac_ResetState();
void Tac_EndFastBreakRuns(SimTeam* team);
void Tac_EndPressBreakRuns(SimTeam* team);
// 1 unless a defender's matchup record with the shooter from the last 2 s
// says he contested; no matchup records are kept yet, so every shot is open.
int Hur_IsShotUncontested(const SimPlayer* shooter);

// The tactics' spots claimed this possession by the early offence: 0x1 top,
// 0x2 left wing, 0x4 right wing.
extern uint32_t g_TacSpotsTaken;
// The first outlet state (14 on) no team-mate holds: the player's stack is
// cleared and his outlet early offence restarts with it; 0 when none is free.
int32_t Tac_AssignOutletState(SimEntity* player);
