// The small menus below the season and Legacy hub: the pre-season menu (256),
// the team menus (251, 262), the statistics menus (252, 253) and the awards
// menu (247). Each keeps its cursor, enabled flags and targets as module
// statics, so a sub-screen's return finds the menu as it was left.
#include "Game/career_screens/ShSeasonMenu.h"

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/audio/Music.h"
#include "Game/core/GameServices.h"
#include "Game/career_screens/CareerScreenDraw.h"
#include "Game/career_screens/CareerScreenServices.h"
#include "Game/career_screens/SeasonStats.h"
#include "Game/career_screens/ShSeasonTeamSchedule.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShTitleMenu.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellUtil.h"

namespace {

// Runs six small menus from static SeasonMenu records, each holding a cursor, an item count,
// enabled flags and target screens. A screen's event table leads to its enter handler, which binds
// the layers, and to an input handler that moves the cursor or runs the chosen item's action. The
// action first prepares the target screen, for example by setting its mode, and then answers the
// screen id to open. The layer callbacks draw from the same record, so a changed count or flag
// affects both drawing and input. Menu 253 has its own input handler; the others share one.
constexpr int kHsAllStarWeeksLeft = 10;   // the all-star games' last weeks
constexpr int kMenu251FullCount = 6;
// The coach card is the last of the six targets, so a count of 5 drops it without touching the
// arrays.
constexpr int kMenu251SeasonCount = 5;     // no coach card in season careers
// Position of SCREEN_HS_ALLSTAR_REGIONS in gs_menu262's targets; it has to move along if the items
// are reordered.
constexpr int kMenu262AllStarItem = 4;
// Position of SCREEN_MENU_247 in gs_menu252's targets, used to switch the awards item on and off.
constexpr int kMenu252AwardsItem = 5;

// Flags and targets are parallel arrays indexed by item, and the count must not exceed the filled
// entries. The records are also template arguments below, which requires them to have static
// storage.
SeasonMenu gs_menu256 = {&g_ShMenu256Screen, 0, 2, {1, 1}, {SCREEN_COACH_PROFILE, SCREEN_TEAM_SCHEDULE}};
SeasonMenu gs_menu251 = {&g_ShMenu251Screen, 0, kMenu251FullCount, {1, 1, 1, 1, 1, 1},
                         {SCREEN_RATINGS_EDITOR, SCREEN_DEPTH_CHART, SCREEN_OFFENSIVE_PLAYBOOK,
                          SCREEN_DEFENSIVE_PLAYBOOK, SCREEN_INJURY_REPORT, SCREEN_COACH_CARD}};
SeasonMenu gs_menu262 = {&g_ShMenu262Screen, 0, 7, {1, 1, 1, 1, 1, 1, 1},
                         {SCREEN_RATINGS_EDITOR, SCREEN_DEPTH_CHART, SCREEN_OFFENSIVE_PLAYBOOK,
                          SCREEN_DEFENSIVE_PLAYBOOK, SCREEN_HS_ALLSTAR_REGIONS, SCREEN_INJURY_REPORT,
                          SCREEN_COACH_CARD}};
SeasonMenu gs_menu252 = {&g_ShMenu252Screen, 0, 6, {1, 1, 1, 1, 1, 1},
                         {SCREEN_SEASON_TEAM_STATS, SCREEN_SEASON_PLAYER_STATS, SCREEN_LEADERS, SCREEN_POLLS,
                          SCREEN_CONFERENCE_STANDINGS, SCREEN_MENU_247}};
SeasonMenu gs_menu253 = {&g_ShMenu253Screen, 0, 6, {1, 1, 1, 1, 1, 1},
                         {SCREEN_SEASON_PLAYER_STATS, SCREEN_SEASON_PLAYER_STATS, SCREEN_SEASON_TEAM_STATS,
                          SCREEN_LEADERS, SCREEN_POLLS, SCREEN_CONFERENCE_STANDINGS}};
SeasonMenu gs_menu247 = {&g_ShMenu247Screen, 0, 3, {1, 1, 1},
                         {SCREEN_INDIVIDUAL_AWARDS, SCREEN_CONFERENCE_AWARDS, SCREEN_ALL_TEAM_AWARDS}};

// ---------------------------------------------------------------------------
// Layers

template <SeasonMenu& M>
void Sel(ShellLayer* layer)
{
    ShSeasonMenu_SelLayer<M>(layer);
}

template <SeasonMenu& M>
void Item(ShellLayer* layer)
{
    ShSeasonMenu_ItemLayer<M>(layer);
}

void Subtitle(ShellLayer* layer) { ShSeasonMenu_DrawSubtitle(layer); }
void NickSidePanel(ShellLayer* layer) { ShSeasonMenu_DrawNickSidePanel(layer); }
void TeamLogoBig(ShellLayer* layer) { ShSeasonMenu_DrawTeamLogoBig(layer); }

const ShellLayerCallBackEntry k256Layers[] = {
    {"sel", Sel<gs_menu256>}, {"item1", Item<gs_menu256>}, {"item2", Item<gs_menu256>}, {"subtitle", Subtitle},
    {"nicksidepanel", NickSidePanel}, {"teamlogoBig", TeamLogoBig}, {nullptr, nullptr},
};
// All six item layers are bound even when the count is 5; ShSeasonMenu_DrawItem leaves out the one
// past the count.
const ShellLayerCallBackEntry k251Layers[] = {
    {"sel", Sel<gs_menu251>}, {"item1", Item<gs_menu251>}, {"item2", Item<gs_menu251>}, {"item3", Item<gs_menu251>},
    {"item4", Item<gs_menu251>}, {"item5", Item<gs_menu251>}, {"item6", Item<gs_menu251>},
    {"nicksidepanel", NickSidePanel}, {"teamlogoBig", TeamLogoBig}, {nullptr, nullptr},
};
const ShellLayerCallBackEntry k262Layers[] = {
    {"sel", Sel<gs_menu262>}, {"item1", Item<gs_menu262>}, {"item2", Item<gs_menu262>}, {"item3", Item<gs_menu262>},
    {"item4", Item<gs_menu262>}, {"item5", Item<gs_menu262>}, {"item6", Item<gs_menu262>},
    {"item7", Item<gs_menu262>}, {"nicksidepanel", NickSidePanel}, {"teamlogoBig", TeamLogoBig}, {nullptr, nullptr},
};
const ShellLayerCallBackEntry k252Layers[] = {
    {"sel", Sel<gs_menu252>}, {"item1", Item<gs_menu252>}, {"item2", Item<gs_menu252>}, {"item3", Item<gs_menu252>},
    {"item4", Item<gs_menu252>}, {"item5", Item<gs_menu252>}, {"item6", Item<gs_menu252>}, {"subtitle", Subtitle},
    {nullptr, nullptr},
};
const ShellLayerCallBackEntry k253Layers[] = {
    {"sel", Sel<gs_menu253>}, {"item1", Item<gs_menu253>}, {"item2", Item<gs_menu253>}, {"item3", Item<gs_menu253>},
    {"item4", Item<gs_menu253>}, {"item5", Item<gs_menu253>}, {"item6", Item<gs_menu253>}, {nullptr, nullptr},
};
const ShellLayerCallBackEntry k247Layers[] = {
    {"sel", Sel<gs_menu247>}, {"item1", Item<gs_menu247>}, {"item2", Item<gs_menu247>}, {"item3", Item<gs_menu247>},
    {"nicksidepanel", NickSidePanel}, {"teamlogoBig", TeamLogoBig}, {nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// Shared steps

// The team screens below the team menus work on the settings' home team.
void UserTeamAtHome() { Settings_SetHomeTeam(Roster_GetTeam(FrontEnd_GetCurrentUserTeam())); }

// Asks for the current user's team on every update, so the colours follow a change of user while
// the menu is open.
template <SeasonMenu& M>
void FadeToUserTeam(ShellObject*)
{
    CareerScreen_BlendTowardsTeam(M.screen, FrontEnd_GetCurrentUserTeam());
}

// Binds a menu and its action at compile time, giving the two-parameter function the event table
// needs. The final 1 lets TRIANGLE leave the menu.
template <SeasonMenu& M, SeasonMenuAction Act>
void MenuInput(ShellObject* shell, int32_t controller)
{
    ShSeasonMenu_HandleMenuInput(shell, controller, &M, Act, 1);
}

// Stands in for a null action: its answer makes the input handler open no screen.
int NoAction(ShellObject*, int32_t, int) { return kSeasonMenuNoTarget; }

// ---------------------------------------------------------------------------
// 256: the pre-season menu

constexpr int kCoachProfilePreSeason = 2;

// Sets the mode of the screen about to open, which must happen before the id is returned because
// the input handler changes screen right after. The menu has two items, so the else branch is the
// team schedule.
int Act256(ShellObject*, int32_t, int item)
{
    if (item == 0)
        CoachProfile_SetMode(kCoachProfilePreSeason);
    else
        ShSeasonTeamSchedule_SetEditMode(1);
    return gs_menu256.targets[item];
}
void Enter256(ShellObject*)
{
    Shell_SetLayerCallBacks(&g_ShMenu256Screen, k256Layers);
    gs_menu256.cursor = 0;
}
void Top256(ShellObject*) { FrontEnd_SetUserSwitchLocked(0); }

// ---------------------------------------------------------------------------
// 251 and 262: the team menus

// The coach card opens on its first page.
template <SeasonMenu& M>
int ActTeamMenu(ShellObject*, int32_t, int item)
{
    // Compares the target instead of the item number because the card is item 5 in menu 251 but
    // item 6 in menu 262.
    if (M.targets[item] == SCREEN_COACH_CARD)
        CoachCard_SetPage(0);
    return M.targets[item];
}

void Enter251(ShellObject*)
{
    Shell_SetLayerCallBacks(&g_ShMenu251Screen, k251Layers);
    UserTeamAtHome();
    const int mode = FrontEnd_GetGameMode();
    // Chosen again on each entry, since the static count would otherwise keep the value of the
    // previous career type.
    gs_menu251.count = mode == kFrontEndModeSeason || mode == kFrontEndModeTournament ? kMenu251SeasonCount
                                                                                      : kMenu251FullCount;
    FrontEnd_SetUserSwitchLocked(0);
    // Also keeps the cursor in range: a 5 left from a six-item visit would lie outside a five-item
    // menu.
    gs_menu251.cursor = 0;
}

void Enter262(ShellObject*)
{
    Shell_SetLayerCallBacks(&g_ShMenu262Screen, k262Layers);
    UserTeamAtHome();
    gs_menu262.cursor = 0;
}
void Top262(ShellObject*)
{
    // Refreshed on activation, as the current week may have moved on. With 25 weeks, for example,
    // the item is enabled from week 15 (25 - 10) onwards.
    gs_menu262.enabled[kMenu262AllStarItem] = Season_GetCurrentWeek() >= Season_GetWeekCount() - kHsAllStarWeeksLeft;
}

// ---------------------------------------------------------------------------
// 252 and 253: the statistics menus

int Act252(ShellObject*, int32_t, int item)
{
    // Set for every item, because menu 253 opens the same statistics screens and may have left the
    // career mode behind.
    SeasonStats_SetMode(SEASONSTATS_MODE_SEASON);
    return gs_menu252.targets[item];
}
void Enter252(ShellObject*)
{
    Shell_SetLayerCallBacks(&g_ShMenu252Screen, k252Layers);
    gs_menu252.cursor = 0;
}
// Puts the cursor on the first item at each activation, not just on entry. The awards item may be
// disabled here, and the reset ensures the cursor is not resting on it.
void Top252(ShellObject*)
{
    gs_menu252.cursor = 0;
    gs_menu252.enabled[kMenu252AwardsItem] = Season_IsRegularSeasonOver() ? 1 : 0;
}

// The first item shows the players' career lines, the second their season's.
int Act253(ShellObject*, int32_t, int item)
{
    // Items 0 and 1 open the same screen, so this mode is the only thing that tells them apart;
    // the remaining items use the season mode.
    SeasonStats_SetMode(item == 0 ? SEASONSTATS_MODE_CAREER : SEASONSTATS_MODE_SEASON);
    return gs_menu253.targets[item];
}
void Enter253(ShellObject*)
{
    Shell_SetLayerCallBacks(&g_ShMenu253Screen, k253Layers);
    gs_menu253.cursor = 0;
}
// The off-season's menu moves silently over every item.
void Input253(ShellObject* shell, int32_t controller)
{
    SeasonMenu& m = gs_menu253;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    if (repeat & kMenuPadAnyUp) {
        // Up from item 0 wraps to the last item, 5 with the current count of 6; down from 5 wraps
        // to 0.
        Shell_StepDown(&m.cursor, 0, 1, 1, m.count - 1);
    } else if (repeat & kMenuPadAnyDown) {
        Shell_StepUp(&m.cursor, m.count - 1, 1, 1, 0);
    } else if (pressed & (kMenuPadCross | kMenuPadStart)) {
        // This stepping does not skip disabled items, so the flag is tested here, after the range
        // check that protects the array access.
        if (m.cursor >= 0 && m.cursor < m.count && m.enabled[m.cursor])
            Shell_GotoScreen(shell, Act253(shell, controller, m.cursor));
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

// ---------------------------------------------------------------------------
// 247: the awards menu keeps its cursor between visits

int Act247(ShellObject*, int32_t, int item) { return gs_menu247.targets[item]; }
// Leaves the cursor alone, unlike the other enter handlers here.
void Enter247(ShellObject*) { Shell_SetLayerCallBacks(&g_ShMenu247Screen, k247Layers); }

// Fills the table places of events a menu has no work for, so every table can keep the same shape.
void Nothing(ShellObject*) {}

// Builds one menu's event table. The handler kind decides which place in an entry holds the
// function, hence the differing runs of nullptr; the SHELL_EVENT_END entry closes the table.
#define SEASON_MENU_EVENTS(name, enter, top, update, input)                                      \
    const ShellEventEntry name[] = {                                                             \
        {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, enter},                                \
        {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, top},                               \
        {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, update},                              \
        {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, input},        \
        {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},                      \
        {SHELL_EVENT_END, 0},                                                                    \
    };

// The parentheses around the input handlers are needed: the preprocessor would otherwise split the
// template arguments at their comma.
SEASON_MENU_EVENTS(k256Events, Enter256, Top256, Nothing, (MenuInput<gs_menu256, Act256>))
SEASON_MENU_EVENTS(k251Events, Enter251, Nothing, FadeToUserTeam<gs_menu251>,
                   (MenuInput<gs_menu251, ActTeamMenu<gs_menu251>>))
SEASON_MENU_EVENTS(k262Events, Enter262, Top262, FadeToUserTeam<gs_menu262>,
                   (MenuInput<gs_menu262, ActTeamMenu<gs_menu262>>))
SEASON_MENU_EVENTS(k252Events, Enter252, Top252, Nothing, (MenuInput<gs_menu252, Act252>))
SEASON_MENU_EVENTS(k253Events, Enter253, Nothing, Nothing, Input253)
SEASON_MENU_EVENTS(k247Events, Enter247, Nothing, Nothing, (MenuInput<gs_menu247, Act247>))

#undef SEASON_MENU_EVENTS

} // namespace

ShellScreen g_ShMenu256Screen = {k256Events, Shell_DefaultScreenCallBack, SCREEN_MENU_256};
ShellScreen g_ShMenu251Screen = {k251Events, Shell_DefaultScreenCallBack, SCREEN_MENU_251};
ShellScreen g_ShMenu262Screen = {k262Events, Shell_DefaultScreenCallBack, SCREEN_MENU_262};
ShellScreen g_ShMenu252Screen = {k252Events, Shell_DefaultScreenCallBack, SCREEN_MENU_252};
ShellScreen g_ShMenu253Screen = {k253Events, Shell_DefaultScreenCallBack, SCREEN_MENU_253};
ShellScreen g_ShMenu247Screen = {k247Events, Shell_DefaultScreenCallBack, SCREEN_MENU_247};

// The offset is the cursor times the row step: item 3 puts the highlight 3 * 34 = 102 pixels down.
void ShSeasonMenu_DrawSelector(ShellLayer* layer, const SeasonMenu* menu)
{
    if (menu)
        FrontEnd_DrawMenuHighlight(layer, menu->cursor * kSeasonMenuRowStep);
}

// Items past the count (251's sixth in season careers) are not drawn.
void ShSeasonMenu_DrawItem(ShellLayer* layer, const SeasonMenu* menu)
{
    // A null menu gives -1, and a negative item draws nothing, so the flag array is read only for
    // a valid item.
    const int item = menu ? ShMenu_ItemOfLayer(layer, menu->count) : -1;
    if (item >= 0)
        FrontEnd_DrawMenuItem(layer, menu->enabled[item], item == menu->cursor);
}

void ShSeasonMenu_DrawSubtitle(ShellLayer* layer) { FrontEnd_DrawSeasonCaption(layer, Season_GetYear(), -1); }

void ShSeasonMenu_DrawNickSidePanel(ShellLayer* layer)
{
    FrontEnd_DrawTeamNickBanner(layer, FrontEnd_GetCurrentUserTeam());
}

void ShSeasonMenu_DrawTeamLogoBig(ShellLayer* layer)
{
    // Needed because the next statement writes to the layer directly.
    if (!layer)
        return;
    layer->topLeft[0] = 0.0f;
    FrontEnd_SetLayerTeamLogo(layer, FrontEnd_GetCurrentUserTeam());
}

// Moves at least once, then keeps going while the item reached is disabled. In menu 252 with
// awards disabled, a step down from item 4 reaches 5, is refused there and wraps to 0. Getting
// back to the start ends the loop, so the cursor must begin between 0 and count - 1.
void ShSeasonMenu_Step(SeasonMenu* menu, int direction)
{
    if (!menu || menu->count <= 0)
        return;
    const int32_t start = menu->cursor;
    do {
        if (direction < 0)
            Shell_StepDown(&menu->cursor, 0, 1, 1, menu->count - 1);
        else
            Shell_StepUp(&menu->cursor, menu->count - 1, 1, 1, 0);
    } while (!menu->enabled[menu->cursor] && menu->cursor != start);
}

// Up and down accept held-button repeats; opening and going back need a fresh press. One branch
// runs per call, with movement tested first.
void ShSeasonMenu_HandleMenuInput(ShellObject* shell, int32_t controller, SeasonMenu* menu, SeasonMenuAction act,
                                  int back)
{
    if (!menu)
        return;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    if (repeat & kMenuPadAnyUp) {
        ShSeasonMenu_Step(menu, -1);
        // Plays even when the step came back to its start because no other item is enabled.
        Snd_PlayMenuSound(1);
    } else if (repeat & kMenuPadAnyDown) {
        ShSeasonMenu_Step(menu, 1);
        Snd_PlayMenuSound(1);
    } else if (pressed & (kMenuPadCross | kMenuPadStart)) {
        const int item = menu->cursor;
        // Menus can change count and flags between visits, so the cursor is checked again before
        // it is used as an index.
        if (item < 0 || item >= menu->count || !menu->enabled[item])
            return;
        // The action runs before the screen change, so modes it sets are in place when the target
        // opens. A null act falls back to NoAction, and its answer skips the change.
        const int target = (act ? act : NoAction)(shell, controller, item);
        if (target != kSeasonMenuNoTarget)
            Shell_GotoScreen(shell, target);
    } else if (back && (pressed & kMenuPadTriangle)) {
        Shell_Back(shell);
    }
}

// Answers the live static record, not a copy, so changes made through the pointer show in the menu
// itself. The hub's record is fetched through its own getter.
SeasonMenu* ShSeasonMenu_Get(int screen)
{
    switch (screen) {
    case SCREEN_MENU_256: return &gs_menu256;
    case SCREEN_MENU_251: return &gs_menu251;
    case SCREEN_MENU_262: return &gs_menu262;
    case SCREEN_MENU_252: return &gs_menu252;
    case SCREEN_MENU_253: return &gs_menu253;
    case SCREEN_MENU_247: return &gs_menu247;
    case SCREEN_SEASON_OPTIONS: return ShSeasonOptions_GetMenu();
    default: return nullptr;
    }
}
