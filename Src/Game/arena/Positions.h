// Stadium position chunks (POSI): the stadium's list of up to eight points
// (the first is the jumbotron's), filled as the stadium package loads.
#pragma once

#include <cstdint>

#include "Game/arena/ArenaServices.h"
#include "Game/arena/ArenaTypes.h"

// The POSI type handler, at program start and shutdown; registering also
// clears the position list.
void Stadium_RegisterPositionChunks();
void Stadium_UnregisterPositionChunks();

// The positions of the last POSI item read (x, y, z each), none once it is
// freed.
int Stadium_GetPositionCount();
const float* Stadium_GetPosition(int index);

// Fills the list from a chunk's position count and the records from `data`
// on (`bytes` of them): at most eight, and no more than the bytes hold.
void Stadium_ReadPositions(uint32_t count, const void* data, uint32_t bytes);
void Stadium_ClearPositions();
