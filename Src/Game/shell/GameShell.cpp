#include "Game/shell/GameShell.h"

#include "Game/audio/Mixer.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/zklib.h"
#include "Game/core/zkstring.h"
#include "Game/core/zktime.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zkview.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellUtil.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/ee/ee_wait.h"

namespace {
constexpr float kMaxBoxStep = 0.1f;
constexpr uint64_t kBoxFieldTicks = kEeTimerHz / 60;
// The buttons a box answers to: the combined left and right directions move
// along its row of buttons, CROSS or START picks the highlighted one.
constexpr uint32_t kBoxPrevious = 1u << 27;
constexpr uint32_t kBoxNext = 1u << 25;
constexpr uint32_t kBoxPick = (1u << 14) | (1u << 3);
} // namespace

const ShellDialogLayout g_DialogLayoutWide = {320.0f, 240.0f, 440.0f, 260.0f, 0.2f};
const ShellDialogLayout g_DialogLayoutSmall = {320.0f, 240.0f, 360.0f, 160.0f, 0.2f};

namespace {

int CountButtons(const ShellButton* buttons)
{
    int count = 0;
    while (buttons && buttons[count].label && buttons[count].label[0])
        ++count;
    return count;
}

// The input step of an open box: true when a button was picked.
bool TakeBoxInput(ShellMessageBox& box, int count)
{
    const int first = box.controller >= 0 && box.controller < kInputControllers ? box.controller : 0;
    const int last = box.controller >= 0 && box.controller < kInputControllers ? box.controller : kInputControllers - 1;
    for (int c = first; c <= last; ++c) {
        if (!Input_IsPresent(c, 0))
            continue;
        const uint32_t pressed = Input_GetPressed(c, 0);
        if ((pressed & kBoxPrevious) && box.selected > 0)
            --box.selected;
        if ((pressed & kBoxNext) && box.selected + 1 < count)
            ++box.selected;
        if (pressed & kBoxPick)
            return true;
    }
    return false;
}

// The box's frame on the display: the Shell's screen below it, frozen.
void PresentBoxFrame()
{
    ZkRender_BeginFrame();
    if (ShellObject* shell = Shell_GetShell()) {
        ZkView_Apply(Shell_Get2DView(shell));
        Shell_Draw(shell);
    }
    ZkRender_EndFrame();
}

} // namespace

int Shell_RunMessageBoxNoUpdate(const ShellDialogLayout*, const ZkWChar* text,
                                const ShellButton* buttons, ShellMessageBoxUpdate update, int, int,
                                int controller, float)
{
    ShellMessageBox box{};
    if (text)
        ZkWString_CopyMax(box.text, text, kShellMessageLength - 1);
    box.buttons = buttons;
    box.controller = controller;
    const int count = CountButtons(buttons);
    if (!update && count == 0)
        return -1; // nothing could ever close it
    // Until the Shell draws its own boxes, a box runs the frames of the main
    // loop without its picture: the services, the input step (which also
    // keeps a network game in step), the audio, the user's buttons and a frame handed
    // to the display. Each frame waits for its display field, so a box that
    // waits for a card, a request or the user sleeps; a quit request (the
    // window, --frames) ends it after the frame.
    uint64_t previous = ZkTime_GetTicks() - kBoxFieldTicks;
    for (;;) {
        const uint64_t start = ZkTime_GetTicks();
        const bool quit = ZkLib_Service() != 0;
        float dt = ZkTime_TicksToSeconds(start - previous);
        if (dt > kMaxBoxStep)
            dt = kMaxBoxStep;
        previous = start;
        Input_StepLockstepModal(dt);
        // Fades, stream players and volume changes go on behind the box.
        Audio_Update(dt);
        if (update && !update(&box))
            break;
        if (count > 0 && TakeBoxInput(box, count))
            break;
        PresentBoxFrame();
        if (quit)
            break;
        const uint64_t spent = ZkTime_GetTicks() - start;
        if (spent < kBoxFieldTicks)
            Ee_WaitMicroseconds(uint32_t((kBoxFieldTicks - spent) * 1000000u / kEeTimerHz));
    }
    // The press that closed the box does not reach the screen below.
    for (int c = 0; c < kInputControllers; ++c) {
        if (!Input_IsPresent(c, 0))
            continue;
        Input_Consume(c, 0, ~0u);
        Input_Consume(c, 1, ~0u);
    }
    if (count == 0)
        return -1;
    const int at = box.selected >= 0 && box.selected < count ? box.selected : 0;
    return buttons[at].value;
}

int Shell_RunMessageBox(const ShellDialogLayout* layout, const ZkWChar* text,
                        const ShellButton* buttons, ShellMessageBoxUpdate update, int word1,
                        int word2, int controller, float value)
{
    return Shell_RunMessageBoxNoUpdate(layout, text, buttons, update, word1, word2, controller, value);
}

namespace {
bool s_keyboardScripted = false;
bool s_keyboardKeepsDefault = true;
ZkWChar s_keyboardText[kShellMessageLength];
int s_keyboardAnswer = 1;
} // namespace

void Keyboard_SetNextEntry(const ZkWChar* text, int answer)
{
    s_keyboardScripted = true;
    s_keyboardKeepsDefault = text == nullptr;
    s_keyboardText[0] = 0;
    if (text)
        ZkWString_CopyMax(s_keyboardText, text, kShellMessageLength - 1);
    s_keyboardText[kShellMessageLength - 1] = 0;
    s_keyboardAnswer = answer;
}

// Without a keyboard on the screen the user confirms the default text,
// unless an entry was scripted; a scripted text keeps only allowed
// characters, at most maxLength of them.
int Keyboard_RunModal(ZkWChar* buffer, int maxLength, int, const ZkWChar*, const ZkWChar* allowed)
{
    if (!buffer)
        return 0;
    if (!s_keyboardScripted)
        return 1;
    s_keyboardScripted = false;
    if (s_keyboardAnswer == 1 && !s_keyboardKeepsDefault) {
        int n = 0;
        for (int i = 0; s_keyboardText[i] && n < maxLength; ++i)
            if (!allowed || ZkWString_FindFirstChar(allowed, s_keyboardText[i]))
                buffer[n++] = s_keyboardText[i];
        buffer[n] = 0;
    }
    return s_keyboardAnswer;
}
