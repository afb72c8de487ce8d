// The statistics leaders on the default roster: each category's value from a
// season line, the percentages' minimum, the list of the best 30, and the
// season impact ranking.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "Game/ai/Legacy/Leaders.h"
#include "Game/ai/Legacy/QuickResult.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
#include "legacy/default_roster_fixture.h"

namespace {

// These tests write season counters straight into the roster records and check what the leader
// code makes of them: a single category value, a list of the best 30 or a ranking of all players.
// Both list builders fill the one shared g_LeaderList and return it, so a result lasts only until
// the next successful build and has to be copied to be compared later. Percentages also depend on
// the team's wins and losses, which is why a test sets the team's games as well as the player's
// line.
class Leaders : public DefaultRosterTest {
protected:
    void SetUp() override
    {
        DefaultRosterTest::SetUp();
        // Clears the season lines once the roster is loaded. The tests fill only a few players and
        // count on all others having nothing to rank.
        StatLine_ResetSeason();
    }
    static uint16_t* Line(int slot) { return Save_GetSlotPlayer(slot)->seasonStats.counters; }
    static void SetTeamGames(int team, int wins, int losses)
    {
        uint16_t* c = Roster_GetTeam(team)->seasonStats.counters;
        c[TeamStatLine::kWins] = uint16_t(wins);
        c[TeamStatLine::kLosses] = uint16_t(losses);
    }
};

// One line, every category: each reads its own counters.
TEST_F(Leaders, EveryCategoryReadsItsCounters)
{
    const int slot = 7 * 12 + 3;
    SetTeamGames(7, 3, 1);
    uint16_t* l = Line(slot);
    l[StatLine::kGamesPlayed] = 4;
    // No expected value below is 99, so a category that read games started by mistake would stand
    // out.
    l[StatLine::kGamesStarted] = 99;
    l[StatLine::kMinutes] = 100;
    l[StatLine::kFieldGoalsMade] = 10;
    l[StatLine::kFieldGoalsAttempted] = 20;
    l[StatLine::kThreesMade] = 3;
    l[StatLine::kThreesAttempted] = 6;
    l[StatLine::kFreeThrowsMade] = 5;
    l[StatLine::kFreeThrowsAttempted] = 8;
    l[StatLine::kReboundsOffensive] = 6;
    l[StatLine::kReboundsDefensive] = 10;
    l[StatLine::kSteals] = 7;
    l[StatLine::kBlocks] = 2;
    l[StatLine::kFouls] = 9;
    l[StatLine::kAssists] = 12;
    l[StatLine::kTurnovers] = 11;
    l[StatLine::kPoints] = 28;
    // Listed by category number. With 4 games, 28 points give 7.0 in category 0 and 16 rebounds
    // give 4.0 in category 2; 5 of 8 free throws give 0.625 in category 14. The attempts all reach
    // the 4 team games, so no percentage is held back.
    const float expected[kLeaderCategories] = {
        7.0f, 3.0f, 4.0f, 0.5f, 1.75f, 25.0f, 10, 20, 0.5f, 3, 6, 0.5f, 5, 8, 0.625f,
        28,   16,   6,    1.5f, 10,    2.5f, 2,  7,  12,   11, 2.75f, 9, 2.25f, 4, 100,
    };
    for (int c = 0; c < kLeaderCategories; ++c)
        EXPECT_FLOAT_EQ(Leaders_GetSeasonValue(slot, c), expected[c]) << "category " << c;

    // Without games every per-game value and every percentage is 0.
    l[StatLine::kGamesPlayed] = 0;
    // The attempts stay in the line, so the percentages must turn 0 because there are no games and
    // not for want of shots. Plain totals such as points do not depend on games.
    SetTeamGames(7, 0, 0);
    for (int c : {0, 1, 2, 3, 4, 5, 8, 11, 14, 18, 20, 25, 27})
        EXPECT_EQ(Leaders_GetSeasonValue(slot, c), 0.0f) << "category " << c;
    EXPECT_EQ(Leaders_GetSeasonValue(slot, kLeaderPoints), 28.0f);
}

// A percentage counts from one attempt per team game on.
TEST_F(Leaders, APercentageNeedsAnAttemptPerTeamGame)
{
    const int shooter = 20 * 12 + 1, steady = 30 * 12;
    // Eleven games for both teams, so a percentage needs 11 attempts. The players' own games are
    // not set, as the minimum goes by the team's.
    SetTeamGames(20, 6, 5);
    SetTeamGames(30, 6, 5);
    Line(shooter)[StatLine::kFieldGoalsMade] = 10;
    Line(shooter)[StatLine::kFieldGoalsAttempted] = 10;
    Line(steady)[StatLine::kFieldGoalsMade] = 30;
    Line(steady)[StatLine::kFieldGoalsAttempted] = 60;
    // Ten of ten is a perfect rate but one attempt short, so it counts as 0 and the shooter is
    // missing from the list altogether, not just placed last.
    EXPECT_EQ(Leaders_GetSeasonValue(shooter, kLeaderFieldGoalPct), 0.0f);
    const uint16_t* list = Leaders_BuildSeason(kLeaderFieldGoalPct);
    ASSERT_EQ(list, g_LeaderList);
    EXPECT_EQ(list[0], steady);
    EXPECT_EQ(std::count(list, list + kLeaderListSize, shooter), 0);

    Line(shooter)[StatLine::kFieldGoalsMade] = 11;
    Line(shooter)[StatLine::kFieldGoalsAttempted] = 11;
    EXPECT_FLOAT_EQ(Leaders_GetSeasonValue(shooter, kLeaderFieldGoalPct), 1.0f);
    list = Leaders_BuildSeason(kLeaderFieldGoalPct);
    EXPECT_EQ(list[0], shooter);
    EXPECT_EQ(list[1], steady);

    // The same for threes and free throws, each by its own attempts.
    Line(shooter)[StatLine::kThreesMade] = 5;
    // Ten threes miss the minimum of 11 while 12 free throws pass it, although the same player
    // already qualifies from the field.
    Line(shooter)[StatLine::kThreesAttempted] = 10;
    Line(shooter)[StatLine::kFreeThrowsMade] = 11;
    Line(shooter)[StatLine::kFreeThrowsAttempted] = 12;
    EXPECT_EQ(Leaders_GetSeasonValue(shooter, kLeaderThreePct), 0.0f);
    EXPECT_FLOAT_EQ(Leaders_GetSeasonValue(shooter, kLeaderFreeThrowPct), 11.0f / 12.0f);
}

TEST_F(Leaders, TheListKeepsTheBestThirtyBestFirst)
{
    std::vector<int> slots;
    // Points rise from 100 to 139 while steals fall from 200 to 161, so the two categories rank
    // the same 40 players in opposite order. The ten lowest of each must drop out.
    for (int i = 0; i < 40; ++i) {
        const int slot = (i * 97) % kLeaderPlayers;
        slots.push_back(slot);
        Line(slot)[StatLine::kPoints] = uint16_t(100 + i);
        Line(slot)[StatLine::kSteals] = uint16_t(200 - i);
    }
    const uint16_t* list = Leaders_BuildSeason(kLeaderPoints);
    for (int i = 0; i < kLeaderListSize; ++i)
        EXPECT_EQ(list[i], slots[39 - i]) << "place " << i;
    // The same category twice gives the same list; another overwrites it.
    const std::vector<uint16_t> first(list, list + kLeaderListSize);
    // The first result was copied because this call writes into the same array; comparing the two
    // pointers' contents would compare the list with itself.
    const uint16_t* again = Leaders_BuildSeason(kLeaderPoints);
    EXPECT_EQ(std::vector<uint16_t>(again, again + kLeaderListSize), first);
    Leaders_BuildSeason(kLeaderSteals);
    for (int i = 0; i < kLeaderListSize; ++i)
        EXPECT_EQ(g_LeaderList[i], slots[i]) << "place " << i;

    // A category outside the table builds nothing.
    const std::vector<uint16_t> kept(g_LeaderList, g_LeaderList + kLeaderListSize);
    // A refused category must return null before it touches the shared list, on the season and the
    // tournament side alike.
    EXPECT_EQ(Leaders_BuildSeason(-1), nullptr);
    EXPECT_EQ(Leaders_BuildSeason(kLeaderCategories), nullptr);
    EXPECT_EQ(Leaders_BuildTournament(kLeaderCategories), nullptr);
    EXPECT_EQ(std::vector<uint16_t>(g_LeaderList, g_LeaderList + kLeaderListSize), kept);
}

// Without a tournament no player is a candidate: every place stays empty.
TEST_F(Leaders, NoTournamentLeavesTheTournamentListEmpty)
{
    Tourney_Init(0, 0, 0, 0, 0);
    // These are season points, and they must not bring the player into the tournament list.
    Line(12)[StatLine::kPoints] = 50;
    const uint16_t* list = Leaders_BuildTournament(kLeaderPoints);
    ASSERT_EQ(list, g_LeaderList);
    for (int i = 0; i < kLeaderListSize; ++i)
        EXPECT_EQ(list[i], kLeaderNoPlayer) << "place " << i;
    // The base fixture frees the bracket only at the end of the suite, so the test releases its
    // own and the next one starts without it.
    Tourney_FreeBracket();
}

// The impact score: assists x 1.5 + points x 1.1 + blocks + steals +
// rebounds, cut to a whole number; every player once, best first.
TEST_F(Leaders, TheImpactRankingHoldsEveryPlayerBestFirst)
{
    struct Case {
        int slot, assists, points, blocks, steals, offensive, defensive, score;
    };
    // The sums are chosen to end in fractions: 19.5, 11.4 and 135.6 must become 19, 11 and 135, so
    // rounding to the nearest would fail on the first and the last.
    const Case cases[] = {
        {100, 3, 10, 1, 1, 1, 1, 19},   // 4.5 + 11 + 4
        {200, 1, 9, 0, 0, 0, 0, 11},    // 1.5 + 9.9
        {300, 0, 0, 0, 0, 0, 40, 40},
        {400, 7, 101, 2, 3, 4, 5, 135}, // 10.5 + 111.1 + 14
    };
    for (const Case& c : cases) {
        uint16_t* l = Line(c.slot);
        l[StatLine::kAssists] = uint16_t(c.assists);
        l[StatLine::kPoints] = uint16_t(c.points);
        l[StatLine::kBlocks] = uint16_t(c.blocks);
        l[StatLine::kSteals] = uint16_t(c.steals);
        l[StatLine::kReboundsOffensive] = uint16_t(c.offensive);
        l[StatLine::kReboundsDefensive] = uint16_t(c.defensive);
        // Fouls and turnovers are not part of the score; if either counted, all four results would
        // shift.
        l[StatLine::kFouls] = 50;
        l[StatLine::kTurnovers] = 50;
    }
    // The ranking fills one entry per player, so the caller has to provide room for kLeaderPlayers
    // of them.
    std::vector<LeaderImpact> out(kLeaderPlayers);
    Leaders_RankSeasonImpact(out.data());
    const int order[] = {400, 300, 100, 200};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out[i].player, order[i]) << "place " << i;
        for (const Case& c : cases) {
            if (c.slot == order[i]) {
                EXPECT_EQ(out[i].score, c.score) << "slot " << c.slot;
            }
        }
    }
    std::set<int> seen;
    for (int i = 0; i < kLeaderPlayers; ++i) {
        seen.insert(out[i].player);
        // Past the four filled lines every score is 0, and the set shows that these tied players
        // are still listed once each.
        if (i >= 4) {
            EXPECT_EQ(out[i].score, 0);
        }
    }
    EXPECT_EQ(seen.size(), size_t(kLeaderPlayers));
}

} // namespace
