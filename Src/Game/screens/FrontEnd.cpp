#include "Game/screens/FrontEnd.h"

#include "Game/core/zkres.h"
#include "Game/shell/Shell.h"

namespace {
int s_loadingScreen = 0;
int s_started = 0;
ZkResPackage s_titlePackage;
} // namespace

void FrontEnd_Start()
{
    // The first start of the program opens screen 850, later starts the title.
    Shell_Start(s_started ? 0 : 850);
    s_started = 1;
}

void FrontEnd_EnableLoadingScreen() { s_loadingScreen = 1; }
void FrontEnd_DisableLoadingScreen() { s_loadingScreen = 0; }
int FrontEnd_IsLoadingScreenEnabled() { return s_loadingScreen; }

void FrontEnd_LoadTitlePackage()
{
    // Answers 0 without a second load while the package is loaded.
    if (s_loadingScreen)
        ZkRes_LoadPackage("Title", "title.iff", &s_titlePackage, nullptr, nullptr);
}

void FrontEnd_WaitLoadWithLoadingScreen() { ZkRes_WaitForLoads(); }
void FrontEnd_SortTeamsByName() {}
void FrontEnd_ClearCreatedPlayers(int) {}
int FrontEnd_IsDemoModeActive() { return 0; }
