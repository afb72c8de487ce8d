// The text bar: one choice of a list of 8-bit strings in the middle of a
// strip, between the L1 and R1 trigger glyphs, with as many of the others
// as fit lined up dimmed to its left and right in the list's circular
// order. Its owner changes the choice; the bar takes no input itself.
// Every call does nothing for a null bar.
#pragma once

#include <cstdint>

#include "Game/shell/ShellWidgetTypes.h"

// Neighbours laid out on each side at most.
constexpr int kTextBarMaxNeighbours = 128;

// The layout all text bars share: how many strings are drawn left and
// right of the current one, and the centre x of each, nearest first. The
// last bar updated decides it.
struct TextBarSideCounts {
    int32_t left;
    int32_t right;
};
struct TextBarGlyphSize {
    int32_t width;
    int32_t height;
};
extern TextBarSideCounts g_TextBarSideCounts;
extern int32_t g_TextBarLeftX[kTextBarMaxNeighbours];
extern int32_t g_TextBarRightX[kTextBarMaxNeighbours];
extern TextBarGlyphSize g_TextBarTriggerGlyphSize;

// Visible, no strings, current 0, centre x = (x + width) / 2.
void ShellTextBar_Reset(ShellTextBar* bar);
// Not copied; entry 0 becomes current.
void ShellTextBar_SetStrings(ShellTextBar* bar, const char* const* strings);
// The entries before the null one; 0 for no list.
int32_t ShellTextBar_CountStrings(const char* const* strings);
// Held to the list; lays the neighbours out again and plays the cursor
// sound, also when the entry was current already.
void ShellTextBar_SetCurrent(ShellTextBar* bar, int32_t index);
int32_t ShellTextBar_GetCurrent(const ShellTextBar* bar);
void ShellTextBar_SetCenterX(ShellTextBar* bar, int32_t x);
void ShellTextBar_SetRect(ShellTextBar* bar, int32_t x, int32_t y, int32_t width, int32_t height);
void ShellTextBar_SetVisible(ShellTextBar* bar, int32_t flag);
