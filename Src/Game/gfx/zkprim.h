// Immediate-mode drawing: a batch with a material, a current colour and
// texture coordinate, vertices closed by a last vertex. Vertices are buffered
// and sent, 65 at most at a time, as one VU1 batch into the current frame's
// DMA list; the unlit (or, under a perspective view, the clipping) program
// turns each batch into a GIF packet.
#pragma once

#include <cstdint>

struct ZkMaterial;

// Primitive types: the GS primitive numbers.
enum : uint32_t {
    kZkPrimLines = 1,
    kZkPrimLineStrip = 2,
    kZkPrimTriangles = 3,
    kZkPrimTriangleStrip = 4,
    kZkPrimTriangleFan = 5,
    kZkPrimSprites = 6,
};

constexpr uint32_t kZkPrimMaxVertices = 65;

// Three quadwords, copied from the current values at each vertex call.
struct ZkPrimVertex {
    float st[4];         // s, t, q, 1
    uint32_t rgba[4];    // GS scale
    float xyzw[4];       // w: the VU1 output address when sent
};
static_assert(sizeof(ZkPrimVertex) == 48);

struct ZkPrimState {
    ZkMaterial* material;
    uint32_t materialDirty;
    const float* matrix;
    uint32_t matrixDirty;
    float identity[16];
    uint32_t type;
    uint32_t inBatch;
    uint32_t primitiveOpen;
    uint32_t count;
    float st[4];
    uint32_t rgba[4];
    float xyzw[4];
    ZkPrimVertex vertices[kZkPrimMaxVertices];
    uint32_t inputBuffer;    // VU1 quadword addresses, double-buffered
    uint32_t outputBuffer;
};
extern ZkPrimState g_ZkPrim;

// Read by the VU1 programs at data quadwords 85..87.
extern uint32_t g_ZkPrimConstants[12];

int ZkPrim_InitModule();
int ZkPrim_ShutdownModule();
void ZkPrim_Begin(ZkMaterial* material);
void ZkPrim_End();
void ZkPrim_SetMaterial(ZkMaterial* material);
void ZkPrim_SetMatrix(const float* matrix);
void ZkPrim_SetType(uint32_t type);
void ZkPrim_SetColor(uint32_t color);
void ZkPrim_SetColorF(const float rgba[4]);
void ZkPrim_SetTexCoord(float s, float t);
void ZkPrim_VertexV(const float xyz[3]);
void ZkPrim_Vertex(float x, float y, float z);
void ZkPrim_LastVertexV(const float xyz[3]);
void ZkPrim_LastVertex(float x, float y, float z);
// The four corners of an axis-aligned quad as a strip, from its top-left and
// bottom-right corners and the texture rectangle {u0, v0, u1, v1}.
void ZkPrim_QuadStrip(const float topLeft[3], const float bottomRight[3], const float uv[4]);
// Sends the buffered vertices (final: from a last vertex, else from a full
// buffer, keeping what continues the primitive).
void ZkPrim_Flush(int final);
// One VU1 batch of `count` vertices into the frame's list.
void ZkPrim_SendVertices(ZkPrimVertex* vertices, uint32_t count, int flat, uint32_t rejectMask);

// Vertices fed since start-up (what a frame drew, for tests).
uint32_t ZkPrim_GetVertexCount();
// Batches sent since start-up and how their colours went (0 S-8, 1 V4-5,
// 2 V4-8), for tests.
struct ZkPrimStats {
    uint32_t batches;
    uint32_t lastColorFormat;
    uint32_t lastCount;
};
const ZkPrimStats& ZkPrim_GetStats();
