// The high-school all-star menu (screen 254): the scouting list, the map of
// the states, and in each of the regular season's last seven weeks that
// week's high-school all-star game.
#include "Game/ai/Legacy/Season.h"
#include "Game/career_screens/RecruitScreens.h"
#include "Game/career_screens/ShRecruitMap.h"
#include "Game/career_screens/ShSeasonMenu.h"
#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShTitleMenu.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"

namespace {

constexpr int kScoutingItem = 0;
constexpr int kScoutPlayersColumn = 1;
constexpr int kItemText = 64;

// Indexed by the region number from GetFeaturedRegion, so the order also decides which week each
// region's game falls in: "West" comes first and "Mola Sports" last.
const char* const kRegionNames[kHsAllStarRegions] = {
    "West", "North", "South", "Great Lakes", "South East", "North East", "Mola Sports",
};
constexpr const char* kAllStarsSuffix = "HS All Stars";

// The menu's cursor, item count, enabled flags and target screens, the last two indexed by item.
// The game item starts disabled, and BecameTop decides whether to open it.
SeasonMenu gs_menu254 = {&g_ShHsAllstarRegionsScreen, 0, kHsAllStarItems, {1, 1, 0},
                         {SCREEN_RECRUIT_SCOUTING, SCREEN_RECRUIT_BY_STATE, SCREEN_TEAM_PICK}};

void SelLayer(ShellLayer* layer) { ShSeasonMenu_DrawSelector(layer, &gs_menu254); }

const ShellLayerCallBackEntry kLayers[] = {
    {"sel", SelLayer},
    {"item1", ShHsAllStars_DrawItem},
    {"item2", ShHsAllStars_DrawItem},
    {"item3", ShHsAllStars_DrawItem},
    {"nicksidepanel", ShSeasonMenu_DrawNickSidePanel},
    {"teamlogoBig", ShSeasonMenu_DrawTeamLogoBig},
    {nullptr, nullptr},
};

// Prepares what the chosen item's screen will need, then returns that screen's id. The map item
// needs no preparation and falls straight through to its target.
int Act(ShellObject*, int32_t, int item)
{
    if (item == kScoutingItem) {
        // These pending values are set before the scouting screen opens: all regions, with the
        // players column chosen.
        ShRecruitScout_SetPendingRegion(kRecruitRegionAll);
        ShRecruitScout_SetPendingColumn(kScoutPlayersColumn);
    } else if (item == kHsAllStarGameItem) {
        // The region is worked out again at the moment of choice. Outside the featured weeks the
        // item leads nowhere, and none of the special game settings are touched.
        const int region = ShHsAllStars_GetFeaturedRegion();
        if (region < 0)
            return kSeasonMenuNoTarget;
        FrontEnd_SetSpecialGameFlag(1);
        FrontEnd_SetSpecialGameRegion(region);
        // The all-star teams are stored in pairs, two for each region. Region 2 gives first + 4 at
        // home and first + 5 away.
        FrontEnd_SetPresetHomeTeam(kHsAllStarFirstRegionTeam + 2 * region);
        FrontEnd_SetPresetAwayTeam(kHsAllStarFirstRegionTeam + 1 + 2 * region);
    }
    return gs_menu254.targets[item];
}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, ShHsAllStars_Enter},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, ShHsAllStars_BecameTop},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, ShHsAllStars_HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShHsAllstarRegionsScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_HS_ALLSTAR_REGIONS};

// Maps the last weeks of the season onto the regions, one a week. With 7 regions and 20 weeks,
// week 13 gives 0, week 19 gives 6, and week 12 gives -1, which means no game.
int ShHsAllStars_GetFeaturedRegion()
{
    // Tested first, so that no region is featured once the regular season has ended, whatever the
    // week number says.
    if (Season_IsRegularSeasonOver())
        return -1;
    const int v = Season_GetCurrentWeek() + kHsAllStarRegions - Season_GetWeekCount();
    return v >= 0 && v < kHsAllStarRegions ? v : -1;
}

// Puts the cursor back on the first item, so it happens only on entry; becoming top again keeps
// the player's place.
void ShHsAllStars_Enter(ShellObject*)
{
    gs_menu254.cursor = 0;
    Shell_SetLayerCallBacks(&g_ShHsAllstarRegionsScreen, kLayers);
    // The map and the scouting list work on the scouting list's grid.
    ShRecruitScout_Setup();
}

// The game item is refreshed here and not in Enter, so its state is current after another screen
// closes. It needs both a featured region and a special game that hasn't been played yet.
void ShHsAllStars_BecameTop(ShellObject*)
{
    RecruitScreens_SetListMode(kRecruitListModeScouting);
    gs_menu254.enabled[kHsAllStarGameItem] =
        ShHsAllStars_GetFeaturedRegion() >= 0 && FrontEnd_GetSpecialGamePlayed() == 0 ? 1 : 0;
}

// Region 3 gives "Great Lakes HS All Stars". Without a featured region only the suffix is left, so
// the disabled item still has a label.
void ShHsAllStars_FormatGameItem(char* out, int size)
{
    const int region = ShHsAllStars_GetFeaturedRegion();
    if (region >= 0)
        ZkString_PrintfMax(out, size, "%s %s", kRegionNames[region], kAllStarsSuffix);
    else
        ZkString_PrintfMax(out, size, "%s", kAllStarsSuffix);
}

// One callback serves all three item layers and finds its item from the layer. A layer that
// matches no item draws nothing.
void ShHsAllStars_DrawItem(ShellLayer* layer)
{
    const int item = ShMenu_ItemOfLayer(layer, gs_menu254.count);
    if (item < 0)
        return;
    const int enabled = gs_menu254.enabled[item], selected = item == gs_menu254.cursor;
    // Only the game item has text that changes with the week, so the others take the ordinary
    // drawing path.
    if (item != kHsAllStarGameItem) {
        FrontEnd_DrawMenuItem(layer, enabled, selected);
        return;
    }
    char text[kItemText];
    ShHsAllStars_FormatGameItem(text, sizeof text);
    FrontEnd_DrawMenuItemText(layer, text, enabled, selected);
}

void ShHsAllStars_HandleInput(ShellObject* shell, int32_t controller)
{
    // Leaving is caught before the shared menu handler so that the special game flag is cleared
    // first. Otherwise a flag set by an earlier choice of the game would stay on after the menu
    // closes.
    if (Input_GetPressed(controller, 0) & kMenuPadTriangle) {
        FrontEnd_SetSpecialGameFlag(0);
        Shell_Back(shell);
        return;
    }
    ShSeasonMenu_HandleMenuInput(shell, controller, &gs_menu254, Act, 0);
}

int ShHsAllStars_GetSelection() { return gs_menu254.cursor; }
// An item outside the menu counts as disabled.
int ShHsAllStars_IsItemEnabled(int item)
{
    return item >= 0 && item < kHsAllStarItems ? gs_menu254.enabled[item] : 0;
}
