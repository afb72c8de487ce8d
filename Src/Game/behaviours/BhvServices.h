// The services of the behaviours that the rest of the game calls: the
// behaviour stacks, the AI records' flags and targets, passing and catching,
// inbounds, defence, free throws, stoppages and the team reactions.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvTypes.h"

struct ControlRecord;
struct PassCatchPlan;
struct SimBall;
struct SimEntity;
struct SimPlayer;
struct SimReferee;
struct SimTeam;

// ---------------------------------------------------------------------------
// The AI record every acting entity owns

// Creates every entity's record for a new game and resets the behaviour
// system; an entity beyond the pool gets none.
void Bhv_InitAiRecords();
// The on-court players' records from the pool index; the next index.
int Bhv_InitPlayerAiRecords(int first);
void Bhv_Shutdown();
int Bhv_GetAiFlagBit0(const AiRecord* ai);
void Bhv_SetAiFlagBit0(AiRecord* ai, int on);
// No loose-ball chase before now + seconds.
void Bhv_SetChaseLockout(AiRecord* ai, float seconds);
// Clears AI flags 0x1, 0x2 and 0x4, the last passer, and the saved input
// flags and request, so the next restore of the snapshot requests nothing.
void Bhv_ClearAiActionState(SimEntity* entity);
void Bhv_QueueFaceExpression(AiRecord* ai, int32_t id1, int32_t id2, int32_t id3, int32_t animated,
                             float duration, float targetLevel, float weight1, float weight2, float weight3);
// The showing expression fades out within the next frames.
void Bhv_CutFaceExpression(AiRecord* ai);
void Bhv_UpdateFaceExpression(SimPlayer* player);

// The reach the body extent follows: a radius of `radius` x the size scale,
// offset (0, 0, that - 35 x the size scale). The moves set it as they start
// and end (51.816 most of them).
void Bhv_SetReachTarget(SimEntity* entity, float radius);

// ---------------------------------------------------------------------------
// The pieces the offensive behaviours and the team tactics share

// The action the team AI chooses, started: the starter's result, 0 when
// nothing started (always outside live play).
int Bhv_StartBallHandlerAiAction(SimEntity* entity, int32_t argument);

// A computer-controlled player with the leave-the-lane behaviour.
int Bhv_IsLeavingLane(const SimEntity* entity);
uint32_t Bhv_LeaveLaneUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_FaceBallUpdate(SimEntity* entity, BhvWord* data);

// ---------------------------------------------------------------------------
// Player behaviours

// The section "BHV" (the profiler timer index of the section).
void Bhv_UpdateFrame(int index);
void Bhv_UpdateAllPlayers(int index);
// The ball holder phase 1 alone, the other players one phase bit each.
void Bhv_AssignUpdatePhases();
void Bhv_ResetAiScheduler();
int Bhv_IsEntityOutOfBounds(const SimEntity* entity, float margin);
SimPlayer* Bhv_FindTeamPlayerBySlot(const SimTeam* team, int32_t slot);

void Bhv_UpdateLookAtTargets();
void Bhv_UpdatePlayerLookAt(SimPlayer* player);
void Bhv_UpdateEntityLookAt(SimEntity* entity);

// The collision step's per-player call.
void Bhv_UpdateBodyExtent(SimPlayer* player);
void Bhv_SmoothBodyExtent(AiRecord* ai);
int Bhv_GetArmsState(int* first, int* second, SimPlayer* player);
void Bhv_FinishBodyExtent(AiRecord* ai, SimPlayer* player);

// The early-offence behaviour's state word (0 without it), and 1 while it
// attacks in the frontcourt.
int32_t Bhv_GetBallHandlerState(const SimEntity* entity);
int Bhv_IsBallHandlerAttacking(const SimEntity* entity);

// Clears the stack and control flag bits 1, 10 and 11 before a scripted scene.
void Bhv_ResetForScene(SimEntity* entity);
// Every bench player of the team (0 home, 1 away) starts the group reaction.
void Bhv_StartTeamReaction(int team, int reaction);
void Bhv_ResetBenchState();
void Bhv_InitBenchTuning();
void Bhv_InitDribbleMoveTimes();
// 1 while the entity drives the lane (the drive behaviour is on its stack).
int Bhv_IsDrivingTheLane(const SimEntity* entity);

// The ball goes to the main referee at a restart.
void Bhv_HandBallToReferee(SimReferee* referee);

// The behaviour that follows a heuristic report of the slot about the player
// himself: 10 (crash the boards) the rebound, 4 (gamble) the block attempt;
// 1 when it started.
int Bhv_StartReportedAction(SimEntity* entity, int slot);
// The owner of the control record called for a screen: the nearest free
// team-mate comes to set one.
void Bhv_CallForScreen(ControlRecord* control);

// The behaviours' notice of a timeout called by the team: the marked players
// are forgotten.
void Bhv_StartTimeoutBehaviour(SimTeam* team);

// The coach's move-to-spot behaviour (flags 2: go for the loose ball), unless
// it runs; without a spot the player keeps his place. (Not the spot-up
// shooter's mover.)
extern const BehaviorDescriptor g_BhvCoachMoveToSpotDesc;
void Bhv_StartMoveToSpot(SimEntity* entity, uint32_t flags, const float* spot);
// Steers the entity toward the point at the given speed (0..1).
void Bhv_SteerToward(SimEntity* entity, const float* point, int flag, float speed);
// Walks to the MoveState walk target, slowing near it; pops once there.
uint32_t Bhv_WalkToSpotUpdate(SimEntity* entity, BhvWord* data);
// Jogs to the MoveState walk target; pops on arrival.
uint32_t Bhv_JogToSpotUpdate(SimEntity* entity, BhvWord* data);

// ---------------------------------------------------------------------------
// Small helpers the behaviour core's files share

// a - b as a signed 16-bit angle difference, -32768..32767.
inline int32_t Bhv_AngleDiff(int32_t a, int32_t b) { return int32_t(int16_t(uint16_t(uint32_t(a - b)))); }
inline int32_t Bhv_AbsAngleDiff(int32_t a, int32_t b)
{
    const int32_t d = Bhv_AngleDiff(a, b);
    return d < 0 ? -d : d;
}

// ---------------------------------------------------------------------------
// Behaviour stacks

// Takes the pushes a stack refuses; never run, found or popped.
extern BehaviorStackEntry g_BhvScratchEntry;

// Pushes the behaviour and returns its entry for the caller to fill. A full
// stack, or a not-coverable top reached from outside an update, refuses the
// push: the entry is then g_BhvScratchEntry and nothing else changes.
BehaviorStackEntry* Bhv_Push(SimEntity* entity, const BehaviorDescriptor* descriptor);
// Pops the top entry through its end; nothing on an empty stack.
void Bhv_Pop(SimEntity* entity);
// Pops top first until the depth is the given one.
void Bhv_PopToDepth(SimEntity* entity, int32_t depth);
void Bhv_Clear(SimEntity* entity);

// The highest entry with the descriptor, or null.
BehaviorStackEntry* Bhv_Find(AiRecord* ai, const BehaviorDescriptor* descriptor);
const BehaviorStackEntry* Bhv_Find(const AiRecord* ai, const BehaviorDescriptor* descriptor);

// ---------------------------------------------------------------------------
// The defence

// The attacker the defender behaviour marks, or null.
SimEntity* Bhv_GetDefenderMatchup(SimEntity* entity);
SimPlayer* Bhv_GetDefenderMatchup(const SimPlayer* defender);

// A pass in the air toward the target: the defender goes to cut it off.
// 1 when the behaviour was pushed.
int Bhv_StartInterceptPass(SimEntity* e, float length, const float* target);
int Bhv_StartBlockAttempt(SimEntity* e);
float Bhv_GetCrossoverStallDelay(SimEntity* e, SimEntity* handler);
float Bhv_GetCrossoverStallTime(SimEntity* e, SimEntity* handler);

// The ball handler crossed over: his two nearest defenders learn whether they
// are fooled.
void Bhv_OnCrossover(SimEntity* handler);
int Bhv_IsBeatenByCrossover(SimEntity* handler, SimEntity* defender);
int Bhv_IsStalledByCrossover(SimEntity* handler, SimEntity* defender);
void Bhv_ResetCrossoverTimes();
void Bhv_DecayCrossoverCounts();
void Bhv_OnContactStopped(SimEntity* player);
void Bhv_OnContactSlide(SimEntity* player, SimEntity* other, int32_t headingA, int32_t headingB);
void Bhv_OnContactEnded(SimEntity* player);
void Bhv_OnBallAttached(SimBall* ball, SimEntity* player);

// ---------------------------------------------------------------------------
// The finish of a drive close to the basket

// 1 pushed; 0 for a player who does not hold the ball, receives a pass or
// already finishes.
int Bhv_StartDriveFinish(SimEntity* entity, int32_t kickOut);

// ---------------------------------------------------------------------------
// Drive the lane

// 1 started (or, with testOnly, would start), 0 refused.
int Bhv_StartDriveTheLane(SimEntity* entity, int32_t alleyOop, int32_t pauseAfter, int32_t testOnly);
uint32_t Bhv_DriveTheLaneUpdate(SimEntity* entity, BhvWord* data);
void Bhv_DriveTheLaneEnd(SimEntity* entity, BhvWord* data);

// ---------------------------------------------------------------------------
// Free throws

// What the free-throw moves read of the shooter's behaviour: the next
// routine letter's animation (advancing; 0 at the end or without the
// behaviour), the set-up and release animations, and the skip flag.
AnimRef FT_NextRoutineAnim(SimEntity* entity);
AnimRef FT_GetSetAnim(const SimEntity* entity);
AnimRef FT_GetShotAnim(const SimEntity* entity);
int FT_IsRoutineSkipped(const SimEntity* entity);
void FT_SetRoutineSkipped(SimEntity* entity);
void FT_ClearRoutineSkipped(SimEntity* entity);

// ---------------------------------------------------------------------------
// Inbounding

// The record's queries and words.
SimPlayer* Bhv_GetInbounder();
SimPlayer* Bhv_GetInboundReceiver();
int Bhv_IsInboundPending();
void Bhv_ClearInboundPending();
// 1 for a set-play inbound: the live-inbound word 0 and the game clock stopped.
int Bhv_IsInboundInProgress();
void Bhv_SetLiveInbound();
void Bhv_ClearLiveInbound();

// 1 while a referee hands the ball back to the inbounder after a dead ball
// (his inbound signal, then his pass): the inbound's clock waits for it.
int Bhv_IsInboundBallBusy();
void Bhv_ResetInboundState();
// The one the pass move throws the requested pass to (the inbound pass and
// every pass asked for with Bhv_RequestPassFrom): the requester, or null.
SimEntity* Bhv_GetInboundPassTarget(SimEntity* passer);

// Chooses the inbounder and the receivers of the offence and starts their
// behaviours; a set-play inbound also places everybody at once.
void BHV_RunInbounderMoveToInboundingLocation(const float* spots);
void Bhv_SetUpDeadBallInbound(const float* spots);

// The player's inbound task in this frame.
void Bhv_UpdateInboundPlayer(SimEntity* entity);
// A defence player in the inbound runs his defender behaviour (pushed when
// absent).
void Bhv_StartInboundDefense(SimPlayer* player);
void Bhv_StartInbounder(SimEntity* entity);
void Bhv_StartInboundReceiver(SimEntity* entity, const float* spots);
void Bhv_StartInboundWaitAll();
void Bhv_StartBallReturn(SimEntity* entity);
void Bhv_StartBallReturnQuiet(SimEntity* entity);
void Bhv_StartGoToSpotAlias(SimEntity* entity, const float* point);

// ---------------------------------------------------------------------------
// Behaviours outside ordinary play

// The reaction of the kind after the delay (seconds), unless one waits.
void Bhv_StartDelayedReaction(SimEntity* entity, float delay, int32_t kind);
uint32_t Bhv_DelayedReactionUpdate(SimEntity* entity, BhvWord* data);

// ---------------------------------------------------------------------------
// What an offensive player is doing, read off the drive and screen behaviours
// on his stack (searched from the top

// 1 when the screen-setting behaviour is on top of the entity's stack.
int Bhv_IsScreenBehaviourTop(const SimEntity* entity);
int Bhv_IsScreening(const SimEntity* entity);
SimEntity* Bhv_GetScreenedTeammate(const SimEntity* entity);

// ---------------------------------------------------------------------------
// Passing on the behaviour stacks

// 1 when the pass behaviour was pushed on the ball holder.
int Bhv_StartPassTo(SimEntity* passer, SimEntity* receiver);
// The strength of the contact the player's holding move records, 0 while
// none holds.
float Bhv_GetContactStrength(const SimEntity* entity);
int Bhv_IsPassing(const AiRecord* ai);
uint32_t Bhv_PassUpdate(SimEntity* passer, BhvWord* data);
void Bhv_PassEnd(SimEntity* passer, BhvWord* data);

// The pass moves' call when the ball leaves the passer; nothing while the
// receiver already receives a pass.
void Bhv_StartReceivePass(SimEntity* receiver, const PassCatchPlan* plan);
int Bhv_IsReceivingPass(const AiRecord* ai);

// 1 when found: the catch comes that much later.
int Bhv_DelayPassCatch(SimEntity* player, float seconds);
// The pass has left the hand to arrive at `arrival` (simulation seconds):
// the catch and the start of its move shift with it when the planned catch
// is more than a frame off. 1 when the player receives a pass.
int Bhv_RetimePassCatch(SimEntity* player, float arrival);

// The ball-received event's notice: the receiver remembers his passer.
void Bhv_NotePassReceived(SimEntity* receiver, SimEntity* passer);

// ---------------------------------------------------------------------------
// The referees' duties

// Positioning: side -1/+1 (the sideline worked), end -1/0/+1 (the end worked,
// 0 the middle). Pushed unless on the stack; its entry comes back.
BehaviorStackEntry* Bhv_StartRefereePositioning(SimEntity* referee, int32_t side, int32_t end, SimBall* ball);
uint32_t Bhv_RefereePositionUpdate(SimEntity* referee, BhvWord* data);

// The call signals: every referee shows the signal (the main referee alone
// for signal 10); the basket-side referee shows its second animation.
void Bhv_StartRefereeSignals(int32_t signal);
void Bhv_StartBasketSideSignals(int32_t signal, int32_t direction);

// The free-throw duty.
void Bhv_StartRefereeFreeThrow(SimEntity* referee);
uint32_t Bhv_RefereeFreeThrowUpdate(SimEntity* referee, BhvWord* data);
void Bhv_RefereeFreeThrowEnd(SimEntity* referee, BhvWord* data);

// The dead-ball inbound signal: after 1.75 s the whistle, then the ball goes
// back to the inbounder.
void Bhv_StartRefereeInboundSignal(SimReferee* referee);
uint32_t Bhv_RefereeInboundSignalUpdate(SimEntity* referee, BhvWord* data);
SimReferee* Bhv_GetInboundSignalReferee();
void Bhv_ClearInboundSignalTime();
float Bhv_GetInboundSignalTime();

// ---------------------------------------------------------------------------
// The starting players' scripted actions in the pre-game sequences

void Bhv_InitStarterAnimLists();

// ---------------------------------------------------------------------------
// Stoppages and restarts

void Bhv_BeginStoppage();
void Bhv_StartStoppageWaitAll();
int Bhv_ResetTeamsToSpots();
void Bhv_EndStoppage();
void Bhv_ReleasePlayersAfterStoppage();
int Bhv_UpdateStoppageTimer(float dt);
void Bhv_RequestTimedTeamReset();
int Bhv_IsStoppageOver();

// The game events' names for the marks: the offending side is pair A, the
// offended side pair B (entities that are not on-court players mark nobody).
void Bhv_SetOffendingPlayer(SimEntity* player);
void Bhv_SetOffendedPlayer(SimEntity* player);
void Bhv_ResetStoppageState();
