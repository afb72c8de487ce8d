#include "Game/arena/GameArena.h"

#include "Game/arena/CoachReactions.h"
#include "Game/core/zkres.h"

void Crowd_UpdateSeasonState() {}


void Stadium_InitObjects() {}
// The sideline coaches watch the game from the stadium's step.
void Stadium_UpdateObjects(float seconds) { Arena_UpdateCoaches(seconds); }
void Stadium_DrawObjects() {}
void Stadium_ShutdownObjects() {}

