// Views: projection window, camera and lights; the current view that drawing
// uses, and the 2D screen view of the overlays.
#pragma once

#include <cstdint>

struct ZkSceneLight {
    int type;             // 0 ambient, 1 directional
    float intensity;
    float color[4];
    float direction[3];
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
