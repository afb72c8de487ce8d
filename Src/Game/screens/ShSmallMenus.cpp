// The small menus: the five-item practice menu, the all-star rules page, the
// in-game statistics menu and two static pages.
#include "Game/audio/Music.h"
#include "Game/core/GameServices.h"
#include "Game/data/GameSettings.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShTitleMenu.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellWidgets.h"

namespace {

// Distance between menu rows; the highlight is moved by the selection times this, so item 3 lies
// 102 below item 0.
constexpr int kRowStep = 34;
constexpr uint32_t kSelected = 0x80d2d2d2u;
constexpr uint32_t kBright = 0x80828282u;
constexpr uint32_t kDark = 0x803c3c3cu;
constexpr uint32_t kCellColor = 0x80d2d2d2u;

// ---------------------------------------------------------------------------
// The practice menu

constexpr int kPracticeItems = 5;
// Game mode for each item, indexed by the selection like kPracticeBright below. The brightness
// does not block input: item 3 is drawn dark when unselected, yet Cross on it sets mode 6.
const int kPracticeModes[kPracticeItems] = {6, 7, 8, 6, 6};
const int kPracticeBright[kPracticeItems] = {1, 1, 1, 0, 0};
int gs_practiceSel = 0;

void PracticeSel(ShellLayer* layer) { FrontEnd_DrawMenuHighlight(layer, gs_practiceSel * kRowStep); }

void PracticeItem(ShellLayer* layer)
{
    // A negative result means the layer is none of the five items, and it must not be used to
    // index kPracticeBright.
    const int item = ShMenu_ItemOfLayer(layer, kPracticeItems);
    if (item < 0)
        return;
    Shell_DrawLayerTextColor(layer, layer->text,
                             item == gs_practiceSel ? kSelected : kPracticeBright[item] ? kBright : kDark);
}

const ShellLayerCallBackEntry kPracticeLayers[] = {
    {"sel", PracticeSel},     {"item1", PracticeItem}, {"item2", PracticeItem},
    {"item3", PracticeItem},  {"item4", PracticeItem}, {"item5", PracticeItem},
    {nullptr, nullptr},
};

void PracticeEnter(ShellObject*)
{
    gs_practiceSel = 0;
    Shell_SetLayerCallBacks(&g_ShMenuFiveScreen, kPracticeLayers);
}

void PracticeInput(ShellObject* shell, int32_t controller)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    // Moving uses the repeating buttons and choosing uses fresh presses, so a held direction keeps
    // scrolling while a held Cross acts once. A direction is tested first and hides a Cross in the
    // same frame.
    if (repeat & (kMenuPadAnyUp | kMenuPadAnyDown)) {
        // Up adds 4 instead of subtracting 1, which keeps the remainder from going negative: from
        // item 0, (0 + 4) % 5 gives 4, and from item 2, 6 % 5 gives 1.
        const int step = repeat & kMenuPadAnyUp ? kPracticeItems - 1 : 1;
        gs_practiceSel = (gs_practiceSel + step) % kPracticeItems;
        Snd_PlayMenuSound(1);
    } else if (pressed & kMenuPadCross) {
        // The mode is set before the screen change, so it is already in place when the team select
        // screen starts.
        FrontEnd_SetGameMode(kPracticeModes[gs_practiceSel]);
        Shell_GotoScreen(shell, SCREEN_TEAM_SELECT);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

// The handler kind and the field holding the function belong together: a plain shell handler goes
// in the fourth field, the input handler with its controller number in the sixth.
const ShellEventEntry kPracticeEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, PracticeEnter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, PracticeInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// ---------------------------------------------------------------------------
// The all-star rules page: the exhibition tab's four rows.

constexpr int kAllStarHomeBase = 326;
// All-star teams lie in pairs from these bases, home on the even and away on the odd number. Pair
// 1 gives 326 + 2 = 328 for home and 327 + 2 = 329 for away.
constexpr int kAllStarAwayBase = 327;
// Belongs to the screen's layer and is looked up again on each entry; null when the layer or its
// grid is absent.
ShellGrid* gs_rulesGrid = nullptr;
int gs_rulesRows = 0;

void RulesCell(ShellGrid* grid, int32_t row, int32_t column)
{
    // Labels and values are read from the table while the cell is drawn, so a value changed by
    // Cross or Circle shows at the next draw without a refresh here.
    const ModeSettingsRow* rows = ShGameModes_GetRows(kTabExhibition);
    if (row < 0 || row >= gs_rulesRows)
        return;
    char text[64];
    if (column == 0) {
        ShellGrid_DrawCellText(grid, row, column, rows[row].label, kCellColor);
        return;
    }
    ShGameModes_FormatValue(&rows[row], text, sizeof text);
    ShellGrid_DrawCellText(grid, row, column, text, kCellColor);
}

// Holds just the end mark, for screens whose layers need no callbacks of their own.
const ShellLayerCallBackEntry kNoLayers[] = {{nullptr, nullptr}};

void RulesEnter(ShellObject*)
{
    Shell_SetLayerCallBacks(&g_ShQuickRulesScreen, kNoLayers);
    ShellLayer* layer = Shell_FindLayer(&g_ShQuickRulesScreen, "grid1");
    gs_rulesGrid = layer ? layer->grid : nullptr;
    gs_rulesRows = 0;
    // The table ends at the first row with a null label. The count is taken before the grid is
    // checked, and both RulesCell and RulesInput use it as their limit.
    for (const ModeSettingsRow* r = ShGameModes_GetRows(kTabExhibition); r->label; ++r)
        ++gs_rulesRows;
    if (!gs_rulesGrid)
        return;
    ShellGrid_SetActive(gs_rulesGrid, 1);
    ShellGrid_SetCellCallBack(gs_rulesGrid, RulesCell);
    ShellGrid_SetColumnSelect(gs_rulesGrid, 0);
    ShellGrid_SetNumColumns(gs_rulesGrid, 2);
    ShellGrid_ShowScrollBars(gs_rulesGrid, 0);
    ShellGrid_SetNumRows(gs_rulesGrid, gs_rulesRows);
    ShellGrid_SetColumnJustify(gs_rulesGrid, 0, 1);
}

void RulesInput(ShellObject* shell, int32_t controller)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    // The grid moves its own cursor on these buttons. Returning here also keeps a Cross in the
    // same frame from changing a row while the cursor moves.
    if (repeat & (kMenuPadAnyUp | kMenuPadAnyDown))
        return;   // the grid's
    // Without a grid the row is -1, so Cross and Circle change nothing, while Start and Triangle
    // still work.
    const int row = gs_rulesGrid ? ShellGrid_GetCurrentRow(gs_rulesGrid) : -1;
    const ModeSettingsRow* rows = ShGameModes_GetRows(kTabExhibition);
    if (pressed & (kMenuPadCross | kMenuPadCircle)) {
        // Cross steps the row's value forward and Circle back; with both pressed, Cross wins. The
        // function pointers are called without a null check, so each row of this tab must supply
        // both.
        if (row >= 0 && row < gs_rulesRows)
            (pressed & kMenuPadCross ? rows[row].next : rows[row].prev)();
    } else if (pressed & kMenuPadStart) {
        // The special-game flag and both preset teams must be set before the change to the team
        // pick screen, which comes last for that reason.
        FrontEnd_SetSpecialGame(1);
        FrontEnd_SetPresetAwayTeam(kAllStarAwayBase + 2 * FrontEnd_GetAllStarPair());
        FrontEnd_SetPresetHomeTeam(kAllStarHomeBase + 2 * FrontEnd_GetAllStarPair());
        Shell_GotoScreen(shell, SCREEN_TEAM_PICK);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

const ShellEventEntry kRulesEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, RulesEnter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, RulesInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// ---------------------------------------------------------------------------
// The in-game statistics menu

constexpr int kStatsItems = 4;
constexpr int kInfoBarShown = 400;
constexpr int kInfoBarHidden = 448;
// Indexed by the selection. Items 1 and 2 open the same screen and differ just in the team that
// StatsInput names first: home for 1, away for 2.
const int kStatsScreens[kStatsItems] = {SCREEN_TEAM_COMPARISON_B, SCREEN_PLAYER_STATS, SCREEN_PLAYER_STATS,
                                        SCREEN_TEAM_INJURIES};
int gs_statsSel = 0;

void StatsSel(ShellLayer* layer) { FrontEnd_DrawMenuHighlight(layer, gs_statsSel * kRowStep); }

void StatsItem(ShellLayer* layer)
{
    const int item = ShMenu_ItemOfLayer(layer, kStatsItems);
    if (item >= 0)
        FrontEnd_DrawMenuItem(layer, 1, item == gs_statsSel);
}

const ShellLayerCallBackEntry kStatsLayers[] = {
    {"sel", StatsSel},    {"item1", StatsItem}, {"item2", StatsItem},
    {"item3", StatsItem}, {"item4", StatsItem}, {nullptr, nullptr},
};

void StatsEnter(ShellObject*)
{
    gs_statsSel = 0;
    Shell_SetLayerCallBacks(&g_ShMenu930Screen, kStatsLayers);
    Shell_SetInfoBarTargetY(kInfoBarShown);
}

// Runs on the leave event, so the info bar is sent back whether the user goes on to a statistics
// screen or backs out.
void StatsLeave(ShellObject*) { Shell_SetInfoBarTargetY(kInfoBarHidden); }

void StatsInput(ShellObject* shell, int32_t controller)
{
    // When a controller is locked, input from the others is ignored; a negative number means no
    // lock, and then any controller may steer the menu.
    const int owner = Shell_GetLockedController();
    if (owner >= 0 && controller != owner)
        return;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    if (repeat & kMenuPadAnyUp) {
        // Adding 3 modulo 4 is one step up without a negative remainder: item 0 goes to 3, item 2
        // to 1.
        gs_statsSel = (gs_statsSel + kStatsItems - 1) % kStatsItems;
        Snd_PlayMenuSound(3);
    } else if (repeat & kMenuPadAnyDown) {
        gs_statsSel = (gs_statsSel + 1) % kStatsItems;
        Snd_PlayMenuSound(2);
    } else if (pressed & kMenuPadCross) {
        Snd_PlayMenuSound(4);
        // The box score lists the team named here; without one it lists none.
        if (TeamRecord* team = gs_statsSel == 1 ? Settings_GetHomeTeam() : gs_statsSel == 2 ? Settings_GetAwayTeam() : nullptr)
            ShPlayerStats_SetTeam(team);
        Shell_GotoScreen(shell, kStatsScreens[gs_statsSel]);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

const ShellEventEntry kStatsEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, StatsEnter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, StatsLeave},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, StatsInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// ---------------------------------------------------------------------------
// The static pages: their descriptions' layers, no input.

void Static936Enter(ShellObject*) { Shell_SetLayerCallBacks(&g_ShSmall936Screen, kNoLayers); }
void Static205Enter(ShellObject*) { Shell_SetLayerCallBacks(&g_ShSmall205Screen, kNoLayers); }
// Takes the input event and does nothing with it, so no button, Triangle included, leaves these
// pages through this handler.
void StaticInput(ShellObject*, int32_t) {}

const ShellEventEntry kStatic936Events[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, Static936Enter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, StaticInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};
const ShellEventEntry kStatic205Events[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, Static205Enter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, StaticInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

// Both getters return the last selection even after the menu is left; it goes back to 0 at the
// next entry.
int ShPracticeMenu_GetSelection() { return gs_practiceSel; }
int ShStatsMenu_GetSelection() { return gs_statsSel; }

ShellScreen g_ShMenuFiveScreen = {kPracticeEvents, Shell_DefaultScreenCallBack, SCREEN_MENU_FIVE};
ShellScreen g_ShQuickRulesScreen = {kRulesEvents, Shell_DefaultScreenCallBack, SCREEN_QUICK_RULES};
ShellScreen g_ShMenu930Screen = {kStatsEvents, Shell_DefaultScreenCallBack, SCREEN_MENU_930};
ShellScreen g_ShSmall936Screen = {kStatic936Events, Shell_DefaultScreenCallBack, SCREEN_SMALL_936};
ShellScreen g_ShSmall205Screen = {kStatic205Events, Shell_DefaultScreenCallBack, SCREEN_SMALL_205};
