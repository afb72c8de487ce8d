// The referees: positioning, watching and stepping aside, the call signals,
// the jump-ball toss, the free-throw duty and the inbound signal.
#include <cmath>

#include "Game/behaviours/Inbound.h"
#include "Game/behaviours/Passing.h"
#include "Game/behaviours/RefereeBehaviours.h"
#include "Game/behaviours/SpotBehaviours.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/SimDriver.h"
#include "behaviours/court_fixture.h"

namespace {

// Runs the three referees through their duties by starting a behaviour, moving the clock, ball or
// game state, and stepping the top of the stack. RunTopOf stands in for the frame loop: it calls
// the top entry's update and pops the entry when the result asks for it. A duty can push another
// above itself, as positioning does with the watch and the free throw with its pass, so the tests
// check which descriptor is on top as well as the returned value. The fixtures derived from this
// one add the jump-ball or free-throw state and undo it before the base fixture is torn down.
class Referees_ : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        refs = Referees();
        // The tests index refs[0] to refs[2] directly. The main referee can be any of them, so
        // code that needs him uses main.
        ASSERT_EQ(refs.size(), 3u);
        main = REF_GetMainReferee();
        ASSERT_NE(main, nullptr);
        for (SimReferee* r : refs)
            Bhv_Clear(&r->ent);
        dir = float(Phy_GetTeamDirection(g_OffenseTeam));
        // The coaches stand well away from every referee.
        for (SimCoach* c : Coaches())
            Anim_SetEntityPosition(&c->ent, 3000.0f, 3000.0f);
    }

    static const BehaviorDescriptor* TopOf(const SimEntity& e)
    {
        const AiRecord* ai = e.ai;
        // The top is the last entry in use. A referee without an AI record or with an empty stack
        // gives null, which the tests read as having nothing to do.
        return ai && ai->stackDepth > 0 ? ai->stack[ai->stackDepth - 1].descriptor.Get() : nullptr;
    }
    // Needs at least one entry on the stack; with a depth of 0 the index would be -1.
    static BhvWord* TopDataOf(SimEntity& e) { return e.ai->stack[e.ai->stackDepth - 1].data; }
    static uint32_t RunTopOf(SimEntity& e)
    {
        // The result is kept and returned, so a test can still see kBhvPop after the entry has
        // gone. A data pointer taken before a popping run must not be used after it.
        const uint32_t r = TopOf(e)->update(&e, TopDataOf(e));
        if (r & kBhvPop)
            Bhv_Pop(&e);
        return r;
    }
    static AnimRef AnimOf(const SimEntity& e) { return AnimRef(e.anim->chanA.anim.Get()); }
    static void At(SimReferee* r, float x, float z, int32_t facing = 0)
    {
        Anim_SetEntityPosition(&r->ent, x, z);
        Anim_SetFacing(&r->ent, facing);
    }
    // A referee working the side and end.
    SimReferee* Working(int32_t side, int32_t end)
    {
        // A side of +1 or -1 picks the sideline by the sign of x; an end of 0 is the middle of the
        // court, and +1 or -1 an end by the sign of z.
        Bhv_StartRefereePositioning(&refs[0]->ent, side, end, g_SimBall);
        return refs[0];
    }

    std::vector<SimReferee*> refs;
    SimReferee* main = nullptr;
    float dir = 1.0f;
};

// ---------------------------------------------------------------------------
// Signals

TEST_F(Referees_, SignalTenIsTheMainRefereesAloneAndOthersAreEveryones)
{
    Bhv_StartRefereeSignals(kRefSignalMainOnly);
    for (SimReferee* r : refs) {
        SCOPED_TRACE(r->number);
        if (r == main) {
            EXPECT_EQ(TopOf(r->ent), &g_BhvPlayAnimationDesc);
            EXPECT_EQ(r->ent.move->playlistMode, kRefSignalMainOnly);
            EXPECT_EQ(AnimOf(r->ent), Anim_Ref(2067));
        } else {
            EXPECT_EQ(TopOf(r->ent), nullptr);
        }
    }
    EXPECT_EQ(Bhv_IsLeadRefereeSignalling(), 1);
    EXPECT_EQ(Bhv_IsAnyRefereeSignalling(), 1);

    // The stacks are emptied between signals so that what is on top afterwards can only come from
    // the second one.
    for (SimReferee* r : refs)
        Bhv_Clear(&r->ent);
    Bhv_StartRefereeSignals(12);   // charging: four animations
    for (SimReferee* r : refs) {
        SCOPED_TRACE(r->number);
        ASSERT_EQ(TopOf(r->ent), &g_BhvPlayAnimationDesc);
        EXPECT_EQ(r->ent.move->playlistMode, 12);
        // Which of the four animations is played is left open. The index stored on the referee
        // must be in range and must match the animation on his channel.
        const int32_t k = r->ent.move->playlistIndex;
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 4);
        EXPECT_EQ(AnimOf(r->ent), Anim_Ref(Bhv_GetRefereeSignalAnim(12, k)));
    }
    // The main referee plays signal 12 as well, yet this answer is 0: a signal that all three
    // share does not count as the lead's own.
    EXPECT_EQ(Bhv_IsLeadRefereeSignalling(), 0);
}

TEST_F(Referees_, TheBasketMadeSignalAndUnknownSignalsDoNotCountAsSignalling)
{
    // 0 and kRefSignalCount lie just outside the usable numbers, and -1 and 99 farther out. None
    // of them may push an entry.
    for (int32_t s : {0, -1, kRefSignalCount, 99}) {
        SCOPED_TRACE(s);
        Bhv_StartRefereeSignals(s);
        for (SimReferee* r : refs)
            EXPECT_EQ(TopOf(r->ent), nullptr);
    }
    EXPECT_EQ(Bhv_IsAnyRefereeSignalling(), 0);
    Bhv_StartRefereeSignals(kRefSignalBasketMade);
    EXPECT_EQ(TopOf(refs[0]->ent), &g_BhvPlayAnimationDesc);
    EXPECT_EQ(Bhv_IsAnyRefereeSignalling(), 0);
}

TEST_F(Referees_, TheBasketSideRefereeShowsTheSecondAnimationAndThoseBehindABaselineTurn)
{
    At(refs[0], 850.0f, 1500.0f);    // behind the +z baseline
    At(refs[1], -850.0f, -200.0f);
    At(refs[2], 850.0f, -1500.0f);   // behind the -z baseline
    // The second argument is compared with the sign of each referee's z. With +1 only refs[0] gets
    // the second animation; with -1 it is refs[1] and refs[2], so -200 counts as the -z side
    // although he is nowhere near the baseline.
    Bhv_StartBasketSideSignals(6, +1);   // backcourt: 699, 700
    EXPECT_EQ(AnimOf(refs[0]->ent), Anim_Ref(700));
    EXPECT_EQ(refs[0]->ent.move->playlistIndex, 1);
    EXPECT_EQ(AnimOf(refs[1]->ent), Anim_Ref(699));
    EXPECT_EQ(AnimOf(refs[2]->ent), Anim_Ref(699));
    // Facings are 16-bit, with 16384 a quarter turn toward +x, so -16384 reads back as 49152. Both
    // men stand at x = 850 and still turn opposite ways: the end decides, not the sideline.
    EXPECT_EQ(Anim_GetFacing(&refs[0]->ent), uint16_t(-16384));
    EXPECT_EQ(Anim_GetFacing(&refs[2]->ent), 16384);

    for (SimReferee* r : refs)
        Bhv_Clear(&r->ent);
    Bhv_StartBasketSideSignals(6, -1);
    EXPECT_EQ(AnimOf(refs[0]->ent), Anim_Ref(699));
    EXPECT_EQ(AnimOf(refs[1]->ent), Anim_Ref(700));
    EXPECT_EQ(AnimOf(refs[2]->ent), Anim_Ref(700));
}

// ---------------------------------------------------------------------------
// The jump ball

class JumpBall : public Referees_ {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because it finds the main referee who is given the
        // ball below.
        Referees_::SetUp();
        g_SimGameState = kGameStateJumpBall;
        g_SimUpdateMode = kSimModeNormal;
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateDead);
        Sim_GiveBall(g_SimBall, &main->ent);
        // No player counts as a jumper until a test says so, which leaves the toss time unset at
        // the start.
        for (SimPlayer* p : Players())
            Ready(p, false);
    }
    void TearDown() override
    {
        g_SimUpdateMode = kSimModeNormal;
        Referees_::TearDown();
    }
    static void Ready(SimPlayer* p, bool on)
    {
        uint64_t& f = p->ent.move->stateFlags;
        f = on ? f | kStateJumpBallJumper : f & ~kStateJumpBallJumper;
    }
};

TEST_F(JumpBall, TheTosserTakesHisSpotAndASideRefereeInHisWayMovesOut)
{
    // These two lines pick the two referees who are not main, whichever he is: with main at
    // refs[1] they give refs[0] and refs[2], and with main at refs[2] they give refs[0] and
    // refs[1].
    SimReferee* other = refs[0] == main ? refs[1] : refs[0];
    SimReferee* third = refs[2] == main ? refs[1] : refs[2];
    Bhv_StartRefereePositioning(&other->ent, +1, -1, g_SimBall);
    Bhv_StartRefereePositioning(&third->ent, +1, +1, g_SimBall);
    At(other, 100.0f, 50.0f);
    At(third, 600.0f, -50.0f);
    Bhv_StartRefereeJumpBall(main);
    EXPECT_EQ(TopOf(main->ent), &g_BhvRefereeJumpBallDesc);
    EXPECT_NEAR(PosOf(main->ent)[0], -133.716f, 1e-3f);
    EXPECT_NEAR(PosOf(main->ent)[2], 30.48f, 1e-3f);
    EXPECT_EQ(int32_t(Anim_GetFacing(&main->ent)), ZkMath_ATan2Angle(133.716f, -30.48f) & 0xFFFF);
    // He stood at x = 100, in the way, and is moved out to 475.88 with his z kept. The third is
    // already farther out at 600 and must not be pulled in.
    EXPECT_NEAR(PosOf(other->ent)[0], 475.88f, 1e-3f);
    EXPECT_NEAR(PosOf(other->ent)[2], 50.0f, 1e-3f);
    EXPECT_NEAR(PosOf(third->ent)[0], 600.0f, 1e-3f);
    // Started again while it runs: nothing more is pushed.
    const int32_t depth = main->ent.ai->stackDepth;
    Bhv_StartRefereeJumpBall(main);
    EXPECT_EQ(main->ent.ai->stackDepth, depth);
}

TEST_F(JumpBall, TheTossComesOneToThreeSecondsAfterBothJumpersAreReady)
{
    Bhv_StartRefereeJumpBall(main);
    // Word 3 holds the time of the toss, and 0 means none has been drawn. The pointer stays good
    // through this test because the duty is never popped in it.
    BhvWord* d = TopDataOf(main->ent);
    // One jumper ready: no toss time.
    Ready(home[0], true);
    EXPECT_EQ(RunTopOf(main->ent), 0u);
    EXPECT_EQ(d[3].f, 0.0f);
    // Both ready, but the simulation runs in another mode.
    Ready(away[0], true);
    // Both jumpers are ready now, so only the update mode can keep the time from being drawn.
    g_SimUpdateMode = kSimModeNoStep;
    EXPECT_EQ(RunTopOf(main->ent), 0u);
    EXPECT_EQ(d[3].f, 0.0f);
    g_SimUpdateMode = kSimModeNormal;

    const float start = g_SimTime;
    EXPECT_EQ(RunTopOf(main->ent), 0u);
    EXPECT_GE(d[3].f, start + 1.0f);
    EXPECT_LE(d[3].f, start + 3.0f);
    EXPECT_NE(main->ent.control->requestedState, 91);

    // Before the time nothing is asked; once it has passed, the toss.
    const float toss = d[3].f;
    // Stops 0.05 s before the drawn time; the later step of 0.1 s ends 0.05 s after it. The time
    // must also be unchanged in between, since drawing it again on each update would keep putting
    // the toss off.
    Anim_TimerAdvanceRoot(toss - g_SimTime - 0.05f);
    RunTopOf(main->ent);
    EXPECT_NE(main->ent.control->requestedState, 91);
    EXPECT_EQ(d[3].f, toss);
    Anim_TimerAdvanceRoot(0.1f);
    RunTopOf(main->ent);
    EXPECT_EQ(main->ent.control->requestedState, 91);
    EXPECT_EQ(main->ent.control->desiredSpeed, 0.0f);
}

TEST_F(JumpBall, TheDutyEndsWithTheTossOrOutsideTheJumpBall)
{
    Bhv_StartRefereeJumpBall(main);
    Sim_DetachBall(g_SimBall, kBallStateToss);
    EXPECT_EQ(RunTopOf(main->ent), kBhvPop);
    Bhv_StartRefereeJumpBall(main);
    // The ball is taken out of the toss state, so this second ending can only come from the game
    // state.
    g_SimBall->state = kBallStateDead;
    g_SimGameState = kGameStateLive;
    EXPECT_EQ(RunTopOf(main->ent), kBhvPop);
}

// ---------------------------------------------------------------------------
// Positioning

TEST_F(Referees_, APositionedRefereeHoldingTheBallDropsItAtOnce)
{
    SimReferee* r = Working(+1, 0);
    At(r, 850.0f, 0.0f);
    if (g_SimBall->holder)
        Sim_DetachBall(g_SimBall, kBallStateDead);
    Sim_GiveBall(g_SimBall, &r->ent);
    r->ent.ai->flags |= kAiFlagLooseBallCatch;
    RunTopOf(r->ent);
    EXPECT_EQ(g_SimBall->holder, nullptr);
    EXPECT_EQ(g_SimBall->state, kBallStateDead);
    EXPECT_EQ(r->ent.ai->flags & kAiFlagLooseBallCatch, 0u);
}

TEST_F(Referees_, TheMiddleRefereeFollowsThePlayAlongHisSidelineAtTheEasedPace)
{
    // Ball at z = 300; the referee stands outside the -x sideline.
    const struct {
        float z;
        float speed;
    } cases[] = {{300.0f - 400.0f, 1.0f}, {300.0f - 100.0f, 0.2f + 0.004374453f * 100.0f}};
    SimReferee* r = Working(-1, 0);
    BallAt(0.0f, 300.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        At(r, -822.96f, c.z);
        EXPECT_EQ(RunTopOf(r->ent), 0u);
        // The pace is 0.2 plus 0.004374453 for each unit still to go, up to 1. At 100 away that is
        // about 0.637; full pace is reached near 182.88, so at 400 it is capped.
        EXPECT_NEAR(r->ent.control->desiredSpeed, c.speed, 1e-4f);
        EXPECT_EQ(r->ent.control->desiredHeading, 0u);   // toward +z
        EXPECT_EQ(TopOf(r->ent), &g_BhvRefereePositionDesc);
    }
    // In an inbound he waits where he is.
    g_SimGameState = kGameStateInbound;
    // He is again 400 short of the ball, where he ran at full pace before, so standing still is
    // due to the inbound.
    At(r, -822.96f, -100.0f);
    RunTopOf(r->ent);
    EXPECT_EQ(r->ent.control->desiredSpeed, 0.0f);
}

TEST_F(Referees_, OnHisSpotHeStartsToWatchAndTurnsOnlyWhenTheBallIsThirtyDegreesOff)
{
    SimReferee* r = Working(-1, 0);
    BallAt(0.0f, 0.0f);
    At(r, -822.96f, 0.0f, 0x4000);   // facing +x, at the ball
    RunTopOf(r->ent);
    // Arriving pushes the watch above the positioning entry, which stays below and is on top again
    // once the watch pops.
    ASSERT_EQ(TopOf(r->ent), &g_BhvRefereeWatchDesc);
    EXPECT_EQ(RunTopOf(r->ent), 0u);
    EXPECT_EQ(r->ent.control->desiredSpeed, 0.0f);

    BallAt(0.0f, 600.0f);   // about 36 degrees to his left, 600 cm along
    // Far along the court: the watch ends.
    EXPECT_EQ(RunTopOf(r->ent), kBhvPop);

    Bhv_PushRefereeWatch(&r->ent, -1, 0, g_SimBall);
    BallAt(0.0f, 170.0f);   // 11.7 degrees off, within the drift
    RunTopOf(r->ent);
    EXPECT_EQ(r->ent.control->desiredSpeed, 0.0f);
    // The ball lies about 78 degrees from +z and he now faces about 123, so he is some 45 degrees
    // off and has to turn.
    Anim_SetFacing(&r->ent, 0x4000 + 6000);
    RunTopOf(r->ent);
    EXPECT_EQ(r->ent.control->desiredSpeed, 1.0f);
    EXPECT_NE(r->ent.control->inputFlags & kConInputTurnInPlace, 0u);
}

TEST_F(Referees_, TheSideStepIsPushedOnlyOnHisOwnHalfAndWithAClampedRadius)
{
    SimReferee* r = refs[0];
    // Everyone is gathered at the centre so that no player stands in the corner and the refusal
    // below comes from the referee's own half alone.
    for (SimPlayer* p : Players())
        Place(p, 0.0f, 0.0f);
    At(r, 822.96f, -300.0f);
    EXPECT_EQ(Bhv_TryRefereeSideStep(&r->ent, +1, +1, g_SimBall), 0);
    EXPECT_EQ(TopOf(r->ent), nullptr);

    At(r, 822.96f, 1300.0f);
    ASSERT_EQ(Bhv_TryRefereeSideStep(&r->ent, +1, +1, g_SimBall), 1);
    ASSERT_EQ(TopOf(r->ent), &g_BhvRefereeSideStepDesc);
    // The radius grows with his distance from the baseline: 132.56 * 541.79 / 487.611 is about
    // 147.3. From z = 500 the same sum gives about 1036, which is cut to 254.
    EXPECT_NEAR(TopDataOf(r->ent)[2].f, (1432.56f - 1300.0f) * 541.79f / 487.611f, 1e-2f);
    Bhv_Clear(&r->ent);

    At(r, 822.96f, 500.0f);
    ASSERT_EQ(Bhv_TryRefereeSideStep(&r->ent, +1, +1, g_SimBall), 1);
    EXPECT_FLOAT_EQ(TopDataOf(r->ent)[2].f, 254.0f);
    Bhv_Clear(&r->ent);

    // A player in the corner keeps him where he is.
    At(r, 822.96f, 1300.0f);
    Place(home[1], 700.0f, 1400.0f);
    EXPECT_EQ(Bhv_TryRefereeSideStep(&r->ent, +1, +1, g_SimBall), 0);
}

TEST_F(Referees_, TheSideStepRunsBehindTheBaselineAndEndsThere)
{
    SimReferee* r = refs[0];
    for (SimPlayer* p : Players())
        Place(p, 0.0f, 0.0f);
    BallAt(0.0f, 1000.0f);
    At(r, 822.96f, 1300.0f);
    ASSERT_EQ(Bhv_TryRefereeSideStep(&r->ent, +1, +1, g_SimBall), 1);
    const float rho = TopDataOf(r->ent)[2].f;
    EXPECT_EQ(RunTopOf(r->ent), 0u);
    EXPECT_EQ(r->ent.control->desiredSpeed, 1.0f);
    const float x = 762.0f - rho, z = 1432.56f * 1.1f;
    // The target is about (614.7, 1575.8), to the left of his way toward +z, so the angle is
    // negative (about -37 degrees) and is masked to 16 bits to match the stored heading.
    EXPECT_EQ(int32_t(r->ent.control->desiredHeading), ZkMath_ATan2Angle(x - 822.96f, z - 1300.0f) & 0xFFFF);
    // Being 50 short of the target already counts as arrived.
    At(r, x + 50.0f, z);
    EXPECT_EQ(RunTopOf(r->ent), kBhvPop);
}

// ---------------------------------------------------------------------------
// Free throws

class FreeThrowDuty : public Referees_ {
protected:
    void SetUp() override
    {
        Referees_::SetUp();
        g_SimGameState = kGameStateFreeThrows;
        g_FreeThrowShooter = home[2];
        g_FreeThrowsLeft = 2;
        r = refs[1];
    }
    void TearDown() override
    {
        // The shooter and the count are globals, so they are cleared here rather than left for the
        // next test.
        g_FreeThrowShooter = nullptr;
        g_FreeThrowsLeft = 0;
        Referees_::TearDown();
    }
    SimReferee* r = nullptr;
};

TEST_F(FreeThrowDuty, TheRefereeTakesTheBallToHisSpotBesideTheAttackedBaseline)
{
    Bhv_StartRefereeFreeThrow(&r->ent);
    EXPECT_EQ(TopOf(r->ent), &g_BhvRefereeFreeThrowDesc);
    EXPECT_FLOAT_EQ(PosOf(r->ent)[0], 243.84f);
    // Starting the duty puts him on the spot with the ball at once; no update has run yet.
    EXPECT_FLOAT_EQ(PosOf(r->ent)[2], dir * 1432.56f);
    EXPECT_EQ(g_SimBall->holder, &r->ent);
    EXPECT_EQ(g_BhvFreeThrowsAdministered, 2);
    // Started again each frame: the running duty stays as it is.
    g_FreeThrowsLeft = 1;
    const int32_t depth = r->ent.ai->stackDepth;
    Bhv_StartRefereeFreeThrow(&r->ent);
    EXPECT_EQ(r->ent.ai->stackDepth, depth);
    // The count was taken when the duty was pushed. Starting it again with one throw left neither
    // pushes an entry nor reads the count anew.
    EXPECT_EQ(g_BhvFreeThrowsAdministered, 2);
}

TEST_F(FreeThrowDuty, HeDecidesTheHandOverThenPassesToTheShooter)
{
    Bhv_StartRefereeFreeThrow(&r->ent);
    EXPECT_EQ(RunTopOf(r->ent), 0u);
    // The hand-over takes two updates. The first only raises this mark; the second lowers it and
    // pushes the pass request with the shooter as its target.
    EXPECT_EQ(g_BhvFreeThrowHandOver, 1);
    EXPECT_EQ(TopOf(r->ent), &g_BhvRefereeFreeThrowDesc);
    EXPECT_EQ(RunTopOf(r->ent), 0u);
    EXPECT_EQ(g_BhvFreeThrowHandOver, 0);
    ASSERT_EQ(TopOf(r->ent), &g_BhvPassRequestDesc);
    EXPECT_EQ(Bhv_GetPassRequester(&r->ent), &home[2]->ent);
}

TEST_F(FreeThrowDuty, AHandOverPassThatCannotStartEndsWithTheBallInTheShootersHands)
{
    Bhv_StartRefereeFreeThrow(&r->ent);
    RunTopOf(r->ent);
    RunTopOf(r->ent);
    ASSERT_EQ(TopOf(r->ent), &g_BhvPassRequestDesc);
    // The rule code starts the duty every frame; within two seconds the
    // pass is left to go.
    Anim_TimerAdvanceRoot(1.9f);
    Bhv_StartRefereeFreeThrow(&r->ent);
    EXPECT_EQ(g_SimBall->holder, &r->ent);
    EXPECT_EQ(TopOf(r->ent), &g_BhvPassRequestDesc);
    Anim_TimerAdvanceRoot(0.2f);
    // 2.1 seconds have passed in all, so this start gives up on the pass: it removes the request
    // and puts the ball straight into the shooter's hands.
    Bhv_StartRefereeFreeThrow(&r->ent);
    EXPECT_EQ(g_SimBall->holder, &home[2]->ent);
    EXPECT_EQ(TopOf(r->ent), &g_BhvRefereeFreeThrowDesc);
}

TEST_F(FreeThrowDuty, OnHisSpotHeTurnsOnlyWhenMoreThanThirtyDegreesOff)
{
    Bhv_StartRefereeFreeThrow(&r->ent);
    // The ball is away: he only keeps his spot.
    Sim_DetachBall(g_SimBall, kBallStateShot);
    // This gives 0x8000 for dir = 1 and 0 for dir = -1, so from beside the baseline he looks back
    // up the court. The offsets of 5000 and 6000 are about 27.5 and 33 degrees, one on each side
    // of the limit.
    const int32_t heading = int32_t(-(dir * 16384.0f) - 16384.0f);
    Anim_SetFacing(&r->ent, heading + 5000);
    // A speed other than 0 is set first, so the 0 below shows that the update wrote it.
    r->ent.control->desiredSpeed = 0.5f;
    RunTopOf(r->ent);
    EXPECT_EQ(r->ent.control->desiredSpeed, 0.0f);
    Anim_SetFacing(&r->ent, heading + 6000);
    RunTopOf(r->ent);
    EXPECT_EQ(r->ent.control->desiredSpeed, 1.0f);
    EXPECT_EQ(r->ent.control->desiredHeading, uint32_t(heading) & 0xFFFFu);
}

TEST_F(FreeThrowDuty, TheDutyEndsWithTheFreeThrowsAndPutsTheArrowAway)
{
    Bhv_StartRefereeFreeThrow(&r->ent);
    g_SimGameState = kGameStateLive;
    EXPECT_EQ(RunTopOf(r->ent), kBhvPop);
    EXPECT_EQ(r->ent.ai->flags & kAiFlagLooseBallCatch, 0u);
    EXPECT_EQ(TopOf(r->ent), nullptr);
}

// ---------------------------------------------------------------------------
// The inbound signal

TEST_F(Referees_, TheInboundSignalWhistlesAfterOneAndThreeQuarterSeconds)
{
    SimReferee* r = refs[2];
    Bhv_StartRefereeInboundSignal(r);
    EXPECT_EQ(Bhv_GetInboundSignalReferee(), r);
    EXPECT_FLOAT_EQ(Bhv_GetInboundSignalTime(), g_SimTime + 1.75f);
    ASSERT_EQ(TopOf(r->ent), &g_BhvRefereeInboundSignalDesc);
    if (g_SimBall->holder)
        Sim_DetachBall(g_SimBall, kBallStateDead);
    Sim_GiveBall(g_SimBall, &r->ent);
    EXPECT_EQ(RunTopOf(r->ent), 0u);
    EXPECT_EQ(TopOf(r->ent), &g_BhvRefereeInboundSignalDesc);
    // 1.8 seconds is just past the 1.75 set at the start. The signal then pushes the return of the
    // ball above itself and reports 0, so its own entry stays below.
    Anim_TimerAdvanceRoot(1.8f);
    EXPECT_EQ(RunTopOf(r->ent), 0u);
    EXPECT_EQ(TopOf(r->ent), &g_BhvReturnBallDesc);
    Bhv_ClearInboundSignalTime();
    EXPECT_EQ(Bhv_GetInboundSignalTime(), 0.0f);
}

} // namespace
