#include "Game/gfx/zkmaterial.h"

namespace {
ZkTexture s_white;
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

// 8 x 8 white pixels in one 32-bit GS page, as every paged texture smaller
// than a page.
int ZkMaterial_CreateWhiteTexture()
{
    ZkTexture_InitEmpty(&s_white, 8, 8, 32, 1);
    s_white.name = "ZkMaterial_White";
    s_white.flags = kZkTexturePaged | kZkTextureLoaded | kZkTextureTcc;
    s_white.ta1 = 0x80;
    s_white.pixelBytes = 8192;
    if (ZkTexture_AllocPixels(&s_white)) {
        ZkTexture_BeginUpdate();
        ZkTexture_Fill(&s_white, 0x80FFFFFFu);
        ZkTexture_EndUpdate();
    }
    s_whiteCreated = true;
    return 1;
}

// The pixels live in the main heap, which goes with the library.
void ZkMaterial_FreeWhiteTexture() { s_whiteCreated = false; }

ZkTexture* ZkMaterial_GetWhiteTexture() { return s_whiteCreated ? &s_white : nullptr; }
