// Immediate-mode drawing: a batch with a material, a current colour and
// texture coordinate, vertices closed by a last vertex.
#pragma once

#include <cstdint>

struct ZkMaterial;

int ZkPrim_InitModule();
int ZkPrim_ShutdownModule();
void ZkPrim_Begin(ZkMaterial* material);
void ZkPrim_End();
void ZkPrim_SetMaterial(ZkMaterial* material);
void ZkPrim_SetType(uint32_t type);
void ZkPrim_SetColor(uint32_t color);
void ZkPrim_SetTexCoord(float s, float t);
void ZkPrim_Vertex(float x, float y, float z);
void ZkPrim_LastVertex(float x, float y, float z);
// Vertices fed since start-up (what a frame drew, for tests).
uint32_t ZkPrim_GetVertexCount();
