/*
 * Runs the team logic for stopped play and for the runs that follow it, and reads the results from
 * the players' behaviour stacks and the shared tactics state. The free-throw tests set a shooter,
 * run the dead-ball pass and identify each player's place by the spot stored in his behaviour. The
 * inbound tests check the formation for a given ball position, and the run tests match route
 * records to behaviour states. These records are global and outlast a single call, so the tests
 * clear stacks and state between series.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/EarlyOffense.h"
#include "Game/behaviours/FreeThrows.h"
#include "Game/behaviours/Passing.h"
#include "Game/camera/Camera.h"
#include "Game/data/PlayData.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/teamai/CoachAI.h"
#include "Game/teamai/DeadBalls.h"
#include "Game/teamai/Heuristics.h"
#include "teamai/court_fixture.h"

namespace {

class DeadBalls : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        Tac_ResetState();
        // The inbound cases overwrite the home direction, so the value from the base setup is kept
        // and put back in TearDown.
        savedDirection = g_HomeTeam.gameState->Direction;
    }
    void TearDown() override
    {
        g_HomeTeam.gameState->Direction = savedDirection;
        g_FreeThrowShooter = nullptr;
        g_FreeThrowKeepBall = 0;
        Tac_ResetState();
        TenPlayerCourt::TearDown();
    }

    // Looks players up by lineup slot, 1 to 5, while the home and away arrays are indexed from 0
    // in team order. The slot-based tests use these, and their records sit at slot - 1.
    static SimPlayer* Home(int slot) { return Sim_FindPlayerBySlot(&g_HomeTeam, slot); }
    static SimPlayer* Away(int slot) { return Sim_FindPlayerBySlot(&g_AwayTeam, slot); }

    // The free-throw behaviour the dead-ball pass gave the player, named by
    // its starter without "Bhv_Start" and told apart by the spot it holds him
    // to (attacking +z); "" when he has none.
    static std::string StartOf(const SimPlayer* p)
    {
        struct LaneSpot {
            const char* name;
            const BehaviorDescriptor* behaviour;
            float x, z;
        };
        // Behaviour and spot are needed together, since several places share one descriptor. The
        // table is written for an attack towards +z.
        static const LaneSpot kSpots[] = {
            {"FTOffenceBackA", &g_BhvFTPerimeterDesc, -426.72f, 121.92f},
            {"FTOffenceBackB", &g_BhvFTPerimeterDesc, 237.744f, 213.36f},
            {"FTOffenceSecondA", &g_BhvFTLaneDesc, -243.84f, 1066.8f},
            {"FTOffenceSecondB", &g_BhvFTLaneDesc, 243.84f, 1066.8f},
            {"FTDefenceBackA", &g_BhvFTPerimeterDesc, -487.68f, 670.56f},
            {"FTDefenceBackB", &g_BhvFTPerimeterDesc, 335.28f, 579.12f},
            {"FTDefenceThird", &g_BhvFTLaneDesc, -243.84f, 914.4f},
            {"FTDefenceBlockA", &g_BhvFTLaneDesc, -243.84f, 1188.72f},
            {"FTDefenceBlockB", &g_BhvFTLaneDesc, 243.84f, 1188.72f},
        };
        const AiRecord* ai = p->ent.ai;
        if (Bhv_Find(ai, &g_BhvFTShooterDesc))
            return "FTShooter";
        if (Bhv_Find(ai, &g_BhvFTHalfCourtDesc))
            return "FTHalfCourt";
        // Multiplying both x and z by the direction turns the lane half a circle: attacking -z,
        // the spot (-243.84, 1066.8) becomes (243.84, -1066.8).
        const float d = float(Phy_GetTeamDirection(g_OffenseTeam));
        for (const LaneSpot& s : kSpots)
            if (const BehaviorStackEntry* e = Bhv_Find(ai, s.behaviour))
                if (std::fabs(e->data[kFTWordSpot].f - s.x * d) < 0.01f &&
                    std::fabs(e->data[kFTWordSpot + 2].f - s.z * d) < 0.01f)
                    return s.name;
        // A lane behaviour at an unlisted spot gets its own text, so a wrong spot is not mistaken
        // for a player with nothing to do.
        return Bhv_Find(ai, &g_BhvFTPerimeterDesc) || Bhv_Find(ai, &g_BhvFTLaneDesc) ? "off every spot" : "";
    }

    // A new series: nobody is on a free-throw behaviour any more.
    void ClearStacks()
    {
        for (SimPlayer* p : Players())
            Bhv_Clear(&p->ent);
    }

    static float Threshold(const SimPlayer* p, int slot) { return p->heuristics->thresholds[slot]; }

    int32_t savedDirection = 1;
};

// ---------------------------------------------------------------------------
// The free-throw lane

TEST_F(DeadBalls, TheFullLaneGoesByLineupSlotAndSlotFourFillsTheShootersPlace)
{
    struct Case {
        int shooter;
        // Entry 0 is a blank filler so that the slot number can be the index.
        const char* offence[6];   // by slot 1..5
        int mates[4];             // slots of scene mates C, D, A, B
    };
    // Slots 1, 3 and 5 keep their places unless they shoot, and slot 4 moves: with slot 2 shooting
    // he takes back spot B, with slot 5 shooting second spot B. The scene mates follow the places:
    // C is on back A, D on back B, A on second A and B on second B.
    const Case cases[] = {
        {2, {"", "FTOffenceBackA", "FTShooter", "FTOffenceSecondA", "FTOffenceBackB", "FTOffenceSecondB"},
         {1, 4, 3, 5}},
        {4, {"", "FTOffenceBackA", "FTOffenceBackB", "FTOffenceSecondA", "FTShooter", "FTOffenceSecondB"},
         {1, 2, 3, 5}},
        {5, {"", "FTOffenceBackA", "FTOffenceBackB", "FTOffenceSecondA", "FTOffenceSecondB", "FTShooter"},
         {1, 2, 3, 4}},
    };
    const char* defence[6] = {"", "FTDefenceBackA", "FTDefenceBackB", "FTDefenceThird", "FTDefenceBlockA",
                              "FTDefenceBlockB"};
    for (const Case& c : cases) {
        // StartOf looks for the shooter behaviour first, so one left from the series before would
        // hide a player's new place.
        ClearStacks();
        g_FreeThrowShooter = Home(c.shooter);
        Tac_UpdateDeadBall();
        for (int s = 1; s <= 5; ++s) {
            EXPECT_EQ(StartOf(Home(s)), c.offence[s]) << "shooter " << c.shooter << ", slot " << s;
            EXPECT_EQ(StartOf(Away(s)), defence[s]) << "shooter " << c.shooter << ", slot " << s;
        }
        EXPECT_EQ(g_TacSceneMateC.Get(), Home(c.mates[0])) << c.shooter;
        EXPECT_EQ(g_TacSceneMateD.Get(), Home(c.mates[1])) << c.shooter;
        EXPECT_EQ(g_TacSceneMateA.Get(), Home(c.mates[2])) << c.shooter;
        EXPECT_EQ(g_TacSceneMateB.Get(), Home(c.mates[3])) << c.shooter;
    }
}

// Fewer a side: the offence fills spots 4, 3 and 2 in team order, the two
// largest defenders block (ties keep the earlier) and the rest take the
// third spot and back spot B; anyone beyond gets nothing.
TEST_F(DeadBalls, AShortLaneGoesByTeamOrderAndBodyScale)
{
    g_GameSettings.PlayersPerSide = 3;
    // away[2] is the largest at 1.1 and takes block B. away[1] and away[3] tie at 1.05, and the
    // earlier one gets block A.
    const float scales[5] = {1.0f, 1.05f, 1.1f, 1.05f, 1.0f};
    for (size_t k = 0; k < away.size(); ++k)
        away[k]->ent.scale = scales[k];
    g_FreeThrowShooter = home[1];
    Tac_UpdateDeadBall();
    EXPECT_EQ(StartOf(home[1]), "FTShooter");
    // With home[1] shooting, the others in team order are 0, 2 and 3, which take second B, second
    // A and back B. home[4] is left over.
    EXPECT_EQ(StartOf(home[0]), "FTOffenceSecondB");
    EXPECT_EQ(StartOf(home[2]), "FTOffenceSecondA");
    EXPECT_EQ(StartOf(home[3]), "FTOffenceBackB");
    EXPECT_EQ(StartOf(home[4]), "");
    EXPECT_EQ(StartOf(away[2]), "FTDefenceBlockB");
    EXPECT_EQ(StartOf(away[1]), "FTDefenceBlockA");
    EXPECT_EQ(StartOf(away[0]), "FTDefenceThird");
    EXPECT_EQ(StartOf(away[3]), "FTDefenceBackB");
    EXPECT_EQ(StartOf(away[4]), "");
    EXPECT_EQ(g_TacSceneMateB.Get(), home[0]);
    EXPECT_EQ(g_TacSceneMateA.Get(), home[2]);
    EXPECT_EQ(g_TacSceneMateD.Get(), home[3]);
    // Nobody stands on back spot A in the short lane, so its scene mate stays empty.
    EXPECT_EQ(g_TacSceneMateC.Get(), nullptr);
    for (SimPlayer* p : away)
        p->ent.scale = 1.0f;
}

// A last free throw that keeps the ball: everyone else goes to the half-court
// line, and the pass has stopped what everybody was doing.
TEST_F(DeadBalls, AKeepBallFreeThrowSendsEveryoneElseAsideAfterTheDeadBallPass)
{
    // Static, because the teams' play states point at it and a local would be gone once the test
    // returns.
    static PlayDefinition play{};
    g_HomeTeam.playState->play = &play;
    g_AwayTeam.playState->play = &play;
    // Any value other than -1 will do here; it makes the reset to -1 visible further down.
    Hur_SetThreshold(away[3]->heuristics, 6, 0.5f);
    g_CameraUserFreeThrow = 1;
    g_FreeThrowShooter = home[2];
    g_FreeThrowKeepBall = 1;
    Tac_OnDeadBall();
    EXPECT_EQ(g_TacDeadBallSetDone, 1);
    EXPECT_EQ(g_HomeTeam.playState->play, nullptr);
    EXPECT_EQ(g_AwayTeam.playState->play, nullptr);
    EXPECT_EQ(g_CameraUserFreeThrow, 0);
    EXPECT_FLOAT_EQ(Threshold(away[3], 6), -1.0f) << "the heuristics start over";
    for (SimPlayer* p : Players()) {
        // The shooter is the one exception, and neither team gets ordinary lane places.
        EXPECT_EQ(StartOf(p), p == home[2] ? "FTShooter" : "FTHalfCourt");
        EXPECT_NE(p->ent.control->controlFlags & 32u, 0u);
    }
}

// ---------------------------------------------------------------------------
// Inbound formations

TEST_F(DeadBalls, TheInboundFormationFitsWhereTheBallGoesIn)
{
    struct Case {
        const char* name;
        float x, z;
        int32_t direction;
        int32_t frontcourt, mirrorX, mirrorZ;
        float first[3], last[3];   // positions 1 and 4 as given to the behaviours
    };
    // The third and fifth cases are one formation turned half a circle: (349.91, -749.81) with
    // direction 1 becomes (-349.91, 749.81) with direction -1, and both mirror flags go from 0 to
    // 1.
    const Case cases[] = {
        {"frontcourt sideline at the half-court line", 862.0f, 0.0f, 1, 0, 0, 0,
         {349.91f, 0.0f, 599.85f}, {-600.15f, 0.0f, 999.74f}},
        {"behind the attacked baseline, -x side, attacking -z", -300.0f, -1450.0f, -1, 1, 1, 1,
         {-649.83f, 0.0f, -1097.28f}, {-449.88f, 0.0f, -700.13f}},
        {"backcourt sideline", 862.0f, -500.0f, 1, 0, 0, 0,
         {349.91f, 0.0f, -749.81f}, {574.85f, 0.0f, 975.36f}},
        {"behind the own baseline", 300.0f, -1450.0f, 1, 0, 0, 0,
         {243.84f, 0.0f, -1295.4f}, {609.6f, 0.0f, 347.47f}},
        {"backcourt sideline, -x side, attacking -z", -862.0f, 1000.0f, -1, 0, 1, 1,
         {-349.91f, 0.0f, 749.81f}, {-574.85f, 0.0f, -975.36f}},
    };
    for (const Case& c : cases) {
        g_HomeTeam.gameState->Direction = c.direction;
        g_InboundSpotX = c.x;
        g_InboundSpotZ = c.z;
        // The flag starts at the opposite of the expected value and the phase at 2, so the checks
        // pass only if the setup writes both.
        g_InboundInFrontcourt = 1 - c.frontcourt;
        g_InboundPhase = 2;
        Tac_SetupInbound(&g_HomeTeam);
        EXPECT_EQ(g_InboundInFrontcourt, c.frontcourt) << c.name;
        EXPECT_EQ(g_InboundPhase, 0) << c.name;
        EXPECT_EQ(g_TacState.inboundMirrorX, c.mirrorX) << c.name;
        EXPECT_EQ(g_TacState.inboundMirrorZ, c.mirrorZ) << c.name;
        const float* spots = g_TacInboundSpots.Get();
        // This has to stop the test on failure, because the loop below reads through the pointer.
        ASSERT_EQ(spots, g_TacState.inboundSpotBuffer) << c.name;
        for (int k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(spots[k], c.first[k]) << c.name << " first " << k;
            // The buffer holds three floats per position, so position 4 begins at 3 * 3 = 9.
            EXPECT_FLOAT_EQ(spots[9 + k], c.last[k]) << c.name << " last " << k;
        }
    }
    EXPECT_NE(Home(1)->ent.ai->flags & kAiFlagLeaveAlone, 0u) << "the point guard is left alone in contacts";
    EXPECT_EQ(Home(2)->ent.ai->flags & kAiFlagLeaveAlone, 0u);
}

TEST_F(DeadBalls, TheResetsStartTheInboundAndTheBlockOver)
{
    g_InboundSpotX = 862.0f;
    g_InboundSpotZ = 300.0f;
    Tac_SetupInbound(&g_HomeTeam);
    // These three are set to the opposite of what the reset should leave, as a reset that did
    // nothing could otherwise pass.
    g_TacInboundReady = 1;
    g_TacInboundSceneFlag = 0;
    Cch_SetBallTaken(0);
    Tac_ResetInboundSetup();
    EXPECT_EQ(g_TacInboundReady, 0);
    EXPECT_EQ(g_TacInboundSceneFlag, 1) << "no inbound scene after a reset";
    EXPECT_EQ(g_CoachState.ballTaken, 1);

    // A real lane is set up first so that the scene mates are filled and the done flag is set
    // before the reset clears them.
    g_FreeThrowShooter = home[1];
    Tac_UpdateDeadBall();
    g_TacState.fastBreak[2].route = kTacRouteLanePositive;
    g_TacLivePlayTime = 3.0f;
    g_TacInboundTime = 2.0f;
    g_TacState.inboundMirrorX = 1;
    g_TacState.fastBreakPhases = 3;
    Tac_ResetState();
    EXPECT_EQ(g_TacDeadBallSetDone, 0);
    EXPECT_EQ(g_TacLivePlayTime, 0.0f);
    EXPECT_EQ(g_TacInboundTime, 0.0f);
    EXPECT_EQ(g_TacState.inboundMirrorX, 0);
    EXPECT_EQ(g_TacState.fastBreakPhases, 0);
    EXPECT_EQ(g_TacSceneMateA.Get(), nullptr);
    EXPECT_EQ(g_TacSceneMateC.Get(), nullptr);
    // The pointer does not become null: it goes back to the state's own buffer, whose floats are
    // all zero.
    EXPECT_EQ(g_TacInboundSpots.Get(), g_TacState.inboundSpotBuffer);
    for (float v : g_TacState.inboundSpotBuffer)
        EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(g_TacState.fastBreak[2].route, kTacRouteLanePositive) << "the runner records are kept";
}

// ---------------------------------------------------------------------------
// Fast-break lanes

// Every runner's distance is his plain distance to the basket (the same
// speed for all); positions are (distance out, x).
TEST_F(DeadBalls, TheFastBreakGivesTheLanesAndTrailersByDistance)
{
    // In the first case the nearest on each side get the lanes: slot 3 (about 743 away, +x) route
    // 5 and slot 5 (about 632, -x) route 7. Slot 4 at about 854 trails on 9 and slot 2 at about
    // 985 on 10. Of the two lane runners the farther one, slot 3, has leads 0.
    struct Case {
        const char* name;
        int holder;               // lineup slot, 0: a pass in flight
        float at[5][2];
        int32_t routes[5];
        int32_t leads[5];
    };
    const Case cases[] = {
        {"the point guard has the ball", 1,
         {{1000, 0}, {900, 400}, {700, 250}, {800, -300}, {600, -200}},
         {3, 10, 5, 9, 7}, {1, 1, 0, 1, 1}},
        {"a pass in flight: no lanes, trailers from all", 0,
         {{1000, 50}, {900, 400}, {700, 250}, {800, -300}, {600, -200}},
         {2, 0, 10, 0, 9}, {1, 1, 1, 1, 1}},
        {"a wing has it, nobody on the -x side", 2,
         {{1000, 300}, {900, 400}, {700, 250}, {800, 300}, {600, 100}},
         {1, 10, 7, 9, 5}, {1, 1, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        for (int s = 1; s <= 5; ++s) {
            Bhv_Clear(&Home(s)->ent);
            // Both thresholds start at -1 so that the 0 checked below can only come from this
            // case's start.
            Hur_SetThreshold(Home(s)->heuristics, 1, -1.0f);
            Hur_SetThreshold(Home(s)->heuristics, 20, -1.0f);
        }
        if (c.holder)
            GiveBall(Home(c.holder));
        else if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStatePass);
        // The positions are set after the ball is given or released and before the start, which
        // measures the distances from them.
        for (int s = 1; s <= 5; ++s)
            Out(Home(s), c.at[s - 1][0], c.at[s - 1][1]);
        Tac_StartFastBreak();
        for (int s = 1; s <= 5; ++s) {
            const TacRunner& r = g_TacState.fastBreak[s - 1];
            EXPECT_EQ(r.route, c.routes[s - 1]) << c.name << ", slot " << s;
            EXPECT_EQ(r.leads, c.leads[s - 1]) << c.name << ", slot " << s;
            EXPECT_EQ(r.started, 1) << c.name << ", slot " << s;
            // Route 0 still counts as started: in the second case slots 2 and 4 have no run, so
            // their state reads 0 too.
            EXPECT_EQ(Bhv_GetBallHandlerState(&Home(s)->ent), c.routes[s - 1]) << c.name << ", slot " << s;
            EXPECT_EQ(Threshold(Home(s), 1), 0.0f) << c.name;
            EXPECT_EQ(Threshold(Home(s), 20), 0.0f) << c.name;
        }
    }
}

// A player in a pass exchange keeps it: he is neither started nor ended.
TEST_F(DeadBalls, RunsLeaveAPassExchangeAloneAndEndWithEverythingAbove)
{
    SimPlayer* catcher = Home(4);
    Bhv_Clear(&catcher->ent);
    Bhv_Push(&catcher->ent, &g_BhvReceivePassDesc);
    // His record, index 3 for slot 4, stays unstarted because the receive-pass behaviour is on his
    // stack when the break begins.
    Tac_StartFastBreak();
    EXPECT_EQ(g_TacState.fastBreak[3].started, 0);
    EXPECT_EQ(Bhv_GetBallHandlerState(&catcher->ent), 0);
    EXPECT_TRUE(Bhv_IsReceivingPass(catcher->ent.ai));
    EXPECT_EQ(Threshold(catcher, 20), 0.0f) << "but he is subscribed";

    SimPlayer* runner = Home(2);
    ASSERT_NE(Bhv_GetBallHandlerState(&runner->ent), 0);
    // Something is put on top of the run, so ending it has to cut into the middle of the stack.
    // Popping only the top would leave the run in place.
    Bhv_Push(&runner->ent, &g_BhvFaceBallDesc);
    Tac_EndFastBreakRuns(&g_HomeTeam);
    EXPECT_EQ(Bhv_GetBallHandlerState(&runner->ent), 0);
    EXPECT_EQ(runner->ent.ai->stackDepth, 0) << "what was above the run went with it";
    EXPECT_TRUE(Bhv_IsReceivingPass(catcher->ent.ai));
}

// ---------------------------------------------------------------------------
// Press-break routes

TEST_F(DeadBalls, APressBreakOfThreeUsesRoutesFourteenToSixteenAndFreeRoutesRunOut)
{
    g_GameSettings.PlayersPerSide = 3;
    for (SimPlayer* p : home)
        Bhv_Clear(&p->ent);
    // Slots 4 and 5 get no run with three a side, but their records are still searched for used
    // routes, so old values there could block 14 to 16.
    g_TacState.pressBreak[3] = g_TacState.pressBreak[4] = TacRunner{};
    Tac_StartPressBreak();
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(g_TacState.pressBreak[s - 1].route, 13 + s) << s;
        EXPECT_EQ(g_TacState.pressBreak[s - 1].started, 1) << s;
        EXPECT_EQ(Bhv_GetEarlyOffenseOutletState(&Home(s)->ent), 13 + s) << s;
    }
    EXPECT_EQ(Bhv_GetEarlyOffenseOutletState(&Home(4)->ent), 0) << "beyond the players per side";

    // Slot 2's record has moved onto 14: slot 1 takes the first one free.
    g_TacState.pressBreak[1].route = 14;
    // Slot 2 holds 14 and slot 3 holds 16, so 15 is the one left. The record and the running
    // behaviour must both move to it.
    EXPECT_EQ(Tac_TakeFreePressRoute(&Home(1)->ent), 15);
    EXPECT_EQ(g_TacState.pressBreak[0].route, 15);
    EXPECT_EQ(Bhv_GetEarlyOffenseOutletState(&Home(1)->ent), 15);

    // Every route used by another record: nothing changes.
    g_TacState.pressBreak[3].route = 15;
    // Slot 4's record now claims 15, and slots 2 and 3 hold 14 and 16. The call returns 0, and
    // slot 1 stays on 15 even though another record has it as well.
    EXPECT_EQ(Tac_TakeFreePressRoute(&Home(1)->ent), 0);
    EXPECT_EQ(g_TacState.pressBreak[0].route, 15);
    EXPECT_EQ(Bhv_GetEarlyOffenseOutletState(&Home(1)->ent), 15);
    EXPECT_EQ(Tac_TakeFreePressRoute(&away[0]->ent), 0) << "an entity off the offence's slots has none";
    g_TacState.pressBreak[3].route = 0;

    // Ending the runs is checked on the players' stacks, slot 1 included, whose route changed
    // after the start.
    Tac_EndPressBreakRuns(&g_HomeTeam);
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(Bhv_GetEarlyOffenseOutletState(&Home(s)->ent), 0) << s;
}

} // namespace
