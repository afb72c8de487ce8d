// The injury report (screen 260): a read-only career screen opened from the
// season and tournament menus.
#include "Game/career_screens/ShSeasonInjuryReport.h"

#include "Game/career_screens/CareerScreenDraw.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterRatings.h"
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
#include "Game/shell/ShellUtil.h"
#include "Game/shell/ShellWidgetTypes.h"

namespace {

// Shows one team's injured players in a grid, with a side panel for the selected one. Entering the
// screen binds the layer callbacks, finds the grid and loads the current user's team; the paging
// buttons load other teams into the same state. Loading rebuilds the player list and then sets up
// the grid, whose cell callback asks the formatter for each cell's text and colour. The grid cells
// and the panel both read gs_injuries, so the list and its count must change together.
constexpr uint32_t kWhite = 0x80ffffffu;
constexpr int kSlotsPerTeam = 12;
constexpr int kCellText = 64;

// ---------------------------------------------------------------------------
// Screen 260: the injury report

struct InjuryReportState {
    int32_t team;          // team index
    int32_t conference;    // 0..31
    int32_t selected;      // kept across teams and visits
    // Found again on every entry and null when the layer or its grid is absent, in which case
    // loading a team updates the list but leaves the grid setup out.
    ShellGrid* grid;
    // Filled from the front without gaps: entries below count are injured players, the rest are
    // null.
    const PlayerRecord* list[kInjuryReportListSize];
    int32_t count;
};
InjuryReportState gs_injuries = {};

// The null ends the list, so the four titles match the four columns set in
// ShSeasonInjuryReport_LoadTeam.
const char* const kInjuryHeaders[] = {" ", "Name", "Pos", "Status", nullptr};
const int32_t kInjuryWidths[3] = {35, 130, 60};

// Maps a team id to its roster index; an id that finds no team gives index 0, so the result can
// always be loaded as a team.
int TeamIndexOf(int teamId)
{
    const TeamRecord* team = Roster_FindTeamById(teamId);
    return team ? Roster_GetTeamIndex(team) : 0;
}

// Builds a layer callback from a plain drawing function by pairing it with the getter of the
// selected player, so the panel follows the selection without any copy of the player.
template <void (*Draw)(ShellLayer*, const PlayerRecord*)>
constexpr ShellLayerDrawFn PanelLayer = CareerScreen_DrawPlayerLayer<ShSeasonInjuryReport_GetShownPlayer, Draw>;

// Fixes the third argument of FrontEnd_DrawJersey, since PanelLayer accepts only functions taking
// a layer and a player.
void DrawJerseyNumber(ShellLayer* layer, const PlayerRecord* player) { FrontEnd_DrawJersey(layer, player, 0); }
void IrLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, gs_injuries.team); }
void IrLogoBox(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, gs_injuries.team); }
void IrCrest(ShellLayer* layer) { FrontEnd_SetLayerTeamCrest(layer, gs_injuries.team); }
void IrTeamName(ShellLayer* layer)
{
    // A missing team or a team without a short name draws no text.
    if (const TeamRecord* team = Roster_GetTeam(gs_injuries.team); team && team->shortName)
        Shell_DrawLayerText(layer, team->shortName.Get());
}
void IrConference(ShellLayer* layer) { FrontEnd_DrawConferenceName(layer, gs_injuries.conference, 0); }

const ShellLayerCallBackEntry kInjuryLayers[] = {
    {"hnick", IrLogo},
    {"hteamlogobox", IrLogoBox},
    {"portrait", PanelLayer<FrontEnd_SetLayerPortrait>},
    {"weight", PanelLayer<FrontEnd_DrawWeight>},
    {"height", PanelLayer<FrontEnd_DrawHeight>},
    {"playername", PanelLayer<FrontEnd_DrawPlayerName>},
    {"position", PanelLayer<FrontEnd_DrawPosition>},
    {"teamname", IrTeamName},
    {"confname", IrConference},
    {"yrselg", PanelLayer<FrontEnd_DrawClassYear>},
    {"recruitLogo", IrCrest},
    {"playernumber", PanelLayer<DrawJerseyNumber>},
    {nullptr, nullptr},
};

void ShSeasonInjuryReport_DrawCell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[kCellText];
    uint32_t colour = kWhite;
    if (ShSeasonInjuryReport_FormatCell(text, kCellText, &colour, row, column, grid->cellFont,
                                        ShellGrid_GetColumnWidth(grid, column)))
        ShellGrid_DrawCellText(grid, row, column, text, colour);
}

void ShSeasonInjuryReport_Init()
{
    InjuryReportState& s = gs_injuries;
    Shell_SetLayerCallBacks(&g_ShInjuryReportScreen, kInjuryLayers);
    // Cleared before the search, so the early returns below cannot leave a grid pointer from an
    // earlier visit.
    s.grid = nullptr;
    const ShellLayer* layer = Shell_FindLayer(&g_ShInjuryReportScreen, "grid1");
    if (!layer)
        return;
    if (!layer->grid) {
        Game_DebugPrintf("ShSeasonInjuryReport.c warning: Custom layer '%s' has no grid object\n", "grid1");
        return;
    }
    s.grid = layer->grid;
    const int userTeam = FrontEnd_GetCurrentUserTeam();
    s.team = TeamIndexOf(userTeam);
    const TeamRecord* team = Roster_FindTeamById(userTeam);
    // Paging stays within this conference until L2 or R2 changes it, so it has to start as the
    // loaded team's own.
    s.conference = team ? int(team->conference) : 0;
    ShSeasonInjuryReport_LoadTeam(s.team);
}

// Counterpart of IrUpdate, which blends the colours towards the viewed team; leaving brings the
// user's colours back.
void IrLeave() { CareerScreen_RestoreUserColors(); }
void IrUpdate() { CareerScreen_BlendTowardsTeam(&g_ShInjuryReportScreen, gs_injuries.team); }

// Handles one action per call, the first match in the chain winning. Stepping and paging accept
// held-button repeats, while TRIANGLE needs a fresh press, so holding it does not leave several
// screens in a row.
void ShSeasonInjuryReport_HandleInput(ShellObject* shell, int32_t controller)
{
    InjuryReportState& s = gs_injuries;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    if (repeat & kMenuPadAnyUp) {
        Shell_StepDown(&s.selected, 0, 1, 0, 0);
    } else if (repeat & kMenuPadAnyDown) {
        // With an empty list the upper limit would be -1, so the step is skipped.
        if (s.count > 0)
            Shell_StepUp(&s.selected, s.count - 1, 1, 0, 0);
    } else if (repeat & kMenuPadL1) {
        // Paging works on a local copy; s.team itself changes in ShSeasonInjuryReport_LoadTeam,
        // together with the list.
        int team = s.team;
        FrontEnd_PrevTeam(&team, s.conference);
        ShSeasonInjuryReport_LoadTeam(team);
    } else if (repeat & kMenuPadR1) {
        int team = s.team;
        FrontEnd_NextTeam(&team, s.conference);
        ShSeasonInjuryReport_LoadTeam(team);
    } else if (repeat & kMenuPadL2) {
        // The conference's first team, and the one before it is its last.
        const int first = FrontEnd_PrevConference(&s.conference);
        // Has to follow the call above, which receives the conference by address: the search uses
        // the value left there.
        const TeamRecord* last = Roster_PrevTeamInConference(Roster_GetTeam(first), s.conference);
        ShSeasonInjuryReport_LoadTeam(last ? Roster_GetTeamIndex(last) : first);
    } else if (repeat & kMenuPadR2) {
        ShSeasonInjuryReport_LoadTeam(FrontEnd_NextConference(&s.conference));
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

const ShellEventEntry kInjuryEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, ShSeasonInjuryReport_Init},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_VOID, IrLeave},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_VOID, IrUpdate},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, ShSeasonInjuryReport_HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShInjuryReportScreen = {kInjuryEvents, Shell_DefaultScreenCallBack, SCREEN_INJURY_REPORT};

// ---------------------------------------------------------------------------
// Screen 260

void ShSeasonInjuryReport_LoadTeam(int team)
{
    InjuryReportState& s = gs_injuries;
    // The count restarts at 0 because the loop below uses it as the write position. The selection
    // is left alone, so it can lie past a shorter list; ShSeasonInjuryReport_GetEntry then answers
    // null.
    s.count = 0;
    s.team = team;
    for (const PlayerRecord*& entry : s.list)
        entry = nullptr;
    // A negative team skips the loop and gives an empty list. At most twelve players are added,
    // which is exactly the list's size.
    for (int slot = 0; slot < kSlotsPerTeam && team >= 0; ++slot) {
        // Slots are numbered through all teams, twelve each: team 3 covers slots 36 to 47.
        const PlayerRecord* player = Save_GetSlotPlayer(team * kSlotsPerTeam + slot);
        if (player && player->injuryType != 0)
            s.list[s.count++] = player;
    }
    ShellGrid* grid = s.grid;
    if (!grid)
        return;
    ShellGrid_Init(grid);
    ShellGrid_SetActive(grid, 1);
    ShellGrid_SetCellCallBack(grid, ShSeasonInjuryReport_DrawCell);
    ShellGrid_SetColumnHeaders(grid, kInjuryHeaders);
    ShellGrid_SetColumnSelect(grid, 0);
    ShellGrid_SetNumColumns(grid, 4);
    // An empty list still gets one row, which carries the "No Injuries" text.
    ShellGrid_SetNumRows(grid, s.count > 0 ? s.count : 1);
    for (int c = 0; c < 3; ++c)
        ShellGrid_SetColumnWidth(grid, c, kInjuryWidths[c]);
    ShellGrid_SetColumnJustify(grid, 1, SHELL_JUSTIFY_LEFT);
    ShellGrid_SetColumnJustify(grid, 2, SHELL_JUSTIFY_CENTRE);
    ShellGrid_SetColumnJustify(grid, 3, SHELL_JUSTIFY_CENTRE);
    ShellGrid_Refresh(grid);
}

int ShSeasonInjuryReport_GetTeam() { return gs_injuries.team; }
int ShSeasonInjuryReport_GetConference() { return gs_injuries.conference; }
int ShSeasonInjuryReport_GetSelected() { return gs_injuries.selected; }
int ShSeasonInjuryReport_GetCount() { return gs_injuries.count; }

const PlayerRecord* ShSeasonInjuryReport_GetEntry(int index)
{
    return index >= 0 && index < gs_injuries.count ? gs_injuries.list[index] : nullptr;
}

const PlayerRecord* ShSeasonInjuryReport_GetShownPlayer() { return ShSeasonInjuryReport_GetEntry(gs_injuries.selected); }

// Clears the text and sets the default colour before anything else, so a 0 result after the buffer
// check leaves an empty string.
int ShSeasonInjuryReport_FormatCell(char* out, int size, uint32_t* colour, int row, int column, ZkFont* font,
                                    int width)
{
    if (!out || size <= 0)
        return 0;
    out[0] = 0;
    if (colour)
        *colour = kWhite;
    // Without injuries only the name column of the single row has text; the other cells answer 0.
    if (gs_injuries.count == 0) {
        if (row != 0 || column != 1)
            return 0;
        ZkString_PrintfMax(out, size, "No Injuries");
        return 1;
    }
    const PlayerRecord* player = ShSeasonInjuryReport_GetEntry(row);
    if (!player)
        return 0;
    switch (column) {
    case 0:
        return FrontEnd_FormatInjuryMark(out, size, colour, player);
    case 1:
        if (!player->firstName || !player->lastName)
            return 0;
        FrontEnd_FitPlayerName(out, size, player, font, width, 0);
        return out[0] != 0;
    case 2:
        Shell_WideToStringN(Player_GetPositionAbbrev(player), out, size);
        return out[0] != 0;
    case 3:
        return FrontEnd_FormatInjuryStatus(out, size, player);
    default:
        return 0;
    }
}

