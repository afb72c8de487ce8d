// The text box: a long 8-bit text in a rectangle of a screen, broken into
// paragraphs at '\n', each word-wrapped to the box and placed left, right
// or centred; a vertical scroll bar beside it steps through the lines when
// more lines are there than fit. Every call does nothing for a null box.
#pragma once

#include <cstdint>

#include "Game/shell/ShellWidgetTypes.h"

// Visible, inactive, the scroll bar back to its first line.
void ShellTextBox_Reset(ShellTextBox* box);
// Not copied. Lays the text out and scrolls back to its first line.
void ShellTextBox_SetText(ShellTextBox* box, const char* text);
void ShellTextBox_SetActive(ShellTextBox* box, int32_t flag);
void ShellTextBox_SetVisible(ShellTextBox* box, int32_t flag);
int32_t ShellTextBox_IsVisible(const ShellTextBox* box);

// The lines the text makes in the box and how many of them fit from the
// top (0 and 0 without a text or a font).
struct ShellTextBoxLines {
    int32_t total;
    int32_t visible;
};
ShellTextBoxLines ShellTextBox_MeasureLines(const ShellTextBox* box);
