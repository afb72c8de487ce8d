#include "Game/sim/Referees.h"

int32_t g_SimPeriod = 1;
TeamGameState g_TeamGameStates[2] = {};

// No game is played out before the referees run one: none is decided.
int REF_IsGameDecided() { return 0; }
