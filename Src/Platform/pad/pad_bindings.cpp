// The keyboard pad's key bindings and the shaping of game-controller sticks
// and triggers. Nothing here needs SDL2: key names become key positions
// through Pad_KeyFromName, which the SDL source answers.
#include "Platform/pad/pad.h"

#include <cmath>

namespace {

struct ControlInfo {
    const char* name;
    const char* defaultKey;
};

// In PadControl order. The defaults: arrows the direction buttons, W A S D
// the left stick, I J K L the right stick, Space CROSS, X CIRCLE, C SQUARE,
// V TRIANGLE, Q/E L1/R1, 1/3 L2/R2, F/H L3/R3, Return START, Tab SELECT.
constexpr ControlInfo kControls[kPadControlCount] = {
    {"select", "Tab"},
    {"l3", "F"},
    {"r3", "H"},
    {"start", "Return"},
    {"up", "Up"},
    {"right", "Right"},
    {"down", "Down"},
    {"left", "Left"},
    {"l2", "1"},
    {"r2", "3"},
    {"l1", "Q"},
    {"r1", "E"},
    {"triangle", "V"},
    {"circle", "X"},
    {"cross", "Space"},
    {"square", "C"},
    {"left_stick_left", "A"},
    {"left_stick_right", "D"},
    {"left_stick_up", "W"},
    {"left_stick_down", "S"},
    {"right_stick_left", "J"},
    {"right_stick_right", "L"},
    {"right_stick_up", "I"},
    {"right_stick_down", "K"},
};
constexpr int kButtonControls = 16; // the first 16 controls are the buttons, bit i each

PadKeyBindings s_bindings;
bool s_bindingsSet = false;

bool Held(const PadKeyBindings& b, PadControl c, const bool (&held)[kPadKeyCount])
{
    for (uint16_t key : b.keys[int(c)])
        if (key > 0 && key < kPadKeyCount && held[key])
            return true;
    return false;
}

// One stick axis from its two direction controls: full travel one way unless
// both are held.
uint8_t Axis(const PadKeyBindings& b, PadControl minus, PadControl plus, const bool (&held)[kPadKeyCount])
{
    bool m = Held(b, minus, held), p = Held(b, plus, held);
    if (m && !p)
        return 0;
    if (p && !m)
        return 255;
    return 128;
}

float Clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

} // namespace

const char* Pad_ControlName(PadControl control)
{
    int i = int(control);
    return i >= 0 && i < kPadControlCount ? kControls[i].name : "";
}

const char* Pad_DefaultKeyName(PadControl control)
{
    int i = int(control);
    return i >= 0 && i < kPadControlCount ? kControls[i].defaultKey : "";
}

PadKeyBindings Pad_DefaultKeyBindings()
{
    PadKeyBindings b;
    for (int i = 0; i < kPadControlCount; ++i)
        b.keys[i][0] = uint16_t(Pad_KeyFromName(kControls[i].defaultKey));
    return b;
}

void Pad_SetKeyBindings(const PadKeyBindings& bindings)
{
    s_bindings = bindings;
    s_bindingsSet = true;
}

const PadKeyBindings& Pad_GetKeyBindings()
{
    if (!s_bindingsSet)
        Pad_SetKeyBindings(Pad_DefaultKeyBindings());
    return s_bindings;
}

PadInput Pad_KeyboardInput(const PadKeyBindings& bindings, const bool (&held)[kPadKeyCount])
{
    PadInput in;
    for (int i = 0; i < kButtonControls; ++i)
        if (Held(bindings, PadControl(i), held))
            in.buttons |= uint16_t(1u << i);
    for (int i = 0; i < kPadPressureCount; ++i)
        if (in.buttons & kPadPressureButtons[i])
            in.pressure[i] = 255;
    // The report's Y grows downward: up is 0.
    in.lx = Axis(bindings, PadControl::LeftStickLeft, PadControl::LeftStickRight, held);
    in.ly = Axis(bindings, PadControl::LeftStickUp, PadControl::LeftStickDown, held);
    in.rx = Axis(bindings, PadControl::RightStickLeft, PadControl::RightStickRight, held);
    in.ry = Axis(bindings, PadControl::RightStickUp, PadControl::RightStickDown, held);
    return in;
}

void Pad_StickBytes(int x, int y, float deadZone, uint8_t* bx, uint8_t* by)
{
    float fx = float(x) / 32767.0f, fy = float(y) / 32767.0f;
    float length = std::sqrt(fx * fx + fy * fy);
    float dz = Clamp01(deadZone);
    float scale = 0.0f;
    if (length > dz && dz < 1.0f) {
        // Past the dead zone the travel starts again from the centre, and a
        // corner of the square the axes span reads as full travel.
        float travel = Clamp01((length - dz) / (1.0f - dz));
        scale = travel / length;
    }
    // SDL's Y grows downward as the report's does, so neither axis flips.
    *bx = Pad_StickByte(fx * scale, false);
    *by = Pad_StickByte(fy * scale, false);
}

uint8_t Pad_TriggerPressure(int travel, float deadZone, bool* pressed)
{
    float t = Clamp01(float(travel) / 32767.0f);
    float dz = Clamp01(deadZone);
    *pressed = t > 0.5f && t > dz;
    if (t <= dz || dz >= 1.0f)
        return 0;
    return uint8_t(std::lround((t - dz) / (1.0f - dz) * 255.0f));
}
