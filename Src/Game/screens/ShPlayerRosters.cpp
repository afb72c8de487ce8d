// The player rosters screen and the ratings editor.
//
// The rosters screen shows a team's roster (lineup first) over the list of
// players that may take the slot under the cursor: the unplaced created
// players, or, on a slot a created player already holds, the player he
// replaced. CROSS marks the slot, CROSS again picks the candidate and asks.
//
// The ratings editor lists a team's 12 roster rows with every rating; CROSS
// on a rating column starts editing it, left and right step it, paid for
// out of the team's rating points; CIRCLE renames the player.
#include "Game/screens/ShPlayerRosters.h"

#include "Game/audio/Music.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterCreated.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/RosterRatings.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShRosterMenu.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellTable.h"
#include "Game/shell/ShellUtil.h"

// The row number is also the index into a player's ratings array, so reordering rows would put
// names and limits on the wrong ratings. The two numbers are the lowest and highest value the
// editor steps to. Both screens put lead columns in front: "Sh3Pt" is row 2 here, column 5 on the
// rosters screen and column 4 in the editor.
const RatingColumn g_RatingColumns[kRatingColumnCount] = {
    {"ShCl", "Shot Close", 60, 95},
    {"ShMed", "Shot Medium", 40, 95},
    {"Sh3Pt", "Shot Three Point", 5, 45},
    {"ShFT", "Shot Free Throw", 40, 95},
    {"ShLy", "Shot Layup", 0, 95},
    {"ShDnk", "Shot Dunk", 5, 95},
    {"DnkRng", "Dunk Range", 10, 15},
    {"DnkSt", "Dunk Standing", 0, 95},
    {"HndBl", "Handle Ball", 50, 95},
    {"Ps", "Pass", 5, 95},
    {"OffCl", "Offense Clutch", 0, 20},
    {"Sh/Ps", "Shoot or Pass", 50, 95},
    {"LwPst", "Low Post", 50, 95},
    {"LwPstDef", "Low Post Defense", 50, 95},
    {"Def", "Defense", 35, 95},
    {"Blk", "Block", 35, 95},
    {"Stl", "Steal", 10, 95},
    {"DefCl", "Defense Clutch", 0, 20},
    {"RebOff", "Rebound Offense", 45, 95},
    {"RebDef", "Rebound Defense", 50, 95},
    {"Spd", "Speed", 40, 95},
    {"St", "Stamina", 65, 95},
    {"Emt", "Emotion", 0, 15},
    {"Dur", "Durability", 50, 95},
    {"Foul", "Fouling", 40, 95},
    {"DefAwr", "Defense Awareness", 40, 95},
};

namespace {

constexpr uint32_t kCellColor = 0x80d2d2d2u;
constexpr uint32_t kMarkedColor = 0x8000d2d2u;
// A name's texts are cut to 64 characters before they are fitted.
constexpr int kNameBytes = 65;
constexpr int kCellText = 32;
constexpr int kSubtitleText = 64;
constexpr int kSoundConfirm = 6;
constexpr uint32_t kPadLeft = kShellButtonLeft, kPadRight = kShellButtonRight;

// ---------------------------------------------------------------------------
// Shared by both screens

// The record's names, narrowed.
void NarrowNames(const PlayerRecord* p, char* first, char* last)
{
    // The record must not be null, though either name in it may be. Both buffers must hold
    // kNameBytes characters.
    Shell_WideToStringN(p->firstName ? p->firstName.Get() : nullptr, first, kNameBytes);
    Shell_WideToStringN(p->lastName ? p->lastName.Get() : nullptr, last, kNameBytes);
}

void DrawFittedName(ShellGrid* grid, int32_t row, int32_t column, const PlayerRecord* p)
{
    char first[kNameBytes];
    char last[kNameBytes];
    // Room for two names of 64 characters, a space and the terminator, which is 130 of the 131
    // bytes.
    char text[2 * kNameBytes + 1];
    NarrowNames(p, first, last);
    Shell_FitNameToWidth(text, int32_t(sizeof text), first, last, grid->cellFont,
                         ShellGrid_GetColumnWidth(grid, column));
    ShellGrid_DrawCellText(grid, row, column, text, kCellColor);
}

void FormatRating(char* out, int size, const PlayerRecord* p, int rating)
{
    // The rating is an index into the record's array, not a grid column; callers take their lead
    // columns off first.
    ZkString_PrintfMax(out, size, "%d", int(p->ratings[rating]));
}

void FormatOverall(char* out, int size, const PlayerRecord* p)
{
    // The conversion to int drops the fraction, so an overall of 0.875 shows as 87.
    ZkString_PrintfMax(out, size, "%d", int(Player_GetOverallRating(p) * 100.0f));
}

// The text in capitals (empty for none), cut to the buffer.
void CopyUpper(const char* text, char* out, int size)
{
    // The size must be at least 1, since the terminator is written even for a null text. Only a to
    // z are changed; other characters pass through as they are.
    int i = 0;
    for (; text && i < size - 1 && text[i]; ++i)
        out[i] = text[i] >= 'a' && text[i] <= 'z' ? char(text[i] - 'a' + 'A') : text[i];
    out[i] = 0;
}

void DrawUpper(ShellLayer* layer, const char* text)
{
    if (!text)
        return;
    char out[kSubtitleText];
    CopyUpper(text, out, kSubtitleText);
    Shell_DrawLayerText(layer, out);
}

// The screen's colour eases towards the team's, and the strip takes it.
void BlendTowardsTeam(ShellScreen* screen, int team)
{
    // Runs on every update, each time moving the colour a step. The colour is read back after the
    // blend so that the strip and background take the in-between shade instead of jumping to the
    // team's.
    Shell_BlendScreenColor(screen, FrontEnd_GetTeamColorA(team, 255));
    const uint32_t color = Shell_GetScreenColor(screen);
    Shell_SetProfileColor(color);
    Shell_SetBackgroundColor(color);
}

// The grid of the layer; *stop set when the layer exists without a grid.
ShellGrid* FindGrid(ShellScreen* screen, const char* name, const char* module, bool* stop)
{
    return ShellGrid_FindOnLayer(screen, name, module, stop);
}

// ---------------------------------------------------------------------------
// The player rosters screen

const char* const kRosterNameHeaders[] = {"", "NAME", nullptr};
const char* const kRosterLeadHeaders[3] = {"Position", "Status", "Rate"};
const char* const kRosterLeadLongNames[3] = {"Natural Position", "Current Position", "Overall Rating"};
const char* const kLineupPlaces[kRosterLineupSize] = {"PG", "SG", "SF", "PF", "C"};
constexpr int kRosterLead = 3;
constexpr int kNameMarkerWidth = 25;
constexpr int kNameColumnWidth = 190;
constexpr float kNameGridRight = 189.0f;
constexpr float kRatingGridLeft = 200.0f;
constexpr int kRateColumnWidth = 70;

// The rosters screen works in two phases: in phase 0 the cursor picks a roster slot, in phase 1 a
// candidate for it. The rows kept here are indices into the two lists below, so they lose their
// meaning when a list is rebuilt for another team or slot.
struct RostersState {
    int conference;
    int team;
    // Always set together with the team index by SetTeam. Null when there is no home team, and the
    // roster then counts as empty.
    TeamRecord* record;
    // The roster row marked by the first CROSS, an index into order, or -1 while none is marked.
    int markedRow;
    // The candidate row taken by the second CROSS, an index into candidates, or -1.
    int chosenRow;
    int candidateCount;
    int phase;
    // Player ids in display order. Ids are kept instead of pointers, so each use looks the player
    // up in the team again.
    uint16_t order[kPlayerRostersListSize];
    int orderCount;
    // 0 and 1 are the names and ratings of the roster, 2 and 3 those of the candidates. An entry
    // is null when the layout lacks that grid, so each use checks it.
    ShellGrid* grids[4];
    int createdCount;
    const PlayerRecord* candidates[kPlayerRostersListSize];
    // Parallel to candidates: 1 for a created player, 0 for the original player that a created one
    // replaced. It picks the wording of the question.
    int candidateCreated[kPlayerRostersListSize];
};
RostersState gs_rosters = {};
// One entry more than there are columns, for the null that ends the list.
const char* gs_rosterRatingHeaders[kPlayerRostersColumns + 1] = {};
// One buffer for every call of ShPlayerRosters_GetSubtitle, so a returned text is overwritten by
// the next call.
char gs_subtitle[kSubtitleText] = {};

void FillRosterHeaders()
{
    for (int c = 0; c < kPlayerRostersColumns; ++c)
        gs_rosterRatingHeaders[c] = c < kRosterLead ? kRosterLeadHeaders[c] : g_RatingColumns[c - kRosterLead].header;
    gs_rosterRatingHeaders[kPlayerRostersColumns] = nullptr;
}

int RosterCount(const TeamRecord* team)
{
    if (!team)
        return 0;
    // The stored count is capped, so loops that run up to it stay inside the roster array.
    return team->rosterCount < kRosterMaxRoster ? int(team->rosterCount) : kRosterMaxRoster;
}

// Lineup first, then the rest of the roster list in its order.
void BuildRosterOrder()
{
    RostersState& s = gs_rosters;
    for (uint16_t& id : s.order)
        id = 0;
    s.orderCount = 0;
    const TeamRecord* team = s.record;
    if (!team)
        return;
    // The five lineup ids are entered unchecked, which keeps rows 0 to 4 lined up with the places
    // PG to C that the status column shows for them.
    for (int i = 0; i < kRosterLineupSize; ++i)
        s.order[s.orderCount++] = team->lineups[0][i];
    for (int i = 0; i < RosterCount(team) && s.orderCount < kPlayerRostersListSize; ++i) {
        const PlayerRecord* p = team->roster[i].Get();
        if (!p)
            continue;
        // Lineup players are left out here so that none is listed twice. With roster ids 10 to 16
        // and the lineup 12, 10, 11, 14, 13, the order becomes 12, 10, 11, 14, 13, 15, 16.
        bool lineup = false;
        for (int k = 0; k < kRosterLineupSize; ++k)
            lineup = lineup || team->lineups[0][k] == p->id;
        if (!lineup)
            s.order[s.orderCount++] = p->id;
    }
}

PlayerRecord* RosterPlayer(int row)
{
    const RostersState& s = gs_rosters;
    if (!s.record || row < 0 || row >= s.orderCount)
        return nullptr;
    // May still be null for a valid row, when the team has no player with the listed id.
    return Team_FindPlayerById(s.record, s.order[row]);
}

void SetCandidateRows(int count)
{
    // Names and ratings are two grids that show one list, so their row counts must change
    // together.
    for (int g = 2; g < 4; ++g)
        if (gs_rosters.grids[g])
            ShellGrid_SetNumRows(gs_rosters.grids[g], count);
}

// Rebuilds the lower list for the roster row under the cursor. It has to run again whenever that
// row, the team or the placement of created players changes, and it sizes the candidate grids to
// the result.
void BuildCandidates()
{
    RostersState& s = gs_rosters;
    s.candidateCount = 0;
    if (!s.grids[0])
        return;
    const PlayerRecord* p = RosterPlayer(ShellGrid_GetCurrentRow(s.grids[0]));
    // A slot held by a created player offers a single candidate, the player he replaced. Another
    // created player can go there only after that one has been put back.
    if (const PlayerRecord* saved = p ? FrontEnd_GetReplacedPlayer(p) : nullptr) {
        s.candidates[0] = saved;
        s.candidateCreated[0] = 0;
        s.candidateCount = 1;
    } else if (p) {
        // The index runs over the created players up to the first null, while the count grows only
        // for those not yet placed. With players 0, 1 and 2 of whom 1 is placed, the list holds 0
        // and 2.
        for (int i = 0; s.candidateCount < kPlayerRostersListSize; ++i) {
            const PlayerRecord* created = Roster_GetCreatedPlayer(i);
            if (!created)
                break;
            if (FrontEnd_IsCreatedPlayerPlaced(created))
                continue;
            s.candidates[s.candidateCount] = created;
            s.candidateCreated[s.candidateCount++] = 1;
        }
    }
    SetCandidateRows(s.candidateCount);
}

const PlayerRecord* Candidate(int i)
{
    return i >= 0 && i < gs_rosters.candidateCount ? gs_rosters.candidates[i] : nullptr;
}

void ActivatePanel(int roster)
{
    // Makes one pair active and the other inactive: with roster 1, grids 0 and 1 are on and 2 and
    // 3 off; with 0 it is the reverse.
    for (int g = 0; g < 4; ++g)
        if (gs_rosters.grids[g])
            ShellGrid_SetActive(gs_rosters.grids[g], (g < 2) == (roster != 0));
}

void ResetPhase()
{
    // Back to picking a slot: both marks are dropped and the roster pair becomes active again. The
    // candidate list is left alone.
    gs_rosters.markedRow = -1;
    gs_rosters.chosenRow = -1;
    gs_rosters.phase = 0;
    ActivatePanel(1);
}

void RosterNameCell(ShellGrid* grid, int32_t row, int32_t column)
{
    if (row >= RosterCount(gs_rosters.record))
        return;
    if (column == 0) {
        // Every filled row shows the arrow; the marked one differs only in colour.
        ShellGrid_DrawCellText(grid, row, column, ">", row == gs_rosters.markedRow ? kMarkedColor : kCellColor);
    } else if (const PlayerRecord* p = RosterPlayer(row)) {
        DrawFittedName(grid, row, column, p);
    }
}

void CandidateNameCell(ShellGrid* grid, int32_t row, int32_t column)
{
    if (row >= gs_rosters.candidateCount)
        return;
    if (column == 0) {
        ShellGrid_DrawCellText(grid, row, column, ">", row == gs_rosters.chosenRow ? kMarkedColor : kCellColor);
        return;
    }
    const PlayerRecord* c = Candidate(row);
    if (!c)
        return;
    char first[kNameBytes];
    char last[kNameBytes];
    char text[2 * kNameBytes + 1];
    NarrowNames(c, first, last);
    // Joined with a space and drawn as it is, without the fitting to the column width that roster
    // names get.
    ZkString_PrintfMax(text, int(sizeof text), "%s %s", first, last);
    ShellGrid_DrawCellText(grid, row, column, text, kCellColor);
}

void RosterRatingCell(ShellGrid* grid, int32_t row, int32_t column)
{
    if (row >= RosterCount(gs_rosters.record))
        return;
    char text[kCellText];
    // The row goes along because the status column derives the lineup place from it.
    ShPlayerRosters_FormatRatingCell(text, kCellText, RosterPlayer(row), column, row);
    ShellGrid_DrawCellText(grid, row, column, text, kCellColor);
}

void CandidateRatingCell(ShellGrid* grid, int32_t row, int32_t column)
{
    if (row >= gs_rosters.candidateCount)
        return;
    char text[kCellText];
    // Candidates have no place in the team yet; -1 makes their status read "NA".
    ShPlayerRosters_FormatRatingCell(text, kCellText, Candidate(row), column, -1);
    ShellGrid_DrawCellText(grid, row, column, text, kCellColor);
}

void RostersLogoBox(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, gs_rosters.team); }
void RostersLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, gs_rosters.team); }
void RostersTeamName(ShellLayer* layer) { FrontEnd_DrawTeamName(layer, gs_rosters.team, 0, 0); }
void RostersConference(ShellLayer* layer) { FrontEnd_DrawConferenceName(layer, gs_rosters.conference, 0); }
void RostersSubtitle(ShellLayer* layer)
{
    const char* text = ShPlayerRosters_GetSubtitle();
    if (text[0])
        Shell_DrawLayerText(layer, text);
}

const ShellLayerCallBackEntry kRostersLayers[] = {
    {"hteamlogobox", RostersLogoBox}, {"hnick", RostersLogo},          {"teamname", RostersTeamName},
    {"confname", RostersConference},  {"subtitle", RostersSubtitle},   {nullptr, nullptr},
};

// A name grid and its rating grid; false when a layer has no grid, which
// ends the set-up.
bool SetUpRosterPair(int first, const char* nameLayer, const char* ratingLayer, int rows, ShellGridCellFn names,
                     ShellGridCellFn ratings)
{
    // Fills grids[first] and grids[first + 1], so first is 0 for the roster and 2 for the
    // candidates. A missing layer merely leaves its entry null and the set-up goes on; a layer
    // without a grid stops it.
    ShellScreen* screen = &g_ShPlayerRostersScreen;
    bool stop = false;
    // The name grids' warning names the module it was first written for.
    ShellGrid* g = FindGrid(screen, nameLayer, "ShTeamSchedule", &stop);
    gs_rosters.grids[first] = g;
    if (stop)
        return false;
    if (g) {
        ShellGrid_Init(g);
        ShellGrid_SetActive(g, 1);
        ShellGrid_SetCellCallBack(g, names);
        ShellGrid_SetColumnHeaders(g, kRosterNameHeaders);
        ShellGrid_SetColumnSelect(g, 0);
        ShellGrid_ShowScrollBars(g, 0);
        ShellGrid_SetNumColumns(g, 2);
        ShellGrid_SetNumRows(g, rows);
        ShellGrid_SetColumnWidth(g, 0, kNameMarkerWidth);
        ShellGrid_SetColumnJustify(g, 0, 3);
        ShellGrid_SetColumnWidth(g, 1, kNameColumnWidth);
        ShellGrid_SetColumnJustify(g, 1, 1);
        // The layer lookup needs no check, as the grid was just found on this very layer. The same
        // goes for the rating layer below.
        Shell_FindLayer(screen, nameLayer)->bottomRight[0] = kNameGridRight;
        ShellGrid_Refresh(g);
    }
    g = FindGrid(screen, ratingLayer, "ShPlayerRosters", &stop);
    gs_rosters.grids[first + 1] = g;
    if (stop)
        return false;
    if (g) {
        ShellGrid_Init(g);
        ShellGrid_SetActive(g, 1);
        ShellGrid_SetCellCallBack(g, ratings);
        ShellGrid_SetColumnHeaders(g, gs_rosterRatingHeaders);
        ShellGrid_SetNumColumns(g, kPlayerRostersColumns);
        ShellGrid_SetNumRows(g, rows);
        ShellGrid_SetColumnWidth(g, 2, kRateColumnWidth);
        Shell_FindLayer(screen, ratingLayer)->topLeft[0] = kRatingGridLeft;
        ShellGrid_Refresh(g);
    }
    return true;
}

void SetTeam(int team)
{
    gs_rosters.team = team;
    gs_rosters.record = Roster_GetTeam(team);
}

void RostersEnter(ShellObject* shell)
{
    // Nothing survives from the last visit: marks, lists and grid pointers all start empty.
    gs_rosters = RostersState{};
    if (TeamRecord* home = Settings_GetHomeTeam()) {
        SetTeam(Roster_GetTeamIndex(home));
        gs_rosters.conference = home->conference;
    }
    gs_rosters.createdCount = Roster_CountCreatedPlayers();
    // Without created players there is nothing to place, so the screen leaves again before a grid
    // or layer callback is set up.
    if (gs_rosters.createdCount == 0) {
        Shell_Back(shell);
        return;
    }
    // The header list has to be filled before the grids are given it below.
    FillRosterHeaders();
    Shell_SetLayerCallBacks(&g_ShPlayerRostersScreen, kRostersLayers);
    BuildRosterOrder();
    gs_rosters.markedRow = gs_rosters.chosenRow = -1;
    gs_rosters.phase = 0;
    const int rosterRows = RosterCount(gs_rosters.record);
    // When the set-up stops here or below, BuildCandidates does not run. The candidate count then
    // stays 0, and CROSS does nothing.
    if (!SetUpRosterPair(0, "grid1", "grid2", rosterRows, RosterNameCell, RosterRatingCell))
        return;
    // Sized first for the created players not yet placed: 5 created with 2 placed give 3 rows.
    // BuildCandidates below then fits the count to the slot under the cursor.
    if (!SetUpRosterPair(2, "grid3", "grid4", gs_rosters.createdCount - FrontEnd_GetPlacementCount(),
                         CandidateNameCell, CandidateRatingCell))
        return;
    // The set-up activated all four grids; the candidate pair is turned off so that the screen
    // starts on the roster.
    for (int g = 2; g < 4; ++g)
        if (gs_rosters.grids[g])
            ShellGrid_SetActive(gs_rosters.grids[g], 0);
    BuildCandidates();
}

// Another team: everything from phase 0, the grids sized to its roster so
// that no player of a longer roster is hidden.
void ShowTeam(int team)
{
    Shell_SetScreenFadeTime(&g_ShPlayerRostersScreen, 0.0f);
    SetTeam(team);
    // A mark made before the switch is a row of the old team's list, so it must not carry over.
    // Switching is possible in phase 1 too, which makes this step necessary.
    ResetPhase();
    BuildRosterOrder();
    for (int g = 0; g < 2; ++g)
        if (gs_rosters.grids[g])
            ShellGrid_SetNumRows(gs_rosters.grids[g], RosterCount(gs_rosters.record));
    // Comes last, because it looks up the cursor's row in the new team's order.
    BuildCandidates();
}

int Confirm(int controller)
{
    const PlayerRecord* p = RosterPlayer(gs_rosters.markedRow);
    const PlayerRecord* c = Candidate(gs_rosters.chosenRow);
    // Without a marked player or a chosen candidate no question appears, and the caller treats
    // this like a "no".
    if (!p || !c)
        return 0;
    // Missing names become empty strings, so the question is always printed from valid pointers.
    const ZkWChar* pf = p->firstName ? p->firstName.Get() : u"";
    const ZkWChar* pl = p->lastName ? p->lastName.Get() : u"";
    const ZkWChar* cf = c->firstName ? c->firstName.Get() : u"";
    const ZkWChar* cl = c->lastName ? c->lastName.Get() : u"";
    ZkWChar question[kShellMessageLength];
    // Both wordings name the player in the slot first and the candidate second, so one argument
    // order serves the two.
    ZkWString_PrintfMax(question, kShellMessageLength,
                        gs_rosters.candidateCreated[gs_rosters.chosenRow]
                            ? u"Please confirm you wish to replace %s %s with your created player %s %s?"
                            : u"Please confirm you wish to replace your created player %s %s with %s %s?",
                        pf, pl, cf, cl);
    return Shell_RunMessageBox(&g_DialogLayoutWide, question, g_DialogButtonsNoYes, nullptr, 0, 0, controller,
                               0.0f) == DIALOG_RESULT_YES;
}

// The upper bound is excluded: the created ids are kRosterCreatedCount values starting at
// kRosterCreatedFirstId.
bool IsCreatedId(int id) { return id >= kRosterCreatedFirstId && id < kRosterCreatedFirstId + kRosterCreatedCount; }

// Carries out the confirmed exchange and answers whether it happened. On success the screen is
// back in phase 0; on failure the phase and marks stay as they were, so the user remains among the
// candidates.
bool Swap()
{
    RostersState& s = gs_rosters;
    PlayerRecord* p = RosterPlayer(s.markedRow);
    const PlayerRecord* c = Candidate(s.chosenRow);
    // A slot held by a created player first gets its original player back. If the candidate is
    // that original, the exchange is complete; a created candidate goes on to be placed below.
    if (p && FrontEnd_GetCreatedPlayerInSlot(p)) {
        FrontEnd_RestoreReplacedPlayer(p);
        if (c && !IsCreatedId(c->id)) {
            BuildCandidates();
            ResetPhase();
            return true;
        }
    }
    if (!p || !c)
        return false;
    // The list holds the created player's own record: the roster block's.
    const bool placed = FrontEnd_PlaceCreatedPlayer(s.team, p, Roster_FindPlayerById(c->id)) != 0;
    if (placed) {
        // Fewer unplaced players remain after a placement. The BuildCandidates call below sets the
        // rows once more, for the slot the cursor is on.
        SetCandidateRows(s.createdCount - FrontEnd_GetPlacementCount());
        ResetPhase();
        s.createdCount = Roster_CountCreatedPlayers();
    }
    // Runs after a refused placement too, so the list matches the slot even if a player was
    // restored above.
    BuildCandidates();
    return placed;
}

void RostersInput(ShellObject* shell, int32_t controller)
{
    RostersState& s = gs_rosters;
    // CROSS and TRIANGLE react to fresh presses only; the cursor and the team buttons also repeat
    // while held.
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    if (repeat & (kMenuPadAnyUp | kMenuPadAnyDown)) {
        // In phase 1 the list belongs to the marked slot and has to stay put while the user moves
        // through it.
        if (s.phase == 0)
            BuildCandidates();
    } else if (repeat & (kMenuPadL1 | kMenuPadR1 | kMenuPadL2 | kMenuPadR2)) {
        int team = s.team;
        // One change per frame, with L1 winning over R1, L2 and R2. The conference calls also
        // update the conference through the pointer and answer the team to show.
        if (repeat & kMenuPadL1)
            FrontEnd_PrevTeam(&team, s.conference);
        else if (repeat & kMenuPadR1)
            FrontEnd_NextTeam(&team, s.conference);
        else if (repeat & kMenuPadL2)
            team = FrontEnd_PrevConference(&s.conference);
        else
            team = FrontEnd_NextConference(&s.conference);
        ShowTeam(team);
    } else if ((pressed & kMenuPadCross) && s.candidateCount != 0) {
        if (s.phase == 0) {
            // Without a grid the mark is -1, for which RosterPlayer answers null, so Confirm later
            // refuses.
            s.markedRow = s.grids[0] ? ShellGrid_GetCurrentRow(s.grids[0]) : -1;
            s.phase = 1;
            ActivatePanel(0);
        } else {
            s.chosenRow = s.grids[2] ? ShellGrid_GetCurrentRow(s.grids[2]) : -1;
            // Three outcomes: a "no" returns to picking a slot, a completed exchange plays the
            // sound and shows the roster, and a refused one keeps the candidates active for
            // another try.
            if (!Confirm(controller)) {
                ResetPhase();
            } else if (Swap()) {
                Snd_PlayMenuSound(kSoundConfirm);
                ActivatePanel(1);
            } else {
                ActivatePanel(0);
            }
        }
    } else if (pressed & kMenuPadTriangle) {
        // The first TRIANGLE only takes the mark back; leaving the screen takes another one from
        // phase 0.
        if (s.phase == 1)
            ResetPhase();
        else
            Shell_Back(shell);
    }
}

void RostersUpdate(ShellObject*) { BlendTowardsTeam(&g_ShPlayerRostersScreen, gs_rosters.team); }

const ShellEventEntry kRostersEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, RostersEnter},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, RostersUpdate},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, RostersInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// ---------------------------------------------------------------------------
// The ratings editor

const char* const kEditorNameHeaders[] = {"NAME", nullptr};
const char* const kEditorLeadHeaders[kRatingsEditorFirstRating] = {"P", "Rate"};
const char* const kEditorLeadLongNames[kRatingsEditorFirstRating] = {"Position", "Overall Rating"};
constexpr int kEditorPositionWidth = 40;
constexpr int kEditorRateWidth = 70;
constexpr float kTeamNameMaxWidth = 303.0f;

// The editor keeps a team index and looks the record up at each use. Grid 0 holds the names and
// grid 1 the ratings of the same rows.
struct EditorState {
    int team;
    int conference;
    ShellGrid* grids[2];
    int editing;
    // The grid column on which editing began, lead columns included. It keeps its value after
    // editing ends, so it counts only while editing is set.
    int editColumn;
};
EditorState gs_editor = {0, 0, {nullptr, nullptr}, 0, -1};
const char* gs_editorHeaders[kRatingsEditorColumns + 1] = {};

void FillEditorHeaders()
{
    // Two lead columns come first, so column 2 takes row 0 of the rating table.
    for (int c = 0; c < kRatingsEditorColumns; ++c)
        gs_editorHeaders[c] = c < kRatingsEditorFirstRating ? kEditorLeadHeaders[c]
                                                             : g_RatingColumns[c - kRatingsEditorFirstRating].header;
    gs_editorHeaders[kRatingsEditorColumns] = nullptr;
}

PlayerRecord* EditorRowPlayer(int row)
{
    const TeamRecord* team = Roster_GetTeam(gs_editor.team);
    // The grid has a fixed number of rows, so those past the end of a shorter roster give null and
    // are drawn blank. Rows follow the roster list itself, not the lineup-first order of the
    // rosters screen.
    if (!team || row < 0 || row >= kRatingsEditorRows || row >= RosterCount(team))
        return nullptr;
    return team->roster[row].Get();
}

// In this mode teams can be browsed, but CROSS, START and CIRCLE do nothing.
int IsReadOnlyMode() { return FrontEnd_GetGameMode() == kFrontEndModeLegacyB; }

void EditorNameCell(ShellGrid* grid, int32_t row, int32_t column)
{
    if (const PlayerRecord* p = EditorRowPlayer(row))
        DrawFittedName(grid, row, column, p);
}

void EditorRatingCell(ShellGrid* grid, int32_t row, int32_t column)
{
    const PlayerRecord* p = EditorRowPlayer(row);
    if (!p)
        return;
    char text[kCellText];
    ShRatingsEditor_FormatCell(text, kCellText, p, column);
    ShellGrid_DrawCellText(grid, row, column, text, kCellColor);
}

// Turns a function that draws a player into a layer callback. The callback table holds plain
// function pointers, so the function is bound as a template argument. Nothing is drawn when the
// cursor's row has no player.
template <void (*Draw)(ShellLayer*, const PlayerRecord*)>
void PlayerLayer(ShellLayer* layer)
{
    if (const PlayerRecord* p = ShRatingsEditor_GetCurrentPlayer())
        Draw(layer, p);
}

void DrawPortrait(ShellLayer* layer, const PlayerRecord* p) { FrontEnd_SetLayerPortraitById(layer, p->id); }
void DrawJerseyNumber(ShellLayer* layer, const PlayerRecord* p) { FrontEnd_DrawJersey(layer, p, 0); }

void EditorLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, gs_editor.team); }
void EditorLogoBox(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, gs_editor.team); }
void EditorCrest(ShellLayer* layer) { FrontEnd_SetLayerTeamCrest(layer, gs_editor.team); }
void EditorConference(ShellLayer* layer) { FrontEnd_DrawConferenceName(layer, gs_editor.conference, 0); }

// The first name field while it fits the header, else the other one.
void EditorTeamName(ShellLayer* layer)
{
    const TeamRecord* team = Roster_GetTeam(gs_editor.team);
    if (!team)
        return;
    const ZkWChar* first = team->name2 ? team->name2.Get() : u"";
    // The width has to be below the limit; a name of exactly 303 counts as too wide.
    const bool fits = ShellTable_TextWidth(layer->font, first) < kTeamNameMaxWidth;
    FrontEnd_DrawTeamName(layer, gs_editor.team, fits ? 1 : 0, 0);
}

void EditorSubtitle(ShellLayer* layer)
{
    const int column = gs_editor.grids[1] ? ShellGrid_GetCurrentColumn(gs_editor.grids[1]) : -1;
    if (column < 0)
        return;
    // Spells out the header under the cursor: column 1 gives "OVERALL RATING" and column 4 "SHOT
    // THREE POINT". A column past the table gives null, which draws nothing.
    DrawUpper(layer, column < kRatingsEditorFirstRating
                         ? kEditorLeadLongNames[column]
                         : column < kRatingsEditorColumns ? g_RatingColumns[column - kRatingsEditorFirstRating].longName
                                                          : nullptr);
}

void EditorPoints(ShellLayer* layer)
{
    // The number and its "POINTS LEFT" label use the same test, so they appear and vanish
    // together.
    if (!ShRatingsEditor_ShowsPoints())
        return;
    char text[kCellText];
    ZkString_PrintfMax(text, kCellText, "%d", ShRatingsEditor_GetShownPoints());
    Shell_DrawLayerText(layer, text);
}

void EditorPointsLeft(ShellLayer* layer)
{
    if (ShRatingsEditor_ShowsPoints())
        Shell_DrawLayerText(layer, "POINTS LEFT");
}

const ShellLayerCallBackEntry kEditorLayers[] = {
    {"portrait", PlayerLayer<DrawPortrait>},
    {"yrselg", PlayerLayer<FrontEnd_DrawClassYear>},
    {"weight", PlayerLayer<FrontEnd_DrawWeight>},
    {"height", PlayerLayer<FrontEnd_DrawHeight>},
    {"playername", PlayerLayer<FrontEnd_DrawPlayerName>},
    {"position", PlayerLayer<FrontEnd_DrawPosition>},
    {"playernumber", PlayerLayer<DrawJerseyNumber>},
    {"hnick", EditorLogo},
    {"hteamlogobox", EditorLogoBox},
    {"recruitLogo", EditorCrest},
    {"teamname", EditorTeamName},
    {"confname", EditorConference},
    {"subtitle", EditorSubtitle},
    {"points", EditorPoints},
    {"pointsleft", EditorPointsLeft},
    {nullptr, nullptr},
};

void SetUpEditorGrids()
{
    ShellScreen* screen = &g_ShRatingsEditorScreen;
    bool stop = false;
    // Cleared first, because a stop at the first grid returns before the second entry is assigned;
    // a pointer from an earlier visit would remain there otherwise.
    gs_editor.grids[0] = gs_editor.grids[1] = nullptr;
    ShellGrid* g = FindGrid(screen, "grid1", "ShPlayerRosters", &stop);
    gs_editor.grids[0] = g;
    if (stop)
        return;
    if (g) {
        ShellGrid_Init(g);
        ShellGrid_SetActive(g, 1);
        ShellGrid_SetCellCallBack(g, EditorNameCell);
        ShellGrid_SetColumnHeaders(g, kEditorNameHeaders);
        ShellGrid_SetColumnSelect(g, 0);
        ShellGrid_ShowScrollBars(g, 0);
        ShellGrid_SetNumColumns(g, 1);
        // The same row count for every team, so switching teams needs no resizing here.
        ShellGrid_SetNumRows(g, kRatingsEditorRows);
        ShellGrid_Refresh(g);
    }
    g = FindGrid(screen, "grid2", "ShPlayerRosters", &stop);
    gs_editor.grids[1] = g;
    if (stop || !g)
        return;
    ShellGrid_Init(g);
    ShellGrid_SetActive(g, 1);
    ShellGrid_SetCellCallBack(g, EditorRatingCell);
    ShellGrid_SetColumnHeaders(g, gs_editorHeaders);
    ShellGrid_SetNumColumns(g, kRatingsEditorColumns);
    ShellGrid_SetNumRows(g, kRatingsEditorRows);
    ShellGrid_SetColumnWidth(g, 1, kEditorRateWidth);
    ShellGrid_SetColumnWidth(g, 0, kEditorPositionWidth);
    ShellGrid_Refresh(g);
}

void EditorEnter(ShellObject*)
{
    // Filled before SetUpEditorGrids gives the list to the rating grid.
    FillEditorHeaders();
    Shell_SetLayerCallBacks(&g_ShRatingsEditorScreen, kEditorLayers);
    SetUpEditorGrids();
    const int mode = FrontEnd_GetGameMode();
    const TeamRecord* team = nullptr;
    // In these four modes the editor opens on the current user's team, otherwise on the home team.
    if (mode == kFrontEndModeSeason || mode == kFrontEndModeLegacy || mode == kFrontEndModeLegacyB ||
        mode == kFrontEndModeTournament)
        team = Roster_FindTeamById(FrontEnd_GetCurrentUserTeam());
    else
        team = Settings_GetHomeTeam();
    // When no team is found, the editor shows team 0 of conference 0.
    gs_editor.team = team ? Roster_GetTeamIndex(team) : 0;
    gs_editor.conference = team ? team->conference : 0;
    gs_editor.editing = 0;
    gs_editor.editColumn = -1;
}

void EditorActivate(ShellObject*)
{
    if (IsReadOnlyMode()) {
        Shell_SetHelpVariant("b");
        Shell_SetInfoBarVariant("b");
    }
}

void EditorDeactivate(ShellObject*)
{
    // Cleared in every mode, so the read-only variant does not stay on for the next screen.
    Shell_SetHelpVariant(nullptr);
    Shell_SetInfoBarVariant(nullptr);
}

void EditorUpdate(ShellObject*) { BlendTowardsTeam(&g_ShRatingsEditorScreen, gs_editor.team); }

void EditorDraw(ShellObject* shell)
{
    // The lock follows the editing flag at each drawing, so EditorCross needs only to change the
    // flag. Both grids are locked together, as they share their rows.
    for (ShellGrid* g : gs_editor.grids)
        if (g)
            ShellGrid_SetLocked(g, gs_editor.editing);
    Shell_DrawScreen(shell);
}

void EditorCross(int controller)
{
    const int column = gs_editor.grids[1] ? ShellGrid_GetCurrentColumn(gs_editor.grids[1]) : -1;
    if (column < 0)
        return;
    // Reached for the position and overall columns and for the fouling column, which has limits in
    // the table but is barred from editing.
    if (!ShRatingsEditor_IsEditable(column)) {
        Shell_RunMessageBox(&g_DialogLayoutWide, u"This attribute cannot be edited by the user.", g_DialogButtonsOk,
                            nullptr, 0, 0, controller, 0.0f);
    } else if (gs_editor.editing) {
        // A second press ends the edit. Each step has already changed the record and the points,
        // so there is nothing left to apply or take back.
        gs_editor.editing = 0;
    } else {
        gs_editor.editing = 1;
        gs_editor.editColumn = column;
    }
}

void EditorInput(ShellObject* shell, int32_t controller)
{
    EditorState& s = gs_editor;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    const int readOnly = IsReadOnlyMode();
    // Up and down end the handling for this frame, so a row change never coincides with a rating
    // step or a button action.
    if (repeat & (kMenuPadAnyUp | kMenuPadAnyDown))
        return;
    if (repeat & (kPadLeft | kPadRight)) {
        // Steps the column remembered when editing began. A held direction repeats, one point per
        // step; outside editing, left and right have no effect here.
        if (s.editing && (repeat & kPadLeft))
            ShRatingsEditor_Decrease(ShRatingsEditor_GetCurrentPlayer(), s.editColumn, s.team);
        else if (s.editing)
            ShRatingsEditor_Increase(ShRatingsEditor_GetCurrentPlayer(), s.editColumn, s.team);
    } else if (repeat & (kMenuPadL1 | kMenuPadR1 | kMenuPadL2 | kMenuPadR2)) {
        Shell_SetScreenFadeTime(&g_ShRatingsEditorScreen, 0.0f);
        if (repeat & kMenuPadL1)
            FrontEnd_PrevTeamInList(&s.team, s.conference);
        else if (repeat & kMenuPadR1)
            FrontEnd_NextTeamInList(&s.team, s.conference);
        else if (repeat & kMenuPadL2)
            s.team = FrontEnd_PrevConferenceOrAll(&s.conference);
        else
            s.team = FrontEnd_NextConferenceOrAll(&s.conference);
    } else if ((pressed & (kMenuPadCross | kMenuPadStart)) && !readOnly) {
        EditorCross(controller);
    } else if ((pressed & kMenuPadCircle) && !readOnly) {
        PlayerRecord* p = ShRatingsEditor_GetCurrentPlayer();
        if (!p)
            return;
        // The name editor is told its player and starting field before its screen is opened.
        ShNameEdit_SetPlayer(p, 1);
        ShNameEdit_EditFirstName();
        Shell_GotoScreen(shell, SCREEN_PLAYER_NAME_EDIT);
    } else if (pressed & kMenuPadTriangle) {
        // Also reached in read-only mode. The placed players are synchronised before the screen is
        // left, not after each change.
        FrontEnd_SyncPlacedPlayers();
        Shell_Back(shell);
    }
}

const ShellEventEntry kEditorEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, EditorEnter},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, EditorActivate},
    {SHELL_EVENT_DEACTIVATE, SHELL_HANDLER_SHELL, nullptr, EditorDeactivate},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, EditorUpdate},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, EditorInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, EditorDraw},
    {SHELL_EVENT_END, 0},
};

const RatingColumn* EditorColumn(int column)
{
    // Null for the lead columns, which have no limits; ShRatingsEditor_IsEditable relies on this
    // to refuse them.
    if (column < kRatingsEditorFirstRating || column >= kRatingsEditorColumns)
        return nullptr;
    return &g_RatingColumns[column - kRatingsEditorFirstRating];
}

} // namespace

// ---------------------------------------------------------------------------
// The player rosters screen

void ShPlayerRosters_FormatRatingCell(char* out, int size, const PlayerRecord* player, int column, int rosterRow)
{
    if (!out || size <= 0)
        return;
    // Emptied first, so a missing player or a column out of range yields an empty text instead of
    // leaving the buffer as it was.
    out[0] = 0;
    if (!player || column < 0 || column >= kPlayerRostersColumns)
        return;
    switch (column) {
    case 0:
        ZkString_PrintfMax(out, size, "%s", Position_GetAbbrevNarrow(player->position));
        break;
    case 1:
        // Row 0 reads "PG", row 4 "C", row 5 and later "Bench"; a negative row reads "NA".
        ZkString_PrintfMax(out, size, "%s",
                           rosterRow < 0                      ? "NA"
                           : rosterRow < kRosterLineupSize ? kLineupPlaces[rosterRow]
                                                              : "Bench");
        break;
    case 2:
        FormatOverall(out, size, player);
        break;
    default:
        // Three lead columns come off, so column 3 shows rating 0.
        FormatRating(out, size, player, column - kRosterLead);
        break;
    }
}

const char* ShPlayerRosters_GetLongName(int column)
{
    if (column < 0 || column >= kPlayerRostersColumns)
        return nullptr;
    return column < kRosterLead ? kRosterLeadLongNames[column] : g_RatingColumns[column - kRosterLead].longName;
}

int ShPlayerRosters_GetTeam() { return gs_rosters.team; }
int ShPlayerRosters_GetPhase() { return gs_rosters.phase; }
int ShPlayerRosters_GetMarkedRow() { return gs_rosters.markedRow; }
int ShPlayerRosters_GetChosenRow() { return gs_rosters.chosenRow; }
int ShPlayerRosters_GetCandidateCount() { return gs_rosters.candidateCount; }
const PlayerRecord* ShPlayerRosters_GetCandidate(int i) { return Candidate(i); }
int ShPlayerRosters_IsCandidateCreated(int i)
{
    // -1 tells "no such candidate" apart from 0, an original player waiting to return.
    return i >= 0 && i < gs_rosters.candidateCount ? gs_rosters.candidateCreated[i] : -1;
}
PlayerRecord* ShPlayerRosters_GetRosterPlayer(int row) { return RosterPlayer(row); }
ShellGrid* ShPlayerRosters_GetGrid(int index) { return index >= 0 && index < 4 ? gs_rosters.grids[index] : nullptr; }

const char* ShPlayerRosters_GetSubtitle()
{
    // Follows the active pair: the roster's ratings in phase 0, the candidates' in phase 1.
    // Without a grid the text is empty, never null.
    ShellGrid* grid = gs_rosters.grids[1] && ShellGrid_IsActive(gs_rosters.grids[1]) ? gs_rosters.grids[1]
                                                                                      : gs_rosters.grids[3];
    CopyUpper(grid ? ShPlayerRosters_GetLongName(ShellGrid_GetCurrentColumn(grid)) : nullptr, gs_subtitle,
              kSubtitleText);
    return gs_subtitle;
}

// ---------------------------------------------------------------------------
// The ratings editor

int ShRatingsEditor_IsEditable(int column) { return EditorColumn(column) && column != kRatingsEditorFoulColumn; }

int ShRatingsEditor_Increase(PlayerRecord* player, int column, int teamIndex)
{
    if (!player || !ShRatingsEditor_IsEditable(column))
        return 0;
    int8_t& v = player->ratings[column - kRatingsEditorFirstRating];
    // Both limits are tested before anything changes, so a refused step costs no point. With
    // "Sh3Pt" at 44 and one point left, the first step gives 45 and the next is refused.
    if (v >= EditorColumn(column)->maximum || Team_GetEditPoints(teamIndex) == 0)
        return 0;
    // The rating and the points must move together, or the team's total would drift.
    ++v;
    Team_SpendEditPoint(teamIndex);
    return 1;
}

int ShRatingsEditor_Decrease(PlayerRecord* player, int column, int teamIndex)
{
    if (!player || !ShRatingsEditor_IsEditable(column))
        return 0;
    int8_t& v = player->ratings[column - kRatingsEditorFirstRating];
    // The test itself gives the point back, so the order matters: at the minimum the call is never
    // reached, and a refused refund leaves the rating unchanged. "ShCl" at 61 drops to 60 and
    // stops there.
    if (v <= EditorColumn(column)->minimum || !Team_AddEditPoint(teamIndex))
        return 0;
    --v;
    return 1;
}

void ShRatingsEditor_FormatCell(char* out, int size, const PlayerRecord* player, int column)
{
    if (!out || size <= 0)
        return;
    out[0] = 0;
    if (!player || column < 0 || column >= kRatingsEditorColumns)
        return;
    if (column == 0)
        ZkString_PrintfMax(out, size, "%s", Player_GetPositionAbbrevNarrow(player));
    else if (column == 1)
        FormatOverall(out, size, player);
    else
        FormatRating(out, size, player, column - kRatingsEditorFirstRating);
}

int ShRatingsEditor_GetTeam() { return gs_editor.team; }
int ShRatingsEditor_GetConference() { return gs_editor.conference; }
int ShRatingsEditor_IsEditing() { return gs_editor.editing; }
int ShRatingsEditor_GetEditColumn() { return gs_editor.editColumn; }
PlayerRecord* ShRatingsEditor_GetCurrentPlayer()
{
    // The cursor's row in the name grid is also the index in the roster list; null without that
    // grid or on a blank row.
    return gs_editor.grids[0] ? EditorRowPlayer(ShellGrid_GetCurrentRow(gs_editor.grids[0])) : nullptr;
}
ShellGrid* ShRatingsEditor_GetGrid(int index) { return index >= 0 && index < 2 ? gs_editor.grids[index] : nullptr; }

int ShRatingsEditor_ShowsPoints()
{
    // Hidden in the read-only mode. In modes from kFrontEndModeNetwork upward the points show only
    // during an edit; in the others they also show while the team has some left. The comparison
    // depends on the order of the mode values.
    const int mode = FrontEnd_GetGameMode();
    if (mode == kFrontEndModeLegacyB)
        return 0;
    if (mode >= kFrontEndModeNetwork)
        return gs_editor.editing;
    return gs_editor.editing || Team_GetEditPoints(gs_editor.team) > 0;
}

int ShRatingsEditor_GetShownPoints()
{
    // Those higher modes display 0 whatever the team holds. Only the display is affected: Increase
    // still tests the real points.
    return FrontEnd_GetGameMode() >= kFrontEndModeNetwork ? 0 : Team_GetEditPoints(gs_editor.team);
}

ShellScreen g_ShPlayerRostersScreen = {kRostersEvents, Shell_DefaultScreenCallBack, SCREEN_PLAYER_ROSTERS};
ShellScreen g_ShRatingsEditorScreen = {kEditorEvents, Shell_DefaultScreenCallBack, SCREEN_RATINGS_EDITOR};
