#include "Game/audio/zkstream.h"

int ZkStream_InitModule()
{
    return 1;
}

int ZkStream_ShutdownModule()
{
    return 1;
}

