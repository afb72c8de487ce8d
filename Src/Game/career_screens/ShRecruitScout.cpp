// The scouting list (screen 99): the prospects during the regular season,
// where the users scout them with their weekly actions. SELECT swaps it for
// the map of the states; CROSS opens the card that scouts.
#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/LegacyTypes.h"
#include "Game/ai/Legacy/Recruit.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/career_screens/RecruitLists.h"
#include "Game/career_screens/RecruitScreens.h"
#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"

namespace {

constexpr uint32_t kPadSelect = 1u << 0;
constexpr int32_t kLeft = 1;
constexpr int32_t kCentre = 3;

// Read by option number alongside kScoutPlayerOptions: entry 0 goes with "All" and entry 1 with
// "Scouted". A new option needs an entry in both.
const uint32_t kScoutPlayerBits[] = {0x1, 0x20};

// The order is shared with kScoutHeaders and with the cases of ShRecruitScout_FormatCell. Moving a
// column means changing all three, as well as the region column number that the map sends back.
const ShellGridColumnDef kScoutColumns[kScoutColumnCount] = {
    {1, 0, nullptr, 60, kCentre, 0},
    {-1, 1, kScoutPlayerBits, 150, kLeft, 0},
    {-1, 2, kRecruitPositionBits, 80, kCentre, 0},
    {3, 8, kRecruitRegionBits, 80, kCentre, 0},
};

// The one view behind this screen: it holds the grid, the selected prospect and what the map left
// pending. It starts with no grid, no selection and nothing pending.
RecruitListView gs_scout = {&g_ShRecruitScoutingScreen, kScoutColumns, kScoutColumnCount, kScoutRegionColumn,
                            nullptr, nullptr, kRecruitListNone, kRecruitListNone, kRecruitListNone};

int UserTeam() { return FrontEnd_GetCurrentUserTeam(); }

void DrawCell(ShellGrid* grid, int32_t row, int32_t column)
{
    // Drawing is shared with the other recruit lists; only the cell's text and colour come from
    // this screen, through the function passed here.
    RecruitList_DrawCell(grid, row, column, ShRecruitScout_FormatCell);
}

// ---------------------------------------------------------------------------
// Layers

Prospect* Selected() { return gs_scout.selected; }
// A layer callback receives just its layer, so these wrappers add the selected prospect.
// Selected() may be null, as it is right after set-up.
void Name(ShellLayer* layer) { RecruitScreens_DrawName(layer, Selected()); }
void Position(ShellLayer* layer) { RecruitScreens_DrawPosition(layer, Selected()); }
void Portrait(ShellLayer* layer) { RecruitScreens_DrawPortrait(layer, Selected()); }
void Height(ShellLayer* layer) { RecruitScreens_DrawHeight(layer, Selected()); }
void Weight(ShellLayer* layer) { RecruitScreens_DrawWeight(layer, Selected()); }
void Eligibility(ShellLayer* layer) { RecruitScreens_DrawEligibility(layer, Selected()); }
// Given to the "recruitlogo" and "interestmeter" layers, whose callbacks therefore draw nothing on
// this screen.
void Nothing(ShellLayer*) {}
void TeamLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, UserTeam()); }
void TeamColour(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, UserTeam()); }
void ScoutedFlag(ShellLayer* layer)
{
    // Scouting is looked up for the current user, not for the team, and only once a prospect is
    // selected.
    if (Selected() && Recruit_IsScouted(FrontEnd_GetCurrentUser(), Selected()))
        Shell_DrawLayerText(layer, "S");
}
void FlagBlock(ShellLayer* layer) { RecruitScreens_DrawFlagBlock(layer, Selected()); }
// The week is stored from 0 and shown from 1, so week 0 reads as 1.
void Subtitle(ShellLayer* layer) { FrontEnd_DrawSeasonCaption(layer, Season_GetYear(), Season_GetCurrentWeek() + 1); }
void CommittedColour(ShellLayer* layer) { RecruitScreens_DrawCommittedColor(layer, Selected()); }

const ShellLayerCallBackEntry kLayers[] = {
    {"playername", Name},
    {"position", Position},
    {"portrait", Portrait},
    {"height", Height},
    {"weight", Weight},
    {"yrselg", Eligibility},
    {"recruitlogo", Nothing},
    {"interestmeter", Nothing},
    {"week", ShRecruitScout_DrawWeek},
    {"hlogo", TeamLogo},
    {"hteamlogobox", TeamColour},
    {"playerFlag", ScoutedFlag},
    {"playerFlagBlock", FlagBlock},
    {"subtitle", Subtitle},
    {"teamcolor1", CommittedColour},
    {"teamcolor2", CommittedColour},
    {"teamcolor3", CommittedColour},
    {nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// Events

void Enter()
{
    // The grid pointer of an earlier visit is dropped first, so that it does not linger if set-up
    // finds no grid. The refresh comes last because it needs the view set up.
    gs_scout.grid = nullptr;
    ShRecruitScout_Setup();
    RecruitList_Refresh(&gs_scout);
}

void BecameTop()
{
    // The map reads this mode to choose whose week to draw, whose prospects to count and which
    // list CROSS returns to, so it must be set before SELECT can open the map.
    RecruitScreens_SetListMode(kRecruitListModeScouting);
    // Set-up puts the filter on all states, so a state picked on the map has to be set again here,
    // before the list is refreshed. Zero counts as a choice, since it is Alabama's index.
    if (gs_scout.pendingRegion >= 0)
        Recruit_SetSelectedState(gs_scout.pendingRegion);
    RecruitList_ApplyPending(&gs_scout);
    RecruitList_Refresh(&gs_scout);
}

void HandleInput(ShellObject* shell, int32_t controller)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    // Re-sorting with the stick is for a shared pad: only with two users.
    const int stick = FrontEnd_GetUserCount() >= 2;
    // Input that the grid has used ends the chain, so a button pressed at the same moment is
    // ignored. The refresh at the end still runs and brings the selection in line with the grid.
    if (RecruitList_HandleGridInput(&gs_scout, controller, stick)) {
    } else if (pressed & kMenuPadCross) {
        // The selection is brought up to date before it is tested, so that the card is opened for
        // the row highlighted now. An empty list has no selection, and CROSS then does nothing.
        RecruitList_Refresh(&gs_scout);
        if (gs_scout.selected) {
            RecruitScreens_SetListMode(kRecruitListModeScouting);
            Shell_GotoScreen(shell, SCREEN_RECRUIT_CARD);
        }
    } else if (pressed & kPadSelect) {
        RecruitList_SwapForMap(shell);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
    RecruitList_Refresh(&gs_scout);
}

// The handler kind tells which function slot of the entry is filled: the plain function first,
// then the one taking the shell, and last the one that also takes a controller.
const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, Enter},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_VOID, BecameTop},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShRecruitScoutingScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_RECRUIT_SCOUTING};

const char* const kScoutPlayerOptions[] = {"All", "Scouted", nullptr};
const char* const kScoutHeaders[kScoutColumnCount + 1] = {"RANK", "PLAYERS", "POS", "REGION", nullptr};

void ShRecruitScout_Setup()
{
    Shell_SetLayerCallBacks(&g_ShRecruitScoutingScreen, kLayers);
    // Cleared before the grid is looked for, so that the portrait and name layers cannot show a
    // prospect from an earlier visit, even if there is no grid.
    gs_scout.selected = nullptr;
    if (ShellGrid* grid = RecruitList_SetUpGrid(&gs_scout, DrawCell, kScoutHeaders)) {
        // RANK, column 0, gets no options.
        ShellGrid_SetColumnOptions(grid, 1, kScoutPlayerOptions);
        ShellGrid_SetColumnOptions(grid, 2, kRecruitPositionOptions);
        ShellGrid_SetColumnOptions(grid, 3, kRecruitRegionOptions);
        // The region option shows what the state filter holds: every state.
        ShellGrid_SetColumnOption(grid, kScoutRegionColumn, kRecruitRegionAll);
        Recruit_SetSelectedState(kRecruitAllStates);
        // One row for every prospect, as nothing is filtered yet. The refresh follows once the
        // options and rows are in place.
        ShellGrid_SetNumRows(grid, kRecruitProspectCount);
        ShellGrid_Refresh(grid);
    }
}

Prospect* ShRecruitScout_GetSelected() { return gs_scout.selected; }
// The second argument is a direction flag, not an offset: 1 steps forward and 0 steps back.
Prospect* ShRecruitScout_SelectNext() { return RecruitList_Step(&gs_scout, 1); }
Prospect* ShRecruitScout_SelectPrevious() { return RecruitList_Step(&gs_scout, 0); }
void ShRecruitScout_RefreshSelection() { RecruitList_Refresh(&gs_scout); }
// Only noted here and in the next setter; BecameTop applies both when the list comes up.
void ShRecruitScout_SetPendingColumn(int column) { gs_scout.pendingColumn = column; }
void ShRecruitScout_SetPendingRegion(int option) { gs_scout.pendingRegion = option; }
// Unlike the pending setter, this acts on the view at once and returns the count that the map
// displays.
int ShRecruitScout_SetRegion(int option) { return RecruitList_SetRegion(&gs_scout, option); }

void ShRecruitScout_DrawWeek(ShellLayer* layer)
{
    char text[24];
    // Even the widest number fits: 5 characters of "WEEK ", up to 11 for the number and a
    // terminator make 17 of the 24 bytes.
    ZkString_PrintfMax(text, sizeof text, "WEEK %d", Season_GetCurrentWeek() + 1);
    Shell_DrawLayerText(layer, text);
}

int ShRecruitScout_FormatCell(char* out, int size, uint32_t* colour, const Prospect* p, int column)
{
    if (!out || size <= 0)
        return 0;
    // Emptied first, so that each later way out leaves a valid string, and an unknown column ends
    // as an empty cell with a result of 0.
    out[0] = 0;
    if (!p)
        return 0;
    // The colour is optional and is written only for a real prospect; otherwise the caller's value
    // stands.
    if (colour)
        *colour = RecruitScreens_GetScoutedColor(p);
    switch (column) {
    // Ranks are stored from 0, so the top prospect's 0 is shown as 1.
    case 0: ZkString_PrintfMax(out, size, "%d", int(p->rank) + 1); break;
    case 1: ZkString_PrintfMax(out, size, "%s %s", p->firstName, p->lastName); break;
    case 2: ZkString_PrintfMax(out, size, "%s", Recruit_GetPositionAbbrev(p->position)); break;
    // Prints exactly two characters of the code, so it does not depend on a terminator after them.
    case 3: ZkString_PrintfMax(out, size, "%c%c", p->homeStateCode[0], p->homeStateCode[1]); break;
    default: break;
    }
    return out[0] != 0;
}
