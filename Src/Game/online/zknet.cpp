/*
 * Gives the network layer's start and stop calls empty bodies.
 */
#include "Game/online/zknet.h"

void ZkNet_Init()
{
}

void ZkNet_Shutdown()
{
}

void ZkNet_InitState()
{
}

void ZkNet_ShutdownState()
{
}

