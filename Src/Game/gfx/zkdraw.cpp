#include "Game/gfx/zkdraw.h"

#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"

void ZkDraw_SpriteQuad(const float centre[3], ZkTexture* texture, uint32_t color)
{
    if (!texture)
        return;
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkMaterial_SetTexture(&material, texture);
    ZkMaterial_SetBlendMode(&material, 2);
    float hw = texture->width * 0.5f;
    float hh = texture->height * 0.5f;
    ZkPrim_Begin(&material);
    ZkPrim_SetColor(color);
    ZkPrim_SetTexCoord(0.0f, 0.0f);
    ZkPrim_Vertex(centre[0] - hw, centre[1] - hh, centre[2]);
    ZkPrim_SetTexCoord(1.0f, 0.0f);
    ZkPrim_Vertex(centre[0] + hw, centre[1] - hh, centre[2]);
    ZkPrim_SetTexCoord(0.0f, 1.0f);
    ZkPrim_Vertex(centre[0] - hw, centre[1] + hh, centre[2]);
    ZkPrim_SetTexCoord(1.0f, 1.0f);
    ZkPrim_LastVertex(centre[0] + hw, centre[1] + hh, centre[2]);
    ZkPrim_End();
}
