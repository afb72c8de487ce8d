// On-court indicators: the markers drawn over and under the players. Only
// the two targets the set plays show are kept here so far; their drawing,
// and the other markers, come with the player draw.
#pragma once

#include <cstdint>

#include "Game/anim/AnimServices.h"

struct IndicatorState {
    float floorTarget[2];       // x, z
    float playerTarget[2];
    uint32_t floorTargetShown;  // one-shot: cleared by the draw
    uint32_t playerTargetShown;
};
extern IndicatorState g_IndicatorState;

// Zeroes the state (game unload).
void Ind_Clear();
