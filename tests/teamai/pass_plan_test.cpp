// Pass kind choice and pass planning.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/moves/CatchAnimRecord.h"
#include "Game/moves/CatchMoves.h"
#include "Game/moves/MoveModules.h"
#include "Game/sim/Court.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/teamai/Heuristics.h"
#include "teamai/court_fixture.h"

namespace {

constexpr uint32_t kStanding = 1u << 4;

// The lateral distance of an interceptor at a lane's middle that leaves
// the safety of a standing-offset lane at `safety` (risk 0.9 at 70 cm down to
// 0 at 150 cm).
float LateralForSafety(float safety) { return 150.0f - (1.0f - safety) * 80.0f / 0.9f; }

class PassKind : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        for (SimPlayer* p : Players()) {
            p->ent.anim->properties |= kStanding;
            p->record->height = 78;
        }
        passer = home[0];
        receiver = home[1];
        GiveBall(passer);
    }

    // Passer and receiver `d` cm apart on the line to the basket, the
    // receiver nearer to it, and one interceptor at the middle.
    void Pair(float receiverOut, float d, float safety)
    {
        Out(passer, receiverOut + d);
        Out(receiver, receiverOut);
        if (safety < 1.0f)
            Out(away[4], receiverOut + d * 0.5f, LateralForSafety(safety));
    }

    int32_t Kind(int32_t* side = nullptr)
    {
        return Hur_ChoosePassKind(&passer->ent, &receiver->ent, nullptr, side, 1);
    }

    // The receiver's man: the defender behaviour of a man-to-man defence
    // marks him.
    void Guard(SimPlayer* defender, SimPlayer* man)
    {
        defender->team->tactics->defense.regionSet = -1;
        BehaviorStackEntry* e = Bhv_Push(&defender->ent, &g_BhvDefender);
        ASSERT_NE(e, &g_BhvScratchEntry);
        e->data[8].e = &man->ent;
    }

    SimPlayer* passer = nullptr;
    SimPlayer* receiver = nullptr;
};

TEST_F(PassKind, NotAnOnCourtPlayerGetsADirectPassAndTheOneTouchPasserAnAlleyOop)
{
    SimEntity* referee = &Referees()[0]->ent;
    EXPECT_EQ(Hur_ChoosePassKind(referee, &receiver->ent, nullptr, nullptr, 1), kPassKindDirect);
    EXPECT_EQ(Hur_ChoosePassKind(&passer->ent, referee, nullptr, nullptr, 1), kPassKindDirect);
    Mvs_SetOneTouchPasser(referee);
    EXPECT_EQ(Hur_ChoosePassKind(referee, &receiver->ent, nullptr, nullptr, 1), kPassKindAlleyOop);
    Mvs_SetOneTouchPasser(nullptr);
}

TEST_F(PassKind, SafetyJustUnderDirectAtSixMetresIsABouncePass)
{
    Pair(300.0f, 600.0f, 0.45f);
    ASSERT_NEAR(Hur_EvalDirectPassSafety(&passer->ent, &receiver->ent, nullptr, 1), 0.45f, 1e-4f);
    EXPECT_EQ(Kind(), kPassKindBounce);
}

TEST_F(PassKind, BouncePassGivesWayToALobWhenTheReceiverOutgrowsHisDefender)
{
    Pair(300.0f, 600.0f, 0.45f);
    Guard(away[1], receiver);
    away[1]->record->height = 78 - 6;   // 15.24 cm shorter
    EXPECT_EQ(Kind(), kPassKindLob);
    away[1]->record->height = 78 + 6;
    EXPECT_EQ(Kind(), kPassKindBounce);
    away[1]->record->height = 78 - 5;   // within the margin: the bounce pass stays
    EXPECT_EQ(Kind(), kPassKindBounce);
}

TEST_F(PassKind, BouncePassGivesWayToALobForAReceiverBehindThePasser)
{
    Pair(300.0f, 600.0f, 0.45f);
    // The same pair the other way round: the receiver now stands behind him.
    std::swap(passer, receiver);
    GiveBall(passer);
    EXPECT_EQ(Kind(), kPassKindLob);
}

TEST_F(PassKind, BouncePassGivesWayToALobForAReceiverRunningAlongThePass)
{
    Pair(300.0f, 600.0f, 0.5f);
    receiver->ent.anim->properties &= ~kStanding;
    Anim_SetFacing(&receiver->ent, Sim_GetAngleToEntity(&passer->ent, &receiver->ent));
    receiver->ent.move->heading = Sim_GetAngleToEntity(&passer->ent, &receiver->ent);
    // 0.5 - 0.05 for the moving receiver.
    EXPECT_EQ(Kind(), kPassKindLob);
}

TEST_F(PassKind, FarPassWithLittleSafetyIsALob)
{
    Pair(30.0f, 1200.0f, 0.3f);
    EXPECT_EQ(Kind(), kPassKindLob);
}

TEST_F(PassKind, TheLaneIsClearWhileSomeKindIsSafeEnoughForIt)
{
    struct Case {
        float d, safety;
        int clear;
    } cases[] = {
        {600.0f, 1.0f, 1},   // direct
        {600.0f, 0.3f, 1},   // only a lob is safe enough
        {600.0f, 0.2f, 0},   // nothing is: the kind choice would still throw a lob
        {250.0f, 0.3f, 0},   // too short for a lob, too risky for the rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d << " " << c.safety);
        Park(away[4], 4, -1.0f);
        Pair(300.0f, c.d, c.safety);
        EXPECT_EQ(Hur_IsPassLaneClear(&passer->ent, &receiver->ent), c.clear);
    }
    // A thrower who is no player has nothing to weigh.
    EXPECT_EQ(Hur_IsPassLaneClear(&Referees()[0]->ent, &receiver->ent), 1);
}

TEST_F(PassKind, AHolderTakesAPassReportOnlyThroughAClearLane)
{
    for (const float safety : {1.0f, 0.3f, 0.2f}) {
        SCOPED_TRACE(safety);
        Bhv_Clear(&passer->ent);
        Msg_ClearAll(&passer->ent);
        Park(away[4], 4, -1.0f);
        Pair(300.0f, 600.0f, safety);
        PlayerMsgPayload* report = Msg_AllocPayload();
        ASSERT_NE(report, nullptr);
        Msg_SetPlayer(report, receiver);
        ASSERT_TRUE(Msg_PostTo(&passer->ent, kMsgPass, report));
        Msg_GetList(passer->ent.messages, kMsgPass)->DeliveryTime = g_SimTime;
        Msg_ProcessPlayer(passer);
        EXPECT_EQ(Bhv_IsPassing(passer->ent.ai), safety >= 0.25f ? 1 : 0);
    }
    Bhv_Clear(&passer->ent);
    Msg_ClearAll(&passer->ent);
}

TEST_F(PassKind, SafePassInRangeIsDirect)
{
    Pair(300.0f, 400.0f, 1.0f);
    EXPECT_EQ(Kind(), kPassKindDirect);
}

TEST_F(PassKind, DuringAnInboundAnOpponentAtTheBallCallsForALob)
{
    g_SimGameState = kGameStateInbound;
    Pair(300.0f, 400.0f, 1.0f);
    ASSERT_LT(passer->slot, 3);
    const float* at = away[2]->ent.body->position;
    g_SimBall->physics->position[0] = at[0] + 10.0f;
    g_SimBall->physics->position[2] = at[2];
    EXPECT_EQ(Kind(), kPassKindLob);
    g_SimBall->physics->position[0] = at[0] + 20.0f;
    EXPECT_EQ(Kind(), kPassKindDirect);
}

TEST_F(PassKind, OutsideLivePlayTheBackcourtSlotsPassDirect)
{
    g_SimGameState = kGameStateInbound;
    Pair(300.0f, 600.0f, 0.45f);
    passer->slot = 4;
    EXPECT_EQ(Kind(), kPassKindDirect);
}

// ---------------------------------------------------------------------------
// The clamp

class PassClamp : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        g_GameSettings.RuleBackcourt = 0;
    }
};

TEST_F(PassClamp, TargetOverTheSidelineIsShortenedToTheLineLessTheMargin)
{
    const float from[3] = {600.0f, 0.0f, 0.0f};
    float to[3] = {900.0f, 0.0f, 300.0f};
    EXPECT_TRUE(Hur_ClampPassTarget(from, to, 1.0f));
    EXPECT_NEAR(to[0], 762.0f - 91.44f, 1e-3f);
    EXPECT_NEAR(to[2], 300.0f * (670.56f - 600.0f) / 300.0f, 1e-3f);
    float inside[3] = {200.0f, 0.0f, 100.0f};
    EXPECT_FALSE(Hur_ClampPassTarget(from, inside, 1.0f));
    EXPECT_EQ(inside[0], 200.0f);
    const float out[3] = {800.0f, 0.0f, 0.0f};
    float both[3] = {900.0f, 0.0f, 10.0f};
    EXPECT_TRUE(Hur_ClampPassTarget(out, both, 1.0f));
    EXPECT_EQ(both[0], 800.0f);
    EXPECT_EQ(both[2], 0.0f);
}

TEST_F(PassClamp, WithTheBackcourtRuleTheTargetStaysInTheFrontcourt)
{
    g_GameSettings.RuleBackcourt = 1;
    g_SimBall->physics->position[2] = dir * 400.0f;
    const float from[3] = {0.0f, 0.0f, dir * 400.0f};
    float to[3] = {0.0f, 0.0f, -dir * 200.0f};
    EXPECT_TRUE(Hur_ClampPassTarget(from, to, 1.0f));
    EXPECT_NEAR(to[2], dir * 121.92f, 1e-3f);
    // With the ball in the backcourt the half-court line does not hold it.
    g_SimBall->physics->position[2] = -dir * 400.0f;
    float back[3] = {0.0f, 0.0f, -dir * 200.0f};
    EXPECT_FALSE(Hur_ClampPassTarget(from, back, 1.0f));
}

TEST_F(PassClamp, TargetUnderTheAttackedBasketStopsAtTheCircle)
{
    const float from[3] = {0.0f, 0.0f, dir * 900.0f};
    float to[3] = {0.0f, 0.0f, dir * 1341.12f};
    EXPECT_TRUE(Hur_ClampPassTarget(from, to, 0.5f));
    EXPECT_NEAR(to[2], dir * (1341.12f - 205.74f), 0.01f);
}

// ---------------------------------------------------------------------------
// Targets and catches

class PassTarget : public PassKind {
protected:
    // The receiver on the run, heading and facing that way.
    void Running(int32_t heading)
    {
        receiver->ent.anim->properties = (receiver->ent.anim->properties & ~kStanding) | (1u << 8);
        receiver->ent.move->heading = heading;
        Anim_SetFacing(&receiver->ent, heading);
    }
};

TEST_F(PassTarget, StandingReceiverIsPlannedWhereHeStands)
{
    Pair(300.0f, 600.0f, 1.0f);
    const float* r = receiver->ent.body->position;
    const float* p = passer->ent.body->position;
    const float start[3] = {p[0], 100.0f, p[2]};
    PassCatchPlan plan{};
    Hur_PlanPassTarget(kPassKindLob, &receiver->ent, &passer->ent, start, 0.25f, 0.8f, 0, &plan);
    EXPECT_EQ(plan.mode, kPassCatchToReceiver);
    EXPECT_EQ(plan.planned, 1);
    EXPECT_FLOAT_EQ(plan.leadScale, 0.7f);
    EXPECT_EQ(plan.catchPoint[0], r[0]);
    EXPECT_EQ(plan.catchPoint[2], r[2]);
    // The lob's catch is 121.92 cm up over his head.
    EXPECT_NEAR(plan.target[1], 121.92f * receiver->ent.scale + r[1], 1e-3f);
    EXPECT_EQ(plan.catchTime, 0.0f);
    EXPECT_EQ(plan.catchAnim.Get(), nullptr);
}

TEST_F(PassTarget, LeadOverTheSidelineIsShortenedAndLeadsHisRunThere)
{
    // Running up the court along the sideline, beyond the margin already.
    Out(passer, 1100.0f, 0.0f);
    Out(receiver, 1100.0f, 700.0f);
    Running(dir > 0.0f ? 0x2000 : 0x6000);
    const float* p = passer->ent.body->position;
    const float start[3] = {p[0], 100.0f, p[2]};
    PassCatchPlan plan{};
    Hur_PlanPassTarget(kPassKindDirect, &receiver->ent, &passer->ent, start, 0.25f, 0.6f, 0, &plan);
    EXPECT_EQ(plan.mode, kPassCatchLeadRun);
    EXPECT_LE(plan.catchPoint[0], 762.0f - 91.44f * receiver->ent.scale + 0.01f);
    // Forced static, he gets it where he stands.
    Hur_PlanPassTarget(kPassKindDirect, &receiver->ent, &passer->ent, start, 0.25f, 0.6f, 1, &plan);
    EXPECT_EQ(plan.mode, kPassCatchToReceiver);
    EXPECT_EQ(plan.catchPoint[0], receiver->ent.body->position[0]);
}

// Led into space, the ball is aimed at the kind's height over his root, once.
TEST_F(PassTarget, ALeadIntoSpaceAimsAtTheKindsHeightOverHisRoot)
{
    // Running up the middle toward the basket, far enough from it to be led
    // (without the backcourt rule's line just ahead of him), nobody near his
    // run.
    const auto rule = g_GameSettings.RuleBackcourt;
    g_GameSettings.RuleBackcourt = 0;
    Out(passer, 1100.0f, 500.0f);
    Out(receiver, 1250.0f, 0.0f);
    int i = 0;
    for (SimPlayer* a : away)
        Place(a, -700.0f + 100.0f * float(i++), -dir * 1300.0f);
    receiver->ent.body->position[1] = 100.0f;
    Running(dir > 0.0f ? 0 : 0x8000);
    const float* p = passer->ent.body->position;
    const float start[3] = {p[0], 150.0f, p[2]};
    PassCatchPlan plan{};
    Hur_PlanPassTarget(kPassKindDirect, &receiver->ent, &passer->ent, start, 0.25f, 0.6f, 0, &plan);
    g_GameSettings.RuleBackcourt = rule;
    ASSERT_EQ(plan.mode, kPassCatchIntoSpace);
    EXPECT_NEAR(plan.target[1], 100.0f + 22.86f * receiver->ent.scale, 1e-3f);
}

TEST_F(PassTarget, CatchHeadingKeepsAFacingNearTheBallElseTurnsToIt)
{
    Pair(300.0f, 600.0f, 1.0f);
    const float* r = receiver->ent.body->position;
    const float* p = passer->ent.body->position;
    const int32_t toBall = Sim_GetAngleToEntity(&receiver->ent, &passer->ent);
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    PassCatchPlan plan{};
    Anim_SetFacing(&receiver->ent, toBall + 0xe00);
    Hur_SetCatchHeading(5.0f, 600.0f, 0, &receiver->ent, &passer->ent, p, r, zero, &plan);
    EXPECT_EQ(plan.catchHeading, (toBall + 0xe00) & 0xFFFF);
    EXPECT_NEAR(plan.catchTime, 5.0f + 1.0f, 1e-4f);
    Anim_SetFacing(&receiver->ent, toBall + 0x1000);
    Hur_SetCatchHeading(5.0f, 600.0f, 0, &receiver->ent, &passer->ent, p, r, zero, &plan);
    EXPECT_NEAR(float(int16_t(plan.catchHeading - toBall)), 0.0f, 2.0f);
    // Led, he always turns to the ball.
    Anim_SetFacing(&receiver->ent, toBall + 0xe00);
    Hur_SetCatchHeading(5.0f, 600.0f, 1, &receiver->ent, &passer->ent, p, r, zero, &plan);
    EXPECT_NEAR(float(int16_t(plan.catchHeading - toBall)), 0.0f, 2.0f);
}

TEST_F(PassTarget, CatchPlanPutsTheHandsOnTheBallAndStartsBeforeIt)
{
    Pair(300.0f, 600.0f, 1.0f);
    const float* r = receiver->ent.body->position;
    const float* p = passer->ent.body->position;
    static CatchAnimRecord anim;
    anim = CatchAnimRecord{};
    anim.catchTime = 0.4f;
    anim.catchPoint[2] = 30.0f;
    anim.catchPoint[1] = 120.0f;
    PassCatchPlan plan{};
    Hur_PlanCatch(kPassCatchToReceiver, &anim, &receiver->ent, &passer->ent, p, 2.0f, 600.0f, &plan);
    EXPECT_EQ(plan.catchAnim.Get(), &anim);
    EXPECT_EQ(plan.catchPoint[0], r[0]);
    EXPECT_EQ(plan.catchPoint[2], r[2]);
    // The ball is aimed 30 cm in front of him along the catch heading.
    const float h = float(plan.catchHeading) * 6.2831853f / 65536.0f;
    const float s = receiver->ent.scale;
    EXPECT_NEAR(plan.target[0], r[0] + std::sin(h) * 30.0f * s, 0.5f);
    EXPECT_NEAR(plan.target[2], r[2] + std::cos(h) * 30.0f * s, 0.5f);
    EXPECT_NEAR(plan.target[1], 120.0f * s, 1e-3f);
    EXPECT_NEAR(plan.catchMoveStart, plan.catchTime - 0.4f, 1e-5f);
    EXPECT_GT(plan.catchTime, 2.0f);
}

// A lead the court clamp moved where he cannot run before his catch begins
// (here the half-court line, with him far in the back court) goes to him;
// one he can reach keeps leading him.
TEST_F(PassTarget, AClampedLeadHeCannotReachGoesToHim)
{
    g_GameSettings.RuleBackcourt = 1;
    Place(passer, 0.0f, dir * 400.0f);
    g_SimBall->physics->position[2] = dir * 400.0f;
    const float start[3] = {0.0f, 100.0f, dir * 400.0f};
    static CatchAnimRecord anim;
    anim = CatchAnimRecord{};
    anim.flags = kCatchStyle1;
    anim.catchTime = 0.3f;
    anim.catchPoint[1] = 120.0f;
    struct Case {
        float z;
        bool led;
    };
    for (const Case& c : {Case{-400.0f, false}, Case{80.0f, true}}) {
        SCOPED_TRACE(c.z);
        Place(receiver, 0.0f, dir * c.z);
        Anim_SetFacing(&receiver->ent, dir > 0.0f ? 0x8000 : 0);
        PassCatchPlan plan{};
        plan.planned = 1;
        Hur_PlanCatch(kPassCatchLeadRun, &anim, &receiver->ent, &passer->ent, start, 0.0f, 600.0f, &plan);
        const float* r = receiver->ent.body->position;
        if (c.led) {
            EXPECT_EQ(plan.mode, kPassCatchLeadRun);
            EXPECT_NEAR(plan.catchPoint[2], dir * 121.92f, 0.5f);
        } else {
            EXPECT_EQ(plan.mode, kPassCatchToReceiver);
            EXPECT_EQ(plan.catchPoint[0], r[0]);
            EXPECT_EQ(plan.catchPoint[2], r[2]);
        }
        EXPECT_NEAR(plan.catchMoveStart, plan.catchTime - 0.3f, 1e-5f);
    }
}

TEST_F(PassTarget, FlightTimeComesFromTheKindsLauncher)
{
    Pair(300.0f, 600.0f, 1.0f);
    const float* p = passer->ent.body->position;
    const float* r = receiver->ent.body->position;
    const float direct = Hur_GetPassFlightTime(&passer->ent, &receiver->ent, p, r, kPassKindDirect);
    const float lob = Hur_GetPassFlightTime(&passer->ent, &receiver->ent, p, r, kPassKindLob);
    EXPECT_GT(direct, 0.0f);
    EXPECT_GT(lob, direct);   // the soft speed curve is slower
    // Kind 4 flies at 457.2 cm/s.
    const float along = std::hypot(r[0] - p[0], r[2] - p[2]);
    ASSERT_GT(along, 100.0f);
    EXPECT_FLOAT_EQ(Hur_GetPassFlightTime(&passer->ent, &receiver->ent, p, r, kPassKindLob4), along / 457.2f);
}

// A referee handing the ball back at an inbound throws at 457.2 cm/s: the
// flight takes the distance over that speed, not 457.2 seconds, or his
// receiver would start his catch minutes after the ball went by.
TEST_F(PassTarget, TheRefereesInboundHandBackFliesAtItsFixedSpeed)
{
    g_SimGameState = kGameStateInbound;
    SimEntity* referee = &Referees()[0]->ent;
    Anim_SetEntityPosition(referee, 862.0f, 483.0f);
    Anim_SetEntityPosition(&receiver->ent, 862.0f, 300.0f);
    const float* from = referee->body->position;
    const float* to = receiver->ent.body->position;
    for (int32_t kind : {kPassKindDirect, kPassKindBounce, kPassKindLob}) {
        SCOPED_TRACE(kind);
        EXPECT_NEAR(Hur_GetPassFlightTime(referee, &receiver->ent, from, to, kind), 183.0f / 457.2f, 1e-3f);
    }
}

TEST_F(PassTarget, InboundPressureAddsTheNearOpponents)
{
    Out(passer, 600.0f);
    EXPECT_EQ(Hur_EvalInboundPressure(&passer->ent), 0.0f);
    Out(away[0], 600.0f, 91.44f);
    EXPECT_NEAR(Hur_EvalInboundPressure(&passer->ent), 0.4f, 1e-4f);
    away[0]->ent.control->port = 0;
    EXPECT_NEAR(Hur_EvalInboundPressure(&passer->ent), 2.0f - 91.44f / 182.88f, 1e-4f);
    away[0]->ent.control->port = -1;
}

} // namespace
