#include "Game/arena/Cheer.h"

#include "Game/anim/Model.h"

void Cheer_LoadFaces()
{
}

void Cheer_UnloadFaces()
{
}


float Cheer_GetModelScale(int) { return 1.0f; }

void Cheer_DrawCheerleader(int, const ZkMatrix*) {}

void Cheer_ScaleMatrix(int index, ZkMatrix* matrix) { Model_ScaleMatrix(matrix, Cheer_GetModelScale(index)); }

void Cheer_SetPose(int, const ZkMatrix* pose, ZkMatrix* joints) { Model_SetPlayerPose(pose, joints); }
