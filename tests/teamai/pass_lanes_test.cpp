// Pass lanes: the segment tables, the route and safety of a pass, the
// pass-to-me slots and the pair grid's cache.
#include <gtest/gtest.h>

#include "Game/sim/Court.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/PassLanes.h"
#include "Game/teamai/Tactics.h"
#include "teamai/court_fixture.h"

namespace {

constexpr uint32_t kStanding = 1u << 4;

class Lanes : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        for (SimPlayer* p : Players())
            p->ent.anim->properties |= kStanding;
        passer = home[0];
        receiver = home[1];
        // A 6 m pass straight at the basket.
        Out(passer, 900.0f);
        Out(receiver, 300.0f);
        GiveBall(passer);
    }

    // At the lane's middle, `lateral` cm to its side.
    void Beside(SimPlayer* p, float lateral) { Out(p, 600.0f, lateral); }

    // One list of one player.
    static HurLaneList One(SimPlayer* p)
    {
        HurLaneList l{};
        l.count = 1;
        l.players[0] = p;
        return l;
    }

    float StandingLaneRisk(SimPlayer* interceptor, const HurRiskPair& tables)
    {
        const HurLaneList opponents = One(interceptor);
        const HurLaneList none{};
        HurPassLane lane{};
        lane.offset = Hur_LaneStandingOffset;
        lane.risk = Hur_EvalSegmentRisk;
        lane.opponentTables = tables;
        lane.mateTables = tables;
        lane.opponents = &opponents;
        lane.mates = &none;
        lane.excluded[0] = &passer->ent;
        lane.excluded[1] = &receiver->ent;
        return Hur_EvalLaneInterception(passer->ent.body->position, receiver->ent.body->position, &lane);
    }

    SimPlayer* passer = nullptr;
    SimPlayer* receiver = nullptr;
};

TEST(SegmentRisk, BlendsTheTwoEndsAndUsesEachBeyondItsEnd)
{
    // Inside: (1 - w) start + w end; before the start the start table, after
    // the end the end table keyed by the (negative) distance past it.
    const float L = 600.0f;
    const float mid = Hur_EvalSegmentRisk(&g_HurRiskDirectStart, &g_HurRiskDirectEnd, 300.0f, 15.0f, L, 1.0f / L);
    EXPECT_FLOAT_EQ(mid, 0.9f);
    EXPECT_FLOAT_EQ(Hur_EvalSegmentRisk(&g_HurRiskDirectStart, &g_HurRiskDirectEnd, -40.0f, 0.0f, L, 1.0f / L), 0.0f);
    EXPECT_FLOAT_EQ(Hur_EvalSegmentRisk(&g_HurRiskDirectStart, &g_HurRiskDirectEnd, 606.096f, 22.86f, L, 1.0f / L),
                    0.9f);
    // Near the start the start table weighs most: 30 cm off at 20 cm along.
    const float near = Hur_EvalSegmentRisk(&g_HurRiskDirectStart, &g_HurRiskDirectEnd, 20.0f, 30.0f, L, 1.0f / L);
    const float w = 20.0f / L;
    const float start = Hur_EvalCurve2D(&g_HurRiskDirectStart, 20.0f, 30.0f);
    const float end = Hur_EvalCurve2D(&g_HurRiskDirectEnd, 580.0f, 30.0f);
    EXPECT_FLOAT_EQ(near, (1.0f - w) * start + w * end);
    EXPECT_GT(Hur_EvalSegmentRiskMax(&g_HurRiskDirectStart, &g_HurRiskDirectEnd, 20.0f, 30.0f, L, 1.0f / L), near);
}

TEST_F(Lanes, InterceptorBesideTheMiddleOfADirectPass)
{
    const HurRiskPair direct = {&g_HurRiskDirectStart, &g_HurRiskDirectEnd};
    Beside(away[0], 40.0f);
    EXPECT_FLOAT_EQ(StandingLaneRisk(away[0], direct), 0.0f);
    Beside(away[0], 15.0f);
    EXPECT_FLOAT_EQ(StandingLaneRisk(away[0], direct), 0.9f);
}

TEST_F(Lanes, ShortLaneHasNoRisk)
{
    Out(receiver, 900.0f, 0.0005f);
    Beside(away[0], 0.0f);
    Out(away[0], 900.0f);
    const HurRiskPair direct = {&g_HurRiskDirectStart, &g_HurRiskDirectEnd};
    EXPECT_EQ(StandingLaneRisk(away[0], direct), 0.0f);
}

TEST_F(Lanes, TeamMateOnTheFlightLegNeverInterceptsButLowersTheSafety)
{
    const float* from = passer->ent.body->position;
    const float release[3] = {from[0], 76.2f, from[2]};
    const float* to = receiver->ent.body->position;
    // Right on the line: his lateral of 0 times 10000 would still be 0.
    Beside(home[2], 0.0f);
    EXPECT_FLOAT_EQ(Hur_EvalPassRouteRisk(0.0f, &passer->ent, &receiver->ent, to, release, &g_HurRouteDirect, nullptr),
                    0.0f);
    EXPECT_NEAR(Hur_EvalDirectPassSafety(&passer->ent, &receiver->ent, nullptr, 1), 0.1f, 1e-5f);
    // An opponent in the same place picks it off.
    Park(home[2], 2, 1.0f);
    Beside(away[2], 0.0f);
    EXPECT_NEAR(Hur_EvalPassRouteRisk(0.0f, &passer->ent, &receiver->ent, to, release, &g_HurRouteDirect, nullptr),
                0.9f, 1e-5f);
    EXPECT_NEAR(Hur_EvalDirectPassSafety(&passer->ent, &receiver->ent, nullptr, 1), 0.1f, 1e-5f);
}

TEST_F(Lanes, InterceptorBehindThePasserCarriesNoRisk)
{
    Out(away[0], 960.0f);
    EXPECT_FLOAT_EQ(Hur_EvalDirectPassSafety(&passer->ent, &receiver->ent, nullptr, 1), 1.0f);
    Out(away[0], 940.0f);
    EXPECT_LT(Hur_EvalDirectPassSafety(&passer->ent, &receiver->ent, nullptr, 1), 1.0f);
}

TEST_F(Lanes, SafetyTablesFollowTheLateralDistance)
{
    // Between 70 and 150 cm off the lane the risk falls from 0.9 to 0.
    struct Case {
        float lateral;
        float safety;
    };
    for (const Case& c : {Case{60.0f, 0.1f}, Case{110.0f, 0.55f}, Case{150.0f, 1.0f}, Case{300.0f, 1.0f}}) {
        Beside(away[0], c.lateral);
        EXPECT_NEAR(Hur_EvalDirectPassSafety(&passer->ent, &receiver->ent, nullptr, 1), c.safety, 1e-5f)
            << c.lateral;
    }
}

TEST_F(Lanes, ReactingDefenderRunsAtALaneHeFaces)
{
    // 2 m off the lane, facing it: standing he is out of reach; reacting he
    // closes in before the ball passes.
    Beside(away[0], 200.0f);
    Anim_SetFacing(&away[0]->ent, Sim_GetAngleToEntity(&away[0]->ent, &passer->ent));
    float f = 0.0f;
    float l = 0.0f;
    const float* o = passer->ent.body->position;
    const float* r = receiver->ent.body->position;
    const float len = std::sqrt((r[0] - o[0]) * (r[0] - o[0]) + (r[2] - o[2]) * (r[2] - o[2]));
    const float d[3] = {(r[0] - o[0]) / len, 0.0f, (r[2] - o[2]) / len};
    const HurReactParams react = {&g_HomeTeam, 600.0f, 0.0f};
    Hur_GetReactingOffset(&f, &l, &away[0]->ent, o, d, len, &react);
    EXPECT_LT(l, 190.0f);
    const HurReactParams still = {nullptr, 600.0f, 0.0f};
    Hur_GetReactingOffset(&f, &l, &away[0]->ent, o, d, len, &still);
    EXPECT_NEAR(l, 200.0f, 0.01f);
    // A team-mate of the owner team is pushed out of the lane.
    Hur_GetReactingOffset(&f, &l, &home[3]->ent, o, d, len, &react);
    EXPECT_GT(l, 10000.0f);
}

TEST_F(Lanes, PassToMeSlotsReadMinusOneWithNobodyHoldingTheBall)
{
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    EXPECT_EQ(Hur_EvalPassToMeChest(receiver), -1.0f);
    EXPECT_EQ(Hur_EvalPassToMeBounce(receiver), -1.0f);
    EXPECT_EQ(Hur_EvalPassToMeLob(receiver), -1.0f);
    EXPECT_EQ(Hur_EvalPassToMeAlleyOop(receiver), -1.0f);
    EXPECT_EQ(Hur_EvalSlot(receiver, kHurSlotPassChest), -1.0f);
}

TEST_F(Lanes, PassToMeSlotWritesTheTargetOfAStandingReceiver)
{
    const float v = Hur_EvalPassToMeChest(receiver);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
    const HurPassTarget& t = receiver->heuristics->passTargets[kHurSlotPassChest - kHurSlotPassChest];
    EXPECT_EQ(t.catchMode, 0);
    // The static catch: 63.5 cm toward the passer, 22.86 cm up (scale 1 here).
    const float* r = receiver->ent.body->position;
    const float s = receiver->ent.scale;
    EXPECT_NEAR(t.target[2] - r[2], -dir * 63.5f * s, 0.01f);
    EXPECT_NEAR(t.target[1] - r[1], 22.86f * s, 0.01f);
    PairCell* cell = Hur_GetPairCell(passer, receiver);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->valid, 1u);
    EXPECT_EQ(cell->kind, kPassKindDirect);
    EXPECT_FLOAT_EQ(cell->routeRisk, v);
}

TEST_F(Lanes, SamePairTwiceInAFrameComputesOnce)
{
    HurPassEval first{};
    const float a = Hur_EvalPassToMe(0.0f, passer, receiver, 1, &first, nullptr, nullptr);
    ASSERT_GE(a, 0.0f);
    ASSERT_NE(first.kind, kPassKindNone);
    EXPECT_EQ(receiver->heuristics->plannedPass.kind, first.kind);
    // An interceptor steps in: the cached answer stands within 0.01 s.
    Beside(away[0], 0.0f);
    HurPassEval second{};
    EXPECT_EQ(Hur_EvalPassToMe(0.0f, passer, receiver, 1, &second, nullptr, nullptr), a);
    EXPECT_EQ(second.kind, first.kind);
    Anim_TimerAdvanceRoot(0.02f);
    EXPECT_NE(Hur_EvalPassToMe(0.0f, passer, receiver, 1, &second, nullptr, nullptr), a);
}

TEST_F(Lanes, TheLaneBlockingIsThePairsRouteRiskOfThisFrame)
{
    // The open lane, then a defender in its middle: the lob that goes over
    // him still carries the risk of the lob's tables.
    EXPECT_FLOAT_EQ(Hur_GetPassLaneBlocking(passer, receiver), 0.0f);
    Beside(away[0], 0.0f);
    EXPECT_FLOAT_EQ(Hur_GetPassLaneBlocking(passer, receiver), 0.0f) << "this frame's table stands";
    Anim_TimerAdvanceRoot(0.02f);
    const float blocked = Hur_GetPassLaneBlocking(passer, receiver);
    EXPECT_GT(blocked, 0.5f);
    const PairCell* cell = Hur_GetPairCell(passer, receiver);
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(blocked, cell->routeRisk);
    EXPECT_NEAR(Tac_GetPassOpenness(receiver), 1.0f - blocked, 1e-6f);
    // Without a holder, or to an opponent, the lane is shut.
    EXPECT_FLOAT_EQ(Hur_GetPassLaneBlocking(nullptr, receiver), 1.0f);
    EXPECT_FLOAT_EQ(Hur_GetPassLaneBlocking(passer, away[1]), 1.0f);
}

TEST_F(Lanes, GridSlotThatChangesPlayerIsCleared)
{
    Hur_EvalPassToMeChest(receiver);
    ASSERT_EQ(Hur_GetPairCell(passer, receiver)->valid, 1u);
    Hur_InvalidatePairCells(receiver);
    EXPECT_EQ(Hur_GetPairCell(passer, receiver)->valid, 0u);
    Hur_EvalPassToMeChest(receiver);
    int32_t index = -1;
    PairGrid* grid = Hur_GetPairGrid(receiver, &index);
    ASSERT_NE(grid, nullptr);
    grid->players[index] = nullptr;   // as if another player had taken the slot
    Hur_SyncPairGrids();
    EXPECT_EQ(grid->players[index].Get(), receiver);
    EXPECT_EQ(Hur_GetPairCell(passer, receiver)->valid, 0u);
}

} // namespace
