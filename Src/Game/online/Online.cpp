#include "Game/online/Online.h"

void Online_InitKeyAgreement()
{
}

void Online_WaitForRemote(int waiting, float dt)
{
    (void)waiting;
    (void)dt;
}

void Online_WatchConnection(GameFlowStack* flow)
{
    (void)flow;
}

void Online_SyncGame(int a, int b)
{
    (void)a;
    (void)b;
}

int Online_IsNetworkGame()
{
    return 0;
}

