#include "Game/arena/Cheer.h"

void Cheer_LoadFaces()
{
}

void Cheer_UnloadFaces()
{
}


float Cheer_GetModelScale(int) { return 1.0f; }

void Cheer_DrawCheerleader(int, const ZkMatrix*) {}
