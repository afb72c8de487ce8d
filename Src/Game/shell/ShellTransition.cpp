/*
 * Runs the fade that hides a change of screen, draws the notice for an unplugged controller and
 * keeps the Shell alive while loads finish. Once a fade-to-push or fade-to-pop state is set,
 * Shell_UpdateTransition raises the shared fade level step by step, changes the screen on the call
 * after black is reached, then fades back in. The loading loop sets no fade itself: it pushes its
 * screen straight onto the modal stack and restores the former stack when loads and player builds
 * are idle.
 */
#include "Game/shell/ShellTransition.h"

#include "Game/anim/ModelBuild.h"
#include "Game/core/GameServices.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/core/zktime.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zkview.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"

namespace {

int gs_transitionState = SHELL_TRANSITION_IDLE;
int gs_fadeLevel = 0;
// Raised when black is reached and used up by the next update, so the level stands at full black
// between the two calls.
int gs_pushDue = 0;
int gs_popDue = 0;
ShellLoadingFrameHook gs_loadingFrameHook = nullptr;

// Steps count per call, not per second: fading out takes 6 calls (50 up to 250, then 300 is cut to
// 255), fading in takes 7 (215 down to 15, then -25 becomes 0).
constexpr int kFadeInStep = 40;
constexpr int kFadeOutStep = 50;
constexpr int kFadeBlack = 255;
constexpr int kShellControllers = 16;
// Caps the time step after a stall: if 0.7 s passed, the Shell still advances by 0.1 s.
constexpr float kMaxLoadingStep = 0.1f;
// A loading pass keeps the services running for at least one display field.
constexpr float kMinLoadingPass = 0.015666667f;

// Fades out one step; answers whether black was reached.
bool FadeOut()
{
    gs_fadeLevel += kFadeOutStep;
    if (gs_fadeLevel <= kFadeBlack)
        return false;
    gs_fadeLevel = kFadeBlack;
    return true;
}

// The first controller the menus need that is unplugged, or -1.
int FindUnpluggedController()
{
    const int locked = Shell_GetLockedController();
    for (int c = 0; c < kShellControllers; ++c)
        if (!Input_IsPresent(c, 0) && (c == locked || Settings_GetControllerSide(c) != 0))
            return c;
    return -1;
}

// One frame of the Shell's own inside the loading loop, the widgets deaf.
void RunLoadingShellFrame(ShellObject* shell, float dt)
{
    // The setting is saved here to be put back after the frame. While help is open it is left
    // alone.
    const int widgetInput = Shell_IsWidgetInputEnabled();
    if (!Shell_IsHelpOpen())
        Shell_EnableWidgetInput(0);
    Shell_UpdateInput(shell);
    Shell_Update(shell, dt);
    if (!Shell_IsHelpOpen())
        Shell_EnableWidgetInput(widgetInput);
}

} // namespace

void Shell_SetLoadingFrameHook(ShellLoadingFrameHook hook) { gs_loadingFrameHook = hook; }

void Shell_SetTransitionState(int state)
{
    // A new state restarts the level: a fade-out set halfway through a fade-in begins at 0, not at
    // the level reached.
    gs_transitionState = state;
    gs_fadeLevel = state == SHELL_TRANSITION_FADE_IN ? kFadeBlack : 0;
}

int Shell_GetTransitionState() { return gs_transitionState; }
int Shell_GetFadeLevel() { return gs_fadeLevel; }

void Shell_UpdateTransition(ShellObject* shell)
{
    // State and flag are settled before the push, so a transition started inside Shell_PushScreen
    // is not overwritten on return. Otherwise the switch below takes the first fade-in step in
    // this same call: 255 becomes 215.
    if (gs_pushDue) {
        Shell_SetTransitionState(SHELL_TRANSITION_FADE_IN);
        gs_pushDue = 0;
        Shell_PushScreen(shell, Shell_GetPendingScreen());
    } else if (gs_popDue) {
        Shell_SetTransitionState(SHELL_TRANSITION_FADE_IN);
        gs_popDue = 0;
        Shell_PopScreen(shell, Shell_GetPendingScreen());
    }
    switch (gs_transitionState) {
    case SHELL_TRANSITION_FADE_IN:
        gs_fadeLevel -= kFadeInStep;
        if (gs_fadeLevel < 0) {
            gs_fadeLevel = 0;
            gs_transitionState = SHELL_TRANSITION_IDLE;
        }
        break;
    case SHELL_TRANSITION_FADE_TO_PUSH:
        if (FadeOut())
            gs_pushDue = 1;
        break;
    case SHELL_TRANSITION_FADE_TO_POP:
        if (FadeOut())
            gs_popDue = 1;
        break;
    default:
        break;
    }
}

void Shell_DrawUnpluggedNotice()
{
    if (!Shell_IsControllerLockEnabled())
        return;
    const int c = FindUnpluggedController();
    if (c < 0)
        return;
    const float tl[3] = {0.0f, 0.0f, 0.0f}, br[3] = {640.0f, 448.0f, 0.0f};
    Shell_DrawRect(tl, br, 0x64000000u);
    // The port name is narrowed within a bounded copy.
    ZkWChar wide[64] = {};
    // The copy is limited to 63 characters, so the zeroed 64th ends the text; without a port name
    // it stays empty.
    if (const ZkWChar* port = Settings_GetControllerPortName(c))
        ZkWString_CopyMax(wide, port, 63);
    char port[64];
    Shell_WideToString(wide, port);
    char text[160];
    if (Input_GetDevice(c)) {
        ZkString_Copy(text, "Please reconnect the controller to ");
        ZkString_Concatenate(text, port);
        ZkString_Concatenate(text, ".");
    } else {
        ZkString_Copy(text, "Networked Opponent's controller is unplugged. Please wait.");
    }
    ZkFont* font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help"));
    Shell_DrawTextCentered(text, 300.0f, 214.0f, 0x80d2d2d2u, font, 1.0f);
}

void Shell_RunLoadingScreen()
{
    // Without a started Shell (a game played straight from the command line)
    // there is no loading screen to keep alive: the loads are only waited for.
    ShellObject* shell = Shell_GetShell();
    if (!shell) {
        ZkRes_WaitForLoads();
        return;
    }
    ShellStackSet* stacks = &shell->stacks;
    const int kept = ShellStack_GetCurrent(stacks);
    ShellStack_SetCurrent(stacks, SHELL_STACK_MODAL);
    // Events are off only while leftovers are cleared from the modal stack; they must be on again
    // before the push so that the loading screen gets its own.
    ShellStack_EnableEvents(0);
    ShellStack_ClearCurrent(stacks);
    ShellStack_EnableEvents(1);
    Shell_PushScreen(shell, Shell_FindScreen(Shell_GetLoadingScreen()));
    uint64_t previous = ZkTime_GetTicks();
    while (!ZkRes_IsIdle() || !Model_IsPlayerBuildIdle()) {
        const uint64_t passStart = ZkTime_GetTicks();
        float dt = ZkTime_TicksToSeconds(passStart - previous);
        if (dt > kMaxLoadingStep)
            dt = kMaxLoadingStep;
        // Measured from pass start to pass start, so servicing and drawing time count in the next
        // step.
        previous = passStart;
        RunLoadingShellFrame(shell, dt);
        do
            ZkLib_Service();
        while (ZkTime_TicksToSeconds(ZkTime_GetTicks() - passStart) < kMinLoadingPass);
        // The front end may draw the frame itself (the title picture).
        if (gs_loadingFrameHook && gs_loadingFrameHook())
            continue;
        ZkRender_BeginFrame();
        Shell_Draw(shell);
        ZkView_Apply(&shell->view2D);
        ZkRender_EndFrame();
    }
    // Popped while the modal stack is still current, because the loading screen was pushed there;
    // only then is the kept stack restored.
    Shell_PopScreen(shell, nullptr);
    ShellStack_SetCurrent(stacks, kept);
    ZkRes_WaitForLoads();
}
