// The referees' duties: the positioning that follows the play along the
// lines and stays at the bottom of each referee's stack, the watch and the
// side-step over it, the jump-ball toss, the free-throw duty, the inbound
// signal and the call signals.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"

struct SimBall;
struct SimEntity;
struct SimReferee;

constexpr int32_t kRefSignalCount = 22;           // signal numbers 1..21; 0 is empty
constexpr int32_t kRefSignalMainOnly = 10;        // given by the main referee alone
constexpr int32_t kRefSignalBasketMade = 20;      // does not count as signalling

extern const BehaviorDescriptor g_BhvRefereePositionDesc;
extern const BehaviorDescriptor g_BhvRefereeWatchDesc;
extern const BehaviorDescriptor g_BhvRefereeSideStepDesc;
extern const BehaviorDescriptor g_BhvRefereeJumpBallDesc;
extern const BehaviorDescriptor g_BhvRefereeFreeThrowDesc;
extern const BehaviorDescriptor g_BhvRefereeInboundSignalDesc;

// Pushes the watch unless it is on the stack.
void Bhv_PushRefereeWatch(SimEntity* referee, int32_t side, int32_t end, SimBall* ball);
uint32_t Bhv_RefereeWatchUpdate(SimEntity* referee, BhvWord* data);
// 1 when the side-step was pushed.
int Bhv_TryRefereeSideStep(SimEntity* referee, int32_t side, int32_t end, SimBall* ball);
uint32_t Bhv_RefereeSideStepUpdate(SimEntity* referee, BhvWord* data);

// Pushes the descriptor and plays a random (or the given) animation of the
// signal; the move state's mode records the signal. Nothing for a signal
// outside 1..21 or an entry outside its list.
void Bhv_PushRefereeSignal(SimEntity* referee, int32_t signal, const BehaviorDescriptor* descriptor);
void Bhv_PushRefereeSignalAt(SimEntity* referee, int32_t signal, const BehaviorDescriptor* descriptor, int32_t k);
// The number of animations of the signal and its k-th animation id (-1 none).
int32_t Bhv_GetRefereeSignalCount(int32_t signal);
int32_t Bhv_GetRefereeSignalAnim(int32_t signal, int32_t k);
int Bhv_IsAnyRefereeSignalling();
int Bhv_IsLeadRefereeSignalling();

// The jump-ball toss.
void Bhv_StartRefereeJumpBall(SimReferee* referee);
uint32_t Bhv_RefereeJumpBallUpdate(SimEntity* referee, BhvWord* data);
// 1 when each team has a player ready to jump and the simulation updates
// normally.
int Bhv_AreJumpersReady();

// The free throws left when the duty began; -100 until the first duty.
extern int32_t g_BhvFreeThrowsAdministered;
// Set once the hand-over of this free throw has been decided.
extern int32_t g_BhvFreeThrowHandOver;

