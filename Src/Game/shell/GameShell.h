// The Shell's side of a game: the info bar, the screen stacks and asset
// modes, the in-game behaviour and the modal message box.
#pragma once

#include <cstdint>

#include "Game/core/zkstring.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellTypes.h"
#include "Game/shell/ShellUtil.h"

// The same in the bottom strip, with the screen below kept animating.
int Shell_RunMessageBox(const ShellDialogLayout* layout, const ZkWChar* text,
                        const ShellButton* buttons, ShellMessageBoxUpdate update, int cancelAllowed,
                        int inColumn, int controller, float openTime);

// What the next keyboard entry answers (for hosts and tests that play the
// user): a text (null keeps the default) and the answer; once.
void Keyboard_SetNextEntry(const ZkWChar* text, int answer);
