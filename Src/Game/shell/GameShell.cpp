#include "Game/shell/GameShell.h"

#include "Game/core/Input.h"
#include "Game/core/zklib.h"
#include "Game/gfx/zkrender.h"
#include "Platform/host/host.h"

namespace {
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
    // keeps it open; the services, the pads and the display keep running, and
    // the input step is the modal one so a network game stays in step.
    if (update) {
        while (update(&box)) {
            ZkLib_Service();
            Input_StepLockstepModal(1.0f / 60.0f);
            ZkRender_BeginFrame();
            ZkRender_EndFrame();
            if (Host_IsQuitRequested())
                break;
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
