// The profiler drawn over the picture: its timers as labelled bars (the
// drawing behind ZkProfiler_Draw, which the program hooks in), and the
// performance overlay with the free memory and the frame rate.
#pragma once

#include "Game/core/zkprofiler.h"

// The bars of a profiler that is shown and has timers in use, in as many
// columns of the screen view as they need; the current view is kept.
void ZkProfiler_DrawBars(ZkProfiler* p);
// Draws `count` timers from `first` on in the rectangle (screen coordinates).
void ZkProfiler_DrawColumn(ZkProfiler* p, int count, int first, int top, int left, int bottom,
                           int right);

void Game_InitPerfOverlay();
void Game_ShutdownPerfOverlay();
void Game_SetPerfOverlayFrameTime(float dt);
void Game_DrawPerfOverlay();
float Game_GetPerfOverlayFrameTime();
// The overlay's switch (off from start-up; a development switch).
void Game_SetPerfOverlayEnabled(int on);
