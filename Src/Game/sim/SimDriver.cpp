#include "Game/sim/SimDriver.h"

#include "Game/sim/SimTimer.h"

int32_t g_BallVelocityValid = 0;
int32_t g_JumpBallTossed = 0;
float g_SavedGameClock = 0.0f;

// Until the court's units exist a game is its frame count: the timer root
// starts at frame 0 and every step counts one, and no period ever ends.
int Sim_InitGame(int)
{
    g_SimFrameNumber = 0;
    return 1;
}

int Sim_UpdateFrame(int, float)
{
    ++g_SimFrameNumber;
    return 0;
}

void Sim_ShutdownGame(int) { g_SavedGameClock = g_GameClock; }

void Sim_DrawGame() {}
