// Passing on the behaviour stacks: the passer turns to the receiver and asks
// for the pass move of the receiver's lineup slot; the receiver, told of the
// catch plan when the ball leaves, walks to where the ball arrives, turns to
// the catch heading and starts his catch at the planned moment; any player
// may ask the holder for the ball. With the queries the rest of the game
// asks about passes under way.
#pragma once

#include <cstdint>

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
// The lowest entry of the reception, or null: behaviours that must follow the
// catch are inserted there.
BehaviorStackEntry* Bhv_FindPassReceiverEntry(AiRecord* ai);
uint32_t Bhv_ReceivePassUpdate(SimEntity* receiver, BhvWord* data);
void Bhv_ReceivePassEnd(SimEntity* receiver, BhvWord* data);
// 1 once the receiver holds something or the catch time has gone by (a ball
// nobody caught then goes loose).
int Bhv_IsPassReceptionOver(SimEntity* receiver, BhvWord* data);
// 1 when found: the catch comes that much later.
int Bhv_DelayPassCatch(SimEntity* player, float seconds);
// The pass has left the hand to arrive at `arrival` (simulation seconds):
// the catch and the start of its move shift with it when the planned catch
// is more than a frame off. 1 when the player receives a pass.
int Bhv_RetimePassCatch(SimEntity* player, float arrival);
// 1 and the hands point of the pending catch; 0 and his position without one.
int Bhv_GetPassCatchPoint(const SimEntity* player, float* out);
int Bhv_IsOffenseAwaitingPass();
int Bhv_IsAnyoneAwaitingPass();

void Bhv_RequestPassFrom(SimEntity* holder, SimEntity* requester);
SimEntity* Bhv_GetPassRequester(SimEntity* player);
uint32_t Bhv_PassRequestUpdate(SimEntity* holder, BhvWord* data);

// The collision step's ball contact of a catching player.
void Bhv_CatchBallContact(SimEntity* player, SimBall* ball, uint32_t jointMask, float* point);
// The ball-received event's notice: the receiver remembers his passer.
void Bhv_NotePassReceived(SimEntity* receiver, SimEntity* passer);
