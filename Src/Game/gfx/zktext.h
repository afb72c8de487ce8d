// Text drawing: a text state (font, pen, colour, justification) and the
// draw calls for 8-bit and 16-bit strings.
#pragma once

#include <cstdint>

#include "Game/core/zkstring.h"

struct ZkFont;

struct ZkTextState {
    ZkFont* font;
    float x, y, z;
    uint32_t color;
    float lineHeight;
    uint32_t shadowMode;
    uint32_t justify;
    uint32_t verticalAlign;
};

void ZkText_InitModule();
void ZkText_ShutdownModule();
void ZkText_Init(ZkTextState* state);
void ZkText_SetFont(ZkTextState* state, ZkFont* font);
void ZkText_SetColor(ZkTextState* state, uint32_t color);
void ZkText_SetJustify(ZkTextState* state, uint32_t justify);
void ZkText_SetPosition(ZkTextState* state, float x, float y, float z);
// 0 none, 1 one drop shadow, 2 two.
void ZkText_SetShadowMode(ZkTextState* state, uint32_t mode);
// The width of the widest line in pixels (0 until fonts carry glyph metrics).
float ZkText_GetWidth(ZkTextState* state, const char* text);
void ZkText_Draw(ZkTextState* state, const char* text);
void ZkText_DrawW(ZkTextState* state, const ZkWChar* text);
