#include "Game/arena/Arena.h"

#include "Game/arena/Markers.h"
#include "Game/sim/SimDriver.h"

// The sideline and its lights do not react to the game yet.
void Arena_SetLightFade(int, float, float, float) {}
void Arena_IntroHook1(float) {}
void Arena_IntroHook2(float) {}
void Arena_IntroHook3(float) {}

// No coach walks yet: a timeout walk is over at once.
int Arena_IsTimeoutWalkDone() { return 1; }
SimTeam* Arena_GetTimeoutRequestTeam() { return nullptr; }

void Arena_FreeThrowReaction(int) {}
// The sideline presentation has no huddle scene yet.
void Arena_OnTeamPlaced(int) {}

// The introductions over, the arena's own lights come back.
void Arena_EndIntroLights() { Markers_RestoreSceneLights(); }
