// Recruiting's map and prospect generator: the map files as read (with
// damaged ones), the draws' rules, a whole all-star class and its two teams
// on the default data set, a recruiting class that starts with the all-star
// class, and a prospect written into a roster slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Game/ai/Legacy/Recruit.h"
#include "Game/core/zkrandom.h"
#include "Game/data/NameGen.h"
#include "Game/data/RosterData.h"
#include "legacy/recruit_class_fixture.h"
#include "support/temp_disc_fixture.h"

namespace {

// Covers recruiting from its map files to finished classes: loaders are fed text written to a
// temporary disc, single draws run on a seeded generator, and whole classes are built on the
// default data set. Random results are mostly held to ranges, sums and orders, with exact numbers
// where a formula or fixed input gives them. The loaded map, the neighbour masks and the class are
// globals, so a load replaces what the previous one left. Tests that generate classes use
// RecruitClassTest, which reads the names and seeds the global generator first and frees the class
// afterwards.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// ---------------------------------------------------------------------------
// The map files, written for each case

class RecruitMapFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The buffer is static because the disc goes on using it after this function returns,
        // until Stop.
        alignas(128) static uint8_t heap[4u << 20];
        Disc().Start(heap, sizeof heap);
    }
    static void TearDownTestSuite()
    {
        // The map data is released while the disc and its heap are still running.
        Recruit_FreeLocationData();
        Disc().Stop();
    }
    // The one disc is built on first use and shared by the suite, so files put there by one test
    // stay for the next.
    static TempDisc& Disc()
    {
        static TempDisc disc;
        return disc;
    }
};

TEST_F(RecruitMapFiles, StatesKeepTheirRegionWeightAndNameWithinBounds)
{
    // The first three lines cover a zero weight, a region ending in a space, a weight over the
    // limit, a region ending in a tab and a long name. The loop brings the file to 60 lines, more
    // than the 51 states.
    std::string text = "1,0,Zeroland\r\n2 ,40,Overweight\n6\t,3,A name far longer than fifteen\n";
    for (int i = 3; i < 60; ++i)
        text += "3,1,S" + std::to_string(i) + "\n";
    Disc().Put("ST.TXT", Bytes(text));
    // The extra record and the 0xAB fill make a write past the last state visible.
    StateRecord table[kRecruitStateCount + 1];
    std::memset(table, 0xAB, sizeof table);
    EXPECT_EQ(Recruit_LoadStates(table, "ST.TXT"), kRecruitStateCount);
    EXPECT_EQ(table[0].regionWeight, 0 * 32 + 1) << "a weight of 0 counts as 1";
    // A region is stored from 0 above the weight's five bits, so region 2 gives 1 * 32. The weight
    // 40 is limited to 31; merely masking it would give 8.
    EXPECT_EQ(table[1].regionWeight, 1 * 32 + 31) << "the weight keeps to its five bits";
    EXPECT_EQ(table[2].regionWeight, 5 * 32 + 3) << "the first field may end at a tab";
    std::string name;
    // The name is gathered one element at a time until its terminator, which must be there even
    // though the name was cut to fifteen characters.
    for (int i = 0; table[2].name[i]; ++i)
        name += char(table[2].name[i]);
    EXPECT_EQ(name, "A name far long");
    EXPECT_EQ(table[kRecruitStateCount].regionWeight, 0xABAB) << "nothing is written past the 51 states";
    // The total adds the weights as stored, not as written: 1 for the 0, 31 for the 40, 3, and 48
    // more states of weight 1.
    EXPECT_EQ(g_RecruitStateWeightTotal, 1 + 31 + 3 + 48);

    Disc().Put("ST2.TXT", Bytes("1,5,One\n,stop here\n1,5,Two\n"));
    EXPECT_EQ(Recruit_LoadStates(table, "ST2.TXT"), 1) << "a line beginning with a comma ends the states";
    EXPECT_EQ(Recruit_LoadStates(table, "NO_SUCH.TXT"), 0);
}

TEST_F(RecruitMapFiles, CitiesAreReadToOneLineFewerThanTheFileHasLineFeeds)
{
    Disc().Put("CT.TXT", Bytes("AL,Alpha,10,32.5,-86.5\nAL,A city name of more than nineteen,30,1,2\r\n"
                               "ZZ,Nowhere,5,0,0\nAK,Polar,7,61.25,-150\nAK,Unread,9,0,0\n"));
    // The text has five lines and five line feeds, so four cities are read and the last line is
    // left out.
    EXPECT_EQ(Recruit_LoadCities("CT.TXT"), 4);
    ASSERT_EQ(g_RecruitCityCount, 4);
    EXPECT_EQ(g_RecruitCities[0].state, 0);
    EXPECT_STREQ(g_RecruitCities[1].name, "A city name of more");
    // An unknown state code does not drop the city. It keeps its place in the list, which is why
    // Alaska's first city is number 3.
    EXPECT_EQ(g_RecruitCities[2].state, kRecruitNoState);
    EXPECT_EQ(g_RecruitCities[3].state, 1);
    EXPECT_FLOAT_EQ(g_RecruitCities[3].latitude, 61.25f);
    EXPECT_EQ(g_RecruitStateCities[0].count, 2);
    // The state's record keeps the larger of Alpha's 10 and the second city's 30.
    EXPECT_EQ(g_RecruitStateCities[0].largestPopulation, 30);
    EXPECT_EQ(g_RecruitStateCities[1].first, 3);
    EXPECT_EQ(g_RecruitStateCities[1].count, 1);
    EXPECT_EQ(g_RecruitStateCities[2].count, 0);

    EXPECT_EQ(Recruit_LoadCities("NO_SUCH.TXT"), 0);
    // A missing file returns 0 but leaves the count at -1, so the two must not be taken for the
    // same number.
    EXPECT_EQ(g_RecruitCityCount, -1);
}

TEST_F(RecruitMapFiles, SchoolPlacesAreReadForTheCollegeTeamsOnly)
{
    // One line has no comma and one has an empty town. The loop fills up to 400 lines, more than
    // there are college teams.
    std::string text = "Alpha,AL\r\nA town name of more than nineteen,TX\nNo state\n,CA\n";
    for (int i = 4; i < 400; ++i)
        text += "Town" + std::to_string(i) + ",NY\n";
    Disc().Put("SC.TXT", Bytes(text));
    EXPECT_EQ(Recruit_LoadSchoolPlaces("SC.TXT"), kRecruitSchoolCount) << "the lines past the last team are left";
    EXPECT_STREQ(Recruit_GetSchoolCityName(0), "Alpha");
    EXPECT_STREQ(Recruit_GetSchoolStateCode(0), "AL");
    EXPECT_STREQ(Recruit_GetSchoolCityName(1), "A town name of more");
    EXPECT_STREQ(Recruit_GetSchoolStateCode(2), "");
    EXPECT_STREQ(Recruit_GetSchoolCityName(3), "");
    // 325 is the last college team. 326 and -1 fall outside and give empty strings, not null
    // pointers.
    EXPECT_STREQ(Recruit_GetSchoolCityName(325), "Town325");
    EXPECT_STREQ(Recruit_GetSchoolCityName(326), "");
    EXPECT_STREQ(Recruit_GetSchoolStateCode(-1), "");

    Disc().Put("SC2.TXT", Bytes("Short,W"));
    EXPECT_EQ(Recruit_LoadSchoolPlaces("SC2.TXT"), 1);
    EXPECT_STREQ(Recruit_GetSchoolStateCode(0), "") << "a one-letter code is none";
    // School 1 had a town from the first file. A new load clears the old places, even those its
    // own file does not reach.
    EXPECT_STREQ(Recruit_GetSchoolCityName(1), "");
    EXPECT_EQ(Recruit_LoadSchoolPlaces("NO_SUCH.TXT"), 0);
    // A load that fails to find its file clears the places too.
    EXPECT_STREQ(Recruit_GetSchoolCityName(0), "");
}

TEST(RecruitMap, NeighbourListsMasksAndTheEastWestSplit)
{
    const uint8_t* al = Recruit_GetNeighbours(0);
    ASSERT_NE(al, nullptr);
    std::vector<int> alList;
    // A list opens with the state itself and ends at 255, which can never be a state index.
    for (const uint8_t* n = al; *n != 255; ++n)
        alList.push_back(*n);
    EXPECT_EQ(alList, (std::vector<int>{0, 24, 42, 10, 9})) << "AL: AL, MS, TN, GA, FL";
    EXPECT_EQ(Recruit_GetNeighbours(1)[1], 255) << "AK stands alone";
    // The masks are a global table and must be built before the checks below read them.
    Recruit_BuildNeighbourMasks();
    for (int s = 0; s < kRecruitStateCount; ++s) {
        // The 51 states need two 32-bit words. State 42, for example, is bit 10 of word 1.
        EXPECT_TRUE(g_RecruitNeighbourMasks[s][s / 32] & (1u << (s % 32))) << s;
        for (const uint8_t* n = Recruit_GetNeighbours(s); *n != 255; ++n) {
            bool back = false;
            for (const uint8_t* m = Recruit_GetNeighbours(*n); *m != 255; ++m)
                back |= *m == s;
            EXPECT_TRUE(back) << "a border is a border from both sides: " << s << " " << int(*n);
        }
    }
    // The entry for all states has every bit set, so a test against it accepts any state.
    EXPECT_EQ(g_RecruitNeighbourMasks[kRecruitAllStates][0], 0xFFFFFFFFu);
    EXPECT_EQ(g_RecruitNeighbourMasks[kRecruitAllStates][1], 0xFFFFFFFFu);
    int east = 0;
    for (int s = 0; s < kRecruitStateCount; ++s)
        east += Recruit_IsEastState(s);
    EXPECT_EQ(east, 29);
    EXPECT_TRUE(Recruit_IsEastState(Recruit_FindStateCode("NY")));
    EXPECT_FALSE(Recruit_IsEastState(Recruit_FindStateCode("TX")));
    EXPECT_EQ(Recruit_FindStateCode("QQ"), kRecruitNoState);
    EXPECT_STRNE(Recruit_GetStateDescription(0), "");
    EXPECT_STREQ(Recruit_GetPositionAbbrev(4), "C");
    // Position 5 is past the center and gives a null pointer, unlike the school lookups with their
    // empty strings.
    EXPECT_EQ(Recruit_GetPositionAbbrev(5), nullptr);
}

// ---------------------------------------------------------------------------
// The draws

TEST(RecruitDraws, StepsKeepToTheirSignChanceAndLength)
{
    ZkRandom_Seed(&g_NameGenRng, 5);
    // The threshold decides the sign: 256 allows no negative value and -1 no positive one. The
    // chance decides whether there is a step at all, so 0 must give 2000 zeros.
    struct Case {
        int threshold, step, maxSteps, chance;
    } cases[] = {{256, 1, 32, 218}, {166, 1, 16, 128}, {-1, 3, 4, 255}, {128, 2, 8, 0}};
    for (const Case& c : cases) {
        int zeros = 0, negatives = 0, positives = 0;
        for (int i = 0; i < 2000; ++i) {
            const int v = Recruit_RandomSteps(c.threshold, c.step, c.maxSteps, c.chance, 0);
            EXPECT_EQ(v % c.step, 0);
            // The size is limited to step times maxSteps, which is 12 either way for the third
            // case.
            EXPECT_LE(std::abs(v), c.step * c.maxSteps);
            zeros += v == 0;
            negatives += v < 0;
            positives += v > 0;
        }
        if (c.chance == 0) {
            EXPECT_EQ(zeros, 2000);
        }
        if (c.threshold >= 255) {
            EXPECT_EQ(negatives, 0);
        }
        if (c.threshold < 0) {
            EXPECT_EQ(positives, 0);
        }
    }
    for (int i = 0; i < 200; ++i) {
        EXPECT_LT(Recruit_RandomInt(6), 6);
        // A negative range is accepted and still gives no negative number.
        EXPECT_GE(Recruit_RandomInt(-6), 0);
    }
    EXPECT_EQ(Recruit_RandomInt(-1), 0);
}

TEST(RecruitDraws, BiasesAlwaysMakeAHundred)
{
    ZkRandom_Seed(&g_NameGenRng, 9);
    for (int i = 0; i < 3000; ++i) {
        Prospect p{};
        Recruit_RollBiases(&p);
        int sum = 0;
        for (uint8_t b : p.biases)
            sum += b;
        // Stops at the first bad roll, since the loop would otherwise repeat the failure up to
        // 3000 times.
        ASSERT_EQ(sum, 100);
    }
}

TEST(RecruitDraws, BodiesFollowTheirPositionSets)
{
    ZkRandom_Seed(&g_NameGenRng, 11);
    std::set<int> sets;
    for (int i = 0; i < 3000; ++i) {
        Prospect p{};
        // Zeros for the set, height and weight leave them to be rolled. The fixed call at the end
        // of the test passes all three.
        Recruit_RollBody(&p, 0, 0, 0, 0);
        sets.insert(p.positionSetIndex);
        EXPECT_EQ(p.always1, 1);
        EXPECT_EQ(p.positionBit, 1 << p.position);
        // Heights are stored less 48, so a center of 80 to 92 has codes 32 to 44.
        const int h = p.heightCode + 48;
        if (p.positionSetIndex == 15) {
            EXPECT_EQ(p.position, 4);
            EXPECT_GE(h, 80);
            EXPECT_LE(h, 92);
        } else if (p.positionSetIndex == 0) {
            EXPECT_EQ(p.position, 0);
            EXPECT_GE(h, 66);
            EXPECT_LE(h, 80);
        }
        EXPECT_LE(p.appearance, 9);
    }
    // Only nine sets occur: the five single positions and the four pairs of neighbours. A set's
    // index is its mask less one (12 gives 11), but the mask 24 gives 14.
    EXPECT_EQ(sets, (std::set<int>{0, 1, 2, 3, 5, 7, 11, 14, 15}));
    Prospect fixed{};
    Recruit_RollBody(&fixed, 0, 24, 83, 230);
    EXPECT_EQ(fixed.positionSetIndex, 14);
    EXPECT_EQ(fixed.position, 3) << "PF and C plays as a power forward";
    EXPECT_EQ(fixed.heightCode, 83 - 48);
    // Weights are stored less 100, so 230 becomes 130.
    EXPECT_EQ(fixed.weightCode, 130);
}

// Every level stays within 0 and its cap, and the points are shared out in full.
TEST(RecruitDraws, SkillLevelsShareOutThePointsWithinTheirCaps)
{
    // These limits are exclusive: a cap of 14 allows level 13. The highest levels add up to 9 * 13
    // + 7 * 12 = 201, so even 180 points can be shared out in full.
    constexpr int kCaps[16] = {14, 14, 14, 13, 13, 13, 13, 13, 14, 14, 14, 14, 14, 14, 13, 13};
    ZkRandom_Seed(&g_NameGenRng, 13);
    for (int type = 0; type < 30; ++type)
        for (int points : {76, 100, 112, 144, 180}) {
            Prospect p{};
            Recruit_DistributeSkillLevels(&p, points, type);
            int sum = 0;
            for (int s = 0; s < kRecruitSkillCount; ++s) {
                EXPECT_GE(p.skillLevels[s], 0);
                EXPECT_LT(p.skillLevels[s], kCaps[s]);
                sum += p.skillLevels[s];
            }
            EXPECT_EQ(sum, points) << "type " << type;
        }
}

TEST(RecruitDraws, RatingsFollowTheirSkills)
{
    Prospect p{};
    // Levels equal their index up to 14, and skill 15 wraps round to 0. Each rating below can thus
    // be traced to the skills that feed it.
    for (int s = 0; s < kRecruitSkillCount; ++s)
        p.skillLevels[s] = int16_t(s % 15);
    uint8_t r[kRecruitRatingCount];
    Recruit_RatingsFromSkills(&p, r, 6.66f);
    // The product is cut to a whole number before it is weighted, and the order matters. 6.66 * 9
    // becomes 59, 0.45 * 59 + 0.5 becomes 27, and the rating is 77.
    EXPECT_EQ(r[0], int(0.45 * int(6.66f * 9) + 0.5) + 50);
    EXPECT_EQ(r[3], int(0.5 * int(6.66f * 13) + 0.5) + 45);
    EXPECT_EQ(r[13], int(6.66f * 5));
    // One skill raises this rating and another lowers it, counted as 15 less its level: 0 + 15 - 5
    // = 10, and half of 66.6 is cut to 33.
    EXPECT_EQ(r[23], int(6.66f * (0 + 15 - 5) * 0.5f)) << "L15 is level 0 here";
    EXPECT_GE(r[5], 30);
    EXPECT_LE(r[5], 35) << "the dunk table's level 8 and a noise below 6";
}

TEST(RecruitDraws, CaliberThresholds)
{
    // Each limit is tried from both sides: 8711 is the lowest five and 8710 the highest four. An
    // overall of 0 gets no star at all.
    const std::pair<int, int> cases[] = {{10000, 5}, {8711, 5}, {8710, 4}, {8106, 4}, {8105, 3},
                                         {7481, 3}, {7480, 2}, {7231, 2}, {7230, 1}, {1, 1}, {0, 0}};
    for (auto [overall, stars] : cases)
        EXPECT_EQ(Recruit_CaliberOf(overall), stars) << overall;
}

// ---------------------------------------------------------------------------
// Classes on the default data set

TEST_F(RecruitClassTest, AnAllStarClassAndItsTwoTeams)
{
    // One call generates the class, writes the players into the roster slots and picks both teams,
    // so everything below reads its results.
    Recruit_BuildProspectTeams();
    ASSERT_NE(Recruit_GetAllStarProspect(0), nullptr);
    EXPECT_EQ(Recruit_GetAllStarProspect(144), nullptr);
    EXPECT_EQ(g_RecruitClass.size, 144);

    std::set<std::pair<int, int>> pairs;
    int best = 0, regions[6] = {};
    for (int i = 0; i < 144; ++i) {
        const Prospect* p = Recruit_GetAllStarProspect(i);
        EXPECT_EQ(p->index, i);
        EXPECT_TRUE(pairs.insert({p->firstNameIndex, p->lastNameIndex}).second) << "names are never shared";
        EXPECT_GT(std::strlen(p->firstName), 0u);
        EXPECT_STRNE(p->firstName, p->lastName);
        best = std::max<int>(best, p->overall);
        if (p->overall == 10000) {
            EXPECT_EQ(p->caliber, 5);
        }
        EXPECT_EQ(p->caliber, Recruit_CaliberOf(p->overall));
        EXPECT_EQ(p->committedSchool, -1);
        EXPECT_LT(p->playerType, 6);
        // Dividing by 32 drops the five weight bits and leaves the region, 0 to 5.
        ++regions[g_RecruitStates[p->homeState].regionWeight / 32];
        EXPECT_EQ(i / 24, g_RecruitStates[p->homeState].regionWeight / 32) << "24 prospects to a region";
        // The code is two letters without a terminator, so it must be copied by length before it
        // is compared as a string.
        EXPECT_STREQ(std::string(p->homeStateCode, 2).c_str(), Recruit_GetStateCode(p->homeState));
        // The rescaled ratings lie in their targets.
        EXPECT_GE(p->ratings[20], 65);
        EXPECT_LE(p->ratings[20], 95);
        EXPECT_LE(p->ratings[24], 85);
        EXPECT_LE(p->ratings[3], 95);
        // The prospects' slots begin at 3912, so prospect 143 is in slot 4055. Portraits start one
        // higher, at 3913.
        const PlayerRecord* player = Slot(3912 + i);
        EXPECT_EQ(player->classYear, 1);
        EXPECT_EQ(player->height, p->heightCode + 48);
        EXPECT_EQ(player->ratings[kRatingHandleBall], int8_t(p->ratings[7]));
        EXPECT_EQ(player->portrait, i + 3913);
    }
    // The best prospect of a class has exactly 10000.
    EXPECT_EQ(best, 10000);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(regions[r], 24);
    // The order list is by overall, and every place is written back.
    for (int i = 0; i + 1 < 144; ++i)
        EXPECT_GE(g_RecruitClass.order[i]->overall, g_RecruitClass.order[i + 1]->overall);
    EXPECT_EQ(g_RecruitClass.order[0]->rank, 0);
    EXPECT_EQ(g_RecruitClass.display[144], nullptr);

    for (int team : {kRecruitAllStarWestTeam, kRecruitAllStarEastTeam}) {
        const TeamRecord* t = Roster_GetTeam(team);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->rosterCount, 12);
        int counts[5] = {};
        for (int k = 0; k < t->rosterCount; ++k) {
            const PlayerRecord* p = t->roster[k].Get();
            ASSERT_GE(p, Slot(team * 12));
            ASSERT_LT(p, Slot(team * 12 + 12)) << "the team plays its own slots";
            ++counts[p->position];
        }
        for (int c : counts)
            EXPECT_LE(c, 3);
        // Twelve players cannot fit into five positions at two each, so the split has to be 3, 3,
        // 2, 2, 2.
        if (*std::max_element(counts, counts + 5) == 3) {
            for (int c : counts)
                EXPECT_GE(c, 2) << "a third at a position only once every position has two";
        }
    }
}

TEST_F(RecruitClassTest, ARecruitingClassStartsWithTheAllStarClass)
{
    Recruit_BuildProspectTeams();
    // The prospects are copied by value because the new class replaces the one these pointers lead
    // to.
    std::vector<Prospect> allStars(144);
    for (int i = 0; i < 144; ++i)
        allStars[i] = *Recruit_GetAllStarProspect(i);

    const int size = Recruit_GetClassSize();
    EXPECT_GE(size, 1500);
    Recruit_InitSeason();
    Recruit_GenerateProspects(size, 0, 0.95f);
    ASSERT_EQ(g_RecruitClass.size, size);
    // The accessor answers only for the all-star class itself, even though its prospects now open
    // the new class.
    EXPECT_EQ(Recruit_GetAllStarProspect(0), nullptr) << "the copied class is the career's no longer";
    int best = 0;
    for (int i = 0; i < 144; ++i) {
        const Prospect& p = g_RecruitClass.prospects[i];
        EXPECT_EQ(0, std::memcmp(p.ratings, allStars[i].ratings, sizeof p.ratings)) << i;
        EXPECT_EQ(0, std::memcmp(p.biases, allStars[i].biases, sizeof p.biases)) << i;
        EXPECT_EQ(p.heightCode, allStars[i].heightCode);
        EXPECT_EQ(p.homeState, allStars[i].homeState);
        EXPECT_STREQ(p.lastName, allStars[i].lastName);
    }
    // The set starts empty at prospect 144, so names are only checked among the newly generated
    // prospects.
    std::set<std::pair<int, int>> pairs;
    for (int i = 144; i < size; ++i) {
        const Prospect& p = g_RecruitClass.prospects[i];
        best = std::max<int>(best, p.overall);
        EXPECT_TRUE(pairs.insert({p.firstNameIndex, p.lastNameIndex}).second);
        EXPECT_EQ(p.index, i);
        EXPECT_GE(p.ratings[7], 45);
        EXPECT_LE(p.ratings[7], 90);
    }
    // The maximum is taken again over the whole class, because the best prospect may be one of the
    // copied 144.
    for (int i = 0; i < size; ++i)
        best = std::max<int>(best, g_RecruitClass.prospects[i].overall);
    EXPECT_EQ(best, 10000);
    Recruit_FreeData();
    EXPECT_EQ(g_RecruitClass.prospects, nullptr);
}

TEST_F(RecruitClassTest, AProspectWrittenIntoASlotTakesTheSecondPositionOfHisSet)
{
    // Set index (set - 1, or 14 for PF/C) and the second position it gives.
    const struct {
        // The sets are position masks. A single position takes the one below it (set 4 gives 2 and
        // 1) and position 0 keeps 0. A pair gives its lower position first and the other second
        // (set 6 gives 1 and 2), except that 24 gives 3 and 2.
        int set, primary, second;
    } cases[] = {{1, 0, 0}, {2, 1, 0}, {4, 2, 1}, {8, 3, 2}, {16, 4, 3},
                 {3, 0, 1}, {6, 1, 2}, {12, 2, 3}, {24, 3, 2}};
    const int slot = 100;
    ZkRandom_Seed(&g_NameGenRng, 17);
    for (const auto& c : cases) {
        Prospect p{};
        Recruit_RollBody(&p, 0, c.set, 78, 210);
        p.index = 5;
        // Each rating gets its own value, so a player's rating shows which one it came from: 47 is
        // rating 7 and 46 is rating 6.
        for (int r = 0; r < kRecruitRatingCount; ++r)
            p.ratings[r] = uint8_t(40 + r);
        // 33 lies below every value written above, so finding it afterwards proves that this
        // rating was not touched.
        Slot(slot)->ratings[kRatingDunkStanding] = 33;
        Recruit_MakePlayer(&p, slot, 2, 78, 210, p.position);
        const PlayerRecord* player = Slot(slot);
        EXPECT_EQ(player->position, c.primary) << c.set;
        EXPECT_EQ(player->position2, c.second) << c.set;
        EXPECT_EQ(player->ratings[kRatingDunkRange], 46);
        EXPECT_EQ(player->ratings[kRatingDunkStanding], 33) << "left as it was";
        EXPECT_EQ(player->ratings[kRatingHandleBall], 47);
        EXPECT_EQ(player->classYear, 2);
        EXPECT_EQ(player->weight, 210);
        EXPECT_EQ(player->portrait, 5 + 3913);
        // Both digits of a number stay within 0 to 5: 55 may occur, 47 or 60 may not.
        EXPECT_EQ(player->jersey / 10 < 6 && player->jersey % 10 < 6, true);
        // Slot 100 belongs to team 8, whose twelve slots are 96 to 107.
        for (int k = 96; k < 108; ++k) {
            if (k != slot) {
                EXPECT_NE(Slot(k)->jersey, player->jersey) << "numbers differ within the team";
            }
        }
    }
}

// Prospects past slot 4079 take their look from the last prospect slot.
TEST_F(RecruitClassTest, AClassLargerThanTheProspectSlotsIsGenerated)
{
    Recruit_InitSeason();
    // Slots 3912 to 4079 hold 168 prospects, so from index 168 on a class of 400 has no slot of
    // its own.
    Recruit_GenerateProspects(400, 0, 0.95f);
    ASSERT_EQ(g_RecruitClass.size, 400);
    EXPECT_EQ(g_RecruitClass.prospects[399].index, 399);
    EXPECT_EQ(g_RecruitClass.order[0]->overall, 10000);
}

} // namespace
