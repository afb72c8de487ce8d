#include "Game/core/GameLifecycle.h"

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/shell/Shell.h"

int32_t g_GameRosterLoaded = 0;

namespace {
void* s_loadBuffers[2];
constexpr int kRosterTeams = 340;
} // namespace

int Game_LoadRosterPackage(int flag)
{
    Roster_Init();
    int started = ZkRes_LoadPackage("ROSTER", "roster.iff", Roster_GetLoadState(), nullptr, nullptr);
    if (flag)
        Shell_RunLoadingScreen();
    else
        FrontEnd_WaitLoadWithLoadingScreen();
    int teams = Roster_GetTeamCount();
    for (int i = 0; i < kRosterTeams && i < teams; ++i) {
        if (TeamRecord* team = Roster_GetTeam(i)) {
            team->rosterCount = 12;
            team->savedRosterCount = 12;
        }
    }
    return started;
}

void Game_UnloadRosterPackage() { ZkRes_UnloadPackage("ROSTER"); }

void Game_AllocLoadBuffers()
{
    // Every roster player is packed into these while the roster package is
    // unloaded during a game: 4,080 players of 47 and of 20 bytes.
    s_loadBuffers[0] = ZkHeap_AllocTopWithFallback(ZkLib_GetMainHeap(), 191776);
    s_loadBuffers[1] = ZkHeap_AllocTopWithFallback(ZkLib_GetMainHeap(), 81600);
}

namespace {
int32_t s_runState = 0;
} // namespace

void Game_SetRunState(int32_t state) { s_runState = state; }
int32_t Game_GetRunState() { return s_runState; }
