#include "Game/moves/Moves.h"

int32_t g_JumpBallTippedFlag = 0;
