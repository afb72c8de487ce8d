// The drive finish and the rim attack: who may start them and how an armed
// receiver waits, the finish asked for every frame or after the one-frame
// wait, the back-out, pull-up and kick-out decisions and their draws; and
// the drive-and-dish: its target armed (also near half court), the pass on a
// committed defender, the run past the basket, the whistle and the closed
// lane.
#include <gtest/gtest.h>

#include "Game/anim/Anim.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/ShotChance.h"
#include "teamai/court_fixture.h"

namespace {

// The tests assign these masks to the whole properties word, so setting one drops whatever bit was
// there before.
constexpr uint32_t kCatchAnim = 1u << 13;   // ball animations: a catch
constexpr uint32_t kPassAnim = 1u << 29;    // and one that leaves the kick-out open

// Ground state for the finish tests: home[0] has the ball, no behaviour is left on a stack, no
// state is requested and nobody is in a ball animation. Whatever a test then sees on a stack or in
// requestedState was put there by the test or by the call under test.
class Finish : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        // Must come first: the lines below read the players, the ball and its holder.
        TenPlayerCourt::SetUp();
        handler = home[0];
        ASSERT_EQ(g_SimBall->holder, &handler->ent);
        // A set seed makes the draws repeat from run to run; tests that depend on a draw seed
        // again themselves.
        ZkRandom_Seed(&g_GameRandom, 5);
        for (SimPlayer* p : Players()) {
            Bhv_Clear(&p->ent);
            p->ent.control->requestedState = kReqNone;
            p->ent.anim->properties = 0;
        }
    }

    // Headings are absolute, so the sign of dir picks which of the two opposite angles points at
    // the attacked basket.
    void FaceBasket(SimPlayer* p) const { Anim_SetFacing(&p->ent, dir > 0.0f ? 0 : 0x8000); }
    void FaceAway(SimPlayer* p) const { Anim_SetFacing(&p->ent, dir > 0.0f ? 0x8000 : 0); }
    // Uses the same angle as FaceAway and does not look at where the handler is. It is right just
    // for a defender standing between the handler and the basket.
    void FaceHandler(SimPlayer* p) const { Anim_SetFacing(&p->ent, dir > 0.0f ? 0x8000 : 0); }
    // Ten feet out facing the basket and pressed: a defender in his path.
    void PressedTenFeetOut()
    {
        // The handler is 290 from the basket and the defender 180, so the defender stands 110 in
        // front of him on the same line.
        Out(handler, 290.0f);
        FaceBasket(handler);
        Out(away[0], 180.0f);
        FaceHandler(away[0]);
        SetShooting(handler, 90, 60, 40);
    }

    static int32_t Depth(SimPlayer* p) { return p->ent.ai->stackDepth; }
    static const BehaviorDescriptor* Top(SimPlayer* p)
    {
        AiRecord* ai = p->ent.ai;
        return ai->stackDepth > 0 ? ai->stack[ai->stackDepth - 1].descriptor.Get() : nullptr;
    }
    // Gives null when the behaviour is not on the player's stack. Flags and RunFinish use the
    // result unchecked, so call them while the finish is still there.
    static BehaviorStackEntry* Entry(SimPlayer* p, const BehaviorDescriptor* d) { return Bhv_Find(p->ent.ai, d); }
    // A reference into the stack entry itself: tests write through it to put the finish into a
    // chosen state. Do not keep it past a pop or a clear.
    static uint32_t& Flags(SimPlayer* p) { return Entry(p, &g_BhvDriveFinish)->data[0].u; }
    // Calls the update directly instead of running the stack. A returned kBhvPop is therefore just
    // a value here, and a test that wants the entry gone calls Bhv_Pop itself.
    static uint32_t RunFinish(SimPlayer* p) { return Bhv_DriveFinishUpdate(&p->ent, Entry(p, &g_BhvDriveFinish)->data); }
    static int32_t Requested(SimPlayer* p) { return p->ent.control->requestedState; }
    // Compares the two indices and the first state word, not the whole generator. Tests take a
    // copy beforehand and read "same" as "no draw was taken".
    static bool Same(const ZkRandom& a, const ZkRandom& b)
    {
        return a.j == b.j && a.k == b.k && a.state[0] == b.state[0];
    }
    // What the next float draw will be, without taking it.
    static float NextDraw()
    {
        // The draw is made on a copy, so the code under test still gets this very number as its
        // next one.
        ZkRandom copy = g_GameRandom;
        return ZkRandom_NextFloat(&copy);
    }
    // A report of the slot about the player, due now.
    static void Report(SimPlayer* p, int slot, float value)
    {
        Hur_PostReport(p, slot, value);
        // The report takes effect after a delay, hence the jump in time. This is the same clock
        // that runs down an armed receiver's wait, so a report costs him two seconds.
        Anim_TimerAdvanceRoot(2.0f);
    }

    SimPlayer* handler = nullptr;
};

TEST_F(Finish, OnlyTheHolderStartsAFinishAndOnlyOnce)
{
    EXPECT_EQ(Bhv_StartDriveFinish(&home[1]->ent, 1), 0);
    EXPECT_EQ(Bhv_StartRimAttack(&home[1]->ent), 0);
    // The slot keeps the bits a start does not name.
    AiRecord* ai = handler->ent.ai;
    // Written into the free slot above the top, where the start is about to push. The unnamed bit
    // 0x100 must survive, while the armed bit, which this start does name, must be cleared.
    ai->stack[ai->stackDepth].data[0].u = 0x100u | kFinishFlagArmed;
    ASSERT_EQ(Bhv_StartDriveFinish(&handler->ent, 1), 1);
    EXPECT_EQ(Flags(handler), 0x100u | kFinishFlagPullUp | kFinishFlagWait | kFinishFlagKickOut);
    EXPECT_TRUE(g_HomeTeam.playState->slots[handler->slot].flags & kPlaySlotOwned) << "it owns his play slot";
    // Refused because a finish is already on his stack; the different argument does not matter.
    EXPECT_EQ(Bhv_StartDriveFinish(&handler->ent, 0), 0);
    Bhv_Clear(&handler->ent);
    EXPECT_FALSE(g_HomeTeam.playState->slots[handler->slot].flags & kPlaySlotOwned);
    ASSERT_EQ(Bhv_StartDriveFinish(&handler->ent, 0), 1);
    EXPECT_FALSE(Flags(handler) & kFinishFlagKickOut);
    // A player catching a pass is not started.
    Bhv_Clear(&handler->ent);
    // He still holds the ball, so the refusals below can come from the catch alone.
    Bhv_Push(&handler->ent, &g_BhvReceivePassDesc);
    EXPECT_EQ(Bhv_StartDriveFinish(&handler->ent, 1), 0);
    EXPECT_EQ(Bhv_StartRimAttack(&handler->ent), 0);
    Bhv_Clear(&handler->ent);
    // The rim attack marks a strong dunker.
    SetRating(handler, kRstDunk, 80);
    // A dunk rating of 80 is the lowest that earns the mark: 79, tried below, starts the same
    // attack without it.
    ASSERT_EQ(Bhv_StartRimAttack(&handler->ent), 1);
    EXPECT_TRUE(Entry(handler, &g_BhvRimAttack)->data[0].u & kRimAttackFlagDunker);
    EXPECT_EQ(Bhv_StartRimAttack(&handler->ent), 0);
    Bhv_Clear(&handler->ent);
    SetRating(handler, kRstDunk, 79);
    ASSERT_EQ(Bhv_StartRimAttack(&handler->ent), 1);
    EXPECT_FALSE(Entry(handler, &g_BhvRimAttack)->data[0].u & kRimAttackFlagDunker);
}

TEST_F(Finish, AnArmedReceiverWaitsBelowHisCatchForTwoSeconds)
{
    SimPlayer* r = home[1];
    Out(r, 500.0f);
    Bhv_Push(&r->ent, &g_BhvReceivePassDesc);
    // The finish is slipped in under the running catch instead of being pushed on top. The catch
    // keeps control, and the finish takes over once it is popped.
    ASSERT_EQ(Bhv_StartDriveFinishForReceiver(&r->ent, 1), 1);
    ASSERT_EQ(Depth(r), 2);
    EXPECT_EQ(r->ent.ai->stack[0].descriptor.Get(), &g_BhvDriveFinish) << "the catch stays on top";
    EXPECT_EQ(r->ent.ai->stack[1].descriptor.Get(), &g_BhvReceivePassDesc);
    // An armed finish starts without the pull-up and wait bits, unlike one started by the holder.
    // The argument 1 sets the kick-out bit in both.
    EXPECT_EQ(Flags(r) & (kFinishFlagPullUp | kFinishFlagWait | kFinishFlagArmed | kFinishFlagKickOut),
              kFinishFlagArmed | kFinishFlagKickOut);
    EXPECT_TRUE(g_HomeTeam.playState->flags & kPlayFlagHold) << "an attack is pending";
    EXPECT_EQ(Bhv_StartDriveFinishForReceiver(&r->ent, 0), 0);
    Bhv_Pop(&r->ent);   // the catch is over, without the ball
    EXPECT_EQ(RunFinish(r), 0u);
    EXPECT_EQ(Requested(r), kReqShotStart) << "asked for at once, for the catch";
    // 1.9 seconds is still inside the wait; the further 0.2 makes 2.1, past the two seconds, and
    // the finish asks to be popped.
    Anim_TimerAdvanceRoot(1.9f);
    EXPECT_EQ(RunFinish(r), 0u);
    Anim_TimerAdvanceRoot(0.2f);
    EXPECT_EQ(RunFinish(r), kBhvPop);
    // Taking the armed finish off the stack is what releases the play's hold flag, so the pop has
    // to happen before the check.
    Bhv_Pop(&r->ent);
    EXPECT_FALSE(g_HomeTeam.playState->flags & kPlayFlagHold);
}

TEST_F(Finish, FacingTheBasketTheHandlerAsksForTheFinishEveryFrame)
{
    Out(handler, 300.0f);
    FaceAway(handler);
    ASSERT_EQ(Bhv_StartDriveFinish(&handler->ent, 0), 1);
    EXPECT_EQ(RunFinish(handler), 0u);
    EXPECT_TRUE(handler->ent.control->inputFlags & kConInputTurnInPlace) << "he turns first";
    EXPECT_EQ(Requested(handler), kReqNone);
    FaceBasket(handler);
    for (int i = 0; i < 3; ++i) {
        // Wiped on each pass so that the request seen afterwards is a new one and not left over
        // from the frame before.
        handler->ent.control->requestedState = kReqNone;
        EXPECT_EQ(RunFinish(handler), 0u);
        EXPECT_EQ(Requested(handler), kReqShotStart);
        // Zero speed means he is not backing out; a back-out shows as a desired speed of 1.
        EXPECT_FLOAT_EQ(handler->ent.control->desiredSpeed, 0.0f) << "nobody in his lane";
    }
    EXPECT_EQ(handler->ent.ai->flags & kAiFlagRunNextFrame, kAiFlagRunNextFrame);
    g_SimGameState = kGameStateWhistle;
    EXPECT_EQ(RunFinish(handler), kBhvPop);
}

TEST_F(Finish, BelowAShootNowReportOfPointSevenHeWaitsAFrameAndMayBackOut)
{
    Out(handler, 300.0f);
    FaceBasket(handler);
    Out(away[0], 150.0f);   // in his lane
    ASSERT_EQ(Bhv_StartDriveFinish(&handler->ent, 0), 1);
    // With the pull-up bit off, that decision cannot take a draw ahead of the back-out draw being
    // checked.
    Flags(handler) &= ~kFinishFlagPullUp;
    EXPECT_EQ(RunFinish(handler), 0u);
    EXPECT_EQ(Requested(handler), kReqNone) << "one more frame first";
    // The wait bit is used up by the first update, which asks for nothing; the second update then
    // goes ahead.
    EXPECT_FALSE(Flags(handler) & kFinishFlagWait);
    ZkRandom_Seed(&g_GameRandom, 11);
    // One defender in the lane gives 0.4 * 0.3 = 0.12. The expected result is worked out from the
    // draw, so the test holds whichever side of 0.12 the seed falls on.
    const bool backs = NextDraw() < 0.4f * 0.3f;
    EXPECT_EQ(RunFinish(handler), 0u);
    EXPECT_EQ(Requested(handler), kReqShotStart);
    EXPECT_FLOAT_EQ(handler->ent.control->desiredSpeed, backs ? 1.0f : 0.0f);
    // With the report he never backs out: no draw is taken.
    handler->heuristics->thresholds[6] = 0.0f;
    // 0.75 is above the 0.7 limit, so the report counts as a call to shoot.
    Report(handler, 6, 0.75f);
    // The wait bit is put back to show that the report skips the wait too: the very next update
    // asks for the shot.
    Flags(handler) |= kFinishFlagWait;
    const ZkRandom before = g_GameRandom;
    handler->ent.control->requestedState = kReqNone;
    EXPECT_EQ(RunFinish(handler), 0u);
    EXPECT_EQ(Requested(handler), kReqShotStart);
    EXPECT_TRUE(Same(before, g_GameRandom));
}

struct BackOutCase {
    const char* name;
    int defenders;
    bool blocker;
    // He backs out when the draw is below this. Each plain defender adds 0.12, so three make 0.36,
    // while a single blocker is worth 0.4.
    float chance;   // 0: no draw at all
};

TEST_F(Finish, TheBackOutChanceGrowsWithTheDefendersInHisLane)
{
    Out(handler, 400.0f);
    FaceBasket(handler);
    const BackOutCase cases[] = {
        {"nobody", 0, false, 0.0f},
        {"one", 1, false, 0.12f},
        {"three", 3, false, 0.36f},
        {"a blocker", 1, true, 0.4f},
    };
    for (const BackOutCase& c : cases) {
        // Clears the lane of the defenders left by the previous case before placing this one's.
        for (size_t k = 0; k < away.size(); ++k)
            Park(away[k], k, -1.0f);
        // Side offsets run -30, 0, 30, so three defenders stand abreast across his line and a
        // single one stands 30 to the side of it.
        for (int k = 0; k < c.defenders; ++k)
            Out(away[k], 250.0f, -30.0f + 30.0f * float(k));
        // Bit 19 of the animation properties is what makes a defender count as a blocker.
        away[0]->ent.anim->properties = c.blocker ? (1u << 19) : 0u;
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            ZkRandom_Seed(&g_GameRandom, seed);
            const ZkRandom before = g_GameRandom;
            const float draw = NextDraw();
            EXPECT_EQ(Bhv_ShouldBackOut(&handler->ent), c.chance > 0.0f && draw < c.chance ? 1 : 0) << c.name;
            // The draw is skipped when the lane is empty, so the generator must stay untouched
            // there and must have moved in the other cases.
            EXPECT_EQ(Same(before, g_GameRandom), c.chance == 0.0f) << c.name;
        }
    }
    // Beside his line to the basket (more than 60 degrees off) nobody counts.
    for (size_t k = 0; k < away.size(); ++k)
        Park(away[k], k, -1.0f);
    // He is just 20 nearer the basket than the handler but 200 to the side, about 84 degrees off
    // the line.
    Out(away[1], 380.0f, 200.0f);
    const ZkRandom before = g_GameRandom;
    EXPECT_EQ(Bhv_ShouldBackOut(&handler->ent), 0);
    EXPECT_TRUE(Same(before, g_GameRandom));
}

struct PullUpCase {
    const char* name;
    int16_t heightInches;
    int32_t medium;
    // Multiplied by a shot-quality factor to give the pull-up chance. At 80 inches it is 0.4, or
    // 0.4 * 1.5 = 0.6 when the shot chance is 0.15 or less.
    float factor;
};

TEST_F(Finish, ThePullUpDrawUsesTheTallFactorNearTheBasket)
{
    PressedTenFeetOut();
    const PullUpCase cases[] = {
        {"6 ft 8 in", 80, 60, 0.4f},
        {"6 ft 5 in, a good shooter", 77, 85, 0.1f},
        {"6 ft 5 in", 77, 60, 0.2f},
    };
    for (const PullUpCase& c : cases) {
        handler->record->height = c.heightInches;
        SetRating(handler, kRstShotMedium, c.medium);
        const float chance = Hur_EvalShotChance(handler, 0, 0, nullptr);
        // The expected formula covers shot chances below 0.85, so the setup must stay under that.
        ASSERT_LT(chance, 0.85f);
        const float q = chance <= 0.15f ? 1.5f : 1.0f;
        int yes = 0;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            ZkRandom_Seed(&g_GameRandom, seed);
            const int expected = NextDraw() < q * c.factor ? 1 : 0;
            EXPECT_EQ(Bhv_ShouldPullUp(&handler->ent), expected) << c.name << " seed " << seed;
            yes += expected;
        }
        // Guards against an empty test: at least one of the 40 seeds must really lead to a
        // pull-up.
        EXPECT_GT(yes, 0) << c.name;
    }
    // A medium shooter below 50 never pulls up from there, and nobody
    // without a defender in his path: neither draws.
    SetRating(handler, kRstShotMedium, 49);
    ZkRandom before = g_GameRandom;
    EXPECT_EQ(Bhv_ShouldPullUp(&handler->ent), 0);
    EXPECT_TRUE(Same(before, g_GameRandom));
    SetRating(handler, kRstShotMedium, 60);
    // The rating is back at 60, so the missing defender is the one reason left for the refusal.
    Park(away[0], 0, -1.0f);
    before = g_GameRandom;
    EXPECT_EQ(Bhv_ShouldPullUp(&handler->ent), 0);
    EXPECT_TRUE(Same(before, g_GameRandom));
}

TEST_F(Finish, ThePullUpIsDecidedOnceInTheFirstBallAnimationFrame)
{
    PressedTenFeetOut();
    handler->record->height = 80;
    ASSERT_EQ(Bhv_StartDriveFinish(&handler->ent, 0), 1);
    handler->ent.anim->properties = kCatchAnim;
    // Find a seed whose draw makes him pull up.
    uint32_t seed = 1;
    // At 80 inches the chance is 0.4 or, for a very poor shot, 0.6. A draw below 0.4 therefore
    // makes him pull up in either case.
    for (; seed < 200; ++seed) {
        ZkRandom_Seed(&g_GameRandom, seed);
        if (NextDraw() < 0.4f)
            break;
    }
    ZkRandom_Seed(&g_GameRandom, seed);
    EXPECT_EQ(RunFinish(handler), 0u);
    EXPECT_EQ(Requested(handler), kReqShotRelease);
    // Clearing this bit is what makes the decision a single one: the next frame finds it off, asks
    // for nothing and takes no draw.
    EXPECT_FALSE(Flags(handler) & kFinishFlagPullUp);
    const ZkRandom before = g_GameRandom;
    handler->ent.control->requestedState = kReqNone;
    EXPECT_EQ(RunFinish(handler), 0u);
    EXPECT_EQ(Requested(handler), kReqNone);
    EXPECT_TRUE(Same(before, g_GameRandom)) << "not decided a second time";
}

// Finish setup plus a situation in which a kick-out is wanted and home[1] can take it. Tests then
// change one condition at a time and watch the answer change.
class KickOut : public Finish {
protected:
    void SetUp() override
    {
        Finish::SetUp();
        // A poor shot from a crowded spot inside the arc, an open shooter in
        // front of him, and a zone so the nearest defender guards him.
        Out(handler, 450.0f);
        FaceBasket(handler);
        SetShooting(handler, 5, 5, 5);
        SetRating(handler, kRstHandleBall, 80);
        handler->record->height = 75;
        Out(away[0], 380.0f);
        FaceHandler(away[0]);
        Out(home[1], 200.0f, 250.0f);
        g_AwayTeam.tactics->defense.regionSet = 0;
        // Checks the setup itself: if ratings or positions change so that his shot gets better
        // than 0.3, it stops here and not in a puzzling result further on.
        ASSERT_LE(Hur_EvalShotChance(handler, 0, 0, nullptr), 0.3f);
    }
};

TEST_F(KickOut, TheChanceOfTheSkillLevelAndNoDrawInRidOva)
{
    // Indexed by SkillLevel. A draw of 0.3, for example, gives a pass at level 2 but none at level
    // 1.
    const float chances[] = {0.0f, 0.15f, 0.6f};
    for (int skill = 0; skill <= 2; ++skill) {
        g_GameSettings.SkillLevel = skill;
        int passes = 0;
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            ZkRandom_Seed(&g_GameRandom, seed);
            const int expected = NextDraw() < chances[skill] ? 1 : 0;
            int32_t slot = 0;
            ASSERT_EQ(Bhv_FindKickOutPass(&handler->ent, &slot), expected) << skill << " " << seed;
            // The slot is checked just when a pass was found; it has no expected value otherwise.
            if (expected) {
                EXPECT_EQ(slot, home[1]->slot);
            }
            passes += expected;
        }
        // Works both ways: no seed passes at level 0, and levels 1 and 2 must pass for at least
        // one of the 30.
        EXPECT_EQ(passes == 0, skill == 0) << "a Starter never kicks out";
    }
    // Level 0 would refuse in the loop above, so the pass found here shows that this game type
    // bypasses the skill chance.
    g_GameSettings.SkillLevel = 0;
    g_GameSettings.GameType = kGameTypeRidOva;
    const ZkRandom before = g_GameRandom;
    int32_t slot = 0;
    EXPECT_EQ(Bhv_FindKickOutPass(&handler->ent, &slot), 1);
    EXPECT_TRUE(Same(before, g_GameRandom));
}

TEST_F(KickOut, NeverForATallOrLooseHandlerBelowAllAmericanNorLateInTheClock)
{
    // This game type takes no draw, so each answer below depends on the changed condition and not
    // on the seed.
    g_GameSettings.GameType = kGameTypeRidOva;
    int32_t slot = 0;
    ASSERT_EQ(Bhv_FindKickOutPass(&handler->ent, &slot), 1);
    handler->record->height = 83;   // 210 cm
    EXPECT_EQ(Bhv_FindKickOutPass(&handler->ent, &slot), 0);
    // The same tall handler is allowed to pass at level 2, so the height limit applies below that
    // level.
    g_GameSettings.SkillLevel = 2;
    EXPECT_EQ(Bhv_FindKickOutPass(&handler->ent, &slot), 1);
    g_GameSettings.SkillLevel = 1;
    handler->record->height = 75;
    // 71 is just too low and 72 just enough at level 1, with the height back under its limit.
    SetRating(handler, kRstHandleBall, 71);
    EXPECT_EQ(Bhv_FindKickOutPass(&handler->ent, &slot), 0);
    SetRating(handler, kRstHandleBall, 72);
    EXPECT_EQ(Bhv_FindKickOutPass(&handler->ent, &slot), 1);
    // The finish asks for the pass to that slot while in a ball animation.
    ASSERT_EQ(Bhv_StartDriveFinish(&handler->ent, 1), 1);
    handler->ent.anim->properties = kPassAnim;
    EXPECT_EQ(RunFinish(handler), 0u);
    EXPECT_EQ(Requested(handler), Bhv_PassStateForSlot(home[1]->slot));
    handler->ent.anim->properties = kCatchAnim;
    EXPECT_EQ(Bhv_FindKickOutPass(&handler->ent, &slot), 0) << "not while he catches";
    g_SimGameState = kGameStateWhistle;
    EXPECT_EQ(Bhv_FindKickOutPass(&handler->ent, &slot), 0);
}

TEST(DriveFamily, APassStateNamesTheSlotAndAnyOtherNumberSlotOne)
{
    // States run on from 18, so slot 3 gives 17 + 3 = 20. Numbers outside 1 to 5, such as 0, 6 and
    // -2, fall back to slot 1's state, 18.
    const int32_t cases[][2] = {{1, 18}, {3, 20}, {5, 22}, {0, 18}, {6, 18}, {-2, 18}};
    for (const auto& c : cases)
        EXPECT_EQ(Bhv_PassStateForSlot(c[0]), c[1]) << c[0];
}

// ---------------------------------------------------------------------------
// Drive and dish

class Dish : public Finish {
protected:
    void SetUp() override
    {
        Finish::SetUp();
        Out(handler, 700.0f);
        FaceBasket(handler);
        SetRating(handler, kRstHandleBall, 90);
    }

    // Valid while the dish is on the player's stack; the lookup result is used unchecked.
    static BhvWord* Data(SimPlayer* p) { return Entry(p, &g_BhvDriveTheLaneAndDish)->data; }
    static uint32_t RunDish(SimPlayer* p) { return Bhv_DriveTheLaneAndDishUpdate(&p->ent, Data(p)); }
};

struct DishTargetCase {
    const char* name;
    float out;      // from the attacked basket
    // Nonzero when the armed finish should carry the kick-out bit: not for a target 400 out, but
    // for one 560 out and beyond.
    int32_t far;
};

TEST_F(Dish, TheTargetIsArmedToCatchAndAttackWhereverHeStands)
{
    const DishTargetCase cases[] = {
        {"in the lane", 400.0f, 0},
        {"deep in the front court", 560.0f, 1},
        {"near half court", 1150.0f, 1},
    };
    SimPlayer* mate = home[2];
    for (const DishTargetCase& c : cases) {
        Bhv_Clear(&handler->ent);
        Bhv_Clear(&mate->ent);
        // With the cooldown at zero, the refusal of his own drive below cannot be blamed on it.
        mate->ent.ai->driveCooldown = 0.0f;
        Out(mate, c.out, 250.0f);
        Bhv_StartDriveTheLaneAndDish(&handler->ent, &mate->ent);
        // The start returns nothing, so finding its entry on the stack is how the test knows that
        // it took hold.
        ASSERT_NE(Entry(handler, &g_BhvDriveTheLaneAndDish), nullptr);
        EXPECT_TRUE(Bhv_IsDrivingTheLane(&handler->ent));
        EXPECT_EQ(Data(handler)[kDishTarget].e.Get(), &mate->ent);
        // A drive of his own would be refused: the handler counts as driving.
        EXPECT_EQ(Bhv_StartDriveTheLane(&mate->ent, 0, 1, 1), 0) << c.name;
        BehaviorStackEntry* armed = Entry(mate, &g_BhvDriveFinish);
        ASSERT_NE(armed, nullptr) << c.name;
        EXPECT_TRUE(armed->data[0].u & kFinishFlagArmed) << c.name;
        EXPECT_EQ((armed->data[0].u & kFinishFlagKickOut) != 0, c.far != 0) << c.name;
    }
}

TEST_F(Dish, TheFinishDistanceFollowsDunkRangeWithOneDrawAboveTheBase)
{
    SetRating(handler, kRstLayup, 50);
    SetRating(handler, kRstDunk, 80);
    SetRating(handler, kRstDunkRange, 5);
    Park(home[2], 2, 1.0f);
    ZkRandom before = g_GameRandom;
    // A dish may be started without a target. At dunk range 5 the distance is the bare 152.4 base
    // and the generator is not touched.
    Bhv_StartDriveTheLaneAndDish(&handler->ent, nullptr);
    EXPECT_FLOAT_EQ(Data(handler)[kDishFinishDistance].f, 152.4f);
    EXPECT_TRUE(Same(before, g_GameRandom));
    Bhv_Clear(&handler->ent);
    SetRating(handler, kRstDunkRange, 8);
    // Copied before the start so that the curve is fed the same number the start will draw. A
    // factor of 0.5 would give 152.4 + 45.72 = 198.12.
    ZkRandom copy = g_GameRandom;
    const float factor = Hur_EvalCurve(g_FinishReachFactor, ZkRandom_NextFloat(&copy));
    Bhv_StartDriveTheLaneAndDish(&handler->ent, nullptr);
    EXPECT_NEAR(Data(handler)[kDishFinishDistance].f, 152.4f + 91.44f * factor, 1e-3f);
}

TEST_F(Dish, ACommittedDefenderGetsTheBallDishedAndTheHandlerRunsOnPastTheBasket)
{
    SimPlayer* mate = home[2];
    Out(mate, 450.0f, 300.0f);
    Bhv_StartDriveTheLaneAndDish(&handler->ent, &mate->ent);
    // The start armed the mate with a finish; clearing it leaves just the handler's side of the
    // play at work.
    Bhv_Clear(&mate->ent);
    EXPECT_EQ(RunDish(handler), 0u);
    EXPECT_EQ(Requested(handler), kReqNone) << "nobody has committed yet";
    EXPECT_GT(handler->ent.control->desiredSpeed, 0.0f);
    // Puts a defender 220 in front of the handler and facing him, which is what the dish takes as
    // committed.
    Out(away[0], 480.0f);
    FaceHandler(away[0]);
    EXPECT_EQ(RunDish(handler), 0u);
    EXPECT_EQ(Requested(handler), Bhv_PassStateForSlot(mate->slot));
    EXPECT_EQ(Data(handler)[kDishDecided].i, 1);
    EXPECT_EQ(Data(handler)[kDishRequested].i, 1);
    // A whistle calls the decided pass off.
    g_SimGameState = kGameStateWhistle;
    // Wiped so that a request after the whistle would have to be a new one.
    handler->ent.control->requestedState = kReqNone;
    EXPECT_EQ(RunDish(handler), 0u);
    EXPECT_EQ(Requested(handler), kReqNone);
    EXPECT_EQ(Data(handler)[kDishDecided].i, 0);
    g_SimGameState = kGameStateLive;
    // The ball has gone: he runs his line until 30.48 cm past the basket.
    GiveBall(mate);
    Park(away[0], 0, -1.0f);
    EXPECT_EQ(RunDish(handler), 0u);
    EXPECT_EQ(Data(handler)[kDishBallGone].i, 1);
    // 20 past the basket is still short of 30.48, so he keeps running; at 40 the behaviour ends.
    Out(handler, -20.0f);
    EXPECT_EQ(RunDish(handler), 0u);
    Out(handler, -40.0f);
    EXPECT_EQ(RunDish(handler), kBhvPop);
}

TEST_F(Dish, AClosedPassLaneHandsTheHandlerToTheFinishOnTop)
{
    SimPlayer* mate = home[2];
    Out(mate, 450.0f, 300.0f);
    Bhv_StartDriveTheLaneAndDish(&handler->ent, &mate->ent);
    // Sets the decision by hand, so no committed defender is needed and the update goes straight
    // to the pass.
    Data(handler)[kDishDecided].i = 1;
    Place(mate, 900.0f, 0.0f);   // out of bounds: no pass reaches him
    // The update has just put the finish on top of the stack and asks for another run in place of
    // a pop, so the dish stays underneath.
    EXPECT_EQ(RunDish(handler), kBhvRunAgain);
    EXPECT_EQ(Top(handler), &g_BhvDriveFinish);
    // Must hold before the next line, which reads the entry below the top.
    ASSERT_GE(Depth(handler), 2);
    EXPECT_EQ(handler->ent.ai->stack[Depth(handler) - 2].descriptor.Get(), &g_BhvDriveTheLaneAndDish);
    EXPECT_EQ(Requested(handler), kReqNone);
}

} // namespace
