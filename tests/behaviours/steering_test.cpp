// Steering on the ten-player court: the players' pushes, the blocked and
// boxed-in answers, the court lines' pushes and the weights; and the heading
// search behind the mode switch.
#include <cmath>
#include <cstring>

#include "Game/behaviours/Steering.h"
#include "Game/data/GameSettings.h"
#include "behaviours/court_fixture.h"

namespace {

constexpr float kSentinel = -12345.0f;

class Steering : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        g_BhvSteerMode = 1;
        for (SimPlayer* p : Players()) {
            p->ent.ai->bodyRadius = 50.0f;
            Anim_SetFacing(&p->ent, 0);
            for (float& v : p->ent.body->velocity)
                v = 0.0f;
        }
    }
    void TearDown() override
    {
        g_BhvSteerMode = 1;
        Court::TearDown();
    }

    // Everybody but the listed players far down the court, behind anyone who
    // runs toward +z.
    void ParkOthers(std::initializer_list<SimPlayer*> keep)
    {
        float x = -600.0f;
        for (SimPlayer* p : Players()) {
            bool kept = false;
            for (SimPlayer* k : keep)
                kept = kept || k == p;
            if (!kept) {
                Place(p, x, -1100.0f);
                x += 130.0f;
            }
        }
    }

    static void Mark(AiRecord* ai)
    {
        ai->steerResultKind = 77;
        for (int k = 0; k < 3; ++k)
            ai->steerTarget[k] = ai->steerVector[k] = kSentinel;
    }

    static float Length(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
};

TEST_F(Steering, APlayerAloneWithAFreeTargetHeadsStraightForItAndTheRecordStays)
{
    SimPlayer* p = away[2];
    ParkOthers({p});
    Place(p, 0.0f, 600.0f);
    Mark(Ai(p));
    const float target[3] = {0.0f, 0.0f, 900.0f};
    EXPECT_EQ(Bhv_Steer(&p->ent, target), 0);
    EXPECT_EQ(Ai(p)->steerResultKind, 77);
    EXPECT_EQ(Ai(p)->steerTarget[0], kSentinel);
    EXPECT_EQ(Ai(p)->steerVector[2], kSentinel);
}

TEST_F(Steering, ClosingOnAStandingPlayerPushesAwayAtMostOneAndAFasterLeaverGivesNone)
{
    SimEntity* e = &away[2]->ent;
    SimEntity* other = &away[3]->ent;
    Place(away[2], 0.0f, 0.0f);
    Place(away[3], 0.0f, 100.0f);
    const float target[3] = {0.0f, 0.0f, 500.0f};
    float out[3];
    // 541.79 cm/s closing at 100 cm, where the curve gives 4 + 6 x 100 / 121.92.
    Bhv_SteerRepelFromPlayer(e, target, other, out, 1.0f);
    const float curve = 4.0f + 6.0f * 100.0f / 121.92f;
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_NEAR(out[2], -541.79f / 100.0f / curve, 1e-4f);
    // A heavy weight is held at length 1.
    Bhv_SteerRepelFromPlayer(e, target, other, out, 40.0f);
    EXPECT_FLOAT_EQ(out[2], -1.0f);
    // Leaving along the line faster than the approach: nothing.
    other->body->velocity[2] = 600.0f;
    Bhv_SteerRepelFromPlayer(e, target, other, out, 1.0f);
    EXPECT_EQ(Length(out), 0.0f);
    // On top of him: no direction, no push.
    other->body->velocity[2] = 0.0f;
    Place(away[3], 0.0f, 0.0f);
    Bhv_SteerRepelFromPlayer(e, target, other, out, 1.0f);
    EXPECT_EQ(Length(out), 0.0f);
}

TEST_F(Steering, ATargetAnotherPlayerStandsOnIsBlockedByHim)
{
    SimPlayer* d = away[1];
    SimPlayer* blocker = home[2];
    ParkOthers({d, blocker});
    Place(d, 0.0f, 0.0f);
    Place(blocker, 60.0f, 0.0f);
    Con(d)->desiredSpeed = 0.0f;   // standing: threshold 100 x 1.08
    const float target[3] = {50.0f, 0.0f, 10.0f};
    ASSERT_EQ(Bhv_Steer(&d->ent, target), 1);
    EXPECT_EQ(Ai(d)->steerResultKind, kSteerBlocked);
    EXPECT_EQ(Ai(d)->blockingPlayer.Get(), &blocker->ent);
    EXPECT_EQ(Ai(d)->steerTarget[0], 50.0f);
    uint32_t raw = 0;
    std::memcpy(&raw, &Ai(d)->steerVector[0], sizeof raw);
    EXPECT_EQ(raw, Ptr32<SimEntity>(&blocker->ent).Raw());
    // Moving, the threshold is 100 x 1.02: a blocker 104 cm off is no longer on it.
    Place(blocker, 104.0f, 0.0f);
    Con(d)->desiredSpeed = 0.0f;
    ASSERT_EQ(Bhv_Steer(&d->ent, target), 1);
    EXPECT_EQ(Ai(d)->steerResultKind, kSteerBlocked);
    Con(d)->desiredSpeed = 0.5f;
    Bhv_Steer(&d->ent, target);
    EXPECT_NE(Ai(d)->steerResultKind, kSteerBlocked);
}

TEST_F(Steering, TheWeightsFollowTheirOrder)
{
    SimPlayer* e = home[1];
    SimPlayer* mate = home[2];
    SimPlayer* opp = away[2];
    Place(e, 0.0f, 0.0f);
    Place(mate, 0.0f, 200.0f);
    Place(opp, 100.0f, 200.0f);
    // Facing him: in front.
    Anim_SetFacing(&mate->ent, 0x8000);
    Anim_SetFacing(&opp->ent, 0x8000 + 0x1000);
    EXPECT_FLOAT_EQ(Bhv_SteerWeightRepulsion(&e->ent, &mate->ent), 1.5f);
    EXPECT_FLOAT_EQ(Bhv_SteerWeightRepulsion(&e->ent, &opp->ent), 1.5f);
    EXPECT_EQ(Bhv_SteerWeightRepulsion(&e->ent, &e->ent), 0.0f);
    // Behind his back.
    Anim_SetFacing(&mate->ent, 0);
    EXPECT_FLOAT_EQ(Bhv_SteerWeightRepulsion(&e->ent, &mate->ent), 0.5f);
    // The ball holder in front.
    Anim_SetFacing(&home[0]->ent, 0x8000);
    Place(home[0], -100.0f, 200.0f);
    EXPECT_FLOAT_EQ(Bhv_SteerWeightRepulsion(&e->ent, &home[0]->ent), 1.0f);
    // Airborne and special animations.
    mate->ent.anim->properties = 1u << 13;
    opp->ent.anim->properties = 1u << 14;
    EXPECT_FLOAT_EQ(Bhv_SteerWeightRepulsion(&e->ent, &mate->ent), 1.5f);
    EXPECT_FLOAT_EQ(Bhv_SteerWeightRepulsion(&e->ent, &opp->ent), 0.8f);
    g_BhvSteerMode = 0;
    EXPECT_FLOAT_EQ(Bhv_SteerWeight(&e->ent, &mate->ent), 1.0f);
    EXPECT_FLOAT_EQ(Bhv_SteerWeight(&e->ent, &opp->ent), 0.9f);
    g_BhvSteerMode = 1;
    mate->ent.anim->properties = 1u << 26;
    EXPECT_FLOAT_EQ(Bhv_SteerWeight(&e->ent, &mate->ent), 1.0f);
    // An opponent calling for a screen is run into.
    opp->ent.anim->properties = 0;
    Con(opp)->inputFlags |= kConInputCall;
    EXPECT_EQ(Bhv_SteerWeight(&e->ent, &opp->ent), 0.0f);
    Con(mate)->inputFlags |= kConInputCall;
    EXPECT_GT(Bhv_SteerWeight(&e->ent, &mate->ent), 0.0f);
    // No contact during the introductions.
    g_SimGameState = kGameStateIntroductions;
    EXPECT_EQ(Bhv_SteerWeight(&e->ent, &mate->ent), 0.0f);
}

TEST_F(Steering, TheBallHandlerPressedTowardASidelineIsBoxedInOnlyInLivePlay)
{
    SimPlayer* h = home[0];
    SimPlayer* d = away[0];
    ParkOthers({h, d});
    Place(h, 740.0f, 0.0f);
    Place(d, 650.0f, 0.0f);
    Anim_SetFacing(&d->ent, 0x4000);
    d->ent.body->velocity[0] = 300.0f;
    ASSERT_EQ(g_SimBall->holder, &h->ent);
    const float target[3] = {740.0f, 0.0f, 600.0f};
    ASSERT_EQ(Bhv_Steer(&h->ent, target), 1);
    EXPECT_EQ(Ai(h)->steerResultKind, kSteerBoxedIn);
    EXPECT_EQ(Ai(h)->steerTarget[2], 600.0f);
    g_SimGameState = kGameStateWhistle;
    ASSERT_EQ(Bhv_Steer(&h->ent, target), 1);
    EXPECT_EQ(Ai(h)->steerResultKind, kSteerVector);
    EXPECT_GT(Ai(h)->steerVector[0], 0.2f);   // only the defender's push, away from him
    EXPECT_EQ(Ai(h)->steerVector[1], 0.0f);
}

// The lines push 5 (ball handler) or 0.5 at a line, 0.45 or 0.1 two feet
// inside and nothing from eight feet in; a point on or beyond a line counts
// as 0.1 cm inside.
TEST_F(Steering, TheCourtLinesPushByTheirCurves)
{
    SimPlayer* p = home[3];
    struct Case {
        float x;
        float handler;
        float offBall;
    };
    const float atLine = 5.0f - 4.55f * 0.1f / 60.96f;
    const float atLineOff = 0.5f - 0.4f * 0.1f / 60.96f;
    const Case cases[] = {
        {762.0f, -atLine, -atLineOff},       {800.0f, -atLine, -atLineOff}, {762.0f - 60.96f, -0.45f, -0.1f},
        {762.0f - 243.84f, 0.0f, 0.0f},      {0.0f, 0.0f, 0.0f},            {-762.0f + 60.96f, 0.45f, 0.1f},
        {762.0f - 152.4f, -0.225f, -0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Place(p, c.x, 0.0f);
        float out[3];
        Bhv_SteerBallHandlerBounds(&p->ent, out);
        EXPECT_NEAR(out[0], c.handler, 1e-4f);
        EXPECT_EQ(out[1], 0.0f);
        EXPECT_NEAR(out[2], 0.0f, 1e-6f);
        Bhv_SteerBounds(&p->ent, out);
        EXPECT_NEAR(out[0], c.offBall, 1e-4f);
    }
    // Both baselines, signed inward.
    Place(p, 0.0f, 1432.56f - 60.96f);
    float out[3];
    Bhv_SteerBallHandlerBounds(&p->ent, out);
    EXPECT_NEAR(out[2], -0.45f, 1e-4f);
    Place(p, 0.0f, -1432.56f);
    Bhv_SteerBallHandlerBounds(&p->ent, out);
    EXPECT_NEAR(out[2], atLine, 1e-4f);
    // The ball handler's lines push only in live play; the others' always.
    g_SimGameState = kGameStateInbound;
    Bhv_SteerBallHandlerBounds(&p->ent, out);
    EXPECT_EQ(out[2], 0.0f);
    Bhv_SteerBounds(&p->ent, out);
    EXPECT_NEAR(out[2], atLineOff, 1e-4f);
}

TEST_F(Steering, TheHalfCourtLineKeepsAFrontcourtBallHandlerInFront)
{
    SimPlayer* h = home[0];
    ASSERT_EQ(g_SimBall->holder, &h->ent);
    const int32_t dir = h->team->gameState->Direction;
    Place(h, 0.0f, 0.0f);
    g_GameSettings.RuleBackcourt = 1;
    g_BallInBackcourtPhase = 0;
    float out[3];
    Bhv_SteerHalfCourtLine(&h->ent, out);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 5.0f * float(dir));
    Place(h, 0.0f, 60.96f * float(dir));
    Bhv_SteerHalfCourtLine(&h->ent, out);
    EXPECT_NEAR(out[2], 0.45f * float(dir), 1e-4f);
    // Already over the line the push stays 5.
    Place(h, 0.0f, -30.0f * float(dir));
    Bhv_SteerHalfCourtLine(&h->ent, out);
    EXPECT_FLOAT_EQ(out[2], 5.0f * float(dir));
    // No push with the rule off, the ball still to be brought up, or
    // without the ball.
    Place(h, 0.0f, 0.0f);
    g_GameSettings.RuleBackcourt = 0;
    Bhv_SteerHalfCourtLine(&h->ent, out);
    EXPECT_EQ(out[2], 0.0f);
    g_GameSettings.RuleBackcourt = 1;
    g_BallInBackcourtPhase = 1;
    Bhv_SteerHalfCourtLine(&h->ent, out);
    EXPECT_EQ(out[2], 0.0f);
    g_BallInBackcourtPhase = 0;
    Bhv_SteerHalfCourtLine(&home[1]->ent, out);
    EXPECT_EQ(out[2], 0.0f);
}

TEST_F(Steering, TheSteeredHeadingAddsTheVectorToTheHeadingInRepulsionAndIsTheVectorInSearch)
{
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    for (int32_t h : {0, 0x2000, 0x4000, 0x7000, -0x3000}) {
        SCOPED_TRACE(h);
        EXPECT_LE(std::abs(ZkMath_Signed16(Bhv_SteerHeading(h, zero) - h)), 1);
    }
    // A sideways push of length 1 turns a run along +z by 45 degrees.
    const float right[3] = {1.0f, 0.0f, 0.0f};
    EXPECT_NEAR(Bhv_SteerHeading(0, right), 0x2000, 2);
    g_BhvSteerMode = 0;
    EXPECT_NEAR(Bhv_SteerHeading(0, right), 0x4000, 2);
}

// ---------------------------------------------------------------------------
// Heading search

TEST(SteerRanges, ARangeIsSplitAtTheHalfTurnAndAFullListDropsWhatNoLongerFits)
{
    BhvSteerRangeList list;
    list.count = 0;
    Bhv_SteerAddBlockedRange(&list, 100, 101);   // narrower than 2 units
    EXPECT_EQ(list.count, 0);
    Bhv_SteerAddBlockedRange(&list, -33000, -32000);
    ASSERT_EQ(list.count, 4);
    EXPECT_EQ(list.markers[0].angle, -33000 + 65536);
    EXPECT_EQ(list.markers[1].angle, 32768);
    EXPECT_EQ(list.markers[2].angle, -32768);
    EXPECT_EQ(list.markers[3].angle, -32000);
    EXPECT_EQ(list.markers[0].opening, 1);
    EXPECT_EQ(list.markers[1].opening, 0);
    list.count = 0;
    Bhv_SteerAddBlockedRange(&list, 32000, 33000);
    ASSERT_EQ(list.count, 4);
    EXPECT_EQ(list.markers[0].angle, -32768);
    EXPECT_EQ(list.markers[1].angle, 33000 - 65536);
    // 64 markers hold 32 ranges; the rest are dropped, a split range whole.
    list.count = 0;
    for (int i = 0; i < 40; ++i)
        Bhv_SteerAddBlockedRange(&list, i * 100, i * 100 + 50);
    EXPECT_EQ(list.count, kSteerMaxMarkers);
    EXPECT_EQ(list.markers[63].angle, 31 * 100 + 50);
    list.count = 62;
    Bhv_SteerAddBlockedRange(&list, 32000, 33000);
    EXPECT_EQ(list.count, 62);
}

TEST(SteerRanges, TheChosenHeadingIsTheNearestFreeOneEasedFromThePreviousHeading)
{
    BhvSteerRangeList slow;
    BhvSteerRangeList fast;
    slow.count = fast.count = 0;
    // Nothing blocked: a quarter of the way from the previous heading when slow,
    // three quarters when fast.
    EXPECT_EQ(Bhv_SteerChooseHeading(1, &slow, &fast, 0, 4000), 1000);
    EXPECT_EQ(Bhv_SteerChooseHeading(0, &slow, &fast, 0, 4000), 3000);
    // The target heading blocked: the nearer edge of the free headings wins.
    Bhv_SteerAddBlockedRange(&fast, 3000, 6000);
    Bhv_SteerAddBlockedRange(&fast, 5000, 9000);
    EXPECT_EQ(Bhv_SteerChooseHeading(0, &slow, &fast, 3000, 4000), 3000);
    EXPECT_EQ(Bhv_SteerChooseHeading(0, &slow, &fast, 9000, 8000), 9000);
    // Everything blocked: the target heading.
    Bhv_SteerAddBlockedRange(&slow, -32768, 32768);
    EXPECT_EQ(Bhv_SteerChooseHeading(1, &slow, &fast, 0, 4000), 4000);
}

TEST(SteerRanges, ALineOfRelativeVelocitiesIsCrossedTwiceOnceOrNever)
{
    int32_t h[2] = {};
    int32_t middle = -1;
    // n along +z, V = 0: the free half faces +z.
    ASSERT_EQ(Bhv_SteerLineCrossing(100.0f, 0, 0.0f, h, &middle), 2);
    EXPECT_NEAR(h[0], -0x4000, 2);
    EXPECT_NEAR(h[1], 0x4000, 2);
    EXPECT_EQ(middle, 0);
    ASSERT_EQ(Bhv_SteerLineCrossing(100.0f, 0x8000, 0.0f, h, &middle), 2);
    EXPECT_EQ(middle, 1);
    EXPECT_EQ(Bhv_SteerLineCrossing(100.0f, 0, 100.0f, h, &middle), 1);
    EXPECT_EQ(Bhv_SteerLineCrossing(100.0f, 0, 150.0f, h, &middle), 0);
    EXPECT_EQ(Bhv_SteerLineCrossing(0.0f, 0, 0.0f, h, &middle), 0);
}

TEST_F(Steering, HeadingSearchStandsStillWithoutPaceAndKeepsItsHistory)
{
    g_BhvSteerMode = 0;
    SimPlayer* p = away[2];
    Place(p, 0.0f, 600.0f);
    Mark(Ai(p));
    // No animation: no pace, no search; the history still rolls.
    const float target[3] = {200.0f, 0.0f, 600.0f};
    EXPECT_EQ(Bhv_Steer(&p->ent, target), 0);
    EXPECT_EQ(Ai(p)->steerResultKind, 77);
    EXPECT_EQ(Ai(p)->headingHistoryValid, 0);
    EXPECT_EQ(Bhv_Steer(&p->ent, target), 0);
    EXPECT_EQ(Ai(p)->headingHistoryValid, 1);
    EXPECT_EQ(Ai(p)->headingHistory[1].heading, 0x4000u);
    EXPECT_EQ(Ai(p)->headingHistory[0].heading, 0x4000u);
}

} // namespace
