/*
 * Exercises the motion, bearing and crowding helpers by writing player state straight into the
 * ten-player fixture and comparing the results with hand-worked figures. The first tests follow
 * one chain: the heading a player asks for and his animation's pace give a velocity, which gives a
 * predicted position and then a led offset from a line. The later ones turn bearings into a 32-bit
 * mask of blocked directions, and that into an openness share. Positions are in centimetres on the
 * x/z floor, and a full turn is 0x10000 heading units, so results near the wrap need care.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Game/anim/Anim.h"
#include "Game/anim/KAnim.h"
#include "Game/core/zkmath.h"
#include "Game/physics/ColSeparation.h"
#include "Game/teamai/HeuristicHelpers.h"
#include "support/kanim_fixture.h"
#include "teamai/court_fixture.h"

namespace {

using Helpers = TenPlayerCourt;

// The heading is weighted as a plain number, without wrapping through zero. Speed 0.06 lies
// halfway between 0.02 and 0.1, so 0xF000 (61440) and 0x1000 (4096) give 32768, which is 0x8000.
// The short way round would have given 0.
TEST_F(Helpers, TheDesiredHeadingBlendsFromTheFacingTheLongWayRound)
{
    SimEntity* e = &home[1]->ent;
    Anim_SetFacing(e, 0xF000);
    e->control->desiredHeading = 0x1000;
    // Below 0.02 the facing stands alone and from 0.1 the asked heading does. Negative and NaN
    // speeds must fall back to the facing too.
    struct Case {
        float speed;
        int32_t want;
    } cases[] = {
        {0.0f, 0xF000},  {0.019f, 0xF000}, {0.02f, 0xF000}, {0.06f, 0x8000},
        {0.1f, 0x1000},  {1.0f, 0x1000},   {-1.0f, 0xF000}, {std::nanf(""), 0xF000},
    };
    for (const Case& k : cases) {
        e->control->desiredSpeed = k.speed;
        EXPECT_NEAR(Col_GetDesiredHeading(e), k.want, 1) << k.speed;
    }
    // An entity without a control block has no asked heading, so its facing is the answer.
    e->control = nullptr;
    EXPECT_EQ(Col_GetDesiredHeading(e), 0xF000);
}

TEST_F(Helpers, AStillPlayerIsPredictedWhereHeStands)
{
    SimPlayer* p = home[1];
    Place(p, 120.0f, 340.0f);
    // He asks for full speed, yet the prediction must not move him: asking alone gives no ground
    // speed. The comparison is exact because no offset may be added at any time span.
    p->ent.control->desiredSpeed = 1.0f;
    p->ent.body->velocity[0] = 500.0f;   // the body's last step plays no part
    for (float seconds : {0.0f, 0.5f, 3.0f}) {
        float out[3] = {};
        Hur_PredictPosition(out, &p->ent, seconds);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(out[i], p->ent.body->position[i]) << seconds;
    }
    EXPECT_EQ(Hur_GetGroundSpeed(&p->ent), 0.0f);
    EXPECT_EQ(Hur_GetGroundSpeed(nullptr), 0.0f);
}

TEST_F(Helpers, APlayerMovesAtHisAnimationsPaceAlongTheHeadingHeAsksFor)
{
    kanim_test::CreateMainHeap();
    kanim_test::Set set;
    KAnimClip clip = kanim_test::StandClip();
    clip.rootSpeed = 300.0f;
    KAnimWriter w;
    KAnimWriter_AddSingle(&w, KAnimWriter_IdOf(kAnimStand), clip);
    ASSERT_TRUE(set.Load(w));

    SimPlayer* p = home[1];
    Place(p, 100.0f, 200.0f);
    p->ent.scale = 1.1f;
    p->ent.anim->chanB.anim = ANM_STAND;
    p->ent.anim->chanB.rate = 1.5f;
    p->ent.control->desiredSpeed = 1.0f;
    p->ent.control->desiredHeading = 0x4000;   // +x
    // Scale, playback rate and the clip's root speed multiply: 1.1 * 1.5 * 300 = 495 cm/s. The
    // asked speed of 1.0 is not a factor here, but it is high enough for the asked heading to
    // replace the facing entirely.
    const float speed = 1.1f * 1.5f * 300.0f;
    EXPECT_NEAR(Hur_GetGroundSpeed(&p->ent), speed, 1e-3f);
    float v[3] = {};
    Hur_GetVelocity(v, &p->ent);
    EXPECT_NEAR(v[0], speed, 0.05f);
    EXPECT_EQ(v[1], 0.0f);
    EXPECT_NEAR(v[2], 0.0f, 0.05f);

    float out[3] = {};
    Hur_PredictPosition(out, &p->ent, 0.5f);
    // Half a second at 495 cm/s adds 247.5, so x goes from 100 to 347.5 while z stays put.
    EXPECT_NEAR(out[0], 100.0f + 0.5f * speed, 0.05f);
    EXPECT_NEAR(out[2], 200.0f, 0.05f);

    // The offset from a line leads him by the same velocity.
    const float origin[3] = {0.0f, 0.0f, 200.0f};
    const float along[3] = {1.0f, 0.0f, 0.0f};
    float forward = 0.0f;
    float lateral = 0.0f;
    const float lead = 0.5f;
    Hur_GetDefenderOffset(&forward, &lateral, &p->ent, origin, along, &lead);
    EXPECT_NEAR(forward, 100.0f + 0.5f * speed, 0.05f);
    EXPECT_NEAR(lateral, 0.0f, 0.05f);
    // A null lead means no prediction: the offset is taken from where he stands now.
    Hur_GetDefenderOffset(&forward, &lateral, &p->ent, origin, along, nullptr);
    EXPECT_NEAR(forward, 100.0f, 1e-4f);
}

TEST_F(Helpers, ThePhysicsPredictionIsAFloorPointOfTheBodysMotion)
{
    SimEntity* e = &home[1]->ent;
    const float at[3] = {10.0f, 50.0f, 20.0f};
    const float v[3] = {100.0f, 30.0f, -40.0f};
    for (int i = 0; i < 3; ++i) {
        e->body->position[i] = at[i];
        e->body->velocity[i] = v[i];
    }
    // Starting from ones shows that the height is written as 0 and not merely left alone. The
    // body's own height would have come to 50 + 30 * 0.25 = 57.5.
    float out[3] = {1, 1, 1};
    Hur_PredictPhysPosition(e, out, 0.25f);
    EXPECT_FLOAT_EQ(out[0], 35.0f);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 10.0f);
}

TEST_F(Helpers, TheOffsetFromALineIsSignedForwardAndUnsignedSideways)
{
    const float origin[3] = {100.0f, 0.0f, 50.0f};
    // The direction has unit length, so the dot product is already a distance: (300, 400) gives
    // 0.6 * 300 + 0.8 * 400 = 500 forward. For (-80, 60) it is -48 + 48 = 0, leaving the whole 100
    // as lateral, and the mirrored point gives the same positive 100.
    const float along[3] = {0.6f, 0.0f, 0.8f};
    struct Case {
        float x, z, forward, lateral;
    } cases[] = {
        {100.0f + 300.0f, 50.0f + 400.0f, 500.0f, 0.0f},
        {100.0f - 80.0f, 50.0f + 60.0f, 0.0f, 100.0f},
        {100.0f + 80.0f, 50.0f - 60.0f, 0.0f, 100.0f},
        {100.0f - 300.0f, 50.0f - 400.0f, -500.0f, 0.0f},
    };
    SimPlayer* p = away[1];
    for (const Case& k : cases) {
        Place(p, k.x, k.z);
        float forward = 0.0f;
        float lateral = -1.0f;
        Hur_GetDefenderOffset(&forward, &lateral, &p->ent, origin, along, nullptr);
        EXPECT_NEAR(forward, k.forward, 1e-3f) << k.x << " " << k.z;
        EXPECT_NEAR(lateral, k.lateral, 1e-3f) << k.x << " " << k.z;
    }
}

TEST_F(Helpers, TeamListsHoldEachSidesOnCourtPlayersInOrder)
{
    HurPlayerList own = {};
    HurPlayerList other = {};
    Hur_GetTeamLists(&own, &other, &g_AwayTeam);
    ASSERT_EQ(own.count, 5);
    ASSERT_EQ(other.count, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(own.players[i], away[size_t(i)]);
        EXPECT_EQ(other.players[i], home[size_t(i)]);
    }
    // Either side can be skipped by passing null for its list.
    Hur_GetTeamLists(nullptr, &other, &g_HomeTeam);
    EXPECT_EQ(other.players[0], away[0]);
    // Both lists still hold players from the calls above, so a null team has to reset the counts,
    // not just return.
    Hur_GetTeamLists(&own, &other, nullptr);
    EXPECT_EQ(own.count, 0);
    EXPECT_EQ(other.count, 0);
}

TEST(HeuristicGeometry, ASegmentEntersACircleAtItsFirstCrossing)
{
    // The result is a fraction of the segment's length and is not clamped to 0..1, so a caller
    // must check the range himself. From inside, the first crossing lies behind the start at x =
    // -100, hence -100 / 300. In the grazing case half the chord is sqrt(100² - 99²) = 14.107,
    // giving (300 - 14.107) / 600 = 0.47649.
    struct Case {
        float x0, z0, x1, z1, want;   // NaN: it misses
    } cases[] = {
        {-300.0f, 0.0f, 300.0f, 0.0f, 200.0f / 600.0f},
        {300.0f, 0.0f, -300.0f, 0.0f, 200.0f / 600.0f},
        {-300.0f, 99.0f, 300.0f, 99.0f, 0.47649f},    // grazing
        {-300.0f, 200.0f, 300.0f, 200.0f, NAN},
        {0.0f, 0.0f, 300.0f, 0.0f, -1.0f / 3.0f},     // from inside
        {-300.0f, 0.0f, -200.0f, 0.0f, 2.0f},         // the line meets it past the end
        {50.0f, 0.0f, 50.0f, 0.0f, 0.0f},             // no length, inside
        {500.0f, 0.0f, 500.0f, 0.0f, NAN},            // no length, outside
    };
    for (const Case& k : cases) {
        const float t = Hur_RayCircleHit(0.0f, 0.0f, 100.0f, k.x0, k.z0, k.x1, k.z1);
        // NaN compares unequal even to itself, so a miss needs its own check.
        if (std::isnan(k.want))
            EXPECT_TRUE(std::isnan(t)) << k.x0 << " " << k.z0;
        else
            EXPECT_NEAR(t, k.want, 1e-4f) << k.x0 << " " << k.z0;
    }
}

TEST_F(Helpers, BearingsAreTakenFromTheFacing)
{
    SimEntity* e = &home[1]->ent;
    Place(home[1], 0.0f, 0.0f);
    Anim_SetFacing(e, 0);
    const float right[3] = {100.0f, 0.0f, 0.0f};
    const float ahead[3] = {0.0f, 0.0f, 100.0f};
    const float behind[3] = {0.0f, 0.0f, -100.0f};
    EXPECT_FLOAT_EQ(Hur_GetBearingTo(e, right), 16384.0f);
    // The tolerance is inclusive: a point exactly 0x4000 to the side passes with 0x4000 and fails
    // with one unit less.
    EXPECT_TRUE(Hur_IsFacingPoint(right, e, 0x4000));
    EXPECT_FALSE(Hur_IsFacingPoint(right, e, 0x3FFF));
    EXPECT_TRUE(Hur_IsFacingPoint(ahead, e, 0));
    EXPECT_FALSE(Hur_IsFacingPoint(behind, e, 0x7FFF));
    Anim_SetFacing(e, 0x4000);
    // Bearings are signed and relative: absolute bearing 0 less a facing of 0x4000 is -16384.
    EXPECT_FLOAT_EQ(Hur_GetBearingTo(e, ahead), -16384.0f);
    EXPECT_FLOAT_EQ(Hur_GetBearingTo(e, right), 0.0f);
}

TEST_F(Helpers, APlayerInTheRingBlocksTheSectorsHisWidthCovers)
{
    SimPlayer* b = home[1];
    Place(b, 0.0f, 0.0f);
    Place(away[1], 0.0f, 100.0f);   // straight along +z: bearing 0
    // asin(50 / 100) = 30 degrees each side: sectors -3 (29) to 2.
    const uint32_t around = 0x7u | (0x7u << 29);
    EXPECT_EQ(Hur_GetOpenDirections(nullptr, &b->ent, &g_AwayTeam, 0.0f, 200.0f, 50.0f), around);
    // At 100 cm he is outside a ring ending at 90 and, in the next call, inside one starting at
    // 110; neither blocks anything. The call after that leaves him out by name through the first
    // argument.
    EXPECT_EQ(Hur_GetOpenDirections(nullptr, &b->ent, &g_AwayTeam, 0.0f, 90.0f, 50.0f), 0u);
    EXPECT_EQ(Hur_GetOpenDirections(nullptr, &b->ent, &g_AwayTeam, 110.0f, 200.0f, 50.0f), 0u);
    EXPECT_EQ(Hur_GetOpenDirections(&away[1]->ent, &b->ent, &g_AwayTeam, 0.0f, 200.0f, 50.0f), 0u);
    EXPECT_EQ(Hur_GetOpenDirections(nullptr, &b->ent, &g_HomeTeam, 0.0f, 200.0f, 50.0f), 0u);
    // Without a team everybody counts, team-mates too.
    Place(away[1], 5000.0f, 0.0f);
    Place(home[2], 100.0f, 0.0f);   // +x: bearing 0x4000, sectors 5 to 10
    // 90 degrees less and plus 30 gives 60 to 120, and dividing by 11.25 gives sectors 5 to 10:
    // six bits.
    EXPECT_EQ(Hur_GetOpenDirections(nullptr, &b->ent, nullptr, 0.0f, 200.0f, 50.0f), 0x3Fu << 5);
    // One on top of the subject with no width blocks the one sector his
    // bearing (that of no offset) falls in.
    Place(home[2], 0.0f, 0.0f);
    EXPECT_EQ(Hur_GetOpenDirections(nullptr, &b->ent, nullptr, 0.0f, 200.0f, 0.0f), 1u << 8);
}

TEST_F(Helpers, OpennessIsTheShareOfDirectionsNoOpponentBlocks)
{
    SimPlayer* a = home[0];
    SimPlayer* b = home[1];
    Place(b, 0.0f, 300.0f);
    Place(a, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(Hur_EvalOpenness(a, b), 1.0f);
    // Closer to b than the blocking width: the half circle toward him, both
    // end sectors included.
    Place(away[1], 0.0f, 350.0f);
    // A quarter turn each side covers sectors -8 to 8, which is 17 of 32, leaving 15 open.
    EXPECT_FLOAT_EQ(Hur_EvalOpenness(a, b), 15.0f / 32.0f);
    // The ring at 300 cm apart reaches 169.6 cm.
    Place(away[1], 0.0f, 300.0f + 165.0f);
    EXPECT_LT(Hur_EvalOpenness(a, b), 1.0f);
    Place(away[1], 0.0f, 300.0f + 175.0f);
    EXPECT_FLOAT_EQ(Hur_EvalOpenness(a, b), 1.0f);
    // The ring grows with the distance, up to 304.8 cm at 40 ft and beyond.
    Place(a, 0.0f, 300.0f - 1500.0f);
    Place(away[1], 0.0f, 300.0f + 300.0f);
    EXPECT_LT(Hur_EvalOpenness(a, b), 1.0f);
    Place(away[1], 0.0f, 300.0f + 310.0f);
    EXPECT_FLOAT_EQ(Hur_EvalOpenness(a, b), 1.0f);
    // With no second player there is nobody to crowd, and the answer is fully open.
    EXPECT_FLOAT_EQ(Hur_EvalOpenness(a, nullptr), 1.0f);
}

} // namespace
