/*
 * Both chunk registration hooks are empty: calling either changes nothing.
 */
#include "Game/arena/CrowdTexture.h"

void CrowdTexture_RegisterChunkType()
{
}

void CrowdTexture_UnregisterChunkType()
{
}

