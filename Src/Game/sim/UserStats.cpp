#include "Game/sim/UserStats.h"

// No user statistics are counted yet.
void UserStats_Init() {}
