// The memory-card screens' side of the memory-card flows.
#pragma once

#include <cstdint>

// Rebuilds the memory-card screen's grid from the save list.
void MemCardScreen_Refresh();
int MemCardScreen_GetRefreshCount();
// The screen leaves when the user declined to format its card.
void MemCardScreen_SetLeaveFlag(int flag);
int MemCardScreen_GetLeaveFlag();
