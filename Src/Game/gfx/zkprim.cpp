#include "Game/gfx/zkprim.h"

namespace {
struct {
    ZkMaterial* material;
    uint32_t type;
    uint32_t inBatch;
    uint32_t color;
    float s, t;
    uint32_t vertices;
} s_prim;
} // namespace

int ZkPrim_InitModule()
{
    s_prim = {};
    return 1;
}

int ZkPrim_ShutdownModule() { return 1; }

void ZkPrim_Begin(ZkMaterial* material)
{
    s_prim.type = 4;
    s_prim.inBatch = 1;
    ZkPrim_SetColor(0x80FFFFFFu);
    ZkPrim_SetMaterial(material);
}

void ZkPrim_End() { s_prim.inBatch = 0; }
void ZkPrim_SetMaterial(ZkMaterial* material) { s_prim.material = material; }
void ZkPrim_SetType(uint32_t type) { s_prim.type = type; }
void ZkPrim_SetColor(uint32_t color) { s_prim.color = color; }

void ZkPrim_SetTexCoord(float s, float t)
{
    s_prim.s = s;
    s_prim.t = t;
}

void ZkPrim_Vertex(float, float, float) { ++s_prim.vertices; }
void ZkPrim_LastVertex(float, float, float) { ++s_prim.vertices; }
uint32_t ZkPrim_GetVertexCount() { return s_prim.vertices; }
