// The situation variable table, the lookup by hint and name, and the two
// query forms as the rules see them.
#include <gtest/gtest.h>

#include <cctype>
#include <cfloat>
#include <set>
#include <string>

#include "Game/core/zkstring.h"
#include "Game/presentation/DirectorVariables.h"

namespace {

// The subtraction means something just for entries of g_DirectorVariables, so the case that
// installs another table compares pointers instead. Null becomes -1, the "not found" of the
// expected values.
int IndexOf(const DirectorVariable* e) { return e ? int(e - g_DirectorVariables) : -1; }

int Resolve(int32_t hint, const char* name)
{
    // The pointer starts with its own address, which is neither null nor a table entry. A lookup
    // that failed without clearing its output would then return 0 beside a non-null pointer, and
    // the check below would catch it.
    const DirectorVariable* e = reinterpret_cast<const DirectorVariable*>(&e);
    const int r = Director_LookupVariable(hint, name, &e);
    EXPECT_EQ(r, e ? 1 : 0);
    return IndexOf(e);
}

class SitVarTableTest : public ::testing::Test {
protected:
    // Registered anew for each test, because one of them installs a different table.
    void SetUp() override { ASSERT_EQ(Director_RegisterVariables(), 1); }
};

TEST_F(SitVarTableTest, HoldsEveryVariableOnceInItsFixedOrderAndEndsWithNulls)
{
    // The lookup ignores case, so two names that differ in case alone would hide the later one
    // from a search by name. Folding to upper case before the insert makes such a pair fail.
    std::set<std::string> folded;
    for (int i = 0; i < kSitVarCount; ++i) {
        ASSERT_NE(g_DirectorVariables[i].name, nullptr) << i;
        ASSERT_NE(g_DirectorVariables[i].query, nullptr) << i;
        std::string n = g_DirectorVariables[i].name;
        // The cast matters: std::toupper is undefined for negative values other than EOF, and a
        // plain char may be negative.
        for (char& c : n)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(folded.insert(n).second) << n;
    }
    // The array has kSitVarCount + 1 entries, and the last one stops the search by name.
    EXPECT_EQ(g_DirectorVariables[kSitVarCount].name, nullptr);
    EXPECT_EQ(g_DirectorVariables[kSitVarCount].query, nullptr);
    // The rule data store these positions as hints.
    const struct {
        int index;
        const char* name;
    } kPositions[] = {
        {0, "WasShotOffInbound"}, {1, "ShotDistance"}, {25, "HomeScore"}, {26, "AwayScore"},
        {70, "FoulTrouble"}, {204, "SecondsSinceOverlay"}, {212, "OffenseTeamStatCompareFGPercent"},
        {221, "ShooterPlayerID"}, {244, "MilestoneType"}, {324, "PlayerStatFreeThrowsMade"},
        {400, "TeamStatOffenseTotalReboundsCurrentQtr"}, {401, "CurrentCommentaryPriorityLimit"},
        {406, "BallFeetFromHoopNow"},
    };
    for (const auto& p : kPositions)
        EXPECT_STREQ(g_DirectorVariables[p.index].name, p.name);
}

TEST_F(SitVarTableTest, LookupUsesTheHintFallsBackToTheNameAndFailsOnTheTerminator)
{
    // A hint that matches its name is taken directly, and one that does not leads to a search, so
    // {5, "ShooterPlayerID"} still gives 221. Hint 407 is the exception: it lands on the
    // terminator and fails although the name exists.
    const struct {
        int32_t hint;
        const char* name;
        int expected;
    } kCases[] = {
        {-1, "ShooterPlayerID", 221},
        {221, "ShooterPlayerID", 221},
        {221, "shooterplayerid", 221},      // a-z compared without case
        {-1, "SHOOTERPLAYERID", 221},
        {5, "ShooterPlayerID", 221},         // a hint naming another variable
        {0, "WasShotOffInbound", 0},
        {406, "BallFeetFromHoopNow", 406},
        {407, "ShooterPlayerID", -1},        // the terminating entry: no search
        {408, "ShooterPlayerID", 221},       // beyond the table: searched, never read
        {100000, "ShooterPlayerID", 221},
        {2147483647, "HomeScore", 25},
        {-2, "HomeScore", 25},
        {-1, "Shooter_PlayerID", -1},
        {-1, "ShooterPlayerID ", -1},
        {-1, "ShooterPlayerI", -1},
        {-1, "", -1},
        {221, "NoSuchVariable", -1},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Resolve(c.hint, c.name), c.expected) << c.hint << " " << c.name;
    EXPECT_EQ(Resolve(-1, nullptr), -1);
    // The output pointer is optional; the return value alone tells that the name exists.
    EXPECT_EQ(Director_LookupVariable(-1, "HomeScore", nullptr), 1);
}

TEST_F(SitVarTableTest, ANullTableIsRefusedAndTheEarlierOneKept)
{
    EXPECT_EQ(Director_SetVariableTable(nullptr), -4);
    // HomeScore still resolves to 25, so the refused call left the registered table in place.
    EXPECT_EQ(Resolve(-1, "HomeScore"), 25);
    // Another table: its own length bounds the hint.
    static const DirectorVariable kOther[] = {
        {"Alpha", [](const DirectorEvent*) { return 1.0f; }},
        {"Beta", [](const DirectorEvent*) { return -1.0f; }},
        {nullptr, nullptr},
    };
    ASSERT_EQ(Director_SetVariableTable(kOther), 1);
    const DirectorVariable* e = nullptr;
    EXPECT_EQ(Director_LookupVariable(1, "beta", &e), 1);
    EXPECT_EQ(e, &kOther[1]);
    // Hint 2 is the terminator of this two-entry table, so the lookup fails although "beta" stands
    // at 1. Hint 3 lies past the end and is searched again.
    EXPECT_EQ(Director_LookupVariable(2, "beta", &e), 0);
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(Director_LookupVariable(3, "beta", &e), 1);
    EXPECT_EQ(Director_LookupVariable(221, "ShooterPlayerID", &e), 0);
    // Puts the full table back, so that later lookups do not run against kOther.
    EXPECT_EQ(Director_RegisterVariables(), 1);
}

TEST_F(SitVarTableTest, QueriesTurnTheIntegerNoValueIntoFltMaxAndKeepOtherValues)
{
    // A null variable and a variable without an evaluator both count as "no value", and the event
    // may be null too.
    EXPECT_EQ(Director_QueryVariable(nullptr, nullptr), FLT_MAX);
    const DirectorVariable empty = {"Empty", nullptr};
    EXPECT_EQ(Director_QueryVariable(nullptr, &empty), FLT_MAX);
    const DirectorEvent none = {0, -1.0f, -1, nullptr};
    // The check on the lookup is needed because a missing name would leave e null, and the query
    // would then return FLT_MAX, just like a variable that has no value.
    const auto value = [&none](const char* name) {
        const DirectorVariable* e = nullptr;
        EXPECT_EQ(Director_LookupVariable(-1, name, &e), 1) << name;
        return Director_QueryVariable(&none, e);
    };
    // Without a cue event: an integer -1 is a value, 2147483647 is none.
    EXPECT_EQ(value("ShooterPlayerID"), -1.0f);
    EXPECT_EQ(value("MilestoneType"), FLT_MAX);
    EXPECT_EQ(value("Animation"), FLT_MAX);
    // A float evaluator's own mark passes unchanged and counts as a value.
    EXPECT_EQ(value("IntroPlayerRating"), 2147483648.0f);
    EXPECT_EQ(value("OffenseTeamHasTrades"), 0.0f);
    EXPECT_EQ(value("WinningTeam"), 1.0f);
    EXPECT_EQ(value("PlimOverlayIndex"), 0.0f);
    EXPECT_EQ(value("ReplayCoolnessThreshold"), 0.0f);
    EXPECT_EQ(value("PlayerStatPerformancePoints"), 0.0f);
    // The hooks the director hands its rule tables are these two.
    EXPECT_EQ(g_DirectorVariableHooks.lookup, &Director_LookupVariable);
    EXPECT_EQ(g_DirectorVariableHooks.query, &Director_QueryVariable);
}

} // namespace
