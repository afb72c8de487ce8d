/*
 * Runs the top screen's share of a frame. Each layer's widget first gets the pads that are
 * present, then each layer is updated, then the frame hook runs, and last the screen itself gets
 * its input event. The widget input flag shuts off both the widgets and the event but not the
 * updates or the hook, and a running transition shuts off only the event. Square is caught on the
 * way to the screen and goes to the help panel. The controller lock is only stored here; the code
 * that reads pads has to ask for it.
 */
#include "Game/shell/ShellInput.h"

#include "Game/core/GameServices.h"
#include "Game/gfx/zkscene.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellWidgets.h"

namespace {

int gs_widgetInput = 1;
int gs_controllerLock = 0;
int gs_lockedController = -1;

constexpr int kShellControllers = 16;
constexpr uint32_t kSquare = 0x8000u;

void HandLayerInput(ShellLayer* layer, int controller)
{
    switch (layer->type) {
    case SHELL_LAYER_GRID:
        if (layer->grid)
            ShellGrid_HandleInput(layer->grid, controller);
        break;
    case SHELL_LAYER_SLIDER:
        if (layer->slider)
            ShellSlider_HandleInput(layer->slider, controller);
        break;
    case SHELL_LAYER_TEXTBOX:
        if (layer->textBox)
            ShellTextBox_HandleInput(layer->textBox, controller);
        break;
    case SHELL_LAYER_EDITBOX:
        if (layer->editBox)
            ShellEditBox_HandleInput(layer->editBox, controller);
        break;
    case SHELL_LAYER_TEXTBAR:
        if (layer->textBar)
            ShellTextBar_HandleInput(layer->textBar, controller);
        break;
    default:
        break;
    }
}

void UpdateLayerWidgets(ShellObject* shell, ShellLayer* layer)
{
    // Updates go by pointer and not by layer type, unlike the input step above.
    ShellGrid_Update(layer->grid);
    ShellSlider_Update(layer->slider);
    ShellTextBox_Update(layer->textBox);
    ShellEditBox_Update(layer->editBox);
    ShellTextBar_Update(layer->textBar);
    if (layer->scene)
        ZkScene_AdvanceTime(layer->scene, shell->frameTime);
}

// Square opens the help panel for a controller (once the strip rests)
// instead of reaching the screen; answers whether the press was taken.
bool TakeHelpPress(const ShellScreen* top, int controller, uint32_t pressed)
{
    // A press is taken even when nothing opens: with the panel already open or the strip still
    // sliding, Square is swallowed and the screen does not see it.
    if (!(pressed & kSquare))
        return false;
    if (!Shell_IsHelpOpen() && Shell_GetInfoBarTargetY() == Shell_GetInfoBarY())
        Shell_OpenHelp(top->id, controller);
    return true;
}

} // namespace

void Shell_EnableWidgetInput(int flag)
{
    if (!Shell_IsHelpOpen())
        gs_widgetInput = flag;
}

int Shell_IsWidgetInputEnabled() { return gs_widgetInput; }
void Shell_EnableControllerLock(int flag) { gs_controllerLock = flag; }
int Shell_IsControllerLockEnabled() { return gs_controllerLock; }
void Shell_SetLockedController(int controller) { gs_lockedController = controller; }
// The number survives while the lock is off, so turning the lock on again brings back the same
// controller.
int Shell_GetLockedController() { return gs_controllerLock ? gs_lockedController : -1; }

void Shell_UpdateInput(ShellObject* shell)
{
    if (!shell)
        return;
    ShellScreen* top = ShellStack_GetTop(&shell->stacks);
    if (!top)
        return;
    for (int i = 0; top->layers && i < top->layerCount; ++i) {
        ShellLayer* layer = &top->layers[i];
        if (gs_widgetInput)
            for (int c = 0; c < kShellControllers; ++c)
                if (Input_IsPresent(c, 0))
                    HandLayerInput(layer, c);
        UpdateLayerWidgets(shell, layer);
    }
    if (shell->frameHook)
        shell->frameHook(shell);
    // The flag is read again here because the hook may have changed it.
    if (Shell_GetTransitionState() != SHELL_TRANSITION_IDLE || !gs_widgetInput)
        return;
    uint32_t held[kShellControllers], pressed[kShellControllers];
    for (int c = 0; c < kShellControllers; ++c) {
        const bool present = Input_IsPresent(c, 0) != 0;
        // An absent controller counts as holding nothing, so the loops below need no further
        // presence test.
        held[c] = present ? Input_GetHeld(c, 0) : 0;
        pressed[c] = present ? Input_GetPressed(c, 0) : 0;
    }
    if (Shell_IsInGame()) {
        // Every controller reaches an in-game screen every frame.
        for (int c = 0; c < kShellControllers; ++c)
            if (!TakeHelpPress(top, c, pressed[c]))
                Shell_SendLayerEvent(top, SHELL_EVENT_INPUT, c);
        return;
    }
    // The front end serves the first controller with a button down.
    for (int c = 0; c < kShellControllers; ++c) {
        // If controllers 0 and 2 both hold a button, only 0 is served this frame.
        if (!held[c])
            continue;
        if (!TakeHelpPress(top, c, pressed[c]))
            Shell_SendLayerEvent(top, SHELL_EVENT_INPUT, c);
        return;
    }
}

// Set up on first use too: the loading frames of a game played straight from
// the command line draw in it before any Shell starts.
ZkView* Shell_Get2DView(ShellObject* shell)
{
    if (!shell)
        return nullptr;
    // A height of 0 marks views that were not set up yet.
    if (shell->view2D.height == 0.0f)
        Shell_InitViews(shell);
    return &shell->view2D;
}
