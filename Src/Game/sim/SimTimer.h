// The simulation's timer tree and game clocks.
#pragma once

#include <cstdint>

extern int32_t g_SimFrameNumber;
extern float g_GameClock;        // seconds left in the period
