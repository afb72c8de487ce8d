// Players between seasons on the default data set: the growth draw, the
// year-end development and class advance, the departures (seniors,
// transfers for playing time, early entries) and a whole year end.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "Game/ai/Legacy/Career.h"
#include "Game/ai/Legacy/Recruit.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
#include "legacy/default_roster_fixture.h"

namespace {

// These tests write hand-made classes, ratings, minutes and points into the loaded roster, run one
// step of the turn between seasons, and read the same records back. The growth draw fills 17 skill
// values per player, and the year end turns a quarter of each into rating points and moves the
// class up. Departures come after that move, so class 5 means a graduating senior. A player who
// leaves is marked in classYear itself: 4 is added for an early entry, 7 for a move for playing
// time. The random generator is global, so the tests seed it to make the draws repeat.
constexpr int kOrderFirst[5] = {6, 1, 0, 13, 11};     // each position's first growth skill
constexpr int kOrderFirstRating[5] = {kRatingHandleBall, kRatingShotMedium, kRatingShotClose,
                                      kRatingReboundOffense, kRatingBlock};

// Starts each test from one uniform state: every college player healthy, in class 2 and without
// statistics, so that a test sets only the players it is about. The base SetUp has to run first,
// because it loads the roster whose records are changed here.
class GrowthTest : public DefaultSeasonTest {
protected:
    void SetUp() override
    {
        DefaultSeasonTest::SetUp();
        ZkRandom_SeedGlobal(5);
        for (int slot = 0; slot < kRosterCollegePlayerSlots; ++slot) {
            PlayerRecord* p = Slot(slot);
            p->classYear = 2;
            p->injuryType = 0;
            p->injuryDuration = 0;
            p->seasonStats = {};
        }
        Recruit_ClearEarlyEntries();
    }
    static PlayerRecord* Slot(int slot) { return Save_GetSlotPlayer(slot); }
    // Rosters lie one after another, 12 places to a team, so team 3, place 4 is slot 40. Growth
    // values are indexed by the same slot number.
    static PlayerRecord* Player(int team, int place) { return Slot(team * 12 + place); }
    static int CountClass(int from, int to)
    {
        int n = 0;
        for (int slot = 0; slot < kRosterCollegePlayerSlots; ++slot)
            n += Slot(slot)->classYear >= from && Slot(slot)->classYear <= to;
        return n;
    }
};

TEST_F(GrowthTest, TheDrawKeepsToTheCapsStepsAndPositionOrder)
{
    // Forty seeds give each of the five positions eight different draws.
    for (int seed = 1; seed <= 40; ++seed) {
        const int position = seed % 5;
        PlayerRecord* p = Slot(77);
        p->position = int8_t(position);
        for (int r = 0; r < kPlayerRatingCount; ++r)
            p->ratings[r] = 50;
        // The same three draws the growth draw takes first.
        ZkRandom_SeedGlobal(uint32_t(seed));
        // The total runs from 50 to 250, and a step is 2, 3 or 4 seventeenths of it, cut to a
        // whole number. A total of 100 with the factor 3 gives 17.6, so 17. The two draws stay in
        // separate statements because their order must match the one in the growth draw.
        const int total = int(uint32_t(ZkRandom_NextGlobal()) % 201u) + 50;
        const int step = int(float(total) / 17.0f * float(uint32_t(ZkRandom_NextGlobal()) % 3u + 2u));
        // Seeding again with the same number rewinds the generator, so the roll sees the numbers
        // just used for the prediction.
        ZkRandom_SeedGlobal(uint32_t(seed));
        Growth_RollPlayer(77);
        const uint8_t* v = Growth_GetPlayer(77);
        const int first = kOrderFirst[position];
        // Skills 0 to 5 may take at most 12 and the others 50. With all ratings at 50, the room
        // left to 100 is 50 too and never cuts lower than these caps.
        const int cap = first < 6 ? 12 : 50;
        const int g = std::min({step, total, cap});
        // Values up to 32 are rounded up to a multiple of 4 and are at least 4, while larger ones
        // stay as they are. A step of 17 becomes 20; a total of 250 with the factor 4 gives 58,
        // which the cap cuts to 50.
        EXPECT_EQ(v[first], g > 32 ? g : std::max(4, (g + 3) / 4 * 4)) << "seed " << seed;
        for (int k = 0; k < 17; ++k) {
            EXPECT_LE(v[k], k < 6 ? 12 : 50) << k;
            if (v[k] <= 32) {
                EXPECT_EQ(v[k] % 4, 0) << k;
            }
        }
    }

    // Near the top of a rating only what is left to 100 grows.
    PlayerRecord* p = Slot(78);
    // Skill 6 comes first for a point guard, so the total cannot run out before it. One point is
    // left to 100, and rounding up to a multiple of 4 makes that 1 a 4.
    p->position = kPositionPointGuard;
    p->ratings[kRatingHandleBall] = 99;
    Growth_RollPlayer(78);
    EXPECT_EQ(Growth_GetPlayer(78)[6], 4);

    // Players past the college ones have no values.
    EXPECT_EQ(Growth_GetPlayer(kCareerGrowthPlayers), nullptr);
    EXPECT_EQ(Growth_GetPlayer(-1), nullptr);
    Growth_RollPlayer(kCareerGrowthPlayers);
    Growth_RollPlayer(-5);
    EXPECT_EQ(Growth_GetPlayerValues(3911), Growth_GetPlayer(3911));
}

TEST_F(GrowthTest, SkillsLeftOverOnceTheTotalIsSpentStayUndrawn)
{
    constexpr uint8_t kOrder[5][17] = {
        {6, 7, 12, 10, 2, 15, 1, 3, 16, 0, 4, 8, 9, 13, 14, 5, 11},
        {1, 2, 0, 3, 4, 6, 7, 15, 12, 10, 8, 9, 13, 14, 5, 16, 11},
        {0, 1, 4, 3, 6, 8, 9, 13, 14, 7, 5, 10, 16, 2, 11, 12, 15},
        {13, 14, 4, 5, 11, 0, 15, 8, 9, 10, 16, 7, 1, 3, 6, 12, 2},
        {11, 13, 14, 4, 5, 15, 8, 9, 10, 16, 0, 1, 3, 6, 7, 12, 2},
    };
    Growth_RollAll();
    int undrawn = 0;
    // A step of 7 shares no factor with the 12 places of a team, so the sample reaches every place
    // on the roster and not just a few.
    for (int id = 0; id < kCareerGrowthPlayers; id += 7) {
        const uint8_t* v = Growth_GetPlayer(id);
        const int position = std::clamp<int>(Slot(id)->position, 0, 4);
        bool spent = false;
        for (int i = 0; i < 17; ++i) {
            const int value = v[kOrder[position][i]];
            // A drawn skill gets at least 4, so a 0 can only mean that the total was spent before
            // its turn. From the first 0 on, everything later in the position's order must be 0 as
            // well.
            if (spent) {
                EXPECT_EQ(value, 0) << "player " << id << " skill " << int(kOrder[position][i]);
            }
            spent |= value == 0;
            undrawn += value == 0;
        }
        EXPECT_GE(v[kOrder[position][0]], 4);
    }
    EXPECT_GT(undrawn, 0) << "small totals leave skills at 0";
}

TEST_F(GrowthTest, TheYearEndDevelopsUnderclassmenAndMovesEveryoneUpButTheRedshirted)
{
    const int team = 3;
    for (int place = 0; place < 12; ++place) {
        PlayerRecord* p = Player(team, place);
        for (int r = 0; r < kPlayerRatingCount; ++r)
            p->ratings[r] = 50;
        // This points at the stored values, so writing through it replaces the draw. Skill 7 gets
        // 28, worth 7 rating points, and skill 9 starts again at 0.
        uint8_t* v = Growth_GetPlayer(team * 12 + place);
        for (int k = 0; k < 17; ++k)
            v[k] = uint8_t(4 * (k % 9));      // 0, 4, ..., 32
    }
    Player(team, 0)->classYear = 0;
    Player(team, 1)->classYear = 3;
    Player(team, 2)->classYear = 4;
    Player(team, 3)->classYear = 1;
    // The limit lies between these two players: a duration of 151 repeats the class, while 150
    // still moves up. The repeated year does not stop the ratings from growing.
    Player(team, 3)->injuryDuration = 151;
    Player(team, 4)->injuryDuration = 150;
    Player(team, 5)->ratings[kRatingShotMedium] = 98;
    // A value of 32 is worth 8 points, which would take 98 to 106; the rating has to stop at 100.
    Growth_GetPlayer(team * 12 + 5)[1] = 32;
    // Class 255 must come through unchanged, neither moved up nor wrapped round to 0.
    Player(team, 6)->classYear = 255;

    Growth_ApplyYearEnd(team);
    const PlayerRecord* p = Player(team, 0);
    EXPECT_EQ(p->ratings[kRatingShotClose], 51) << "a 0 still gives 1";
    EXPECT_EQ(p->ratings[kRatingShotMedium], 51);
    EXPECT_EQ(p->ratings[kRatingShotLayup], 54);
    EXPECT_EQ(p->ratings[kRatingPass], 57);
    EXPECT_EQ(p->ratings[kRatingOffenseClutch], 58) << "skill 8 raises the clutch";
    EXPECT_EQ(p->ratings[kRatingLowPost], 50);
    EXPECT_EQ(p->ratings[kRatingLowPostDefense], 51);
    EXPECT_EQ(p->ratings[kRatingDefenseAwareness], 57);
    EXPECT_EQ(p->ratings[kRatingSpeed], 50) << "no growth value";
    EXPECT_EQ(p->classYear, 1);
    EXPECT_EQ(Player(team, 1)->ratings[kRatingPass], 57);
    EXPECT_EQ(Player(team, 1)->classYear, 4);
    EXPECT_EQ(Player(team, 2)->ratings[kRatingPass], 50) << "seniors grow no more";
    EXPECT_EQ(Player(team, 2)->classYear, 5);
    EXPECT_EQ(Player(team, 3)->ratings[kRatingPass], 57);
    EXPECT_EQ(Player(team, 3)->classYear, 1) << "out for the season: the same class again";
    EXPECT_EQ(Player(team, 4)->classYear, 3);
    EXPECT_EQ(Player(team, 5)->ratings[kRatingShotMedium], 100);
    EXPECT_EQ(Player(team, 6)->classYear, 255);
    EXPECT_EQ(Player(team + 1, 0)->classYear, 2) << "other teams wait for their own call";
    // Team numbers just outside the range on both sides must be accepted and do nothing harmful;
    // no result is compared here.
    Growth_ApplyYearEnd(-1);
    Growth_ApplyYearEnd(kSeasonTeamCount);
}

TEST_F(GrowthTest, ATeamWithoutSeniorsLosesItsBestBenchPlayerForPlayingTime)
{
    // The setting reads the other way round from its name: 1 switches the early entries off, 0
    // switches them on. Moves for playing time go on either way.
    g_GameSettings.OptPlayersLeaveEarly = 1;
    for (int t = 0; t < 4; ++t) {
        // Ten games make the minutes easy to read: 300 are 30 a game, and the limit of 10 a game
        // lies at 100.
        SetRecord(t, 6, 4);
        for (int place = 0; place < 12; ++place)
            Player(t, place)->seasonStats.counters[PlayerStatLine::kMinutes] = 300;
    }
    // Team 0 graduates a senior and loses nobody else.
    Player(0, 0)->classYear = 5;
    // One minute a game would make him the obvious one to leave, so his staying shows that a
    // single graduating senior protects the whole team.
    Player(0, 1)->seasonStats.counters[PlayerStatLine::kMinutes] = 10;
    // Team 1: two under 10 minutes a game; the better one goes.
    for (int r = 0; r < kPlayerRatingCount; ++r) {
        Player(1, 4)->ratings[r] = 90;
        Player(1, 5)->ratings[r] = 20;
        Player(1, 6)->ratings[r] = 99;
    }
    // These are 9.5 and 5 minutes a game. Both are under the limit, so the rating decides between
    // them and not the lower playing time.
    Player(1, 4)->seasonStats.counters[PlayerStatLine::kMinutes] = 95;
    Player(1, 5)->seasonStats.counters[PlayerStatLine::kMinutes] = 50;
    Player(1, 6)->classYear = 4;     // not an underclassman
    Player(1, 6)->seasonStats.counters[PlayerStatLine::kMinutes] = 0;
    // Team 2: nobody under 10; the fewest minutes go.
    Player(2, 2)->seasonStats.counters[PlayerStatLine::kMinutes] = 200;
    // Team 3: nobody below class 4: nobody goes.
    for (int place = 0; place < 12; ++place)
        Player(3, place)->classYear = 4;

    Recruit_YearEndDepartures();
    for (int place = 0; place < 12; ++place) {
        EXPECT_LT(Player(0, place)->classYear, 6) << place;
        EXPECT_EQ(Player(3, place)->classYear, 4) << place;
    }
    EXPECT_EQ(Player(1, 4)->classYear, 9);
    EXPECT_EQ(Player(1, 5)->classYear, 2);
    EXPECT_EQ(Player(2, 2)->classYear, 9);
    EXPECT_EQ(Recruit_GetEarlyEntries()->count, 0) << "early entries are switched off";
    // Each team loses exactly one player, from class 2 to 9, except team 0 with its senior and
    // team 3 with no one below class 4.
    EXPECT_EQ(CountClass(9, 9), kSeasonTeamCount - 2);
}

TEST_F(GrowthTest, EarlyEntriesSpareTeamsWithFourDeparturesAndLonePositions)
{
    g_GameSettings.OptPlayersLeaveEarly = 0;
    // Team 5's and team 6's players lead the season; team 5 has four
    // seniors, team 6's best is its only center.
    for (int place = 0; place < 12; ++place) {
        // All other players have 0 points, so these two teams hold the top scorers and would be
        // the first picks if nothing spared them.
        Player(5, place)->seasonStats.counters[PlayerStatLine::kPoints] = uint16_t(3000 - place);
        Player(6, place)->seasonStats.counters[PlayerStatLine::kPoints] = uint16_t(2900 - place);
        Player(6, place)->position = kPositionSmallForward;
    }
    for (int place = 8; place < 12; ++place)
        Player(5, place)->classYear = 5;
    Player(6, 0)->position = kPositionCenter;

    for (uint32_t seed : {3u, 8u, 13u, 21u}) {
        // Undoes the departures of the previous seed but keeps team 5's four seniors. The early
        // entry list is not cleared here, so the limits on its count also show that each call
        // starts a new list.
        for (int slot = 0; slot < kRosterCollegePlayerSlots; ++slot)
            Slot(slot)->classYear = Slot(slot)->classYear == 5 ? 5 : 2;
        ZkRandom_SeedGlobal(seed);
        Recruit_YearEndDepartures();
        const EarlyEntryList* list = Recruit_GetEarlyEntries();
        EXPECT_GE(list->count, 25);
        EXPECT_LE(list->count, 34);
        EXPECT_EQ(CountClass(6, 6), list->count) << "class 2 + 4";
        std::set<int> ids;
        for (int i = 0; i < list->count; ++i) {
            ids.insert(list->players[i]);
            EXPECT_EQ(Slot(list->players[i])->classYear, 6);
        }
        // A player listed twice would make the set smaller than the count.
        EXPECT_EQ(int(ids.size()), list->count);
        for (int place = 0; place < 8; ++place)
            EXPECT_EQ(Player(5, place)->classYear, 2) << "seed " << seed << " place " << place;
        EXPECT_EQ(Player(6, 0)->classYear, 2) << "seed " << seed;
        // No team loses more than four.
        for (int t = 0; t < kSeasonTeamCount; ++t) {
            // Counts every kind of departure together: graduates, early entries and moves for
            // playing time.
            int gone = 0;
            for (int place = 0; place < 12; ++place)
                gone += Player(t, place)->classYear >= 5;
            EXPECT_LE(gone, 4) << "team " << t;
        }
    }
}

// The season's year end: seniors graduate, underclassmen grow and move up,
// a team without seniors loses one for playing time and the early entries
// leave; the departing players are those the next class is sized by.
TEST_F(GrowthTest, AYearEndLeavesTheRosterWithItsDepartures)
{
    g_GameSettings.OptPlayersLeaveEarly = 0;
    Growth_RollAll();
    // Gives every team three players in each of the classes 1 to 4.
    for (int slot = 0; slot < kRosterCollegePlayerSlots; ++slot)
        Slot(slot)->classYear = uint8_t(1 + slot % 4);
    // Team 0's senior at place 3 sits the season out; team 7 has no seniors.
    // He is his team's only center, so he cannot leave early either.
    Player(0, 3)->injuryDuration = 200;
    for (int place = 0; place < 12; ++place)
        Player(0, place)->position = int8_t(place == 3 ? kPositionCenter : kPositionSmallForward);
    for (int place = 0; place < 12; ++place)
        Player(7, place)->classYear = uint8_t(1 + place % 3);
    // Rating and growth are read before the year end changes the roster. Place 0 of team 9 is slot
    // 108, in class 1, so he does grow. Skill 0 feeds this rating: a value of 12 adds 3 points,
    // and a 0 still adds 1.
    const int shotClose = Player(9, 0)->ratings[kRatingShotClose];
    const int growth = std::max(Growth_GetPlayer(9 * 12)[0] / 4, 1);
    std::vector<int> before(kRosterCollegePlayerSlots);
    for (int slot = 0; slot < kRosterCollegePlayerSlots; ++slot)
        before[slot] = Slot(slot)->classYear;

    Season_EndYear();
    // Three seniors from every team but team 7, less the one in team 0 who repeats his year.
    const int graduates = (kSeasonTeamCount - 1) * 3 - 1;
    EXPECT_EQ(CountClass(5, 5), graduates);
    const EarlyEntryList* list = Recruit_GetEarlyEntries();
    EXPECT_GE(list->count, 25);
    EXPECT_LE(list->count, 34);
    // Classes have already moved up to 2, 3 or 4 when the early entries are picked, so adding 4
    // gives 6 to 8. A move for playing time takes class 2 or 3 to 9 or 10, which keeps the two
    // groups apart.
    EXPECT_EQ(CountClass(6, 8), list->count);
    EXPECT_EQ(CountClass(9, 10), 1) << "team 7 alone has nobody graduating";
    int departing = 0;
    for (int t = 0; t < kSeasonTeamCount; ++t)
        for (int place = 0; place < 12; ++place)
            departing += Player(t, place)->classYear >= 5;
    EXPECT_EQ(departing, graduates + list->count + 1);
    EXPECT_EQ(Player(0, 3)->classYear, 4) << "the redshirted senior stays";
    EXPECT_EQ(Player(9, 0)->ratings[kRatingShotClose], std::min(100, shotClose + growth));
    for (int slot = 0; slot < kRosterCollegePlayerSlots; ++slot) {
        const int c = Slot(slot)->classYear;
        // Leavers no longer hold a plain class, and slot 3 repeats his, so both are left out;
        // everyone else must be exactly one class higher.
        if (c < 5 && slot != 3) {
            EXPECT_EQ(c, before[slot] + 1) << slot;
        }
    }
}

TEST_F(GrowthTest, TheSaveKeepsUndrawnAndLargeValuesInItsThreeBits)
{
    uint8_t* v = Growth_GetPlayer(12);
    for (int k = 0; k < 17; ++k)
        v[k] = uint8_t(4 * (k % 9));
    // Three bits hold eight steps, 4 to 32 in fours. An undrawn 0 therefore comes back as 4, and
    // 44 and 50 both come back as 32.
    v[0] = 0;
    v[7] = 44;
    v[9] = 50;
    uint8_t record[kSaveGrowthSize] = {};
    ASSERT_EQ(Save_PackGrowth(12, record), 1);
    // A 1 is not a value the save can give back, so a skill that unpacking skipped would show.
    std::fill(v, v + 17, uint8_t(1));
    ASSERT_EQ(Save_UnpackGrowth(12, record), 1);
    EXPECT_EQ(v[0], 4);
    EXPECT_EQ(v[7], 32);
    EXPECT_EQ(v[9], 32);
    for (int k : {1, 2, 5, 8, 10, 16})
        EXPECT_EQ(v[k], std::max(4, 4 * (k % 9))) << k;
}

} // namespace
