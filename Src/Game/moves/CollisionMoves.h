// What the collision step starts in the move modules and asks of them: the
// collision reaction moves (CollisionReactions.h) and the queries of the
// crossover, screen, post, pass and rebound moves.
#pragma once

#include <cstdint>

#include "Game/moves/CollisionReactions.h"
#include "Game/moves/MoveServices.h"

struct SimEntity;

// The post defender's side of the post player: 0, 1 (centred) or 2.
int Mvs_GetPostDefenceSide(const SimEntity* entity);
