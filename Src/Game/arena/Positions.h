// Stadium position chunks (POSI) and their two position tables.
#pragma once

#include <cstdint>

void Positions_RegisterChunkType();
void Positions_UnregisterChunkType();

constexpr int kStadiumBenchSpots = 9;

// The stadium marker of bench spot 0-8 of the home or the away bench
// (x, y, z, cm).
void Stadium_GetHomeSpot(int index, float* out);
void Stadium_GetAwaySpot(int index, float* out);
