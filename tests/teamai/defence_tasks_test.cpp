// The defensive heuristic tasks (the step into the handler's path, the block
// and reach gambles) and the alley-oop readiness task.
#include <gtest/gtest.h>

#include "Game/anim/Anim.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/ShotMoves.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/DefenceTasks.h"
#include "Game/teamai/Heuristics.h"
#include "teamai/court_fixture.h"

namespace {

// Places a ball handler and a defender on a ten-player court, sets animation bits, state flags and
// ratings by hand, then calls the Hur_ evaluators directly and compares the value they return. The
// evaluators keep state between calls, in the stored heuristic values, thresholds and hold times,
// in a mark bit of the move's state flags and in the shared random generator. The order of calls
// inside a test therefore matters, and tests reset that state where a fresh answer is wanted.
constexpr float kFrame = 1.0f / 60.0f;

class DefenceTasks : public TenPlayerCourt {
protected:
    // The base fixture must run first, because it creates the players and gives home[0] the ball.
    // The move descriptor is saved because PumpFake replaces it.
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        ASSERT_EQ(g_SimBall->holder, &home[0]->ent);
        handler = home[0];
        defender = away[0];
        g_SimFrameDt = kFrame;
        savedMove = handler->ent.move->descriptor;
    }

    // The handler's move and animation bits are put back before the base class tears the court
    // down.
    void TearDown() override
    {
        handler->ent.move->descriptor = savedMove;
        handler->ent.anim->properties = 0;
        TenPlayerCourt::TearDown();
    }

    // Turns a to face b.
    static void Face(SimPlayer* a, const SimPlayer* b)
    {
        const float* p = a->ent.body->position;
        const float* q = b->ent.body->position;
        // Passing the x difference before the z difference measures the angle from the z axis, so
        // heading 0 looks along +z.
        Anim_SetFacing(&a->ent, ZkMath_ATan2Angle(q[0] - p[0], q[2] - p[2]));
    }

    // Headings are 16-bit turns: 0x10000 is a full circle and 0x8000 a half turn. The attacked
    // basket lies on the side of z that dir gives.
    void FaceBasket(SimPlayer* a) const { Anim_SetFacing(&a->ent, dir > 0.0f ? 0 : 0x8000); }

    // Makes the handler look like a shooter in the gather of a pump fake. The gamble test needs
    // the shot kind, the shot state and the animation bit set together.
    void PumpFake()
    {
        handler->ent.move->descriptor = &g_JumpShotMove;
        Mvs_GetShotParams(handler->ent.move)->shotKind = SHOTKIND_PUMPFAKE;
        Mvs_GetShotParams(handler->ent.move)->shotFlags = 0;
        Mvs_GetShotParams(handler->ent.move)->shotState = SHOTSTATE_GATHER;
        handler->ent.anim->properties = 1u << 12;
    }

    SimPlayer* handler = nullptr;
    SimPlayer* defender = nullptr;
    const MoveDescriptor* savedMove = nullptr;
};

// ---------------------------------------------------------------------------
// Slot 3

TEST_F(DefenceTasks, StepInIsFullForACommittedHandlerAndDecaysOnceHeLeavesThePath)
{
    Out(handler, 450.0f);
    FaceBasket(handler);
    Out(defender, 250.0f);
    Face(defender, handler);
    handler->ent.anim->properties = 1u << 13;
    EXPECT_FLOAT_EQ(Hur_EvalHelpDefence(defender), 1.0f);

    // Reported; then the handler is no longer committed.
    Hur_PostReport(defender, kHurSlotHelpDefence, 1.0f);
    handler->ent.anim->properties = 0;
    float v = 1.0f;
    // Each call takes off kFrame / 0.65, so 20 calls leave 1 - 0.513 = 0.487. The result is
    // written back because the next call continues from the stored value.
    for (int i = 0; i < 20; ++i) {
        v = Hur_EvalHelpDefence(defender);
        defender->heuristics->values[kHurSlotHelpDefence] = v;
        Anim_TimerAdvanceRoot(kFrame);
    }
    EXPECT_NEAR(v, 1.0f - 20.0f * kFrame / 0.65f, 1e-4f);
    // Calls 21 to 39 complete 39/60 = 0.65 s and reach zero. The timer stands still here, so the
    // fall comes from the frame step of each call.
    for (int i = 20; i < 39; ++i) {
        v = Hur_EvalHelpDefence(defender);
        defender->heuristics->values[kHurSlotHelpDefence] = v;
    }
    EXPECT_NEAR(v, 0.0f, 1e-4f);
}

TEST_F(DefenceTasks, StepInWaitsAtSevenTenthsForADribblerNearTheBasket)
{
    Out(handler, 400.0f);
    FaceBasket(handler);
    // The handler must also be heading for the basket, not just facing it.
    handler->ent.control->desiredHeading = dir > 0.0f ? 0 : 0x8000;
    Out(defender, 220.0f);
    Face(defender, handler);
    handler->ent.anim->properties = 1u << 8;
    // At 400 cm he is inside 15 ft, which is 457.2 cm. The second placement at 500 cm is outside.
    EXPECT_FLOAT_EQ(Hur_EvalHelpDefence(defender), 0.7f);
    // Out beyond 15 ft he is no threat yet.
    Out(handler, 500.0f);
    EXPECT_FLOAT_EQ(Hur_EvalHelpDefence(defender), 0.0f);
}

TEST_F(DefenceTasks, StepInOutsideTheHandlersViewIsZero)
{
    Out(handler, 450.0f);
    Anim_SetFacing(&handler->ent, dir > 0.0f ? 0x8000 : 0);   // his back to the basket
    Out(defender, 250.0f);
    Face(defender, handler);
    handler->ent.anim->properties = 1u << 13;
    // A fresh report of 0.9 would normally fade slowly. Being out of the handler's view skips the
    // fade and gives zero at once.
    Hur_PostReport(defender, kHurSlotHelpDefence, 0.9f);
    EXPECT_FLOAT_EQ(Hur_EvalHelpDefence(defender), 0.0f);
}

// ---------------------------------------------------------------------------
// Slots 4 and 7

TEST_F(DefenceTasks, BlockGambleOnlyCloseToTheBasket)
{
    handler->ent.anim->properties = 1u << 14;
    handler->ent.move->stateFlags |= kStateShotLock;
    Out(defender, 100.0f);
    SetRating(defender, kRstBlock, 60);
    Out(handler, 150.0f);
    EXPECT_FLOAT_EQ(Hur_EvalDefensiveGamble(defender), 1.0f);
    // 7 ft is 213.36 cm, so 215 just misses and the earlier 150 is well inside.
    Out(handler, 215.0f);   // 7 ft or more
    EXPECT_FLOAT_EQ(Hur_EvalDefensiveGamble(defender), 0.0f);
    // A better shot blocker beside the basket leaves it to him.
    Out(handler, 150.0f);
    Out(away[1], 120.0f, 60.0f);
    SetRating(away[1], kRstBlock, 80);
    EXPECT_FLOAT_EQ(Hur_EvalDefensiveGamble(defender), 0.0f);
    // TearDown does not restore the state flags, so the test clears the bit itself.
    handler->ent.move->stateFlags &= ~kStateShotLock;
}

struct ReachCase {
    int32_t skill;
    int32_t defense;
    float chance;
};

TEST_F(DefenceTasks, ReachGambleOnAPumpFakeDrawsOnceWithTheSkillsChance)
{
    // The rows agree with a chance of factor * 70 / Defense, with factors 0.9, 0.1 and 0.05 for
    // skills 0, 1 and 2. Skill 1 with a Defense of 35 gives 0.1 * 70 / 35 = 0.2.
    const ReachCase cases[] = {{0, 70, 0.9f}, {2, 70, 0.05f}, {1, 35, 0.2f},
                               // A Defense of 0 divides by 1: certain.
                               {0, 0, 1.0f}};
    Out(handler, 400.0f);
    Out(defender, 250.0f);
    Face(defender, handler);
    PumpFake();
    for (const ReachCase& c : cases) {
        g_GameSettings.SkillLevel = c.skill;
        SetRating(defender, kRstDefense, c.defense);
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            ZkRandom_Seed(&g_GameRandom, seed);
            // The mark of the previous seed has to go, or the evaluator would return 0 without
            // drawing.
            defender->ent.move->stateFlags &= ~(1ull << 12);
            // A copy of the generator predicts the coming draw without using it up.
            ZkRandom copy = g_GameRandom;
            const float expected = ZkRandom_NextFloat(&copy) < c.chance ? 1.0f : 0.0f;
            EXPECT_FLOAT_EQ(Hur_EvalDefensiveGamble(defender), expected) << c.skill << " " << c.defense;
            // Drawn: the mark holds him until nobody has the ball.
            EXPECT_TRUE(defender->ent.move->stateFlags & (1ull << 12));
            // The second call must not draw again. An unchanged generator index shows that,
            // whether the first draw succeeded or failed.
            const ZkRandom before = g_GameRandom;
            EXPECT_FLOAT_EQ(Hur_EvalDefensiveGamble(defender), 0.0f);
            EXPECT_EQ(before.j, g_GameRandom.j);
        }
    }
}

TEST_F(DefenceTasks, NoHolderClearsTheGambleMark)
{
    // The mark is planted first so that the test can see it being cleared, not merely absent.
    defender->ent.move->stateFlags |= 1ull << 12;
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    EXPECT_FLOAT_EQ(Hur_EvalDefensiveGamble(defender), 0.0f);
    EXPECT_FALSE(defender->ent.move->stateFlags & (1ull << 12));
}

TEST_F(DefenceTasks, OffenceNeverGambles) { EXPECT_FLOAT_EQ(Hur_EvalDefensiveGamble(home[1]), 0.0f); }

TEST(ReachWindow, ByBlockRatingAndSkill)
{
    EXPECT_FLOAT_EQ(Hur_GetReachWindow(40, 0, true), 0.01f);
    EXPECT_FLOAT_EQ(Hur_GetReachWindow(100, 0, true), 0.05f);
    EXPECT_FLOAT_EQ(Hur_GetReachWindow(80, 1, true), 0.075f);
    EXPECT_FLOAT_EQ(Hur_GetReachWindow(95, 2, true), 0.13f);
    EXPECT_FLOAT_EQ(Hur_GetReachWindow(50, 0, false), 0.09f);
    EXPECT_FLOAT_EQ(Hur_GetReachWindow(50, 3, false), 0.11f);
    // Skill 3 yields a factor of zero.
    EXPECT_FLOAT_EQ(Hur_GetReachChanceFactor(3), 0.0f);
}

// ---------------------------------------------------------------------------
// Slot 19

TEST_F(DefenceTasks, LobRangeByPassRatingAndUser)
{
    SetRating(handler, kRstPass, 45);
    EXPECT_FLOAT_EQ(Hur_GetLobRange(handler), 0.0f);
    SetRating(handler, kRstPass, 75);
    // The ranges are whole feet in centimetres: 914.4 is 30 ft, 1219.2 is 40 ft and 1828.8 is 60
    // ft.
    EXPECT_FLOAT_EQ(Hur_GetLobRange(handler), 914.4f);
    SetRating(handler, kRstPass, 90);
    EXPECT_FLOAT_EQ(Hur_GetLobRange(handler), 1219.2f);
    SetRating(handler, kRstPass, 45);
    // A port of 0 makes the handler user-controlled, which lifts the range to 60 ft even with a
    // rating of 45. The port returns to -1 afterwards.
    handler->ent.control->port = 0;
    EXPECT_FLOAT_EQ(Hur_GetLobRange(handler), 1828.8f);
    handler->ent.control->port = -1;
}

TEST_F(DefenceTasks, AlleyOopClimbsInStepsOfTheThreshold)
{
    SimPlayer* r = home[1];
    // With a threshold of 0.8 the partial values 0.025, 0.05 and 0.1 are 1/32, 1/16 and 1/8 of it.
    // Each one shows how many conditions the receiver has passed.
    Hur_SetThreshold(r->heuristics, kHurSlotAlleyOop, 0.8f);
    SetRating(handler, kRstPass, 90);
    SetRating(r, kRstDunk, 80);
    Out(handler, 1300.0f);   // beyond his lob range
    Out(r, 300.0f);
    FaceBasket(r);
    EXPECT_FLOAT_EQ(Hur_EvalAlleyOop(r), 0.0f);
    Out(handler, 700.0f, 300.0f);
    EXPECT_FLOAT_EQ(Hur_EvalAlleyOop(r), 0.025f);   // no finisher behaviour

    Bhv_StartEarlyOffense(&r->ent, 5, &handler->ent, 1);
    ASSERT_TRUE(Bhv_IsBallHandlerAttacking(&r->ent));
    Out(r, 100.0f);
    Anim_SetFacing(&r->ent, dir > 0.0f ? 0x8000 : 0);   // turned away, right under the rim
    EXPECT_FLOAT_EQ(Hur_EvalAlleyOop(r), 0.05f);

    Out(r, 300.0f);
    FaceBasket(r);
    Out(away[1], 150.0f);   // in the lob's lane
    EXPECT_FLOAT_EQ(Hur_EvalAlleyOop(r), 0.1f);
    Park(away[1], 1, -1.0f);
    // With the lane clear the value is 0.8 + 0.025, just over the threshold. Turned 40 degrees
    // away (7282 / 65536 of a circle) he gets exactly the threshold.
    EXPECT_FLOAT_EQ(Hur_EvalAlleyOop(r), 0.825f);   // reported
    Anim_SetFacing(&r->ent, (dir > 0.0f ? 0 : 0x8000) + 7282);   // 40 degrees off
    EXPECT_FLOAT_EQ(Hur_EvalAlleyOop(r), 0.8f);

    // Weak finishers are no class.
    SetRating(r, kRstDunk, 60);
    SetRating(r, kRstLayup, 60);
    EXPECT_FLOAT_EQ(Hur_EvalAlleyOop(r), 0.025f);

    Hur_SetThreshold(r->heuristics, kHurSlotAlleyOop, 0.0f);
    // A zero threshold returns 0 and also wipes a hold time that still had 5 s to run.
    r->heuristics->holdUntil[kHurSlotAlleyOop] = g_SimTime + 5.0f;
    EXPECT_FLOAT_EQ(Hur_EvalAlleyOop(r), 0.0f);
    EXPECT_FLOAT_EQ(r->heuristics->holdUntil[kHurSlotAlleyOop], 0.0f);
}

TEST_F(DefenceTasks, AlleyOopHoldTimeKeepsTheValueUp)
{
    SimPlayer* r = home[1];
    Hur_SetThreshold(r->heuristics, kHurSlotAlleyOop, 0.8f);
    // The handler stands far enough out that the value drops to 0 once the hold has passed.
    Out(handler, 1300.0f);
    r->heuristics->holdUntil[kHurSlotAlleyOop] = g_SimTime + 0.5f;
    EXPECT_FLOAT_EQ(Hur_EvalAlleyOop(r), 1.0f);
    Anim_TimerAdvanceRoot(0.6f);
    EXPECT_FLOAT_EQ(Hur_EvalAlleyOop(r), 0.0f);
}

} // namespace
