// The pieces the offensive behaviours and the team tactics share: the one
// entry through which a behaviour hands the ball handler's next action to the
// team AI, the leave-the-lane and face-the-ball behaviours of the tactics,
// the jump-ball behaviours of the jumpers and the players around the circle,
// and the offence-state reset.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"

struct SimEntity;
struct SimPlayer;

extern const BehaviorDescriptor g_BhvLeaveLaneDesc;
extern const BehaviorDescriptor g_BhvFaceBallDesc;
extern const BehaviorDescriptor g_BhvJumpBallJumperDesc;
extern const BehaviorDescriptor g_BhvJumpBallCircleDesc;

void Bhv_EnsureLeaveLane(SimEntity* entity);
void Bhv_EnsureFaceBall(SimEntity* entity);

// The jumper's and the circle player's (spot 1..4) behaviours.
void Bhv_StartJumpBallJumper(SimEntity* entity);
void Bhv_StartJumpBallCircle(SimEntity* entity, int32_t spot);
uint32_t Bhv_JumpBallJumperUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_JumpBallCircleUpdate(SimEntity* entity, BhvWord* data);
// The coach's jump-ball calls: the jumper, and every other player to the
// circle spot of his place among his team-mates (1..4).
void Bhv_StartJumpBallJumper(SimPlayer* player);
void Bhv_StartJumpBallSpot(SimPlayer* player);

void Bhv_ResetOffenseState();
