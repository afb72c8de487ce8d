// Stand-ins for the recruiting and coach screens not built yet, under the
// names their own modules will give them; each block goes when its screen
// lands.
#include "Game/career_screens/RecruitScreens.h"
#include "Game/core/GameServices.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"

namespace {

// Draw-only event table: the draw event goes to Shell_DrawScreen and the END entry closes the
// list. It has no input entry, so a screen using it adds no button handling of its own.
const ShellEventEntry kRecruitStandInEvents[] = {
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// Targets of the career menus not built yet: TRIANGLE leads back.
void RecruitStandInBack(ShellObject* shell, int32_t controller)
{
    // Reads fresh presses without repeats, so holding TRIANGLE does not count as further presses.
    // Other buttons are ignored.
    if (Input_GetPressed(controller, 0) & kMenuPadTriangle)
        Shell_Back(shell);
}

// The draw-only table plus an input entry. SHELL_HANDLER_SHELL_INDEX goes with the handler form
// that also receives the controller number, which RecruitStandInBack needs to read the right pad.
[[maybe_unused]] const ShellEventEntry kRecruitStandInBackEvents[] = {
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, RecruitStandInBack},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

// --- frame: week counter, processing run, formatters, next season's roster (120)

namespace {
// Nothing here counts it up: the one write is the reset to 0, so RecruitScreens_GetWeek reports
// the first week throughout.
int s_frameWeek = 0;
} // namespace
// There is no meter in this block, so the idle and processing answers below are constants instead
// of being read from one.
void RecruitScreens_InitMeter() {}
void RecruitScreens_Reset() { s_frameWeek = 0; }
// Agrees with RecruitScreens_IsProcessing returning 0: a caller that waits for a run to end
// carries on at once. The two should be changed together.
int RecruitScreens_IsIdle() { return 1; }
int RecruitScreens_IsProcessing() { return 0; }
int RecruitScreens_GetWeek() { return s_frameWeek; }
// Opens no dialog, so no week can be advanced from here and the counter stays where it is.
void RecruitScreens_OpenAdvanceDialog(ShellObject*) {}
void RecruitScreens_UpdateProcessing(ShellObject*) {}
void RecruitScreens_DrawProcessingOverlay() {}
// Starts nothing and leaves RecruitScreens_IsProcessing at 0, so a caller must not expect a run to
// be under way afterwards.
void RecruitScreens_StartRemainingWeeks() {}
// The layer formatters from here to the flag letter draw nothing and never look at their
// arguments, so a null layer or prospect makes no difference to them.
void RecruitScreens_DrawName(ShellLayer*, const Prospect*) {}
void RecruitScreens_DrawPosition(ShellLayer*, const Prospect*) {}
void RecruitScreens_DrawPortrait(ShellLayer*, const Prospect*) {}
void RecruitScreens_DrawHeight(ShellLayer*, const Prospect*) {}
void RecruitScreens_DrawWeight(ShellLayer*, const Prospect*) {}
void RecruitScreens_DrawEligibility(ShellLayer*, const Prospect*) {}
void RecruitScreens_DrawWeek(ShellLayer*) {}
void RecruitScreens_DrawCommittedLogo(ShellLayer*, const Prospect*) {}
void RecruitScreens_DrawCommittedColor(ShellLayer*, const Prospect*) {}
void RecruitScreens_DrawFlagBlock(ShellLayer*, const Prospect*) {}
void RecruitScreens_DrawFlagLetter(ShellLayer*, const Prospect*) {}
// A screen is its event table, the default callback and its id; the id is what the
// Shell_GotoScreen calls use to name a screen.
ShellScreen g_ShRecruitingScreen = {kRecruitStandInEvents, Shell_DefaultScreenCallBack, SCREEN_RECRUITING};
// --- end frame

// --- board (102)
Prospect* ShRecruitBoard_GetSelected() { return nullptr; }
// Both steps answer null and move nothing. Null stands for no prospect here, and callers have to
// accept it.
Prospect* ShRecruitBoard_SelectNext() { return nullptr; }
Prospect* ShRecruitBoard_SelectPrevious() { return nullptr; }
// The column is dropped, not stored, so no later visit to the board will apply it.
void ShRecruitBoard_SetPendingColumn(int) {}
void ShRecruitBoard_SetPendingStatus(int) {}
// A fixed option 0, whatever RecruitScreens or another caller passed to
// ShRecruitBoard_SetPendingStatus before.
int ShRecruitBoard_GetStatusOption() { return 0; }
ShellScreen g_ShRecruitBoardScreen = {kRecruitStandInEvents, Shell_DefaultScreenCallBack, SCREEN_RECRUIT_BOARD};
// --- end board

// --- player card (101)
Prospect* ShPlayerCard_GetRecruit() { return nullptr; }
// No report is held, so there is nothing to bring up to date after a change of prospect.
void ShPlayerCard_RefreshReport() {}
ShellScreen g_ShRecruitCardScreen = {kRecruitStandInEvents, Shell_DefaultScreenCallBack, SCREEN_RECRUIT_CARD};
// --- end player card

// --- lists: recruit list (100), scouting (99), by state (110), all-star regions (254)
void ShRecruitList_Enter() {}
// With no grid behind it the list has no selection; this and the two steps below all return null.
Prospect* ShRecruitList_GetSelected() { return nullptr; }
Prospect* ShRecruitList_SelectNext() { return nullptr; }
Prospect* ShRecruitList_SelectPrevious() { return nullptr; }
void ShRecruitList_RefreshSelection() {}
// The three pending setters forget their value, which fits ShRecruitList_BecameTop having nothing
// to apply.
void ShRecruitList_SetPendingColumn(int) {}
void ShRecruitList_SetPendingRegion(int) {}
void ShRecruitList_SetPendingStatus(int) {}
void ShRecruitList_ResetOptions() {}
// The result is 0, the same answer RecruitList_SetRegion gives without a grid.
int ShRecruitList_SetRegion(int) { return 0; }
void ShRecruitList_BecameTop() {}
void ShRecruitScout_Setup() {}
// Same contract as the recruit list's selection above: null from the getter and from both steps.
Prospect* ShRecruitScout_GetSelected() { return nullptr; }
Prospect* ShRecruitScout_SelectNext() { return nullptr; }
Prospect* ShRecruitScout_SelectPrevious() { return nullptr; }
void ShRecruitScout_RefreshSelection() {}
void ShRecruitScout_SetPendingColumn(int) {}
void ShRecruitScout_SetPendingRegion(int) {}
// The region is ignored and 0 is returned, so a caller sees no rows for any region.
int ShRecruitScout_SetRegion(int) { return 0; }
void ShRecruitScout_DrawWeek(ShellLayer*) {}
// This screen and the next two use the draw-only table, so TRIANGLE has no handler here.
ShellScreen g_ShRecruitRatingsScreen = {kRecruitStandInEvents, Shell_DefaultScreenCallBack, SCREEN_RECRUIT_RATINGS};
ShellScreen g_ShRecruitScoutingScreen = {kRecruitStandInEvents, Shell_DefaultScreenCallBack, SCREEN_RECRUIT_SCOUTING};
ShellScreen g_ShRecruitByStateScreen = {kRecruitStandInEvents, Shell_DefaultScreenCallBack, SCREEN_RECRUIT_BY_STATE};
// Uses the table with the input entry: TRIANGLE leads back from this screen, unlike the three
// above.
ShellScreen g_ShHsAllstarRegionsScreen = {kRecruitStandInBackEvents, Shell_DefaultScreenCallBack,
                                          SCREEN_HS_ALLSTAR_REGIONS};
// --- end lists

// --- coach card (132) and job offers (134)
ShellScreen g_ShCoachCardScreen = {kRecruitStandInBackEvents, Shell_DefaultScreenCallBack, SCREEN_COACH_CARD};
// Draw-only, whereas the coach card just above can be left with TRIANGLE.
ShellScreen g_ShTeamHistoryScreen = {kRecruitStandInEvents, Shell_DefaultScreenCallBack, SCREEN_TEAM_HISTORY};
// --- end coach card
