// Commentary and public-address speech.
#pragma once

#include <cstdint>

void Speech_RegisterChunkType();
void Speech_UnregisterChunkType();
uint8_t Speech_GetWaitingMask();
