// The isolation a set play gives a player: he goes to a spot, waits until his
// team-mates have cleared out, faces up to the basket and works his defender
// with a short list of standing dribble moves before he attacks with a
// drive, a jump shot or a pass. The controller sequences the moves
// (StandingDribbleMoves.h) and ends his play role when the isolation is over,
// fails or takes too long.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvStack.h"

struct SimEntity;
struct SimPlayer;

extern const BehaviorDescriptor g_BhvIsolationDesc;
extern const BehaviorDescriptor g_BhvIsolationWaitDesc;

// Data words of the controller (the clear-out wait uses 0-5, 8 and 22).
enum : int {
    kIsoSpot = 0,           // 0-2
    kIsoRadius = 3,
    kIsoRoleEnd = 4,        // wait: earliest end
    kIsoHoldUntil = 5,      // wait: latest end
    kIsoScriptTime = 6,     // a player without the ball continues his script then
    kIsoLastTry = 7,        // the last standing move tried from the face-up
    kIsoFaceUpTime = 8,
    kIsoAttackPoint = 9,    // 9-11
    kIsoMoveList = 12,      // 12-17
    kIsoLastCode = 18,
    kIsoPosition = 19,
    kIsoStateChanges = 20,
    kIsoState = 21,
    kIsoFacedUp = 22,
    kIsoDoubleTime = 23,    // how long a second defender has been near
};
constexpr int kIsoMoveListLength = 6;

// States of the controller.
enum : int32_t {
    kIsoApproach = 1,
    kIsoFaceUp = 2,
    kIsoMoves = 3,
    kIsoAttack = 4,
};

// Codes of the move list.
enum : int32_t {
    kIsoCodeAttack = 1,
    kIsoCodeWait = 2,
    kIsoCodeProtect = 3,
    kIsoCodeDoubleCrossover = 4,
    kIsoCodeCrossoverA = 5,
    kIsoCodeCrossoverB = 6,
    kIsoCodeSpin = 7,
    kIsoCodeSimpleCrossover = 8,
    kIsoCodePullUp = 9,
};

// The isolation at the spot {x, y, z, radius}, under its clear-out wait.
void Bhv_StartIsolation(SimPlayer* player, const float* spot);
uint32_t Bhv_IsolationUpdate(SimEntity* entity, BhvWord* data);
void Bhv_IsolationEnd(SimEntity* entity, BhvWord* data);
uint32_t Bhv_IsolationWaitUpdate(SimEntity* entity, BhvWord* data);

void Iso_EnterState(SimPlayer* player, BhvWord* data, int32_t state);
void Iso_UpdateState(SimPlayer* player, BhvWord* data);
void Iso_BuildMoveList(SimPlayer* player, BhvWord* data);
// 1 when it popped the controller (the data is gone).
int Iso_RunMoveList(SimPlayer* player, BhvWord* data);
void Iso_AttackDecision(SimPlayer* player);
// The point 8 ft beyond the target on the line from the basket through the
// player, kept inside the court: 1 when it is usable (outside the lane, the
// target near enough the basket).
int Iso_GetAttackPoint(const SimPlayer* player, const SimPlayer* target, float* out);
// The rolls: 1 when the draw passed. Jump-shot mode 1 is the pull-up off the
// dribble, 0 the shot-chance roll.
int Iso_RollJumpShot(SimPlayer* player, const SimPlayer* defender, int pullUp);
int Iso_RollCrossover(SimPlayer* player, const SimPlayer* defender);
int Iso_RollSpin(SimPlayer* player, const SimPlayer* defender);
