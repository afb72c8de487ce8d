// The Shell's per-frame input step and its 2D view, as the loading loops use
// them.
#pragma once

#include <cstdint>

struct ShellObject;
struct ZkView;

// The input step: hands pad input to the top screen's widgets, advances
// their per-frame updates, runs the frame hook and sends SHELL_EVENT_INPUT.
void Shell_UpdateInput(ShellObject* shell);

// Ignored while the help panel is open.
void Shell_EnableWidgetInput(int flag);
int Shell_IsWidgetInputEnabled();
void Shell_EnableControllerLock(int flag);
int Shell_IsControllerLockEnabled();
void Shell_SetLockedController(int controller);
// The locked controller while the lock is on, else -1 (any).
int Shell_GetLockedController();

// The Shell's orthographic view of the 640 x 448 screen, in pixels with y down.
ZkView* Shell_Get2DView(ShellObject* shell);
