// The career statistics screens. Each shows a name grid beside a value grid
// with one column per category; CIRCLE ranks by the value grid's current
// column and TRIANGLE goes back. Which line the values come from (season,
// tournament or career) is the statistics tables' mode, chosen by the menu
// that opens them.
#include "Game/career_screens/ShSeasonStats.h"

#include <algorithm>

#include "Game/ai/Legacy/LegacyTypes.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/career_screens/CareerScreenDraw.h"
#include "Game/career_screens/SeasonStats.h"
#include "Game/career_screens/ShTournamentBracket.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellUtil.h"
#include "Game/shell/ShellWidgetTypes.h"

namespace {

// Shows the statistics tables on three screens: one team's players, the leaders of a category, and
// a list of teams. Each screen has a static state struct with its name grid at 0 and its value
// grid at 1, and either may be null. On the two player screens a row is a place in the ranking
// that SeasonStats holds: sorting changes that ranking, and the cells look the player up when they
// are drawn. The team screen keeps its own list of team ids, which ShSeasonTeamStats_RankTeams
// reorders in place. Lists have to be built before the grids, which take their row counts from
// them.
constexpr uint32_t kCellColor = 0x80d2d2d2u;
constexpr uint32_t kRightStickRight = 0x20000u;
constexpr uint32_t kRightStickLeft = 0x80000u;
// The career phase in which tournament statistics cover the national field instead of one
// conference.
constexpr int kNationalPhase = 3;
constexpr int kCellText = 64;
// Marks a row or a tournament entry without a team; real ids are 0 and above.
constexpr int kNoTeam = -1;
const char* const kTournamentConference = "ICBL Tournament";

const char* const kPlayerNameHeaders[] = {"Name", nullptr};
const char* const kLeaderNameHeaders[] = {"Name", "Team", nullptr};
const char* const kTeamNameHeaders[] = {"Team", nullptr};

bool InTournament() { return SeasonStats_GetMode() == SEASONSTATS_MODE_TOURNAMENT; }
// Both conditions are needed: the phase alone says nothing about which line of the statistics was
// chosen.
bool NationalTournament() { return InTournament() && FrontEnd_GetCareerPhase() == kNationalPhase; }

// The screens keep team ids, while the front end's logo, colour and list calls take roster
// indexes. An id that is not found gives index 0, which is also a valid roster place.
int TeamIndexOf(int teamId)
{
    const TeamRecord* team = Roster_FindTeamById(teamId);
    return team ? Roster_GetTeamIndex(team) : 0;
}

// An unknown id gives conference 0, so the result cannot tell a missing team from one in that
// conference.
int ConferenceOf(int teamId)
{
    const TeamRecord* team = Roster_FindTeamById(teamId);
    return team ? int(team->conference) : 0;
}

// The national field spans conferences, so it gets a fixed name in place of a conference number.
void DrawConference(ShellLayer* layer, int conference)
{
    if (NationalTournament())
        Shell_DrawLayerText(layer, kTournamentConference);
    else
        FrontEnd_DrawConferenceName(layer, conference, 0);
}

// The name grid: one row per entry, left-justified, no column highlight.
void SetUpNameGrid(ShellGrid* grid, ShellGridCellFn cell, const char* const* headers, int columns, int rows)
{
    // Init goes first so that the settings below are laid over the defaults, and the refresh last,
    // when columns and rows are known.
    ShellGrid_Init(grid);
    ShellGrid_SetActive(grid, 1);
    ShellGrid_SetCellCallBack(grid, cell);
    ShellGrid_SetColumnHeaders(grid, headers);
    ShellGrid_SetColumnSelect(grid, 0);
    ShellGrid_ShowScrollBars(grid, 0);
    ShellGrid_SetNumColumns(grid, columns);
    ShellGrid_SetNumRows(grid, rows);
    for (int c = 0; c < columns; ++c)
        ShellGrid_SetColumnJustify(grid, c, SHELL_JUSTIFY_LEFT);
    ShellGrid_Refresh(grid);
}

// The value grid keeps the grid defaults: row and column highlighted.
void SetUpValueGrid(ShellGrid* grid, ShellGridCellFn cell, const char* const* headers, int columns, int rows)
{
    // Same order as for the name grid. A caller that wants to keep the cursor's column has to read
    // it before this call and set it again afterwards.
    ShellGrid_Init(grid);
    ShellGrid_SetActive(grid, 1);
    ShellGrid_SetCellCallBack(grid, cell);
    ShellGrid_SetColumnHeaders(grid, headers);
    ShellGrid_SetNumColumns(grid, columns);
    ShellGrid_SetNumRows(grid, rows);
    ShellGrid_Refresh(grid);
}

// A missing grid reads as column 0, the first category, so callers need no check of their own.
int CurrentColumn(const ShellGrid* grid) { return grid ? ShellGrid_GetCurrentColumn(grid) : 0; }
int CurrentRow(const ShellGrid* grid) { return grid ? ShellGrid_GetCurrentRow(grid) : 0; }

// Goes from a row to a player id through the current ranking, so the same row can name another
// player after a sort.
const PlayerRecord* RankedPlayer(int row)
{
    return row < 0 ? nullptr : Roster_FindPlayerById(SeasonStats_GetRankedPlayer(row));
}

int FormatPlayerName(char* out, int size, const PlayerRecord* player, ZkFont* font, int width)
{
    if (!player)
        return 0;
    FrontEnd_FitPlayerName(out, size, player, font, width, 0);
    // An empty name counts as nothing to draw.
    return out[0] != 0;
}

int FormatPlayerValue(char* out, int size, const PlayerRecord* player, int category)
{
    // A negative format marks a category that has no value to print.
    if (!player || SeasonStats_GetPlayerFormat(category) < 0)
        return 0;
    SeasonStats_FormatValue(out, size, SeasonStats_GetPlayerFormat(category),
                            SeasonStats_GetPlayerValue(player->id, category));
    return out[0] != 0;
}

// Shared by the name and value cells of both player screens. The last argument is handed to the
// format function as its grid number, 0 for names and 1 for values; the font and the column width
// let a name be fitted to its cell.
void DrawCell(ShellGrid* grid, int32_t row, int32_t column, int (*format)(char*, int, int, int, int, ZkFont*, int),
              int which)
{
    char text[kCellText];
    text[0] = 0;
    if (format(text, kCellText, which, row, column, grid->cellFont, ShellGrid_GetColumnWidth(grid, column)))
        ShellGrid_DrawCellText(grid, row, column, text, kCellColor);
}

void DrawMinutes(ShellLayer* layer, const PlayerRecord* player, float minutes)
{
    if (!player)
        return;
    char text[16];
    // The fraction is cut off, not rounded: 31.8 minutes read 31.
    ZkString_PrintfMax(text, sizeof text, "%d", int(minutes));
    Shell_DrawLayerText(layer, text);
}

void DrawJerseyNumber(ShellLayer* layer, const PlayerRecord* player) { FrontEnd_DrawJersey(layer, player, 0); }

// The crest call takes a roster index, so the player's team record is turned into one first. A
// player without a team leaves the layer as it is.
void DrawPlayerTeamCrest(ShellLayer* layer, const PlayerRecord* player)
{
    if (const TeamRecord* team = player ? Roster_FindPlayerTeam(player) : nullptr)
        FrontEnd_SetLayerTeamCrest(layer, Roster_GetTeamIndex(team));
}

// ---------------------------------------------------------------------------
// Screen 270: the players of one team

struct PlayerStatsState {
    // Kept as an id; TeamIndexOf converts it wherever a roster index is needed.
    int team;           // team id
    int conference;     // 0..32, 32 every team alphabetically
    // The place among the tournament entries from which L1 and R1 step; it is not a team id.
    int tourneyIndex;
    ShellGrid* grids[2];
    // Set by PsEnter and cleared by ShSeasonPlayerStats_LoadTeam: the first team of a visit starts
    // at column 0, later ones keep the column.
    int firstEntry;
};
PlayerStatsState gs_players = {0, 0, 0, {nullptr, nullptr}, 0};

// The player on the value grid's current row; the portrait and the other player layers follow that
// cursor.
const PlayerRecord* ShownPlayer() { return RankedPlayer(CurrentRow(gs_players.grids[1])); }

// Makes a layer callback out of a function that draws a player, bound at compile time to
// ShownPlayer, so the layer table needs no wrapper for each entry.
template <void (*Draw)(ShellLayer*, const PlayerRecord*)>
constexpr ShellLayerDrawFn PlayerLayer = CareerScreen_DrawPlayerLayer<ShownPlayer, Draw>;

void PsLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, TeamIndexOf(gs_players.team)); }
void PsLogoBox(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, TeamIndexOf(gs_players.team)); }
void PsTeamName(ShellLayer* layer)
{
    if (const TeamRecord* team = Roster_FindTeamById(gs_players.team); team && team->shortName)
        Shell_DrawLayerText(layer, team->shortName.Get());
}
void PsConference(ShellLayer* layer) { DrawConference(layer, gs_players.conference); }
void PsSubtitle(ShellLayer* layer)
{
    // Names the category under the cursor, which differs from the one ranked by until CIRCLE is
    // pressed.
    CareerScreen_DrawUpper(layer, SeasonStats_GetPlayerLongName(CurrentColumn(gs_players.grids[1])));
}
void PsMinutes(ShellLayer* layer)
{
    const PlayerRecord* p = ShownPlayer();
    // The id is read only when there is a player; DrawMinutes then skips the null one.
    DrawMinutes(layer, p, p ? SeasonStats_GetPlayerValue(p->id, SEASONSTATS_PLAYER_MIN) : 0.0f);
}
// The L2 and R2 pictures are drawn outside a tournament only, just as PsInput takes those buttons.
void PsShoulderButton(ShellLayer* layer) { CareerScreen_DrawOwnTextureIf(layer, !InTournament()); }

const ShellLayerCallBackEntry kPlayerStatsLayers[] = {
    {"hnick", PsLogo},
    {"hteamlogobox", PsLogoBox},
    {"Awardname", PsTeamName},
    {"confname", PsConference},
    {"subtitle", PsSubtitle},
    {"portrait", PlayerLayer<FrontEnd_SetLayerPortrait>},
    {"schoolYear", PlayerLayer<FrontEnd_DrawClassYear>},
    {"weight", PlayerLayer<FrontEnd_DrawWeight>},
    {"height", PlayerLayer<FrontEnd_DrawHeight>},
    {"playername", PlayerLayer<FrontEnd_DrawPlayerName>},
    {"position", PlayerLayer<FrontEnd_DrawPosition>},
    {"playerNumber", PlayerLayer<DrawJerseyNumber>},
    {"minutes", PsMinutes},
    {"recruitLogo", PlayerLayer<DrawPlayerTeamCrest>},
    {"L2", PsShoulderButton},
    {"R2", PsShoulderButton},
    {nullptr, nullptr},
};

void PsNameCell(ShellGrid* grid, int32_t row, int32_t column)
{
    DrawCell(grid, row, column, ShSeasonPlayerStats_FormatCell, 0);
}
void PsValueCell(ShellGrid* grid, int32_t row, int32_t column)
{
    DrawCell(grid, row, column, ShSeasonPlayerStats_FormatCell, 1);
}

// The team id of tournament entry `index`, -1 for none.
int TourneyTeamAt(int index)
{
    const TourneyTeamEntry* entry = Tourney_GetTeamEntry(index);
    // An entry without a team holds a negative number; both that and a missing entry come back as
    // kNoTeam.
    return entry && entry->team >= 0 ? entry->team : kNoTeam;
}

void ShowTourneyTeam(int index)
{
    // An empty entry changes nothing, so the screen stays on the team it had.
    const int team = TourneyTeamAt(index);
    if (team == kNoTeam)
        return;
    gs_players.tourneyIndex = index;
    gs_players.conference = ConferenceOf(team);
    ShSeasonPlayerStats_LoadTeam(team);
}

// The user's team while it is alive in the bracket, else the first alive
// team in roster order; and its entry.
void ChooseTourneyTeam()
{
    // Three steps: pick the team, find its entry so that L1 and R1 step from there, then load it.
    int team = FrontEnd_GetCurrentUserTeam();
    if (!ShTournamentBracket_IsTeamAlive(team)) {
        // Used when the search below finds no team alive: the user's team is shown even though it
        // is out.
        team = FrontEnd_GetCurrentUserTeam();
        for (int i = 0; i < Roster_GetTeamCount(); ++i) {
            const TeamRecord* t = Roster_GetTeam(i);
            if (t && ShTournamentBracket_IsTeamAlive(t->id)) {
                team = t->id;
                break;
            }
        }
    }
    // Stays 0 when the team has no entry, so stepping then begins from the first one.
    gs_players.tourneyIndex = 0;
    for (int i = 0; i < Tourney_GetTeamCount(); ++i) {
        if (TourneyTeamAt(i) == team) {
            gs_players.tourneyIndex = i;
            break;
        }
    }
    gs_players.conference = ConferenceOf(team);
    ShSeasonPlayerStats_LoadTeam(team);
}

void ShowUserTeam()
{
    const int team = FrontEnd_GetCurrentUserTeam();
    // The conference is set along with the team, because L1 and R1 walk the list of this
    // conference.
    gs_players.conference = ConferenceOf(team);
    ShSeasonPlayerStats_LoadTeam(team);
}

void PsEnter()
{
    PlayerStatsState& s = gs_players;
    // Has to be set before a team is loaded further down, since the load reads it and clears it.
    s.firstEntry = 1;
    Shell_SetLayerCallBacks(&g_ShSeasonPlayerStatsScreen, kPlayerStatsLayers);
    // Cleared first, so that leaving early below does not keep the grids of an earlier visit.
    s.grids[0] = s.grids[1] = nullptr;
    const ShellLayer* names = Shell_FindLayer(&g_ShSeasonPlayerStatsScreen, "grid1");
    const ShellLayer* values = Shell_FindLayer(&g_ShSeasonPlayerStatsScreen, "grid2");
    // Both grids are required here. Without one of them a warning is printed and no team is
    // loaded.
    if (!names || !names->grid || !values || !values->grid) {
        Game_DebugPrintf("ShSeasonPlayerStats.c warning: Either custom layer '%s' or '%s' has no grid object\n",
                         "grid1", "grid2");
        return;
    }
    s.grids[0] = names->grid;
    s.grids[1] = values->grid;
    ShellGrid_SetCurrentColumn(s.grids[1], 0);
    if (InTournament())
        ChooseTourneyTeam();
    else
        ShowUserTeam();
}

// PsUpdate pulls the colours towards the shown team's, so they are put back when the screen is
// left.
void PsLeave() { CareerScreen_RestoreUserColors(); }

// Runs at each update, so a change of team needs no colour step of its own.
void PsUpdate() { CareerScreen_BlendTowardsTeam(&g_ShSeasonPlayerStatsScreen, TeamIndexOf(gs_players.team)); }

void PsInput(ShellObject* shell, int32_t controller)
{
    PlayerStatsState& s = gs_players;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    const bool tournament = InTournament();
    if (pressed & kMenuPadCircle) {
        // Only the ranking changes; the grids stay as they are, and their cells read the new order
        // at the next draw.
        SeasonStats_SortTeamPlayers(s.team, CurrentColumn(s.grids[1]));
    } else if ((pressed & (kRightStickLeft | kRightStickRight)) && !tournament) {
        ShowUserTeam();
    } else if (repeat & (kMenuPadL1 | kMenuPadR1)) {
        // L1 wins when both buttons are down.
        const bool next = !(repeat & kMenuPadL1);
        if (tournament) {
            const int count = Tourney_GetTeamCount();
            // Guards the remainder against a count of 0. The step wraps at both ends: with 64
            // entries, back from 0 gives (0 + 63) % 64 = 63, and on from 63 gives 0.
            if (count > 0)
                ShowTourneyTeam(next ? (s.tourneyIndex + 1) % count : (s.tourneyIndex + count - 1) % count);
        } else {
            // The list calls move a roster index in place, while the screen holds an id, so it is
            // converted here and back again below.
            int index = TeamIndexOf(s.team);
            if (next)
                FrontEnd_NextTeamInList(&index, s.conference);
            else
                FrontEnd_PrevTeamInList(&index, s.conference);
            if (const TeamRecord* team = Roster_GetTeam(index))
                ShSeasonPlayerStats_LoadTeam(team->id);
        }
    } else if ((repeat & (kMenuPadL2 | kMenuPadR2)) && !tournament) {
        // The call changes the conference in the state itself and returns the index of the team to
        // show.
        const int index = (repeat & kMenuPadL2) ? FrontEnd_PrevConferenceOrAll(&s.conference)
                                                : FrontEnd_NextConferenceOrAll(&s.conference);
        if (const TeamRecord* team = Roster_GetTeam(index))
            ShSeasonPlayerStats_LoadTeam(team->id);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

const ShellEventEntry kPlayerStatsEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, PsEnter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_VOID, PsLeave},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_VOID, PsUpdate},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, PsInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// ---------------------------------------------------------------------------
// Screen 275: the leaders of one category

struct LeadersState {
    ShellGrid* grids[2];
    // A copy of the value grid's row, taken on entry and at each input call. The player layers
    // read this copy, not the grid.
    int selectedRow;
};
LeadersState gs_leaders = {{nullptr, nullptr}, 0};

// Null when the ranking has no player for the selected row; the layers drawn through it depend on
// this.
const PlayerRecord* Leader() { return RankedPlayer(gs_leaders.selectedRow); }

// The same binding as PlayerLayer, with Leader as the source of the player.
template <void (*Draw)(ShellLayer*, const PlayerRecord*)>
constexpr ShellLayerDrawFn LeaderLayer = CareerScreen_DrawPlayerLayer<Leader, Draw>;

void LdSubtitle(ShellLayer* layer)
{
    // Follows the column under the cursor, which may not be the category the leaders are ranked
    // by.
    CareerScreen_DrawUpper(layer, SeasonStats_GetPlayerLongName(CurrentColumn(gs_leaders.grids[1])));
}
void LdMinutes(ShellLayer* layer)
{
    const PlayerRecord* p = Leader();
    if (!p)
        return;
    // In phases 2 and 3 the minutes come from the statistics tables and so follow their mode; in
    // other phases they are read straight from the player's season counters.
    const int phase = FrontEnd_GetCareerPhase();
    DrawMinutes(layer, p,
                phase == 2 || phase == 3 ? SeasonStats_GetPlayerValue(p->id, SEASONSTATS_PLAYER_MIN)
                                         : float(p->seasonStats.counters[PlayerStatLine::kMinutes]));
}
void LdTitle(ShellLayer* layer)
{
    const int mode = SeasonStats_GetMode();
    Shell_DrawLayerText(layer, mode == SEASONSTATS_MODE_SEASON       ? "SEASONleaders"
                               : mode == SEASONSTATS_MODE_TOURNAMENT ? "TOURNAMENTleaders"
                                                                     : "Title Here");
}
void LdTeamColor(ShellLayer* layer)
{
    // The team comes from the player's id by whole-number division, which holds only while ids are
    // given out in blocks of kSeasonStatsPlayersPerTeam for each team in roster order.
    if (const PlayerRecord* p = Leader())
        FrontEnd_SetLayerTeamColor(layer, p->id / kSeasonStatsPlayersPerTeam);
}

const ShellLayerCallBackEntry kLeadersLayers[] = {
    {"subtitle", LdSubtitle},
    {"portrait", LeaderLayer<FrontEnd_SetLayerPortrait>},
    {"schoolYear", LeaderLayer<FrontEnd_DrawClassYear>},
    {"weight", LeaderLayer<FrontEnd_DrawWeight>},
    {"height", LeaderLayer<FrontEnd_DrawHeight>},
    {"playername", LeaderLayer<FrontEnd_DrawPlayerName>},
    {"position", LeaderLayer<FrontEnd_DrawPosition>},
    {"recruitLogo", LeaderLayer<DrawPlayerTeamCrest>},
    {"playernumber", LeaderLayer<DrawJerseyNumber>},
    {"minutes", LdMinutes},
    {"title", LdTitle},
    {"teamcolor", LdTeamColor},
    {"teamcolor1", LdTeamColor},
    {"teamcolor2", LdTeamColor},
    {nullptr, nullptr},
};

void LdNameCell(ShellGrid* grid, int32_t row, int32_t column)
{
    DrawCell(grid, row, column, ShSeasonLeaders_FormatCell, 0);
}
void LdValueCell(ShellGrid* grid, int32_t row, int32_t column)
{
    DrawCell(grid, row, column, ShSeasonLeaders_FormatCell, 1);
}

void LdEnter()
{
    LeadersState& s = gs_leaders;
    Shell_SetLayerCallBacks(&g_ShLeadersScreen, kLeadersLayers);
    s.grids[0] = ShellGrid_FindOnLayer(&g_ShLeadersScreen, "grid1", "ShSeasonLeaders");
    s.grids[1] = ShellGrid_FindOnLayer(&g_ShLeadersScreen, "grid2", "ShSeasonLeaders");
    // Loads the ranking for category 0, the column where the value grid starts, before the grids
    // that read it are set up.
    SeasonStats_LoadLeaders(SeasonStats_GetMode(), 0);
    // Both grids get the full ranked size whatever the number of leaders; rows without a player
    // draw nothing, because the format function returns 0 for them.
    if (s.grids[0])
        SetUpNameGrid(s.grids[0], LdNameCell, kLeaderNameHeaders, 2, kSeasonStatsRankedSize);
    if (s.grids[1])
        SetUpValueGrid(s.grids[1], LdValueCell, SeasonStats_GetPlayerHeaders(), kSeasonStatsPlayerCategories,
                       kSeasonStatsRankedSize);
    // Comes after the set-up, so that the copy matches the grid's fresh cursor.
    s.selectedRow = CurrentRow(s.grids[1]);
}

void LdLeave() {}

void LdInput(ShellObject* shell, int32_t controller)
{
    LeadersState& s = gs_leaders;
    // Taken before the buttons are looked at, so that a move of the cursor reaches the player
    // layers even when no button acts here.
    s.selectedRow = CurrentRow(s.grids[1]);
    const uint32_t pressed = Input_GetPressed(controller, 0);
    // Ranks by the column under the cursor. The cursor stays on its row, so the details change to
    // the player now in that place.
    if (pressed & kMenuPadCircle)
        SeasonStats_LoadLeaders(SeasonStats_GetMode(), CurrentColumn(s.grids[1]));
    else if (pressed & kMenuPadTriangle)
        Shell_Back(shell);
}

const ShellEventEntry kLeadersEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, LdEnter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_VOID, LdLeave},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, LdInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// ---------------------------------------------------------------------------
// Screen 280: the teams of one conference

struct TeamStatsState {
    int conference;        // 0..32, or -1 for a national tournament field
    // Points either at gs_teamList or at the front end's shared array, so whatever is written
    // through it may change data that other screens read.
    int32_t* teams;        // g_TeamsByName itself for conference 32
    int count;
    // The category last chosen with CIRCLE, kept so that a change of conference ranks the new list
    // the same way; going back resets it to 0.
    int sortCategory;
    int selectedRow;
    ShellGrid* grids[2];
};
// Holds the ids for a single conference or a tournament. The loops that fill it stop at its size.
int32_t gs_teamList[kFrontEndSortedTeams];
TeamStatsState gs_teams = {0, gs_teamList, 0, 0, 0, {nullptr, nullptr}};

// Rows outside the list give kNoTeam. With count at 0 every row does, so nothing is read through
// the pointer before a list is built.
int ListedTeam(int row) { return row >= 0 && row < gs_teams.count ? int(gs_teams.teams[row]) : kNoTeam; }

// The logo is that of the user's own team, whichever row is selected.
void TsLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, TeamIndexOf(FrontEnd_GetCurrentUserTeam())); }
void TsLogoBox(ShellLayer* layer)
{
    FrontEnd_SetLayerTeamColor(layer, TeamIndexOf(FrontEnd_GetCurrentUserTeam()));
}
void TsSubtitle(ShellLayer* layer)
{
    CareerScreen_DrawUpper(layer, SeasonStats_GetTeamLongName(CurrentColumn(gs_teams.grids[1])));
}
void TsConference(ShellLayer* layer) { DrawConference(layer, gs_teams.conference); }
void TsTeamName(ShellLayer* layer)
{
    // Uses the selected row, so this name changes with the cursor while the logo does not.
    if (const TeamRecord* team = Roster_FindTeamById(ListedTeam(gs_teams.selectedRow)); team && team->shortName)
        Shell_DrawLayerText(layer, team->shortName.Get());
}
// L1 and R1 change the conference outside a tournament only, so their pictures are drawn under the
// same condition.
void TsShoulderButton(ShellLayer* layer) { CareerScreen_DrawOwnTextureIf(layer, !InTournament()); }

const ShellLayerCallBackEntry kTeamStatsLayers[] = {
    {"hnick", TsLogo},
    {"hteamlogobox", TsLogoBox},
    {"subtitle", TsSubtitle},
    {"confname", TsConference},
    {"teamname", TsTeamName},
    {"L1", TsShoulderButton},
    {"R1", TsShoulderButton},
    {nullptr, nullptr},
};

// Does not go through DrawCell, because the team format function takes neither a font nor a width.
void TsNameCell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[kCellText];
    if (ShSeasonTeamStats_FormatCell(text, kCellText, 0, row, column))
        ShellGrid_DrawCellText(grid, row, column, text, kCellColor);
}
void TsValueCell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[kCellText];
    if (ShSeasonTeamStats_FormatCell(text, kCellText, 1, row, column))
        ShellGrid_DrawCellText(grid, row, column, text, kCellColor);
}

// After a change of conference: the same column, both grids at the top, and
// the list in the kept order.
void TsChangeConference(int conference)
{
    TeamStatsState& s = gs_teams;
    // Read before the grids are set up again and put back afterwards, so the user stays on the
    // same category.
    const int column = CurrentColumn(s.grids[1]);
    // The order matters: the list gives the count, the grids take their rows from it, and the
    // ranking at the end reorders the finished list.
    ShSeasonTeamStats_BuildTeamList(conference);
    ShSeasonTeamStats_SetupGrids();
    if (s.grids[1])
        ShellGrid_SetCurrentColumn(s.grids[1], column);
    for (ShellGrid* g : s.grids)
        if (g)
            ShellGrid_SetCurrentRow(g, 0);
    // Moved to the top together with the grids, since the team name layer reads this copy.
    s.selectedRow = 0;
    ShSeasonTeamStats_RankTeams(s.sortCategory);
}

void TsEnter()
{
    TeamStatsState& s = gs_teams;
    // Until the list is built, the layer callbacks installed next find no team for any row.
    s.count = 0;
    Shell_SetLayerCallBacks(&g_ShSeasonTeamStatsScreen, kTeamStatsLayers);
    s.grids[0] = ShellGrid_FindOnLayer(&g_ShSeasonTeamStatsScreen, "grid1", "ShSeasonTeamStats");
    s.grids[1] = ShellGrid_FindOnLayer(&g_ShSeasonTeamStatsScreen, "grid2", "ShSeasonTeamStats");
    // In a tournament -1 is only a first value: ShSeasonTeamStats_BuildTeamList replaces it with
    // the first team's conference unless the national phase is on.
    s.conference = InTournament() ? -1 : ConferenceOf(FrontEnd_GetCurrentUserTeam());
    s.selectedRow = 0;
    ShSeasonTeamStats_BuildTeamList(s.conference);
    ShSeasonTeamStats_SetupGrids();
    ShSeasonTeamStats_RankTeams(0);
}

// Ranking conference 32 reordered the alphabetical list the other screens use.
void TsLeave() { FrontEnd_SortTeamsByName(); }

void TsInput(ShellObject* shell, int32_t controller)
{
    TeamStatsState& s = gs_teams;
    s.selectedRow = CurrentRow(s.grids[1]);
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    const bool tournament = InTournament();
    if ((pressed & (kRightStickLeft | kRightStickRight)) && !tournament) {
        // The right stick leads back to the conference of the user's team.
        TsChangeConference(ConferenceOf(FrontEnd_GetCurrentUserTeam()));
    } else if (pressed & kMenuPadCircle) {
        s.sortCategory = CurrentColumn(s.grids[1]);
        ShSeasonTeamStats_RankTeams(s.sortCategory);
    } else if ((repeat & (kMenuPadL1 | kMenuPadR1)) && !tournament) {
        // One position more than the conferences, for the list of all teams at 32. Going back is
        // done by adding 32 and taking the remainder by 33: from 0 it gives 32, and from 5 it
        // gives 37 % 33 = 4. Going on from 32 gives 0.
        const int positions = kSeasonStatsAllConferences + 1;
        const int step = (repeat & kMenuPadL1) ? positions - 1 : 1;
        // A negative conference counts as 0, which keeps the remainder from going negative.
        const int from = s.conference < 0 ? 0 : s.conference;
        TsChangeConference((from + step) % positions);
    } else if (pressed & kMenuPadTriangle) {
        s.sortCategory = 0;
        Shell_Back(shell);
    }
}

const ShellEventEntry kTeamStatsEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, TsEnter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_VOID, TsLeave},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, TsInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShSeasonPlayerStatsScreen = {kPlayerStatsEvents, Shell_DefaultScreenCallBack,
                                           SCREEN_SEASON_PLAYER_STATS};
ShellScreen g_ShLeadersScreen = {kLeadersEvents, Shell_DefaultScreenCallBack, SCREEN_LEADERS};
ShellScreen g_ShSeasonTeamStatsScreen = {kTeamStatsEvents, Shell_DefaultScreenCallBack, SCREEN_SEASON_TEAM_STATS};

// ---------------------------------------------------------------------------
// Screen 270

void ShSeasonPlayerStats_LoadTeam(int teamId)
{
    PlayerStatsState& s = gs_players;
    s.team = teamId;
    const TeamRecord* team = Roster_FindTeamById(teamId);
    // The roster count is capped at kRosterMaxRoster, and a team that is not found gives empty
    // grids.
    const int rows = team ? std::min<int>(team->rosterCount, kRosterMaxRoster) : 0;
    // Read before the set-up below touches the grid. On the first load of a visit the old column
    // is ignored.
    const int column = s.firstEntry ? 0 : CurrentColumn(s.grids[1]);
    if (s.grids[0])
        SetUpNameGrid(s.grids[0], PsNameCell, kPlayerNameHeaders, 1, rows);
    if (s.grids[1]) {
        SetUpValueGrid(s.grids[1], PsValueCell, SeasonStats_GetPlayerHeaders(), kSeasonStatsPlayerCategories, rows);
        ShellGrid_SetCurrentColumn(s.grids[1], column);
    }
    // Ranked by the column kept above, so that the order agrees with the category in the subtitle.
    SeasonStats_SortTeamPlayers(teamId, column);
    s.firstEntry = 0;
}

int ShSeasonPlayerStats_GetTeam() { return gs_players.team; }
int ShSeasonPlayerStats_GetConference() { return gs_players.conference; }
int ShSeasonPlayerStats_GetTourneyIndex() { return gs_players.tourneyIndex; }

int ShSeasonPlayerStats_FormatCell(char* out, int size, int grid, int row, int column, ZkFont* font, int width)
{
    if (!out || size <= 0)
        return 0;
    out[0] = 0;
    const TeamRecord* team = Roster_FindTeamById(gs_players.team);
    // The same bound as in ShSeasonPlayerStats_LoadTeam, so a row past the roster is never looked
    // up in the ranking.
    if (!team || row < 0 || row >= std::min<int>(team->rosterCount, kRosterMaxRoster))
        return 0;
    const PlayerRecord* player = RankedPlayer(row);
    // The name grid has a single column; for any other column nothing is drawn.
    if (grid == 0)
        return column == 0 ? FormatPlayerName(out, size, player, font, width) : 0;
    return FormatPlayerValue(out, size, player, column);
}

// ---------------------------------------------------------------------------
// Screen 275

int ShSeasonLeaders_GetSelectedRow() { return gs_leaders.selectedRow; }

int ShSeasonLeaders_FormatCell(char* out, int size, int grid, int row, int column, ZkFont* font, int width)
{
    if (!out || size <= 0)
        return 0;
    out[0] = 0;
    // Only the upper bound is checked here; RankedPlayer answers a negative row with null.
    if (row >= kSeasonStatsRankedSize)
        return 0;
    const PlayerRecord* player = RankedPlayer(row);
    if (!player)
        return 0;
    if (grid != 0)
        return FormatPlayerValue(out, size, player, column);
    if (column == 0)
        return FormatPlayerName(out, size, player, font, width);
    if (column != 1)
        return 0;
    const TeamRecord* team = Roster_FindPlayerTeam(player);
    if (!team || !team->name)
        return 0;
    // The team's full name is stored in wide characters and is narrowed into the caller's buffer,
    // within its size.
    Shell_WideToStringN(team->name.Get(), out, size);
    return out[0] != 0;
}

// ---------------------------------------------------------------------------
// Screen 280

int ShSeasonTeamStats_BuildTeamList(int conference)
{
    TeamStatsState& s = gs_teams;
    s.conference = conference;
    // Set before the mode is looked at, so a mode other than season or tournament ends with the
    // own array, a count of 0 and no rows.
    s.teams = gs_teamList;
    s.count = 0;
    switch (SeasonStats_GetMode()) {
    case SEASONSTATS_MODE_SEASON:
        // The list of all teams is the front end's own array, not a copy. Ranking reorders it,
        // which is why TsLeave sorts it by name again.
        if (conference == kSeasonStatsAllConferences) {
            s.teams = g_TeamsByName;
            s.count = kFrontEndSortedTeams;
            break;
        }
        for (int i = 0; i < Roster_GetTeamCount() && s.count < kFrontEndSortedTeams; ++i) {
            const TeamRecord* team = Roster_GetTeam(i);
            if (team && int(team->conference) == conference)
                gs_teamList[s.count++] = team->id;
        }
        break;
    case SEASONSTATS_MODE_TOURNAMENT:
        for (int i = 0; i < Tourney_GetTeamCount() && s.count < kFrontEndSortedTeams; ++i) {
            const int team = TourneyTeamAt(i);
            // The list ends at the first entry without a team, so tournament entries have to be
            // filled without gaps.
            if (team == kNoTeam)
                break;
            gs_teamList[s.count++] = team;
        }
        // The conference passed in gives way to what the field says: -1 in the national phase,
        // otherwise that of the first listed team.
        if (s.count > 0)
            s.conference = FrontEnd_GetCareerPhase() == kNationalPhase ? -1 : ConferenceOf(gs_teamList[0]);
        break;
    default:
        break;
    }
    return s.count;
}

void ShSeasonTeamStats_SetupGrids()
{
    TeamStatsState& s = gs_teams;
    if (s.grids[0])
        SetUpNameGrid(s.grids[0], TsNameCell, kTeamNameHeaders, 1, s.count);
    // Both grids take the same count, so a row means the same team in each.
    if (s.grids[1])
        SetUpValueGrid(s.grids[1], TsValueCell, SeasonStats_GetTeamHeaders(), kSeasonStatsTeamCategories, s.count);
}

void ShSeasonTeamStats_RankTeams(int category)
{
    TeamStatsState& s = gs_teams;
    if (s.count <= 0)
        return;
    // Large enough because ShSeasonTeamStats_BuildTeamList never lists more than
    // kFrontEndSortedTeams.
    SeasonStatsEntry entries[kFrontEndSortedTeams];
    const int mode = SeasonStats_GetMode();
    for (int i = 0; i < s.count; ++i) {
        int team = s.teams[i];
        float value = 0.0f;
        if (mode == SEASONSTATS_MODE_SEASON) {
            value = SeasonStats_GetTeamValue(Roster_FindTeamById(team), category);
        } else if (mode == SEASONSTATS_MODE_TOURNAMENT) {
            // Entries are taken by position, while an earlier ranking may have reordered the list.
            // The team id is therefore taken from the entry as well, which keeps each value with
            // its own team.
            const TourneyTeamEntry* entry = Tourney_GetTeamEntry(i);
            if (entry && entry->team >= 0)
                team = entry->team;
            value = SeasonStats_GetTourneyTeamValue(category, entry);
        }
        entries[i] = {uint16_t(team), value};
    }
    SeasonStats_SortEntries(entries, s.count);
    // Only the ids are written back; the cells work out their values again when they are drawn.
    for (int i = 0; i < s.count; ++i)
        s.teams[i] = entries[i].id;
}

float ShSeasonTeamStats_GetValue(int row, int category)
{
    const TeamRecord* team = Roster_FindTeamById(ListedTeam(row));
    // -1 stands for no value: a row without a team, a team without an entry, or another mode.
    if (!team)
        return -1.0f;
    switch (SeasonStats_GetMode()) {
    case SEASONSTATS_MODE_SEASON: return SeasonStats_GetTeamValue(team, category);
    case SEASONSTATS_MODE_TOURNAMENT: {
        // Looked up by id, not by row, because after a ranking the rows no longer follow the order
        // of the entries.
        const TourneyTeamEntry* entry = Tourney_FindTeamEntry(team->id);
        return entry ? SeasonStats_GetTourneyTeamValue(category, entry) : -1.0f;
    }
    default: return -1.0f;
    }
}

int ShSeasonTeamStats_GetConference() { return gs_teams.conference; }
int ShSeasonTeamStats_GetTeamCount() { return gs_teams.count; }
int ShSeasonTeamStats_GetListedTeam(int row) { return ListedTeam(row); }
int ShSeasonTeamStats_GetSortCategory() { return gs_teams.sortCategory; }

int ShSeasonTeamStats_FormatCell(char* out, int size, int grid, int row, int column)
{
    if (!out || size <= 0)
        return 0;
    // Emptied first, so that a return of 0 from here on leaves an empty string in the buffer.
    out[0] = 0;
    const TeamRecord* team = Roster_FindTeamById(ListedTeam(row));
    if (!team)
        return 0;
    if (grid == 0) {
        if (column != 0 || !team->shortName)
            return 0;
        ZkString_PrintfMax(out, size, "%s", team->shortName.Get());
        return out[0] != 0;
    }
    if (SeasonStats_GetTeamFormat(column) < 0)
        return 0;
    // Without this check a listed team that has no entry would have the -1 of
    // ShSeasonTeamStats_GetValue printed as if it were a statistic.
    if (SeasonStats_GetMode() == SEASONSTATS_MODE_TOURNAMENT && !Tourney_FindTeamEntry(team->id))
        return 0;
    SeasonStats_FormatValue(out, size, SeasonStats_GetTeamFormat(column), ShSeasonTeamStats_GetValue(row, column));
    return out[0] != 0;
}
