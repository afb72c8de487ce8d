// Stadium position chunks (POSI) and their two position tables.
#pragma once

#include <cstdint>

void Positions_RegisterChunkType();
void Positions_UnregisterChunkType();
