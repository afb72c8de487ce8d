// The statistics screens driven by the pad on the default data set: a team's
// players ranked by the column CIRCLE picks and paged with L1 and R1, the
// leaders of a category, and the teams of a conference ranked and paged,
// with the alphabetical list restored on leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Game/ai/Legacy/Leaders.h"
#include "Game/career_screens/ShPolls.h"
#include "Game/career_screens/ShSeasonInjuryReport.h"
#include "Game/career_screens/ShSeasonStats.h"
#include "Game/screens/FrontEnd.h"
#include "career_screens/career_screens_fixture.h"

namespace {

// The team the player screen opens on, called the user's team in the checks below.
constexpr int kHome = loaded_game::kHome;

// Gives every player and team figures that differ between categories, so that ranking by one
// column gives another order than ranking by the next.
class StatisticsScreens : public CareerScreens {
protected:
    void SetUp() override
    {
        CareerScreens::SetUp();
        // Every player of the roster with a season line of his own: points
        // and field goals both rising with the slot, in other orders.
        for (uint32_t i = 0; i < g_RosterData->playerCount; ++i) {
            uint16_t* l = Season(int(i));
            l[PlayerStatLine::kGamesPlayed] = 10;
            // Points run from 10 to 49 and field goals made from 0 to 18, each with its own step.
            // Player 5 has 45 points and 6 made, player 3 has 31 and 15: player 5 leads in points
            // per game, player 3 in percentage, 0.75 to 0.30.
            l[PlayerStatLine::kPoints] = uint16_t(10 + (i * 7) % 40);
            l[PlayerStatLine::kFieldGoalsAttempted] = 20;
            // The remainder stays below the 20 attempts, so no percentage reaches 1.
            l[PlayerStatLine::kFieldGoalsMade] = uint16_t((i * 5) % 19);
            l[PlayerStatLine::kMinutes] = uint16_t(100 + i % 50);
        }
        for (int t = 0; t < Roster_GetTeamCount(); ++t) {
            uint16_t* c = Roster_GetTeam(t)->seasonStats.counters;
            // Wins run from 1 to 5 and there is one loss, so a team has 2 to 6 games and its
            // averages never fall into the case without games.
            c[TeamStatLine::kWins] = uint16_t(1 + t % 5);
            c[TeamStatLine::kLosses] = 1;
            c[TeamStatLine::kPointsScored] = uint16_t(300 + (t * 13) % 97);
            c[TeamStatLine::kAssists] = uint16_t((t * 29) % 71);
        }
    }
    // The ranked list's first n, read back as values of the category.
    static std::vector<float> RankedValues(int n, int category)
    {
        std::vector<float> out;
        // The values are read in the current mode, so it must be the one the list was ranked in.
        // The category may differ from the ranked one, which is how a test shows that the order
        // changed.
        for (int i = 0; i < n; ++i)
            out.push_back(SeasonStats_GetPlayerValue(SeasonStats_GetRankedPlayer(i), category));
        return out;
    }
    // Sorted upwards when read from the back means never rising from the front. Ties pass, as in
    // 3, 3, 1, and so does an empty list.
    static bool Descending(const std::vector<float>& v) { return std::is_sorted(v.rbegin(), v.rend()); }
    // The team is used without a null check, so the id must exist in the roster.
    static int RosterCount(int teamId) { return Roster_FindTeamById(teamId)->rosterCount; }
};

TEST_F(StatisticsScreens, PlayerStatsRankByTheChosenColumnAndKeepItAcrossTeams)
{
    Open(SCREEN_SEASON_PLAYER_STATS);
    ASSERT_EQ(Top(), SCREEN_SEASON_PLAYER_STATS);
    // The names and the values are separate grids over the same ranked list, so their row counts
    // must agree for a name to stand beside its own figures.
    ShellGrid* names = Grid(&g_ShSeasonPlayerStatsScreen, "grid1");
    ShellGrid* values = Grid(&g_ShSeasonPlayerStatsScreen, "grid2");
    ASSERT_NE(names, nullptr);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(ShSeasonPlayerStats_GetTeam(), kHome);
    EXPECT_EQ(ShSeasonPlayerStats_GetConference(), Roster_FindTeamById(kHome)->conference);
    const int n = RosterCount(kHome);
    EXPECT_EQ(ShellGrid_GetNumRows(names), n);
    EXPECT_EQ(ShellGrid_GetNumRows(values), n);
    EXPECT_EQ(ShellGrid_GetNumColumns(values), kSeasonStatsPlayerCategories);
    EXPECT_EQ(ShellGrid_GetCurrentColumn(values), 0) << "\"PPG\" first";
    EXPECT_TRUE(Descending(RankedValues(n, 0))) << "ranked by points per game";
    char text[64];
    ASSERT_TRUE(ShSeasonPlayerStats_FormatCell(text, sizeof text, 1, 0, 0, nullptr, 100));
    char want[64];
    // The expected text is built from the ranked list itself: row 0 shows the first ranked player,
    // column 0 the first category.
    SeasonStats_FormatValue(want, sizeof want, SEASONSTATS_FORMAT_AVERAGE,
                            SeasonStats_GetPlayerValue(SeasonStats_GetRankedPlayer(0), 0));
    EXPECT_STREQ(text, want);
    // Rows run from 0 to n - 1. Row n has no player, and the call reports that by returning false.
    EXPECT_FALSE(ShSeasonPlayerStats_FormatCell(text, sizeof text, 1, n, 0, nullptr, 100)) << "below the roster";

    // Right to "FG%", CIRCLE ranks by it.
    Press(kPadRight, SEASONSTATS_PLAYER_FG_PCT);
    ASSERT_EQ(ShellGrid_GetCurrentColumn(values), SEASONSTATS_PLAYER_FG_PCT);
    Press(kMenuPadCircle);
    EXPECT_TRUE(Descending(RankedValues(n, SEASONSTATS_PLAYER_FG_PCT)));
    // Guards against data that happens to be descending in both columns, where the check above
    // would pass without a new ranking.
    EXPECT_FALSE(Descending(RankedValues(n, 0))) << "no longer by points";

    // R1: the next team of the conference, the column kept and ranked by.
    int next = Roster_GetTeamIndex(Roster_FindTeamById(kHome));
    FrontEnd_NextTeamInList(&next, ShSeasonPlayerStats_GetConference());
    Press(kMenuPadR1);
    EXPECT_EQ(ShSeasonPlayerStats_GetTeam(), Roster_GetTeam(next)->id);
    EXPECT_EQ(ShellGrid_GetCurrentColumn(values), SEASONSTATS_PLAYER_FG_PCT);
    // The new team can have a different number of players, so the row count and the ranking are
    // checked against its own roster.
    const int m = RosterCount(ShSeasonPlayerStats_GetTeam());
    EXPECT_EQ(ShellGrid_GetNumRows(values), m);
    EXPECT_TRUE(Descending(RankedValues(m, SEASONSTATS_PLAYER_FG_PCT)));
    Press(kMenuPadL1);
    EXPECT_EQ(ShSeasonPlayerStats_GetTeam(), kHome);

    // Back, and in again: "PPG" and the user's team.
    Press(kMenuPadR1);
    Press(kMenuPadTriangle);
    Settle();
    EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
    Shell_GotoScreenNow(g_Shell, SCREEN_SEASON_PLAYER_STATS);
    EXPECT_EQ(ShellGrid_GetCurrentColumn(values), 0);
    EXPECT_EQ(ShSeasonPlayerStats_GetTeam(), kHome);
    EXPECT_TRUE(Descending(RankedValues(n, 0)));
}

TEST_F(StatisticsScreens, PlayerStatsPageConferencesAndTheTournamentField)
{
    Open(SCREEN_SEASON_PLAYER_STATS);
    const int conference = ShSeasonPlayerStats_GetConference();
    Press(kMenuPadR2);
    EXPECT_NE(ShSeasonPlayerStats_GetConference(), conference);
    const TeamRecord* shown = Roster_FindTeamById(ShSeasonPlayerStats_GetTeam());
    ASSERT_NE(shown, nullptr);
    // The "all conferences" value belongs to no team, so the shown team's conference can be
    // compared only when a single one is selected.
    if (ShSeasonPlayerStats_GetConference() != kSeasonStatsAllConferences) {
        EXPECT_EQ(int(shown->conference), ShSeasonPlayerStats_GetConference());
    }
    Press(kMenuPadTriangle);
    Settle();

    // The tournament: the user's team first, L1 from the first entry to the
    // last, and L2 and R2 do nothing.
    SeasonStats_SetMode(SEASONSTATS_MODE_TOURNAMENT);
    // The entries stand in the order they are made: the user's team at 0, the away team at 1 and
    // team 50 at 2.
    Enter(kHome, 1, 0)->players[0][0] = 1;
    Enter(loaded_game::kAway, 1, 0);
    Enter(50, 0, 1);
    Shell_GotoScreenNow(g_Shell, SCREEN_SEASON_PLAYER_STATS);
    EXPECT_EQ(ShSeasonPlayerStats_GetTeam(), kHome);
    EXPECT_EQ(ShSeasonPlayerStats_GetTourneyIndex(), 0);
    Press(kMenuPadL1);
    // Paging wraps: one step back from entry 0 is entry 2, and R1 then steps from 2 to 0 again.
    EXPECT_EQ(ShSeasonPlayerStats_GetTourneyIndex(), 2);
    EXPECT_EQ(ShSeasonPlayerStats_GetTeam(), 50);
    // The conference follows the team shown even though L2 and R2 cannot change it here.
    EXPECT_EQ(ShSeasonPlayerStats_GetConference(), Roster_FindTeamById(50)->conference);
    Press(kMenuPadR1);
    EXPECT_EQ(ShSeasonPlayerStats_GetTeam(), kHome);
    Press(kMenuPadR2);
    EXPECT_EQ(ShSeasonPlayerStats_GetTeam(), kHome);

    // A user's team out of the field: the first team of the field in roster
    // order is shown instead.
    Press(kMenuPadTriangle);
    Settle();
    // Alive means standing in an unplayed game of the bracket: one game of
    // 90 and 20.
    Tourney_Init(64, 4, 6, 0, 1);
    // Every slot is emptied, so that no team is alive except through the one game filled in below.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < Tourney_GetGamesInRound(r); ++g) {
            BracketSlot* slot = Tourney_GetSlot(r, g);
            slot->teamA = slot->teamB = kTourneyNoTeam;
        }
    Tourney_GetSlot(0, 0)->teamA = 90;
    Tourney_GetSlot(0, 0)->teamB = 20;
    // Drops the earlier entries, including the user's team, which must be missing for the screen
    // to fall back to another one.
    Tourney_ResetTeamEntries();
    g_TourneyTeamCount = 0;
    // Team 90 is entered before team 20 on purpose. Roster order picks 20, and its entry index is
    // 1, so a screen that simply took the first entry would show 90 and index 0.
    Enter(90, 1, 0);
    Enter(20, 1, 0);
    Shell_GotoScreenNow(g_Shell, SCREEN_SEASON_PLAYER_STATS);
    EXPECT_EQ(ShSeasonPlayerStats_GetTeam(), 20);
    EXPECT_EQ(ShSeasonPlayerStats_GetTourneyIndex(), 1);
    // Pairs with the Tourney_Init above, so the bracket does not stay behind for the next test.
    Tourney_FreeBracket();
}

TEST_F(StatisticsScreens, LeadersFollowTheCategoryAndCareerModeKeepsTheList)
{
    Open(SCREEN_LEADERS);
    ASSERT_EQ(Top(), SCREEN_LEADERS);
    ShellGrid* values = Grid(&g_ShLeadersScreen, "grid2");
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(ShellGrid_GetNumRows(values), 30);
    EXPECT_EQ(ShellGrid_GetNumColumns(Grid(&g_ShLeadersScreen, "grid1")), 2);
    const uint16_t* built = Leaders_BuildSeason(0);
    ASSERT_NE(built, nullptr);
    // All 30 places are compared, so the screen must load the same list that the leaders' code
    // builds for the category.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(SeasonStats_GetRankedPlayer(i), built[i]) << i;
    char text[64];
    // Row 0, column 1 of the first grid: the team of the leading player, beside his name.
    ASSERT_TRUE(ShSeasonLeaders_FormatCell(text, sizeof text, 0, 0, 1, nullptr, 200));
    char team[64];
    // Goes from the player's id to his record, to his team and its name, which is wide text and
    // has to be narrowed before it can be compared with the cell.
    Shell_WideToStringN(Roster_FindPlayerTeam(Roster_FindPlayerById(built[0]))->name.Get(), team, sizeof team);
    EXPECT_STREQ(text, team) << "the leader's team by its long name";

    // Fifteen steps from column 0 reach category 15, total points.
    Press(kPadRight, 15);
    Press(kMenuPadDown, 2);
    Press(kMenuPadCircle);
    // The cursor was moved down before CIRCLE was pressed, and loading the new category must not
    // send the selection back to the top.
    EXPECT_EQ(ShSeasonLeaders_GetSelectedRow(), 2);
    // The list is built again because the earlier one was for category 0.
    built = Leaders_BuildSeason(15);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(SeasonStats_GetRankedPlayer(i), built[i]) << "points, " << i;
    Press(kMenuPadTriangle);
    Settle();

    // Career mode has no leader lists: the ranked list stays as it was.
    SeasonStats_SetMode(SEASONSTATS_MODE_CAREER);
    // Puts a known team ranking into the shared list, so a leaders screen that loaded anything
    // over it would be noticed.
    SeasonStats_SortTeamPlayers(kHome, 0);
    std::vector<int> before;
    // All 30 places are kept, also any past the end of the team's roster, so a partial overwrite
    // shows too.
    for (int i = 0; i < 30; ++i)
        before.push_back(SeasonStats_GetRankedPlayer(i));
    Shell_GotoScreenNow(g_Shell, SCREEN_LEADERS);
    // CIRCLE loads a category in season mode, so the list must survive this press as well as the
    // opening.
    Press(kMenuPadCircle);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(SeasonStats_GetRankedPlayer(i), before[i]) << i;
}

TEST_F(StatisticsScreens, TeamStatsRankAConferenceAndRestoreTheAlphabeticalList)
{
    // Copied before the screen opens, because the screen may reorder this global list while it is
    // shown.
    std::vector<int32_t> alphabetical(g_TeamsByName, g_TeamsByName + kFrontEndSortedTeams);
    Open(SCREEN_SEASON_TEAM_STATS);
    ASSERT_EQ(Top(), SCREEN_SEASON_TEAM_STATS);
    const int conference = Roster_FindTeamById(kHome)->conference;
    EXPECT_EQ(ShSeasonTeamStats_GetConference(), conference);
    int members = 0;
    // Counts the members straight from the roster, one for each match, so the screen's own count
    // is checked against an independent one.
    for (int t = 0; t < Roster_GetTeamCount(); ++t)
        members += Roster_GetTeam(t)->conference == conference;
    // With a single team any order counts as descending and the ranking checks would prove
    // nothing.
    ASSERT_GT(members, 1);
    EXPECT_EQ(ShSeasonTeamStats_GetTeamCount(), members);
    ShellGrid* values = Grid(&g_ShSeasonTeamStatsScreen, "grid2");
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(ShellGrid_GetNumColumns(values), kSeasonStatsTeamCategories);
    EXPECT_EQ(ShellGrid_GetNumRows(values), members);
    // Asks for the team count on every call, so the same helper fits the conference and later the
    // list of all teams.
    auto rankedBy = [](int category) {
        std::vector<float> v;
        for (int r = 0; r < ShSeasonTeamStats_GetTeamCount(); ++r)
            v.push_back(ShSeasonTeamStats_GetValue(r, category));
        return v;
    };
    EXPECT_TRUE(Descending(rankedBy(0)));

    // CIRCLE on "APG", then the conference before, and the column is kept.
    Press(kPadRight);
    Press(kMenuPadCircle);
    EXPECT_EQ(ShSeasonTeamStats_GetSortCategory(), 1);
    EXPECT_TRUE(Descending(rankedBy(1)));
    char text[32];
    ASSERT_TRUE(ShSeasonTeamStats_FormatCell(text, sizeof text, 1, 0, 1));
    char want[32];
    // The screen's cell must agree with the value it reports for the same row, printed as an
    // average.
    SeasonStats_FormatValue(want, sizeof want, SEASONSTATS_FORMAT_AVERAGE, ShSeasonTeamStats_GetValue(0, 1));
    EXPECT_STREQ(text, want);
    // From conference c, c presses reach 0 and one more wraps to all conferences. For 3 that is 2,
    // 1, 0, 32: four presses.
    Press(kMenuPadL1, conference + 1);
    ASSERT_EQ(ShSeasonTeamStats_GetConference(), kSeasonStatsAllConferences) << "before 0 comes 32";
    EXPECT_EQ(ShSeasonTeamStats_GetTeamCount(), kFrontEndSortedTeams);
    // Paging keeps the chosen column, and with it the ranking, but the cursor goes back to the
    // first row.
    EXPECT_EQ(ShellGrid_GetCurrentColumn(values), 1);
    EXPECT_EQ(ShellGrid_GetCurrentRow(values), 0);
    EXPECT_TRUE(Descending(rankedBy(1)));
    EXPECT_NE(std::vector<int32_t>(g_TeamsByName, g_TeamsByName + kFrontEndSortedTeams), alphabetical)
        << "all teams are ranked in the alphabetical list itself";
    Press(kMenuPadR1);
    EXPECT_EQ(ShSeasonTeamStats_GetConference(), 0) << "after 32 comes 0";
    // Returns to all conferences, so the screen is left while the shared list is in ranked order
    // and the restoring has something to undo.
    Press(kMenuPadL1);

    Press(kMenuPadTriangle);
    Settle();
    EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
    // The chosen column is dropped on leaving, so the next opening ranks by category 0 again.
    EXPECT_EQ(ShSeasonTeamStats_GetSortCategory(), 0);
    EXPECT_EQ(std::vector<int32_t>(g_TeamsByName, g_TeamsByName + kFrontEndSortedTeams), alphabetical)
        << "leaving restores the alphabetical order";

    // Career mode lists no teams.
    SeasonStats_SetMode(SEASONSTATS_MODE_CAREER);
    Shell_GotoScreenNow(g_Shell, SCREEN_SEASON_TEAM_STATS);
    EXPECT_EQ(ShSeasonTeamStats_GetTeamCount(), 0);
    // With no teams listed even row 0 is outside, so the cell is refused.
    EXPECT_FALSE(ShSeasonTeamStats_FormatCell(text, sizeof text, 0, 0, 0));
}

TEST_F(StatisticsScreens, TeamStatsInTheTournamentListTheFieldAndStayOnIt)
{
    SeasonStats_SetMode(SEASONSTATS_MODE_TOURNAMENT);
    TourneyTeamEntry* a = Enter(kHome, 1, 0);
    TourneyTeamEntry* b = Enter(loaded_game::kAway, 1, 0);
    // One game each: 40 points a game for the first entry, 90 for the second, so the ranking must
    // turn the entry order round.
    a->players[0][14] = 40;
    b->players[0][14] = 90;
    // Set before opening, because the conference shown for the field depends on the phase: 3 gives
    // -1, and 2 gives a real conference below.
    FrontEnd_SetCareerPhase(3);
    Open(SCREEN_SEASON_TEAM_STATS);
    EXPECT_EQ(ShSeasonTeamStats_GetTeamCount(), 2);
    EXPECT_EQ(ShSeasonTeamStats_GetConference(), -1) << "the national field";
    // The away team was entered second but leads with 90.0, so the list is ranked and not merely
    // copied from the entries.
    EXPECT_EQ(ShSeasonTeamStats_GetListedTeam(0), loaded_game::kAway);
    EXPECT_FLOAT_EQ(ShSeasonTeamStats_GetValue(0, 0), 90.0f);
    Press(kMenuPadL1);
    EXPECT_EQ(ShSeasonTeamStats_GetConference(), -1) << "no paging in the tournament";
    EXPECT_EQ(ShSeasonTeamStats_GetTeamCount(), 2);

    // Outside the national phase the field's conference is its first team's.
    Press(kMenuPadTriangle);
    Settle();
    FrontEnd_SetCareerPhase(2);
    Shell_GotoScreenNow(g_Shell, SCREEN_SEASON_TEAM_STATS);
    // The first team is meant by entry order: kHome is entry 0, although the away team stands
    // first in the ranking.
    EXPECT_EQ(ShSeasonTeamStats_GetConference(), Roster_FindTeamById(kHome)->conference);
}

} // namespace

namespace {

// Every layer the screens draw stands in their descriptions, with the
// screen's callback on it (the grids and the text bar with their objects).
TEST_F(CareerScreens, EachScreensLayersAreInItsDescription)
{
    // The two name lists get different checks: a drawn layer needs a draw callback, a widget layer
    // needs a grid or a text bar attached.
    struct Screen {
        ShellScreen* screen;
        std::vector<const char*> drawn;
        std::vector<const char*> widgets;
    };
    // The names must be those of each screen's own description. A layer that is missing from this
    // table is not reported; only the listed ones are looked up.
    const Screen screens[] = {
        {&g_ShSeasonPlayerStatsScreen,
         {"hnick", "hteamlogobox", "Awardname", "confname", "subtitle", "portrait", "schoolYear", "weight", "height",
          "playername", "position", "playerNumber", "minutes", "recruitLogo", "L2", "R2"},
         {"grid1", "grid2"}},
        {&g_ShLeadersScreen,
         {"subtitle", "portrait", "schoolYear", "weight", "height", "playername", "position", "recruitLogo",
          "playernumber", "minutes", "title", "teamcolor", "teamcolor1", "teamcolor2"},
         {"grid1", "grid2"}},
        {&g_ShSeasonTeamStatsScreen, {"hnick", "hteamlogobox", "subtitle", "confname", "teamname", "L1", "R1"},
         {"grid1", "grid2"}},
        {&g_ShInjuryReportScreen,
         {"hnick", "hteamlogobox", "portrait", "weight", "height", "playername", "position", "teamname", "confname",
          "yrselg", "recruitLogo", "playernumber"},
         {"grid1"}},
        {&g_ShPollsScreen, {"pollname"}, {"grid1", "textbar"}},
    };
    for (const Screen& s : screens) {
        // Adds the screen's id to failure messages, which would otherwise not tell which pass of
        // the loop failed.
        SCOPED_TRACE(s.screen->id);
        Open(s.screen->id);
        // A fatal check: if one screen does not open, the test stops and the screens after it are
        // not examined.
        ASSERT_EQ(Top(), s.screen->id);
        for (const char* name : s.drawn) {
            const ShellLayer* layer = Shell_FindLayer(s.screen, name);
            ASSERT_NE(layer, nullptr) << name;
            // "pollname" must exist like the others but is not required to have a draw callback.
            if (std::strcmp(name, "pollname") != 0) {
                EXPECT_NE(layer->drawCallback, nullptr) << name;
            }
        }
        for (const char* name : s.widgets) {
            const ShellLayer* layer = Shell_FindLayer(s.screen, name);
            ASSERT_NE(layer, nullptr) << name;
            // Either object will do, since "textbar" and the grids go through the same check.
            EXPECT_TRUE(layer->grid || layer->textBar) << name;
        }
        // Backs out to the roster screen, so each pass opens its screen from the same place and
        // leaving is checked for all five.
        Press(kMenuPadTriangle);
        Settle();
        EXPECT_EQ(Top(), SCREEN_ROSTER_RESET);
    }
}

} // namespace
