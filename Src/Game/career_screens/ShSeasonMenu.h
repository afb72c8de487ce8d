// The season and Legacy hub (screen 250) and the small menus below it: the
// pre-season menu (256), the team menus (251 for season careers, 262 for
// Legacy careers), the statistics menus (252 in the season, 253 in the
// off-season) and the awards menu (247).
#pragma once

#include <cstdint>

struct ShellLayer;
struct ShellObject;
struct ShellScreen;

constexpr int kSeasonMenuMaxItems = 7;
constexpr int kSeasonMenuRowStep = 34;   // pixels between two items
constexpr int kSeasonMenuNoTarget = -1;

// One menu's module statics: the item under the selector, the items offered,
// their enabled flags (all 1 at start) and the screens they open.
struct SeasonMenu {
    ShellScreen* screen;
    int32_t cursor;
    int32_t count;
    int32_t enabled[kSeasonMenuMaxItems];
    int32_t targets[kSeasonMenuMaxItems];
};

// Runs an item's action before its screen is opened; answers the screen to
// go to, or kSeasonMenuNoTarget when the action went elsewhere itself.
typedef int (*SeasonMenuAction)(ShellObject* shell, int32_t controller, int item);

// The menus' shared input: up and down skip disabled items (wrapping) with
// menu sound 1, CROSS or START opens an enabled item, TRIANGLE goes back
// when `back` is set.
void ShSeasonMenu_HandleMenuInput(ShellObject* shell, int32_t controller, SeasonMenu* menu, SeasonMenuAction act,
                                  int back);
// The cursor's step over the enabled items (+1 down, -1 up); it comes back
// to its start when no other item is enabled.
void ShSeasonMenu_Step(SeasonMenu* menu, int direction);

// "sel": the selector moved down to the cursor's item; "itemN": item N - 1
// in its state.
void ShSeasonMenu_DrawSelector(ShellLayer* layer, const SeasonMenu* menu);
void ShSeasonMenu_DrawItem(ShellLayer* layer, const SeasonMenu* menu);

// The layers these menus and the tournament menus share: the season's
// heading ("subtitle"), the current user's team nickname band
// ("nicksidepanel") and big logo ("teamlogoBig", its left edge at 0).
void ShSeasonMenu_DrawSubtitle(ShellLayer* layer);
void ShSeasonMenu_DrawNickSidePanel(ShellLayer* layer);
void ShSeasonMenu_DrawTeamLogoBig(ShellLayer* layer);

// Layer callbacks bound to one menu's statics.
template <SeasonMenu& M>
void ShSeasonMenu_SelLayer(ShellLayer* layer)
{
    ShSeasonMenu_DrawSelector(layer, &M);
}
template <SeasonMenu& M>
void ShSeasonMenu_ItemLayer(ShellLayer* layer)
{
    ShSeasonMenu_DrawItem(layer, &M);
}

// The menus, by screen id (null for any other id).
SeasonMenu* ShSeasonMenu_Get(int screen);

// Screen 250
SeasonMenu* ShSeasonOptions_GetMenu();
// Marks every game of every career user's team to be played.
void ShSeasonOptions_MarkUserGames();
void ShSeasonOptions_Enter(ShellObject* shell);
void ShSeasonOptions_BecameTop(ShellObject* shell);
void ShSeasonOptions_HandleInput(ShellObject* shell, int32_t controller);
// The Legacy welcome box's text.
const char16_t* ShSeasonOptions_GetWelcomeText();
// "SEASONoptions" in season careers, "LEGACYoptions" otherwise.
const char* ShSeasonOptions_GetTitle(int gameMode);

extern ShellScreen g_ShSeasonOptionsScreen;
extern ShellScreen g_ShMenu256Screen;
extern ShellScreen g_ShMenu251Screen;
extern ShellScreen g_ShMenu262Screen;
extern ShellScreen g_ShMenu252Screen;
extern ShellScreen g_ShMenu253Screen;
extern ShellScreen g_ShMenu247Screen;
