// The simulation driver: the life of one game on the court, built by
// Sim_InitGame, stepped once per displayed frame and shut down with the game.
#pragma once

#include <cstdint>

extern int32_t g_BallVelocityValid;   // 0 until the ball velocity has a previous position
extern int32_t g_JumpBallTossed;
extern float g_SavedGameClock;        // the game clock when the simulation last shut down

int Sim_InitGame(int fullInit);
// mode 0 normal, 1 no step, 3 step and announce the break first. Answers 0,
// 1 when a period ended this frame, 2 when the game ended.
int Sim_UpdateFrame(int mode, float dt);
void Sim_ShutdownGame(int full);
void Sim_DrawGame();
