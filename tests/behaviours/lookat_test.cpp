/*
 * Checks where players and referees turn their heads, by setting up positions on the court
 * fixture, running the look-at update and reading back the look state and target in each entity's
 * move data. Most tests drive one player through Bhv_UpdatePlayerLookAt; the last runs
 * Bhv_UpdateLookAtTargets over players and referees for a range of game states. Expected targets
 * are taken from live head joints or from the ball's position, so positions must be set before the
 * update is called.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Game/sim/RefereeCalls.h"
#include "Game/teamai/Tactics.h"
#include "behaviours/court_fixture.h"

namespace {

constexpr int32_t kLookNone = 0;
// Released is distinct from none: a player in this state still gets the wider angle limit of a
// turned head, as the 50 degree cases below show.
constexpr int32_t kLookReleased = 1;
constexpr int32_t kLookOn = 2;

class LookAt : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        // Every player starts without a look, because the previous state changes which angle limit
        // applies.
        for (SimPlayer* p : Players())
            p->ent.move->lookState = kLookNone;
        Stand(home[0], 0.0f, 0.0f, 0);
        BallAt(0.0f, 0.0f);
    }

    static int32_t& State(SimPlayer* p) { return p->ent.move->lookState; }
    // Elements 12 to 14 of the joint matrix are its translation, so the result can be indexed as
    // x, y, z.
    static const float* Head(SimPlayer* p) { return &p->ent.joints[kSimJointHead].m[12]; }

    // The holder stands off the viewer's facing (+z) by the angle in degrees.
    void HolderAt(SimPlayer* viewer, float degrees, float distance = 300.0f)
    {
        const float* v = PosOf(viewer->ent);
        const float r = degrees * 3.14159265f / 180.0f;
        Stand(home[0], v[0] + distance * std::sin(r), v[2] + distance * std::cos(r), 0);
    }
};

TEST_F(LookAt, ATurnedHeadKeepsLookingFurtherThanAHeadAtRestStarts)
{
    SimPlayer* v = home[1];
    Stand(v, -200.0f, -400.0f, 0);
    struct Case {
        int32_t before;
        float degrees;
        // At 50 degrees the result depends on the earlier state: none stays none, while on and
        // released both end as on. At 70 degrees even a running look is released.
        int32_t after;
    } cases[] = {
        {kLookNone, 30.0f, kLookOn},     {kLookNone, 50.0f, kLookNone},     {kLookOn, 50.0f, kLookOn},
        {kLookReleased, 50.0f, kLookOn}, {kLookOn, 70.0f, kLookReleased},   {kLookReleased, 70.0f, kLookReleased},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " " << c.degrees);
        HolderAt(v, c.degrees);
        State(v) = c.before;
        // A marker no head position here can equal, so the else branch below proves that the
        // target is left alone when he does not look.
        v->ent.move->lookTarget[0] = 12345.0f;
        Bhv_UpdatePlayerLookAt(v);
        EXPECT_EQ(State(v), c.after);
        if (c.after == kLookOn) {
            EXPECT_FLOAT_EQ(v->ent.move->lookTarget[0], Head(home[0])[0]);
            EXPECT_FLOAT_EQ(v->ent.move->lookTarget[1], Head(home[0])[1]);
        } else {
            EXPECT_EQ(v->ent.move->lookTarget[0], 12345.0f);
        }
    }
}

TEST_F(LookAt, TheHolderLooksAtNothingAndALookIsReleasedOnce)
{
    State(home[0]) = kLookOn;
    Bhv_UpdatePlayerLookAt(home[0]);
    EXPECT_EQ(State(home[0]), kLookReleased);
    // A second update must leave the state at released and not move it on to none.
    Bhv_UpdatePlayerLookAt(home[0]);
    EXPECT_EQ(State(home[0]), kLookReleased);
}

TEST_F(LookAt, ADefenderWithAManLooksBetweenHimAndTheBall)
{
    SimPlayer* d = away[1];
    // Half a turn, so he faces -z: the holder at the origin is straight ahead and the man about 18
    // degrees to the side.
    Stand(d, 0.0f, 600.0f, 0x8000);
    Stand(home[2], 100.0f, 300.0f, 0);
    g_AwayTeam.tactics->defense.regionSet = -1;   // man-to-man: the coach's man
    Bhv_Push(&d->ent, &g_BhvDefender);
    Bhv_SetDefenderAssignment(&d->ent, &home[2]->ent, 0.5f);
    ASSERT_EQ(Bhv_GetDefenderMatchup(&d->ent), &home[2]->ent);
    Bhv_UpdatePlayerLookAt(d);
    ASSERT_EQ(State(d), kLookOn);
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(d->ent.move->lookTarget[k], (Head(home[2])[k] + Head(home[0])[k]) * 0.5f);
    // Without a man he looks at the holder.
    Bhv_Clear(&d->ent);
    Bhv_UpdatePlayerLookAt(d);
    EXPECT_FLOAT_EQ(d->ent.move->lookTarget[0], Head(home[0])[0]);
}

TEST_F(LookAt, ADriverLooksAtMostSixtyFourDegreesOffHisFacing)
{
    SimPlayer* v = home[3];
    Stand(v, -300.0f, 0.0f, 0);
    Bhv_Push(&v->ent, &g_BhvDriveTheLane);
    // The ball 90 degrees off his facing, 300 cm away.
    BallAt(0.0f, 0.0f, 120.0f);
    Bhv_UpdatePlayerLookAt(v);
    ASSERT_EQ(State(v), kLookOn);
    const float* t = v->ent.move->lookTarget;
    // 11650 of 65536 units per turn is 64 degrees. The target keeps the ball's 300 cm distance but
    // swings back to that angle, to about x = -30.4 and z = 131.5.
    EXPECT_NEAR(t[0], -300.0f + 300.0f * ZkMath_Sin(11650), 0.01f);
    EXPECT_NEAR(t[2], 300.0f * ZkMath_Cos(11650), 0.01f);
    EXPECT_FLOAT_EQ(t[1], 120.0f + PosOf(v->ent)[1]);
    // Within the limit he looks at the ball itself.
    BallAt(-200.0f, 200.0f, 120.0f);
    Bhv_UpdatePlayerLookAt(v);
    EXPECT_FLOAT_EQ(t[0], -200.0f);
    EXPECT_FLOAT_EQ(t[2], 200.0f);
}

TEST_F(LookAt, FreeThrowsAndInjuriesDrawTheEyes)
{
    SimPlayer* v = home[1];
    Stand(v, 0.0f, -300.0f, 0);
    g_SimGameState = kGameStateFreeThrows;
    g_FreeThrowShooter = home[0];
    Bhv_UpdatePlayerLookAt(v);
    EXPECT_EQ(State(v), kLookOn);
    EXPECT_FLOAT_EQ(v->ent.move->lookTarget[1], Head(home[0])[1]);
    // Seeded as looking, so that released shows the shooter is not made to watch himself.
    State(home[0]) = kLookOn;
    Bhv_UpdatePlayerLookAt(home[0]);
    EXPECT_EQ(State(home[0]), kLookReleased);
    g_FreeThrowShooter = nullptr;

    g_SimGameState = kGameStateInjury;
    g_InjuryInfo.Player = home[0];
    Bhv_UpdatePlayerLookAt(v);
    EXPECT_EQ(State(v), kLookOn);
    State(home[0]) = kLookOn;
    Bhv_UpdatePlayerLookAt(home[0]);
    EXPECT_EQ(State(home[0]), kLookReleased);
    g_InjuryInfo.Player = nullptr;
}

TEST_F(LookAt, OutsideTheLookingStatesNobodyLooks)
{
    SimPlayer* v = home[1];
    SimEntity* r = &Referees()[0]->ent;
    Stand(v, 0.0f, -300.0f, 0);
    Anim_SetEntityPosition(r, 0.0f, -300.0f);
    Anim_SetFacing(r, 0);
    for (int32_t state = 1; state <= 13; ++state) {
        SCOPED_TRACE(state);
        g_SimGameState = state;
        // With phase 0 an inbound counts as a state without looking; the phase that allows it is
        // tested after the loop.
        g_InboundPhase = 0;
        // Both are set to looking on each pass, so a result cannot carry over from the state
        // before.
        State(v) = kLookOn;
        r->move->lookState = kLookOn;
        Bhv_UpdateLookAtTargets();
        const bool looks = state == kGameStateJumpBall || state == kGameStateLive || state == kGameStateWhistle;
        EXPECT_EQ(State(v), looks ? kLookOn : kLookReleased);
        // The referees see the ball in free throws too.
        EXPECT_EQ(r->move->lookState, looks || state == kGameStateFreeThrows ? kLookOn : kLookReleased);
    }
    // An inbound draws the eyes once the inbounder holds the ball at the spot.
    g_SimGameState = kGameStateInbound;
    g_InboundPhase = kInboundAtSpot;
    Bhv_UpdateLookAtTargets();
    EXPECT_EQ(State(v), kLookOn);
    EXPECT_EQ(r->move->lookState, kLookOn);
    g_InboundPhase = 0;
}

} // namespace
