#include "Game/screens/HostGame.h"

#include "Game/core/GameFlow.h"
#include "Game/core/GameLifecycle.h"
#include "Game/core/GameMain.h"
#include "Game/data/GameSettings.h"
#include "Game/data/NameGen.h"
#include "Game/data/RosterData.h"
#include "Platform/host/host_game.h"

int FrontEnd_StartHostGame(int homeTeamId, int awayTeamId)
{
    TeamRecord* home = Roster_FindTeamById(homeTeamId);
    TeamRecord* away = Roster_FindTeamById(awayTeamId);
    if (!home || !away) {
        Host_Warnf("game: --play: no team %d on the roster", home ? awayTeamId : homeTeamId);
        return 0;
    }
    // The start screen draws the players' names before any game is set up;
    // a game started from the host asks for them the same way.
    if (!g_NamesLoaded)
        Names_LoadAndGenerate(1);
    g_GameSettings.GameType = kGameTypeExhibition;
    Settings_SetHomeTeam(home);
    Settings_SetAwayTeam(away);
    Settings_SetArena(home->arena);
    // Nobody holds a controller: the computer plays both sides.
    for (int c = 0; c < kSettingsControllerCount; ++c)
        Settings_SetControllerSide(c, 0);
    g_GameFrontEndActive = 0;
    Game_FlowPush(&g_GameFlow, &g_InGameScreen);
    return 1;
}
