// The collision step's contact plays: who gives way at a screen and when a
// defender is caught by it, the post-up contact that starts a back-down and
// its push, the spin window by skill and its re-contact guard, and the
// planted player's cut-off with its bump records.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/physics/Collision.h"
#include "Game/physics/ContactPlays.h"
#include "Game/sim/SimTimer.h"
#include "moves/contact_fixture.h"

namespace {

// The screen, post, spin and planted helpers pass all three bits. The test that passes the reach
// bit alone shows what a contact does without the joint test.
constexpr uint32_t kReachAndJoints = kColPairReach | kColPairJoints | kColPairCylinders;
constexpr uint32_t kTorso = 1u << 9;   // a joint of the screen contact mask

// Base fixture for contacts called by hand. Players are placed directly and one collision function
// is called on the pair, so a result comes from one contact and not from a run of frames.
class ContactPlays : public ContactGame {
protected:
    void SetUp() override
    {
        ContactGame::SetUp();
        Court();
        // Court leaves the home point guard holding the ball. It is let go so that nobody is the
        // holder when a test names the contact kinds itself.
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        // A clock well clear of zero lets tests write times in the past, such as now minus 5
        // seconds, and keeps markers like -1 apart from real stamps.
        g_SimTime = 50.0f;
    }

    static float X(SimPlayer* p) { return p->ent.body->position[0]; }
    static float Z(SimPlayer* p) { return p->ent.body->position[2]; }
    // Adds the x and z shifts without a square root and ignores height. The 0.01 cm margin keeps
    // rounding from counting as a push.
    static bool Moved(SimPlayer* p, float x, float z) { return std::fabs(X(p) - x) + std::fabs(Z(p) - z) > 0.01f; }

    static void Still(SimPlayer* p) { Anim_SetChannels(p->ent.anim, Anim_Ref(kAnimStand), 1, 1, 0.0f, 1.0f); }

    // A fixed footprint, 2 ft across and 1 ft deep, for every player where he
    // stands: the reach shapes the separation pushes apart.
    static void Settle()
    {
        // Players are moved and given clips without a simulation step, so the joint matrices are
        // rebuilt here to match the new poses before a contact reads them.
        Mvs_BuildJointMatrices();
        const float dt = g_SimFrameDt;
        // With no frame time, finishing the extents cannot advance anything by time. The real
        // value goes back after the loop, because it is a global that later code still reads.
        g_SimFrameDt = 0.0f;
        for (SimPlayer* q : Players()) {
            AiRecord* ai = q->ent.ai;
            // Value and target are set together, so there is no difference left to ease away and
            // the footprint stays exactly this size.
            ai->footHalfWidth = ai->footHalfWidthTarget = 30.48f;
            ai->footHalfLength = ai->footHalfLengthTarget = 15.24f;
            for (int k = 0; k < 3; ++k)
                ai->footCentre[k] = ai->footCentreTarget[k] = 0.0f;
            // A test may make several contacts in a row; the count starts from zero before each
            // settled one.
            ai->contactCount = 0;
            Bhv_FinishBodyExtent(ai, q);
        }
        g_SimFrameDt = dt;
    }
};

// ---------------------------------------------------------------------------
// Screens

class ScreenPlays : public ContactPlays {
protected:
    SimPlayer* s = nullptr;   // the screener
    SimPlayer* o = nullptr;   // the defender running into him

    // At 15 cm apart the footprints overlap whichever way they are turned, since even the two half
    // depths add up to 30.48 cm. Settle comes last because it works from the final positions and
    // poses.
    void SetUp() override
    {
        ContactPlays::SetUp();
        s = Home(3);
        o = Away(1);
        Face(s, 0.0f, 0.0f, 0);
        Face(o, 15.0f, 0.0f, 49152);
        Still(o);
        Settle();
    }

    // The spot is where he already stands, so he has no way to go. A failed ASSERT here leaves
    // this helper only; the test body carries on.
    void Standing()
    {
        const float spot[3] = {0.0f, 0.0f, 0.0f};
        ASSERT_EQ(Mvs_StartScreen(&s->ent, -1, 0, spot, 2.0f), 1);
    }
    // The spot is 100 cm ahead of him and the clip is put back to its start, so he is still on the
    // way. The test that uses this asserts that the screen is not set.
    void Arriving()
    {
        Anim_SetChannels(s->ent.anim, Anim_Ref(2042), 1, 1, 0.0f, 1.0f);
        const float spot[3] = {0.0f, 0.0f, 100.0f};
        ASSERT_EQ(Mvs_StartScreen(&s->ent, 0, 0, spot, 1.0f), 1);
        s->ent.anim->chanA.time = 0.0f;
    }
    // Positions are recorded after Settle and right before the contact. ScreenerMoved and
    // DefenderMoved therefore measure the latest hit, even when a test hits twice without putting
    // the players back.
    void Hit(uint32_t flags = kReachAndJoints)
    {
        Settle();
        sx = X(s), sz = Z(s), ox = X(o), oz = Z(o);
        Col_ScreenContact(&s->ent, &o->ent, kTorso, kTorso, COL_KIND_SCREEN, COL_KIND_MOVER, flags);
    }
    bool ScreenerMoved() { return Moved(s, sx, sz); }
    bool DefenderMoved() { return Moved(o, ox, oz); }
    bool Screened() { return (o->ent.collision->flags & kColFlagScreened) != 0; }

    float sx = 0, sz = 0, ox = 0, oz = 0;
};

TEST_F(ScreenPlays, AWalkerIntoASetScreenIsNotCaught)
{
    // Steer's 0.1 makes him a walker, where the other screen tests use 1.0. Between the two hits
    // just one thing is changed by hand, the defender's animation flag, and the roles swap.
    Standing();
    Steer(&o->ent, 0.1f, 49152);
    // Without animation flag 16 the screener gives way.
    Hit();
    EXPECT_TRUE(ScreenerMoved());
    EXPECT_FALSE(DefenderMoved());
    EXPECT_EQ(Mvs_IsHeldByScreen(&o->ent), 0);
    // With it, the set screen makes the walker give way.
    o->ent.anim->properties |= 1u << 16;
    Hit();
    EXPECT_FALSE(ScreenerMoved());
    EXPECT_TRUE(DefenderMoved());
}

TEST_F(ScreenPlays, AScreenerStillMovingIntoPlaceGivesWayHimself)
{
    Arriving();
    // A precondition: with a set screen the first hit would exercise the other rule and prove
    // nothing about a screener on the move.
    ASSERT_EQ(Mvs_IsScreenSet(&s->ent), 0);
    Steer(&o->ent, 1.0f, 49152);
    Hit();
    EXPECT_TRUE(ScreenerMoved());
    EXPECT_FALSE(DefenderMoved());
    // Unless the other's move flag 14 is set.
    o->ent.move->stateFlags |= 1ull << 14;
    Hit();
    EXPECT_FALSE(ScreenerMoved());
    EXPECT_TRUE(DefenderMoved());
}

TEST_F(ScreenPlays, WithoutAJointTestTheRunnerIsMarkedAndGivesWayToASetScreen)
{
    Standing();
    Steer(&o->ent, 1.0f, 49152);
    // The joint bits are left out and the runner's animation flag 16 is not touched. He is marked
    // and moved all the same, so here neither depends on a joint test.
    Hit(kColPairReach);
    EXPECT_TRUE(Screened());
    EXPECT_TRUE(DefenderMoved());
    EXPECT_FALSE(ScreenerMoved());
}

TEST_F(ScreenPlays, AFastDefenderIntoASetScreenIsCaughtOrGivesWay)
{
    Standing();
    Steer(&o->ent, 1.0f, 49152);
    // No frame runs after Steer, so the body's speed is written by hand: 300 cm a second along
    // negative x, from x = 15 toward the screener at 0.
    o->ent.body->velocity[0] = -300.0f;
    Hit();
    // The mark is required whichever way the contact is settled, so it is checked before the
    // branch.
    EXPECT_TRUE(Screened());
    // Either both play the contact pair or the defender is moved off the screen.
    if (Mvs_IsHeldByScreen(&o->ent)) {
        EXPECT_EQ(Mvs_GetScreenPartner(&o->ent), &s->ent);
    } else {
        EXPECT_TRUE(DefenderMoved());
        EXPECT_FALSE(ScreenerMoved());
    }
}

TEST_F(ScreenPlays, TeamMatesTakeTheDefaultRule)
{
    Standing();
    SimPlayer* mate = Home(1);
    Face(mate, 40.0f, 0.0f, 49152);
    Steer(&mate->ent, 1.0f, 49152);
    // Called directly because Hit is tied to the screener and the defender. The joints, kinds and
    // flags are those Hit uses; what differs is that both players are on the home team.
    Col_ScreenContact(&s->ent, &mate->ent, kTorso, kTorso, COL_KIND_SCREEN, COL_KIND_MOVER, kReachAndJoints);
    EXPECT_EQ(mate->ent.collision->flags & kColFlagScreened, 0u);
}

// ---------------------------------------------------------------------------
// Post-up

class PostPlays : public ContactPlays {
protected:
    SimPlayer* post = nullptr;
    SimPlayer* def = nullptr;

    void SetUp() override
    {
        ContactPlays::SetUp();
        post = Home(3);
        def = Away(3);
    }

    // Places the post player 300 cm in front of the basket with his back to it, and the defender
    // gap cm nearer the basket, facing his back. With the basket at positive z and a gap of 80,
    // they stand 300 and 220 cm short of it, both facing 32768, toward negative z. The side comes
    // from the offence's direction, so the home team has to be on offence.
    void PostUp(float gap)
    {
        const float bz = g_OffenseTeam->gameState->Direction * kCourtBasketZ;
        const float dir = bz > 0.0f ? 1.0f : -1.0f;
        const int32_t away = dir > 0.0f ? 32768 : 0;
        Face(post, 0.0f, bz - dir * 300.0f, away);
        Face(def, 0.0f, bz - dir * (300.0f - gap), away);
        Input(&post->ent, kConInputFaceAway | kConInputFacingBasket);
        Input(&def->ent, kConInputFaceToward | kConInputFacingMan);
    }
};

TEST_F(PostPlays, TwoPostPlayersMoreThanThreeFeetApartAreLeftAlone)
{
    PostUp(100.0f);
    // The back-down is allowed by its own test, so the distance is what stops it: 100 cm is more
    // than 3 ft (91.44 cm). The positions are then compared exactly, because not even a small
    // separation may happen.
    ASSERT_EQ(Mvs_CanStartBackDown(&post->ent, &def->ent), 1);
    const float pz = Z(post), dz = Z(def);
    Col_PostUpContact(&post->ent, &def->ent, kTorso, kTorso, COL_KIND_POSTUP, COL_KIND_POSTUP, kReachAndJoints);
    EXPECT_EQ(Mvs_IsInBackDown(&post->ent), 0);
    EXPECT_EQ(Z(post), pz);
    EXPECT_EQ(Z(def), dz);
    EXPECT_EQ(post->ent.collision->flags & kColFlagPostContact, 0u);
}

TEST_F(PostPlays, CloseEnoughTheBackDownStartsAndBothBodiesAreMarked)
{
    PostUp(80.0f);
    // The defender is passed first here, the other way round from the test before. The contact has
    // to find out for itself who is backing down.
    Col_PostUpContact(&def->ent, &post->ent, kTorso, kTorso, COL_KIND_POSTUP, COL_KIND_POSTUP, kReachAndJoints);
    EXPECT_EQ(Mvs_IsBackingDown(&post->ent), 1);
    EXPECT_EQ(Mvs_IsDefendingBackDown(&def->ent), 1);
    for (SimPlayer* p : {post, def}) {
        EXPECT_NE(p->ent.collision->flags & kColFlagPostContact, 0u);
        // The stamp lies in the future: at time 50 it reads 50.76.
        EXPECT_FLOAT_EQ(p->ent.collision->contactTime, g_SimTime + 0.76f);
    }
    // In the pair the next contact marks them again.
    g_SimTime += 1.0f;
    // The clock is now 51, past the first stamp of 50.76, so a value of 51.76 can come only from
    // this second contact.
    Col_PostUpContact(&def->ent, &post->ent, kTorso, kTorso, COL_KIND_POSTUP, COL_KIND_POSTUP, kReachAndJoints);
    EXPECT_FLOAT_EQ(post->ent.collision->contactTime, g_SimTime + 0.76f);
}

TEST_F(PostPlays, ThePushGrowsWithTheRatedWeightGapAndEqualPlayersOnlySeparate)
{
    // Points on a curve from weight gap to push. Gaps up to 1000, negative ones included, give
    // nothing; from 1000 to 2000 it rises by 0.1, so 1500, half way, gives 0.05; 20000 gives the
    // full 1.
    const float cases[][2] = {{-3000, 0.0f}, {0, 0.0f}, {1000, 0.0f}, {1500, 0.05f}, {2000, 0.1f},
                              {4000, 0.25f}, {7000, 0.4f}, {11000, 0.7f}, {20000, 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(Col_GetPostPushFactor(int32_t(c[0])), c[1], 1e-5f) << c[0];
}

// ---------------------------------------------------------------------------
// Spins

class SpinPlays : public ContactPlays {
protected:
    SimPlayer* sp = nullptr;
    SimPlayer* d = nullptr;

    void SetUp() override
    {
        ContactPlays::SetUp();
        sp = Home(0);
        d = Away(0);
        // Facing each other, 40 cm apart.
        Face(sp, 0.0f, 0.0f, 0);
        Face(d, 0.0f, 40.0f, 32768);
        Still(sp);
        Still(d);
    }

    // Sets the clip time straight on channel A, so the contact is judged at exactly t and no frame
    // has to be played to get there.
    void Spin(float t)
    {
        sp->ent.anim->chanA.time = t;
        Col_SpinContact(&sp->ent, &d->ent, kTorso, kTorso, COL_KIND_SPIN, COL_KIND_OFFBALL, kReachAndJoints);
    }
};

TEST_F(SpinPlays, TheWindowWidensWithEasierSkillLevels)
{
    SetRating(sp, kRatingHandleBall, 70);
    g_GameSettings.SkillLevel = 0;
    const float easy = Col_GetSpinWindow(&sp->ent);
    g_GameSettings.SkillLevel = 1;
    const float normal = Col_GetSpinWindow(&sp->ent);
    g_GameSettings.SkillLevel = 2;
    const float hard = Col_GetSpinWindow(&sp->ent);
    // 7 is none of the three levels tried above, and its window serves as the base. Checking
    // ratios keeps the test independent of what the curve gives at rating 70.
    g_GameSettings.SkillLevel = 7;
    const float other = Col_GetSpinWindow(&sp->ent);
    EXPECT_NEAR(easy / other, 8.0f, 1e-4f);
    EXPECT_NEAR(normal / other, 4.8f, 1e-4f);
    EXPECT_NEAR(hard / other, 4.1f, 1e-4f);
    // The level is still 7 here, yet the fixed window equals the one for level 1, so it does not
    // follow the setting.
    EXPECT_FLOAT_EQ(Col_GetSpinWindowFixed(&sp->ent), normal);
    // The curve itself: 0.03 at no handling, 0.06 at the top.
    SetRating(sp, kRatingHandleBall, 0);
    EXPECT_NEAR(Col_GetSpinWindow(&sp->ent), 0.03f, 0.005f);
    g_GameSettings.SkillLevel = 0;
    // The base of 0.03 at rating 0 times the factor 8 of level 0 gives 0.24.
    EXPECT_GE(Col_GetSpinWindow(&sp->ent), 0.24f - 1e-5f);
}

TEST_F(SpinPlays, ASpinAtItsCentreBeatsTheDefenderOnceASecond)
{
    g_GameSettings.SkillLevel = 2;
    Spin(0.3f);
    EXPECT_EQ(d->ent.move->contactFlag, 1);
    EXPECT_FLOAT_EQ(d->ent.move->contactTime, g_SimTime);
    // Within the second the guard hands the contact to the default rule.
    const float beaten = g_SimTime;
    g_SimTime += 0.5f;
    Spin(0.3f);
    // Beaten at 50, he keeps that stamp at 50.5. The next spin, at 51.1, is 1.1 seconds after the
    // first and stamps him anew.
    EXPECT_FLOAT_EQ(d->ent.move->contactTime, beaten);
    // Later he may be beaten again.
    g_SimTime += 0.6f;
    Spin(0.3f);
    EXPECT_FLOAT_EQ(d->ent.move->contactTime, g_SimTime);
}

TEST_F(SpinPlays, OutsideTheWindowOrNotFacingTheDefenderIsNotBeaten)
{
    g_GameSettings.SkillLevel = 2;
    const float w = Col_GetSpinWindow(&sp->ent);
    // The flag starts at 1 so that a 0 shows the miss cleared it. The stamp is 5 seconds old,
    // which keeps the one-second guard out of the way.
    d->ent.move->contactFlag = 1;
    d->ent.move->contactTime = g_SimTime - 5.0f;
    // The window reaches w to either side of 0.3, so this time is just past its end.
    Spin(0.3f + w + 0.01f);
    EXPECT_EQ(d->ent.move->contactFlag, 0);
    // Facing the same way as the defender.
    Anim_SetFacing(&d->ent, 0);
    Spin(0.3f);
    EXPECT_EQ(d->ent.move->contactFlag, 0);
}

// ---------------------------------------------------------------------------
// Planted players

class PlantedPlays : public ContactPlays {
protected:
    SimPlayer* p = nullptr;   // planted
    SimPlayer* o = nullptr;   // runner

    void SetUp() override
    {
        ContactPlays::SetUp();
        p = Away(2);
        o = Home(2);
        // The runner attacks the basket with the planted defender between.
        const float bz = g_OffenseTeam->gameState->Direction * kCourtBasketZ;
        const float dir = bz > 0.0f ? 1.0f : -1.0f;
        // The planted player faces away from the basket and the runner stands 20 cm farther out,
        // facing it, so they meet head on.
        Face(p, 0.0f, bz - dir * 500.0f, dir > 0.0f ? 32768 : 0);
        Face(o, 0.0f, bz - dir * 520.0f, dir > 0.0f ? 0 : 32768);
        Still(p);
        Still(o);
        Steer(&o->ent, 1.0f, dir > 0.0f ? 0 : 32768);
        // No frame runs between the placement and the contact, so the hand points are computed
        // here, after the joint matrices of the new poses.
        Mvs_BuildJointMatrices();
        Col_ComputeHandPoints();
    }

    // The runner goes first and the planted player second. The runner's kind can be changed
    // because a dribbler and an off-ball player are treated differently from a mover.
    void Bump(int kindO = COL_KIND_MOVER)
    {
        Settle();
        Col_PlantedContact(&o->ent, &p->ent, kTorso, kTorso, kindO, COL_KIND_PLANTED, kReachAndJoints);
    }
};

TEST_F(PlantedPlays, ACutOffFillsBothBumpRecordsAndMarksBothBodies)
{
    Bump();
    EXPECT_EQ(o->ent.move->bumpPartner, &p->ent);
    EXPECT_FLOAT_EQ(o->ent.move->bumpTime, g_SimTime);
    EXPECT_FLOAT_EQ(o->ent.move->bumpPartnerPos[2], Z(p));
    EXPECT_FLOAT_EQ(p->ent.move->bumpWeight, 1.0f);
    EXPECT_FLOAT_EQ(p->ent.move->bumpSpread, 182.0f);
    EXPECT_FLOAT_EQ(p->ent.move->bumpTime, g_SimTime);
    // The records are not mirror images: the runner's names his partner, the planted player's
    // leaves it null.
    EXPECT_EQ(p->ent.move->bumpPartner, nullptr);
    // Head on, the planted player's value is the quarter turn.
    EXPECT_FLOAT_EQ(p->ent.move->bumpValue, 16384.0f);
    // The two bearings lie half a turn apart.
    EXPECT_EQ(ZkMath_Signed16(o->ent.move->bumpBasketBearing - p->ent.move->bumpBasketBearing + 32768), 0);
    EXPECT_NE(o->ent.collision->flags & kColFlagCutOff, 0u);
    EXPECT_NE(p->ent.collision->flags & kColFlagPlanted, 0u);
}

TEST_F(PlantedPlays, ARunnerWhoTurnsInPlaceKeepsHisBumpRecordButIsStillMarked)
{
    Input(&o->ent, kConInputTurnInPlace);
    // A time no contact can stamp, so finding it unchanged proves that the runner's record was not
    // written.
    o->ent.move->bumpTime = -1.0f;
    Bump();
    EXPECT_FLOAT_EQ(o->ent.move->bumpTime, -1.0f);
    EXPECT_EQ(o->ent.move->bumpPartner, nullptr);
    EXPECT_NE(o->ent.collision->flags & kColFlagCutOff, 0u);
    EXPECT_FLOAT_EQ(p->ent.move->bumpTime, g_SimTime);
}

TEST_F(PlantedPlays, ADeadDribblerIsNotMovedThePlantedPlayerIs)
{
    o->ent.move->stateFlags |= kStateDribbleDead;
    // Bump does not record positions as Hit does, so they are taken here, before the contact.
    const float ox = X(o), oz = Z(o), px = X(p), pz = Z(p);
    Bump(COL_KIND_DRIBBLER);
    EXPECT_FALSE(Moved(o, ox, oz));
    EXPECT_TRUE(Moved(p, px, pz));
    // No bump records for such a contact.
    EXPECT_EQ(o->ent.move->bumpPartner, nullptr);
}

TEST_F(PlantedPlays, ARunnerMeetingHimFromTheSideInLocomotionMovesThePlantedPlayer)
{
    // The runner beside the planted player, across the basket line.
    Face(o, X(p) + 20.0f, Z(p), 49152);
    o->ent.anim->properties |= 1u << 4;
    const float ox = X(o), oz = Z(o), px = X(p), pz = Z(p);
    Bump();
    EXPECT_TRUE(Moved(p, px, pz));
    EXPECT_FALSE(Moved(o, ox, oz));
    EXPECT_EQ(o->ent.move->bumpPartner, nullptr);
    // Standing still (no locomotion) an off-ball runner gives way himself.
    Face(p, px, pz, Anim_GetFacing(&p->ent));
    // The first contact moved the planted player, so both are put back where they began. This time
    // the locomotion bit is off and the runner's kind is off-ball.
    Face(o, px + 20.0f, pz, 49152);
    o->ent.anim->properties &= ~(1u << 4);
    const float ox2 = X(o), oz2 = Z(o), px2 = X(p), pz2 = Z(p);
    Bump(COL_KIND_OFFBALL);
    EXPECT_TRUE(Moved(o, ox2, oz2));
    EXPECT_FALSE(Moved(p, px2, pz2));
}

} // namespace
