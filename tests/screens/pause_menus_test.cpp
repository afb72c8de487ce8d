// The pause of a running game: the game-flow hosts, their controller filter
// and count; the pause menu's enabling rules, selection, refusals and
// resume; the coaching and quit menus; the score panel's texts; the player
// introduction card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/ai/Legacy/Mode.h"
#include "Game/core/GameFlow.h"
#include "Game/core/GameLifecycle.h"
#include "Game/core/GameServices.h"
#include "Game/core/Input.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/JumpBall.h"
#include "Game/presentation/Overlay.h"
#include "Game/screens/FlowFamilies.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/data/DataTypes.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShPauseHosts.h"
#include "Game/screens/ShPauseMenu.h"
#include "Game/screens/ShScoreClock.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimTimer.h"
#include "in_game_menus_fixture.h"

namespace {

constexpr uint32_t kStart = 1u << 3, kUp = 1u << 4, kDown = 1u << 6;
constexpr uint32_t kTriangle = 1u << 12, kCross = 1u << 14;

// ---------------------------------------------------------------------------
// The game-flow hosts

class PauseHosts : public testing::Test {
protected:
    // The hosts are tried on a stack of the test's own, not on g_GameFlow. The pause count is
    // global all the same, so it is cleared before and after.
    void SetUp() override
    {
        stack = {};
        Game_FlowCreate(&stack, &g_IdleFlowScreen);
        g_PauseCount = 0;
    }
    void TearDown() override
    {
        // Pops the hosts one at a time so that each gets its own exit. The idle screen was put at
        // the bottom by the create call, so the loop ends there.
        while (Game_FlowGetTop(&stack) != &g_IdleFlowScreen)
            Game_FlowPop(&stack);
        g_PauseCount = 0;
    }
    GameFlowStack stack;
};

TEST_F(PauseHosts, StartPauseLetsOnlyItsControllerInAndCountsItself)
{
    // The controller has to be set before the push, because the host takes it over as the pause's
    // owner while it is being pushed.
    stack.controller = 2;
    Game_FlowPush(&stack, &g_StartPauseScreen);
    EXPECT_EQ(g_PauseController, 2);
    EXPECT_EQ(g_PauseCount, 1);
    ASSERT_NE(stack.inputFilter, nullptr);
    // The last argument is the controller asking: 0 is turned away and 2, the owner, is let in.
    EXPECT_EQ(stack.inputFilter(&stack, 0, 0), 0);
    EXPECT_EQ(stack.inputFilter(&stack, 0, 2), 1);

    // A second host nests.
    Game_FlowPush(&stack, &g_StartPauseScreen);
    EXPECT_EQ(g_PauseCount, 2);
    Game_FlowPop(&stack);
    Game_FlowPop(&stack);
    EXPECT_EQ(g_PauseCount, 0);
    EXPECT_EQ(stack.inputFilter, nullptr) << "the filter goes with the pause";
}

TEST_F(PauseHosts, TheRunStateHostTakesEveryController)
{
    // A controller is set here as well, to show that this host does not limit the pause to it:
    // with no filter left, every controller gets through.
    stack.controller = 3;
    Game_FlowPush(&stack, &g_PauseMenuScreen);
    EXPECT_EQ(g_PauseCount, 1);
    EXPECT_EQ(stack.inputFilter, nullptr) << "its init drops the filter its load set";
    Game_FlowPop(&stack);
    EXPECT_EQ(g_PauseCount, 0);
}

TEST_F(PauseHosts, NextGameStaysHiddenUnlessASeasonGameWasAskedToStop)
{
    struct Case {
        const char* what;
        int32_t type;
        int mode;
        GameRunState state;
        int32_t shown;
    };
    // In these cases the option is hidden when three things meet: a season or tournament game,
    // mode 2, and a run state other than Next Game. Changing any one of them, as the second,
    // fourth and fifth cases do, shows it again.
    const Case cases[] = {
        {"season game, season mode, asked to stop", kGameTypeSeason, 2, kGameRunPause, 0},
        {"season game at Next Game", kGameTypeSeason, 2, kGameRunNextGame, 1},
        {"tournament game", kGameTypeTournament, 2, kGameRunPause, 0},
        {"exhibition", kGameTypeExhibition, 2, kGameRunPause, 1},
        {"another mode", kGameTypeSeason, 1, kGameRunPause, 1},
    };
    // The descriptors' numbers, 9 and 0, do not match the slots 0 and 1 they are put in, so the
    // options have to be recognised by descriptor and not by position.
    const GameFlowOptionDesc next = {9, u"Next Game"};
    const GameFlowOptionDesc replay = {0, u"Replay"};
    const int32_t keptType = g_GameSettings.GameType;
    const int keptMode = g_ModeState.type;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_GameSettings.GameType = c.type;
        g_ModeState.type = c.mode;
        Game_SetRunState(c.state);
        stack.optionCount = 2;
        // The slot is cleared for each case, so an enabled flag left by the case before cannot
        // pass for a new result.
        stack.options[0] = {};
        stack.options[0].desc = &next;
        stack.options[1] = {};
        stack.options[1].desc = &replay;
        // A filter is installed first, so that finding none afterwards shows the init removed it.
        stack.inputFilter = PauseMenu_InputFilter;
        PauseMenu_Init(&stack);
        EXPECT_EQ(stack.options[0].enabled, c.shown);
        EXPECT_EQ(stack.options[1].value, 1) << "no replay recorded: greyed";
        EXPECT_EQ(stack.inputFilter, nullptr);
    }
    // The option slots point at descriptors local to this test. Setting the count to 0 keeps the
    // teardown's pops from going through them once they are gone.
    stack.optionCount = 0;
    g_GameSettings.GameType = keptType;
    g_ModeState.type = keptMode;
    Game_SetRunState(kGameRunRunning);
}

// ---------------------------------------------------------------------------
// The Shell's pause menus

class PauseMenus : public InGameMenusTest {
protected:
    // The game's START: the host, the owner, the menu.
    void OpenPause(int owner)
    {
        g_GameFlow.controller = owner < 0 ? 0 : owner;
        Game_FlowPush(&g_GameFlow, owner < 0 ? &g_PauseMenuScreen : &g_StartPauseScreen);
        Shell_SetLockedController(owner);
        Shell_GotoScreen(g_Shell, SCREEN_PAUSE_MENU);
    }
    // Lists the screen ids from the bottom to the top, so back() is the screen in front. An empty
    // stack has a top of -1 and gives an empty list.
    std::vector<int> InGameStack()
    {
        std::vector<int> ids;
        const ShellStack* s = ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_IN_GAME);
        for (int i = 0; i <= s->top; ++i)
            ids.push_back(s->screens[i]->id);
        return ids;
    }
    // Collects the item numbers in rising order, which is also the order in which Down moves
    // through them.
    std::vector<int> Enabled()
    {
        std::vector<int> on;
        for (int i = 0; i < kPauseMenuItems; ++i)
            if (ShPauseMenu_IsItemEnabled(i))
                on.push_back(i);
        return on;
    }
};

TEST_F(PauseMenus, TheRulesFollowTheGame)
{
    struct Case {
        const char* what;
        int owner;
        int32_t type;
        int mode;
        float clock;
        std::vector<int> on;
    };
    // No replay is recorded here, so item 0 is never offered; the owner's
    // team may not call a timeout outside live play.
    const Case cases[] = {
        {"no owner", -1, kGameTypeExhibition, 1, 300.0f, {6, 8}},
        {"clock at 0", 0, kGameTypeExhibition, 1, 0.0f, {4, 5, 6, 8}},
        {"free-throw practice", 0, kGameTypePractice, 8, 300.0f, {2, 8}},
        {"scrimmage", 0, kGameTypePractice, 7, 300.0f, {1, 2, 4, 7, 8}},
        {"running game", 0, kGameTypeExhibition, 1, 300.0f, {1, 2, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Type, mode and clock are set before the menu opens, since the offered items and the
        // first selection are worked out from them.
        g_GameSettings.GameType = c.type;
        FrontEnd_SetGameMode(c.mode);
        g_GameClock = c.clock;
        OpenPause(c.owner);
        EXPECT_EQ(InGameStack().back(), SCREEN_PAUSE_MENU);
        EXPECT_EQ(Enabled(), c.on);
        EXPECT_EQ(ShPauseMenu_GetSelection(), c.on.front()) << "the selection starts on the first offered item";
        // Down from the last offered item wraps to the first.
        for (size_t i = 1; i < c.on.size(); ++i) {
            Press(kDown, c.owner < 0 ? 1 : c.owner);
            EXPECT_EQ(ShPauseMenu_GetSelection(), c.on[i]);
        }
        Press(kDown, c.owner < 0 ? 1 : c.owner);
        EXPECT_EQ(ShPauseMenu_GetSelection(), c.on.front());
        Press(kUp, c.owner < 0 ? 1 : c.owner);
        EXPECT_EQ(ShPauseMenu_GetSelection(), c.on.back());
        // Each case leaves a pause open, so the fixture is taken down and set up again by hand.
        // Ending on SetUp matters, because the test framework runs its own TearDown after the last
        // case.
        TearDown();
        SetUp();
    }
}

TEST_F(PauseMenus, OnlyTheOwnerDrivesTheMenuAndTriangleResumes)
{
    OpenPause(1);
    Settings_SetControllerSide(1, 1);
    const int before = ShPauseMenu_GetSelection();
    Press(kDown, 0);
    EXPECT_EQ(ShPauseMenu_GetSelection(), before) << "controller 0 is not the owner";
    // If this press had resumed the game, the host would already be gone. The same button from the
    // owner then removes host, menus, controller lock and pause count together.
    Press(kTriangle, 0);
    EXPECT_EQ(Game_FlowGetTop(&g_GameFlow), &g_StartPauseScreen);
    Press(kTriangle, 1);
    EXPECT_EQ(Game_FlowGetTop(&g_GameFlow), &g_IdleFlowScreen) << "the host is popped: the game resumes";
    EXPECT_TRUE(InGameStack().empty());
    EXPECT_EQ(Shell_IsControllerLockEnabled(), 0);
    EXPECT_EQ(g_PauseCount, 0);
}

TEST_F(PauseMenus, AForcedPauseDoesNotResume)
{
    g_PauseForced = 1;
    // Opened without an owner, so controller 0 is not turned away by ownership and the forced flag
    // alone keeps the pause up.
    OpenPause(-1);
    Press(kStart, 0);
    Press(kTriangle, 0);
    EXPECT_EQ(Game_FlowGetTop(&g_GameFlow), &g_PauseMenuScreen);
    EXPECT_EQ(InGameStack().back(), SCREEN_PAUSE_MENU);
}

TEST_F(PauseMenus, CrossOnAnItemDisabledSinceIsRefused)
{
    // The search that follows has no limit on its presses, so it relies on the camera item being
    // offered while the clock still runs.
    OpenPause(0);
    // Camera settings selected, then the clock runs out under the menu.
    while (ShPauseMenu_GetSelection() != kPauseItemCamera)
        Press(kDown);
    g_GameClock = 0.0f;
    // The enabled items are worked out again during a frame, so the new clock value shows only
    // after one has run.
    Frame(0);
    EXPECT_EQ(ShPauseMenu_IsItemEnabled(kPauseItemCamera), 0);
    EXPECT_EQ(ShPauseMenu_GetSelection(), kPauseItemCamera) << "the selection stays where it was";
    Press(kCross);
    EXPECT_EQ(InGameStack().back(), SCREEN_PAUSE_MENU) << "nothing opens";
    // An offered item still opens its screen.
    Press(kDown);
    EXPECT_EQ(ShPauseMenu_GetSelection(), kPauseItemQuit);
    Press(kCross);
    EXPECT_EQ(InGameStack().back(), SCREEN_QUIT_MENU);
}

TEST_F(PauseMenus, StatisticsOpensTheStatisticsMenuAndItsInjuries)
{
    OpenPause(0);
    while (ShPauseMenu_GetSelection() != kPauseItemStatistics)
        Press(kDown);
    Press(kCross);
    // The whole stack is compared, to show that the statistics menu lies over the pause menu and
    // does not replace it.
    EXPECT_EQ(InGameStack(), (std::vector<int>{SCREEN_PAUSE_MENU, SCREEN_MENU_930}));
    for (int i = 0; i < 3; ++i)
        Press(kDown);
    Press(kCross);
    EXPECT_EQ(InGameStack().back(), SCREEN_TEAM_INJURIES);
}

TEST_F(PauseMenus, TheQuitMenuOpensOnReturnAndQuitEndsTheGame)
{
    OpenPause(0);
    while (ShPauseMenu_GetSelection() != kPauseItemQuit)
        Press(kDown);
    Press(kCross);
    // The menu opens on "Return", so pressing Cross twice in a row from the pause menu does not
    // end the game.
    EXPECT_EQ(ShQuitMenu_GetSelection(), 1);
    Press(kCross);
    EXPECT_EQ(InGameStack().back(), SCREEN_PAUSE_MENU) << "\"Return\" goes back";
    // The pause menu kept the quit item selected, so a single Cross opens the quit menu again.
    Press(kCross);
    Press(kUp);
    EXPECT_EQ(ShQuitMenu_GetSelection(), 0);
    Press(kCross);
    EXPECT_EQ(Game_GetRunState(), kGameRunOver);
    EXPECT_EQ(Game_FlowGetTop(&g_GameFlow), &g_IdleFlowScreen) << "the host is popped";
    EXPECT_TRUE(InGameStack().empty()) << "the menus close";
    EXPECT_EQ(g_GameFlow.controller, 0);
    EXPECT_EQ(Shell_IsControllerLockEnabled(), 0);
    // The run state is global and was left at "over" by quitting, so it is set back for the tests
    // that follow.
    Game_SetRunState(kGameRunRunning);
}

TEST_F(PauseMenus, TheCoachingMenuSkipsThePlayerLockUntilTheTip)
{
    // The player lock depends on the tip-off, so it has to be marked as not done before the
    // coaching menu opens.
    g_TipoffDone = 0;
    OpenPause(0);
    while (ShPauseMenu_GetSelection() != kPauseItemCoaching)
        Press(kDown);
    Press(kCross);
    ASSERT_EQ(InGameStack().back(), SCREEN_PAUSE_MAIN);
    EXPECT_EQ(ShCoachMenu_IsItemEnabled(kCoachItemPlayerLock), 0);
    Press(kUp);
    EXPECT_EQ(ShCoachMenu_GetSelection(), 5) << "up from the first item wraps past the player lock";
    // Down from item 5 goes to 0, so the player lock is passed over in this direction too.
    Press(kDown);
    EXPECT_EQ(ShCoachMenu_GetSelection(), 0);
    Press(kTriangle);
    EXPECT_EQ(InGameStack().back(), SCREEN_PAUSE_MENU);
}

// ---------------------------------------------------------------------------
// The score panel

TEST(ScoreClock, ClockAndPeriodTexts)
{
    struct Case {
        float seconds;
        const char* text;
    };
    // Below 60 seconds the text has tenths, and from 60 on it is minutes and seconds. The fraction
    // is cut off and not rounded: 75.9 gives 1:15, not 1:16.
    const Case clocks[] = {{45.3f, "45.3"}, {60.0f, "1:00"}, {75.9f, "1:15"}, {5.0f, "5.0"}, {1200.0f, "20:00"}};
    for (const Case& c : clocks) {
        char text[16];
        ShScoreClock_FormatClock(c.seconds, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.seconds;
    }
    EXPECT_STREQ(ShScoreClock_GetPeriodName(1), "1st HALF");
    EXPECT_STREQ(ShScoreClock_GetPeriodName(2), "2nd HALF");
    // The overtime number is the period minus 2, so 3 is OT1 and 11 is OT9. From 12 on the text
    // drops the number, which keeps it from growing to two digits.
    EXPECT_STREQ(ShScoreClock_GetPeriodName(3), "OT1");
    EXPECT_STREQ(ShScoreClock_GetPeriodName(11), "OT9");
    EXPECT_STREQ(ShScoreClock_GetPeriodName(12), "OT");
    EXPECT_STREQ(ShScoreClock_GetPeriodName(13), "OT");
}

TEST(ScoreClock, AGymRatGameShowsItsGamePointAndWinBy)
{
    const GameSettings kept = g_GameSettings;
    // For this game type the two texts come from the street options: the clock's place shows the
    // game point and the period's place the winning margin.
    g_GameSettings.GameType = kGameTypeRidOva;
    g_GameSettings.OptStreetGamePoint = 21;
    g_GameSettings.OptStreetWinBy = 2;
    char clock[16], period[16];
    ShScoreClock_FormatGameClock(clock, sizeof clock);
    ShScoreClock_FormatPeriod(period, sizeof period);
    EXPECT_STREQ(clock, "21");
    EXPECT_STREQ(period, "Win By 2");
    g_GameSettings = kept;
}

TEST(ScoreClock, ARequestDrawsOneFrame)
{
    FrontEnd_Start();
    // The in-game stack must be the current one before the screen is opened, because the cleanup
    // below empties that stack.
    ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_IN_GAME);
    Shell_GotoScreenNow(g_Shell, SCREEN_SCORE_CLOCK);
    EXPECT_EQ(ShScoreClock_IsDrawRequested(), 0);
    // One request is good for one draw. Whoever wants the panel to stay visible has to ask again
    // for every frame.
    ShScoreClock_RequestDraw();
    Shell_Draw(g_Shell);
    EXPECT_EQ(ShScoreClock_IsDrawRequested(), 0) << "drawn and cleared";
    ShellStack_EnableEvents(0);
    ShellStack_ClearStack(ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_IN_GAME));
    ShellStack_EnableEvents(1);
}

// ---------------------------------------------------------------------------
// The introduction card

TEST(PlayerIntroCard, TextsOfAJuniorCentre)
{
    char height[16];
    // 75 inches are 6 times 12 plus 3, which gives 6 feet 3.
    ShPlayerIntro_FormatHeight(75, height, sizeof height);
    EXPECT_STREQ(height, "6'3\"");
    EXPECT_STREQ(ShPlayerIntro_GetClassYearText(3), "Junior");
    EXPECT_STREQ(ShPlayerIntro_GetClassYearText(5), "Graduate");
    EXPECT_EQ(ShPlayerIntro_GetClassYearText(0), nullptr) << "no class: the layer's own text";
    EXPECT_STREQ(ShPlayerIntro_GetPositionText(4), "C");
    EXPECT_STREQ(ShPlayerIntro_GetPositionText(0), "PG");
    // Positions run from 0 to 4, so 5 is the first value past the end, and it gives null.
    EXPECT_EQ(ShPlayerIntro_GetPositionText(5), nullptr);
}

TEST(PlayerIntroCard, TheCardStaysUpForTheNextStarterAndHidesOnlyItself)
{
    FrontEnd_Start();
    ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_IN_GAME);
    ShellStack* stack = ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_IN_GAME);
    // The card keeps the address of the record it is given, so both records must live until the
    // hide at the end of the test.
    PlayerRecord first{}, second{};
    PlayerIntro_Show(&first, 1);
    ASSERT_EQ(stack->top, 0);
    EXPECT_EQ(stack->screens[0]->id, SCREEN_PLAYER_INTRO);
    // The card is already on the stack, so this call changes only the record shown. A second push
    // would leave one card behind after a single hide.
    PlayerIntro_Show(&second, 0);
    EXPECT_EQ(stack->top, 0) << "the card is not pushed again";
    EXPECT_EQ(PlayerIntro_GetShown(), &second);

    // Another screen over the card: a hide leaves both.
    Shell_GotoScreenNow(g_Shell, SCREEN_SMALL_933);
    // The card is not on top now, so the hide does nothing and the top index stays 1. Once the
    // other screen is gone, the same call takes the card down and forgets its record.
    PlayerIntro_Hide();
    EXPECT_EQ(stack->top, 1);
    Shell_BackNow(g_Shell);
    PlayerIntro_Hide();
    EXPECT_EQ(stack->top, -1);
    EXPECT_EQ(PlayerIntro_GetShown(), nullptr);
}

} // namespace
