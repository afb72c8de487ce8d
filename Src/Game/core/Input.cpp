#include "Game/core/Input.h"

namespace {

struct InputController {
    int present;
    uint32_t held;
    uint32_t pressed;
    uint32_t nextHeld;
    int nextPresent;
};

InputController s_input[kInputControllers];

bool Valid(int c) { return c >= 0 && c < kInputControllers; }

} // namespace

int Input_Init()
{
    for (InputController& c : s_input)
        c = {};
    return 1;
}

int Input_Shutdown() { return Input_Init(); }

void Input_PublishLocalFrame(int32_t, uint8_t, uint8_t) {}

int Input_IsRemoteFrameReady() { return 1; }

void Input_Update(float)
{
    for (InputController& c : s_input) {
        c.present = c.nextPresent;
        c.pressed = c.present ? c.nextHeld & ~c.held : 0;
        c.held = c.present ? c.nextHeld : 0;
    }
}

int Input_IsOutOfSync() { return 0; }

int Input_IsPresent(int controller, int) { return Valid(controller) ? s_input[controller].present : 0; }

uint32_t Input_GetHeld(int controller, int) { return Valid(controller) ? s_input[controller].held : 0; }

uint32_t Input_GetPressed(int controller, int)
{
    return Valid(controller) ? s_input[controller].pressed : 0;
}

uint32_t Input_GetPressedOrRepeat(int controller, int state) { return Input_GetPressed(controller, state); }

void Input_SetLocalButtons(int controller, int present, uint32_t buttons)
{
    if (!Valid(controller))
        return;
    s_input[controller].nextPresent = present;
    s_input[controller].nextHeld = buttons;
}
