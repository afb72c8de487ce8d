// Player-name chunks (NAME).
#pragma once

#include <cstdint>

void Names_RegisterChunkType();
void Names_UnregisterChunkType();
