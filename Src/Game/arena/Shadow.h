// The blob shadows of the people on the court: each person's shadow mesh,
// queued while the people are drawn, flattened onto the floor along the
// light in one pass.
#pragma once

#include <cstdint>

#include "Game/gfx/zkmaterial.h"

struct ZkMatrix;
struct ZkMesh;

constexpr int kShadowMaxCasters = 48;

struct ShadowCaster {
    ZkMesh* mesh;
    const ZkMatrix* joints;
};

struct ShadowCasters {
    uint32_t enabled;
    float alpha;
    uint32_t count;
    ShadowCaster casters[kShadowMaxCasters];
    ZkMaterial materials[2];
};

extern ShadowCasters g_ShadowCasters;

void Arena_InitShadows(float alpha);
void Arena_ShutdownShadows();
// 1 when queued; 0 while disabled, for a missing mesh or joints, or with the
// queue full.
int Arena_AddShadowCaster(ZkMesh* mesh, const ZkMatrix* joints);
void Arena_DrawShadows();
// The floor projection along the light direction (row vectors), and the
// stretch of a bounding radius it causes (at least 1).
void Shadow_BuildProjection(const float light[3], float out[16], float* stretch);
