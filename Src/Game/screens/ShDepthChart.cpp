// The depth chart (265) and the in-game player lock (922): a team's players
// in a name grid beside a rating grid that moves with it, and a panel of the
// player under the cursor. On the depth chart two Crosses swap two rows of a
// lineup set, straight into the team's record; on the player lock the
// controller that opened it picks a court slot (or none) that no other
// controller of its team holds, and Triangle hands it that player at once.
#include <cstring>

#include "Game/audio/Music.h"
#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/RosterRatings.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/PlayerLock.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShCoachingScreens.h"
#include "Game/screens/ShDepthChart.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellTextBar.h"
#include "Game/shell/ShellUtil.h"
#include "Game/shell/ShellWidgetTypes.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/UserControl.h"

namespace {

constexpr uint32_t kTextColor = 0x80d2d2d2u;
constexpr uint32_t kMarkColor = 0x8000d2d2u;
constexpr int kJustifyLeft = 1;
constexpr int kJustifyCentre = 3;
constexpr int kTextSize = 64;
// The one set whose swaps also reorder the team's roster list, in ShDepthChart_SwapRows.
constexpr int kStarterSet = 0;
constexpr int kShootingCategory = 4;
constexpr int kControllers = kPlayerLockControllers;

// The index is the set number used for gs_orders and the team's lineups, so the order here must
// not change on its own. The closing null ends the list for the text bar.
const char* const kSetNames[kDepthChartSets + 1] = {"Starter", "ThreePointer", "Big", "Small",
                                                    "Bench",   "Defense",      nullptr};
// The first column has no title: it holds the pick marker on the depth chart and the controller
// icons on the player lock.
const char* const kNameHeaders[] = {"", "NAME", nullptr};

// ---------------------------------------------------------------------------
// The rating columns

enum ColumnKind : int32_t {
    kColumnNaturalPosition,   // the position byte's abbreviation
    kColumnStatus,            // the row's lineup place
    kColumnPosition,          // the player's position abbreviation
    kColumnRate,              // overall rating x 100
    kColumnRating,            // one of the 26 rating bytes
    kColumnShootingRank,      // a fill bar, no text
};

// rating is an index into the player's rating bytes and is read only for kColumnRating; the other
// kinds leave it 0.
struct RatingColumn {
    const char* header;
    const char* longName;
    ColumnKind kind;
    int rating;
};

// The 26 rating columns both tables share, in byte order. They start at column 3 of the depth
// chart and column 2 of the player lock, after each table's own leading columns.
#define ZK_RATING_COLUMNS                                                                                      \
    {"ShCl", "Shot Close", kColumnRating, 0}, {"ShMed", "Shot Medium", kColumnRating, 1},                   \
        {"Sh3Pt", "Shot Three Point", kColumnRating, 2}, {"ShFT", "Shot Free Throw", kColumnRating, 3},     \
        {"ShLy", "Shot Layup", kColumnRating, 4}, {"ShDnk", "Shot Dunk", kColumnRating, 5},                 \
        {"DnkRng", "Dunk Range", kColumnRating, 6}, {"DnkSt", "Dunk Standing", kColumnRating, 7},           \
        {"HndBl", "Handle Ball", kColumnRating, 8}, {"Ps", "Pass", kColumnRating, 9},                       \
        {"OffCl", "Offense Clutch", kColumnRating, 10}, {"Sh/Ps", "Shoot or Pass", kColumnRating, 11},      \
        {"LwPst", "Low Post", kColumnRating, 12}, {"LwPstDef", "Low Post Defense", kColumnRating, 13},      \
        {"Def", "Defense", kColumnRating, 14}, {"Blk", "Block", kColumnRating, 15},                         \
        {"Stl", "Steal", kColumnRating, 16}, {"DefCl", "Defense Clutch", kColumnRating, 17},                \
        {"RebOff", "Rebound Offense", kColumnRating, 18}, {"RebDef", "Rebound Defense", kColumnRating, 19}, \
        {"Spd", "Speed", kColumnRating, 20}, {"St", "Stamina", kColumnRating, 21},                          \
        {"Emt", "Emotion", kColumnRating, 22}, {"Dur", "Durability", kColumnRating, 23},                    \
        {"Foul", "Fouling", kColumnRating, 24}, {"DefAwr", "Defense Awareness", kColumnRating, 25}

// An entry's place is its grid column number. DepthSetUp widens column 2, Rate, by number, so a
// column inserted before it means changing that call too.
const RatingColumn kDepthColumns[kDepthChartColumns] = {
    {"Pos", "Natural Position", kColumnNaturalPosition, 0},
    {"Status", "Current Status", kColumnStatus, 0},
    {"Rate", "Overall Rating", kColumnRate, 0},
    ZK_RATING_COLUMNS,
    {"ShtRnk", "Shooting Ranking", kColumnShootingRank, 0},
};

// Has no Status column, which is why ShPlayerLock_FormatCell can pass a row of -1.
const RatingColumn kLockColumns[kPlayerLockColumns] = {
    {"Pos", "Position", kColumnPosition, 0},
    {"Rate", "Overall Rating", kColumnRate, 0},
    ZK_RATING_COLUMNS,
};

#undef ZK_RATING_COLUMNS

// The macro above lists indices 0 to 25 by hand; if the number of rating bytes changes, the build
// stops here until the columns are brought into line.
static_assert(kPlayerRatingCount == 26);

// The grids take their headers as one null-ended list.
template <int N>
struct HeaderList {
    // One slot more than there are columns, for the closing null.
    const char* names[N + 1];
    // Taking the array by reference to exactly N entries makes a table of another length a compile
    // error instead of an overrun.
    explicit HeaderList(const RatingColumn (&columns)[N])
    {
        for (int i = 0; i < N; ++i)
            names[i] = columns[i].header;
        names[N] = nullptr;
    }
};
const HeaderList<kDepthChartColumns> kDepthHeaders(kDepthColumns);
const HeaderList<kPlayerLockColumns> kLockHeaders(kLockColumns);

// Returns 1 only when there is text to draw. With a usable buffer, out ends up terminated on every
// path, so a bad column or a missing player reads as an empty string.
int FormatColumn(char* out, int size, const RatingColumn* columns, int count, const PlayerRecord* p, int row,
                 int column)
{
    if (!out || size <= 0)
        return 0;
    out[0] = 0;
    if (!p || column < 0 || column >= count)
        return 0;
    const RatingColumn& c = columns[column];
    switch (c.kind) {
    case kColumnNaturalPosition:
    case kColumnPosition:
        ZkString_PrintfMax(out, size, "%s", Player_GetPositionAbbrevNarrow(p));
        break;
    case kColumnStatus:
        // Rows inside the lineup are named after the position with the same index; any row past it
        // is on the bench.
        ZkString_PrintfMax(out, size, "%s", row >= 0 && row < kRosterLineupSize ? Position_GetAbbrevNarrow(row)
                                                                                : "Bench");
        break;
    case kColumnRate:
        // The cast cuts off the fraction: a rating of 0.875 gives 87.5 and shows as 87.
        ZkString_PrintfMax(out, size, "%d", int(Player_GetOverallRating(p) * 100.0f));
        break;
    case kColumnRating:
        ZkString_PrintfMax(out, size, "%d", int(p->ratings[c.rating]));
        break;
    // Leaves the text empty, so the result is 0; DepthGrid2Cell draws this column as a bar before
    // it ever asks for text.
    case kColumnShootingRank:
        break;
    }
    return out[0] != 0;
}

// ---------------------------------------------------------------------------
// Shared pieces of both screens

int RosterCount(const TeamRecord* team)
{
    if (!team)
        return 0;
    // Capped so that loops over the roster array stay inside it even if the record's count is too
    // large.
    return team->rosterCount < kRosterMaxRoster ? int(team->rosterCount) : kRosterMaxRoster;
}

// A missing team becomes -1, so the logo, colour and crest layers are still set rather than
// skipped.
int TeamId(const TeamRecord* team) { return team ? int(team->id) : -1; }

void Name(ShellLayer* layer, const PlayerRecord* p)
{
    char text[kTextSize];
    FrontEnd_FitPlayerName(text, kTextSize, p, layer->font, Shell_GetLayerWidth(layer), 1);
    if (text[0])
        Shell_DrawLayerText(layer, text);
}
void Jersey(ShellLayer* layer, const PlayerRecord* p) { FrontEnd_DrawJersey(layer, p, 0); }

// The long name of the grid's current column, in capitals.
void DrawSubtitle(ShellLayer* layer, const ShellGrid* grid, const RatingColumn* columns, int count)
{
    // Without a grid the column is -1 and the range test below draws nothing.
    const int column = grid ? ShellGrid_GetCurrentColumn(grid) : -1;
    if (column < 0 || column >= count)
        return;
    char text[kTextSize];
    // Copied to a local buffer because the capitals are made in place and the table's names are
    // constant.
    ZkString_PrintfMax(text, kTextSize, "%s", columns[column].longName);
    ZkString_MakeUppercase(text);
    Shell_DrawLayerText(layer, text);
}

// The player panel and the team's layers, for the player a screen names.
template <const PlayerRecord* (*Player)(), const TeamRecord* (*Team)()>
struct PanelLayers {
    // Turns a function that draws a player into a plain layer callback. Player is asked on each
    // draw, so the panel follows the cursor without the callbacks being set again; with no player
    // the layer is left alone.
    template <void (*Draw)(ShellLayer*, const PlayerRecord*)>
    static void Of(ShellLayer* layer)
    {
        if (const PlayerRecord* p = Player())
            Draw(layer, p);
    }
    static void Logo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, TeamId(Team())); }
    static void Colour(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, TeamId(Team())); }
    static void Crest(ShellLayer* layer) { FrontEnd_SetLayerTeamCrest(layer, TeamId(Team())); }
};

// Both screens' layer callbacks: the panel's, the team's and the subtitle.
template <class Panel, void (*Subtitle)(ShellLayer*)>
const ShellLayerCallBackEntry kPanelLayerMap[] = {
    {"hnick", Panel::Logo},
    {"hteamlogobox", Panel::Colour},
    {"recruitLogo", Panel::Crest},
    {"portrait", Panel::template Of<FrontEnd_SetLayerPortrait>},
    {"schoolYear", Panel::template Of<FrontEnd_DrawClassYear>},
    {"weight", Panel::template Of<FrontEnd_DrawWeight>},
    {"height", Panel::template Of<FrontEnd_DrawHeight>},
    {"playername", Panel::template Of<Name>},
    {"position", Panel::template Of<FrontEnd_DrawPosition>},
    {"playernumber", Panel::template Of<Jersey>},
    {"subtitle", Subtitle},
    {nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// The depth chart's state

TeamRecord* gs_team = nullptr;
// The number of players without an injury. It is also the row count of both grids and the limit of
// the cursor.
int gs_available = 0;
int gs_set = 0;   // kept between visits
// For each set, the player id on each row. DepthSetUp builds all the sets at once, and a swap then
// changes one of them in step with the team's record.
uint16_t gs_orders[kDepthChartSets][kDepthChartOrderLength] = {};
// The row of the first Cross, or -1 while nothing is picked.
int gs_picked = -1;
int gs_cursor = 0;
ShellTextBar* gs_textBar = nullptr;
ShellGrid* gs_grid1 = nullptr;
ShellGrid* gs_grid2 = nullptr;

bool ValidSet(int set) { return set >= 0 && set < kDepthChartSets; }

// The player on a row of the current set's order, among the shown rows.
PlayerRecord* DepthRowPlayer(int row)
{
    // The row has to be among the shown rows and within the roster; the drawing code relies on
    // null for everything else.
    if (!gs_team || row < 0 || row >= gs_available || row >= RosterCount(gs_team) || !ValidSet(gs_set))
        return nullptr;
    return Team_FindPlayerById(gs_team, gs_orders[gs_set][row]);
}

const PlayerRecord* DepthPanelPlayer() { return DepthRowPlayer(gs_cursor); }
const TeamRecord* DepthTeam() { return gs_team; }
using DepthPanel = PanelLayers<DepthPanelPlayer, DepthTeam>;

void DepthSubtitle(ShellLayer* layer) { DrawSubtitle(layer, gs_grid2, kDepthColumns, kDepthChartColumns); }

void DepthGrid1Cell(ShellGrid* grid, int32_t row, int32_t column)
{
    const PlayerRecord* p = DepthRowPlayer(row);
    if (!p)
        return;
    if (column == 0) {
        // Every filled row gets the arrow; only its colour tells the picked one apart.
        ShellGrid_DrawCellText(grid, row, column, ">", row == gs_picked ? kMarkColor : kTextColor);
    } else if (column == 1) {
        char text[kTextSize];
        FrontEnd_FitPlayerName(text, kTextSize, p, grid->cellFont, ShellGrid_GetColumnWidth(grid, column), 0);
        ShellGrid_DrawCellText(grid, row, column, text, kTextColor);
    }
}

void DepthGrid2Cell(ShellGrid* grid, int32_t row, int32_t column)
{
    const PlayerRecord* p = DepthRowPlayer(row);
    if (!p)
        return;
    if (column >= 0 && column < kDepthChartColumns && kDepthColumns[column].kind == kColumnShootingRank) {
        // The fill call takes the column before the row, the reverse of the text call below.
        ShellGrid_DrawCellFill(grid, column, row, ShDepthChart_GetShootingFill(p));
        return;
    }
    char text[kTextSize];
    if (ShDepthChart_FormatCell(text, kTextSize, p, row, column))
        ShellGrid_DrawCellText(grid, row, column, text, kTextColor);
}

// The grid of a layer, initialised and active; *stop when the layer has
// none (the rest of the set-up is skipped).
ShellGrid* StartGrid(ShellScreen* screen, const char* name, const char* module, bool* stop)
{
    // A null grid without stop is no reason to give up: the callers skip that grid and carry on
    // with the rest.
    ShellGrid* grid = ShellGrid_FindOnLayer(screen, name, module, stop);
    if (!grid)
        return nullptr;
    ShellGrid_Init(grid);
    ShellGrid_SetActive(grid, 1);
    return grid;
}

void DepthSetUp(ShellObject* shell)
{
    // Also run again from DepthInput, so all the state except the chosen set is reset here and
    // nothing from the previous run is relied on.
    gs_team = Roster_FindTeamById(FrontEnd_GetCurrentUserTeam());
    gs_available = 0;
    gs_grid1 = gs_grid2 = nullptr;
    gs_textBar = nullptr;
    for (int i = 0; i < RosterCount(gs_team); ++i)
        if (const PlayerRecord* p = gs_team->roster[i].Get(); p && p->injuryType == 0)
            ++gs_available;
    // Equal is refused as well: with five a side, five fit players leave nobody to bring in, and
    // it takes a sixth for the screen to open. Returning here leaves the grid pointers null, as
    // set above.
    if (gs_available <= ShCoaching_GetPlayersPerSide()) {
        Shell_RunMessageBox(&g_DialogLayoutWide, u"No available players for substitution.", g_DialogButtonsOk,
                            nullptr, 0, 0, -1, 0.0f);
        Shell_Back(shell);
        return;
    }
    std::memset(gs_orders, 0, sizeof gs_orders);
    // The builder is given the set number plus one, so the Starter set, 0 here, is asked for as 1.
    // The arrays are cleared first, so a row it leaves unfilled does not keep an id from the last
    // run.
    for (int s = 0; s < kDepthChartSets; ++s)
        ShSubstitutions_BuildLineup(gs_orders[s], kDepthChartOrderLength, gs_team, s + 1);
    gs_picked = -1;
    gs_cursor = 0;

    Shell_SetLayerCallBacks(&g_ShDepthChartScreen, kPanelLayerMap<DepthPanel, DepthSubtitle>);
    bool stop = false;
    gs_grid1 = StartGrid(&g_ShDepthChartScreen, "grid1", "ShTeamSchedule", &stop);
    if (stop)
        return;
    if (gs_grid1) {
        ShellGrid_SetCellCallBack(gs_grid1, DepthGrid1Cell);
        ShellGrid_SetColumnHeaders(gs_grid1, kNameHeaders);
        ShellGrid_SetColumnSelect(gs_grid1, 0);
        ShellGrid_ShowScrollBars(gs_grid1, 0);
        ShellGrid_SetNumColumns(gs_grid1, 2);
        // Both grids get the same number of rows, so that a row means the same player in each.
        ShellGrid_SetNumRows(gs_grid1, gs_available);
        ShellGrid_SetColumnWidth(gs_grid1, 0, 29);
        ShellGrid_SetColumnJustify(gs_grid1, 0, kJustifyCentre);
        ShellGrid_SetColumnWidth(gs_grid1, 1, 200);
        ShellGrid_SetColumnJustify(gs_grid1, 1, kJustifyLeft);
        ShellGrid_Refresh(gs_grid1);
    }
    gs_grid2 = StartGrid(&g_ShDepthChartScreen, "grid2", "ShPlayerRosters", &stop);
    if (stop)
        return;
    if (gs_grid2) {
        ShellGrid_SetCellCallBack(gs_grid2, DepthGrid2Cell);
        ShellGrid_SetColumnHeaders(gs_grid2, kDepthHeaders.names);
        ShellGrid_SetNumColumns(gs_grid2, kDepthChartColumns);
        ShellGrid_SetNumRows(gs_grid2, gs_available);
        // Column 2 is Rate, the overall rating.
        ShellGrid_SetColumnWidth(gs_grid2, 2, 70);
        ShellGrid_Refresh(gs_grid2);
    }
    // The bar is optional: if the layer has none, gs_textBar stays null and DepthStepSet changes
    // sets without it.
    if (ShellLayer* layer = Shell_FindLayer(&g_ShDepthChartScreen, "textbar"); layer && layer->textBar) {
        gs_textBar = layer->textBar;
        ShellTextBar_SetCenterX(gs_textBar, 320);
        ShellTextBar_SetStrings(gs_textBar, kSetNames);
        // The set outlives the visit, so the bar has to be moved to it instead of starting on the
        // first name.
        ShellTextBar_SetCurrent(gs_textBar, gs_set);
    }
}

void DepthEnter(ShellObject* shell) { DepthSetUp(shell); }

void DepthUpdate(ShellObject*)
{
    Shell_BlendScreenColor(&g_ShDepthChartScreen, FrontEnd_GetTeamColorA(FrontEnd_GetCurrentUserTeam(), 255));
    // Read back after the blend, so the profile and background take the screen's present colour
    // and not the team colour it is heading for.
    const uint32_t colour = Shell_GetScreenColor(&g_ShDepthChartScreen);
    Shell_SetProfileColor(colour);
    Shell_SetBackgroundColor(colour);
}

void DepthStepSet(int step)
{
    // Adding the set count keeps a step back from going negative: from set 0 with six sets, (0 - 1
    // + 6) % 6 is 5, Defense.
    gs_set = (gs_set + step + kDepthChartSets) % kDepthChartSets;
    Snd_PlayMenuSound(2);
    if (gs_textBar)
        ShellTextBar_SetCurrent(gs_textBar, gs_set);
    // A picked row refers to the order of the set just left, so carrying it over would swap the
    // wrong player.
    gs_picked = -1;
}

void DepthInput(ShellObject* shell, int32_t controller)
{
    // A refused team's screen is on its way out: nothing to move or pick.
    if (gs_available <= 0)
        return;
    // Moving and changing sets repeat while a button is held. Picking, swapping and leaving use
    // fresh presses only, so a held Cross cannot pick and swap in one go.
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    const uint32_t pressed = Input_GetPressed(controller, 0);
    // Each branch returns, so one call carries out one action, with movement ahead of the rest.
    if (repeat & kMenuPadAnyUp) {
        // Up means a lower row number, hence the step down with 0 as its limit.
        Shell_StepDown(&gs_cursor, 0, 1, 0, 0);
        return;
    }
    if (repeat & kMenuPadAnyDown) {
        Shell_StepUp(&gs_cursor, gs_available - 1, 1, 0, 0);
        return;
    }
    if (pressed & kMenuPadRightStickAcross) {
        // Starts over from the current user team: the orders are rebuilt, and the pick and the
        // cursor are dropped.
        DepthSetUp(shell);
        return;
    }
    if (repeat & kMenuPadL1) {
        DepthStepSet(-1);
        return;
    }
    if (repeat & kMenuPadR1) {
        DepthStepSet(1);
        return;
    }
    if (pressed & kMenuPadCross) {
        // The grid's own row counts; the cursor stands in only when the screen has no first grid.
        const int r = gs_grid1 ? ShellGrid_GetCurrentRow(gs_grid1) : gs_cursor;
        if (r < 0 || r >= gs_available)
            return;
        if (gs_picked < 0) {
            gs_picked = r;
            Snd_PlayMenuSound(4);
            return;
        }
        // A second Cross on the same row exchanges it with itself, so the order stays as it was
        // and the pick is simply dropped.
        ShDepthChart_SwapRows(gs_team, gs_orders[gs_set], gs_available, gs_set, gs_picked, r);
        gs_picked = -1;
        Snd_PlayMenuSound(6);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

// The second field says which kind of handler the entry carries, and the function must sit in the
// matching slot: input takes a controller index and so stands two places further on.
const ShellEventEntry kDepthEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, DepthEnter},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, DepthUpdate},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, DepthInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// ---------------------------------------------------------------------------
// The player lock's state

int gs_lockController = -1;
TeamRecord* gs_lockTeam = nullptr;
int gs_lockHome = 1;
// Row 0 stands for no player and rows 1 and up for court slots, so there is one row more than
// there are slots shown.
int gs_lockRows = 1;
// Both the selected row and the court slot, since the two numbers agree; 0 is no lock.
int gs_selection = 0;
// Kept alongside gs_selection for the panel; whatever changes the selection has to look this up
// again.
PlayerRecord* gs_selected = nullptr;
// A working copy of the locks, by controller: a slot, 0 for none, or -1 for a controller not on
// this team, which matches no row. The owner's choice stays here until LockApply stores it.
int gs_locks[kControllers] = {};
// The controller's place among those plugged in, or -1 when it is absent.
int gs_iconColors[kControllers] = {};
ShellGrid* gs_lockGrid1 = nullptr;
ShellGrid* gs_lockGrid2 = nullptr;

bool ValidController(int c) { return c >= 0 && c < kControllers; }

// The court player of a slot of the screen's team; none for 0.
PlayerRecord* SlotPlayer(int slot)
{
    // Depends on gs_lockRows and gs_lockHome, so LockEnter must set both before it looks up a
    // player.
    if (slot <= 0 || slot >= gs_lockRows)
        return nullptr;
    return gs_lockHome ? Sim_GetHomeRecordBySlot(slot) : Sim_GetAwayRecordBySlot(slot);
}

// Rows 1.. name the court slots; none beyond the team's roster.
PlayerRecord* LockRowPlayer(int row)
{
    return row > RosterCount(gs_lockTeam) ? nullptr : SlotPlayer(row);
}

const PlayerRecord* LockPanelPlayer() { return gs_selected; }
const TeamRecord* LockTeam() { return gs_lockTeam; }
using LockPanel = PanelLayers<LockPanelPlayer, LockTeam>;

void LockSubtitle(ShellLayer* layer) { DrawSubtitle(layer, gs_lockGrid2, kLockColumns, kPlayerLockColumns); }

void LockGrid1Cell(ShellGrid* grid, int32_t row, int32_t column)
{
    if (row > RosterCount(gs_lockTeam))
        return;
    if (column == 0) {
        // Goes through all the controllers without stopping at the first match, because row 0 can
        // belong to several at once.
        for (int c = 0; c < kControllers; ++c)
            if (gs_locks[c] == row)
                ShellGrid_DrawCellController(grid, row, column, gs_iconColors[c]);
        return;
    }
    if (column != 1)
        return;
    if (row == 0) {
        ShellGrid_DrawCellText(grid, row, column, "No player selected", kTextColor);
        return;
    }
    const PlayerRecord* p = LockRowPlayer(row);
    if (!p)
        return;
    // The extra 8 bytes leave room for the comma and the position, which are joined to the last
    // name so that the fitting takes their width into account.
    char first[kTextSize], last[kTextSize], named[kTextSize + 8];
    Shell_WideToStringN(p->firstName.Get(), first, kTextSize);
    Shell_WideToStringN(p->lastName.Get(), last, kTextSize);
    ZkString_PrintfMax(named, int(sizeof named), "%s, %s", last, Player_GetPositionAbbrevNarrow(p));
    char text[kTextSize];
    Shell_FitNameToWidth(text, kTextSize, first, named, grid->cellFont, ShellGrid_GetColumnWidth(grid, column));
    ShellGrid_DrawCellText(grid, row, column, text, kTextColor);
}

void LockGrid2Cell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[kTextSize];
    // Row 0 has no player and so no ratings; a row whose player is missing formats to nothing and
    // is skipped the same way.
    if (row > 0 && ShPlayerLock_FormatCell(text, kTextSize, LockRowPlayer(row), column))
        ShellGrid_DrawCellText(grid, row, column, text, kTextColor);
}

void LockSetUpGrids()
{
    // Both grids start on this one row, so they open level with each other and with the panel.
    const int current = gs_selection;
    bool stop = false;
    gs_lockGrid1 = StartGrid(&g_ShPlayerLockScreen, "grid1", "ShTeamSchedule", &stop);
    if (stop)
        return;
    if (gs_lockGrid1) {
        ShellGrid_SetCellCallBack(gs_lockGrid1, LockGrid1Cell);
        ShellGrid_SetColumnHeaders(gs_lockGrid1, kNameHeaders);
        ShellGrid_SetColumnSelect(gs_lockGrid1, 0);
        ShellGrid_SetRowSelect(gs_lockGrid1, 0);
        ShellGrid_ShowScrollBars(gs_lockGrid1, 0);
        ShellGrid_SetNumColumns(gs_lockGrid1, 2);
        ShellGrid_SetNumRows(gs_lockGrid1, gs_lockRows);
        ShellGrid_SetCurrentRow(gs_lockGrid1, current);
        ShellGrid_SetColumnWidth(gs_lockGrid1, 0, 50);
        ShellGrid_SetColumnJustify(gs_lockGrid1, 0, kJustifyCentre);
        ShellGrid_SetColumnWidth(gs_lockGrid1, 1, 100);
        ShellGrid_SetColumnJustify(gs_lockGrid1, 1, kJustifyLeft);
        ShellGrid_Refresh(gs_lockGrid1);
    }
    gs_lockGrid2 = StartGrid(&g_ShPlayerLockScreen, "grid2", "ShPlayerRosters", &stop);
    if (stop)
        return;
    if (gs_lockGrid2) {
        ShellGrid_SetCellCallBack(gs_lockGrid2, LockGrid2Cell);
        ShellGrid_SetColumnHeaders(gs_lockGrid2, kLockHeaders.names);
        ShellGrid_SetRowSelect(gs_lockGrid2, 0);
        ShellGrid_SetNumColumns(gs_lockGrid2, kPlayerLockColumns);
        ShellGrid_SetNumRows(gs_lockGrid2, gs_lockRows);
        ShellGrid_SetCurrentRow(gs_lockGrid2, current);
        // Rate is column 1 here, as this table has no Status before it.
        ShellGrid_SetColumnWidth(gs_lockGrid2, 1, 70);
        ShellGrid_Refresh(gs_lockGrid2);
    }
}

void LockEnter(ShellObject*)
{
    gs_lockController = Shell_GetLockedController();
    // Only side 2 counts as away; a controller in the centre is shown the home team.
    gs_lockHome = Settings_GetControllerSide(gs_lockController) == 2 ? 0 : 1;
    gs_lockTeam = gs_lockHome ? Settings_GetHomeTeam() : Settings_GetAwayTeam();
    const int perSide = ShCoaching_GetPlayersPerSide();
    const int count = RosterCount(gs_lockTeam);
    // With five a side and twelve on the roster this gives 6 rows, none plus five slots; a roster
    // of two in a three-a-side game gives 3.
    gs_lockRows = 1 + (count < perSide ? count : perSide);
    // A lock the rows do not show (an old game's, or a smaller side) reads
    // as none.
    gs_selection = ValidController(gs_lockController) ? Game_GetControllerLockedPlayer(gs_lockController) : 0;
    if (gs_selection < 0 || gs_selection >= gs_lockRows)
        gs_selection = 0;
    gs_selected = SlotPlayer(gs_selection);
    for (int c = 0; c < kControllers; ++c) {
        const int side = Settings_GetControllerSide(c);
        // A centre controller is on neither team, even though the screen falls back to home for
        // its owner.
        const bool onTeam = (side == 1 && gs_lockHome) || (side == 2 && !gs_lockHome);
        gs_locks[c] = onTeam ? Game_GetControllerLockedPlayer(c) : -1;
        gs_iconColors[c] = -1;
    }
    // Replaces what the loop stored for the owner, which may be -1 for a centre controller or a
    // lock just rejected as out of range.
    if (ValidController(gs_lockController))
        gs_locks[gs_lockController] = gs_selection;
    // Cleared before the set-up, which can stop early and would otherwise leave pointers from the
    // last visit.
    gs_lockGrid1 = gs_lockGrid2 = nullptr;
    Shell_SetLayerCallBacks(&g_ShPlayerLockScreen, kPanelLayerMap<LockPanel, LockSubtitle>);
    LockSetUpGrids();
}

void LockUpdate(ShellObject*)
{
    int present = 0;
    for (int c = 0; c < kControllers; ++c)
        gs_iconColors[c] = Input_IsPresent(c, 0) ? present++ : -1;
}

// A court slot another controller of the team is locked to.
bool TakenByOther(int slot)
{
    // Having no lock is not exclusive, so slot 0 is free to everyone. This also gives the upward
    // search in LockInput a place to stop.
    if (slot <= 0)
        return false;
    for (int c = 0; c < kControllers; ++c)
        if (c != gs_lockController && gs_locks[c] == slot)
            return true;
    return false;
}

// The owner takes the selection's player now: his control record and the
// one of the player he drives change hands.
void LockApply()
{
    if (!ValidController(gs_lockController))
        return;
    if (gs_selection == 0) {
        // Dropping the lock leaves control where it is; the controller keeps the player it is
        // driving.
        Game_SetControllerLockedPlayer(gs_lockController, 0);
        return;
    }
    SimPlayer* chosen = Sim_FindPlayerBySlot(gs_lockHome ? &g_HomeTeam : &g_AwayTeam, gs_selection);
    SimPlayer* current = Con_FindPlayerByPort(gs_lockController);
    // Checked before anything is written, so that the lock and the change of control happen
    // together or not at all.
    if (!chosen || !current || !chosen->ent.control || !current->ent.control)
        return;
    Game_SetControllerLockedPlayer(gs_lockController, gs_selection);
    // If the controller already drives the chosen player, storing the lock is enough.
    if (chosen != current)
        Con_SwapControl(chosen->ent.control, current->ent.control);
}

void LockInput(ShellObject* shell, int32_t controller)
{
    // While the screen has an owner, other pads are ignored. With no owner any pad may move the
    // selection, but LockApply then stores nothing.
    if (gs_lockController >= 0 && controller != gs_lockController)
        return;
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    const uint32_t pressed = Input_GetPressed(controller, 0);
    int next = gs_selection;
    if (repeat & kMenuPadAnyUp) {
        next = gs_selection - 1;
        // Skips slots held by others: from 4, with 3 and 2 taken, the selection lands on 1, and
        // with 1 taken too it ends on 0.
        while (next > 0 && TakenByOther(next))
            --next;
        if (next < 0)
            next = 0;
    } else if (repeat & kMenuPadAnyDown) {
        next = gs_selection + 1;
        while (next < gs_lockRows && TakenByOther(next))
            ++next;
        // With no free slot further down, the selection stays where it is; the list does not wrap
        // round.
        if (next >= gs_lockRows)
            next = gs_selection;
    } else {
        if (pressed & kMenuPadTriangle) {
            // Applied before leaving, since this is the only place the choice reaches the game.
            LockApply();
            Shell_Back(shell);
        }
        return;
    }
    // The selection, its player, the owner's entry in gs_locks and both grid rows change together;
    // the icon is drawn from gs_locks, so leaving that out would keep it on the old row.
    gs_selection = next;
    gs_selected = SlotPlayer(gs_selection);
    if (ValidController(gs_lockController))
        gs_locks[gs_lockController] = gs_selection;
    // The grids' cursors follow the selection, which skips taken slots.
    if (gs_lockGrid1)
        ShellGrid_SetCurrentRow(gs_lockGrid1, gs_selection);
    if (gs_lockGrid2)
        ShellGrid_SetCurrentRow(gs_lockGrid2, gs_selection);
}

const ShellEventEntry kLockEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, LockEnter},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, LockUpdate},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, LockInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShDepthChartScreen = {kDepthEvents, Shell_DefaultScreenCallBack, SCREEN_DEPTH_CHART};
ShellScreen g_ShPlayerLockScreen = {kLockEvents, Shell_DefaultScreenCallBack, SCREEN_PLAYER_LOCK};

// ---------------------------------------------------------------------------
// The depth chart

const char* ShDepthChart_GetSetName(int set) { return ValidSet(set) ? kSetNames[set] : nullptr; }
int ShDepthChart_GetSet() { return gs_set; }
int ShDepthChart_GetAvailable() { return gs_available; }
int ShDepthChart_GetPickedRow() { return gs_picked; }
int ShDepthChart_GetCursorRow() { return gs_cursor; }
int ShDepthChart_GetOrderId(int set, int row)
{
    // A set or row out of range reads as id 0.
    return ValidSet(set) && row >= 0 && row < kDepthChartOrderLength ? gs_orders[set][row] : 0;
}

const char* ShDepthChart_GetHeader(int column)
{
    return column >= 0 && column < kDepthChartColumns ? kDepthColumns[column].header : nullptr;
}
const char* ShDepthChart_GetLongName(int column)
{
    return column >= 0 && column < kDepthChartColumns ? kDepthColumns[column].longName : nullptr;
}
const char* ShPlayerLock_GetHeader(int column)
{
    return column >= 0 && column < kPlayerLockColumns ? kLockColumns[column].header : nullptr;
}

int ShDepthChart_FormatCell(char* out, int size, const PlayerRecord* player, int row, int column)
{
    return FormatColumn(out, size, kDepthColumns, kDepthChartColumns, player, row, column);
}

int ShPlayerLock_FormatCell(char* out, int size, const PlayerRecord* player, int column)
{
    // The row only matters to the Status column, which this table does not have.
    return FormatColumn(out, size, kLockColumns, kPlayerLockColumns, player, -1, column);
}

float ShDepthChart_GetShootingFill(const PlayerRecord* player)
{
    const float low = Player_GetCategoryMin(kShootingCategory);
    const float high = Player_GetCategoryMax(kShootingCategory);
    // Scales the player's place between the category's minimum and maximum to 0.1 to 1, so the
    // lowest still shows a sliver of bar: a fraction of 0.5 fills 0.55.
    return 0.1f + 0.9f * Player_GetCategoryFraction(player, kShootingCategory, low, high);
}

void ShDepthChart_SwapRows(TeamRecord* team, uint16_t* order, int count, int set, int picked, int row)
{
    // Bad arguments change nothing. Since count may not exceed the order's length, testing both
    // rows against count also keeps them inside the array.
    if (!team || !order || !ValidSet(set) || count > kDepthChartOrderLength || picked < 0 || picked >= count ||
        row < 0 || row >= count)
        return;
    uint16_t* lineup = team->lineups[set];
    // The lineup holds only the first rows, so a bench row has no entry to write. Swapping rows 1
    // and 7 with a lineup of five puts row 7's player in place 1 and writes nothing for row 7.
    if (row < kRosterLineupSize)
        lineup[row] = order[picked];
    if (picked < kRosterLineupSize)
        lineup[picked] = order[row];
    // The order changes only after the lineup is written, because those writes read both ids from
    // their old rows.
    const uint16_t id = order[picked];
    order[picked] = order[row];
    order[row] = id;
    // For the other sets the lineup is all that is stored; the roster list follows the Starter set
    // alone.
    if (set != kStarterSet)
        return;
    // The roster list is the depth order: it becomes the Starter order, each
    // of its players once, those the order lacks kept behind in their place.
    // Writing only the two rows would duplicate a player whenever the list
    // did not already begin with the five starters.
    const int n = RosterCount(team);
    // The roster is overwritten in place below, so it is read from this copy.
    PlayerRecord* old[kRosterMaxRoster] = {};
    // Marks the players already placed, so an id that turns up twice in the order does not put the
    // same player in twice.
    bool used[kRosterMaxRoster] = {};
    for (int i = 0; i < n; ++i)
        old[i] = team->roster[i].Get();
    int out = 0;
    for (int k = 0; k < kDepthChartOrderLength && out < n; ++k) {
        for (int i = 0; i < n; ++i)
            if (!used[i] && old[i] && old[i]->id == order[k]) {
                used[i] = true;
                team->roster[out++] = old[i];
                break;
            }
    }
    // Adds the players the order did not name, in their old sequence: a roster of A, B, C, D with
    // an order of C, A becomes C, A, B, D.
    for (int i = 0; i < n; ++i)
        if (!used[i] && old[i])
            team->roster[out++] = old[i];
    // Empty entries were skipped on the way, so they gather at the end, and no old pointer is left
    // there as a duplicate.
    while (out < n)
        team->roster[out++] = nullptr;
}

// ---------------------------------------------------------------------------
// The player lock

int ShPlayerLock_GetController() { return gs_lockController; }
int ShPlayerLock_GetRows() { return gs_lockRows; }
int ShPlayerLock_GetSelection() { return gs_selection; }
const PlayerRecord* ShPlayerLock_GetSelectedPlayer() { return gs_selected; }
// -1 means either an invalid controller or one that is not on the screen's team.
int ShPlayerLock_GetLock(int controller) { return ValidController(controller) ? gs_locks[controller] : -1; }
int ShPlayerLock_GetIconColor(int controller) { return ValidController(controller) ? gs_iconColors[controller] : -1; }

// Clears the game's stored lock, not the screen's working copy, which is read again at the next
// LockEnter.
void PlayerLock_Clear(int controller) { Game_SetControllerLockedPlayer(controller, 0); }

void PlayerLock_ClearAll()
{
    for (int c = 0; c < kPlayerLockControllers; ++c)
        PlayerLock_Clear(c);
}
