// 2D helpers in the current view.
#pragma once

#include <cstdint>

struct ZkTexture;

// A screen quad of the texture's size centred on the point.
void ZkDraw_SpriteQuad(const float centre[3], ZkTexture* texture, uint32_t color);
