// The conference standings (screen 143): the teams of one conference in
// standings order with their conference and overall records; L1 and R1 step
// through the conferences, the right stick returns to the user's. Opened from
// the season statistics menu.
#include "Game/career_screens/ShConferenceStandings.h"

#include "Game/ai/Legacy/LegacyTypes.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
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

namespace {

// The whole screen is rebuilt by ShConferenceStandings_Build, on entry and at each change of
// conference: it notes the conference, counts its teams, lays out the grid and sets logos and
// subtitle. No cell text is kept. The grid's callback has ShConferenceStandings_FormatCell look up
// the record by conference and row when a cell is drawn, so gs_standings.conference decides what
// every row shows.
constexpr uint32_t kGrey = 0x80d2d2d2u;
constexpr uint32_t kLogoShadow = 0x20000000u;
constexpr uint32_t kRightStickRight = 0x20000u;
constexpr uint32_t kRightStickLeft = 0x80000u;
constexpr int kColumns = 7;
constexpr int kTeamWidth = 200;
constexpr int kRecordWidth = 48;
constexpr int kCellText = 64;
constexpr int kSubtitleText = 64;
constexpr int kShadowName = 32;

struct StandingsState {
    int32_t conference;   // 0..31
    int32_t rows;
    // Kept in the static state so that the text outlives SetSubtitle, which hands it to a layer.
    char subtitle[kSubtitleText];
};
StandingsState gs_standings = {};

// The first W, L, PCT are the conference record and the second the overall one, matching columns 1
// to 3 and 4 to 6 in ShConferenceStandings_FormatCell. The names before the null must agree with
// kColumns.
const char* const kStandingsHeaders[] = {"Team", "W", "L", "PCT", "W", "L", "PCT", nullptr};

int UserTeamIndex()
{
    const TeamRecord* team = Roster_FindTeamById(FrontEnd_GetCurrentUserTeam());
    // The logo and colour calls get the team's index, not its id; an id without a team falls back
    // to index 0.
    return team ? Roster_GetTeamIndex(team) : 0;
}

// A conference byte past the roster's conferences (a damaged roster) shows
// the first, so that L1 and R1 step through real ones.
int UserConference()
{
    const TeamRecord* team = Roster_FindTeamById(FrontEnd_GetCurrentUserTeam());
    const int conference = team ? int(team->conference) : 0;
    // With 32 conferences, a byte of 31 is kept and one of 40 becomes 0.
    return conference < Roster_GetConferenceCount() ? conference : 0;
}

void CsLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, UserTeamIndex()); }
void CsLogoBox(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, UserTeamIndex()); }
void CsConference(ShellLayer* layer) { FrontEnd_DrawConferenceName(layer, gs_standings.conference, 0); }

const ShellLayerCallBackEntry kStandingsLayers[] = {
    {"hnick", CsLogo},
    {"hteamlogobox", CsLogoBox},
    {"confname", CsConference},
    {nullptr, nullptr},
};

void ShConferenceStandings_DrawCell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[kCellText];
    uint32_t colour = kGrey;
    // A result of 0 means there is no text, and the cell is left undrawn.
    if (ShConferenceStandings_FormatCell(text, kCellText, &colour, row, column))
        ShellGrid_DrawCellText(grid, row, column, text, colour);
}

int CountStandingRows(int conference)
{
    int rows = 0;
    // Places are asked for from 0 until one has no team: with 12 teams, 0 to 11 succeed, 12 fails
    // and the count is 12. The team limit ends the loop even if no place comes back empty.
    while (rows < kRpiTeamCount && Rpi_GetConferenceStandingTeam(conference, rows))
        ++rows;
    return rows;
}

void SetLogoLayer(ShellLayer* layer, ZkTexture* logo)
{
    // Lets callers pass a layer search straight in, found or not.
    if (layer)
        layer->texture = logo;
}

void SetLogoLayers(int conference)
{
    ShellScreen* screen = &g_ShConferenceStandingsScreen;
    ZkTexture* logo = FrontEnd_GetConferenceLogo(conference);
    SetLogoLayer(Shell_FindLayer(screen, "conflogo"), logo);
    SetLogoLayer(Shell_FindLayer(screen, "conflogobig"), logo);
    // The shadows are numbered from 1 with no gaps; the first missing one ends them.
    char name[kShadowName];
    // The name takes a single character, so nine shadows are the most this can reach.
    for (char c = '1'; c <= '9'; ++c) {
        ZkString_PrintfMax(name, sizeof name, "conflogoshadow%c", c);
        ShellLayer* shadow = Shell_FindLayer(screen, name);
        if (!shadow)
            break;
        shadow->texture = logo;
        shadow->color = kLogoShadow;
    }
}

void SetSubtitle(int conference)
{
    StandingsState& s = gs_standings;
    const char* name = Roster_GetConferenceName(conference);
    // A conference without a name gives an empty subtitle, and a long name is cut to the buffer.
    ZkString_PrintfMax(s.subtitle, kSubtitleText, "%s", name ? name : "");
    // Works on the copy, so the roster's own name keeps its case.
    ZkString_MakeUppercase(s.subtitle);
    Shell_SetLayerText(Shell_FindLayer(&g_ShConferenceStandingsScreen, "subtitle"), s.subtitle);
}

// Each visit starts at the user's conference, not at the one last shown.
void ShConferenceStandings_Enter() { ShConferenceStandings_Build(UserConference()); }

void ShConferenceStandings_HandleInput(ShellObject* shell, int32_t controller)
{
    const int count = Roster_GetConferenceCount();
    const int conference = gs_standings.conference;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    // Being first in the chain, up also swallows an L1 or R1 that arrives with it.
    if (repeat & kMenuPadAnyUp) {
        // Up has no row to move to: the grid only shows.
    } else if (repeat & kMenuPadL1) {
        // Wraps at both ends: of 32 conferences, L1 goes from 0 to 31 and R1 from 31 to 0.
        ShConferenceStandings_Build(conference - 1 < 0 ? count - 1 : conference - 1);
    } else if (repeat & kMenuPadR1) {
        ShConferenceStandings_Build(conference + 1 >= count ? 0 : conference + 1);
    } else if (pressed & (kRightStickLeft | kRightStickRight)) {
        ShConferenceStandings_Build(UserConference());
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

const ShellEventEntry kStandingsEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, ShConferenceStandings_Enter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, ShConferenceStandings_HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// Wins over games, 0 without games.
void FormatPercentage(char* out, int size, int wins, int losses)
{
    const int games = wins + losses;
    // The casts matter, as whole numbers would give 0 for anything short of a perfect record: 20
    // wins and 10 losses make 20 / 30, about 0.667.
    Shell_FormatDecimal(out, size, 3, games ? float(wins) / float(games) : 0.0f);
}

} // namespace

ShellScreen g_ShConferenceStandingsScreen = {kStandingsEvents, Shell_DefaultScreenCallBack,
                                             SCREEN_CONFERENCE_STANDINGS};

void ShConferenceStandings_Build(int conference)
{
    StandingsState& s = gs_standings;
    ShellScreen* screen = &g_ShConferenceStandingsScreen;
    // Set before anything is drawn, since the name layer and the cells read it from the state. The
    // number is not checked here; the callers keep it within the roster's conferences.
    s.conference = conference;
    Shell_SetLayerCallBacks(screen, kStandingsLayers);
    s.rows = CountStandingRows(conference);
    // Without the grid the logos and the subtitle are still set.
    if (ShellGrid* grid = ShellGrid_FindOnLayer(screen, "grid1", "ShConferenceStandings.c")) {
        ShellGrid_Init(grid);
        ShellGrid_SetActive(grid, 1);
        ShellGrid_SetCellCallBack(grid, ShConferenceStandings_DrawCell);
        ShellGrid_SetColumnHeaders(grid, kStandingsHeaders);
        // Conferences differ in size, so the row count has to be given again at each rebuild.
        ShellGrid_SetNumRows(grid, s.rows);
        ShellGrid_SetNumColumns(grid, kColumns);
        ShellGrid_SetColumnWidth(grid, 0, kTeamWidth);
        ShellGrid_SetColumnJustify(grid, 0, SHELL_JUSTIFY_LEFT);
        ShellGrid_SetColumnSelect(grid, 0);
        // Starts at 1 to keep the wider team column: 200 + 6 * 48 = 488 in all.
        for (int c = 1; c < kColumns; ++c)
            ShellGrid_SetColumnWidth(grid, c, kRecordWidth);
        // Comes last, once rows, columns and widths are all in place.
        ShellGrid_Refresh(grid);
    }
    SetLogoLayers(conference);
    SetSubtitle(conference);
}

int ShConferenceStandings_GetConference() { return gs_standings.conference; }
int ShConferenceStandings_GetRowCount() { return gs_standings.rows; }
const char* ShConferenceStandings_GetSubtitle() { return gs_standings.subtitle; }

int ShConferenceStandings_FormatCell(char* out, int size, uint32_t* colour, int row, int column)
{
    if (!out || size <= 0)
        return 0;
    // Cleared first, so that every early way out leaves a valid empty text and the test at the end
    // can tell whether a column wrote anything.
    out[0] = 0;
    if (colour)
        *colour = kGrey;
    // The row is the place in the standings, counted from 0; past the last team there is no
    // record.
    const RpiRecord* record = Rpi_GetConferenceStandingTeam(gs_standings.conference, row);
    if (!record)
        return 0;
    if (colour)
        *colour = FrontEnd_GetUserTeamHighlight(record->team);
    switch (column) {
    case 0:
        // The name is stored in wide characters and converted here. A team without one leaves the
        // cell empty.
        if (const TeamRecord* team = Roster_GetTeam(record->team); team && team->name)
            Shell_WideToStringN(team->name.Get(), out, size);
        break;
    case 1: ZkString_PrintfMax(out, size, "%d", int(record->conferenceWins)); break;
    case 2: ZkString_PrintfMax(out, size, "%d", int(record->conferenceLosses)); break;
    case 3: FormatPercentage(out, size, record->conferenceWins, record->conferenceLosses); break;
    case 4: ZkString_PrintfMax(out, size, "%d", int(record->wins)); break;
    case 5: ZkString_PrintfMax(out, size, "%d", int(record->losses)); break;
    case 6: FormatPercentage(out, size, record->wins, record->losses); break;
    default: break;
    }
    // Gives 1 for a filled cell and 0 for a nameless team or a column past 6, though the colour
    // has been set by then.
    return out[0] != 0;
}
