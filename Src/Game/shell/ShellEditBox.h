// The edit box: a single-line text field edited with the pad. Left and
// right move the cursor (right past the end appends), L1 and R1 turn the
// character under it through the character wheel, Circle changes its case
// and Triangle deletes it.
#pragma once

#include <cstdint>

#include "Game/shell/ShellWidgetTypes.h"

// Inactive, any controller, no font, grey text at scale 1, left, one
// character allowed, the cursor on the text "a" in lower case.
void ShellEditBox_Init(ShellEditBox* box);
void ShellEditBox_SetActive(ShellEditBox* box, int32_t flag);
void ShellEditBox_SetController(ShellEditBox* box, int32_t controller);
// Held to 1 .. kShellEditBoxMaxChars; a longer text is cut to it.
void ShellEditBox_SetMaxChars(ShellEditBox* box, int32_t count);
int32_t ShellEditBox_IsActive(const ShellEditBox* box);
// 0 outside the text buffer.
uint8_t ShellEditBox_GetChar(const ShellEditBox* box, int32_t index);
// Refused with a log line at or above the maximum (or below 0); a write at
// or past the end ends the text right after it.
void ShellEditBox_SetChar(ShellEditBox* box, int32_t index, uint8_t c);
// The wheel's neighbours of the character under the cursor; a character
// off the wheel is logged and answered unchanged.
uint8_t ShellEditBox_GetNextChar(ShellEditBox* box);
uint8_t ShellEditBox_GetPrevChar(ShellEditBox* box);
void ShellEditBox_ToggleCase(ShellEditBox* box);
// The blink counter all edit boxes share.
int32_t ShellEditBox_GetBlink();
void ShellEditBox_ResetBlink();
