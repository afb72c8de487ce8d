// Arena light chunks (LITE).
#pragma once

#include <cstdint>

void Lights_RegisterChunkType();
void Lights_UnregisterChunkType();
