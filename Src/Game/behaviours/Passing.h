// Passing on the behaviour stacks: the passer turns to the receiver and asks
// for the pass move of the receiver's lineup slot; the receiver, told of the
// catch plan when the ball leaves, walks to where the ball arrives, turns to
// the catch heading and starts his catch at the planned moment; any player
// may ask the holder for the ball. With the queries the rest of the game
// asks about passes under way.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"

struct AiRecord;
struct PassCatchPlan;
struct SimBall;
struct SimEntity;

// The requested pass: the pass move asks Bhv_GetPassRequester for its target.
constexpr int32_t kReqRequestedPass = 62;

// The pass-receiver behaviour's data words.
struct ReceivePassData {
    float approach[3];
    float catchPoint[3];        // y 0
    float hands[3];
    uint32_t catchHeading;      // 16-bit angle
    float catchMoveStart;       // simulation seconds
    float catchTime;
    Ptr32<const void> catchAnim;   // the catch table's record
    uint32_t state;             // kReceivePass...
};
static_assert(sizeof(ReceivePassData) <= kBhvDataWords * 4);

constexpr uint32_t kReceivePassSprint = 0x1;
constexpr uint32_t kReceivePassInPosition = 0x2;

extern const BehaviorDescriptor g_BhvPassDesc;
extern const BehaviorDescriptor g_BhvReceivePassDesc;
extern const BehaviorDescriptor g_BhvPassRequestDesc;

// The lowest entry of the reception, or null: behaviours that must follow the
// catch are inserted there.
BehaviorStackEntry* Bhv_FindPassReceiverEntry(AiRecord* ai);
uint32_t Bhv_ReceivePassUpdate(SimEntity* receiver, BhvWord* data);
void Bhv_ReceivePassEnd(SimEntity* receiver, BhvWord* data);
// 1 once the receiver holds something or the catch time has gone by (a ball
// nobody caught then goes loose).
int Bhv_IsPassReceptionOver(SimEntity* receiver, BhvWord* data);
// 1 and the hands point of the pending catch; 0 and his position without one.
int Bhv_GetPassCatchPoint(const SimEntity* player, float* out);
int Bhv_IsOffenseAwaitingPass();
int Bhv_IsAnyoneAwaitingPass();

void Bhv_RequestPassFrom(SimEntity* holder, SimEntity* requester);
SimEntity* Bhv_GetPassRequester(SimEntity* player);
uint32_t Bhv_PassRequestUpdate(SimEntity* holder, BhvWord* data);

// The collision step's ball contact of a catching player.
void Bhv_CatchBallContact(SimEntity* player, SimBall* ball, uint32_t jointMask, float* point);
