// The season game simulator on the default roster: a seeded game comes back
// box score for box score, every box score adds up, series, blowouts,
// overtime, the minutes allotment and the records a finished game feeds.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/QuickResult.h"
#include "Game/ai/Legacy/SeasonSim.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/core/GameLifecycle.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
#include "legacy/default_roster_fixture.h"

namespace {

// Plays simulated games between two teams of the default roster and checks the results through one
// shared work area, g_SeasonGameWork. The fixture configures a run and then prepares both sides,
// home as side 0 and away as side 1. A test usually configures again with its own seed, simulates,
// and reads the box the last game left behind. Later tests skip the game and call the minutes,
// ranking, lineup and injury steps directly. The last two pass a finished result on to the season,
// team and coach records and compare them before and after.
constexpr int kHome = 60;
constexpr int kAway = 61;

class SeasonSim : public DefaultRosterTest {
protected:
    void SetUp() override
    {
        DefaultRosterTest::SetUp();
        Configure(20, 5, 5, 11);
        Season_PrepareSimSide(0, kHome);
        Season_PrepareSimSide(1, kAway);
    }

    // The global generator is seeded first because SeasonSim_Configure draws its next value to
    // seed the simulator's own generator. In the other order the game would depend on whatever was
    // drawn before.
    static void Configure(int period, int overtime, int fouls, uint32_t seed)
    {
        ZkRandom_SeedGlobal(seed);
        SeasonSim_Configure(&g_SeasonGameWork, period, overtime, fouls);
    }
    // Records below kSimPlaces belong to single players; kSimTotalsRecord holds the side's sums.
    static int Rec(int side, int record, int counter) { return g_SeasonGameWork.box[side].records[record][counter]; }

    // Every counter of the team totals is the sum of the places', points
    // follow the made shots, and each position's attacker played the block's
    // minutes.
    static void ExpectBoxAddsUp(int minutesPerPosition)
    {
        for (int s = 0; s < 2; ++s) {
            for (int c = 0; c < kSimCounters; ++c) {
                int sum = 0;
                for (int p = 0; p < kSimPlaces; ++p)
                    sum += Rec(s, p, c);
                EXPECT_EQ(sum, Rec(s, kSimTotalsRecord, c)) << "side " << s << " counter " << c;
            }
            const int t = kSimTotalsRecord;
            // Field goals made include the threes, so a three earns 2 there and 1 more here. With
            // 30 field goals, 6 of them threes, and 10 free throws, the points are 60 + 6 + 10 =
            // 76.
            EXPECT_EQ(Rec(s, t, kSimPoints), 2 * Rec(s, t, kSimFieldGoalsMade) + Rec(s, t, kSimThreesMade) +
                                                 Rec(s, t, kSimFreeThrowsMade));
            EXPECT_EQ(g_SeasonGameWork.box[s].points, Rec(s, t, kSimPoints));
            EXPECT_LE(Rec(s, t, kSimThreesMade), Rec(s, t, kSimThreesAttempted));
            EXPECT_LE(Rec(s, t, kSimThreesAttempted), Rec(s, t, kSimFieldGoalsAttempted));
            EXPECT_LE(Rec(s, t, kSimFreeThrowsMade), Rec(s, t, kSimFreeThrowsAttempted));
            // Five positions are filled all the time, so a 40-minute game totals 200 player
            // minutes a side.
            EXPECT_EQ(Rec(s, t, kSimMinutes), 5 * minutesPerPosition);
            for (int p = 0; p < kSimPlaces; ++p)
                EXPECT_LE(Rec(s, p, kSimFouls), g_SeasonGameWork.foulLimit);
        }
    }
};

// The seeded game: one seed gives the same box score to the last counter.
TEST_F(SeasonSim, ASeededGameComesBackBoxScoreForBoxScore)
{
    Configure(20, 5, 5, 4242);
    const int first = Season_SimulateToWins(&g_SeasonGameWork, kHome, kAway, 1);
    auto box = std::make_unique<SimBoxSide[]>(2);
    // The next run overwrites the global box, so both sides are copied out before it is played
    // again.
    std::memcpy(box.get(), g_SeasonGameWork.box, sizeof g_SeasonGameWork.box);
    const int overtime = g_SeasonSimOvertime;
    const int played = Rec(0, kSimTotalsRecord, kSimMinutes) / 5;
    // Regulation is 20 + 10 + 10 = 40 minutes and each overtime adds 5. A 45-minute game leaves
    // remainder 0 and must have the overtime flag set.
    EXPECT_EQ((played - 40) % 5, 0);
    EXPECT_EQ(played > 40, overtime == 1);
    ExpectBoxAddsUp(played);
    EXPECT_GT(g_SeasonGameWork.box[0].points, 30);
    EXPECT_GT(g_SeasonGameWork.box[1].points, 30);

    // Configuring again rewinds the generator; without it the second game would carry on from
    // where the first stopped drawing.
    Configure(20, 5, 5, 4242);
    EXPECT_EQ(Season_SimulateToWins(&g_SeasonGameWork, kHome, kAway, 1), first);
    EXPECT_EQ(std::memcmp(box.get(), g_SeasonGameWork.box, sizeof g_SeasonGameWork.box), 0);
    EXPECT_EQ(g_SeasonSimOvertime, overtime);

    // A neighbouring seed must change the box, which shows that the equality above comes from the
    // seed and not from the teams alone.
    Configure(20, 5, 5, 4243);
    Season_SimulateToWins(&g_SeasonGameWork, kHome, kAway, 1);
    EXPECT_NE(std::memcmp(box.get(), g_SeasonGameWork.box, sizeof g_SeasonGameWork.box), 0);
}

// Regulation is the first half and two second-half blocks of half its
// length (an odd 5 gives 5, 2 and 2); overtime blocks follow a level score.
TEST_F(SeasonSim, MinutesFollowTheHalvesAndOvertimes)
{
    struct Case {
        int period, overtime;
    };
    for (const Case& c : {Case{20, 5}, Case{5, 3}, Case{8, 1}}) {
        Configure(c.period, c.overtime, 5, 99);
        bool sawOvertime = false;
        // The generator runs on from game to game, so one seed yields 120 different games for each
        // case.
        for (int game = 0; game < 120; ++game) {
            SeasonSim_PlayOneGame(&g_SeasonGameWork, kHome, kAway);
            const int regulation = c.period + 2 * (c.period / 2);
            const int played = Rec(0, kSimTotalsRecord, kSimMinutes) / 5;
            ASSERT_EQ((played - regulation) % c.overtime, 0) << c.period << " game " << game;
            EXPECT_EQ(played > regulation, g_SeasonSimOvertime == 1);
            sawOvertime |= g_SeasonSimOvertime == 1;
            ExpectBoxAddsUp(played);
            ASSERT_NE(g_SeasonGameWork.box[0].points, g_SeasonGameWork.box[1].points);
        }
        // Only the short cases must reach overtime; 20-minute halves may go through all the games
        // without a level score.
        if (c.period <= 8) {
            EXPECT_TRUE(sawOvertime) << "short games end level now and then";
        }
    }
}

TEST_F(SeasonSim, ASeriesEndsOnAGameItsWinnerWon)
{
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Configure(20, 5, 5, seed);
        // Each game overwrites the box, so after a series to three wins it holds the last game
        // alone. The series stops at the winner's third win, hence that game's higher score names
        // the series winner.
        const int winner = Season_SimulateToWins(&g_SeasonGameWork, kHome, kAway, 3);
        const int home = g_SeasonGameWork.box[0].points, away = g_SeasonGameWork.box[1].points;
        EXPECT_EQ(winner, home > away ? 0 : 1) << "seed " << seed;
    }
}

// A game played before any run was configured (settings 0) still ends: it
// plays college halves rather than 0-0 overtimes for ever.
TEST_F(SeasonSim, AGameBeforeAnyConfigurationStillEnds)
{
    // Clears the settings SetUp stored, while the two prepared sides stay in place.
    g_SeasonGameWork.periodMinutes = 0;
    g_SeasonGameWork.overtimeMinutes = 0;
    g_SeasonGameWork.foulLimit = 0;
    Season_SimulateToWins(&g_SeasonGameWork, kHome, kAway, 1);
    EXPECT_EQ(g_SeasonGameWork.periodMinutes, 20);
    EXPECT_GT(g_SeasonGameWork.overtimeMinutes, 0);
    EXPECT_NE(g_SeasonGameWork.box[0].points, g_SeasonGameWork.box[1].points);
    ExpectBoxAddsUp(Rec(0, kSimTotalsRecord, kSimMinutes) / 5);
}

TEST_F(SeasonSim, ConfiguringStoresTheSettingsAndOvertimeIsAtLeastOne)
{
    Configure(16, 0, 4, 5);
    EXPECT_EQ(g_SeasonGameWork.periodMinutes, 16);
    // An overtime of 0 is raised to 1, since a block without minutes could never break a tie.
    EXPECT_EQ(g_SeasonGameWork.overtimeMinutes, 1);
    EXPECT_EQ(g_SeasonGameWork.foulLimit, 4);
    // The generator is seeded from the library's next value.
    ZkRandom_SeedGlobal(5);
    // The global generator is back at seed 5, so its next value is the one Configure took. A
    // second generator seeded from it must then give the same first draw as the simulator's.
    ZkRandom check;
    ZkRandom_Seed(&check, uint32_t(ZkRandom_NextGlobal()));
    EXPECT_EQ(ZkRandom_Next(SeasonSim_GetRandom()), ZkRandom_Next(&check));
}

// The depth chart of three players worth 90, 80 and 66 against threshold 180:
// weights 60, 1 and 1 lower the threshold four times, and a 20-minute block
// goes 20, 0, 0.
TEST_F(SeasonSim, TheMinutesOfAThreeDeepChart)
{
    for (int pos = 0; pos < kSimPositions; ++pos) {
        SimRanked* chart = SeasonSim_GetDepthChart(1, pos);
        // SetUp has already filled the charts from the real roster; entries left over would join
        // the three set here.
        for (int i = 0; i < kSimPlaces; ++i)
            chart[i] = {0, 0};
        chart[0] = {3, 90};
        chart[1] = {5, 80};
        chart[2] = {7, 66};
    }
    SeasonSim_AllotMinutes(1, 20, 0, 180);
    // This points into the side's rotation itself, so the checks after the next allotment read the
    // new values through the same pointer.
    const SimRanked* r = SeasonSim_GetRotation(1, 0);
    EXPECT_EQ(r[0].place, 3);
    EXPECT_EQ(r[0].value, 20);
    EXPECT_EQ(r[1].place, 5);
    EXPECT_EQ(r[1].value, 0);
    EXPECT_EQ(r[2].place, 7);
    EXPECT_EQ(r[2].value, 0);

    // Far ahead, the places move up one entry and the starter takes the last.
    SeasonSim_AllotMinutes(1, 20, 1, 180);
    // The order 3, 5, 7 becomes 5, 7, 3, and the whole block goes to place 5, now in front.
    EXPECT_EQ(r[0].place, 5);
    EXPECT_EQ(r[0].value, 20);
    EXPECT_EQ(r[1].place, 7);
    EXPECT_EQ(r[2].place, 3);
    EXPECT_EQ(r[2].value, 0);

    // A deeper bench with a lower threshold shares the block, marks rising
    // to its length.
    SimRanked* chart = SeasonSim_GetDepthChart(1, 2);
    chart[0] = {3, 200};
    chart[1] = {5, 190};
    chart[2] = {7, 180};
    SeasonSim_AllotMinutes(1, 20, 0, 100);
    const SimRanked* deep = SeasonSim_GetRotation(1, 2);
    // Values are running marks within the block, not shares: marks of 9, 16 and 20 would mean 9, 7
    // and 4 minutes.
    EXPECT_GT(deep[1].value, deep[0].value);
    EXPECT_GT(deep[0].value, 0);
    int last = 0;
    // An entry without minutes holds 0, so the last mark is the last value that isn't 0.
    for (int i = 0; i < 3; ++i)
        if (deep[i].value)
            last = deep[i].value;
    EXPECT_EQ(last, 20);
}

TEST_F(SeasonSim, InsertingRanksBestFirstAfterEqualValues)
{
    SimRanked list[5] = {};
    // The result is the index the entry took, or the list length, here 5, when it did not enter.
    EXPECT_EQ(SeasonSim_InsertRanked(5, 4, 10, list), 0);
    EXPECT_EQ(SeasonSim_InsertRanked(5, 6, 10, list), 1) << "after an equal value";
    EXPECT_EQ(SeasonSim_InsertRanked(5, 2, 12, list), 0);
    EXPECT_EQ(SeasonSim_InsertRanked(5, 9, 0, list), 5) << "a value of 0 does not enter";
    EXPECT_EQ(SeasonSim_InsertRanked(5, 9, -3, list), 5);
    EXPECT_EQ(list[0].place, 2);
    EXPECT_EQ(list[1].place, 4);
    EXPECT_EQ(list[2].place, 6);
    EXPECT_EQ(list[3].value, 0);
    // Each value beats all before it and goes in at the front. After 24 the list reads 24, 23, 22,
    // 21, 20, and the earlier 12 and 10s are pushed out.
    for (int v = 20; v < 25; ++v)
        SeasonSim_InsertRanked(5, v, v, list);
    EXPECT_EQ(list[4].place, 20) << "the last entry drops out";
}

// A single centre: the first player whose secondary position is centre
// and whose own position has three or more becomes the second.
TEST_F(SeasonSim, AShortPositionBorrowsAPlayer)
{
    for (int p = 0; p < kSimPlaces; ++p) {
        PlayerRecord* player = Save_GetSlotPlayer(kHome * 12 + p);
        player->position = int8_t(p == 11 ? 4 : p % 4);   // positions 0..3 three times, one centre
        // Place 6 alone has centre second. Its own position is 6 % 4 = 2, shared with places 2 and
        // 10, so lending it still leaves two there.
        player->position2 = int8_t(p == 6 ? 4 : (p + 1) % 4);
    }
    // The sides were prepared in SetUp from the unchanged roster, so the home side must be built
    // again to see the new positions.
    Season_PrepareSimSide(0, kHome);
    int count[kSimPositions] = {};
    // Codes 1, 3, 7 and 15 stand for positions 1 to 4, and any other counts as position 0. The
    // mask below keeps the index inside the 16 entries.
    const int codeToPosition[16] = {0, 1, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 4};
    for (int p = 0; p < kSimPlaces; ++p)
        ++count[codeToPosition[g_SeasonGameWork.sides[0].lines[p].position & 15]];
    for (int pos = 0; pos < kSimPositions; ++pos)
        EXPECT_GE(count[pos], 2) << pos;
    EXPECT_EQ(g_SeasonGameWork.sides[0].lines[6].position, 15) << "place 6 names centre second";
}

TEST_F(SeasonSim, AnInjuryNeedsTheOptionAPlayAndNoOtherInjury)
{
    Configure(20, 5, 5, 17);
    Season_SimulateToWins(&g_SeasonGameWork, kHome, kAway, 1);
    TeamRecord* team = Roster_GetTeam(kHome);

    g_GameSettings.OptInjuries = 0;
    // The check depends on chance, so a single 0 would prove little; fifty in a row make a missed
    // condition show.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Season_CheckSimInjury(kHome, 0), 0);

    g_GameSettings.OptInjuries = 1;
    team->roster[3]->injuryType = 7;
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Season_CheckSimInjury(kHome, 0), 0) << "a team with an injured player";
    // Healed again, because the next loop needs a team without injuries and the count at the end
    // must find only the new one.
    team->roster[3]->injuryType = 0;

    int injured = 0;
    ZkRandom_Seed(&g_GameRandom, 3);
    // Stops at the first injury, so just one player can be hurt; the cap of 400 turns an injury
    // that never comes into a failure instead of an endless loop.
    for (int i = 0; i < 400 && !injured; ++i)
        injured = Season_CheckSimInjury(kHome, 0);
    ASSERT_EQ(injured, 1);
    int hurt = 0;
    for (int i = 0; i < team->rosterCount; ++i) {
        const PlayerRecord* p = team->roster[i];
        if (!p->injuryType)
            continue;
        ++hurt;
        EXPECT_GE(p->injuryDuration, 1);
        EXPECT_LE(p->injuryDuration, 8);
    }
    EXPECT_EQ(hurt, 1);
}

TEST_F(SeasonSim, AFinishedSeasonGameFeedsTheLinesAndRecords)
{
    Configure(20, 5, 5, 23);
    const int winner = Season_SimulateToWins(&g_SeasonGameWork, kHome, kAway, 1);
    PlayerRecord* first = Save_GetSlotPlayer(kHome * 12);
    // The counters add up over a season, so copies taken before recording let the test compare
    // only what this game added.
    const StatLine before = first->seasonStats;
    TeamRecord* team = Roster_GetTeam(kHome);
    const TeamStatLine teamBefore = team->seasonStats;
    uint8_t* coach = Coach_GetRecord(kHome);
    // The career wins take two bytes, low byte first: bytes 44 and 1 read as 44 + 256 = 300.
    const int careerWins = coach[kCoachCareerWins] | coach[kCoachCareerWins + 1] << 8;
    Season_RecordSimSideStats(0, kHome, winner == 0);

    const int* c = g_SeasonGameWork.box[0].records[0];
    EXPECT_EQ(first->seasonStats.counters[StatLine::kPoints] - before.counters[StatLine::kPoints], c[kSimPoints]);
    EXPECT_EQ(first->seasonStats.counters[StatLine::kMinutes] - before.counters[StatLine::kMinutes], c[kSimMinutes]);
    // A game counts as played only for a player who got minutes, so one who stayed on the bench
    // gains 0.
    EXPECT_EQ(first->seasonStats.counters[StatLine::kGamesPlayed] - before.counters[StatLine::kGamesPlayed],
              c[kSimMinutes] > 0 ? 1 : 0);
    EXPECT_EQ(team->seasonStats.counters[TeamStatLine::kPointsScored] - teamBefore.counters[TeamStatLine::kPointsScored],
              g_SeasonGameWork.box[0].points);
    EXPECT_EQ(team->seasonStats.counters[TeamStatLine::kPointsAllowed] -
                  teamBefore.counters[TeamStatLine::kPointsAllowed],
              g_SeasonGameWork.box[1].points);
    EXPECT_EQ(team->seasonStats.counters[TeamStatLine::kSteals] - teamBefore.counters[TeamStatLine::kSteals],
              Rec(0, kSimTotalsRecord, kSimSteals));
    EXPECT_EQ(team->seasonStats.counters[TeamStatLine::kWins], teamBefore.counters[TeamStatLine::kWins])
        << "a season game's win is counted by the season";
    EXPECT_EQ((coach[kCoachCareerWins] | coach[kCoachCareerWins + 1] << 8) - careerWins, winner == 0 ? 1 : 0);
}

TEST_F(SeasonSim, AFinishedBracketGameCountsForTheWinnersCoach)
{
    Configure(20, 5, 5, 29);
    g_TourneyIsNational = 1;
    // The simulator returns a side, 0 or 1, while the records are looked up by team number.
    const int winner = Season_SimulateToWins(&g_SeasonGameWork, kHome, kAway, 5) == 0 ? kHome : kAway;
    const int loser = winner == kHome ? kAway : kHome;
    const int wins = Roster_GetTeam(winner)->seasonStats.counters[TeamStatLine::kWins];
    const int losses = Roster_GetTeam(loser)->seasonStats.counters[TeamStatLine::kLosses];
    uint8_t* wt = Coach_GetTeamRecord(winner);
    const int nationalWins = wt[kCoachTeamNationalWins];
    // Only the two teams are passed, so the result has to come from what the simulation left
    // behind; no other game may be played in between.
    Season_RecordTourneySimGame(kHome, kAway);
    // Unlike the season game above, a bracket game adds the team's win and loss right here.
    EXPECT_EQ(Roster_GetTeam(winner)->seasonStats.counters[TeamStatLine::kWins], wins + 1);
    EXPECT_EQ(Roster_GetTeam(loser)->seasonStats.counters[TeamStatLine::kLosses], losses + 1);
    EXPECT_EQ(wt[kCoachTeamNationalWins], nationalWins + 1);
    // The flag is global and would otherwise carry over into later tests.
    g_TourneyIsNational = 0;
}

} // namespace
