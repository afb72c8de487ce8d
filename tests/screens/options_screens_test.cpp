// The options screens: the button layouts and their labels, the option
// tables of both screens and how their rows step, that a step changes the
// settings image only in the row's own word, and the in-game screen opened
// from the pause menu, its owner filter and the layout it stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Game/audio/Mixer.h"
#include "Game/ai/Legacy/Mode.h"
#include "Game/core/GameLifecycle.h"
#include "Game/screens/FlowFamilies.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/core/GameFlow.h"
#include "Game/core/GameServices.h"
#include "Game/core/Input.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/JumpBall.h"
#include "Game/presentation/Overlay.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShControls.h"
#include "Game/screens/ShOptions.h"
#include "Game/screens/ShPauseHosts.h"
#include "Game/screens/ShPauseMenu.h"
#include "in_game_menus_fixture.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "Game/sim/SimTimer.h"

namespace {

// Copies by casting each wide character to char until the terminator, which suffices because the
// expected labels in these tests are plain ASCII. A null pointer gives an empty string, so a
// missing label and an empty one compare equal here; tests that must tell them apart check the
// pointer itself.
std::string Narrow(const ZkWChar* w)
{
    std::string s;
    for (int i = 0; w && w[i]; ++i)
        s += char(w[i]);
    return s;
}

// Reads the label at the moment of the call: a row's functions take no arguments and work on
// g_GameSettings, so the same row gives a new text after a step. A row without a label function
// gives an empty string.
std::string Label(const OptionRow& row) { return Narrow(row.label ? row.label() : nullptr); }

// ---------------------------------------------------------------------------
// Button layouts

TEST(ButtonLayouts, LabelsFollowTheLayoutTable)
{
    // A slot is an index looked up by name and stays the same for every layout, so it is fetched
    // once and reused in the loop.
    const int jStick2 = Controls_GetLabelSlot("jStick2"), back = Controls_GetLabelSlot("back");
    // The slots serve as array indices below, so a negative result has to end the test before it
    // is used.
    ASSERT_GE(jStick2, 0);
    ASSERT_GE(back, 0);
    for (int layout = 0; layout < kControlLayouts; ++layout) {
        SCOPED_TRACE(layout);
        const ZkWChar* const* labels = Controls_GetLayoutLabels(layout, 0);
        ASSERT_NE(labels, nullptr);
        // Layout 5 gives this slot to passing. "Call play" is not lost there: the check after the
        // loop finds it in the "back" slot instead.
        EXPECT_EQ(Narrow(labels[jStick2]), layout == 5 ? "Analog Passing" : "Call play");
        EXPECT_EQ(Narrow(labels[Controls_GetLabelSlot("start")]), "Player control");
        EXPECT_EQ(Narrow(labels[Controls_GetLabelSlot("dpad")]), "Player control");
        EXPECT_EQ(Narrow(labels[Controls_GetLabelSlot("advance")]), "Pause Game");
        EXPECT_EQ(Narrow(labels[Controls_GetLabelSlot("R2trigger")]), "Pass to player closest to hoop");
    }
    EXPECT_EQ(Narrow(Controls_GetLayoutLabels(5, 0)[back]), "Call play");
    EXPECT_EQ(Narrow(Controls_GetLayoutLabels(2, 0)[Controls_GetLabelSlot("select1")]), "Turbo");
    EXPECT_EQ(Narrow(Controls_GetLayoutLabels(3, 0)[Controls_GetLabelSlot("help")]), "Call for pick");
    EXPECT_EQ(Narrow(Controls_GetLayoutLabels(4, 0)[Controls_GetLabelSlot("select2")]), "Shoot");
}

TEST(ButtonLayouts, NamesRowsAndRefusals)
{
    // The position in this list is the layout number with variant 0.
    const char* const names[] = {"Standard", "Alternate A", "Alternate B", "Alternate C", "Alternate D",
                                 "Analog Passing"};
    for (int i = 0; i < kControlLayouts; ++i)
        EXPECT_EQ(Narrow(Controls_GetLayoutName(i, 0)), names[i]);
    struct Case {
        int32_t layout, variant;
        int row;
    };
    // The accepted cases fit row = layout + variant in a table of six rows: 0 + 1 gives row 1 and
    // 4 + 1 gives row 5, while 5 + 1 would be row 6 and is refused with -1. The last case is the
    // lowest 32-bit integer, which a range check has to refuse like any other negative layout.
    const Case cases[] = {{0, 0, 0}, {5, 0, 5}, {0, 1, 1}, {4, 1, 5}, {5, 1, -1}, {6, 0, -1}, {-1, 0, -1},
                          {int32_t(0x80000000u), 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(Controls_GetLayoutRow(c.layout, c.variant), c.row);
        // Compares two truth values: the labels are null exactly when the row is refused, so a
        // caller may test either one.
        EXPECT_EQ(Controls_GetLayoutLabels(c.layout, c.variant) == nullptr, c.row < 0);
        if (c.row < 0) {
            // A refused name comes back as a text, unlike the refused labels, which are null.
            // Checking the name for null would therefore not detect a bad layout.
            EXPECT_EQ(Narrow(Controls_GetLayoutName(c.layout, c.variant)), "ERROR");
        }
    }
    // The second argument is the direction, 0 for back and 1 for forward. Both ends wrap: 0 goes
    // back to 5, and 5 goes forward to 0.
    EXPECT_EQ(Controls_StepLayout(0, 0), 5);
    EXPECT_EQ(Controls_StepLayout(5, 1), 0);
    EXPECT_EQ(Controls_StepLayout(2, 1), 3);
    // A layout word a damaged settings image left out of range steps back in.
    EXPECT_EQ(Controls_StepLayout(9, 1), 0);
    // Going back from 0 gives 5, but going back from -1 gives 0, so a value below the range is
    // brought to the first layout and not treated as one more wrap.
    EXPECT_EQ(Controls_StepLayout(-1, 0), 0);
    EXPECT_EQ(Controls_GetLayerGlyph("jStick2img"), 22);
    EXPECT_EQ(Controls_GetLayerGlyph("L2trigger2"), 14);
    // "jStick2" is a valid label slot in the first test but no glyph layer. The two lookups have
    // separate sets of names, and an unknown layer gives -1.
    EXPECT_EQ(Controls_GetLayerGlyph("jStick2"), -1);
}

// ---------------------------------------------------------------------------
// Option tables

class OptionTables : public testing::Test {
protected:
    // Every test starts from the reset settings, so expected labels and steps can rely on the
    // default values. The custom preset is reset on both sides of a test, not saved and put back
    // as the settings are.
    void SetUp() override
    {
        kept = g_GameSettings;
        Settings_ResetGameSettings();
        Preset_ResetCustom();
    }
    void TearDown() override
    {
        g_GameSettings = kept;
        Preset_ResetCustom();
    }
    // Walks the table up to the row whose name is null, which marks its end. The result is null
    // both for a missing row and for a null table, and the tests use that to show that a row is
    // not offered. Names must match exactly.
    static const OptionRow* Row(const OptionRow* table, const char* name)
    {
        for (int i = 0; table && table[i].name; ++i)
            if (std::strcmp(table[i].name, name) == 0)
                return &table[i];
        return nullptr;
    }
    GameSettings kept;
};

TEST_F(OptionTables, RowCountsByScreenAndGameType)
{
    struct Case {
        int inGame;
        int32_t type;
        int rules, play, presentation;
    };
    // With inGame 0 the game type makes no difference to the counts. In a game, the game-play
    // table has one row fewer for exhibition and season, and practice and RidOva get the reduced
    // tables of 11, 5 and 11 rows.
    const Case cases[] = {
        {0, kGameTypeExhibition, 14, 9, 17}, {0, kGameTypePractice, 14, 9, 17},
        {1, kGameTypeExhibition, 14, 8, 17}, {1, kGameTypeSeason, 14, 8, 17},
        {1, kGameTypePractice, 11, 5, 11},   {1, kGameTypeRidOva, 11, 5, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inGame) + " type " + std::to_string(c.type));
        EXPECT_EQ(OptionRow_Count(Options_GetTable(kOptionsRules, c.inGame, c.type)), c.rules);
        EXPECT_EQ(OptionRow_Count(Options_GetTable(kOptionsGamePlay, c.inGame, c.type)), c.play);
        EXPECT_EQ(OptionRow_Count(Options_GetTable(kOptionsPresentation, c.inGame, c.type)), c.presentation);
        // These two categories have no option rows and give a null table, not an empty one, so
        // code that walks a table must check the pointer first.
        EXPECT_EQ(Options_GetTable(kOptionsControllerSetup, c.inGame, c.type), nullptr);
        EXPECT_EQ(Options_GetTable(kOptionsCredits, c.inGame, c.type), nullptr);
    }
    EXPECT_STREQ(Options_GetTable(kOptionsPresentation, 0, 0)[2].name, "Possession Switch / Action Freeze");
    // The third row's name differs between the two screens' tables, so a search by name finds it
    // only under the spelling of the table being searched.
    EXPECT_STREQ(Options_GetTable(kOptionsPresentation, 1, 0)[2].name, "Possesion Switch / Action Freeze");
    EXPECT_EQ(Row(Options_GetTable(kOptionsRules, 1, kGameTypePractice), "Shot Clock"), nullptr);
    // This is the row behind the counts of 9 and 8 above: the length of a half can be set before a
    // game but not during one.
    EXPECT_EQ(Row(Options_GetTable(kOptionsGamePlay, 1, kGameTypeExhibition), "Half Length"), nullptr);
    EXPECT_STREQ(Options_GetTable(kOptionsGamePlay, 1, kGameTypeRidOva)[0].name, "Difficulty");
}

TEST_F(OptionTables, RowsStepAndLabelTheirWords)
{
    const OptionRow* rules = Options_GetTable(kOptionsRules, 0, 0);
    const OptionRow* foulOut = Row(rules, "Foul Out");
    ASSERT_NE(foulOut, nullptr);
    // The label before the first step is stored too, so six steps give seven entries. The last
    // equals the first, which shows that the row has six values and wraps.
    std::vector<std::string> seen{Label(*foulOut)};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(foulOut->next(), 1);
        seen.push_back(Label(*foulOut));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"On", "Off", "1", "2", "3", "4", "On"}));

    const OptionRow* half = Row(Options_GetTable(kOptionsGamePlay, 0, 0), "Half Length");
    ASSERT_NE(half, nullptr);
    // Unlike "Foul Out", this row stops at its ends. At 20 a step up returns 0 and leaves the
    // value, and at 1 a step down does the same. The return value tells whether anything changed.
    g_GameSettings.OptHalfLength = 20;
    EXPECT_EQ(half->next(), 0);
    EXPECT_EQ(Label(*half), "20 Minutes");
    g_GameSettings.OptHalfLength = 1;
    EXPECT_EQ(half->previous(), 0);
    EXPECT_EQ(Label(*half), "1 Minute");

    // Neither faster nor slower speed unlocked: three speeds either way.
    const OptionRow* speed = Row(Options_GetTable(kOptionsGamePlay, 0, 0), "Game Speed");
    ASSERT_NE(speed, nullptr);
    g_GameSettings.UnlockTurbo = g_GameSettings.UnlockSlomo = 0;
    // The speed starts at "Normal" after the reset, and three steps up bring it back there, so the
    // steps down begin from the same place. Together the two lists give the order Slow, Normal,
    // Fast, with a wrap at both ends.
    std::vector<std::string> up, down;
    for (int i = 0; i < 3; ++i) {
        speed->next();
        up.push_back(Label(*speed));
    }
    for (int i = 0; i < 3; ++i) {
        speed->previous();
        down.push_back(Label(*speed));
    }
    EXPECT_EQ(up, (std::vector<std::string>{"Fast", "Slow", "Normal"}));
    EXPECT_EQ(down, (std::vector<std::string>{"Slow", "Fast", "Normal"}));
}

TEST_F(OptionTables, ReducedAudioRowsLeaveThePresetAlone)
{
    // In a game of this type the category has the reduced table, whose preset and volume rows
    // behave differently from the rows of the same category in the full table.
    const OptionRow* table = Options_GetTable(kOptionsPresentation, 1, kGameTypeRidOva);
    const OptionRow* preset = Row(table, "Audio Presentation");
    const OptionRow* effects = Row(table, "Sound Effects Volume");
    ASSERT_NE(preset, nullptr);
    ASSERT_NE(effects, nullptr);
    // No custom preset exists, and the plain wrap still reaches "Custom".
    ASSERT_EQ(Preset_IsCustomAvailable(), 0);
    // Preset 4 is the last one before "Custom", which is 5, so a single step forward has to land
    // on it.
    g_GameSettings.OptAudioPresentation = 4;
    // One volume stands as the witness: applying a preset would be expected to write it. It is
    // compared exactly because nothing should touch it.
    const float volumes = g_GameSettings.VolCommentary;
    EXPECT_EQ(preset->next(), 1);
    EXPECT_EQ(Label(*preset), "Custom");
    EXPECT_EQ(g_GameSettings.VolCommentary, volumes) << "no preset is applied";
    preset->next();
    EXPECT_EQ(g_GameSettings.OptAudioPresentation, 0);

    // Any preset other than 5 would do here. Starting at "Custom" would hide a change to "Custom".
    g_GameSettings.OptAudioPresentation = 1;
    g_GameSettings.VolSoundEffects = 1.0f;
    // 1.0 is the top of the range, so the step up is refused with 0. The step down takes off 0.025
    // and gives 0.975, which is compared with a tolerance because the value is a float.
    EXPECT_EQ(effects->next(), 0);
    EXPECT_EQ(g_GameSettings.VolSoundEffects, 1.0f);
    EXPECT_EQ(effects->previous(), 1);
    EXPECT_FLOAT_EQ(g_GameSettings.VolSoundEffects, 0.975f);
    EXPECT_EQ(g_GameSettings.OptAudioPresentation, 1);

    // The full table's volume selects "Custom".
    const OptionRow* full = Row(Options_GetTable(kOptionsPresentation, 1, kGameTypeExhibition), "Crowd Volume");
    ASSERT_NE(full, nullptr);
    // The preset is still 1 from the checks above, so the 5 read next can only come from this
    // step.
    EXPECT_EQ(full->previous(), 1);
    EXPECT_EQ(g_GameSettings.OptAudioPresentation, 5);
}

// Every label row of every table, stepped either way from the reset, changes
// the settings image in the four bytes of its own word and nowhere else.
TEST_F(OptionTables, AStepChangesOnlyItsOwnWord)
{
    // With inGame set, these two types cover both the full and the reduced tables.
    const int32_t types[] = {kGameTypeExhibition, kGameTypePractice};
    for (int inGame = 0; inGame < 2; ++inGame)
        for (int32_t type : types)
            for (int category = kOptionsRules; category <= kOptionsPresentation; ++category) {
                // The table is used without a null check, which holds because the category loop
                // ends at presentation, before the categories that have no rows.
                const OptionRow* table = Options_GetTable(category, inGame, type);
                for (int r = 0; table[r].name; ++r) {
                    // The play mode's preset and the full volumes' "Custom"
                    // change further words by design.
                    if (std::strcmp(table[r].name, "Audio Presentation") == 0 || table[r].type == kOptionRowBar)
                        continue;
                    for (int forward = 0; forward < 2; ++forward) {
                        SCOPED_TRACE(std::string(table[r].name) + (forward ? " next" : " previous"));
                        // The reset before each step keeps changes from adding up. The game type
                        // is written after it, since the reset would overwrite it, and before the
                        // copy, so that it does not count as a change.
                        Settings_ResetGameSettings();
                        g_GameSettings.GameType = type;
                        GameSettings before = g_GameSettings;
                        // Requiring 1 in both directions also means that a default may not sit at
                        // the end of a row that stops. A default half length of 1 or 20 would fail
                        // here, for example.
                        EXPECT_EQ(OptionRows_Step(table, r, forward), 1);
                        const auto* a = reinterpret_cast<const unsigned char*>(&before);
                        const auto* b = reinterpret_cast<const unsigned char*>(&g_GameSettings);
                        // Only the first and the last differing byte are kept. If both lie in one
                        // word, every changed byte between them does too.
                        int first = -1, last = -1;
                        for (size_t i = 0; i < sizeof before; ++i)
                            if (a[i] != b[i]) {
                                if (first < 0)
                                    first = int(i);
                                last = int(i);
                            }
                        // This has to come before the word check and end the test: with nothing
                        // changed both positions stay -1, and -1 / 4 equals itself, so the next
                        // line would pass.
                        ASSERT_GE(first, 0) << "nothing changed";
                        // Dividing by 4 gives the word number. Bytes 40 and 43 both give word 10,
                        // while 43 and 44 give 10 and 11 and fail.
                        EXPECT_EQ(first / 4, last / 4) << "bytes " << first << ".." << last << " changed";
                    }
                }
            }
}

TEST(OptionsSetup, NoOwnerHasNoSetupAndShowsTheHomeSide)
{
    // There is no fixture here to undo the changed sides, so the setup is copied and put back by
    // hand. The checks are EXPECT and not ASSERT, so a failure still reaches the restoring line.
    const GameSetup kept = g_GameSetup;
    for (int c = 0; c < kSettingsControllerCount; ++c)
        Settings_SetControllerSide(c, 0);
    EXPECT_EQ(Options_GetSetupController(-1), -1);
    EXPECT_EQ(Options_GetSetupController(16), -1);
    EXPECT_EQ(Options_GetSetupController(3), 3);
    EXPECT_EQ(Options_GetShownController(-1), 0) << "no home side: controller 0";
    // Controller 2 has the lower number but is on side 2. With no owner the search must pass over
    // it and take controller 5, which is on side 1, the home side.
    Settings_SetControllerSide(2, 2);
    Settings_SetControllerSide(5, 1);
    EXPECT_EQ(Options_GetShownController(-1), 5);
    // A valid owner is shown as given, although controller 2 is not on the home side.
    EXPECT_EQ(Options_GetShownController(2), 2);
    g_GameSetup = kept;
}

// ---------------------------------------------------------------------------
// The in-game options from the pause menu

constexpr uint32_t kDown = 1u << 6, kTriangle = 1u << 12, kCross = 1u << 14;
// Each constant is one bit of the button word that Press and Frame take.
constexpr uint32_t kL1 = 1u << 10, kR1 = 1u << 11, kR2 = 1u << 9;

// Adds to the shared in-game fixture a known start: reset settings, layout 0 for every controller,
// and controller 1 on side 2. Controller 1 thus takes part in the game and is still not the owner
// when controller 0 pauses.
class InGameOptions : public InGameMenusTest {
protected:
    void SetUp() override
    {
        InGameMenusTest::SetUp();
        Settings_ResetGameSettings();
        for (int c = 0; c < kSettingsControllerCount; ++c)
            Settings_SetControllerConfig(c, 0);
        Settings_SetControllerSide(1, 2);
    }
    // The pause menu, then its options item; without an owner the menu
    // offers no options, so the screen is opened over it directly.
    void OpenOptions(int owner)
    {
        // The flow needs a real controller number, so 0 stands in when there is no owner, while
        // the Shell's lock receives the -1 itself. The host differs as well: the start-pause host
        // filters by controller, and the other one lets every controller in.
        g_GameFlow.controller = owner < 0 ? 0 : owner;
        Game_FlowPush(&g_GameFlow, owner < 0 ? &g_PauseMenuScreen : &g_StartPauseScreen);
        Shell_SetLockedController(owner);
        Shell_GotoScreen(g_Shell, SCREEN_PAUSE_MENU);
        Frame(0);
        if (owner < 0) {
            Shell_GotoScreen(g_Shell, SCREEN_INGAME_OPTIONS);
        } else {
            // The count of 12 ends the search if the options item is never offered. The check that
            // follows then reports it, where an open loop would hang.
            for (int i = 0; i < 12 && ShPauseMenu_GetSelection() != kPauseItemOptions; ++i)
                Press(kDown, owner);
            // An ASSERT in a helper leaves only the helper. The test that called it goes on, so
            // its own checks may fail as well after this one.
            ASSERT_EQ(ShPauseMenu_GetSelection(), kPauseItemOptions);
            Press(kCross, owner);
        }
        // Idle frames let the opening run out before the stack is read and before the test sends
        // its first press.
        for (int i = 0; i < 60; ++i)
            Frame(0);
        ASSERT_EQ(Top(), SCREEN_INGAME_OPTIONS);
    }
    int Top()
    {
        // The stack's top is an index, not a count, so an empty stack has -1, and that is also
        // returned as the screen id.
        const ShellStack* s = ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_IN_GAME);
        return s->top >= 0 ? s->screens[s->top]->id : -1;
    }
};

// (The tests' disc has no screen descriptions, so the screen has no grid
// here: the rows are stepped by the pad-script test of the game.)
TEST_F(InGameOptions, OnlyTheOwnerDrivesItAndTriangleStoresTheLayout)
{
    OpenOptions(0);
    EXPECT_EQ(Options_GetCategory(), kOptionsRules);
    // The same button from controller 0 does change the category further down, so what stops it
    // here is the ownership and not the button.
    Press(kL1, 1);
    EXPECT_EQ(Options_GetCategory(), kOptionsRules) << "controller 1 does not own the menus";
    Press(kR2, 0);
    EXPECT_EQ(Options_GetLayout(), 0) << "L2 and R2 act only on the controller page";
    Press(kL1, 0);
    EXPECT_EQ(Options_GetCategory(), kOptionsControllerSetup) << "L1 wraps from the first category to the last";
    Press(kR2, 0);
    EXPECT_EQ(Options_GetLayout(), 1);
    // Leaving the controller page does not drop the chosen layout 1. It stays pending until the
    // screen is left, and Triangle is pressed on the rules page to show that.
    Press(kR1, 0);
    EXPECT_EQ(Options_GetCategory(), kOptionsRules);
    Press(kTriangle, 0);
    for (int i = 0; i < 60; ++i)
        Frame(0);
    EXPECT_EQ(Settings_GetControllerConfig(0), 1);
    EXPECT_EQ(Settings_GetControllerConfig(1), 0);
    EXPECT_EQ(Top(), SCREEN_PAUSE_MENU) << "back on the pause menu";
    Press(kTriangle, 0);
    EXPECT_EQ(Game_FlowGetTop(&g_GameFlow), &g_IdleFlowScreen) << "the game runs again";
}

TEST_F(InGameOptions, WithoutAnOwnerTheHomeLayoutIsShownAndNothingStored)
{
    // A layout other than the 0 set for all controllers shows that the screen really reads this
    // controller's value.
    Settings_SetControllerConfig(0, 3);
    OpenOptions(-1);
    EXPECT_EQ(Options_GetLayout(), 3) << "the home side's controller";
    // Without an owner the presses of controller 1 are taken, although the layout shown belongs to
    // controller 0.
    Press(kL1, 1);
    Press(kR2, 1);
    EXPECT_EQ(Options_GetLayout(), 4);
    // The whole list is compared, so storing the shown layout 4 for any controller would be
    // noticed, not just for the one displayed.
    std::vector<int32_t> before;
    for (int c = 0; c < kSettingsControllerCount; ++c)
        before.push_back(Settings_GetControllerConfig(c));
    Press(kTriangle, 1);
    for (int i = 0; i < 60; ++i)
        Frame(0);
    std::vector<int32_t> after;
    for (int c = 0; c < kSettingsControllerCount; ++c)
        after.push_back(Settings_GetControllerConfig(c));
    EXPECT_EQ(after, before);
    EXPECT_EQ(Top(), SCREEN_PAUSE_MENU);
}

// A plain function, because the services table holds function pointers.
int RankedGame() { return 1; }

TEST_F(InGameOptions, ARankedGameOpensOnPresentationWithTheRulesLocked)
{
    // The front end keeps the pointer it is given: give back its own table.
    const FrontEndModeServices* keptServices = &FrontEnd_GetModeServices();
    static FrontEndModeServices services;
    // Starts from the current table and replaces one entry, so every other answer stays as it was.
    // The copy is static because the front end goes on using its address after this call.
    services = *keptServices;
    services.isRankedGame = RankedGame;
    FrontEnd_SetModeServices(&services);
    OpenOptions(0);
    // The first two categories are locked, so the screen opens on the first one that is available.
    // The service must be installed before the screen opens for this.
    EXPECT_EQ(Options_GetCategory(), kOptionsPresentation);
    EXPECT_FALSE(Options_IsCategoryAvailable(kOptionsRules));
    EXPECT_FALSE(Options_IsCategoryAvailable(kOptionsGamePlay));
    Press(kR1, 0);
    EXPECT_EQ(Options_GetCategory(), kOptionsControllerSetup);
    Press(kR1, 0);
    EXPECT_EQ(Options_GetCategory(), kOptionsPresentation) << "the locked categories are skipped";
    FrontEnd_SetModeServices(keptServices);
}

// ---------------------------------------------------------------------------
// The front end's options

int ChallengeOn() { return 1; }

// Runs the front end's own options screen through the real input path: buttons go into Input and
// the Shell is updated from it. The teardown gives back the settings, the setup, the services and
// the options controller, since all of them outlive a test.
class FrontEndOptions : public testing::Test {
protected:
    void SetUp() override
    {
        FrontEnd_Start();
        Input_Init();
        kept = g_GameSettings;
        keptSetup = g_GameSetup;
        keptServices = &FrontEnd_GetModeServices();
        Settings_ResetGameSettings();
    }
    void TearDown() override
    {
        // Events are switched off only while the stacks are emptied, and must be on again before
        // the next test opens a screen.
        ShellStack_EnableEvents(0);
        for (int i = 0; i < kShellStackCount; ++i)
            ShellStack_ClearStack(ShellStack_GetStack(&g_Shell->stacks, i));
        ShellStack_EnableEvents(1);
        FrontEnd_SetModeServices(keptServices);
        FrontEnd_SetOptionsController(-1);
        FrontEnd_ResetSession();
        g_GameSettings = kept;
        g_GameSetup = keptSetup;
        Input_Init();
    }
    // The order matters: the local buttons are set and published, Input_Update takes them in, and
    // only then does the Shell update. Updating the Shell earlier would show it the previous
    // frame's buttons.
    void Frame(uint32_t buttons, int controller = 0)
    {
        Input_SetLocalButtons(controller, 1, buttons);
        Input_SetLocalAnalog(controller, 0, 0.0f);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        Shell_Update(g_Shell, 1.0f / 60.0f);
    }
    // The second frame releases the button, so that pressing it again in the next call counts as a
    // new press and not as one held down.
    void Press(uint32_t buttons, int controller = 0)
    {
        Frame(buttons, controller);
        Frame(0, controller);
    }
    void Open()
    {
        // The title menu goes underneath first, so that leaving the options with Triangle has a
        // screen to return to.
        Shell_GotoScreenNow(g_Shell, SCREEN_TITLE_MENU);
        Shell_GotoScreenNow(g_Shell, SCREEN_OPTIONS);
    }
    int Top()
    {
        const ShellStack* s = ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_FRONT_END);
        return s->top >= 0 ? s->screens[s->top]->id : -1;
    }
    GameSettings kept;
    GameSetup keptSetup;
    // The front end keeps the pointer it is given: give back its own table.
    const FrontEndModeServices* keptServices = nullptr;
};

TEST_F(FrontEndOptions, TheScoreChallengeOpensOnPresentationAndSkipsTheRules)
{
    static FrontEndModeServices services;
    services = *keptServices;
    services.isChallengeEnabled = ChallengeOn;
    FrontEnd_SetModeServices(&services);
    Open();
    EXPECT_EQ(Options_GetCategory(), kOptionsPresentation);
    EXPECT_FALSE(Options_IsCategoryAvailable(kOptionsRules));
    EXPECT_FALSE(Options_IsCategoryAvailable(kOptionsGamePlay));
    std::vector<int> seen;
    // From presentation, 2, L1 skips the locked 1 and 0 and wraps to 4. It then passes 3 and 2 and
    // wraps to 4 again.
    for (int i = 0; i < 4; ++i) {
        Press(kL1);
        seen.push_back(Options_GetCategory());
    }
    EXPECT_EQ(seen, (std::vector<int>{4, 3, 2, 4}));
    Press(kR1);
    EXPECT_EQ(Options_GetCategory(), kOptionsPresentation);
}

TEST_F(FrontEndOptions, TriangleStoresTheOptionsControllersLayoutFromAnyCategory)
{
    FrontEnd_SetOptionsController(1);
    // The two controllers get different layouts, so the 2 shown at opening can only come from the
    // options controller.
    Settings_SetControllerConfig(0, 0);
    Settings_SetControllerConfig(1, 2);
    Open();
    EXPECT_EQ(Options_GetLayout(), 2);
    // In the front end L1 wraps from the rules to the credits, a category that the in-game screen
    // does not have.
    Press(kL1, 1);
    ASSERT_EQ(Options_GetCategory(), kOptionsCredits);
    Press(kR2, 1);
    EXPECT_EQ(Options_GetLayout(), 2) << "R2 outside the controller page";
    // One more L1 reaches the controller page, and the four R2 presses then go from layout 2
    // through 3, 4 and 5 to 0.
    Press(kL1, 1);
    Press(kR2, 1);
    Press(kR2, 1);
    Press(kR2, 1);
    Press(kR2, 1);
    EXPECT_EQ(Options_GetLayout(), 0) << "R2 wraps from 5 to 0";
    Press(kR1, 1);
    EXPECT_EQ(Options_GetCategory(), kOptionsCredits);
    // Pressed on the credits page, so storing the layout does not depend on the page being shown.
    Press(kTriangle, 1);
    for (int i = 0; i < 60; ++i)
        Frame(0, 1);
    EXPECT_EQ(Settings_GetControllerConfig(1), 0);
    EXPECT_EQ(Settings_GetControllerConfig(0), 0);
    EXPECT_EQ(Top(), SCREEN_TITLE_MENU);
}

TEST_F(FrontEndOptions, CreditPagesFollowOneAnotherAndRestartOnReturn)
{
    Open();
    Press(kL1);
    ASSERT_EQ(Options_GetCategory(), kOptionsCredits);
    // (No update reaches the screen while the information strip moves.)
    for (int i = 0; i < 60 && Options_GetCreditsPage() < 0; ++i)
        Frame(0);
    EXPECT_EQ(Options_GetCreditsPage(), 0);
    int most = 0;
    // The ASSERT stops at the first frame on which the page changes early. The highest alpha is
    // collected on the way, since it is not known on which frame the peak falls.
    for (int i = 0; i < 180; ++i) {
        Frame(0);
        most = std::max(most, Options_GetCreditsAlpha());
        ASSERT_EQ(Options_GetCreditsPage(), 0) << "frame " << i;
    }
    EXPECT_EQ(most, 200);
    // 180 + 40 gives 220 frames, past the end of the first page at about 200 and well before the
    // end of the second.
    for (int i = 0; i < 40; ++i)
        Frame(0);
    EXPECT_EQ(Options_GetCreditsPage(), 1) << "a page lives about 200 frames";
    Press(kL1);
    Press(kR1);
    // Both -1, when no update has come yet, and 0 are right here. A page kept from before would
    // still read 1 and fail.
    EXPECT_LE(Options_GetCreditsPage(), 0) << "coming back starts at the first page";
    for (int i = 0; i < 60 && Options_GetCreditsPage() < 0; ++i)
        Frame(0);
    EXPECT_EQ(Options_GetCreditsPage(), 0);
}

} // namespace
