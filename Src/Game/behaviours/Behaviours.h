// Player behaviours: every entity's AI record with its behaviour stack, the
// behaviour section with its phase scheduler, look-at targets, the body
// extent, the automatic crossover, and the starters and queries of the
// behaviour families the rest of the game calls.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BallAdvance.h"
#include "Game/behaviours/BallHandlerActions.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/Defence.h"
#include "Game/behaviours/DriveAndDish.h"
#include "Game/behaviours/DriveFinish.h"
#include "Game/behaviours/DriveTheLane.h"
#include "Game/behaviours/EarlyOffense.h"
#include "Game/behaviours/Inbound.h"
#include "Game/behaviours/InjuryAndPractice.h"
#include "Game/behaviours/Isolation.h"
#include "Game/behaviours/LooseBall.h"
#include "Game/behaviours/OffenseMovement.h"
#include "Game/behaviours/OffenseQueries.h"
#include "Game/behaviours/PassAndCut.h"
#include "Game/behaviours/Passing.h"
#include "Game/behaviours/PostUp.h"
#include "Game/behaviours/ReboundPositioning.h"
#include "Game/behaviours/RefereeBehaviours.h"
#include "Game/behaviours/Screens.h"
#include "Game/behaviours/SetPlayBehaviours.h"
#include "Game/behaviours/SpotBehaviours.h"
#include "Game/behaviours/SpotUp.h"
#include "Game/behaviours/StarterActions.h"
#include "Game/behaviours/Steering.h"
#include "Game/behaviours/Stoppages.h"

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

// ---------------------------------------------------------------------------
// Look-at targets (the section "Head")

// ---------------------------------------------------------------------------
// The automatic crossover

// Starts the automatic crossover when a defender stands in the way on the
// ball's side; force goes to the move unchanged.
void Bhv_TryAutoCrossover(SimPlayer* player, int force);
int Bhv_CanAutoCrossover(SimPlayer* player);
SimPlayer* Bhv_FindCrossoverDefender(SimPlayer* player);

// ---------------------------------------------------------------------------
// Body extent for collision and steering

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

// Descriptors the queries of other modules look for.
extern const BehaviorDescriptor g_BhvCheerleaderIdleDesc;
extern const BehaviorDescriptor g_BhvDriveTheLane;

// ---------------------------------------------------------------------------
// The game's other callers

// After each on-court player's animation advance.
void Bhv_PostAnimHook(SimEntity* entity);

// Behaviours the message processing and the emotions start. Each answers 1
// when it started.
// The team-mate the defender double-teams with, or null.
SimEntity* Bhv_GetDefenderPartner(const SimEntity* defender);

// 1 while the entity cuts to the basket (or steps around his defender).
int Bhv_IsCuttingToBasket(const SimEntity* entity);
// 1 while the early-offence behaviour is on the entity's stack.
int Bhv_IsInEarlyOffense(const SimEntity* entity);

