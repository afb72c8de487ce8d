// What the defence asks of modules that are not built yet: the camera's
// featured player, the move system's crossover fall, post-up
// queries and steal-reach data, and the inbound and screen behaviours'
// queries. STAND-INS: each answers the least (below); the module
// that builds the real one deletes it here.
#pragma once

#include <cstdint>

#include "Game/moves/DribbleMoves.h"

struct SimEntity;

// The player the camera features (none), and whether a cut-away may start (0).
SimEntity* Camera_GetFeaturedPlayer();
int Camera_IsCutawayAllowed();

// Seconds to the crossover's animation event 26 (0 when he is not crossing
// over).
float Mvs_GetCrossoverTimeLeft(const SimEntity* player);
// The crossover-fall move: one at a time in the whole game. No fall move
// plays yet: the start does nothing and the flag stays 0.
void Mvs_StartCrossoverFall(SimEntity* player, int flag);
int Mvs_IsCrossoverFallActive();
// The post-up moves (0: nobody is in them).
int Mvs_IsPostUpPivot(const SimEntity* player);
int Mvs_IsPostUpPivotKind1(const SimEntity* player);
int Mvs_GetPostUpTarget(const SimEntity* player, float* offset);
// The jump shot's flag 0x40 (airborne).
int Mvs_IsJumpShotFlag40(const SimEntity* player);

// The steal reach: seconds from its start to the hand's contact, the hand's
// position then in the reacher's frame; the reach of a dribble.
extern float g_StealReachContactTime;
extern float g_StealReachHandOffset[3];
extern float g_DribbleReach;

