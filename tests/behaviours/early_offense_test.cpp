// The early-offence behaviours: the state machine's moves between its
// states, the thresholds each state subscribes, the hold inside shooting
// range, the swing along the arc and its speed, the outlet spots and the
// outlet pass request, and the starter, queries and pop.
#include "behaviours/court_fixture.h"

#include "Game/behaviours/BhvInternal.h"
#include "Game/core/zkmath.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/DeadBalls.h"
#include "Game/teamai/TeamAiStandIns.h"

namespace {

// Drives the early-offence state machine one update at a time and checks the state it moves to,
// the thresholds it writes, the heading and speed it asks for and the court spots it claims. Tests
// place players by x and z, start a behaviour in a numbered state and call its descriptor's update
// directly; one test runs a whole frame instead. The main behaviour and the outlet are separate
// descriptors that keep their state in the same data slot, so the helpers take the descriptor as a
// parameter. Claimed spots live in a global bit mask, which is cleared before each test.
class EarlyOffense : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        holder = home[0];
        // The states behave differently for the player with the ball, so the tests need to know
        // who holds it.
        ASSERT_EQ(g_SimBall->holder, &holder->ent);
        // The sign of the attacked end: the basket sits at z = dir * 1272.54, and multiplying by
        // dir lets the same positions serve both directions.
        dir = float(Direction(holder));
        g_TacSpotsTaken = 0;
        // Everybody far away at the attacked baseline's corners, out of
        // each other's way, until a test places him.
        for (size_t k = 0; k < home.size(); ++k) {
            Place(home[k], 700.0f, dir * (-1400.0f + 60.0f * float(k)));
            Place(away[k], -700.0f, dir * (-1400.0f + 60.0f * float(k)));
        }
    }

    static BehaviorStackEntry* Entry(SimPlayer* p, const BehaviorDescriptor* d = &g_BhvEarlyOffenseDesc)
    {
        return Bhv_Find(p->ent.ai, d);
    }

    static uint32_t Update(SimPlayer* p, const BehaviorDescriptor* d = &g_BhvEarlyOffenseDesc)
    {
        BehaviorStackEntry* e = Entry(p, d);
        return e ? d->update(&p->ent, e->data) : 0xFFu;
    }

    static int32_t State(SimPlayer* p, const BehaviorDescriptor* d = &g_BhvEarlyOffenseDesc)
    {
        // Needs the behaviour to be on the stack; unlike Update there is no null check.
        return Entry(p, d)->data[kEarlyOffenseState].i;
    }

    static void SetRatingByte(SimPlayer* p, int index, int8_t value) { p->record->ratings[index] = value; }

    static float Threshold(SimPlayer* p, int slot) { return p->heuristics->thresholds[slot]; }

    SimPlayer* holder = nullptr;
    float dir = 1.0f;
};

TEST_F(EarlyOffense, StateZeroPopsAtOnce)
{
    Bhv_StartEarlyOffense(&home[1]->ent, 0, &holder->ent, 0);
    EXPECT_EQ(Update(home[1]), kBhvPop);
    Bhv_StartEarlyOffense(&home[2]->ent, 0, &holder->ent, 0);
    // The direct call above only returns the pop code; running a frame shows that the entry really
    // leaves the stack.
    Ai(home[2])->flags |= kAiFlagRunNextFrame;
    Frame();
    EXPECT_EQ(Depth(home[2]), 0);
}

TEST_F(EarlyOffense, BallHandlerGoesFromFetchToTheTopSpot)
{
    Place(holder, -300.0f, -dir * 600.0f);
    Bhv_StartEarlyOffense(&holder->ent, 1, &holder->ent, 0);
    // The start itself writes -1, before any update; the first update replaces it with the value
    // for state 3.
    EXPECT_FLOAT_EQ(Threshold(holder, 5), -1.0f);
    EXPECT_EQ(Update(holder), 0u);
    EXPECT_EQ(State(holder), 3);
    EXPECT_FLOAT_EQ(Threshold(holder, 5), 0.6f);
    EXPECT_FLOAT_EQ(Threshold(holder, 6), 0.9f);
    EXPECT_FLOAT_EQ(Threshold(holder, 8), 0.3f);
    EXPECT_FLOAT_EQ(Threshold(holder, 12), 0.4f);
    EXPECT_TRUE(Ai(holder)->offenceFlags & kAiOffenceEarlyOffense);
    // Up the lane x = 0: toward the middle and up the floor.
    const int32_t h = int32_t(Con(holder)->desiredHeading & 0xFFFF);
    const int32_t up = dir > 0.0f ? 0 : 0x8000;
    // 0x4000 is a quarter turn, so any heading with some movement up the floor passes.
    EXPECT_LT(Bhv_AbsAngleDiff(h, up), 0x4000);
    EXPECT_GT(Con(holder)->desiredSpeed, 0.0f);
    Update(holder);
    EXPECT_EQ(State(holder), 4);
    // Entering state 4 does not claim the spot yet; the update that runs in state 4 sets bit 0.
    EXPECT_EQ(g_TacSpotsTaken, 0u);
    Update(holder);
    EXPECT_EQ(State(holder), 4);
    EXPECT_EQ(g_TacSpotsTaken, 0x1u);
}

TEST_F(EarlyOffense, TrailerSwitchesOnceTheHolderIsAhead)
{
    SimPlayer* p = home[1];
    Place(p, 0.0f, -dir * 200.0f);   // 1472.54 from the basket
    // 1872.54 from the basket against the trailer's 1472.54, so the holder is still behind him and
    // state 2 stays.
    Place(holder, 0.0f, -dir * 600.0f);
    Bhv_StartEarlyOffense(&p->ent, 2, &holder->ent, 0);
    Update(p);
    EXPECT_EQ(State(p), 2);
    EXPECT_FLOAT_EQ(Threshold(p, 5), 0.1f);
    EXPECT_FALSE(Con(p)->inputFlags & kConInputSprint);   // the trailer may not sprint
    // Now 972.54 from the basket, ahead of the trailer, which moves him on to state 3.
    Place(holder, 0.0f, dir * 300.0f);
    Update(p);
    EXPECT_EQ(State(p), 3);
    EXPECT_FLOAT_EQ(Threshold(p, 6), 0.9f);
}

TEST_F(EarlyOffense, ShooterHoldsInsideHisRangeWithoutTheAttackFlag)
{
    SimPlayer* p = home[1];
    const float basket = dir * 1272.54f;
    // 700 cm is about 23 ft: inside the range of a three-point shooter but outside the 548.64 cm,
    // 18 ft, of a mid-range one.
    Place(p, 0.0f, basket - dir * 700.0f);
    SetRatingByte(p, kRatingShotThreePoint, 90);
    SetRatingByte(p, kRatingShotMedium, 40);
    // The last argument is the attack flag; with 0 the shooter may stop inside his range instead
    // of swinging on.
    Bhv_StartEarlyOffense(&p->ent, 5, &holder->ent, 0);
    Update(p);
    EXPECT_EQ(State(p), 5);
    EXPECT_FLOAT_EQ(Con(p)->desiredSpeed, 0.0f);
    EXPECT_FLOAT_EQ(Threshold(p, 6), 0.5f);
    EXPECT_FLOAT_EQ(Threshold(p, 5), 0.6f);
    EXPECT_FLOAT_EQ(Threshold(p, 12), 0.4f);
    // A mid-range shooter's range is 18 ft: at 23 ft he swings.
    SetRatingByte(p, kRatingShotThreePoint, 40);
    SetRatingByte(p, kRatingShotMedium, 80);
    // Still in state 5, so only the changed ratings turn the hold into movement.
    Update(p);
    EXPECT_GT(Con(p)->desiredSpeed, 0.0f);
}

TEST_F(EarlyOffense, SwingEndsPastTheArcAndGoesToTheWing)
{
    SimPlayer* p = home[1];
    // 100 cm beyond the arc centre at dir * 510.54, far enough round for a single update to end
    // the swing.
    Place(p, -300.0f, dir * 610.54f);
    Bhv_StartEarlyOffense(&p->ent, 5, &holder->ent, 1);
    Update(p);
    EXPECT_EQ(State(p), 6);
    EXPECT_FLOAT_EQ(Threshold(p, 5), 0.6f);   // the slot-1 holder has the ball
    Update(p);
    // State 6 claims its spot on its own first update, as bit 1 of the mask.
    EXPECT_EQ(g_TacSpotsTaken, 0x2u);
    // Toward the left wing spot.
    const float* at = p->ent.body->position;
    const int32_t want = ZkMath_ATan2Angle(-670.56f - at[0], dir * 670.56f - at[2]);
    // 3000 of the 65536 units in a turn is about 16 degrees, which leaves room for steering that
    // does not aim exactly at the spot.
    EXPECT_LT(Bhv_AbsAngleDiff(int32_t(Con(p)->desiredHeading & 0xFFFF), want), 3000);
}

TEST_F(EarlyOffense, SwingSpeedFollowsTheBearingFromTheArcCentre)
{
    SimPlayer* p = home[1];
    const float centre = dir * 510.54f;
    Bhv_StartEarlyOffense(&p->ent, 7, &holder->ent, 1);
    Place(p, 0.0f, centre + dir * 200.0f);   // straight in front of the centre
    Update(p);
    // With x at 0 the bearing from the centre is zero, which gives the slowest speed seen here.
    EXPECT_NEAR(Con(p)->desiredSpeed, 0.4f, 1e-5f);
    // Set back to 7 so that the second measurement starts from the same state whatever the first
    // update did.
    Entry(p)->data[kEarlyOffenseState].i = 7;
    // atan2(300, 200) is about 56.3 degrees.
    Place(p, 300.0f, centre + dir * 200.0f);   // about 56 degrees round: above 0.7
    Update(p);
    EXPECT_FLOAT_EQ(Con(p)->desiredSpeed, 1.0f);
}

TEST_F(EarlyOffense, OutletSpotEighteenLiesInTheAttackedHalfForBothDirections)
{
    for (SimTeam* team : {&g_HomeTeam, &g_AwayTeam}) {
        // The offence is switched as well as the player, so that the outlet runs for a team
        // attacking in its own direction.
        g_OffenseTeam = team;
        const float d = float(team->gameState->Direction);
        SimPlayer* p = team->firstPlayer->nextTeammate;
        // An outlet player who holds the ball turns into a ball handler, which would hide the spot
        // being tested.
        ASSERT_NE(g_SimBall->holder, &p->ent);
        Place(p, 0.0f, 0.0f);
        Bhv_StartEarlyOffenseOutlet(&p->ent, 18, &team->firstPlayer->ent, 0);
        EXPECT_EQ(Update(p, &g_BhvEarlyOffenseOutletDesc), 0u);
        EXPECT_EQ(Bhv_GetEarlyOffenseOutletState(&p->ent), 18);
        const int32_t want = d > 0.0f ? 0 : 0x8000;
        // From the centre of the court the spot must lie almost straight up the floor: 600 units
        // is about 3.3 degrees.
        EXPECT_LT(Bhv_AbsAngleDiff(int32_t(Con(p)->desiredHeading & 0xFFFF), want), 600) << d;
        Bhv_Clear(&p->ent);
    }
}

TEST_F(EarlyOffense, OutletAsksForThePassAheadOfTheHolder)
{
    SimPlayer* p = home[1];
    Place(holder, 0.0f, 0.0f);
    Place(p, 100.0f, dir * 400.0f);
    Bhv_StartEarlyOffenseOutlet(&p->ent, 14, &holder->ent, 0);
    Update(p, &g_BhvEarlyOffenseOutletDesc);
    // The request is looked up through the holder, the man who would pass, and names the player
    // who wants the ball.
    EXPECT_EQ(Bhv_GetPassRequester(&holder->ent), &p->ent);
    EXPECT_FLOAT_EQ(Threshold(p, 5), 0.1f);
    // With the ball the outlet is the ball handler of state 3.
    SimPlayer* q = home[2];
    // Started on the holder himself: the state given is 15, but the first update replaces it with
    // 3.
    Bhv_StartEarlyOffenseOutlet(&holder->ent, 15, &holder->ent, 0);
    Update(holder, &g_BhvEarlyOffenseOutletDesc);
    EXPECT_EQ(Bhv_GetEarlyOffenseOutletState(&holder->ent), 3);
    EXPECT_FLOAT_EQ(Threshold(holder, 6), 0.9f);
    Bhv_StartEarlyOffenseOutlet(&q->ent, 16, &holder->ent, 0);
    // The ball handler query looks for the main descriptor alone, so an outlet entry reads as
    // state 0.
    EXPECT_EQ(Bhv_GetBallHandlerState(&q->ent), 0);   // the first variant is not on his stack
}

TEST_F(EarlyOffense, StarterGoesBelowAPassReceptionAndRunsOnce)
{
    SimPlayer* p = home[1];
    Bhv_Push(&p->ent, &g_BhvReceivePassDesc);
    Bhv_StartEarlyOffense(&p->ent, 5, &holder->ent, 1);
    ASSERT_EQ(Depth(p), 2);
    // Index 0 is the bottom of the stack. The starter slips in underneath, so the reception stays
    // on top and is not interrupted.
    EXPECT_EQ(Ai(p)->stack[0].descriptor.Get(), &g_BhvEarlyOffenseDesc);
    EXPECT_EQ(Ai(p)->stack[1].descriptor.Get(), &g_BhvReceivePassDesc);
    Bhv_StartEarlyOffense(&p->ent, 9, &holder->ent, 0);
    // A second start is ignored: the depth stays at 2 and the state remains 5 instead of becoming
    // 9.
    EXPECT_EQ(Depth(p), 2);
    EXPECT_EQ(Bhv_GetBallHandlerState(&p->ent), 5);
    EXPECT_TRUE(Bhv_IsBallHandlerAttacking(&p->ent));
    EXPECT_TRUE(Bhv_IsInEarlyOffense(&p->ent));
    Entry(p)->data[kEarlyOffenseState].i = 9;
    // Attacking depends on the state as well as on being in the behaviour; the entry is still on
    // the stack here.
    EXPECT_FALSE(Bhv_IsBallHandlerAttacking(&p->ent));
}

TEST_F(EarlyOffense, PopTakesWhatIsAboveAndTheEndClearsTheFlags)
{
    SimPlayer* p = home[1];
    Bhv_EnsureFaceBall(&p->ent);
    Bhv_StartEarlyOffense(&p->ent, 5, &holder->ent, 1);
    Update(p);
    // Set by hand so that the check after the pop proves that ending the behaviour clears the
    // sprint input.
    Con(p)->inputFlags |= kConInputSprint;
    Bhv_Push(&p->ent, &g_BhvLeaveLaneDesc);
    ASSERT_EQ(Depth(p), 3);
    Bhv_PopEarlyOffense(&p->ent);
    // The early offence and the lane entry above it both go, while the face-ball entry below
    // survives.
    EXPECT_EQ(Depth(p), 1);
    EXPECT_FALSE(Ai(p)->offenceFlags & kAiOffenceEarlyOffense);
    EXPECT_FALSE(Con(p)->inputFlags & kConInputSprint);
    Bhv_PopEarlyOffense(&p->ent);   // not there: nothing
    EXPECT_EQ(Depth(p), 1);
}

} // namespace
