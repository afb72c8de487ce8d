// The referee's part of a jump ball: he takes his place beside the circle
// and, once a jumper of each team is ready, tosses the ball 1 to 3 seconds
// later.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvStack.h"

struct SimEntity;
struct SimReferee;

extern const BehaviorDescriptor g_BhvRefereeJumpBallDesc;

// 1 when a player of each team is ready for the jump, while the simulation
// updates normally.
int Bhv_AreJumpersReady();
void Bhv_StartRefereeJumpBall(SimReferee* referee);
uint32_t Bhv_RefereeJumpBallUpdate(SimEntity* referee, BhvWord* data);
// The coach AI's name for the same duty.
void Bhv_StartRefereeToss(SimReferee* referee);
