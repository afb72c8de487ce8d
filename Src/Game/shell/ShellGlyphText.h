// 16-bit texts with controller buttons in them: "Press |CROSS| to
// continue." draws a picture of the button in the sentence. Lines break at
// '\n' and, in the wrapping form, at the last space that fits the text
// state's clip width; each line is placed by the state's justification.
#pragma once

#include <cstdint>

#include "Game/core/zkstring.h"

struct ZkTextState;

constexpr int kButtonIconCount = 16;
// A laid-out line, and each run of text between two markers, holds this
// many characters with its terminator; longer ones are cut.
constexpr int kGlyphLineLength = 256;

// The marker names in icon order ("CROSS" is icon 0 of "buttonicons").
extern const ZkWChar* const g_ButtonIconNames[kButtonIconCount];

// Receives each laid-out line with its measured width.
struct GlyphTextHandlers {
    void (*line)(ZkTextState* state, const ZkWChar* line, int32_t width, void* user);
};
extern const GlyphTextHandlers g_GlyphTextDrawHandlers;

void Shell_DrawGlyphTextWrappedW(ZkTextState* state, const ZkWChar* text);
void Shell_DrawGlyphTextW(ZkTextState* state, const ZkWChar* text);
// Breaks the text into lines (word-wrapped when `wrap` is set) and hands each
// to the table's handler.
void Shell_LayoutGlyphText(ZkTextState* state, const ZkWChar* text, const GlyphTextHandlers* handlers,
                           void* user, int wrap = 1);
void Shell_DrawGlyphLineHandler(ZkTextState* state, const ZkWChar* line, int32_t width, void* user);
// One line from the pen, left to right.
void Shell_DrawGlyphLine(ZkTextState* state, const ZkWChar* line);
// The icon at the pen, 1.5 line heights square, tinted by the text colour;
// the pen moves past it.
void Shell_DrawButtonIcon(int icon, ZkTextState* state);
void Shell_DrawButtonIconQuad(int icon, const float topLeft[3], const float bottomRight[3], uint32_t color);
// The icon of the name that starts `text` and is followed by '|', or -1.
int Shell_FindButtonIcon(const ZkWChar* text);
// The width of one line as the layout measures it.
int32_t Shell_GetGlyphLineWidth(const ZkTextState* state, const ZkWChar* line);
