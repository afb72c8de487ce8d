// The program's entry point on the EE.
#pragma once

#include "Game/core/zklib.h"

extern int g_ZkArgc;
extern char** g_ZkArgv;

// Stores the arguments, sets the main thread's priority to 2 and runs the
// support library's run function with the game's entry point. Answers 0.
int ZkMain(int argc, char** argv, ZkLibHook gameMain);
