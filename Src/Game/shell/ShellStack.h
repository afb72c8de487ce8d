// The Shell's five screen stacks. Each change tells the screens concerned
// through Shell events, so a screen knows when it is entered, left, covered
// and uncovered.
#pragma once

#include "Game/shell/ShellTypes.h"

// Events on, no current stack, all five stacks empty (slots untouched).
void ShellStack_Init(ShellStackSet* set);
// While off the operations change the stacks silently.
void ShellStack_EnableEvents(int on);
int ShellStack_AreEventsEnabled();
void ShellStack_SetCurrent(ShellStackSet* set, int index);
int ShellStack_GetCurrent(const ShellStackSet* set);
// Null for an index outside 0..4.
ShellStack* ShellStack_GetStack(ShellStackSet* set, int index);
ShellStack* ShellStack_GetCurrentStack(ShellStackSet* set);
ShellScreen* ShellStack_GetScreenAt(const ShellStack* stack, int index);
// The top screen of the current stack, or null.
ShellScreen* ShellStack_GetTop(ShellStackSet* set);
// A full stack (32 screens) refuses silently.
void ShellStack_Push(ShellStackSet* set, ShellScreen* screen);
void ShellStack_Pop(ShellStackSet* set);
// Pops until the target is on top or the stack is empty.
void ShellStack_PopTo(ShellStackSet* set, ShellScreen* target);
void ShellStack_ClearStack(ShellStack* stack);
void ShellStack_ClearCurrent(ShellStackSet* set);
// "screens ID ...\n": the current stack's screens, bottom first, for
// the host's frame notes. Returns the characters written.
int ShellStack_PrintCurrent(const ShellStackSet* set, char* out, int size);
// Stack `to` becomes a copy of stack `from`; no screen hears of it.
void ShellStack_Copy(ShellStackSet* set, int from, int to);
