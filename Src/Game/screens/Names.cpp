#include "Game/screens/Names.h"

void Names_RegisterChunkType()
{
}

void Names_UnregisterChunkType()
{
}

