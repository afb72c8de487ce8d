// The services of the Shell that the rest of the game calls: the screen
// stacks, navigation, the loading loop and the message boxes.
#pragma once

#include <cstdint>

#include "Game/core/zktypes.h"
#include "Game/gfx/zkuiquad.h"
#include "Game/shell/ShellDir.h"
#include "Game/shell/ShellMenuDraw.h"
#include "Game/shell/ShellTypes.h"

struct ZkTexture;

// ---------------------------------------------------------------------------
// The Shell's side of a game

extern const ShellDialogLayout g_DialogLayoutWide;
extern const ShellDialogLayout g_DialogLayoutSmall;

// Runs a modal box in the middle of the frozen screen until a button is
// chosen (the directions move along the buttons, CROSS or START picks one,
// TRIANGLE cancels when allowed), the update callback answers 0 or the
// program is asked to quit; answers the chosen button's value, -1 when
// cancelled, without buttons or on a quit request. The first button starts
// highlighted; `inColumn` puts the buttons in a column (up and down).
int Shell_RunMessageBoxNoUpdate(const ShellDialogLayout* layout, const ZkWChar* text,
                                const ShellButton* buttons, ShellMessageBoxUpdate update,
                                int cancelAllowed, int inColumn, int controller, float openTime);

// The on-screen keyboard: the buffer holds the default text and, when the
// user confirms (answer 1), the text entered (at most maxLength characters
// of the allowed ones).
int Keyboard_RunModal(ZkWChar* buffer, int maxLength, int word, const ZkWChar* title,
                      const ZkWChar* allowed);

// ---------------------------------------------------------------------------
// The Shell

// A resource of the asset mode's group, else of the global Shell group,
// else of any group; null when none.
void* Shell_FindAsset(int32_t mode, uint32_t type, const char* name);
// The one shell object; Shell_GetShell answers it once the Shell started
// (null before).
extern ShellObject* g_Shell;
ShellObject* Shell_GetShell();
void Shell_SetShell(ShellObject* shell);

void Shell_Update(ShellObject* shell, float seconds);
void Shell_Draw(ShellObject* shell);

// Navigation by screen id: the fading calls fade out first outside a game.
void Shell_GotoScreen(ShellObject* shell, int id);
void Shell_GotoScreenNow(ShellObject* shell, int id);
void Shell_Back(ShellObject* shell);
void Shell_BackNow(ShellObject* shell);
void Shell_BackToScreen(ShellObject* shell, int id);
void Shell_BackToScreenNow(ShellObject* shell, int id);
void Shell_ClearScreens(ShellObject* shell);

void Shell_SetInGame(int flag);
int Shell_IsInGame();
void Shell_EnableScreenDrawing(int flag);
void Shell_SetLockedController(int controller);
void Shell_EnableControllerLock(int flag);
void Shell_EnableWidgetInput(int flag);
int Shell_IsWidgetInputEnabled();

// The modal loop that keeps the loading screen alive while packages load.
void Shell_RunLoadingScreen();
void Shell_SetLoadingScreen(int id);

// The menus' drawing kit is in ShellMenuDraw.h, the front end's package in
// ShellDir.h.
void Shell_ShutdownHook();

