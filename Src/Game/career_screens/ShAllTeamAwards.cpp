// The all-team awards (screen 145): the All-American teams, the conference
// teams and the statistical leaders, five players per award, with the
// season line of each. Every winner is picked on entry into a table; L2 and
// R2 page the conferences of a conference-team award.
#include <algorithm>

#include "Game/ai/Legacy/Awards.h"
#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/career_screens/AwardCardLayers.h"
#include "Game/career_screens/AwardScreens.h"
#include "Game/career_screens/CareerScreenDraw.h"
#include "Game/career_screens/SeasonStats.h"
#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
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
#include "Game/shell/ShellWidgetTypes.h"

namespace {

constexpr uint32_t kGrey = 0x80d2d2d2u;
constexpr int kPlayersPerTeam = 12;

// The position in this table is the award number used by picks, names, nameList and
// gs_allTeam.award, so reordering it changes which award each of them means. The second value is
// handed to the picker of that kind: team 0 or 1 for All-American, team 0 to 2 for a conference,
// otherwise the leader type. That makes 2 + 3 + 7 = 12 awards.
const AwardEntry kAwards[kAllTeamAwardCount] = {
    {AWARD_KIND_ALL_AMERICAN, 0},
    {AWARD_KIND_ALL_AMERICAN, 1},
    {AWARD_KIND_CONFERENCE_TEAM, 0},
    {AWARD_KIND_CONFERENCE_TEAM, 1},
    {AWARD_KIND_CONFERENCE_TEAM, 2},
    {AWARD_KIND_LEADER, kAwardLeaderScorer},
    {AWARD_KIND_LEADER, kAwardLeaderDefender},
    {AWARD_KIND_LEADER, kAwardLeaderRebounder},
    {AWARD_KIND_LEADER, kAwardLeaderShotBlocker},
    {AWARD_KIND_LEADER, kAwardLeaderAssists},
    {AWARD_KIND_LEADER, kAwardLeaderFreeThrows},
    {AWARD_KIND_LEADER, kAwardLeaderThrees},
};
const char* const kNameHeaders[] = {"Name", "Team", nullptr};

struct AllTeamAwardsState {
    int32_t award;
    int32_t conference;
    int32_t conferenceAward;   // L2/R2 and the conference layers are live
    // Player ids by award, conference and row, with -1 for no player. Awards that are not
    // conference teams use conference 0 only.
    int16_t picks[kAllTeamAwardCount][kAwardConferences][kAwardRows];
    char names[kAllTeamAwardCount][kAwardNameSize];
    const char* nameList[kAllTeamAwardCount + 1];
    ShellGrid* grids[2];
};
AllTeamAwardsState gs_allTeam = {};

bool IsConferenceTeam(int award) { return kAwards[award].kind == AWARD_KIND_CONFERENCE_TEAM; }

// Per game with one decimal, percentages as the plain ratio, counts whole.
void FormatStat(char* out, int size, int category, float value)
{
    // These numbers are the player categories of SeasonStats, which the stats grid also uses as
    // its column numbers, so a change of category order there must be followed here. A value of
    // 17.46 in category 0 prints "17.5", 0.4872 in category 8 prints "0.487", and 212 in an
    // unlisted category prints "212".
    switch (category) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 18: case 20: case 25: case 27:
        ZkString_PrintfMax(out, size, "%.1f", double(value));
        break;
    case 8: case 11: case 14: ZkString_PrintfMax(out, size, "%.3f", double(value)); break;
    default: ZkString_PrintfMax(out, size, "%.0f", double(value)); break;
    }
}

// Works out the player at every call instead of storing him, so the card layers follow the names
// grid's cursor, the award and the conference without being told of a change.
AwardCard Shown() { return {ShAllTeamAwards_GetShownPlayer(), -1}; }

template <int Which>
constexpr ShellLayerDrawFn Card = AwardCard_DrawShownLayer<Shown, Which>;

const char* CurrentName() { return gs_allTeam.nameList[gs_allTeam.award]; }
void AwardName(ShellLayer* layer) { Shell_DrawLayerText(layer, CurrentName()); }
void Subtitle(ShellLayer* layer) { CareerScreen_DrawUpper(layer, CurrentName()); }
// Draws nothing for the other awards, where the conference number is kept but has no bearing on
// the rows.
void ConferenceName(ShellLayer* layer)
{
    if (gs_allTeam.conferenceAward)
        FrontEnd_DrawConferenceName(layer, gs_allTeam.conference, 0);
}
void ShoulderButton(ShellLayer* layer) { CareerScreen_DrawOwnTextureIf(layer, gs_allTeam.conferenceAward); }

const ShellLayerCallBackEntry kLayers[] = {
    {"portrait", Card<AWARD_LAYER_PORTRAIT>},
    {"playername", Card<AWARD_LAYER_NAME>},
    {"position", Card<AWARD_LAYER_POSITION>},
    {"playernumber", Card<AWARD_LAYER_NUMBER>},
    {"schoolYear", Card<AWARD_LAYER_CLASS>},
    {"height", Card<AWARD_LAYER_HEIGHT>},
    {"weight", Card<AWARD_LAYER_WEIGHT>},
    {"recruitLogo", Card<AWARD_LAYER_LOGO>},
    {"teamcolor", Card<AWARD_LAYER_TEAM_COLOR>},
    {"teamcolor1", Card<AWARD_LAYER_TEAM_COLOR>},
    {"teamcolor2", Card<AWARD_LAYER_TEAM_COLOR>},
    {"awardname", AwardName},
    {"subtitle", Subtitle},
    {"confname", ConferenceName},
    {"L2", ShoulderButton},
    {"R2", ShoulderButton},
    {nullptr, nullptr},
};

// The cell callback receives only grid, row and column, so the template argument tells the names
// grid (0) from the stats grid (1). When FormatCell returns 0 the cell is left undrawn.
template <int Grid>
void DrawCell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[kAwardNameSize];
    uint32_t colour = kGrey;
    if (ShAllTeamAwards_FormatCell(text, kAwardNameSize, &colour, Grid, row, column, grid->cellFont,
                                   ShellGrid_GetColumnWidth(grid, column)))
        ShellGrid_DrawCellText(grid, row, column, text, colour);
}

void FillPicks()
{
    AllTeamAwardsState& s = gs_allTeam;
    for (int award = 0; award < kAllTeamAwardCount; ++award) {
        const AwardEntry a = kAwards[award];
        for (int row = 0; row < kAwardRows; ++row) {
            // Marks every conference empty before the pickers run. An award that fills only
            // conference 0 thereby reads -1 for the rest, and no id from an earlier visit
            // survives.
            for (int conference = 0; conference < kAwardConferences; ++conference)
                s.picks[award][conference][row] = -1;
            switch (a.kind) {
            case AWARD_KIND_CONFERENCE_TEAM:
                for (int conference = 0; conference < kAwardConferences; ++conference)
                    s.picks[award][conference][row] = int16_t(Awards_PickConferenceTeamPlayer(a.type, conference, row));
                break;
            case AWARD_KIND_ALL_AMERICAN: s.picks[award][0][row] = int16_t(Awards_PickAllAmerican(a.type, row)); break;
            default: s.picks[award][0][row] = int16_t(Awards_PickStatLeader(a.type, row)); break;
            }
        }
    }
}

// Either pointer can be null when its grid was not found in Build, hence the check.
void SetGridRows()
{
    for (ShellGrid* grid : gs_allTeam.grids)
        if (grid)
            ShellGrid_SetNumRows(grid, kAwardRows);
}

// Attaches the layer callbacks and names, then sets up two grids that show the same five rows:
// names and teams on the left-justified one, the season categories on the other.
void Build()
{
    AllTeamAwardsState& s = gs_allTeam;
    Shell_SetLayerCallBacks(&g_ShAllTeamAwardsScreen, kLayers);
    AwardScreen_BuildNames(kAwards, kAllTeamAwardCount, s.names, s.nameList);
    // Cleared first because the pointers outlive a visit. If a lookup fails, SetGridRows and
    // GetShownPlayer then see null and not a grid from last time.
    s.grids[0] = s.grids[1] = nullptr;
    bool noGrid = false;
    if (ShellGrid* grid = ShellGrid_FindOnLayer(&g_ShAllTeamAwardsScreen, "grid1", "ShAllTeamAwards.c", &noGrid)) {
        s.grids[0] = grid;
        ShellGrid_Init(grid);
        ShellGrid_SetActive(grid, 1);
        ShellGrid_SetCellCallBack(grid, DrawCell<0>);
        ShellGrid_SetColumnHeaders(grid, kNameHeaders);
        ShellGrid_SetNumColumns(grid, 2);
        ShellGrid_SetNumRows(grid, kAwardRows);
        ShellGrid_SetColumnSelect(grid, 0);
        ShellGrid_SetColumnJustify(grid, 0, SHELL_JUSTIFY_LEFT);
        ShellGrid_SetColumnJustify(grid, 1, SHELL_JUSTIFY_LEFT);
        ShellGrid_Refresh(grid);
    }
    // When the first lookup raises noGrid the second grid is not looked for, and grids[1] stays
    // null.
    if (noGrid)
        return;
    if (ShellGrid* grid = ShellGrid_FindOnLayer(&g_ShAllTeamAwardsScreen, "grid2", "ShAllTeamAwards.c")) {
        s.grids[1] = grid;
        ShellGrid_Init(grid);
        ShellGrid_SetActive(grid, 1);
        ShellGrid_SetCellCallBack(grid, DrawCell<1>);
        ShellGrid_SetColumnSelect(grid, 1);
        ShellGrid_SetColumnHeaders(grid, SeasonStats_GetPlayerHeaders());
        // One column per player category. FormatCell takes the column number as the category
        // without any mapping, so the headers and the count must come from the same table.
        ShellGrid_SetNumColumns(grid, kSeasonStatsPlayerCategories);
        ShellGrid_SetNumRows(grid, kAwardRows);
        ShellGrid_Refresh(grid);
    }
}

// The order matters: the awards are computed before FillPicks asks for winners, and the picks
// exist before Build activates grids whose cells read them. Award 0 is an All-American team, which
// is why conferenceAward starts at 0.
void Enter()
{
    AllTeamAwardsState& s = gs_allTeam;
    s.award = 0;
    s.conference = 0;
    s.conferenceAward = 0;
    Awards_Compute();
    FillPicks();
    Build();
}

// The picks are plain ids held in gs_allTeam, so the Get functions still answer after the award
// data has been freed.
void Leave() { Awards_Free(); }

// The award is stored first because the row lookup depends on it. The conference is deliberately
// not reset here: stepping from one conference-team award to the next stays on the same
// conference.
void ShowAward(int award)
{
    AllTeamAwardsState& s = gs_allTeam;
    s.award = award;
    s.conferenceAward = 0;
    SetGridRows();
    if (IsConferenceTeam(award))
        s.conferenceAward = 1;
}

void HandleInput(ShellObject* shell, int32_t controller)
{
    AllTeamAwardsState& s = gs_allTeam;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    // StepAward gives a negative result when the pad asks for no step. The chain performs at most
    // one action per call, with an award step ahead of conference paging and paging ahead of
    // Triangle.
    if (const int next = AwardScreen_StepAward(s.award, kAllTeamAwardCount, repeat, 1); next >= 0) {
        ShowAward(next);
    } else if ((repeat & kMenuPadL2) && s.conferenceAward) {
        FrontEnd_PrevConference(&s.conference);
    } else if ((repeat & kMenuPadR2) && s.conferenceAward) {
        FrontEnd_NextConference(&s.conference);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, Enter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_VOID, Leave},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShAllTeamAwardsScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_ALL_TEAM_AWARDS};

int ShAllTeamAwards_GetAward() { return gs_allTeam.award; }
int ShAllTeamAwards_GetConference() { return gs_allTeam.conference; }
int ShAllTeamAwards_IsConferenceAward() { return gs_allTeam.conferenceAward; }

// Any index out of range reads as "no player", so grid rows can be passed on unchecked.
int ShAllTeamAwards_GetPick(int award, int conference, int row)
{
    if (award < 0 || award >= kAllTeamAwardCount || conference < 0 || conference >= kAwardConferences || row < 0 ||
        row >= kAwardRows)
        return -1;
    return gs_allTeam.picks[award][conference][row];
}

int ShAllTeamAwards_GetRowPlayer(int row)
{
    const AllTeamAwardsState& s = gs_allTeam;
    // FillPicks stores the other awards under conference 0. With conference 1 selected, award 3
    // reads picks[3][1][row], while award 5 reads picks[5][0][row].
    return ShAllTeamAwards_GetPick(s.award, IsConferenceTeam(s.award) ? s.conference : 0, row);
}

int ShAllTeamAwards_GetShownPlayer()
{
    const ShellGrid* grid = gs_allTeam.grids[0];
    return grid ? ShAllTeamAwards_GetRowPlayer(ShellGrid_GetCurrentRow(grid)) : -1;
}

// Returns 1 when there is text to draw and 0 for an empty cell. The text is emptied and the colour
// set to grey before the player lookup, so both are defined even when a later test gives up. The
// colour pointer may be null; font and width matter only for fitting the player's name.
int ShAllTeamAwards_FormatCell(char* out, int size, uint32_t* colour, int grid, int row, int column, ZkFont* font,
                               int width)
{
    if (!out || size <= 0)
        return 0;
    out[0] = 0;
    if (colour)
        *colour = kGrey;
    const int id = ShAllTeamAwards_GetRowPlayer(row);
    const PlayerRecord* player = id >= 0 ? Save_GetSlotPlayer(id) : nullptr;
    if (!player)
        return 0;
    if (grid != 0) {
        if (column < 0 || column >= kSeasonStatsPlayerCategories)
            return 0;
        FormatStat(out, size, column, SeasonStats_GetSeasonPlayerValue(id, column));
        return out[0] != 0;
    }
    // A player id is team index x 12 + slot, so id 125 belongs to team 10, slot 5. The stats grid
    // has returned by now, so only the names grid takes the user team highlight.
    const TeamRecord* team = Roster_GetTeam(id / kPlayersPerTeam);
    if (colour && team)
        *colour = FrontEnd_GetUserTeamHighlight(team->id);
    switch (column) {
    case 0: FrontEnd_FitPlayerName(out, size, player, font, width, 0); break;
    case 1:
        if (team && team->shortName)
            ZkString_PrintfMax(out, size, "%s", team->shortName.Get());
        break;
    default: break;
    }
    return out[0] != 0;
}
