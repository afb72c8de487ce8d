#include "Game/arena/Shape.h"

void Shape_RegisterChunkType()
{
}

void Shape_UnregisterChunkType()
{
}

