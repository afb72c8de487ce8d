#include "Game/data/MemCardFlow.h"

void MemCard_Init()
{
}

void MemCard_CheckAtBoot()
{
}

void MemCard_Shutdown()
{
}

