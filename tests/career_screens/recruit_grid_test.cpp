// The recruiting screens' shared vocabulary: the columns' sort keys and
// filter bits as the grids hand them to the prospect filter, and the status
// colours and letters by list mode, on a class generated over the default
// data set.
#include <gtest/gtest.h>

#include <string>

#include "Game/ai/Legacy/Recruit.h"
#include "Game/career_screens/RecruitScreens.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellWidgetTypes.h"
#include "legacy/recruit_class_fixture.h"

namespace {

// The user's team; the status test takes the number after it, 13, as another school.
constexpr int kUserTeam = 12;
// Below the scouting lists' limit of 144 rows, so the whole class is expected in that mode too.
constexpr int kClassSize = 120;

// Sets up one user, a generated class and a bare grid carrying the recruit list's options, so the
// filter, sort and status functions can be tested without opening a screen.
class RecruitGridTest : public RecruitClassTest {
protected:
    void SetUp() override
    {
        RecruitClassTest::SetUp();
        FrontEnd_SetUserCount(1);
        FrontEnd_SetUserTeam(0, kUserTeam);
        FrontEnd_SetCurrentUser(0);
        RecruitScreens_Reset();
        RecruitScreens_SetListMode(kRecruitListModeRecruits);
        Recruit_InitSeason();
        Recruit_GenerateProspects(kClassSize, 0, 0.95f);
        // The class can be listed once the search reports 100 percent; 0 begins it and 1 carries
        // it on.
        for (int pct = Recruit_SearchStep(0); pct < 100; pct = Recruit_SearchStep(1)) {
        }
        ShellGrid_Init(&grid_);
        ShellGrid_SetNumColumns(&grid_, kRecruitGridColumns);
        ShellGrid_SetColumnOptions(&grid_, 1, kRecruitListStatusOptions);
        ShellGrid_SetColumnOptions(&grid_, 2, kRecruitPositionOptions);
        ShellGrid_SetColumnOptions(&grid_, 3, kRecruitCaliberOptions);
        ShellGrid_SetColumnOptions(&grid_, 4, kRecruitRegionOptions);
        ShellGrid_SetColumnOptions(&grid_, 5, kRecruitInterestOptions);
        // In this column option 0 is a state, AL, and "All" comes last, so it has to be selected
        // explicitly or the filter would keep a single state.
        ShellGrid_SetColumnOption(&grid_, 4, kRecruitRegionAll);
        // The selected state is global, so it is set here and again in TearDown.
        Recruit_SetSelectedState(kRecruitRegionAll);
    }
    void TearDown() override
    {
        Recruit_SetSelectedState(kRecruitRegionAll);
        RecruitScreens_SetListMode(kRecruitListModeRecruits);
        FrontEnd_SetUserCount(0);
        RecruitClassTest::TearDown();
    }
    // Takes the class in its stored order, unlike Recruit_GetListedProspect, which follows the
    // current filter and sort.
    static Prospect* At(int i) { return &g_RecruitClass.prospects[i]; }
    static std::string Flag(const Prospect* p, int mode, uint32_t* colour)
    {
        // The "?" would come through if GetFlag reported a flag without writing its letter.
        char letter[12] = "?";
        if (!RecruitScreens_GetFlag(p, mode, colour, letter, sizeof letter))
            return "";
        return letter;
    }
    ShellGrid grid_{};
};

TEST_F(RecruitGridTest, TheOptionListsMatchTheirBitsAndTheRegionAllIsTheLastOption)
{
    const struct {
        const char* const* options;
        int count;
    } lists[] = {
        {kRecruitListStatusOptions, 6}, {kRecruitBoardStatusOptions, 4}, {kRecruitPositionOptions, 8},
        {kRecruitCaliberOptions, 7},    {kRecruitRegionOptions, 52},     {kRecruitInterestOptions, 7},
    };
    for (const auto& l : lists) {
        int n = 0;
        // The lists carry no length: a null pointer ends each, and the count includes the "All"
        // entry.
        while (l.options[n])
            ++n;
        EXPECT_EQ(n, l.count) << l.options[0];
    }
    EXPECT_STREQ(kRecruitRegionOptions[0], "AL");
    EXPECT_STREQ(kRecruitRegionOptions[kRecruitRegionAll], "All");
    // The bits don't follow the order of the options: "All" is the last option, yet its bit lies
    // just below that of the first state.
    EXPECT_EQ(kRecruitRegionBits[kRecruitRegionAll], 0x20000u);
    EXPECT_EQ(kRecruitRegionBits[0], 0x40000u);
    EXPECT_EQ(kRecruitBoardStatusBits[2], 0x40u) << "Ready To Commit";
    int width = 0;
    for (const ShellGridColumnDef& c : kRecruitListColumns)
        width += c.width;
    // The widths add up to 512.
    EXPECT_EQ(width, 37 + 104 + 36 + 92 + 39 + 39 + 165);
}

TEST_F(RecruitGridTest, TheFilterTakesEveryColumnsSelectedOptionAndSetsTheRowCount)
{
    // All of everything: the whole class.
    EXPECT_EQ(RecruitScreens_ApplyFilter(&grid_, kRecruitListColumns, kRecruitGridColumns), kClassSize);
    EXPECT_EQ(ShellGrid_GetNumRows(&grid_), kClassSize);

    // Centres only: every listed prospect plays position 4.
    ShellGrid_SetColumnOption(&grid_, 2, 2);
    // The option's index is not the position's number: option 2 stands for position 4.
    const int centres = RecruitScreens_ApplyFilter(&grid_, kRecruitListColumns, kRecruitGridColumns);
    // Counted from the class itself, so the filter's result is compared with something it didn't
    // produce.
    int expected = 0;
    for (int i = 0; i < kClassSize; ++i)
        expected += At(i)->position == 4;
    EXPECT_EQ(centres, expected);
    for (int r = 0; r < centres; ++r)
        EXPECT_EQ(Recruit_GetListedProspect(r)->position, 4);

    // Top 100 among them, then "Committed" (to the user team: nobody yet).
    ShellGrid_SetColumnOption(&grid_, 3, 1);
    // Selections stay on the grid, so each step narrows the one before: centres first, then the
    // top 100 among them.
    const int top = RecruitScreens_ApplyFilter(&grid_, kRecruitListColumns, kRecruitGridColumns);
    EXPECT_LE(top, centres);
    for (int r = 0; r < top; ++r)
        EXPECT_LT(Recruit_GetListedProspect(r)->rank, 100);
    ShellGrid_SetColumnOption(&grid_, 1, 5);
    EXPECT_EQ(RecruitScreens_ApplyFilter(&grid_, kRecruitListColumns, kRecruitGridColumns), 0);

    // Fewer columns: only those columns' options count.
    EXPECT_EQ(RecruitScreens_ApplyFilter(&grid_, kRecruitListColumns, 1), kClassSize);
    // The scouting lists stop at 144 rows whatever the class holds.
    RecruitScreens_SetListMode(kRecruitListModeScouting);
    EXPECT_EQ(RecruitScreens_ApplyFilter(&grid_, kRecruitListColumns, 1), kClassSize);
    // Without a grid there are no selections to read, and the result is no rows.
    EXPECT_EQ(RecruitScreens_ApplyFilter(nullptr, kRecruitListColumns, 7), 0);
}

TEST_F(RecruitGridTest, TheRegionStateFollowsTheRegionColumnAndOnlySortableColumnsSort)
{
    // The option's index is also the state's number, so the first option selects state 0.
    ShellGrid_SetColumnOption(&grid_, 4, 0);
    RecruitScreens_SetRegionState(&grid_, kRecruitRegionColumn);
    EXPECT_EQ(Recruit_GetSelectedState(), 0) << "AL";
    ShellGrid_SetColumnOption(&grid_, 4, kRecruitRegionAll);
    RecruitScreens_SetRegionState(&grid_, kRecruitRegionColumn);
    EXPECT_EQ(Recruit_GetSelectedState(), kRecruitRegionAll);

    // The caliber column sorts by caliber; the players' column leaves the order.
    RecruitScreens_SortByColumn(&grid_, kRecruitListColumns, 3, kRecruitGridColumns);
    // The rows are read back after the filter has run again on the newly sorted class.
    RecruitScreens_ApplyFilter(&grid_, kRecruitListColumns, kRecruitGridColumns);
    const Prospect* first = Recruit_GetListedProspect(0);
    ASSERT_NE(first, nullptr);
    for (int r = 1; r < kClassSize; ++r)
        EXPECT_GE(first->caliber, Recruit_GetListedProspect(r)->caliber);
    // Keeps the order by pointer, so that even two prospects of equal caliber changing places
    // would be noticed.
    Prospect* before[kClassSize];
    for (int r = 0; r < kClassSize; ++r)
        before[r] = Recruit_GetListedProspect(r);
    RecruitScreens_SortByColumn(&grid_, kRecruitListColumns, 1, kRecruitGridColumns);
    RecruitScreens_ApplyFilter(&grid_, kRecruitListColumns, kRecruitGridColumns);
    for (int r = 0; r < kClassSize; ++r)
        EXPECT_EQ(Recruit_GetListedProspect(r), before[r]) << r;
}

TEST_F(RecruitGridTest, StatusColoursAndLettersFollowEachListModesOrder)
{
    Prospect* ours = At(0);
    Prospect* elsewhere = At(1);
    Prospect* ready = At(2);
    Prospect* scouted = At(3);
    Prospect* plain = At(4);
    // Each prospect gets one status by a direct write, except that the first is committed, scouted
    // and contacted at once, to show which mark wins in each mode.
    ours->committedSchool = kUserTeam;
    elsewhere->committedSchool = kUserTeam + 1;
    ready->pendingSchool = kUserTeam;
    Recruit_SetScouted(0, scouted);
    Recruit_SetScouted(0, ours);
    // A result above 0 means the points were taken; without them the checks on spent points would
    // prove nothing.
    ASSERT_GT(Recruit_UserContact(ours, 10), 0);
    ASSERT_GT(Recruit_UserContact(ready, 5), 0);

    uint32_t c = 0;
    // The recruit list: committed first, then this week's points before readiness.
    EXPECT_EQ(Flag(ours, kRecruitListModeRecruits, &c), "R");
    EXPECT_EQ(c, kRecruitColourCommittedToUser) << "whatever points were spent";
    EXPECT_EQ(Flag(elsewhere, kRecruitListModeRecruits, &c), "R");
    EXPECT_EQ(c, kRecruitColourCommittedElsewhere);
    EXPECT_EQ(Flag(ready, kRecruitListModeRecruits, &c), "5");
    EXPECT_EQ(c, kRecruitColourSpentPoints);
    EXPECT_EQ(Flag(scouted, kRecruitListModeRecruits, &c), "S");
    EXPECT_EQ(c, kRecruitColourScouted);
    EXPECT_EQ(Flag(plain, kRecruitListModeRecruits, &c), "");
    // The board: readiness before points.
    EXPECT_EQ(Flag(ready, kRecruitListModeBoard, &c), "C");
    EXPECT_EQ(c, kRecruitColourReadyToCommit);
    // Scouting: only the scout's mark.
    EXPECT_EQ(Flag(ours, kRecruitListModeScouting, &c), "S");
    EXPECT_EQ(Flag(elsewhere, kRecruitListModeScouting, &c), "");
    EXPECT_EQ(Flag(nullptr, kRecruitListModeRecruits, &c), "");

    // Row colours rank readiness above points, as the board does: the third prospect has 5 points
    // spent and still gets the ready colour.
    const struct {
        const Prospect* p;
        uint32_t colour;
    } rows[] = {
        {ours, kRecruitColourCommittedToUser},     {ready, kRecruitColourReadyToCommit},
        {elsewhere, kRecruitColourCommittedElsewhere}, {scouted, kRecruitColourScouted},
        {plain, kRecruitColourDefault},            {nullptr, kRecruitColourDefault},
    };
    // The last prospect has no status yet, so this loop has to run before points are spent on it
    // below.
    for (const auto& r : rows)
        EXPECT_EQ(RecruitScreens_GetRowColor(Recruit_GetStatusFlags(r.p), r.p), r.colour) << (r.p ? r.p->index : -1);
    // A row with points spent and nothing stronger.
    ASSERT_GT(Recruit_UserContact(plain, 5), 0);
    EXPECT_EQ(RecruitScreens_GetRowColor(Recruit_GetStatusFlags(plain), plain), kRecruitColourSpentPoints);
    EXPECT_EQ(RecruitScreens_GetScoutedColor(scouted), kRecruitColourScouted);
    // Only the scout's mark counts here: this prospect has points by now and still keeps the
    // default colour.
    EXPECT_EQ(RecruitScreens_GetScoutedColor(plain), kRecruitColourDefault);
    EXPECT_EQ(RecruitScreens_GetScoutedColor(nullptr), kRecruitColourDefault);
}

} // namespace
