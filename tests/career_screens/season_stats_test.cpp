// The career statistics tables on the default roster: every player and team
// category from the season, career and tournament lines, their print
// formats, the ranking of a team's players and the leaders' list, and what
// each refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/ai/Legacy/Leaders.h"
#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/LegacyTypes.h"
#include "Game/ai/Legacy/QuickResult.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/career_screens/SeasonStats.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
#include "support/loaded_game_fixture.h"

namespace {

// Player ids in these tests are built as team times players per team plus slot, so this id also
// fixes which block of players the tests fill.
constexpr int kTeam = loaded_game::kHome;

// The mode, the tournament entries and their count are globals that outlive a test, so SetUp and
// TearDown both put them back. Without that, a test that ends in career or tournament mode would
// change what the next one reads.
class SeasonStatsTables : public LoadedGame {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the resets below act on the game data it has set
        // up.
        LoadedGame::SetUp();
        StatLine_ResetSeason();
        Tourney_ResetTeamEntries();
        g_TourneyTeamCount = 0;
        SeasonStats_SetMode(SEASONSTATS_MODE_SEASON);
    }
    void TearDown() override
    {
        // The tournament state is cleared before the base fixture goes, the reverse of SetUp. The
        // season lines are left alone here, since the next SetUp resets them.
        Tourney_ResetTeamEntries();
        g_TourneyTeamCount = 0;
        SeasonStats_SetMode(SEASONSTATS_MODE_SEASON);
        LoadedGame::TearDown();
    }
    // Hands out the live counters of the save record, so a write through the pointer is what the
    // SeasonStats calls read next. There is no null check: the id must belong to a real player
    // slot.
    static uint16_t* Season(int id) { return Save_GetSlotPlayer(id)->seasonStats.counters; }
    static uint16_t* Career(int id) { return Save_GetSlotPlayer(id)->careerStats.counters; }
    // A tournament entry for the team, after the ones already there.
    static TourneyTeamEntry* Enter(int team, int wins, int losses)
    {
        // The old count is the index of the new entry and the count ends one higher, so after
        // SetUp the first call fills entry 0, the next entry 1.
        TourneyTeamEntry* e = Tourney_GetTeamEntry(g_TourneyTeamCount++);
        *e = TourneyTeamEntry{};
        // The entry was just cleared, so player counters a test does not write stay 0. The casts
        // narrow silently: wins and losses must fit in 0 to 255.
        e->team = int16_t(team);
        e->wins = uint8_t(wins);
        e->losses = uint8_t(losses);
        return e;
    }
    static std::string Printed(int category, float value)
    {
        char text[32];
        // The format comes from the player table, so only player categories print correctly here;
        // team categories have a different order.
        SeasonStats_FormatValue(text, sizeof text, SeasonStats_GetPlayerFormat(category), value);
        return text;
    }
    static std::vector<int> Ranked(int n)
    {
        std::vector<int> out;
        // Positions outside the list give 0xFFFF instead of failing, so an n above 30 would put
        // that value into the result.
        for (int i = 0; i < n; ++i)
            out.push_back(SeasonStats_GetRankedPlayer(i));
        return out;
    }
};

// One line with every counter different: each category reads its own.
void FillLine(uint16_t* l)
{
    // The counters are chosen so that the ratios are exact in a float: 28 points in 4 games is
    // 7.0, 5 of 8 free throws is 0.625.
    l[PlayerStatLine::kGamesPlayed] = 4;
    // No expected value comes from 99, so an average that divided by games started instead of
    // games played would fail.
    l[PlayerStatLine::kGamesStarted] = 99;
    l[PlayerStatLine::kMinutes] = 100;
    l[PlayerStatLine::kFieldGoalsMade] = 10;
    l[PlayerStatLine::kFieldGoalsAttempted] = 20;
    l[PlayerStatLine::kThreesMade] = 3;
    l[PlayerStatLine::kThreesAttempted] = 6;
    l[PlayerStatLine::kFreeThrowsMade] = 5;
    l[PlayerStatLine::kFreeThrowsAttempted] = 8;
    l[PlayerStatLine::kReboundsOffensive] = 6;
    l[PlayerStatLine::kReboundsDefensive] = 10;
    l[PlayerStatLine::kSteals] = 7;
    l[PlayerStatLine::kBlocks] = 2;
    l[PlayerStatLine::kFouls] = 9;
    l[PlayerStatLine::kAssists] = 12;
    l[PlayerStatLine::kTurnovers] = 11;
    l[PlayerStatLine::kPoints] = 28;
}

// The same counters in the tournament line's order.
void FillTourneyLine(uint16_t* c)
{
    // Raw indices used further down follow this order: 0 games, 2 and 3 field goals made and
    // attempted, 8 and 9 offensive and defensive rebounds, 14 points, 15 fouls. Games started has
    // no place in this line.
    const uint16_t line[kTourneyLineCounters] = {4, 100, 10, 20, 3, 6, 5, 8, 6, 10, 7, 2, 12, 11, 28, 9};
    std::copy(line, line + kTourneyLineCounters, c);
}

// Indexed by player category. The first six are per game: 28/4, 12/4 assists, (6+10)/4 rebounds,
// 2/4 blocks, 7/4 steals and 100/4 minutes. Later averages stand beside their totals, such as 11
// turnovers and 2.75. Adding or moving a category means changing this table in step.
const float kExpected[kSeasonStatsPlayerCategories] = {
    7.0f, 3.0f, 4.0f, 0.5f, 1.75f, 25.0f, 10, 20, 0.5f, 3, 6, 0.5f, 5, 8, 0.625f,
    28,   16,   6,    1.5f, 10,    2.5f, 2,  7,  12,   11, 2.75f, 9, 2.25f, 4, 100,
};

TEST_F(SeasonStatsTables, EveryPlayerCategoryReadsItsCountersFromEachSource)
{
    // Slot 3 of the team. The tournament part below has to fill the same slot, or the lookup by id
    // would read an empty line.
    const int id = kTeam * kSeasonStatsPlayersPerTeam + 3;
    FillLine(Season(id));
    for (int c = 0; c < kSeasonStatsPlayerCategories; ++c)
        EXPECT_FLOAT_EQ(SeasonStats_GetPlayerValue(id, c), kExpected[c]) << "season, category " << c;

    // The career table reads the career line, not the season's.
    SeasonStats_SetMode(SEASONSTATS_MODE_CAREER);
    // 90 points in 30 games gives 3.0, while the season line still holds 28 in 4 and would give
    // 7.0, so reading the wrong line shows at once.
    Career(id)[PlayerStatLine::kPoints] = 90;
    Career(id)[PlayerStatLine::kGamesPlayed] = 30;
    EXPECT_FLOAT_EQ(SeasonStats_GetPlayerValue(id, 0), 3.0f);
    EXPECT_FLOAT_EQ(SeasonStats_GetPlayerValue(id, 15), 90.0f);

    // The tournament line gives the same definitions over its own order.
    SeasonStats_SetMode(SEASONSTATS_MODE_TOURNAMENT);
    TourneyTeamEntry* entry = Enter(kTeam, 3, 1);
    FillTourneyLine(entry->players[3]);
    // Each category is read twice: directly from the entry by slot, then by player id, where the
    // entry has to be found from the player's team. Both ways must agree with the season figures.
    for (int c = 0; c < kSeasonStatsPlayerCategories; ++c) {
        EXPECT_FLOAT_EQ(SeasonStats_GetTourneyPlayerValue(3, c, entry), kExpected[c]) << "tournament, category " << c;
        EXPECT_FLOAT_EQ(SeasonStats_GetPlayerValue(id, c), kExpected[c]) << "by id, category " << c;
    }
}

TEST_F(SeasonStatsTables, NoGamesAndNoAttemptsGiveZeroNotADivision)
{
    const int id = kTeam * kSeasonStatsPlayersPerTeam + 1;
    FillLine(Season(id));
    // The four counters set to 0 are the divisors. The made shots and totals stay above 0, so an
    // unguarded division would give infinity instead of 0.
    Season(id)[PlayerStatLine::kGamesPlayed] = 0;
    Season(id)[PlayerStatLine::kFieldGoalsAttempted] = 0;
    Season(id)[PlayerStatLine::kThreesAttempted] = 0;
    Season(id)[PlayerStatLine::kFreeThrowsAttempted] = 0;
    for (int c = 0; c < kSeasonStatsPlayerCategories; ++c) {
        const int format = SeasonStats_GetPlayerFormat(c);
        // Plain counts divide by nothing and keep their values, so only averages and percentages
        // are expected to be 0.
        if (format == SEASONSTATS_FORMAT_COUNT)
            continue;
        EXPECT_EQ(SeasonStats_GetPlayerValue(id, c), 0.0f) << "category " << c;
    }
    EXPECT_EQ(SeasonStats_GetPlayerValue(id, 15), 28.0f) << "the counts stay";

    // The same in a tournament line, whose counters are signed.
    TourneyTeamEntry* entry = Enter(kTeam, 0, 0);
    // 9 points with no games played: the average must be 0.
    entry->players[0][14] = 9;
    // The cast stores 65534, which is -2 once the counter is read as a signed 16-bit number.
    entry->players[0][3] = uint16_t(-2);
    EXPECT_EQ(SeasonStats_GetTourneyPlayerValue(0, 0, entry), 0.0f);
    EXPECT_EQ(SeasonStats_GetTourneyPlayerValue(0, 8, entry), 0.0f) << "attempts below 0";
}

// Two refusal values are kept apart: -1 when the mode has no line for the player, 0 when the
// category, slot or record itself is invalid.
TEST_F(SeasonStatsTables, OtherModesAndBadInputsAreRefused)
{
    const int id = kTeam * kSeasonStatsPlayersPerTeam;
    FillLine(Season(id));
    // Tournament: a team without an entry reads -1.
    SeasonStats_SetMode(SEASONSTATS_MODE_TOURNAMENT);
    // SetUp left no entries, so even a valid player with a filled season line has nothing to read
    // in this mode.
    EXPECT_EQ(SeasonStats_GetPlayerValue(id, 0), -1.0f);
    EXPECT_EQ(SeasonStats_GetPlayerValue(-5, 0), -1.0f);
    // A mode outside the three.
    SeasonStats_SetMode(7);
    // Setting the mode does not check it: the 7 is stored and reported back, and the refusal comes
    // when a value is read.
    EXPECT_EQ(SeasonStats_GetMode(), 7);
    EXPECT_EQ(SeasonStats_GetPlayerValue(id, 0), -1.0f);
    // Categories and slots outside the tables, and no record.
    SeasonStats_SetMode(SEASONSTATS_MODE_SEASON);
    // Player categories run from 0 to 29, so 30 is the first index past the table.
    EXPECT_EQ(SeasonStats_GetPlayerValue(id, 30), 0.0f);
    EXPECT_EQ(SeasonStats_GetPlayerValue(id, -1), 0.0f);
    EXPECT_EQ(SeasonStats_GetPlayerValue(1 << 20, 0), 0.0f);
    TourneyTeamEntry* entry = Enter(kTeam, 1, 0);
    // An entry holds slots 0 to 11, so 12 and -1 are the nearest indices outside on either side.
    EXPECT_EQ(SeasonStats_GetTourneyPlayerValue(12, 0, entry), 0.0f);
    EXPECT_EQ(SeasonStats_GetTourneyPlayerValue(-1, 0, entry), 0.0f);
    EXPECT_EQ(SeasonStats_GetTourneyPlayerValue(0, 0, nullptr), 0.0f);
    // Team categories run from 0 to 28, one fewer than the player ones, so 29 is already refused
    // here.
    EXPECT_EQ(SeasonStats_GetTourneyTeamValue(29, entry), 0.0f);
    EXPECT_EQ(SeasonStats_GetTourneyTeamValue(0, nullptr), 0.0f);
    EXPECT_EQ(SeasonStats_GetTeamValue(nullptr, 0), 0.0f);
    EXPECT_EQ(SeasonStats_GetTeamValue(Roster_GetTeam(kTeam), 29), 0.0f);
}

TEST_F(SeasonStatsTables, HeadersNamesAndPrintFormats)
{
    const char* const* players = SeasonStats_GetPlayerHeaders();
    int n = 0;
    // The header list ends with a null pointer, and this walk relies on it; without the terminator
    // it would run past the array.
    while (players[n])
        ++n;
    EXPECT_EQ(n, 30);
    const char* const* teams = SeasonStats_GetTeamHeaders();
    n = 0;
    while (teams[n])
        ++n;
    EXPECT_EQ(n, 29);
    struct Row {
        // Selects the table. The same header can stand at different indices in the two: "ORPG" is
        // category 18 for players but 3 for teams.
        bool team;
        int category;
        const char* header;
        const char* longName;
        int format;
    };
    const Row rows[] = {
        {false, 0, "PPG", "Points Per Game", SEASONSTATS_FORMAT_AVERAGE},
        {false, 8, "FG%", "Field Goal Percentage", SEASONSTATS_FORMAT_PERCENT},
        {false, 12, "FTM", "Free Throw Made", SEASONSTATS_FORMAT_COUNT},
        {false, 18, "ORPG", "Off. Rebounds Per Game", SEASONSTATS_FORMAT_AVERAGE},
        {false, 29, "MIN", "Minutes Played", SEASONSTATS_FORMAT_COUNT},
        {true, 2, "RPG", "Rebounds Per Game", SEASONSTATS_FORMAT_AVERAGE},
        {true, 3, "ORPG", "Off. Rebounds Per Game", SEASONSTATS_FORMAT_AVERAGE},
        {true, 14, "3P%", "3 Point Percentage", SEASONSTATS_FORMAT_PERCENT},
        {true, 27, "W", "Wins", SEASONSTATS_FORMAT_COUNT},
        {true, 28, "L", "Losses", SEASONSTATS_FORMAT_COUNT},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.header);
        EXPECT_STREQ(r.team ? SeasonStats_GetTeamHeader(r.category) : SeasonStats_GetPlayerHeader(r.category),
                     r.header);
        EXPECT_STREQ(r.team ? SeasonStats_GetTeamLongName(r.category) : SeasonStats_GetPlayerLongName(r.category),
                     r.longName);
        EXPECT_EQ(r.team ? SeasonStats_GetTeamFormat(r.category) : SeasonStats_GetPlayerFormat(r.category), r.format);
    }
    // Text lookups outside the table return null, while a format lookup returns -1, because 0
    // upwards may be real formats.
    EXPECT_EQ(SeasonStats_GetPlayerHeader(30), nullptr);
    EXPECT_EQ(SeasonStats_GetTeamLongName(29), nullptr);
    EXPECT_EQ(SeasonStats_GetTeamFormat(-1), -1);

    EXPECT_EQ(Printed(8, 0.456f), "45.6") << "a percentage prints x 100";
    EXPECT_EQ(Printed(8, 0.5f), "50.0");
    EXPECT_EQ(Printed(0, 7.0f), "7.0");
    EXPECT_EQ(Printed(15, 28.0f), "28");
    // The buffer starts with text in it, so the empty string expected below proves that the call
    // wrote a terminator even for an unknown format.
    char text[8] = "junk";
    SeasonStats_FormatValue(text, sizeof text, 9, 1.0f);
    EXPECT_STREQ(text, "") << "no format, no text";
    // A size of 3 leaves two characters and the terminator, so "12345.0" is cut to "12" although
    // the array itself is larger.
    SeasonStats_FormatValue(text, 3, SEASONSTATS_FORMAT_AVERAGE, 12345.0f);
    EXPECT_STREQ(text, "12") << "cut to the buffer";
}

TEST_F(SeasonStatsTables, TeamSeasonCategories)
{
    TeamRecord* team = Roster_GetTeam(kTeam);
    uint16_t* t = team->seasonStats.counters;
    // Cleared first so that the expected table depends only on the counters set below.
    std::fill(t, t + TeamStatLine::kCount, uint16_t(0));
    // The team's games are wins plus losses, here 3 + 1 = 4, and that sum divides every per-game
    // category.
    t[TeamStatLine::kWins] = 3;
    t[TeamStatLine::kLosses] = 1;
    t[TeamStatLine::kPointsScored] = 300;
    // No expected value is derived from 999, so a category that mixed up points scored and allowed
    // would stand out.
    t[TeamStatLine::kPointsAllowed] = 999;
    t[TeamStatLine::kFieldGoalsMade] = 40;
    t[TeamStatLine::kFieldGoalsAttempted] = 80;
    t[TeamStatLine::kThreesMade] = 6;
    t[TeamStatLine::kThreesAttempted] = 24;
    t[TeamStatLine::kFreeThrowsMade] = 15;
    t[TeamStatLine::kFreeThrowsAttempted] = 20;
    t[TeamStatLine::kReboundsOffensive] = 10;
    t[TeamStatLine::kReboundsDefensive] = 30;
    t[TeamStatLine::kSteals] = 8;
    t[TeamStatLine::kTurnovers] = 12;
    t[TeamStatLine::kBlocks] = 4;
    t[TeamStatLine::kAssists] = 20;
    t[TeamStatLine::kFouls] = 16;
    // Indexed by team category. Examples: 300/4 = 75 points, (10+30)/4 = 10 rebounds, 6 of 24
    // threes = 0.25. Categories 0 to 8 are averages, 9 to 26 are totals and percentages, then wins
    // and losses.
    const float expected[kSeasonStatsTeamCategories] = {
        75, 5, 10, 2.5f, 7.5f, 1, 2, 3, 4, 40, 80, 0.5f, 6, 24, 0.25f, 15, 20, 0.75f, 300, 40, 10, 30, 4, 8, 20, 12,
        16, 3, 1,
    };
    for (int c = 0; c < kSeasonStatsTeamCategories; ++c)
        EXPECT_FLOAT_EQ(SeasonStats_GetTeamValue(team, c), expected[c]) << "category " << c;

    // Without games the averages, and so "RPG", are 0.
    t[TeamStatLine::kWins] = t[TeamStatLine::kLosses] = 0;
    for (int c = 0; c <= 8; ++c)
        EXPECT_EQ(SeasonStats_GetTeamValue(team, c), 0.0f) << "category " << c;
    // The rebound total, 10 + 30, does not depend on games and stays when the averages drop to 0.
    EXPECT_EQ(SeasonStats_GetTeamValue(team, 19), 40.0f);
}

TEST_F(SeasonStatsTables, TournamentTeamCategoriesSumTheSlots)
{
    // 2 wins and 2 losses make the 4 games the sums are divided by; the players' own games
    // counters stay 0. The mode is still the season one, as this call reads the entry it is given.
    TourneyTeamEntry* e = Enter(kTeam, 2, 2);
    // Slot 0: 20 points, 5 of 10; slot 1: 12 points, 3 made of no recorded
    // attempt (left out of the percentage); slot 2: 6 and 4 rebounds.
    e->players[0][14] = 20;
    e->players[0][2] = 5;
    e->players[0][3] = 10;
    e->players[1][14] = 12;
    // These 3 count in field goals made, 5 + 3 = 8, but the percentage stays 5/10 and does not
    // become 8/10.
    e->players[1][2] = 3;
    e->players[2][8] = 6;
    e->players[2][9] = 4;
    e->players[2][15] = 8;
    struct Case {
        int category;
        float value;
    };
    const Case cases[] = {
        {0, 8.0f},    // 32 points in 4 games
        {2, 2.5f},    // 10 rebounds in 4 games
        {3, 1.5f},    // offensive per game
        {8, 2.0f},    // fouls per game
        {9, 8.0f},    // field goals made, every slot
        {11, 0.5f},   // 5 of 10: the slot without attempts is left out
        {18, 32.0f},
        {19, 10.0f},
        {27, 2.0f},
        {28, 2.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SeasonStats_GetTourneyTeamValue(c.category, e), c.value) << "category " << c.category;

    // Without games: a per-game sum is the plain sum, a per-game pair is 0.
    e->wins = e->losses = 0;
    // Unlike the season table, points per game falls back to the undivided sum here, 20 + 12 = 32,
    // while rebounds per game, built from two counters, gives 0.
    EXPECT_FLOAT_EQ(SeasonStats_GetTourneyTeamValue(0, e), 32.0f);
    EXPECT_FLOAT_EQ(SeasonStats_GetTourneyTeamValue(2, e), 0.0f);
}

TEST_F(SeasonStatsTables, ATeamsPlayersRankLargestFirst)
{
    const TeamRecord* team = Roster_FindTeamById(kTeam);
    ASSERT_NE(team, nullptr);
    const int n = team->rosterCount;
    // The test reads roster places 0, 2 and 3, so the team needs at least four players.
    ASSERT_GE(n, 4);
    // FG%: the third roster player 5 of 10, the first 9 of 10, the rest none.
    const int first = team->roster[0]->id, third = team->roster[2]->id, fourth = team->roster[3]->id;
    Season(first)[PlayerStatLine::kFieldGoalsMade] = 9;
    Season(first)[PlayerStatLine::kFieldGoalsAttempted] = 10;
    Season(third)[PlayerStatLine::kFieldGoalsMade] = 5;
    Season(third)[PlayerStatLine::kFieldGoalsAttempted] = 10;
    Season(fourth)[PlayerStatLine::kFieldGoalsMade] = 1;
    // Gives third place a value of its own, 0.1. The other players have no attempts and read 0, so
    // the top three contain no tie.
    Season(fourth)[PlayerStatLine::kFieldGoalsAttempted] = 10;
    SeasonStats_SortTeamPlayers(kTeam, SEASONSTATS_PLAYER_FG_PCT);
    const std::vector<int> top = Ranked(3);
    EXPECT_EQ(top, (std::vector<int>{first, third, fourth}));
    EXPECT_EQ(Printed(8, SeasonStats_GetPlayerValue(third, 8)), "50.0");
    std::vector<int> all = Ranked(n), roster;
    for (int i = 0; i < n; ++i)
        roster.push_back(team->roster[i]->id);
    // Both lists are put in id order, so the comparison ignores the ranking and finds a player who
    // is missing or listed twice.
    std::sort(all.begin(), all.end());
    std::sort(roster.begin(), roster.end());
    EXPECT_EQ(all, roster) << "every roster player once";

    // An unknown team leaves the list as it was.
    SeasonStats_SortTeamPlayers(-3, 0);
    EXPECT_EQ(Ranked(3), top);

    // In the tournament the values come from the team's entry.
    SeasonStats_SetMode(SEASONSTATS_MODE_TOURNAMENT);
    TourneyTeamEntry* e = Enter(kTeam, 1, 0);
    // The remainder by 12 turns a player id into the slot within his team's entry.
    e->players[fourth % 12][0] = e->players[third % 12][0] = 1;
    // 30 points against 10 reverses the earlier order, where the third player stood above the
    // fourth, so a list still built from season values would fail.
    e->players[fourth % 12][14] = 30;
    e->players[third % 12][14] = 10;
    SeasonStats_SortTeamPlayers(kTeam, SEASONSTATS_PLAYER_PPG);
    EXPECT_EQ(Ranked(2), (std::vector<int>{fourth, third}));
}

TEST_F(SeasonStatsTables, CompareValuesPutsLargerFirst)
{
    const SeasonStatsEntry small{1, 1.0f}, large{2, 2.0f};
    // The sign follows the qsort convention: positive means the first argument belongs after the
    // second, which gives a descending list.
    EXPECT_GT(SeasonStats_CompareValues(&small, &large), 0);
    EXPECT_LT(SeasonStats_CompareValues(&large, &small), 0);
    // Equal values also give a positive result, never 0, so the order among ties is not defined by
    // the comparison.
    EXPECT_GT(SeasonStats_CompareValues(&small, &small), 0) << "at least the first: positive";
    SeasonStatsEntry list[] = {{1, -1.0f}, {2, 3.0f}, {3, 0.0f}, {4, 3.0f}};
    SeasonStats_SortEntries(list, 4);
    // Two entries share 3.0, so only their values are checked and not which id comes first.
    EXPECT_EQ(list[0].value, 3.0f);
    EXPECT_EQ(list[1].value, 3.0f);
    EXPECT_EQ(list[2].id, 3);
    EXPECT_EQ(list[3].id, 1) << "a team outside the tournament (-1) sorts last";
}

TEST_F(SeasonStatsTables, LeadersAreCopiedOnlyForTheSeasonAndTheTournament)
{
    // Team 40, slot 2 and team 41, slot 5: ids 482 and 497. All other season lines were reset, so
    // these two must lead.
    const int a = 40 * 12 + 2, b = 41 * 12 + 5;
    Season(a)[PlayerStatLine::kPoints] = 500;
    Season(a)[PlayerStatLine::kGamesPlayed] = 10;
    Season(b)[PlayerStatLine::kPoints] = 400;
    Season(b)[PlayerStatLine::kGamesPlayed] = 10;
    // The first argument picks the source by number: 0 season, 1 tournament, 2 career. Category 15
    // is total points, so 500 stands ahead of 400.
    SeasonStats_LoadLeaders(0, 15);
    EXPECT_EQ(Ranked(2), (std::vector<int>{a, b}));
    const std::vector<int> season = Ranked(30);
    const uint16_t* built = Leaders_BuildSeason(15);
    ASSERT_NE(built, nullptr);
    // The loaded list must match the built one over all 30 places, including those after the two
    // players with points.
    EXPECT_EQ(season, std::vector<int>(built, built + 30));

    SeasonStats_LoadLeaders(2, 15);
    // A refused load leaves the earlier list in place instead of clearing it, so callers still see
    // the previous ranking.
    EXPECT_EQ(Ranked(30), season) << "no career leader lists";
    SeasonStats_LoadLeaders(0, 30);
    EXPECT_EQ(Ranked(30), season) << "no list for a category outside";

    TourneyTeamEntry* e = Enter(9, 1, 0);
    e->players[4][14] = 40;
    SeasonStats_LoadLeaders(1, 15);
    // Team 9, slot 4 gives id 112. The tournament list is loaded by the argument alone, as the
    // mode set in SetUp is still the season one.
    EXPECT_EQ(SeasonStats_GetRankedPlayer(0), 9 * 12 + 4);
    // The list has places 0 to 29; any index tested outside it gives 0xFFFF, which is not a player
    // here.
    EXPECT_EQ(SeasonStats_GetRankedPlayer(30), 0xFFFF);
    EXPECT_EQ(SeasonStats_GetRankedPlayer(-1), 0xFFFF);
}

} // namespace
