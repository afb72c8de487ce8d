#include "Game/arena/Coach.h"

void Coach_LoadPackages()
{
}

void Coach_UnloadPackages()
{
}


float Coach_GetModelScale(int) { return 1.0f; }

void Arena_DrawCoach(int, const ZkMatrix*) {}
