// The network game: key agreement, connection watch and the lockstep wait.
#pragma once

#include <cstdint>

struct GameFlowStack;

void Online_InitKeyAgreement();
// Starts lockstep play with the peer the host names (--net-start), as a
// network game's start does; answers 1 when the exchange runs.
int Online_StartHostLockstep();
void Online_WaitForRemote(int waiting, float dt);
void Online_WatchConnection(GameFlowStack* flow);
void Online_SyncGame(int a, int b);
int Online_IsNetworkGame();
