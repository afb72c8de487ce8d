#include "Game/sim/EventLog.h"

void EvtLog_ClearListeners() {}

float EvtLog_GetTime() { return 0.0f; }

// Nothing is logged yet.
void EvtLog_Init() {}
void EvtLog_Update(float) {}
void EvtLog_Shutdown() {}
void EvtLog_ChangePossession(SimTeam*, SimTeam*) {}
