// The in-game substitutions screen (921): the user's team in one of seven
// lineups (the players on court now or one of the team's six stored sets).
// Two Crosses swap two rows; Triangle queues a substitution for every court
// slot whose player now differs from the one on court when the screen
// opened, which the team AI carries out at the next dead ball. Swaps in a
// stored set are written back into the team's set.
#include <cstring>

#include "Game/audio/Music.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/RosterRatings.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ShCoachingScreens.h"
#include "Game/screens/ShPauseMenu.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellTextBar.h"
#include "Game/shell/ShellUtil.h"
#include "Game/shell/ShellWidgetTypes.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/Substitutions.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

constexpr uint32_t kTextColor = 0x80d2d2d2u;
constexpr uint32_t kGreyColor = 0x80828282u;
constexpr uint32_t kMarkColor = 0x8000d2d2u;
constexpr int kJustifyLeft = 1;
constexpr int kJustifyCentre = 3;
// Size of gs_entryCourt. The loops over the court run to PlayersPerSide(), which therefore must
// not exceed this.
constexpr int kSlots = 5;
constexpr int kTextSize = 64;
// Shared by the headers, the long names and the cell formatter; a column added to one must be
// added to the others at the same position.
constexpr int kStatsColumns = 29;
// Columns 0 to 2 are worked out, the rest come straight from the player's ratings: column 3 shows
// ratings[0] and column 28 shows ratings[25].
constexpr int kFirstRatingColumn = 3;
constexpr int kInfoBarShown = 400;
constexpr int kInfoBarHidden = 448;
constexpr int kManualSubstitution = 3;
constexpr int kSettingSubstitution = 1;

// Ordered by lineup number. Number 0 is the court and has no stored set, so lineup k is kept in
// the team's lineups[k - 1].
const char* const kLineupNames[kSubLineups + 1] = {"On Court", "Starter", "ThreePointer", "Big",
                                                    "Small",    "Bench",   "Defense",      nullptr};
const char* const kGrid1Headers[] = {"", "NAME", nullptr};
const char* const kGrid2Headers[kStatsColumns + 1] = {
    "Pos",  "Status", "Rate",  "ShCl", "ShMed", "Sh3Pt", "ShFT", "ShLy",     "ShDnk", "DnkRng",
    "DnkSt", "HndBl", "Ps",    "OffCl", "Sh/Ps", "LwPst", "LwPstDef", "Def", "Blk",  "Stl",
    "DefCl", "RebOff", "RebDef", "Spd", "St",    "Emt",   "Dur",  "Foul",     "DefAwr", nullptr};
const char* const kLongNames[kStatsColumns] = {
    "Natural Position", "Current Status", "Overall Rating", "Shot Close", "Shot Medium", "Shot Three Point",
    "Shot Free Throw", "Shot Layup", "Shot Dunk", "Dunk Range", "Dunk Standing", "Handle Ball", "Pass",
    "Offense Clutch", "Shoot or Pass", "Low Post", "Low Post Defense", "Defense", "Block", "Steal",
    "Defense Clutch", "Rebound Offense", "Rebound Defense", "Speed", "Stamina", "Emotion", "Durability",
    "Fouling", "Defense Awareness"};

const ShellButton kOk[] = {{u"OK", 0}, {nullptr, 0}};
// The number is the answer returned: "No" stands first and gives 1, "Yes" gives 0.
const ShellButton kNoYes[] = {{u"No", 1}, {u"Yes", 0}, {nullptr, 0}};

TeamRecord* gs_team = nullptr;       // the roster's team: its stored sets
TeamRecord* gs_gameTeam = nullptr;   // the game's copy: the players who play
SimTeam* gs_simTeam = nullptr;
int gs_home = 1;
// Player ids, with 0 for an empty entry. In each lineup the first PlayersPerSide() entries are the
// court slots in order and the rest are the bench.
uint16_t gs_lineups[kSubLineups][kSubLineupEntries] = {};
// The ids on court when the screen opened. Swaps never touch it, so Apply can compare against it.
uint16_t gs_entryCourt[kSlots] = {};
// Counted from the players on court and on the bench, and used as the row limit for the stored
// lineups too.
int gs_rows = 0;
int gs_lineup = 0;
int gs_marked = -1;
// Row shown in the side panel. It is counted here from the same Up and Down presses and is
// separate from the grid's own cursor.
int gs_panelRow = 0;
ShellTextBar* gs_textBar = nullptr;
ShellGrid* gs_grid1 = nullptr;
ShellGrid* gs_grid2 = nullptr;

int PlayersPerSide() { return ShCoaching_GetPlayersPerSide(); }

// The player's first and last names as 8-bit texts.
struct NameTexts {
    char first[kTextSize];
    char last[kTextSize];
    // Reads both names straight from the record, so the player must not be null.
    explicit NameTexts(const PlayerRecord* p)
    {
        Shell_WideToStringN(p->firstName.Get(), first, kTextSize);
        Shell_WideToStringN(p->lastName.Get(), last, kTextSize);
    }
};

int RosterCount(const TeamRecord* team)
{
    if (!team)
        return 0;
    // Capped at the size of the roster array, so loops over the roster stay inside it whatever the
    // stored count says.
    return team->rosterCount < kRosterMaxRoster ? int(team->rosterCount) : kRosterMaxRoster;
}

bool ValidLineup(int lineup) { return lineup >= 0 && lineup < kSubLineups; }

// Turns a row into a player. The id comes from the working lineup, but the player is looked up in
// the game's copy of the team, so injuries and fouls are those of the running game. An empty
// entry, or a row beyond the roster, gives null; the callers use that to skip blank rows.
PlayerRecord* RowPlayer(int lineup, int row)
{
    if (!ValidLineup(lineup) || row < 0 || row >= kSubLineupEntries || row >= RosterCount(gs_team))
        return nullptr;
    const uint16_t id = gs_lineups[lineup][row];
    return id ? Team_FindPlayerById(gs_gameTeam, id) : nullptr;
}

PlayerRecord* PanelPlayer() { return RowPlayer(gs_lineup, gs_panelRow); }

int TeamId(const TeamRecord* team) { return team ? int(team->id) : -1; }

TeamTactics* Tactics() { return gs_simTeam ? gs_simTeam->tactics : nullptr; }

bool IsFouledOut(const PlayerRecord* p)
{
    // The limit counts when it is 1 to 5; any other setting turns fouling out off. With 5, the
    // fifth personal foul is enough. A player without a game record is not fouled out.
    const int rule = g_GameSettings.RuleFoulOut;
    const PlayerGameRecord* g = p ? p->gameRecord.Get() : nullptr;
    return rule >= 1 && rule <= 5 && g && g->PersonalFouls >= rule;
}

void Message(const ZkWChar* text, const ShellButton* buttons, int* answer = nullptr)
{
    const int a = Shell_RunMessageBox(&g_DialogLayoutWide, text, buttons, nullptr, 0, 0, -1, 0.0f);
    if (answer)
        *answer = a;
}

// ---------------------------------------------------------------------------
// The panel and the cells

template <void (*Draw)(ShellLayer*, const PlayerRecord*)>
void PlayerLayer(ShellLayer* layer)
{
    // Skips the drawing when the panel row has no player, so the functions passed in may use the
    // record without a null check.
    if (const PlayerRecord* p = PanelPlayer())
        Draw(layer, p);
}

void Jersey(ShellLayer* layer, const PlayerRecord* p) { FrontEnd_DrawJersey(layer, p, 0); }
void ClassYear(ShellLayer* layer, const PlayerRecord* p)
{
    if (!FrontEnd_GetSpecialGameFlag())
        FrontEnd_DrawClassYear(layer, p);
}
void Text(ShellLayer* layer, const char* text) { Shell_DrawLayerText(layer, text); }
void Number(ShellLayer* layer, int value)
{
    char text[16];
    ZkString_PrintfMax(text, sizeof text, "%d", value);
    Text(layer, text);
}
void Fouls(ShellLayer* layer, const PlayerRecord* p)
{
    // A player with no statistics yet shows 0 fouls.
    const PlayerGameStats* s = Sim_GetPlayerGameStats(p);
    Number(layer, s ? int(s->Stats.Other[0].Fouls) : 0);
}
void Weight(ShellLayer* layer, const PlayerRecord* p) { Number(layer, p->weight); }
void Name(ShellLayer* layer, const PlayerRecord* p)
{
    const NameTexts n(p);
    char text[kTextSize];
    Shell_FitNameToWidthCased(text, kTextSize, n.first, n.last, layer->font,
                              int32_t(layer->bottomRight[0] - layer->topLeft[0]));
    Text(layer, text);
}
void Position(ShellLayer* layer, const PlayerRecord* p) { Text(layer, Player_GetPositionAbbrevNarrow(p)); }
// Full for a rested player (energy 1), empty at 0.
void Fatigue(ShellLayer* layer, const PlayerRecord* p)
{
    const PlayerGameRecord* g = p->gameRecord.Get();
    // The comparison of Energy with itself fails for NaN alone, so NaN, like an absent game
    // record, counts as fully rested. This must come before the clamp, whose comparisons would let
    // NaN through.
    float energy = g && g->Energy == g->Energy ? g->Energy : 1.0f;
    energy = energy < 0.0f ? 0.0f : energy > 1.0f ? 1.0f : energy;
    float br[3] = {layer->bottomRight[0], layer->bottomRight[1], layer->bottomRight[2]};
    // Moves the right edge to a whole pixel: a layer 80 wide at energy 0.33 is drawn 26 wide.
    br[0] = layer->topLeft[0] + float(int((layer->bottomRight[0] - layer->topLeft[0]) * energy));
    Shell_DrawLayerTexture(layer, layer->topLeft, br, 0);
}
void UserLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, TeamId(gs_gameTeam)); }
void UserColor(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, TeamId(gs_gameTeam)); }
void Crest(ShellLayer* layer) { FrontEnd_SetLayerTeamCrest(layer, TeamId(gs_team)); }
void Subtitle(ShellLayer* layer)
{
    const int column = gs_grid2 ? ShellGrid_GetCurrentColumn(gs_grid2) : -1;
    if (column < 0 || column >= kStatsColumns)
        return;
    char text[kTextSize];
    ZkString_PrintfMax(text, kTextSize, "%s", kLongNames[column]);
    // Upper-cases the copy in the local buffer, because the table's strings are constants: "Shot
    // Close" becomes "SHOT CLOSE".
    for (char* c = text; *c; ++c)
        if (*c >= 'a' && *c <= 'z')
            *c = char(*c - 'a' + 'A');
    Text(layer, text);
}

// A layer's name does not always tell what it shows: "minutes" draws the player's fouls. The names
// are the keys to the screen's layers and must stay as they are.
const ShellLayerCallBackEntry kLayers[] = {
    {"hnick", UserLogo},
    {"hteamlogobox", UserColor},
    {"portrait", PlayerLayer<FrontEnd_SetLayerPortrait>},
    {"minutes", PlayerLayer<Fouls>},
    {"schoolYear", PlayerLayer<ClassYear>},
    {"weight", PlayerLayer<Weight>},
    {"height", PlayerLayer<FrontEnd_DrawHeight>},
    {"playername", PlayerLayer<Name>},
    {"position", PlayerLayer<Position>},
    {"recruitLogo", Crest},
    {"fatigue", PlayerLayer<Fatigue>},
    {"subtitle", Subtitle},
    {"playernumber", PlayerLayer<Jersey>},
    {nullptr, nullptr},
};

void Grid1Cell(ShellGrid* grid, int32_t row, int32_t column)
{
    const PlayerRecord* p = RowPlayer(gs_lineup, row);
    if (!p)
        return;
    const uint32_t colour = ShSubstitutions_IsUnavailable(p) ? kGreyColor : kTextColor;
    if (column == 0) {
        // The arrow is drawn on each row with a player; the marked row differs by its colour
        // alone, which also overrides the grey of an unavailable player.
        ShellGrid_DrawCellText(grid, row, column, ">", row == gs_marked ? kMarkColor : colour);
    } else if (column == 1) {
        const NameTexts n(p);
        char text[kTextSize];
        Shell_FitNameToWidth(text, kTextSize, n.first, n.last, grid->cellFont, ShellGrid_GetColumnWidth(grid, column));
        ShellGrid_DrawCellText(grid, row, column, text, colour);
    }
}

void Grid2Cell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[kTextSize];
    // Success here means the row has a player and the column is valid, so the lookup below finds
    // the same player again.
    if (!ShSubstitutions_FormatStatsCell(text, kTextSize, row, column))
        return;
    const PlayerRecord* p = RowPlayer(gs_lineup, row);
    ShellGrid_DrawCellText(grid, row, column, text, ShSubstitutions_IsUnavailable(p) ? kGreyColor : kTextColor);
}

ShellGrid* SetUpGrid(const char* name, bool* stop)
{
    ShellGrid* grid = ShellGrid_FindOnLayer(&g_ShSubstitutionsBScreen, name, "ShSubstitutions_Game", stop);
    if (!grid)
        return nullptr;
    ShellGrid_Init(grid);
    ShellGrid_SetActive(grid, 1);
    ShellGrid_SetController(grid, Shell_GetLockedController());
    // The grid gets at least one row even when nobody was found; its cells stay blank because
    // RowPlayer returns null.
    ShellGrid_SetNumRows(grid, gs_rows > 0 ? gs_rows : 1);
    return grid;
}

void SetUpGrids()
{
    bool stop = false;
    // Needs gs_rows, so BuildOnCourt has to run first. When the first search sets the stop flag,
    // the second grid is not looked for and gs_grid2 stays null from Enter.
    gs_grid1 = SetUpGrid("grid1", &stop);
    if (stop)
        return;
    if (gs_grid1) {
        ShellGrid_SetCellCallBack(gs_grid1, Grid1Cell);
        ShellGrid_SetColumnHeaders(gs_grid1, kGrid1Headers);
        ShellGrid_SetColumnSelect(gs_grid1, 0);
        ShellGrid_ShowScrollBars(gs_grid1, 0);
        ShellGrid_SetNumColumns(gs_grid1, 2);
        ShellGrid_SetColumnWidth(gs_grid1, 0, 29);
        ShellGrid_SetColumnWidth(gs_grid1, 1, 200);
        ShellGrid_SetColumnJustify(gs_grid1, 0, kJustifyCentre);
        ShellGrid_SetColumnJustify(gs_grid1, 1, kJustifyLeft);
        ShellGrid_Refresh(gs_grid1);
    }
    gs_grid2 = SetUpGrid("grid2", &stop);
    if (gs_grid2) {
        ShellGrid_SetCellCallBack(gs_grid2, Grid2Cell);
        ShellGrid_SetColumnHeaders(gs_grid2, kGrid2Headers);
        ShellGrid_SetNumColumns(gs_grid2, kStatsColumns);
        ShellGrid_SetColumnWidth(gs_grid2, 2, 70);
        for (int c = 0; c < kStatsColumns; ++c)
            ShellGrid_SetColumnJustify(gs_grid2, c, kJustifyCentre);
        ShellGrid_Refresh(gs_grid2);
    }
}

// ---------------------------------------------------------------------------
// Entry, input and applying

void BuildOnCourt()
{
    int n = 0;
    // Court slots are counted from 1 and the arrays from 0, so slot 1 fills entry 0.
    for (int s = 1; s <= PlayersPerSide(); ++s) {
        const PlayerRecord* p = gs_home ? Sim_GetHomeRecordBySlot(s) : Sim_GetAwayRecordBySlot(s);
        // An empty slot is stored as 0 in both arrays. It keeps its row, so later slots do not
        // move up, and it does not look like a change to Apply.
        gs_lineups[kSubLineupOnCourt][n] = gs_entryCourt[s - 1] = p ? p->id : 0;
        ++n;
    }
    // Bench players follow the court in list order until the lineup is full. Bench entries without
    // a record are skipped and leave no gap.
    for (const SimBench* b = gs_simTeam ? gs_simTeam->firstBench : nullptr; b && n < kSubLineupEntries;
         b = b->nextTeamBench)
        if (b->record)
            gs_lineups[kSubLineupOnCourt][n++] = b->record->id;
    gs_rows = n;
}

// Cancels what the user queued before, or keeps it (the screen closes):
// false when the screen is to close.
bool OfferToCancel(ShellObject* shell)
{
    TeamTactics* t = Tactics();
    // Both kinds of waiting change count: single slots pending and a request for a whole list.
    // Without tactics or with neither waiting, there is nothing to ask.
    if (!t || (t->pendingCount <= 0 && !t->listRequest))
        return true;
    // Anything but 0, the answer of "Yes", keeps the queued substitutions and closes the screen.
    int answer = 1;
    Message(u"Warning: You have already made substitutions which will take effect at the next dead ball. Do "
            u"you want to cancel and make new substitutions?",
            kNoYes, &answer);
    if (answer != 0) {
        Shell_Back(shell);
        return false;
    }
    if (t->listRequest)
        Sub_ClearScreenRequests(t);
    // Pending entries are removed slot by slot, stopping early once none are left.
    for (int s = 1; s <= PlayersPerSide() && t->pendingCount > 0; ++s)
        Sub_RemovePending(t, s);
    return true;
}

void Enter(ShellObject* shell)
{
    // Owner side 0 is the home team, any other the away team. The roster, the game's copy and the
    // simulation's team must all be taken from this one side.
    gs_home = ShPauseMenu_GetOwnerSideIndex() ? 0 : 1;
    gs_team = gs_home ? Settings_GetHomeTeam() : Settings_GetAwayTeam();
    gs_gameTeam = gs_home ? Game_GetHomeTeam() : Game_GetAwayTeam();
    gs_simTeam = gs_home ? &g_HomeTeam : &g_AwayTeam;
    // The old widget pointers are cleared before any early return, so the callbacks cannot use
    // grids from an earlier showing.
    gs_grid1 = gs_grid2 = nullptr;
    gs_textBar = nullptr;
    gs_rows = 0;
    if (!gs_team || !gs_gameTeam)
        return;
    // Counts the players of the game's copy who are neither injured nor fouled out; the test
    // further down compares this with the size of the side.
    int available = 0;
    for (int i = 0; i < RosterCount(gs_gameTeam); ++i)
        if (const PlayerRecord* p = gs_gameTeam->roster[i].Get(); p && !ShSubstitutions_IsUnavailable(p))
            ++available;
    gs_marked = -1;
    gs_panelRow = 0;
    gs_lineup = kSubLineupOnCourt;
    std::memset(gs_lineups, 0, sizeof gs_lineups);
    std::memset(gs_entryCourt, 0, sizeof gs_entryCourt);
    // Has to come before SetUpGrids, which takes its number of rows from here, and before any
    // message box, so the court lineup is ready behind it.
    BuildOnCourt();
    Shell_SetLayerCallBacks(&g_ShSubstitutionsBScreen, kLayers);
    SetUpGrids();
    // With five a side and five available players, nobody is left to bring on, so the screen
    // closes again.
    if (PlayersPerSide() >= available) {
        Message(u"No available players for substitution.", kOk);
        Shell_Back(shell);
        return;
    }
    const int32_t type = g_GameSettings.GameType;
    if (type != kGameTypePractice) {
        TeamTactics* t = Tactics();
        const bool queued = t && (t->pendingCount > 0 || t->listRequest);
        if (queued) {
            // On false the screen has already been told to go back, so the rest of the setup must
            // not run.
            if (!OfferToCancel(shell))
                return;
        } else if (g_SideStrategySettings.ints[kSettingSubstitution][gs_home ? 0 : 1] != kManualSubstitution &&
                   type != kGameTypeRidOva) {
            // A notice and no more: the screen stays open, and swaps made here are still queued on
            // Triangle.
            Message(u"Substitutions are currently set to AUTO, in the coach-setting menu. If you want to make a "
                    u"substitution, set this option to manual first.",
                    kOk);
        }
    }
    // Lineup 0 is left out because BuildOnCourt has filled it; building it here would clear it,
    // since it has no stored set.
    for (int k = kSubLineupStarter; k < kSubLineups; ++k)
        ShSubstitutions_BuildLineup(gs_lineups[k], kSubLineupEntries, gs_team, k);
    // The text bar is optional. When the layer lacks one, gs_textBar stays null and its users skip
    // it.
    if (ShellLayer* layer = Shell_FindLayer(&g_ShSubstitutionsBScreen, "textbar"); layer && layer->textBar) {
        gs_textBar = layer->textBar;
        gs_textBar->scaleX = gs_textBar->scaleY = 1.0f;
        ShellTextBar_SetCenterX(gs_textBar, 320);
        ShellTextBar_SetStrings(gs_textBar, kLineupNames);
        ShellTextBar_SetCurrent(gs_textBar, gs_lineup);
    }
    Shell_SetInfoBarTargetY(kInfoBarShown);
}

// Queues a substitution for each court slot whose id differs from the one at entry. Slots count,
// not just who plays: if slots 1 and 2 held ids 11 and 12 and now hold 12 and 11, both are queued.
// Input has checked before that each court row has a player who can play.
void Apply()
{
    bool changed = false;
    for (int s = 1; s <= PlayersPerSide(); ++s) {
        const uint16_t id = gs_lineups[gs_lineup][s - 1];
        if (id == gs_entryCourt[s - 1])
            continue;
        changed = true;
        Sub_AddPending(Tactics(), s, Team_FindPlayerById(gs_gameTeam, id));
    }
    if (changed && g_GameSettings.GameType != kGameTypePractice)
        Message(u"Substitutions will take effect at the next dead ball.", kOk);
    if (gs_textBar)
        ShellTextBar_SetCurrent(gs_textBar, 0);
    Shell_SetInfoBarTargetY(kInfoBarHidden);
}

void StepLineup(int step)
{
    // Adding kSubLineups keeps the sum from going negative: with seven lineups, a step back from 0
    // gives 6 and a step on from 6 gives 0.
    gs_lineup = (gs_lineup + step + kSubLineups) % kSubLineups;
    Snd_PlayMenuSound(2);
    if (gs_textBar)
        ShellTextBar_SetCurrent(gs_textBar, gs_lineup);
    // The mark is a row of the lineup just left; kept, the next Cross would swap it within another
    // lineup.
    gs_marked = -1;
}

// Exchanges the marked row with the current one. For the court lineup the change stays in the
// working copy until Apply; for a stored lineup it also goes into the team's set at once, whether
// or not Triangle follows. A row outside the list leaves everything, the mark included, as it was.
void Swap(int current)
{
    const int k = gs_lineup;
    const int m = gs_marked;
    if (current < 0 || current >= gs_rows || m < 0 || m >= gs_rows)
        return;
    // Runs before the working copy is swapped, since both writes read the old ids. Rows on the
    // bench have no place in the stored set: with five a side, swapping rows 7 and 1 of lineup 2
    // changes just lineups[1][1], which takes the player from row 7.
    if (k >= kSubLineupStarter && gs_team) {
        uint16_t* set = gs_team->lineups[k - 1];
        if (current < PlayersPerSide())
            set[current] = gs_lineups[k][m];
        if (m < PlayersPerSide())
            set[m] = gs_lineups[k][current];
    }
    const uint16_t id = gs_lineups[k][current];
    gs_lineups[k][current] = gs_lineups[k][m];
    gs_lineups[k][m] = id;
    gs_marked = -1;
    Snd_PlayMenuSound(6);
}

void Input(ShellObject* shell, int32_t controller)
{
    // Other controllers than the pause owner's are ignored, and so is all input when Enter found
    // no game team.
    if (!ShPauseMenu_IsOwnerInput(controller) || !gs_gameTeam)
        return;
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    const uint32_t pressed = Input_GetPressed(controller, 0);
    // A swap uses the grid's own cursor; the panel row stands in when there is no second grid.
    const int current = gs_grid2 ? ShellGrid_GetCurrentRow(gs_grid2) : gs_panelRow;
    if (repeat & kMenuPadAnyUp) {
        // The panel row stops at the ends and does not wrap. With no rows at all, Down would give
        // -1, which RowPlayer turns into null.
        gs_panelRow = gs_panelRow > 0 ? gs_panelRow - 1 : 0;
        return;
    }
    if (repeat & kMenuPadAnyDown) {
        gs_panelRow = gs_panelRow < gs_rows - 1 ? gs_panelRow + 1 : gs_rows - 1;
        return;
    }
    if (repeat & kMenuPadL1) {
        StepLineup(-1);
        return;
    }
    if (repeat & kMenuPadR1) {
        StepLineup(1);
        return;
    }
    if (pressed & kMenuPadCross) {
        if (gs_marked < 0) {
            gs_marked = current;
            Snd_PlayMenuSound(4);
        } else {
            Swap(current);
        }
    } else if (pressed & kMenuPadTriangle) {
        // The whole court part is checked before anything is queued, so a refused lineup leaves no
        // half of its changes behind. An empty court slot ends the input without a message; an
        // unavailable player brings one up. In both cases the screen stays open.
        for (int s = 0; s < PlayersPerSide(); ++s) {
            const PlayerRecord* p = RowPlayer(gs_lineup, s);
            if (!p)
                return;
            if (ShSubstitutions_IsUnavailable(p)) {
                Shell_RunMessageBox(&g_DialogLayoutWide,
                                    u"Some of the active players in this lineup cannot play due to injury or "
                                    u"foulout.  Please substitute eligible players for the ineligible ones, or use "
                                    u"a different lineup.",
                                    g_DialogButtonsOk, nullptr, 0, 0, -1, 0.0f);
                return;
            }
        }
        Apply();
        Shell_Back(shell);
    }
}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, Enter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, Input},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShSubstitutionsBScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_SUBSTITUTIONS_B};

// Fills a lineup with the stored set in its own order, then the remaining roster players in roster
// order. A set of 4, 7, 1, 9, 2 with a roster of 1, 2, 3, 4, 5, 7, 9 gives 4, 7, 1, 9, 2, 3, 5.
// Unused entries are 0, and the whole result is 0 without a team or for a number that has no
// stored set, such as the court's.
void ShSubstitutions_BuildLineup(uint16_t* out, int count, const TeamRecord* team, int lineup)
{
    if (!out || count <= 0)
        return;
    for (int i = 0; i < count; ++i)
        out[i] = 0;
    if (!team || lineup < kSubLineupStarter || lineup >= kSubLineups)
        return;
    const uint16_t* set = team->lineups[lineup - 1];
    int n = 0;
    // Set entries are copied without a check against the roster, so an empty or departed id keeps
    // its position and RowPlayer decides later whether it names a player.
    for (int s = 0; s < kRosterLineupSize && n < count; ++s)
        out[n++] = set[s];
    for (int i = 0; i < RosterCount(team) && n < count; ++i) {
        const PlayerRecord* p = team->roster[i].Get();
        if (!p)
            continue;
        bool inSet = false;
        // Leaves out those already placed by the set, so a player is not listed a second time on
        // the bench.
        for (int s = 0; s < kRosterLineupSize; ++s)
            inSet = inSet || set[s] == p->id;
        if (!inSet)
            out[n++] = p->id;
    }
}

int ShSubstitutions_IsUnavailable(const PlayerRecord* player)
{
    // Any injury type but 0 rules a player out, as does fouling out. A null player gives 0, so
    // callers must test for null themselves.
    return player && (player->injuryType != 0 || IsFouledOut(player)) ? 1 : 0;
}

const char* ShSubstitutions_GetLineupName(int lineup) { return ValidLineup(lineup) ? kLineupNames[lineup] : nullptr; }
int ShSubstitutions_GetCurrentLineup() { return gs_lineup; }
int ShSubstitutions_GetRowCount() { return gs_rows; }
int ShSubstitutions_GetMarkedRow() { return gs_marked; }
int ShSubstitutions_GetPanelRow() { return gs_panelRow; }
int ShSubstitutions_GetRowId(int lineup, int row)
{
    // Numbers out of range give 0, the same value as an empty entry.
    return ValidLineup(lineup) && row >= 0 && row < kSubLineupEntries ? gs_lineups[lineup][row] : 0;
}

// Writes the text of one cell for the lineup now shown and returns 1 when it is not empty. The
// buffer is emptied first, so a row without a player or a bad column leaves an empty string and
// not old text.
int ShSubstitutions_FormatStatsCell(char* out, int size, int row, int column)
{
    if (!out || size <= 0)
        return 0;
    out[0] = 0;
    const PlayerRecord* p = RowPlayer(gs_lineup, row);
    if (!p || column < 0 || column >= kStatsColumns)
        return 0;
    if (column == 0) {
        ZkString_PrintfMax(out, size, "%s", Player_GetPositionAbbrevNarrow(p));
    } else if (column == 1) {
        // Fouling out is tested first and hides the position. Otherwise the row decides: a court
        // row shows the position of that slot, whatever the player's natural one, and with five a
        // side row 5 and up show "Bench". An injury does not change this text, just the row's
        // colour.
        const char* status = IsFouledOut(p)            ? "Out"
                             : row < PlayersPerSide() ? Position_GetAbbrevNarrow(row)
                                                      : "Bench";
        ZkString_PrintfMax(out, size, "%s", status);
    } else if (column == 2) {
        // The rating is a fraction, shown as a percentage with the rest cut off: 0.755 shows 75.
        ZkString_PrintfMax(out, size, "%d", int(Player_GetOverallRating(p) * 100.0f));
    } else {
        ZkString_PrintfMax(out, size, "%d", int(p->ratings[column - kFirstRatingColumn]));
    }
    return out[0] != 0;
}
