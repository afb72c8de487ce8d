// Directory chunks (DIR!, DIRh).
#pragma once

#include <cstdint>

void Dir_RegisterChunkTypes();
void Dir_UnregisterChunkTypes();
