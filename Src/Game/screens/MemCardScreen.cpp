#include "Game/screens/MemCardScreen.h"

namespace {
int s_refreshes = 0;
int s_leave = 0;
} // namespace

// No memory-card screen is drawn yet: a refresh only counts.
void MemCardScreen_Refresh() { ++s_refreshes; }
int MemCardScreen_GetRefreshCount() { return s_refreshes; }
void MemCardScreen_SetLeaveFlag(int flag) { s_leave = flag; }
int MemCardScreen_GetLeaveFlag() { return s_leave; }
