// A horizontal progress meter: a dark bar, its filled part and a label.
#pragma once

#include <cstdint>

struct ZkFont;

constexpr uint32_t kShellMeterBack = 0x803c3c3cu;
constexpr uint32_t kShellMeterFill = 0x80d2d2d2u;

struct ShellMeter {
    int32_t x, y, width, height;
    float fraction;          // 0..1; 1 is full
    const char* label;
    ZkFont* font;
};

// Empty, at (0, 0) with no size, no label and no font.
void ShellMeter_Init(ShellMeter* meter);
// Negative sizes become 0.
void ShellMeter_SetRect(ShellMeter* meter, int32_t x, int32_t y, int32_t width, int32_t height);
// Held to 0..1; values from 0.999999 up count as full.
void ShellMeter_SetFraction(ShellMeter* meter, float fraction);
void ShellMeter_SetLabel(ShellMeter* meter, const char* label, ZkFont* font);
int ShellMeter_IsFull(const ShellMeter* meter);
void ShellMeter_Draw(const ShellMeter* meter);
