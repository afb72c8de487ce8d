// Stand-ins for the arena modules not built yet, under the names their own
// modules will give them: the scene lights' fade time.
#include "Game/arena/ArenaServices.h"

void Scene_SetLightFadeTime(float) {}

// No stadium has an end-of-period view yet.
void Arena_ShowPeriodEndView() {}
