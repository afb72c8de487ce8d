// The recruit list (100) and the scouting list (99) on a generated class:
// their grids and filters, the one-shot settings other screens leave them,
// the sorting the pad asks for, and where their buttons lead.
#include <cstring>
#include <string>
#include <vector>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/LegacyTypes.h"
#include "Game/ai/Legacy/Recruit.h"
#include "Game/career_screens/RecruitScreens.h"
#include "Game/core/zkrandom.h"
#include "Game/data/NameGen.h"
#include "Game/shell/Dialog.h"
#include "career_screens/career_screens_fixture.h"

namespace {

using loaded_game::kHome;

// Pad masks with one bit per button: bit 0 gives 1 and bit 7 gives 128. They go to Press in the
// same way as the kMenuPad masks.
constexpr uint32_t kPadSelect = 1u << 0;
constexpr uint32_t kPadLeft = 1u << 7;
// SetUp generates exactly this many prospects, and both lists are expected to show that many rows
// unfiltered. At and CountNear rely on it as the upper bound for their indices.
constexpr int kClassSize = kRecruitProspectCount;
// A school index that must differ from kHome: a prospect committed here counts as recruited but
// not as committed to the user's team.
constexpr int kElsewhere = 40;

// Fixture that gives each test its own generated class and helpers to compare what a list shows
// with the prospects themselves. The helpers are static because they work on the global shell,
// grids and class, not on fixture members.
class RecruitLists : public CareerScreens {
protected:
    // The order matters: name tables are allocated before the name file is read, and the buffers
    // and season are set up before prospects are generated. A failed ASSERT here leaves SetUp
    // early, and googletest then skips the test body but still runs TearDown.
    void SetUp() override
    {
        CareerScreens::SetUp();
        // Each test starts on a fresh heap: what an earlier one loaded is gone.
        g_RecruitCities = nullptr;
        g_RecruitStates = nullptr;
        Names_AllocTables();
        ASSERT_EQ(Names_ReadNameFile("NAMES.TXT"), 1);
        Recruit_AllocBuffers();
        Recruit_InitSeason();
        // Names and the rest draw on separate generators, so both get a fixed seed. The tests need
        // a repeatable class: some assert that its order by state is not already an order by
        // overall.
        ZkRandom_Seed(&g_NameGenRng, 77);
        ZkRandom_SeedGlobal(21);
        Recruit_GenerateProspects(kClassSize, 0, 0.95f);
        ASSERT_EQ(Recruit_GetProspectCount(), kClassSize);
        // The list mode is global and opening a list changes it, so a known value is set here
        // instead of the one left by the previous test.
        RecruitScreens_SetListMode(kRecruitListModeRecruits);
    }
    // Puts back the user count and the state filter, which tests change globally, then frees the
    // class and the location data before the base fixture goes down.
    void TearDown() override
    {
        FrontEnd_SetUserCount(1);
        Recruit_SetSelectedState(kRecruitAllStates);
        Recruit_FreeData();
        Recruit_FreeLocationData();
        CareerScreens::TearDown();
    }
    // Indexes the class in storage order, which is not the order of the rows on screen. The index
    // is not checked and must stay below the number of prospects generated.
    static Prospect* At(int i) { return &g_RecruitClass.prospects[i]; }
    static ShellGrid* ListGrid() { return Grid(&g_ShRecruitRatingsScreen, "grid1"); }
    static ShellGrid* ScoutGrid() { return Grid(&g_ShRecruitScoutingScreen, "grid1"); }
    // A missing grid gives -1, which keeps it apart from a grid with 0 rows. Loops that run while
    // r is below this count do nothing in either case.
    static int Rows(ShellGrid* grid) { return grid ? ShellGrid_GetNumRows(grid) : -1; }
    // The listed prospects in order.
    static std::vector<const Prospect*> Listed(ShellGrid* grid)
    {
        std::vector<const Prospect*> out;
        // The row count comes from the grid while the prospects come from the recruit list, so the
        // two have to agree for this vector to be right. Pointers are stored, so comparing two
        // vectors compares the order of the same prospects.
        for (int r = 0; r < Rows(grid); ++r)
            out.push_back(Recruit_GetListedProspect(r));
        return out;
    }
    // Works out the region filter's rule independently: a prospect matches when the home state is
    // the chosen state or one of its neighbours.
    static bool NearState(const Prospect* p, int state)
    {
        // The neighbour array has no length and ends at 0xff. A null array skips the loop, which
        // leaves the plain comparison with the state itself below.
        for (const uint8_t* n = Recruit_GetNeighbourStates(state); n && *n != 0xff; ++n)
            if (*n == p->homeState)
                return true;
        return p->homeState == state;
    }
    // Counts over the class rather than the list, so it gives an expected row count that does not
    // depend on the filter under test.
    static int CountNear(int state)
    {
        int n = 0;
        for (int i = 0; i < kClassSize; ++i)
            n += NearState(At(i), state);
        return n;
    }
    // Checks neighbouring pairs only, which is enough for a whole order. Equal prospects pass in
    // either order, and a list of none or one counts as sorted.
    static bool ByState(const std::vector<const Prospect*>& list)
    {
        for (size_t i = 1; i < list.size(); ++i)
            if (Recruit_CompareByState(list[i - 1], list[i]) > 0)
                return false;
        return true;
    }
    // Highest overall first: 90, 85, 85, 70 passes, while 85, 90 fails. Since ties pass, this does
    // not pin down the order among equals.
    static bool ByOverall(const std::vector<const Prospect*>& list)
    {
        for (size_t i = 1; i < list.size(); ++i)
            if (list[i - 1]->overall < list[i]->overall)
                return false;
        return true;
    }
    // Another screen over the list, then back: the list becomes top again.
    static void CoverAndReturn()
    {
        // The lists take up their pending settings when they become the top screen again, so a
        // test sets those first and then calls this.
        Shell_GotoScreenNow(g_Shell, SCREEN_RECRUIT_CARD);
        Shell_BackNow(g_Shell);
    }
    // The screen under the top one.
    static int Below()
    {
        const ShellStack* stack = ShellStack_GetCurrentStack(&g_Shell->stacks);
        // The stack's top is an index, so a screen underneath exists from top 1 upward. With a
        // single screen or no stack the result is -1.
        const ShellScreen* s = stack && stack->top >= 1 ? stack->screens[stack->top - 1] : nullptr;
        return s ? s->id : -1;
    }
    // One frame with the stick pushed and one with it centred again. Without the second, the stick
    // would still be held when the next call begins.
    static void RightStickRight()
    {
        Input_SetLocalAnalog(0, 0, 1.0f);
        Pad(0);
        Input_SetLocalAnalog(0, 0, 0.0f);
        Pad(0);
    }
    // Gives the second user a team of their own, then makes user 0 current so that the lists are
    // still seen from the first user's side.
    static void TwoUsers()
    {
        FrontEnd_SetUserCount(2);
        FrontEnd_SetUserTeam(1, loaded_game::kAway);
        FrontEnd_SetCurrentUser(0);
    }
    // Turns a cell into a string for comparison. A refused cell becomes "-", and then the caller's
    // colour is left as it was. A cell whose own text is "-" looks the same from here.
    static std::string ListCell(const Prospect* p, int column, uint32_t* colour = nullptr)
    {
        char text[96];
        uint32_t c = 0;
        if (!ShRecruitList_FormatCell(text, sizeof text, &c, p, column))
            return "-";
        if (colour)
            *colour = c;
        return text;
    }
    static std::string ShortName(int team) { return static_cast<const char*>(Roster_GetTeam(team)->shortName); }
};

// ---------------------------------------------------------------------------
// The recruit list

TEST_F(RecruitLists, TheRecruitListOpensOnTheWholeClass)
{
    // Cleared first so that the 1 expected further down can only come from opening the list.
    FrontEnd_SetRecruitListShown(0);
    Open(SCREEN_RECRUIT_RATINGS);
    ASSERT_EQ(Top(), SCREEN_RECRUIT_RATINGS);
    ShellGrid* grid = ListGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Rows(grid), kClassSize);
    EXPECT_EQ(ShellGrid_GetNumColumns(grid), kRecruitGridColumns);
    EXPECT_EQ(ShellGrid_GetColumnOption(grid, kRecruitRegionColumn), kRecruitRegionAll);
    EXPECT_EQ(Recruit_GetSelectedState(), kRecruitAllStates);
    EXPECT_EQ(RecruitScreens_GetListMode(), kRecruitListModeRecruits);
    EXPECT_EQ(FrontEnd_GetRecruitListShown(), 1);
    EXPECT_EQ(FrontEnd_IsUserSwitchLocked(), 0);
    ASSERT_NE(ShRecruitList_GetSelected(), nullptr);
    // The cursor starts on row 0, and the selected prospect is the very object that the list holds
    // for that row, compared by pointer.
    EXPECT_EQ(ShRecruitList_GetSelected(), Recruit_GetListedProspect(0));

    // Stepping moves the cursor one row and does not wrap at the top.
    EXPECT_EQ(ShRecruitList_SelectPrevious(), Recruit_GetListedProspect(0));
    EXPECT_EQ(ShRecruitList_SelectNext(), Recruit_GetListedProspect(1));
    EXPECT_EQ(ShRecruitList_GetSelected(), Recruit_GetListedProspect(1));
    EXPECT_EQ(ShRecruitList_SelectPrevious(), Recruit_GetListedProspect(0));
}

TEST_F(RecruitLists, TheRecruitListShowsAClassLargerThanTheScoutingList)
{
    // The offseason's class is larger than the season's 144, and the
    // scouting list's mode is still set when the recruit list first opens.
    constexpr int kLarge = 300;
    // The class made in SetUp has to be released and the season started again before a larger one
    // is generated. The name tables from SetUp remain in use.
    Recruit_FreeData();
    Recruit_InitSeason();
    Recruit_GenerateProspects(kLarge, 0, 0.95f);
    ASSERT_EQ(Recruit_GetProspectCount(), kLarge);
    RecruitScreens_SetListMode(kRecruitListModeScouting);
    Open(SCREEN_RECRUIT_RATINGS);
    EXPECT_EQ(Rows(ListGrid()), kLarge);
    EXPECT_NE(Recruit_GetListedProspect(kLarge - 1), nullptr) << "every row has its prospect";
    // SetRegion returns the number of rows it leaves, so this checks that a refilter also reaches
    // all 300 and does not fall back to the smaller class size.
    EXPECT_EQ(ShRecruitList_SetRegion(kRecruitRegionAll), kLarge);
}

TEST_F(RecruitLists, APendingRegionAndColumnFilterTheListOnItsReturn)
{
    Open(SCREEN_RECRUIT_RATINGS);
    // Taking the state from a prospect of the class guarantees that the filter has at least one
    // match, whatever the seeds produce.
    const int state = At(17)->homeState;
    ShRecruitList_SetPendingRegion(state);
    ShRecruitList_SetPendingColumn(kRecruitRegionColumn);
    CoverAndReturn();
    ShellGrid* grid = ListGrid();
    EXPECT_EQ(ShellGrid_GetCurrentColumn(grid), kRecruitRegionColumn);
    EXPECT_EQ(ShellGrid_GetCurrentRow(grid), 0);
    EXPECT_EQ(ShellGrid_GetColumnOption(grid, kRecruitRegionColumn), state);
    EXPECT_EQ(Recruit_GetSelectedState(), state);
    const auto listed = Listed(grid);
    // The filter covers the neighbouring states too, so the expected count comes from CountNear
    // and not from a count of the one state.
    EXPECT_EQ(int(listed.size()), CountNear(state));
    for (const Prospect* p : listed)
        EXPECT_TRUE(NearState(p, state)) << p->homeStateCode;
    EXPECT_TRUE(ByState(listed)) << "sorted by region";
    EXPECT_EQ(ShRecruitList_GetSelected(), listed.front());

    // The settings were one-shot: the next return keeps the cursor.
    ShellGrid_SetCurrentColumn(grid, 0);
    // A pending column still in force would move the cursor back to the region column here, so
    // staying on column 0 shows that it was used up.
    CoverAndReturn();
    EXPECT_EQ(ShellGrid_GetCurrentColumn(grid), 0);
    // Using up the pending region does not lift the filter it set: the rows stay the same until
    // the region is changed.
    EXPECT_EQ(Rows(grid), int(listed.size()));

    // Back to every state with the region operation.
    EXPECT_EQ(ShRecruitList_SetRegion(kRecruitRegionAll), kClassSize);
    EXPECT_EQ(Rows(grid), kClassSize);
}

TEST_F(RecruitLists, TheStatusOptionsListTheirProspects)
{
    // Two committed to the user's team, three elsewhere.
    for (int i : {3, 9})
        At(i)->committedSchool = int16_t(kHome);
    for (int i : {4, 5, 6})
        At(i)->committedSchool = int16_t(kElsewhere);
    // Prospect 20 is not one of the five committed, so the scouted count of 1 is separate from the
    // commitment counts.
    Recruit_SetScouted(0, At(20));
    // One status option with the number of rows it must leave. The text is printed on failure to
    // name the option.
    struct Case {
        int option;
        int rows;
        const char* what;
    };
    // The counts follow from the setup above: 2 at home plus 3 elsewhere make 5 recruited, which
    // leaves kClassSize - 5 available. Option 1, "Targets", is not in this table and appears after
    // the reset below.
    const Case cases[] = {
        {5, 2, "Committed: to the user's team only"},
        {3, 5, "Recruited: committed anywhere"},
        {2, kClassSize - 5, "Available: uncommitted"},
        {4, 1, "Scouted"},
        {0, kClassSize, "All"},
    };
    Open(SCREEN_RECRUIT_RATINGS);
    // The list is not reopened between cases, so each option has to replace the previous filter.
    // Narrowing the previous result would fail at once, since the 2 rows of the first case could
    // not become 5.
    for (const Case& c : cases) {
        ShRecruitList_SetPendingStatus(c.option);
        ShRecruitList_SetPendingColumn(kRecruitStatusColumn);
        CoverAndReturn();
        EXPECT_EQ(ShellGrid_GetColumnOption(ListGrid(), kRecruitStatusColumn), c.option) << c.what;
        EXPECT_EQ(Rows(ListGrid()), c.rows) << c.what;
    }
    // The loop ended on "All", so the committed filter is set again to check who is listed and not
    // just how many.
    ShRecruitList_SetPendingStatus(5);
    ShRecruitList_SetPendingColumn(kRecruitStatusColumn);
    CoverAndReturn();
    for (const Prospect* p : Listed(ListGrid()))
        EXPECT_EQ(p->committedSchool, kHome);

    // The board's reset: "Targets" and every other filter back to its first option.
    ShRecruitList_ResetOptions();
    // The status column resets to option 1, unlike the columns checked next, which go back to 0.
    EXPECT_EQ(ShellGrid_GetColumnOption(ListGrid(), kRecruitStatusColumn), 1);
    for (int column = 2; column <= 5; ++column)
        EXPECT_EQ(ShellGrid_GetColumnOption(ListGrid(), column), 0) << column;
}

TEST_F(RecruitLists, LeftAndRightSortOnlyOnColumnsWithASortKey)
{
    Open(SCREEN_RECRUIT_RATINGS);
    ShellGrid* grid = ListGrid();
    // By region first, so that a sort by overall shows.
    ShRecruitList_SetPendingColumn(kRecruitRegionColumn);
    CoverAndReturn();
    // A copy of the order, kept to tell whether a later move has sorted the list again.
    const auto byState = Listed(grid);
    ASSERT_TRUE(ByState(byState));
    // Without this the check after CALIBER would prove nothing, because a list already in order of
    // overall would pass with no sort at all.
    ASSERT_FALSE(ByOverall(byState));

    // Setting the column directly moves the cursor without sorting. The sort under test belongs to
    // the pad moves that follow.
    ShellGrid_SetCurrentColumn(grid, 1);
    Press(kPadRight);
    ASSERT_EQ(ShellGrid_GetCurrentColumn(grid), 2);
    EXPECT_EQ(Listed(grid), byState) << "POS has no sort key";

    Press(kPadRight);
    ASSERT_EQ(ShellGrid_GetCurrentColumn(grid), 3);
    EXPECT_TRUE(ByOverall(Listed(grid))) << "CALIBER sorts by overall";
    // Sorting must reorder the rows without dropping or repeating the count.
    EXPECT_EQ(Rows(grid), kClassSize);

    Press(kPadRight);
    ASSERT_EQ(ShellGrid_GetCurrentColumn(grid), kRecruitRegionColumn);
    EXPECT_TRUE(ByState(Listed(grid))) << "REG sorts by state";

    // Two steps left go from column 4 over 3 to 2. Landing on 3 sorts by overall, and 2 has no
    // key, so that order is still there at the end.
    Press(kPadLeft);
    Press(kPadLeft);
    ASSERT_EQ(ShellGrid_GetCurrentColumn(grid), 2);
    EXPECT_TRUE(ByOverall(Listed(grid))) << "passing CALIBER sorted again, POS kept it";
}

TEST_F(RecruitLists, L1AndR1RefilterTheCurrentOptionColumn)
{
    for (int i : {3, 9})
        At(i)->committedSchool = int16_t(kHome);
    Open(SCREEN_RECRUIT_RATINGS);
    ShellGrid* grid = ListGrid();
    ShellGrid_SetCurrentColumn(grid, kRecruitStatusColumn);
    Press(kMenuPadL1);   // "All" steps back to the last option, "Committed"
    EXPECT_EQ(ShellGrid_GetColumnOption(grid, kRecruitStatusColumn), 5);
    // Only the two prospects committed to the user's team at the start of the test remain.
    EXPECT_EQ(Rows(grid), 2);
    // R1 steps forward from the last option, 5, and wraps to 0, undoing the L1 step and its
    // filter.
    Press(kMenuPadR1);
    EXPECT_EQ(ShellGrid_GetColumnOption(grid, kRecruitStatusColumn), 0);
    EXPECT_EQ(Rows(grid), kClassSize);
}

TEST_F(RecruitLists, TheRecruitListsButtonsLeadOn)
{
    Open(SCREEN_RECRUIT_RATINGS);
    Press(kMenuPadCross);
    // Going to the card is not immediate, so the top screen is read only after the change has
    // settled. SELECT below is checked without this wait because it swaps at once.
    Settle();
    EXPECT_EQ(Top(), SCREEN_RECRUIT_CARD) << "CROSS opens the card";

    Open(SCREEN_RECRUIT_RATINGS);
    // Opening the list has already set this flag, so it is cleared before the press. Otherwise the
    // 1 expected below would be left over from the opening.
    FrontEnd_SetRecruitListShown(0);
    Press(kMenuPadCircle);
    Settle();
    EXPECT_EQ(Top(), SCREEN_RECRUITING) << "CIRCLE shows the roster";
    EXPECT_EQ(FrontEnd_GetRecruitListShown(), 1);

    Open(SCREEN_RECRUIT_RATINGS);
    Press(kMenuPadStart);
    Settle();
    EXPECT_EQ(Top(), SCREEN_RECRUIT_RATINGS) << "START asks in a dialog";
    EXPECT_EQ(Dialog_GetTopIndex(), 3) << "the advance-week choice";
    // The dialog is closed so that it does not stay up over the list for the SELECT press that
    // follows.
    Dialog_CloseAll();

    Open(SCREEN_RECRUIT_RATINGS);
    Press(kPadSelect);
    EXPECT_EQ(Top(), SCREEN_RECRUIT_BY_STATE) << "SELECT swaps for the map at once";
    // The map took the list's place in the stack, so the roster menu lies directly beneath it and
    // going back would not pass the list.
    EXPECT_EQ(Below(), SCREEN_ROSTER_RESET) << "the list is gone";

    Open(SCREEN_RECRUIT_RATINGS);
    Press(kMenuPadTriangle);
    Settle();
    EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
}

TEST_F(RecruitLists, CrossNeedsARow)
{
    Open(SCREEN_RECRUIT_RATINGS);
    ShRecruitList_SetPendingStatus(5);   // committed to the user: nobody yet
    ShRecruitList_SetPendingColumn(kRecruitStatusColumn);
    CoverAndReturn();
    ASSERT_EQ(Rows(ListGrid()), 0);
    // With no rows there is no prospect under the cursor, and stepping returns null as well
    // instead of a row outside the list.
    EXPECT_EQ(ShRecruitList_GetSelected(), nullptr);
    EXPECT_EQ(ShRecruitList_SelectNext(), nullptr);
    Press(kMenuPadCross);
    Settle();
    EXPECT_EQ(Top(), SCREEN_RECRUIT_RATINGS);
}

TEST_F(RecruitLists, TheCellsShowStatusInterestAndSchools)
{
    Prospect* open = At(0);
    // Standing 0 belongs to user 0, the one whose list is shown. This value appears in the
    // interest column as "72", and the caliber of 4 as four stars.
    open->standings[0] = 72;
    open->caliber = 4;
    open->schools[0].school = 11;
    open->schools[1].school = 12;
    open->schools[2].school = 13;
    Prospect* committed = At(1);
    committed->committedSchool = int16_t(kElsewhere);
    committed->schools[0].school = 200;   // stale entries: the committed school counts
    Prospect* ready = At(2);
    ready->standings[0] = 0;
    // The standing is 0 but a pending school is the user's own, so the interest cell must show
    // "99" and not the standing.
    ready->pendingSchool = int16_t(kHome);

    uint32_t colour = 0;
    // Ranks are stored from 0 and shown from 1, so rank 0 reads "1".
    EXPECT_EQ(ListCell(open, 0), std::to_string(open->rank + 1));
    EXPECT_EQ(ListCell(open, 3, &colour), "****");
    EXPECT_EQ(colour, kRecruitColourCaliber);
    // Exactly two characters are taken, so the comparison does not depend on the code ending in a
    // zero byte.
    EXPECT_EQ(ListCell(open, 4), std::string(open->homeStateCode, 2));
    EXPECT_EQ(ListCell(open, 5), "72");
    EXPECT_EQ(ListCell(open, 6), ShortName(11) + ", " + ShortName(12) + ", " + ShortName(13));
    EXPECT_EQ(ListCell(committed, 5), "-") << "no interest once committed";
    // One name only: the commitment replaces the list of schools, and the stale entry 200 must
    // never be looked up.
    EXPECT_EQ(ListCell(committed, 6, &colour), ShortName(kElsewhere));
    EXPECT_EQ(colour, kRecruitColourCommittedElsewhere);
    EXPECT_EQ(ListCell(ready, 5, &colour), "99") << "ready to commit to the user";
    EXPECT_EQ(colour, kRecruitColourReadyToCommit);
    EXPECT_EQ(ListCell(nullptr, 0), "-");
}

TEST_F(RecruitLists, TheInterestMeterCoversWhatIsMissing)
{
    Prospect* p = At(0);
    struct Case {
        int standing;
        int committed;
        int processing;
        int cover;
    };
    // The cover is the full size less the standing: 100 - 70 leaves 30. A standing of 130 would
    // give -30 and is held at 0. A commitment or running processing hides the whole meter,
    // whatever the standing.
    const Case cases[] = {
        {70, 0, 0, 30}, {0, 0, 0, 100}, {100, 0, 0, 0}, {130, 0, 0, 0},
        {70, 1, 0, 100}, {70, 0, 1, 100},
    };
    for (const Case& c : cases) {
        p->standings[0] = c.standing;
        // -1 means uncommitted. It is written in each case because the same prospect is used
        // throughout and the fifth case commits him.
        p->committedSchool = int16_t(c.committed ? kElsewhere : -1);
        EXPECT_EQ(ShRecruitList_GetMeterCover(p, 100, c.processing), c.cover)
            << c.standing << " " << c.committed << " " << c.processing;
    }
    EXPECT_EQ(ShRecruitList_GetMeterCover(nullptr, 80, 0), 80) << "nobody selected";
}

TEST_F(RecruitLists, AListWithoutItsGridHasNoRows)
{
    // The screen description is global and outlives the test, so the grid taken from its layer has
    // to be put back, or later tests would find the list without one.
    ShellLayer* layer = Shell_FindLayer(&g_ShRecruitRatingsScreen, "grid1");
    ASSERT_NE(layer, nullptr);
    ShellGrid* kept = layer->grid;
    layer->grid = nullptr;
    Open(SCREEN_RECRUIT_RATINGS);
    EXPECT_EQ(Top(), SCREEN_RECRUIT_RATINGS);
    EXPECT_EQ(ShRecruitList_GetSelected(), nullptr);
    EXPECT_EQ(ShRecruitList_SetRegion(3), 0);
    EXPECT_EQ(ShRecruitList_GetRowCount(), 0);
    // Both presses would act on the current row or column. With no grid neither may do anything,
    // so the list must still be on top.
    Press(kMenuPadCross);
    Press(kPadRight);
    Settle();
    EXPECT_EQ(Top(), SCREEN_RECRUIT_RATINGS);
    layer = Shell_FindLayer(&g_ShRecruitRatingsScreen, "grid1");
    layer->grid = kept;
    // The recruit list is left only after its grid is back in place, before the scouting list gets
    // the same treatment.
    Shell_GotoScreenNow(g_Shell, SCREEN_ROSTER_RESET);

    layer = Shell_FindLayer(&g_ShRecruitScoutingScreen, "grid1");
    ASSERT_NE(layer, nullptr);
    kept = layer->grid;
    layer->grid = nullptr;
    Open(SCREEN_RECRUIT_SCOUTING);
    EXPECT_EQ(ShRecruitScout_GetSelected(), nullptr);
    EXPECT_EQ(ShRecruitScout_SetRegion(3), 0);
    Press(kMenuPadCross);
    Settle();
    EXPECT_EQ(Top(), SCREEN_RECRUIT_SCOUTING);
    layer->grid = kept;
}

// Every layer the lists draw stands in their descriptions with its callback,
// and the grid and the text bar have their objects.
TEST_F(RecruitLists, EachListsLayersAreInItsDescription)
{
    const std::vector<const char*> card = {"playername",    "position",   "portrait",      "height",
                                           "weight",        "yrselg",     "recruitlogo",   "week",
                                           "hlogo",         "hteamlogobox", "interestmeter", "playerFlag",
                                           "playerFlagBlock", "teamcolor1", "teamcolor2",    "teamcolor3"};
    for (ShellScreen* screen : {&g_ShRecruitRatingsScreen, &g_ShRecruitScoutingScreen}) {
        SCOPED_TRACE(screen->id);
        Open(screen->id);
        ASSERT_EQ(Top(), screen->id);
        // A fresh copy for each screen, so that "subtitle", which is expected of the scouting list
        // alone, does not carry over to another pass.
        std::vector<const char*> drawn = card;
        if (screen == &g_ShRecruitScoutingScreen)
            drawn.push_back("subtitle");
        for (const char* name : drawn) {
            const ShellLayer* layer = Shell_FindLayer(screen, name);
            ASSERT_NE(layer, nullptr) << name;
            EXPECT_NE(layer->drawCallback, nullptr) << name;
        }
        const ShellLayer* grid = Shell_FindLayer(screen, "grid1");
        ASSERT_NE(grid, nullptr);
        EXPECT_NE(grid->grid, nullptr);
        const ShellLayer* bar = Shell_FindLayer(screen, "textbar");
        ASSERT_NE(bar, nullptr);
        EXPECT_NE(bar->textBar, nullptr);
        // A frame draws every layer with the class behind it.
        Pad(0);
        // Nothing is compared after this: the frame runs the callbacks with a real class loaded,
        // and the check is that drawing completes.
        Shell_Draw(g_Shell);
    }
}

// ---------------------------------------------------------------------------
// The scouting list

TEST_F(RecruitLists, TheScoutingListOpensOnTheClass)
{
    // A state filter left over from elsewhere. Opening the list must clear it, which the check for
    // kRecruitAllStates below relies on.
    Recruit_SetSelectedState(7);
    Open(SCREEN_RECRUIT_SCOUTING);
    ASSERT_EQ(Top(), SCREEN_RECRUIT_SCOUTING);
    ShellGrid* grid = ScoutGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Rows(grid), kRecruitProspectCount);
    EXPECT_EQ(ShellGrid_GetNumColumns(grid), kScoutColumnCount);
    EXPECT_EQ(Recruit_GetSelectedState(), kRecruitAllStates);
    EXPECT_EQ(RecruitScreens_GetListMode(), kRecruitListModeScouting);
    EXPECT_EQ(ShellGrid_GetColumnWidth(grid, 1), 150);
    EXPECT_EQ(ShellGrid_GetColumnOption(grid, kScoutRegionColumn), kRecruitRegionAll) << "as the state filter";
    EXPECT_EQ(ShRecruitScout_GetSelected(), Recruit_GetListedProspect(0));

    // PLAYERS filters on "Scouted".
    Recruit_SetScouted(0, At(30));
    Recruit_SetScouted(0, At(31));
    // The first argument is the user. This mark belongs to user 1, so the prospect is missing from
    // user 0's "Scouted" rows and has the default colour.
    Recruit_SetScouted(1, At(32));   // another user's
    ShellGrid_SetCurrentColumn(grid, 1);
    Press(kMenuPadR1);
    EXPECT_EQ(ShellGrid_GetColumnOption(grid, 1), 1);
    // Three prospects are marked, but only 30 and 31 by the current user.
    EXPECT_EQ(Rows(grid), 2);

    char text[64];
    uint32_t colour = 0;
    ASSERT_TRUE(ShRecruitScout_FormatCell(text, sizeof text, &colour, At(30), 0));
    EXPECT_EQ(std::string(text), std::to_string(At(30)->rank + 1));
    EXPECT_EQ(colour, kRecruitColourScouted);
    ASSERT_TRUE(ShRecruitScout_FormatCell(text, sizeof text, &colour, At(32), 3));
    EXPECT_EQ(std::string(text), std::string(At(32)->homeStateCode, 2));
    EXPECT_EQ(colour, kRecruitColourDefault) << "scouted by the other user only";
}

TEST_F(RecruitLists, ThePendingRegionAndColumnFilterTheScoutingList)
{
    Open(SCREEN_RECRUIT_SCOUTING);
    // As with the recruit list, the state comes from a prospect so that the filter cannot come up
    // empty.
    const int state = At(40)->homeState;
    ShRecruitScout_SetPendingRegion(state);
    ShRecruitScout_SetPendingColumn(kScoutRegionColumn);
    CoverAndReturn();
    ShellGrid* grid = ScoutGrid();
    EXPECT_EQ(ShellGrid_GetCurrentColumn(grid), kScoutRegionColumn);
    EXPECT_EQ(ShellGrid_GetColumnOption(grid, kScoutRegionColumn), state);
    EXPECT_EQ(Recruit_GetSelectedState(), state);
    const auto listed = Listed(grid);
    EXPECT_EQ(int(listed.size()), CountNear(state));
    EXPECT_TRUE(ByState(listed));

    // The all-star menu's entry: every state, PLAYERS current.
    ShRecruitScout_SetPendingRegion(kRecruitRegionAll);
    ShRecruitScout_SetPendingColumn(1);
    CoverAndReturn();
    EXPECT_EQ(ShellGrid_GetCurrentColumn(grid), 1);
    // The pending "all" lifts the state filter set earlier in this test, which brings the full
    // class back.
    EXPECT_EQ(Rows(grid), kRecruitProspectCount);
}

TEST_F(RecruitLists, TheRightStickResortsTheScoutingListOnlyWithTwoUsers)
{
    Open(SCREEN_RECRUIT_SCOUTING);
    ShellGrid* grid = ScoutGrid();
    ShRecruitScout_SetPendingColumn(kScoutRegionColumn);
    CoverAndReturn();
    const auto byState = Listed(grid);
    // Makes sure that the order by state differs from the order by overall, so that the last check
    // can only pass after a real sort.
    ASSERT_FALSE(ByOverall(byState));
    ShellGrid_SetCurrentColumn(grid, 0);   // RANK, without sorting

    RightStickRight();
    // The same push that sorts with two users must leave the order untouched with one. The cursor
    // stands on RANK both times, so the user count is what differs.
    EXPECT_EQ(Listed(grid), byState) << "one user";

    TwoUsers();
    RightStickRight();
    EXPECT_TRUE(ByOverall(Listed(grid))) << "two users: sorted by RANK";
}

TEST_F(RecruitLists, TheScoutingListsButtonsLeadOn)
{
    Open(SCREEN_RECRUIT_SCOUTING);
    // Opening the list has set the scouting mode. It is changed by hand so that finding it again
    // afterwards shows that CROSS sets it on the way to the card.
    RecruitScreens_SetListMode(kRecruitListModeRecruits);
    Press(kMenuPadCross);
    Settle();
    EXPECT_EQ(Top(), SCREEN_RECRUIT_CARD);
    EXPECT_EQ(RecruitScreens_GetListMode(), kRecruitListModeScouting) << "the card scouts";

    Open(SCREEN_RECRUIT_SCOUTING);
    Press(kPadSelect);
    EXPECT_EQ(Top(), SCREEN_RECRUIT_BY_STATE);
    // As on the recruit list, SELECT replaces the list, so the roster menu is next below the map.
    EXPECT_EQ(Below(), SCREEN_ROSTER_RESET);

    Open(SCREEN_RECRUIT_SCOUTING);
    Press(kMenuPadTriangle);
    Settle();
    EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
}

} // namespace
