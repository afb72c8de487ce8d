// The ratings editor's steps, bounds and rating points, and the player
// rosters screen's candidates, swaps and team changes, on the default data
// set and from the pad.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/core/Input.h"
#include "Game/data/RosterCreated.h"
#include "Game/data/RosterLineups.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ShPlayerRosters.h"
#include "Game/screens/ShRosterMenu.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "Platform/ee/ee_timer.h"
#include "support/game_screens_up.h"
#include "support/loaded_game_fixture.h"

namespace {

// The ratings functions take a team's index and its pool, not a roster, so these tests need no
// loaded data; kTeam + 1 serves as the team whose pool must stay untouched.
constexpr int kTeam = 5;
// Pad bits as the pad gives them (the input layer adds the menu directions).
constexpr uint32_t kUp = 1u << 4, kRight = 1u << 5, kDown = 1u << 6, kLeft = 1u << 7;

// ---------------------------------------------------------------------------
// Steps, bounds and points of the ratings editor

struct Ratings : testing::Test {
    // The pools of edit points are shared by the whole process. They are reset on both sides of a
    // test, so that each starts at 50 and leaves nothing spent.
    void SetUp() override { Team_ResetEditPoints(); }
    void TearDown() override { Team_ResetEditPoints(); }
    PlayerRecord player{};
};

TEST_F(Ratings, EachColumnStepsByOneWithinItsBounds)
{
    struct Case {
        // The raises are made first, then the reductions; `after` is the rating once both are
        // done.
        const char* what;
        int column;
        int start;
        int ups, downs;
        int after;
    };
    // Steps past a bound are refused and cost nothing. Sh3Pt at 43 raised five times stops at 45:
    // two steps are paid and the pool reads 48. From 7 lowered five times it stops at 5, and the
    // two steps paid back make 52.
    const Case cases[] = {
        {"Sh3Pt stops at 45", 4, 43, 5, 0, 45},
        {"Sh3Pt stops at 5 going down", 4, 7, 0, 5, 5},
        {"DnkRng stops at 15", 8, 14, 4, 0, 15},
        {"DnkRng stops at 10", 8, 11, 0, 4, 10},
        {"Emt stops at 15", 24, 13, 4, 0, 15},
        {"Emt stops at 0", 24, 1, 0, 3, 0},
        {"ShCl stops at 95", 2, 93, 4, 0, 95},
        {"ShCl stops at 60", 2, 61, 0, 3, 60},
        {"DefAwr, the last column, stops at 40", 27, 41, 0, 3, 40},
        {"a value above the maximum only goes down", 4, 60, 2, 1, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Team_ResetEditPoints();
        // Columns count from the left of the editor's table, ratings from 0, so the first rating's
        // column is taken off to get the index.
        player.ratings[c.column - kRatingsEditorFirstRating] = int8_t(c.start);
        for (int i = 0; i < c.ups; ++i)
            ShRatingsEditor_Increase(&player, c.column, kTeam);
        for (int i = 0; i < c.downs; ++i)
            ShRatingsEditor_Decrease(&player, c.column, kTeam);
        EXPECT_EQ(player.ratings[c.column - kRatingsEditorFirstRating], c.after);
        // Only the steps taken were paid for or paid back.
        const int taken = c.after - c.start;
        // `taken` is negative when the rating fell, which raises the pool. The last case goes from
        // 60 to 59: both raises are refused, one step is paid back and the pool is 51.
        EXPECT_EQ(Team_GetEditPoints(kTeam), 50 - taken);
    }
}

TEST_F(Ratings, FiftyRaisesEmptyTheFreshPoolAndLoweringGivesBackUpToAHundred)
{
    player.ratings[kRatingShotMedium] = 40;
    // Each call has to report a step taken, so the loop stops at the first refusal and names it.
    // 40 and 50 raises make 90, and the pool of 50 ends at exactly 0.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(ShRatingsEditor_Increase(&player, 3, kTeam), 1) << i;
    EXPECT_EQ(Team_GetEditPoints(kTeam), 0);
    EXPECT_EQ(player.ratings[kRatingShotMedium], 90);
    EXPECT_EQ(ShRatingsEditor_Increase(&player, 3, kTeam), 0) << "an empty pool pays for nothing";
    EXPECT_EQ(player.ratings[kRatingShotMedium], 90);
    EXPECT_EQ(Team_GetEditPoints(kTeam + 1), 50) << "each team has its own pool";

    // From a fresh pool, 50 steps down fill it to 100; the next is refused.
    Team_ResetEditPoints();
    // 95 less 50 steps is 45, while the pool climbs from 50 to its limit of 100.
    player.ratings[kRatingShotLayup] = 95;
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(ShRatingsEditor_Decrease(&player, 6, kTeam), 1) << i;
    EXPECT_EQ(Team_GetEditPoints(kTeam), 100);
    // A step that cannot be paid back is refused as a whole: neither the rating nor the pool
    // moves.
    EXPECT_EQ(ShRatingsEditor_Decrease(&player, 6, kTeam), 0) << "a full pool takes nothing back";
    EXPECT_EQ(player.ratings[kRatingShotLayup], 45) << "and the rating stays";
}

TEST_F(Ratings, PositionRateFoulAndColumnsOutsideTheTableAreNeverEdited)
{
    // The same value everywhere makes a stray write show up, whichever rating it hits.
    for (int i = 0; i < kPlayerRatingCount; ++i)
        player.ratings[i] = 60;
    // Besides the two columns before the ratings and the foul column, this tries both sides of the
    // table: -1, the column count itself, which is one past the last, and 99. An index worked out
    // from a column below the first rating would fall before the array.
    for (int column : {-1, 0, 1, kRatingsEditorFoulColumn, kRatingsEditorColumns, 99}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(ShRatingsEditor_IsEditable(column), 0);
        EXPECT_EQ(ShRatingsEditor_Increase(&player, column, kTeam), 0);
        EXPECT_EQ(ShRatingsEditor_Decrease(&player, column, kTeam), 0);
    }
    for (int i = 0; i < kPlayerRatingCount; ++i)
        EXPECT_EQ(player.ratings[i], 60) << i;
    EXPECT_EQ(Team_GetEditPoints(kTeam), 50);
    // A row without a player passes null; the step is refused and no point is taken.
    EXPECT_EQ(ShRatingsEditor_Increase(nullptr, 2, kTeam), 0) << "an empty row";
    EXPECT_EQ(Team_GetEditPoints(kTeam), 50);
}

// ---------------------------------------------------------------------------
// The rating cells of both screens

TEST(RatingCells, TheColumnsShowTheirFieldsAndTheStatusIsTheRowsLineupPlace)
{
    PlayerRecord p{};
    p.position = kPositionPowerForward;
    // Each rating is 10 plus its index, so a cell's text tells which one was read. The first is
    // then set to -3 to cover a negative number.
    for (int i = 0; i < kPlayerRatingCount; ++i)
        p.ratings[i] = int8_t(10 + i);
    p.ratings[kRatingShotClose] = -3;
    struct Case {
        int column, row;
        const char* text;
    };
    // Column 0 is the position and column 1 the row's place in the lineup: rows 0 to 4 are the
    // five positions, later rows the bench and a negative row is NA. Ratings start at column 3, so
    // column 4 shows index 1, which is 11, and column 28 shows index 25, which is 35.
    const Case cases[] = {
        {0, 0, "PF"},  {1, 0, "PG"},  {1, 1, "SG"},     {1, 2, "SF"},         {1, 3, "PF"},  {1, 4, "C"},
        {1, 5, "Bench"}, {1, 11, "Bench"}, {1, -1, "NA"}, {3, 0, "-3"}, {4, 0, "11"}, {28, 0, "35"},
        {29, 0, ""},   {-1, 0, ""},
    };
    char text[32];
    for (const Case& c : cases) {
        ShPlayerRosters_FormatRatingCell(text, sizeof text, &p, c.column, c.row);
        EXPECT_STREQ(text, c.text) << c.column << " row " << c.row;
    }
    p.position = 5;
    ShPlayerRosters_FormatRatingCell(text, sizeof text, &p, 0, 0);
    EXPECT_STREQ(text, "") << "no position past C";
    ShPlayerRosters_FormatRatingCell(text, sizeof text, nullptr, 3, 0);
    EXPECT_STREQ(text, "");

    // The editor's table starts the ratings at column 2.
    ShRatingsEditor_FormatCell(text, sizeof text, &p, 2);
    EXPECT_STREQ(text, "-3");
    // The same last rating is column 27 here and 28 on the rosters screen. The two tables are one
    // column apart, so a column number must not be carried from one to the other.
    ShRatingsEditor_FormatCell(text, sizeof text, &p, 27);
    EXPECT_STREQ(text, "35");
    ShRatingsEditor_FormatCell(text, sizeof text, &p, 28);
    EXPECT_STREQ(text, "");

    EXPECT_STREQ(ShPlayerRosters_GetLongName(1), "Current Position");
    EXPECT_STREQ(ShPlayerRosters_GetLongName(3), "Shot Close");
    EXPECT_STREQ(ShPlayerRosters_GetLongName(10), "Dunk Standing");
    EXPECT_STREQ(ShPlayerRosters_GetLongName(28), "Defense Awareness");
    // Past the last column the long name is null, whereas the cell's text is an empty string; a
    // caller has to test the name before using it.
    EXPECT_EQ(ShPlayerRosters_GetLongName(29), nullptr);
}

// ---------------------------------------------------------------------------
// The screens on the default data set

// Message boxes answered from a list: "Yes" (right, then CROSS on the
// No/Yes pair) or the first button; each question's text is kept.
struct Answers {
    // One entry for each question, in the order the boxes open. A box beyond the end of the list
    // gets its first button.
    std::vector<bool> yes;
    std::vector<std::u16string> asked;
    // Counts the boxes seen so far, so the current one reads yes[boxes - 1].
    int boxes = 0;
    int frame = 0;
};
// The message box services are plain functions with no argument for a context, so they reach the
// running test's answers through this pointer. Pressed and Show use it unchecked: it has to be set
// for as long as the services are installed.
Answers* s_answers = nullptr;

int Service() { return 0; }
float Seconds() { return 1.0f / 60.0f; }
void Step(float) {}
uint32_t Present(int c) { return c == 0; }
// Plays the part of pad 0 in a box. Its first call after Tap has reset the frame counts a new box;
// the answer is then given over one or two calls, and later calls press nothing.
uint32_t Pressed(int c)
{
    if (c != 0)
        return 0;
    Answers& a = *s_answers;
    const int f = a.frame++;
    if (f == 0)
        ++a.boxes;
    // A list of {false, true} answers box 1 with the first button and box 2 with "Yes". A question
    // opened without an entry of its own would shift this: the next one would be box 2 and miss an
    // entry added at position 0.
    const bool yes = a.boxes <= int(a.yes.size()) && a.yes[a.boxes - 1];
    // The cursor starts on "No", so "Yes" takes two calls: right, then CROSS. Both in one call
    // would not give the move its own frame.
    if (yes)
        return f == 0 ? kShellButtonRight : f == 1 ? kShellButtonCross : 0;
    return f == 0 ? kShellButtonCross : 0;
}
void Consume(int) {}
void Show(ShellMessageBox* box, int)
{
    Answers& a = *s_answers;
    // A box may be drawn more than once; its text is added just while fewer texts than boxes are
    // kept.
    if (int(a.asked.size()) < a.boxes)
        a.asked.push_back(box->text);
}
const ShellMessageBoxServices kAnswering = {Service, Seconds, Step, Present, Pressed, Consume, Show};

class RosterScreens : public LoadedGame {
protected:
    void SetUp() override
    {
        LoadedGame::SetUp();
        Ee_SetManualTimer(true);
        ZkTime_Init();
        screens = std::make_unique<GameScreensUp>();
        // A failure here skips the test's body, yet TearDown still runs, so it has to work without
        // loaded screens.
        ASSERT_TRUE(screens->loaded);
        // Tests count candidates and placements from zero, so created players left by an earlier
        // test would spoil the numbers.
        FrontEnd_ClearCreatedPlayers(0);
        Team_ResetEditPoints();
        FrontEnd_SetGameMode(kFrontEndModeExhibition);
        Settings_SetHomeTeam(Roster_FindTeamById(loaded_game::kHome));
        // Set before the services are installed, since they use the pointer without a check;
        // TearDown takes the two down in the opposite order.
        s_answers = &answers;
        Shell_SetMessageBoxServices(&kAnswering);
        Shell_EnableWidgetInput(1);
        Input_Init();
    }
    void TearDown() override
    {
        Shell_SetMessageBoxServices(nullptr);
        s_answers = nullptr;
        FrontEnd_ClearCreatedPlayers(0);
        FrontEnd_SetGameMode(kFrontEndModeNone);
        screens.reset();
        Ee_SetManualTimer(false);
        ZkTime_Init();
        Team_ResetEditPoints();
        LoadedGame::TearDown();
    }
    // A press and a release of pad 0, each a frame of the Shell's input; the
    // answers of a box it opens come from the list.
    void Tap(uint32_t buttons, std::vector<bool> yes = {})
    {
        // The answers are queued even if this tap opens no box, and the next box would then use
        // them. They belong on the very tap that opens the question.
        answers.yes.insert(answers.yes.end(), yes.begin(), yes.end());
        // The second pass, without buttons, is the release. Without it a second tap of the same
        // button would look like one long press, and the loops that tap right several times would
        // count once.
        for (uint32_t b : {buttons, 0u}) {
            answers.frame = 0;   // a tap opens one box at most
            Input_SetLocalButtons(0, 1, b);
            Input_PublishLocalFrame(0, 0, 0);
            Input_Update(1.0f / 60.0f);
            Shell_UpdateInput(g_Shell);
            // The top screen is drawn after each pass as well, so whatever it refreshes while
            // drawing is up to date when the test looks.
            Shell_SendEventToTop(SHELL_EVENT_DRAW);
        }
    }
    ShellScreen* Top() { return ShellStack_GetTop(&g_Shell->stacks); }
    // Frames until the fading navigation has reached its screen.
    void Settle()
    {
        // At most 240 frames, four seconds at 60 a second, so that a transition that hangs fails
        // the test's next check instead of blocking it.
        for (int i = 0; i < 240 && Shell_GetTransitionState() != SHELL_TRANSITION_IDLE; ++i)
            Shell_Update(g_Shell, 1.0f / 60.0f);
        // These frames also run when no transition was under way, giving a screen that has just
        // arrived time to act, for instance to close itself.
        for (int i = 0; i < 4; ++i)
            Shell_Update(g_Shell, 1.0f / 60.0f);
    }
    // Created players in the first n free created slots.
    std::vector<PlayerRecord*> Create(int n)
    {
        std::vector<PlayerRecord*> out;
        for (int i = 0; i < n; ++i) {
            // A slot counts as free until the player in it is set up, so each search has to be
            // followed by Roster_InitCreatedPlayer before the next.
            PlayerRecord* p = Roster_FindFreeCreatedPlayer();
            // The function returns a value, so it cannot use ASSERT. When the slots run out it
            // returns fewer than n players, and a caller that indexes the result relies on getting
            // them all.
            EXPECT_NE(p, nullptr);
            if (!p)
                break;
            Roster_InitCreatedPlayer(p);
            out.push_back(p);
        }
        return out;
    }
    void OpenFromRosterMenu(int id)
    {
        // The roster menu goes underneath, so that leaving with TRIANGLE has a known screen to
        // come back to.
        Shell_GotoScreenNow(g_Shell, SCREEN_ROSTER_RESET);
        Shell_GotoScreenNow(g_Shell, id);
        Settle();
        ASSERT_EQ(Top(), Shell_FindScreen(id));
    }

    std::unique_ptr<GameScreensUp> screens;
    Answers answers;
};

TEST_F(RosterScreens, TheEditorRaisesTheRatingUnderTheCursorOutOfTheTeamsPoints)
{
    OpenFromRosterMenu(SCREEN_RATINGS_EDITOR);
    EXPECT_EQ(ShRatingsEditor_GetTeam(), loaded_game::kHome);
    const TeamRecord* team = Roster_GetTeam(loaded_game::kHome);
    EXPECT_EQ(ShRatingsEditor_GetConference(), team->conference);
    ShellGrid* names = ShRatingsEditor_GetGrid(0);
    ShellGrid* ratings = ShRatingsEditor_GetGrid(1);
    ASSERT_TRUE(names && ratings);
    EXPECT_EQ(ShellGrid_GetNumRows(names), 12);
    EXPECT_EQ(ShellGrid_GetNumColumns(ratings), 28);
    EXPECT_EQ(ShellGrid_GetColumnWidth(ratings, 0), 40);
    EXPECT_EQ(ShellGrid_GetColumnWidth(ratings, 1), 70);

    Tap(kDown);
    PlayerRecord* p = team->roster[1].Get();
    // The editor works on the roster's own record, not on a copy, so the ratings set through p are
    // the ones the pad changes.
    ASSERT_EQ(ShRatingsEditor_GetCurrentPlayer(), p);
    // "ShMed" is column 3.
    for (int i = 0; i < 3; ++i)
        Tap(kRight);
    ASSERT_EQ(ShellGrid_GetCurrentColumn(ratings), 3);
    // A value well inside the column's bounds, so that the steps below are not cut short by them.
    p->ratings[kRatingShotMedium] = 70;
    Tap(kShellButtonCross);
    EXPECT_EQ(ShRatingsEditor_IsEditing(), 1);
    EXPECT_EQ(ShRatingsEditor_GetEditColumn(), 3);
    // Four raises and one reduction: 70 + 4 - 1 is 73, and the pool goes from 50 to 50 - 4 + 1,
    // which is 47.
    for (int i = 0; i < 4; ++i)
        Tap(kRight);
    Tap(kLeft);
    EXPECT_EQ(p->ratings[kRatingShotMedium], 73);
    EXPECT_EQ(Team_GetEditPoints(loaded_game::kHome), 47);
    EXPECT_EQ(ShellGrid_GetCurrentColumn(ratings), 3) << "while editing the cursor stays on the cell";
    Tap(kDown);
    EXPECT_EQ(ShRatingsEditor_GetCurrentPlayer(), p) << "and on the row";
    Tap(kMenuPadStart);
    EXPECT_EQ(ShRatingsEditor_IsEditing(), 0) << "START stops editing as CROSS does";
    // The same button that raised the rating now moves the cursor: editing decides what left and
    // right mean.
    Tap(kRight);
    EXPECT_EQ(p->ratings[kRatingShotMedium], 73) << "not editing, right moves the cursor";
    EXPECT_EQ(ShellGrid_GetCurrentColumn(ratings), 4);
    EXPECT_TRUE(answers.asked.empty());
}

TEST_F(RosterScreens, CrossOnPositionRateOrFoulSaysSoAndDoesNotEdit)
{
    OpenFromRosterMenu(SCREEN_RATINGS_EDITOR);
    ShellGrid* ratings = ShRatingsEditor_GetGrid(1);
    ASSERT_NE(ratings, nullptr);
    for (int column : {0, 1, kRatingsEditorFoulColumn}) {
        SCOPED_TRACE(column);
        // Cleared for each column, so that the single text expected below belongs to this tap.
        answers.asked.clear();
        ShellGrid_SetCurrentColumn(ratings, column);
        Tap(kShellButtonCross);
        EXPECT_EQ(ShRatingsEditor_IsEditing(), 0);
        ASSERT_EQ(answers.asked.size(), 1u);
        EXPECT_EQ(answers.asked[0], u"This attribute cannot be edited by the user.");
    }
}

TEST_F(RosterScreens, TheEditorShowsItsPointsWhileThereAreAnyOrWhileEditing)
{
    OpenFromRosterMenu(SCREEN_RATINGS_EDITOR);
    ShellGrid* ratings = ShRatingsEditor_GetGrid(1);
    ASSERT_NE(ratings, nullptr);
    PlayerRecord* p = ShRatingsEditor_GetCurrentPlayer();
    ASSERT_NE(p, nullptr);
    // From 40, fifty raises use up the pool at 90. The 51st is refused for want of points and
    // leaves the rating as it is.
    p->ratings[kRatingShotFreeThrow] = 40;
    EXPECT_EQ(ShRatingsEditor_ShowsPoints(), 1);
    EXPECT_EQ(ShRatingsEditor_GetShownPoints(), 50);
    ShellGrid_SetCurrentColumn(ratings, 5);
    Tap(kShellButtonCross);
    for (int i = 0; i < 51; ++i)
        Tap(kRight);
    EXPECT_EQ(p->ratings[kRatingShotFreeThrow], 90) << "the 51st raise does nothing";
    // The pool is shown if it holds points or if a cell is being edited. Here it is empty, so
    // editing alone keeps it on the screen.
    EXPECT_EQ(ShRatingsEditor_ShowsPoints(), 1) << "while editing";
    EXPECT_EQ(ShRatingsEditor_GetShownPoints(), 0);
    Tap(kShellButtonCross);
    EXPECT_EQ(ShRatingsEditor_ShowsPoints(), 0) << "an empty pool is not shown once editing stops";

    // In the online modes the pool is not shown, and reads 0 while editing.
    Team_ResetEditPoints();
    // The pool was just refilled to 50, so what follows comes from the mode: nothing is shown
    // until editing starts, and then 0 rather than 50.
    FrontEnd_SetGameMode(kFrontEndModeNetwork);
    EXPECT_EQ(ShRatingsEditor_ShowsPoints(), 0);
    Tap(kShellButtonCross);
    EXPECT_EQ(ShRatingsEditor_ShowsPoints(), 1);
    EXPECT_EQ(ShRatingsEditor_GetShownPoints(), 0);
}

TEST_F(RosterScreens, TheCareersSecondUserModeOnlyViews)
{
    FrontEnd_SetUserCount(1);
    FrontEnd_SetCurrentUser(0);
    // SetUp made another team the home team, so finding this one in the editor shows that the
    // career user's choice wins.
    FrontEnd_SetUserTeam(0, loaded_game::kAway);
    FrontEnd_SetGameMode(kFrontEndModeLegacyB);
    OpenFromRosterMenu(SCREEN_RATINGS_EDITOR);
    EXPECT_EQ(ShRatingsEditor_GetTeam(), loaded_game::kAway) << "the career user's team";
    EXPECT_STREQ(Shell_GetInfoBarSuffix(), "b_infobar");
    EXPECT_STREQ(Shell_GetHelpSuffix(), "b_help");
    ShellGrid_SetCurrentColumn(ShRatingsEditor_GetGrid(1), 2);
    PlayerRecord* p = ShRatingsEditor_GetCurrentPlayer();
    ASSERT_NE(p, nullptr);
    const int8_t before = p->ratings[kRatingShotClose];
    // CROSS and START would begin or end editing and right would raise the rating; in this mode
    // neither the editing state nor the rating may change.
    Tap(kShellButtonCross);
    Tap(kMenuPadStart);
    Tap(kRight);
    EXPECT_EQ(ShRatingsEditor_IsEditing(), 0);
    EXPECT_EQ(p->ratings[kRatingShotClose], before);
    EXPECT_EQ(ShRatingsEditor_ShowsPoints(), 0);
    Tap(kShellButtonCircle);
    Settle();
    EXPECT_EQ(Top(), Shell_FindScreen(SCREEN_RATINGS_EDITOR)) << "no name edit";
    Tap(kShellButtonTriangle);
    Settle();
    EXPECT_EQ(Top(), Shell_FindScreen(SCREEN_ROSTER_RESET));
    EXPECT_STREQ(Shell_GetInfoBarSuffix(), "_infobar") << "leaving clears the variant";
    // TearDown resets the game mode but not the number of users, so the test puts that back
    // itself.
    FrontEnd_SetUserCount(0);
}

TEST_F(RosterScreens, SwitchingTeamWhileEditingEditsTheNewTeamsPlayer)
{
    OpenFromRosterMenu(SCREEN_RATINGS_EDITOR);
    // A column and row other than the first, so that the checks after the switch can tell a kept
    // cursor from one that went back to the start.
    ShellGrid_SetCurrentColumn(ShRatingsEditor_GetGrid(1), 2);
    ShellGrid_SetCurrentRow(ShRatingsEditor_GetGrid(0), 2);
    Tap(kShellButtonCross);
    PlayerRecord* before = ShRatingsEditor_GetCurrentPlayer();
    const int8_t old = before->ratings[kRatingShotClose];
    // Switches the team in the middle of editing. The edit stays open on the same row and column
    // but now belongs to the player in row 2 of the new team, who must also be paid for from that
    // team's pool.
    Tap(kShellButtonR1);
    const int team = ShRatingsEditor_GetTeam();
    ASSERT_NE(team, loaded_game::kHome);
    EXPECT_EQ(ShRatingsEditor_IsEditing(), 1);
    EXPECT_EQ(ShRatingsEditor_GetEditColumn(), 2);
    PlayerRecord* p = ShRatingsEditor_GetCurrentPlayer();
    ASSERT_EQ(p, Roster_GetTeam(team)->roster[2].Get());
    p->ratings[kRatingShotClose] = 70;
    Tap(kRight);
    EXPECT_EQ(p->ratings[kRatingShotClose], 71);
    EXPECT_EQ(Team_GetEditPoints(team), 49);
    EXPECT_EQ(Team_GetEditPoints(loaded_game::kHome), 50);
    // The player left behind must keep his rating: a pointer held over from before the switch
    // would have raised him instead.
    EXPECT_EQ(before->ratings[kRatingShotClose], old);
}

TEST_F(RosterScreens, CircleRenamesThePlayerAndTriangleCarriesEditsBackToPlacedCreatedPlayers)
{
    std::vector<PlayerRecord*> created = Create(1);
    ASSERT_EQ(created.size(), 1u);
    PlayerRecord* slot = Roster_GetTeam(loaded_game::kHome)->roster[0].Get();
    // Placing puts the created player's data into the roster slot, while his own record stays
    // separate. The rest of the test follows an edit from the one to the other.
    ASSERT_EQ(FrontEnd_PlaceCreatedPlayer(loaded_game::kHome, slot, created[0]), 1);
    OpenFromRosterMenu(SCREEN_RATINGS_EDITOR);
    ASSERT_EQ(ShRatingsEditor_GetCurrentPlayer(), slot);
    ShellGrid_SetCurrentColumn(ShRatingsEditor_GetGrid(1), 2);
    // The created player's own record holds 80 too, so the 81 found in it at the end can only have
    // come from the slot.
    slot->ratings[kRatingShotClose] = 80;
    Tap(kShellButtonCross);
    Tap(kRight);
    Tap(kShellButtonCross);
    EXPECT_EQ(created[0]->ratings[kRatingShotClose], 80) << "the created player's own record waits";

    Tap(kShellButtonCircle);
    Settle();
    EXPECT_EQ(Top(), Shell_FindScreen(SCREEN_PLAYER_NAME_EDIT));
    EXPECT_STREQ(ShNameEdit_GetFirstName(), "A") << "the placed created player's names";
    // Goes back at once, without the fade, so the editor is on top again without calling Settle.
    Shell_BackNow(g_Shell);
    ASSERT_EQ(Top(), Shell_FindScreen(SCREEN_RATINGS_EDITOR));
    Tap(kShellButtonTriangle);
    // Checked before Settle: the edits are carried over on the press itself, not when the fade has
    // finished.
    EXPECT_EQ(created[0]->ratings[kRatingShotClose], 81);
    Settle();
    EXPECT_EQ(Top(), Shell_FindScreen(SCREEN_ROSTER_RESET));
}

TEST_F(RosterScreens, WithoutCreatedPlayersTheRostersScreenClosesItself)
{
    Shell_GotoScreenNow(g_Shell, SCREEN_ROSTER_RESET);
    // Opened by hand rather than through OpenFromRosterMenu, which would fail because this screen
    // does not stay on top.
    Shell_GotoScreenNow(g_Shell, SCREEN_PLAYER_ROSTERS);
    Settle();
    EXPECT_EQ(Top(), Shell_FindScreen(SCREEN_ROSTER_RESET));
}

TEST_F(RosterScreens, ACreatedPlayerTakesASlotAndConfirmingTheReplacedPlayerBringsHimBack)
{
    std::vector<PlayerRecord*> created = Create(2);
    OpenFromRosterMenu(SCREEN_PLAYER_ROSTERS);
    const TeamRecord* team = Roster_GetTeam(loaded_game::kHome);
    EXPECT_EQ(ShPlayerRosters_GetTeam(), loaded_game::kHome);
    ShellGrid* grid1 = ShPlayerRosters_GetGrid(0);
    ShellGrid* grid3 = ShPlayerRosters_GetGrid(2);
    // Grids 0 and 1 belong to the roster and 2 and 3 to the candidates. The variable names count
    // from 1, so grid1 is index 0 and grid3 index 2.
    ASSERT_TRUE(grid1 && grid3 && ShPlayerRosters_GetGrid(1) && ShPlayerRosters_GetGrid(3));
    EXPECT_EQ(ShellGrid_GetNumRows(grid1), int(team->rosterCount));
    // The screen lists the first lineup before the others, so a row number is not an index into
    // the team's roster.
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(ShPlayerRosters_GetRosterPlayer(r)->id, team->lineups[0][r]) << "the lineup first, row " << r;
    ASSERT_EQ(ShPlayerRosters_GetCandidateCount(), 2);
    EXPECT_EQ(ShPlayerRosters_GetCandidate(0), created[0]);
    EXPECT_EQ(ShPlayerRosters_IsCandidateCreated(1), 1);
    EXPECT_EQ(ShellGrid_GetNumRows(grid3), 2);

    // Row 1 with the second created player; "No" first changes nothing.
    Tap(kDown);
    PlayerRecord* slot = ShPlayerRosters_GetRosterPlayer(1);
    // Built now, because placing a created player changes the names in this slot; the copy is
    // compared again after the restore.
    const std::u16string slotName = std::u16string(slot->firstName.Get()) + u" " + slot->lastName.Get();
    Tap(kShellButtonCross);
    // Phase 0 has the cursor on the roster, phase 1 on the candidates. The marked row remembers
    // the slot to be replaced while the other grid is active.
    EXPECT_EQ(ShPlayerRosters_GetPhase(), 1);
    EXPECT_EQ(ShPlayerRosters_GetMarkedRow(), 1);
    EXPECT_FALSE(ShellGrid_IsActive(grid1));
    EXPECT_TRUE(ShellGrid_IsActive(grid3));
    Tap(kDown);
    // The first button is "No": the choice is dropped, the roster becomes active again and nothing
    // is placed.
    Tap(kShellButtonCross, {false});
    EXPECT_EQ(ShPlayerRosters_GetPhase(), 0);
    EXPECT_EQ(FrontEnd_GetPlacementCount(), 0);
    EXPECT_TRUE(ShellGrid_IsActive(grid1));
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0], u"Please confirm you wish to replace " + slotName + u" with your created player A " +
                                    created[1]->lastName.Get() + u"?");

    Tap(kShellButtonCross);
    Tap(kDown);
    Tap(kShellButtonCross, {true});
    EXPECT_EQ(FrontEnd_GetCreatedPlayerInSlot(slot), created[1]);
    EXPECT_EQ(ShPlayerRosters_GetPhase(), 0);
    EXPECT_EQ(ShPlayerRosters_GetMarkedRow(), -1);
    // The slot now lists the player it replaced, alone, flagged a saved record.
    ASSERT_EQ(ShPlayerRosters_GetCandidateCount(), 1);
    EXPECT_EQ(ShPlayerRosters_IsCandidateCreated(0), 0);
    // While a slot holds a created player, the one candidate offered for it is the player he
    // replaced, so the swap can be undone from there.
    EXPECT_EQ(ShPlayerRosters_GetCandidate(0), FrontEnd_GetReplacedPlayer(slot));
    char status[16];
    // A candidate is in no lineup, so his status is asked for with row -1 and reads NA.
    ShPlayerRosters_FormatRatingCell(status, sizeof status, ShPlayerRosters_GetCandidate(0), 1, -1);
    EXPECT_STREQ(status, "NA");
    // Another row lists the one created player still unplaced.
    Tap(kDown);
    ASSERT_EQ(ShPlayerRosters_GetCandidateCount(), 1);
    EXPECT_EQ(ShPlayerRosters_GetCandidate(0), created[0]);

    // Back on the slot: confirming the saved record restores him.
    Tap(kUp);
    ASSERT_EQ(ShellGrid_GetCurrentRow(grid1), 1);
    // No move down is needed: the replaced player is the one candidate, so he is already under the
    // cursor.
    Tap(kShellButtonCross);
    Tap(kShellButtonCross, {true});
    // rfind with position 0 tests the start of the text: 0 means it begins with these words.
    EXPECT_EQ(answers.asked.back().rfind(u"Please confirm you wish to replace your created player A ", 0), 0u);
    EXPECT_EQ(FrontEnd_GetPlacementCount(), 0);
    EXPECT_EQ(FrontEnd_GetCreatedPlayerInSlot(slot), nullptr);
    EXPECT_EQ(std::u16string(slot->firstName.Get()) + u" " + slot->lastName.Get(), slotName);
    EXPECT_EQ(ShPlayerRosters_GetPhase(), 0);
    EXPECT_EQ(ShPlayerRosters_GetCandidateCount(), 2) << "both created players are free again";
}

TEST_F(RosterScreens, ATeamChangeStartsOverWithEveryPlayerOfTheNewRoster)
{
    Create(1);
    // The home team has only 10 players; its neighbour in the conference 12.
    TeamRecord* home = Roster_GetTeam(loaded_game::kHome);
    // A shorter roster at home makes the grids grow on the first change of team and shrink on the
    // second; with equal sizes a stale row count would go unnoticed.
    home->rosterCount = 10;
    OpenFromRosterMenu(SCREEN_PLAYER_ROSTERS);
    ShellGrid* grid1 = ShPlayerRosters_GetGrid(0);
    ASSERT_NE(grid1, nullptr);
    EXPECT_EQ(ShellGrid_GetNumRows(grid1), 10);
    // Enters the candidates first, so that the team changes in the middle of a choice, which has
    // to be dropped along with the marked row.
    Tap(kShellButtonCross);
    ASSERT_EQ(ShPlayerRosters_GetPhase(), 1);
    Tap(kShellButtonR1);
    const TeamRecord* next = Roster_GetTeam(ShPlayerRosters_GetTeam());
    ASSERT_NE(next, home);
    ASSERT_EQ(next->rosterCount, 12);
    EXPECT_EQ(ShPlayerRosters_GetPhase(), 0);
    EXPECT_EQ(ShPlayerRosters_GetMarkedRow(), -1);
    EXPECT_TRUE(ShellGrid_IsActive(grid1));
    EXPECT_FALSE(ShellGrid_IsActive(ShPlayerRosters_GetGrid(2)));
    // The names and the ratings are two grids side by side; both have to take the new row count or
    // their rows would no longer match.
    for (int g = 0; g < 2; ++g)
        EXPECT_EQ(ShellGrid_GetNumRows(ShPlayerRosters_GetGrid(g)), 12) << "no player of the longer roster hidden";
    EXPECT_NE(ShPlayerRosters_GetRosterPlayer(11), nullptr);
    EXPECT_EQ(ShPlayerRosters_GetCandidateCount(), 1);

    // And back to the shorter one.
    Tap(kShellButtonL1);
    EXPECT_EQ(ShPlayerRosters_GetTeam(), loaded_game::kHome);
    EXPECT_EQ(ShellGrid_GetNumRows(grid1), 10);
}

TEST_F(RosterScreens, WithEveryCreatedPlayerPlacedARealPlayersRowListsNoCandidate)
{
    std::vector<PlayerRecord*> created = Create(1);
    PlayerRecord* elsewhere = Roster_GetTeam(0)->roster[0].Get();
    // A created player placed on any team is no longer offered, so this single placement empties
    // the list for the other rows.
    ASSERT_EQ(FrontEnd_PlaceCreatedPlayer(0, elsewhere, created[0]), 1);
    OpenFromRosterMenu(SCREEN_PLAYER_ROSTERS);
    EXPECT_EQ(ShPlayerRosters_GetCandidateCount(), 0);
    EXPECT_EQ(ShellGrid_GetNumRows(ShPlayerRosters_GetGrid(2)), 0);
    Tap(kShellButtonCross);
    // With no candidate to move to, the screen stays in phase 0, and so the next TRIANGLE leaves
    // it instead of stepping back.
    EXPECT_EQ(ShPlayerRosters_GetPhase(), 0) << "CROSS does nothing";
    Tap(kShellButtonTriangle);
    Settle();
    EXPECT_EQ(Top(), Shell_FindScreen(SCREEN_ROSTER_RESET));
}

TEST_F(RosterScreens, AFullPlacementStoreRefusesTheSwapAndStaysOnTheCandidates)
{
    std::vector<PlayerRecord*> created = Create(2);
    // 24 placements of the first created player elsewhere fill the store.
    for (int i = 0; i < kPlacedPlayerCapacity; ++i)
        ASSERT_EQ(FrontEnd_PlaceCreatedPlayer(i / 12, Roster_GetTeam(i / 12)->roster[i % 12].Get(), created[0]), 1);
    OpenFromRosterMenu(SCREEN_PLAYER_ROSTERS);
    ASSERT_EQ(ShPlayerRosters_GetCandidateCount(), 1);
    EXPECT_EQ(ShPlayerRosters_GetCandidate(0), created[1]);
    Tap(kShellButtonCross);
    // The question is answered with "Yes", so the refusal comes from the full store. The count
    // stays at its limit and the cursor remains on the candidates, where another choice can be
    // made.
    Tap(kShellButtonCross, {true});
    EXPECT_EQ(FrontEnd_GetPlacementCount(), kPlacedPlayerCapacity);
    EXPECT_EQ(ShPlayerRosters_GetPhase(), 1);
    EXPECT_TRUE(ShellGrid_IsActive(ShPlayerRosters_GetGrid(2)));
    EXPECT_FALSE(ShellGrid_IsActive(ShPlayerRosters_GetGrid(0)));
    Tap(kShellButtonTriangle);
    EXPECT_EQ(ShPlayerRosters_GetPhase(), 0) << "TRIANGLE steps back to the roster";
    EXPECT_EQ(Top(), Shell_FindScreen(SCREEN_PLAYER_ROSTERS));
}

TEST_F(RosterScreens, TheSubtitleNamesTheActiveRatingGridsColumn)
{
    Create(1);
    OpenFromRosterMenu(SCREEN_PLAYER_ROSTERS);
    // Columns of both rating grids are set without moving the active grid, so the subtitle has to
    // pick the right one by phase. It shows the column's long name in capitals: "Shot Close"
    // becomes "SHOT CLOSE".
    ShellGrid_SetCurrentColumn(ShPlayerRosters_GetGrid(1), 3);
    EXPECT_STREQ(ShPlayerRosters_GetSubtitle(), "SHOT CLOSE");
    Tap(kShellButtonCross);
    ShellGrid_SetCurrentColumn(ShPlayerRosters_GetGrid(3), 1);
    EXPECT_STREQ(ShPlayerRosters_GetSubtitle(), "CURRENT POSITION") << "the candidates' grid once active";
}

} // namespace
