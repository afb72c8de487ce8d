#include "Game/arena/CardStunt.h"

void CardStunt_RegisterChunkType()
{
}

void CardStunt_UnregisterChunkType()
{
}

