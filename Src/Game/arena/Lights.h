// Arena light chunks (LITE).
#pragma once

#include <cstdint>

#include "Game/arena/ArenaServices.h"

void Lights_RegisterChunkType();
void Lights_UnregisterChunkType();

