// The fade between screens, the controller-unplugged notice and the modal
// loading loop.
#pragma once

#include <cstdint>

struct ShellObject;

// State 0 starts at full black (255), any other at 0.
// Offered each frame of the modal loading loop before the Shell draws it:
// returns 1 when it drew the whole frame itself.
typedef int (*ShellLoadingFrameHook)();
void Shell_SetLoadingFrameHook(ShellLoadingFrameHook hook);
void Shell_SetTransitionState(int state);
int Shell_GetTransitionState();
int Shell_GetFadeLevel();
// One step of the running transition.
void Shell_UpdateTransition(ShellObject* shell);
// Covers the screen when a controller the menus need is unplugged.
void Shell_DrawUnpluggedNotice();
void Shell_RunLoadingScreen();
