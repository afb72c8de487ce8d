// The end-of-period panels, the half-time walk through them, and the in-game
// team comparison, box score and injuries screens, on the in-game Shell with
// the default data set's descriptions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Game/core/GameServices.h"
#include "Game/core/Input.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/presentation/Director.h"
#include "Game/presentation/EndPanelStages.h"
#include "Game/presentation/SitVars.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/InGameStatsScreens.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellStack.h"
#include "Game/shell/ShellWidgetTypes.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "shell/shell_pictures.h"

namespace {

// Runs the in-game Shell against hand-built teams and checks what the end-of-period panels, the
// stats screens and the injuries page print, push and remove. InGamePanels loads the in-game
// assets, fills the static records and points the game's globals at them. The tests then write
// figures through StatsOf and compare the formatted text, or feed pads through Press and read the
// screen stack with InGameStack and Top. The globals outlive a test, so SetUp saves the teams and
// the period and TearDown puts them back. PotgPanel adds the running game's own two teams and a
// look at the drawn pixels.
constexpr uint32_t kTriangle = 1u << 12, kCross = 1u << 14, kDown = 1u << 6;
// Serves both as the roster size of the two teams and as the stride of the flat game record array,
// so the two cannot drift apart.
constexpr int kPlayers = 10;

// Records the game would hold, in the program's image so that their 32-bit
// fields can point at them.
TeamRecord s_home, s_away;
// The first index is the side, 0 for home and 1 for away, the same order that GameRecordOf uses.
PlayerRecord s_players[2][kPlayers];
TeamGameRecord s_homeRecord, s_awayRecord;
TeamGameState s_homeState, s_awayState;
const ZkWChar kFirst[] = u"Al";
const ZkWChar kLast[] = u"Baker";
const ZkWChar kHomeName[] = u"Home State";
const ZkWChar kAwayName[] = u"Away Tech";
const ZkWChar kNick[] = u"Owls";

// The game keeps both teams' records in one flat array, home first: side 1, player 4 is entry 1 *
// 10 + 4 = 14. The result is a reference, so writing through it changes what the panels read.
PlayerGameRecord& GameRecordOf(int side, int i) { return g_PlayerGameRecords[side * kPlayers + i]; }
GameStatBlock& StatsOf(int side, int i) { return GameRecordOf(side, i).Stats.Stats; }

// Lists the screen ids from the bottom of the stack to the top. The stack's top is the index of
// the last screen and not a count, hence the inclusive loop bound.
std::vector<int> InGameStack()
{
    std::vector<int> ids;
    ShellStack* stack = ShellStack_GetStack(&g_Shell->stacks, SHELL_STACK_IN_GAME);
    for (int i = 0; stack && i <= stack->top; ++i)
        ids.push_back(stack->screens[i]->id);
    return ids;
}

// An empty stack gives -1, so a comparison with a screen id fails cleanly instead of reading
// back() of an empty vector.
int Top() { return InGameStack().empty() ? -1 : InGameStack().back(); }

class InGamePanels : public shelltest::ShellPictures {
protected:
    void SetUp() override
    {
        ShObjPool_Reset();
        shelltest::ShellPictures::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so the failure has to be
        // asked for here before going on with a half-built Shell.
        if (HasFatalFailure())
            return;
        // Both files have to be on the fixture's disc before Shell_LoadAssets asks for the in-game
        // set below.
        for (const char* file : {"shellgameassets.iff", "ShellGame.mnu"}) {
            const std::vector<uint8_t> bytes = ReadDiscFile(file);
            ASSERT_FALSE(bytes.empty()) << file;
            disc.Put(file, bytes);
        }
        Shell_SetScreenMap(g_FrontEndScreenMap);
        ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_IN_GAME);
        Shell_SetInGame(1);
        ASSERT_EQ(Shell_LoadAssets(SHELL_ASSETS_GAME), 1);
        loaded.push_back("SHELL_GAME");
        Shell_EnableWidgetInput(1);
        Input_Init();
        // With no controller locked, the tests may press on any pad, as some do with controller 3.
        // The box score test sets a lock of its own.
        Shell_SetLockedController(-1);
        savedHome_ = Settings_GetHomeTeam();
        savedAway_ = Settings_GetAwayTeam();
        // The whole team objects are kept by value, because the record and state pointers inside
        // them are about to be aimed at this file's statics.
        savedHomeTeam_ = g_HomeTeam;
        savedAwayTeam_ = g_AwayTeam;
        savedPeriod_ = g_SimPeriod;
        // The statics keep their contents from one test to the next, so they are cleared before
        // being filled again.
        s_home = TeamRecord{};
        s_away = TeamRecord{};
        s_home.id = 7;
        s_away.id = 123;
        // The record's name fields take non-const pointers while the strings are const, so nothing
        // under test may write through them.
        s_home.name = const_cast<ZkWChar*>(kHomeName);
        s_away.name = const_cast<ZkWChar*>(kAwayName);
        s_home.name2 = const_cast<ZkWChar*>(kNick);
        TeamRecord* teams[2] = {&s_home, &s_away};
        for (int side = 0; side < 2; ++side) {
            teams[side]->rosterCount = kPlayers;
            for (int i = 0; i < kPlayers; ++i) {
                // Clearing the player here also wipes injuries and other fields that an earlier
                // test set. The link to the game record must follow the clearing, or it would be
                // lost with the rest.
                PlayerRecord& p = s_players[side][i];
                p = PlayerRecord{};
                p.firstName = const_cast<ZkWChar*>(kFirst);
                p.lastName = const_cast<ZkWChar*>(kLast);
                GameRecordOf(side, i) = PlayerGameRecord{};
                p.gameRecord = &GameRecordOf(side, i);
                teams[side]->roster[i] = &p;
            }
        }
        Settings_SetHomeTeam(&s_home);
        Settings_SetAwayTeam(&s_away);
        s_homeRecord = TeamGameRecord{};
        s_awayRecord = TeamGameRecord{};
        s_homeState = TeamGameState{};
        s_awayState = TeamGameState{};
        g_HomeTeam.gameRecord = &s_homeRecord;
        g_AwayTeam.gameRecord = &s_awayRecord;
        g_HomeTeam.gameState = &s_homeState;
        g_AwayTeam.gameState = &s_awayState;
        // Period 2 is the one the panels treat as half time, so tests that need the half-time
        // behaviour can leave it alone.
        g_SimPeriod = 2;
        // A test may end with a panel still up, as the half-time walk does with the team
        // comparison. Its shown and stage flags would otherwise carry over and make the next
        // test's hide act on a panel that is not there.
        g_ScorePanelShown = g_PlayerCompPanelShown = g_TeamCompPanelShown = 0;
        g_EndPanelStageScore = g_EndPanelStagePlayerComp = g_EndPanelStageTeamComp = 0;
        g_EndPanelHeartbeat = 0;
    }
    void TearDown() override
    {
        // The stacks are emptied with events switched off, and events are switched on again only
        // once all of them are clear.
        ShellStack_EnableEvents(0);
        for (int i = 0; i < kShellStackCount; ++i)
            ShellStack_ClearStack(ShellStack_GetStack(&g_Shell->stacks, i));
        ShellStack_EnableEvents(1);
        ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_FRONT_END);
        Shell_SetInGame(0);
        Shell_SetLockedController(-1);
        Shell_EnableControllerLock(0);
        Settings_SetHomeTeam(savedHome_);
        Settings_SetAwayTeam(savedAway_);
        g_HomeTeam = savedHomeTeam_;
        g_AwayTeam = savedAwayTeam_;
        g_SimPeriod = savedPeriod_;
        // Clears the twenty entries that the two rosters used, ten for each side, since the array
        // belongs to the game and not to the fixture.
        for (int i = 0; i < 2 * kPlayers; ++i)
            g_PlayerGameRecords[i] = PlayerGameRecord{};
        // The unload needs the table of screen ids, which itself lives in the assets being
        // unloaded, so it is looked up while they are still loaded.
        Shell_UnloadScreens(SHELL_ASSETS_GAME, static_cast<const StringTable*>(Shell_FindAsset(
                                                   SHELL_ASSETS_GAME, ZkRes_FourCC("STBL"), "screenids")));
        TearDownWidgetScreens(g_FrontEndScreenMap);
    }
    // Steps the Shell directly, without the game flow. Four pads are written, so a press can come
    // from controller 2 or 3 while the others are present and idle.
    void Frame(uint32_t buttons, int controller = 0)
    {
        for (int c = 0; c < 4; ++c) {
            Input_SetLocalButtons(c, 1, c == controller ? buttons : 0);
            Input_SetLocalAnalog(c, 0, 0.0f);
        }
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        Shell_Update(g_Shell, 1.0f / 60.0f);
    }
    // The empty second frame lets go of the buttons. Two calls with kDown therefore move a cursor
    // two rows.
    void Press(uint32_t buttons, int controller = 0)
    {
        Frame(buttons, controller);
        Frame(0, controller);
    }
    TeamRecord* savedHome_ = nullptr;
    TeamRecord* savedAway_ = nullptr;
    SimTeam savedHomeTeam_{}, savedAwayTeam_{};
    int32_t savedPeriod_ = 0;
};

// ---------------------------------------------------------------------------
// What the panels print

TEST_F(InGamePanels, TheCaptionFollowsThePeriodAndTheScores)
{
    struct Case {
        int period, home, away;
        const char* caption;
    };
    // At period 2 the score does not matter: 31-28 and 30-30 give the same caption. From period 3
    // on a level score decides: 70-70 at 3 ends regulation and 78-78 at 4 ends an overtime, while
    // 71-70 at 3 or 80-84 at 5 ends the game.
    const Case cases[] = {{2, 31, 28, "HALFTIME"},      {2, 30, 30, "HALFTIME"},
                          {3, 70, 70, "END OF REGULATION"}, {4, 78, 78, "END OF OVERTIME"},
                          {3, 71, 70, "END OF GAME"},   {5, 80, 84, "END OF GAME"}};
    for (const Case& c : cases) {
        g_SimPeriod = c.period;
        s_homeState.Score = c.home;
        s_awayState.Score = c.away;
        EXPECT_STREQ(EndPanel_GetCaption(), c.caption) << c.period << " " << c.home << "-" << c.away;
    }
}

TEST_F(InGamePanels, ThePlayerComparisonShowsMadeOverAttemptedOfTheBlockAsked)
{
    GameStatBlock& s = StatsOf(0, 0);
    s.Shooting[1].TwoPointMade = 5;
    s.Shooting[1].TwoPointAttempted = 9;
    s.Shooting[1].ThreePointMade = 2;
    s.Shooting[1].ThreePointAttempted = 6;
    s.Shooting[1].FreeThrowsMade = 3;
    s.Shooting[1].FreeThrowsAttempted = 4;
    s.Rebounds[1].OffensiveRebounds = 2;
    s.Rebounds[1].DefensiveRebounds = 3;
    s.Shooting[3].TwoPointMade = 1;   // the overtimes
    s.Shooting[3].TwoPointAttempted = 1;
    // Worked from block 1, with baskets worth 2 and 3: points are 5 * 2 + 2 * 3 + 3 = 19. Field
    // goals join both kinds of shot, 5 + 2 made of 9 + 6 tried, and rebounds add 2 offensive to 3
    // defensive. Nothing of block 3 may leak in.
    const char* const rows[] = {"19", "7/15", "2/6", "3/4", "0", "5", "0", "0"};
    const char* const labels[] = {"Points", "Field Goals", "3 Pointers", "Free Throws",
                                  "Assists", "Rebounds", "Blocks", "Steals"};
    ASSERT_EQ(EndPanel_GetPlayerRowCount(), 8);
    char text[32];
    for (int r = 0; r < 8; ++r) {
        EXPECT_STREQ(EndPanel_GetPlayerRowLabel(r), labels[r]);
        EndPanel_FormatPlayerRow(text, sizeof text, r, &s_players[0][0], 1);
        EXPECT_STREQ(text, rows[r]) << labels[r];
    }
    // Block 6 does not exist in the record. It is read as block 3, where one basket of one try was
    // stored, so the row prints 1/1 and not the 7/15 of block 1.
    EndPanel_FormatPlayerRow(text, sizeof text, 1, &s_players[0][0], 6);
    EXPECT_STREQ(text, "1/1") << "a block above 3 reads the overtimes";
    // A value-initialised player has a null gameRecord, and the row must print zeros rather than
    // follow it.
    PlayerRecord stranger{};
    EndPanel_FormatPlayerRow(text, sizeof text, 1, &stranger, 1);
    EXPECT_STREQ(text, "0/0") << "a player without a game record";
    EndPanel_FormatPlayerRow(text, sizeof text, 8, &s_players[0][0], 1);
    EXPECT_STREQ(text, "") << "beyond the table";
}

TEST_F(InGamePanels, TeamPercentagesCutTheTenthAndPointsCountAFreeThrowOnce)
{
    struct Case {
        int made, attempted;
        const char* shown;
    };
    // The digit after the tenth is dropped, not rounded: 7 of 15 is 46.66 and shows 46.6, where
    // rounding would give 46.7. No attempts at all gives 0.0 instead of a division by zero.
    const Case cases[] = {{0, 0, "0.0"}, {12, 25, "48.0"}, {7, 15, "46.6"}, {1, 3, "33.3"}, {4, 4, "100.0"}};
    char text[32];
    for (const Case& c : cases) {
        s_homeRecord.Totals.Stats.Shooting[0].TwoPointMade = c.made;
        s_homeRecord.Totals.Stats.Shooting[0].TwoPointAttempted = c.attempted;
        ASSERT_EQ(EndPanel_FormatTeamRow(text, sizeof text, 2, 0), 1);
        EXPECT_STREQ(text, c.shown) << c.made << " of " << c.attempted;
    }
    s_awayRecord.Totals.Stats.Shooting[0].FreeThrowsMade = 5;
    s_awayRecord.Totals.Stats.Shooting[0].TwoPointMade = 3;
    s_awayRecord.Totals.Stats.Shooting[0].ThreePointMade = 2;
    ASSERT_EQ(EndPanel_FormatTeamRow(text, sizeof text, 0, 1), 1);
    // The basket values come from the referee rules, so the test holds whatever they are set to.
    // With 2 and 3 it expects 5 + 6 + 6 = 17.
    EXPECT_EQ(std::string(text), std::to_string(5 + 3 * REF_GetTwoPointShotValue() + 2 * REF_GetThreePointShotValue()));
    // The null pointer does not outlast the test, because TearDown restores the whole team object.
    g_AwayTeam.gameRecord = nullptr;
    EXPECT_EQ(EndPanel_FormatTeamRow(text, sizeof text, 0, 1), 0) << "no on-court record, nothing shown";
}

// ---------------------------------------------------------------------------
// Showing and hiding

TEST_F(InGamePanels, ShowsPushAtOnceAndHidesRemoveOnlyTheirOwnPanel)
{
    Shell_GotoScreenNow(g_Shell, SCREEN_SCORE_CLOCK);
    EndPanel_ShowScorePanel();
    EXPECT_EQ(Top(), SCREEN_SCORE_STATUS);
    EXPECT_EQ(g_ScorePanelShown, 1);
    EXPECT_EQ(g_EndPanelStageScore, 1);
    // A menu opened over the panel is not what the hide removes.
    Shell_GotoScreenNow(g_Shell, SCREEN_PAUSE_MENU);
    // With the pause menu on top this hide does nothing and leaves the panel marked as shown. That
    // is why the same call succeeds once the menu has gone back.
    EndPanel_HideScorePanel();
    EXPECT_EQ(Top(), SCREEN_PAUSE_MENU);
    Shell_BackNow(g_Shell);
    EndPanel_HideScorePanel();
    EXPECT_EQ(Top(), SCREEN_SCORE_CLOCK);
    EXPECT_EQ(g_ScorePanelShown, 0);
    // Neither panel is marked shown now, so both calls must leave the score clock, which is on
    // top, where it is.
    EndPanel_HideScorePanel();
    EndPanel_HidePlayerComparison();
    EXPECT_EQ(Top(), SCREEN_SCORE_CLOCK) << "a hide without its show removes nothing";
    // A panel pushed by other means is not marked shown.
    Shell_GotoScreenNow(g_Shell, SCREEN_PLAYER_COMPARISON);
    // The shown flag is set by the panel's own show function and not by the push. The hide goes by
    // the flag, so this panel stays up although it is on top.
    EXPECT_EQ(g_PlayerCompPanelShown, 0);
    EndPanel_HidePlayerComparison();
    EXPECT_EQ(Top(), SCREEN_PLAYER_COMPARISON);
}

// The score panel and the player comparison ignore the button and need their hide. The team
// comparison closes itself and clears its flag, so the hide that the game still calls afterwards
// finds nothing to remove.
TEST_F(InGamePanels, TriangleClosesOnlyTheTeamComparisonAndALaterHideLeavesTheOverlay)
{
    Shell_GotoScreenNow(g_Shell, SCREEN_SCORE_CLOCK);
    EndPanel_ShowScorePanel();
    Press(kTriangle, 3);
    EXPECT_EQ(Top(), SCREEN_SCORE_STATUS) << "the score panel takes no input";
    EndPanel_HideScorePanel();
    EndPanel_ShowPlayerComparison();
    Press(kTriangle, 3);
    EXPECT_EQ(Top(), SCREEN_PLAYER_COMPARISON);
    EndPanel_HidePlayerComparison();
    EndPanel_ShowTeamComparison();
    EXPECT_EQ(g_TeamCompPanelShown, 1);
    Press(kTriangle, 3);
    EXPECT_EQ(Top(), SCREEN_SCORE_CLOCK) << "Triangle on any controller closes the team comparison";
    EXPECT_EQ(g_TeamCompPanelShown, 0);
    EndPanel_HideTeamComparison();
    EXPECT_EQ(InGameStack(), std::vector<int>{SCREEN_SCORE_CLOCK}) << "the score overlay stays";
}

// The draw event beats the heartbeat even with the panel's stage at 0, so the beat does not depend
// on anything being drawn. It follows the period: 1 at period 2, and put back to 0 by the next
// draw at period 3.
TEST_F(InGamePanels, APanelDrawsOnlyInItsStageAndBeatsOnlyAtHalfTime)
{
    EndPanel_ShowPlayerComparison();
    g_EndPanelStagePlayerComp = 0;
    Shell_SendEventToTop(SHELL_EVENT_DRAW);
    EXPECT_EQ(g_EndPanelHeartbeat, 1);
    g_SimPeriod = 3;
    Shell_SendEventToTop(SHELL_EVENT_DRAW);
    EXPECT_EQ(g_EndPanelHeartbeat, 0);
}

TEST_F(InGamePanels, AGridLayerWithoutItsGridIsSkipped)
{
    ShellLayer* layer = Shell_FindLayer(&g_ShPlayerComparisonScreen, "grid2");
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->grid, nullptr);
    // The layer belongs to a global screen object, so the grid pointer is kept and handed back
    // after each half of the test.
    ShellGrid* kept = layer->grid;
    layer->grid = nullptr;   // as when the grid pool ran out
    EndPanel_ShowPlayerComparison();
    Shell_SendEventToTop(SHELL_EVENT_DRAW);
    ShellGrid* third = Shell_FindLayer(&g_ShPlayerComparisonScreen, "grid3")->grid;
    // Eight rows in grid3 show that the set-up went past the missing grid2, one row for each line
    // of the player table.
    EXPECT_EQ(ShellGrid_GetNumRows(third), 8) << "the player comparison sets up its other grids";
    EndPanel_HidePlayerComparison();
    layer->grid = kept;

    layer = Shell_FindLayer(&g_ShTeamComparisonScreen, "grid2");
    kept = layer->grid;
    ShellGrid* teamThird = Shell_FindLayer(&g_ShTeamComparisonScreen, "grid3")->grid;
    // The row count is zeroed first, so a 0 after the draw proves that the set-up never reached
    // this grid. A count left from an earlier showing would prove nothing.
    ShellGrid_SetNumRows(teamThird, 0);
    layer->grid = nullptr;
    EndPanel_ShowTeamComparison();
    Shell_SendEventToTop(SHELL_EVENT_DRAW);
    EXPECT_EQ(ShellGrid_GetNumRows(teamThird), 0) << "the team comparison stops at the missing grid";
    EndPanel_HideTeamComparison();
    layer->grid = kept;
}

// The director's wait over the panels, as the half-time break runs it.
TEST_F(InGamePanels, TheHalfTimeWaitWalksFromScoreToPlayersToTeams)
{
    Director_RegisterCommands(g_DirectorGameCommands);
    // The command is found by its numbers, and the name check after it guards against those
    // numbers leading to some other command.
    const DirectorCommand* wait = Director_FindCommand(16, 0);
    ASSERT_NE(wait, nullptr);
    ASSERT_STREQ(wait->name, "WaitOnInput");
    DirectorScriptRunner runner{};
    Shell_GotoScreenNow(g_Shell, SCREEN_SCORE_CLOCK);
    EndPanel_ShowScorePanel();
    ASSERT_EQ(wait->start(&runner, nullptr, wait), kDirectorStatusRunning);
    int status = kDirectorStatusRunning;
    std::vector<int> tops;
    // Twenty seconds of frames, twice the ten that the wait lasts without a heartbeat, so still
    // running at the end shows that the beats prolonged it. The draw has to come before the
    // update, which looks for a fresh beat.
    for (int frame = 0; frame < 60 * 20 && status == kDirectorStatusRunning; ++frame) {
        Shell_SendEventToTop(SHELL_EVENT_DRAW);   // the panel beats
        status = wait->update(&runner, nullptr, wait, 1.0f / 60.0f);
        // Notes a screen only when the top changes, so hundreds of frames on one panel leave a
        // single entry and the list shows the order of the walk.
        if (tops.empty() || tops.back() != Top())
            tops.push_back(Top());
    }
    EXPECT_EQ(status, kDirectorStatusRunning) << "up to 100 s while a panel beats";
    EXPECT_EQ(tops, (std::vector<int>{SCREEN_SCORE_STATUS, SCREEN_PLAYER_COMPARISON, SCREEN_TEAM_COMPARISON}));
    // Two entries show that each panel was removed before the next was pushed, with the overlay
    // still underneath.
    EXPECT_EQ(InGameStack(), (std::vector<int>{SCREEN_SCORE_CLOCK, SCREEN_TEAM_COMPARISON}));
    // Without a heartbeat the wait is ten seconds.
    EXPECT_EQ(wait->update(&runner, nullptr, wait, 1.0f / 60.0f), kDirectorStatusDone);
}

// ---------------------------------------------------------------------------
// The box score

TEST_F(InGamePanels, TheBoxScorePrintsMinutesRatiosAndCountsOfEachColumn)
{
    GameRecordOf(0, 0).Stats.PlayingTime.time = 1530.0f;
    GameRecordOf(0, 1).Stats.PlayingTime.time = 90.0f;
    StatsOf(0, 0).Shooting[0].FreeThrowsMade = 12;
    StatsOf(0, 0).Shooting[0].FreeThrowsAttempted = 25;
    StatsOf(0, 1).Shooting[0].FreeThrowsMade = 2;
    StatsOf(0, 1).Shooting[0].FreeThrowsAttempted = 2;
    StatsOf(0, 0).Other[0].Fouls = 4;
    char text[32];
    struct Case {
        int player, column;
        const char* shown;
    };
    // Minutes are rounded: 1530 s is 25.5 minutes and prints 26, and 90 s is 1.5 and prints 2. The
    // ratio column always fills four characters: 12 of 25 is .480, 2 of 2 is 1.00, and a player
    // without attempts gets .000.
    const Case cases[] = {{0, 0, "26"}, {1, 0, "2"}, {0, 17, ".480"}, {1, 17, "1.00"}, {2, 17, ".000"},
                          {0, 15, "12"}, {0, 16, "25"}, {0, 18, "4"}, {2, 1, "0"}};
    for (const Case& c : cases) {
        ShPlayerStats_FormatCell(text, sizeof text, &s_players[0][c.player], c.column);
        EXPECT_STREQ(text, c.shown) << "player " << c.player << " column " << c.column;
    }
    EXPECT_STREQ(ShPlayerStats_GetColumnLongName(17), "Free Throw Percentage");
    EXPECT_STREQ(ShPlayerStats_GetColumnLongName(0), "Minutes Played");
    // Column 19 lies past the last one, and the lookup answers with null instead of reading beyond
    // its table.
    EXPECT_EQ(ShPlayerStats_GetColumnLongName(19), nullptr);
}

TEST_F(InGamePanels, TheBoxScorePagesWithThePadAndTheLockedControllerAlone)
{
    // The team is chosen before the screen is pushed. The menu pushed next is only there to be
    // returned to when the box score closes.
    ShPlayerStats_SetTeam(&s_home);
    Shell_GotoScreenNow(g_Shell, SCREEN_MENU_930);
    Shell_GotoScreenNow(g_Shell, SCREEN_PLAYER_STATS);
    ASSERT_EQ(Top(), SCREEN_PLAYER_STATS);
    EXPECT_EQ(ShPlayerStats_GetSelectedPlayer(), &s_players[0][0]);
    Press(kDown);
    Press(kDown);
    EXPECT_EQ(ShPlayerStats_GetSelectedPlayer(), &s_players[0][2]);
    ShellGrid* names = Shell_FindLayer(&g_ShPlayerStatsScreen, "grid1")->grid;
    // Row 10 is the first one past a roster of ten, since rows count from 0. The press then lets
    // the screen take up the new row, and the selected player becomes null.
    ShellGrid_SetCurrentRow(names, 10);
    Press(kDown);
    EXPECT_EQ(ShPlayerStats_GetSelectedPlayer(), nullptr) << "rows beyond a roster of ten are empty";
    // From here only controller 0 may work the screen. The same button is tried from controller 1
    // first, so the close that follows can only be due to the right pad.
    Shell_SetLockedController(0);
    Shell_EnableControllerLock(1);
    Press(kTriangle, 1);
    EXPECT_EQ(Top(), SCREEN_PLAYER_STATS) << "another controller's Triangle does not close it";
    Press(kTriangle, 0);
    EXPECT_EQ(Top(), SCREEN_MENU_930);
    // Closing forgets the team, so it has to be set again before the next opening.
    EXPECT_EQ(ShPlayerStats_GetTeam(), nullptr);
}

// Drawing, moving the cursor and closing all have to work with a null team, and the selection
// stays null throughout.
TEST_F(InGamePanels, TheBoxScoreWithoutATeamShowsNoPlayer)
{
    ShPlayerStats_SetTeam(nullptr);
    Shell_GotoScreenNow(g_Shell, SCREEN_MENU_930);
    Shell_GotoScreenNow(g_Shell, SCREEN_PLAYER_STATS);
    Shell_SendEventToTop(SHELL_EVENT_DRAW);
    Press(kDown);
    EXPECT_EQ(ShPlayerStats_GetSelectedPlayer(), nullptr);
    Press(kTriangle);
    EXPECT_EQ(Top(), SCREEN_MENU_930);
}

// ---------------------------------------------------------------------------
// The team comparison and the injuries page

TEST_F(InGamePanels, TheTeamComparisonHasItsRowsAndPagesWithThePad)
{
    ASSERT_EQ(ShTeamComparison_GetRowCount(), 23);
    EXPECT_STREQ(ShTeamComparison_GetRowLabel(0), "Timeouts Remaining");
    EXPECT_STREQ(ShTeamComparison_GetRowLabel(22), "Fast Break Points");
    s_homeState.TimeoutsLeft = 3;
    s_homeRecord.Totals.Stats.Shooting[0].FreeThrowsMade = 12;
    s_homeRecord.Totals.Stats.Shooting[0].FreeThrowsAttempted = 25;
    s_homeRecord.BenchPoints[0] = 9;
    char text[32];
    // Twelve free throws of 25 with no baskets explain several rows at once: row 1 is the 12
    // points, rows 8 to 10 are made, attempted and 12 / 25 = .480. Row 4 has no attempts behind it
    // and prints .000.
    const std::pair<int, const char*> rows[] = {{0, "3"}, {1, "12"}, {8, "12"}, {9, "25"}, {10, ".480"}, {4, ".000"}, {20, "9"}};
    for (const auto& [row, shown] : rows) {
        ASSERT_EQ(ShTeamComparison_FormatRow(text, sizeof text, row, 0), 1);
        EXPECT_STREQ(text, shown) << ShTeamComparison_GetRowLabel(row);
    }
    Shell_GotoScreenNow(g_Shell, SCREEN_MENU_930);
    // Cross takes the entry that the menu has selected on opening, so this also checks that the
    // comparison is the first choice offered.
    Press(kCross);
    ASSERT_EQ(Top(), SCREEN_TEAM_COMPARISON_B);
    ShellGrid* grid = Shell_FindLayer(&g_ShTeamComparisonBScreen, "grid1")->grid;
    ASSERT_EQ(ShellGrid_GetNumRows(grid), 23);
    for (int i = 0; i < 5; ++i)
        Press(kDown);
    // Five separate presses from row 0 end on row 5, one row for each press.
    EXPECT_EQ(ShellGrid_GetCurrentRow(grid), 5);
    Press(kTriangle);
    EXPECT_EQ(Top(), SCREEN_MENU_930);
}

TEST_F(InGamePanels, TheInjuriesPageListsHomeThenAwayAndFollowsTheCursor)
{
    // The page lists the game's own copies of the teams.
    const TeamRecord savedHome = *Game_GetHomeTeam(), savedAway = *Game_GetAwayTeam();
    *Game_GetHomeTeam() = s_home;
    *Game_GetAwayTeam() = s_away;
    // The teams were copied before this, but their rosters hold pointers, so injuries written to
    // the shared players still reach the page. The type is what puts a player on the list: the
    // away player has no duration set and is counted all the same.
    s_players[0][1].injuryType = 3;
    s_players[0][1].injuryDuration = 151;
    s_players[0][4].injuryType = 5;
    s_players[0][4].injuryDuration = 150;
    s_players[1][2].injuryType = 7;
    Shell_GotoScreenNow(g_Shell, SCREEN_MENU_930);
    Shell_GotoScreenNow(g_Shell, SCREEN_TEAM_INJURIES);
    ASSERT_EQ(ShTeamInjuries_GetHomeCount(), 2);
    ASSERT_EQ(ShTeamInjuries_GetAwayCount(), 1);
    const TeamRecord* team = nullptr;
    // Rows run through the home players in roster order and then the away ones: 0 and 1 are home
    // players 1 and 4, 2 is away player 2, and 3 is past the end. The team returned is the game's
    // own copy and not the fixture's record.
    EXPECT_EQ(ShTeamInjuries_GetRowPlayer(0, &team), &s_players[0][1]);
    EXPECT_EQ(team, Game_GetHomeTeam());
    EXPECT_EQ(ShTeamInjuries_GetRowPlayer(1, &team), &s_players[0][4]);
    EXPECT_EQ(ShTeamInjuries_GetRowPlayer(2, &team), &s_players[1][2]);
    EXPECT_EQ(team, Game_GetAwayTeam());
    EXPECT_EQ(ShTeamInjuries_GetRowPlayer(3, &team), nullptr);
    char text[64];
    uint32_t colour = 0;
    // Durations of 151 and 150 sit on either side of the limit: the first row gets a marker and a
    // colour, the second returns 0.
    EXPECT_EQ(ShTeamInjuries_FormatCell(text, sizeof text, &colour, 0, 0, nullptr, 35), 1);
    EXPECT_STREQ(text, "}");
    EXPECT_EQ(colour, 0x802000c0u);
    EXPECT_EQ(ShTeamInjuries_FormatCell(text, sizeof text, &colour, 1, 0, nullptr, 35), 0) << "150 has no marker";
    // The name column follows the side of the row's player, so it changes between row 1, the last
    // home player, and row 2, the first away one.
    ASSERT_EQ(ShTeamInjuries_FormatCell(text, sizeof text, &colour, 1, 2, nullptr, 100), 1);
    EXPECT_STREQ(text, "Home State");
    ASSERT_EQ(ShTeamInjuries_FormatCell(text, sizeof text, &colour, 2, 2, nullptr, 100), 1);
    EXPECT_STREQ(text, "Away Tech");
    Press(kDown);
    Press(kDown);
    EXPECT_EQ(ShTeamInjuries_GetShownRow(), 2);
    Press(kTriangle);
    EXPECT_EQ(Top(), SCREEN_MENU_930);
    *Game_GetHomeTeam() = savedHome;
    *Game_GetAwayTeam() = savedAway;
}

// The grid keeps one row for the message although no player is behind it, so the row count is not
// the number of injured. The player lookup must give null for that row, and both the colour and
// the team pointer may be null.
TEST_F(InGamePanels, WithoutInjuriesTheOneRowSaysSo)
{
    const TeamRecord savedHome = *Game_GetHomeTeam(), savedAway = *Game_GetAwayTeam();
    *Game_GetHomeTeam() = s_home;
    *Game_GetAwayTeam() = s_away;
    Shell_GotoScreenNow(g_Shell, SCREEN_TEAM_INJURIES);
    EXPECT_EQ(ShellGrid_GetNumRows(Shell_FindLayer(&g_ShTeamInjuriesScreen, "grid1")->grid), 1);
    char text[64];
    ASSERT_EQ(ShTeamInjuries_FormatCell(text, sizeof text, nullptr, 0, 1, nullptr, 130), 1);
    EXPECT_STREQ(text, "No Injuries");
    EXPECT_EQ(ShTeamInjuries_FormatCell(text, sizeof text, nullptr, 0, 3, nullptr, 260), 0);
    // One idle frame lets the page take up its cursor row before that is read.
    Frame(0);
    EXPECT_EQ(ShTeamInjuries_GetShownRow(), 0);
    EXPECT_EQ(ShTeamInjuries_GetRowPlayer(0, nullptr), nullptr);
    *Game_GetHomeTeam() = savedHome;
    *Game_GetAwayTeam() = savedAway;
}


// ---------------------------------------------------------------------------
// The player of the game

// The running game's two teams hold the fixture's rosters while a test runs.
class PotgPanel : public InGamePanels {
protected:
    void SetUp() override
    {
        // The base goes first because it clears the player records. The side and jersey set below
        // would be lost the other way round.
        InGamePanels::SetUp();
        if (HasFatalFailure())
            return;
        // Only the id, the roster count and ten roster entries are replaced below, but the whole
        // record is kept, so the restore need not know which fields a test touched.
        std::memcpy(&savedGameHome_, Game_GetHomeTeam(), sizeof savedGameHome_);
        std::memcpy(&savedGameAway_, Game_GetAwayTeam(), sizeof savedGameAway_);
        TeamRecord* teams[2] = {Game_GetHomeTeam(), Game_GetAwayTeam()};
        for (int side = 0; side < 2; ++side) {
            teams[side]->id = side == 0 ? 7 : 123;
            teams[side]->rosterCount = kPlayers;
            for (int i = 0; i < kPlayers; ++i) {
                s_players[side][i].side = uint32_t(side);
                // Gives all twenty players different numbers: home gets 0 to 9 and away 10 to 19.
                s_players[side][i].jersey = uint8_t(10 * side + i);
                teams[side]->roster[i] = &s_players[side][i];
            }
        }
        g_PotgStatsPanelShown = 0;
    }
    // The game's teams are put back first, and the base then undoes its own set-up.
    void TearDown() override
    {
        std::memcpy(Game_GetHomeTeam(), &savedGameHome_, sizeof savedGameHome_);
        std::memcpy(Game_GetAwayTeam(), &savedGameAway_, sizeof savedGameAway_);
        InGamePanels::TearDown();
    }
    // Collects the printed rows as strings so that a test can compare the whole panel in one step.
    // The row count comes from the player table, which the two panels share.
    static std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        char text[32];
        for (int r = 0; r < EndPanel_GetPlayerRowCount(); ++r) {
            EndPanel_FormatPotgRow(text, sizeof text, r);
            rows.push_back(text);
        }
        return rows;
    }
    // The panel's blue, at a point of it that only the panel covers.
    bool PanelSeen()
    {
        // The base's Frame is named in full because InGamePanels has a Frame of its own, for pads,
        // which hides it.
        shelltest::ShellPictures::Frame(&g_Shell->view2D, [&] { Shell_Draw(g_Shell); });
        GsPicture pic;
        Gs_ReadDisplay(&pic);
        const size_t i = (size_t(300) * size_t(pic.width) + size_t(200)) * 3;
        // Blue must lead both other colours by more than 40, so grey, white or black at that point
        // does not count as the panel.
        return pic.rgb[i + 2] > pic.rgb[i] + 40 && pic.rgb[i + 2] > pic.rgb[i + 1] + 40;
    }
    TeamRecord savedGameHome_{}, savedGameAway_{};
};

TEST_F(PotgPanel, ItShowsTheWholeGameOfThePlayerTheScoreboardWeighs)
{
    const int two = REF_GetTwoPointShotValue();
    // Home: 9 of 20 and two free throws, 5 defensive boards (25 with
    // two-pointers worth 2). Away: 9 of 9 and 4 offensive boards, 2 steals
    // (32). A first-period figure is not what the panel reads.
    GameStatBlock& home = StatsOf(0, 2);
    home.Shooting[0].TwoPointMade = 9;
    home.Shooting[0].TwoPointAttempted = 20;
    home.Shooting[0].FreeThrowsMade = 2;
    home.Shooting[0].FreeThrowsAttempted = 2;
    home.Rebounds[0].DefensiveRebounds = 5;
    home.Shooting[1].TwoPointMade = 1;
    GameStatBlock& away = StatsOf(1, 4);
    away.Shooting[0].TwoPointMade = 9;
    away.Shooting[0].TwoPointAttempted = 9;
    away.Rebounds[0].OffensiveRebounds = 4;
    away.Other[0].Steals = 2;
    // The printed points follow the rule for a two-point basket, whatever its value. The choice of
    // player in the cases below is worked out for a value of 2.
    const std::string homePoints = std::to_string(9 * two + 2), awayPoints = std::to_string(9 * two);
    const std::vector<std::string> homeRows = {homePoints, "9/20", "0/0", "2/2", "0", "5", "0", "0"};
    const std::vector<std::string> awayRows = {awayPoints, "9/9", "0/0", "0/0", "0", "4", "0", "2"};
    struct Case {
        int homeScore, awayScore;
        const PlayerRecord* shown;
        const std::vector<std::string>* rows;
    };
    const Case cases[] = {
        {50, 60, &s_players[1][4], &awayRows},   // 25 x 0.75 = 18 below 32
        {70, 60, &s_players[0][2], &homeRows},   // 32 x 0.75 = 24 below 25
        {60, 60, &s_players[1][4], &awayRows},   // level: the home player is weighed
    };
    for (const Case& c : cases) {
        s_homeState.Score = c.homeScore;
        s_awayState.Score = c.awayScore;
        EXPECT_EQ(Game_GetPlayerOfTheGame(), c.shown) << c.homeScore << "-" << c.awayScore;
        EXPECT_EQ(Rows(), *c.rows) << c.homeScore << "-" << c.awayScore;
    }
    // Level reduced scores go to the away player.
    away.Other[0].Steals = 0;
    away.Rebounds[0].OffensiveRebounds = 0;
    away.Shooting[0].TwoPointMade = 0;
    away.Rebounds[0].DefensiveRebounds = 18;   // 18, as the home 25 x 0.75
    // The score is still 60-60 from the last case, so the home figure is the one reduced. 25 x
    // 0.75 is 18.75 and is cut to 18, which makes it level with the away 18. With the fraction
    // kept, the home player would win.
    EXPECT_EQ(Game_GetPlayerOfTheGame(), &s_players[1][4]);
    // Without players, no rows.
    Game_GetHomeTeam()->rosterCount = 0;
    Game_GetAwayTeam()->rosterCount = 0;
    EXPECT_EQ(Rows(), std::vector<std::string>(8, ""));
}

// Follows the panel through the ways it can leave the stack: its own hide, a hide refused because
// a menu lies on top, and a back that takes it off without the hide.
TEST_F(PotgPanel, ThePanelTakesNoInputAndItsHideRemovesOnlyItself)
{
    StatsOf(0, 1).Shooting[0].FreeThrowsMade = 3;
    Shell_GotoScreenNow(g_Shell, SCREEN_SCORE_CLOCK);
    EndPanel_ShowPotgStats();
    ASSERT_EQ(Top(), SCREEN_POTG_STATS) << "pushed at once in a game";
    EXPECT_EQ(g_PotgStatsPanelShown, 1);
    for (const char* name : {"grid1", "grid2"}) {
        ShellLayer* layer = Shell_FindLayer(&g_ShPotgStatsScreen, name);
        ASSERT_TRUE(layer && layer->grid) << name;
        EXPECT_EQ(ShellGrid_GetNumRows(layer->grid), 8) << name;
    }
    EXPECT_TRUE(PanelSeen()) << "the data set's panel is drawn";
    for (uint32_t button : {kTriangle, kCross})
        Press(button, 2);
    EXPECT_EQ(Top(), SCREEN_POTG_STATS) << "no button closes it";
    // A menu over the panel stays through the hide.
    Shell_GotoScreenNow(g_Shell, SCREEN_PAUSE_MENU);
    EndPanel_HidePotgStats();
    EXPECT_EQ(Top(), SCREEN_PAUSE_MENU);
    // The refused hide keeps the flag at 1. Were it cleared here, the hide after the menu has
    // closed would do nothing and the panel would stay up.
    EXPECT_EQ(g_PotgStatsPanelShown, 1);
    Shell_BackNow(g_Shell);
    EndPanel_HidePotgStats();
    EXPECT_EQ(InGameStack(), std::vector<int>{SCREEN_SCORE_CLOCK});
    EXPECT_EQ(g_PotgStatsPanelShown, 0);
    EXPECT_FALSE(PanelSeen());
    // Removed by another screen's back: a later hide leaves the overlay.
    EndPanel_ShowPotgStats();
    Shell_BackNow(g_Shell);
    // Leaving the stack clears the flag even without the hide, so the late hide below does not
    // take the score clock in its place.
    EXPECT_EQ(g_PotgStatsPanelShown, 0);
    EndPanel_HidePotgStats();
    EXPECT_EQ(InGameStack(), std::vector<int>{SCREEN_SCORE_CLOCK});
    // Drawn without a player of the game: nothing of him, no fault.
    Game_GetHomeTeam()->rosterCount = 0;
    // With both rosters empty there is no player to choose, yet the show, the draw and the hide
    // must still run and leave the stack as it was.
    Game_GetAwayTeam()->rosterCount = 0;
    EndPanel_ShowPotgStats();
    Shell_SendEventToTop(SHELL_EVENT_DRAW);
    EndPanel_HidePotgStats();
    EXPECT_EQ(InGameStack(), std::vector<int>{SCREEN_SCORE_CLOCK});
}

} // namespace
