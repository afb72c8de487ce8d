#include "Game/anim/Model.h"

void Model_LoadRefereePackages()
{
}

void Model_UnloadRefereePackages()
{
}

