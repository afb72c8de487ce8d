// The standing dribble moves: whether the start defender has shifted, which
// side of the holder the defender is on, the face-up's turn and dribble
// move, the simple crossover's and the spin's targets, the spin's reading of
// a beaten defender, and the pull-up jumper's follow-up.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/behaviours/SpotUp.h"
#include "Game/behaviours/StandingDribbleMoves.h"
#include "Game/physics/Ball.h"
#include "Game/sim/Court.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/UserControl.h"
#include "behaviours/court_fixture.h"

namespace {

// The home holder at centre court facing the basket his team attacks, his
// defender in front of him; everybody else far away.
class StandingMoves : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        h = home[0];
        d = away[0];
        dir = g_OffenseTeam->gameState->Direction > 0 ? 1.0f : -1.0f;
        toBasket = dir > 0.0f ? 0 : 0x8000;
        Stand(h, 0.0f, 0.0f, toBasket);
        for (size_t k = 1; k < 5; ++k) {
            Stand(away[k], -700.0f + 50.0f * float(k), -dir * 1300.0f, 0);
            Stand(home[k], 700.0f - 50.0f * float(k), -dir * 1300.0f, 0);
        }
        DefenderAt(d, 150.0f, 0);
        // He alone guards the holder: man to man, no zone.
        if (g_AwayTeam.tactics)
            g_AwayTeam.tactics->defense.regionSet = -1;
        for (size_t k = 0; k < 5; ++k) {
            if (!Bhv_Find(Ai(away[k]), &g_BhvDefender))
                Bhv_Push(&away[k]->ent, &g_BhvDefender);
            Bhv_SetDefenderAssignment(&away[k]->ent, &home[k]->ent, 0.5f);
        }
        h->ent.move->stateFlags |= kStateLiveDribble;
    }

    // A defender at the distance and the angle off the holder's facing, facing him.
    void DefenderAt(SimPlayer* who, float dist, int32_t angle)
    {
        const int32_t a = toBasket + angle;
        Stand(who, dist * ZkMath_Sin(a), dist * ZkMath_Cos(a), a + 0x8000);
    }

    float Word(const BehaviorStackEntry* e, int i) const { return e->data[i].f; }

    SimPlayer* h = nullptr;
    SimPlayer* d = nullptr;
    float dir = 1.0f;
    int32_t toBasket = 0;
};

TEST_F(StandingMoves, ADefenderHasShiftedOnceHeIsAStrideOffHisStartOrWillBeSoon)
{
    struct Case {
        float moved;      // cm along x from the start
        float velocity;   // cm/s along x
        int shifted;
    };
    const Case cases[] = {{50.0f, 0.0f, 1}, {45.72f, 0.0f, 1}, {5.0f, 1000.0f, 0},
                          {20.0f, 0.0f, 0}, {20.0f, 120.0f, 1}, {20.0f, 80.0f, 0}};
    for (const Case& c : cases) {
        BhvWord data[kBhvDataWords] = {};
        data[10].e = &d->ent;
        data[7].f = 0.0f;
        data[8].f = 0.0f;
        data[9].f = 100.0f;
        Place(d, c.moved, 100.0f);
        d->ent.body->velocity[0] = c.velocity;
        d->ent.body->velocity[2] = 0.0f;
        EXPECT_EQ(Bhv_HasDefenderShifted(h, data), c.shifted) << c.moved << " " << c.velocity;
    }
}

TEST_F(StandingMoves, TheBallSideIsTheSideOfTheLineAcrossHisFacingTheBallIsOn)
{
    g_SimBall->physics->position[0] = 0.0f;
    g_SimBall->physics->position[2] = dir * 30.0f;   // ahead of him
    DefenderAt(d, 150.0f, 0);
    EXPECT_EQ(Iso_IsDefenderOnBallSide(h, d), 1);
    DefenderAt(d, 150.0f, 0x8000);   // behind him
    EXPECT_EQ(Iso_IsDefenderOnBallSide(h, d), 0);
    // A quarter second ahead decides: running past him to behind.
    DefenderAt(d, 20.0f, 0);
    d->ent.body->velocity[2] = -dir * 400.0f;
    EXPECT_EQ(Iso_IsDefenderOnBallSide(h, d), 0);
}

TEST_F(StandingMoves, TheContactStrengthLastsItsWindow)
{
    MoveHoldRecord& r = h->ent.move->hold;
    r = {0, g_SimTime - 0.2f, 0.5f, 0.4f};
    EXPECT_FLOAT_EQ(Iso_GetContactStrength(&h->ent), 0.4f);
    r.start = g_SimTime - 0.6f;
    EXPECT_FLOAT_EQ(Iso_GetContactStrength(&h->ent), 0.0f);
    r.word = 1;
    EXPECT_FLOAT_EQ(Iso_GetContactStrength(&h->ent), 0.4f);
}

TEST_F(StandingMoves, TheFaceUpTurnsToTheBasketAndAsksForTheDribbleMoveWithTheDefenderOnTheBallSide)
{
    Anim_SetFacing(&h->ent, toBasket + 0x6000);   // well off the basket
    g_SimBall->physics->position[2] = dir * 30.0f;
    Bhv_StartStandingFaceUp(h);
    BehaviorStackEntry* e = Bhv_Find(Ai(h), &g_BhvStandingFaceUpDesc);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->data[10].e.Get(), &d->ent);
    Con(h)->requestedState = 0;
    EXPECT_EQ(Bhv_StandingFaceUpUpdate(&h->ent, e->data), 0u);
    EXPECT_EQ(Con(h)->desiredHeading, uint32_t(Sim_GetAngleToOffenseBasket(&h->ent) & 0xFFFF));
    EXPECT_NE(Con(h)->inputFlags & (1u << 1), 0u);
    EXPECT_EQ(e->data[3].i, 0);
    EXPECT_EQ(Con(h)->requestedState, 0);
    // Facing the basket with the defender in front on the ball's side.
    Anim_SetFacing(&h->ent, toBasket);
    DefenderAt(d, 150.0f, 0);
    g_SimBall->physics->position[0] = h->ent.body->position[0];
    g_SimBall->physics->position[2] = h->ent.body->position[2] + dir * 30.0f;
    EXPECT_EQ(Bhv_StandingFaceUpUpdate(&h->ent, e->data), 0u);
    EXPECT_EQ(e->data[3].i, 1);
    EXPECT_EQ(Con(h)->requestedState, kReqCrossover);
    EXPECT_EQ(Con(h)->inputFlags & (1u << 1), 0u);
    // Not the holder: it pops.
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    EXPECT_EQ(Bhv_StandingFaceUpUpdate(&h->ent, e->data), kBhvPop);
}

TEST_F(StandingMoves, TheSimpleCrossoverAimsBesideALoneDefenderOrAtTheBasket)
{
    float b[3] = {0.0f, 0.0f, dir * kCourtBasketZ};
    // Close in front, 12 ft beside him lies more than 60 degrees off his
    // facing: the basket instead.
    ASSERT_EQ(Bhv_StartStandingSimpleCrossover(h), 1);
    BehaviorStackEntry* near = Bhv_Find(Ai(h), &g_BhvStandingSimpleCrossoverDesc);
    EXPECT_FLOAT_EQ(Word(near, 6), b[0]);
    EXPECT_FLOAT_EQ(Word(near, 8), b[2]);
    Bhv_Pop(&h->ent);
    // A lone defender farther ahead: 12 ft beside him.
    DefenderAt(d, 700.0f, 0);
    ASSERT_EQ(Bhv_StartStandingSimpleCrossover(h), 1);
    BehaviorStackEntry* e = Bhv_Find(Ai(h), &g_BhvStandingSimpleCrossoverDesc);
    ASSERT_NE(e, nullptr);
    const float tx = Word(e, 6), tz = Word(e, 8);
    EXPECT_NEAR(std::fabs(tx - d->ent.body->position[0]), 365.76f, 0.5f);
    EXPECT_NEAR(tz, d->ent.body->position[2], 0.5f);
    EXPECT_EQ(e->data[5].i, 0);
    // A second start while it runs is refused.
    EXPECT_EQ(Bhv_StartStandingSimpleCrossover(h), 0);
    Bhv_Pop(&h->ent);
    // Without a guarding defender the target is the basket.
    Bhv_SetDefenderAssignment(&d->ent, nullptr, 0.0f);
    ASSERT_EQ(Bhv_StartStandingSimpleCrossover(h), 1);
    e = Bhv_Find(Ai(h), &g_BhvStandingSimpleCrossoverDesc);
    EXPECT_FLOAT_EQ(Word(e, 6), b[0]);
    EXPECT_FLOAT_EQ(Word(e, 8), b[2]);
}

TEST_F(StandingMoves, ASpinAimsAtTheLoneDefenderAndRunsAtOnce)
{
    ASSERT_EQ(Bhv_StartStandingSpin(h), 1);
    BehaviorStackEntry* e = Bhv_Find(Ai(h), &g_BhvStandingSpinDesc);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(Word(e, 6), d->ent.body->position[0]);
    EXPECT_FLOAT_EQ(Word(e, 8), d->ent.body->position[2]);
    EXPECT_NE(Ai(h)->flags & kAiFlagRunNextFrame, 0u);
    EXPECT_EQ(Bhv_StartStandingSpin(h), 0);
    // Before the spin, a defender in front within ten feet gets it.
    Con(h)->requestedState = 0;
    EXPECT_EQ(Bhv_StandingSpinMoveUpdate(&h->ent, e->data), 0u);
    EXPECT_EQ(Con(h)->requestedState, kReqCrossover);
    EXPECT_NE(Con(h)->inputFlags & 1u, 0u);
}

TEST_F(StandingMoves, AfterTheSpinABeatenDefenderIsReportedAndTheSpinPops)
{
    ASSERT_EQ(Bhv_StartStandingSpin(h), 1);
    const int32_t depth = Depth(h);
    BehaviorStackEntry* e = Bhv_Find(Ai(h), &g_BhvStandingSpinDesc);
    e->data[5].i = 1;
    // Not beaten: it pops and hands back with 0.
    EXPECT_EQ(Bhv_StandingSpinMoveUpdate(&h->ent, e->data), 0u);
    EXPECT_EQ(Depth(h), depth - 1);
    // Beaten (the spin contact flag): the next behaviour runs at once.
    ASSERT_EQ(Bhv_StartStandingSpin(h), 1);
    e = Bhv_Find(Ai(h), &g_BhvStandingSpinDesc);
    e->data[5].i = 1;
    d->ent.move->contactFlag = 1;
    EXPECT_EQ(Bhv_StandingSpinMoveUpdate(&h->ent, e->data), kBhvRunAgain);
    // The spin is gone and the drive (or the handler's next action) follows.
    EXPECT_EQ(Bhv_Find(Ai(h), &g_BhvStandingSpinDesc), nullptr);
    EXPECT_TRUE(Bhv_Find(Ai(h), &g_BhvDriveTheLane) || Depth(h) == depth - 1);
}

TEST_F(StandingMoves, TheCrossoverTurnsToTheBasketThenAsksForTheMove)
{
    Bhv_StartStandingCrossover(h, 1);
    BehaviorStackEntry* e = Bhv_Find(Ai(h), &g_BhvStandingCrossoverDesc);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->data[3].i, 1);
    EXPECT_EQ(e->data[4].i, 0);
    EXPECT_FLOAT_EQ(e->data[9].f, d->ent.body->position[2]);
    Con(h)->requestedState = 0;
    EXPECT_EQ(Bhv_StandingCrossoverUpdate(&h->ent, e->data), 0u);
    EXPECT_EQ(Con(h)->requestedState, kReqCrossover);
    EXPECT_EQ(Con(h)->desiredSpeed, 0.0f);
    // Near the basket it pops.
    Place(h, 0.0f, dir * (kCourtBasketZ - 200.0f));
    EXPECT_EQ(Bhv_StandingCrossoverUpdate(&h->ent, e->data), kBhvPop);
    // The double crossover sets its flag.
    Bhv_Pop(&h->ent);
    Place(h, 0.0f, 0.0f);
    Bhv_StartStandingDoubleCrossover(h);
    e = Bhv_Find(Ai(h), &g_BhvStandingCrossoverDesc);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->data[3].i, 0);
    EXPECT_EQ(e->data[4].i, 1);
}

TEST_F(StandingMoves, APullUpsFollowUpFacesUpAgainOnlyAgainstADefenderInHisStance)
{
    Bhv_StartPullUpJumper(h, 1);
    BehaviorStackEntry* e = Bhv_Find(Ai(h), &g_BhvPullUpFollowUpDesc);
    ASSERT_NE(e, nullptr);
    EXPECT_NE(Ai(h)->flags & kAiFlagHoldDribble, 0u);
    // The shot is a spot-up where he stands, the follow-up waiting beneath it;
    // the follow-up runs once the spot-up is gone.
    EXPECT_NE(Bhv_IsTop(Ai(h), &g_BhvSpotUp), nullptr);
    Bhv_Pop(&h->ent);
    ASSERT_EQ(Bhv_IsTop(Ai(h), &g_BhvPullUpFollowUpDesc), e);
    // Standing upright the defender still guards him: no face-up.
    EXPECT_EQ(Bhv_PullUpFollowUpUpdate(&h->ent, e->data), kBhvRunAgain);
    EXPECT_EQ(Bhv_Find(Ai(h), &g_BhvStandingFaceUpDesc), nullptr);
    EXPECT_NE(Ai(h)->flags & kAiFlagHoldDribble, 0u);
    // In his stance (animation test bit) he is off the shot: the face-up follows.
    e = Bhv_Push(&h->ent, &g_BhvPullUpFollowUpDesc);
    d->ent.anim->properties |= 1u;
    EXPECT_EQ(Bhv_PullUpFollowUpUpdate(&h->ent, e->data), kBhvRunAgain);
    EXPECT_EQ(Bhv_Find(Ai(h), &g_BhvPullUpFollowUpDesc), nullptr);
    EXPECT_NE(Bhv_Find(Ai(h), &g_BhvStandingFaceUpDesc), nullptr);
    EXPECT_EQ(Ai(h)->flags & kAiFlagHoldDribble, 0u);
}

} // namespace
