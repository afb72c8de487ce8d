// Passing and pass reception on the behaviour stacks.
#include <gtest/gtest.h>

#include "Game/behaviours/Behaviours.h"
#include "Game/sim/Court.h"
#include "Game/sim/GameEvents.h"
#include "Game/teamai/Heuristics.h"
#include "support/pass_clips.h"
#include "teamai/court_fixture.h"

namespace {

// Headings count 0x10000 units to the full turn, so this is 90 degrees and a further 182 units add
// about one degree.
constexpr int32_t kQuarter = 0x4000;

// Sets up live play with the passer holding the ball and one team-mate as receiver, both with
// empty behaviour stacks. Most tests start a behaviour directly, run the stack by hand and read
// what it wrote into the control record. The last test steps whole frames instead, which is why
// the fixture also loads real pass and catch clips.
class Passing : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        g_SimGameState = kGameStateLive;
        // The tests compare stackDepth with exact counts and look at stack[0], so a behaviour left
        // over from the base set-up would upset them.
        for (SimPlayer* p : Players())
            Bhv_Clear(&p->ent);
        passer = home[0];
        receiver = home[1];
        Out(passer, 900.0f);
        Out(receiver, 500.0f, 100.0f);
        // Bhv_StartPassTo refuses anybody but the holder, so nearly every test depends on this.
        GiveBall(passer);
    }

    // Turns the passer by off from the line to the receiver: 0 faces him squarely, kQuarter puts
    // him side-on.
    void FacePasserOff(int32_t off)
    {
        Anim_SetFacing(&passer->ent, Sim_GetAngleToEntity(&passer->ent, &receiver->ent) + off);
    }

    static ControlRecord* Con(SimPlayer* p) { return p->ent.control; }

    // A plan of the mode for the receiver: the ball arrives in `seconds`.
    PassCatchPlan Plan(int32_t mode, float seconds, const float* at = nullptr)
    {
        // Value-initialised, so fields not set below, such as the height of the catch point, are
        // zero.
        PassCatchPlan plan{};
        plan.mode = mode;
        // Without an explicit point the ball comes to where the receiver already stands, and he
        // has no ground to cover.
        const float* p = at ? at : receiver->ent.body->position;
        plan.catchPoint[0] = p[0];
        plan.catchPoint[2] = p[2];
        plan.target[0] = p[0];
        plan.target[1] = 100.0f;
        plan.target[2] = p[2];
        plan.catchHeading = 0x2000;
        // Times are absolute on the simulation clock, so a plan has to be built at the moment it
        // is used. The catch move starts 0.3 s before the catch: for seconds = 1.0 that is 0.7 s
        // from now, for 0.1 it is already 0.2 s in the past.
        plan.catchTime = g_SimTime + seconds;
        plan.catchMoveStart = plan.catchTime - 0.3f;
        return plan;
    }

    // The pass move really throws and the receiver really catches.
    void BindClips() override
    {
        kanim_test::CreateMainHeap();
        std::string error;
        ASSERT_TRUE(pass_clips::Load(&w, &set, &error)) << error;
    }

    SimPlayer* passer = nullptr;
    SimPlayer* receiver = nullptr;
    // Members rather than locals of BindClips, so that the loaded clips last as long as the test.
    KAnimWriter w;
    kanim_test::Set set;
};

TEST_F(Passing, StartRefusesWhatCannotBePassed)
{
    EXPECT_EQ(Bhv_StartPassTo(&passer->ent, &passer->ent), 0);
    EXPECT_EQ(Bhv_StartPassTo(&receiver->ent, &passer->ent), 0);   // not the holder
    EXPECT_EQ(Bhv_StartPassTo(&passer->ent, nullptr), 0);
    // The lock is taken off again below, so that the successful start differs from this refusal
    // only by it.
    Mvs_SetLocked(receiver->ent.move, 1);
    EXPECT_EQ(Bhv_StartPassTo(&passer->ent, &receiver->ent), 0);
    Mvs_SetLocked(receiver->ent.move, 0);
    // None of the refusals above may leave an entry behind.
    EXPECT_EQ(passer->ent.ai->stackDepth, 0);
    EXPECT_EQ(Bhv_StartPassTo(&passer->ent, &receiver->ent), 1);
    EXPECT_TRUE(Bhv_IsPassing(passer->ent.ai));
    // Another team-mate is the target here, so the refusal comes from the pass under way and not
    // from asking for the same receiver twice.
    EXPECT_EQ(Bhv_StartPassTo(&passer->ent, &home[2]->ent), 0);   // already passing
    EXPECT_EQ(passer->ent.ai->stackDepth, 1);
    // passIdle is 0 while the pass behaviour runs and returns to 1 when it ends.
    EXPECT_EQ(passer->ent.move->passIdle, 0);
}

TEST_F(Passing, FrontcourtToBackcourtIsRefusedInLivePlayOnly)
{
    // The passer attacks towards dir, so a z of the opposite sign is on the far side of the centre
    // line.
    Place(receiver, 0.0f, -dir * 200.0f);
    EXPECT_EQ(Bhv_StartPassTo(&passer->ent, &receiver->ent), 0);
    // Nobody moves between the two calls; the game state alone turns the refusal into a start.
    g_SimGameState = kGameStateInbound;
    EXPECT_EQ(Bhv_StartPassTo(&passer->ent, &receiver->ent), 1);
}

TEST_F(Passing, StartClearsTheTeamsBestOptionReports)
{
    // Any value other than zero would do. It is given to the whole team because the start has to
    // clear every team-mate's report, not just those of the two players involved.
    for (SimPlayer* p : home)
        p->heuristics->values[kHurSlotBestOption] = 0.8f;
    ASSERT_EQ(Bhv_StartPassTo(&passer->ent, &receiver->ent), 1);
    for (SimPlayer* p : home)
        EXPECT_EQ(p->heuristics->values[kHurSlotBestOption], 0.0f);
}

TEST_F(Passing, PasserFacingTheReceiverRequestsThePassOfHisSlot)
{
    // Exactly a quarter turn still counts as facing the receiver; the next test goes one degree
    // beyond it.
    FacePasserOff(kQuarter);
    ASSERT_EQ(Bhv_StartPassTo(&passer->ent, &receiver->ent), 1);
    // Both flags are set beforehand so that the check below can tell that the update clears them.
    Con(passer)->inputFlags |= kConInputTurnInPlace | kConInputFaceToward;
    Bhv_RunStack(&passer->ent);
    // The requested state carries the target: a receiver in slot 1 gives 18, one in slot 3 gives
    // 20.
    EXPECT_EQ(Con(passer)->requestedState, 17 + receiver->slot);
    EXPECT_EQ(Con(passer)->desiredSpeed, 0.0f);
    EXPECT_EQ(Con(passer)->inputFlags & (kConInputTurnInPlace | kConInputFaceToward), 0u);
}

TEST_F(Passing, PasserFacingAwayTurnsFirst)
{
    FacePasserOff(kQuarter + 182);   // 91 degrees
    ASSERT_EQ(Bhv_StartPassTo(&passer->ent, &receiver->ent), 1);
    Bhv_RunStack(&passer->ent);
    // No pass is requested while he is still turning; the behaviour only steers him towards the
    // receiver.
    EXPECT_EQ(Con(passer)->requestedState, kReqNone);
    EXPECT_EQ(Con(passer)->desiredHeading, Sim_GetAngleToEntity(&passer->ent, &receiver->ent));
    EXPECT_EQ(Con(passer)->desiredSpeed, 1.0f);
    EXPECT_TRUE(Con(passer)->inputFlags & kConInputTurnInPlace);
}

TEST_F(Passing, DefenderContactHoldsThePassBack)
{
    // Squarely facing the receiver, he has no turn to make, so only the contact can hold the pass
    // back.
    FacePasserOff(0);
    passer->ent.move->bumpWord = 1;
    passer->ent.move->bumpValue = 1.0f;
    ASSERT_EQ(Bhv_StartPassTo(&passer->ent, &receiver->ent), 1);
    Bhv_RunStack(&passer->ent);
    EXPECT_EQ(Con(passer)->requestedState, kReqNone);
    // The same stack entry runs again with the contact just under 1.0. The pass was put off and
    // not dropped, so no second start is needed.
    passer->ent.move->bumpValue = 0.9f;
    Bhv_RunStack(&passer->ent);
    EXPECT_EQ(Con(passer)->requestedState, 17 + receiver->slot);
}

TEST_F(Passing, PassBehaviourEndsOnceSomebodyElseHasTheBall)
{
    ASSERT_EQ(Bhv_StartPassTo(&passer->ent, &receiver->ent), 1);
    // In flight it stays.
    Sim_DetachBall(g_SimBall, kBallStatePass);
    Bhv_RunStack(&passer->ent);
    EXPECT_TRUE(Bhv_IsPassing(passer->ent.ai));
    // The behaviour outlasts a ball that nobody holds; it takes a new holder to end it.
    Sim_AttachBall(g_SimBall, receiver);
    Bhv_RunStack(&passer->ent);
    EXPECT_FALSE(Bhv_IsPassing(passer->ent.ai));
    EXPECT_EQ(passer->ent.move->passIdle, 1);
}

TEST_F(Passing, ReceiverOfAStaticPlanOnlyTurnsToTheCatchHeading)
{
    PassCatchPlan plan = Plan(kPassCatchToReceiver, 1.0f);
    Bhv_StartReceivePass(&receiver->ent, &plan);
    ASSERT_TRUE(Bhv_IsReceivingPass(receiver->ent.ai));
    // The stack has not been run yet: the heading and the flags checked here are set by the start
    // itself.
    EXPECT_EQ(Con(receiver)->desiredHeading, 0x2000);
    EXPECT_TRUE(Con(receiver)->inputFlags & kConInputTurnInPlace);
    EXPECT_EQ(receiver->ent.ai->pendingCatchTime, plan.catchTime);
    EXPECT_TRUE(Con(receiver)->controlFlags & 0x10u);
    EXPECT_TRUE(receiver->ent.move->stateFlags & (1ull << 23));
    EXPECT_TRUE(receiver->ent.ai->flags & kAiFlagRunNextFrame);
    float hands[3];
    EXPECT_EQ(Bhv_GetPassCatchPoint(&receiver->ent, hands), 1);
    EXPECT_EQ(hands[0], plan.catchPoint[0]);
}

TEST_F(Passing, ReceiverLedIntoSpaceRunsToTheApproachPoint)
{
    const float* r = receiver->ent.body->position;
    const float ahead[3] = {r[0], 0.0f, r[2] + dir * 300.0f};
    PassCatchPlan plan = Plan(kPassCatchIntoSpace, 1.0f, ahead);
    // Heading 0 points along +z and 0x8000 along -z, so the catch heading follows the attacking
    // direction.
    plan.catchHeading = dir > 0.0f ? 0 : 0x8000;
    Bhv_StartReceivePass(&receiver->ent, &plan);
    // The approach point lies 60.96 cm on along the catch heading.
    const float approach[3] = {ahead[0], 0.0f, ahead[2] + dir * 60.96f};
    // With dir = 1 the catch point is 300 cm ahead of him and the approach point 360.96 cm. He
    // runs through the catch point instead of stopping on it.
    EXPECT_EQ(Con(receiver)->desiredHeading, Sim_GetAngleToPoint(&receiver->ent, approach));
    EXPECT_EQ(Con(receiver)->desiredSpeed, 1.0f);
    EXPECT_FALSE(Con(receiver)->inputFlags & kConInputTurnInPlace);
}

TEST_F(Passing, SecondPlanForABusyReceiverIsIgnored)
{
    PassCatchPlan first = Plan(kPassCatchToReceiver, 1.0f);
    Bhv_StartReceivePass(&receiver->ent, &first);
    // The later catch time would show up in pendingCatchTime if this plan replaced the first.
    PassCatchPlan second = Plan(kPassCatchToReceiver, 3.0f);
    Bhv_StartReceivePass(&receiver->ent, &second);
    EXPECT_EQ(receiver->ent.ai->stackDepth, 1);
    EXPECT_EQ(receiver->ent.ai->pendingCatchTime, first.catchTime);
    // The return value tells whether the player has a reception to delay: 1 for the receiver, 0
    // for a team-mate who awaits nothing.
    EXPECT_EQ(Bhv_DelayPassCatch(&receiver->ent, 0.5f), 1);
    EXPECT_EQ(Bhv_DelayPassCatch(&home[3]->ent, 0.5f), 0);
    ASSERT_NE(Bhv_FindPassReceiverEntry(receiver->ent.ai), nullptr);
    // The result points into the player's own stack and is not a copy.
    EXPECT_EQ(Bhv_FindPassReceiverEntry(receiver->ent.ai), &receiver->ent.ai->stack[0]);
}

TEST_F(Passing, UncaughtPassTurnsLooseWhenItsCatchTimeHasGone)
{
    Sim_DetachBall(g_SimBall, kBallStatePass);
    PassCatchPlan plan = Plan(kPassCatchToReceiver, 0.1f);
    Bhv_StartReceivePass(&receiver->ent, &plan);
    EXPECT_TRUE(Bhv_IsOffenseAwaitingPass());
    EXPECT_TRUE(Bhv_IsAnyoneAwaitingPass());
    // 0.02 s of the 0.1 s have gone, so he must still be waiting.
    Anim_TimerAdvanceRoot(0.02f);
    Bhv_RunStack(&receiver->ent);
    EXPECT_TRUE(Bhv_IsReceivingPass(receiver->ent.ai));
    // Ten more steps bring the total to 0.02 + 10 * 0.03 = 0.32 s, well past the catch time.
    for (int i = 0; i < 10; ++i) {
        Anim_TimerAdvanceRoot(0.03f);
        Bhv_RunStack(&receiver->ent);
    }
    EXPECT_FALSE(Bhv_IsReceivingPass(receiver->ent.ai));
    EXPECT_EQ(g_SimBall->state, kBallStateLoose);
    EXPECT_FALSE(Con(receiver)->controlFlags & 0x10u);
}

TEST_F(Passing, CaughtBallEndsTheReception)
{
    Sim_DetachBall(g_SimBall, kBallStatePass);
    PassCatchPlan plan = Plan(kPassCatchToReceiver, 1.0f);
    Bhv_StartReceivePass(&receiver->ent, &plan);
    // The contact is reported directly, so no catch move has to play.
    Bhv_CatchBallContact(&receiver->ent, g_SimBall, 0, nullptr);
    EXPECT_EQ(g_SimBall->holder, &receiver->ent);
    // The ball had already left the passer's hands when it was caught, yet he is still recorded as
    // the one who threw it.
    EXPECT_EQ(receiver->ent.ai->lastPasser.Get(), &passer->ent);
    EXPECT_FLOAT_EQ(receiver->ent.ai->lastPasserTimer, 4.0f);
    Bhv_RunStack(&receiver->ent);
    EXPECT_FALSE(Bhv_IsReceivingPass(receiver->ent.ai));
}

TEST_F(Passing, RequestedPassAsksForStateSixtyTwoWhileHeHoldsTheBall)
{
    Bhv_RequestPassFrom(&passer->ent, &receiver->ent);
    // A second request neither adds an entry nor replaces the first requester.
    Bhv_RequestPassFrom(&passer->ent, &home[2]->ent);
    EXPECT_EQ(passer->ent.ai->stackDepth, 1);
    EXPECT_EQ(Bhv_GetPassRequester(&passer->ent), &receiver->ent);
    Bhv_RunStack(&passer->ent);
    EXPECT_EQ(Con(passer)->requestedState, kReqRequestedPass);
    Sim_DetachBall(g_SimBall, kBallStatePass);
    Bhv_RunStack(&passer->ent);
    EXPECT_EQ(Bhv_GetPassRequester(&passer->ent), nullptr);
}

} // namespace

namespace {

// Through the whole frame: the pass behaviour's request starts the pass move
// of the receiver's slot, the ball flies and he catches it.
TEST_F(Passing, RequestedPassMoveGetsTheBallToTheReceiver)
{
    FacePasserOff(0);
    ASSERT_EQ(Bhv_StartPassTo(&passer->ent, &receiver->ent), 1);
    passer->ent.ai->flags |= kAiFlagRunNextFrame;
    bool flew = false, receiving = false;
    // The frame limit keeps a pass that never arrives from looping for ever; a catch ends the loop
    // early.
    for (int i = 0; i < 180 && g_SimBall->holder != &receiver->ent; ++i) {
        Step();
        // Both are latched because they are passing states: by the time the loop ends the ball is
        // held and the flight is over.
        flew = flew || g_SimBall->state == kBallStatePass;
        receiving = receiving || Bhv_IsReceivingPass(receiver->ent.ai);
    }
    EXPECT_TRUE(flew);
    EXPECT_TRUE(receiving);
    EXPECT_EQ(g_SimBall->holder, &receiver->ent);
    // The catch does not have to end the passer's behaviour in the same frame, so he is given more
    // frames to finish.
    for (int i = 0; i < 120 && Bhv_IsPassing(passer->ent.ai); ++i)
        Step();
    Step();
    EXPECT_FALSE(Bhv_IsPassing(passer->ent.ai));
}

} // namespace
