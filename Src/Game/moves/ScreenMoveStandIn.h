// The screen moves as the screen behaviours ask for them: the start of a
// screen by playback rate, the step into it, and the early part of its
// arrival, on top of the screen move (ScreenMoves.h).
#pragma once

#include <cstdint>

struct SimEntity;

// 1 when the screen move started (a player without the ball whose move is
// unlocked); variant -1, or a short step, sets the screen standing.
int Mvs_StartSetScreen(float rate, SimEntity* entity, int32_t variant, int32_t facing, const float* point);
// 1 when the screener steps into the screen, with the step's variant and travel.
int Mvs_ChooseScreenStep(const float* screener, const float* defender, const float* point, int32_t* outVariant,
                         float* outDistance);
// 1 in the screen move before 0.7 of its arrival.
int Mvs_IsEarlyInScreen(const SimEntity* entity);
