// The spot-up shooter: the start on the spot or through a mover, the switch
// beyond the arc only 7.62 cm past the line, the one-in-twenty attack beyond
// the arc, the deadlines, the arrival test, catch-and-shoot, the slot-6
// reports switched off and back on, and the standing pull-up that spots up
// where he stands.
#include <gtest/gtest.h>

#include "Game/anim/Anim.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/StandingDribbleMoves.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/SetPlays.h"
#include "teamai/court_fixture.h"
#include "teamai/play_fixture.h"

namespace {

// Distance from the basket in cm. The mover test adds 3 and 10 to it, 604.98 and 611.98, to land
// on either side of the line plus its 7.62 cm margin at 609.60.
constexpr float kThreeLine = 601.98f;

// Gives each test empty behaviour stacks, no requested states, no animation property bits and a
// known random seed. The tests then step one player's top behaviour by hand with RunTop and read
// its data words, so nothing but the test itself moves the stack.
class SpotUp : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        handler = home[0];
        // A fixed seed makes the draws repeatable. Where a test needs the drawn values it copies
        // the generator first and reads the copy, which leaves the real one where the code under
        // test expects it.
        ZkRandom_Seed(&g_GameRandom, 7);
        for (SimPlayer* p : Players()) {
            Bhv_Clear(&p->ent);
            p->ent.control->requestedState = kReqNone;
            p->ent.anim->properties = 0;
        }
    }
    void TearDown() override
    {
        // The deadline test hangs a play on this global state, so it is unhooked here before the
        // base fixture tears down and cannot carry over into the next test.
        g_HomeTeam.playState->play = nullptr;
        TenPlayerCourt::TearDown();
    }

    // Headings run 65536 to a full turn, with 0 looking along +z and 0x8000 along -z, so the sign
    // of dir picks the one that faces the attacked basket.
    void FaceBasket(SimPlayer* p) const { Anim_SetFacing(&p->ent, dir > 0.0f ? 0 : 0x8000); }

    // The spot d cm out from the attacked basket, x across, with the radius.
    void SpotOut(float* spot, float d, float x, float radius) const
    {
        spot[0] = x;
        spot[1] = 0.0f;
        // Measured back from the basket toward centre court: with dir 1 and d 400 the spot lies at
        // kBasketZ - 400, and with dir -1 at the mirrored z.
        spot[2] = dir * (kBasketZ - d);
        spot[3] = radius;
    }

    static int32_t Depth(SimPlayer* p) { return p->ent.ai->stackDepth; }
    // Null on an empty stack, so a comparison fails cleanly there. TopData and RunTop have no such
    // check and need at least one entry.
    static const BehaviorDescriptor* Top(SimPlayer* p)
    {
        AiRecord* ai = p->ent.ai;
        return ai->stackDepth > 0 ? ai->stack[ai->stackDepth - 1].descriptor.Get() : nullptr;
    }
    static BhvWord* TopData(SimPlayer* p) { return p->ent.ai->stack[p->ent.ai->stackDepth - 1].data; }
    // Runs one update and does the popping that a kBhvPop answer asks for. A kBhvRunAgain is only
    // handed back, not followed, so the test can look at the stack between the two runs.
    static uint32_t RunTop(SimPlayer* p)
    {
        const uint32_t r = Top(p)->update(&p->ent, TopData(p));
        if (r & kBhvPop)
            Bhv_Pop(&p->ent);
        return r;
    }

    SimPlayer* handler = nullptr;
};

TEST_F(SpotUp, OnHisSpotInsideTheArcHeStartsWaitingAtOnceWithHisReportsOff)
{
    SimPlayer* p = home[1];
    Out(p, 400.0f, 100.0f);
    float spot[4];
    // He stands at x 100 and the spot is at x 140, 40 cm away and well within the 91.44 radius, so
    // no mover is needed.
    SpotOut(spot, 400.0f, 140.0f, 91.44f);
    p->heuristics->thresholds[6] = 0.6f;
    ZkRandom copy = g_GameRandom;
    // The order of draws matters: one integer for the choice of spot, made even though both spots
    // are the same here, and then the float for the wait.
    ZkRandom_Next(&copy);   // the choice between the two spots
    const float wait = 0.5f + 0.5f * ZkRandom_NextFloat(&copy);
    Bhv_StartSpotUp(&p->ent, 0.55f, spot, spot, 0, 0);
    ASSERT_EQ(Top(p), &g_BhvSpotUp);
    const BhvWord* d = TopData(p);
    // Compared as a whole, so this also shows that the beyond-arc, catch-and-shoot and slot-owner
    // flags are clear.
    EXPECT_EQ(d[kSpotFlags].u, kSpotFlagAttack | kSpotFlagWait);
    EXPECT_FLOAT_EQ(d[kSpotWaitLength].f, wait);
    EXPECT_GE(wait, 0.5f);
    EXPECT_LT(wait, 1.0f);
    EXPECT_FLOAT_EQ(d[kSpotWaitEnd].f, g_SimTime + wait);
    EXPECT_FLOAT_EQ(d[kSpotThreshold].f, 0.55f);
    EXPECT_FLOAT_EQ(d[kSpotDeadline].f, g_SimTime + 4.0f);
    EXPECT_FLOAT_EQ(p->heuristics->thresholds[6], -1.0f) << "no shoot-now reports while he spots up";
    // Clearing the stack has to give back the saved 0.6, otherwise the -1 would outlive the
    // spot-up.
    Bhv_Clear(&p->ent);
    EXPECT_FLOAT_EQ(p->heuristics->thresholds[6], 0.6f);
    // Two spots: an odd draw takes the first.
    float other[4];
    // About 316 cm from where he stands (300 across, 100 in depth), far outside the radius, so
    // drawing this spot must start the mover instead.
    SpotOut(other, 300.0f, -200.0f, 91.44f);
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        ZkRandom_Seed(&g_GameRandom, seed);
        ZkRandom c = g_GameRandom;
        const bool first = (ZkRandom_Next(&c) & 1u) != 0;
        Bhv_StartSpotUp(&p->ent, 0.5f, spot, other, 0, 0);
        const bool onSpot = first;   // he stands on the first spot only
        EXPECT_EQ(Top(p), onSpot ? &g_BhvSpotUp : &g_BhvMoveToSpotDesc) << seed;
        // Both behaviours keep the point in the same data words, and the two spots differ by 100
        // cm in z, which tells which one was drawn.
        EXPECT_FLOAT_EQ(TopData(p)[kSpotPoint + 2].f, first ? spot[2] : other[2]) << seed;
        Bhv_Clear(&p->ent);
    }
}

TEST_F(SpotUp, BeyondTheArcHeGoesThroughTheMoverAndSwitchesOnlyPastTheLineByThreeInches)
{
    SimPlayer* p = home[1];
    // At 560 he is still inside the arc. The spot 80 cm on would count as reached by its radius
    // alone, but it lies beyond the line, so he has to run.
    Out(p, 560.0f);
    float spot[4];
    SpotOut(spot, 640.0f, 0.0f, 91.44f);   // 80 cm away: inside its radius
    Bhv_StartSpotUp(&p->ent, 0.5f, spot, spot, 0, 0);
    ASSERT_EQ(Top(p), &g_BhvMoveToSpotBeyondArcDesc);
    EXPECT_TRUE(TopData(p)[kSpotFlags].u & kSpotFlagBeyondArc);
    EXPECT_EQ(RunTop(p), 0u);
    EXPECT_GT(p->ent.control->desiredSpeed, 0.0f) << "he runs to it";
    // 604.98 is over the line but short of 609.60, so the mover keeps running.
    Out(p, kThreeLine + 3.0f);
    EXPECT_EQ(RunTop(p), 0u);
    EXPECT_EQ(Top(p), &g_BhvMoveToSpotBeyondArcDesc);
    Out(p, kThreeLine + 10.0f);
    ZkRandom copy = g_GameRandom;
    // On this path a float is drawn before the one-in-twenty draw. A direct start, as in the next
    // test, takes the attack draw first.
    ZkRandom_NextFloat(&copy);
    const bool attack = ZkRandom_Next(&copy) % 20 == 0;
    EXPECT_EQ(RunTop(p), kBhvRunAgain);
    ASSERT_EQ(Top(p), &g_BhvSpotUp);
    const uint32_t flags = TopData(p)[kSpotFlags].u;
    EXPECT_TRUE(flags & kSpotFlagBeyondArc);
    EXPECT_TRUE(flags & kSpotFlagWait);
    EXPECT_EQ((flags & kSpotFlagAttack) != 0, attack);
    EXPECT_EQ(Depth(p), 1) << "in the mover's slot";
    // Back inside the line he starts over for the spot beyond it.
    Out(p, 590.0f);
    // The spot-up gives way to the mover again in the same slot, so the depth stays 1 however
    // often he steps back and forth over the line.
    EXPECT_EQ(RunTop(p), 0u);
    EXPECT_EQ(Top(p), &g_BhvMoveToSpotBeyondArcDesc);
    EXPECT_EQ(Depth(p), 1);
}

TEST_F(SpotUp, BeyondTheArcOnlyOneSpotUpInTwentyMayAttackOffTheCatch)
{
    SimPlayer* p = home[1];
    Out(p, 700.0f);
    float spot[4];
    SpotOut(spot, 700.0f, 0.0f, 91.44f);
    int attacking = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        ZkRandom_Seed(&g_GameRandom, seed);
        ZkRandom copy = g_GameRandom;
        // One value in twenty passes, so about 10 of the 200 seeds should attack. The match per
        // seed is the strict check; the loose bounds after the loop show that the sample holds
        // both outcomes.
        const bool attack = ZkRandom_Next(&copy) % 20 == 0;
        Bhv_StartSpotUpAt(&p->ent, 0.5f, spot, 0);
        ASSERT_EQ(Top(p), &g_BhvSpotUp);
        const uint32_t flags = TopData(p)[kSpotFlags].u;
        EXPECT_EQ((flags & kSpotFlagAttack) != 0, attack) << seed;
        EXPECT_TRUE(flags & kSpotFlagBeyondArc);
        attacking += attack ? 1 : 0;
        Bhv_Clear(&p->ent);
    }
    EXPECT_GT(attacking, 0);
    EXPECT_LT(attacking, 30);
}

TEST_F(SpotUp, TheDeadlineIsThirtyFiveSecondsWhileThePlaysStepNamesHim)
{
    SimPlayer* a = home[0];
    SimPlayer* b = home[1];
    SimPlayer* other = home[2];
    play_test::Source src;
    src.roles.assign(5, "01 00 11 02 04");
    // Slots count from 1 and roles from 0. These two strings carry one extra entry, 09 or 10, that
    // the other three lack, and that entry is what earns the 35 seconds.
    src.roles[size_t(a->slot - 1)] = "01 00 09 11 02 04";
    src.roles[size_t(b->slot - 1)] = "01 00 10 11 02 04";
    PlayState* ps = g_HomeTeam.playState;
    // Asked before the play is hooked up, to cover the null play, which gets the short deadline.
    EXPECT_FLOAT_EQ(Bhv_GetSpotDeadline(&a->ent), g_SimTime + 4.0f) << "no play";
    ps->play = play_test::Build(src);
    ps->step = 1;
    const struct {
        SimPlayer* p;
        float seconds;
    } cases[] = {{a, 35.0f}, {b, 35.0f}, {other, 4.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Bhv_GetSpotDeadline(&c.p->ent), g_SimTime + c.seconds) << c.p->slot;
}

// One call of the arrival test. The two "before" fields are the memory that the caller keeps from
// frame to frame, and the call updates both.
struct ReachCase {
    const char* name;
    float distance;
    bool facingSpot;
    int32_t moveResult;
    int32_t reachedBefore;
    float nearestBefore;
    int answer;
};

TEST_F(SpotUp, HeHasReachedTheSpotFacingAwayOnArrivalOrDriftingPastIt)
{
    SimPlayer* p = home[1];
    const float radius = 91.44f;
    // With a radius of 91.44, being inside is not enough while he faces the spot and still moves.
    // Once he has been inside, drifting off counts: 150 against a nearest of 100 is far enough,
    // 120 is not.
    const ReachCase cases[] = {
        {"inside, facing away", 50.0f, false, kMoveToMoving, 0, 1000.0f, 1},
        {"inside, facing it, arrived", 50.0f, true, kMoveToArrived, 0, 1000.0f, 1},
        {"inside, facing it, moving", 50.0f, true, kMoveToApproaching, 0, 1000.0f, 0},
        {"outside, never inside", 150.0f, true, kMoveToMoving, 0, 140.0f, 0},
        {"past it, drifting away", 150.0f, true, kMoveToMoving, 1, 100.0f, 1},
        {"past it, not far yet", 120.0f, true, kMoveToMoving, 1, 100.0f, 0},
    };
    for (const ReachCase& c : cases) {
        Out(p, 400.0f);
        float spot[4];
        // Puts the spot between him and the basket, at depth 350 for a distance of 50, so facing
        // the basket is facing the spot.
        SpotOut(spot, 400.0f - c.distance, 0.0f, radius);
        // Comparing the two booleans covers both attack directions: heading 0 faces the spot when
        // dir is positive and faces away from it when dir is negative.
        Anim_SetFacing(&p->ent, (dir > 0.0f) == c.facingSpot ? 0 : 0x8000);
        float nearest = c.nearestBefore;
        int32_t reached = c.reachedBefore;
        EXPECT_EQ(Bhv_HasReachedSpot(radius, &p->ent, spot, c.moveResult, &nearest, &reached), c.answer) << c.name;
        EXPECT_NEAR(nearest, std::fmin(c.nearestBefore, c.distance), 0.01f) << c.name;
        // The reached mark latches: it is set inside the radius and never cleared outside, which
        // the drifting cases depend on.
        EXPECT_EQ(reached, c.distance <= radius ? 1 : c.reachedBefore) << c.name;
    }
}

TEST_F(SpotUp, CatchAndShootShootsInTheFirstCatchFrameAndEnds)
{
    Out(handler, 500.0f, 200.0f);
    FaceBasket(handler);
    float spot[4];
    SpotOut(spot, 500.0f, 200.0f, 91.44f);
    handler->heuristics->thresholds[6] = 0.6f;
    Bhv_StartSpotUp(&handler->ent, 0.5f, spot, spot, 1, 0);
    ASSERT_EQ(Top(handler), &g_BhvSpotUp);
    handler->ent.anim->properties = 1u << 13;   // catching
    const int32_t depth = Depth(handler);
    EXPECT_EQ(RunTop(handler), 0u);
    EXPECT_EQ(handler->ent.control->requestedState, kReqShotRelease);
    // The update answered 0, so RunTop popped nothing; the spot-up has taken itself off the stack,
    // and the threshold must still come back.
    EXPECT_EQ(Depth(handler), depth - 1);
    EXPECT_FLOAT_EQ(handler->heuristics->thresholds[6], 0.6f);
}

TEST_F(SpotUp, ThePullUpJumperSpotsUpWhereHeStandsAndAsksForTheShot)
{
    Out(handler, 450.0f, 100.0f);
    FaceBasket(handler);
    Bhv_StartPullUpJumper(handler, 0);
    ASSERT_EQ(Top(handler), &g_BhvSpotUp);
    const BhvWord* d = TopData(handler);
    EXPECT_EQ(d[kSpotFlags].u, kSpotFlagAttack | kSpotFlagWait | kSpotFlagOwnsSlot);
    EXPECT_FLOAT_EQ(d[kSpotRadius].f, 91.44f);
    EXPECT_FLOAT_EQ(d[kSpotThreshold].f, 0.0f);
    EXPECT_TRUE(g_HomeTeam.playState->slots[handler->slot].flags & kPlaySlotOwned);
    EXPECT_EQ(RunTop(handler), 0u);
    // He already holds the ball, so the request is for the start of a shot, not the release asked
    // for off a catch.
    EXPECT_EQ(handler->ent.control->requestedState, kReqShotStart);
    Bhv_Clear(&handler->ent);
    // The slot was marked as owned at the start, and clearing the stack must release it.
    EXPECT_FALSE(g_HomeTeam.playState->slots[handler->slot].flags & kPlaySlotOwned);
    // With the follow-up he catches and shoots.
    Bhv_StartPullUpJumper(handler, 1);
    ASSERT_EQ(Top(handler), &g_BhvSpotUp);
    EXPECT_TRUE(TopData(handler)[kSpotFlags].u & kSpotFlagCatchShoot);
    EXPECT_TRUE(Bhv_Find(handler->ent.ai, &g_BhvPullUpFollowUpDesc));
}

TEST_F(SpotUp, WithoutTheBallHeTurnsToItAndTheSlotOwnerLeavesWhenHeLosesIt)
{
    SimPlayer* p = home[1];
    Out(p, 400.0f, 200.0f);
    FaceBasket(p);
    float spot[4];
    SpotOut(spot, 400.0f, 200.0f, 91.44f);
    Bhv_StartSpotUp(&p->ent, 0.5f, spot, spot, 0, 0);
    EXPECT_EQ(RunTop(p), 0u);
    EXPECT_TRUE(p->ent.control->inputFlags & kConInputTurnInPlace);
    // He was set facing the basket, so a heading to the ball shows that the update chose it.
    EXPECT_EQ(p->ent.control->desiredHeading,
              uint32_t(Bhv_FloorBearing(p->ent.body->position, g_SimBall->physics->position)));
    Bhv_Clear(&p->ent);
    Bhv_StartSpotUp(&p->ent, 0.5f, spot, spot, 0, 1);
    // The last argument makes him the slot's owner. He does not hold the ball, so the first update
    // ends the spot-up, where the same start without ownership kept waiting.
    EXPECT_EQ(RunTop(p), kBhvPop);
}

} // namespace
