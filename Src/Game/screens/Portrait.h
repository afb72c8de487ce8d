// The streamed player-portrait package.
#pragma once

#include <cstdint>

void Portrait_LoadPackage();
void Portrait_UnloadPackage();
