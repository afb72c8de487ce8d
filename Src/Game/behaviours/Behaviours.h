// Player behaviours: every entity's AI record with its behaviour stack, and
// the behaviour steps the simulation frame runs.
#pragma once

#include <cstdint>

struct SimEntity;

constexpr int kBhvStackSize = 8;

// A behaviour is known by the address of its descriptor. The update answers
// 1 when the behaviour is over; it is then popped and its end runs.
struct BehaviorDescriptor {
    int (*update)(SimEntity* entity);
    void (*end)(SimEntity* entity);
    uint32_t flags;
};

// One behaviour on an entity's stack, with what it was started with.
struct BhvEntry {
    const BehaviorDescriptor* behavior;
    uint32_t flags;
    SimEntity* target;            // the pass receiver
    float spot[2];                // x, z
};

struct AiRecord {
    uint32_t flags;               // bit 0 cleared for every player at the end of a game
    float personalRadius;         // cm: how much room the entity takes on a path
    int32_t stackDepth;
    BhvEntry stack[kBhvStackSize];
    int32_t actionState;
    int32_t userFlag;
    SimEntity* entity;
};

// Pushes the behaviour; its new entry, or null when the stack is full.
BhvEntry* Bhv_Push(SimEntity* entity, const BehaviorDescriptor* behavior);
// Pops the top behaviour, calling its end.
void Bhv_Pop(SimEntity* entity);
BhvEntry* Bhv_GetTop(SimEntity* entity);
// 1 while the behaviour is anywhere on the entity's stack.
int Bhv_IsRunning(const SimEntity* entity, const BehaviorDescriptor* behavior);

// Room a body takes when nothing has measured it.
constexpr float kBhvDefaultPersonalRadius = 45.72f;

void Bhv_Init();
void Bhv_UpdateFrame();
void Bhv_UpdateLookAtTargets();
void Bhv_Shutdown();
// Pops every behaviour of the entity, calling each end.
void Bhv_Clear(SimEntity* entity);
// After each on-court player's animation advance.
void Bhv_PostAnimHook(SimEntity* entity);
void Bhv_ClearAiActionState(SimEntity* entity);
// Clears the stack and control flag bits 1, 10 and 11 before a scripted scene.
void Bhv_ResetForScene(SimEntity* entity);
// Every bench player of the team (0 home, 1 away) starts the group reaction.
void Bhv_StartTeamReaction(int team, int reaction);
void Bhv_ResetBenchState();
void Bhv_InitBenchTuning();
void Bhv_InitDribbleMoveTimes();
// 1 while the entity drives the lane (the drive behaviour is on its stack).
int Bhv_IsDrivingTheLane(const SimEntity* entity);

struct SimBall;
struct SimPlayer;
struct SimReferee;

// The referees' spots.
void Bhv_StartRefereeSpot(SimEntity* referee, int xSign, int zSign, SimBall* ball);
void Bhv_StartRefereeFreeThrowSpot(SimEntity* referee);
// The ball goes to the main referee at a restart.
void Bhv_HandBallToReferee(SimReferee* referee);

// Dead-ball stoppages.
void Bhv_BeginStoppage();
void Bhv_EndStoppage();
void Bhv_ReleasePlayersAfterStoppage();
int Bhv_UpdateStoppageTimer(float dt);
// The stoppage waits for the ball to be dead.
void Bhv_SetStoppageWaitsForBall();
int Bhv_IsStoppageActive();

void Bhv_ResetInboundState();
void BHV_RunInbounderMoveToInboundingLocation(SimEntity* entity);
int Bhv_IsPassing(const AiRecord* ai);
int Bhv_IsReceivingPass(const AiRecord* ai);
int Bhv_IsAiLaneActionRunning(const SimEntity* entity);

// Behaviours the message processing and the emotions start. Each answers 1
// when it started.
int Bhv_StartDriveTheLane(SimEntity* entity, int32_t a, int32_t b, int32_t c);
int Bhv_StartDriveFinish(SimEntity* entity, int32_t flag);
int Bhv_StartBallHandlerAiAction(SimEntity* entity, int32_t argument);
int Bhv_StartPassTo(SimEntity* passer, SimEntity* receiver, const void* passInfo);
// The behaviour that follows a heuristic report of the slot.
int Bhv_StartReportedAction(SimEntity* entity, int slot);
// Goes after a loose ball at the point.
int Bhv_StartLooseBallChase(SimEntity* entity, const float* point, float value);
// A reaction request (body language, gestures, face) stored in the record.
void Bhv_RequestReaction(AiRecord* ai, int32_t kind, int32_t groupA, int32_t groupB, int32_t flag,
                         float duration, float intensity, float weight, float blend1, float blend2);
// Ends a running expression.
void Bhv_ResetAiRandomTimers(AiRecord* ai);

struct SimTeam;

// The referees' signal animations: every referee shows the signal, or
// signals toward the baseline of the attack direction.
void Bhv_StartRefereeSignals(int32_t signal);
void Bhv_StartRefereeSignalsToward(int32_t signal, int32_t direction);
// The two players of the after-whistle scene.
void Bhv_SetOffendingPlayer(SimEntity* player);
void Bhv_SetOffendedPlayer(SimEntity* player);
// A reaction (0 a complaint, 3 a celebration) after the delay in seconds.
void Bhv_StartReaction(SimEntity* player, int32_t kind, float delay);
// 1 while the inbounder is on his way to the spot or holds the ball there.
int Bhv_IsInboundInProgress();
// The player inbounding the ball, or null.
SimPlayer* Bhv_GetInbounder();
// The attacker the defender's behaviour marks, or null.
SimPlayer* Bhv_GetDefenderMatchup(const SimPlayer* defender);
// Clears the word that holds the inbounder back.
void Bhv_ClearInboundHold();
// The team's players go to their huddle.
void Bhv_StartTimeoutBehaviour(SimTeam* team);

// The move-to-spot behaviour (flags 2: go for the loose ball), unless it runs.
void Bhv_StartMoveToSpot(SimEntity* entity, uint32_t flags, const float* spot);
// The pass behaviour of the ball holder toward the receiver; 1 when started.
// Steers the entity toward the point at the given speed (0..1).
void Bhv_SteerToward(SimEntity* entity, const float* point, int flag, float speed);
// Walks to the MoveState walk target, slowing near it; 1 once there.
int Bhv_WalkToSpotUpdate(SimEntity* entity);
// Jogs to the MoveState walk target; 1 on arrival.
int Bhv_JogToSpotUpdate(SimEntity* entity);
