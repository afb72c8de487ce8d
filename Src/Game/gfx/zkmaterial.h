// Materials and the textures they draw with.
#pragma once

#include <cstdint>

#include "Game/gfx/zktexture.h"

struct ZkMaterial {
    ZkTexture* texture;
    int blendMode;        // 0 opaque
    int depthWrite;
    float color[4];
};

void ZkMaterial_Init(ZkMaterial* material);
void ZkMaterial_SetTexture(ZkMaterial* material, ZkTexture* texture);
void ZkMaterial_SetBlendMode(ZkMaterial* material, int mode);
void ZkMaterial_SetDepthWrite(ZkMaterial* material, int flag);

// The 8 x 8 white texture "ZkMaterial_White" drawn by untextured materials.
int ZkMaterial_CreateWhiteTexture();
void ZkMaterial_FreeWhiteTexture();
ZkTexture* ZkMaterial_GetWhiteTexture();
