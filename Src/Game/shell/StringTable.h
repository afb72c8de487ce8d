// String tables (STBL).
#pragma once

#include <cstdint>

void StringTable_RegisterType();
void StringTable_UnregisterType();
