// Rebound positioning: the side angle (from his place, paired across from
// the rebounder before him, for a deep defender at a free throw), the walk to
// the spot in front of the basket, the box-out, the chase of a ball that
// drops low, the protection of a secured rebound; and, with the rebound
// clips, when he goes up for the ball.
#include <gtest/gtest.h>

#include "Game/anim/Anim.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/FreeThrows.h"
#include "Game/core/GameMain.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/physics/Ball.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/Heuristics.h"
#include "teamai/court_fixture.h"

namespace {

// Puts players and the ball at known places on the ten-player court, starts the rebound behaviour
// and checks what its updates ask of the player. Bhv_StartRebound stacks two entries, the walk to
// a spot above the rebound itself, and the tests read or overwrite their data words in place. The
// update functions are called directly, so a returned kBhvPop is just a value here: the entry
// stays and its data pointer can be used again. Lengths along the court are multiplied by dir, so
// the same numbers serve whichever basket is attacked.
class ReboundPos : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        // The stack depths and kReqNone checks below count from this state: an entry or request
        // left on a player would be taken for the work of the behaviour under test.
        for (SimPlayer* p : Players()) {
            Bhv_Clear(&p->ent);
            p->ent.control->requestedState = kReqNone;
        }
        // The tests clear this slot wherever a rebounder has to begin without a partner. Otherwise
        // he could be paired with an earlier one instead of taking the angle of his own place.
        REF_JumpBallSlotClear(1);
    }

    // The shot in the air above the spot.
    static void ShotInTheAir(float x, float y, float z, float vy)
    {
        // The ball must leave its holder before it is placed. The state is then set in either
        // case, because a ball that nobody held skips the detach.
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateShot);
        Sim_SetBallState(g_SimBall, kBallStateShot);
        const float at[3] = {x, y, z};
        Phy_PlaceBall(g_SimBall->physics, at);
        // All three components are written after the placing, so no earlier motion remains and the
        // ball moves straight up or down at vy.
        g_SimBall->physics->velocity[0] = 0.0f;
        g_SimBall->physics->velocity[1] = vy;
        g_SimBall->physics->velocity[2] = 0.0f;
    }

    static BhvWord* Position(SimPlayer* p)
    {
        // The result points at the live entry's words, so writing through it steers the running
        // behaviour, as the pairing test does with the side angle. It is null when the behaviour
        // is not on his stack.
        BehaviorStackEntry* e = Bhv_Find(p->ent.ai, &g_BhvReboundPositionDesc);
        return e ? e->data : nullptr;
    }
    static BhvWord* Rebound(SimPlayer* p)
    {
        BehaviorStackEntry* e = Bhv_Find(p->ent.ai, &g_BhvReboundDesc);
        return e ? e->data : nullptr;
    }
    // Needs the position behaviour on his stack, since the result of Position is used without a
    // null check.
    static int32_t Angle(SimPlayer* p) { return Position(p)[kReboundSideAngle].i; }

    // His angle when he claims the side first, from where he stands.
    int32_t OwnAngle(float x, float z) const { return ZkMath_ATan2Angle(x, dir * kBasketZ - z); }
};

TEST_F(ReboundPos, BothBehavioursArePushedOnceWithThePositionOnTop)
{
    SimPlayer* p = home[1];
    Out(p, 300.0f, 100.0f);
    Bhv_StartRebound(&p->ent, g_SimBall);
    ASSERT_EQ(p->ent.ai->stackDepth, 2);
    EXPECT_EQ(p->ent.ai->stack[0].descriptor.Get(), &g_BhvReboundDesc);
    EXPECT_EQ(p->ent.ai->stack[1].descriptor.Get(), &g_BhvReboundPositionDesc);
    EXPECT_FLOAT_EQ(Rebound(p)[kReboundProtectStart].f, 0.0f);
    // At 300 short of the basket and 100 aside, the angle is taken from x = 100 and a distance
    // along the court of dir * 300.
    EXPECT_EQ(Angle(p), OwnAngle(100.0f, dir * (kBasketZ - 300.0f)));
    EXPECT_TRUE(Bhv_IsAiRebounding(&p->ent));
    Bhv_StartRebound(&p->ent, g_SimBall);
    EXPECT_EQ(p->ent.ai->stackDepth, 2) << "not given a second one";
    p->ent.control->port = 0;
    EXPECT_FALSE(Bhv_IsAiRebounding(&p->ent)) << "a user's player is not the AI's rebounder";
}

struct PairCase {
    int32_t partner;
    int32_t taken;
};

TEST_F(ReboundPos, TheSecondRebounderTakesTheSideAcrossFromHisPartner)
{
    // The partner's signed 16-bit angle falls in one of four quarters, and the answer is the
    // middle of the quarter mirrored across the centre line: 0x1000 (22.5 degrees) gives -0x2000
    // (-45). The last two cases pin the borders: 0 belongs to the quarter above it, and so does
    // -0x4000.
    const PairCase cases[] = {
        {0x1000, -0x2000}, {-0x7000, 0x6000}, {-0x3000, 0x2000}, {0x5000, -0x6000}, {0, -0x2000}, {-0x4000, 0x2000},
    };
    SimPlayer* first = home[1];
    SimPlayer* second = away[2];
    Out(first, 300.0f, -150.0f);
    Out(second, 250.0f, 200.0f);
    for (const PairCase& c : cases) {
        Bhv_Clear(&first->ent);
        Bhv_Clear(&second->ent);
        REF_JumpBallSlotClear(1);
        Bhv_StartRebound(&first->ent, g_SimBall);
        Position(first)[kReboundSideAngle].i = c.partner;
        Bhv_StartRebound(&second->ent, g_SimBall);
        EXPECT_EQ(Angle(second), c.taken) << std::hex << c.partner;
    }
}

TEST_F(ReboundPos, APartnerWhoLeftIsForgottenAndTheNextOnePairsWithHim)
{
    SimPlayer* first = home[1];
    SimPlayer* second = home[2];
    SimPlayer* third = away[1];
    Out(first, 300.0f, -150.0f);
    Out(second, 250.0f, 200.0f);
    Out(third, 200.0f, -50.0f);
    Bhv_StartRebound(&first->ent, g_SimBall);
    // Only his stack is emptied and the slot is not cleared by hand, so the next start has to find
    // out by itself that this partner is gone.
    Bhv_Clear(&first->ent);
    Bhv_StartRebound(&second->ent, g_SimBall);
    const int32_t own = OwnAngle(200.0f, dir * (kBasketZ - 250.0f));
    EXPECT_EQ(Angle(second), own);
    Bhv_StartRebound(&third->ent, g_SimBall);
    const int32_t q = ZkMath_Signed16(own);
    // The same quarters as in the table above. With dir = 1 the second man's own angle comes from
    // (200, 250), about 39 degrees, so the third gets -0x2000; with dir = -1 it is about 141
    // degrees and he gets -0x6000.
    const int32_t across = q < -0x4000 ? 0x6000 : q < 0 ? 0x2000 : q < 0x4000 ? -0x2000 : -0x6000;
    EXPECT_EQ(Angle(third), across);
}

TEST_F(ReboundPos, NearTheBaselineHisSideIsTakenFromTheClampedPlace)
{
    const float xs[] = {100.0f, -250.0f};
    for (float x : xs) {
        SimPlayer* p = home[1];
        Bhv_Clear(&p->ent);
        REF_JumpBallSlotClear(1);
        Place(p, x, dir * 1300.0f);
        Bhv_StartRebound(&p->ent, g_SimBall);
        // A place at 1300 is pulled back by 78.26 to 1221.74 before the angle is taken, while x
        // stays as it is. The second check makes sure the two places really give different angles.
        EXPECT_EQ(Angle(p), OwnAngle(x, dir * 1221.74f)) << x;
        EXPECT_NE(Angle(p), OwnAngle(x, dir * 1300.0f)) << x;
    }
}

TEST_F(ReboundPos, ADeepDefenderAtAFreeThrowTakesHisCornerOfTheBasket)
{
    SimPlayer* d = away[1];
    const float z = dir * 1150.0f;
    Place(d, -80.0f, z);
    ShotInTheAir(0.0f, 350.0f, dir * 1100.0f, 100.0f);
    g_ShotIsFreeThrow = 1;
    Bhv_StartRebound(&d->ent, g_SimBall);
    g_ShotIsFreeThrow = 0;
    // z has the sign of dir, so the corner lies toward the attacked end, and -1 is his own side
    // because he stands at x = -80. The free-throw flag is already off for the depth checks that
    // follow, so those rest on his team and place.
    EXPECT_EQ(Angle(d), ZkMath_ATan2Angle(-1.0f, z > 0.0f ? 1.4f : -1.4f));
    EXPECT_TRUE(Bhv_IsDefenderDeep(&d->ent));
    Place(d, -80.0f, dir * 1000.0f);
    EXPECT_FALSE(Bhv_IsDefenderDeep(&d->ent));
    Place(home[1], -80.0f, z);
    EXPECT_FALSE(Bhv_IsDefenderDeep(&home[1]->ent)) << "the offence is never deep";
}

TEST_F(ReboundPos, HeWalksToHisSpotInFrontOfTheBasketAndStopsThere)
{
    SimPlayer* p = home[1];
    Out(p, 500.0f);
    Bhv_StartRebound(&p->ent, g_SimBall);
    BhvWord* pos = Position(p);
    // Angle 0 replaces the one from his start, which puts the spot on the centre line and makes
    // the distances below easy to follow.
    pos[kReboundSideAngle].i = 0;
    EXPECT_EQ(Bhv_ReboundPositionUpdate(&p->ent, pos), kBhvPop) << "the ball is held";
    ShotInTheAir(0.0f, 400.0f, dir * 1000.0f, 200.0f);
    EXPECT_EQ(Bhv_ReboundPositionUpdate(&p->ent, pos), 0u);
    EXPECT_GT(p->ent.control->desiredSpeed, 0.5f);
    EXPECT_TRUE(p->ent.ai->flags & kAiFlagRunNextFrame);
    // Within 121.92 of the spot (0, 0, basket - 121.92) he is there.
    Out(p, 200.0f);
    // At 200 from the basket he is 200 - 121.92 = 78.08 from the spot, inside the radius. From 500
    // it was 378.08, so he walked.
    EXPECT_EQ(Bhv_ReboundPositionUpdate(&p->ent, pos), kBhvPop);
    g_SimGameState = kGameStateWhistle;
    Out(p, 500.0f);
    EXPECT_EQ(Bhv_ReboundPositionUpdate(&p->ent, pos), kBhvPop);
}

TEST_F(ReboundPos, WithNobodyBetweenHimAndTheBasketHeBoxesOutElseHeTurnsToIt)
{
    SimPlayer* p = home[1];
    Out(p, 250.0f);
    // Facing 0 looks toward +z, so he starts with his back to the attacked basket.
    Anim_SetFacing(&p->ent, dir > 0.0f ? 0x8000 : 0);
    ShotInTheAir(0.0f, 420.0f, dir * 1200.0f, 100.0f);
    Bhv_StartRebound(&p->ent, g_SimBall);
    BhvWord* r = Rebound(p);
    EXPECT_EQ(Bhv_ReboundUpdate(&p->ent, r), 0u);
    EXPECT_FLOAT_EQ(p->ent.control->desiredSpeed, 0.0f);
    EXPECT_EQ(p->ent.control->inputFlags & 0xF00u, 0x600u) << "the box-out stance";
    // An opponent in front of him: he turns to the basket instead.
    Out(away[0], 150.0f);
    // The stance bits are wiped by hand so that the first update's box-out cannot be mistaken for
    // a result of the second.
    p->ent.control->inputFlags &= ~0xF00u;
    EXPECT_EQ(Bhv_ReboundUpdate(&p->ent, r), 0u);
    EXPECT_FLOAT_EQ(p->ent.control->desiredSpeed, 1.0f);
    EXPECT_TRUE(p->ent.control->inputFlags & kConInputTurnInPlace);
    EXPECT_EQ(p->ent.control->desiredHeading, uint32_t(dir > 0.0f ? 0 : 0x8000));
    // The ball drops below five feet: he is done.
    ShotInTheAir(0.0f, 140.0f, dir * 1200.0f, -100.0f);
    EXPECT_EQ(Bhv_ReboundUpdate(&p->ent, r), kBhvPop);
}

TEST_F(ReboundPos, AReboundFallingLowOffTheRimIsChased)
{
    SimPlayer* p = home[1];
    Out(p, 250.0f);
    ShotInTheAir(0.0f, 200.0f, dir * 1150.0f, -300.0f);
    g_SimBall->flags |= kBallFlagRimTouched;
    Bhv_StartRebound(&p->ent, g_SimBall);
    // With the position entry gone the rebound entry is on top, so the chase lands directly above
    // it and the depth is two again.
    Bhv_Pop(&p->ent);   // the position behaviour has done its part
    EXPECT_EQ(Bhv_ReboundUpdate(&p->ent, Rebound(p)), kBhvRunAgain);
    EXPECT_TRUE(Bhv_IsChasingLooseBall(&p->ent));
    ASSERT_EQ(p->ent.ai->stackDepth, 2);
    EXPECT_EQ(p->ent.ai->stack[0].descriptor.Get(), &g_BhvReboundDesc) << "waiting below the chase";
}

TEST_F(ReboundPos, ASecuredReboundIsProtectedEveryTwelveHundredthsForThreeSeconds)
{
    SimPlayer* p = home[1];
    Out(p, 250.0f);
    GiveBall(p);
    Out(away[0], 160.0f);   // 90 cm from him
    Bhv_StartRebound(&p->ent, g_SimBall);
    BhvWord* r = Rebound(p);
    Anim_TimerAdvanceRoot(1.0f);
    EXPECT_EQ(Bhv_ProtectReboundUpdate(&p->ent, r), 0u);
    EXPECT_EQ(p->ent.control->requestedState, 32);
    // A start time of 0 means that no protection has begun; the first update stamps it with the
    // clock. The later steps fall 0.1, 0.15 and 3.05 seconds after it: too soon, due again, and
    // past the three-second limit.
    EXPECT_FLOAT_EQ(r[kReboundProtectStart].f, g_SimTime);
    p->ent.control->requestedState = kReqNone;
    Anim_TimerAdvanceRoot(0.1f);
    EXPECT_EQ(Bhv_ProtectReboundUpdate(&p->ent, r), 0u);
    EXPECT_EQ(p->ent.control->requestedState, kReqNone) << "not again within 0.12 s";
    Anim_TimerAdvanceRoot(0.05f);
    EXPECT_EQ(Bhv_ProtectReboundUpdate(&p->ent, r), 0u);
    EXPECT_EQ(p->ent.control->requestedState, 32);
    Anim_TimerAdvanceRoot(2.9f);
    EXPECT_EQ(Bhv_ProtectReboundUpdate(&p->ent, r), kBhvPop);
    // Nobody near: nothing to protect from.
    r[kReboundProtectStart].f = 0.0f;
    // The start time was set back to 0, so the three-second limit cannot be what ends the
    // behaviour here.
    Park(away[0], 0, -1.0f);
    EXPECT_EQ(Bhv_ProtectReboundUpdate(&p->ent, r), kBhvPop);
}

TEST_F(ReboundPos, InTeamModeOneTheSecuredReboundIsNotProtected)
{
    SimPlayer* p = home[1];
    Out(p, 250.0f);
    GiveBall(p);
    Out(away[0], 160.0f);
    Bhv_StartRebound(&p->ent, g_SimBall);
    g_HomeTeam.tactics->teamMode = 1;
    // The opponent is as near as in the test before, so the team mode alone makes the difference.
    EXPECT_EQ(Bhv_ProtectReboundUpdate(&p->ent, Rebound(p)), kBhvPop);
    EXPECT_EQ(p->ent.control->requestedState, kReqNone);
    // Still in the air he waits, whatever the mode.
    Rebound(p)[kReboundProtectStart].f = 0.0f;
    p->ent.move->stateFlags |= kStateShotLock;
    g_HomeTeam.tactics->teamMode = 2;
    EXPECT_EQ(Bhv_ProtectReboundUpdate(&p->ent, Rebound(p)), 0u);
    EXPECT_EQ(p->ent.control->requestedState, kReqNone);
    g_HomeTeam.tactics->teamMode = 0;
    p->ent.move->stateFlags &= ~kStateShotLock;
}

TEST_F(ReboundPos, ACrashTheBoardsReportSendsHimAfterTheRebound)
{
    SimPlayer* p = home[3];
    Out(p, 350.0f);
    EXPECT_EQ(Bhv_StartReportedAction(&p->ent, 10), 1);
    EXPECT_TRUE(Bhv_Find(p->ent.ai, &g_BhvReboundDesc));
    EXPECT_EQ(Bhv_StartReportedAction(&p->ent, 10), 0) << "already after it";
    EXPECT_EQ(Bhv_StartReportedAction(&home[4]->ent, 12), 0) << "nothing follows that report";
    EXPECT_FALSE(Bhv_Find(home[4]->ent.ai, &g_BhvReboundDesc));
}

} // namespace
