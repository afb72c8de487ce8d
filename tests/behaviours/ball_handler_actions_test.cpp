// The ball handler's AI action entry, leaving the lane, facing the ball, the
// jump-ball behaviours and the offence queries over the drive and screen
// behaviours.
#include "behaviours/court_fixture.h"

#include "Game/behaviours/BhvInternal.h"
#include "Game/core/zkmath.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Referees.h"
#include "Game/teamai/Heuristics.h"

namespace {

// Every test starts from a court where home[0] has the ball. The assertion ends set-up at once if
// someone else holds it, because tests that use the holder would then check the wrong player.
class BallHandler : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        holder = home[0];
        ASSERT_EQ(g_SimBall->holder, &holder->ent);
        dir = float(Direction(holder));
    }

    // Calls the behaviour's update directly, wherever its entry sits in the stack, and only hands
    // back the result. A kBhvPop answer therefore takes nothing off the stack. 0xFF reports that
    // the player has no such entry, so an expected 0 cannot pass by accident.
    static uint32_t Run(SimPlayer* p, const BehaviorDescriptor* d)
    {
        BehaviorStackEntry* e = Bhv_Find(p->ent.ai, d);
        return e ? d->update(&p->ent, e->data) : 0xFFu;
    }

    // Keeps the low 16 bits, a full turn being 0x10000: 0x4000 is 90 degrees, 0x8000 is 180, and
    // -12743 reads as 52793.
    static int32_t Heading(SimPlayer* p) { return int32_t(Con(p)->desiredHeading & 0xFFFF); }

    SimPlayer* holder = nullptr;
    // Sign of the holder's direction. Positions and headings along the floor are multiplied by it
    // or chosen by it, so the expectations hold for either end.
    float dir = 1.0f;
};

TEST_F(BallHandler, NoActionOutsideLivePlay)
{
    // A refusal must show twice, as answer 0 and as an empty stack, so nothing is left half
    // started.
    for (int32_t state : {kGameStateInbound, kGameStateJumpBall}) {
        g_SimGameState = state;
        EXPECT_EQ(Bhv_StartBallHandlerAiAction(&holder->ent, 1), 0);
        EXPECT_EQ(Depth(holder), 0);
    }
}

TEST_F(BallHandler, LeavingTheLaneOutTheTopOrSideways)
{
    SimPlayer* p = home[1];
    // Called twice on purpose: the second call must find the entry and not push another, hence the
    // depth of 1.
    Bhv_EnsureLeaveLane(&p->ent);
    Bhv_EnsureLeaveLane(&p->ent);
    ASSERT_EQ(Depth(p), 1);
    EXPECT_TRUE(Bhv_IsLeavingLane(&p->ent));
    // At x = 50 and 1300 down the floor he leaves along z. The tolerance of 1500 units is about 8
    // degrees.
    Stand(p, 50.0f, dir * 1300.0f, 0);
    EXPECT_EQ(Run(p, &g_BhvLeaveLaneDesc), 0u);
    EXPECT_LT(Bhv_AbsAngleDiff(Heading(p), dir > 0.0f ? 0x8000 : 0), 1500);   // out the top, back up the floor
    Stand(p, 150.0f, dir * 900.0f, 0);
    Run(p, &g_BhvLeaveLaneDesc);
    EXPECT_LT(Bhv_AbsAngleDiff(Heading(p), 0x4000), 1500);   // sideways to x = 304.8
    // Out of the lane: he stops and the behaviour goes.
    Stand(p, 400.0f, dir * 900.0f, 0);
    // Given a speed first, so that the zero below proves the behaviour stopped him.
    Con(p)->desiredSpeed = 1.0f;
    EXPECT_EQ(Run(p, &g_BhvLeaveLaneDesc), kBhvPop);
    EXPECT_FLOAT_EQ(Con(p)->desiredSpeed, 0.0f);
    // The referees ask about computer players only.
    Con(p)->port = 0;
    // Run took nothing off the stack when the update answered kBhvPop, so the entry is still there
    // and it is the port alone that turns the answer to false.
    EXPECT_FALSE(Bhv_IsLeavingLane(&p->ent));
    Con(p)->port = -1;
}

TEST_F(BallHandler, FacingTheBallTurnsBeyondThirtyDegrees)
{
    SimPlayer* p = home[1];
    Bhv_EnsureFaceBall(&p->ent);
    const float* b = g_SimBall->physics->position;
    // He stands 300 to the +x side of the ball, so the way to the ball is (-300, 0), the pair
    // given to the arctangent below.
    Stand(p, b[0] + 300.0f, b[2], 0);
    const int32_t toBall = ZkMath_ATan2Angle(-300.0f, 0.0f);
    // A quarter turn off, 90 degrees, is well past the limit of 30 degrees (about 5461 units).
    Anim_SetFacing(&p->ent, toBall + 0x4000);
    Run(p, &g_BhvFaceBallDesc);
    EXPECT_FLOAT_EQ(Con(p)->desiredSpeed, 1.0f);
    EXPECT_TRUE(Con(p)->inputFlags & kConInputTurnInPlace);
    EXPECT_LT(Bhv_AbsAngleDiff(Heading(p), toBall), 100);
    // 4000 units are about 22 degrees, inside the limit, so he stays as he is.
    Anim_SetFacing(&p->ent, toBall + 4000);
    // Cleared by hand, so the flag checked below could only come from this second run.
    Con(p)->inputFlags = 0;
    Run(p, &g_BhvFaceBallDesc);
    EXPECT_FLOAT_EQ(Con(p)->desiredSpeed, 0.0f);
    EXPECT_FALSE(Con(p)->inputFlags & kConInputTurnInPlace);
}

TEST_F(BallHandler, CirclePlayersStandAtTheirSpotsFacingTheCentre)
{
    for (SimTeam* team : {&g_HomeTeam, &g_AwayTeam}) {
        const float d = float(team->gameState->Direction);
        SimPlayer* third = team->firstPlayer->nextTeammate->nextTeammate;
        Bhv_StartJumpBallSpot(third);
        EXPECT_TRUE(Bhv_Find(third->ent.ai, &g_BhvJumpBallCircleDesc));
        const float* at = third->ent.body->position;
        // The spot is mirrored by the team's direction: in centimetres, a foot and a half aside
        // and ten and a half feet along the floor.
        EXPECT_NEAR(at[0], -45.72f * d, 1e-3f);
        EXPECT_NEAR(at[2], 320.04f * d, 1e-3f);
        // The centre is the origin, so the way to it is the spot with both signs turned. The mask
        // brings the signed angle into the range Anim_GetFacing answers in.
        EXPECT_EQ(int32_t(Anim_GetFacing(&third->ent)), ZkMath_ATan2Angle(45.72f * d, -320.04f * d) & 0xFFFF);
        EXPECT_FLOAT_EQ(third->heuristics->thresholds[0], 0.0f);
    }
    g_SimGameState = kGameStateJumpBall;
    SimPlayer* p = home[2];
    EXPECT_EQ(Run(p, &g_BhvJumpBallCircleDesc), 0u);
    // The same entry answers 0 during the jump ball and asks to be popped as soon as play is live.
    g_SimGameState = kGameStateLive;
    EXPECT_EQ(Run(p, &g_BhvJumpBallCircleDesc), kBhvPop);
}

TEST_F(BallHandler, JumperFacesSeventyDegreesAndAUserJumpsHimself)
{
    SimPlayer* j = home[4];
    // Wherever he stood (an overtime's jumper where regulation ended), he
    // takes his spot beside the centre, a foot aside and three quarters back.
    // His last pivot in regulation is far off: the foot the jumper's hand
    // bit pins must not drag him back there.
    Place(j, 400.0f, 900.0f);
    j->ent.move->pivotPoint[0] = -180.0f;
    j->ent.move->pivotPoint[2] = -1162.0f;
    Bhv_StartJumpBallJumper(j);
    EXPECT_NEAR(j->ent.body->position[0], -30.48f * dir, 1e-3f);
    EXPECT_NEAR(j->ent.body->position[2], -22.86f * dir, 1e-3f);
    // The stale pivot is more than 1100 units from the spot, so a pull towards it would show far
    // beyond the tolerance of 1 used after these updates.
    for (int frame = 0; frame < 3; ++frame)
        Phy_UpdatePlayerBodies();
    EXPECT_NEAR(j->ent.body->position[0], -30.48f * dir, 1.0f);
    EXPECT_NEAR(j->ent.body->position[2], -22.86f * dir, 1.0f);
    // 12743 of 65536 units are 70 degrees; the sign follows the direction.
    const int32_t want = dir > 0.0f ? 12743 : -12743;
    EXPECT_EQ(int32_t(Anim_GetFacing(&j->ent)), want & 0xFFFF);
    EXPECT_TRUE(Bhv_Find(j->ent.ai, &g_BhvJumpBallJumperDesc));
    EXPECT_EQ(Run(j, &g_BhvJumpBallJumperDesc), 0u);   // no toss yet
    EXPECT_TRUE(j->ent.move->stateFlags & kStateJumpBallJumper);
    Sim_SetBallState(g_SimBall, kBallStateToss);
    // With a user on the port the update no longer waits: it sets mode 4, uses up the 0x2 bit and
    // asks to be popped.
    Con(j)->port = 0;
    Con(j)->controlFlags = 0x2;
    EXPECT_EQ(Run(j, &g_BhvJumpBallJumperDesc), kBhvPop);
    EXPECT_EQ(Con(j)->mode, 4);
    EXPECT_EQ(Con(j)->controlFlags & 0x2u, 0u);
    Con(j)->port = -1;
}

TEST_F(BallHandler, DriveAndAttackQueries)
{
    SimPlayer* p = home[1];
    EXPECT_FALSE(Bhv_IsDrivingTheLane(nullptr));
    EXPECT_FALSE(Bhv_IsInAnyDrive(&p->ent));
    Bhv_Push(&p->ent, &g_BhvDriveTheLaneAndDish);
    EXPECT_TRUE(Bhv_IsDrivingTheLane(&p->ent));
    EXPECT_TRUE(Bhv_IsInAnyDrive(&p->ent));
    Bhv_Clear(&p->ent);
    // A drive finish attacks the basket only while he holds the ball.
    Bhv_Push(&holder->ent, &g_BhvDriveFinish);
    EXPECT_TRUE(Bhv_IsAttackingBasket(&holder->ent));
    Bhv_Push(&p->ent, &g_BhvSpotUp);
    EXPECT_FALSE(Bhv_IsAttackingBasket(&p->ent));
}

TEST_F(BallHandler, ScreenQueries)
{
    SimPlayer* p = home[1];
    SimPlayer* mate = home[2];
    EXPECT_FALSE(Bhv_IsInScreenCut(nullptr));
    EXPECT_FALSE(Bhv_IsCuttingToBasket(nullptr));
    EXPECT_EQ(Bhv_GetScreenedTeammate(&p->ent), nullptr);
    // The screened teammate is kept in the entry's own data. home[3] goes here and another player
    // into the set screen below, so the later answer shows which entry the query read.
    Bhv_Push(&p->ent, &g_BhvHoldScreenDesc)->data[kBhvScreenedTeammateWord].e = &home[3]->ent;
    EXPECT_TRUE(Bhv_IsHoldingScreenOnTop(&p->ent));
    EXPECT_TRUE(Bhv_IsScreening(&p->ent));
    // Holding a screen counts as screening, yet it is not a screen behaviour on top; only the set
    // screen pushed next makes that query true.
    EXPECT_FALSE(Bhv_IsScreenBehaviourTop(&p->ent));
    Bhv_Push(&p->ent, &g_BhvSetScreenDesc)->data[kBhvScreenedTeammateWord].e = &mate->ent;
    EXPECT_FALSE(Bhv_IsHoldingScreenOnTop(&p->ent));
    EXPECT_TRUE(Bhv_IsScreenBehaviourTop(&p->ent));
    EXPECT_EQ(Bhv_GetScreenedTeammate(&p->ent), &mate->ent);   // the set screen first
    Bhv_Push(&mate->ent, &g_BhvUseScreenPathDesc);
    EXPECT_TRUE(Bhv_IsInScreenCut(&mate->ent));
    Bhv_Push(&mate->ent, &g_BhvStepAroundDefenderDesc);
    EXPECT_TRUE(Bhv_IsCuttingToBasket(&mate->ent));
    Bhv_ResetOffenseState();
}

TEST_F(BallHandler, TheScreenQueriesSeeTheScreenThatASetPlayStarts)
{
    // The queries once looked for behaviours nobody pushed and never saw a
    // screen.
    SimPlayer* screener = home[4];
    SimPlayer* mate = home[1];
    const float spot[4] = {200.0f, 0.0f, 900.0f, 30.0f};
    // The teammate goes in as a slot number and must come back from the query as his entity.
    Bhv_StartSetScreen(&screener->ent, mate->slot, spot, 0);
    EXPECT_TRUE(Bhv_IsScreening(&screener->ent));
    EXPECT_TRUE(Bhv_IsScreenBehaviourTop(&screener->ent));
    EXPECT_EQ(Bhv_GetScreenedTeammate(&screener->ent), &mate->ent);
}

} // namespace
