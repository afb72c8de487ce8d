// The graphics engine's records that the game's own records are built from:
// the view with its lights.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct ZkViewLight {
    float direction[3];
    float intensity;
    float color[4];
    uint32_t reserved[6];
};
static_assert(sizeof(ZkViewLight) == 56);

constexpr int kZkViewMaxLights = 4;

struct alignas(16) ZkView {
    // The projection window.
    float left, top, width, height, nearDist, farDist;
    // The viewport on the screen and its depth range.
    float vpLeft, vpTop, vpWidth, vpHeight, depthMin, depthMax;
    int32_t perspective;              // 1 perspective, 0 orthographic
    uint32_t reserved0[3];
    float screenMatrix[16];           // view space -> screen, divided by d
    float camera[16];                 // world -> view space
    float projScale;                  // S = 1 / tan(half the horizontal field of view)
    float eye[3];
    float sidePlanes[4];              // (cos, sin) of the left/right and top/bottom planes
    float orthoEdges[4];              // left, right, bottom, top
    uint32_t andMask;                 // node draw flags kept (-1 after initialisation)
    uint32_t orMask;                  // node draw flags set (0)
    float ambient[4];                 // r, g, b and a factor
    int32_t lightCount;
    ZkViewLight lights[kZkViewMaxLights];
    float fogStart, fogEnd, fogAmount;
    uint8_t fogColor[4];
    uint32_t reserved1;
    // VU1 data quadwords 0..23, uploaded as they stand.
    float worldToScreen[16];
    float worldToClip[16];
    float clipToScreen[16];
    float lightDirs[16];
    float lightColors[16];
    float ambientOut[4];
    float clampMin[4];                // 0, 0, Z of depth max, fog minimum
    float clampMax[4];                // 4095, 4095, Z of depth min, 255
    float fogBase, invNear, d, fogSlope;
    uint64_t fogColImage;             // GS FOGCOL
    uint32_t reserved2;
    int32_t changeCount;
    float d2;
    int32_t spotOn;
    float spotPosition[3];
    float spotDirection[3];
    float spotRange;
    uint32_t reserved3[3];
    float clipProjection[16];
    float inverseScreen[16];
};
static_assert(sizeof(ZkView) == 1088);
static_assert(offsetof(ZkView, perspective) == 48 && offsetof(ZkView, screenMatrix) == 64 &&
              offsetof(ZkView, camera) == 128 && offsetof(ZkView, projScale) == 192 &&
              offsetof(ZkView, andMask) == 240 && offsetof(ZkView, ambient) == 248 &&
              offsetof(ZkView, lightCount) == 264 && offsetof(ZkView, fogStart) == 492 &&
              offsetof(ZkView, worldToScreen) == 512 && offsetof(ZkView, fogBase) == 880 &&
              offsetof(ZkView, fogColImage) == 896 && offsetof(ZkView, changeCount) == 908 &&
              offsetof(ZkView, spotOn) == 916 && offsetof(ZkView, clipProjection) == 960 &&
              offsetof(ZkView, inverseScreen) == 1024);
