// Stand-ins for the screens not built yet, under the names their own modules
// will give them: the versus screen, the memory-card screen, the
// options controller, the menus' highlight bar, the player-statistics
// screen's team and the other screens of
// the front end's map.
#include "Game/screens/FrontEnd.h"
#include "Game/screens/MemCardScreen.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShVersus.h"
#include "Game/screens/ScreenMap.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/gfx/zktexture.h"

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
// The options controller and the menus' highlight bar

namespace {
int s_optionsController = -1;
} // namespace

void FrontEnd_SetOptionsController(int controller) { s_optionsController = controller; }
int FrontEnd_GetOptionsController() { return s_optionsController; }

void FrontEnd_DrawMenuHighlight(ShellLayer* layer, int offset)
{
    if (!layer || !layer->texture)
        return;
    const float tl[3] = {layer->topLeft[0], layer->topLeft[1] + float(offset), layer->topLeft[2]};
    const float br[3] = {tl[0] + float(layer->texture->width), tl[1] + float(layer->texture->height), tl[2]};
    Shell_DrawLayerTexture(layer, tl, br, Shell_GetLayerColor(layer));
}

// ---------------------------------------------------------------------------
// The player-statistics screen's team (1 home, 0 away)

namespace {
int s_statsTeam = 1;
} // namespace

void ShPlayerStats_SetTeam(int home) { s_statsTeam = home; }
int ShPlayerStats_GetTeam() { return s_statsTeam; }

// ---------------------------------------------------------------------------
// The screens of the front end's map whose modules are not built yet: each
// draws its description's layers, if it has one, and takes no input.

namespace {

const ShellEventEntry kStandInScreenEvents[] = {
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShTeamSelectScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_TEAM_SELECT};
ShellScreen g_ShNetTeamSelectScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_NET_TEAM_SELECT};
ShellScreen g_ShOptionsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_OPTIONS};
ShellScreen g_ShPlayerNameEditScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_PLAYER_NAME_EDIT};
ShellScreen g_ShCreatedPlayersScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_CREATED_PLAYERS};
ShellScreen g_ShCreatePlayerScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_CREATE_PLAYER};
ShellScreen g_ShPlayerRostersScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_PLAYER_ROSTERS};
ShellScreen g_ShRecruitScoutingScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_RECRUIT_SCOUTING};
ShellScreen g_ShRecruitRatingsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_RECRUIT_RATINGS};
ShellScreen g_ShRecruitBoardScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_RECRUIT_BOARD};
ShellScreen g_ShRecruitCardScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_RECRUIT_CARD};
ShellScreen g_ShRecruitByStateScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_RECRUIT_BY_STATE};
ShellScreen g_ShRecruitingScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_RECRUITING};
ShellScreen g_ShLegacySetupScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_LEGACY_SETUP};
ShellScreen g_ShTeamPickScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_TEAM_PICK};
ShellScreen g_ShDepartingPlayersScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_DEPARTING_PLAYERS};
ShellScreen g_ShCoachProfileScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_COACH_PROFILE};
ShellScreen g_ShCoachCardScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_COACH_CARD};
ShellScreen g_ShSeasonScheduleScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_SEASON_SCHEDULE};
ShellScreen g_ShTeamScheduleScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_TEAM_SCHEDULE};
ShellScreen g_ShPollsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_POLLS};
ShellScreen g_ShConferenceSelectScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_CONFERENCE_SELECT};
ShellScreen g_ShAllTeamAwardsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_ALL_TEAM_AWARDS};
ShellScreen g_ShIndividualAwardsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_INDIVIDUAL_AWARDS};
ShellScreen g_ShConferenceAwardsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_CONFERENCE_AWARDS};
ShellScreen g_ShMenu262Screen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_MENU_262};
ShellScreen g_ShConfBracketScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_CONF_BRACKET};
ShellScreen g_ShTeamArenaSelectScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_TEAM_ARENA_SELECT};
ShellScreen g_ShNationalBracketScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_NATIONAL_BRACKET};
ShellScreen g_ShTourneyRecapScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_TOURNEY_RECAP};
ShellScreen g_ShChampionshipResultScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_CHAMPIONSHIP_RESULT};
ShellScreen g_ShRosterResetScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_ROSTER_RESET};
ShellScreen g_ShRatingsEditorScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_RATINGS_EDITOR};
ShellScreen g_ShDepthChartScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_DEPTH_CHART};
ShellScreen g_ShOffensivePlaybookScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_OFFENSIVE_PLAYBOOK};
ShellScreen g_ShDefensivePlaybookScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_DEFENSIVE_PLAYBOOK};
ShellScreen g_ShTourneyHubScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_TOURNEY_HUB};
ShellScreen g_ShTourneyMenu246Screen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_TOURNEY_MENU_246};
ShellScreen g_ShMenu247Screen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_MENU_247};
ShellScreen g_ShSeasonOptionsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_SEASON_OPTIONS};
ShellScreen g_ShMenu251Screen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_MENU_251};
ShellScreen g_ShMenu252Screen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_MENU_252};
ShellScreen g_ShMenu253Screen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_MENU_253};
ShellScreen g_ShHsAllstarRegionsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_HS_ALLSTAR_REGIONS};
ShellScreen g_ShInjuryReportScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_INJURY_REPORT};
ShellScreen g_ShLeadersScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_LEADERS};
ShellScreen g_ShSeasonTeamStatsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_SEASON_TEAM_STATS};
ShellScreen g_ShSeasonPlayerStatsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_SEASON_PLAYER_STATS};
ShellScreen g_ShPowerRecruitScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_POWER_RECRUIT};
ShellScreen g_ShMenu256Screen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_MENU_256};
ShellScreen g_ShTeamHistoryScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_TEAM_HISTORY};
ShellScreen g_ShNetHardwareScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_NET_HARDWARE};
ShellScreen g_ShOnlineLoginScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_ONLINE_LOGIN};
ShellScreen g_ShOnlineRegionsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_ONLINE_REGIONS};
ShellScreen g_ShOnlineLobbiesScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_ONLINE_LOBBIES};
ShellScreen g_ShOnlineLobbyRoomScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_ONLINE_LOBBY_ROOM};
ShellScreen g_ShOnlineUsersScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_ONLINE_USERS};
ShellScreen g_ShNetConfigScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_NET_CONFIG};
ShellScreen g_ShRosterDownloadScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_ROSTER_DOWNLOAD};
ShellScreen g_ShVersusLoadingScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_VERSUS_LOADING};
ShellScreen g_ShGameLoadingScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_GAME_LOADING};
ShellScreen g_ShMatchupLoadingScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_MATCHUP_LOADING};
ShellScreen g_ShChallengeEnableScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_CHALLENGE_ENABLE};
ShellScreen g_ShChallengeUsersScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_CHALLENGE_USERS};
ShellScreen g_ShChallengeAveragesScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_CHALLENGE_AVERAGES};
ShellScreen g_ShChallengeRecordsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_CHALLENGE_RECORDS};
ShellScreen g_ShTourneyGameResultScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_TOURNEY_GAME_RESULT};
ShellScreen g_ShBracketPicksScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_BRACKET_PICKS};
ShellScreen g_ShMemcard800Screen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_MEMCARD_800};
ShellScreen g_ShMemcard801Screen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_MEMCARD_801};
ShellScreen g_ShMemcard802Screen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_MEMCARD_802};
ShellScreen g_ShMemcard803Screen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_MEMCARD_803};
ShellScreen g_ShMemcard804Screen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_MEMCARD_804};
ShellScreen g_ShMemcard806Screen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_MEMCARD_806};
ShellScreen g_ShPauseMenuScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_PAUSE_MENU};
ShellScreen g_ShControllerSelectScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_CONTROLLER_SELECT};
ShellScreen g_ShScoreClockScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_SCORE_CLOCK};
ShellScreen g_ShCameraSettingsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_CAMERA_SETTINGS};
ShellScreen g_ShIngameOptionsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_INGAME_OPTIONS};
ShellScreen g_ShScoreStatusScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_SCORE_STATUS};
ShellScreen g_ShQuitMenuScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_QUIT_MENU};
ShellScreen g_ShMatchupIntroScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_MATCHUP_INTRO};
ShellScreen g_ShMatchupIntroBScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_MATCHUP_INTRO_B};
ShellScreen g_ShPlayerIntroScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_PLAYER_INTRO};
ShellScreen g_ShPlayerComparisonScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_PLAYER_COMPARISON};
ShellScreen g_ShPotgStatsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_POTG_STATS};
ShellScreen g_ShTeamComparisonScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_TEAM_COMPARISON};
ShellScreen g_ShMatchupsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_MATCHUPS};
ShellScreen g_ShPressureScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_PRESSURE};
ShellScreen g_ShDoubleTeamScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_DOUBLE_TEAM};
ShellScreen g_ShCoachSettingsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_COACH_SETTINGS};
ShellScreen g_ShOffensivePlaysAScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_OFFENSIVE_PLAYS_A};
ShellScreen g_ShDefensivePlaysScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_DEFENSIVE_PLAYS};
ShellScreen g_ShSubstitutionsBScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_SUBSTITUTIONS_B};
ShellScreen g_ShPlayerLockScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_PLAYER_LOCK};
ShellScreen g_ShTeamComparisonBScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_TEAM_COMPARISON_B};
ShellScreen g_ShPlayerStatsScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_PLAYER_STATS};
ShellScreen g_ShSmall933Screen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_SMALL_933};
ShellScreen g_ShTeamInjuriesScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_TEAM_INJURIES};
ShellScreen g_ShPauseMainScreen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_PAUSE_MAIN};
ShellScreen g_ShTourneyMenu248Screen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_TOURNEY_MENU_248};
ShellScreen g_ShTourneyMenu244Screen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_TOURNEY_MENU_244};
ShellScreen g_ShTourneyMenu249Screen = {kStandInScreenEvents, Shell_DefaultScreenCallBack, SCREEN_TOURNEY_MENU_249};

// ---------------------------------------------------------------------------
// The score and clock screen and the end-of-period screens: the requests and
// shown flags are kept; the screens themselves are not built yet.

namespace {
int s_scoreClockRequested = 0;
int s_endPanelShown[4] = {};   // 910, 911, 913, 912
} // namespace

void ScoreClock_RequestDraw() { s_scoreClockRequested = 1; }
void InGame_ShowScoreStatus() { s_endPanelShown[0] = 1; }
void InGame_ShowPlayerComparison() { s_endPanelShown[1] = 1; }
void InGame_ShowTeamComparison() { s_endPanelShown[2] = 1; }
void InGame_ShowPotgStats() { s_endPanelShown[3] = 1; }
void InGame_HideScoreStatus() { s_endPanelShown[0] = 0; }
void InGame_HidePlayerComparison() { s_endPanelShown[1] = 0; }
void InGame_HideTeamComparison() { s_endPanelShown[2] = 0; }
void InGame_HidePotgStats() { s_endPanelShown[3] = 0; }
