#include "Game/arena/Coach.h"

void Coach_LoadPackages()
{
}

void Coach_UnloadPackages()
{
}

