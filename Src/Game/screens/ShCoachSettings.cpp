// The coach settings screen: how timeouts, substitutions, the zone press,
// play calls and late-game fouls are handled for the menus' owner's side,
// and three tendencies as bars. The team AI reads the same words while the
// game runs, so a change is in force as soon as play resumes.
#include "Game/screens/ShCoachSettings.h"

#include <iterator>

#include "Game/audio/Music.h"
#include "Game/audio/SoundEvents.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/zkprofiler.h"
#include "Game/data/DataTypes.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ShPauseMenu.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellUtil.h"
#include "Game/shell/ShellWidgetTypes.h"

namespace {

constexpr uint32_t kCellColor = 0x80ffffffu;
constexpr int kCellTextSize = 64;
constexpr int kJustifyLeft = 1;

// The words of g_SideStrategySettings, in its order.
enum CoachSettingWord : int {
    // These values index the first dimension of g_SideStrategySettings.ints; the second is the
    // side. The order must match that block, or a row would edit another row's setting.
    kWordTimeout = 0,
    kWordSubstitution,
    kWordZonePress,
    kWordZonePressDefense,
    kWordOffensePlaycall,
    kWordDefensePlaySet,
    kWordLateGameFoul,
};
// Bars live in the separate floats block, so their numbering starts again at 0.
enum CoachSettingBar : int { kBarGameTempo = 0, kBarFastBreak, kBarCrashBoards };

const ZkWChar* const kTimeoutLabels[] = {u"Auto", u"Manual"};
const ZkWChar* const kSubstitutionLabels[] = {u"Auto", u"Auto Short Bench", u"Auto Deep Bench", u"Manual"};
const ZkWChar* const kZonePressLabels[] = {u"Off", u"After Made Basket", u"After Dead Ball - Full Court"};
const ZkWChar* const kZonePressDefenseLabels[] = {u"2 - 2 - 1", u"2 - 1 - 2", u"1 - 2 - 1 - 1 Diamond"};
const ZkWChar* const kPlaycallLabels[] = {u"Auto w/ Msg", u"Auto w/o Msg", u"Manual w/ Msg", u"Manual w/o Msg"};

// A side outside 0..1 (never from this screen) reads and writes the home
// words rather than anything beyond the block.
int Side(int side) { return side == 1 ? 1 : 0; }

// The word and label count are template arguments, so each instance is a plain function of the
// side that fits a row's function pointer.
template <int Word, int Count>
void LabelStep(int side, int forward)
{
    // The last valid index is Count - 1: with the four substitution labels the bounds handed over
    // are 0 and 3.
    OptionRow_StepWrap(&g_SideStrategySettings.ints[Word][Side(side)], 0, Count - 1, forward);
}

template <int Word, int Count>
void LabelNext(int side) { LabelStep<Word, Count>(side, 1); }
template <int Word, int Count>
void LabelPrevious(int side) { LabelStep<Word, Count>(side, 0); }

// Looks up the text for the stored word in the same label array whose size bounds LabelStep, so
// stepping and display agree on the count.
template <int Word, const ZkWChar* const* Labels, int Count>
const ZkWChar* Label(int side)
{
    return OptionRow_GetLabel(Labels, Count, g_SideStrategySettings.ints[Word][Side(side)]);
}

// Edits the stored fraction in place; there is no copy to commit or undo when the screen is left.
template <int Bar>
void BarNext(int side) { OptionRow_StepFraction(&g_SideStrategySettings.floats[Bar][Side(side)], 1); }
template <int Bar>
void BarPrevious(int side) { OptionRow_StepFraction(&g_SideStrategySettings.floats[Bar][Side(side)], 0); }
template <int Bar>
float BarValue(int side) { return g_SideStrategySettings.floats[Bar][Side(side)]; }
// The bars run from 0 to 1, so Cell gets a span of 1 and a stored 0.25 fills a quarter of the
// meter.
float BarMinimum(int) { return 0.0f; }
float BarMaximum(int) { return 1.0f; }

// A label row leaves the minimum, maximum and value pointers null, so they may be called only
// after the type is checked. The count comes from the array itself, so adding a label extends both
// the stepping range and the lookup.
#define COACH_LABEL_ROW(name, word, labels)                                                                    \
    {name, kCoachRowLabel, nullptr, nullptr, nullptr, LabelPrevious<word, int(std::size(labels))>,             \
     LabelNext<word, int(std::size(labels))>, Label<word, labels, int(std::size(labels))>}
// A bar row has no label function; its previous and next are set as in a label row, which lets
// Step treat both kinds alike.
#define COACH_BAR_ROW(name, bar)                                                                                \
    {name, kCoachRowBar, BarMinimum, BarMaximum, BarValue<bar>, BarPrevious<bar>, BarNext<bar>, nullptr}

// Set by Enter. Step checks it for null, so input without a grid changes nothing.
ShellGrid* gs_grid = nullptr;
// Cell and Step both use this one value, so the side drawn is also the side edited.
int gs_side = 0;

// Gives null for a row outside the table; Cell then draws nothing and Step ignores the press.
const CoachSettingRow* RowAt(int row)
{
    return row >= 0 && row < kCoachSettingRows ? &g_CoachSettingRows[row] : nullptr;
}

// Grid callback for one cell: column 0 holds the row's name, column 1 its bar or label, and other
// columns stay blank.
void Cell(ShellGrid* grid, int32_t row, int32_t column)
{
    const CoachSettingRow* r = RowAt(row);
    if (!r)
        return;
    if (column == 0) {
        ShellGrid_DrawCellText(grid, row, column, r->name, kCellColor);
        return;
    }
    if (column != 1)
        return;
    // The type decides which pointers are set, so this test must come before value or label is
    // called.
    if (r->type == kCoachRowBar) {
        const float span = r->maximum(gs_side) - r->minimum(gs_side);
        // A span of zero or less draws an empty bar instead of dividing by it.
        ShellGrid_DrawCellBar(grid, row, column, kSettingMeterLength, kSettingMeterHeight,
                              span > 0.0f ? r->value(gs_side) / span : 0.0f);
        return;
    }
    char text[kCellTextSize];
    // Labels are wide strings while the cell text is drawn from chars, hence the conversion into a
    // bounded local buffer.
    Shell_WideToStringN(r->label(gs_side), text, kCellTextSize);
    ShellGrid_DrawCellText(grid, row, column, text, kCellColor);
}

// Asks the pause menu for the owner's side on each call instead of reading gs_side; -1 stands for
// no team.
int TeamId()
{
    const TeamRecord* team = ShPauseMenu_GetOwnerSideIndex() ? Game_GetAwayTeam() : Game_GetHomeTeam();
    return team ? int(team->id) : -1;
}

void Logo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, TeamId()); }
void LogoBox(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, TeamId()); }

const ShellLayerCallBackEntry kLayers[] = {
    {"hnick", Logo},
    {"hteamlogobox", LogoBox},
    {nullptr, nullptr},
};

// Runs on each entry: hooks up the logo layers, prepares the grid and notes which side is to be
// edited.
void Enter(ShellObject*)
{
    Shell_SetLayerCallBacks(&g_ShCoachSettingsScreen, kLayers);
    gs_grid = nullptr;
    bool noGrid = false;
    gs_grid = ShellGrid_FindOnLayer(&g_ShCoachSettingsScreen, "grid1", "ShCoachSettings", &noGrid);
    if (noGrid)
        return;
    if (gs_grid) {
        ShellGrid_Init(gs_grid);
        ShellGrid_SetActive(gs_grid, 1);
        ShellGrid_SetCellCallBack(gs_grid, Cell);
        // Rows are selectable and columns are not, because Step needs only the current row to know
        // what to change.
        ShellGrid_SetRowSelect(gs_grid, 1);
        ShellGrid_SetColumnSelect(gs_grid, 0);
        ShellGrid_SetController(gs_grid, Shell_GetLockedController());
        ShellGrid_SetNumColumns(gs_grid, 2);
        ShellGrid_SetNumRows(gs_grid, kCoachSettingRows);
        ShellGrid_SetColumnJustify(gs_grid, 0, kJustifyLeft);
        ShellGrid_SetColumnJustify(gs_grid, 1, kJustifyLeft);
        ShellGrid_Refresh(gs_grid);
    }
    gs_side = ShPauseMenu_GetOwnerSideIndex();
}

void Step(int forward)
{
    const CoachSettingRow* r = gs_grid ? RowAt(ShellGrid_GetCurrentRow(gs_grid)) : nullptr;
    // Every table row supplies both functions, so no type check is needed before the call.
    if (r)
        (forward ? r->next : r->previous)(gs_side);
}

// The tests form one chain, so a call performs at most one action: with cross and circle together,
// only the forward step happens.
void Input(ShellObject* shell, int32_t controller)
{
    if (!ShPauseMenu_IsOwnerInput(controller))
        return;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    // Steps accept auto-repeat, so holding a button keeps changing the value; triangle below takes
    // new presses only, so a held button does not go back again.
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    if (repeat & kMenuPadCross) {
        Step(1);
    } else if (repeat & kMenuPadCircle) {
        Step(0);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    } else if (repeat & kShellButtonLeft) {
        Step(0);
        Snd_PlayMenuSound(AUDIO_EVENT_MENU_DEC_ITEM);
    } else if (repeat & kShellButtonRight) {
        Step(1);
        Snd_PlayMenuSound(AUDIO_EVENT_MENU_INC_ITEM);
    }
}

// The handler kind matches the slot that is filled: Enter and the draw function sit in the fourth,
// Input, which also takes a controller, in the sixth. The END entry closes the table.
const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, Enter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, Input},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

// The position here is the grid row. Keep as many entries as kCoachSettingRows: a missing one
// would be zero-filled, and Step would call a null pointer on it.
const CoachSettingRow g_CoachSettingRows[kCoachSettingRows] = {
    COACH_LABEL_ROW("Timeout", kWordTimeout, kTimeoutLabels),
    COACH_LABEL_ROW("Substitution", kWordSubstitution, kSubstitutionLabels),
    COACH_LABEL_ROW("Zone Press", kWordZonePress, kZonePressLabels),
    COACH_LABEL_ROW("Zone Press Defense", kWordZonePressDefense, kZonePressDefenseLabels),
    COACH_LABEL_ROW("Offense Playcall", kWordOffensePlaycall, kPlaycallLabels),
    COACH_LABEL_ROW("Defense Play Set", kWordDefensePlaySet, kPlaycallLabels),
    COACH_LABEL_ROW("Late Game Fouling", kWordLateGameFoul, kPlaycallLabels),
    COACH_BAR_ROW("Game Tempo", kBarGameTempo),
    COACH_BAR_ROW("Fast Break", kBarFastBreak),
    COACH_BAR_ROW("Crash Boards", kBarCrashBoards),
};

ShellScreen g_ShCoachSettingsScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_COACH_SETTINGS};

int ShCoachSettings_GetSide() { return gs_side; }
