#include "Game/arena/Cheer.h"

void Cheer_LoadFaces()
{
}

void Cheer_UnloadFaces()
{
}

