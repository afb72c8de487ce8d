// Player behaviours: every entity's AI record with its behaviour stack, the
// behaviour section with its phase scheduler, look-at targets, the body
// extent, the automatic crossover, and the starters and queries of the
// behaviour families the rest of the game calls.
#pragma once

#include "Game/anim/AnimTypes.h"

#include <cstdint>

#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/LooseBall.h"
#include "Game/behaviours/OffenseMovement.h"
#include "Game/behaviours/SpotBehaviours.h"
#include "Game/behaviours/Steering.h"
#include "Game/behaviours/Stoppages.h"
#include "Game/behaviours/Passing.h"
#include "Game/behaviours/Defence.h"
#include "Game/behaviours/BallHandlerActions.h"
#include "Game/behaviours/DriveAndDish.h"
#include "Game/behaviours/DriveFinish.h"
#include "Game/behaviours/DriveTheLane.h"
#include "Game/behaviours/EarlyOffense.h"
#include "Game/behaviours/OffenseQueries.h"
#include "Game/behaviours/BallAdvance.h"
#include "Game/behaviours/Inbound.h"
#include "Game/behaviours/PassAndCut.h"
#include "Game/behaviours/PostUp.h"
#include "Game/behaviours/Isolation.h"
#include "Game/behaviours/ReboundPositioning.h"
#include "Game/behaviours/Screens.h"
#include "Game/behaviours/SetPlayBehaviours.h"
#include "Game/behaviours/SpotUp.h"
#include "Game/behaviours/RefereeBehaviours.h"
#include "Game/behaviours/InjuryAndPractice.h"
#include "Game/behaviours/StarterActions.h"

struct ColBody;
struct SimBall;
struct SimBench;
struct SimCheerleader;
struct SimEntity;
struct SimPlayer;
struct SimReferee;
struct SimTeam;

// ---------------------------------------------------------------------------
// The behaviour section and its scheduler

// The phase bits (1, 2, 4, 8) due in this frame, and the four-tick cycles
// counted 0..14 with which periodic work is spread over frames.
extern uint32_t g_AiUpdateMask;
extern int32_t g_AiFrameCounter;

// The section "BHV" (the profiler timer index of the section).
void Bhv_UpdateFrame(int index);
void Bhv_UpdateAllPlayers(int index);
// The ball holder phase 1 alone, the other players one phase bit each.
void Bhv_AssignUpdatePhases();
void Bhv_ResetAiScheduler();
int Bhv_IsEntityOutOfBounds(const SimEntity* entity, float margin);
SimPlayer* Bhv_FindTeamPlayerBySlot(const SimTeam* team, int32_t slot);

// ---------------------------------------------------------------------------
// Look-at targets (the section "Head")

void Bhv_UpdateLookAtTargets();
void Bhv_UpdatePlayerLookAt(SimPlayer* player);
void Bhv_UpdateEntityLookAt(SimEntity* entity);

// ---------------------------------------------------------------------------
// The automatic crossover

// Starts the automatic crossover when a defender stands in the way on the
// ball's side; force goes to the move unchanged.
void Bhv_TryAutoCrossover(SimPlayer* player, int force);
int Bhv_CanAutoCrossover(SimPlayer* player);
SimPlayer* Bhv_FindCrossoverDefender(SimPlayer* player);

// ---------------------------------------------------------------------------
// Body extent for collision and steering

// The collision step's per-player call.
void Bhv_UpdateBodyExtent(SimPlayer* player);
void Bhv_SmoothBodyExtent(AiRecord* ai);
int Bhv_GetArmsState(int* first, int* second, SimPlayer* player);
void Bhv_FinishBodyExtent(AiRecord* ai, SimPlayer* player);

// ---------------------------------------------------------------------------
// Hooks of the AI records' creation

void Bhv_ResetOffenseState();
void Zone_InitSets();
void Bhv_InitBenchReactions();
// The extra actors' idle (ExtraActors.cpp): at the bottom of every actor's
// stack, pose changes while the game clock runs.
void Bhv_StartExtraActorIdle(SimEntity* entity);
extern const BehaviorDescriptor g_BhvExtraActorIdleDesc;
uint32_t Bhv_ExtraActorIdleUpdate(SimEntity* entity, BhvWord* data);
void Bhv_StartCheerleaderIdle(SimCheerleader* cheerleader, int32_t variant);

// ---------------------------------------------------------------------------
// Defender assignments and the ball handler

// The early-offence behaviour's state word (0 without it), and 1 while it
// attacks in the frontcourt.
int32_t Bhv_GetBallHandlerState(const SimEntity* entity);
int Bhv_IsBallHandlerAttacking(const SimEntity* entity);

// Descriptors the queries of other modules look for.
extern const BehaviorDescriptor g_BhvCheerleaderIdleDesc;
extern const BehaviorDescriptor g_BhvDriveTheLane;

// ---------------------------------------------------------------------------
// The game's other callers

// After each on-court player's animation advance.
void Bhv_PostAnimHook(SimEntity* entity);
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

// Behaviours the message processing and the emotions start. Each answers 1
// when it started.
// The team-mate the defender double-teams with, or null.
SimEntity* Bhv_GetDefenderPartner(const SimEntity* defender);
// The behaviour that follows a heuristic report of the slot.
int Bhv_StartReportedAction(SimEntity* entity, int slot);
// The owner of the control record called for a screen: the nearest free
// team-mate comes to set one.
void Bhv_CallForScreen(ControlRecord* control);

// 1 while the entity cuts to the basket (or steps around his defender).
int Bhv_IsCuttingToBasket(const SimEntity* entity);
// 1 while the early-offence behaviour is on the entity's stack.
int Bhv_IsInEarlyOffense(const SimEntity* entity);
// The team's players go to their huddle.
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

