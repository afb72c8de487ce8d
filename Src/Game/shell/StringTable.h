// String tables ('STBL'): the texts of the screens, their custom layer names
// and the lists of screens of each asset mode, addressed by index.
#pragma once

#include <cstdint>

#include "Game/shell/ShellMnuTypes.h"

void StringTable_RegisterType();
void StringTable_UnregisterType();

// N; 0 for a null table.
int32_t StringTable_GetCount(const StringTable* table);
// String i, or null for a null table or an index outside 0 .. N - 1.
const char* StringTable_GetString(const StringTable* table, int32_t index);

// 1 when `size` bytes hold a whole table: its offsets inside them, each
// pointing past the offsets to a string ended inside them. Tables are
// checked so when they load; one that fails is refused.
int StringTable_IsValid(const void* bytes, uint32_t size);
