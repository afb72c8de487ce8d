#include "Game/audio/zkstream.h"

#include "Game/core/zklib.h"

// No stream plays yet; the pump holds its place among the frame callbacks.
void ZkStream_Service() {}

int ZkStream_InitModule()
{
    ZkLib_AddFrameCallback(ZkStream_Service);
    return 1;
}

int ZkStream_ShutdownModule()
{
    ZkLib_RemoveFrameCallback(ZkStream_Service);
    return 1;
}
