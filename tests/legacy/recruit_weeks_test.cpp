// The recruiting weeks on the default data set: the schools' records as set
// up from their rosters, the tables of the interest model, the contacts and
// their budget, the commitment rules, and a whole class recruited over five
// headless weeks (and by auto-finish).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Game/ai/Legacy/Recruit.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/core/zkrandom.h"
#include "Game/data/NameGen.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterRatings.h"
#include "Game/screens/ScreenServices.h"
#include "legacy/recruit_class_fixture.h"

namespace {

class RecruitWeeksTest : public RecruitClassTest {
protected:
    void SetUp() override
    {
        RecruitClassTest::SetUp();
        ASSERT_EQ(Rpi_LoadData(), 1);
        FrontEnd_SetUserCount(0);
        FrontEnd_SetCurrentUser(0);
    }
    void TearDown() override
    {
        FrontEnd_SetUserCount(0);
        RecruitClassTest::TearDown();
    }
    // The seniors leave: the year end has moved them past the last class.
    static int SeniorsLeave()
    {
        int leaving = 0;
        for (int slot = 0; slot < kRecruitSchoolCount * 12; ++slot)
            if (Slot(slot)->classYear == 3) {
                Slot(slot)->classYear = 5;
                ++leaving;
            }
        return leaving;
    }
    static void UseUser(int team)
    {
        FrontEnd_SetUserCount(1);
        FrontEnd_SetUserTeam(0, team);
        FrontEnd_SetCurrentUser(0);
    }
    // A season started and a class generated from a fixed seed, and the
    // search pass run: the number of calls it took.
    static int StartClass(int size)
    {
        Recruit_InitSeason();
        ZkRandom_Seed(&g_NameGenRng, 77);
        ZkRandom_SeedGlobal(21);
        Recruit_GenerateProspects(size, 0, 0.95f);
        int calls = 1;
        for (int pct = Recruit_SearchStep(0); pct < 100; pct = Recruit_SearchStep(1))
            ++calls;
        return calls;
    }
    static int RunWeek()
    {
        int calls = 1, last = 0;
        for (int pct = Recruit_WeekStep(0); pct < 100; pct = Recruit_WeekStep(1)) {
            EXPECT_GE(pct, last);
            last = pct;
            ++calls;
        }
        return calls;
    }
    static Prospect* ProspectAt(int i) { return &g_RecruitClass.prospects[i]; }
    static bool HasOffer(const RecruitUserData* s, const Prospect* p)
    {
        for (int k = 0; k < s->contactCount; ++k)
            if (s->contactProspect[k] == p->index && s->contactOffer[k])
                return true;
        return false;
    }
    static int FreeVacancies(const RecruitUserData* s)
    {
        int n = 0;
        for (const RosterSlotEntry& e : s->roster)
            n += e.vacancy;
        return n;
    }
};

// ---------------------------------------------------------------------------
// Tables

TEST(RecruitWeekTables, StandingsProximityAndContactSizes)
{
    const std::pair<int, int> standings[] = {{0, 100}, {1, 95}, {9, 55}, {10, 82}, {11, 82}, {100, 59}, {325, 0}};
    for (auto [place, standing] : standings)
        EXPECT_EQ(Recruit_StandingOfPlace(place), standing) << place;

    const std::pair<float, float> miles[] = {{0, 100},     {64.9f, 100},  {65, 75},   {149, 75},   {150, 60.5f},
                                             {299, 60.5f}, {300, 45},     {600, 30},  {1000, 15},  {1500, 0},
                                             {2000, -15},  {2500, -30},   {3500, -50}, {9999, -50}, {20000, -50}};
    for (auto [d, score] : miles)
        EXPECT_FLOAT_EQ(Recruit_ProximityScore(d), score) << d;

    g_RecruitWeek.week = 0;
    EXPECT_EQ(Recruit_CpuContactSize(100), 15) << "every first-week contact is 15 points";
    EXPECT_EQ(Recruit_CpuContactSize(3), 15);
    g_RecruitWeek.week = 2;
    const std::pair<int, int> sizes[] = {{200, 50}, {25, 50}, {24, 30}, {15, 30}, {14, 20},
                                         {10, 20},  {9, 10},  {5, 10},  {4, 4},   {1, 1}};
    for (auto [budget, size] : sizes)
        EXPECT_EQ(Recruit_CpuContactSize(budget), size) << budget;
    g_RecruitWeek.week = 0;
    EXPECT_EQ(Recruit_GetWeekCount(), 5);
}

TEST(RecruitWeekTables, PrestigeBracketsByPlaceInTheList)
{
    // Places 0, 4, 5, 9, 10, 15, 20, 29, 30, 50, 73, 79, 99 and 71 of the list.
    const std::pair<int, int> cases[] = {{257, 50}, {86, 50}, {73, 46}, {234, 46}, {45, 43}, {121, 40},
                                         {50, 35},  {90, 35}, {81, 30}, {110, 25}, {255, 25}, {102, 20},
                                         {238, 20}, {0, 15},   {325, 25}, {1, 15}};
    for (auto [team, bracket] : cases)
        EXPECT_EQ(Recruit_PrestigeBracket(team), bracket) << team;
}

TEST(RecruitWeekTables, StyleFitWeighsItsTwoScoresByTheCoachsStyle)
{
    Prospect p{};
    for (int r = 0; r < kRecruitRatingCount; ++r)
        p.ratings[r] = 60;
    p.ratings[20] = 90;
    p.position = 3;
    uint8_t coach[30] = {};
    EXPECT_FLOAT_EQ(Recruit_StyleFit(6, coach, &p), 9.0f) << "the last value is r20 - 81";
    // k = 3: A = (90 + 60 + 60 - 225) / 3 = -5, B = (60 + 60 - 123) / 2 = -1.
    EXPECT_FLOAT_EQ(Recruit_StyleFit(3, coach, &p), -3.0f);
    coach[3] = 25;   // t = 0.5
    EXPECT_FLOAT_EQ(Recruit_StyleFit(3, coach, &p), -5.0f * 1.0f + 1.0f * 0.5f);
    coach[3] = uint8_t(-25);
    EXPECT_FLOAT_EQ(Recruit_StyleFit(3, coach, &p), -1.0f * 1.0f + 5.0f * 0.5f);
    // k = 0 tells guards from the others: A = (60 * 4 - 162) / 4 = 19 for a
    // guard, (60 * 5 - 216) / 5 = 16 otherwise; B = (300 - 269) / 5 = 6.
    EXPECT_FLOAT_EQ(Recruit_StyleFit(0, coach, &p), 11.0f);
    p.position = 0;
    EXPECT_FLOAT_EQ(Recruit_StyleFit(0, coach, &p), 12.5f);
}

// ---------------------------------------------------------------------------
// The schools

TEST_F(RecruitWeeksTest, SchoolsSetUpFromTheirRosters)
{
    // Team 5 loses all but its two centres and one point guard.
    for (int k = 0; k < 12; ++k) {
        Slot(5 * 12 + k)->classYear = 5;
        Slot(5 * 12 + k)->position = int8_t(k % 5);
    }
    Slot(5 * 12 + 4)->classYear = 1;   // C
    Slot(5 * 12 + 9)->classYear = 2;   // C
    Slot(5 * 12 + 0)->classYear = 0;   // PG
    Recruit_InitSeason();
    const RecruitUserData* s = Recruit_GetSchool(5);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Recruit_GetSchool(326), nullptr);
    EXPECT_EQ(s->budget, 100);
    EXPECT_EQ(s->contactCount, 0);
    EXPECT_EQ(s->contactProspect[0], -1);
    EXPECT_EQ(s->contactWeek[220], -1);
    EXPECT_EQ(FreeVacancies(s), 9);
    const RosterSlotEntry& staying = s->roster[4];
    EXPECT_EQ(staying.vacancy, 0);
    EXPECT_EQ(staying.overall, int(Player_GetOverallRating(Slot(5 * 12 + 4)) * 100.0f));
    EXPECT_EQ(staying.height, Slot(5 * 12 + 4)->height);
    EXPECT_GT(std::strlen(staying.lastName), 0u);
    int byPosition[5] = {};
    for (const RosterSlotEntry& e : s->roster) {
        if (!e.vacancy)
            continue;
        EXPECT_STREQ(e.lastName, "> NEEDED <");
        EXPECT_STREQ(e.firstName, "");
        EXPECT_EQ(e.classYear, 1);
        EXPECT_EQ(e.height, 0);
        ++byPosition[e.position];
    }
    // One PG stays, so one vacancy goes there; two to SG, SF and PF; the
    // two left keep their departing players' positions.
    EXPECT_GE(byPosition[0], 1);
    EXPECT_GE(byPosition[1], 2);
    EXPECT_GE(byPosition[2], 2);
    EXPECT_GE(byPosition[3], 2);
    EXPECT_EQ(byPosition[0] + byPosition[1] + byPosition[2] + byPosition[3] + byPosition[4], 9);

    // The home city is the school's town in its state.
    ASSERT_GT(g_RecruitCityCount, 0);
    ASSERT_LT(s->homeCity, g_RecruitCityCount);
    EXPECT_STREQ(g_RecruitCities[s->homeCity].name, Recruit_GetSchoolCityName(5));
    EXPECT_STREQ(Recruit_GetStateCode(g_RecruitCities[s->homeCity].state), Recruit_GetSchoolStateCode(5));

    // Every school's town is one of the map's cities.
    for (int t = 0; t < kRecruitSchoolCount; ++t) {
        const int city = Recruit_GetSchool(t)->homeCity;
        ASSERT_LT(city, g_RecruitCityCount) << t;
        EXPECT_STREQ(g_RecruitCities[city].name, Recruit_GetSchoolCityName(t)) << t;
    }

    // Prestige: the bracket over five plus up to 40 by strength; appeal in
    // -125..125 with both ends taken.
    float low = 1000, high = -1000;
    for (int t = 0; t < kRecruitSchoolCount; ++t) {
        const RecruitUserData* school = Recruit_GetSchool(t);
        const int base = Recruit_PrestigeBracket(t) / 5;
        EXPECT_GE(school->prestige, base);
        EXPECT_LE(school->prestige, base + 40);
        low = std::min(low, school->appeal);
        high = std::max(high, school->appeal);
    }
    EXPECT_FLOAT_EQ(low, -125.0f);
    EXPECT_FLOAT_EQ(high, 125.0f);
    Recruit_FreeSchools();
    EXPECT_EQ(Recruit_GetSchool(5), nullptr);
}

TEST_F(RecruitWeeksTest, ASchoolWithoutAVacancyGetsNoInterest)
{
    SeniorsLeave();
    for (int k = 0; k < 12; ++k)
        Slot(7 * 12 + k)->classYear = 1;
    StartClass(200);
    EXPECT_EQ(FreeVacancies(Recruit_GetSchool(7)), 0);
    const Prospect* first = ProspectAt(0);
    const int noVacancy = first->schools[g_RecruitClass.rankings[0].place[7]].interest;
    EXPECT_EQ(Recruit_TryCommit(ProspectAt(0), 7, kCommitByUser), 0);
    for (int i = 0; i < g_RecruitClass.size; ++i) {
        const Prospect* p = ProspectAt(i);
        // Its 0 is raised with the rest: the same for every prospect.
        const int place = g_RecruitClass.rankings[i].place[7];
        EXPECT_EQ(p->schools[place].school, 7);
        EXPECT_EQ(p->schools[place].interest, noVacancy);
        // The ranking block agrees with the sorted entries.
        for (int place = 0; place + 1 < kRecruitSchoolCount; ++place)
            EXPECT_GE(p->schools[place].interest, p->schools[place + 1].interest);
        EXPECT_EQ(g_RecruitClass.rankings[i].place[p->schools[0].school], 0);
    }
    EXPECT_EQ(g_RecruitWeek.lowInterest, 0);
    EXPECT_EQ(g_RecruitWeek.commitThreshold, 18500);
}

// ---------------------------------------------------------------------------
// Contacts

TEST_F(RecruitWeeksTest, UserContactsKeepToTheBudgetAndTheWeeksActions)
{
    SeniorsLeave();
    UseUser(12);
    StartClass(200);
    Prospect* p = ProspectAt(3);
    Prospect* q = ProspectAt(4);
    EXPECT_EQ(Recruit_GetAvailableActions(p), 4 | 8) << "the first week offers 10 and 5 points";
    EXPECT_EQ(Recruit_GetStatusFlags(p), 1);
    EXPECT_EQ(Recruit_UserContact(p, 10), 90);
    EXPECT_EQ(Recruit_GetAvailableActions(p), 8);
    EXPECT_EQ(Recruit_UserContact(p, 5), 85);
    EXPECT_EQ(Recruit_GetAvailableActions(p), 0);
    EXPECT_EQ(Recruit_GetStatusFlags(p), 1 | 2);
    EXPECT_EQ(Recruit_SchoolPointsFor(p, 12), 15);
    EXPECT_EQ(Recruit_KnowledgeLevel(p, 12), 2);
    Recruit_SetScouted(0, p);
    EXPECT_TRUE(Recruit_IsScouted(0, p));
    EXPECT_FALSE(Recruit_IsScouted(1, p));
    EXPECT_EQ(Recruit_KnowledgeLevel(p, 12), 3);
    EXPECT_EQ(p->cpuContacts, 0) << "a user's contacts are not the computer's";
    const RecruitUserData* s = Recruit_GetSchool(12);
    EXPECT_EQ(s->contactOffer[0], 0) << "only 15 points or more is an offer";
    EXPECT_EQ(s->contactWeek[1], 0);
    EXPECT_EQ(s->contactProspect[2], -1);

    RunWeek();
    ASSERT_EQ(g_RecruitWeek.week, 1);
    EXPECT_EQ(Recruit_GetUserBudget(), 200);
    EXPECT_EQ(g_RecruitWeek.commitThreshold, 18500 - 600);
    EXPECT_EQ(Recruit_GetAvailableActions(p), 1 | 2 | 4 | 8) << "contacted before: all four";
    EXPECT_EQ(Recruit_GetAvailableActions(q), 4 | 8);
    EXPECT_EQ(Recruit_UserContact(p, 15), 185);
    EXPECT_EQ(Recruit_GetAvailableActions(p), 1 | 4 | 8);
    EXPECT_EQ(Recruit_UserContact(p, 25), 160);
    EXPECT_EQ(Recruit_GetAvailableActions(p), 4 | 8);
    EXPECT_EQ(s->contactOffer[2], 1);
    EXPECT_EQ(Recruit_SchoolPointsInWeek(12, p, 1), 40);
    EXPECT_EQ(Recruit_SchoolPointsInWeek(12, p, 0), 15);

    // Asking for more than is left spends the rest; nothing left, nothing logged.
    EXPECT_EQ(Recruit_UserContact(q, 500), 0);
    EXPECT_EQ(Recruit_SchoolPointsFor(q, 12), 160);
    const int logged = s->contactCount;
    EXPECT_EQ(Recruit_UserContact(q, 5), 0);
    EXPECT_EQ(s->contactCount, logged);
}

TEST_F(RecruitWeeksTest, TheContactLogHoldsAtMost221)
{
    SeniorsLeave();
    StartClass(200);
    RecruitUserData* s = Recruit_GetSchool(30);
    for (int k = 0; k < 230; ++k) {
        s->budget = 1000;
        Recruit_AddContact(ProspectAt(k % 200), 30, 5);
    }
    EXPECT_EQ(s->contactCount, 221);
    EXPECT_EQ(s->budget, 1000) << "a full log spends nothing";
}

TEST_F(RecruitWeeksTest, AComputerSchoolSpendsItsWeek)
{
    SeniorsLeave();
    StartClass(200);
    RunWeek();
    int contacts = 0;
    for (int t = 0; t < kRecruitSchoolCount; ++t) {
        const RecruitUserData* s = Recruit_GetSchool(t);
        EXPECT_EQ(s->budget, 200);
        if (FreeVacancies(s) == 0) {
            EXPECT_EQ(s->contactCount, 0) << t;
            continue;
        }
        int spent = 0;
        for (int k = 0; k < s->contactCount; ++k) {
            EXPECT_EQ(s->contactWeek[k], 0);
            EXPECT_LE(s->contactPoints[k], 15);
            spent += s->contactPoints[k];
            for (int j = 0; j < k; ++j)
                EXPECT_NE(s->contactProspect[j], s->contactProspect[k]) << "one contact a prospect in a pass";
        }
        EXPECT_EQ(spent, 100) << t;
        EXPECT_EQ(s->contactCount, 7) << "six offers and the remainder";
        EXPECT_EQ(s->contactPoints[6], 10);
        contacts += s->contactCount;
    }
    int counted = 0;
    for (int i = 0; i < g_RecruitClass.size; ++i)
        counted += ProspectAt(i)->cpuContacts;
    EXPECT_EQ(counted, contacts);
}

// ---------------------------------------------------------------------------
// Commitments

TEST_F(RecruitWeeksTest, CommitmentsNeedAnOfferAVacancyAndTheUsersWord)
{
    SeniorsLeave();
    UseUser(40);
    StartClass(200);
    Prospect* p = ProspectAt(0);
    p->overall = 8500;
    RecruitUserData* user = Recruit_GetSchool(40);
    ASSERT_GT(FreeVacancies(user), 0);

    EXPECT_EQ(Recruit_TryCommit(p, 40, kCommitNeedsOffer), 0) << "no offer yet";
    Recruit_UserContact(p, 10);
    EXPECT_EQ(Recruit_TryCommit(p, 40, kCommitNeedsOffer), 0) << "10 points is no offer";
    user->budget = 100;
    Recruit_UserContact(p, 15);
    EXPECT_EQ(Recruit_TryCommit(p, 40, kCommitNeedsOffer), 1);
    EXPECT_EQ(p->pendingSchool, 40) << "a user's school decides itself";
    EXPECT_EQ(p->committedSchool, -1);
    EXPECT_EQ(user->pendingThisWeek, 1);
    EXPECT_EQ(Recruit_AnyPendingCommitment(), 1);

    // Without an offer a user school takes 20 a week.
    user->pendingThisWeek = 20;
    EXPECT_EQ(Recruit_TryCommit(ProspectAt(1), 40, kCommitNoOffer), 0);
    user->pendingThisWeek = 19;
    EXPECT_EQ(Recruit_TryCommit(ProspectAt(1), 40, kCommitNoOffer), 1);

    // The user accepts: he fills a vacancy at his position first.
    const int vacanciesBefore = FreeVacancies(user);
    int expectedEntry = -1;
    for (int k = 0; k < 12 && expectedEntry < 0; ++k)
        if (user->roster[k].vacancy && user->roster[k].position == p->position)
            expectedEntry = k;
    for (int k = 0; k < 12 && expectedEntry < 0; ++k)
        if (user->roster[k].vacancy)
            expectedEntry = k;
    ASSERT_EQ(Recruit_TryCommit(p, 40, kCommitByUser), 1);
    EXPECT_EQ(p->committedSchool, 40);
    EXPECT_EQ(FreeVacancies(user), vacanciesBefore - 1);
    const RosterSlotEntry& e = user->roster[expectedEntry];
    EXPECT_EQ(e.vacancy, 0);
    EXPECT_EQ(e.overall, 77) << "8500 gives 77";
    EXPECT_STREQ(e.lastName, p->lastName);
    EXPECT_EQ(e.height, p->heightCode + 48);
    EXPECT_EQ(e.weight, p->weightCode + 100);
    EXPECT_EQ(e.position, p->position);
    const PlayerRecord* player = Slot(40 * 12 + expectedEntry);
    EXPECT_EQ(player->classYear, 1);
    EXPECT_EQ(player->height, p->heightCode + 48);
    EXPECT_EQ(e.jersey, player->jersey);
    for (const ProspectSchool& s : p->schools) {
        EXPECT_EQ(s.school, 40);
        EXPECT_EQ(s.interest, 0);
    }
    EXPECT_EQ(p->standings[0], 0);
    EXPECT_EQ(Recruit_GetStatusFlags(p), 8 | 4 | 2);
    EXPECT_EQ(Recruit_TryCommit(p, 41, kCommitByUser), 0) << "a committed prospect stays";
    EXPECT_EQ(Recruit_GetUserRosterEntry(expectedEntry), &e);
    EXPECT_EQ(Recruit_GetUserRosterEntry(12), nullptr);

    // A computer school: mode 300 needs his position among the vacancies.
    RecruitUserData* cpu = Recruit_GetSchool(41);
    Prospect* r = ProspectAt(2);
    for (RosterSlotEntry& entry : cpu->roster)
        if (entry.vacancy)
            entry.position = uint16_t((r->position + 1) % 5);
    ASSERT_GT(FreeVacancies(cpu), 0);
    EXPECT_EQ(Recruit_TryCommit(r, 41, kCommitNeedsPosition), 0);
    EXPECT_EQ(Recruit_TryCommit(r, 41, kCommitNoOffer), 1) << "a computer school takes him at once";
    EXPECT_EQ(r->committedSchool, 41);
    EXPECT_EQ(Recruit_GetStatusFlags(r), 4);
    for (RosterSlotEntry& entry : cpu->roster)
        entry.vacancy = 0;
    EXPECT_EQ(Recruit_TryCommit(ProspectAt(3), 41, kCommitByUser), 0) << "no vacancy, no commitment";
}

// The prospect's schools in a chosen order: the first given, then the rest
// by id, every interest high above the threshold.
void OrderSchools(Prospect* p, std::vector<int> first)
{
    std::vector<int> order = first;
    for (int t = 0; t < kRecruitSchoolCount; ++t)
        if (std::find(first.begin(), first.end(), t) == first.end())
            order.push_back(t);
    for (int place = 0; place < kRecruitSchoolCount; ++place)
        p->schools[place] = {uint16_t(60000 - place), uint16_t(order[size_t(place)])};
}

// Every vacancy of the school at the position, or none when position < 0.
void SetVacancies(int team, int position)
{
    for (RosterSlotEntry& e : Recruit_GetSchool(team)->roster) {
        e.vacancy = position >= 0 && e.vacancy;
        if (e.vacancy)
            e.position = uint16_t(position);
    }
}

TEST_F(RecruitWeeksTest, WeeklyDecisionsAskTheirSchoolsInOrder)
{
    SeniorsLeave();
    UseUser(50);
    StartClass(200);
    g_RecruitWeek.commitThreshold = 18500 - 600;
    Prospect* p = ProspectAt(5);
    const int pos = p->position, other = (pos + 1) % 5;
    for (int t = 0; t < kRecruitSchoolCount; ++t)
        SetVacancies(t, t == 50 ? pos : other);
    Recruit_GetSchool(50)->roster[0].vacancy = 1;
    Recruit_GetSchool(50)->roster[0].position = uint16_t(pos);
    OrderSchools(p, {50, 51});

    Recruit_WeeklyDecision(p, 0);
    EXPECT_EQ(p->pendingSchool, -1) << "nothing happens in the first week";
    Recruit_WeeklyDecision(p, 2);
    EXPECT_EQ(p->committedSchool, -1) << "no school made an offer";
    EXPECT_EQ(p->pendingSchool, -1);
    int sum = 0;
    for (uint8_t b : p->biases)
        sum += b;
    EXPECT_EQ(sum, 100) << "the biases stay whole percentages";

    // Weeks 1..3: an offer from a computer school above the threshold.
    Recruit_AddContact(p, 51, 15);
    Recruit_WeeklyDecision(p, 1);
    EXPECT_EQ(p->committedSchool, 51);

    // The last week's first pass: the user's school needs an offer, a
    // computer school a vacancy at his position.
    Prospect* q = ProspectAt(6);
    q->position = uint16_t(pos);
    OrderSchools(q, {50, 52});
    Recruit_WeeklyDecision(q, 4);
    EXPECT_EQ(q->pendingSchool, 50) << "the second pass asks the user's school without an offer";
    EXPECT_EQ(Recruit_GetSchool(50)->pendingThisWeek, 1);

    Prospect* r = ProspectAt(7);
    r->position = uint16_t(pos);
    OrderSchools(r, {50, 52, 53});
    SetVacancies(53, pos);
    Recruit_WeeklyDecision(r, 4);
    EXPECT_EQ(r->committedSchool, 53) << "a vacancy at his position wins the first pass";

    // A user school with 20 pending is passed over: the best computer
    // school with any vacancy takes him in the second pass.
    Prospect* u = ProspectAt(8);
    u->position = uint16_t(pos);
    OrderSchools(u, {50, 54});
    SetVacancies(53, -1);
    Recruit_GetSchool(50)->pendingThisWeek = 20;
    Recruit_WeeklyDecision(u, 4);
    EXPECT_EQ(u->pendingSchool, -1);
    EXPECT_EQ(u->committedSchool, 54);

    // With an offer the user's school is asked first.
    Prospect* v = ProspectAt(9);
    v->position = uint16_t(pos);
    OrderSchools(v, {50, 55});
    SetVacancies(55, pos);
    Recruit_GetSchool(50)->budget = 100;
    Recruit_UserContact(v, 25);
    Recruit_WeeklyDecision(v, 4);
    EXPECT_EQ(v->pendingSchool, 50);
    EXPECT_EQ(v->committedSchool, -1);
}

// The lesser prospects' drift divides by (size - 100) / 15, which is 0 for a
// class of fewer than 115.
TEST_F(RecruitWeeksTest, ASmallClassDriftsWithoutDividingByZero)
{
    SeniorsLeave();
    StartClass(110);
    Prospect* last = g_RecruitClass.order[109];
    ASSERT_EQ(last->rank, 109);
    Recruit_WeeklyDecision(last, 3);
    int sum = 0;
    for (uint8_t b : last->biases)
        sum += b;
    EXPECT_EQ(sum, 100);
    for (int week = 0; week < 5; ++week)
        RunWeek();
    EXPECT_EQ(g_RecruitWeek.week, 5);
}

// ---------------------------------------------------------------------------
// Whole seasons

TEST_F(RecruitWeeksTest, AClassCommitsOverFiveHeadlessWeeks)
{
    SeniorsLeave();
    const int size = Recruit_GetClassSize();
    EXPECT_GE(size, 1500);
    EXPECT_EQ(size % 100, 0);
    EXPECT_LE(StartClass(size), 101) << "the search takes a hundred slices";
    ASSERT_EQ(g_RecruitClass.size, size);

    int vacancies = 0;
    std::vector<std::vector<int>> vacant(kRecruitSchoolCount, std::vector<int>(12));
    for (int t = 0; t < kRecruitSchoolCount; ++t) {
        vacancies += FreeVacancies(Recruit_GetSchool(t));
        for (int k = 0; k < 12; ++k)
            vacant[size_t(t)][size_t(k)] = Recruit_GetSchool(t)->roster[k].vacancy;
    }
    ASSERT_GT(vacancies, 0);
    ASSERT_LT(vacancies, size);

    // The class and its ratings bands.
    for (int i = 0; i < size; ++i) {
        const Prospect* p = ProspectAt(i);
        EXPECT_LE(p->overall, 10000);
        EXPECT_EQ(p->caliber, Recruit_CaliberOf(p->overall));
        EXPECT_GE(p->ratings[20], 65);
        EXPECT_LE(p->ratings[20], 95);
        EXPECT_GE(p->ratings[7], 45);
        EXPECT_LE(p->ratings[7], 90);
        EXPECT_LE(p->ratings[24], 85);
        EXPECT_EQ(p->committedSchool, -1);
    }

    std::vector<int> weekOf(size_t(size), -1);
    for (int week = 0; week < 5; ++week) {
        EXPECT_EQ(g_RecruitWeek.week, week);
        EXPECT_LE(RunWeek(), 101);
        for (int i = 0; i < size; ++i) {
            const Prospect* p = ProspectAt(i);
            if (p->committedSchool < 0 || weekOf[size_t(i)] >= 0)
                continue;
            weekOf[size_t(i)] = week;
            // Before the last week a prospect commits only where he has an
            // offer, and only once the first week has passed.
            EXPECT_GE(week, 1) << i;
            if (week < 4) {
                EXPECT_TRUE(HasOffer(Recruit_GetSchool(p->committedSchool), p)) << i;
            }
        }
    }
    EXPECT_EQ(g_RecruitWeek.week, 5);
    EXPECT_EQ(Recruit_WeekStep(0), 100) << "nothing after the fifth week";

    // Every vacancy is filled by a prospect committed there, and every
    // school kept to its log and its 900 points.
    int committed = 0;
    std::map<int, int> bySchool;
    for (int i = 0; i < size; ++i)
        if (ProspectAt(i)->committedSchool >= 0) {
            ++committed;
            ++bySchool[ProspectAt(i)->committedSchool];
        }
    EXPECT_EQ(committed, vacancies);
    for (int t = 0; t < kRecruitSchoolCount; ++t) {
        const RecruitUserData* s = Recruit_GetSchool(t);
        EXPECT_EQ(FreeVacancies(s), 0) << t;
        EXPECT_LE(s->contactCount, 221);
        int spent = 0;
        for (int k = 0; k < s->contactCount; ++k)
            spent += s->contactPoints[k];
        EXPECT_LE(spent, 900);
        int filled = 0;
        for (int k = 0; k < 12; ++k)
            filled += vacant[size_t(t)][size_t(k)];
        EXPECT_EQ(filled, bySchool[t]) << t;
    }
    // Each recruit stands in one of his school's former vacancies.
    for (int i = 0; i < size; ++i) {
        const Prospect* p = ProspectAt(i);
        if (p->committedSchool < 0)
            continue;
        const RecruitUserData* s = Recruit_GetSchool(p->committedSchool);
        int found = 0;
        for (int k = 0; k < 12; ++k) {
            const RosterSlotEntry& e = s->roster[k];
            if (!vacant[size_t(p->committedSchool)][size_t(k)] || std::strcmp(e.lastName, p->lastName) != 0 ||
                std::strcmp(e.firstName, p->firstName) != 0)
                continue;
            ++found;
            EXPECT_EQ(e.overall, p->overall / 100 - p->overall / 1000);
            EXPECT_EQ(Slot(p->committedSchool * 12 + k)->classYear, 1);
            EXPECT_EQ(Slot(p->committedSchool * 12 + k)->height, p->heightCode + 48);
        }
        EXPECT_EQ(found, 1) << i;
    }
    int early = 0;
    for (int w : weekOf)
        early += w >= 1 && w < 4;
    EXPECT_GT(early, 0) << "some commit before the last week";
}

TEST_F(RecruitWeeksTest, AutoFinishRunsTheUsersSchoolsToo)
{
    SeniorsLeave();
    UseUser(60);
    StartClass(600);
    RunWeek();
    ASSERT_EQ(g_RecruitWeek.week, 1);
    int last = 0, calls = 0;
    for (int pct = Recruit_AutoFinishStep(0); pct < 100; pct = Recruit_AutoFinishStep(1)) {
        EXPECT_GE(pct, last);
        last = pct;
        ASSERT_LT(++calls, 1000);
    }
    EXPECT_GE(calls, 4 * 90);
    EXPECT_EQ(g_RecruitWeek.week, 5);
    EXPECT_EQ(g_RecruitClass.processing, 0);
    EXPECT_EQ(FreeVacancies(Recruit_GetSchool(60)), 0) << "the user's school was filled at once";
    EXPECT_EQ(Recruit_AnyPendingCommitment(), 0);
    const RecruitUserData* s = Recruit_GetSchool(60);
    int laterWeeks = 0;
    for (int k = 0; k < s->contactCount; ++k)
        laterWeeks += s->contactWeek[k] >= 1;
    EXPECT_GT(laterWeeks, 0) << "the computer contacted for the user";
}

TEST_F(RecruitWeeksTest, OneSeedRecruitsTheSameClass)
{
    std::vector<int> first;
    for (int run = 0; run < 2; ++run) {
        Game_UnloadRosterPackage();
        Roster_Shutdown();
        ASSERT_EQ(Game_LoadRosterPackage(1), 1);
        SeniorsLeave();
        StartClass(400);
        for (int week = 0; week < 5; ++week)
            RunWeek();
        std::vector<int> schools;
        for (int i = 0; i < g_RecruitClass.size; ++i)
            schools.push_back(ProspectAt(i)->committedSchool);
        if (run == 0)
            first = schools;
        else
            EXPECT_EQ(schools, first);
        Recruit_FreeData();
    }
}

} // namespace
