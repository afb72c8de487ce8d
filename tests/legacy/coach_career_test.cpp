// Coach careers on the default data set: the coaches read from the disc,
// the season goals, the year end with its job decisions, the job search,
// the job score and the coach screens' texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Game/ai/Legacy/CareerBytes.h"
#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/GameCareer.h"
#include "Game/ai/Legacy/NameFile.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkmem.h"
#include "Game/data/NameGen.h"
#include "Game/data/RosterData.h"
#include "Game/screens/ScreenServices.h"
#include "legacy/default_roster_fixture.h"

namespace {

// The fixture starts every test in this mode. Tests that need other rules overwrite it with 0 or
// 2, and TearDown puts 0 back.
constexpr int kLegacyMode = 3;

// Fixture on top of the default season data. A test starts with fixed random seeds, no users,
// career phase 0, freshly reset coaches and 0-0 records, so it only sets the fields its case
// depends on.
class CoachCareer : public DefaultSeasonTest {
protected:
    static void SetUpTestSuite()
    {
        // The base suite prepares its data first. The name tables are allocated once per suite,
        // while SetUp reads the names into them again for every test.
        DefaultSeasonTest::SetUpTestSuite();
        Names_AllocTables();
    }
    void SetUp() override
    {
        DefaultSeasonTest::SetUp();
        ASSERT_EQ(Names_ReadNameFile("NAMES.TXT"), 1);
        // Both generators get a fixed seed, so goals, offers, message choices and game day looks
        // come out the same in each run. The tests that count draws rely on this.
        ZkRandom_SeedGlobal(31);
        ZkRandom_Seed(&g_NameGenRng, 31);
        FrontEnd_SetUserCount(0);
        FrontEnd_SetGameMode(kLegacyMode);
        FrontEnd_SetCareerPhase(0);
        // The names are read before this reset because the tests expect every coach to hold valid
        // name indexes right after SetUp.
        Coach_ResetCareer(1);
        for (int t = 0; t < kCoachTeamCount; ++t)
            SetRecord(t, 0, 0);
    }
    void TearDown() override
    {
        // User count and game mode are global front end state, so they are put back before the
        // base fixture tears down.
        FrontEnd_SetUserCount(0);
        FrontEnd_SetGameMode(0);
        DefaultSeasonTest::TearDown();
    }
    static CoachRecord* C(int team) { return Coach_GetCoach(team); }
    // A team of a conference with a tournament, and one without.
    static int TeamWithTournament()
    {
        // Conferences 13 and 14 are the ones treated as having no tournament. The result is -1
        // when no team fits, and a caller that uses it as an index needs to rule that out.
        for (int t = 0; t < kCoachTeamCount; ++t)
            if (Conference(t) != 13 && Conference(t) != 14)
                return t;
        return -1;
    }
    // One that neither leads its conference's standings nor ranks in the
    // top 25 of the RPI.
    static int Follower()
    {
        // Standings and ranks are read below, so the RPI has to be computed first. The year end
        // tests need such a team because a goal also counts as met when the honours value is above
        // it: a conference title or a ranking would turn a planned miss of goal 1 into a success.
        Rpi_Compute(1);
        for (int t = 0; t < kCoachTeamCount; ++t)
            if (Conference(t) != 13 && Conference(t) != 14 &&
                Rpi_GetConferenceStandingTeam(Conference(t), 0)->team != t &&
                Rpi_GetTeamRecord(t)->rank[kRpiRating] >= 24)
                return t;
        return -1;
    }
    static int Independent()
    {
        // The counterpart of TeamWithTournament, used to show that the conference tournament goal
        // and its report line are left out.
        for (int t = 0; t < kCoachTeamCount; ++t)
            if (Conference(t) == 13 || Conference(t) == 14)
                return t;
        return -1;
    }
    static void MakeUser(int team)
    {
        // The count is set to 1 on every call, so a test that wants a second user has to raise it
        // after calling this.
        FrontEnd_SetUserCount(1);
        FrontEnd_SetUserTeam(0, team);
    }
    // Draws a goal many times and returns the bit numbers that came up. Comparing that set with a
    // mask catches both a goal that is not allowed and one that never appears. The calls change
    // the coach: his goal is the last one drawn, and in a first season his level and expectation
    // are rewritten too.
    static std::set<int> DrawGoals(int team, int draws = 400)
    {
        std::set<int> goals;
        for (int i = 0; i < draws; ++i) {
            Coach_ChooseGoal(team);
            const int goal = C(team)->goal;
            // Clearing the lowest set bit must leave nothing: 8 & 7 is 0, while two goals
            // together, 12 & 11, would leave 8.
            EXPECT_EQ(goal & (goal - 1), 0) << "one goal at a time";
            for (int g = 0; g < kCoachGoalCount; ++g)
                if (goal == 1 << g)
                    goals.insert(g);
        }
        return goals;
    }
    // Turns a goal mask into bit numbers for comparison with DrawGoals. For example 265 = 256 + 8
    // + 1 gives {0, 3, 8}.
    static std::set<int> Bits(int mask)
    {
        std::set<int> bits;
        for (int g = 0; g < 16; ++g)
            if (mask & (1 << g))
                bits.insert(g);
        return bits;
    }
};

std::vector<float> ReadCoachFile()
{
    // The file is read as raw 4-byte floats, 20 per coach for 326 coaches, or 26080 bytes, so
    // coach t's values start at index t * 20. The vector starts out zeroed, so whatever could not
    // be read stays 0.
    std::ifstream in(DefaultDiscDir() + "/coaches.dta", std::ios::binary);
    std::vector<float> values(326 * 20);
    in.read(reinterpret_cast<char*>(values.data()), std::streamsize(values.size() * 4));
    return values;
}

// Cuts each wide character down to one char, which is enough for names that the team record also
// keeps in 8-bit text. The input must end with a zero.
std::string Narrow(const ZkWChar* w)
{
    std::string s;
    for (; *w; ++w)
        s += char(*w);
    return s;
}

TEST_F(CoachCareer, TheDiscsCoachesGetTheirStylesLevelsAndNames)
{
    const std::vector<float> file = ReadCoachFile();
    // The record keeps the styles in another order than the file: style s comes from file value
    // fromValue[s], so style 1 is value 4 and style 2 is value 1.
    const int fromValue[7] = {0, 4, 1, 3, 2, 5, 6};
    std::set<std::pair<int, int>> pairs;
    for (int t = 0; t < kCoachTeamCount; ++t) {
        const CoachRecord* c = C(t);
        // The cast drops the fraction toward zero, as the loader is expected to do.
        for (int s = 0; s < 7; ++s)
            ASSERT_EQ(c->style[s], int8_t(file[t * 20 + fromValue[s]])) << "team " << t << " style " << s;
        const int rank = Rpi_GetDataRank(t);
        // Ranks count from 0 and a lower level is a stronger program: 0 to 29 give level 0, 30 to
        // 107 level 1, 108 to 215 level 2. From 216 on it is level 3, where the cap matters, since
        // rank 324 would otherwise give 4.
        EXPECT_EQ(c->level, rank < 30 ? 0 : std::min(rank / 108 + 1, 3)) << "team " << t;
        // 255 and -1 are the empty values of the two tournament results. The year end puts them
        // back for the next season.
        EXPECT_EQ(c->conferenceTournamentResult, 255);
        EXPECT_EQ(c->nationalRound, -1);
        EXPECT_EQ(c->seasonsCoached + c->seasonsHere + c->jobStatus + c->expectation + c->careerWins, 0);
        ASSERT_GE(c->firstNameIndex, 0);
        ASSERT_GE(c->lastNameIndex, 0);
        // Two coaches may share a first or a last name, but not both.
        EXPECT_TRUE(pairs.insert({c->firstNameIndex, c->lastNameIndex}).second) << "team " << t;
        // The team record names the coach in 8-bit text.
        const TeamRecord* team = Roster_GetTeam(t);
        EXPECT_EQ(std::string(team->coachFirstName.Get()), Narrow(Coach_GetFirstName(t)));
        EXPECT_EQ(std::string(team->coachLastName.Get()), Narrow(Coach_GetLastName(t)));
        EXPECT_EQ(Coach_GetFirstNameSpeechId(t), g_FirstNameList.entries[c->firstNameIndex].speechId);
    }
    std::set<int> levels;
    for (int t = 0; t < kCoachTeamCount; ++t)
        levels.insert(C(t)->level);
    EXPECT_EQ(levels.size(), 4u) << "the data set has programs of every level";
}

TEST_F(CoachCareer, AMissingOrDamagedFileLeavesTheCoachesAsTheyWere)
{
    // Marks that a successful load would wipe out, as the end of this test shows when
    // seasonsCoached returns to 0. If they survive, the failed load wrote nothing.
    C(4)->seasonsCoached = 9;
    C(4)->style[0] = 33;
    std::vector<uint8_t> before(326 * kCoachRecordSize);
    // The records lie one after another, so a single copy from record 0 covers the coaches of all
    // 326 teams.
    std::memcpy(before.data(), Coach_GetRecord(0), before.size());
    const std::vector<float> good = ReadCoachFile();
    std::vector<uint8_t> bytes(good.size() * 4);
    std::memcpy(bytes.data(), good.data(), bytes.size());

    // From here on the loader looks in the temporary directory, which does not hold a coaches.dta
    // yet.
    TempDisc::UseDisc(Disc().dir);
    Coach_LoadCoaches();   // no file
    EXPECT_EQ(std::memcmp(before.data(), Coach_GetRecord(0), before.size()), 0);
    // One byte short of the full 26080, so just the last value of the last row is incomplete. The
    // whole file must still be refused, not loaded up to that row.
    Disc().Put("coaches.dta", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1));
    Coach_LoadCoaches();   // a row cut short
    EXPECT_EQ(std::memcmp(before.data(), Coach_GetRecord(0), before.size()), 0);

    // Values no signed byte holds are kept within one; no number is none.
    const float odd[4] = {std::nanf(""), 1e9f, -1e9f, -12.7f};
    // A row is 20 floats of 4 bytes, so team 4 starts at byte 4 * 80 = 320.
    for (int i = 0; i < 4; ++i)
        std::memcpy(bytes.data() + 4 * 80 + 4 * i, &odd[i], 4);   // team 4's values 0..3
    Disc().Put("coaches.dta", bytes);
    Coach_LoadCoaches();
    // The default disc is restored before the checks, so the tests that follow find their data
    // whatever the outcome here.
    TempDisc::UseDisc(DefaultDiscDir());
    Disc().Drop("coaches.dta");
    // Style 0 is read from value 0, the NaN, which becomes 0. The next three checks follow the
    // same reordering as in the test above: value 1 lands in style 2, value 2 in style 4 and value
    // 3 in style 3.
    EXPECT_EQ(C(4)->style[0], 0);
    EXPECT_EQ(C(4)->style[2], 127);    // value 1
    EXPECT_EQ(C(4)->style[4], -128);   // value 2
    EXPECT_EQ(C(4)->style[3], -12);    // value 3, truncated
    EXPECT_EQ(C(4)->seasonsCoached, 0);
}

TEST_F(CoachCareer, NamesAreLookedUpInTheTables)
{
    const ZkWChar* known = g_FirstNameList.entries[5].name;
    // The index is looked up, not assumed to be 5, because the table may hold the same name
    // earlier. The comparison below therefore checks the name found at that index.
    const int first = Coach_FindFirstNameIndex(known);
    Coach_SetFirstName(7, known);
    EXPECT_EQ(C(7)->firstNameIndex, first);
    EXPECT_EQ(ZkWString_CompareSensitive(g_FirstNameList.entries[first].name, known), 0);
    EXPECT_EQ(std::string(Roster_GetTeam(7)->coachFirstName.Get()), Narrow(known));

    // A name missing from the table gives index -1. Name and speech lookups must then answer with
    // an empty string and -1, and the team record's copy is emptied too.
    const ZkWChar unknown[] = {'Z', 'q', 'x', 'v', 'w', 0};
    Coach_SetLastName(7, unknown);
    EXPECT_EQ(C(7)->lastNameIndex, -1);
    EXPECT_EQ(Coach_GetLastName(7)[0], 0);
    EXPECT_EQ(Coach_GetLastNameSpeechId(7), -1);
    EXPECT_STREQ(Roster_GetTeam(7)->coachLastName.Get(), "");
    // A team number out of range also yields an empty string that can be read, not a null pointer.
    EXPECT_EQ(Coach_GetFirstName(400)[0], 0);
}

TEST_F(CoachCareer, ByteAccessReadsStylesSigned)
{
    // The styles are signed, so -40 must come back as -40. The byte at offset 8 is unsigned: 200
    // stays 200, where a signed read would give -56.
    Coach_SetValue(3, 2, -40);
    EXPECT_EQ(C(3)->style[2], -40);
    EXPECT_EQ(Coach_GetValue(3, 2), -40);
    Coach_SetValue(3, 8, 200);
    EXPECT_EQ(Coach_GetValue(3, 8), 200);
    EXPECT_EQ(Coach_GetValue(3, 30), 0);
    EXPECT_EQ(Coach_GetValue(-1, 0), 0);
    Coach_SetValue(326, 0, 1);   // nothing written, no fault
}

TEST_F(CoachCareer, GoalsComeFromTheTableByLevelAndExpectation)
{
    const int team = TeamWithTournament();
    ASSERT_GE(team, 0);
    // Rows are levels 0 to 3, columns the expectations low, medium and high, and each number is a
    // mask of allowed goals. Level 1 at medium is 328 = 256 + 64 + 8, so goals 3, 6 and 8.
    const int table[4][3] = {{265, 2512, 61664}, {9, 328, 976}, {5, 9, 464}, {4, 9, 17}};
    for (int level = 0; level < 4; ++level)
        for (int e = 0; e < 3; ++e) {
            // A value above 0 marks a coach who has been here before. With 0 the draw would
            // recompute the level and expectation set below and leave out goal 0.
            C(team)->seasonsHere = 2;
            C(team)->level = uint8_t(level);
            C(team)->expectation = int8_t(e);
            EXPECT_EQ(DrawGoals(team), Bits(table[level][e])) << "level " << level << " expectation " << e;
        }
}

TEST_F(CoachCareer, GoalRefusals)
{
    // A first season at a school: the level is recomputed, the expectation
    // is low, and "more wins than last year" is never the goal.
    const int team = TeamWithTournament();
    C(team)->seasonsHere = 0;
    C(team)->expectation = kCoachExpectHigh;
    C(team)->level = 2;
    C(team)->level = uint8_t(Coach_ComputeLevel(team));
    const int level = C(team)->level;
    // The level is made wrong on purpose, one step on and wrapping from 3 to 0, so the check below
    // passes only if the draw recomputes it.
    C(team)->level = uint8_t((level + 1) % 4);
    const std::set<int> first = DrawGoals(team);
    EXPECT_EQ(C(team)->level, level);
    EXPECT_EQ(C(team)->expectation, kCoachExpectLow);
    EXPECT_EQ(first.count(0), 0u);
    EXPECT_FALSE(first.empty());

    // No conference tournament: never that goal.
    const int independent = Independent();
    ASSERT_GE(independent, 0);
    C(independent)->seasonsHere = 3;
    C(independent)->level = 0;
    C(independent)->expectation = kCoachExpectHigh;
    // Without bit 7 the mask 61664 becomes 61536, which leaves goals 5, 6 and 12 to 15.
    EXPECT_EQ(DrawGoals(independent), Bits(61664 & ~(1 << 7)));

    // Nothing left to choose: "Win at least half of your games".
    C(team)->seasonsHere = 0;
    // A first season recomputes the level, so setting it to 1 by hand would not last. The loop
    // looks for a team whose computed level is 1. Its row at low expectation is 9, goals 0 and 3,
    // and the first season takes goal 0 away.
    for (int t = 0; t < kCoachTeamCount; ++t)
        if (Coach_ComputeLevel(t) == 1 && Conference(t) != 13 && Conference(t) != 14) {
            C(t)->seasonsHere = 0;
            EXPECT_EQ(DrawGoals(t, 20), std::set<int>{3}) << "level 1 low without goal 0";
            break;
        }
}

// One coach's year end: the season he had and what the school decides.
struct YearEndCase {
    const char* name;
    // The state before the year end. goalBit is a bit number that is shifted into the goal field,
    // and seasonsCoached does not yet include the season being judged.
    int expectation, previous, seasonsCoached, goalBit, wins, losses;
    bool user;
    int wantExpectation, wantStatus;
};

TEST_F(CoachCareer, TheYearEndJudgesTheGoal)
{
    // Meeting the goal raises the expectation by one step up to 2, and missing it lowers it by one
    // down to 0. A promotion comes from meeting it while already at high, a firing from missing it
    // at low after enough seasons.
    const YearEndCase cases[] = {
        // Goal 1 "Have a winning season".
        {"met from low", 0, 0, 1, 1, 20, 10, true, 1, kCoachJobNone},
        {"met from high: promotion offers", 2, 2, 1, 1, 20, 10, true, 2, kCoachJobPromotion},
        {"missed from low, three seasons: fired", 0, 0, 3, 1, 10, 20, true, 0, kCoachJobFired},
        {"missed from low, two seasons: kept", 0, 0, 2, 1, 10, 20, true, 0, kCoachJobNone},
        {"missed from medium", 1, 1, 5, 1, 10, 20, true, 0, kCoachJobNone},
        // Goal 15 "Win national championship" missed after a 29-1 season: at
        // a 100% career a lateral move is all but sure.
        {"fell to medium, won nearly every game: lateral offers", 2, 2, 4, 15, 29, 1, true, 1, kCoachJobLateral},
        {"fell to medium, too early for offers", 2, 2, 1, 15, 29, 1, true, 1, kCoachJobNone},
        {"rose to medium: no offers", 0, 0, 4, 1, 29, 1, true, 1, kCoachJobNone},
    };
    const int team = Follower();
    ASSERT_GE(team, 0);
    for (const YearEndCase& c : cases) {
        // The cases share one coach, and each year end changes his record, so the fields that
        // matter are written again every time.
        CoachRecord* r = C(team);
        r->expectation = int8_t(c.expectation);
        r->previousExpectation = int8_t(c.previous);
        r->seasonsCoached = uint8_t(c.seasonsCoached);
        r->seasonsHere = 1;
        r->goal = uint16_t(1 << c.goalBit);
        r->careerWins = 100;
        r->careerLosses = 0;
        // With no wins last year, any win sets honour bit 0. Its value 1 is below the smallest
        // goal used here, 1 << 1, so a missed goal stays missed.
        r->lastWins = 0;
        SetRecord(team, c.wins, c.losses);
        if (c.user)
            MakeUser(team);
        Coach_YearEnd(team);
        EXPECT_EQ(r->expectation, c.wantExpectation) << c.name;
        EXPECT_EQ(r->jobStatus, c.wantStatus) << c.name;
        EXPECT_EQ(r->previousExpectation, c.expectation) << c.name;
        EXPECT_EQ(r->seasonsCoached, c.seasonsCoached + 1) << c.name;
        EXPECT_EQ(r->seasonsHere, 2) << c.name;
        // The full record carries over because no tournament games were counted for this team. The
        // next test covers the case where they are taken off.
        EXPECT_EQ(r->lastWins, c.wins) << c.name;
        EXPECT_EQ(r->lastLosses, c.losses) << c.name;
        EXPECT_EQ(r->conferenceTournamentResult, 255) << c.name;
        EXPECT_EQ(r->nationalRound, -1) << c.name;
    }
}

TEST_F(CoachCareer, HonoursOfTheSeason)
{
    const int team = TeamWithTournament();
    CoachRecord* r = C(team);
    // 21-9 with a conference title and the final four, 2-1 in the
    // conference tournament and 4-1 nationally: regular season 15-7.
    SetRecord(team, 21, 9);
    // Tournament games are part of the overall record and are also counted separately. The year
    // end subtracts them to get the regular season: 21 - 2 - 4 = 15 wins and 9 - 1 - 1 = 7 losses.
    uint8_t* tr = Coach_GetTeamRecord(team);
    Career_AddU16(tr, kCoachTeamConferenceWins, 2);
    Career_AddU16(tr, kCoachTeamConferenceLosses, 1);
    Career_AddU16(tr, kCoachTeamNationalWins, 4);
    Career_AddU16(tr, kCoachTeamNationalLosses, 1);
    r->conferenceTournamentResult = kCoachConferenceChampion;
    r->nationalRound = 4;
    r->seasonsHere = 1;
    // One fewer than the 15 regular season wins, just enough for bit 0, more wins than last year.
    r->lastWins = 14;
    Coach_YearEnd(team);
    EXPECT_EQ(r->lastWins, 15);
    EXPECT_EQ(r->lastLosses, 7);
    // 15/22 = 0.68: bits 0, 1, 2, 3; 7 conference tournament; 8, 10, 13
    // the national rounds. Rankings and standings are not computed here.
    const int want = 1 << 0 | 1 << 1 | 1 << 2 | 1 << 3 | 1 << 7 | 1 << 8 | 1 << 10 | 1 << 13;
    EXPECT_EQ(r->honours & ~(1 << 6 | 1 << 9 | 1 << 11 | 1 << 12), want);

    // A first season here never counts as more wins than last year.
    r->seasonsHere = 0;
    // Any win would beat 0, so only the first season can keep bit 0 clear.
    r->lastWins = 0;
    Coach_YearEnd(team);
    EXPECT_EQ(r->honours & 1, 0);

    // Goal achieved by a bit, or by a goal value below the honours.
    r->goal = 1 << 4;
    r->honours = 1 << 4;
    // Goals are ordered by value. For goal 1 << 4 = 16, the honours 32 below also count as a
    // success, while 8 does not.
    EXPECT_EQ(Coach_IsGoalAchieved(r), 1);
    r->honours = 1 << 5;
    EXPECT_EQ(Coach_IsGoalAchieved(r), 1);
    r->honours = 1 << 3;
    EXPECT_EQ(Coach_IsGoalAchieved(r), 0);
}

TEST_F(CoachCareer, ComputerCoachesMoveWithinTheLevels)
{
    struct Case {
        const char* name;
        // A promotion lowers the level number and a firing raises it, held within 0 and 3. goalMet
        // picks the 20-5 or 5-20 record that meets or misses the winning season goal.
        int level, expectation, goalMet, wantLevel;
    } cases[] = {
        {"promoted from level 2", 2, 2, 1, 1},
        {"promoted at level 0 stays there", 0, 2, 1, 0},
        {"fired from level 1", 1, 0, 0, 2},
        {"fired at level 3 stays there", 3, 0, 0, 3},
    };
    FrontEnd_SetGameMode(2);   // outside the Legacy career every move happens
    const int team = Follower();
    for (const Case& c : cases) {
        CoachRecord* r = C(team);
        r->level = uint8_t(c.level);
        r->expectation = int8_t(c.expectation);
        r->seasonsCoached = 5;
        r->seasonsHere = 3;
        r->goal = 1 << 1;
        SetRecord(team, c.goalMet ? 20 : 5, c.goalMet ? 5 : 20);
        Coach_YearEnd(team);
        EXPECT_EQ(r->level, c.wantLevel) << c.name;
        // The count at the school returns to 0 even where the level cannot change, so a move took
        // place. The status is cleared because a computer coach has no offers to answer.
        EXPECT_EQ(r->seasonsHere, 0) << c.name;
        EXPECT_EQ(r->jobStatus, kCoachJobNone) << c.name;
    }
}

TEST_F(CoachCareer, JobOffersComeFromTheTargetLevel)
{
    const int team = TeamWithTournament();
    MakeUser(team);
    // Raised after MakeUser, which sets the count to 1. The second user's school is drawn anew for
    // every search and must never be among the offers.
    FrontEnd_SetUserCount(2);
    CoachRecord* r = C(team);
    EXPECT_EQ(Coach_FindJobOffers(team), nullptr);   // no status, no offers
    struct Case {
        int status, level, wantLevel, wantExpectation;
    } cases[] = {
        {kCoachJobFired, 1, 2, kCoachExpectLow},
        {kCoachJobFired, 3, 3, kCoachExpectLow},
        {kCoachJobPromotion, 2, 1, kCoachExpectMedium},
        {kCoachJobPromotion, 0, 0, kCoachExpectMedium},
        {kCoachJobLateral, 2, 2, kCoachExpectHigh},
    };
    for (const Case& c : cases) {
        for (int draw = 0; draw < 20; ++draw) {
            FrontEnd_SetUserTeam(1, int(ZkRandom_NextGlobal() % 326));
            // The search overwrites the expectation, so the inputs are set again for each draw.
            // Starting from high makes the change to low or medium visible.
            r->jobStatus = uint8_t(c.status);
            r->level = uint8_t(c.level);
            r->expectation = kCoachExpectHigh;
            const int* offers = Coach_FindJobOffers(team);
            ASSERT_NE(offers, nullptr) << "status " << c.status;
            EXPECT_EQ(r->expectation, c.wantExpectation);
            std::set<int> seen;
            for (int i = 0; i < kCoachOfferCount; ++i) {
                // A negative entry is an empty slot, as a search need not fill every offer.
                if (offers[i] < 0)
                    continue;
                // The target is one level weaker after a firing, one stronger for a promotion and
                // the same for a lateral move. It is compared with the offered school's computed
                // level, not the level stored with its coach.
                EXPECT_EQ(Coach_ComputeLevel(offers[i]), c.wantLevel) << "status " << c.status;
                EXPECT_NE(offers[i], team);
                EXPECT_NE(offers[i], FrontEnd_GetUserTeam(1));
                EXPECT_TRUE(seen.insert(offers[i]).second);
            }
            // The walk takes at most 326 steps and jumps after each offer.
            EXPECT_GE(seen.size(), 1u);
        }
    }
}

TEST_F(CoachCareer, JobScore)
{
    const int team = TeamWithTournament();
    CoachRecord* r = C(team);
    EXPECT_FLOAT_EQ(Coach_JobScore(team), 0.6f);   // new at the school
    r->seasonsHere = 4;
    EXPECT_FLOAT_EQ(Coach_JobScore(team), 0.6f);   // no career games
    // The career, 30-10, and the last season, 15-5, both come to 0.75, which is the win share in
    // the expected scores below.
    r->careerWins = 30;
    r->careerLosses = 10;
    r->lastWins = 15;
    r->lastLosses = 5;
    const int t = Coach_ComputeLevel(team);
    // Level 3 {0.3, 0.3, 0.4}, medium after low (f = 1.0).
    r->level = 3;
    r->expectation = kCoachExpectMedium;
    r->previousExpectation = kCoachExpectLow;
    // Compares the coach's level with the school's computed level t. At level 3, t = 3 gives 4 / 4
    // = 1 and t = 0 gives (3 - 6 + 1) / 4 = -0.5, so a coach placed below his school's strength
    // loses points.
    const float standing = float(3 - (3 - t) * 2 + 1) / 4.0f;
    // The weights in braces are for the standing, the expectation factor f and the win share, in
    // that order. With t = 3 the score is 0.3 + 0.3 + 0.3 = 0.9.
    EXPECT_FLOAT_EQ(Coach_JobScore(team), std::clamp(standing * 0.3f + 0.75f * 0.4f + 1.0f * 0.3f, 0.0f, 1.0f));
    // Level 0, low expectation after a season here: f = 0.
    r->level = 0;
    r->expectation = kCoachExpectLow;
    // For level 0 the divisor is 1, so t = 3 gives a standing of 7. Its weighted part, 2.8, is why
    // the sum has to be clamped to 1. The expectation term is missing because f is 0.
    const float standing0 = float(0 - (0 - t) * 2 + 1) / 1.0f;
    EXPECT_FLOAT_EQ(Coach_JobScore(team), std::clamp(standing0 * 0.4f + 0.75f * 0.1f, 0.0f, 1.0f));
    // Levels 1 and 2 {0.4, 0.4, 0.2}, {0.3, 0.4, 0.3}, high expectation (f = 1.0).
    r->expectation = kCoachExpectHigh;
    for (int level = 1; level <= 2; ++level) {
        r->level = uint8_t(level);
        // a weighs the standing, b the expectation and c the win share. At level 1 with t = 1 this
        // makes 0.4 + 0.15 + 0.4 = 0.95.
        const float a = level == 1 ? 0.4f : 0.3f, b = 0.4f, c = level == 1 ? 0.2f : 0.3f;
        const float st = float(level - (level - t) * 2 + 1) / float(level + 1);
        EXPECT_FLOAT_EQ(Coach_JobScore(team), std::clamp(st * a + 0.75f * c + b, 0.0f, 1.0f)) << "level " << level;
    }
    // Medium after high: f = 0.3; the score stays within 0..1.
    r->level = 2;
    r->expectation = kCoachExpectMedium;
    r->previousExpectation = kCoachExpectHigh;
    const float score = Coach_JobScore(team);
    EXPECT_GE(score, 0.0f);
    EXPECT_LE(score, 1.0f);
}

TEST_F(CoachCareer, MovingTheUsersCoach)
{
    const int from = 10, to = 20;
    CoachRecord* a = C(from);
    a->seasonsCoached = 4;
    a->seasonsHere = 4;
    a->careerWins = 77;
    // Saved before the styles are changed, since the old school is expected to get exactly these
    // styles back after the move.
    const CoachRecord style = *a;
    for (int s = 0; s < 7; ++s)
        a->style[s] = int8_t(s * 3 - 9);   // the user changed his style
    Coach_MoveUserCoach(from, to);
    const CoachRecord* b = C(to);
    EXPECT_EQ(b->seasonsCoached, 4);
    EXPECT_EQ(b->careerWins, 77);
    EXPECT_EQ(b->seasonsHere, 0);
    EXPECT_EQ(a->seasonsHere, 0);
    EXPECT_EQ(b->style[2], 2 * 3 - 9);   // the coach takes his style along
    EXPECT_EQ(std::memcmp(a->style, style.style, 7), 0);   // the school keeps its own
    EXPECT_EQ(std::string(Roster_GetTeam(to)->coachLastName.Get()), Narrow(Coach_GetLastName(from)));
}

TEST_F(CoachCareer, TheGoalsReport)
{
    const int team = TeamWithTournament();
    CoachRecord* r = C(team);
    r->goal = 1 << 1;
    // Bit 1 alone meets the goal. The higher bits supply the conference and national lines of the
    // report.
    r->honours = 1 << 1 | 1 << 2 | 1 << 6 | 1 << 8 | 1 << 10;
    r->lastWins = 18;
    r->lastLosses = 11;
    r->expectation = kCoachExpectHigh;
    // Expectation unchanged at high selects one pair of closing messages. Which of the two appears
    // is random, so either is accepted.
    r->previousExpectation = kCoachExpectHigh;
    r->jobStatus = kCoachJobNone;
    uint8_t* tr = Coach_GetTeamRecord(team);
    Career_AddU16(tr, kCoachTeamConferenceWins, 1);
    Career_AddU16(tr, kCoachTeamConferenceLosses, 1);
    Career_AddU16(tr, kCoachTeamNationalWins, 2);
    Career_AddU16(tr, kCoachTeamNationalLosses, 1);
    const std::string school = Roster_GetTeam(team)->shortName.Get();
    const std::string head = "> Season Goal:  Have a winning season.  >Achieved<\n"
                             "> Season Record:  18 - 11\n \n"
                             "> Won Conference\n \n"
                             "> Reached ICBL Tournament\n \n"
                             "> Conference Tournament: 1-1\n"
                             "> ICBL Tournament: 2-1\n\n";
    const std::string text = Coach_FormatGoalsReport(team);
    EXPECT_TRUE(text == head + "Your coaching skills are leading " + school + " to be among the elite.  Excellent work!" ||
                text == head + "You're building " + school + " into a real powerhouse.  Keep it going!")
        << text;

    r->jobStatus = kCoachJobFired;
    r->honours = 0;
    const std::string fired = Coach_FormatGoalsReport(team);
    // The verdict has to follow the goal sentence directly, so its position must equal that
    // sentence's length.
    EXPECT_EQ(fired.find("  >Failed<\n"), std::string("> Season Goal:  Have a winning season.").size()) << fired;
    EXPECT_NE(fired.find(school), std::string::npos);
    // The national counters still hold 2-1 from above, so clearing the honours is enough to drop
    // the national lines.
    EXPECT_EQ(fired.find("ICBL"), std::string::npos);

    // No conference tournament, no line for it.
    const int independent = Independent();
    C(independent)->goal = 1;
    EXPECT_EQ(std::string(Coach_FormatGoalsReport(independent)).find("Conference Tournament"), std::string::npos);
}

// The closing message of the goals report by the change of expectation.
TEST_F(CoachCareer, TheGoalsReportsMessageFollowsTheExpectation)
{
    struct Case {
        const char* name;
        int previous, now;
        bool met;
        // a and b are the two messages that can be drawn for the case, with %s standing for the
        // school's short name.
        const char* a;
        const char* b;
    } cases[] = {
        {"low to medium, met", 0, 1, true, "Good work.  Your season goal was achieved.  Now take the program to the next level",
         "You reached your goal this season.  Good job.  %s is pleased with your progress so far."},
        {"low to medium, missed", 0, 1, false, "Although you didn't meet your goal, %s had a solid season.  Build on this momentum!",
         "You didn't attain your goal, but %s performed well.  Keep it up!"},
        {"medium to high, met", 1, 2, true,
         " Excellent job!  You've met your goal this season.  The pressure is on for you to maintain progress!",
         "You attained your goal for this season.  The %s fans and alumni are impressed!  Keep going!"},
        {"medium to high, missed", 1, 2, false,
         "You didn't meet your goal this season, but %s had a strong season.  Keep up the good work!",
         "Although your goal wasn't reached this season, %s is on its way to becoming a top team.  Make it happen!"},
        {"unchanged, not low", 1, 1, true, "Your coaching skills are leading %s to be among the elite.  Excellent work!",
         "You're building %s into a real powerhouse.  Keep it going!"},
        {"unchanged, low", 0, 0, false, "Your goal was not met this season.  %s is expecting you to turn things around quickly.",
         "You failed to achieve your season goal.  The fans and alumni will soon call for your resignation if you don't get back on track."},
        {"fell to medium", 2, 1, false, "Your season goal was not met.  Get back on track or %s will consider other options.",
         "You failed to attain the goal for this season.  %s is becoming increasingly disappointed with your performance."},
        {"fell to low", 1, 0, false, "You failed to meet your season goal.  You're letting down the %s fans and alumni.",
         "You didn't reach your goal this season.  %s is expecting more from you."},
    };
    const int team = TeamWithTournament();
    const std::string school = Roster_GetTeam(team)->shortName.Get();
    // Replaces the first %s with the school. Messages without one are returned unchanged.
    const auto fill = [&school](std::string text) {
        if (const size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, school);
        return text;
    };
    CoachRecord* r = C(team);
    for (const Case& c : cases) {
        std::set<std::string> seen;
        // With two equally likely texts, 16 draws would miss one of them about once in 32768
        // tries, and the seed keeps the result fixed.
        for (int draw = 0; draw < 16; ++draw) {
            r->goal = 1 << 4;
            // 1 << 4 meets the goal exactly, while 1 << 1 is below it and counts as a miss.
            r->honours = c.met ? 1 << 4 : 1 << 1;
            r->previousExpectation = int8_t(c.previous);
            r->expectation = int8_t(c.now);
            r->jobStatus = kCoachJobNone;
            const std::string text = Coach_FormatGoalsReport(team);
            // The closing message is whatever follows the last line break, so the texts must not
            // contain a break of their own.
            const std::string ending = text.substr(text.rfind('\n') + 1);
            EXPECT_TRUE(ending == fill(c.a) || ending == fill(c.b)) << c.name << ": " << ending;
            seen.insert(ending);
        }
        EXPECT_EQ(seen.size(), 2u) << c.name << ": both texts come up";
    }
}

TEST_F(CoachCareer, StatusAndHiringTexts)
{
    const int team = TeamWithTournament();
    CoachRecord* r = C(team);
    r->goal = 1 << 7;
    r->conferenceTournamentResult = kCoachConferenceChampion;
    r->nationalRound = 6;
    SetRecord(team, 25, 4);
    FrontEnd_SetCareerPhase(1);
    EXPECT_EQ(std::string(Coach_FormatStatusText(team)),
              "> Season Goal:  Win the conference tournament.\n> Season Record:  25 - 4\n \n"
              "> Won Conference Tournament\n \n> Won ICBL Tournament\n \n");

    const std::string school = Roster_GetTeam(team)->shortName.Get();
    // Three situations are tried: a coach's first job, an experienced coach who arrives after
    // being fired, and one already settled at the school, who gets just the goal line.
    r->seasonsCoached = 0;
    std::string hired = Coach_FormatHiringText(team);
    EXPECT_NE(hired.find(school), std::string::npos);
    EXPECT_NE(hired.find("\n\n> Season Goal:  Win the conference tournament.\n"), std::string::npos);
    r->seasonsCoached = 3;
    r->seasonsHere = 0;
    r->jobStatus = kCoachJobFired;
    hired = Coach_FormatHiringText(team);
    // The text after a firing is drawn from several, so one telling word or phrase from any of
    // them is enough.
    const bool afterFired = hired.find("redeem") != std::string::npos || hired.find("Despite") != std::string::npos ||
                            hired.find("take a chance") != std::string::npos ||
                            hired.find("desperate") != std::string::npos;
    EXPECT_TRUE(afterFired) << hired;
    r->seasonsHere = 2;
    EXPECT_EQ(std::string(Coach_FormatHiringText(team)), "> Season Goal:  Win the conference tournament.\n");
}

TEST_F(CoachCareer, TheGameDayLook)
{
    const int team = 30;
    TeamRecord* t = Roster_GetTeam(team);
    FrontEnd_SetGameMode(0);
    EXPECT_EQ(Coach_GameDayCode(team), kGameDayNothing);   // an exhibition
    EXPECT_EQ(Coach_GameDayCode(-1), kGameDayNothing);

    // A season's run of results before the next game, from the schedule.
    FrontEnd_SetGameMode(2);
    Season_LoadSchedule(-1);
    TeamSchedule* s = Season_GetTeamSchedule(team);
    ASSERT_NE(s, nullptr);
    // The cases fill games 0 to 3, so a fifth is needed as the next game still to be played.
    ASSERT_GE(s->gameCount, 5);
    const auto play = [s](int g, bool won) {
        SeasonGame& game = s->games[g];
        const bool home = (game.flags & kSeasonGameHome) != 0;
        // The home side gets 70 if this team won at home or lost away: for an away loss, home ==
        // won is false == false. Otherwise the away side gets 70.
        game.homeScore = uint8_t(home == won ? 70 : 60);
        game.awayScore = uint8_t(home == won ? 60 : 70);
    };
    EXPECT_EQ(Coach_GameDayCode(team), kGameDayNothing);   // nothing played yet
    struct Case {
        const char* name;
        std::vector<bool> results;
        int want;
    } cases[] = {
        {"three wins", {false, true, true, true}, kGameDayTeamName},
        {"two wins after a loss", {true, false, true, true}, kGameDayNothing},
        {"three losses", {true, false, false, false}, kGameDaySideLook},
        {"a win ends the losing run", {false, false, false, true}, kGameDayNothing},
    };
    // Each case overwrites the same four results. Only the run leading up to the next game
    // matters: three wins or three losses in a row change the look, and a shorter or broken run
    // does not.
    for (const Case& c : cases) {
        for (size_t g = 0; g < c.results.size(); ++g)
            play(int(g), c.results[g]);
        EXPECT_EQ(Coach_GameDayCode(team), c.want) << c.name;
        EXPECT_EQ(Career_PickOccasion(0, t), c.want) << c.name;
    }

    // A player out for long shows his number, in any mode.
    PlayerRecord* p = t->roster[0].Get();
    p->injuryType = 1;
    // The limit lies between these two values: 151 still shows the jersey, 150 no longer does.
    p->injuryDuration = 151;
    EXPECT_EQ(Coach_GameDayCode(team), kGameDayInjuredJersey);
    p->injuryDuration = 150;
    EXPECT_NE(Coach_GameDayCode(team), kGameDayInjuredJersey);
    // The injury is cleared because it would show in every mode and could spoil the counts below.
    p->injuryType = 0;
    p->injuryDuration = 0;

    // In the Legacy career only the top 30 of the RPI dress up, now and then.
    FrontEnd_SetGameMode(kLegacyMode);
    Rpi_Compute(1);
    int top = -1, low = -1;
    for (int k = 0; k < kCoachTeamCount; ++k) {
        // Ranks count from 0, so the top 30 are 0 to 29. The first team found on either side of
        // the limit is used, and a negative rank fits neither.
        const int rank = Rpi_GetTeamRecord(k)->rank[kRpiRating];
        if (rank >= 0 && rank < 30 && top < 0)
            top = k;
        if (rank >= 30 && low < 0)
            low = k;
    }
    ASSERT_GE(top, 0);
    ASSERT_GE(low, 0);
    int counts[11] = {};
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(Coach_GameDayCode(low), kGameDayNothing);
        ++counts[Coach_GameDayCode(top)];
    }
    // 1000 * 26 / 101 is about 257 and 1000 * 40 / 101 about 396. The margin of 60 is roughly four
    // standard deviations, wide enough for chance but not for a changed share.
    EXPECT_NEAR(counts[kGameDayTeamName], 257, 60);    // 26 in 101
    EXPECT_NEAR(counts[kGameDaySideLook], 396, 60);    // 40 in 101
    // No other look may turn up, so the three counts must add up to the number of draws.
    EXPECT_EQ(counts[kGameDayTeamName] + counts[kGameDaySideLook] + counts[kGameDayNothing], 1000);
}

// The year end on the default data set: every team has a season, the user's
// coach is judged and waits for his answer, and a fired user gets offers.
TEST_F(CoachCareer, TheSeasonsYearEndOnTheDefaultDataSet)
{
    const int user = TeamWithTournament();
    MakeUser(user);
    for (int t = 0; t < kCoachTeamCount; ++t) {
        // The reset left every coach in his first season at his school, so this draw also sets his
        // expectation to low. The checks after the year end build on that.
        Coach_ChooseGoal(t);
        C(t)->seasonsCoached = 3;
        // Gives 0 to 30 wins, so every team ends with 30 games.
        const int wins = int(ZkRandom_NextGlobal() % 31);
        SetRecord(t, wins, 30 - wins);
    }
    // The user had an awful season at a school that expected little.
    C(user)->goal = 1 << 1;
    // Set after the loop, which would otherwise overwrite it, and before the RPI is computed from
    // the records.
    SetRecord(user, 3, 27);
    Rpi_Compute(1);
    const int year = Season_GetYear();
    Season_EndYear();
    EXPECT_EQ(Season_GetYear(), year + 1);
    int judged = 0;
    for (int t = 0; t < kCoachTeamCount; ++t) {
        const CoachRecord* c = C(t);
        EXPECT_EQ(c->seasonsCoached, 4) << "team " << t;
        EXPECT_EQ(c->lastWins + c->lastLosses, 30) << "team " << t;
        EXPECT_GE(c->expectation, 0);
        EXPECT_LE(c->expectation, 2);
        EXPECT_EQ(c->previousExpectation, 0);
        // Everyone started at low, so a met goal must lead to medium and a missed one must stay at
        // low.
        judged += c->expectation == (Coach_IsGoalAchieved(c) ? 1 : 0) ? 1 : 0;
        if (t != user) {
            EXPECT_NE(c->jobStatus, kCoachJobPromotion) << "a first year from low promotes nobody";
        }
    }
    EXPECT_EQ(judged, kCoachTeamCount);
    // A goal missed at low expectation after three seasons as a coach leads to a firing, as in the
    // single year end cases.
    EXPECT_EQ(C(user)->jobStatus, kCoachJobFired);
    EXPECT_EQ(C(user)->seasonsHere, 1);   // a user's coach waits for his answer
    const int* offers = Coach_FindJobOffers(user);
    ASSERT_NE(offers, nullptr);
    for (int i = 0; i < kCoachOfferCount; ++i)
        if (offers[i] >= 0) {
            // A fired coach is offered schools one level weaker, or again level 3 if he is already
            // there.
            EXPECT_EQ(Coach_ComputeLevel(offers[i]), std::min(C(user)->level + 1, 3));
        }
    const std::string report = Coach_FormatGoalsReport(user);
    EXPECT_NE(report.find("> Season Record:  3 - 27\n"), std::string::npos) << report;
    EXPECT_NE(report.find("  >Failed<\n"), std::string::npos);
}

} // namespace
