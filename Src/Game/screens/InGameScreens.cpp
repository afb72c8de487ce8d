#include "Game/screens/InGameScreens.h"

#include "Game/core/GameFlow.h"
#include "Game/core/GameLifecycle.h"
#include "Game/core/zkres.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"

void FrontEnd_UnloadTitlePackage() { ZkRes_UnloadPackage("Title"); }

void PauseMenu_Open() {}

void PauseMenu_Close()
{
    // Leaving the menu resumes the game, unless a choice in it ended it.
    const int32_t state = Game_GetRunState();
    if (state == 1 || state == 2)
        Game_SetRunState(3);
}

void PauseMenu_SetupOptions(GameFlowStack*) {}

const ZkWChar g_PauseMenuHelpText[] = u"|CROSS|Selects highlighted option";

const GameFlowScreen g_StartMenuScreen = {
    nullptr, nullptr, Game_FlowRadialMenuHandler, g_PauseMenuHelpText, nullptr, nullptr,
    1,       0,       0,                          0,                   0,
};

void FrontEnd_UpdateDemoMode(float) {}
void FrontEnd_DrawDemoMode() {}
void FrontEnd_UpdateMatchupIntro(float) {}

void FrontEnd_InitEffectLayer() {}
void FrontEnd_SetEffectLevel(float) {}
void FrontEnd_ShutdownEffectLayer() {}

void FrontEnd_SetVersusMatchup(const TeamRecord*, const TeamRecord*, const ArenaRecord*) {}

void FrontEnd_ReturnFromGame()
{
    Shell_SetInGame(0);
    Shell_SetCurrentStack(0);
    Shell_LoadAssets(1);
}

int FrontEnd_IsFullScreenEffectShown() { return 0; }
void Screens_PopIntroScreen() {}
