// The cheerleaders: their streamed face package.
#pragma once

#include <cstdint>

void Cheer_LoadFaces();
void Cheer_UnloadFaces();

struct ZkMatrix;

// The model size of cheerleader 0-7.
float Cheer_GetModelScale(int index);
void Cheer_DrawCheerleader(int index, const ZkMatrix* joints);
// Her size on a body matrix, and her skeleton posed from its local joint
// matrices (the player skeleton).
void Cheer_ScaleMatrix(int index, ZkMatrix* matrix);
void Cheer_SetPose(int index, const ZkMatrix* pose, ZkMatrix* joints);
