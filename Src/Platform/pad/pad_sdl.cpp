// The keyboard and game controllers through SDL2, compiled only when the
// build found SDL2 (ZK_HAVE_SDL2). Without it the pad layer is headless: the
// script and the direct interface are its only sources.
#include "Platform/pad/pad.h"

#include "Platform/pad/pad_internal.h"

#if defined(ZK_HAVE_SDL2)

#include <SDL.h>

#include "Platform/host/host.h"

namespace {

// Pads an SDL controller can take, in the order they are handed out: the two
// console ports first, then the multitap positions.
constexpr int kSlotOrder[kPadSlots] = {0, 4, 1, 2, 3, 5, 6, 7};
constexpr Uint32 kRumbleMs = 250; // refreshed every frame while a motor runs

struct SdlPad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    bool rumbling = false;
};

struct SdlSource {
    bool started = false;
    SdlPad pads[kPadSlots];       // by slot; the keyboard also drives slot 0
    bool driven[kPadSlots] = {};  // slots this source plugged in
};

SdlSource s_sdl;

bool SlotAvailable(int slot)
{
    if (PadScript_OwnsSlot(slot))
        return false;
    return slot % 4 == 0 || Pad_HasMultitap(slot / 4);
}

void CloseSlot(int slot)
{
    SdlPad& p = s_sdl.pads[slot];
    if (p.controller)
        SDL_GameControllerClose(p.controller);
    p = SdlPad{};
}

bool IsOpen(SDL_JoystickID id)
{
    for (const SdlPad& p : s_sdl.pads)
        if (p.controller && p.id == id)
            return true;
    return false;
}

// Drops controllers that went away and opens new ones in free slots.
void Rescan()
{
    for (int slot = 0; slot < kPadSlots; ++slot) {
        SdlPad& p = s_sdl.pads[slot];
        if (p.controller && (!SDL_GameControllerGetAttached(p.controller) || !SlotAvailable(slot)))
            CloseSlot(slot);
    }
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (!SDL_IsGameController(i) || IsOpen(SDL_JoystickGetDeviceInstanceID(i)))
            continue;
        for (int slot : kSlotOrder) {
            if (s_sdl.pads[slot].controller || !SlotAvailable(slot))
                continue;
            SDL_GameController* gc = SDL_GameControllerOpen(i);
            if (gc) {
                s_sdl.pads[slot].controller = gc;
                s_sdl.pads[slot].id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
            }
            break;
        }
    }
}

uint8_t AxisByte(Sint16 v) { return uint8_t((int(v) + 32768) >> 8); }

void ReadController(SDL_GameController* gc, PadInput* in)
{
    static const struct {
        SDL_GameControllerButton button;
        uint16_t bit;
    } kButtons[] = {
        {SDL_CONTROLLER_BUTTON_A, kPadCross},           {SDL_CONTROLLER_BUTTON_B, kPadCircle},
        {SDL_CONTROLLER_BUTTON_X, kPadSquare},          {SDL_CONTROLLER_BUTTON_Y, kPadTriangle},
        {SDL_CONTROLLER_BUTTON_BACK, kPadSelect},       {SDL_CONTROLLER_BUTTON_START, kPadStart},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, kPadL3},      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, kPadR3},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kPadL1},   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadR1},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadUp},        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadLeft},    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadRight},
    };
    for (const auto& b : kButtons)
        if (SDL_GameControllerGetButton(gc, b.button))
            in->buttons |= b.bit;
    for (int i = 0; i < kPadPressureCount; ++i)
        if (in->buttons & kPadPressureButtons[i])
            in->pressure[i] = 255;
    // The triggers are L2 and R2, their travel the pressure.
    static const struct {
        SDL_GameControllerAxis axis;
        uint16_t bit;
        int pressure;
    } kTriggers[] = {{SDL_CONTROLLER_AXIS_TRIGGERLEFT, kPadL2, 10}, {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kPadR2, 11}};
    for (const auto& t : kTriggers) {
        int v = SDL_GameControllerGetAxis(gc, t.axis);
        if (v > 16384)
            in->buttons |= t.bit;
        int level = v <= 0 ? 0 : v >> 7;
        in->pressure[t.pressure] = uint8_t(level > 255 ? 255 : level);
    }
    // SDL's Y grows downward, as the report's does.
    in->lx = AxisByte(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTX));
    in->ly = AxisByte(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTY));
    in->rx = AxisByte(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_RIGHTX));
    in->ry = AxisByte(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_RIGHTY));
}

// Keyboard: arrows the direction buttons, W A S D the left stick, I J K L
// the right stick, Space CROSS, X CIRCLE, C SQUARE, V TRIANGLE, Q/E L1/R1,
// 1/3 L2/R2, F/H L3/R3, Return START, Tab SELECT.
void ReadKeyboard(PadInput* in)
{
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    if (!keys)
        return;
    static const struct {
        SDL_Scancode key;
        uint16_t bit;
    } kKeys[] = {
        {SDL_SCANCODE_UP, kPadUp},       {SDL_SCANCODE_DOWN, kPadDown},    {SDL_SCANCODE_LEFT, kPadLeft},
        {SDL_SCANCODE_RIGHT, kPadRight}, {SDL_SCANCODE_SPACE, kPadCross},  {SDL_SCANCODE_X, kPadCircle},
        {SDL_SCANCODE_C, kPadSquare},    {SDL_SCANCODE_V, kPadTriangle},   {SDL_SCANCODE_Q, kPadL1},
        {SDL_SCANCODE_E, kPadR1},        {SDL_SCANCODE_1, kPadL2},         {SDL_SCANCODE_3, kPadR2},
        {SDL_SCANCODE_F, kPadL3},        {SDL_SCANCODE_H, kPadR3},         {SDL_SCANCODE_RETURN, kPadStart},
        {SDL_SCANCODE_TAB, kPadSelect},
    };
    for (const auto& k : kKeys)
        if (keys[k.key])
            in->buttons |= k.bit;
    for (int i = 0; i < kPadPressureCount; ++i)
        if (in->buttons & kPadPressureButtons[i])
            in->pressure[i] = 255;
    auto stick = [&](SDL_Scancode minus, SDL_Scancode plus, uint8_t* byte) {
        if (keys[minus] && !keys[plus])
            *byte = 0;
        else if (keys[plus] && !keys[minus])
            *byte = 255;
    };
    stick(SDL_SCANCODE_A, SDL_SCANCODE_D, &in->lx);
    stick(SDL_SCANCODE_W, SDL_SCANCODE_S, &in->ly);
    stick(SDL_SCANCODE_J, SDL_SCANCODE_L, &in->rx);
    stick(SDL_SCANCODE_I, SDL_SCANCODE_K, &in->ry);
}

void DriveRumble(int slot)
{
    SdlPad& p = s_sdl.pads[slot];
    if (!p.controller)
        return;
#if SDL_VERSION_ATLEAST(2, 0, 9)
    PadMotors m = Pad_GetMotors(slot);
    bool on = m.small || m.large;
    if (on) {
        SDL_GameControllerRumble(p.controller, Uint16(m.large * 257), m.small ? 0xFFFF : 0, kRumbleMs);
        p.rumbling = true;
    } else if (p.rumbling) {
        SDL_GameControllerRumble(p.controller, 0, 0, 0);
        p.rumbling = false;
    }
#else
    (void)slot;
#endif
}

} // namespace

bool Pad_IsSdlAvailable() { return true; }

bool Pad_StartSdlSource()
{
    if (s_sdl.started)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Host_WarnOnce(std::string("pad: no game controllers: ") + SDL_GetError());
        return false;
    }
    s_sdl.started = true;
    return true;
}

void Pad_StopSdlSource()
{
    if (!s_sdl.started)
        return;
    for (int slot = 0; slot < kPadSlots; ++slot) {
        CloseSlot(slot);
        if (s_sdl.driven[slot] && !PadScript_OwnsSlot(slot))
            Pad_Unplug(slot);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s_sdl = SdlSource{};
}

void PadSdl_Poll()
{
    if (!s_sdl.started)
        return;
    SDL_GameControllerUpdate();
    Rescan();
    for (int slot = 0; slot < kPadSlots; ++slot) {
        SdlPad& p = s_sdl.pads[slot];
        bool keyboard = slot == 0;
        if (!SlotAvailable(slot))
            continue;
        if (!p.controller && !keyboard) {
            // A controller that went away leaves its slot empty.
            if (s_sdl.driven[slot]) {
                Pad_Unplug(slot);
                s_sdl.driven[slot] = false;
            }
            continue;
        }
        PadInput in;
        if (p.controller)
            ReadController(p.controller, &in);
        if (keyboard)
            ReadKeyboard(&in);
        Pad_Plug(slot, PadKind::AnalogPressure);
        Pad_SetInput(slot, in);
        s_sdl.driven[slot] = true;
        DriveRumble(slot);
    }
}

#else // no SDL2: headless

bool Pad_IsSdlAvailable() { return false; }
bool Pad_StartSdlSource() { return false; }
void Pad_StopSdlSource() {}
void PadSdl_Poll() {}

#endif
