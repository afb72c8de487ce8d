#include "Game/arena/Positions.h"

void Positions_RegisterChunkType()
{
}

void Positions_UnregisterChunkType()
{
}

