#include "Game/arena/Crowd.h"

int Crowd_LoadAnimPalette()
{
    return 1;
}

void Crowd_RegisterChunkType()
{
}

void Crowd_UnregisterChunkType()
{
}

