// The conference standings driven by the pad on the default data set: the
// conference record before the overall one, the user's team in green, the
// percentages with three decimals, and L1, R1 and the right stick stepping
// through all 32 conferences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/ai/Legacy/Rpi.h"
#include "Game/career_screens/ShConferenceStandings.h"
#include "career_screens/career_screens_fixture.h"

namespace {

constexpr int kHome = loaded_game::kHome;
constexpr uint32_t kGreen = 0x80558e55u;
constexpr uint32_t kGrey = 0x80d2d2d2u;

class ConferenceStandingsScreen : public CareerScreens {
protected:
    // The records are set by hand: every team 0-0 to begin with.
    void SetUp() override
    {
        CareerScreens::SetUp();
        Rpi_ResetAll();
        for (int t = 0; t < kRpiTeamCount; ++t)
            Record(t, 0, 0, 0, 0);
        conference = Roster_FindTeamById(kHome)->conference;
        members = Members(conference);
    }
    void TearDown() override
    {
        Rpi_ResetAll();
        CareerScreens::TearDown();
    }
    static void Record(int team, int confWins, int confLosses, int wins, int losses)
    {
        RpiRecord* r = Rpi_GetTeamRecord(team);
        r->conferenceWins = uint8_t(confWins);
        r->conferenceLosses = uint8_t(confLosses);
        r->wins = uint8_t(wins);
        r->losses = uint8_t(losses);
        r->winPct = wins + losses ? float(wins) / float(wins + losses) : 0.0f;
    }
    static std::vector<int> Members(int c)
    {
        std::vector<int> teams;
        for (int t = 0; t < kRpiTeamCount; ++t)
            if (Roster_GetTeam(t) && Roster_GetTeam(t)->conference == c)
                teams.push_back(t);
        return teams;
    }
    static std::string Cell(int row, int column, uint32_t* colour = nullptr)
    {
        char text[64];
        uint32_t c = 0;
        if (!ShConferenceStandings_FormatCell(text, sizeof text, &c, row, column))
            return "-";
        if (colour)
            *colour = c;
        return text;
    }
    static std::string Name(int team)
    {
        char name[64];
        Shell_WideToStringN(Roster_GetTeam(team)->name.Get(), name, sizeof name);
        return name;
    }
    static std::string Upper(const char* text)
    {
        std::string s = text ? text : "";
        for (char& ch : s)
            if (ch >= 'a' && ch <= 'z')
                ch = char(ch - 'a' + 'A');
        return s;
    }
    static ShellGrid* StandingsGrid() { return Grid(&g_ShConferenceStandingsScreen, "grid1"); }
    static ShellLayer* Layer(const char* name) { return Shell_FindLayer(&g_ShConferenceStandingsScreen, name); }
    // The screen shows conference c: its rows, names and logos.
    static void ExpectShows(int c)
    {
        EXPECT_EQ(ShConferenceStandings_GetConference(), c);
        const int teams = int(Members(c).size());
        EXPECT_EQ(ShConferenceStandings_GetRowCount(), teams);
        ASSERT_NE(StandingsGrid(), nullptr);
        EXPECT_EQ(ShellGrid_GetNumRows(StandingsGrid()), teams);
        EXPECT_EQ(ShConferenceStandings_GetSubtitle(), Upper(Roster_GetConferenceName(c)));
        EXPECT_STREQ(Shell_GetLayerText(Layer("subtitle")), ShConferenceStandings_GetSubtitle());
        EXPECT_EQ(Layer("conflogo")->texture, FrontEnd_GetConferenceLogo(c));
        EXPECT_EQ(Layer("conflogobig")->texture, FrontEnd_GetConferenceLogo(c));
    }

    int conference = 0;
    std::vector<int> members;
};

// The order: conference percentage first, the overall one between equal
// conference records, the team index between equal both; the grid's frame
// and the user's team in green.
TEST_F(ConferenceStandingsScreen, OpensOnTheUsersConferenceInStandingsOrder)
{
    ASSERT_GE(members.size(), 5u);
    std::vector<int> others;
    for (int t : members)
        if (t != kHome)
            others.push_back(t);
    const int a = others[0], b = others[1], c = others[2], d = others[3];
    Record(a, 5, 1, 10, 4);    // .833 in the conference, .714 overall
    Record(b, 5, 1, 12, 1);    // the same in the conference, better overall
    Record(kHome, 3, 3, 7, 7);
    Record(c, 0, 0, 20, 0);    // no conference games: below a .500 team
    Record(d, 0, 4, 1, 12);    // winless in the conference, above those with nothing played
    Open(SCREEN_CONFERENCE_STANDINGS);
    ASSERT_EQ(Top(), SCREEN_CONFERENCE_STANDINGS);
    ExpectShows(conference);

    const std::vector<int> expected = [&] {
        std::vector<int> order{b, a, kHome, c, d};
        for (int t : members)   // the rest 0-0 everywhere, by index
            if (t != a && t != b && t != c && t != d && t != kHome)
                order.push_back(t);
        return order;
    }();
    ASSERT_EQ(int(expected.size()), ShConferenceStandings_GetRowCount());
    for (size_t row = 0; row < expected.size(); ++row)
        EXPECT_EQ(Cell(int(row), 0), Name(expected[row])) << "row " << row;
    EXPECT_EQ(Cell(int(expected.size()), 0), "-") << "past the last team";

    uint32_t colour = 0;
    const std::vector<std::string> first{Name(b), "5", "1", ".833", "12", "1", ".923"};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(Cell(0, column, &colour), first[size_t(column)]) << "column " << column;
        EXPECT_EQ(colour, kGrey);
    }
    const std::vector<std::string> home{Name(kHome), "3", "3", ".500", "7", "7", ".500"};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(Cell(2, column, &colour), home[size_t(column)]) << "column " << column;
        EXPECT_EQ(colour, kGreen) << "the career user's team, every cell";
    }
    EXPECT_EQ(Cell(3, 3), ".000") << "no conference games";
    EXPECT_EQ(Cell(3, 6), "1.00") << "cut to four characters";
    EXPECT_EQ(Cell(0, 7), "-") << "no eighth column";

    const ShellGrid* grid = StandingsGrid();
    EXPECT_EQ(ShellGrid_GetNumColumns(grid), 7);
    EXPECT_EQ(ShellGrid_IsActive(grid), 1);
    EXPECT_EQ(grid->columnSelect, 0);
    EXPECT_EQ(grid->rowSelect, 1) << "the other settings are the defaults";
    EXPECT_EQ(ShellGrid_GetColumnWidth(grid, 0), 200);
    EXPECT_EQ(grid->columns[0].justification, SHELL_JUSTIFY_LEFT);
    const char* const headers[] = {"Team", "W", "L", "PCT", "W", "L", "PCT"};
    EXPECT_EQ(grid->headers[7], nullptr);
    for (int column = 0; column < 7; ++column) {
        SCOPED_TRACE(column);
        ASSERT_NE(grid->headers, nullptr);
        EXPECT_STREQ(grid->headers[column], headers[column]);
        if (column > 0) {
            EXPECT_EQ(ShellGrid_GetColumnWidth(grid, column), 48);
            EXPECT_EQ(grid->columns[column].justification, SHELL_JUSTIFY_CENTRE);
        }
    }

    Press(kMenuPadTriangle);
    Settle();
    EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
}

// Every layer the screen draws stands in its description: the callback
// layers bound, the logos and the numbered shadows given the conference's
// logo, the shadows in their own faint black.
TEST_F(ConferenceStandingsScreen, ItsLayersStandInTheDescription)
{
    Open(SCREEN_CONFERENCE_STANDINGS);
    for (const char* name : {"hnick", "hteamlogobox", "confname"}) {
        ASSERT_NE(Layer(name), nullptr) << name;
        EXPECT_NE(Layer(name)->drawCallback, nullptr) << name;
    }
    ASSERT_NE(Layer("grid1"), nullptr);
    EXPECT_NE(Layer("grid1")->grid, nullptr);
    ASSERT_NE(FrontEnd_GetConferenceLogo(conference), nullptr) << "the logo package is loaded";
    int shadows = 0;
    for (const char* name : {"conflogoshadow1", "conflogoshadow2"}) {
        const ShellLayer* shadow = Layer(name);
        ASSERT_NE(shadow, nullptr) << name;
        EXPECT_EQ(shadow->texture, FrontEnd_GetConferenceLogo(conference)) << name;
        EXPECT_EQ(shadow->color, 0x20000000u) << name;
        ++shadows;
    }
    EXPECT_EQ(Layer("conflogoshadow3"), nullptr) << "the shadows end at the first missing number";
    EXPECT_EQ(shadows, 2);
    for (const char* name : {"conflogo", "conflogobig", "subtitle"})
        EXPECT_NE(Layer(name), nullptr) << name;
}

// L1 and R1 step and wrap through all 32 conferences, teams or not; the
// right stick goes back to the user's; up changes nothing.
TEST_F(ConferenceStandingsScreen, L1AndR1StepThroughEveryConferenceAndTheStickReturns)
{
    Open(SCREEN_CONFERENCE_STANDINGS);
    Press(kMenuPadUp);
    ExpectShows(conference);
    int expected = conference;
    for (int i = 0; i < 32; ++i) {
        Press(kMenuPadR1);
        expected = (expected + 1) % 32;
        ASSERT_EQ(ShConferenceStandings_GetConference(), expected) << "step " << i;
    }
    EXPECT_EQ(expected, conference) << "32 steps round";
    for (int i = 0; i < 33; ++i) {
        Press(kMenuPadL1);
        expected = (expected + 31) % 32;
        ASSERT_EQ(ShConferenceStandings_GetConference(), expected) << "step " << i;
    }
    ExpectShows(expected);

    // The ends: L1 below 0 is 31, R1 past 31 is 0.
    ShConferenceStandings_Build(0);
    Press(kMenuPadL1);
    EXPECT_EQ(ShConferenceStandings_GetConference(), 31);
    Press(kMenuPadR1);
    EXPECT_EQ(ShConferenceStandings_GetConference(), 0);
    ExpectShows(0);

    // Away from the user's conference, then the stick brings it back.
    Press(kMenuPadL1, conference == 31 ? 2 : 1);
    ASSERT_NE(ShConferenceStandings_GetConference(), conference);
    Input_SetLocalAnalog(0, 0, 1.0f);   // the right stick pushed right
    Pad(0);
    Input_SetLocalAnalog(0, 0, 0.0f);
    Pad(0);
    ExpectShows(conference);
    EXPECT_EQ(Top(), SCREEN_CONFERENCE_STANDINGS);
}

// Conferences 13 and 14, without a tournament of their own, show like any
// other; a conference with no team shows an empty grid and the screen still
// steps on from it.
TEST_F(ConferenceStandingsScreen, NoTournamentAndEmptyConferencesShow)
{
    for (int c : {13, 14}) {
        SCOPED_TRACE(c);
        const std::vector<int> teams = Members(c);
        ASSERT_FALSE(teams.empty());
        Record(teams.back(), 2, 0, 2, 1);
        Open(SCREEN_CONFERENCE_STANDINGS);
        ShConferenceStandings_Build(c);
        ExpectShows(c);
        EXPECT_EQ(Cell(0, 0), Name(teams.back()));
        EXPECT_EQ(Cell(0, 3), "1.00");
        EXPECT_EQ(Cell(0, 6), ".667");
        Press(kMenuPadTriangle);
        Settle();
    }

    // Empty one conference by moving its teams to the next, for this test.
    const int empty = conference == 30 ? 29 : 30;
    const std::vector<int> moved = Members(empty);
    for (int t : moved)
        Roster_GetTeam(t)->conference = uint8_t(empty + 1);
    Open(SCREEN_CONFERENCE_STANDINGS);
    ShConferenceStandings_Build(empty);
    EXPECT_EQ(ShConferenceStandings_GetRowCount(), 0);
    EXPECT_EQ(ShellGrid_GetNumRows(StandingsGrid()), 0);
    EXPECT_EQ(Cell(0, 0), "-");
    EXPECT_EQ(ShConferenceStandings_GetSubtitle(), Upper(Roster_GetConferenceName(empty)));
    Press(kMenuPadR1);
    EXPECT_EQ(ShConferenceStandings_GetConference(), empty + 1);
    EXPECT_EQ(ShConferenceStandings_GetRowCount(), int(Members(empty + 1).size()));
    for (int t : moved)
        Roster_GetTeam(t)->conference = uint8_t(empty);
}

// A user's team whose conference byte lies past the 32 conferences shows
// the first conference and steps on from there.
TEST_F(ConferenceStandingsScreen, AConferenceOutsideTheRosterShowsTheFirst)
{
    TeamRecord* team = Roster_FindTeamById(kHome);
    const uint8_t own = team->conference;
    for (int damaged : {32, 77, 255}) {
        SCOPED_TRACE(damaged);
        team->conference = uint8_t(damaged);
        Open(SCREEN_CONFERENCE_STANDINGS);
        ExpectShows(0);
        Press(kMenuPadL1);
        EXPECT_EQ(ShConferenceStandings_GetConference(), 31);
        Press(kMenuPadTriangle);
        Settle();
    }
    team->conference = own;
}

// The percentages: wins over games with three decimals, no leading zero and
// at most four characters, rounded; nothing played reads as a point and
// three zeros.
TEST_F(ConferenceStandingsScreen, PercentagesHaveThreeDecimals)
{
    struct Case {
        int wins;
        int losses;
        const char* shown;
    };
    const Case cases[] = {
        {0, 0, ".000"}, {1, 0, "1.00"}, {0, 3, ".000"}, {2, 1, ".667"},
        {1, 2, ".333"}, {5, 3, ".625"}, {30, 1, ".968"}, {255, 255, ".500"},
    };
    const int team = members.front();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wins) + "-" + std::to_string(c.losses));
        for (int t : members)
            Record(t, 0, 0, 0, 0);
        Record(team, c.wins, c.losses, c.wins, c.losses);
        Open(SCREEN_CONFERENCE_STANDINGS);
        const int row = c.wins > 0 ? 0 : [&] {
            for (int r = 0; r < ShConferenceStandings_GetRowCount(); ++r)
                if (Cell(r, 0) == Name(team))
                    return r;
            return -1;
        }();
        ASSERT_GE(row, 0);
        EXPECT_EQ(Cell(row, 0), Name(team));
        EXPECT_EQ(Cell(row, 1), std::to_string(c.wins));
        EXPECT_EQ(Cell(row, 2), std::to_string(c.losses));
        EXPECT_EQ(Cell(row, 3), c.shown);
        EXPECT_EQ(Cell(row, 6), c.shown);
        Press(kMenuPadTriangle);
        Settle();
    }
}

} // namespace
