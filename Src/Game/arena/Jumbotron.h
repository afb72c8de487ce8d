// Jumbotron chunks (JMBO).
#pragma once

#include <cstdint>

void Jumbotron_RegisterChunkType();
void Jumbotron_UnregisterChunkType();
