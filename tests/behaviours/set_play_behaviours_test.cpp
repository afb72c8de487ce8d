// The set play's own behaviours on the ten-player court: the waits of the
// commands, the route's runner and holder, the ball advance with its pace and
// hand-over line, and the escort.
#include <cmath>

#include "Game/behaviours/Behaviours.h"
#include "Game/data/GameSettings.h"
#include "Game/teamai/SetPlays.h"
#include "behaviours/court_fixture.h"

namespace {

// Drives set-play behaviours one update at a time on a staged court and checks the return code,
// the behaviour stack and the player's script state after each step. A test stages positions, ball
// and clocks, calls a Bhv_Start function, then RunTop; 0 means the behaviour goes on, kBhvPop that
// it ended, kBhvRunAgain that the stack changed during the update. Behaviours report to the script
// by moving the slot from kRoleRunning to kRoleReady, so tests put the state back to running
// before they look for a second report. The advance globals and the rule settings are shared by
// all tests, which is why SetUp sets them first.
class SetPlayBhv : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        g_BallAdvanceDone = 0;
        // With the shot clock rule off, the game clock alone sets the time left to shoot, so the
        // tests steer it through g_GameClock. 600 s is far from any time pressure.
        g_GameSettings.RuleShotClock = 0;
        g_GameSettings.Rule10SecHalfCourt = 0;
        g_GameClock = 600.0f;
        // Everybody but the two under test far apart at the other end.
        float x = -600.0f;
        for (SimPlayer* p : Players()) {
            Place(p, x, -1100.0f * Dir());
            x += 130.0f;
        }
        // Slots are indexed by role from 1 to 5, not from 0. All start as running, so a later
        // kRoleReady must come from the behaviour under test.
        for (int role = 1; role <= 5; ++role)
            Ps()->slots[role].state = kRoleRunning;
    }
    void TearDown() override
    {
        // The flag is a global and would otherwise keep a later test's ball advance from starting.
        g_BallAdvanceDone = 0;
        Court::TearDown();
    }

    static PlayState* Ps() { return g_HomeTeam.playState; }
    // Looks the slot up in the home team's play, so it is meaningful for home players only.
    static int32_t State(SimPlayer* p) { return Ps()->slots[p->slot].state; }
    // Multiplying a z by this puts positive values in the home team's frontcourt and negative ones
    // in its backcourt, with half court at 0, whichever way the team attacks.
    static float Dir() { return float(g_HomeTeam.gameState->Direction); }
};

// ---------------------------------------------------------------------------
// The waits

TEST_F(SetPlayBhv, WaitTimeKeepsThePlayerForItsSecondsThenContinuesTheScript)
{
    SimPlayer* p = home[2];
    // The base goes on the stack first, so that it is what the wait uncovers when it pops.
    Bhv_EnsureRunSetPlay(p);
    Bhv_StartWaitTime(&p->ent, 1.5f, 1);
    ASSERT_EQ(Top(p), &g_BhvWaitTimeDesc);
    const float start = g_SimTime;
    // The clock is set by hand and no ticks run: 1.4 s is just short of the 1.5 s wait, 1.6 s just
    // past it.
    g_SimTime = start + 1.4f;
    EXPECT_EQ(RunTop(p), 0u);
    EXPECT_EQ(State(p), kRoleRunning);
    g_SimTime = start + 1.6f;
    EXPECT_EQ(RunTop(p), kBhvPop);
    EXPECT_EQ(State(p), kRoleReady);
    EXPECT_EQ(Top(p), &g_BhvRunSetPlayDesc) << "the set-play base is on top again";

    // Without the continue flag the wait pops and the script is not told.
    Ps()->slots[p->slot].state = kRoleRunning;
    // A wait of zero seconds with the last argument 0: it is over by the next update, and the
    // state must stay as it was.
    Bhv_StartWaitTime(&p->ent, 0.0f, 0);
    g_SimTime += 0.1f;
    EXPECT_EQ(RunTop(p), kBhvPop);
    EXPECT_EQ(State(p), kRoleRunning);
}

TEST_F(SetPlayBhv, WaitShotClockRunsThePlayWhileTheLimitRemains)
{
    SimPlayer* p = home[1];
    Bhv_EnsureRunSetPlay(p);
    Bhv_StartWaitShotClock(&p->ent, 10.0f);
    g_GameClock = 12.0f;
    EXPECT_EQ(RunTop(p), 0u);
    // The limit itself still counts as waiting; the wait ends once the time left is below it, as
    // 9.9 is below 10.
    g_GameClock = 10.0f;
    EXPECT_EQ(RunTop(p), 0u) << "10 s left still waits";
    EXPECT_EQ(State(p), kRoleRunning);
    g_GameClock = 9.9f;
    EXPECT_EQ(RunTop(p), kBhvPop);
    EXPECT_EQ(State(p), kRoleReady);
}

TEST_F(SetPlayBhv, WaitBallAtSlotEndsWhenThatSlotHoldsTheBallOrTheTimePasses)
{
    SimPlayer* p = home[1];
    Bhv_StartWaitBallAtSlot(&p->ent, 4.0f, 3);
    ASSERT_EQ(Top(p), &g_BhvWaitBallAtSlotDesc);
    EXPECT_EQ(TopData(p)[0].i, 3);
    EXPECT_EQ(RunTop(p), 0u);
    // The ball goes to whoever fills slot 3, looked up by slot because the index in home[] need
    // not match the slot number.
    GiveBall(Sim_FindPlayerBySlot(&g_HomeTeam, 3));
    EXPECT_EQ(RunTop(p), kBhvPop);
    EXPECT_EQ(State(p), kRoleReady);

    Ps()->slots[p->slot].state = kRoleRunning;
    // The ball leaves slot 3 before the second wait starts, so the 4 s limit is what ends it, 4.1
    // s later.
    GiveBall(home[0]);
    Bhv_StartWaitBallAtSlot(&p->ent, 4.0f, 3);
    g_SimTime += 4.1f;
    EXPECT_EQ(RunTop(p), kBhvPop) << "the time ran out";
}

TEST_F(SetPlayBhv, WaitForBallContinuesOnceHeHoldsItAndNeverPopsItself)
{
    SimPlayer* p = home[3];
    Bhv_StartWaitForBall(&p->ent);
    EXPECT_TRUE(Ai(p)->flags & kAiFlagAutoControl);
    EXPECT_EQ(RunTop(p), 0u);
    EXPECT_EQ(State(p), kRoleRunning);
    GiveBall(p);
    // The update still returns 0 after reporting ready, so this wait stays on the stack until
    // something else removes it.
    EXPECT_EQ(RunTop(p), 0u);
    EXPECT_EQ(State(p), kRoleReady);
    EXPECT_EQ(Top(p), &g_BhvWaitForBallDesc);
}

TEST_F(SetPlayBhv, WithoutTheBallTheSetPlayBaseTurnsHimToTheBall)
{
    SimPlayer* p = home[2];
    // Heading 0 points along +z and 0x8000 is half a turn, so he starts with his back to the ball
    // at z = 500.
    Stand(p, 0.0f, 0.0f, 0x8000);
    GiveBall(home[0]);
    BallAt(0.0f, 500.0f);
    Bhv_EnsureRunSetPlay(p);
    // Both flags are set beforehand to prove that the update clears them.
    Con(p)->inputFlags = kConInputSprint | kConInputFaceAway;
    EXPECT_EQ(RunTop(p), 0u);
    EXPECT_EQ(Con(p)->desiredHeading & 0xFFFFu, 0u) << "the bearing to the ball";
    // Together with the turn-in-place flag, full speed here drives the turn and not a run.
    EXPECT_FLOAT_EQ(Con(p)->desiredSpeed, 1.0f);
    EXPECT_TRUE(Con(p)->inputFlags & kConInputTurnInPlace);
    EXPECT_FALSE(Con(p)->inputFlags & (kConInputSprint | kConInputFacingModeMask));
    // Within 20 degrees he just stands.
    Anim_SetFacing(&p->ent, 3000);
    EXPECT_EQ(RunTop(p), 0u);
    EXPECT_FLOAT_EQ(Con(p)->desiredSpeed, 0.0f);
}

// ---------------------------------------------------------------------------
// The route

BhvPathCursor OnePoint(float x, float z, float radius, float speed)
{
    BhvPathCursor c{};
    c.point[0] = x;
    c.point[2] = z;
    c.radius = radius;
    c.speed = speed;
    // The single point is the current one, so none are left after it.
    c.pointsLeft = 0;
    c.pointCount = 1;
    c.sideFactor = 1.0f;
    c.directionFactor = 1.0f;
    return c;
}

TEST_F(SetPlayBhv, AOnePointRouteSlowsInsideItsRadiusAndEndsOnArrival)
{
    SimPlayer* p = home[2];
    Stand(p, 0.0f, 0.0f, 0);
    const BhvPathCursor c = OnePoint(0.0f, 200.0f, 150.0f, 1.0f);
    Bhv_EnsureRunSetPlay(p);
    Bhv_StartRoute(&p->ent, &c);
    // From the bottom: the set-play base, the route holder, the route runner.
    ASSERT_EQ(Depth(p), 3);
    EXPECT_EQ(Top(p), &g_BhvRouteRunDesc);
    // Points into the runner's own stack data, so later updates show through it. It is not read
    // again once the runner has popped.
    const BhvRouteData* d = reinterpret_cast<const BhvRouteData*>(TopData(p));
    // Starting from infinity, the first measured distance replaces it; 0x8000 is likewise half a
    // turn, the largest heading difference there can be.
    EXPECT_TRUE(std::isinf(d->closest));
    EXPECT_EQ(d->bestDiff, 0x8000);
    EXPECT_EQ(RunTop(p), 0u);
    EXPECT_FLOAT_EQ(d->closest, 200.0f);
    // Inside the radius the pace is at most 0.72.
    Place(p, 0.0f, 100.0f);
    EXPECT_EQ(RunTop(p), 0u);
    EXPECT_LE(Con(p)->desiredSpeed, 0.72f + 1e-6f);
    EXPECT_EQ(d->reached, 1);
    EXPECT_EQ(State(p), kRoleReady) << "the first frame inside continues the script";
    // Arrived: the runner pops, the holder keeps him there.
    Ps()->slots[p->slot].state = kRoleRunning;
    // 5 cm short of the point counts as arrived.
    Place(p, 0.0f, 195.0f);
    EXPECT_EQ(RunTop(p), kBhvPop);
    EXPECT_EQ(Top(p), &g_BhvRouteHoldDesc);
    EXPECT_EQ(RunTop(p), 0u);
    EXPECT_EQ(Depth(p), 2) << "near the point the holder only holds";
}

TEST_F(SetPlayBhv, AHandlerDeepInHisBackcourtHandsOverToTheBallAdvanceAtOnce)
{
    SimPlayer* p = home[0];
    GiveBall(p);
    Stand(p, 0.0f, -700.0f * Dir(), 0);
    const BhvPathCursor c = OnePoint(0.0f, 400.0f * Dir(), 150.0f, 0.6f);
    Bhv_StartRoute(&p->ent, &c);
    // The runner has put the ball advance on top during its own update, and the code asks for that
    // new top to be run.
    EXPECT_EQ(RunTop(p), kBhvRunAgain);
    EXPECT_EQ(Top(p), &g_BhvBallAdvanceDesc);
    EXPECT_FLOAT_EQ(TopData(p)[2].f, 400.0f * Dir()) << "toward the route's point";

    // Once an advance has crossed the line, the route walks itself.
    Bhv_Clear(&p->ent);
    // With the flag set the runner does not hand over again, although he still stands 700 cm
    // inside his backcourt.
    g_BallAdvanceDone = 1;
    Bhv_StartRoute(&p->ent, &c);
    EXPECT_EQ(RunTop(p), 0u);
    EXPECT_EQ(Top(p), &g_BhvRouteRunDesc);
}

TEST_F(SetPlayBhv, AHandlerWithAFootInHisBackcourtRunsFasterThanTheScript)
{
    SimPlayer* p = home[0];
    GiveBall(p);
    // Rules out the hand-over, so the speed below is the route's own.
    g_BallAdvanceDone = 1;
    // He already faces the point, so turning has no part in the speed.
    Stand(p, 0.0f, -100.0f * Dir(), Dir() > 0 ? 0 : 0x8000);
    // The point is 1000 cm away at first and 800 cm later, both far outside the radius, so the
    // slowing near the point stays out of the result.
    const BhvPathCursor slow = OnePoint(0.0f, 900.0f * Dir(), 150.0f, 0.1f);
    Bhv_StartRoute(&p->ent, &slow);
    RunTop(p);
    EXPECT_GT(Con(p)->desiredSpeed, 0.5f) << "the script's 0.1 + 0.8";
    Bhv_Clear(&p->ent);
    Stand(home[0], 0.0f, 100.0f * Dir(), Dir() > 0 ? 0 : 0x8000);
    Bhv_StartRoute(&p->ent, &slow);
    RunTop(p);
    EXPECT_LE(Con(p)->desiredSpeed, 0.1f + 1e-6f) << "in the frontcourt the script's pace";
}

TEST_F(SetPlayBhv, AfterTheReachBeingDraggedAwayContinuesTheScript)
{
    SimPlayer* p = home[2];
    // 50 cm from the point and inside the 100 cm radius, so the first update marks the point
    // reached with 50 as the closest distance.
    Stand(p, 0.0f, 150.0f, 0);
    const BhvPathCursor c = OnePoint(0.0f, 200.0f, 100.0f, 1.0f);
    Bhv_StartRoute(&p->ent, &c);
    RunTop(p);
    const BhvRouteData* d = reinterpret_cast<const BhvRouteData*>(TopData(p));
    ASSERT_EQ(d->reached, 1);
    Ps()->slots[p->slot].state = kRoleRunning;
    // 70 cm away, exactly 1.4 times the closest 50, which is still tolerated.
    Place(p, 0.0f, 200.0f - 1.4f * 50.0f);
    EXPECT_EQ(RunTop(p), 0u) << "1.4 times the closest distance";
    // 160 cm away, more than three times the closest distance and outside the radius again: the
    // runner gives up and lets the script go on.
    Place(p, 0.0f, 200.0f - 160.0f);
    EXPECT_EQ(RunTop(p), kBhvPop);
    EXPECT_EQ(State(p), kRoleReady);
}

TEST_F(SetPlayBhv, TheHolderRerunsTheRouteWithTheNoPointCountAtZero)
{
    SimPlayer* p = home[2];
    Stand(p, 0.0f, 200.0f, 0);
    const BhvPathCursor c = OnePoint(0.0f, 200.0f, 100.0f, 1.0f);
    Bhv_StartRoute(&p->ent, &c);
    // The runner that ends leaves a count behind in its stack slot.
    reinterpret_cast<BhvRouteData*>(TopData(p))->noPointCount = 5;
    Bhv_Pop(&p->ent);
    ASSERT_EQ(Top(p), &g_BhvRouteHoldDesc);
    // A state other than running, so the kRoleRunning at the end proves that the holder set it.
    Ps()->slots[p->slot].state = kRoleFresh;
    // 130 cm from the point, just past 1.25 times the radius of 100.
    Place(p, 0.0f, 200.0f - 130.0f);
    EXPECT_EQ(RunTop(p), 0u);
    ASSERT_EQ(Top(p), &g_BhvRouteRunDesc) << "pushed out by more than 1.25 radii";
    const BhvRouteData* run = reinterpret_cast<const BhvRouteData*>(TopData(p));
    EXPECT_EQ(run->noPointCount, 0);
    EXPECT_EQ(run->reached, 0);
    EXPECT_TRUE(std::isinf(run->closest));
    // The holder passes its stored cursor on, so the new runner heads for the same point.
    EXPECT_FLOAT_EQ(run->cursor.point[2], 200.0f);
    EXPECT_EQ(State(p), kRoleRunning);
}

// ---------------------------------------------------------------------------
// The ball advance

TEST_F(SetPlayBhv, TheHandOverLineLiesWithinTenFeetPastHalfCourtAndEndsTheAdvance)
{
    SimPlayer* p = home[0];
    GiveBall(p);
    const float target[3] = {0.0f, 0.0f, 600.0f * Dir()};
    // Each start picks a new line, so twenty starts sample the range; 304.8 cm is ten feet.
    for (int i = 0; i < 20; ++i) {
        g_BallAdvanceDone = 0;
        // An advance still on the stack would make the next start return 0.
        Bhv_Clear(&p->ent);
        Stand(p, 0.0f, -600.0f * Dir(), Dir() > 0 ? 0 : 0x8000);
        ASSERT_EQ(Bhv_StartBallAdvance(&p->ent, target), 1);
        EXPECT_GE(g_BallAdvance.handOverLine, 0.0f);
        EXPECT_LT(g_BallAdvance.handOverLine, 304.8f);
    }
    // The line from the last start, measured from half court toward the frontcourt. The checks
    // step 5 cm to either side of it.
    const float line = g_BallAdvance.handOverLine;
    EXPECT_EQ(Bhv_StartBallAdvance(&p->ent, target), 0) << "one at a time";
    Place(p, 0.0f, (line - 5.0f) * Dir());
    EXPECT_EQ(RunTop(p), 0u);
    EXPECT_EQ(g_BallAdvanceDone, 0);
    Place(p, 0.0f, (line + 5.0f) * Dir());
    // The advance has removed itself, and since nothing lay beneath it the stack is empty.
    EXPECT_EQ(RunTop(p), kBhvRunAgain);
    EXPECT_EQ(g_BallAdvanceDone, 1);
    EXPECT_EQ(Depth(p), 0);
    // Back in the backcourt, so the refusal comes from the done flag and not from his position.
    Stand(p, 0.0f, -600.0f * Dir(), 0);
    EXPECT_EQ(Bhv_StartBallAdvance(&p->ent, target), 0) << "not again this possession";
    Bhv_ResetInboundState();
    EXPECT_EQ(Bhv_StartBallAdvance(&p->ent, target), 1) << "until the inbound resets it";
}

TEST_F(SetPlayBhv, ThePaceRampsToItsEndAndIsFlatOutWhenTimeRunsShort)
{
    SimPlayer* p = home[0];
    GiveBall(p);
    Place(p, 0.0f, -600.0f * Dir());
    const float target[3] = {0.0f, 0.0f, 600.0f * Dir()};
    ASSERT_EQ(Bhv_StartBallAdvance(&p->ent, target), 1);
    // Replaces the values chosen at the start, so that the expected paces are exact.
    g_BallAdvance.startSpeed = 0.69f;
    g_BallAdvance.endSpeed = 0.72f;
    g_BallAdvance.rampTime = 5.0f;
    const float t0 = g_BallAdvance.startTime;
    EXPECT_FLOAT_EQ(Bhv_AdvancePace(&p->ent, t0), 0.69f);
    // Half of the 5 s ramp: 0.69 + 0.5 * 0.03 = 0.705. After the ramp the pace stays at its end
    // value.
    EXPECT_NEAR(Bhv_AdvancePace(&p->ent, t0 + 2.5f), 0.705f, 1e-6f);
    EXPECT_FLOAT_EQ(Bhv_AdvancePace(&p->ent, t0 + 9.0f), 0.72f);
    g_GameClock = 8.0f;
    EXPECT_FLOAT_EQ(Bhv_AdvancePace(&p->ent, t0), 1.0f) << "8 s to shoot";
    g_GameClock = 600.0f;
    g_GameSettings.Rule10SecHalfCourt = 1;
    g_TenSecondClock.time = 0.5f;
    EXPECT_FLOAT_EQ(Bhv_AdvancePace(&p->ent, t0), 1.0f) << "the ten seconds run out in the backcourt";
    // The ten-second clock still reads 0.5, but past half court it no longer counts, and the pace
    // is the start of the ramp again.
    Place(p, 0.0f, 100.0f * Dir());
    EXPECT_FLOAT_EQ(Bhv_AdvancePace(&p->ent, t0), 0.69f) << "not in the frontcourt";
}

TEST_F(SetPlayBhv, ACloseDefenderMakesTheAdvanceFlatOut)
{
    SimPlayer* p = home[0];
    GiveBall(p);
    Stand(p, 0.0f, -600.0f * Dir(), Dir() > 0 ? 0 : 0x8000);
    const float target[3] = {0.0f, 0.0f, 600.0f * Dir()};
    ASSERT_EQ(Bhv_StartBallAdvance(&p->ent, target), 1);
    // The defender stands 200 cm in front of the handler, on his way to the frontcourt.
    Place(away[0], 0.0f, -600.0f * Dir() + 200.0f * Dir());
    RunTop(p);
    // Mode 3 brings its own ramp, from 0.8 up to 1.0.
    EXPECT_EQ(g_BallAdvance.paceMode, 3);
    EXPECT_FLOAT_EQ(g_BallAdvance.endSpeed, 1.0f);
    EXPECT_FLOAT_EQ(g_BallAdvance.startSpeed, 0.8f);
}

TEST_F(SetPlayBhv, AnEscortFarBehindSprintsAndCloserNeverRunsPastHalfPace)
{
    SimPlayer* h = home[0];
    SimPlayer* m = home[1];
    GiveBall(h);
    // The escort's spot lies ten feet ahead of the handler and ten feet toward the middle, at x =
    // -4.8 and z = -595.2 in the direction of play. The escort starts about 808 cm from it.
    Place(h, 300.0f, -900.0f * Dir());
    Place(m, -400.0f, -1300.0f * Dir());
    Bhv_StartEscort(&m->ent, &h->ent);
    ASSERT_EQ(Top(m), &g_BhvEscortDesc);
    EXPECT_FLOAT_EQ(TopData(m)[1].f, 300.0f - 304.8f) << "toward the middle";
    EXPECT_FLOAT_EQ(TopData(m)[3].f, (-900.0f + 304.8f) * Dir());
    EXPECT_EQ(RunTop(m), 0u);
    EXPECT_FLOAT_EQ(Con(m)->desiredSpeed, 1.0f) << "609.6 or more away";
    // Now about 105 cm from the spot, well under the 609.6 cm for a sprint.
    Place(m, 0.0f, (-900.0f + 200.0f) * Dir());
    EXPECT_EQ(RunTop(m), 0u);
    EXPECT_LE(Con(m)->desiredSpeed, 0.5f + 1e-6f);
    // The handler in the frontcourt: the escort ends.
    Place(h, 0.0f, 50.0f * Dir());
    RunTop(m);
    EXPECT_EQ(Depth(m), 0);
}

// ---------------------------------------------------------------------------
// The set-play groups the pass decision asks about

TEST_F(SetPlayBhv, TheGroupsTellTheSetPlayBaseAndItsWaitsFromTheRoute)
{
    SimPlayer* p = home[2];
    EXPECT_EQ(Bhv_IsRunningSetGroupA(&p->ent), 0);
    EXPECT_EQ(Bhv_IsRunningSetGroupB(&p->ent), 0);
    EXPECT_EQ(Bhv_IsRunningSetGroupA(nullptr), 0);
    EXPECT_EQ(Bhv_IsRunningSetGroupB(nullptr), 0);

    // Each wait counts on its own, as does the base under every command.
    using Start = void (*)(SimEntity*);
    // Lambdas without captures convert to plain function pointers, which gives starts with
    // different arguments one signature for the loop.
    const Start waits[] = {
        [](SimEntity* e) { Bhv_StartWaitTime(e, 1.0f, 0); },
        [](SimEntity* e) { Bhv_StartWaitShotClock(e, 1.0f); },
        [](SimEntity* e) { Bhv_StartWaitBallAtSlot(e, 1.0f, 1); },
        [](SimEntity* e) { Bhv_StartWaitForBall(e); },
    };
    for (Start start : waits) {
        // Empties the stack, so the result belongs to this wait and not to the one before.
        Bhv_Clear(&p->ent);
        start(&p->ent);
        EXPECT_EQ(Bhv_IsRunningSetGroupA(&p->ent), 1);
        EXPECT_EQ(Bhv_IsRunningSetGroupB(&p->ent), 0);
    }
    Bhv_Clear(&p->ent);
    Bhv_EnsureRunSetPlay(p);
    EXPECT_EQ(Bhv_IsRunningSetGroupA(&p->ent), 1);
    EXPECT_EQ(Bhv_IsRunningSetGroupB(&p->ent), 0);

    // A route puts its holder and runner above the base: both groups.
    const float spot[4] = {0.0f, 0.0f, 600.0f * Dir(), 60.0f};
    Bhv_StartDribbleToSpot(p, spot);
    // The route's runner is on top here, so the group check must also look below the top.
    EXPECT_EQ(Bhv_IsRunningSetGroupA(&p->ent), 1);
    EXPECT_EQ(Bhv_IsRunningSetGroupB(&p->ent), 1);
    Bhv_Clear(&p->ent);
    EXPECT_EQ(Bhv_IsRunningSetGroupA(&p->ent), 0);
    EXPECT_EQ(Bhv_IsRunningSetGroupB(&p->ent), 0);
}

} // namespace
