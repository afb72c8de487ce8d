// What the defence asks of modules that are not built yet: the move
// system's steal-reach data, and the inbound and
// screen behaviours' queries. STAND-INS: each answers the least (below); the
// module that builds the real one deletes it here.
#pragma once

#include <cstdint>

#include "Game/moves/CollisionReactions.h"
#include "Game/moves/DribbleMoves.h"
#include "Game/moves/PostMoves.h"

struct SimEntity;

// Seconds to the crossover's animation event 26 (0 when he is not crossing
// over).
float Mvs_GetCrossoverTimeLeft(const SimEntity* player);
// The jump shot's flag 0x40 (airborne).
int Mvs_IsJumpShotFlag40(const SimEntity* player);

// The steal reach: seconds from its start to the hand's contact, the hand's
// position then in the reacher's frame; the reach of a dribble.
extern float g_StealReachContactTime;
extern float g_StealReachHandOffset[3];
extern float g_DribbleReach;

