// The best offensive option: the scoring ramp, the chain risk with its
// pass-back part, the pass chains, the time to shoot and the two forms of
// the task.
#include <gtest/gtest.h>

#include "Game/sim/SimTimer.h"
#include "Game/teamai/BestOption.h"
#include "Game/teamai/Heuristics.h"
#include "teamai/court_fixture.h"

namespace {

// One row: the risk and the value that go in, and the score expected.
struct ScoreCase {
    float risk;
    float value;
    float score;
};

TEST(ScoreOption, RampKneeAndRiskFalloff)
{
    // top 1, m 3.9: from x = -1 to 0.975, the knee at -0.21.
    const ScoreCase cases[] = {
        {0.0f, 0.325f, 1.0f},        {0.0f, -1.0f / 3.0f, 0.0f}, {0.0f, -0.07f, 0.5f},
        {0.0f, -0.605f / 3.0f, 0.25f}, {0.8f, 1.0f, 0.5f},        {1.0f, 1.0f, 0.0f},
        {0.5f, 0.2f, 0.5f + 0.5f * (0.1f + 0.21f) / (0.975f + 0.21f)},
    };
    for (const ScoreCase& c : cases)
        EXPECT_NEAR(Hur_ScoreOption(c.risk, 1.0f, c.value, 3.9f), c.score, 1e-5f) << c.risk << " " << c.value;
}

class BestOption : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        holder = home[0];
        // The tests take home[0] as the holder. If the court fixture ever gives the ball to
        // someone else, this stops them before their bodies run.
        ASSERT_EQ(g_SimBall->holder, &holder->ent);
        g_GameClock = 600.0f;
        g_GameSettings.RuleShotClock = 1;
        g_ShotClock = 20.0f;
    }

    SimPlayer* holder = nullptr;
};

TEST_F(BestOption, PassBackRiskFadesOverFourSeconds)
{
    SimPlayer* mate = home[1];
    PairCell cell{};
    cell.passLength = 400.0f;   // no length risk
    cell.chainPasser = holder;
    cell.chainReceiver = mate;
    PairCell* cells[1] = {&cell};
    float top = 0.0f;
    EXPECT_FLOAT_EQ(Hur_EvalChainRisk(&top, cells, 1), 0.0f);
    EXPECT_FLOAT_EQ(top, 1.0f);
    holder->ent.ai->lastPasser = &mate->ent;
    // The timer runs down from 4 s, and the risk follows 1 - (1 - t / 4)². With 2 s left that is 1
    // - 0.25 = 0.75; at 4 s it would reach 1 but is capped at 0.99.
    const float cases[][2] = {{4.0f, 0.99f}, {2.0f, 0.75f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        holder->ent.ai->lastPasserTimer = c[0];
        EXPECT_NEAR(Hur_EvalChainRisk(&top, cells, 1), c[1], 1e-6f) << c[0];
    }
    // The route risks of the passes combine.
    holder->ent.ai->lastPasser = nullptr;
    // With the last passer cleared only the route risks remain. The chain holds if every pass
    // does, so 0.5 and 0.2 give 1 - 0.5 * 0.8 = 0.6.
    cell.routeRisk = 0.5f;
    PairCell second = cell;
    second.routeRisk = 0.2f;
    PairCell* two[2] = {&cell, &second};
    EXPECT_NEAR(Hur_EvalChainRisk(&top, two, 2), 1.0f - 0.5f * 0.8f, 1e-6f);
}

// Slots 0 and 3 are the ends, which leaves three slots for the middle. Up to three players gives
// the direct pass plus one chain for each free slot, 4 in all. Up to five gives 1 + 3 + 3 * 2 + 3
// * 2 * 1 = 16, since no slot is used twice and the order counts.
TEST_F(BestOption, ChainsExtendThroughFreeSlots)
{
    HurPassChains chains;
    Hur_BuildPassChains(&chains, 2, 0, 3, 1);
    ASSERT_EQ(chains.count, 1);
    EXPECT_EQ(chains.paths[0].count, 2);
    Hur_BuildPassChains(&chains, 3, 0, 3, 1);
    ASSERT_EQ(chains.count, 4);
    // Starts at 1 because path 0 is still the direct pass with two players.
    for (int i = 1; i < 4; ++i) {
        const HurPassChain& p = chains.paths[i];
        EXPECT_EQ(p.count, 3);
        EXPECT_EQ(p.slots[0], 0);
        EXPECT_EQ(p.slots[2], 3);
        EXPECT_NE(p.slots[1], 0);
        EXPECT_NE(p.slots[1], 3);
    }
    Hur_BuildPassChains(&chains, 5, 0, 3, 1);
    EXPECT_EQ(chains.count, 16);
}

TEST_F(BestOption, TimeToShootCapsTheShotClockAtItsLength)
{
    g_ShotClock = 50.0f;
    EXPECT_FLOAT_EQ(Hur_GetTimeToShoot(), REF_GetShotClockLength());
    // The lesser of the two clocks wins. With the rule off, below, the shot clock is ignored and
    // the game clock counts alone.
    g_GameClock = 12.0f;
    EXPECT_FLOAT_EQ(Hur_GetTimeToShoot(), 12.0f);
    g_GameSettings.RuleShotClock = 0;
    g_GameClock = 90.0f;
    EXPECT_FLOAT_EQ(Hur_GetTimeToShoot(), 90.0f);
}

TEST_F(BestOption, InboundReadsNoOptionAndForgetsTheCells)
{
    SimPlayer* mate = home[1];
    PairCell* cell = Hur_GetPairCell(holder, mate);
    ASSERT_NE(cell, nullptr);
    // Set by hand so that the clearing can be seen afterwards.
    cell->valid = 1;
    g_SimGameState = kGameStateInbound;
    for (SimPlayer* p : Players())
        EXPECT_FLOAT_EQ(Hur_EvalBestOption(p), -0.5f);
    EXPECT_EQ(cell->valid, 0u);
    g_SimGameState = kGameStateLive;
}

TEST_F(BestOption, FreePlayRatesTeamMatesOnly)
{
    SimPlayer* mate = home[1];
    Out(holder, 700.0f);
    Out(mate, 450.0f, 200.0f);
    EXPECT_FLOAT_EQ(Hur_EvalBestOptionFree(holder), -0.5f);
    EXPECT_FLOAT_EQ(Hur_EvalBestOptionFree(away[1]), -0.5f);
    const float v = Hur_EvalBestOptionFree(mate);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
    const PairCell* cell = Hur_GetPairCell(holder, mate);
    ASSERT_NE(cell, nullptr);
    EXPECT_GE(cell->bestChainRisk, 0.0f);
    EXPECT_LE(cell->bestChainRisk, 1.0f);
    // The value returned is the cell's chain score limited to 0 to 1, so the cell may hold a score
    // outside that range.
    EXPECT_NEAR(std::fmin(std::fmax(cell->chainScore, 0.0f), 1.0f), v, 1e-6f);
    EXPECT_FLOAT_EQ(cell->directChainRisk, cell->bestChainRisk);
    // A holder near the basket does not throw it back out beyond 35 ft.
    Out(holder, 500.0f);
    // 1100 cm is just over 36 ft, past the limit of 35 ft, which is 1066.8 cm.
    Out(mate, 1100.0f);
    EXPECT_FLOAT_EQ(Hur_EvalBestOptionFree(mate), -0.5f);
}

TEST_F(BestOption, SetPlayFormKeepsTheBallNearTheBasket)
{
    SimPlayer* mate = home[1];
    // Mode 1 selects the set-play form. Here a mate who is too far out gets 0, while the holder
    // still gets the -0.5 that stands for no option.
    g_HomeTactics.teamMode = 1;
    Out(holder, 1000.0f);
    Out(mate, 1100.0f);
    EXPECT_FLOAT_EQ(Hur_EvalBestOption(mate), 0.0f);
    EXPECT_FLOAT_EQ(Hur_EvalBestOption(holder), -0.5f);
    Out(mate, 500.0f, 150.0f);
    const float v = Hur_EvalBestOption(mate);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
    g_HomeTactics.teamMode = 0;
}

TEST_F(BestOption, OptionValueParts)
{
    SimPlayer* mate = home[1];
    Out(holder, 700.0f);
    Out(mate, 450.0f);
    g_HomeTactics.word38 = 0;
    mate->heuristics->plannedPass.kind = 1;   // no clock part
    float top = 0.0f;
    // Measured without a cache, so that each part below shows up as its difference from this base.
    const float base = Hur_EvalOptionValue(&top, nullptr, holder, mate);
    EXPECT_FLOAT_EQ(top, 3.9f);
    g_HomeTactics.word38 = mate->slot;   // the go-to player
    EXPECT_NEAR(Hur_EvalOptionValue(&top, nullptr, holder, mate) - base, 0.1f, 1e-6f);
    g_HomeTactics.word38 = 0;
    mate->ent.move->stateFlags |= 1ull << 21;   // in his post-up stance: an outlet
    EXPECT_NEAR(Hur_EvalOptionValue(&top, nullptr, holder, mate) - base, 0.4f, 1e-6f);
    mate->ent.move->stateFlags &= ~(1ull << 21);
    // Shoot-now values: his against the holder's.
    Hur_SetThreshold(holder->heuristics, 6, 0.5f);
    Hur_SetThreshold(mate->heuristics, 6, 0.5f);
    holder->heuristics->values[6] = 0.2f;
    mate->heuristics->values[6] = 0.6f;
    // Twice the lead of 0.6 over 0.2 makes 0.8. Another 0.5 comes on top with his value above the
    // threshold of 0.5 and the holder's below it, 1.3 in all.
    EXPECT_NEAR(Hur_EvalOptionValue(&top, nullptr, holder, mate) - base, 2.0f * 0.4f + 0.5f, 1e-5f);
    // The cache answers within 0.01 s.
    HurOptionCache cache{};
    const float cached = Hur_EvalOptionValue(&top, &cache, holder, mate);
    // This would lower a fresh result. The simulation time has not moved, so the cache must still
    // return the old one.
    mate->heuristics->values[6] = 0.0f;
    EXPECT_FLOAT_EQ(Hur_EvalOptionValue(&top, &cache, holder, mate), cached);
}

} // namespace
