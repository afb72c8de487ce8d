#include "Game/core/zkiop.h"

#include "Game/core/zkheap.h"

int ZkIop_Boot()
{
    ZkLib_InitMemoryRange();
    ZkArena_InitScratchpad();
    return 1;
}

int ZkIop_Shutdown()
{
    ZkArena_ShutdownScratchpad();
    ZkLib_ClearMemoryRange();
    return 1;
}
