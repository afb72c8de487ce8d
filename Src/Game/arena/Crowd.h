// The crowd: its animation palette and crowd chunks.
#pragma once

#include <cstdint>

int Crowd_LoadAnimPalette();
void Crowd_RegisterChunkType();
void Crowd_UnregisterChunkType();
