// Stand-ins for the screens not built yet, under the names their own modules
// will give them: portraits, the versus screen, the
// memory-card screen and the front end's colour blend.
#include "Game/screens/MemCardScreen.h"
#include "Game/screens/Portrait.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShVersus.h"

// ---------------------------------------------------------------------------
// Portrait

void Portrait_LoadPackage()
{
}

void Portrait_UnloadPackage()
{
}

// ---------------------------------------------------------------------------
// ShVersus

namespace {
constexpr int kVersusEndState = 8;
int s_state = kVersusEndState;
} // namespace

int ShVersus_IsFinished() { return s_state == kVersusEndState ? 1 : 0; }

void ShVersus_SetState(int state) { s_state = state; }

// ---------------------------------------------------------------------------
// MemCardScreen

namespace {
int s_refreshes = 0;
int s_leave = 0;
} // namespace

// No memory-card screen is drawn yet: a refresh only counts.
void MemCardScreen_Refresh() { ++s_refreshes; }
int MemCardScreen_GetRefreshCount() { return s_refreshes; }
void MemCardScreen_SetLeaveFlag(int flag) { s_leave = flag; }
int MemCardScreen_GetLeaveFlag() { return s_leave; }

// ---------------------------------------------------------------------------
// The full-screen blend overlay

// No blend view is built yet, so nothing is drawn while the effect shows.
void FrontEnd_DrawFullScreenEffect() {}

