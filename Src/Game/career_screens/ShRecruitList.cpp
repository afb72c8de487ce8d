// The recruit list (screen 100): the whole class during the offseason
// recruiting weeks, filtered by status, position, caliber, region and
// interest. It hosts the week processing and is where recruiting is
// advanced; SELECT swaps it for the map of the states.
#include "Game/ai/Legacy/Recruit.h"
#include "Game/audio/Music.h"
#include "Game/audio/SoundEvents.h"
#include "Game/career_screens/RecruitLists.h"
#include "Game/career_screens/RecruitScreens.h"
#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"

namespace {

// The list's state sits in one view, gs_list, which the RecruitList helpers fill and read, while
// this code supplies the column options, the layer callbacks and the button actions. The selected
// prospect is cached in the view rather than looked up for each layer, so input handling and
// becoming the top screen both end with a refresh. Requests from other screens wait in the view
// until the list becomes the top screen. While a recruiting week is processed, input is ignored,
// cells are not drawn and the interest meter is fully covered; the update event carries the run
// forward and the overlay is drawn last.
constexpr uint32_t kPadSelect = 1u << 0;

// The three kRecruitListNone values mean that no region, column or status is pending.
RecruitListView gs_list = {&g_ShRecruitRatingsScreen, kRecruitListColumns, kRecruitGridColumns, kRecruitRegionColumn,
                           nullptr, nullptr, kRecruitListNone, kRecruitListNone, kRecruitListNone};

int UserTeam() { return FrontEnd_GetCurrentUserTeam(); }

void DrawCell(ShellGrid* grid, int32_t row, int32_t column)
{
    // The grid stays blank during a run, so no half-updated prospect is shown in it.
    if (RecruitScreens_IsProcessing())
        return;
    RecruitList_DrawCell(grid, row, column, ShRecruitList_FormatCell);
}

// ---------------------------------------------------------------------------
// Layers

Prospect* Selected() { return gs_list.selected; }
void Name(ShellLayer* layer) { RecruitScreens_DrawName(layer, Selected()); }
void Position(ShellLayer* layer) { RecruitScreens_DrawPosition(layer, Selected()); }
void Portrait(ShellLayer* layer) { RecruitScreens_DrawPortrait(layer, Selected()); }
void Height(ShellLayer* layer) { RecruitScreens_DrawHeight(layer, Selected()); }
void Weight(ShellLayer* layer) { RecruitScreens_DrawWeight(layer, Selected()); }
void Eligibility(ShellLayer* layer) { RecruitScreens_DrawEligibility(layer, Selected()); }
void CommittedLogo(ShellLayer* layer)
{
    // Skipped without a selection; the other drawing functions are passed the null.
    if (Selected())
        RecruitScreens_DrawCommittedLogo(layer, Selected());
}
void Week(ShellLayer* layer) { RecruitScreens_DrawWeek(layer); }
void TeamLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, UserTeam()); }
void TeamColour(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, UserTeam()); }
void FlagLetter(ShellLayer* layer) { RecruitScreens_DrawFlagLetter(layer, Selected()); }
void FlagBlock(ShellLayer* layer) { RecruitScreens_DrawFlagBlock(layer, Selected()); }
void CommittedColour(ShellLayer* layer) { RecruitScreens_DrawCommittedColor(layer, Selected()); }

const ShellLayerCallBackEntry kLayers[] = {
    {"playername", Name},
    {"position", Position},
    {"portrait", Portrait},
    {"height", Height},
    {"weight", Weight},
    {"yrselg", Eligibility},
    {"recruitlogo", CommittedLogo},
    {"week", Week},
    {"hlogo", TeamLogo},
    {"hteamlogobox", TeamColour},
    {"interestmeter", ShRecruitList_DrawInterestMeter},
    {"playerFlag", FlagLetter},
    {"playerFlagBlock", FlagBlock},
    {"teamcolor1", CommittedColour},
    {"teamcolor2", CommittedColour},
    {"teamcolor3", CommittedColour},
    {nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// Events

void HandleInput(ShellObject* shell, int32_t controller)
{
    // A processing run owns the pad until its meter is full.
    if (RecruitScreens_IsProcessing())
        return;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    // The empty body is intended: input the grid has used must not also trigger a button below,
    // yet the refresh at the end still has to run.
    if (RecruitList_HandleGridInput(&gs_list, controller, 1)) {
    } else if (pressed & kMenuPadCircle) {
        // Marks the list as the place the roster screen was opened from, a flag the Power Recruit
        // hub clears.
        FrontEnd_SetRecruitListShown(1);
        Shell_GotoScreen(shell, SCREEN_RECRUITING);
    } else if (pressed & kPadSelect) {
        RecruitList_SwapForMap(shell);
    } else if (pressed & kMenuPadCross) {
        // The card shows the selected prospect, so it opens only when the list has rows.
        if (RecruitList_HasRows(&gs_list))
            Shell_GotoScreen(shell, SCREEN_RECRUIT_CARD);
    } else if (pressed & kMenuPadStart) {
        Snd_PlayMenuSound(AUDIO_EVENT_MENU_SELECT);
        // START only opens the dialog; the processing itself is advanced from the update event.
        RecruitScreens_OpenAdvanceDialog(shell);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
    // Runs after every branch, so the cached selection matches the cursor before the next draw.
    RecruitList_Refresh(&gs_list);
}

void Draw(ShellObject* shell)
{
    Shell_DrawScreen(shell);
    // Comes after the screen so that it lies on top.
    RecruitScreens_DrawProcessingOverlay();
}

void Leave() {}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, ShRecruitList_Enter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_VOID, Leave},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_VOID, ShRecruitList_BecameTop},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, RecruitScreens_UpdateProcessing},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Draw},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShRecruitRatingsScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_RECRUIT_RATINGS};

// Also called by the Power Recruit hub when an off-season begins, with this screen not yet shown,
// so it must not rely on being on top. The cached selection is dropped first because it may point
// into an earlier class.
void ShRecruitList_Enter()
{
    Shell_SetLayerCallBacks(&g_ShRecruitRatingsScreen, kLayers);
    gs_list.selected = nullptr;
    // The filter below counts the whole class only in this list's mode.
    RecruitScreens_SetListMode(kRecruitListModeRecruits);
    if (ShellGrid* grid = RecruitList_SetUpGrid(&gs_list, DrawCell, kRecruitGridHeaders)) {
        ShellGrid_SetColumnOptions(grid, 1, kRecruitListStatusOptions);
        ShellGrid_SetColumnOptions(grid, 2, kRecruitPositionOptions);
        ShellGrid_SetColumnOptions(grid, 3, kRecruitCaliberOptions);
        ShellGrid_SetColumnOptions(grid, 4, kRecruitRegionOptions);
        ShellGrid_SetColumnOptions(grid, 5, kRecruitInterestOptions);
        // Set after the options are in place, since it picks one of the region column's entries.
        ShRecruitList_SetRegion(kRecruitRegionAll);
        // Begins with a row for each prospect in the class.
        ShellGrid_SetNumRows(grid, Recruit_GetProspectCount());
        ShellGrid_Refresh(grid);
    }
    // Outside the grid test, so the processing meter is ready even when the grid was not found.
    RecruitScreens_InitMeter();
}

// Runs each time the list comes to the front, including on return from the board. The selection is
// cleared, pending requests are applied, and the refresh comes last so that it picks from the list
// as it then stands.
void ShRecruitList_BecameTop()
{
    gs_list.selected = nullptr;
    FrontEnd_SetRecruitListShown(1);
    FrontEnd_SetUserSwitchLocked(0);
    RecruitList_ApplyPending(&gs_list);
    // Redrawn from the selection.
    if (ShellLayer* portrait = Shell_FindLayer(&g_ShRecruitRatingsScreen, "portrait"))
        portrait->texture = nullptr;
    RecruitScreens_SetListMode(kRecruitListModeRecruits);
    RecruitList_Refresh(&gs_list);
}

Prospect* ShRecruitList_GetSelected() { return gs_list.selected; }
// Second argument: 1 steps forward, 0 steps back.
Prospect* ShRecruitList_SelectNext() { return RecruitList_Step(&gs_list, 1); }
Prospect* ShRecruitList_SelectPrevious() { return RecruitList_Step(&gs_list, 0); }
void ShRecruitList_RefreshSelection() { RecruitList_Refresh(&gs_list); }
// The three setters store the value unchecked, unlike the board's, which turn a bad value into -1.
// They take effect only when the list next becomes the top screen.
void ShRecruitList_SetPendingColumn(int column) { gs_list.pendingColumn = column; }
void ShRecruitList_SetPendingRegion(int option) { gs_list.pendingRegion = option; }
void ShRecruitList_SetPendingStatus(int option) { gs_list.pendingStatus = option; }

// Sets options only and calls no filter. Status goes to option 1 rather than 0; position, caliber,
// region and interest, columns 2 to 5, go to their first entry. Does nothing before the grid has
// been set up.
void ShRecruitList_ResetOptions()
{
    ShellGrid* grid = gs_list.grid;
    if (!grid)
        return;
    ShellGrid_SetColumnOption(grid, kRecruitStatusColumn, 1);
    for (int column = 2; column <= 5; ++column)
        ShellGrid_SetColumnOption(grid, column, 0);
}

int ShRecruitList_SetRegion(int option) { return RecruitList_SetRegion(&gs_list, option); }

// 0 also stands for a list that has not been set up yet.
int ShRecruitList_GetRowCount() { return gs_list.grid ? ShellGrid_GetNumRows(gs_list.grid) : 0; }

int ShRecruitList_FormatCell(char* out, int size, uint32_t* colour, const Prospect* p, int column)
{
    // The closing 1 and the null grid set this list apart from the board, which passes 0 and its
    // own grid.
    return RecruitScreens_FormatProspectCell(out, size, colour, p, column, nullptr, 1);
}

void ShRecruitList_DrawInterestMeter(ShellLayer* layer)
{
    if (layer)
        RecruitScreens_DrawInterestMeter(layer, ShRecruitList_GetMeterCover(gs_list.selected, Shell_GetLayerWidth(layer),
                                                                            RecruitScreens_IsProcessing()));
}

// Returns how much of the meter to hide, in the units of width. During a run a width of 120 gives
// 120, all of it, and a negative width gives 0.
int ShRecruitList_GetMeterCover(const Prospect* p, int width, int processing)
{
    // While a run goes the meter shows nothing of anyone's interest.
    if (processing)
        return width < 0 ? 0 : width;
    return RecruitScreens_GetInterestCover(p, width);
}
