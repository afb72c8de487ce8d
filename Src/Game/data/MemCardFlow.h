// Memory-card load and save flows.
#pragma once

#include <cstdint>

void MemCard_Init();
void MemCard_CheckAtBoot();
void MemCard_Shutdown();
