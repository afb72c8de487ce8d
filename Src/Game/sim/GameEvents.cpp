#include "Game/sim/GameEvents.h"

int32_t g_TipoffDone = 0;

void EVT_GamePaused() {}
void EVT_GameResumed() {}

// Nothing listens to the ball yet.
void EVT_BallAttached(SimBall*, SimEntity*) {}
void EVT_BallDetached(SimBall*, SimEntity*) {}
void EVT_CheckPossessionChange(SimBall*, int32_t) {}
