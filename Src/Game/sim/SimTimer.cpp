#include "Game/sim/SimTimer.h"

int32_t g_SimFrameNumber = 0;
float g_GameClock = 0.0f;
