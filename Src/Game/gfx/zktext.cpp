#include "Game/gfx/zktext.h"

#include "Game/gfx/zkfont.h"

void ZkText_InitModule() {}
void ZkText_ShutdownModule() {}

void ZkText_Init(ZkTextState* state)
{
    *state = {};
    state->color = 0x80FFFFFFu;
}

void ZkText_SetFont(ZkTextState* state, ZkFont* font)
{
    state->font = font;
    if (font)
        state->lineHeight = float(font->lineHeight);
}

void ZkText_SetColor(ZkTextState* state, uint32_t color) { state->color = color; }
void ZkText_SetJustify(ZkTextState* state, uint32_t justify) { state->justify = justify; }

void ZkText_SetPosition(ZkTextState* state, float x, float y, float z)
{
    state->x = x;
    state->y = y;
    state->z = z;
}

void ZkText_SetShadowMode(ZkTextState* state, uint32_t mode) { state->shadowMode = mode; }
float ZkText_GetWidth(ZkTextState*, const char*) { return 0.0f; }

void ZkText_Draw(ZkTextState*, const char*) {}
void ZkText_DrawW(ZkTextState*, const ZkWChar*) {}
