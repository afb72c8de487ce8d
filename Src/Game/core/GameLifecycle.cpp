#include "Game/core/GameLifecycle.h"

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/screens/FrontEnd.h"
#include "Game/shell/Shell.h"

int32_t g_GameRosterLoaded = 0;

namespace {
ZkResPackage s_rosterPackage;
void* s_loadBuffers[2];
} // namespace

int Game_LoadRosterPackage(int flag)
{
    int started = ZkRes_LoadPackage("ROSTER", "roster.iff", &s_rosterPackage, nullptr, nullptr);
    if (flag)
        Shell_RunLoadingScreen();
    else
        FrontEnd_WaitLoadWithLoadingScreen();
    return started;
}

void Game_UnloadRosterPackage() { ZkRes_UnloadPackage(&s_rosterPackage); }

void Game_AllocLoadBuffers()
{
    // Every roster player is packed into these while the roster package is
    // unloaded during a game: 4,080 players of 47 and of 20 bytes.
    s_loadBuffers[0] = ZkHeap_AllocTopWithFallback(ZkLib_GetMainHeap(), 191776);
    s_loadBuffers[1] = ZkHeap_AllocTopWithFallback(ZkLib_GetMainHeap(), 81600);
}
