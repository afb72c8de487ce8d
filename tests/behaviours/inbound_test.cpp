// Inbounds on the ten-player court: who is chosen to throw the ball in and
// to receive it, where a dead ball puts everybody, the inbounder's approach
// and his choice of receiver, the receivers' cuts, the ball going back to
// the inbounder, and the per-frame task that keeps each player on his part.
#include <cmath>
#include <cstring>
#include <set>

#include "Game/behaviours/BallAdvance.h"
#include "Game/behaviours/Defence.h"
#include "Game/behaviours/Inbound.h"
#include "Game/behaviours/LooseBall.h"
#include "Game/behaviours/Passing.h"
#include "Game/sim/Court.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/teamai/CoachAI.h"
#include "Game/teamai/TeamAiStandIns.h"
#include "Game/teamai/Tactics.h"
#include "behaviours/court_fixture.h"

namespace {

constexpr float kHalfWidth = 762.0f;
constexpr float kHalfLength = 1432.56f;

class Inbounds : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        // Well into the game: the receivers' arrival latch starts half a second back.
        Anim_TimerAdvanceRoot(10.0f);
        g_SimGameState = kGameStateInbound;
        g_InboundPhase = kInboundToSpot;
        g_TacInboundReady = 0;
        g_TacInboundTime = 0.0f;
        g_InbounderReadyTime = 0.0f;
        g_RefClocks[kRefFiveSecondClock].time = 5.0f;
        g_GameClock = 600.0f;
        savedSpots = g_TacInboundSpots;
        dir = float(Direction(home[0]));
        // Four receiver spots in the attacked half, left to right.
        for (int k = 0; k < kInboundSpotCount; ++k) {
            spots[3 * k + 0] = -450.0f + 300.0f * float(k);
            spots[3 * k + 1] = 0.0f;
            spots[3 * k + 2] = dir * (600.0f + 100.0f * float(k));
        }
        for (SimPlayer* p : Players()) {
            Bhv_Clear(&p->ent);
            p->ent.control->controlFlags = 0;
        }
        Bhv_ResetInboundState();
    }
    void TearDown() override
    {
        g_TacInboundReady = 0;
        g_TacInboundTime = 0.0f;
        g_TacInboundSpots = savedSpots;
        g_InboundSpotX = 0.0f;
        g_InboundSpotZ = 0.0f;
        Bhv_ResetInboundState();
        Court::TearDown();
    }

    void SpotAt(float x, float z)
    {
        g_InboundSpotX = x;
        g_InboundSpotZ = z;
    }
    // The live-inbound word 0 and the game clock stopped.
    static void SetPlay()
    {
        Bhv_ClearLiveInbound();
        Anim_TimerPause(&g_GameClockNode);
    }
    static SimPlayer* Slot(int s) { return Sim_FindPlayerBySlot(&g_HomeTeam, s); }
    static SimPlayer* Guard(int s) { return Sim_FindPlayerBySlot(&g_AwayTeam, s); }
    static BehaviorStackEntry* Find(SimPlayer* p, const BehaviorDescriptor& d) { return Bhv_Find(p->ent.ai, &d); }
    static bool Has(SimPlayer* p, const BehaviorDescriptor& d) { return Find(p, d) != nullptr; }
    static float X(const SimPlayer* p) { return PosOf(p->ent)[0]; }
    static float Z(const SimPlayer* p) { return PosOf(p->ent)[2]; }
    static SimEntity* Requested(SimPlayer* holder) { return Bhv_GetPassRequester(&holder->ent); }
    static InboundReceiverData* ReceiverData(SimPlayer* p)
    {
        return reinterpret_cast<InboundReceiverData*>(Find(p, g_BhvInboundReceiverDesc)->data);
    }
    static InboundApproachData* ApproachData(SimPlayer* p)
    {
        return reinterpret_cast<InboundApproachData*>(Find(p, g_BhvInbounderApproachDesc)->data);
    }
    static void ClearAll()
    {
        for (SimPlayer* p : Players())
            Bhv_Clear(&p->ent);
    }
    const float* Spot(int k) const { return spots + 3 * k; }

    // The tactical record keeps the spots by a 4-byte address, so they live
    // in static storage rather than in the heap-allocated fixture.
    static inline float spots[3 * kInboundSpotCount] = {};
    Ptr32<float> savedSpots;
    float dir = 1.0f;
};

// ---------------------------------------------------------------------------
// The record

TEST_F(Inbounds, TheResetArmsAFreshInbound)
{
    g_Inbound.inbounder = home[2];
    g_Inbound.liveInbound = 1;
    g_Inbound.approachPhase = kApproachAtSpot;
    g_BallReturnTime = 12.0f;
    Bhv_SetBallAdvanceDone(1);
    Bhv_ResetInboundState();
    EXPECT_EQ(Bhv_GetInbounder(), nullptr);
    EXPECT_EQ(Bhv_IsInboundPending(), 1);
    EXPECT_EQ(g_Inbound.liveInbound, 0);
    EXPECT_EQ(g_Inbound.approachPhase, kApproachNone);
    EXPECT_EQ(g_BallReturnTime, 0.0f);
    // Otherwise only one possession of a game advances the ball.
    EXPECT_EQ(g_BallAdvanceDone, 0);
    Bhv_ClearInboundPending();
    EXPECT_EQ(Bhv_IsInboundPending(), 0);
}

TEST_F(Inbounds, OnlyAStoppedClockWithoutALiveInboundIsASetPlay)
{
    struct Case {
        bool stopped;
        int live;
        int expected;
    } cases[] = {{true, 0, 1}, {true, 1, 0}, {false, 0, 0}, {false, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stopped << " " << c.live);
        if (c.stopped)
            Anim_TimerPause(&g_GameClockNode);
        else
            Anim_TimerResume(&g_GameClockNode);
        g_Inbound.liveInbound = c.live;
        EXPECT_EQ(Bhv_IsInboundInProgress(), c.expected);
    }
}

TEST_F(Inbounds, AMadeBasketGivesAQuickInbound)
{
    g_SimGameState = kGameStateLive;
    Shoot(home[0]);
    Score(home[0]);
    Anim_TimerPause(&g_GameClockNode);
    EXPECT_EQ(g_Inbound.liveInbound, 1);
    EXPECT_EQ(Bhv_IsInboundInProgress(), 0);
}

// ---------------------------------------------------------------------------
// The choice

TEST_F(Inbounds, ASetPlayDrawsItsInbounderAmongSlotsThreeToFive)
{
    SpotAt(kHalfWidth + 50.0f, dir * 400.0f);
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        ZkRandom_Seed(&g_GameRandom, seed);
        ZkRandom copy = g_GameRandom;
        const float r = ZkRandom_NextFloat(&copy);
        const int expected = r < 0.1f ? 5 : r < 0.55f ? 3 : 4;
        Bhv_ResetInboundState();
        SetPlay();
        BHV_RunInbounderMoveToInboundingLocation(spots);
        ASSERT_NE(Bhv_GetInbounder(), nullptr);
        EXPECT_EQ(Bhv_GetInbounder()->slot, expected);
        EXPECT_EQ(Bhv_GetInboundReceiver(), Slot(1));
        EXPECT_EQ(g_Inbound.secondReceiver.Get(), Slot(2));
        // The other two in team order.
        std::vector<SimPlayer*> rest;
        for (SimPlayer* p : home)
            if (p->slot != 1 && p->slot != 2 && p->slot != expected)
                rest.push_back(p);
        ASSERT_EQ(rest.size(), 2u);
        EXPECT_EQ(g_Inbound.thirdReceiver.Get(), rest[0]);
        EXPECT_EQ(g_Inbound.fourthReceiver.Get(), rest[1]);
        seen.insert(expected);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
}

TEST_F(Inbounds, ASetPlayPlacesBothTeamsAndTheRefereeWithTheBall)
{
    SpotAt(kHalfWidth + 50.0f, dir * 400.0f);
    SetPlay();
    BHV_RunInbounderMoveToInboundingLocation(spots);
    SimPlayer* in = Bhv_GetInbounder();
    ASSERT_NE(in, nullptr);

    EXPECT_FLOAT_EQ(X(in), kHalfWidth + 50.0f);
    EXPECT_FLOAT_EQ(Z(in), dir * 400.0f);
    // Beyond the right sideline: he faces the court and his man stands inside.
    EXPECT_EQ(Con(in)->desiredHeading, 0xC000u);
    EXPECT_EQ(Con(in)->desiredSpeed, 0.0f);
    EXPECT_FLOAT_EQ(X(Guard(in->slot)), kHalfWidth + 50.0f - 457.2f);
    EXPECT_FLOAT_EQ(Z(Guard(in->slot)), dir * 400.0f);

    SimPlayer* receivers[kInboundSpotCount] = {g_Inbound.receiver, g_Inbound.secondReceiver, g_Inbound.thirdReceiver,
                                               g_Inbound.fourthReceiver};
    for (int k = 0; k < kInboundSpotCount; ++k) {
        SCOPED_TRACE(k);
        SimPlayer* r = receivers[k];
        ASSERT_NE(r, nullptr);
        EXPECT_FLOAT_EQ(X(r), Spot(k)[0]);
        EXPECT_FLOAT_EQ(Z(r), Spot(k)[2]);
        // His man: 243.84 cm from the spot toward the attacked baseline's middle.
        const float dx = -Spot(k)[0], dz = dir * kHalfLength - Spot(k)[2];
        const float n = std::sqrt(dx * dx + dz * dz);
        EXPECT_NEAR(X(Guard(r->slot)), Spot(k)[0] + 243.84f * dx / n, 0.01f);
        EXPECT_NEAR(Z(Guard(r->slot)), Spot(k)[2] + 243.84f * dz / n, 0.01f);
        // A set play stands everybody on his spot at once: no walk to it.
        EXPECT_TRUE(Has(r, g_BhvInboundReceiverDesc));
        EXPECT_FALSE(Has(r, g_BhvGoToSpotDesc));
    }
    EXPECT_TRUE(Has(in, g_BhvInbounderApproachDesc));
    EXPECT_TRUE(Has(in, g_BhvInbounderPassDesc));
    EXPECT_EQ(g_Inbound.approachPhase, kApproachFar);
    EXPECT_TRUE(Con(in)->controlFlags & 0x4u);

    // Everybody else looks from the court centre toward the spot.
    const int32_t toSpot = ZkMath_ATan2Angle(kHalfWidth + 50.0f, dir * 400.0f) & 0xFFFF;
    for (SimPlayer* p : Players()) {
        if (p == in)
            continue;
        EXPECT_EQ(Anim_GetFacing(&p->ent) & 0xFFFF, toSpot);
        EXPECT_EQ(Con(p)->desiredSpeed, 0.0f);
    }

    // The referee of the far end hands the ball in beside the spot.
    SimReferee* ref = REF_GetRefereeBySide(-int32_t(dir));
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(g_SimBall->holder, &ref->ent);
    EXPECT_FLOAT_EQ(PosOf(ref->ent)[0], kHalfWidth + 50.0f);
    EXPECT_FLOAT_EQ(PosOf(ref->ent)[2], dir * 400.0f - dir * 182.88f);
    SimReferee* mover = REF_GetRefereeBySide(int32_t(dir));
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(PosOf(mover->ent)[0], 0.0f);
    EXPECT_FLOAT_EQ(PosOf(mover->ent)[2], dir * kHalfLength);
}

TEST_F(Inbounds, TheDeadBallFacingAndTheInbounderDefenderFollowTheLineCrossed)
{
    struct Case {
        float x, z;             // the spot, z along the offence's direction
        uint32_t facing;
        float defenderDx, defenderDz;
    } cases[] = {
        {kHalfWidth + 40.0f, 300.0f, 0xC000u, -457.2f, 0.0f},
        {-kHalfWidth - 40.0f, 300.0f, 0x4000u, 457.2f, 0.0f},
        {200.0f, kHalfLength + 40.0f, 0x8000u, 0.0f, -457.2f},
        {200.0f, -kHalfLength - 40.0f, 0x0u, 0.0f, 457.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.z);
        ClearAll();
        Bhv_ResetInboundState();
        g_Inbound.inbounder = Slot(3);
        SpotAt(c.x, c.z);
        Bhv_SetUpDeadBallInbound(spots);
        EXPECT_FLOAT_EQ(X(Slot(3)), c.x);
        EXPECT_FLOAT_EQ(Z(Slot(3)), c.z);
        EXPECT_EQ(Con(Slot(3))->desiredHeading, c.facing);
        EXPECT_FLOAT_EQ(X(Guard(3)), c.x + c.defenderDx);
        EXPECT_FLOAT_EQ(Z(Guard(3)), c.z + c.defenderDz);
    }
}

TEST_F(Inbounds, TheInboundRefereeDependsOnTheLineAndTheEnd)
{
    const int32_t d = int32_t(dir);
    SimReferee* main = REF_GetMainReferee();
    struct Case {
        float x, z;
        SimReferee* expected;
        SimReferee* mover;
        float moverX, moverZ;
    } cases[] = {
        {-kHalfWidth - 30.0f, 0.0f, main, nullptr, 0.0f, 0.0f},
        {kHalfWidth + 30.0f, 0.0f, REF_GetRefereeBySide(-d), REF_GetRefereeBySide(d), 0.0f, dir * kHalfLength},
        // Under the attacked basket, and under the defended one.
        {0.0f, dir * (kHalfLength + 30.0f), REF_GetRefereeBySide(d), REF_GetRefereeBySide(-d), kHalfWidth,
         dir * 716.28f},
        {0.0f, -dir * (kHalfLength + 30.0f), REF_GetRefereeBySide(-d), REF_GetRefereeBySide(d), kHalfWidth,
         dir * 716.28f},
        {300.0f, 200.0f, main, nullptr, 0.0f, 0.0f},
    };
    ASSERT_NE(REF_GetRefereeBySide(1), REF_GetRefereeBySide(-1));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.z);
        for (SimReferee* r : Referees())
            Anim_SetEntityPosition(&r->ent, -100.0f, -100.0f);
        const float spot[3] = {c.x, 0.0f, c.z};
        EXPECT_EQ(Bhv_PlaceInboundReferee(spot), c.expected);
        for (SimReferee* r : Referees()) {
            const bool moves = r == c.mover;
            EXPECT_FLOAT_EQ(PosOf(r->ent)[0], moves ? c.moverX : -100.0f);
            EXPECT_FLOAT_EQ(PosOf(r->ent)[2], moves ? c.moverZ : -100.0f);
        }
    }
}

TEST_F(Inbounds, ACoachNearTheSpotStepsAway)
{
    SimCoach* coach = g_SimCoachList;
    ASSERT_NE(coach, nullptr);
    SpotAt(kHalfWidth + 60.0f, 100.0f);
    Anim_SetEntityPosition(&coach->ent, kHalfWidth + 100.0f, 150.0f);
    g_Inbound.inbounder = Slot(3);
    Bhv_SetUpDeadBallInbound(spots);
    EXPECT_FLOAT_EQ(PosOf(coach->ent)[0], kHalfWidth + 60.0f);
    EXPECT_FLOAT_EQ(PosOf(coach->ent)[2], 100.0f + dir * 243.84f);
}

TEST_F(Inbounds, AComputerInbounderGoesToTheUserOfHisTeam)
{
    Settings_SetControllerSide(0, 1);
    Drive(home[0], 0);
    SpotAt(kHalfWidth + 50.0f, dir * 400.0f);
    SetPlay();
    BHV_RunInbounderMoveToInboundingLocation(spots);
    SimPlayer* in = Bhv_GetInbounder();
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(Con(in)->port, 0);
    EXPECT_EQ(Con(home[0])->port, -1);
}

TEST_F(Inbounds, AQuickInboundSendsTheNearestAndFetchesTheBall)
{
    // The spot behind the defended baseline; slot 4 nearest to it, slot 1
    // nearer still but always the receiver; slot 5 nearest the ball.
    SpotAt(100.0f, -dir * (kHalfLength + 40.0f));
    Place(Slot(1), 100.0f, -dir * 1300.0f);
    Place(Slot(4), 200.0f, -dir * 1200.0f);
    Place(Slot(3), 0.0f, -dir * 900.0f);
    Place(Slot(2), 0.0f, -dir * 1000.0f);
    Place(Slot(5), -500.0f, 0.0f);
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    const float ball[3] = {-480.0f, 10.0f, 20.0f};
    Phy_PlaceBall(g_SimBall->physics, ball);
    Bhv_SetLiveInbound();
    BHV_RunInbounderMoveToInboundingLocation(spots);

    SimPlayer* in = Bhv_GetInbounder();
    EXPECT_EQ(in, Slot(4));
    EXPECT_EQ(Bhv_GetInboundReceiver(), Slot(1));
    // A quick inbound places nobody.
    EXPECT_FLOAT_EQ(X(Slot(4)), 200.0f);
    SimPlayer* receivers[kInboundSpotCount] = {g_Inbound.receiver, g_Inbound.secondReceiver, g_Inbound.thirdReceiver,
                                               g_Inbound.fourthReceiver};
    for (int k = 0; k < kInboundSpotCount; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(receivers[k], nullptr);
        ASSERT_TRUE(Has(receivers[k], g_BhvGoToSpotDesc));
        const BhvWord* d = Find(receivers[k], g_BhvGoToSpotDesc)->data;
        EXPECT_EQ(d[1].f, Spot(k)[0]);
        EXPECT_EQ(d[3].f, Spot(k)[2]);
        EXPECT_TRUE(Has(receivers[k], g_BhvInboundReceiverDesc));
    }
    SimPlayer* fetcher = Slot(5);
    EXPECT_TRUE(Has(fetcher, g_BhvFetchBallDesc));
    EXPECT_TRUE(Has(fetcher, g_BhvReturnBallDesc));
    EXPECT_TRUE(Con(fetcher)->controlFlags & 0x200u);
    EXPECT_FLOAT_EQ(Find(fetcher, g_BhvFetchBallDesc)->data[0].f, g_SimTime + 2.0f);
    EXPECT_EQ(g_BallReturnTime, g_SimTime);
    EXPECT_FALSE(Has(in, g_BhvFetchBallDesc));
}

TEST_F(Inbounds, TheQuickInboundFetcherIsTheInbounderOrTheHolder)
{
    struct Case {
        const char* name;
        float ballX, ballZ;     // the loose ball, or the holder's place
        int holderSlot;         // 0: nobody holds it
        int fetcherSlot;
    } cases[] = {
        {"ball beside the spot", 100.0f, 1440.0f, 0, 4},
        {"ball a little farther", 100.0f, 1290.0f, 0, 2},
        {"held by a team-mate", 100.0f, 1440.0f, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAll();
        Bhv_ResetInboundState();
        for (SimPlayer* p : home)
            Con(p)->controlFlags = 0;
        SpotAt(100.0f, -dir * (kHalfLength + 40.0f));
        Place(Slot(4), 250.0f, -dir * 1420.0f);
        Place(Slot(2), 100.0f, -dir * 1330.0f);   // nearer the ball than the inbounder
        Place(Slot(3), -600.0f, 0.0f);
        Place(Slot(1), 600.0f, 0.0f);
        Place(Slot(5), 0.0f, dir * 900.0f);
        if (c.holderSlot) {
            GiveBall(Slot(c.holderSlot));
        } else {
            if (g_SimBall->holder)
                Sim_DetachBall(g_SimBall, kBallStateLoose);
            const float at[3] = {c.ballX, 10.0f, -dir * c.ballZ};
            Phy_PlaceBall(g_SimBall->physics, at);
        }
        Bhv_SetLiveInbound();
        BHV_RunInbounderMoveToInboundingLocation(spots);
        EXPECT_EQ(Bhv_GetInbounder(), Slot(4));
        for (SimPlayer* p : home) {
            SCOPED_TRACE(p->slot);
            EXPECT_EQ(Has(p, g_BhvFetchBallDesc), p->slot == c.fetcherSlot);
        }
    }
}

TEST_F(Inbounds, TheReceiverStartsAtHisSpotWhateverTheStackHeldBefore)
{
    // Old words of an earlier behaviour, far off the court, in every entry.
    for (SimPlayer* p : home)
        for (BehaviorStackEntry& e : p->ent.ai->stack)
            for (BhvWord& w : e.data)
                w.f = 5000.0f;
    SpotAt(100.0f, -dir * (kHalfLength + 40.0f));
    GiveBall(Slot(2));
    Bhv_SetLiveInbound();
    BHV_RunInbounderMoveToInboundingLocation(spots);
    SimPlayer* r = Bhv_GetInboundReceiver();
    ASSERT_NE(r, nullptr);
    Bhv_Pop(&r->ent);   // the walk to the spot
    ASSERT_EQ(Top(r), &g_BhvInboundReceiverDesc);
    EXPECT_EQ(ReceiverData(r)->target[0], Spot(0)[0]);
    EXPECT_EQ(ReceiverData(r)->target[2], Spot(0)[2]);
    // Until his first cut he stands and faces the ball; he never heads off
    // the court.
    for (int i = 0; i < 3; ++i) {
        Anim_TimerAdvanceRoot(1.0f / 60.0f);
        RunTop(r);
        EXPECT_EQ(Con(r)->desiredSpeed, 0.0f);
        EXPECT_GT(ReceiverData(r)->arrivedAt, 0.0f);
    }
}

// ---------------------------------------------------------------------------
// The per-frame task

TEST_F(Inbounds, EachOffencePlayerWaitsForTheSetUpThenTakesHisPart)
{
    g_TacInboundSpots = spots;
    SpotAt(100.0f, -dir * (kHalfLength + 40.0f));
    g_Inbound.inbounder = Slot(4);
    g_Inbound.receiver = Slot(1);
    for (SimPlayer* p : home)
        Bhv_UpdateInboundPlayer(&p->ent);
    for (SimPlayer* p : home) {
        SCOPED_TRACE(p->slot);
        EXPECT_EQ(Top(p), &g_BhvInboundWaitDesc);
        EXPECT_EQ(RunTop(p), 0u);
        EXPECT_EQ(Con(p)->desiredSpeed, 0.0f);
    }

    g_TacInboundReady = 1;
    for (SimPlayer* p : home) {
        EXPECT_EQ(RunTop(p), kBhvPop);
        Bhv_UpdateInboundPlayer(&p->ent);
    }
    SimPlayer* in = Slot(4);
    EXPECT_TRUE(Has(in, g_BhvInbounderApproachDesc));
    EXPECT_TRUE(Has(in, g_BhvInbounderPassDesc));
    EXPECT_EQ(Top(in), &g_BhvChaseLooseBallDesc);
    ASSERT_TRUE(Has(Slot(1), g_BhvInboundReceiverDesc));
    EXPECT_EQ(ReceiverData(Slot(1))->target[0], Spot(0)[0]);
    EXPECT_EQ(ReceiverData(Slot(1))->target[2], Spot(0)[2]);
    for (SimPlayer* p : home)
        EXPECT_EQ(Has(p, g_BhvInboundReceiverDesc), p != in) << p->slot;

    // Outside the inbound nothing is started.
    ClearAll();
    g_SimGameState = kGameStateLive;
    Bhv_UpdateInboundPlayer(&Slot(2)->ent);
    EXPECT_EQ(Depth(Slot(2)), 0);
}

TEST_F(Inbounds, AReceiverHoldingTheBallHandsItBack)
{
    g_TacInboundSpots = spots;
    g_TacInboundReady = 1;
    g_Inbound.inbounder = Slot(4);
    g_Inbound.receiver = Slot(1);
    GiveBall(Slot(1));
    Bhv_StartInboundReceiver(&Slot(1)->ent, spots);
    EXPECT_TRUE(Has(Slot(1), g_BhvReturnBallDesc));
    EXPECT_TRUE(Con(Slot(1))->controlFlags & 0x200u);
    EXPECT_EQ(g_BallReturnTime, g_SimTime);
    // Not before the return time has passed.
    BhvWord* data = Find(Slot(1), g_BhvReturnBallDesc)->data;
    EXPECT_EQ(Bhv_ReturnBallToInbounderUpdate(&Slot(1)->ent, data), 0u);
    EXPECT_EQ(Requested(Slot(1)), nullptr);
    Anim_TimerAdvanceRoot(0.1f);
    EXPECT_EQ(Bhv_ReturnBallToInbounderUpdate(&Slot(1)->ent, data), 0u);
    EXPECT_EQ(Requested(Slot(1)), &Slot(4)->ent);
    EXPECT_EQ(Con(Slot(1))->desiredSpeed, 0.0f);
    // Once the inbounder has it the return ends.
    GiveBall(Slot(4));
    EXPECT_EQ(Bhv_ReturnBallToInbounderUpdate(&Slot(1)->ent, data), kBhvPop);
    EXPECT_FALSE(Con(Slot(1))->controlFlags & 0x200u);
}

TEST_F(Inbounds, TheDefenceRechoosesAStuckInboundOnceEachTime)
{
    SpotAt(100.0f, -dir * (kHalfLength + 40.0f));
    Bhv_SetLiveInbound();
    BHV_RunInbounderMoveToInboundingLocation(spots);
    SimPlayer* first = Bhv_GetInbounder();
    ASSERT_NE(first, nullptr);

    g_TacInboundTime = 4.0f;
    g_TenSecondClock.time = 3.0f;
    Bhv_UpdateInboundPlayer(&away[0]->ent);
    EXPECT_EQ(g_TenSecondClock.time, 3.0f);

    g_TacInboundTime = 4.1f;
    g_BallInBackcourtPhase = 0;
    g_InboundPhase = kInboundAtSpot;
    Bhv_UpdateInboundPlayer(&away[0]->ent);
    EXPECT_EQ(g_TenSecondClock.time, 10.0f);
    EXPECT_EQ(g_BallInBackcourtPhase, 1);
    EXPECT_TRUE(Has(first, g_BhvInbounderApproachDesc));
    // The five-second count of the inbound chosen again starts anew when its
    // inbounder stands ready: it does not run on while the referee holds the
    // ball (a count that did called a violation on every inbound of the
    // stoppage, one team after the other, and play never resumed).
    EXPECT_EQ(g_InboundPhase, kInboundToSpot);

    // The other defenders in this frame and every later frame leave it be:
    // the inbounder keeps the approach he has (not a fresh one).
    g_TenSecondClock.time = 3.0f;
    ApproachData(first)->waitLimit = -7.0f;
    g_InboundPhase = kInboundAtSpot;
    for (int f = 0; f < 3; ++f)
        for (SimPlayer* d : away)
            Bhv_UpdateInboundPlayer(&d->ent);
    EXPECT_EQ(g_TenSecondClock.time, 3.0f);
    EXPECT_EQ(ApproachData(first)->waitLimit, -7.0f);
    EXPECT_EQ(g_InboundPhase, kInboundAtSpot);

    // The next inbound's set-up may be recovered again.
    g_TacInboundTime = 0.5f;
    Bhv_UpdateInboundPlayer(&away[0]->ent);
    g_TacInboundTime = 4.5f;
    Bhv_UpdateInboundPlayer(&away[0]->ent);
    EXPECT_EQ(g_TenSecondClock.time, 10.0f);
}

// ---------------------------------------------------------------------------
// The inbounder's approach

class Approach : public Inbounds {
protected:
    void SetUp() override
    {
        Inbounds::SetUp();
        SpotAt(100.0f, -dir * (kHalfLength + 40.0f));
        g_Inbound.inbounder = Slot(4);
        in = Slot(4);
        Bhv_StartInbounderApproach(&in->ent);
        ASSERT_EQ(Top(in), &g_BhvInbounderApproachDesc);
    }
    // d cm from the spot, straight up the court.
    void At(float d) { Place(in, g_InboundSpotX, g_InboundSpotZ + dir * d); }
    uint32_t Run() { return RunTop(in); }
    SimPlayer* in = nullptr;
};

TEST_F(Approach, ThePhaseMovesByDistanceWithHysteresis)
{
    struct Case {
        int32_t from;
        float d;
        int32_t to;
    } cases[] = {
        {kApproachNone, 600.0f, kApproachFar},
        {kApproachFar, 480.0f, kApproachFar},   // not yet 30.48 cm inside the far radius
        {kApproachFar, 469.0f, kApproachNear},
        {kApproachFar, 520.0f, kApproachFar},
        {kApproachNear, 520.0f, kApproachNear},
        {kApproachNear, 531.0f, kApproachFar},
        {kApproachNear, 69.0f, kApproachClose},
        {kApproachClose, 131.0f, kApproachNear},
        {kApproachClose, 19.0f, kApproachAtSpot},
        {kApproachAtSpot, 80.0f, kApproachAtSpot},
        {kApproachAtSpot, 81.0f, kApproachClose},
        // Each test sees what the ones before left: from far to the spot in one run.
        {kApproachFar, 0.0f, kApproachAtSpot},
        {kApproachNone, 0.0f, kApproachAtSpot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " at " << c.d);
        g_Inbound.approachPhase = c.from;
        At(c.d);
        Run();
        EXPECT_EQ(g_Inbound.approachPhase, c.to);
    }
}

TEST_F(Approach, HeRunsThenWalksTowardTheSpot)
{
    struct Case {
        float d;
        float speed;
        uint32_t facing;    // the facing target and mode bits left
    } cases[] = {
        {800.0f, 1.0f, kConInputFacingBall},
        {300.0f, 0.72f, kConInputFacingBall},
        // Close by he looks the way he walks.
        {60.0f, 0.72f, kConInputFaceToward},
    };
    g_Inbound.approachPhase = kApproachFar;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        At(c.d);
        Con(in)->inputFlags = kConInputSprint | kConInputTurnInPlace | kConInputFacingBall | kConInputFaceAway;
        EXPECT_EQ(Run(), 0u);
        EXPECT_EQ(Con(in)->desiredSpeed, c.speed);
        // Straight back down the court.
        EXPECT_EQ(int32_t(Con(in)->desiredHeading), dir > 0 ? 0x8000 : 0);
        EXPECT_FALSE(Con(in)->inputFlags & (kConInputSprint | kConInputTurnInPlace));
        EXPECT_EQ(Con(in)->inputFlags & (kConInputFacingTargetMask | kConInputFacingModeMask), c.facing);
        EXPECT_TRUE(in->ent.move->stateFlags & (1ull << 23));
    }
}

TEST_F(Approach, CloseByWithTheBallHeSlowsDownAsHeNearsTheSpot)
{
    // At the walking speed a dribbling inbounder's turn is wider than the
    // spot's radius: he circled it for ever and the game never went on.
    struct Case {
        bool ball;
        float d;
        float speed;
    } cases[] = {
        {true, 90.0f, 0.72f * 0.9f}, {true, 40.0f, 0.72f * 0.4f}, {true, 21.0f, 0.72f * 0.21f},
        {false, 40.0f, 0.72f},       {false, 90.0f, 0.72f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ball << " at " << c.d);
        if (c.ball)
            GiveBall(in);
        else if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        g_Inbound.approachPhase = kApproachClose;
        At(c.d);
        EXPECT_EQ(Run(), 0u);
        EXPECT_EQ(g_Inbound.approachPhase, kApproachClose);
        EXPECT_FLOAT_EQ(Con(in)->desiredSpeed, c.speed);
    }
}

TEST_F(Approach, AtTheSpotHeTurnsToTheCourtThenStandsReadyWithTheBall)
{
    GiveBall(in);
    At(0.0f);
    const int32_t t = g_InboundSpotZ < -kHalfLength ? 0 : 0x8000;
    Anim_SetFacing(&in->ent, t + 0x4000);
    EXPECT_EQ(Run(), 0u);
    EXPECT_EQ(int32_t(Con(in)->desiredHeading), t);
    EXPECT_EQ(Con(in)->desiredSpeed, 0.72f);
    EXPECT_TRUE(Con(in)->inputFlags & kConInputTurnInPlace);
    EXPECT_EQ(REF_IsInbounderReady(), 0);

    Anim_SetFacing(&in->ent, t + 900);
    Con(in)->controlFlags = 0x4u | 0x200u;
    Anim_TimerAdvanceRoot(0.5f);
    EXPECT_EQ(Run(), kBhvPop);
    EXPECT_EQ(REF_IsInbounderReady(), 1);
    EXPECT_EQ(g_InbounderReadyTime, g_SimTime);
    EXPECT_TRUE(in->ent.move->stateFlags & kStateInbounder);
    EXPECT_EQ(Con(in)->controlFlags, 0u);
    EXPECT_EQ(Con(in)->desiredSpeed, 0.0f);
    // The end lets go of the hold-still bit.
    EXPECT_FALSE(in->ent.move->stateFlags & (1ull << 23));
}

TEST_F(Approach, AtTheSpotWithoutTheBallHeAsksForItOrFetchesIt)
{
    At(0.0f);
    const int32_t t = g_InboundSpotZ < -kHalfLength ? 0 : 0x8000;
    Anim_SetFacing(&in->ent, t);

    // A team-mate holds it: he asks for it in a quick inbound.
    GiveBall(Slot(2));
    Bhv_SetLiveInbound();
    EXPECT_EQ(Run(), 0u);
    EXPECT_EQ(Requested(Slot(2)), &in->ent);
    Bhv_Clear(&Slot(2)->ent);
    // Not in a set play: the referee's hand-in brings it.
    SetPlay();
    EXPECT_EQ(Run(), 0u);
    EXPECT_EQ(Requested(Slot(2)), nullptr);

    // Loose with a player beside it: he waits up to the wait limit, then chases.
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    Place(Slot(2), 0.0f, 0.0f);
    const float at[3] = {40.0f, 10.0f, 0.0f};
    Phy_PlaceBall(g_SimBall->physics, at);
    EXPECT_EQ(Run(), 0u);
    EXPECT_EQ(Top(in), &g_BhvInbounderApproachDesc);
    Anim_TimerAdvanceRoot(3.1f);
    EXPECT_EQ(Run(), 0u);
    EXPECT_EQ(Top(in), &g_BhvChaseLooseBallDesc);
}

// An approach still on his stack when free throws begin ends there: at his
// spot it would ask the shooter for the ball every frame, and the shooter
// would never shoot.
TEST_F(Approach, InTheFreeThrowsTheApproachEndsWithoutAskingForTheBall)
{
    At(0.0f);
    Anim_SetFacing(&in->ent, g_InboundSpotZ < -kHalfLength ? 0 : 0x8000);
    GiveBall(Slot(2));
    Bhv_SetLiveInbound();
    g_SimGameState = kGameStateFreeThrows;
    EXPECT_EQ(Run(), kBhvPop);
    EXPECT_NE(Top(in), &g_BhvInbounderApproachDesc);
    EXPECT_EQ(Requested(Slot(2)), nullptr);
}

// Defenders who followed him off the court walled him into a corner 5 m short
// of his spot; the count starts only at the spot, and the game stood still.
TEST_F(Approach, KeptFromHisSpotOffTheCourtWithTheBallHeThrowsInFromWhereHeStands)
{
    // The court facing of a spot beyond the given line.
    auto CourtFacingOf = [](float x, float z) {
        return z > kHalfLength ? 0x8000 : z < -kHalfLength ? 0 : x > kHalfWidth ? 0xC000 : x < -kHalfWidth ? 0x4000 : 0x8000;
    };
    GiveBall(in);
    struct Case {
        float x, z;         // where he is kept
        bool throwsHere;    // once well past the wait limit
    } cases[] = {
        {600.0f, g_InboundSpotZ, true},           // beyond the baseline
        {kHalfWidth + 30.0f, dir * -1000.0f, true},  // beyond the sideline
        {600.0f, -dir * (kHalfLength - 100.0f), false},  // still on the court: he goes on to the spot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        Bhv_Clear(&in->ent);
        Bhv_StartInbounderApproach(&in->ent);
        Place(in, c.x, c.z);
        // Inside the first six seconds he still walks to the spot.
        Anim_TimerAdvanceRoot(5.9f);
        EXPECT_EQ(Run(), 0u);
        EXPECT_NE(g_Inbound.approachPhase, kApproachAtSpot);
        EXPECT_GT(Con(in)->desiredSpeed, 0.7f);

        Anim_TimerAdvanceRoot(0.2f);
        Anim_SetFacing(&in->ent, CourtFacingOf(c.x, c.z));
        const uint32_t result = Run();
        EXPECT_EQ(g_Inbound.approachPhase == kApproachAtSpot, c.throwsHere);
        EXPECT_EQ(result == kBhvPop, c.throwsHere);
        EXPECT_EQ(REF_IsInbounderReady() == 1, c.throwsHere);
        g_InboundPhase = kInboundToSpot;
    }
}

TEST_F(Approach, ASetPlayFromTheSidelineCountsAsAtTheSpotAndTurnsLiveAfterASecond)
{
    SpotAt(kHalfWidth + 50.0f, dir * 400.0f);
    Bhv_Pop(&in->ent);
    Bhv_StartInbounderApproach(&in->ent);
    SetPlay();
    Place(in, 0.0f, 0.0f);   // far from the spot
    Run();
    EXPECT_EQ(g_Inbound.approachPhase, kApproachAtSpot);
    EXPECT_EQ(g_Inbound.liveInbound, 0);
    Anim_TimerAdvanceRoot(1.1f);
    Run();
    EXPECT_EQ(g_Inbound.liveInbound, 1);
}

// ---------------------------------------------------------------------------
// The inbounder's choice of receiver

class PassChoice : public Inbounds {
protected:
    void SetUp() override
    {
        Inbounds::SetUp();
        // Beyond the right sideline at the attacked free-throw line's height.
        SpotAt(kHalfWidth + 40.0f, dir * 800.0f);
        in = Slot(4);
        g_Inbound.inbounder = in;
        GiveBall(in);
        BallAt(g_InboundSpotX, g_InboundSpotZ);
        g_InbounderReadyTime = g_SimTime - 10.0f;
        // Defenders inside the court, out of every lane (along the far baseline).
        for (size_t k = 0; k < away.size(); ++k)
            Place(away[k], -600.0f + 150.0f * float(k), -dir * 1300.0f);
        // Candidates 1, 2, 3, 5 parked inside, well away from the inbounder.
        Place(Slot(1), -600.0f, -dir * 200.0f);
        Place(Slot(2), -500.0f, -dir * 200.0f);
        Place(Slot(3), -400.0f, -dir * 200.0f);
        Place(Slot(5), -300.0f, -dir * 200.0f);
        for (SimPlayer* p : Players())
            Ai(p)->bodyRadius = 40.0f;
    }
    // d cm straight in from the inbounder, plus z along the line.
    void From(SimPlayer* p, float d, float z = 0.0f) { Place(p, g_InboundSpotX - d, g_InboundSpotZ + z); }
    // A defender halfway between the ball and the player.
    void Cover(SimPlayer* p, int defender)
    {
        const float* b = g_SimBall->physics->position;
        Place(away[defender], 0.5f * (b[0] + X(p)), 0.5f * (b[2] + Z(p)));
    }
    void Out(SimPlayer* p) { Place(p, kHalfWidth + 200.0f, -dir * 900.0f); }
    SimEntity* Choose()
    {
        Bhv_Clear(&in->ent);
        Bhv_InbounderPassUpdate(&in->ent, nullptr);
        return Requested(in);
    }
    SimPlayer* in = nullptr;
};

TEST_F(PassChoice, TheRequestNamesTheFirstOptionThatApplies)
{
    struct Case {
        const char* name;
        float d1, d2;     // in from the inbounder; 0 out of the court
        bool cover1, cover2;
        float d3;         // 0: slot 3 out of the court
        float t5;
        int expected;     // slot, 0 none
    } cases[] = {
        {"both open, equal", 300.0f, 300.0f, false, false, 0.0f, 5.0f, 2},
        {"both open, slot 1 nearer", 250.0f, 300.0f, false, false, 0.0f, 5.0f, 1},
        {"both open, slot 2 nearer", 300.0f, 250.0f, false, false, 0.0f, 5.0f, 2},
        {"slot 1 open only", 300.0f, 350.0f, false, true, 0.0f, 5.0f, 1},
        {"slot 1 covered, slot 2 open, late", 300.0f, 350.0f, true, false, 0.0f, 0.9f, 1},
        {"slot 1 covered, slot 2 open", 300.0f, 350.0f, true, false, 0.0f, 5.0f, 2},
        {"both covered, late", 300.0f, 350.0f, true, true, 0.0f, 0.9f, 1},
        {"slot 1 out, slot 2 covered, late", 0.0f, 350.0f, false, true, 0.0f, 0.9f, 2},
        {"both out, count over", 0.0f, 0.0f, false, false, 0.0f, 0.0f, 1},
        {"both covered, slot 3 open near", 300.0f, 350.0f, true, true, 800.0f, 5.0f, 3},
        {"both covered, slot 3 open far", 300.0f, 350.0f, true, true, 1000.0f, 5.0f, 0},
        {"nobody", 300.0f, 350.0f, true, true, 0.0f, 5.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t k = 0; k < away.size(); ++k)
            Place(away[k], -600.0f + 150.0f * float(k), -dir * 1300.0f);
        Out(Slot(3));
        Out(Slot(5));
        if (c.d1 > 0.0f)
            From(Slot(1), c.d1, -dir * 150.0f);
        else
            Out(Slot(1));
        if (c.d2 > 0.0f)
            From(Slot(2), c.d2, dir * 150.0f);
        else
            Out(Slot(2));
        if (c.d3 > 0.0f)
            From(Slot(3), c.d3);
        if (c.cover1)
            Cover(Slot(1), 0);
        if (c.cover2)
            Cover(Slot(2), 1);
        g_RefClocks[kRefFiveSecondClock].time = c.t5;
        SimEntity* got = Choose();
        EXPECT_EQ(got, c.expected ? &Slot(c.expected)->ent : nullptr);
    }
}

TEST_F(PassChoice, AnOffCourtDefenderEndsTheLaneSearch)
{
    From(Slot(1), 300.0f);
    From(Slot(2), 350.0f);
    // The first defender stands off the court; the second covers slot 1.
    Place(away[0], kHalfWidth + 300.0f, 0.0f);
    Cover(Slot(1), 1);
    EXPECT_EQ(Bhv_IsPassLaneBlocked(&Slot(1)->ent), 0);
    Place(away[0], 0.0f, -dir * 1300.0f);
    EXPECT_EQ(Bhv_IsPassLaneBlocked(&Slot(1)->ent), 1);
}

TEST_F(PassChoice, HeHoldsTheBallForTheTeamsTimeFirst)
{
    From(Slot(1), 300.0f);
    Out(Slot(2));
    TeamTactics* t = g_HomeTeam.tactics;
    const float saved = t->teamFloats[0];
    struct Case {
        float factor;
        float since;
        float clock;
        bool passes;
    } cases[] = {
        {0.0f, 1.7f, 600.0f, false}, {0.0f, 1.8f, 600.0f, true}, {1.0f, 0.9f, 600.0f, false},
        {1.0f, 1.1f, 600.0f, true},  {0.0f, 0.1f, 15.0f, true},  {0.0f, 0.1f, 15.5f, false},
        // A factor beyond 0..1 counts as its nearest end.
        {7.0f, 1.1f, 600.0f, true},  {-3.0f, 1.7f, 600.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.factor << " " << c.since << " " << c.clock);
        t->teamFloats[0] = c.factor;
        g_InbounderReadyTime = g_SimTime - c.since;
        g_GameClock = c.clock;
        EXPECT_EQ(Choose() != nullptr, c.passes);
    }
    t->teamFloats[0] = saved;
}

TEST_F(PassChoice, TheChoiceEndsWithoutTheBallAndSendsAnInsideInbounderBack)
{
    From(Slot(1), 300.0f);
    Bhv_Clear(&in->ent);
    Place(in, 0.0f, dir * 800.0f);   // stepped onto the court
    EXPECT_EQ(Bhv_InbounderPassUpdate(&in->ent, nullptr), 0u);
    EXPECT_TRUE(Has(in, g_BhvInbounderApproachDesc));
    GiveBall(Slot(1));
    EXPECT_EQ(Bhv_InbounderPassUpdate(&in->ent, nullptr), kBhvPop);
    GiveBall(in);
    g_SimGameState = kGameStateLive;
    EXPECT_EQ(Bhv_InbounderPassUpdate(&in->ent, nullptr), kBhvPop);
}

// ---------------------------------------------------------------------------
// The receivers' cuts

class ReceiverCuts : public Inbounds {
protected:
    void SetUp() override
    {
        Inbounds::SetUp();
        g_Inbound.inbounder = Slot(4);
        GiveBall(Slot(4));
        r = Slot(1);
        Bhv_Clear(&r->ent);
        BehaviorStackEntry* e = Bhv_Push(&r->ent, &g_BhvInboundReceiverDesc);
        d = reinterpret_cast<InboundReceiverData*>(e->data);
        g_InboundPhase = kInboundAtSpot;
        for (size_t k = 0; k < away.size(); ++k)
            Place(away[k], -600.0f + 150.0f * float(k), -dir * 1300.0f);
    }
    void Arm(float x, float z)
    {
        Place(r, x, z);
        d->arrivedAt = g_SimTime - 0.5f;
        d->pauseUntil = 0.0f;
        d->holdTime = g_SimTime - 0.01f;
        d->target[0] = x;
        d->target[1] = 0.0f;
        d->target[2] = z;
    }
    uint32_t Run() { return Bhv_InboundReceiverUpdate(&r->ent, reinterpret_cast<BhvWord*>(d)); }

    // The cut the next draws give from where he stands, and whether it is kept.
    bool Predict(float* p) const
    {
        ZkRandom g = g_GameRandom;
        const float n = float(int32_t(ZkRandom_Next(&g) % 16u) + 5);
        const float s = ZkRandom_NextFloat(&g) > 0.5f ? 1.0f : -1.0f;
        int32_t a = (int32_t(ZkRandom_Next(&g) % 21u) + 80) * 65536 / 360;
        if (std::fabs(g_InboundSpotX) < kHalfWidth)
            a += 0x4000;
        p[0] = X(r) + 30.48f * n * s * ZkMath_Cos(a);
        p[1] = 0.0f;
        p[2] = Z(r) + 30.48f * n * s * ZkMath_Sin(a);
        Court_ClampPointToBounds(p, -60.96f);
        const bool inside = std::fabs(p[0]) + 45.72f <= kHalfWidth && std::fabs(p[2]) + 45.72f <= kHalfLength;
        const bool frontcourt = g_InboundSpotZ * dir >= 0.0f;
        return inside && (!frontcourt || p[2] * dir >= 106.68f);
    }
    SimPlayer* r = nullptr;
    InboundReceiverData* d = nullptr;
};

TEST_F(ReceiverCuts, APressedReceiverCutsByTheDrawAndKeepsOnlyCutsThatStayInTheFrontcourt)
{
    // A sideline inbound in the frontcourt, the receiver just past half court
    // with his man beside him: many cuts would cross back over the line.
    SpotAt(kHalfWidth + 40.0f, dir * 300.0f);
    int kept = 0, refused = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        ZkRandom_Seed(&g_GameRandom, seed);
        Arm(200.0f, dir * 250.0f);
        Place(away[0], 300.0f, dir * 250.0f);
        float p[3];
        const bool keep = Predict(p);
        EXPECT_EQ(Run(), 0u);
        if (keep) {
            ++kept;
            EXPECT_NEAR(d->target[0], p[0], 0.01f);
            EXPECT_NEAR(d->target[2], p[2], 0.01f);
            EXPECT_FLOAT_EQ(d->holdTime, g_SimTime + 0.75f);
            EXPECT_EQ(d->arrivedAt, 0.0f);
            EXPECT_GE(d->target[2] * dir, 106.68f);
        } else {
            ++refused;
            EXPECT_EQ(d->target[0], 200.0f);
            EXPECT_EQ(d->target[2], dir * 250.0f);
            EXPECT_LT(d->holdTime, g_SimTime);
        }
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(ReceiverCuts, ABaselineInboundCutsAlongTheBaseline)
{
    // Behind the defended baseline the cut turns by a quarter and any side of
    // half court will do.
    SpotAt(100.0f, -dir * (kHalfLength + 40.0f));
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        ZkRandom_Seed(&g_GameRandom, seed);
        Arm(0.0f, -dir * 900.0f);
        Place(away[0], 100.0f, -dir * 900.0f);
        float p[3];
        ASSERT_TRUE(Predict(p));
        Run();
        EXPECT_NEAR(d->target[0], p[0], 0.01f);
        EXPECT_NEAR(d->target[2], p[2], 0.01f);
        // 80 to 100 degrees turned a quarter: mostly across the court.
        EXPECT_GE(std::fabs(p[0]), 2.0f * std::fabs(p[2] + dir * 900.0f) - 1.0f);
    }
}

TEST_F(ReceiverCuts, NoCutWhileUnpressedOrBeforeTheInbounderIsReadyOrHeHolds)
{
    SpotAt(kHalfWidth + 40.0f, dir * 300.0f);
    struct Case {
        const char* name;
        bool ready;
        bool pressed;
        float holdIn;    // hold time from now
    } cases[] = {
        {"unpressed", true, false, -0.01f},
        {"inbounder not ready", false, true, -0.01f},
        {"holding after a cut", true, true, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_InboundPhase = c.ready ? kInboundAtSpot : kInboundToSpot;
        Arm(200.0f, dir * 600.0f);
        d->holdTime = g_SimTime + c.holdIn;
        Place(away[0], c.pressed ? 300.0f : -600.0f, c.pressed ? dir * 600.0f : -dir * 1300.0f);
        const ZkRandom before = g_GameRandom;
        Run();
        EXPECT_EQ(d->target[0], 200.0f);
        EXPECT_EQ(d->target[2], dir * 600.0f);
        EXPECT_EQ(std::memcmp(&before, &g_GameRandom, sizeof before), 0);
    }
}

TEST_F(ReceiverCuts, AReceiverWithTheBallGivesItToTheInbounder)
{
    GiveBall(r);
    Arm(200.0f, dir * 600.0f);
    EXPECT_EQ(Run(), 0u);
    EXPECT_EQ(Requested(r), &Slot(4)->ent);
    Bhv_Clear(&r->ent);
    d = reinterpret_cast<InboundReceiverData*>(Bhv_Push(&r->ent, &g_BhvInboundReceiverDesc)->data);
    g_Inbound.inbounder = nullptr;
    EXPECT_EQ(Run(), kBhvPop);
}

// ---------------------------------------------------------------------------
// The fetch and the wait

TEST_F(Inbounds, TheFetcherWaitsBesideAPlayerAtTheBallUntilHisChaseTime)
{
    g_Inbound.inbounder = Slot(4);
    SimPlayer* f = Slot(5);
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    const float at[3] = {0.0f, 10.0f, 0.0f};
    Phy_PlaceBall(g_SimBall->physics, at);
    Place(Slot(2), 30.0f, 0.0f);
    Place(f, 500.0f, 0.0f);
    BehaviorStackEntry* e = Bhv_Push(&f->ent, &g_BhvFetchBallDesc);
    e->data[0].f = g_SimTime + 2.0f;
    EXPECT_EQ(RunTop(f), 0u);
    EXPECT_EQ(Top(f), &g_BhvFetchBallDesc);
    EXPECT_EQ(Con(f)->desiredSpeed, 0.0f);
    Anim_TimerAdvanceRoot(2.1f);
    EXPECT_EQ(RunTop(f), 0u);
    EXPECT_EQ(Top(f), &g_BhvChaseLooseBallDesc);

    // Nobody near the ball: he goes at once.
    Bhv_Clear(&f->ent);
    Place(Slot(2), 500.0f, 500.0f);
    e = Bhv_Push(&f->ent, &g_BhvFetchBallDesc);
    e->data[0].f = g_SimTime + 2.0f;
    RunTop(f);
    EXPECT_EQ(Top(f), &g_BhvChaseLooseBallDesc);

    // Fetched: done.
    Bhv_Clear(&f->ent);
    Bhv_Push(&f->ent, &g_BhvFetchBallDesc);
    GiveBall(Slot(4));
    EXPECT_EQ(RunTop(f), kBhvPop);
}

TEST_F(Inbounds, TheWaitEndsWithTheSetUpOrTheInboundAndSkipsALateInbounder)
{
    g_Inbound.inbounder = Slot(4);
    SimPlayer* p = Slot(2);
    Con(p)->inputFlags = kConInputSprint | kConInputFaceToward;
    EXPECT_EQ(Bhv_StartInboundWait(&p->ent), 1);
    EXPECT_EQ(Top(p), &g_BhvInboundWaitDesc);
    EXPECT_FALSE(Con(p)->inputFlags & (kConInputSprint | kConInputFaceToward));
    EXPECT_EQ(Bhv_StartInboundWait(&p->ent), 1);
    EXPECT_EQ(Depth(p), 1);
    EXPECT_EQ(RunTop(p), 0u);
    g_SimGameState = kGameStateLive;
    EXPECT_EQ(RunTop(p), kBhvPop);
    g_SimGameState = kGameStateInbound;

    // A set-play inbounder who has not thrown 4 s in no longer waits.
    g_TacInboundTime = 4.5f;
    EXPECT_EQ(Bhv_StartInboundWait(&Slot(4)->ent), 0);
    EXPECT_EQ(Depth(Slot(4)), 0);
    Bhv_SetLiveInbound();
    EXPECT_EQ(Bhv_StartInboundWait(&Slot(4)->ent), 1);
    Bhv_ClearLiveInbound();
    EXPECT_EQ(RunTop(Slot(4)), kBhvPop);
}

TEST_F(Inbounds, AnInboundDefenderGetsHisDefenderBehaviourBack)
{
    SimPlayer* d = away[2];
    ASSERT_FALSE(Bhv_Find(d->ent.ai, &g_BhvDefender));
    Bhv_StartInboundDefense(d);
    ASSERT_TRUE(Bhv_Find(d->ent.ai, &g_BhvDefender));
    // Once he has it nothing is pushed again.
    const int32_t depth = d->ent.ai->stackDepth;
    Bhv_StartInboundDefense(d);
    EXPECT_EQ(d->ent.ai->stackDepth, depth);

    // Not for the offence, nor outside the inbound.
    Bhv_StartInboundDefense(home[2]);
    EXPECT_FALSE(Bhv_Find(home[2]->ent.ai, &g_BhvDefender));
    g_SimGameState = kGameStateLive;
    Bhv_StartInboundDefense(away[3]);
    EXPECT_FALSE(Bhv_Find(away[3]->ent.ai, &g_BhvDefender));
    g_SimGameState = kGameStateInbound;
    Bhv_StartInboundDefense(nullptr);
}

} // namespace
