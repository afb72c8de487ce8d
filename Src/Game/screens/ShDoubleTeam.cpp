// The double team screen (917) of the coaching menu: for every opponent one
// of the user's court players guards, whether the team sends a second
// defender at him. The setting is the third word of the defender's side
// entry, which the team AI reads while it defends.
#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ShCoachingScreens.h"
#include "Game/screens/ShPauseMenu.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellUtil.h"
#include "Game/shell/ShellWidgetTypes.h"
#include "Game/sim/SimEntities.h"

namespace {

// Entering the screen takes a snapshot of who guards whom as two parallel lists of player ids,
// binds the layer callbacks and sets up a two-column grid. After that the grid's cursor drives it:
// Input copies the grid's row to gs_row, and the left and right player layers look up the defender
// and the opponent of that row when they draw. The names come from the snapshot, but the setting
// is read from and written to the game's own side entry, so a press takes hold at once, with
// nothing to confirm.
constexpr uint32_t kCellColor = 0x80d2d2d2u;
constexpr int kJustifyLeft = 1;
constexpr int kJustifyCentre = 3;
constexpr int kSlots = 5;
constexpr int kTextSize = 64;
const char* const kLabels[kDoubleTeamSettings] = {"Auto", "Never", "In Paint", "Always"};
const char* const kHeaders[] = {"Player", "Double Team", nullptr};

TeamRecord* gs_userTeam = nullptr;
TeamRecord* gs_opponentTeam = nullptr;
int gs_side = 0;
int gs_home = 1;
int gs_rows = 0;
// Ids, not record pointers: row r holds the player in court slot r + 1, and gs_guarded the
// opponent he guards. 0 stands for no player.
int gs_defenders[kSlots] = {};
int gs_guarded[kSlots] = {};
int gs_row = 0;
ShellGrid* gs_grid = nullptr;

// Rows count from 0 and court slots from 1, so row 0 is slot 1. Callers test the result for null
// before using it.
int32_t* Entry(int row) { return Game_GetSideEntry(gs_side, row + 1); }

// Looks the player up anew at each call, so the layers follow the cursor without being bound
// again. A row outside the list gives null, and PlayerLayer then draws nothing.
PlayerRecord* Defender() { return gs_row >= 0 && gs_row < gs_rows ? Team_FindPlayerById(gs_userTeam, gs_defenders[gs_row]) : nullptr; }
PlayerRecord* Opponent() { return gs_row >= 0 && gs_row < gs_rows ? Team_FindPlayerById(gs_opponentTeam, gs_guarded[gs_row]) : nullptr; }

int TeamId(const TeamRecord* team) { return team ? int(team->id) : -1; }

// For a user on the away team gs_home is 0 and gs_side 1, so the defenders come from the away
// slots and the guarded players from the home slots. It runs on entry alone, so a change of
// players or assignments shows at the next entry.
void BuildLists()
{
    gs_home = ShPauseMenu_GetOwnerSideIndex() ? 0 : 1;
    gs_side = gs_home ? 0 : 1;
    gs_userTeam = gs_home ? Game_GetHomeTeam() : Game_GetAwayTeam();
    gs_opponentTeam = gs_home ? Game_GetAwayTeam() : Game_GetHomeTeam();
    gs_rows = ShCoaching_GetPlayersPerSide();
    // Goes over all five slots even in a smaller game, which clears ids left from an earlier
    // visit: with 3 a side, rows 3 and 4 become 0.
    for (int s = 1; s <= kSlots; ++s) {
        gs_defenders[s - 1] = gs_guarded[s - 1] = 0;
        if (s > gs_rows)
            continue;
        const PlayerRecord* d = gs_home ? Sim_GetHomeRecordBySlot(s) : Sim_GetAwayRecordBySlot(s);
        const int32_t* e = Game_GetSideEntry(gs_side, s);
        // The entry names the guarded man by court slot, not by id. Without an entry the same slot
        // number is assumed, so slot 2 guards slot 2.
        const int guardedSlot = e ? e[kDefenceEntryGuarded] : s;
        const PlayerRecord* g = gs_home ? Sim_GetAwayRecordBySlot(guardedSlot) : Sim_GetHomeRecordBySlot(guardedSlot);
        gs_defenders[s - 1] = d ? d->id : 0;
        gs_guarded[s - 1] = g ? g->id : 0;
    }
}

// Turns a draw function that needs a player into the one-argument callback the layer table takes.
// Both functions are template arguments because a plain function pointer carries no extra data.
template <void (*Draw)(ShellLayer*, const PlayerRecord*), PlayerRecord* (*Who)()>
void PlayerLayer(ShellLayer* layer)
{
    if (const PlayerRecord* p = Who())
        Draw(layer, p);
}

void JerseyNumber(ShellLayer* layer, const PlayerRecord* p) { FrontEnd_DrawJersey(layer, p, 0); }
void EnergyL(ShellLayer* layer, const PlayerRecord* p) { FrontEnd_DrawEnergyBar(layer, p, 0); }
void EnergyR(ShellLayer* layer, const PlayerRecord* p) { FrontEnd_DrawEnergyBar(layer, p, 1); }
void UserLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, TeamId(gs_userTeam)); }
void UserColor(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, TeamId(gs_userTeam)); }
void OpponentColor(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, TeamId(gs_opponentTeam)); }
void UserCrest(ShellLayer* layer) { FrontEnd_SetLayerTeamCrest(layer, TeamId(gs_userTeam)); }
void OpponentCrest(ShellLayer* layer) { FrontEnd_SetLayerTeamCrest(layer, TeamId(gs_opponentTeam)); }

const ShellLayerCallBackEntry kLayers[] = {
    {"hnick", UserLogo},
    {"hteamlogobox", UserColor},
    {"portraitL", PlayerLayer<FrontEnd_SetLayerPortrait, Defender>},
    {"portraitR", PlayerLayer<FrontEnd_SetLayerPortrait, Opponent>},
    {"positionL", PlayerLayer<FrontEnd_DrawPosition, Defender>},
    {"positionR", PlayerLayer<FrontEnd_DrawPosition, Opponent>},
    {"EnergyL", PlayerLayer<EnergyL, Defender>},
    {"EnergyR", PlayerLayer<EnergyR, Opponent>},
    {"weightL", PlayerLayer<FrontEnd_DrawWeight, Defender>},
    {"weightR", PlayerLayer<FrontEnd_DrawWeight, Opponent>},
    {"heightL", PlayerLayer<FrontEnd_DrawHeight, Defender>},
    {"heightR", PlayerLayer<FrontEnd_DrawHeight, Opponent>},
    {"nameL", PlayerLayer<FrontEnd_DrawPlayerLastName, Defender>},
    {"nameR", PlayerLayer<FrontEnd_DrawPlayerLastName, Opponent>},
    {"foulsL", PlayerLayer<FrontEnd_DrawFouls, Defender>},
    {"foulsR", PlayerLayer<FrontEnd_DrawFouls, Opponent>},
    {"playernumberL", PlayerLayer<JerseyNumber, Defender>},
    {"playernumberR", PlayerLayer<JerseyNumber, Opponent>},
    {"recruitlogoL", UserCrest},
    {"recruitlogoR", OpponentCrest},
    {"teamcolorL1", UserColor},
    {"teamcolorL2", UserColor},
    {"teamcolorR1", OpponentColor},
    {"teamcolorR2", OpponentColor},
    {nullptr, nullptr},
};

void Cell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[kTextSize];
    if (ShDoubleTeam_FormatCell(text, kTextSize, row, column))
        ShellGrid_DrawCellText(grid, row, column, text, kCellColor);
}

void Enter()
{
    gs_row = 0;
    // The lists come before the grid, whose row count and cell text depend on gs_rows.
    BuildLists();
    Shell_SetLayerCallBacks(&g_ShDoubleTeamScreen, kLayers);
    // Cleared before the search and set again as the last step, so Input never reads a grid from
    // an earlier visit or one half set up. Without a grid gs_row stays 0.
    gs_grid = nullptr;
    ShellGrid* grid = ShellGrid_FindOnLayer(&g_ShDoubleTeamScreen, "grid", "ShCoachSettings");
    if (!grid)
        return;
    ShellGrid_Init(grid);
    ShellGrid_SetActive(grid, 1);
    ShellGrid_SetCellCallBack(grid, Cell);
    ShellGrid_SetColumnHeaders(grid, kHeaders);
    ShellGrid_SetColumnSelect(grid, 0);
    ShellGrid_SetController(grid, Shell_GetLockedController());
    ShellGrid_SetNumColumns(grid, 2);
    ShellGrid_SetNumRows(grid, gs_rows);
    ShellGrid_SetColumnJustify(grid, 0, kJustifyLeft);
    ShellGrid_SetColumnJustify(grid, 1, kJustifyCentre);
    ShellGrid_Refresh(grid);
    gs_grid = grid;
}

void Input(ShellObject* shell, int32_t controller)
{
    if (!ShPauseMenu_IsOwnerInput(controller))
        return;
    if (gs_grid)
        gs_row = ShellGrid_GetCurrentRow(gs_grid);
    // The row has been taken over by now, so the player layers keep pace with the cursor. The
    // other buttons are ignored here, so a setting can't change in the same event as a cursor
    // move.
    if (Input_GetPressedOrRepeat(controller, 0) & (kMenuPadAnyUp | kMenuPadAnyDown))
        return;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    int32_t* e = gs_row >= 0 && gs_row < gs_rows ? Entry(gs_row) : nullptr;
    if (pressed & kMenuPadCross) {
        // One step forward with wrap: 3 + 1 = 4, and 4 & 3 = 0.
        if (e)
            e[kDoubleTeamEntryWord] = (e[kDoubleTeamEntryWord] + 1) & 3;
    } else if (pressed & kMenuPadCircle) {
        // One step back, written as three forward so that 0 does not go negative: 0 + 3 = 3, and
        // from 2, 5 & 3 = 1.
        if (e)
            e[kDoubleTeamEntryWord] = (e[kDoubleTeamEntryWord] + 3) & 3;
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, Enter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, Input},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShDoubleTeamScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_DOUBLE_TEAM};

// Clamped to 1 to 5 because the result bounds the kSlots arrays: 0 gives 1 and 8 gives 5.
int ShCoaching_GetPlayersPerSide()
{
    const int n = g_GameSettings.PlayersPerSide;
    return n < 1 ? 1 : n > kSlots ? kSlots : n;
}

const char* ShDoubleTeam_GetLabel(int32_t setting)
{
    return setting >= 0 && setting < kDoubleTeamSettings ? kLabels[setting] : nullptr;
}

int ShDoubleTeam_GetSideIndex() { return gs_side; }
int ShDoubleTeam_GetRowCount() { return gs_rows; }
int ShDoubleTeam_GetDefenderId(int row) { return row >= 0 && row < gs_rows ? gs_defenders[row] : 0; }
int ShDoubleTeam_GetGuardedId(int row) { return row >= 0 && row < gs_rows ? gs_guarded[row] : 0; }

int ShDoubleTeam_FormatCell(char* out, int size, int row, int column)
{
    if (!out || size <= 0)
        return 0;
    out[0] = 0;
    if (row < 0 || row >= gs_rows)
        return 0;
    // The column headed Player names the guarded opponent; the defender appears in the left
    // layers.
    if (column == 0) {
        const PlayerRecord* p = Team_FindPlayerById(gs_opponentTeam, gs_guarded[row]);
        if (!p)
            return 0;
        char last[kTextSize] = "", first[kTextSize] = "", jersey[8] = "";
        Shell_WideToStringN(p->lastName.Get(), last, kTextSize);
        Shell_WideToStringN(p->firstName.Get(), first, kTextSize);
        Shell_WideToStringN(Player_GetJerseyText(p), jersey, int(sizeof jersey));
        // A zero character from an empty first name would end the text before the jersey, so a
        // space takes its place.
        ZkString_PrintfMax(out, size, "%s, %c %s", last, first[0] ? first[0] : ' ', jersey);
    } else if (column == 1) {
        const int32_t* e = Entry(row);
        const char* label = ShDoubleTeam_GetLabel(e ? e[kDoubleTeamEntryWord] : kDoubleTeamAuto);
        // A missing entry and a stored value outside the labels both show the label of
        // kDoubleTeamAuto.
        ZkString_PrintfMax(out, size, "%s", label ? label : kLabels[kDoubleTeamAuto]);
    }
    return out[0] != 0;
}
