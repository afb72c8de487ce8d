// The Shell's side of a game: the info bar, the screen stacks and asset
// modes, the in-game behaviour and the modal message box.
#pragma once

#include <cstdint>

#include "Game/core/zkstring.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellTypes.h"

// Slides the info bar to y (448 hidden, 400 shown).
void Shell_SetInfoBarTargetY(float y);
// Makes one of the Shell's screen stacks current.
void Shell_SetCurrentStack(int stack);
// Asset modes: 1 front end, 2 loading, 3 in game.
void Shell_LoadAssets(int mode);
void Shell_UnloadAssets(int mode);
void Shell_SetInGame(int inGame);
void Shell_SetDrawEnabled(int enabled);
int Shell_IsDrawEnabled();

// The same, with the screen below kept animating.
int Shell_RunMessageBox(const ShellDialogLayout* layout, const ZkWChar* text,
                        const ShellButton* buttons, ShellMessageBoxUpdate update, int word1,
                        int word2, int controller, float value);

// Byte texts and wide texts, one character for one.
void Shell_WideToString(const ZkWChar* text, char* buffer);
void Shell_StringToWide(const char* text, ZkWChar* buffer);

// What the next keyboard entry answers (for hosts and tests that play the
// user): a text (null keeps the default) and the answer; once.
void Keyboard_SetNextEntry(const ZkWChar* text, int answer);
