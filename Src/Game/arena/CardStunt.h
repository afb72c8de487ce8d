// Card-stunt chunks (CARD).
#pragma once

#include <cstdint>

void CardStunt_RegisterChunkType();
void CardStunt_UnregisterChunkType();
