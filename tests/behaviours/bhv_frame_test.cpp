#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Game/physics/Collision.h"
#include "Game/sim/SimDriver.h"
#include "behaviours/court_fixture.h"

namespace {

std::map<const SimEntity*, int> s_runs;
std::vector<const SimEntity*> s_order;

uint32_t CountRun(SimEntity* e, BhvWord*)
{
    ++s_runs[e];
    s_order.push_back(e);
    return 0;
}

uint32_t PopAndRunBelow(SimEntity* e, BhvWord*)
{
    s_order.push_back(e);
    return kBhvPop | kBhvRunAgain;
}

const BehaviorDescriptor kCounter = {CountRun, nullptr, 0};
const BehaviorDescriptor kPopper = {PopAndRunBelow, nullptr, 0};

class Frames : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        s_runs.clear();
        s_order.clear();
        for (SimPlayer* p : Players()) {
            Bhv_Clear(&p->ent);
            p->ent.ai->flags &= ~kAiFlagRunNextFrame;
        }
        Bhv_ResetAiScheduler();
    }
};

TEST_F(Frames, TheHolderHasPhaseOneAndTheOthersShareTheRest)
{
    struct Case {
        bool holder;
        std::vector<uint32_t> phases;
        std::vector<int32_t> slots;
    } cases[] = {
        // Home's first player holds the ball: the other nine, three a phase.
        {true, {1, 2, 4, 8, 2, 4, 8, 2, 4, 8}, {0, 0, 0, 0, 1, 1, 1, 2, 2, 2}},
        {false, {1, 2, 4, 8, 1, 2, 4, 8, 1, 2}, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        if (!c.holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        const std::vector<SimPlayer*> all = Players();
        ASSERT_EQ(all[0], home[0]);
        for (size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i]->ent.ai->phaseMask, c.phases[i]) << i;
            EXPECT_EQ(all[i]->ent.ai->staggerSlot, c.slots[i]) << i;
        }
    }
    // A new holder takes phase 1 from the moment he has the ball.
    Sim_AttachBall(g_SimBall, away[2]);
    EXPECT_EQ(away[2]->ent.ai->phaseMask, 1u);
    EXPECT_EQ(home[0]->ent.ai->phaseMask, 2u);
}

TEST_F(Frames, TheFrameTimeDecidesThePhasesOfTheNextFrame)
{
    Frame();
    EXPECT_EQ(g_AiUpdateMask, 1u);
    for (uint32_t bit : {2u, 4u, 8u, 1u}) {
        Frame();
        EXPECT_EQ(g_AiUpdateMask, bit);
    }
    EXPECT_EQ(g_AiFrameCounter, 1);
    // Shorter than a tick: nothing this time, the rest carries over.
    Frame(0.01f);
    EXPECT_EQ(g_AiUpdateMask, 0u);
    Frame(0.01f);
    EXPECT_EQ(g_AiUpdateMask, 2u);
    // The counter of four-tick cycles wraps from 14 to 0.
    Bhv_ResetAiScheduler();
    g_AiFrameCounter = 14;
    Ticks(4);
    EXPECT_EQ(g_AiFrameCounter, 0);
}

TEST_F(Frames, ALongFrameMakesTheNextOneRunThreePhases)
{
    // The simulation frame clamps to 0.05 s and plays it at the game speed.
    Step(0.05f);
    EXPECT_EQ(__builtin_popcount(g_AiUpdateMask), 3);
}

TEST_F(Frames, EveryPlayerRunsHisStackOnceInFourTicks)
{
    for (SimPlayer* p : Players())
        Bhv_Push(&p->ent, &kCounter);
    Frame();
    EXPECT_TRUE(s_runs.empty());
    Ticks(4);
    for (SimPlayer* p : Players())
        EXPECT_EQ(s_runs[&p->ent], 1);
    // The holder's run came first: phase 1 was due first.
    EXPECT_EQ(s_order.front(), &home[0]->ent);
    // Asking for the next frame runs whatever the phase, once.
    s_runs.clear();
    home[3]->ent.ai->flags |= kAiFlagRunNextFrame;
    Frame();
    EXPECT_EQ(s_runs[&home[3]->ent], 1);
    EXPECT_FALSE(home[3]->ent.ai->flags & kAiFlagRunNextFrame);
}

TEST_F(Frames, APoppedBehaviourLetsTheOneBelowRunInTheSameFrame)
{
    SimEntity* e = &away[0]->ent;
    Bhv_Push(e, &kCounter);
    Bhv_Push(e, &kPopper);
    e->ai->flags |= kAiFlagRunNextFrame;
    Frame();
    EXPECT_EQ(s_order, (std::vector<const SimEntity*>{e, e}));
    EXPECT_EQ(s_runs[e], 1);
    EXPECT_EQ(e->ai->stackDepth, 1);
}

TEST_F(Frames, AUsersIdlePlayerStillGetsHisFaceCrossoverAndCatch)
{
    SimPlayer* u = home[0];
    Con(u)->port = 0;
    Con(u)->controlFlags = 0;
    // Without the loose-ball flag a user's player always claims his catches.
    Ai(u)->flags &= ~kAiFlagLooseBallCatch;
    Bhv_Push(&u->ent, &kCounter);
    Bhv_QueueFaceExpression(Ai(u), 1, 1, 1, 0, 2.0f, 1.0f, 1.0f, 0.0f, 0.0f);
    u->ent.anim->properties |= 1u << 15;
    // A defender in his way on the ball's side.
    Handling(u, 60);
    Stand(u, 0.0f, 0.0f, 0);
    BallHand(u, false);
    Stand(away[0], 100.0f, 150.0f, 0x8000);
    for (int i = 0; i < 4; ++i) {
        // The last frame finds him ready for the move (once it runs, the
        // crossover has him for the frames after).
        if (i == 3)
            ReadyToCrossOver(u);
        // The collision step leaves its deflection in list 0 for the next
        // frame; the claim goes on top of it.
        ColBody* body = u->ent.collision;
        body->looseBall.count = 0;
        Col_AddContactCallback(body, Col_BallContact, kColMaskLooseBall, 0);
        Frame();
        EXPECT_EQ(body->looseBall.count, 2);
        EXPECT_EQ(body->looseBall.functions[1], &Bhv_CatchBallContact);
    }
    EXPECT_TRUE(s_runs.empty());
    EXPECT_NE(Ai(u)->face.ids[0], kFaceNone);
    EXPECT_TRUE(TookAutoCrossover(u));
    EXPECT_GT(Ai(u)->crossoverCooldown, g_SimTime);
}

TEST_F(Frames, TheSavedControlWordsComeBackEveryFrame)
{
    SimEntity* bench = &Bench()[3]->ent;
    SimPlayer* p = home[2];
    bench->ai->snapshot->desiredSpeed = 0.25f;
    p->ent.ai->snapshot->desiredSpeed = 0.5f;
    p->ent.ai->snapshot->requestedState = kReqJump;
    p->ent.control->inputFlags = kConInputIconPass;
    for (int i = 0; i < 3; ++i) {
        bench->control->desiredSpeed = 0.9f;
        p->ent.control->desiredSpeed = 0.9f;
        Frame();
        EXPECT_EQ(bench->control->desiredSpeed, 0.25f);
        EXPECT_EQ(p->ent.control->desiredSpeed, 0.5f);
        // A player's request is for one frame only; his own bits 2-4 stay.
        EXPECT_EQ(p->ent.control->requestedState, kReqNone);
        EXPECT_TRUE(p->ent.control->inputFlags & kConInputIconPass);
    }
}

TEST_F(Frames, ThePreUpdateKeepsThePlayersBookkeeping)
{
    SimPlayer* p = home[1];
    AiRecord* a = Ai(p);
    a->lastPasser = &home[0]->ent;
    a->lastPasserTimer = 0.03f;
    Con(p)->controlFlags = kConFlagNewController | 0x200u;
    Frame();
    EXPECT_EQ(a->lastPasser.Get(), &home[0]->ent);
    EXPECT_EQ(Con(p)->controlFlags, 0u);
    Frame();
    EXPECT_EQ(a->lastPasser.Get(), nullptr);
    EXPECT_EQ(a->lastPasserTimer, 0.0f);
    // Outside live play the 0x200 bit stays.
    g_SimGameState = kGameStateInbound;
    Con(p)->controlFlags = 0x200u;
    Frame();
    EXPECT_EQ(Con(p)->controlFlags, 0x200u);
    g_SimGameState = kGameStateLive;
    Con(p)->controlFlags = 0;

    // Automatic control shows as the holding-the-ball input flag.
    a->flags |= kAiFlagAutoControl;
    Frame();
    EXPECT_TRUE(Con(p)->inputFlags & kConInputHoldingBall);
    a->flags &= ~kAiFlagAutoControl;
    Frame();
    EXPECT_FALSE(Con(p)->inputFlags & kConInputHoldingBall);

    // A frozen player is let go once his collision reaction is over.
    Bhv_Push(&p->ent, &kCounter);
    a->flags |= kAiFlagFrozen | kAiFlagRunNextFrame;
    Frame();
    EXPECT_FALSE(a->flags & kAiFlagFrozen);
    EXPECT_EQ(s_runs[&p->ent], 1);
}

TEST_F(Frames, AMovingHolderGetsALiveDribbleUnlessHeHoldsIt)
{
    SimPlayer* h = home[0];
    for (bool hold : {false, true}) {
        SCOPED_TRACE(hold);
        Ai(h)->flags |= kAiFlagAutoControl;
        Ai(h)->flags = hold ? Ai(h)->flags | kAiFlagHoldDribble : Ai(h)->flags & ~kAiFlagHoldDribble;
        h->ent.move->stateFlags &= ~kStateLiveDribble;
        Ai(h)->snapshot->desiredSpeed = 0.5f;
        Frame();
        EXPECT_EQ((h->ent.move->stateFlags & kStateLiveDribble) != 0, !hold);
        EXPECT_EQ((Ai(h)->flags & kAiFlagAutoControl) != 0, hold);
    }
    // Turning in place keeps the dribble dead.
    Ai(h)->flags &= ~kAiFlagHoldDribble;
    h->ent.move->stateFlags &= ~kStateLiveDribble;
    Ai(h)->snapshot->inputFlags = kConInputTurnInPlace;
    Frame();
    EXPECT_FALSE(h->ent.move->stateFlags & kStateLiveDribble);
}

TEST_F(Frames, HoldingAFacingInputPushesTheCrossoverCooldown)
{
    SimPlayer* h = home[0];
    Ai(h)->snapshot->inputFlags = kConInputFaceToward;
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_FLOAT_EQ(Ai(h)->crossoverCooldown, g_SimTime + 1.0f);
    }
    // Off the ball nobody's cooldown moves.
    Ai(home[1])->snapshot->inputFlags = kConInputFaceAway;
    Frame();
    EXPECT_EQ(Ai(home[1])->crossoverCooldown, 0.0f);
}

TEST_F(Frames, TheSlotAndBoundsQueries)
{
    EXPECT_EQ(Bhv_FindTeamPlayerBySlot(&g_AwayTeam, away[3]->slot), away[3]);
    EXPECT_EQ(Bhv_FindTeamPlayerBySlot(&g_AwayTeam, 9), nullptr);
    Place(home[2], 770.0f, 0.0f);
    EXPECT_EQ(Bhv_IsEntityOutOfBounds(&home[2]->ent, 0.0f), 1);
    EXPECT_EQ(Bhv_IsEntityOutOfBounds(&home[2]->ent, 10.0f), 0);
}

} // namespace
