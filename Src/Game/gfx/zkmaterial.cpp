#include "Game/gfx/zkmaterial.h"

namespace {
ZkTexture s_white = {8, 8, "ZkMaterial_White"};
bool s_whiteCreated = false;
} // namespace

void ZkMaterial_Init(ZkMaterial* material)
{
    material->texture = nullptr;
    material->blendMode = 0;
    material->depthWrite = 1;
    for (float& c : material->color)
        c = 1.0f;
}

void ZkMaterial_SetTexture(ZkMaterial* material, ZkTexture* texture) { material->texture = texture; }
void ZkMaterial_SetBlendMode(ZkMaterial* material, int mode) { material->blendMode = mode; }
void ZkMaterial_SetDepthWrite(ZkMaterial* material, int flag) { material->depthWrite = flag; }

int ZkMaterial_CreateWhiteTexture()
{
    s_whiteCreated = true;
    return 1;
}

void ZkMaterial_FreeWhiteTexture() { s_whiteCreated = false; }

ZkTexture* ZkMaterial_GetWhiteTexture() { return s_whiteCreated ? &s_white : nullptr; }
