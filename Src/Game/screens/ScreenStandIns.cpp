// Stand-ins for the screens not built yet, under the names their own modules
// will give them: the options controller and the other screens of the
// front end's map.
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/data/DataTypes.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenServices.h"
#include "Game/core/GameServices.h"
#include "Game/screens/ScreenMap.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"

// ---------------------------------------------------------------------------
// The options controller

namespace {
int s_optionsController = -1;
} // namespace

void FrontEnd_SetOptionsController(int controller) { s_optionsController = controller; }
int FrontEnd_GetOptionsController() { return s_optionsController; }

// ---------------------------------------------------------------------------
// The game-flow "Game Stats" screen: a Shell host without statistics of its
// own yet; TRIANGLE leaves it.

const GameFlowScreen g_GameStatsScreen = {
    u"Game Stats", nullptr, Game_FlowRadialMenuHandler, nullptr, nullptr, nullptr, 1, 0, 0, 0, 0,
};

// ---------------------------------------------------------------------------
// The screens of the front end's map whose modules are not built yet: each
// draws its description's layers, if it has one, and takes no input.

namespace {

const ShellEventEntry kStandInScreenEvents[] = {
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShNetTeamSelectScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_NET_TEAM_SELECT};
ShellScreen g_ShNetHardwareScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_NET_HARDWARE};
ShellScreen g_ShOnlineLoginScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_ONLINE_LOGIN};
ShellScreen g_ShOnlineRegionsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_ONLINE_REGIONS};
ShellScreen g_ShOnlineLobbiesScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_ONLINE_LOBBIES};
ShellScreen g_ShOnlineLobbyRoomScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_ONLINE_LOBBY_ROOM};
ShellScreen g_ShOnlineUsersScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_ONLINE_USERS};
ShellScreen g_ShNetConfigScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_NET_CONFIG};
ShellScreen g_ShRosterDownloadScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_ROSTER_DOWNLOAD};
ShellScreen g_ShChallengeEnableScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_CHALLENGE_ENABLE};
ShellScreen g_ShChallengeUsersScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_CHALLENGE_USERS};
ShellScreen g_ShChallengeAveragesScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_CHALLENGE_AVERAGES};
ShellScreen g_ShChallengeRecordsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_CHALLENGE_RECORDS};
