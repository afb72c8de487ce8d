#include "Game/arena/Coach.h"

#include "Game/anim/Model.h"

void Coach_LoadPackages()
{
}

void Coach_UnloadPackages()
{
}


float Coach_GetModelScale(int) { return 1.0f; }

void Arena_DrawCoach(int, const ZkMatrix*) {}

void Arena_ScaleCoachMatrix(int teamIndex, ZkMatrix* matrix) { Model_ScaleMatrix(matrix, Coach_GetModelScale(teamIndex)); }

void Arena_SetCoachPose(int, const ZkMatrix* pose, ZkMatrix* joints) { Model_SetPlayerPose(pose, joints); }
