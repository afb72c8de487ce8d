// Views: projection window, camera and lights; the current view that drawing
// uses, and the 2D screen view of the overlays.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct ZkMaterial;
struct ZkTexture;

struct ZkSceneLight {
    int type;             // 0 ambient, 1 directional
    float intensity;
    float color[4];
    float direction[3];   // unit length; row 2 of the orientation
    // A directional light's frame: row 2 the light direction, rows 0 and 1
    // two axes across it (row-major, as every matrix of the library).
    float orientation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

constexpr int kZkViewMaxDirLights = 4;

struct ZkView {
    int orthographic;
    float top, left, width, height, nearZ, farZ;
    float position[3];
    float forward[3];
    float up[3];
    float right[3];
    float ambient[4];
    int dirLightCount;
    ZkSceneLight dirLights[kZkViewMaxDirLights];
    uint32_t flagWord;    // combined with the node's and mesh's flags for visibility
    uint32_t flagMask;
};

void ZkView_InitModule();
void ZkView_ShutdownModule();
void ZkView_InitScreenView();
void ZkView_ShutdownScreenView();
ZkView* ZkView_GetScreenView();

ZkView* ZkView_GetCurrent();
void ZkView_CopyCurrent(ZkView* dest);
// Makes the view the current one (copies it into the current view).
void ZkView_Apply(const ZkView* view);

void ZkView_InitOrthographic(ZkView* view);
void ZkView_SetProjection(ZkView* view, float top, float left, float width, float height,
                          float nearZ, float farZ);
void ZkView_GetProjection(const ZkView* view, float* top, float* left, float* width, float* height,
                          float* nearZ, float* farZ);
void ZkView_SetFromAxes(ZkView* view, const float position[3], const float forward[3],
                        const float up[3], const float right[3]);
void ZkView_LookAt(ZkView* view, const float eye[3], const float target[3]);
void ZkView_AddLight(ZkView* view, const ZkSceneLight* light);
// 1 when a sphere (world space) lies at least partly inside the view volume
// between the two distances along the view direction.
int ZkView_IsSphereVisible(const ZkView* view, const float centre[3], float radius, float nearZ,
                           float farZ);

// A 256 x 256 quad drawn through its own static 2D view (the 640 x 480 screen
// window, camera at the screen centre looking along +z with y down).
struct ZkScreenQuad {
    int32_t flags;
    float width;
    float height;
    Ptr32<ZkMaterial> material;
};
static_assert(sizeof(ZkScreenQuad) == 16);

// Sets up the static view and quad; without a material, a static opaque one
// with the texture is used. The material used gets depth writes on.
ZkScreenQuad* ZkView_SetupScreenQuad(ZkMaterial* material, ZkTexture* texture);
ZkView* ZkView_GetScreenQuadView();
