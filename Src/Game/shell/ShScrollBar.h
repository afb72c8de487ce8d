// The scroll indicator a scrolling widget embeds: a range, a position its
// owner steps, and arrow flashes toward the side it last moved.
#pragma once

#include <cstdint>

#include "Game/shell/ShellWidgetTypes.h"

// Orientation none, everything else 0.
void ShScrollBar_Init(ShScrollBar* bar);
void ShScrollBar_SetOrientation(ShScrollBar* bar, int32_t orientation);
void ShScrollBar_SetRange(ShScrollBar* bar, int32_t min, int32_t max);
void ShScrollBar_SetLength(ShScrollBar* bar, int32_t length);
void ShScrollBar_SetPosition(ShScrollBar* bar, int32_t x, int32_t y);
// One step back (not below min) or forward (not above max), flashing that
// side's arrow.
void ShScrollBar_ScrollUp(ShScrollBar* bar);
void ShScrollBar_ScrollDown(ShScrollBar* bar);
int32_t ShScrollBar_GetValue(const ShScrollBar* bar);
// max - min + 1.
int32_t ShScrollBar_GetCount(const ShScrollBar* bar);
void ShScrollBar_Update(ShScrollBar* bar);
void ShScrollBar_Draw(ShScrollBar* bar);
