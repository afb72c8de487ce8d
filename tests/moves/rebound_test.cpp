// The rebound moves: the tuning by skill, the jump's rate range, the record
// choice, the touch and its ignore rules, the tip, the press history.
#include "moves/finish_fixture.h"

#include "Game/moves/CollisionReactions.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/Rebound.h"
#include "Game/moves/MoveModules.h"
#include "Game/physics/Ball.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/Referees.h"

namespace {

class Rebounds : public FinishGame {
protected:
    // A missed shot coming down in front of the basket the home team attacks.
    void LooseBall(float x, float y, float z, float vx, float vy, float vz)
    {
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateOffRim);
        Sim_SetBallState(g_SimBall, kBallStateOffRim);
        BallPhysics* b = g_SimBall->physics;
        const float at[3] = {x, y, z};
        Phy_PlaceBall(b, at);
        b->velocity[0] = vx;
        b->velocity[1] = vy;
        b->velocity[2] = vz;
        Phy_SyncBallMotion(b);
        Phy_ResetPredictionCache();
    }

    void Skill(SimPlayer* p, int rating)
    {
        p->record->ratings[kRatingReboundOffense] = int8_t(rating);
        p->record->ratings[kRatingReboundDefense] = int8_t(rating);
    }

    int32_t Dir() { return Phy_GetTeamDirection(player->team); }
};

TEST_F(Rebounds, TheTuningRunsFromLowToHighWithTheSkill)
{
    struct Case {
        int index;
        float skill, value;
    };
    for (const Case& c : {Case{0, 0.0f, 0.95f}, Case{0, 1.0f, 0.75f}, Case{1, 0.0f, 1.05f}, Case{1, 1.0f, 1.25f},
                          Case{2, 0.5f, 91.44f}, Case{3, 1.0f, 60.96f}, Case{4, 0.0f, 274.32f}, Case{5, 1.0f, 0.4f}})
        EXPECT_NEAR(Rbd_LerpTuning(c.index, c.skill), c.value, 1e-3f) << c.index << " " << c.skill;
    Skill(player, 99);
    EXPECT_FLOAT_EQ(Rbd_GetReboundSkill(&player->ent), Sim_GetEffectiveRating(Mvs_GetGameRecord(&player->ent),
                                                                               kRstRebOff, 99) / 99.0f);
}

TEST_F(Rebounds, TheJumpRateStaysInsideTheSkillsRange)
{
    // A ball far too high for the contact in time asks for the slowest rate,
    // one already level with the hands for the fastest.
    struct Case {
        int rating;
        float lo, hi;
    };
    for (const Case& c : {Case{0, 0.95f, 1.05f}, Case{99, 0.75f, 1.25f}}) {
        for (float vy : {900.0f, -300.0f}) {
            Skill(player, c.rating);
            const float skill = Rbd_GetReboundSkill(&player->ent);
            const float lo = Rbd_LerpTuning(0, skill), hi = Rbd_LerpTuning(1, skill);
            EXPECT_NEAR(lo, c.lo, 0.02f);
            EXPECT_NEAR(hi, c.hi, 0.02f);
            Alone(player, 0.0f, float(Dir()) * 1000.0f);
            Sim_DetachBall(g_SimBall, kBallStateOffRim);
            LooseBall(0.0f, 330.0f, float(Dir()) * 1040.0f, 0.0f, vy, 0.0f);
            Mvs_SetLocked(player->ent.move, false);
            ASSERT_EQ(Mvs_StartMove(&player->ent, &g_ReboundJumpMove, nullptr), 1);
            const ReboundAnimRecord* r = Rbd_GetParams(player->ent.move)->row.Get();
            ASSERT_NE(r, nullptr);
            EXPECT_GE(r->rate, lo - 1e-5f);
            EXPECT_LE(r->rate, hi + 1e-5f);
            EXPECT_FLOAT_EQ(player->ent.anim->chanA.rate, r->rate);
            Mvs_SetLocked(player->ent.move, false);
            Mvs_SwitchToDefaultMove(&player->ent);
        }
    }
}

TEST_F(Rebounds, AHeldBallPlaysTheAlternateTablesFixedRows)
{
    Alone(player, 0.0f, float(Dir()) * 1000.0f);
    SimPlayer* holder = Home(0);
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    Sim_AttachBall(g_SimBall, holder);
    int32_t kind = -1;
    Playing(player, 373);
    EXPECT_EQ(Rbd_ChooseRecord(&player->ent, &kind, 0), &g_ReboundRecordsAlternate[6]);
    EXPECT_EQ(kind, REBOUNDKIND_HELD);
    Playing(player, 2042);
    EXPECT_EQ(Rbd_ChooseRecord(&player->ent, &kind, 0), &g_ReboundRecordsAlternate[0]);
}

TEST_F(Rebounds, BehindTheAttackedBasketOnlyTheBaselineTableServes)
{
    Alone(player, 30.0f, float(Dir()) * 1290.0f);
    LooseBall(0.0f, 330.0f, float(Dir()) * 1200.0f, 0.0f, 100.0f, 0.0f);
    Playing(player, 373);
    int32_t kind = -1;
    const ReboundAnimRecord* r = Rbd_ChooseRecord(&player->ent, &kind, 0);
    EXPECT_EQ(kind, REBOUNDKIND_BASELINE);
    if (r) {
        EXPECT_GE(r, &g_ReboundRecordsBaseline[0]);
        EXPECT_LT(r, &g_ReboundRecordsBaseline[kReboundBaselineRows]);
        float c[3] = {1.0f, 1.0f, 1.0f};
        Rbd_ComputeCorrection(&player->ent, r, c);
        EXPECT_EQ(c[0], 0.0f);
        EXPECT_EQ(c[1], 0.0f);
        EXPECT_EQ(c[2], 0.0f);
    }
}

TEST_F(Rebounds, ACorrectionIsCappedByTheTolerancesAndNoneBehindABoard)
{
    Alone(player, 0.0f, float(Dir()) * 1000.0f);
    Skill(player, 0);
    ReboundAnimRecord r = g_ReboundRecordsStandard[0];
    r.contactPoint[0] = 0.0f;
    r.contactPoint[1] = 250.0f;
    r.contactPoint[2] = float(Dir()) * 1000.0f;
    r.target[0] = 300.0f;
    r.target[1] = 400.0f;
    r.target[2] = float(Dir()) * 1000.0f;
    float c[3];
    Rbd_ComputeCorrection(&player->ent, &r, c);
    EXPECT_NEAR(std::hypot(c[0], c[2]), 60.96f, 0.01f);
    EXPECT_NEAR(c[1], 45.72f, 0.01f);
    r.target[2] = float(Dir()) * 1320.0f;
    Rbd_ComputeCorrection(&player->ent, &r, c);
    EXPECT_EQ(c[0], 0.0f);
    EXPECT_EQ(c[1], 0.0f);
}

TEST_F(Rebounds, AHandBehindTheBackboardPlaneDoesNotTouchTheBall)
{
    // The touch is tested with the touching hand's own wrist; the body may
    // stand in front of the board.
    Alone(player, 0.0f, float(Dir()) * 1250.0f);
    LooseBall(0.0f, 200.0f, float(Dir()) * 1150.0f, 0.0f, -50.0f, 0.0f);
    Mvs_SetLocked(player->ent.move, false);
    Mvs_StartMove(&player->ent, &g_ReboundJumpMove, nullptr);
    Rbd_GetParams(player->ent.move)->moveStartTime = g_SimTime - 1.0f;
    ASSERT_NE(player->ent.joints, nullptr);
    const uint32_t leftHand = 1u << 27, rightHand = 1u << 20;
    player->ent.joints[26].m[14] = float(Dir()) * 1300.0f;
    player->ent.joints[19].m[14] = float(Dir()) * 1300.0f;
    EXPECT_EQ(Rbd_IsTouchIgnored(&player->ent, g_SimBall, leftHand), 0);
    player->ent.joints[26].m[14] = float(Dir()) * 1315.0f;
    EXPECT_EQ(Rbd_IsTouchIgnored(&player->ent, g_SimBall, leftHand), 1);
    EXPECT_EQ(Rbd_IsTouchIgnored(&player->ent, g_SimBall, rightHand), 0);
    player->ent.joints[19].m[14] = float(Dir()) * 1311.0f;
    EXPECT_EQ(Rbd_IsTouchIgnored(&player->ent, g_SimBall, rightHand), 1);
}

TEST_F(Rebounds, TheTouchIgnoresTheFirstMomentsAndADeadBall)
{
    Alone(player, 0.0f, float(Dir()) * 1000.0f);
    LooseBall(0.0f, 250.0f, float(Dir()) * 1000.0f, 0.0f, -50.0f, 0.0f);
    Mvs_SetLocked(player->ent.move, false);
    Mvs_StartMove(&player->ent, &g_ReboundJumpMove, nullptr);
    EXPECT_EQ(Rbd_IsTouchIgnored(&player->ent, g_SimBall, 1u << 20), 1);
    Rbd_GetParams(player->ent.move)->moveStartTime = g_SimTime - 1.0f;
    EXPECT_EQ(Rbd_IsTouchIgnored(&player->ent, g_SimBall, 1u << 20), 0);
    Sim_SetBallState(g_SimBall, kBallStateDead);
    EXPECT_EQ(Rbd_IsTouchIgnored(&player->ent, g_SimBall, 1u << 20), 1);
}

TEST_F(Rebounds, ATouchHandsTheBallOverWithTheRowsHands)
{
    Alone(player, 0.0f, float(Dir()) * 1000.0f);
    LooseBall(0.0f, 250.0f, float(Dir()) * 1000.0f, 0.0f, -50.0f, 0.0f);
    Mvs_SetLocked(player->ent.move, false);
    Mvs_StartMove(&player->ent, &g_ReboundJumpMove, nullptr);
    ReboundParams* p = Rbd_GetParams(player->ent.move);
    p->moveStartTime = g_SimTime - 1.0f;
    p->row = &g_ReboundRecordsStandard[11];   // 38, the left hand
    Rbd_OnHandContact(&player->ent, g_SimBall, 1u << 27, nullptr);
    EXPECT_EQ(g_SimBall->holder, &player->ent);
    EXPECT_TRUE(player->ent.move->stateFlags & kStateBallLeft);
    EXPECT_FALSE(player->ent.move->stateFlags & kStateBallRight);
}

// The rebound registers its touch for the frame, and a hit can end the
// rebound before the collision step finds the touch: the row is then read out
// of the hit move's parameters (a garbage pointer in a computer game).
TEST_F(Rebounds, ATouchAfterAHitEndedTheReboundHandsOverWithoutTheRow)
{
    Alone(player, 0.0f, float(Dir()) * 1000.0f);
    LooseBall(0.0f, 250.0f, float(Dir()) * 1000.0f, 0.0f, -50.0f, 0.0f);
    Mvs_SetLocked(player->ent.move, false);
    Mvs_StartMove(&player->ent, &g_ReboundJumpMove, nullptr);
    Rbd_GetParams(player->ent.move)->moveStartTime = g_SimTime - 1.0f;
    Mvs_SetLocked(player->ent.move, false);
    Mvs_StartCollisionReaction(&player->ent, 0, 0);
    ASSERT_EQ(player->ent.move->descriptor, &g_HitMove);
    // What the rebound left in the parameter words the hit move took over.
    Rbd_GetParams(player->ent.move)->moveStartTime = g_SimTime - 1.0f;
    Rbd_GetParams(player->ent.move)->row = &g_ReboundRecordsStandard[11];   // the left hand
    const uint64_t flags = player->ent.move->stateFlags;
    Rbd_OnHandContact(&player->ent, g_SimBall, 1u << 27, nullptr);
    EXPECT_EQ(g_SimBall->holder, &player->ent);
    EXPECT_EQ(player->ent.move->stateFlags & (kStateBallLeft | kStateBallRight), flags & (kStateBallLeft | kStateBallRight));
}

TEST_F(Rebounds, AMissCaughtInTheAirIsTheCatchersRebound)
{
    // The touch's defensive notice ends the pending rebound; the catch that
    // follows it is still counted, for either side.
    g_SimGameState = kGameStateLive;
    g_OffenseTeam = player->team;
    g_DefenseTeam = player->team->opponent;
    for (SimPlayer* catcher : {player, g_DefenseTeam->firstPlayer}) {
        SCOPED_TRACE(catcher == player ? "offence" : "defence");
        Alone(catcher, 0.0f, float(Dir()) * 1000.0f);
        LooseBall(0.0f, 250.0f, float(Dir()) * 1000.0f, 0.0f, -50.0f, 0.0f);
        const GameStatRebounds before = Sim_GetPlayerGameStats(catcher->record)->Stats.Rebounds[0];
        g_ReboundPending = 1;
        Mvs_SetLocked(catcher->ent.move, false);
        Mvs_StartMove(&catcher->ent, &g_ReboundJumpMove, nullptr);
        Rbd_GetParams(catcher->ent.move)->moveStartTime = g_SimTime - 1.0f;
        Rbd_GetParams(catcher->ent.move)->row = &g_ReboundRecordsStandard[11];
        Rbd_OnHandContact(&catcher->ent, g_SimBall, 1u << 27, nullptr);
        ASSERT_EQ(g_SimBall->holder, &catcher->ent);
        const GameStatRebounds after = Sim_GetPlayerGameStats(catcher->record)->Stats.Rebounds[0];
        const bool offence = catcher->team == g_OffenseTeam;
        EXPECT_EQ(after.OffensiveRebounds - before.OffensiveRebounds, offence ? 1 : 0);
        EXPECT_EQ(after.DefensiveRebounds - before.DefensiveRebounds, offence ? 0 : 1);
        if (g_OffenseTeam != player->team) {
            g_OffenseTeam = player->team;
            g_DefenseTeam = player->team->opponent;
        }
    }
}

TEST_F(Rebounds, ThePressRatingWeighsTheLatestIntervalsMost)
{
    ReboundParams p{};
    p.intervals[0] = 0.1f;
    p.intervals[1] = 0.2f;
    p.intervals[2] = 0.3f;
    p.lastPressTime = g_SimTime - 0.1f;
    EXPECT_NEAR(Rbd_GetPressRating(&p), (0.1f + 0.4f + 0.9f + 0.4f) * 0.1f, 1e-4f);
}

TEST_F(Rebounds, TheTipUsesTheHandAtContactSoABallAtTheRimIsTipped)
{
    // The tip rows' own tip offsets are all zero: measured from the feet
    // every ball at the rim would be too far and the tip would turn into a
    // rebound jump. With the prepared hand position a ball at the hands' top
    // is close enough.
    Alone(player, 0.0f, float(Dir()) * 1230.0f);
    Playing(player, 373);
    const ReboundAnimRecord& r = g_TipRecords[0];
    float hand[3] = {r.contactOffset[0], r.contactOffset[1], r.contactOffset[2]};
    const int32_t f = Anim_GetFacing(&player->ent);
    const float s = player->ent.scale;
    const float* p = player->ent.body->position;
    const float wx = p[0] + (hand[0] * ZkMath_Cos(f) + hand[2] * ZkMath_Sin(f)) * s;
    const float wz = p[2] + (hand[2] * ZkMath_Cos(f) - hand[0] * ZkMath_Sin(f)) * s;
    // Where the ball would be 0.4 s from now: at the hand at contact.
    const float vy = 200.0f;
    const float y = hand[1] * s + 15.24f + 0.5f * 975.36f * 0.16f - vy * 0.4f;
    LooseBall(wx, y, wz, 0.0f, vy, 0.0f);
    g_SimGameState = kGameStateLive;
    Mvs_SetLocked(player->ent.move, false);
    ASSERT_EQ(Mvs_StartMove(&player->ent, &g_TipMove, nullptr), 1);
    EXPECT_TRUE(player->ent.move->descriptor == &g_TipMove || player->ent.move->descriptor == &g_PutbackFinishMove)
        << "became a rebound jump";
}

TEST_F(Rebounds, TheTipNeverPlaysOutsideLivePlay)
{
    Alone(player, 0.0f, float(Dir()) * 1230.0f);
    LooseBall(0.0f, 300.0f, float(Dir()) * 1250.0f, 0.0f, 100.0f, 0.0f);
    g_SimGameState = kGameStateInbound;
    Mvs_SetLocked(player->ent.move, false);
    Mvs_StartMove(&player->ent, &g_TipMove, nullptr);
    EXPECT_EQ(player->ent.move->descriptor, &g_ReboundJumpMove);
}

// A rebounder in the stance who catches the ball finds another locomotion set
// under him; he leaves the stance for good, however steady the new pick.
TEST_F(Rebounds, TheStanceEndsOnceTheLocomotionPicksAnotherRecord)
{
    Alone(player, 0.0f, float(Dir()) * 1000.0f);
    SimEntity* e = &player->ent;
    Mvs_SetLocked(e->move, false);
    ASSERT_EQ(Mvs_StartMove(e, &g_ReboundStanceMove, nullptr), 1);
    e->move->locomotionSet = &g_LocoSetTurnInPlace;
    e->move->locomotionBand = &g_LocoSetTurnInPlace.bands[0];
    e->move->locomotionRecord = g_LocoSetTurnInPlace.bands[0].first;
    e->control->desiredSpeed = 1.0f;
    g_ReboundStanceMove.update(e);
    EXPECT_EQ(e->move->descriptor, &g_DefaultMove);
}

} // namespace

namespace {

// The body extent's two rebound questions: the jump's reach runs from its
// re-aim marker to the end of the reach; the tip is the family's second move.
TEST_F(Rebounds, TheReachPhaseIsTheJumpFromItsReAimToTheEndOfTheReach)
{
    Alone(player, 0.0f, float(Dir()) * 1000.0f);
    LooseBall(0.0f, 400.0f, float(Dir()) * 1050.0f, 0.0f, 100.0f, 0.0f);
    g_SimGameState = kGameStateLive;
    SimEntity* e = &player->ent;
    Mvs_SetLocked(e->move, false);
    ASSERT_EQ(Mvs_StartMove(e, &g_ReboundJumpMove, nullptr), 1);
    EXPECT_EQ(Mvs_IsReachPhase(e), 0);
    EXPECT_EQ(Mvs_IsSecondReboundMove(e->move), 0);
    Rbd_OnReachStart(e);
    EXPECT_EQ(Mvs_IsReachPhase(e), 1);
    Rbd_OnReachEnd(e);
    EXPECT_EQ(Mvs_IsReachPhase(e), 0);
    EXPECT_EQ(Mvs_IsReachPhase(nullptr), 0);
}

TEST_F(Rebounds, TheTipIsTheSecondReboundMove)
{
    Alone(player, 0.0f, float(Dir()) * 1230.0f);
    SimEntity* e = &player->ent;
    e->move->descriptor = &g_TipMove;
    EXPECT_EQ(Mvs_IsSecondReboundMove(e->move), 1);
    // A tip with its correction on is no reach phase: that is the jump's.
    e->move->stateFlags |= 1ull << 14;
    EXPECT_EQ(Mvs_IsReachPhase(e), 0);
    e->move->descriptor = &g_SecureBallMove;
    EXPECT_EQ(Mvs_IsSecondReboundMove(e->move), 0);
    EXPECT_EQ(Mvs_IsSecondReboundMove(nullptr), 0);
}

} // namespace
