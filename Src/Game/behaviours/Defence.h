// The defence: the defender behaviour every computer-controlled defender runs
// (his man, the situation table, the named footwork actions that move him),
// the ball and help positions, the full-court zone press, the short reactions
// pushed over the defender (crossover outcomes, going for the ball, the block
// gamble, the intentional foul, holding help), and the hooks through which the
// coach and the game events reach the defence.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"

struct ControlRecord;
struct SimBall;
struct SimEntity;
struct SimPlayer;
struct TeamTactics;

// ---------------------------------------------------------------------------
// Defender actions: how a defender moves and stands once his target is known.
// on-arrive runs within 0.7 ft of the target, on-move further out.

typedef void (*DefenderArriveFn)(SimEntity* defender, SimEntity* man);
typedef void (*DefenderMoveFn)(SimEntity* defender, SimEntity* man, float distance);

struct DefenderAction {
    char name[100];
    DefenderArriveFn arrive;
    DefenderMoveFn move;
    float parameter;
};

extern const DefenderAction g_DefActSetPosition;    // "Set Position"
extern const DefenderAction g_DefActBlockDrive;     // "Block Drive"
extern const DefenderAction g_DefActFutzing;        // "Futzing Around"
extern const DefenderAction g_DefActGuardClose;     // "Guard Close"
extern const DefenderAction g_DefActPostingUp;      // "Posting Up"
extern const DefenderAction g_DefActDropstep;       // "Dropstep"
extern const DefenderAction g_DefActStareAtBall;    // "Stare At Ball"
extern const DefenderAction g_DefActRun;            // "Run" (parameter 3.0 ft)
extern const DefenderAction g_DefActZonePress;      // "Zone Press Secondary"

void Bhv_SetPositionArrive(SimEntity* e, SimEntity* m);
void Bhv_SetPositionMove(SimEntity* e, SimEntity* m, float d);
void Bhv_BlockDriveArrive(SimEntity* e, SimEntity* m);
void Bhv_BlockDriveMove(SimEntity* e, SimEntity* m, float d);
void Bhv_FutzingArrive(SimEntity* e, SimEntity* m);
void Bhv_FutzingMove(SimEntity* e, SimEntity* m, float d);
void Bhv_GuardCloseArrive(SimEntity* e, SimEntity* m);
void Bhv_GuardCloseMove(SimEntity* e, SimEntity* m, float d);
void Bhv_PostingUpArrive(SimEntity* e, SimEntity* m);
void Bhv_PostingUpMove(SimEntity* e, SimEntity* m, float d);
void Bhv_DropstepArrive(SimEntity* e, SimEntity* m);
void Bhv_DropstepMove(SimEntity* e, SimEntity* m, float d);
void Bhv_StareAtBallArrive(SimEntity* e, SimEntity* m);
void Bhv_StareAtBallMove(SimEntity* e, SimEntity* m, float d);
void Bhv_RunArrive(SimEntity* e, SimEntity* m);
void Bhv_RunMove(SimEntity* e, SimEntity* m, float d);
// 1 (and his running bit set) when the defender should run because his man
// runs, crosses over, or the man's team has a user; else 0, running cleared.
int Bhv_MirrorRunning(SimEntity* e, SimEntity* m);

// ---------------------------------------------------------------------------
// Defender situations: test(E, M, previous row, this row) and target(E, M,
// out point, pressure) -> the action.

typedef int (*DefenderSituationTest)(SimEntity* e, SimEntity* m, int32_t previous, int32_t index);
typedef const DefenderAction* (*DefenderSituationTarget)(SimEntity* e, SimEntity* m, float* point, float pressure);

struct DefenderSituation {
    DefenderSituationTest test;
    DefenderSituationTarget target;
    char name[100];
    uint32_t defaultPoint;   // 0 in every row
    uint32_t steer;          // 1: the defender steers to the point
};

constexpr int kDefenderSituations = 12;
extern const DefenderSituation g_DefenderSituations[kDefenderSituations];
extern const DefenderSituation g_ZonePressSituations[1];

int Bhv_LowPostShotTest(SimEntity* e, SimEntity* m, int32_t previous, int32_t index);
int Bhv_ShotUpTest(SimEntity* e, SimEntity* m, int32_t previous, int32_t index);
int Bhv_RunningAtBasketTest(SimEntity* e, SimEntity* m, int32_t previous, int32_t index);
int Bhv_MyManDownTest(SimEntity* e, SimEntity* m, int32_t previous, int32_t index);
int Bhv_NotYetPickedUpTest(SimEntity* e, SimEntity* m, int32_t previous, int32_t index);
int Bhv_IntentionalFoulTest(SimEntity* e, SimEntity* m, int32_t previous, int32_t index);
int Bhv_PostingUpTest(SimEntity* e, SimEntity* m, int32_t previous, int32_t index);
int Bhv_DefendXOTest(SimEntity* e, SimEntity* m, int32_t previous, int32_t index);
int Bhv_StoppingChargeTest(SimEntity* e, SimEntity* m, int32_t previous, int32_t index);
int Bhv_DefendBHTest(SimEntity* e, SimEntity* m, int32_t previous, int32_t index);
int Bhv_DefendEmptyTest(SimEntity* e, SimEntity* m, int32_t previous, int32_t index);
int Bhv_FailsafeDefendEmptyTest(SimEntity* e, SimEntity* m, int32_t previous, int32_t index);
int Bhv_ZonePressTest(SimEntity* e, SimEntity* m, int32_t previous, int32_t index);

const DefenderAction* Bhv_LowPostShotTarget(SimEntity* e, SimEntity* m, float* point, float pressure);
const DefenderAction* Bhv_ShotUpTarget(SimEntity* e, SimEntity* m, float* point, float pressure);
const DefenderAction* Bhv_RunningAtBasketTarget(SimEntity* e, SimEntity* m, float* point, float pressure);
const DefenderAction* Bhv_MyManDownTarget(SimEntity* e, SimEntity* m, float* point, float pressure);
const DefenderAction* Bhv_NotYetPickedUpTarget(SimEntity* e, SimEntity* m, float* point, float pressure);
const DefenderAction* Bhv_IntentionalFoulTarget(SimEntity* e, SimEntity* m, float* point, float pressure);
const DefenderAction* Bhv_PostingUpTarget(SimEntity* e, SimEntity* m, float* point, float pressure);
const DefenderAction* Bhv_DefendXOTarget(SimEntity* e, SimEntity* m, float* point, float pressure);
const DefenderAction* Bhv_StoppingChargeTarget(SimEntity* e, SimEntity* m, float* point, float pressure);
const DefenderAction* Bhv_ZonePressTarget(SimEntity* e, SimEntity* m, float* point, float pressure);

// Ball and help positioning: the man with the ball, the man without it.
const DefenderAction* Bhv_DefendBHTarget(SimEntity* e, SimEntity* m, float* point, float pressure);
const DefenderAction* Bhv_DefendEmptyTarget(SimEntity* e, SimEntity* m, float* point, float pressure);
// Keeps a point on the man's line to the baseline at the dribble's reach.
void Bhv_AdjustForDribbleReach(SimEntity* e, SimEntity* m, float* point);

// ---------------------------------------------------------------------------
// The defender behaviour

// Data words of its entry.
enum : int {
    kDefWordStealTime = 0,
    kDefWordExpressionTime = 1,
    kDefWordPressure = 2,
    kDefWordTarget = 3,          // 3-5
    kDefWordMovingFacing = 6,
    kDefWordPartner = 7,
    kDefWordMan = 8,
    kDefWordShotStart = 11,
    kDefWordShotTime = 12,
    kDefWordBallStart = 13,
    kDefWordBallTime = 14,
    kDefWordSituation = 15,
    kDefWordSteer = 16,
    kDefWordPatience = 17,
};

extern const BehaviorDescriptor g_BhvDefender;
uint32_t Bhv_DefenderUpdate(SimEntity* entity, BhvWord* data);
void Bhv_DefenderEnd(SimEntity* entity, BhvWord* data);
// The man and pressure of a running defender behaviour.
void Bhv_SetDefenderAssignment(SimEntity* entity, SimEntity* man, float pressure);
// The team-mate he double-teams with this frame, or null.
SimEntity* Bhv_GetDefenderPartner(SimEntity* entity);
// Seconds before the defender may reach for the ball, by the ball's distance
// d from the nearer basket.
float Bhv_GetStealDelay(float d);
float Bhv_GetFumbleStealDelay(SimEntity* entity, float d);
// 1 when the player's current animation is one of the live-dribble clips.
int Bhv_IsLiveDribbleAnim(const SimEntity* entity);

// ---------------------------------------------------------------------------
// Defensive reactions, pushed over the defender

extern const BehaviorDescriptor g_BhvCrossoverStall;
extern const BehaviorDescriptor g_BhvCrossoverRecover;
extern const BehaviorDescriptor g_BhvCrossoverFall;
extern const BehaviorDescriptor g_BhvPressDribble;
extern const BehaviorDescriptor g_BhvPoke;
extern const BehaviorDescriptor g_BhvJumpDribble;
extern const BehaviorDescriptor g_BhvInterceptPass;
extern const BehaviorDescriptor g_BhvBlockAttempt;
extern const BehaviorDescriptor g_BhvIntentionalFoul;
extern const BehaviorDescriptor g_BhvHelpHold;

uint32_t Bhv_CrossoverStallUpdate(SimEntity* e, BhvWord* data);
uint32_t Bhv_CrossoverRecoverUpdate(SimEntity* e, BhvWord* data);
uint32_t Bhv_CrossoverFallUpdate(SimEntity* e, BhvWord* data);
uint32_t Bhv_PressDribbleUpdate(SimEntity* e, BhvWord* data);
uint32_t Bhv_PokeUpdate(SimEntity* e, BhvWord* data);
uint32_t Bhv_JumpDribbleUpdate(SimEntity* e, BhvWord* data);
uint32_t Bhv_InterceptPassUpdate(SimEntity* e, BhvWord* data);
uint32_t Bhv_BlockAttemptUpdate(SimEntity* e, BhvWord* data);
uint32_t Bhv_IntentionalFoulUpdate(SimEntity* e, BhvWord* data);
uint32_t Bhv_HelpHoldUpdate(SimEntity* e, BhvWord* data);
void Bhv_DefenceReactionEnd(SimEntity* e, BhvWord* data);

void Bhv_StartCrossoverStall(SimEntity* e, SimEntity* handler);
void Bhv_StartCrossoverRecover(SimEntity* e, SimEntity* handler);
void Bhv_StartCrossoverFall(SimEntity* e, SimEntity* handler);

// ---------------------------------------------------------------------------
// Hooks and starters

// Puts the player on the defender behaviour unless he runs it.
void Bhv_StartDefender(SimEntity* player);
float Bhv_GetPostUpPatience(SimEntity* player);
