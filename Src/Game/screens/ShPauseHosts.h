// The two game-flow screens that host a pause while a game runs: the one
// START pushes (only the pressing controller drives the game-flow side) and
// the one the game's run state asks for (every controller). Both stop the
// game while they are on the stack; the pause menus themselves are Shell
// screens opened alongside.
#pragma once

#include "Game/screens/OptionRows.h"

#include <cstdint>

#include "Game/core/zkstring.h"

struct GameFlowScreen;
struct GameFlowStack;

extern const GameFlowScreen g_StartPauseScreen;
// g_PauseMenuScreen is declared with the game's other screens
// (Game/core/GameServices.h).

// The controller that opened the current pause.
extern int32_t g_PauseController;

// The load and unload callbacks of the hosts. The pause count
// (g_PauseCount) counts the hosts on the stack.
void PauseMenu_Open(GameFlowStack* stack);
void PauseMenu_Close();
void StartPause_Close(GameFlowStack* stack);
// 1 for the controller that opened the pause, 0 for every other one.
int PauseMenu_InputFilter(GameFlowStack* stack, int zero, int controller);
// The init of the run-state host: greys "Replay" without a replay, drops
// the input filter and hides "Next Game" unless a season game was asked to
// stop.
void PauseMenu_Init(GameFlowStack* stack);
// "Next Game" (run state 2) and "Exit": the game is popped and unloaded.
int PauseMenu_NextGame(GameFlowStack* stack);
int PauseMenu_Exit(GameFlowStack* stack);

// The run-state host's items, in order: "Next Game" and "Exit" run their
// action, "Replay" and "Stats" open their game-flow screens; an item of
// kind 3 ends the list.
extern const GameFlowItem g_PauseMenuItems[];
