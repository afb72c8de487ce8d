#include "Game/data/TeamColors.h"

void TeamColors_RegisterChunkHandler()
{
}

void TeamColors_UnregisterChunkHandler()
{
}

