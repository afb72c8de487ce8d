// What the recruiting screens show of prospects: the scouting report at each
// level of knowledge, the scout's summary, the list filters and the by-state
// order, on a small hand-made class over the default data set's schools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/ai/Legacy/Recruit.h"
#include "Game/data/RosterData.h"
#include "Game/screens/ScreenServices.h"
#include "legacy/default_roster_fixture.h"

namespace {

// Tests the recruiting screens' texts, filters and sort order on eight prospects small enough to
// work out by hand. The fixture points the global class at its own arrays, makes user 0 the coach
// of team 20 and fills the prospects from one table; the tests then change single fields and call
// the report, filter or compare functions. Those functions read the class, the current user and
// the selected state from globals, so these must be set before a call and are put back or reset in
// TearDown.
constexpr int kClass = 8;
constexpr int kUserTeam = 20;

class RecruitReport : public DefaultRosterTest {
protected:
    void SetUp() override
    {
        DefaultRosterTest::SetUp();
        // The global class and city list are raw pointers to data this fixture does not own. They
        // are kept here and put back before the fixture's arrays go away.
        saved_ = g_RecruitClass;
        savedCities_ = g_RecruitCities;
        savedCityCount_ = g_RecruitCityCount;
        // Clearing the whole class first leaves the members not set below at zero, with nothing
        // carried over from the saved class.
        g_RecruitClass = {};
        g_RecruitClass.prospects = prospects_;
        g_RecruitClass.order = order_;
        g_RecruitClass.display = display_;
        g_RecruitClass.size = kClass;
        std::snprintf(cities_[0].name, sizeof cities_[0].name, "Springfield");
        std::snprintf(cities_[1].name, sizeof cities_[1].name, "Lakeside");
        g_RecruitCities = cities_;
        g_RecruitCityCount = 2;
        // Prospects by index: position, rank, caliber, committed and pending
        // school, user 0's standing, home state.
        const struct {
            int position, rank, caliber, committed, pending, standing;
            const char* code;
        } rows[kClass] = {
            {0, 0, 5, -1, -1, 95, "AL"}, {1, 50, 4, kUserTeam, -1, 0, "AK"}, {2, 120, 3, 7, -1, 75, "AL"},
            {3, 99, 2, -1, kUserTeam, 50, "TX"}, {4, 100, 1, -1, -1, 10, "CA"}, {4, 3, 5, -1, -1, 89, "TX"},
            {2, 200, 3, -1, -1, 45, "AZ"}, {0, 300, 1, 3, -1, 70, "CA"},
        };
        for (int i = 0; i < kClass; ++i) {
            Prospect& p = prospects_[i];
            p = {};
            p.index = int16_t(i);
            p.position = uint16_t(rows[i].position);
            p.rank = uint16_t(rows[i].rank);
            p.caliber = uint8_t(rows[i].caliber);
            p.committedSchool = int16_t(rows[i].committed);
            p.pendingSchool = int16_t(rows[i].pending);
            p.standings[0] = rows[i].standing;
            p.homeStateCode[0] = rows[i].code[0];
            p.homeStateCode[1] = rows[i].code[1];
            // The index is looked up from the code, so the two forms of the home state agree. A
            // test that moves a prospect may have to change both.
            p.homeState = uint8_t(Recruit_FindStateCode(rows[i].code));
            // Overall falls from 9000 by 100 per index, so index order is also best-first order.
            // The by-state expectations depend on this.
            p.overall = uint16_t(9000 - 100 * i);
            p.homeCity = uint16_t(i % 2);
            // The schools go in steps of seven from the prospect's index, with a falling first
            // number. Prospect 4 therefore starts with schools 4, 11, 18, 25, 32 and 39, and
            // prospect 1 with school 1.
            for (int s = 0; s < kRecruitSchoolCount; ++s)
                p.schools[s] = {uint16_t(1000 - s), uint16_t((s * 7 + i) % kRecruitSchoolCount)};
            for (int r = 0; r < kRecruitRatingCount; ++r)
                p.ratings[r] = 60;
            order_[i] = &p;
        }
        FrontEnd_SetUserCount(1);
        FrontEnd_SetCurrentUser(0);
        FrontEnd_SetUserTeam(0, kUserTeam);
        Recruit_SetSelectedState(kRecruitAllStates);
    }
    void TearDown() override
    {
        // Restored while prospects_, order_ and display_ still exist, so the global class never
        // points at a destroyed fixture.
        g_RecruitClass = saved_;
        g_RecruitCities = savedCities_;
        g_RecruitCityCount = savedCityCount_;
        Recruit_SetSelectedState(kRecruitAllStates);
        FrontEnd_SetUserCount(0);
        DefaultRosterTest::TearDown();
    }
    std::vector<int> Listed() const
    {
        std::vector<int> out;
        // The filter ends its list with a null pointer, and the walk relies on that instead of on
        // the returned count.
        for (int i = 0; display_[i]; ++i)
            out.push_back(display_[i]->index);
        return out;
    }
    static std::string School(int team) { return static_cast<const char*>(Roster_GetTeam(team)->shortName); }

    Prospect prospects_[kClass];
    Prospect* order_[kClass + 1] = {};
    // One entry more than the class, so a list of all eight prospects still has room for its
    // closing null.
    Prospect* display_[kClass + 1] = {};
    CityRecord cities_[2] = {};
    RecruitClass saved_{};
    CityRecord* savedCities_ = nullptr;
    int32_t savedCityCount_ = 0;
};

TEST_F(RecruitReport, ThePlayerTypesAndTheCoachesComments)
{
    // The second argument of Recruit_GetCoachComment picks the text: 1 for a top prospect, 0 for
    // the others. Strings are compared byte for byte, so double spaces, the trailing space of type
    // 6 and the missing full stop of type 27 (type 21 has one) all count.
    const struct {
        int type;
        const char *name, *top, *other;
    } cases[] = {
        {0, "All Around", "This guy can do it all, pass, shoot, defend.  No weaknesses here.",
         "Good all around player, not flashy.  Will have limited growth at the next level."},
        {4, "Offensive Threat", "Can put up big offensive numbers, but needs to focus more on defense.",
         "Consistent scoring, but needs to work on his D"},
        {6, "All Around", "Great all around talent, can shoot, play defense and rebound.",
         "Decent player who will be good in any role you ask him to take on. "},
        {14, "Slasher", "Great in the open floor or going to the rim.  Needs to work on his outside shot.",
         "Good at getting to the basket, but has no jumper"},
        {18, "All Around Talent", "Plays either back to the basket of face up, can rebound and plays great defense",
         "Pretty good low post player, that can play defense and rebound well."},
        {20, "Defensive Specialist, good offensive rebounding",
         "Raw talent, with great defensive instincts and ability.  A force on the offensive boards.",
         "Needs to develop an offensive game, but will play good hard defense and provide much needed rebounding."},
        {21, "Shot Blocker", "Amazing shot blocker with good defensive talent.",
         "Good shot blocking ability, needs to develop more offensive skills."},
        {27, "Shot Blocker", "Amazing shot blocker with good defensive talent",
         "Good shot blocking ability, needs to develop more offensive skills."},
        {29, "Defensive Specialist",
         "Great defender, will need some coaching to get his offensive game to the same level.",
         "Good defensive skills and instincts, will need some coaching to get his offensive game to the same "
         "level."},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(Recruit_GetPlayerTypeName(c.type), c.name) << c.type;
        EXPECT_STREQ(Recruit_GetCoachComment(c.type, 1), c.top) << c.type;
        EXPECT_STREQ(Recruit_GetCoachComment(c.type, 0), c.other) << c.type;
    }
    // Types run from 0 to 29. A number just outside on either side gives an empty string and not a
    // null pointer, so callers can print it as it is.
    EXPECT_STREQ(Recruit_GetPlayerTypeName(30), "");
    EXPECT_STREQ(Recruit_GetCoachComment(-1, 1), "");
}

TEST_F(RecruitReport, TheReportGrowsWithWhatTheSchoolKnows)
{
    Prospect& p = prospects_[4];     // a center of rank 100 in a class of 8
    // The type is counted within the position, six to each. Type 3 of a center is 4 * 6 + 3 = 27,
    // the Shot Blocker whose top comment has no full stop.
    p.playerType = 3;
    // The report names the three largest biases: 30 at index 1, 30 at index 3 and 15 at index 5.
    // These are the coach, the winning program, and the visits and calls.
    const uint8_t biases[6] = {10, 30, 10, 30, 5, 15};
    std::copy(biases, biases + 6, p.biases);
    const std::string home = "> Hometown:  Springfield, CA\n\n";
    EXPECT_EQ(Recruit_FormatScoutingReport(&p), home) << "nobody has scouted him";
    EXPECT_EQ(Recruit_FormatReportForLevel(&p, 0), home);

    // Each level repeats the text of the level below and adds to it, so the expected strings are
    // built by appending.
    const std::string typeAndBiases =
        home + "> Player Type:  Shot Blocker\n\n> Biases:  A good coach, A winning program, Visits and calls\n";
    // scouted is a mask with a bit for each user. Bit 0 is user 0, the current one, and raises
    // what he sees from level 0 to level 1.
    p.scouted = 1;
    EXPECT_EQ(Recruit_FormatScoutingReport(&p), typeAndBiases) << "scouted: level 1";
    EXPECT_EQ(Recruit_FormatReportForLevel(&p, 1), typeAndBiases);

    std::string schools = "\n> Top Schools:  ";
    for (int i = 0; i < 6; ++i)
        schools += (i ? ", " : "") + School(p.schools[i].school);
    schools += "\n";
    EXPECT_EQ(Recruit_FormatReportForLevel(&p, 2), typeAndBiases + schools);

    const std::string full = Recruit_FormatReportForLevel(&p, 3);
    // rfind with position 0 can only match at the start, so this tests for a prefix. The overall
    // figure itself is left unchecked.
    ASSERT_EQ(full.rfind(typeAndBiases + schools + "\n> Overall:  ", 0), 0u) << full;
    EXPECT_NE(full.find("    > Offense:  "), std::string::npos);
    EXPECT_NE(full.find("    > Defense:  "), std::string::npos);
    const std::string tail = "\n\n> H.S. Coach Comments:  Good shot blocking ability, needs to develop more "
                             "offensive skills.\n";
    EXPECT_EQ(full.substr(full.size() - tail.size()), tail) << "rank 100 is not in the top quarter";
    // A quarter of eight prospects is two, so rank 1 gets the top comment where rank 100 got the
    // other.
    p.rank = 1;
    // Level 5 is above the highest level used elsewhere here and still includes the coach's
    // comment.
    EXPECT_NE(std::string(Recruit_FormatReportForLevel(&p, 5)).find("Amazing shot blocker with good defensive talent\n"),
              std::string::npos);
}

TEST_F(RecruitReport, ACommittedProspectNamesOneSchoolAndOursShowsWithoutContacts)
{
    Prospect& committed = prospects_[1];
    // Position 1 with type 1 is 1 * 6 + 1 = 7 in the full list of types.
    committed.playerType = 1;
    const std::string report = Recruit_FormatScoutingReport(&committed);
    EXPECT_NE(report.find("> Player Type:  Spot Up Shooter\n"), std::string::npos)
        << "committed to the user's school: known without a contact";
    const std::string two = Recruit_FormatReportForLevel(&committed, 2);
    // A committed prospect shows a single school, taken from the head of his school list. That is
    // school 1 here, while committedSchool is 20.
    EXPECT_NE(two.find("\n> Top Schools:  " + School(committed.schools[0].school) + "\n"), std::string::npos) << two;

    EXPECT_NE(std::string(Recruit_FormatScoutingReport(&prospects_[3])).find("> Player Type:"), std::string::npos)
        << "pending for the user's school";
    // Prospect 2 is committed to school 7 and has no scouted bit, so neither way of being known
    // applies.
    EXPECT_EQ(std::string(Recruit_FormatScoutingReport(&prospects_[2])).find("> Player Type:"), std::string::npos)
        << "committed elsewhere and unknown";
    EXPECT_STREQ(Recruit_FormatScoutingReport(nullptr), "");
}

TEST_F(RecruitReport, ADamagedRecordReportsWithoutNamesItCannotHave)
{
    // Each value set here lies outside its table. The report must keep its labels and leave the
    // names empty, without indexing past an end. The state still prints as AL because it comes
    // from the two-letter code, which is left intact.
    Prospect& p = prospects_[2];
    p.position = 9;
    p.playerType = 7;
    p.homeCity = 999;
    p.caliber = 200;
    // An uncommitted prospect lists six schools, so the report has to handle all six bad numbers:
    // six empty names with five commas.
    p.committedSchool = -1;
    for (ProspectSchool& school : p.schools)
        school.school = 60000;
    p.scouted = 1;
    const std::string report = Recruit_FormatReportForLevel(&p, 3);
    EXPECT_EQ(report.rfind("> Hometown:  , AL\n\n> Player Type:  \n", 0), 0u) << report;
    EXPECT_NE(report.find("> Top Schools:  , , , , , \n"), std::string::npos) << report;
    EXPECT_NE(report.find("> H.S. Coach Comments:  \n"), std::string::npos) << report;
    // A caliber of 200 prints as five stars, not two hundred. The summary is only filled in
    // because the scouted bit was set above.
    EXPECT_EQ(std::string(Recruit_FormatScoutSummary(&p)).rfind("> Player Caliber: *****\n", 0), 0u);
    // Position 9 and caliber 200 do not drop the prospect when these bits are chosen: all eight
    // are still listed.
    EXPECT_EQ(Recruit_FilterProspects(2 | 4, 0x80 | 0x8000, 100), kClass);
}

TEST_F(RecruitReport, TheSummaryIsTheScoutsOnly)
{
    Prospect& p = prospects_[0];
    p.playerType = 1;
    // Four biases tie at 20 and only three are named, so the lower indexes win: 0, 1 and 2.
    const uint8_t biases[6] = {20, 20, 20, 20, 10, 10};
    std::copy(biases, biases + 6, p.biases);
    EXPECT_STREQ(Recruit_FormatScoutSummary(&p), "");
    p.scouted = 2;      // another user's scout
    EXPECT_STREQ(Recruit_FormatScoutSummary(&p), "");
    p.scouted = 1;
    EXPECT_STREQ(Recruit_FormatScoutSummary(&p),
                 "> Player Caliber: *****\n\n> Player Type: Floor General\n\n"
                 "> Biases:  Close to home, A good coach, A reputable school");
}

TEST_F(RecruitReport, TheFiltersListWhatEveryChosenGroupMatches)
{
    // Gives the 0x20 | 0x40 case its second match. Prospect 3 is there for his pending school,
    // prospect 5 for this scouted bit.
    prospects_[5].scouted = 1;
    const int al = Recruit_FindStateCode("AL");
    const struct {
        // Bits within one group widen the choice, while chosen groups narrow each other. In the
        // last case the uncommitted {0, 3, 4, 5, 6}, the forwards {2, 3, 6} and the standings from
        // 45 up {0, 2, 3, 5, 6, 7} share only 3 and 6. No group at all lists everyone, but a group
        // chosen without a bit lists nobody.
        uint32_t groups, bits;
        int state;
        std::vector<int> listed;
    } cases[] = {
        {0, 0, 51, {0, 1, 2, 3, 4, 5, 6, 7}},
        {1, 0x1, 51, {0, 1, 2, 3, 4, 5, 6, 7}},
        {1, 0, 51, {}},
        {1, 0x4, 51, {0, 3, 4, 5, 6}},
        {1, 0x8, 51, {1, 2, 7}},
        {1, 0x10, 51, {1}},
        {1, 0x20 | 0x40, 51, {3, 5}},
        {2, 0x100, 51, {0, 1, 7}},
        {2, 0x200 | 0x2000, 51, {2, 4, 5, 6}},
        {2, 0x400, 51, {2, 3, 6}},
        {2, 0x4000, 51, {3}},
        {4, 0x10000, 51, {0, 1, 3, 5}},
        {4, 0x2000000, 51, {0, 5}},
        {4, 0x20000000 | 0x10000000, 51, {3, 4, 7}},
        {8, 0x40000, al, {0, 2}},
        {8, 0x20000, al, {0, 1, 2, 3, 4, 5, 6, 7}},
        {16, 0x200000, 51, {0}},
        {16, 0x400000, 51, {2, 5, 7}},
        {16, 0x800000, 51, {3, 6}},
        {16, 0x1000000, 51, {1, 4}},
        {16, 0x40000000, 51, {0, 2, 5, 7}},
        {16, 0x80000000, 51, {0, 2, 3, 5, 6, 7}},
        {1 | 2 | 16, 0x4 | 0x400 | 0x80000000, 51, {3, 6}},
    };
    for (const auto& c : cases) {
        // The filter takes the state from this global and not from an argument, so it must be set
        // before the call.
        Recruit_SetSelectedState(c.state);
        EXPECT_EQ(Recruit_FilterProspects(c.groups, c.bits, 100), int(c.listed.size()))
            << std::hex << c.groups << " " << c.bits;
        EXPECT_EQ(Listed(), c.listed) << std::hex << c.groups << " " << c.bits;
    }
    // The neighbours of a state are in its region.
    const uint8_t* n = Recruit_GetNeighbourStates(al);
    ASSERT_NE(n, nullptr);
    // 255 ends the list of states, so the first entry must be checked before it is used as a
    // state.
    ASSERT_NE(*n, 255);
    prospects_[7].homeState = *n;
    Recruit_SetSelectedState(al);
    // Prospects 0 and 2 live in AL, and prospect 7 was just moved into its region, which makes
    // three.
    EXPECT_EQ(Recruit_FilterProspects(8, 0x40000, 100), 3);

    // The last argument caps the list. With no group chosen, the first three of the class order
    // are kept.
    EXPECT_EQ(Recruit_FilterProspects(0, 0, 3), 3);
    EXPECT_EQ(Listed(), (std::vector<int>{0, 1, 2}));
    g_RecruitClass.size = 0;
    EXPECT_EQ(Recruit_FilterProspects(0, 0, 100), 0);
    // An empty class still writes the closing null, so the earlier list does not linger on the
    // screen.
    EXPECT_EQ(display_[0], nullptr);
}

TEST_F(RecruitReport, TheByStateOrder)
{
    auto sorted = [&] {
        std::vector<Prospect*> v(order_, order_ + kClass);
        // The sort must be stable. Recruit_CompareByState returns 0 for prospects it does not
        // rank, and the expected lists count on those keeping their class order.
        std::stable_sort(v.begin(), v.end(),
                         [](const Prospect* a, const Prospect* b) { return Recruit_CompareByState(a, b) < 0; });
        std::vector<int> out;
        for (const Prospect* p : v)
            out.push_back(p->index);
        return out;
    };
    // All states: by code, then the better first.
    Recruit_SetSelectedState(kRecruitAllStates);
    // Codes compare as letters, not by state index: AK comes before AL although AL is state 0.
    // That gives AK 1, AL 0 and 2, AZ 6, CA 4 and 7, TX 3 and 5, each state with its higher
    // overall first.
    EXPECT_EQ(sorted(), (std::vector<int>{1, 0, 2, 6, 4, 7, 3, 5}));

    // Texas: its own first by value, then the neighbours by code (Arizona
    // is no neighbour of Texas), then the rest in the order they had.
    const int tx = Recruit_FindStateCode("TX");
    prospects_[6].homeState = uint8_t(Recruit_GetNeighbourStates(tx)[0]);
    // The code is changed along with the index, so the record does not name two different states.
    prospects_[6].homeStateCode[0] = Recruit_GetStateCode(prospects_[6].homeState)[0];
    prospects_[6].homeStateCode[1] = Recruit_GetStateCode(prospects_[6].homeState)[1];
    Recruit_SetSelectedState(tx);
    // Prospects 3 and 5 are the Texans, with 8700 before 8500. Prospect 6 follows as the
    // neighbour, and 0, 1, 2, 4 and 7 tie and stay in order.
    EXPECT_EQ(sorted(), (std::vector<int>{3, 5, 6, 0, 1, 2, 4, 7}));
    EXPECT_EQ(Recruit_CompareByState(&prospects_[0], &prospects_[7]), 0);
    EXPECT_LT(Recruit_CompareByState(&prospects_[5], &prospects_[6]), 0);
}

} // namespace
