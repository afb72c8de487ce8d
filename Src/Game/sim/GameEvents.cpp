#include "Game/sim/GameEvents.h"

int32_t g_TipoffDone = 0;

void EVT_GamePaused() {}
void EVT_GameResumed() {}
