// Move queries and starts the behaviour core calls: the defensive-stance
// bit, the catch window, the reach and rebound moves that shape the body
// extent, and the automatic crossover start.
#pragma once

#include <cstdint>

#include "Game/moves/MoveServices.h"

struct MoveState;
struct SimEntity;

// Bit 0 of the animation state's flags (the defensive stance).
int Mvs_TestAnimStateBit0(const SimEntity* entity);
// 1 when the catch event of the player's catch-type animation has passed.
int Mvs_IsCatchWindowPast(const SimEntity* entity);
// The ball-reach jump: worth starting now, and its start (1 when started).
int Mvs_CanReachForBall(const SimEntity* entity);
int Mvs_StartBallReach(SimEntity* entity);
// The lunge for a loose ball toward the point: allowed, and its start.
int Mvs_CanLungeForBall(const SimEntity* entity, const float* point, float speed);
int Mvs_StartLunge(SimEntity* entity);
// 1 in the tip, the rebound family's second move (Rebound.cpp).
int Mvs_IsSecondReboundMove(const MoveState* move);
// Non-zero when the automatic crossover started.
int MVS_StartAutoCrossover(SimEntity* entity, int force);
// 1 while the player runs a post move.
int Mvs_IsPostMove(const SimEntity* entity);
// The ground speed (cm/s) of the player's run set for the heading at full
// desired speed: the run a pass leads him on.
float Mvs_GetRunSpeed(const SimEntity* entity, int32_t heading);
