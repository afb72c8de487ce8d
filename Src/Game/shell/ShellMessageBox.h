// Message boxes: a 16-bit text with a row or column of buttons, run in a
// frame loop of their own until the user picks a button, cancels or the
// caller's poll function ends them. Two looks share the record and the
// logic: the front-end look shows the message in the bottom strip, which
// slides up for it, over a screen that keeps animating; the panel look is a
// dark translucent panel in the middle of a frozen screen.
#pragma once

#include <cstdint>

#include "Game/shell/ShellTypes.h"

// The standard button lists ("No" first in g_DialogButtonsNoYes, so that a
// question starts on the safe answer).
enum : int32_t {
    DIALOG_RESULT_OK = 0,
    DIALOG_RESULT_CANCEL = 1,
    DIALOG_RESULT_YES = 2,
    DIALOG_RESULT_NO = 3,
    DIALOG_RESULT_CONTINUE = 4,
    DIALOG_RESULT_NEW = 5,
};
extern const DialogButton g_DialogButtonsOk[];
extern const DialogButton g_DialogButtonsCancelOk[];
extern const DialogButton g_DialogButtonsNoYes[];
extern const DialogButton g_DialogButtonsYesNo[];
extern const DialogButton g_DialogButtonsContinueNew[];

// Presets: 440 x 260 (the common front-end record), 320 x 240 (in-game),
// 560 x 300 (long texts); buttons side by side.
extern const ShellDialogLayout g_DialogLayoutInGame;
extern const ShellDialogLayout g_DialogLayoutLong;

// What the loop of a box runs each frame, a table so that a host or a test
// can stand in for the program's services.
struct ShellMessageBoxServices {
    int (*service)();                           // non-zero: the program is asked to quit
    float (*frameSeconds)();                    // since the previous frame
    void (*stepInput)(float dt);                // also keeps a network game in step
    uint32_t (*isPresent)(int controller);
    uint32_t (*getPressed)(int controller);
    void (*consume)(int controller);            // every button of its state
    void (*present)(ShellMessageBox* box, int frontEnd);   // one frame on the display
};
extern const ShellMessageBoxServices g_ShellMessageBoxServices;
// Null puts the program's own back.
void Shell_SetMessageBoxServices(const ShellMessageBoxServices* services);
// The online countdown a box shows and obeys, given at start-up by the
// game; null: no countdown.
struct ShellOnlineTimer {
    void (*tick)(float seconds);
    int (*isExpired)();
    void (*draw)();
};
void Shell_SetOnlineTimer(const ShellOnlineTimer* timer);

// Sets up `box` (text, buttons and poll function cleared) and returns.
void Shell_OpenMessageBox(ShellMessageBox* box, int cancelAllowed, float openTime);
// Closes `box` at once, from code that runs inside its loop.
void Shell_CloseMessageBox(ShellMessageBox* box);

// Runs a box on the caller's record; answers the selected button's value,
// -1 when there are no buttons, the box was cancelled or the program was
// asked to quit while it was up.
int Shell_RunMessageBoxOn(ShellMessageBox* box, int frontEnd, const ZkWChar* text, const DialogButton* buttons,
                          ShellMessageBoxUpdate poll, int cancelAllowed, int controller, float openTime);

void Shell_UpdateMessageBox(ShellMessageBox* box, float dt);
void Shell_UpdateMessageBoxPanel(ShellMessageBox* box, float dt);
void Shell_DrawMessageBox(ShellMessageBox* box);
void Shell_DrawMessageBoxPanel(ShellMessageBox* box);
