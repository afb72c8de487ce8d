// Stadium position chunks (POSI) and their two position tables.
#pragma once

#include <cstdint>

#include "Game/arena/ArenaServices.h"
#include "Game/arena/ArenaTypes.h"

void Positions_RegisterChunkType();
void Positions_UnregisterChunkType();

