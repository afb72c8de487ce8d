// Text drawing: a text state (font, pen, colours, shadows, justification,
// clip box) and the draw calls for 8-bit and 16-bit strings: one line,
// lines split at newlines, or paragraphs word-wrapped inside the clip box.
// Every glyph is a textured four-vertex strip in immediate mode, after up to
// two shadow copies.
#pragma once

#include <cstdint>

#include "Game/core/zkstring.h"

struct ZkFont;
struct ZkMaterial;

// Justification.
enum : uint32_t {
    kZkJustifyLeft = 0,
    kZkJustifyRightOfPen = 1,   // starts at the pen as 0 does
    kZkJustifyEndAtPen = 2,
    kZkJustifyCentreOnPen = 3,
    kZkJustifyClipLeft = 4,
    kZkJustifyClipRight = 5,
    kZkJustifyClipCentre = 6,
};
// Vertical alignment: positions given are baselines.
constexpr uint32_t kZkTextAlignBaseline = 2;

struct ZkTextState {
    ZkFont* font;
    float x, y, z;              // y: the top of the line
    uint32_t color;
    float lineHeight;
    uint32_t shadowMode;        // 0 none, 1 one shadow, 2 two
    uint32_t shadow1Color;
    float shadow1Offset[3];
    uint32_t shadow2Color;
    float shadow2Offset[3];
    const float* transform;     // handed to every glyph, or none
    uint32_t justify;
    uint32_t verticalAlign;
    int16_t clipLeft, clipRight, clipTop, clipBottom;
};

// Draws the box of a character without glyph.
extern ZkMaterial g_ZkTextMaterial;

void ZkText_InitModule();
void ZkText_ShutdownModule();
void ZkText_Init(ZkTextState* state);
void ZkText_SetFont(ZkTextState* state, ZkFont* font);
void ZkText_SetLineHeight(ZkTextState* state, float height);
void ZkText_SetColor(ZkTextState* state, uint32_t color);
void ZkText_SetShadowMode(ZkTextState* state, uint32_t mode);
void ZkText_SetShadowColor(ZkTextState* state, uint32_t color);
void ZkText_SetTransform(ZkTextState* state, const float* matrix);
void ZkText_SetJustify(ZkTextState* state, uint32_t justify);
void ZkText_SetVerticalAlign(ZkTextState* state, uint32_t align);
void ZkText_SetPosition(ZkTextState* state, float x, float y, float z);
void ZkText_SetPositionV(ZkTextState* state, const float xyz[3]);
void ZkText_SetX(ZkTextState* state, float x);
void ZkText_SetY(ZkTextState* state, float y);
void ZkText_SetZ(ZkTextState* state, float z);
float ZkText_GetX(const ZkTextState* state);
float ZkText_GetY(const ZkTextState* state);
float ZkText_GetZ(const ZkTextState* state);
void ZkText_SetClipRect(ZkTextState* state, int16_t left, int16_t right, int16_t top, int16_t bottom);

void ZkText_Draw(ZkTextState* state, const char* text);
void ZkText_DrawW(ZkTextState* state, const ZkWChar* text);
void ZkText_DrawWrapped(ZkTextState* state, const char* text);
void ZkText_DrawWrappedW(ZkTextState* state, const ZkWChar* text);
// The width of the widest line.
int32_t ZkText_GetWidth(const ZkTextState* state, const char* text);
int32_t ZkText_GetWidthW(const ZkTextState* state, const ZkWChar* text);
// The height of the wrapped lines (the blank lines between paragraphs are
// not counted).
float ZkText_GetWrappedHeight(const ZkTextState* state, const char* text);
float ZkText_GetWrappedHeightW(const ZkTextState* state, const ZkWChar* text);

// One character at the pen, drawn into the caller's batch whose material is
// *current; answers its advance.
int32_t ZkText_DrawChar(ZkTextState* state, uint16_t code, ZkMaterial** current);
