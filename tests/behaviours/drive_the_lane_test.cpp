// Drive the lane: its start checks and cooldown, the finish distance and its
// draw, turning before the drive, the cut's end without the ball, the
// give-up threshold by Handle Ball, and the noticing and dish decisions.
#include <gtest/gtest.h>

#include "Game/anim/Anim.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/Heuristics.h"
#include "teamai/court_fixture.h"

namespace {

// Puts ten players on a court, starts the lane drive on one of them and checks the control output,
// flags and return codes of its update. Each test places players by their distance from the
// basket, sets ratings, starts the behaviour and calls the update directly, moving the clock by
// hand when time matters. The ball holder is home[0], and home[1] stands in for a cut without the
// ball. Random decisions are predicted by drawing from a copy of the shared generator first, so
// the order of copy, then call, must be kept.
class DriveTheLane : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        handler = home[0];
        // The tests rely on home[0] being the ball holder, since a drive with the ball follows
        // different start and end rules from a cut without it.
        ASSERT_EQ(g_SimBall->holder, &handler->ent);
        ZkRandom_Seed(&g_GameRandom, 3);
    }

    // Headings are 16-bit angles, so 0x8000 is half a turn; the attacked end lies at heading 0
    // when dir is positive.
    void FaceBasket(SimPlayer* p) const { Anim_SetFacing(&p->ent, dir > 0.0f ? 0 : 0x8000); }

    static BehaviorStackEntry* Drive(SimPlayer* p) { return Bhv_Find(p->ent.ai, &g_BhvDriveTheLane); }

    static uint32_t Update(SimPlayer* p)
    {
        BehaviorStackEntry* e = Drive(p);
        // 0xFF stands for no drive on the stack, so a check against 0 fails cleanly instead of
        // reading through a null entry.
        return e ? Bhv_DriveTheLaneUpdate(&p->ent, e->data) : 0xFFu;
    }

    // Compares the two indices and the first state word, which is how the tests tell whether a
    // call drew from the generator.
    static bool Same(const ZkRandom& a, const ZkRandom& b) { return a.j == b.j && a.k == b.k && a.state[0] == b.state[0]; }

    SimPlayer* handler = nullptr;
};

TEST_F(DriveTheLane, FinishDistanceByDunkRangeWithOneDrawAboveTheBase)
{
    Out(handler, 800.0f);
    FaceBasket(handler);
    SetRating(handler, kRstLayup, 50);
    SetRating(handler, kRstDunk, 80);
    SetRating(handler, kRstDunkRange, 5);
    ZkRandom before = g_GameRandom;
    ASSERT_EQ(Bhv_StartDriveTheLane(&handler->ent, 0, 1, 0), 1);
    // With a dunk range of 5 the finish distance stays at its base of 152.4 cm, 5 ft, and the next
    // check shows that no number was drawn.
    EXPECT_FLOAT_EQ(Drive(handler)->data[kDriveFinishDistance].f, 152.4f);
    EXPECT_TRUE(Same(before, g_GameRandom));
    // Facing the basket keeps the turn-first flag out, so the pause flag is the only one set.
    EXPECT_EQ(Drive(handler)->data[kDriveFlags].u, kDriveFlagPauseAfter);
    Bhv_Clear(&handler->ent);
    // Clearing the stack leaves the cooldown running, so it must be zeroed before the same player
    // can start again.
    handler->ent.ai->driveCooldown = 0.0f;
    SetRating(handler, kRstDunkRange, 8);
    // Drawing from a copy gives the number the start is about to draw while leaving the shared
    // generator untouched.
    ZkRandom copy = g_GameRandom;
    const float factor = Hur_EvalCurve(g_FinishReachFactor, ZkRandom_NextFloat(&copy));
    ASSERT_EQ(Bhv_StartDriveTheLane(&handler->ent, 0, 1, 0), 1);
    const float finish = Drive(handler)->data[kDriveFinishDistance].f;
    // Range 8 is three steps above 5, at 30.48 cm each: 91.44 cm, scaled by the drawn factor. The
    // upper bound of 266.7 is 152.4 + 91.44 * 1.25.
    EXPECT_NEAR(finish, 152.4f + 91.44f * factor, 1e-3f);
    EXPECT_GE(finish, 152.4f);
    EXPECT_LE(finish, 266.7f);
    // A layup finisher measures in 1.25 ft and from 7 ft.
    Bhv_Clear(&handler->ent);
    handler->ent.ai->driveCooldown = 0.0f;
    SetRating(handler, kRstLayup, 90);
    SetRating(handler, kRstDunkRange, 5);
    before = g_GameRandom;
    // With the last argument set the start only answers whether it would succeed: nothing is
    // pushed and nothing is drawn.
    EXPECT_EQ(Bhv_StartDriveTheLane(&handler->ent, 0, 0, 1), 1);   // test only
    EXPECT_EQ(Drive(handler), nullptr);
    EXPECT_TRUE(Same(before, g_GameRandom));
}

TEST_F(DriveTheLane, StartsAreRefusedWhileAMateDrivesAndForFiveSeconds)
{
    Out(handler, 800.0f);
    Out(home[1], 700.0f, 200.0f);
    Out(home[2], 700.0f, -200.0f);
    ASSERT_EQ(Bhv_StartDriveTheLane(&home[1]->ent, 0, 1, 0), 1);
    // The cooldown is stored as the absolute time at which it ends, and it belongs to the player,
    // so it does not hold back the handler below.
    EXPECT_FLOAT_EQ(home[1]->ent.ai->driveCooldown, g_SimTime + 5.0f);
    EXPECT_EQ(Bhv_StartDriveTheLane(&home[2]->ent, 0, 1, 0), 0);
    EXPECT_EQ(Bhv_StartDriveTheLane(&handler->ent, 0, 1, 0), 1);   // the ball handler may
    EXPECT_EQ(Bhv_StartDriveTheLane(&handler->ent, 0, 1, 0), 0);   // already driving
    Bhv_Clear(&handler->ent);
    EXPECT_EQ(Bhv_StartDriveTheLane(&handler->ent, 0, 1, 0), 0);   // cooling down
    // 5.1 s carries the clock just past the stored end time.
    Anim_TimerAdvanceRoot(5.1f);
    EXPECT_EQ(Bhv_StartDriveTheLane(&handler->ent, 0, 1, 0), 1);
    Bhv_Clear(&handler->ent);
    // Zeroed so that the refusal below can come only from the dead dribble; that flag is then
    // removed before the distance check for the same reason.
    handler->ent.ai->driveCooldown = 0.0f;
    handler->ent.move->stateFlags |= kStateDribbleDead;
    EXPECT_EQ(Bhv_StartDriveTheLane(&handler->ent, 0, 1, 0), 0);
    handler->ent.move->stateFlags &= ~kStateDribbleDead;
    Out(handler, 50.0f);   // under the basket
    EXPECT_EQ(Bhv_StartDriveTheLane(&handler->ent, 0, 1, 0), 0);
    EXPECT_EQ(Bhv_StartDriveTheLane(&handler->ent, 1, 1, 1), 1);   // an alley-oop cut may
}

TEST_F(DriveTheLane, FacingAwayHeTurnsFirstForHalfASecond)
{
    Out(handler, 800.0f);
    Anim_SetFacing(&handler->ent, dir > 0.0f ? 0x8000 : 0);
    SetRating(handler, kRstHandleBall, 60);
    ASSERT_EQ(Bhv_StartDriveTheLane(&handler->ent, 0, 1, 0), 1);
    ASSERT_TRUE(Drive(handler)->data[kDriveFlags].u & kDriveFlagTurnFirst);
    // Slot 8 holds the create-shot value the drive weighs when giving up; 1.0 keeps that exit out
    // of this test.
    handler->heuristics->values[8] = 1.0f;
    EXPECT_EQ(Update(handler), 0u);
    EXPECT_FLOAT_EQ(handler->ent.control->desiredSpeed, 1.0f);
    EXPECT_TRUE(handler->ent.control->inputFlags & kConInputTurnInPlace);
    EXPECT_EQ(handler->ent.control->desiredHeading, uint32_t(dir > 0.0f ? 0 : 0x8000));
    Anim_TimerAdvanceRoot(0.6f);
    Update(handler);   // past half a second the turn is over
    // The update past the limit drops the flag; the control input is checked on the one after it.
    EXPECT_FALSE(Drive(handler)->data[kDriveFlags].u & kDriveFlagTurnFirst);
    EXPECT_EQ(Update(handler), 0u);
    EXPECT_FALSE(handler->ent.control->inputFlags & kConInputTurnInPlace);
}

TEST_F(DriveTheLane, CutWithoutTheBallEndsShortOfTheBasket)
{
    SimPlayer* p = home[1];
    Out(p, 400.0f);
    FaceBasket(p);
    ASSERT_EQ(Bhv_StartDriveTheLane(&p->ent, 0, 1, 0), 1);
    p->heuristics->values[8] = 1.0f;
    EXPECT_EQ(Update(p), 0u);
    EXPECT_GT(p->ent.control->desiredSpeed, 0.0f);
    Out(p, 190.0f);
    // 190 cm still runs and 180 cm pops, so the plain cut ends somewhere between the two.
    EXPECT_EQ(Update(p), 0u);
    Out(p, 180.0f);
    EXPECT_EQ(Update(p), kBhvPop);
    // The alley-oop cut goes on to 121.92 and then stands for its lob.
    Bhv_Clear(&p->ent);
    p->ent.ai->driveCooldown = 0.0f;
    Out(p, 400.0f);
    ASSERT_EQ(Bhv_StartDriveTheLane(&p->ent, 1, 1, 0), 1);
    // Closer than the point where the plain cut popped, yet the alley-oop cut must still be
    // running.
    Out(p, 130.0f);
    EXPECT_EQ(Update(p), 0u);
    EXPECT_FALSE(Drive(p)->data[kDriveFlags].u & kDriveFlagStance);
    Out(p, 110.0f);
    EXPECT_EQ(Update(p), 0u);
    EXPECT_TRUE(Drive(p)->data[kDriveFlags].u & kDriveFlagStance);
    EXPECT_FLOAT_EQ(p->ent.control->desiredSpeed, 0.0f);
    // The stance began on the update at 110 cm; by 1.1 s later the wait for the lob has run out.
    Anim_TimerAdvanceRoot(1.1f);
    EXPECT_EQ(Update(p), kBhvPop);
}

// One rating with a create-shot value just above or below its threshold: between 0.14 and 0.16 at
// handling 95, and between 0.55 and 0.61 at handling 50. A better handler keeps driving on a much
// poorer outlook.
struct GiveUpCase {
    int32_t handle;
    float create;
    bool givesUp;
};

TEST_F(DriveTheLane, GivesUpBelowTheCreateShotThresholdOfHisHandling)
{
    const GiveUpCase cases[] = {{95, 0.16f, false}, {95, 0.14f, true}, {50, 0.61f, false}, {50, 0.55f, true}};
    for (const GiveUpCase& c : cases) {
        // The cases that do not give up leave their drive on the stack, so each round starts by
        // removing it.
        Bhv_Clear(&handler->ent);
        handler->ent.ai->driveCooldown = 0.0f;
        Out(handler, 800.0f);
        FaceBasket(handler);
        SetRating(handler, kRstHandleBall, c.handle);
        ASSERT_EQ(Bhv_StartDriveTheLane(&handler->ent, 0, 0, 0), 1);
        handler->heuristics->values[8] = c.create;
        EXPECT_EQ(Update(handler), 0u) << "never in the first quarter second";
        Anim_TimerAdvanceRoot(0.3f);
        const uint32_t r = Update(handler);
        EXPECT_EQ(r != 0u, c.givesUp) << c.handle << " " << c.create;
        // Giving up takes the entry off the stack within the update itself, unlike the cut's end,
        // which only returns kBhvPop.
        EXPECT_EQ(Drive(handler) == nullptr, c.givesUp);
    }
}

TEST_F(DriveTheLane, NoticingADefenderDrawsByHandling)
{
    Out(handler, 400.0f);
    FaceBasket(handler);
    SimPlayer* d = away[0];
    Out(d, 250.0f);
    // Pairs of handling rating and the chance of noticing.
    const float chances[][2] = {{99.0f, 0.97f}, {75.0f, 0.55f}, {40.0f, 0.1f}};
    for (const auto& c : chances) {
        SetRating(handler, kRstHandleBall, int32_t(c[0]));
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            ZkRandom_Seed(&g_GameRandom, seed);
            ZkRandom copy = g_GameRandom;
            // Each seed is checked for its exact decision rather than for an average over many
            // draws, so one extra or missing draw would show up.
            const int expected = ZkRandom_NextFloat(&copy) < c[1] ? 1 : 0;
            EXPECT_EQ(Bhv_DriveNoticesDefender(&handler->ent), expected) << c[0] << " " << seed;
        }
    }
    // One in the air for a block is not looked at (and costs no draw).
    d->ent.move->stateFlags |= kStateShotLock;
    const ZkRandom before = g_GameRandom;
    EXPECT_EQ(Bhv_DriveNoticesDefender(&handler->ent), 0);
    EXPECT_TRUE(Same(before, g_GameRandom));
    d->ent.move->stateFlags &= ~kStateShotLock;
    Out(d, 100.0f, 0.0f);   // 300 cm ahead: beyond 9 ft
    EXPECT_EQ(Bhv_DriveNoticesDefender(&handler->ent), 0);
}

TEST_F(DriveTheLane, DishNeedsHandlingAndADefenderInTheWay)
{
    Out(handler, 500.0f);
    FaceBasket(handler);
    // A deliberately invalid non-null pointer, never dereferenced here; it shows that a refusal
    // writes null to the output.
    SimEntity* mate = reinterpret_cast<SimEntity*>(1);
    SetRating(handler, kRstHandleBall, 60);
    EXPECT_EQ(Bhv_DriveShouldDish(&handler->ent, &mate), 0);
    EXPECT_EQ(mate, nullptr);
    SetRating(handler, kRstHandleBall, 90);
    EXPECT_EQ(Bhv_DriveShouldDish(&handler->ent, &mate), 0);   // nobody ahead of him
    // The defender ahead: the one facing him inside his view.
    Out(away[0], 300.0f);
    Anim_SetFacing(&away[0]->ent, dir > 0.0f ? 0x8000 : 0);
    // At 150 cm ahead and 80 cm aside he is about 170 cm away, nearer than the other defender's
    // 200, so picking by distance alone would choose the wrong man.
    Out(away[1], 350.0f, 80.0f);
    FaceBasket(away[1]);   // running with him: not ahead
    float dist = 0.0f;
    EXPECT_EQ(Bhv_FindDefenderAhead(&handler->ent, &dist), &away[0]->ent);
    EXPECT_NEAR(dist, 200.0f, 1.0f);
}

} // namespace
