// Game settings and game set-up.
#pragma once

#include <cstdint>

void Settings_ResetGameSetup();
void Settings_MarkShutdown();
