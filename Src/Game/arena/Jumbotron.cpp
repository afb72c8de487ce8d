#include "Game/arena/Jumbotron.h"

void Jumbotron_RegisterChunkType()
{
}

void Jumbotron_UnregisterChunkType()
{
}

