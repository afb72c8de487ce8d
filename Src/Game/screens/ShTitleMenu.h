// The title menu (six items: quick game, the game-modes menu, options,
// memory card, rosters, score challenge) and the game-modes menu, a tabbed
// page of each way of playing with a grid of its settings.
#pragma once

#include <cstdint>

struct ShellLayer;

constexpr int kTitleMenuItems = 6;
constexpr int kTitleMenuIdleFrames = 3600;
constexpr int kGameModesTabs = 7;

enum GameModesTab : int32_t {
    kTabExhibition = 0,
    kTabSeason = 1,
    kTabTournament = 2,
    kTabLegacy = 3,
    kTabPractice = 4,
    kTabRidOva = 5,
    kTabNetwork = 6,
};

// Value kinds of a settings row.
enum : int32_t { kRowValueText = 0, kRowValueFloat = 2, kRowValueNone = 3 };

// One row of a tab's grid; a table ends with a null label.
struct ModeSettingsRow {
    const char* label;
    int32_t valueKind;
    void (*prev)();
    void (*next)();
    void (*value)(char* out, int size);   // the value's text
};

const ModeSettingsRow* ShGameModes_GetRows(int tab);
const char* ShGameModes_GetTabLabel(int tab);
int ShGameModes_GetTab();
// The row CROSS and CIRCLE act on (the grid's current row), or -1.
int ShGameModes_GetCurrentRow();
// The value text of a row, as the grid draws it.
void ShGameModes_FormatValue(const ModeSettingsRow* row, char* out, int size);

int ShTitleMenu_GetSelection();
int ShTitleMenu_IsItemEnabled(int item);
int ShTitleMenu_GetIdleCountdown();

// The title's fading layers: the scale a fade shows after `elapsed`
// seconds (the logo sweep starts once it falls below 0.7).
float ShTitleMenu_FadeScale(float elapsed);
// The alpha (0..255 scale) of echo copy k of the logo at a sweep ratio.
float ShTitleMenu_EchoAlpha(float ratio, int k);

// The practice menu's and the in-game statistics menu's selections.
int ShPracticeMenu_GetSelection();
int ShStatsMenu_GetSelection();
// The item of a menu's layer "item1".."item99" (0 for "item1"), or -1 for
// any other layer or an item past the menu's count.
int ShMenu_ItemOfLayer(const ShellLayer* layer, int count);
