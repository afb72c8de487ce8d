// The help-text overlay.
#pragma once

#include <cstdint>

void Help_InitOverlay();
void Help_ShutdownOverlay();
