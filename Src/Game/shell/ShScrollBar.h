// The scroll indicator a scrolling widget embeds: a range, a position its
// owner steps, arrow flashes toward the side it last moved, and a track
// with a thumb between two arrows. It takes no pad input itself.
#pragma once

#include <cstdint>

#include "Game/shell/ShellWidgetTypes.h"

// Reset, then the arrow art of the current asset mode for all bars.
void ShScrollBar_Init(ShScrollBar* bar);
// Orientation none, every other field 0.
void ShScrollBar_Reset(ShScrollBar* bar);
void ShScrollBar_SetOrientation(ShScrollBar* bar, int32_t orientation);
// A null grid leaves the owner as it was.
void ShScrollBar_SetOwner(ShScrollBar* bar, ShellGrid* grid);
// The position is not held to the new range here.
void ShScrollBar_SetRange(ShScrollBar* bar, int32_t min, int32_t max);
void ShScrollBar_SetLength(ShScrollBar* bar, int32_t length);
void ShScrollBar_SetLocation(ShScrollBar* bar, int32_t x, int32_t y);
// One step forward (not past max) or back (not below min); a step that
// moved flashes that side's arrow.
void ShScrollBar_StepForward(ShScrollBar* bar);
void ShScrollBar_StepBack(ShScrollBar* bar);
void ShScrollBar_ScrollToEnd(ShScrollBar* bar);
int32_t ShScrollBar_GetPosition(const ShScrollBar* bar);
// max - min + 1.
int32_t ShScrollBar_GetRangeSize(const ShScrollBar* bar);
// The owner's count over its visible count; 0 without an owner.
float ShScrollBar_GetContentRatio(const ShScrollBar* bar);
// Thumb length and offset along a track of T pixels.
struct ShScrollBarThumb {
    int32_t length;
    int32_t offset;
};
ShScrollBarThumb ShScrollBar_GetThumb(const ShScrollBar* bar);
void ShScrollBar_Update(ShScrollBar* bar);
void ShScrollBar_Draw(ShScrollBar* bar);
