#include "Game/arena/Octree.h"

void Octree_RegisterChunkType()
{
}

void Octree_UnregisterChunkType()
{
}

