// The recruiting board (102) on a generated class: its cells and interest
// meter, sorting and refiltering from the pad, the pending column and status
// other screens leave it, where its buttons lead and when it may be left.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Game/ai/Legacy/Recruit.h"
#include "Game/career_screens/RecruitScreens.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/data/NameGen.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/ShellUtil.h"
#include "career_screens/career_screens_fixture.h"

namespace {

using loaded_game::kAway;
using loaded_game::kHome;

// Runs the recruiting board over a generated class of prospects and checks its cells, sorting,
// filters, dialogs and exits. EnterBoard stacks the screens and leaves the entry dialogs open;
// AnswerDialogs closes them so that the pad reaches the grid. Tests change prospects in the class
// directly, and the grid shows this once its list is filtered again, which a pending column asks
// of the next draw. Three orders of the same prospects matter: the class itself, the sorted order
// list and the filtered display list. The later tests cover the roster check that holds the board
// at the recap, unusual headings and a missing grid.
constexpr int kClassSize = 60;

// Builds a new class for each test, so changes made to prospects do not carry over.
class RecruitBoard : public CareerScreens {
protected:
    void SetUp() override
    {
        CareerScreens::SetUp();
        // The dialog package as start-up reads it.
        Dialog_LoadContent();
        ZkRes_WaitForLoads();
        ASSERT_EQ(Dialog_Init(), 1);
        // A recruiting period of its own: an earlier test may have ended one.
        RecruitScreens_Reset();
        // Must come before the class is generated, which fills the season's recruit data.
        Recruit_InitSeason();
        // Names have a generator of their own beside the global one. Both are seeded, so the class
        // comes out the same on each run.
        ZkRandom_Seed(&g_NameGenRng, 77);
        ZkRandom_SeedGlobal(21);
        Recruit_GenerateProspects(kClassSize, 0, 0.95f);
        ASSERT_EQ(Recruit_GetProspectCount(), kClassSize);
        // The loop header does all the work: the first call takes 0, the following ones 1, until
        // the step reports 100 percent.
        for (int pct = Recruit_SearchStep(0); pct < 100; pct = Recruit_SearchStep(1)) {
        }
        for (int i = 0; i < kClassSize; ++i) {
            // Generation may leave commitments behind. They are cleared so that the filters and
            // notices see just those a test sets.
            Prospect* p = At(i);
            p->pendingSchool = -1;
            p->committedSchool = -1;
        }
    }
    void TearDown() override
    {
        Dialog_CloseAll();
        // Two tests add a second user; the count goes back to one for whatever runs next.
        FrontEnd_SetUserCount(1);
        FrontEnd_SetCurrentUser(0);
        Recruit_FreeData();
        CareerScreens::TearDown();
    }
    // Index in the class's own order, which sorting does not change; it is not a grid row.
    static Prospect* At(int i) { return &g_RecruitClass.prospects[i]; }
    static ShellGrid* BoardGrid() { return Grid(&g_ShRecruitBoardScreen, "grid1"); }
    // The recruit list underneath, the board over it, its week box answered.
    static void EnterBoard()
    {
        // The screens are entered in the order a player meets them, which leaves the recruit list
        // under the board for START to return to.
        Shell_GotoScreenNow(g_Shell, SCREEN_ROSTER_RESET);
        Shell_GotoScreenNow(g_Shell, SCREEN_RECRUIT_RATINGS);
        Shell_GotoScreenNow(g_Shell, SCREEN_RECRUIT_BOARD);
        Settle();
    }
    // Needed after EnterBoard before the grid is used, since an open dialog takes the pad. One
    // CROSS closes a box and may bring up the next; the limit of 4 ends the loop if a box never
    // closes.
    static void AnswerDialogs()
    {
        for (int i = 0; i < 4 && Dialog_GetOpenCount() > 0; ++i)
            Press(kMenuPadCross);
    }
    static std::string Cell(int row, int column, uint32_t* colour = nullptr)
    {
        char text[96];
        // The formatter is always given a colour to write to, so callers that want just the text
        // can leave `colour` null.
        uint32_t c = 0;
        // Row counts entries of the display list, so what it shows depends on the current filter
        // unless ListAll has been called.
        ShRecruitBoard_FormatCell(text, sizeof text, &c, BoardGrid(), row, column);
        if (colour)
            *colour = c;
        return text;
    }
    static std::string School(int team)
    {
        const TeamRecord* t = Roster_GetTeam(team);
        // A missing team or short name gives an empty string, never a null one.
        return t && t->shortName ? static_cast<const char*>(t->shortName) : "";
    }
    // The display list as the class in its own order.
    static void ListAll()
    {
        for (int i = 0; i < kClassSize; ++i)
            g_RecruitClass.display[i] = At(i);
        // The list ends with a null entry, one past the last prospect. Without it rows beyond the
        // class would not read as empty.
        g_RecruitClass.display[kClassSize] = nullptr;
    }
    // The order list turned upside down, so that a sort by overall shows.
    static void Reverse()
    {
        Prospect** o = g_RecruitClass.order;
        // Swaps from both ends inward: with 60 entries the last swap is 29 with 30.
        for (int i = 0, j = kClassSize - 1; i < j; ++i, --j)
            std::swap(o[i], o[j]);
    }
    static bool ByOverall()
    {
        // Highest first. Equal neighbours pass, so the check does not depend on how ties are
        // ordered.
        for (int i = 1; i < kClassSize; ++i)
            if (g_RecruitClass.order[i - 1]->overall < g_RecruitClass.order[i]->overall)
                return false;
        return true;
    }
    static const char* ShownHeading() { return Dialog_GetShownText(Dialog_GetTopHandle(), kDialogSlotHeading); }
};

TEST_F(RecruitBoard, EnterSetsUpTheGridAndAsksAboutTheWeekThenThePendingCommitments)
{
    // Set before entering, because entry decides whether the second notice is due.
    At(4)->pendingSchool = int16_t(kAway);   // ready to commit to some school
    EnterBoard();
    ShellGrid* grid = BoardGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(ShellGrid_GetNumColumns(grid), kRecruitGridColumns);
    EXPECT_EQ(ShellGrid_GetColumnOption(grid, kRecruitRegionColumn), kRecruitRegionAll);
    EXPECT_EQ(ShellGrid_GetColumnWidth(grid, 6), 165);
    EXPECT_EQ(ShRecruitBoard_GetStatusOption(), 0);
    // Entering the board sets the list mode, from which the card later knows that it was opened
    // here.
    EXPECT_EQ(RecruitScreens_GetListMode(), kRecruitListModeBoard);
    for (const char* name : {"playername", "position", "portrait", "height", "weight", "yrselg", "recruitlogo", "week",
                             "hnick", "hteamlogobox", "interestmeter", "playerFlag", "playerFlagBlock", "teamcolor1",
                             "teamcolor2", "teamcolor3", "textbar"}) {
        const ShellLayer* layer = Shell_FindLayer(&g_ShRecruitBoardScreen, name);
        ASSERT_NE(layer, nullptr) << name;
        // A layer may be drawn by a callback or by a text bar; one with neither would stay blank.
        EXPECT_TRUE(layer->drawCallback || layer->textBar) << name << " is drawn by the board";
    }
    EXPECT_NE(grid->textBar, nullptr) << "the option bar follows the grid";

    // The board's dialogs are checked by their index in the package: 17 asks about the week, 42
    // tells of pending commitments and 44 of open roster slots.
    ASSERT_EQ(Dialog_GetTopIndex(), 17);
    const std::string week = "Recruiting week " + std::to_string(RecruitScreens_GetWeek()) + " is over.";
    EXPECT_EQ(ShownHeading(), week) << "the heading takes the week counter";
    Press(kMenuPadCross);
    // Comes up only once the week box has been answered; the two are never expected together.
    EXPECT_EQ(Dialog_GetTopIndex(), 42) << "a prospect is ready to commit";
    Press(kMenuPadCross);
    EXPECT_EQ(Dialog_GetOpenCount(), 0);
    EXPECT_EQ(Top(), SCREEN_RECRUIT_BOARD);

    // Same entry with nobody pending, so the missing second box can be put down to that alone.
    At(4)->pendingSchool = -1;
    EnterBoard();
    ASSERT_EQ(Dialog_GetTopIndex(), 17);
    Press(kMenuPadCross);
    EXPECT_EQ(Dialog_GetOpenCount(), 0) << "nobody is ready to commit: no notice";
}

TEST_F(RecruitBoard, CellsShowRankStarsInterestAndSchools)
{
    EnterBoard();
    AnswerDialogs();
    // Makes row n show At(n), so the rows below can be named by class index.
    ListAll();
    const int team = FrontEnd_GetCurrentUserTeam();
    Prospect* open = At(0);
    Prospect* ready = At(1);
    Prospect* committed = At(2);
    // Standings are held by user; 0 is the current user here.
    open->standings[0] = 64;
    ready->standings[0] = 0;
    ready->pendingSchool = int16_t(team);
    committed->committedSchool = int16_t(kAway);
    // The committed school is one of two on his list, so a cell with it alone shows that the
    // others are dropped.
    committed->schools[0].school = uint16_t(kAway);
    committed->schools[1].school = uint16_t(kHome);

    // Ranks are stored from 0 and shown from 1.
    EXPECT_EQ(Cell(0, 0), std::to_string(open->rank + 1));
    EXPECT_EQ(Cell(0, 2), Recruit_GetPositionAbbrev(open->position));
    EXPECT_EQ(Cell(0, 4), std::string(open->homeStateCode));
    uint32_t colour = 0;
    // One star for each point of caliber.
    EXPECT_EQ(Cell(0, 3, &colour), std::string(open->caliber, '*'));
    EXPECT_EQ(colour, kRecruitColourCaliber);
    EXPECT_FALSE(Cell(0, 1).empty()) << "the name fitted to the column";

    struct Case {
        int row;
        std::string interest;
        std::string schools;
    };
    // Open shows his standing and three schools; ready shows 99 in place of his 0; committed
    // elsewhere shows no interest and one school. An empty schools text means the cell is not
    // checked.
    const Case cases[] = {
        {0, "64",
         School(open->schools[0].school) + ", " + School(open->schools[1].school) + ", " +
             School(open->schools[2].school)},
        {1, "99", ""},   // interest 0 but ready to commit to the user's team
        {2, "", School(kAway)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Cell(c.row, 5), c.interest);
        if (!c.schools.empty()) {
            EXPECT_EQ(Cell(c.row, 6), c.schools);
        }
    }
    // Any column will do for the colour, since it marks the state of the whole row.
    Cell(1, 0, &colour);
    EXPECT_EQ(colour, kRecruitColourReadyToCommit);
    Cell(2, 0, &colour);
    EXPECT_EQ(colour, kRecruitColourCommittedElsewhere);

    ready->pendingSchool = int16_t(kAway);
    // Shows that the 99 is kept for those ready to join the user's team.
    EXPECT_EQ(Cell(1, 5), "0") << "ready for another school: his own interest";
    // A null entry in the middle ends the list just as the one at the end does.
    g_RecruitClass.display[2] = nullptr;
    EXPECT_EQ(Cell(2, 0), "") << "past the list nothing is drawn";
    EXPECT_EQ(Cell(kClassSize, 0), "");
}

TEST_F(RecruitBoard, InterestMeterCoversWhatTheInterestLacks)
{
    Prospect* p = At(0);
    struct Case {
        int standing;
        int committed;
        int cover;
    };
    // The cover is the width less the interest's share: 64 of 100 takes 128 of 200 and leaves 72
    // covered. Interest is held to 0 to 100, and a commitment to another school covers the whole
    // meter even at 100.
    const Case cases[] = {
        {100, 0, 0}, {0, 0, 200}, {64, 0, 72}, {150, 0, 0}, {-20, 0, 200}, {100, 1, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standing);
        p->standings[0] = c.standing;
        p->committedSchool = c.committed ? int16_t(kAway) : int16_t(-1);
        EXPECT_EQ(ShRecruitBoard_GetMeterCover(200, p), c.cover);
    }
    // Without a prospect nothing is covered, unlike a prospect with no interest, whose meter is
    // covered whole.
    EXPECT_EQ(ShRecruitBoard_GetMeterCover(200, nullptr), 0);
    EXPECT_EQ(ShRecruitBoard_GetMeterCover(-5, p), 0) << "a negative width covers nothing";
}

TEST_F(RecruitBoard, WeekCaptionCountsProcessedWeeksUntilTheRecap)
{
    // Counts below 0 read as week 0, and from 5 on the caption turns to the recap.
    const std::pair<int, const char*> cases[] = {
        {-3, "WEEK 0 OF 5"}, {0, "WEEK 0 OF 5"}, {1, "WEEK 1 OF 5"}, {4, "WEEK 4 OF 5"}, {5, "RECAP"}, {9, "RECAP"},
    };
    for (auto [week, text] : cases) {
        char out[32];
        ShRecruitBoard_FormatWeek(out, sizeof out, week);
        EXPECT_STREQ(out, text) << week;
    }
}

TEST_F(RecruitBoard, MovingOntoASortableColumnSortsAndOptionStepsOnlyRefilter)
{
    EnterBoard();
    AnswerDialogs();
    ShellGrid* grid = BoardGrid();
    ASSERT_NE(grid, nullptr);
    // After entering, so that the list is known to be out of order and any sort is visible.
    Reverse();
    ASSERT_FALSE(ByOverall());

    Press(kPadRight);
    ASSERT_EQ(ShellGrid_GetCurrentColumn(grid), 1);
    EXPECT_FALSE(ByOverall()) << "PLAYERS has no sort key";
    Press(kPadRight);
    EXPECT_FALSE(ByOverall()) << "nor has POS";

    // Back on PLAYERS: the status option steps refilter the unsorted list.
    Press(1u << 7);
    // The press before this steps left from column 2 to column 1.
    ASSERT_EQ(ShellGrid_GetCurrentColumn(grid), 1);
    const int team = FrontEnd_GetCurrentUserTeam();
    // Two prospects for the user's own team, which are the rows the Ready To Commit filter should
    // find.
    At(3)->pendingSchool = int16_t(team);
    At(7)->pendingSchool = int16_t(team);
    // Two steps on from option 0.
    Press(kMenuPadR1, 2);
    EXPECT_EQ(ShRecruitBoard_GetStatusOption(), 2);
    EXPECT_EQ(ShellGrid_GetNumRows(grid), 2) << "Ready To Commit";
    EXPECT_FALSE(ByOverall()) << "an option step does not sort";
    Press(kMenuPadL1);
    EXPECT_EQ(ShRecruitBoard_GetStatusOption(), 1);
    EXPECT_EQ(ShellGrid_GetNumRows(grid), 0) << "no targets yet";

    // Passes over column 2, which has no sort key, and stops on the first column that has one.
    Press(kPadRight, 2);
    ASSERT_EQ(ShellGrid_GetCurrentColumn(grid), 3);
    EXPECT_TRUE(ByOverall()) << "CALIBER sorts with key 2";
}

TEST_F(RecruitBoard, PendingColumnAndStatusWaitForTheNextDraw)
{
    EnterBoard();
    AnswerDialogs();
    ShellGrid* grid = BoardGrid();
    ASSERT_NE(grid, nullptr);
    // The one prospect the Committed filter can find once the pending status is taken.
    At(5)->committedSchool = int16_t(FrontEnd_GetCurrentUserTeam());
    Press(kPadRight, 4);
    ASSERT_EQ(ShellGrid_GetCurrentColumn(grid), 4);
    // Must follow the moves: stepping across to column 4 passes CALIBER, which would sort the list
    // again.
    Reverse();

    // Both calls only store a value; the next draw acts on it.
    ShRecruitBoard_SetPendingColumn(3);
    ShRecruitBoard_SetPendingStatus(3);
    EXPECT_EQ(ShRecruitBoard_GetStatusOption(), 0) << "nothing before the draw";
    EXPECT_FALSE(ByOverall());
    Shell_Draw(g_Shell);
    // Pending column 3 picks the sort and not the cursor's place: the cursor goes to PLAYERS on
    // the first row.
    EXPECT_EQ(ShellGrid_GetCurrentColumn(grid), 1);
    EXPECT_EQ(ShellGrid_GetCurrentRow(grid), 0);
    EXPECT_EQ(ShRecruitBoard_GetStatusOption(), 3);
    EXPECT_EQ(ShellGrid_GetNumRows(grid), 1) << "Committed: to the user's team";
    EXPECT_TRUE(ByOverall()) << "the pending column sorts";

    // Used once: a later draw leaves the cursor where the pad put it.
    Press(kPadRight);
    Shell_Draw(g_Shell);
    // Were the pending column kept, this draw would put the cursor back on column 1.
    EXPECT_EQ(ShellGrid_GetCurrentColumn(grid), 2);

    // An option the status list does not have is not taken.
    ShRecruitBoard_SetPendingStatus(9);
    ShRecruitBoard_SetPendingColumn(0);
    Shell_Draw(g_Shell);
    // Option 3 from the earlier draw stays; a bad option neither replaces it nor resets it to 0.
    EXPECT_EQ(ShRecruitBoard_GetStatusOption(), 3);
}

TEST_F(RecruitBoard, ButtonsLeadToTheListTheCardAndTheRoster)
{
    struct Case {
        uint32_t button;
        int screen;
    };
    // TRIANGLE is listed with the board itself: it leads nowhere.
    const Case cases[] = {
        {kMenuPadStart, SCREEN_RECRUIT_RATINGS},
        {kMenuPadCross, SCREEN_RECRUIT_CARD},
        {kMenuPadCircle, SCREEN_RECRUITING},
        {kMenuPadTriangle, SCREEN_RECRUIT_BOARD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        EnterBoard();
        AnswerDialogs();
        ShRecruitBoard_SetPendingColumn(0);   // lists the recruited: nobody
        ShRecruitBoard_SetPendingStatus(3);
        Shell_Draw(g_Shell);
        At(0)->committedSchool = int16_t(FrontEnd_GetCurrentUserTeam());
        // A new commitment does not show by itself. Setting a pending column again, even the same
        // one, has the next draw rebuild the list, still under status 3.
        ShRecruitBoard_SetPendingColumn(0);
        Shell_Draw(g_Shell);
        ASSERT_EQ(ShellGrid_GetNumRows(BoardGrid()), 1);
        EXPECT_EQ(ShRecruitBoard_GetSelected(), At(0));
        Press(c.button);
        Settle();
        EXPECT_EQ(Top(), c.screen);
        // The next case again expects an empty list at first.
        At(0)->committedSchool = -1;
    }

    EnterBoard();
    AnswerDialogs();
    ShRecruitBoard_SetPendingColumn(0);
    ShRecruitBoard_SetPendingStatus(3);
    Shell_Draw(g_Shell);
    ASSERT_EQ(ShellGrid_GetNumRows(BoardGrid()), 0);
    // An empty list has no selection, and CROSS must then open nothing.
    EXPECT_EQ(ShRecruitBoard_GetSelected(), nullptr);
    Press(kMenuPadCross);
    Settle();
    EXPECT_EQ(Top(), SCREEN_RECRUIT_BOARD) << "no card without a row";
}

TEST_F(RecruitBoard, SelectionStepsThroughTheListWithoutWrapping)
{
    EnterBoard();
    AnswerDialogs();
    ShRecruitBoard_SetPendingColumn(0);
    ShRecruitBoard_SetPendingStatus(3);
    const int team = FrontEnd_GetCurrentUserTeam();
    // Before the draw, since that is when the list is built.
    for (int i : {2, 6, 9})
        At(i)->committedSchool = int16_t(team);
    Shell_Draw(g_Shell);
    ASSERT_EQ(ShellGrid_GetNumRows(BoardGrid()), 3);
    Prospect* first = ShRecruitBoard_GetSelected();
    ASSERT_NE(first, nullptr);
    // Stepping past an end returns the prospect already selected and not null, so callers still
    // have somebody to show.
    EXPECT_EQ(ShRecruitBoard_SelectPrevious(), first) << "no wrap at the top";
    Prospect* second = ShRecruitBoard_SelectNext();
    EXPECT_NE(second, first);
    Prospect* third = ShRecruitBoard_SelectNext();
    EXPECT_EQ(ShRecruitBoard_SelectNext(), third) << "no wrap at the bottom";
    // One step back from the third, which also shows that the refused step did not move the
    // selection.
    EXPECT_EQ(ShRecruitBoard_SelectPrevious(), second);
}

TEST_F(RecruitBoard, LeavingBeforeTheRecapIsAlwaysAllowed)
{
    // The rule under test holds only while weeks remain.
    if (RecruitScreens_GetWeek() >= kRecruitScreenWeeks)
        GTEST_SKIP() << "the period is over";
    // All slots are open, the very state that blocks leaving at the recap, yet no notice appears.
    for (int i = 0; i < kRecruitRosterEntries; ++i)
        Recruit_GetSchool(FrontEnd_GetCurrentUserTeam())->roster[i].vacancy = 1;
    EXPECT_EQ(ShRecruitBoard_CanLeave(), 1);
    EXPECT_EQ(Dialog_GetOpenCount(), 0);
}

// Every career user's team looked at in turn: the first with an open slot
// gets the notice, with its name and count, and the board stays.
TEST_F(RecruitBoard, AnOpenSlotOfTheSecondUserKeepsTheBoardAtTheRecap)
{
    // User 0 keeps the home team and user 1 takes the away team, so the check has to go past the
    // current user to find the slot.
    FrontEnd_SetUserCount(2);
    FrontEnd_SetUserTeam(1, kAway);
    FrontEnd_SetCurrentUser(0);
    for (int team : {kHome, kAway})
        for (RosterSlotEntry& e : Recruit_GetSchool(team)->roster)
            e.vacancy = 0;
    EXPECT_EQ(ShRecruitBoard_CheckRosterSlots(), 1);
    EXPECT_EQ(Dialog_GetOpenCount(), 0);

    Recruit_GetSchool(kAway)->roster[7].vacancy = 1;
    // 0 means the board may not be left; the notice is opened by the check itself.
    EXPECT_EQ(ShRecruitBoard_CheckRosterSlots(), 0);
    ASSERT_EQ(Dialog_GetTopIndex(), 44);
    char name[80] = "";
    // Team names are wide text and dialog headings are not, so the name is converted before
    // comparing.
    Shell_WideToStringN(Roster_GetTeam(kAway)->name.Get(), name, sizeof name);
    EXPECT_EQ(ShownHeading(), std::string(name) + " still has 1 open roster spots to fill.");
    // The check goes through the users in turn and must not leave the second one current.
    EXPECT_EQ(FrontEnd_GetCurrentUser(), 0) << "the current user comes back";
    Dialog_CloseAll();

    // The same from START, once the frame has run the five weeks (the
    // recruit list below starts the period when it is entered).
    Dialog_CloseAll();
    EnterBoard();
    AnswerDialogs();
    RecruitScreens_StartRemainingWeeks();
    // The run ends on the frame after the meter fills.
    for (int i = 0; i < 20000 && RecruitScreens_IsProcessing(); ++i)
        RecruitScreens_UpdateProcessing(g_Shell);
    ASSERT_EQ(RecruitScreens_GetWeek(), kRecruitScreenWeeks);
    ASSERT_EQ(Top(), SCREEN_RECRUIT_BOARD);
    // Filled again after the weeks have run, so the away team's entry 7 is the one open slot
    // whatever the rosters held before.
    for (int team : {kHome, kAway})
        for (RosterSlotEntry& e : Recruit_GetSchool(team)->roster)
            e.vacancy = 0;
    Recruit_GetSchool(kAway)->roster[7].vacancy = 1;
    Press(kMenuPadStart);
    EXPECT_EQ(Top(), SCREEN_RECRUIT_BOARD);
    EXPECT_EQ(Dialog_GetTopIndex(), 44);
    Press(kMenuPadCross);
    // Filling the slot is the only change between the two presses, so it alone decides whether
    // START leaves.
    Recruit_GetSchool(kAway)->roster[7].vacancy = 0;
    Press(kMenuPadStart);
    Settle();
    EXPECT_EQ(Top(), SCREEN_RECRUIT_RATINGS);
}

// Headings come from the data set: one whose conversions are not the ones
// the board fills in is shown as it stands, and none at all is no fault.
TEST_F(RecruitBoard, AHeadingOfTheWrongShapeStaysAsItIs)
{
    struct Case {
        const char* week;
        const char* slots;
        std::string shownWeek;
        std::string shownSlots;
    };
    char name[80] = "";
    Shell_WideToStringN(Roster_GetTeam(kAway)->name.Get(), name, sizeof name);
    // The week heading must take one integer, the slots heading a string and then an integer. The
    // first two rows break this by type, order or number and are shown as written. The third keeps
    // to it with a width, a zero pad and a literal percent: week 0 gives 00, and the name is not
    // padded because it fills the 12 places.
    const Case cases[] = {
        {"Week %s", "%d open at %s", "Week %s", "%d open at %s"},
        {"Week %d of %d", "%s", "Week %d of %d", "%s"},
        {"100%% done, week %02d", "%-12s: %d", "100% done, week 00", std::string(name) + ": 1"},
        {"", "", "", ""},
    };
    FrontEnd_SetUserCount(2);
    FrontEnd_SetUserTeam(1, kAway);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.week);
        std::vector<uint8_t> bytes(kDialogContentSize, 0);
        // The definitions start 4 bytes into the package.
        DialogDef* defs = reinterpret_cast<DialogDef*>(bytes.data() + 4);
        // The dialogs the board can open; the others in this package stay zeroed.
        for (int index : {17, 42, 44}) {
            DialogDef& d = defs[index];
            std::snprintf(d.button1, sizeof d.button1, "OK");
            d.textPresent[kDialogSlotButton1] = 1;
            d.alpha = 200;
        }
        for (auto [index, text] : {std::pair{17, c.week}, std::pair{44, c.slots}}) {
            // Printed through %s so that the conversions in the text are copied and not carried
            // out.
            std::snprintf(defs[index].heading, sizeof defs[index].heading, "%s", text);
            std::snprintf(defs[index].shownHeading, sizeof defs[index].shownHeading, "%s", text);
        }
        // An empty heading is marked as absent as well, which is the case where no text may be
        // shown at all.
        defs[17].textPresent[kDialogSlotHeading] = c.week[0] != 0;
        defs[44].textPresent[kDialogSlotHeading] = c.slots[0] != 0;
        // Put in place before the board is entered, since the heading is filled in when the dialog
        // opens.
        ASSERT_EQ(Dialog_InitFromBytes(bytes.data(), uint32_t(bytes.size())), 1);

        EnterBoard();
        ASSERT_EQ(Dialog_GetTopIndex(), 17);
        // A dialog without a heading may give null, which a std::string cannot be made from.
        EXPECT_EQ(std::string(ShownHeading() ? ShownHeading() : ""), c.shownWeek);
        Dialog_CloseAll();

        for (int team : {kHome, kAway})
            for (RosterSlotEntry& e : Recruit_GetSchool(team)->roster)
                e.vacancy = 0;
        // One slot of the second user's team, which gives the 1 in the expected text.
        Recruit_GetSchool(kAway)->roster[0].vacancy = 1;
        EXPECT_EQ(ShRecruitBoard_CheckRosterSlots(), 0);
        ASSERT_EQ(Dialog_GetTopIndex(), 44);
        EXPECT_EQ(std::string(ShownHeading() ? ShownHeading() : ""), c.shownSlots);
        Dialog_CloseAll();
    }
}

TEST_F(RecruitBoard, WithoutItsGridTheBoardStillRunsAndSelectsNobody)
{
    ShellLayer* layer = Shell_FindLayer(&g_ShRecruitBoardScreen, "grid1");
    ASSERT_NE(layer, nullptr);
    ShellGrid* kept = layer->grid;
    // Taken out of the screen's shared definition before entry, so that setting up the board
    // already runs without it.
    layer->grid = nullptr;
    EnterBoard();
    AnswerDialogs();
    EXPECT_EQ(ShRecruitBoard_GetSelected(), nullptr);
    EXPECT_EQ(ShRecruitBoard_SelectNext(), nullptr);
    EXPECT_EQ(ShRecruitBoard_SelectPrevious(), nullptr);
    // The pending column normally moves the grid's cursor; here the draw has none to move.
    ShRecruitBoard_SetPendingColumn(3);
    Shell_Draw(g_Shell);
    Press(kPadRight);
    Press(kMenuPadR1);
    Press(kMenuPadCross);
    Settle();
    EXPECT_EQ(Top(), SCREEN_RECRUIT_BOARD) << "no card without a grid";
    // CIRCLE needs no selected row, so it still works.
    Press(kMenuPadCircle);
    Settle();
    EXPECT_EQ(Top(), SCREEN_RECRUITING);
    // The definition outlives this test, so the grid goes back. Only EXPECTs stand between its
    // removal and this line, so a failed check cannot skip it.
    layer->grid = kept;
}

} // namespace
