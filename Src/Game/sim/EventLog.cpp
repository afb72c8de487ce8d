#include "Game/sim/EventLog.h"

void EvtLog_ClearListeners() {}

float EvtLog_GetTime() { return 0.0f; }
