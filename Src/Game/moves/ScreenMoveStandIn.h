// STAND-INS for the screen moves and the protective dribble of the move
// system (ScreenMoveStandIn.cpp), under the names the behaviours call, until
// those moves are built. The move modules that build them delete them there.
#pragma once

#include <cstdint>

struct SimEntity;

// 1 when the screen move started (a player without the ball, move unlocked):
// the stand-in notes its start (the AI record's screen start time) and runs
// for kScreenStandInSeconds.
int Mvs_StartSetScreen(float rate, SimEntity* entity, int32_t variant, int32_t facing, const float* point);
// 1 when the screener steps into the screen; the stand-in always sets it
// standing (variant -1, no step).
int Mvs_ChooseScreenStep(const float* screener, const float* defender, const float* point, int32_t* outVariant,
                         float* outDistance);
// Before 0.7 of the screen move.
int Mvs_IsEarlyInScreen(const SimEntity* entity);
void Mvs_TryReleaseScreenHold(SimEntity* entity);
// The protective-dribble crossover (1) and its end.
int Mvs_StartProtectCrossover(SimEntity* entity);
void Mvs_StopProtectDribble(SimEntity* entity);

constexpr float kScreenStandInSeconds = 1.0f;
