// The services of the Shell that the rest of the game calls: the screen
// stack and the message boxes.
#pragma once

#include <cstdint>

#include "Game/core/zktypes.h"
#include "Game/gfx/zkuiquad.h"
#include "Game/shell/ShellTypes.h"

struct ZkTexture;

// ---------------------------------------------------------------------------
// The Shell's side of a game

extern const ShellDialogLayout g_DialogLayoutWide;
extern const ShellDialogLayout g_DialogLayoutSmall;

// Runs a modal box until a button is chosen (left and right move along the
// buttons, CROSS or START picks one), the update callback closes it or the
// program is asked to quit; answers the selected button's value, -1 for a
// box without buttons. The screen below is drawn frozen.
int Shell_RunMessageBoxNoUpdate(const ShellDialogLayout* layout, const ZkWChar* text,
                                const ShellButton* buttons, ShellMessageBoxUpdate update,
                                int word1, int word2, int controller, float value);

// The on-screen keyboard: the buffer holds the default text and, when the
// user confirms (answer 1), the text entered (at most maxLength characters
// of the allowed ones).
int Keyboard_RunModal(ZkWChar* buffer, int maxLength, int word, const ZkWChar* title,
                      const ZkWChar* allowed);

// ---------------------------------------------------------------------------
// The Shell

Shell* Shell_GetShell();
void Shell_Start(int firstScreen);
void Shell_Update(Shell* shell, float dt);
void Shell_Draw(Shell* shell);
void Shell_GotoScreen(Shell* shell, int screenId);
void Shell_GotoScreenNow(Shell* shell, int screenId);
void Shell_Back(Shell* shell);
void Shell_BackNow(Shell* shell);
void Shell_BackToScreen(Shell* shell, int screenId);
void Shell_ClearScreens(Shell* shell);
void Shell_SetLockedController(int controller);
void Shell_EnableWidgetInput(int flag);
void Shell_InitMenuBackground();
void Shell_ShutdownMenuBackground();
void Shell_ShutdownHook();
void Shell_RunLoadingScreen();
void Shell_DrawScreenTitle(const ZkWChar* title);
void FrontEnd_LoadPackage();
void FrontEnd_UnloadPackage();
