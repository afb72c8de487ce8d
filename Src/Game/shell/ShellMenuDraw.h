// The menu drawing kit the widgets use: gradient rectangles and the
// animated menu background scenes.
#pragma once

#include <cstdint>

// Corners top-left, top-right, bottom-left, bottom-right, alpha blended.
void Shell_DrawGradientRect(const float topLeft[3], const float bottomRight[3], uint32_t c0, uint32_t c1,
                            uint32_t c2, uint32_t c3);
void Menu_UpdateBackgrounds(float seconds);

// Boxes, gauges, titles and the list decorations of the tables (drawn in
// 640 x 448 screen pixels).
struct ZkTexture;
void Menu_DrawBevelBox(uint32_t fill, uint32_t colourA, uint32_t colourB, float x, float y, float z, float width,
                       float height);
void Menu_DrawGauge(uint32_t fill1, uint32_t a1, uint32_t b1, uint32_t fill2, uint32_t a2, uint32_t b2, float x,
                    float y, float z, float width, float height, float fraction);
void Menu_DrawScreenTitle(const char16_t* text);
float Menu_DrawListFrame(int active, ZkTexture* arrows, const char16_t* title, const char16_t* pageTitle,
                         const char16_t* subPageTitle, int subPageCount, const char16_t* columnTitle, float left,
                         float right, float top, float bottom, float textDepth, float z);
float Menu_DrawListRowBands(int active, int fixedRows, int selectedLine, float bandHeight, float gap, float left,
                            float right, float top, float bottom, float z);
void Menu_DrawListRowHighlight(float left, float right, float y, float height, float z);
void Menu_DrawListColumnHighlight(float x0, float x1, float top, float bottom, float z);
void Menu_DrawListHeaderBand(float left, float right, float y, float height, float z);
void Menu_DrawVScrollBar(float x, float y, float z, float width, float height, int min, int max, int first,
                         int last);
void Menu_DrawHScrollBar(float x, float y, float z, float width, float height, int min, int max, int first,
                         int last);
