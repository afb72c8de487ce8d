// 2D helpers through immediate mode in the current view: a textured sprite
// at the texture's own size, and a thick two-coloured line.
#pragma once

#include <cstdint>

struct ZkTexture;

// The texture at width x height pixels centred on (x, y, z).
void ZkDraw_SpriteQuad(const float centre[3], ZkTexture* texture, uint32_t color);
// A band `width` wide from p0 (colour0) to p1 (colour1). End points that
// coincide in x and y give no direction: nothing is drawn.
void ZkDraw_ThickLine(const float p0[3], const float p1[3], uint32_t color0, uint32_t color1, float width);
