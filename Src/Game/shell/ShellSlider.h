// The slider, a layer widget whose knob steps left and right through a
// fixed number of positions between a minimum and a maximum value, and the
// progress bar a screen places, fills and draws itself. Every call does
// nothing for a null widget.
#pragma once

#include <cstdint>

#include "Game/shell/ShellWidgetTypes.h"

// Inactive, no texture, range, steps and index 0.
void ShellSlider_Init(ShellSlider* slider);
void ShellSlider_SetActive(ShellSlider* slider, int32_t flag);
void ShellSlider_SetRange(ShellSlider* slider, int32_t min, int32_t max);
void ShellSlider_SetSteps(ShellSlider* slider, int32_t steps);
// Held to 0 .. steps - 1.
void ShellSlider_SetIndex(ShellSlider* slider, int32_t index);
// The value of the current position; min with fewer than two positions.
int32_t ShellSlider_GetValue(const ShellSlider* slider);
// The knob's centre x at the current position.
int32_t ShellSlider_GetKnobX(const ShellSlider* slider);
// The pulse the active sliders glow with, shared by all of them.
int32_t ShellSlider_GetPulse();
void ShellSlider_ResetPulse();

void ShellProgressBar_Init(ShellProgressBar* bar);
void ShellProgressBar_SetRect(ShellProgressBar* bar, int32_t x, int32_t y, int32_t width, int32_t height);
void ShellProgressBar_SetFraction(ShellProgressBar* bar, float fraction);
void ShellProgressBar_SetText(ShellProgressBar* bar, const char* caption);
void ShellProgressBar_SetFont(ShellProgressBar* bar, ZkFont* font);
int32_t ShellProgressBar_IsFull(const ShellProgressBar* bar);
void ShellProgressBar_Draw(const ShellProgressBar* bar);
