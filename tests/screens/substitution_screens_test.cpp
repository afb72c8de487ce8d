// The coaching screens of a paused game that change the user's team: the
// double team screen reached from the coaching menu and the side entries it
// edits, the side of a pause nobody owns, and the substitutions screen's
// lineup lists and availability.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "Game/core/GameFlow.h"
#include "Game/core/GameServices.h"
#include "Game/core/Input.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/JumpBall.h"
#include "Game/presentation/Overlay.h"
#include "Game/screens/FlowFamilies.h"
#include "Game/sim/GameEvents.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ShCoachingScreens.h"
#include "Game/screens/ShPauseHosts.h"
#include "Game/screens/ShPauseMenu.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimTimer.h"

namespace {

// Plays controller input through the real input, flow and shell code, then reads back the side
// entries a screen should have changed. The fixture puts the global game state into a running
// five-a-side exhibition, opens a pause for a chosen controller, and restores the settings, setup
// and side entries afterwards. A press travels from Input_SetLocalButtons through Input_Update to
// Game_FlowDispatch, which runs the flow screen on top and with it the shell's in-game stack. The
// later plain tests need no pause: they hand records built in static storage straight to the
// label, lineup and availability functions.
constexpr uint32_t kDown = 1u << 6, kUp = 1u << 4;
constexpr uint32_t kTriangle = 1u << 12, kCircle = 1u << 13, kCross = 1u << 14;
// Position of "Double Team" in the coaching menu. OpenDoubleTeam presses Down until the selection
// equals it, so it has to follow that menu's order.
constexpr int kDoubleTeamItem = 3;

// ---------------------------------------------------------------------------
// The double team screen from the pause menus

class TeamChangeScreens : public testing::Test {
protected:
    void SetUp() override
    {
        FrontEnd_Start();
        Input_Init();
        Game_FlowCreate(&g_GameFlow, &g_IdleFlowScreen);
        g_PauseCount = 0;
        // Copied before the fields below are overwritten, so TearDown gives back the values that
        // stood here.
        kept = g_GameSettings;
        keptSetup = g_GameSetup;
        g_GameSettings.GameType = kGameTypeExhibition;
        g_GameSettings.PlayersPerSide = 5;
        for (int c = 0; c < kSettingsControllerCount; ++c)
            Settings_SetControllerSide(c, 0);
        // Sides are stored as 0 for none, 1 for home and 2 for away, while side indexes run from
        // 0. Controller 0 therefore coaches index 0 and controller 1 index 1.
        Settings_SetControllerSide(0, 1);
        Settings_SetControllerSide(1, 2);
        g_GameClock = 300.0f;
        g_PregameSeqActive = 0;
        g_OpeningTipTaken = 1;
        g_TipoffDone = 1;
        g_PauseForced = 0;
        for (int side = 0; side < 2; ++side)
            for (int slot = 1; slot <= 5; ++slot) {
                // The pointer leads into the live entry, so its three words are saved before they
                // are changed. Slots count from 1 and the saved array from 0: slot 5 lands in
                // saved[side][4].
                int32_t* e = Game_GetSideEntry(side, slot);
                std::memcpy(saved[side][slot - 1], e, sizeof saved[0][0]);
                // Word 0 is the pressure, word 1 the matchup (each defender takes the same slot)
                // and word 2 the double team setting, where 0 is "Auto".
                e[0] = 1;
                e[1] = slot;
                e[2] = 0;
            }
        ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_IN_GAME);
        Shell_SetInGame(1);
    }
    void TearDown() override
    {
        // Stack events stay off while every stack is emptied and come back on before the next
        // test.
        ShellStack_EnableEvents(0);
        for (int i = 0; i < kShellStackCount; ++i)
            ShellStack_ClearStack(ShellStack_GetStack(&g_Shell->stacks, i));
        ShellStack_EnableEvents(1);
        Shell_SetInGame(0);
        Shell_EnableControllerLock(0);
        Shell_SetLockedController(-1);
        // SetUp made the idle screen the bottom of the flow, so this removes whatever pause a test
        // pushed and stops there.
        while (Game_FlowGetTop(&g_GameFlow) != &g_IdleFlowScreen)
            Game_FlowPop(&g_GameFlow);
        for (int side = 0; side < 2; ++side)
            for (int slot = 1; slot <= 5; ++slot)
                std::memcpy(Game_GetSideEntry(side, slot), saved[side][slot - 1], sizeof saved[0][0]);
        g_GameSettings = kept;
        g_GameSetup = keptSetup;
        g_PauseForced = 0;
        g_PauseCount = 0;
        FrontEnd_ResetSession();
        Input_Init();
    }
    // Opens START's pause for one controller. The owner is set on the flow before the push and
    // locked in the shell before the menu appears, so the menu opens with its owner known.
    void OpenPause(int owner)
    {
        g_GameFlow.controller = owner;
        Game_FlowPush(&g_GameFlow, &g_StartPauseScreen);
        Shell_SetLockedController(owner);
        Shell_GotoScreen(g_Shell, SCREEN_PAUSE_MENU);
    }
    // Runs one 60 Hz frame. Both controllers are written every time, the unnamed one with no
    // buttons, so nothing stays held from an earlier call. The buttons must be published and
    // updated before the dispatch, or the screen would see the previous frame's input.
    void Frame(uint32_t buttons, int controller)
    {
        for (int c = 0; c < 2; ++c) {
            Input_SetLocalButtons(c, 1, c == controller ? buttons : 0);
            Input_SetLocalAnalog(c, 0, 0.0f);
        }
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        g_GameFlow.frameTime = 1.0f / 60.0f;
        Game_FlowDispatch(&g_GameFlow, nullptr, kFlowUpdate);
    }
    // The second, empty frame releases the buttons; without it, two presses of the same button in
    // a row would look like one long hold.
    void Press(uint32_t buttons, int controller)
    {
        Frame(buttons, controller);
        Frame(0, controller);
    }
    int Top()
    {
        const ShellStack* s = ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_IN_GAME);
        // An empty stack has a top below 0, which is reported as -1 rather than used as an index.
        return s->top >= 0 ? s->screens[s->top]->id : -1;
    }
    // START's pause, "Coaching", "Double Team".
    void OpenDoubleTeam(int owner)
    {
        OpenPause(owner);
        while (ShPauseMenu_GetSelection() != kPauseItemCoaching)
            Press(kDown, owner);
        Press(kCross, owner);
        // ASSERT_EQ needs a function returning void, and a failure leaves just this helper: the
        // calling test carries on.
        ASSERT_EQ(Top(), SCREEN_PAUSE_MAIN);
        while (ShCoachMenu_GetSelection() != kDoubleTeamItem)
            Press(kDown, owner);
        Press(kCross, owner);
        ASSERT_EQ(Top(), SCREEN_DOUBLE_TEAM);
    }
    // Reads the live entry each time, so an expectation sees what the screen wrote and not a copy.
    static int32_t Setting(int side, int slot) { return Game_GetSideEntry(side, slot)[kDoubleTeamEntryWord]; }
    GameSettings kept;
    GameSetup keptSetup;
    // Indexed by side, slot - 1 and entry word.
    int32_t saved[2][5][3];
};

TEST_F(TeamChangeScreens, CrossAndCircleStepTheDoubleTeamOfTheRowsDefender)
{
    OpenDoubleTeam(0);
    EXPECT_EQ(ShDoubleTeam_GetSideIndex(), 0);
    EXPECT_EQ(ShDoubleTeam_GetRowCount(), 5);
    char text[32];
    ASSERT_TRUE(ShDoubleTeam_FormatCell(text, sizeof text, 0, 1));
    EXPECT_STREQ(text, "Auto") << "a game starts on \"Auto\"";

    // Four Crosses go once round the settings from "Auto", ending where they began, so the Circle
    // that follows starts on "Auto" again.
    const int32_t want[] = {kDoubleTeamNever, kDoubleTeamInPaint, kDoubleTeamAlways, kDoubleTeamAuto};
    for (int32_t w : want) {
        Press(kCross, 0);
        EXPECT_EQ(Setting(0, 1), w);
    }
    Press(kCircle, 0);
    EXPECT_EQ(Setting(0, 1), kDoubleTeamAlways) << "Circle from \"Auto\" wraps to \"Always\"";
    ASSERT_TRUE(ShDoubleTeam_FormatCell(text, sizeof text, 0, 1));
    EXPECT_STREQ(text, "Always");

    // The defender's pressure and matchup stay; the other slots and side too.
    EXPECT_EQ(Game_GetSideEntry(0, 1)[0], 1);
    EXPECT_EQ(Game_GetSideEntry(0, 1)[1], 1);
    for (int slot = 2; slot <= 5; ++slot)
        EXPECT_EQ(Setting(0, slot), kDoubleTeamAuto) << slot;
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(Setting(1, slot), kDoubleTeamAuto) << slot;

    // Another controller changes nothing; a move in the Cross's frame neither.
    Press(kCross, 1);
    EXPECT_EQ(Setting(0, 1), kDoubleTeamAlways);
    Press(kCross | kUp, 0);
    // The other four slots are "Auto", which is 0, so the sum equals slot 1's "Always" just as
    // long as no row moved. Had Cross also stepped slot 1, it would have wrapped to "Auto" and the
    // sum would be 0; a step on another row would raise it.
    EXPECT_EQ(Setting(0, 1) + Setting(0, 2) + Setting(0, 3) + Setting(0, 4) + Setting(0, 5), kDoubleTeamAlways);

    Press(kTriangle, 0);
    EXPECT_EQ(Top(), SCREEN_PAUSE_MAIN) << "Triangle goes back to the coaching menu";
}

// Controller 1 was given side 2, so its pause must edit index 1 and leave the home entries alone.
TEST_F(TeamChangeScreens, AnAwayOwnerEditsTheAwaySide)
{
    OpenDoubleTeam(1);
    EXPECT_EQ(ShDoubleTeam_GetSideIndex(), 1);
    Press(kCross, 1);
    EXPECT_EQ(Setting(1, 1), kDoubleTeamNever);
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(Setting(0, slot), kDoubleTeamAuto) << slot;
}

TEST_F(TeamChangeScreens, APauseNobodyOwnsCoachesTheHomeSideAndStoresNoSetup)
{
    const GameSetup before = g_GameSetup;
    g_GameFlow.controller = 0;
    Game_FlowPush(&g_GameFlow, &g_PauseMenuScreen);
    // -1 means no controller holds the menus, although the flow still names controller 0.
    Shell_SetLockedController(-1);
    EXPECT_EQ(ShPauseMenu_GetOwnerSideIndex(), 0);
    Shell_GotoScreen(g_Shell, SCREEN_DOUBLE_TEAM);
    ASSERT_EQ(Top(), SCREEN_DOUBLE_TEAM);
    EXPECT_EQ(ShDoubleTeam_GetSideIndex(), 0);
    // Controller 1 plays for the away side, yet its press edits the home entry: the side comes
    // from the pause's owner, not from whoever pressed.
    Press(kCross, 1);
    EXPECT_EQ(Setting(0, 1), kDoubleTeamNever) << "anyone drives it while nobody owns the menus";
    // Compares the whole struct byte by byte, so a write to any setup field would show.
    EXPECT_EQ(std::memcmp(&before, &g_GameSetup, sizeof before), 0) << "no controller's setup is written";

    // With an owner again, the side follows that controller's setting: 2 gives index 1, and 0, no
    // side, falls back to index 0.
    Shell_EnableControllerLock(1);
    Shell_SetLockedController(1);
    EXPECT_EQ(ShPauseMenu_GetOwnerSideIndex(), 1);
    Settings_SetControllerSide(1, 0);
    EXPECT_EQ(ShPauseMenu_GetOwnerSideIndex(), 0) << "an owner on no side coaches the home side";
}

TEST(DoubleTeamLabels, NamesOfTheFourSettings)
{
    const char* const want[] = {"Auto", "Never", "In Paint", "Always"};
    for (int i = 0; i < kDoubleTeamSettings; ++i)
        EXPECT_STREQ(ShDoubleTeam_GetLabel(i), want[i]);
    // Both ends are checked: one below the first label and one past the last return null.
    EXPECT_EQ(ShDoubleTeam_GetLabel(-1), nullptr);
    EXPECT_EQ(ShDoubleTeam_GetLabel(4), nullptr);
}

// ---------------------------------------------------------------------------
// The substitutions screen's lists and cells

// Records live in static storage: their address fields hold 32 bits.
PlayerRecord s_players[2][kRosterMaxRoster];
TeamRecord s_teams[2];
PlayerGameRecord s_game;
PlayerRecord s_player;

// Fills one of the two static teams with players whose ids run from 100 by roster position, so a
// full roster of eighteen has 100 to 117. Calling it again with the same index overwrites that
// team.
TeamRecord* MakeRoster(int which, int count)
{
    TeamRecord& team = s_teams[which];
    // Clears the stored lineups too, leaving just those a test writes.
    team = TeamRecord{};
    team.rosterCount = uint16_t(count);
    for (int i = 0; i < count; ++i) {
        s_players[which][i] = PlayerRecord{};
        s_players[which][i].id = uint16_t(100 + i);
        team.roster[i] = &s_players[which][i];
    }
    return &team;
}

TEST(SubstitutionLineups, AStoredSetListsTheWholeRosterOnce)
{
    TeamRecord* full = MakeRoster(0, kRosterMaxRoster);
    const uint16_t big[5] = {117, 103, 110, 100, 105};
    // Stored sets start at lineup 1, because lineup 0 is the court's, hence the - 1.
    std::memcpy(full->lineups[kSubLineupBig - 1], big, sizeof big);
    // Room for the whole roster and a guard word behind it.
    uint16_t list[kSubLineupEntries + 1];
    list[kSubLineupEntries] = 0xBEEF;
    ShSubstitutions_BuildLineup(list, kSubLineupEntries, full, kSubLineupBig);
    EXPECT_EQ(list[kSubLineupEntries], 0xBEEF);
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(list[s], big[s]) << s;
    // The set already used 100, 103 and 105, so the rest begins 101, 102, 104, skipping 103.
    EXPECT_EQ(list[5], 101) << "then the others in roster order";
    EXPECT_EQ(list[6], 102);
    EXPECT_EQ(list[7], 104);
    std::set<int> ids(list, list + kSubLineupEntries);
    EXPECT_EQ(ids.size(), size_t(kRosterMaxRoster)) << "all eighteen players, none twice";
    EXPECT_EQ(ids.count(0), 0u);

    // A shorter list stops at its end; a smaller roster leaves zeros.
    uint16_t twelve[13];
    twelve[12] = 0xBEEF;
    ShSubstitutions_BuildLineup(twelve, 12, full, kSubLineupBig);
    EXPECT_EQ(twelve[12], 0xBEEF);
    TeamRecord* small = MakeRoster(1, 8);
    const uint16_t starters[5] = {100, 101, 102, 103, 104};
    std::memcpy(small->lineups[kSubLineupStarter - 1], starters, sizeof starters);
    ShSubstitutions_BuildLineup(list, kSubLineupEntries, small, kSubLineupStarter);
    // Five starters, then 105, 106 and 107 fill places 0 to 7. The list still held the full roster
    // from before, so the zeros after them show that the call clears the tail.
    EXPECT_EQ(list[7], 107);
    for (int i = 8; i < kSubLineupEntries; ++i)
        EXPECT_EQ(list[i], 0) << i;

    // Lineup 0 is the court's, not a stored set; no team gives an empty list.
    ShSubstitutions_BuildLineup(list, kSubLineupEntries, full, kSubLineupOnCourt);
    EXPECT_EQ(list[0], 0);
    ShSubstitutions_BuildLineup(list, kSubLineupEntries, nullptr, kSubLineupBig);
    EXPECT_EQ(list[0], 0);
}

TEST(SubstitutionLineups, TheSevenNames)
{
    const char* const want[] = {"On Court", "Starter", "ThreePointer", "Big", "Small", "Bench", "Defense"};
    for (int i = 0; i < kSubLineups; ++i)
        EXPECT_STREQ(ShSubstitutions_GetLineupName(i), want[i]);
    EXPECT_EQ(ShSubstitutions_GetLineupName(7), nullptr);
}

// A rule from 1 to 5 makes a player unavailable once his fouls reach it: with 5, four fouls pass
// and five do not. An injury is enough by itself, whatever the fouls.
TEST(SubstitutionLineups, InjuredOrFouledOutUnderTheRuleIsUnavailable)
{
    const GameSettings kept = g_GameSettings;
    struct Case {
        int rule;
        int fouls;
        int injury;
        int want;
    };
    const Case cases[] = {
        {5, 4, 0, 0}, {5, 5, 0, 1}, {5, 6, 0, 1}, {1, 1, 0, 1},
        {0, 9, 0, 0},   // no foul-out rule
        {6, 9, 0, 0},   // above 5: nobody fouls out
        {5, 0, 3, 1},   // injured
    };
    for (const Case& c : cases) {
        g_GameSettings.RuleFoulOut = c.rule;
        // Both records are shared by the cases, so they are reset each time to keep fouls or an
        // injury from carrying over.
        s_game = PlayerGameRecord{};
        s_game.PersonalFouls = c.fouls;
        s_player = PlayerRecord{};
        s_player.injuryType = uint8_t(c.injury);
        s_player.gameRecord = &s_game;
        EXPECT_EQ(ShSubstitutions_IsUnavailable(&s_player), c.want) << c.rule << " " << c.fouls << " " << c.injury;
    }
    EXPECT_EQ(ShSubstitutions_IsUnavailable(nullptr), 0);
    // The EXPECT checks above do not leave the test when they fail, so the settings are restored
    // either way.
    g_GameSettings = kept;
}

} // namespace
