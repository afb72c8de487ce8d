// The shot chance: how likely the player's shot goes in if he shoots from
// where he stands now. The one shot model of the game: the shot move decides
// make or miss with it, the behaviours and the tactics weigh shooting against
// passing with it, and the heuristic tasks build their shooting desire on it.
#pragma once

#include <cstdint>

#include "Game/teamai/HeuristicHelpers.h"
#include "Game/teamai/TeamAiServices.h"

struct SimPlayer;

// The contest of one defender by his forward offset along the shooter's line
// to the basket (cm, positive between shooter and basket, scaled) and his
// lateral distance from it (cm).
extern const Curve2D<5> g_HurShotContestTable;

// The base chance (>= 0) from the distance to the attacked basket (cm) and
// the shooter's Shot Close, Shot Medium and Shot Three Point ratings.
float Hur_EvalJumpShotBase(int32_t inShot, const SimPlayer* shooter, float distance);
