// Screen descriptions (MNU!).
#pragma once

#include <cstdint>

void Shell_RegisterMnuType();
void Shell_UnregisterMnuType();
