#include "Game/arena/Lights.h"

void Lights_RegisterChunkType()
{
}

void Lights_UnregisterChunkType()
{
}

