// The replay control screen: the instant replay on the game-flow stack.
#pragma once

struct GameFlowScreen;
struct GameFlowStack;

extern const GameFlowScreen g_ReplayControlFlowScreen;

// The controller port of the user who starts the replay (set before the push).
void ReplayControl_SetPort(int port);
int ReplayControl_GetPort();
// 1 when the "ballindi" scene gave the screen its ball marker.
int ReplayControl_HasBallMarker();

void ReplayControl_Enter(GameFlowStack* stack);
void ReplayControl_Leave(GameFlowStack* stack);
void ReplayControl_Update(GameFlowStack* stack);
void ReplayControl_Draw(GameFlowStack* stack);
