// Stadium position chunks (POSI) and their two position tables.
#pragma once

#include <cstdint>
#include "Game/arena/ArenaTypes.h"

void Positions_RegisterChunkType();
void Positions_UnregisterChunkType();

// The stadium marker of bench spot 0-8 of the home or the away bench
// (x, y, z, cm).
void Stadium_GetHomeSpot(int index, float* out);
void Stadium_GetAwaySpot(int index, float* out);
