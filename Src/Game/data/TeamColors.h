// Team colours (CTBL).
#pragma once

#include <cstdint>

void TeamColors_RegisterChunkHandler();
void TeamColors_UnregisterChunkHandler();
