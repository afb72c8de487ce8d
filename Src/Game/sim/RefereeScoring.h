// The referees' side of a made basket and of the free throws: the points, the
// clock stop late in a period, the inbound behind the baseline, and the lane
// test the shot bookkeeping reads.
#pragma once

#include <cstdint>

struct SimPlayer;

// The player stands in the lane of the offence's basket widened by margin.
int Court_IsInLane(const SimPlayer* player, float margin);

void REF_OnBasketMade(SimPlayer* scorer, int32_t direction);
void REF_OnFreeThrowMade(SimPlayer* scorer, int32_t direction);
// Free throws still to come keep the dead ball.
void REF_HoldForFreeThrows();
// Params word 1: the team that keeps the ball.
void REF_ResolveSidelineInbound();
