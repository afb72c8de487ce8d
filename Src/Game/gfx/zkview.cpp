#include "Game/gfx/zkview.h"

#include "Game/core/zkheap.h"
#include "Game/core/zkmem.h"
#include "Game/gfx/zkmaterial.h"

#include <cmath>

namespace {

ZkView* s_current = nullptr;
ZkArenaBlock* s_currentBlock = nullptr;
ZkView s_screenView;
ZkView s_quadView;
ZkMaterial s_quadMaterial;
ZkScreenQuad s_screenQuad;

void Normalise(float v[3])
{
    float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len > 0.0f) {
        v[0] /= len;
        v[1] /= len;
        v[2] /= len;
    }
}

} // namespace

void ZkView_InitModule()
{
    s_current = nullptr;
    s_currentBlock = ZkArena_Alloc(&g_ZkScratchpadArena, sizeof(ZkView), 16, 0);
    if (s_currentBlock)
        s_current = Ee_FromAddr<ZkView>(s_currentBlock->start);
    static ZkView fallback; // no scratchpad arena (tests that skip the IOP boot)
    if (!s_current)
        s_current = &fallback;
    ZkView_InitOrthographic(s_current);
}

void ZkView_ShutdownModule() {}

void ZkView_InitScreenView()
{
    ZkView_InitOrthographic(&s_screenView);
    ZkView_SetProjection(&s_screenView, 240.0f, -320.0f, 640.0f, 480.0f, 1.0f, 1000.0f);
    const float pos[3] = {320.0f, 240.0f, 0.0f};
    const float fwd[3] = {0.0f, 0.0f, 1.0f};
    const float up[3] = {0.0f, -1.0f, 0.0f};
    const float right[3] = {1.0f, 0.0f, 0.0f};
    ZkView_SetFromAxes(&s_screenView, pos, fwd, up, right);
}

void ZkView_ShutdownScreenView() {}

ZkView* ZkView_GetScreenView() { return &s_screenView; }

ZkView* ZkView_GetCurrent()
{
    if (!s_current)
        ZkView_InitModule();
    return s_current;
}

void ZkView_CopyCurrent(ZkView* dest) { ZkMem_Copy(dest, ZkView_GetCurrent(), sizeof(ZkView)); }

void ZkView_Apply(const ZkView* view)
{
    ZkView* cur = ZkView_GetCurrent();
    if (view != cur)
        ZkMem_Copy(cur, view, sizeof(ZkView));
}

void ZkView_InitOrthographic(ZkView* view)
{
    ZkMem_Set(view, 0, sizeof(ZkView));
    view->orthographic = 1;
    ZkView_SetProjection(view, 240.0f, -320.0f, 640.0f, 480.0f, 1.0f, 1000.0f);
    view->forward[2] = 1.0f;
    view->up[1] = 1.0f;
    view->right[0] = 1.0f;
    view->flagMask = 0xFFFFFFFFu;
}

void ZkView_SetProjection(ZkView* view, float top, float left, float width, float height,
                          float nearZ, float farZ)
{
    view->top = top;
    view->left = left;
    view->width = width;
    view->height = height;
    view->nearZ = nearZ;
    view->farZ = farZ;
}

void ZkView_GetProjection(const ZkView* view, float* top, float* left, float* width, float* height,
                          float* nearZ, float* farZ)
{
    *top = view->top;
    *left = view->left;
    *width = view->width;
    *height = view->height;
    *nearZ = view->nearZ;
    *farZ = view->farZ;
}

void ZkView_SetFromAxes(ZkView* view, const float position[3], const float forward[3],
                        const float up[3], const float right[3])
{
    for (int i = 0; i < 3; ++i) {
        view->position[i] = position[i];
        view->forward[i] = forward[i];
        view->up[i] = up[i];
        view->right[i] = right[i];
    }
}

void ZkView_LookAt(ZkView* view, const float eye[3], const float target[3])
{
    float fwd[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    Normalise(fwd);
    // right = world up x forward, up = forward x right (y is up)
    float right[3] = {fwd[2], 0.0f, -fwd[0]};
    Normalise(right);
    float up[3] = {fwd[1] * right[2] - fwd[2] * right[1], fwd[2] * right[0] - fwd[0] * right[2],
                   fwd[0] * right[1] - fwd[1] * right[0]};
    ZkView_SetFromAxes(view, eye, fwd, up, right);
}

void ZkView_AddLight(ZkView* view, const ZkSceneLight* light)
{
    if (light->type == 0) {
        for (int i = 0; i < 4; ++i)
            view->ambient[i] += light->color[i] * light->intensity;
        return;
    }
    if (view->dirLightCount < kZkViewMaxDirLights)
        view->dirLights[view->dirLightCount++] = *light;
}

ZkScreenQuad* ZkView_SetupScreenQuad(ZkMaterial* material, ZkTexture* texture)
{
    ZkView_InitOrthographic(&s_quadView);
    ZkView_SetProjection(&s_quadView, 240.0f, -320.0f, 640.0f, 480.0f, 1.0f, 1000.0f);
    const float pos[3] = {320.0f, 240.0f, 0.0f};
    const float fwd[3] = {0.0f, 0.0f, 1.0f};
    const float up[3] = {0.0f, -1.0f, 0.0f};
    const float right[3] = {1.0f, 0.0f, 0.0f};
    ZkView_SetFromAxes(&s_quadView, pos, fwd, up, right);

    if (!material) {
        material = &s_quadMaterial;
        ZkMaterial_Init(material);
        ZkMaterial_SetTexture(material, texture);
        ZkMaterial_SetBlendMode(material, 0);
    }
    ZkMaterial_SetDepthWrite(material, 1);
    s_screenQuad.flags = 0;
    s_screenQuad.width = 256.0f;
    s_screenQuad.height = 256.0f;
    s_screenQuad.material = material;
    return &s_screenQuad;
}

ZkView* ZkView_GetScreenQuadView() { return &s_quadView; }

int ZkView_IsSphereVisible(const ZkView* view, const float centre[3], float radius, float nearZ,
                           float farZ)
{
    float d[3] = {centre[0] - view->position[0], centre[1] - view->position[1],
                  centre[2] - view->position[2]};
    auto dot = [&](const float* axis) { return d[0] * axis[0] + d[1] * axis[1] + d[2] * axis[2]; };
    float depth = dot(view->forward);
    if (depth + radius < nearZ || depth - radius > farZ)
        return 0;
    float x = dot(view->right);
    float y = dot(view->up);
    // The projection window at unit distance (perspective) or as it is
    // (orthographic), centred on the view axis.
    float scale = view->orthographic ? 1.0f : (depth > nearZ ? depth / nearZ : 1.0f);
    float halfW = view->width * 0.5f * scale + radius;
    float halfH = view->height * 0.5f * scale + radius;
    return (x >= -halfW && x <= halfW && y >= -halfH && y <= halfH) ? 1 : 0;
}
