// Catches (the row choice by height class, style and ball direction, the
// rate fitted to the arrival, the reach at the contact), the jump pass's
// quadrants and parabola, the ball stance, and the jump ball: the time to the
// tip, the tip's receiver and the arrow, the toss height, the postures.
#include "moves/pass_fixture.h"

#include "Game/core/zkmem.h"
#include "Game/moves/PassInternal.h"
#include "Game/physics/Ball.h"
#include "Game/sim/Referees.h"

namespace {

using pass_internal::PosOf;

class Catches : public PassGame {
protected:
    void SetUp() override
    {
        PassGame::SetUp();
        Court();
        r = Home(1);
        Face(r, 0.0f, 0.0f, 0);
    }
    SimPlayer* r = nullptr;
};

TEST_F(Catches, HeightClassesDifferFromThePassTables)
{
    // Ball from straight ahead at chest height, style 1.
    const float point[3] = {0.0f, 110.0f, 0.0f};
    struct Case {
        int inches;
        uint32_t mask;
    };
    for (const Case& c : {Case{72, kCatchShort}, Case{79, kCatchMedium}, Case{80, kCatchTall}}) {
        r->record->height = uint16_t(c.inches);
        const CatchAnimRecord* row = Mvs_ChooseCatchAnim(&r->ent, 1, 0, 0, point);
        ASSERT_NE(row, nullptr) << c.inches;
        EXPECT_TRUE(row->flags & c.mask) << c.inches;
        EXPECT_TRUE(row->flags & kCatchStyle1);
        // A ball from ahead: the incoming angle near +-32768.
        EXPECT_TRUE(row->minAngle >= 28672 || row->maxAngle <= -28672) << KAnim_GetNumber(row->animation);
    }
}

TEST_F(Catches, StyleTwoNeedsRoomForTheRun)
{
    const float here[3] = {0.0f, 110.0f, 0.0f};
    const CatchAnimRecord* row = Mvs_ChooseCatchAnim(&r->ent, 2, 0, 0, here);
    if (row) {
        EXPECT_TRUE(row->flags & kCatchStyle2);
        EXPECT_LE(row->runDistance, 39.624f / r->ent.scale + 0.001f);
    }
    const float far[3] = {0.0f, 110.0f, 400.0f};
    row = Mvs_ChooseCatchAnim(&r->ent, 2, 0, 0, far);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->flags & kCatchStyle2);
}

TEST_F(Catches, ArrivalsAlreadyDueKeepAFiniteForwardRate)
{
    for (float remaining : {0.3f, 0.01f, 0.0f, -0.1f, -5.0f}) {
        const float rate = Mvs_GetCatchRate(0.3f, remaining);
        EXPECT_TRUE(std::isfinite(rate)) << remaining;
        EXPECT_GT(rate, 0.0f) << remaining;
        EXPECT_LE(rate, kCatchRateLimit) << remaining;
    }
    EXPECT_FLOAT_EQ(Mvs_GetCatchRate(0.3f, 0.3f), 1.0f);
    EXPECT_FLOAT_EQ(Mvs_GetCatchRate(0.3f, 0.6f), 0.5f);
}

TEST_F(Catches, TheContactTakesABallWithinReachOfTheHands)
{
    const CatchAnimRecord* row = &g_CatchAnims[0];
    ASSERT_TRUE(std::isfinite(row->catchTime));
    const float scale = r->ent.scale;
    for (float off : {45.0f, 46.5f}) {
        GiveBall(Home(0));
        Sim_DetachBall(g_SimBall, kBallStatePass);
        ASSERT_EQ(Mvs_StartCatch(&r->ent, row, 0, g_SimTime + 0.5f, 0.0f, 0.0f), 1);
        float hands[3] = {row->ballPoint[0], 0.0f, row->ballPoint[2]};
        const float at[3] = {PosOf(&r->ent)[0] + hands[0] * scale + off, row->ballPoint[1] * scale,
                             PosOf(&r->ent)[2] + hands[2] * scale};
        Phy_PlaceBall(g_SimBall->physics, at);
        // Still for the contact's extra tries: far above, they never reach.
        g_SimBall->physics->velocity[1] = 0.0f;
        Mvs_CatchContact(&r->ent);
        EXPECT_EQ(g_SimBall->holder == &r->ent, off < 45.72f) << off;
        Mvs_FinishMove(&r->ent);
    }
}

TEST_F(Catches, StartingTheCatchTwiceChangesNothing)
{
    const CatchAnimRecord* row = &g_CatchAnims[3];
    ASSERT_EQ(Mvs_StartCatch(&r->ent, row, 0, g_SimTime + 0.5f, 30.0f, 0.0f), 1);
    const float rate = r->ent.anim->chanA.rate;
    EXPECT_EQ(Mvs_StartCatch(&r->ent, &g_CatchAnims[5], 0, g_SimTime + 0.1f, 0.0f, 0.0f), 1);
    EXPECT_FLOAT_EQ(r->ent.anim->chanA.rate, rate);
    EXPECT_EQ(reinterpret_cast<const CatchParams*>(r->ent.move->params.words)->record.Get(), row);
}

// A ball that turns out earlier or later than the catch was started for: the
// animation plays on at the rate that puts its contact on the new arrival.
TEST_F(Catches, ACatchUnderWayIsRetimedToTheBallsArrival)
{
    const CatchAnimRecord* row = &g_CatchAnims[0];
    ASSERT_TRUE(std::isfinite(row->catchTime));
    for (float arrival : {0.3f, 0.8f, 1.6f}) {
        SCOPED_TRACE(arrival);
        ASSERT_EQ(Mvs_StartCatch(&r->ent, row, 0, g_SimTime + 0.5f, 0.0f, 0.0f), 1);
        Step();
        const float left = row->catchTime - r->ent.anim->chanA.time;
        ASSERT_GT(left, 0.0f);
        EXPECT_EQ(Mvs_RetimeCatch(&r->ent, g_SimTime + arrival), 1);
        EXPECT_NEAR(r->ent.anim->chanA.rate, left / arrival, 1e-4f);
        EXPECT_FLOAT_EQ(r->ent.anim->chanB.rate, r->ent.anim->chanA.rate);
        Mvs_FinishMove(&r->ent);
        Mvs_SwitchToDefaultMove(&r->ent);
    }
    // Outside a catch nothing changes.
    const float rate = r->ent.anim->chanA.rate;
    EXPECT_EQ(Mvs_RetimeCatch(&r->ent, g_SimTime + 0.5f), 0);
    EXPECT_FLOAT_EQ(r->ent.anim->chanA.rate, rate);
}

// ---------------------------------------------------------------------------
// The jump pass

TEST(JumpPass, QuadrantsAndHands)
{
    struct Case {
        int32_t bearing;
        int right;
        int index;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{0, 1, 1}, Case{8192, 0, 2}, Case{-8192, 0, 0}, Case{32768, 1, 5},
                          Case{-16384, 1, 7}, Case{8191, 1, 1}})
        EXPECT_EQ(Mvs_JumpPassIndex(c.bearing, 0, c.right), c.index) << c.bearing;
    EXPECT_EQ(g_JumpPassRecords[0].animation, 1380);
    EXPECT_EQ(g_JumpPassRecords[5].animation, 1565);
    // Relative to the facing, not the court.
    EXPECT_EQ(Mvs_JumpPassIndex(16384 + 8192, 16384, 0), 2);
}

TEST(JumpPass, TheParabolaNeverDividesByANoLengthFlight)
{
    // Lands on the animation's height after the flight...
    const float a = Mvs_GetJumpPassCurve(100.0f, 300.0f, 80.0f, 0.5f);
    EXPECT_NEAR(a * 0.25f + 300.0f * 0.5f + 80.0f, 100.0f, 1e-3f);
    // ...unless that would need a fall steeper than the floor.
    EXPECT_FLOAT_EQ(Mvs_GetJumpPassCurve(0.0f, 700.0f, 0.0f, 0.5f), -1219.2f);
    for (float flight : {0.0f, -0.2f}) {
        const float c = Mvs_GetJumpPassCurve(100.0f, 300.0f, 80.0f, flight);
        EXPECT_TRUE(std::isfinite(c)) << flight;
        EXPECT_GE(c, -1219.2f);
    }
}

// ---------------------------------------------------------------------------
// The ball stance

TEST_F(Catches, BallStanceStartsOnceAndLeavesOnlyItself)
{
    SimPlayer* h = Home(0);
    h->record->bestHand = 1;
    Mvs_SetBallStance(&h->ent, 1);
    ASSERT_TRUE(Mvs_IsInBallStance(&h->ent));
    Step();
    const float t = h->ent.move->moveTime;
    Mvs_SetBallStance(&h->ent, 1);
    EXPECT_FLOAT_EQ(h->ent.move->moveTime, t);
    const int32_t stance = moves_test::PlayingA(h->ent);
    EXPECT_TRUE(stance == 1882 || stance == 389) << stance;
    h->record->bestHand = 0;
    EXPECT_TRUE(Mvs_GetBallStanceAnim(&h->ent) == 1883 || Mvs_GetBallStanceAnim(&h->ent) == 390);
    Mvs_SetBallStance(&h->ent, 0);
    EXPECT_FALSE(Mvs_IsInBallStance(&h->ent));
    // Off while another move runs: nothing.
    const MoveDescriptor* d = r->ent.move->descriptor;
    Mvs_SetBallStance(&r->ent, 0);
    EXPECT_EQ(r->ent.move->descriptor, d);
}

// ---------------------------------------------------------------------------
// The jump ball

TEST_F(Catches, TimeToTipIsInfiniteOutsideTheTipMove)
{
    // The parameter words hold fill bytes before the move starts.
    ZkMem_Set(&r->ent.move->params, kMoveParamFill, sizeof r->ent.move->params);
    EXPECT_EQ(Mvs_GetJumpBallTimeToTip(&r->ent), INFINITY);
    Mvs_StartMove(&r->ent, Mvs_GetRequestedMove(61), nullptr);
    const float t = Mvs_GetJumpBallTimeToTip(&r->ent);
    EXPECT_TRUE(std::isfinite(t));
    EXPECT_GT(t, 0.0f);
    EXPECT_TRUE(r->ent.move->stateFlags & kStateShotLock);
}

TEST_F(Catches, WithoutReportsTheTipGoesToATeamMateNotTheTipper)
{
    SimPlayer* first = g_HomeTeam.firstPlayer;
    SimEntity* to = Mvs_ChooseTipReceiver(&first->ent);
    ASSERT_NE(to, nullptr);
    EXPECT_NE(to, &first->ent);
    EXPECT_EQ(to, &first->nextTeammate->ent);
}

TEST_F(Catches, ATipInThePeriodOneSetsTheArrowAndPassesToATeamMate)
{
    SimPlayer* j = Home(0);
    g_SimGameState = kGameStateJumpBall;
    g_SimPeriod = 1;
    g_OpeningTipTaken = 0;
    Sim_DetachBall(g_SimBall, kBallStateToss);
    Mvs_BuildJointMatrices();
    const float* hand = &j->ent.joints[20].m[12];
    const float at[3] = {hand[0] + 5.0f, hand[1], hand[2]};
    Phy_PlaceBall(g_SimBall->physics, at);
    float out[3];
    Mvs_JumpBallTipContact(&j->ent, g_SimBall, 0, out);
    EXPECT_EQ(g_OpeningTipTaken, 1);
    EXPECT_EQ(g_PossessionArrow, &g_AwayTeam);
    EXPECT_EQ(g_OpeningTipWinner, &g_HomeTeam);
    EXPECT_EQ(g_SimBall->state, kBallStatePass);
    EXPECT_EQ(g_SimBall->lastHolder, &j->ent);
    ASSERT_NE(g_SimBall->passReceiver, nullptr);
    EXPECT_EQ(g_SimBall->passReceiver->team, &g_HomeTeam);
    EXPECT_NE(g_SimBall->passReceiver, j);

    // Later periods leave the arrow alone; a hand out of reach does nothing.
    g_SimPeriod = 2;
    g_PossessionArrow = &g_HomeTeam;
    Sim_DetachBall(g_SimBall, kBallStateToss);
    Phy_PlaceBall(g_SimBall->physics, at);
    Mvs_JumpBallTipContact(&Away(0)->ent, g_SimBall, 0, out);
    EXPECT_EQ(g_SimBall->state, kBallStateToss);
    Mvs_JumpBallTipContact(&j->ent, g_SimBall, 0, out);
    EXPECT_EQ(g_PossessionArrow, &g_HomeTeam);
    EXPECT_EQ(g_SimBall->state, kBallStatePass);
}

TEST_F(Catches, TheTossRisesOverTheCentreToTheTallestJumper)
{
    EXPECT_FLOAT_EQ(Mvs_GetJumpBallTossHeight(), 0.0f);
    Home(0)->record->height = 80;
    Away(0)->record->height = 84;
    Home(0)->ent.move->stateFlags |= kStateJumpBallJumper;
    Away(0)->ent.move->stateFlags |= kStateJumpBallJumper;
    EXPECT_NEAR(Mvs_GetJumpBallTossHeight(), 188.976f, 1e-3f);
    const float at[3] = {250.0f, 180.0f, -90.0f};
    Phy_PlaceBall(g_SimBall->physics, at);
    Mvs_TossJumpBall();
    EXPECT_EQ(g_SimBall->state, kBallStateToss);
    EXPECT_FLOAT_EQ(g_SimBall->physics->position[0], 0.0f);
    EXPECT_FLOAT_EQ(g_SimBall->physics->position[2], 0.0f);
    EXPECT_FLOAT_EQ(g_SimBall->physics->position[1], 180.0f);
    // Up at the speed that peaks that high: v^2 = 2 g h.
    const float v = g_SimBall->physics->velocity[1];
    EXPECT_NEAR(v * v / (2.0f * 975.36f), 188.976f, 0.5f);
}

TEST(Postures, TransitionsByOldAndNewKind)
{
    EXPECT_EQ(Mvs_GetPostureTransition(3, 1), 2);
    EXPECT_EQ(Mvs_GetPostureTransition(1, 3), 457);
    EXPECT_EQ(Mvs_GetPostureTransition(2, 2), 0);
    EXPECT_EQ(Mvs_GetPostureTransition(0, 2), 0);
}

} // namespace

namespace {

TEST_F(Catches, AnAirborneUserPassesWithTheTakeOffRiseLimited)
{
    SimPlayer* e = Home(0);
    Face(e, 0.0f, 0.0f, 0);
    Face(r, 0.0f, 500.0f, 32768);
    const int32_t code = 17 + r->slot;
    // On the ground, or without a user: refused.
    EXPECT_EQ(Mvs_StartJumpPassFromAir(&e->ent, code), 0);
    e->ent.move->stateFlags |= kStateShotLock;
    EXPECT_EQ(Mvs_StartJumpPassFromAir(&e->ent, code), 0);
    e->ent.control->port = 0;
    e->ent.body->velocity[0] = 0.0f;
    e->ent.body->velocity[1] = 800.0f;
    e->ent.body->velocity[2] = 0.0f;
    e->ent.body->position[1] = 60.0f;
    ASSERT_EQ(Mvs_StartJumpPassFromAir(&e->ent, code), 1);
    EXPECT_EQ(e->ent.move->descriptor, &g_JumpPassMove);
    EXPECT_TRUE(Mvs_IsPassing(&e->ent));
    const PassParams* pp = Mvs_GetPassParams(e->ent.move);
    EXPECT_FLOAT_EQ(pp->takeoffVelocity[1], 609.6f);
    EXPECT_EQ(pp->kind, PASSKIND_SOFT);
    EXPECT_EQ(pp->receiver.Get(), &r->ent);
    // Straight ahead, ball in the right hand.
    EXPECT_EQ(pp->jumpRecord.Get(), &g_JumpPassRecords[1]);
    EXPECT_TRUE(Bhv_IsReceivingPass(r->ent.ai));
    e->ent.control->port = -1;
}

} // namespace
