// The menu drawing kit the widgets use: gradient rectangles and the
// animated menu background scenes.
#pragma once

#include <cstdint>

// Corners top-left, top-right, bottom-left, bottom-right, alpha blended.
void Shell_DrawGradientRect(const float topLeft[3], const float bottomRight[3], uint32_t c0, uint32_t c1,
                            uint32_t c2, uint32_t c3);
void Menu_UpdateBackgrounds(float seconds);
