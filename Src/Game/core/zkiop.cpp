#include "Game/core/zkiop.h"

#include "Game/core/zkheap.h"
#include "Game/core/zkhostdir.h"

int ZkIop_Boot()
{
    ZkLib_InitMemoryRange();
    ZkArena_InitScratchpad();
    ZkHostDir_RegisterDevices();
    return 1;
}

int ZkIop_Shutdown()
{
    ZkArena_ShutdownScratchpad();
    ZkLib_ClearMemoryRange();
    return 1;
}
