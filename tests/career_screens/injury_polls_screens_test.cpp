// The injury report and the polls driven by the pad on the default data set:
// a team's injured players with the long-injury mark, the selection kept
// while paging teams and conferences, and the three rankings with the RPI
// withheld for the first ten weeks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/career_screens/ShPolls.h"
#include "Game/career_screens/ShSeasonInjuryReport.h"
#include "Game/core/zkrandom.h"
#include "Game/data/RosterRatings.h"
#include "Game/shell/ShellTextBar.h"
#include "career_screens/career_screens_fixture.h"

namespace {

constexpr int kHome = loaded_game::kHome;

// SetUp heals everyone, so the injured players in a test are just those it adds with Injure. Cell
// and Round then read the open screen, through its formatter and through R1 presses.
class InjuryReportScreen : public CareerScreens {
protected:
    void SetUp() override
    {
        CareerScreens::SetUp();
        // All the college player slots are cleared, not only the home team's, because the tests
        // page through other teams and other conferences too.
        for (int slot = 0; slot < kRosterCollegePlayerSlots; ++slot) {
            PlayerRecord* p = Save_GetSlotPlayer(slot);
            p->injuryType = 0;
            p->injuryDuration = 0;
        }
        conference = Roster_FindTeamById(kHome)->conference;
    }
    static void Injure(int team, int slot, int duration)
    {
        // A team's players fill twelve consecutive slots, so `slot` runs from 0 to 11 within the
        // team; 12 would already be the next team's first player.
        PlayerRecord* p = Save_GetSlotPlayer(team * 12 + slot);
        p->injuryType = 3;
        // The duration is stored in one byte, so values above 255 would wrap. The largest used
        // here, 151, fits.
        p->injuryDuration = uint8_t(duration);
    }
    static std::string Cell(int row, int column, uint32_t* colour = nullptr)
    {
        char text[64];
        uint32_t c = 0;
        const ShellGrid* grid = Grid(&g_ShInjuryReportScreen, "grid1");
        // "-" is this helper's own sign that the formatter drew nothing for the cell, not text
        // from the screen. In that case `colour` keeps the value of the call before, so a colour
        // check only means something after a cell with text.
        if (!ShSeasonInjuryReport_FormatCell(text, sizeof text, &c, row, column, grid ? grid->cellFont : nullptr, 400))
            return "-";
        if (colour)
            *colour = c;
        return text;
    }
    // The conference's teams in the order R1 visits them, from the shown one.
    static std::vector<int> Round()
    {
        std::vector<int> seen{ShSeasonInjuryReport_GetTeam()};
        // The loop normally ends when the first team shows again, which is not added twice. The
        // 400 presses are only a limit for paging that does not come round. After a full round the
        // screen stands on the team it started from.
        for (int i = 0; i < 400; ++i) {
            Press(kMenuPadR1);
            if (ShSeasonInjuryReport_GetTeam() == seen.front())
                break;
            seen.push_back(ShSeasonInjuryReport_GetTeam());
        }
        return seen;
    }
    int conference = 0;
};

TEST_F(InjuryReportScreen, ListsTheInjuredWithTheLongInjuryMark)
{
    // The three durations lie on both sides of the mark's limit: 151 is the shortest that gets it,
    // and 150 stays without. Slots 1, 3 and 5 become rows 0, 1 and 2, so the marked player is in
    // row 1.
    Injure(kHome, 1, 20);
    Injure(kHome, 3, 151);
    Injure(kHome, 5, 150);
    Open(SCREEN_INJURY_REPORT);
    ASSERT_EQ(Top(), SCREEN_INJURY_REPORT);
    EXPECT_EQ(ShSeasonInjuryReport_GetTeam(), kHome);
    EXPECT_EQ(ShSeasonInjuryReport_GetConference(), conference);
    ASSERT_EQ(ShSeasonInjuryReport_GetCount(), 3);
    EXPECT_EQ(ShSeasonInjuryReport_GetEntry(0), Save_GetSlotPlayer(kHome * 12 + 1)) << "in slot order";
    EXPECT_EQ(ShSeasonInjuryReport_GetEntry(2), Save_GetSlotPlayer(kHome * 12 + 5));
    EXPECT_EQ(ShSeasonInjuryReport_GetEntry(3), nullptr);
    ShellGrid* grid = Grid(&g_ShInjuryReportScreen, "grid1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(ShellGrid_GetNumRows(grid), 3);
    EXPECT_EQ(ShellGrid_GetNumColumns(grid), 4);

    uint32_t colour = 0;
    EXPECT_EQ(Cell(1, 0, &colour), "}") << "151 weeks' worth: marked";
    EXPECT_EQ(colour, 0x802000c0u);
    EXPECT_EQ(Cell(2, 0), "-") << "150: no mark";
    EXPECT_EQ(Cell(0, 0), "-");
    EXPECT_NE(Cell(0, 1, &colour), "-");
    EXPECT_EQ(colour, 0x80ffffffu);
    const char* pos = Player_GetPositionAbbrevNarrow(ShSeasonInjuryReport_GetEntry(0));
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(Cell(0, 2), pos);
    EXPECT_NE(Cell(0, 3), "-") << "the injury's short text";
    EXPECT_EQ(Cell(3, 1), "-") << "past the list";
    EXPECT_EQ(ShSeasonInjuryReport_GetShownPlayer(), ShSeasonInjuryReport_GetEntry(0));
    Press(kMenuPadTriangle);
    Settle();
    EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
}

TEST_F(InjuryReportScreen, ATeamWithoutInjuriesShowsOneRowAndAnEmptyPanel)
{
    Open(SCREEN_INJURY_REPORT);
    EXPECT_EQ(ShSeasonInjuryReport_GetCount(), 0);
    // The grid keeps one row although the count is 0, since the "No Injuries" line needs a row to
    // stand in.
    EXPECT_EQ(ShellGrid_GetNumRows(Grid(&g_ShInjuryReportScreen, "grid1")), 1);
    uint32_t colour = 0;
    EXPECT_EQ(Cell(0, 1, &colour), "No Injuries");
    EXPECT_EQ(colour, 0x80ffffffu);
    EXPECT_EQ(Cell(0, 0), "-");
    EXPECT_EQ(Cell(0, 2), "-");
    EXPECT_EQ(ShSeasonInjuryReport_GetShownPlayer(), nullptr);
    // Read instead of taken as 0, because the selection outlives the screen and may come from an
    // earlier visit.
    const int before = ShSeasonInjuryReport_GetSelected();
    Press(kMenuPadDown);
    EXPECT_EQ(ShSeasonInjuryReport_GetSelected(), before) << "nothing to step down to";
    Press(kMenuPadUp, 3);
    EXPECT_EQ(ShSeasonInjuryReport_GetSelected(), 0) << "never below 0";
}

TEST_F(InjuryReportScreen, TheSelectionSurvivesPagingToAShorterList)
{
    // The home team with five injured, the next team of its conference two.
    for (int slot : {0, 2, 4, 6, 8})
        Injure(kHome, slot, 30);
    Open(SCREEN_INJURY_REPORT);
    // Twelve presses up bring any selection left over from an earlier visit to 0, where it stops.
    // Six presses down would then reach 6, but five players end the list at index 4.
    Press(kMenuPadUp, 12);
    Press(kMenuPadDown, 6);
    ASSERT_EQ(ShSeasonInjuryReport_GetSelected(), 4) << "stopped on the fifth";
    EXPECT_EQ(ShSeasonInjuryReport_GetShownPlayer(), Save_GetSlotPlayer(kHome * 12 + 8));
    int next = ShSeasonInjuryReport_GetTeam();
    // Steps to the neighbouring team within the conference, to find the team R1 will show before
    // the button is pressed. Its players can then be injured in time for the screen to list them.
    FrontEnd_NextTeam(&next, conference);
    ASSERT_NE(next, kHome);
    Injure(next, 1, 30);
    Injure(next, 2, 30);
    Press(kMenuPadR1);
    ASSERT_EQ(ShSeasonInjuryReport_GetTeam(), next);
    EXPECT_EQ(ShSeasonInjuryReport_GetCount(), 2);
    // The selection is not pulled back to the shorter list: index 4 stays although only 0 and 1
    // exist, so no player is shown. Each press up takes off one, and the panel fills again at
    // index 1, the second injured player, in slot 2.
    EXPECT_EQ(ShSeasonInjuryReport_GetSelected(), 4);
    EXPECT_EQ(ShSeasonInjuryReport_GetShownPlayer(), nullptr) << "an empty panel";
    Press(kMenuPadUp);
    EXPECT_EQ(ShSeasonInjuryReport_GetSelected(), 3);
    Press(kMenuPadUp);
    EXPECT_EQ(ShSeasonInjuryReport_GetSelected(), 2);
    Press(kMenuPadUp);
    EXPECT_EQ(ShSeasonInjuryReport_GetSelected(), 1);
    EXPECT_EQ(ShSeasonInjuryReport_GetShownPlayer(), Save_GetSlotPlayer(next * 12 + 2));

    // Kept over leaving and entering again, which shows the user's team.
    Press(kMenuPadTriangle);
    Settle();
    Shell_GotoScreenNow(g_Shell, SCREEN_INJURY_REPORT);
    EXPECT_EQ(ShSeasonInjuryReport_GetTeam(), kHome);
    EXPECT_EQ(ShSeasonInjuryReport_GetSelected(), 1);
}

TEST_F(InjuryReportScreen, TeamsWrapInTheirConferenceAndL2R2ChangeConference)
{
    Open(SCREEN_INJURY_REPORT);
    const std::vector<int> round = Round();
    // With a single team in the conference the wrapping checks below would pass without proving
    // anything.
    ASSERT_GT(round.size(), 1u);
    std::set<int> members;
    // The expected teams are worked out from the roster itself: those of the conference that may
    // be selected. They are compared as sets, since the order of R1's visits is not laid down
    // here.
    for (int t = 0; t < Roster_GetTeamCount(); ++t)
        if (Roster_GetTeam(t)->conference == conference && Roster_IsTeamSelectable(t))
            members.insert(t);
    EXPECT_EQ(std::set<int>(round.begin(), round.end()), members) << "R1 visits the conference and wraps";
    EXPECT_EQ(ShSeasonInjuryReport_GetTeam(), round.front());
    Press(kMenuPadL1);
    EXPECT_EQ(ShSeasonInjuryReport_GetTeam(), round.back()) << "L1 from the first goes to the last";
    Press(kMenuPadR1);

    // L2: the previous conference with teams, at its last team.
    int previous = conference;
    // The call writes the conference it finds into `previous` and returns that conference's first
    // team. L2 lands on the last team instead, which is why one R1 press is needed to reach
    // `first`.
    const int first = FrontEnd_PrevConference(&previous);
    Press(kMenuPadL2);
    EXPECT_EQ(ShSeasonInjuryReport_GetConference(), previous);
    const int last = ShSeasonInjuryReport_GetTeam();
    EXPECT_EQ(Roster_GetTeam(last)->conference, previous);
    Press(kMenuPadR1);
    EXPECT_EQ(ShSeasonInjuryReport_GetTeam(), first) << "after the last comes the first";
    // R2: back to the user's conference, at its first team.
    int back = previous;
    // Going on from the previous conference must lead back to the one the test began in. R2 enters
    // it at its first team, unlike L2, which enters at the last.
    const int firstOfNext = FrontEnd_NextConference(&back);
    Press(kMenuPadR2);
    EXPECT_EQ(ShSeasonInjuryReport_GetConference(), conference);
    EXPECT_EQ(ShSeasonInjuryReport_GetTeam(), firstOfNext);
}

TEST_F(InjuryReportScreen, ItsColourFadesToTheShownTeamAndLeavingRestoresTheUsers)
{
    Open(SCREEN_INJURY_REPORT);
    // Page to a team of another colour.
    const uint32_t own = FrontEnd_GetTeamColorA(kHome, 255);
    // Stops at the first team whose colour differs from the home team's, after at most 40 presses.
    // Every eighth press is R2, so the search also leaves a conference whose teams share one
    // colour.
    for (int i = 0; i < 40 && FrontEnd_GetTeamColorA(ShSeasonInjuryReport_GetTeam(), 255) == own; ++i)
        Press(i % 8 == 7 ? kMenuPadR2 : kMenuPadR1);
    const int shown = ShSeasonInjuryReport_GetTeam();
    // If no other colour was found, the fade would have nowhere to go and the checks below would
    // hold without it.
    ASSERT_NE(FrontEnd_GetTeamColorA(shown, 255), own);
    // The colour changes over many frames, so the screen runs on for 320 before the final value is
    // compared.
    for (int i = 0; i < 320; ++i)
        Pad(0);
    EXPECT_EQ(Shell_GetScreenColor(&g_ShInjuryReportScreen), FrontEnd_GetTeamColorA(shown, 255));
    EXPECT_EQ(Shell_GetProfileColor(), FrontEnd_GetTeamColorA(shown, 255));
    EXPECT_EQ(Shell_GetBackgroundColor(), FrontEnd_GetTeamColorA(shown, 255));
    Press(kMenuPadTriangle);
    Settle();
    ASSERT_EQ(Top(), SCREEN_ROSTER_RESET);
    EXPECT_EQ(Shell_GetProfileColor(), FrontEnd_GetTeamColorA(kHome, 255));
    EXPECT_EQ(Shell_GetBackgroundColor(), FrontEnd_GetTeamColorA(kHome, 255));
}

// ---------------------------------------------------------------------------
// The polls

class PollsScreen : public CareerScreens {
protected:
    static void SetUpTestSuite()
    {
        // A static suite set-up in a derived fixture hides the base's, so the base's has to be
        // called here. The season buffers follow it and are allocated once for the suite.
        CareerScreens::SetUpTestSuite();
        Season_AllocBuffers();
    }
    void SetUp() override
    {
        CareerScreens::SetUp();
        // Seeded before the schedule is loaded, so that any random draw comes out the same in each
        // run.
        ZkRandom_SeedGlobal(77);
        g_SeasonRegularOver = 0;
        Season_LoadSchedule(-1);
        // The RPI test writes the week straight into this block, so it has to exist before a test
        // begins.
        ASSERT_NE(Season_GetBlock(), nullptr);
        // Ranks count from 0, so a cleared record would not do for a team outside the polls: its 0
        // would claim first place. The loop sets -1 for all teams in all three polls before 25
        // places are given out.
        Rpi_ResetAll();
        for (int t = 0; t < kRpiTeamCount; ++t)
            for (int kind = 0; kind < 3; ++kind)
                Rpi_GetTeamRecord(t)->rank[kind] = -1;
        // The top 25 of each kind: team i + 1 in place i; the home team
        // first in the broadcaster's poll, new to it, second last week in the
        // press poll.
        for (int kind = 0; kind < 3; ++kind) {
            for (int i = 0; i < 25; ++i) {
                // The home team takes place 0 and teams 31 to 54 the places 1 to 24. The home
                // team's index has to lie outside that range, or a later pass would write over its
                // place.
                RpiRecord* r = Rpi_GetTeamRecord(i == 0 ? kHome : 30 + i);
                r->rank[kind] = int16_t(i);
                r->previousRank[kind] = int16_t(i + 1);
                // Scores fall by 10 a place and by 1 from one poll to the next, so a score tells
                // both which row and which poll it came from: 1000 leads the first poll and 999
                // the second.
                r->score[kind] = int16_t(1000 - i * 10 - kind);
                // Ten games for each team, repeating every ten places: place 0 has 10-0, place 9
                // has 1-9 and place 10 has 10-0 again.
                r->wins = uint8_t(10 - i % 10);
                r->losses = uint8_t(i % 10);
            }
        }
        Rpi_GetTeamRecord(kHome)->previousRank[0] = -1;
        // Team 31 is in place 1, where the loop above gave it a previous rank of 2, shown as 3.
        // With 0 it has to show as 1.
        Rpi_GetTeamRecord(31)->previousRank[1] = 0;
    }
    void TearDown() override
    {
        Rpi_ResetAll();
        Season_Reset();
        // The suite allocates the buffers only once, so after the reset they are allocated again
        // for the next test.
        Season_AllocBuffers();
        g_SeasonRegularOver = 0;
        CareerScreens::TearDown();
    }
    static std::string Cell(int row, int column, uint32_t* colour = nullptr)
    {
        char text[64];
        uint32_t c = 0;
        if (!ShPolls_FormatCell(text, sizeof text, &c, row, column))
            return "-";
        if (colour)
            *colour = c;
        return text;
    }
    static ShellGrid* PollGrid() { return Grid(&g_ShPollsScreen, "grid1"); }
    static std::string PollName()
    {
        const char* t = Shell_GetLayerText(Shell_FindLayer(&g_ShPollsScreen, "pollname"));
        return t ? t : "";
    }
    // Gives -1 when the layer or its text bar is absent. No poll has that number, so a comparison
    // with a poll's index fails instead of reading through a null pointer.
    static int BarCurrent()
    {
        const ShellLayer* bar = Shell_FindLayer(&g_ShPollsScreen, "textbar");
        return bar && bar->textBar ? ShellTextBar_GetCurrent(bar->textBar) : -1;
    }
};

TEST_F(PollsScreen, TheBroadcastersPollOpensWithItsRows)
{
    Season_SetCurrentWeek(3, 0);
    Open(SCREEN_POLLS);
    ASSERT_EQ(Top(), SCREEN_POLLS);
    EXPECT_EQ(ShPolls_GetKind(), 0);
    EXPECT_EQ(PollName(), "HXTV POLL");
    EXPECT_EQ(BarCurrent(), 0);
    ASSERT_NE(PollGrid(), nullptr);
    EXPECT_EQ(ShellGrid_GetNumRows(PollGrid()), 25);
    EXPECT_EQ(ShellGrid_GetNumColumns(PollGrid()), 5);
    uint32_t colour = 0;
    EXPECT_EQ(Cell(0, 0, &colour), "1");
    EXPECT_EQ(colour, 0x80558e55u) << "the career user's team";
    char name[64];
    Shell_WideToStringN(Roster_GetTeam(kHome)->name.Get(), name, sizeof name);
    EXPECT_EQ(Cell(0, 1), name);
    EXPECT_EQ(Cell(0, 2), "10-0");
    EXPECT_EQ(Cell(0, 3), "1000");
    EXPECT_EQ(Cell(0, 4), "N/A") << "first time ranked";
    EXPECT_EQ(Cell(3, 0, &colour), "4");
    EXPECT_EQ(colour, 0x80d2d2d2u);
    // Both ranks are shown one higher than stored: row 3 has rank 3 and previous rank 4, which
    // read as 4 and 5.
    EXPECT_EQ(Cell(3, 4), "5");
    EXPECT_EQ(Cell(25, 0), "-") << "no record ranked there";

    Press(kMenuPadR1);
    EXPECT_EQ(ShPolls_GetKind(), 1);
    EXPECT_EQ(PollName(), "PRESS POLL");
    EXPECT_EQ(BarCurrent(), 1);
    EXPECT_EQ(Cell(1, 4), "1") << "first last week";
    EXPECT_EQ(Cell(0, 3), "999");
    // Called only for the colour. The last one read was the grey of row 3, so the green below must
    // come from this call.
    Cell(0, 0, &colour);
    EXPECT_EQ(colour, 0x80558e55u) << "in every poll";
    Press(kMenuPadTriangle);
    Settle();
    EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
}

TEST_F(PollsScreen, TheRpiIsWithheldForTheFirstTenWeeks)
{
    struct Case {
        const char* what;
        int phase;
        int week;
        int allPlayed;
        bool shown;
    };
    // Any one of three things opens the ranking: a week index of 10 or more, all the games played,
    // or a later phase. Each row that shows it meets just one of them, so losing one condition
    // fails its own row.
    const Case cases[] = {
        {"week index 9 with games left", 1, 9, 0, false},
        {"week index 10", 1, 10, 0, true},
        {"week index 2, every game played", 1, 2, 1, true},
        {"the off-season", 4, 2, 0, true},
        {"the tournaments", 3, 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrontEnd_SetCareerPhase(c.phase);
        // The week is written into the block before the screen is opened, as are the phase and the
        // flag, so the ranking is judged by this case's values.
        Season_GetBlock()->header.currentWeek = uint8_t(c.week);
        g_SeasonRegularOver = c.allPlayed;
        Open(SCREEN_POLLS);
        // L1 from the broadcaster's poll opens the RPI ranking.
        Press(kMenuPadL1);
        ASSERT_EQ(ShPolls_GetKind(), 2);
        EXPECT_EQ(PollName(), "RPI RATING");
        EXPECT_EQ(BarCurrent(), 2);
        // The grid has 25 rows whether or not the ranking is shown. When it is withheld, the
        // notice takes column 1 of the first two rows and the rest format to nothing.
        EXPECT_EQ(ShellGrid_GetNumRows(PollGrid()), 25);
        if (c.shown) {
            EXPECT_EQ(Cell(0, 0), "1");
            EXPECT_EQ(Cell(24, 0), "25");
            EXPECT_EQ(PollGrid()->rowSelect, 1);
        } else {
            EXPECT_EQ(Cell(0, 1), "RPI Ratings available");
            EXPECT_EQ(Cell(1, 1), "   after week 10.");
            EXPECT_EQ(Cell(0, 0), "-");
            EXPECT_EQ(Cell(2, 1), "-");
            EXPECT_EQ(PollGrid()->rowSelect, 0) << "no row highlight";
        }
        // R1 from the RPI ranking opens the broadcaster's poll again.
        Press(kMenuPadR1);
        EXPECT_EQ(ShPolls_GetKind(), 0);
        // The highlight belongs to the grid that all three polls share, so after a withheld
        // ranking it has to be switched on again.
        EXPECT_EQ(PollGrid()->rowSelect, 1);
        Press(kMenuPadTriangle);
        Settle();
    }
    // Without a season block there is no week to judge by, and the answer is no.
    EXPECT_EQ(ShPolls_IsRpiAvailable(nullptr), 0);
}

} // namespace
