// Contact outcomes: the outcome table, the draw from the game's generator,
// the two-second memo per attacker-defender pair and the cone it needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/ContactOutcome.h"
#include "Game/teamai/Heuristics.h"
#include "teamai/court_fixture.h"

namespace {

struct ChanceCase {
    int32_t size;
    int32_t finish;
    float chance;
};

TEST(ContactChance, TableByDefenderSizeAndFinishing)
{
    const ChanceCase cases[] = {
        {5, 95, 0.95f},  {0, 69, 0.65f},  {90, 90, 0.5f},  {100, 10, 0.2f}, {89, 80, 0.45f},
        {55, 85, 0.6f},  {70, 70, 0.4f},  {10, 79, 0.7f},  {40, 90, 0.75f}, {29, 0, 0.55f},
    };
    for (const ChanceCase& c : cases)
        EXPECT_FLOAT_EQ(Hur_GetContactChance(c.size, c.finish), c.chance) << c.size << " vs " << c.finish;
}

// The draw tests compare against a prediction built from the same seed and ratings, so SetUp pins
// them: an empty memo, seed 7 and a dunk rating of 95. Expected passes that 95 as a literal, so
// the two must change together.
class Contact : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        Hur_ClearContactMemo();
        ZkRandom_Seed(&g_GameRandom, 7);
        attacker = home[0];
        defender = away[0];
        SetRating(attacker, kRstDunk, 95);
        SetRating(attacker, kRstLayup, 60);
        Out(attacker, 500.0f);
        Out(defender, 300.0f, 20.0f);   // between him and the basket
    }

    // The draw the next decision takes, and what it gives.
    int Expected() const
    {
        // Drawing from a copy leaves the game's generator where it was. This must run before the
        // decision, since afterwards the copy would give the following draw.
        ZkRandom copy = g_GameRandom;
        const float p = Hur_GetContactChance(Hur_GetSizeRating(defender), 95);
        // The chance is that of getting through: with p at 0.75 a draw of 0.74 gives 1, and a draw
        // of exactly 0.75 gives 0.
        return ZkRandom_NextFloat(&copy) < p ? 1 : 0;
    }

    static bool SameGenerator(const ZkRandom& a, const ZkRandom& b)
    {
        // Both indices and the whole state array are compared, so a single draw in between shows
        // up as a difference.
        return a.j == b.j && a.k == b.k && std::equal(std::begin(a.state), std::end(a.state), std::begin(b.state));
    }

    SimPlayer* attacker = nullptr;
    SimPlayer* defender = nullptr;
};

TEST_F(Contact, DrawsOnceAndRemembersThePairForTwoSeconds)
{
    for (int round = 0; round < 6; ++round) {
        // Without this the memo of the round before, only 1.9 seconds old, would answer and the
        // new prediction would not apply.
        Hur_ClearContactMemo();
        const int expected = Expected();
        const int first = Hur_DecideContactOutcome(attacker, defender);
        EXPECT_EQ(first, expected);
        // The defender steps out of the way: the memo still answers, and
        // nothing more is drawn.
        Out(defender, 300.0f, 400.0f);
        // The snapshot comes after the first decision, which is allowed to draw; only the repeat
        // must leave the generator alone.
        const ZkRandom before = g_GameRandom;
        Anim_TimerAdvanceRoot(1.9f);
        EXPECT_EQ(Hur_DecideContactOutcome(attacker, defender), first);
        EXPECT_TRUE(SameGenerator(before, g_GameRandom));
        // He goes back into the cone for the next round, as outside it no draw is made and the
        // answer is 1 whatever Expected says.
        Out(defender, 300.0f, 20.0f);
    }
}

TEST_F(Contact, AStaleMemoDrawsAgain)
{
    Hur_DecideContactOutcome(attacker, defender);
    Anim_TimerAdvanceRoot(2.1f);
    const ZkRandom before = g_GameRandom;
    Hur_DecideContactOutcome(attacker, defender);
    EXPECT_FALSE(SameGenerator(before, g_GameRandom));
}

TEST_F(Contact, DefenderOutsideTheConeNeverStopsHimAndLeavesNoMemo)
{
    // At the same depth as the attacker and 200 cm across, he is a right angle off the straight
    // line to the basket.
    Out(defender, 500.0f, 200.0f);   // beside him, far off his line to the basket
    const ZkRandom before = g_GameRandom;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Hur_DecideContactOutcome(attacker, defender), 1);
    EXPECT_TRUE(SameGenerator(before, g_GameRandom));
    for (const auto& row : g_HurContactMemo)
        for (const ContactMemoEntry& e : row)
            EXPECT_EQ(e.attacker.Get(), nullptr);
}

TEST_F(Contact, TeamMatesAlwaysGetThrough)
{
    const ZkRandom before = g_GameRandom;
    // This is the very spot where an opponent would cause a draw, so only the shared team explains
    // the result.
    Out(home[1], 300.0f, 20.0f);
    EXPECT_EQ(Hur_DecideContactOutcome(attacker, home[1]), 1);
    EXPECT_TRUE(SameGenerator(before, g_GameRandom));
}

TEST_F(Contact, RecentHoldsBarTheFinish)
{
    EXPECT_EQ(Hur_AllRecentContactsAllowed(attacker), 1);
    int32_t a = -1;
    int32_t d = -1;
    Hur_GetPairGrid(attacker, &a);
    Hur_GetPairGrid(defender, &d);
    ASSERT_GE(a, 0);
    ASSERT_GE(d, 0);
    // The entry is written by hand as a hold (outcome 0) made now, so the test needs no lucky
    // draw. The indices are asserted first because they go straight into the array.
    g_HurContactMemo[a][d] = {attacker, defender, 0, g_SimTime};
    EXPECT_EQ(Hur_AllRecentContactsAllowed(attacker), 0);
    // Another attacker is not held by it.
    EXPECT_EQ(Hur_AllRecentContactsAllowed(home[1]), 1);
    Anim_TimerAdvanceRoot(2.5f);
    EXPECT_EQ(Hur_AllRecentContactsAllowed(attacker), 1);
    // The entry is as fresh as the earlier hold but has outcome 1, which shows that age alone does
    // not bar him.
    g_HurContactMemo[a][d] = {attacker, defender, 1, g_SimTime};
    EXPECT_EQ(Hur_AllRecentContactsAllowed(attacker), 1);
}

} // namespace
