#include "Game/sim/SimTimer.h"

int32_t g_SimFrameNumber = 0;
