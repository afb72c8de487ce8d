// The sideline coaches: their streamed face, skin and suit packages.
#pragma once

#include <cstdint>

void Coach_LoadPackages();
void Coach_UnloadPackages();

struct ZkMatrix;

// The coach model's size for a team (0 home, 1 away).
float Coach_GetModelScale(int teamIndex);
void Arena_DrawCoach(int teamIndex, const ZkMatrix* joints);
// The coach's size on a body matrix, and his skeleton posed from its local
// joint matrices (the player skeleton).
void Arena_ScaleCoachMatrix(int teamIndex, ZkMatrix* matrix);
void Arena_SetCoachPose(int teamIndex, const ZkMatrix* pose, ZkMatrix* joints);
