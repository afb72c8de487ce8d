// The depth chart and the in-game player lock: two rows of a lineup set
// change places in the team's record (and, for the starters, in its roster
// list) and the depth chart refuses a team without a bench; the player lock
// steps over the slots other controllers of its team hold and hands the
// chosen court player to its controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Game/core/GameServices.h"
#include "Game/core/Input.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/RosterRatings.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/PlayerLock.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShCoachingScreens.h"
#include "Game/screens/ShDepthChart.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellTextBar.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "Platform/ee/ee_timer.h"
#include "sim/records_fixture.h"
#include "support/game_screens_up.h"
#include "support/loaded_game_fixture.h"

namespace {

// ---------------------------------------------------------------------------
// Swapping two rows

// Records live in static storage: their address fields hold 32 bits.
PlayerRecord s_players[kRosterMaxRoster];
TeamRecord s_team;

// Eight players 100..107 in roster order; every set lists 100..104.
TeamRecord* EightPlayers()
{
    // Everything is reset, so each call starts from the same team. The pointer returned is the
    // same each time, and a new call overwrites what an earlier one gave.
    s_team = TeamRecord{};
    s_team.rosterCount = 8;
    for (int i = 0; i < 8; ++i) {
        s_players[i] = PlayerRecord{};
        s_players[i].id = uint16_t(100 + i);
        s_team.roster[i] = &s_players[i];
    }
    for (auto& set : s_team.lineups)
        for (int s = 0; s < kRosterLineupSize; ++s)
            set[s] = uint16_t(100 + s);
    return &s_team;
}

// Copies the ids into a vector of ints, so gtest can compare whole lists and print them when they
// differ.
std::vector<int> Ids(const uint16_t* ids, int n) { return std::vector<int>(ids, ids + n); }
std::vector<int> RosterIds(const TeamRecord* t)
{
    std::vector<int> out;
    // An empty entry becomes -1, so a hole in the list shows up as a difference and is not read
    // through a null pointer.
    for (int i = 0; i < t->rosterCount; ++i)
        out.push_back(t->roster[i] ? int(t->roster[i]->id) : -1);
    return out;
}

// Uses only sets other than the starters, so each case can also require that the roster list stays
// as it was.
TEST(DepthChartSwap, TwoRowsChangePlacesInTheOrderAndTheSetsFirstFive)
{
    // `order` is the full list of rows expected after the swap; `lineup` is what the set's five
    // slots must then hold.
    struct Case {
        const char* what;
        int set;
        int picked;
        int row;
        std::vector<int> order;
        std::vector<int> lineup;
    };
    // In the first case, rows 2 and 7 hold 102 and 107. They change places in the order, and since
    // row 2 is also a slot of the set, 107 goes into slot 2. With eight rows shown, row 8 is the
    // first one out of range.
    const Case cases[] = {
        {"\"Big\": row 7 into slot 2, row 2 down to row 7", 2, 2, 7, {100, 101, 107, 103, 104, 105, 106, 102},
         {100, 101, 107, 103, 104}},
        {"picked below the five, row among them", 4, 6, 1, {100, 106, 102, 103, 104, 105, 101, 107},
         {100, 106, 102, 103, 104}},
        {"both among the five", 5, 0, 4, {104, 101, 102, 103, 100, 105, 106, 107}, {104, 101, 102, 103, 100}},
        {"both on the bench: the set stays", 1, 5, 7, {100, 101, 102, 103, 104, 107, 106, 105},
         {100, 101, 102, 103, 104}},
        {"the same row twice: nothing changes", 3, 3, 3, {100, 101, 102, 103, 104, 105, 106, 107},
         {100, 101, 102, 103, 104}},
        {"a row past the shown ones: nothing changes", 2, 2, 8, {100, 101, 102, 103, 104, 105, 106, 107},
         {100, 101, 102, 103, 104}},
        {"no pick: nothing changes", 2, -1, 3, {100, 101, 102, 103, 104, 105, 106, 107},
         {100, 101, 102, 103, 104}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TeamRecord* team = EightPlayers();
        // One element longer than the order needs. The mark in the extra place would be
        // overwritten by a write past the end.
        uint16_t order[kDepthChartOrderLength + 1] = {};
        order[kDepthChartOrderLength] = 0xBEEF;
        // This call counts the sets from 1 while ShDepthChart_SwapRows counts them from 0, hence
        // the + 1. It lists the set's five first and the rest of the roster after them.
        ShSubstitutions_BuildLineup(order, kDepthChartOrderLength, team, c.set + 1);
        const TeamRecord before = *team;
        ShDepthChart_SwapRows(team, order, 8, c.set, c.picked, c.row);
        EXPECT_EQ(Ids(order, 8), c.order);
        EXPECT_EQ(order[kDepthChartOrderLength], 0xBEEF);
        EXPECT_EQ(Ids(team->lineups[c.set], 5), c.lineup);
        // All sets start with the same ids, so the change has to be in the chosen set and in no
        // other.
        for (int s = 0; s < kRosterLineupCount; ++s) {
            if (s != c.set) {
                EXPECT_EQ(Ids(team->lineups[s], 5), Ids(before.lineups[s], 5)) << "set " << s;
            }
        }
        EXPECT_EQ(RosterIds(team), RosterIds(&before)) << "only the starters move the roster list";
    }
}

// Set 0 is the special one: its swaps have to reach the roster list as well as the lineup.
TEST(DepthChartSwap, TheStartersSwapMovesTheRosterListToo)
{
    TeamRecord* team = EightPlayers();
    uint16_t order[kDepthChartOrderLength] = {};
    ShSubstitutions_BuildLineup(order, kDepthChartOrderLength, team, 1);
    ShDepthChart_SwapRows(team, order, 8, 0, 0, 3);
    EXPECT_EQ(Ids(team->lineups[0], 5), (std::vector<int>{103, 101, 102, 100, 104}));
    EXPECT_EQ(RosterIds(team), (std::vector<int>{103, 101, 102, 100, 104, 105, 106, 107}));
    // Works on the order left by the first swap: row 6 is 106 and row 1 is 101. 106 becomes a
    // starter, and 101 takes its place in the list.
    ShDepthChart_SwapRows(team, order, 8, 0, 6, 1);
    EXPECT_EQ(Ids(team->lineups[0], 5), (std::vector<int>{103, 106, 102, 100, 104}));
    EXPECT_EQ(RosterIds(team), (std::vector<int>{103, 106, 102, 100, 104, 105, 101, 107}));
}

TEST(DepthChartSwap, AStarterSwapNeverListsAPlayerTwice)
{
    // The starters are not the list's first five in their order: writing the
    // two rows alone would put 105 in twice and lose 100.
    TeamRecord* team = EightPlayers();
    // The rows are then 101, 100, 102, 103, 104, 105, 106, 107, while the roster list still begins
    // 100, 101.
    const uint16_t starters[5] = {101, 100, 102, 103, 104};
    std::memcpy(team->lineups[0], starters, sizeof starters);
    uint16_t order[kDepthChartOrderLength] = {};
    ShSubstitutions_BuildLineup(order, kDepthChartOrderLength, team, 1);
    // Row 0 is 101 and row 5 is 105. 105 becomes the first starter, 101 goes to row 5, and 100
    // stays second although it was first in the list.
    ShDepthChart_SwapRows(team, order, 8, 0, 0, 5);
    EXPECT_EQ(Ids(team->lineups[0], 5), (std::vector<int>{105, 100, 102, 103, 104}));
    EXPECT_EQ(RosterIds(team), (std::vector<int>{105, 100, 102, 103, 104, 101, 106, 107}))
        << "the list follows the starters' order";

    // A set naming a player who left the roster: the list keeps everyone once.
    team = EightPlayers();
    // No player has the id 999. 102 is no longer in the set, so he becomes the first bench row,
    // and row 6 is 105 where it would otherwise be 106.
    team->lineups[0][2] = 999;
    ShSubstitutions_BuildLineup(order, kDepthChartOrderLength, team, 1);
    ShDepthChart_SwapRows(team, order, 8, 0, 1, 6);
    std::vector<int> ids = RosterIds(team);
    // The list has eight entries, so eight different ids in the set prove that nobody is missing
    // or listed twice.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), (std::set<int>{100, 101, 102, 103, 104, 105, 106, 107}));
    EXPECT_EQ(ids[0], 100);
    EXPECT_EQ(ids[1], 105);
}

// ---------------------------------------------------------------------------
// The rating columns

TEST(DepthChartColumns, HeadersAndTheRowsStatus)
{
    // The player lock has the same columns without "Status" and "ShtRnk", so its numbers after
    // "Pos" are one lower: "DefAwr" is 28 here and 27 there. The first number past each table
    // gives null.
    EXPECT_STREQ(ShDepthChart_GetHeader(0), "Pos");
    EXPECT_STREQ(ShDepthChart_GetHeader(1), "Status");
    EXPECT_STREQ(ShDepthChart_GetHeader(2), "Rate");
    EXPECT_STREQ(ShDepthChart_GetHeader(3), "ShCl");
    EXPECT_STREQ(ShDepthChart_GetHeader(28), "DefAwr");
    EXPECT_STREQ(ShDepthChart_GetHeader(29), "ShtRnk");
    EXPECT_EQ(ShDepthChart_GetHeader(30), nullptr);
    EXPECT_STREQ(ShDepthChart_GetLongName(1), "Current Status");
    EXPECT_STREQ(ShDepthChart_GetLongName(29), "Shooting Ranking");
    EXPECT_STREQ(ShPlayerLock_GetHeader(0), "Pos");
    EXPECT_STREQ(ShPlayerLock_GetHeader(1), "Rate");
    EXPECT_STREQ(ShPlayerLock_GetHeader(2), "ShCl");
    EXPECT_STREQ(ShPlayerLock_GetHeader(27), "DefAwr");
    EXPECT_EQ(ShPlayerLock_GetHeader(28), nullptr);

    PlayerRecord p{};
    p.position = 4;
    // Every rating gets its own value, so the text tells which one a column reads: column 3 shows
    // rating 0 as 40 and column 28 shows rating 25 as 65.
    for (int r = 0; r < kPlayerRatingCount; ++r)
        p.ratings[r] = int8_t(40 + r);
    char text[32];
    const char* const status[] = {"PG", "SG", "SF", "PF", "C", "Bench", "Bench"};
    // The status comes from the row: the first five rows are the court positions, and the rows
    // after them are the bench.
    for (int row = 0; row < 7; ++row) {
        ASSERT_TRUE(ShDepthChart_FormatCell(text, sizeof text, &p, row, 1)) << row;
        EXPECT_STREQ(text, status[row]) << "whatever the player's own position, row " << row;
    }
    // Column 0 is the player's own position, so a centre shown on a bench row still reads "C".
    ASSERT_TRUE(ShDepthChart_FormatCell(text, sizeof text, &p, 6, 0));
    EXPECT_STREQ(text, "C");
    ASSERT_TRUE(ShDepthChart_FormatCell(text, sizeof text, &p, 0, 3));
    EXPECT_STREQ(text, "40");
    ASSERT_TRUE(ShDepthChart_FormatCell(text, sizeof text, &p, 0, 28));
    EXPECT_STREQ(text, "65");
    EXPECT_FALSE(ShDepthChart_FormatCell(text, sizeof text, &p, 0, 29)) << "a bar, no text";
    ASSERT_TRUE(ShPlayerLock_FormatCell(text, sizeof text, &p, 2));
    EXPECT_STREQ(text, "40");
    ASSERT_TRUE(ShPlayerLock_FormatCell(text, sizeof text, &p, 27));
    EXPECT_STREQ(text, "65");
    // Without a player, or with a column past the last, the function returns false; the text is
    // not to be used then.
    EXPECT_FALSE(ShPlayerLock_FormatCell(text, sizeof text, nullptr, 2));
    EXPECT_FALSE(ShPlayerLock_FormatCell(text, sizeof text, &p, 28));
}

// ---------------------------------------------------------------------------
// The depth chart on the default data set

class DepthChartScreen : public LoadedGame {
protected:
    // Prepares one user on the home team, with everybody healthy and the starters in roster order,
    // so the expected rows can be read straight from the roster list.
    void SetUp() override
    {
        LoadedGame::SetUp();
        // The manual timer is set before the clock is started on it. Pad does not advance it, so
        // the frames move only by the step they pass.
        Ee_SetManualTimer(true);
        ZkTime_Init();
        screens = std::make_unique<GameScreensUp>();
        ASSERT_TRUE(screens->loaded);
        Shell_SetMessageBoxServices(&kBox);
        s_boxText.clear();
        FrontEnd_SetUserCount(1);
        FrontEnd_SetCurrentUser(0);
        FrontEnd_SetUserTeam(0, loaded_game::kHome);
        team = Roster_FindTeamById(loaded_game::kHome);
        ASSERT_NE(team, nullptr);
        // The tests reach down to row 7, which needs eight players.
        ASSERT_GE(int(team->rosterCount), 8);
        // The tests write into the loaded roster itself, so the whole team record is copied here
        // for TearDown to put back.
        kept = *team;
        // The injuries are in the player records, which the copy of the team only points to, so
        // they are kept separately. They are cleared because an injured player does not count as
        // available.
        for (int i = 0; i < team->rosterCount; ++i) {
            injuries.push_back(team->roster[i]->injuryType);
            team->roster[i]->injuryType = 0;
        }
        // The roster list begins with the starters in their order.
        for (int s = 0; s < kRosterLineupSize; ++s)
            team->lineups[0][s] = team->roster[s]->id;
        g_GameSettings.PlayersPerSide = 5;
    }
    void TearDown() override
    {
        // Goes through the kept list, not the team's present one: the swaps move the roster
        // entries, and injuries[i] belongs to the player who was at i in the beginning.
        for (size_t i = 0; i < injuries.size(); ++i)
            kept.roster[i]->injuryType = injuries[i];
        *team = kept;
        Shell_SetMessageBoxServices(nullptr);
        // Freed before the base's TearDown; left to the destructor, it would go after the loaded
        // game had been taken down.
        screens.reset();
        Ee_SetManualTimer(false);
        // Starts the clock again on the real timer, so no later test keeps the manual time.
        ZkTime_Init();
        LoadedGame::TearDown();
    }

    // One frame with controller 0. The buttons have to be published before the input update that
    // the shell's update then reads.
    static void Pad(uint32_t buttons)
    {
        Input_SetLocalButtons(0, 1, buttons);
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        Shell_Update(g_Shell, 1.0f / 60.0f);
    }
    static void Press(uint32_t buttons)
    {
        Pad(buttons);
        Pad(0);
    }
    static int Top()
    {
        const ShellScreen* s = ShellStack_GetTop(&g_Shell->stacks);
        return s ? s->id : -1;
    }
    // The roster menu, then the depth chart over it.
    void Open()
    {
        Shell_GotoScreenNow(g_Shell, SCREEN_ROSTER_RESET);
        Shell_GotoScreenNow(g_Shell, SCREEN_DEPTH_CHART);
    }
    // 120 frames are two seconds, enough for the way back to the roster menu to finish.
    void Settle()
    {
        for (int i = 0; i < 120; ++i)
            Pad(0);
    }
    // The first n ids of a set as the screen lists them, taken as a copy that a later swap does
    // not change.
    std::vector<int> Order(int set, int n) const
    {
        std::vector<int> out;
        for (int r = 0; r < n; ++r)
            out.push_back(ShDepthChart_GetOrderId(set, r));
        return out;
    }

    // Returns 1 from the first call on, and BoxNoPad reports neither a pad nor a press, so the
    // message box comes back without an answer.
    static int BoxService() { return 1; }
    static float BoxSeconds() { return 1.0f / 60.0f; }
    static void BoxStep(float) {}
    static uint32_t BoxNoPad(int) { return 0; }
    static void BoxConsume(int) {}
    static void BoxShow(ShellMessageBox* box, int)
    {
        // Copied out, so a test can check the message afterwards. An empty text means that no box
        // was shown since the last clear.
        s_boxText.assign(reinterpret_cast<const char16_t*>(box->text));
    }
    // Static because BoxShow is called through a plain pointer without a fixture. It therefore
    // outlives a test, and SetUp clears it.
    static inline std::u16string s_boxText;
    // Matched by position; BoxNoPad stands twice because the fourth and fifth entries have the
    // same signature and both have to report nothing.
    static constexpr ShellMessageBoxServices kBox = {BoxService, BoxSeconds, BoxStep, BoxNoPad,
                                                     BoxNoPad,   BoxConsume, BoxShow};

    std::unique_ptr<GameScreensUp> screens;
    // Points into the loaded roster and is not owned here.
    TeamRecord* team = nullptr;
    TeamRecord kept{};
    // The original injury types, in the order of kept.roster.
    std::vector<uint8_t> injuries;
};

// The first CROSS picks the row under the cursor and the second swaps it with the row the cursor
// has reached. The pick is -1 when there is none.
TEST_F(DepthChartScreen, CrossingTwoStartersSwapsTheirSlotsAndRosterPlaces)
{
    const std::vector<int> roster = RosterIds(team);
    Open();
    ASSERT_EQ(Top(), SCREEN_DEPTH_CHART);
    // SetUp healed everybody, so the number available is the whole roster.
    EXPECT_EQ(ShDepthChart_GetAvailable(), team->rosterCount);
    EXPECT_EQ(ShDepthChart_GetSet(), 0) << "a run starts on \"Starter\"";
    EXPECT_EQ(Order(0, team->rosterCount), roster);
    EXPECT_EQ(ShDepthChart_GetOrderId(2, 0), team->lineups[2][0]);

    Press(kMenuPadCross);
    EXPECT_EQ(ShDepthChart_GetPickedRow(), 0);
    for (int i = 0; i < 3; ++i)
        Press(kMenuPadDown);
    EXPECT_EQ(ShDepthChart_GetCursorRow(), 3);
    // The layout's grids move with the screen's own row.
    for (const char* name : {"grid1", "grid2"}) {
        const ShellLayer* layer = Shell_FindLayer(&g_ShDepthChartScreen, name);
        ASSERT_NE(layer, nullptr) << name;
        ASSERT_NE(layer->grid, nullptr) << name;
        EXPECT_EQ(ShellGrid_GetNumRows(layer->grid), team->rosterCount) << name;
        EXPECT_EQ(ShellGrid_GetCurrentRow(layer->grid), 3) << name;
    }
    EXPECT_EQ(ShellGrid_GetVisibleColumns(Shell_FindLayer(&g_ShDepthChartScreen, "grid1")->grid), 2)
        << "the marks and the names side by side";
    const ShellLayer* bar = Shell_FindLayer(&g_ShDepthChartScreen, "textbar");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->textBar, nullptr);
    EXPECT_EQ(ShellTextBar_GetCurrent(bar->textBar), 0);
    Press(kMenuPadCross);
    EXPECT_EQ(ShDepthChart_GetPickedRow(), -1);
    // The expected list is the old one with only entries 0 and 3 exchanged, which also catches a
    // swap that moves anyone else.
    std::vector<int> want = roster;
    std::swap(want[0], want[3]);
    EXPECT_EQ(Ids(team->lineups[0], 5), std::vector<int>(want.begin(), want.begin() + 5));
    EXPECT_EQ(RosterIds(team), want) << "the two roster-list entries change places, the rest stay";
    Press(kMenuPadTriangle);
    Settle();
    EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
}

// The six sets are numbered 0 to 5 and wrap, so after the L1 to 5, three R1 lead through 0 and 1
// to 2.
TEST_F(DepthChartScreen, ABigSwapChangesThatSetAloneAndTheSetIsKeptBetweenVisits)
{
    const std::vector<int> roster = RosterIds(team);
    const TeamRecord before = *team;
    Open();
    Press(kMenuPadL1);
    EXPECT_EQ(ShDepthChart_GetSet(), 5) << "L1 from \"Starter\" wraps to \"Defense\"";
    Press(kMenuPadR1);
    Press(kMenuPadR1);
    Press(kMenuPadR1);
    ASSERT_EQ(ShDepthChart_GetSet(), 2);
    ASSERT_STREQ(ShDepthChart_GetSetName(2), "Big");
    // Taken before the swap, so the checks below can name the two players by the rows they had
    // then.
    const std::vector<int> order = Order(2, 8);

    Press(kMenuPadDown);
    Press(kMenuPadDown);
    Press(kMenuPadCross);
    ASSERT_EQ(ShDepthChart_GetPickedRow(), 2);
    // From row 2, five steps lead to row 7.
    for (int i = 0; i < 5; ++i)
        Press(kMenuPadDown);
    Press(kMenuPadCross);
    EXPECT_EQ(team->lineups[2][2], order[7]) << "the row-7 player takes slot 2 of \"Big\"";
    EXPECT_EQ(ShDepthChart_GetOrderId(2, 7), order[2]) << "and the row-2 player goes down to row 7";
    EXPECT_EQ(RosterIds(team), roster) << "not the starters: the roster list stays";
    for (int s = 0; s < kRosterLineupCount; ++s) {
        if (s != 2) {
            EXPECT_EQ(Ids(team->lineups[s], 5), Ids(before.lineups[s], 5)) << s;
        }
    }

    // A pick is dropped by a change of set.
    Press(kMenuPadCross);
    EXPECT_NE(ShDepthChart_GetPickedRow(), -1);
    Press(kMenuPadR1);
    EXPECT_EQ(ShDepthChart_GetPickedRow(), -1);
    // Goes back to "Big", so that the set expected on the next visit is 2.
    Press(kMenuPadL1);

    Press(kMenuPadTriangle);
    Settle();
    ASSERT_EQ(Top(), SCREEN_ROSTER_RESET);
    Shell_GotoScreenNow(g_Shell, SCREEN_DEPTH_CHART);
    EXPECT_EQ(ShDepthChart_GetSet(), 2) << "the set shown last";
    EXPECT_EQ(ShDepthChart_GetPickedRow(), -1);
    EXPECT_EQ(ShDepthChart_GetCursorRow(), 0);
    EXPECT_EQ(ShDepthChart_GetOrderId(2, 2), order[7]) << "rebuilt from the record";
    // The shown set outlives the visit, and the first test here expects to start on "Starter", so
    // this one leaves it there.
    while (ShDepthChart_GetSet() != 0)
        Press(kMenuPadR1);
}

// A type other than 0 counts as injured. With entries 5 and up all injured, only the five starters
// are left and nobody could come in for them.
TEST_F(DepthChartScreen, ATeamWithNoHealthyBenchPlayerCannotOpenIt)
{
    for (int i = 5; i < team->rosterCount; ++i)
        team->roster[i]->injuryType = 3;
    Open();
    EXPECT_EQ(s_boxText, u"No available players for substitution.");
    Settle();
    EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);

    // One healthy bench player is enough.
    team->roster[6]->injuryType = 0;
    // Emptied so that the check after opening shows whether a new message appeared.
    s_boxText.clear();
    Shell_GotoScreenNow(g_Shell, SCREEN_DEPTH_CHART);
    EXPECT_TRUE(s_boxText.empty());
    EXPECT_EQ(Top(), SCREEN_DEPTH_CHART);
    // The five starters and the one healthy bench player.
    EXPECT_EQ(ShDepthChart_GetAvailable(), 6);
}

TEST_F(DepthChartScreen, InACareerTheRightStickShowsTheNextUsersTeam)
{
    TeamRecord* other = Roster_FindTeamById(loaded_game::kAway);
    ASSERT_NE(other, nullptr);
    // The fixture only puts the home team back, so this test keeps and restores the other record
    // itself.
    const TeamRecord keptOther = *other;
    FrontEnd_SetGameMode(kFrontEndModeSeason);
    FrontEnd_SetUserCount(2);
    FrontEnd_SetUserTeam(1, loaded_game::kAway);
    Open();
    Press(kMenuPadCross);
    ASSERT_EQ(ShDepthChart_GetPickedRow(), 0);
    EXPECT_EQ(ShDepthChart_GetOrderId(0, 0), team->lineups[0][0]);

    // The stick pushed right: the front end moves to the second user, and
    // the screen sets itself up again for his team, the pick dropped.
    Input_SetLocalAnalog(0, 0, 1.0f);
    Pad(0);
    // The stick goes back to rest, so the second frame does not move on to yet another user.
    Input_SetLocalAnalog(0, 0, 0.0f);
    Pad(0);
    EXPECT_EQ(FrontEnd_GetCurrentUser(), 1);
    EXPECT_EQ(ShDepthChart_GetPickedRow(), -1);
    EXPECT_EQ(ShDepthChart_GetOrderId(0, 0), other->lineups[0][0]);
    EXPECT_EQ(ShDepthChart_GetOrderId(0, 4), other->lineups[0][4]);

    // Its colour fades to the shown team's over five seconds.
    for (int i = 0; i < 320; ++i)
        Pad(0);
    // 320 frames at one sixtieth are about 5.3 seconds. The fade is over by then, and the colour
    // has to match exactly.
    EXPECT_EQ(Shell_GetScreenColor(&g_ShDepthChartScreen), FrontEnd_GetTeamColorA(loaded_game::kAway, 255));
    *other = keptOther;
}

// Finds the ends of the range by its own pass through all players, so the test holds for whatever
// ratings the data set has.
TEST_F(DepthChartScreen, TheShootingBarSpansTheRosterFromTheLeastToTheBest)
{
    const PlayerRecord* least = nullptr;
    const PlayerRecord* best = nullptr;
    // The bar rests on the sum of the first three ratings, not on a single one.
    auto shooting = [](const PlayerRecord* p) { return p->ratings[0] + p->ratings[1] + p->ratings[2]; };
    for (uint32_t i = 0; i < g_RosterData->playerCount; ++i) {
        const PlayerRecord* p = &g_RosterData->players[i];
        if (!least || shooting(p) < shooting(least))
            least = p;
        if (!best || shooting(p) > shooting(best))
            best = p;
    }
    ASSERT_NE(least, nullptr);
    // The two ends must differ, or there would be no range for the bar to span.
    ASSERT_LT(shooting(least), shooting(best));
    EXPECT_NEAR(ShDepthChart_GetShootingFill(best), 1.0f, 1e-4f);
    // The least player still gets a tenth of the bar, so the fill runs from 0.1 to 1.
    EXPECT_NEAR(ShDepthChart_GetShootingFill(least), 0.1f, 1e-4f);
    PlayerRecord outside{};
    // Three times 127 is 381. A sum beyond the best player's gets the lowest fill, not a full bar.
    for (int r = 0; r < 3; ++r)
        outside.ratings[r] = 127;
    EXPECT_NEAR(ShDepthChart_GetShootingFill(&outside), 0.1f, 1e-6f) << "above the range counts as 0";
    EXPECT_NEAR(ShDepthChart_GetShootingFill(nullptr), 0.1f, 1e-6f);
}

// ---------------------------------------------------------------------------
// The player lock in a running game

class PlayerLockScreen : public RecordsGame {
protected:
    // Starts a live game, then gives the screen its own team records and moves the shell to the
    // in-game stack. All sides and locks are cleared, so a test sets only the ones it needs.
    void SetUp() override
    {
        RecordsGame::SetUp();
        StartLive();
        ASSERT_EQ(home.size(), 5u);
        // The global set-up is copied before a test can change it, and TearDown writes the copy
        // back.
        keptSetup = g_GameSetup;
        FrontEnd_Start();
        Input_Init();
        for (int c = 0; c < kSettingsControllerCount; ++c) {
            Settings_SetControllerSide(c, 0);
            Game_SetControllerLockedPlayer(c, 0);
        }
        // The static records outlive each test, so both are emptied before their roster count is
        // set.
        for (TeamRecord* t : {&homeTeam, &awayTeam}) {
            *t = TeamRecord{};
            t->rosterCount = records::kRosterSize;
        }
        Settings_SetHomeTeam(&homeTeam);
        Settings_SetAwayTeam(&awayTeam);
        // Made current before any screen opens, so that the player lock and the menu under it go
        // on the in-game stack.
        ShellStack_SetCurrent(&g_Shell->stacks, SHELL_STACK_IN_GAME);
        Shell_SetInGame(1);
    }
    void TearDown() override
    {
        // Empties the stacks with their events off and turns them on again for the next test, as
        // the switch is shared.
        ShellStack_EnableEvents(0);
        for (int i = 0; i < kShellStackCount; ++i)
            ShellStack_ClearStack(ShellStack_GetStack(&g_Shell->stacks, i));
        ShellStack_EnableEvents(1);
        Shell_SetInGame(0);
        // The lock switch and its owner belong to the shell, not to the screen, so Open's settings
        // have to be taken back here.
        Shell_EnableControllerLock(0);
        Shell_SetLockedController(-1);
        g_GameSetup = keptSetup;
        FrontEnd_ResetSession();
        Input_Init();
        RecordsGame::TearDown();
    }
    // The screen over the coaching menu, owned by `owner`.
    void Open(int owner)
    {
        // The owner is set before the screen opens, because the screen then serves that controller
        // only.
        Shell_EnableControllerLock(1);
        Shell_SetLockedController(owner);
        Shell_GotoScreenNow(g_Shell, SCREEN_PAUSE_MAIN);
        Shell_GotoScreenNow(g_Shell, SCREEN_PLAYER_LOCK);
        ASSERT_EQ(Top(), SCREEN_PLAYER_LOCK);
    }
    // One frame with `buttons` on `controller`; `present` pads are plugged.
    void Pad(uint32_t buttons, int controller, std::initializer_list<int> present = {0, 1, 2})
    {
        // Writes every controller in each frame, so a pad missing from `present` is unplugged at
        // once and only the named one has its buttons down.
        for (int c = 0; c < kSettingsControllerCount; ++c) {
            const bool in = std::find(present.begin(), present.end(), c) != present.end();
            Input_SetLocalButtons(c, in ? 1 : 0, c == controller ? buttons : 0);
        }
        Input_PublishLocalFrame(0, 0, 0);
        Input_Update(1.0f / 60.0f);
        Shell_Update(g_Shell, 1.0f / 60.0f);
    }
    void Press(uint32_t buttons, int controller = 0)
    {
        Pad(buttons, controller);
        Pad(0, controller);
    }
    static int Top()
    {
        const ShellScreen* s = ShellStack_GetTop(&g_Shell->stacks);
        return s ? s->id : -1;
    }
    // Court slots count from 1 to 5; 0 is kept for "no player" in the locks and the selection.
    static SimPlayer* Slot(SimTeam* team, int slot) { return Sim_FindPlayerBySlot(team, slot); }

    GameSetup keptSetup;
    // Static for the same reason as s_players: the address fields that point to records hold 32
    // bits.
    static inline TeamRecord homeTeam;
    static inline TeamRecord awayTeam;
};

// Controllers 0 and 2 are home and 1 is away. Slot 2 is taken for the owner by controller 2, but
// slot 3 stays open to him, because controller 1's lock is on the other team.
TEST_F(PlayerLockScreen, TheCursorStepsOverSlotsOtherControllersOfTheTeamHold)
{
    Settings_SetControllerSide(0, 1);
    Settings_SetControllerSide(2, 1);
    Settings_SetControllerSide(1, 2);
    Game_SetControllerLockedPlayer(2, 2);
    Game_SetControllerLockedPlayer(1, 3);
    Open(0);
    EXPECT_EQ(ShPlayerLock_GetController(), 0);
    EXPECT_EQ(ShPlayerLock_GetRows(), 6) << "no player, then the five court slots";
    EXPECT_EQ(ShPlayerLock_GetSelection(), 0);
    EXPECT_EQ(ShPlayerLock_GetSelectedPlayer(), nullptr);
    EXPECT_EQ(ShPlayerLock_GetLock(0), 0);
    EXPECT_EQ(ShPlayerLock_GetLock(2), 2) << "a home team-mate's lock shows";
    EXPECT_EQ(ShPlayerLock_GetLock(1), -1) << "the away side's does not";
    EXPECT_EQ(ShPlayerLock_GetLock(3), -1);

    struct Step {
        uint32_t button;
        int selection;
    };
    const Step steps[] = {
        {kMenuPadDown, 1}, {kMenuPadDown, 3},   // slot 2 is controller 2's
        {kMenuPadDown, 4}, {kMenuPadDown, 5}, {kMenuPadDown, 5},   // past the last row it stays
        {kMenuPadUp, 4},   {kMenuPadUp, 3},   {kMenuPadUp, 1},     // over slot 2 again
        {kMenuPadUp, 0},   {kMenuPadUp, 0},
    };
    for (const Step& s : steps) {
        Press(s.button);
        EXPECT_EQ(ShPlayerLock_GetSelection(), s.selection);
        EXPECT_EQ(ShPlayerLock_GetLock(0), s.selection) << "the owner's icon moves with it";
        // Selection 0 stands for no player and must give null; any other selection is the record
        // of the court player in that slot.
        EXPECT_EQ(ShPlayerLock_GetSelectedPlayer(), s.selection ? Slot(&g_HomeTeam, s.selection)->record : nullptr);
    }
    // Controllers 2 and 1 press down too, and the selection must not move for them.
    Press(kMenuPadDown, 2);
    Press(kMenuPadDown, 1);
    EXPECT_EQ(ShPlayerLock_GetSelection(), 0) << "only the owner is served";
    Press(kMenuPadCross);
    EXPECT_EQ(Top(), SCREEN_PLAYER_LOCK) << "CROSS does nothing";
}

// Shows that the choice stays in the screen until TRIANGLE, which writes the lock and moves the
// control in one step.
TEST_F(PlayerLockScreen, TriangleHandsTheChosenPlayerToTheOwnerAtOnce)
{
    Settings_SetControllerSide(0, 1);
    SimPlayer* driven = Slot(&g_HomeTeam, 1);
    SimPlayer* chosen = Slot(&g_HomeTeam, 4);
    ASSERT_NE(driven, nullptr);
    ASSERT_NE(chosen, nullptr);
    // The port says which controller drives a player, and -1 means none. Controller 0 begins on
    // slot 1, so the hand-over to slot 4 can be seen on both players.
    driven->ent.control->port = 0;
    chosen->ent.control->port = -1;
    ASSERT_EQ(Con_FindPlayerByPort(0), driven);
    Open(0);
    for (int i = 0; i < 4; ++i)
        Press(kMenuPadDown);
    ASSERT_EQ(ShPlayerLock_GetSelection(), 4);
    EXPECT_EQ(Game_GetControllerLockedPlayer(0), 0) << "nothing is written before TRIANGLE";
    Press(kMenuPadTriangle);
    EXPECT_EQ(Game_GetControllerLockedPlayer(0), 4);
    EXPECT_EQ(chosen->ent.control->port, 0);
    // The old player has to be let go as well, or two players would answer to the same port.
    EXPECT_EQ(driven->ent.control->port, -1);
    EXPECT_EQ(Con_FindPlayerByPort(0), chosen);
    // Stops as soon as the screen has gone; the limit of 120 frames keeps a screen that stays from
    // hanging the test.
    for (int i = 0; i < 120 && Top() == SCREEN_PLAYER_LOCK; ++i)
        Pad(0, 0);
    EXPECT_EQ(Top(), SCREEN_PAUSE_MAIN);

    // Back on the screen the lock is the selection; "No player selected"
    // releases it and leaves the control where it is.
    Shell_GotoScreenNow(g_Shell, SCREEN_PLAYER_LOCK);
    EXPECT_EQ(ShPlayerLock_GetSelection(), 4);
    EXPECT_EQ(ShPlayerLock_GetSelectedPlayer(), chosen->record);
    for (int i = 0; i < 4; ++i)
        Press(kMenuPadUp);
    Press(kMenuPadTriangle);
    EXPECT_EQ(Game_GetControllerLockedPlayer(0), 0);
    // Only the lock is released. The controller goes on driving the player it was given before.
    EXPECT_EQ(Con_FindPlayerByPort(0), chosen);
}

TEST_F(PlayerLockScreen, AnAwayOwnerLocksOntoTheAwayTeamAndNobodyDrivenChangesNothing)
{
    Settings_SetControllerSide(1, 2);
    Settings_SetControllerSide(0, 1);
    Game_SetControllerLockedPlayer(0, 1);
    SimPlayer* away1 = Slot(&g_AwayTeam, 1);
    // Controller 1 drives away slot 1, so TRIANGLE has a player to take the control from.
    away1->ent.control->port = 1;
    Open(1);
    EXPECT_EQ(ShPlayerLock_GetLock(0), -1) << "the home side's lock is not this team's";
    Press(kMenuPadDown, 1);
    Press(kMenuPadDown, 1);
    ASSERT_EQ(ShPlayerLock_GetSelection(), 2);
    EXPECT_EQ(ShPlayerLock_GetSelectedPlayer(), Slot(&g_AwayTeam, 2)->record);
    Press(kMenuPadTriangle, 1);
    EXPECT_EQ(Game_GetControllerLockedPlayer(1), 2);
    EXPECT_EQ(Con_FindPlayerByPort(1), Slot(&g_AwayTeam, 2));
    // The home controller's lock on slot 1 must survive the change on the away side.
    EXPECT_EQ(Game_GetControllerLockedPlayer(0), 1);

    // A controller that drives nobody keeps its lock as it was.
    for (int i = 0; i < 120 && Top() == SCREEN_PLAYER_LOCK; ++i)
        Pad(0, 1);
    // Takes the control away, so that no player has port 1 when TRIANGLE is pressed.
    Slot(&g_AwayTeam, 2)->ent.control->port = -1;
    Shell_GotoScreenNow(g_Shell, SCREEN_PLAYER_LOCK);
    Press(kMenuPadDown, 1);
    // The selection starts from the lock on slot 2, so one step down makes it 3.
    ASSERT_EQ(ShPlayerLock_GetSelection(), 3);
    Press(kMenuPadTriangle, 1);
    // Still 2: the new choice was dropped, not stored, because the controller had no player to
    // hand over.
    EXPECT_EQ(Game_GetControllerLockedPlayer(1), 2);

    // The versus screen releases every lock before a game.
    PlayerLock_ClearAll();
    for (int c = 0; c < kPlayerLockControllers; ++c)
        EXPECT_EQ(Game_GetControllerLockedPlayer(c), 0) << c;
}

TEST_F(PlayerLockScreen, IconColoursCountThePresentControllersBefore)
{
    Settings_SetControllerSide(0, 1);
    Open(0);
    // Past the information strip's slide, which holds the updates back.
    for (int i = 0; i < 60; ++i)
        Pad(0, 0, {0, 2, 5});
    // The colour is the number of present controllers with a lower index: with 0, 2 and 5 plugged
    // in, they get 0, 1 and 2. An absent one has -1.
    for (int c = 0; c < kPlayerLockControllers; ++c) {
        const int want = c == 0 ? 0 : c == 2 ? 1 : c == 5 ? 2 : -1;
        EXPECT_EQ(ShPlayerLock_GetIconColor(c), want) << c;
    }
    // With pad 3 alone there is nobody before it, so its colour becomes 0 and the earlier ones are
    // withdrawn.
    Pad(0, 0, {3});
    EXPECT_EQ(ShPlayerLock_GetIconColor(3), 0) << "recomputed every frame";
    EXPECT_EQ(ShPlayerLock_GetIconColor(0), -1);
}

// The rows are "no player" plus the smaller of the side's size and the roster count: 1 + 3 gives
// 4, and with two on the roster 1 + 2 gives 3.
TEST_F(PlayerLockScreen, ASmallSidedGameHasFewerRowsAndAnOldLockBeyondThemReadsAsNone)
{
    Settings_SetControllerSide(0, 1);
    // Slot 5 does not exist with three a side, so the screen has to start from no player.
    Game_SetControllerLockedPlayer(0, 5);
    g_GameSettings.PlayersPerSide = 3;
    Open(0);
    EXPECT_EQ(ShPlayerLock_GetRows(), 4);
    EXPECT_EQ(ShPlayerLock_GetSelection(), 0);
    homeTeam.rosterCount = 2;
    Shell_GotoScreenNow(g_Shell, SCREEN_PLAYER_LOCK);
    EXPECT_EQ(ShPlayerLock_GetRows(), 3) << "a roster smaller than the side";
    // Set back by hand, because the fixture's own TearDown restores g_GameSetup and not
    // g_GameSettings.
    g_GameSettings.PlayersPerSide = 5;
}

} // namespace
