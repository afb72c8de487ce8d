/*
 * Draws a textured sprite and a thick line as four vertices each, through a material built on the
 * stack that is complete before ZkPrim_Begin takes it.
 */
#include "Game/gfx/zkdraw.h"

#include <cmath>

#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"

void ZkDraw_SpriteQuad(const float centre[3], ZkTexture* texture, uint32_t color)
{
    if (!texture)
        return;
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkMaterial_SetTexture(&material, texture);
    ZkMaterial_SetAlphaTest(&material, 6);
    ZkMaterial_SetAlphaRef(&material, 1.0f);
    // Has to follow ZkMaterial_SetTexture: a texture with alpha switches the blend mode there, and
    // that turns depth writes off.
    ZkMaterial_SetDepthWrite(&material, 1);
    const float hw = float(texture->width) / 2.0f, hh = float(texture->height) / 2.0f;
    const float x = centre[0], y = centre[1], z = centre[2];
    ZkPrim_Begin(&material);
    ZkPrim_SetColor(color);
    ZkPrim_SetTexCoord(0.0f, 0.0f);
    ZkPrim_Vertex(x - hw, y - hh, z);
    ZkPrim_SetTexCoord(1.0f, 0.0f);
    ZkPrim_Vertex(x + hw, y - hh, z);
    ZkPrim_SetTexCoord(0.0f, 1.0f);
    ZkPrim_Vertex(x - hw, y + hh, z);
    ZkPrim_SetTexCoord(1.0f, 1.0f);
    ZkPrim_LastVertex(x + hw, y + hh, z);
    ZkPrim_End();
}

void ZkDraw_ThickLine(const float p0[3], const float p1[3], uint32_t color0, uint32_t color1, float width)
{
    const float dx = p0[0] - p1[0], dy = p0[1] - p1[1];
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0f))
        return;
    // (ox, oy) is the line's direction turned by 90 degrees and scaled to half the width. From
    // (10, 0) to (0, 0) at width 4, k is 0.2 and the offset is (0, -2), so the band spans y -2 to
    // 2.
    const float k = width / 2.0f / length;
    const float ox = dy * k, oy = -dx * k;
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkPrim_Begin(&material);
    ZkPrim_SetColor(color0);
    ZkPrim_Vertex(p0[0] - ox, p0[1] - oy, p0[2]);
    ZkPrim_Vertex(p0[0] + ox, p0[1] + oy, p0[2]);
    ZkPrim_SetColor(color1);
    ZkPrim_Vertex(p1[0] - ox, p1[1] - oy, p1[2]);
    ZkPrim_LastVertex(p1[0] + ox, p1[1] + oy, p1[2]);
    ZkPrim_End();
}
