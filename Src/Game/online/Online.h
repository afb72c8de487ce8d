// The network game: key agreement, connection watch and the lockstep wait.
#pragma once

#include <cstdint>

struct GameFlowStack;

void Online_InitKeyAgreement();
void Online_WaitForRemote(int waiting, float dt);
void Online_WatchConnection(GameFlowStack* flow);
void Online_SyncGame(int a, int b);
int Online_IsNetworkGame();
