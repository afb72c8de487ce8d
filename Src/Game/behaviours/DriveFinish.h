// The finish of a drive close to the basket: the ball handler asks for the
// rim finish every frame, backs away from a crowded lane, pulls up or kicks
// the ball out; armed on a receiver it attacks as soon as his catch is made.
// The rim attack is the plain form for a handler already close to the rim.
// With the three decisions they share with the spot-up: the pull-up, the
// kick-out pass and the back-out draw.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"

struct SimEntity;

extern const BehaviorDescriptor g_BhvDriveFinish;
extern const BehaviorDescriptor g_BhvRimAttack;

// Word 0 of the drive finish.
constexpr uint32_t kFinishFlagPullUp = 0x1;        // the pull-up may be tested (once)
constexpr uint32_t kFinishFlagWait = 0x2;          // one more frame before backing out
constexpr uint32_t kFinishFlagArmed = 0x10;        // on a receiver, waiting for the ball
constexpr uint32_t kFinishFlagKickOut = 0x80;      // the kick-out may go (armed: he was far out)
constexpr int kFinishArmedDeadline = 8;            // armed: the ball must arrive before this time
// Word 0 of the rim attack.
constexpr uint32_t kRimAttackFlagDunker = 0x20;

// 1 armed (below a running pass reception), 0 when it already runs.
int Bhv_StartDriveFinishForReceiver(SimEntity* entity, int32_t far);
int Bhv_StartRimAttack(SimEntity* entity);
uint32_t Bhv_DriveFinishUpdate(SimEntity* entity, BhvWord* data);
void Bhv_DriveFinishEnd(SimEntity* entity, BhvWord* data);
uint32_t Bhv_RimAttackUpdate(SimEntity* entity, BhvWord* data);

// 1 when the handler should stop and shoot (one draw when he is pressed).
int Bhv_ShouldPullUp(SimEntity* entity);
// The pull-up looked at once, while `bit` of the flags is still set: he stops
// and asks for the shot when he should; the bit is cleared either way.
void Bhv_PullUpOnce(SimEntity* entity, uint32_t* flags, uint32_t bit);
// 1 when a kick-out should go to the team-mate whose slot is written out.
int Bhv_FindKickOutPass(SimEntity* entity, int32_t* outSlot);
// 1 when he should back away from the defenders in his lane (one draw when
// any stands there).
int Bhv_ShouldBackOut(SimEntity* entity);
// The back-out draw acted on: away from the basket at full speed, else he
// stands.
void Bhv_BackOutOrStand(SimEntity* entity);
// The requested state of the pass to the team-mate in the slot (18 for slot
// 1 and for any number outside 1..5).
int32_t Bhv_PassStateForSlot(int32_t slot);
