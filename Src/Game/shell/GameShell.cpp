#include "Game/shell/GameShell.h"

#include "Game/core/Input.h"
#include "Game/core/zklib.h"
#include "Game/core/zktime.h"
#include "Platform/host/host.h"

namespace {
constexpr float kBoxFrameSeconds = 1.0f / 60.0f;
float s_infoBarY = 400.0f;
int s_stack = 0;
int s_assetMode = 1;
int s_inGame = 0;
int s_drawEnabled = 1;
} // namespace

const ShellDialogLayout g_DialogLayoutWide = {320.0f, 240.0f, 440.0f, 260.0f, 0.2f};
const ShellDialogLayout g_DialogLayoutSmall = {320.0f, 240.0f, 360.0f, 160.0f, 0.2f};

void Shell_SetInfoBarTargetY(float y) { s_infoBarY = y; }
void Shell_SetCurrentStack(int stack) { s_stack = stack; }
void Shell_LoadAssets(int mode) { s_assetMode = mode; }
void Shell_UnloadAssets(int mode)
{
    if (s_assetMode == mode)
        s_assetMode = 0;
}
void Shell_SetInGame(int inGame) { s_inGame = inGame; }
void Shell_SetDrawEnabled(int enabled) { s_drawEnabled = enabled; }
int Shell_IsDrawEnabled() { return s_drawEnabled; }

int Shell_RunMessageBoxNoUpdate(const ShellDialogLayout*, const ZkWChar* text,
                                const ShellButton* buttons, ShellMessageBoxUpdate update, int, int,
                                int controller, float)
{
    ShellMessageBox box{};
    if (text)
        ZkWString_CopyMax(box.text, text, kShellMessageLength - 1);
    box.buttons = buttons;
    box.controller = controller;
    // Without a widget to choose from, the box lasts as long as its callback
    // keeps it open; the services and the pads keep running at the display's
    // rate, and the input step is the modal one so a network game stays in
    // step. The box hands the display no frames of its own: the screen below
    // stays as it was, and a run of a given number of frames is not shortened
    // by the time a box waits (for a card, a request or its minimum time).
    if (update) {
        float stepped = ZkTime_GetSeconds() - kBoxFrameSeconds;
        while (update(&box)) {
            ZkLib_Service();
            if (Host_IsQuitRequested())
                break;
            if (ZkTime_GetSeconds() - stepped < kBoxFrameSeconds)
                continue;
            stepped = ZkTime_GetSeconds();
            Input_StepLockstepModal(kBoxFrameSeconds);
        }
    }
    if (!buttons || !buttons[0].label || !buttons[0].label[0])
        return -1;
    int count = 0;
    while (buttons[count].label && buttons[count].label[0])
        ++count;
    const int at = box.selected >= 0 && box.selected < count ? box.selected : 0;
    return buttons[at].value;
}

int Shell_RunMessageBox(const ShellDialogLayout* layout, const ZkWChar* text,
                        const ShellButton* buttons, ShellMessageBoxUpdate update, int word1,
                        int word2, int controller, float value)
{
    return Shell_RunMessageBoxNoUpdate(layout, text, buttons, update, word1, word2, controller, value);
}

void Shell_WideToString(const ZkWChar* text, char* buffer)
{
    int i = 0;
    for (; text[i]; ++i)
        buffer[i] = char(text[i] & 0xFF);
    buffer[i] = 0;
}

void Shell_StringToWide(const char* text, ZkWChar* buffer)
{
    int i = 0;
    for (; text[i]; ++i)
        buffer[i] = ZkWChar(uint8_t(text[i]));
    buffer[i] = 0;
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
