// The options screens: the front end's (five categories: rules, game play,
// presentation, the controller page and the credits) and its in-game twin
// opened from the pause menu (four, with reduced tables for practice and
// street games). Both change the settings words in place.
#pragma once

#include <cstdint>

#include "Game/screens/OptionRows.h"

struct ShellScreen;

enum OptionsCategory : int32_t {
    kOptionsRules = 0,
    kOptionsGamePlay = 1,
    kOptionsPresentation = 2,
    kOptionsControllerSetup = 3,
    kOptionsCredits = 4,
};
constexpr int kOptionsCategories = 5;
constexpr int kInGameOptionsCategories = 4;

// The option table of a category: the front end's (inGame 0) or the
// in-game screen's for the game type; null for the controller page and the
// credits.
const OptionRow* Options_GetTable(int category, int inGame, int32_t gameType);
// The screen's state while it is up.
int Options_GetCategory();
int32_t Options_GetLayout();
int Options_IsCategoryAvailable(int category);
// The controller whose button layout the page shows and stores: the given
// owner when it is one of the sixteen, else none (-1).
int Options_GetSetupController(int owner);
// The controller whose layout is shown when the menus have no owner: the
// first one playing the home side, else controller 0.
int Options_GetShownController(int owner);
// The credit page shown, -1 for none, and its alpha 0..200.
int Options_GetCreditsPage();
int Options_GetCreditsAlpha();

extern ShellScreen g_ShOptionsScreen;
extern ShellScreen g_ShIngameOptionsScreen;
