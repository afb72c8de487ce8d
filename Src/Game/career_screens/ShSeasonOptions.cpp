// Screen 250: the hub of a career's regular season. The first entry after
// the set-up or the off-season starts the season: new schedules, the other
// coaches' goals, the users' games marked to be played.
#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/QuickResult.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/career_screens/CareerScreenServices.h"
#include "Game/career_screens/ShSeasonMenu.h"
#include "Game/career_screens/ShSeasonSchedule.h"
#include "Game/career_screens/ShSeasonTeamSchedule.h"
#include "Game/career_screens/ShTournamentHub.h"
#include "Game/data/GameSettings.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"

namespace {

// Runs the season hub's menu and starts the regular season when the career arrives in another
// phase. ShSeasonOptions_Enter compares the career phase with this constant and calls StartSeason
// on a mismatch; StartSeason writes the same value, so a later entry during the season keeps the
// schedule. One static SeasonMenu holds the cursor, the enabled flags and the target screens: the
// layer callbacks draw from it, ShSeasonOptions_BecameTop refreshes the flags, and Act turns the
// chosen item into the next screen.
constexpr int kRegularSeasonPhase = 1;
constexpr int kRosterTeams = 326;

// The values are positions in the menu and index both the enabled flags and the targets of
// gs_menu250, so a reordered item needs its target moved with it: SEASONOPT_STATS is 3 and
// targets[3] is SCREEN_MENU_252.
enum SeasonOptionsItem : int {
    SEASONOPT_PRESEASON = 0,
    SEASONOPT_SCHEDULE = 1,
    SEASONOPT_TEAM = 2,
    SEASONOPT_STATS = 3,
    SEASONOPT_OPTIONS = 4,
    SEASONOPT_SAVE = 5,
    SEASONOPT_QUIT = 6,
};

SeasonMenu gs_menu250 = {&g_ShSeasonOptionsScreen, SEASONOPT_SCHEDULE, 7, {1, 1, 1, 1, 1, 1, 1},
                         {SCREEN_MENU_256, SCREEN_TEAM_SCHEDULE, SCREEN_MENU_251, SCREEN_MENU_252, SCREEN_OPTIONS,
                          SCREEN_MEMCARD_800, kSeasonMenuNoTarget}};

const ZkWChar kWelcomeText[] =
    u"Welcome to your Legacy career.  "
    u"Begin your career as head coach, and build your team into a perennial powerhouse.  "
    u"During the season, scout top high school picks to gain key information and increase their interest "
    u"level in your school.  "
    u"You can even check out recruits in a series of All Star games.  "
    u"Then in the off season, recruit top players to fill the open slots left by graduating players.  "
    u"At the end of each season, graduating players can be saved for use in another basketball game.";

void Sel(ShellLayer* layer) { ShSeasonMenu_DrawSelector(layer, &gs_menu250); }
void Item(ShellLayer* layer) { ShSeasonMenu_DrawItem(layer, &gs_menu250); }
void Title(ShellLayer* layer)
{
    if (layer)
        Shell_DrawLayerText(layer, ShSeasonOptions_GetTitle(FrontEnd_GetGameMode()));
}
void Subtitle(ShellLayer* layer) { FrontEnd_DrawSeasonCaption(layer, Season_GetYear(), -1); }

const ShellLayerCallBackEntry kLayers[] = {
    {"sel", Sel},     {"item1", Item}, {"item2", Item}, {"item3", Item},       {"item4", Item},
    {"item5", Item},  {"item6", Item}, {"item7", Item}, {"title", Title},      {"subtitle", Subtitle},
    {nullptr, nullptr},
};

void StartSeason()
{
    // This write is what keeps the next ShSeasonOptions_Enter from starting the season again.
    FrontEnd_SetCareerPhase(kRegularSeasonPhase);
    ShTournamentHub_ClearConferenceCount();
    g_GameSettings.GameType = kGameTypeSeason;
    Recruit_FreeData();
    Season_Reset();
    StatLine_ResetSeason();
    // Goals are chosen by roster index, 0 to 325, and the teams held by users are passed over.
    for (int team = 0; team < kRosterTeams; ++team)
        if (!ShSeasonSchedule_IsUserTeam(team))
            Coach_ChooseGoal(team);
    Season_LoadSchedule(-1);
    Season_SetCurrentWeek(0, 1);
    Coach_ClearTeamRecords();
    Recruit_BuildProspectTeams();
    // Marking follows Season_LoadSchedule so that it works on the new season's games.
    ShSeasonOptions_MarkUserGames();
    FrontEnd_SetRecapPending(1);
}

// Does the item's side work first, then returns its screen from the target table. Two paths return
// early: the team item in Legacy mode and the quit item.
int Act(ShellObject* shell, int32_t controller, int item)
{
    switch (item) {
    case SEASONOPT_SCHEDULE: ShSeasonTeamSchedule_SetEditMode(0); break;
    case SEASONOPT_TEAM:
        // Legacy mode opens SCREEN_MENU_262 in place of the table's SCREEN_MENU_251.
        if (FrontEnd_IsLegacyMode())
            return SCREEN_MENU_262;
        break;
    case SEASONOPT_OPTIONS: FrontEnd_SetOptionsController(controller); break;
    case SEASONOPT_QUIT: FrontEnd_QuitCareer(shell, 1); return kSeasonMenuNoTarget;
    default: break;
    }
    return gs_menu250.targets[item];
}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, ShSeasonOptions_Enter},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, ShSeasonOptions_BecameTop},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, ShSeasonOptions_HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShSeasonOptionsScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_SEASON_OPTIONS};

SeasonMenu* ShSeasonOptions_GetMenu() { return &gs_menu250; }

void ShSeasonOptions_MarkUserGames()
{
    for (int user = 0; user < FrontEnd_GetUserCount(); ++user)
        ShSeasonTeamSchedule_SetTeamPlayMarks(FrontEnd_GetUserTeam(user), 1);
}

void ShSeasonOptions_Enter(ShellObject*)
{
    if (FrontEnd_GetCareerPhase() != kRegularSeasonPhase)
        StartSeason();
    // StartSeason sets the type to kGameTypeSeason, so this is for a return to a season already
    // under way whose type is still kGameTypeRidOva.
    if (g_GameSettings.GameType == kGameTypeRidOva)
        FrontEnd_RestoreSavedRuleSettings();
    Shell_SetLayerCallBacks(&g_ShSeasonOptionsScreen, kLayers);
    gs_menu250.cursor = SEASONOPT_SCHEDULE;
}

void ShSeasonOptions_BecameTop(ShellObject*)
{
    FrontEnd_SetUserSwitchLocked(0);
    FrontEnd_SetSpecialGameFlag(0);
    // Reduced to 0 or 1 because it is stored as a menu flag. The two items exclude each other:
    // before the start the preseason item is on and the statistics item off, afterwards the
    // reverse.
    const int started = Season_HasStarted() ? 1 : 0;
    gs_menu250.enabled[SEASONOPT_PRESEASON] = !started;
    gs_menu250.enabled[SEASONOPT_STATS] = started;
    // A nonzero flag means the welcome is still to be run; clearing it below keeps the box from
    // coming back at the next activation.
    if (FrontEnd_GetLegacyWelcomeShown()) {
        Shell_ApplyScreenBackground(&g_ShSeasonOptionsScreen);
        Shell_RunMessageBox(&g_DialogLayoutWide, kWelcomeText, g_DialogButtonsOk, nullptr, 0, 0, -1, 0.0f);
        FrontEnd_SetLegacyWelcomeShown(0);
    }
}

// The hub has no way back: the career is left with its quit item.
void ShSeasonOptions_HandleInput(ShellObject* shell, int32_t controller)
{
    ShSeasonMenu_HandleMenuInput(shell, controller, &gs_menu250, Act, 0);
}

const char16_t* ShSeasonOptions_GetWelcomeText() { return kWelcomeText; }

const char* ShSeasonOptions_GetTitle(int gameMode)
{
    // Any mode other than kFrontEndModeSeason gets the Legacy title.
    return gameMode == kFrontEndModeSeason ? "SEASONoptions" : "LEGACYoptions";
}
