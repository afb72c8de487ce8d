// Screen 902: the score panel of a running game (both teams' short names
// and scores, the period, the game clock and two meters). The presentation's
// score panel asks for it in each frame it is to be drawn.
#pragma once

#include "Game/screens/ScreenServices.h"

// The coach AI's meters, 0..1 (0 hides a meter).
extern float g_ScoreClockHomeMeter;
extern float g_ScoreClockAwayMeter;

int ShScoreClock_IsDrawRequested();
// "1st HALF", "2nd HALF", "OT1".."OT9", then "OT" from period 12 on.
const char* ShScoreClock_GetPeriodName(int period);
// Below 60 s "%2.1f"; else "%d:%02d" of the whole seconds.
void ShScoreClock_FormatClock(float seconds, char* out, int size);
// The texts the layers show: the period line and the clock (a gym-rat game
// shows its win-by margin and game point instead).
void ShScoreClock_FormatPeriod(char* out, int size);
void ShScoreClock_FormatGameClock(char* out, int size);
