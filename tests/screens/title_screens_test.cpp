// The title and press-start screens, the loading screen's dots, the title
// menu and the game-modes menu, and the full-screen blend's level.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/career_screens/CareerScreenServices.h"
#include "Game/core/GameServices.h"
#include "Game/core/Input.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkrender.h"
#include "Game/online/OnlineServices.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/InGameScreens.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShDemoMode.h"
#include "Game/screens/ShTitle.h"
#include "Game/screens/ShTitleMenu.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellStack.h"

namespace {

// Drives the front-end screens through the real shell with made-up pad frames, then compares the
// screen stack, the selections and the global settings with what each press should have left. The
// first tests call the row, menu item, blend and decoration functions directly. The rest use the
// TitleScreens fixture, whose Frame publishes a button word, updates the input and then the shell,
// so that screens react within the same frame. A test that changes screens presses, releases and
// then waits in Settle before it looks at the stack. The shell, settings and challenge flag are
// globals shared by the tests, so TearDown empties the stacks and resets the session. The masks
// here are bits of that button word.
constexpr uint32_t kStart = 1u << 3, kUp = 1u << 4, kDown = 1u << 6, kL1 = 1u << 10, kR1 = 1u << 11;
constexpr uint32_t kTriangle = 1u << 12, kCross = 1u << 14;

// ---------------------------------------------------------------------------
// The game-modes rows

const ModeSettingsRow* FindRow(int tab, const char* label)
{
    // The row array ends at a row whose label is null. The test of r itself covers a tab without
    // rows, where ShGameModes_GetRows gives null, as it does for tab 7 below.
    for (const ModeSettingsRow* r = ShGameModes_GetRows(tab); r && r->label; ++r)
        if (std::strcmp(r->label, label) == 0)
            return r;
    return nullptr;
}

std::string ValueOf(const ModeSettingsRow* row)
{
    // The buffer starts uninitialised and the string is built up to the first zero byte, so
    // ShGameModes_FormatValue has to terminate it even for a row that shows no value.
    char text[64];
    ShGameModes_FormatValue(row, text, sizeof text);
    return text;
}

TEST(GameModesRows, EachTabHasItsLabelAndRowsInOrder)
{
    // Both this list and the labels below are indexed by tab number. A tab added to kGameModesTabs
    // needs an entry in each, in the same position, or the loop reads past their ends.
    const std::vector<std::vector<std::string>> rows = {
        {"Half Length", "Injuries", "Fatigue", "Foul Out"},
        {"Number of Users", "Half Length", "Foul Out", "Injuries", "Fatigue"},
        {"Tournament", "Number of Users", "Half Length", "Foul Out"},
        {"Mode", "Number of Users", "Half Length", "Injuries", "Fatigue", "Foul Out", "Players Leaving Early for PBL"},
        {"Mode"},
        {"Mode", "Game Point", "Win By"},
        {"Load Network Configuration", "Manage Network Configuration"},
    };
    const char* labels[] = {"Exhibition", "Season", "Tournament", "Legacy", "Practice", "Rid Ova", "Network Play"};
    for (int tab = 0; tab < kGameModesTabs; ++tab) {
        SCOPED_TRACE(labels[tab]);
        EXPECT_STREQ(ShGameModes_GetTabLabel(tab), labels[tab]);
        std::vector<std::string> got;
        // No null check on the array here: each tab below kGameModesTabs must have rows, if only
        // the terminating one.
        for (const ModeSettingsRow* r = ShGameModes_GetRows(tab); r->label; ++r)
            got.push_back(r->label);
        EXPECT_EQ(got, rows[size_t(tab)]);
    }
    // Index 7 is one past the last of the seven labels, and must give null rather than some row
    // array.
    EXPECT_EQ(ShGameModes_GetRows(7), nullptr);
    const ModeSettingsRow* manage = FindRow(kTabNetwork, "Manage Network Configuration");
    EXPECT_EQ(manage->valueKind, kRowValueNone);
    EXPECT_EQ(ValueOf(manage), "") << "a row without a value shows none";
}

TEST(GameModesRows, StepsStopOrWrapAsEachSettingDoes)
{
    // One step of one row: from is written to the field, next chooses the direction, and to is
    // what the field must hold after it.
    struct Case {
        const char* what;
        int tab;
        const char* label;
        // Points at the global that the row's functions change. The functions take no argument, so
        // this is how the test reaches the same setting.
        int32_t* field;
        int32_t from;
        bool next;
        int32_t to;
        // The text shown for the new value, or null where only the number is checked, as for
        // single tournaments.
        const char* text;
    };
    GameSettings& s = g_GameSettings;
    // Three kinds of limit appear. Half length and users stay at their ends; most others wrap,
    // such as game point from 21 to 7; and the tournament also jumps a gap, 13 up to 16 and 16
    // down to 13. Foul out knows just 0 and 5, so either direction swaps them.
    const Case cases[] = {
        {"half length stops at 20", kTabExhibition, "Half Length", &s.OptHalfLength, 20, true, 20, "20 Minutes"},
        {"half length above 20 comes down to 20", kTabExhibition, "Half Length", &s.OptHalfLength, 25, true, 20,
         "20 Minutes"},
        {"half length stops at 1", kTabExhibition, "Half Length", &s.OptHalfLength, 1, false, 1, "1 Minute"},
        {"half length up", kTabSeason, "Half Length", &s.OptHalfLength, 1, true, 2, "2 Minutes"},
        {"foul out wraps On to Off", kTabExhibition, "Foul Out", &s.RuleFoulOut, 5, true, 0, "Off"},
        {"foul out wraps Off to On", kTabExhibition, "Foul Out", &s.RuleFoulOut, 0, false, 5, "On"},
        {"injuries toggle", kTabExhibition, "Injuries", &s.OptInjuries, 0, false, 1, "On"},
        {"fatigue toggle", kTabLegacy, "Fatigue", &s.OptPlayerEnergy, 1, true, 0, "Off"},
        {"leaving early shows Yes for 0", kTabLegacy, "Players Leaving Early for PBL", &s.OptPlayersLeaveEarly, 1,
         true, 0, "Yes"},
        {"users stop at 4", kTabSeason, "Number of Users", &g_MainMenuSel4, 4, true, 4, "4"},
        {"users stop at 1", kTabTournament, "Number of Users", &g_MainMenuSel4, 1, false, 1, "1"},
        {"tournament skips 14 and 15 up", kTabTournament, "Tournament", &g_MainMenuSel3, 13, true, 16, nullptr},
        {"tournament skips 14 and 15 down", kTabTournament, "Tournament", &g_MainMenuSel3, 16, false, 13, nullptr},
        {"tournament wraps to the full one", kTabTournament, "Tournament", &g_MainMenuSel3, 32, true, 0, "Full ICBL"},
        {"Legacy mode swaps to Open", kTabLegacy, "Mode", &g_MainMenuSel2, 4, true, 3, "Open"},
        {"Legacy mode swaps to Career", kTabLegacy, "Mode", &g_MainMenuSel2, 3, false, 4, "Career"},
        {"practice wraps back", kTabPractice, "Mode", &g_MainMenuSel1, 0, false, 2, "FreeThrow"},
        {"street sides wrap", kTabRidOva, "Mode", &s.OptStreetMode, 3, true, 0, "2 on 2"},
        {"game point wraps to 7", kTabRidOva, "Game Point", &s.OptStreetGamePoint, 21, true, 7, "7"},
        {"game point wraps to 21", kTabRidOva, "Game Point", &s.OptStreetGamePoint, 7, false, 21, "21"},
        {"win by wraps to 1", kTabRidOva, "Win By", &s.OptStreetWinBy, 2, true, 1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ModeSettingsRow* row = FindRow(c.tab, c.label);
        // The step below is called through the row's function pointers, so a label that is not
        // found has to stop the test here.
        ASSERT_NE(row, nullptr);
        *c.field = c.from;
        (c.next ? row->next : row->prev)();
        EXPECT_EQ(*c.field, c.to);
        // The formatted text is read after the step, so it checks the value the row now holds and
        // not the starting one.
        if (c.text) {
            EXPECT_EQ(ValueOf(row), c.text);
        }
    }
}

TEST(MenuItems, OnlyItemLayersWithinTheCountAreItems)
{
    struct Case {
        const char* name;
        int count, item;
    };
    // Names count from 1 and results from 0: with a count of 6, "item1" gives 0 and "item6" gives
    // 5. "item7" is past the count and "item0" before the first, so both give -1, as does a name
    // with no number or no name at all.
    const Case cases[] = {{"item1", 6, 0}, {"item6", 6, 5}, {"item7", 6, -1}, {"item", 6, -1},
                          {"item10", 6, -1}, {"sel", 6, -1}, {nullptr, 6, -1}, {"item0", 6, -1}};
    for (const Case& c : cases) {
        // The braces zero the other fields, so the answer can depend on the name and the count
        // alone.
        ShellLayer layer{};
        layer.customName = c.name;
        EXPECT_EQ(ShMenu_ItemOfLayer(&layer, c.count), c.item) << (c.name ? c.name : "no name");
    }
    EXPECT_EQ(ShMenu_ItemOfLayer(nullptr, 6), -1);
}

// ---------------------------------------------------------------------------
// The full-screen blend's level

TEST(FullScreenEffect, TheLevelClampsAndTurnsIntoMipBiasAboveOne)
{
    struct Case {
        float level, alpha, bias;
    };
    // Alpha is the level held to 0 to 1, and the bias is what lies above 1, held to 3. A level of
    // 2.5 gives alpha 1 and bias 1.5; 9.0 has 8 to spare, which is cut to 3.
    const Case cases[] = {{2.5f, 1.0f, 1.5f}, {-1.0f, 0.0f, 0.0f}, {0.3f, 0.3f, 0.0f}, {9.0f, 1.0f, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        FrontEnd_SetFullScreenEffectLevel(c.level);
        EXPECT_FLOAT_EQ(FrontEnd_GetFullScreenEffect()->alpha, c.alpha);
        EXPECT_FLOAT_EQ(FrontEnd_GetFullScreenEffect()->mipBias, c.bias);
    }
}

TEST(FullScreenEffect, WithoutAFrameBufferNothingIsBuilt)
{
    // Shut down first, so that an effect built earlier cannot leave its initialised field set for
    // the check below.
    FrontEnd_ShutdownFullScreenEffect();
    // The refusal can only be seen where there is no frame buffer texture. Where there is one,
    // just the draw call below is exercised.
    if (ZkRender_GetFrameBufferTexture(0) == nullptr) {
        EXPECT_EQ(FrontEnd_InitFullScreenEffect(), 0);
        EXPECT_EQ(FrontEnd_GetFullScreenEffect()->initialised, 0);
    }
    FrontEnd_DrawFullScreenEffect();   // draws nothing, and does not fail
}

// ---------------------------------------------------------------------------
// The title's decorations

TEST(TitleDecorations, TheFadeGrowsThenShrinksAndTheEchoesFollowASine)
{
    // The argument divided by 0.375 is the s of the messages: 0.00375 gives 0.01 and 0.375 gives
    // 1. For 9.0 the quotient would be 24, but s is held at 1, so the scale stays at zero instead
    // of growing again.
    EXPECT_FLOAT_EQ(ShTitleMenu_FadeScale(0.0f), 0.0f);
    EXPECT_NEAR(ShTitleMenu_FadeScale(0.00375f), 1.0f, 1e-5f) << "s = 0.01 gives the full scale";
    EXPECT_NEAR(ShTitleMenu_FadeScale(0.375f), 0.0f, 1e-5f) << "s = 1 has shrunk away";
    EXPECT_NEAR(ShTitleMenu_FadeScale(9.0f), 0.0f, 1e-5f) << "s stays at 1";
    // Here s is 0.4, well past the peak at 0.01.
    EXPECT_LT(ShTitleMenu_FadeScale(0.15f), 0.7f) << "the logo sweep starts on the way down";
    EXPECT_NEAR(ShTitleMenu_EchoAlpha(0.5f, 0), 81.169f, 1e-3f);
    // The sine starts from zero, so the first echo is invisible at time 0.
    EXPECT_NEAR(ShTitleMenu_EchoAlpha(0.0f, 0), 0.0f, 1e-3f);
    EXPECT_LT(ShTitleMenu_EchoAlpha(0.99f, 19), 0.0f) << "late echoes are not drawn";
}

// ---------------------------------------------------------------------------
// The screens in the Shell

std::vector<int> FrontEndStack()
{
    // Lists the ids from the bottom of the stack up, so back() is the screen on top.
    std::vector<int> ids;
    const ShellStack* stack = ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_FRONT_END);
    // top is an index and not a count. It is -1 for an empty stack, and the loop then gives an
    // empty list.
    for (int i = 0; i <= stack->top; ++i)
        ids.push_back(stack->screens[i]->id);
    return ids;
}

// Calls a screen's handlers for one event code directly, without a shell update. A test can so
// deliver an exact number of updates, with no input or fades in between.
void SendEvent(ShellScreen* screen, int code)
{
    // The table ends at the SHELL_EVENT_END entry. The walk does not stop at the first match, so
    // several entries with one code all run, and entries without a shell handler are passed over.
    for (const ShellEventEntry* e = screen->events; e->code != SHELL_EVENT_END; ++e)
        if (e->code == code && e->shellHandler)
            e->shellHandler(g_Shell);
}

// Starts each test with the front end on its press-start screen and the score challenge off, and
// gives the tests their frame and button helpers.
class TitleScreens : public testing::Test {
protected:
    void SetUp() override
    {
        FrontEnd_Start();
        Input_Init();
        g_ChallengeEnabled = 0;
    }
    void TearDown() override
    {
        // Events are off while the stacks are emptied and must come back on afterwards, since the
        // switch outlives this test and the next one needs its screens' handlers.
        ShellStack_EnableEvents(0);
        for (int i = 0; i < kShellStackCount; ++i)
            ShellStack_ClearStack(ShellStack_GetStack(&g_Shell->stacks, i));
        ShellStack_EnableEvents(1);
        FrontEnd_ResetSession();
        FrontEnd_SetRosterState(0);
        Title_Disable();
        g_ChallengeEnabled = 0;
        Input_Init();
    }
    void Frame(uint32_t buttons)
    {
        // The pad state is set and published before Input_Update, and the shell runs last. In
        // another order the screens would answer the buttons of the frame before.
        Input_SetLocalButtons(0, 1, buttons);
        Input_SetLocalAnalog(0, 0, 0.0f);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        Shell_Update(g_Shell, 1.0f / 60.0f);
    }
    // A press and its release.
    void Press(uint32_t buttons)
    {
        Frame(buttons);
        // The empty frame releases the button. Without it two presses of the same button in a row
        // would look like one long hold.
        Frame(0);
    }
    void ToTitleMenu()
    {
        Title_InitScreen();
        // The roster state is set before Start is pressed, with a frame between them for the
        // screen to take it in.
        FrontEnd_SetRosterState(1);
        Frame(0);
        Press(kStart);
        Settle();
        // The list must hold the title menu alone, so the press-start screen has to be replaced
        // and not merely covered. A failed assertion returns from this helper only, and the
        // calling test carries on.
        ASSERT_EQ(FrontEndStack(), std::vector<int>{SCREEN_TITLE_MENU});
    }
    // Frames without input until a screen change has faded in.
    void Settle()
    {
        // 40 frames of 1/60 second are about 0.67 seconds.
        for (int i = 0; i < 40; ++i)
            Frame(0);
    }
};

TEST_F(TitleScreens, AnyInputKeepsThePressStartScreenFromItsDemo)
{
    // One frame runs before the countdown is read, so that the hundred that follow can be compared
    // exactly.
    Frame(0);
    const int before = ShPressStart_GetIdleCountdown();
    for (int i = 0; i < 100; ++i)
        Frame(0);
    // Each idle frame takes one from the countdown.
    EXPECT_EQ(ShPressStart_GetIdleCountdown(), before - 100);
    Frame(kDown);   // a held direction counts too
    // The press puts the countdown back to its full length and the same update still counts one
    // off, hence the minus one.
    EXPECT_EQ(ShPressStart_GetIdleCountdown(), kPressStartIdleFrames - 1);
    EXPECT_EQ(FrontEndStack(), std::vector<int>{SCREEN_PRESS_START});
    EXPECT_EQ(FrontEnd_IsDemoModeActive(), 0);
}

TEST_F(TitleScreens, TheLoadingCaptionGainsADotEvery30Updates)
{
    ShellStack_Push(&g_Shell->stacks, &g_ShLoadingScreen);
    // The dots carry on from the last loading screen; the first change
    // comes within 31 updates of the entry, then one every 30.
    std::string text = ShLoading_GetText();
    // rfind from position 0 is a test for the prefix. The 7 taken off the lengths below is the
    // length of "LOADING".
    ASSERT_EQ(text.rfind("LOADING", 0), 0u);
    int updates = 0;
    // text is a copy, so a change is noticed even if the caption is rewritten in place. The limit
    // of 40 ends the loop should the caption never change.
    while (ShLoading_GetText() == text && updates < 40) {
        SendEvent(&g_ShLoadingScreen, SHELL_EVENT_UPDATE);
        ++updates;
    }
    ASSERT_LE(updates, 31);
    // Five steps are one more than the cycle of four, so the step from three dots back to none is
    // met whatever number the test starts with.
    for (int step = 0; step < 5; ++step) {
        const size_t dots = std::strlen(ShLoading_GetText()) - 7;
        for (int i = 0; i < 29; ++i)
            SendEvent(&g_ShLoadingScreen, SHELL_EVENT_UPDATE);
        EXPECT_EQ(std::strlen(ShLoading_GetText()) - 7, dots) << "no change before 30 updates";
        SendEvent(&g_ShLoadingScreen, SHELL_EVENT_UPDATE);
        EXPECT_EQ(std::strlen(ShLoading_GetText()) - 7, (dots + 1) % 4) << "0, 1, 2, 3 dots, then none";
    }
}

TEST_F(TitleScreens, APadWalksFromPressStartThroughTheTitleMenuToTheModesAndBack)
{
    ToTitleMenu();
    EXPECT_EQ(FrontEnd_IsLoadingScreenEnabled(), 0);
    EXPECT_EQ(ShTitleMenu_GetSelection(), 0);
    Press(kUp);
    EXPECT_EQ(ShTitleMenu_GetSelection(), 5) << "up from the first item wraps to the last";
    // Down twice from item 5: the first wraps to 0, the second reaches 1.
    Press(kDown);
    Press(kDown);
    EXPECT_EQ(ShTitleMenu_GetSelection(), 1);
    Press(kCross);
    Settle();
    // The modes screen lies over the title menu, which stays below for Triangle to return to.
    EXPECT_EQ(FrontEndStack(), (std::vector<int>{SCREEN_TITLE_MENU, SCREEN_GAME_MODES}));
    EXPECT_EQ(ShGameModes_GetTab(), kTabExhibition);
    Press(kL1);
    EXPECT_EQ(ShGameModes_GetTab(), kTabNetwork) << "L1 on the first tab selects network play";
    // Twice right from network play: the first wraps to Exhibition, the second reaches Season.
    Press(kR1);
    Press(kR1);
    EXPECT_EQ(ShGameModes_GetTab(), kTabSeason);
    EXPECT_EQ(g_BracketResumeFlag, 1);
    Press(kTriangle);
    Settle();
    EXPECT_EQ(FrontEndStack(), std::vector<int>{SCREEN_TITLE_MENU});
}

TEST_F(TitleScreens, WithTheScoreChallengeOnTheModesAndRostersAreSkipped)
{
    // The flag is set before the title menu is entered, so the menu has it from its first frame.
    g_ChallengeEnabled = 1;
    ToTitleMenu();
    EXPECT_EQ(ShTitleMenu_IsItemEnabled(1), 0);
    EXPECT_EQ(ShTitleMenu_IsItemEnabled(4), 0);
    // Item 1 is disabled, so one press goes from 0 to 2. The two presses after that go to 3 and
    // then over 4 to 5.
    Press(kDown);
    EXPECT_EQ(ShTitleMenu_GetSelection(), 2);
    Press(kDown);
    Press(kDown);
    EXPECT_EQ(ShTitleMenu_GetSelection(), 5);
}

TEST_F(TitleScreens, StartOnAModesTabSetsItsGameModeAndOpensItsScreen)
{
    struct Case {
        const char* what;
        // Counted from Exhibition. The modes screen therefore has to open on its first tab each
        // time, even after a case that left it on another.
        int rightSteps;
        // Goes into the practice tab's selection. The expected practice modes are 6 plus this
        // number: 1 gives 7 and 2 gives 8.
        int practiceKind;
        int mode, screen;
    };
    const Case cases[] = {
        {"exhibition", 0, 0, kFrontEndModeExhibition, SCREEN_TEAM_SELECT},
        {"practice scrimmage", 4, 1, 7, SCREEN_TEAM_SELECT},
        {"practice free throws", 4, 2, 8, SCREEN_TEAM_SELECT},
        {"gym rat", 5, 0, kFrontEndModeGymRat, SCREEN_TEAM_SELECT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty stack, so neither the screen nor the tab reached by the
        // case before carries over.
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, SCREEN_TITLE_MENU);
        Shell_GotoScreenNow(g_Shell, SCREEN_GAME_MODES);
        for (int i = 0; i < c.rightSteps; ++i)
            Press(kR1);
        // Written after the tab steps and right before Start, so nothing in between can change the
        // choice.
        g_MainMenuSel1 = c.practiceKind;
        Press(kStart);
        Settle();
        EXPECT_EQ(FrontEnd_GetGameMode(), c.mode);
        EXPECT_EQ(FrontEndStack().back(), c.screen);
    }
}

TEST_F(TitleScreens, ThePracticeMenusLastItemsStartAStandardPractice)
{
    for (int downs : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(downs);
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, SCREEN_TITLE_MENU);
        Shell_GotoScreenNow(g_Shell, SCREEN_MENU_FIVE);
        for (int i = 0; i < downs; ++i)
            Press(kDown);
        // Five presses come round to item 0, which is why the list of presses runs one past the
        // last item.
        EXPECT_EQ(ShPracticeMenu_GetSelection(), downs % 5) << "five items, wrapping";
        Press(kCross);
        Settle();
        // Indexed by the number of presses and not by the selection. Items 0, 1 and 2 give modes
        // 6, 7 and 8, items 3 and 4 give 6 again, and the last entry is item 0 after the wrap.
        const int modes[] = {6, 7, 8, 6, 6, 6};
        EXPECT_EQ(FrontEnd_GetGameMode(), modes[downs]);
        EXPECT_EQ(FrontEndStack().back(), SCREEN_TEAM_SELECT);
    }
}

TEST_F(TitleScreens, TheStatisticsMenuTellsThePlayerScreenWhichTeam)
{
    // The records stay empty because only their addresses are compared. The settings point at
    // these locals during the test, so the saved teams must be put back before it ends.
    TeamRecord home{}, away{};
    TeamRecord* const savedHome = Settings_GetHomeTeam();
    TeamRecord* const savedAway = Settings_GetAwayTeam();
    struct Case {
        int downs, screen;
        bool withAway;
        const TeamRecord* team;
    };
    // Without the away team's record the box score opens with no team
    // rather than one left from before.
    const Case cases[] = {{0, SCREEN_TEAM_COMPARISON_B, true, nullptr}, {1, SCREEN_PLAYER_STATS, true, &home},
                          {2, SCREEN_PLAYER_STATS, true, &away},           {3, SCREEN_TEAM_INJURIES, true, nullptr},
                          {5, SCREEN_PLAYER_STATS, true, &home},           {2, SCREEN_PLAYER_STATS, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.downs);
        Settings_SetHomeTeam(&home);
        Settings_SetAwayTeam(c.withAway ? &away : nullptr);
        // Cleared before each case, so a null result means this case set no team and not that an
        // earlier one was still there.
        ShPlayerStats_SetTeam(nullptr);
        Shell_ClearScreens(g_Shell);
        Shell_GotoScreenNow(g_Shell, SCREEN_TITLE_MENU);
        Shell_GotoScreenNow(g_Shell, SCREEN_MENU_930);
        for (int i = 0; i < c.downs; ++i)
            Press(kDown);
        Press(kCross);
        Settle();
        EXPECT_EQ(FrontEndStack().back(), c.screen);
        EXPECT_EQ(ShPlayerStats_GetTeam(), c.team);
    }
    // The player screen is left while the records still exist, so it cannot keep a pointer to one
    // of them.
    Shell_ClearScreens(g_Shell);
    EXPECT_EQ(ShPlayerStats_GetTeam(), nullptr) << "leaving the box score forgets its team";
    Settings_SetHomeTeam(savedHome);
    Settings_SetAwayTeam(savedAway);
}

} // namespace
