// Octree chunks (OCTR).
#pragma once

#include <cstdint>

void Octree_RegisterChunkType();
void Octree_UnregisterChunkType();
