/*
 * Exercises the court geometry queries on a running exhibition game: bounds, distances, 16-bit
 * bearings, blocked paths, line pushes and the weighted regions of a zone. The fixture starts the
 * game, gives the home team the offence and stands one player of each team at the origin; the
 * tests then write positions, joints and facings straight into the entities and call the queries
 * without stepping a frame. Many results depend on g_OffenseTeam, which picks the basket: z =
 * 1272.54 for the home team, -1272.54 for the away team. Tests that switch it check the same
 * geometry turned half a turn, so the order of the switch and the calls matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Game/anim/KAnim.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/core/zkmath.h"
#include "Game/sim/Court.h"
#include "sim/sim_fixture.h"
#include "support/kanim_fixture.h"

namespace {

// Fixture for the tests below. SetUp runs the base set-up and starts the game before it looks up
// players, because a and b are taken from the teams of the started game.
class Court : public SimGame {
protected:
    void SetUp() override
    {
        SimGame::SetUp();
        Start(kGameTypeExhibition);
        // The tests count on the home team attacking the +z basket until they switch this
        // themselves.
        g_OffenseTeam = &g_HomeTeam;
        a = Team(g_HomeTeam)[0];
        b = Team(g_AwayTeam)[0];
        Put(&a->ent, 0.0f, 0.0f);
        Put(&b->ent, 0.0f, 0.0f);
    }

    // Moves an entity, its feet and toes with it.
    static void Put(SimEntity* e, float x, float z, float y = 0.0f)
    {
        // The parameter order is x, z, y, while the body stores x, y, z. Put(e, 3, 4, 50)
        // therefore gives a position of (3, 50, 4).
        e->body->position[0] = x;
        e->body->position[1] = y;
        e->body->position[2] = z;
        // Each joint lands on the same point as the body, so a test that wants a foot or toe
        // elsewhere has to call SetJoint after Put, not before.
        for (int j = 0; j < kSimJointCount; ++j)
            SetJoint(e, j, x, y, z);
    }

    static void SetJoint(SimEntity* e, int joint, float x, float y, float z)
    {
        // Elements 12 to 14 hold the translation of the joint's matrix. The rest is left alone, so
        // only the place of the joint changes and not its rotation.
        float* m = e->joints[joint].m;
        m[12] = x;
        m[13] = y;
        m[14] = z;
    }

    static void Face(SimEntity* e, int32_t facing) { Anim_SetFacing(e, facing); }

    SimPlayer* a = nullptr;
    SimPlayer* b = nullptr;
};

// ---------------------------------------------------------------------------
// Bounds

TEST_F(Court, PointsOnTheLinesAreInBounds)
{
    // The limits are 762 in x and 1432.56 in z, both inclusive. A positive margin widens the court
    // here and a negative one shrinks it: with -10 the side limit is 752, so x = 755 is out and x
    // = 752 is still in.
    struct Case {
        float x, z, margin;
        int in;
    } cases[] = {
        {762.0f, 0.0f, 0.0f, 1},      {762.01f, 0.0f, 0.0f, 0},    {-762.0f, 1432.56f, 0.0f, 1},
        {-762.01f, 0.0f, 0.0f, 0},    {0.0f, -1432.57f, 0.0f, 0},  {770.0f, 0.0f, 10.0f, 1},
        {755.0f, 0.0f, -10.0f, 0},    {752.0f, -1422.56f, -10.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z << " margin " << c.margin);
        // The height of 500 must make no difference, since only x and z count against the lines.
        const float p[3] = {c.x, 500.0f, c.z};
        EXPECT_EQ(Court_IsPointInBounds(p, c.margin), c.in);
        Put(&a->ent, c.x, c.z);
        EXPECT_EQ(Court_IsEntityInBoundsMargin(&a->ent, c.margin), c.in);
    }
    Put(&a->ent, 762.0f, -1432.56f);
    EXPECT_EQ(Court_IsEntityInBounds(&a->ent), 1);
    // Each axis is clamped on its own to the limit plus the margin: 900 becomes 762 + 10 = 772 and
    // -2000 becomes -(1432.56 + 10) = -1442.56. The height passes through unchanged.
    float p[3] = {900.0f, 7.0f, -2000.0f};
    Court_ClampPointToBounds(p, 10.0f);
    EXPECT_EQ(p[0], 772.0f);
    EXPECT_EQ(p[1], 7.0f);
    EXPECT_EQ(p[2], -1442.56f);
}

TEST_F(Court, OnlyAGroundedFootOverALinePutsAPlayerOut)
{
    struct Foot {
        float x, y, z;
    };
    // Here a positive margin shrinks the court, the opposite of Court_IsPointInBounds: with 10 the
    // side limit is 752, so a foot at 755 is out by 3. outX and outZ are signed overshoots past
    // the limit, negative on the negative side. A foot counts as grounded up to and including a
    // height of 20.32.
    struct Case {
        const char* what;
        Foot first, second;
        float margin;
        int in;
        float outX, outZ;
    } cases[] = {
        {"inside", {0, 0, 0}, {10, 0, 10}, 0, 1, 0, 0},
        {"1 cm over the end line", {0, 0, 1433.56f}, {0, 0, 1400}, 0, 0, 0, 1.0f},
        {"the same foot 30 cm up", {0, 30, 1433.56f}, {0, 0, 1400}, 0, 1, 0, 0},
        {"on the floor at 20.32", {0, 20.32f, -1435.56f}, {0, 0, 0}, 0, 0, 0, -3.0f},
        {"just above the floor", {0, 20.33f, -1435.56f}, {0, 0, 0}, 0, 1, 0, 0},
        {"the margin shrinks the court", {755, 0, 0}, {0, 0, 0}, 10, 0, 3.0f, 0},
        {"the far sideline", {-765, 0, 0}, {0, 0, 0}, 0, 0, -3.0f, 0},
        {"the larger overshoot is kept", {765, 0, 0}, {770, 0, 0}, 0, 0, 8.0f, 0},
        {"the second foot alone", {0, 0, 0}, {0, 0, -1440.56f}, 0, 0, 0, -8.0f},
        // A grounded foot found first is not overruled by an airborne one
        // found later.
        {"grounded, then airborne", {0, 0, 1433.56f}, {790, 50, 0}, 0, 0, 0, 1.0f},
        {"airborne, then grounded", {790, 50, 0}, {0, 0, 1433.56f}, 0, 0, 0, 1.0f},
        {"both in the air", {790, 50, 0}, {0, 40, 1440}, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetJoint(&a->ent, kSimJointFootA, c.first.x, c.first.y, c.first.z);
        SetJoint(&a->ent, kSimJointFootB, c.second.x, c.second.y, c.second.z);
        // Filled with 99 so that the zeros expected below prove that the function writes all three
        // components, even when the player is in bounds.
        float out[3] = {99.0f, 99.0f, 99.0f};
        EXPECT_EQ(Court_AreFeetInBounds(&a->ent, out, c.margin), c.in);
        EXPECT_NEAR(out[0], c.outX, 1e-3f);
        EXPECT_EQ(out[1], 0.0f);
        EXPECT_NEAR(out[2], c.outZ, 1e-3f);
    }
}

// ---------------------------------------------------------------------------
// Distances and bearings

TEST_F(Court, DistancesAndVectors)
{
    // The point distance leaves out the entity's height of 50 but keeps the point's 12: sqrt(3² +
    // 12² + 4²) = 13. The distance between entities is flat, so the heights of 50 and -20 drop out
    // and 3 and 4 give 5. The vectors do keep both heights, hence -20 - 50 = -70 and 12 - 50 =
    // -38.
    Put(&a->ent, 3.0f, 4.0f, 50.0f);
    Put(&b->ent, 6.0f, 8.0f, -20.0f);
    const float point[3] = {0.0f, 12.0f, 0.0f};
    // The entity's floor point against the point, height and all.
    EXPECT_FLOAT_EQ(Sim_GetDistToPoint(&a->ent, point), 13.0f);
    EXPECT_FLOAT_EQ(Sim_GetBodyDistToPoint(a->ent.body, point), 13.0f);
    EXPECT_FLOAT_EQ(Sim_GetDistToEntity(&a->ent, &b->ent), 5.0f);
    float v[3];
    Sim_GetVecToEntity(&a->ent, &b->ent, v);
    EXPECT_FLOAT_EQ(v[0], 3.0f);
    EXPECT_FLOAT_EQ(v[1], -70.0f);
    EXPECT_FLOAT_EQ(v[2], 4.0f);
    Sim_GetVecToPoint(&a->ent, point, v);
    EXPECT_FLOAT_EQ(v[1], -38.0f);

    Sim_DetachBall(g_SimBall, kBallStateLoose);
    g_SimBall->physics->position[0] = 3.0f;
    g_SimBall->physics->position[1] = 100.0f;
    g_SimBall->physics->position[2] = 10.0f;
    // Also a flat distance: x matches and z differs by 10 - 4 = 6, while the 50 between the
    // heights shows up only in the vector.
    EXPECT_FLOAT_EQ(Sim_GetDistToBall(&a->ent), 6.0f);
    Sim_GetVecToBall(&a->ent, v);
    EXPECT_FLOAT_EQ(v[1], 50.0f);

    // The basket of the team in possession.
    Put(&a->ent, 0.0f, 1000.0f, 30.0f);
    // The basket lies at z = 1272.54, so 272.54 remain from z = 1000. The player's height of 30
    // enters neither the distance nor the vector, whose y is 0.
    EXPECT_FLOAT_EQ(Sim_GetDistToOffenseBasket(&a->ent), 272.54f);
    Sim_GetVecToOffenseBasket(&a->ent, v);
    EXPECT_FLOAT_EQ(v[1], 0.0f);
    EXPECT_FLOAT_EQ(v[2], 272.54f);
    // With the other team on offence the target is at z = -1272.54, which makes 1000 + 1272.54 and
    // a bearing of half a turn.
    g_OffenseTeam = &g_AwayTeam;
    EXPECT_FLOAT_EQ(Sim_GetDistToOffenseBasket(&a->ent), 2272.54f);
    EXPECT_EQ(Sim_GetAngleToOffenseBasket(&a->ent), 0x8000);
}

TEST_F(Court, BearingsRunFromPlusZTowardPlusX)
{
    // A full turn is 0x10000, so a quarter is 0x4000. Bearings are unsigned and do not depend on
    // where the entity faces.
    const float ahead[3] = {0.0f, 0.0f, 100.0f};
    const float right[3] = {100.0f, 0.0f, 0.0f};
    const float behind[3] = {0.0f, 0.0f, -100.0f};
    const float left[3] = {-100.0f, 0.0f, 0.0f};
    EXPECT_EQ(Sim_GetAngleToPoint(&a->ent, ahead), 0);
    EXPECT_EQ(Sim_GetAngleToPoint(&a->ent, right), 0x4000);
    EXPECT_EQ(Sim_GetAngleToPoint(&a->ent, behind), 0x8000);
    EXPECT_EQ(Sim_GetAngleToPoint(&a->ent, left), 0xC000);
    // The signed angle is the facing minus the bearing, wrapped to half a turn either way. For the
    // point on the left, 0x100 - 0xC000 is -0xBF00, which wraps to 0x4100; for the one behind,
    // 0x100 - 0x8000 stays -0x7F00.
    Face(&a->ent, 0x0100);
    EXPECT_EQ(Sim_GetSignedAngleToPoint(&a->ent, ahead), 0x100);
    EXPECT_EQ(Sim_GetSignedAngleToPoint(&a->ent, left), 0x4100);
    EXPECT_EQ(Sim_GetSignedAngleToPoint(&a->ent, behind), -0x7F00);
}

TEST_F(Court, InFrontMeansAQuarterTurnEitherWayInclusive)
{
    Put(&b->ent, 100.0f, 0.0f);   // a quarter turn to the viewer's right
    Face(&a->ent, 0);
    EXPECT_EQ(Sim_IsInFrontOf(&b->ent, &a->ent), 1);
    // The first argument is the one looked at and the second is the viewer. Turning the viewer one
    // unit away makes the difference 0x4001, just past the inclusive quarter turn, and this also
    // crosses the wrap from 0 to 0xFFFF.
    Face(&a->ent, 0xFFFF);
    EXPECT_EQ(Sim_IsInFrontOf(&b->ent, &a->ent), 0);
    Face(&a->ent, 0x8000);
    EXPECT_EQ(Sim_IsInFrontOf(&b->ent, &a->ent), 1);
    EXPECT_EQ(Sim_IsWithinViewAngle(&b->ent, &a->ent, 16384), 1);
    EXPECT_EQ(Sim_IsWithinViewAngle(&b->ent, &a->ent, 16383), 0);
}

TEST_F(Court, TheViewConeIsStrictAtHalfItsWidth)
{
    const float ahead[3] = {0.0f, 0.0f, 100.0f};
    // The last argument is the full width, so a width of 100 allows less than 50 to either side. A
    // facing of 50 is out, 49 is in, and 0xFFFF - 48 is -49 after wrapping, which is in as well.
    Face(&a->ent, 50);
    EXPECT_EQ(Sim_IsPointInViewCone(&a->ent, ahead, 100), 0);
    Face(&a->ent, 49);
    EXPECT_EQ(Sim_IsPointInViewCone(&a->ent, ahead, 100), 1);
    Face(&a->ent, 0xFFFF - 48);
    EXPECT_EQ(Sim_IsPointInViewCone(&a->ent, ahead, 100), 1);
    // Halving toward zero: a cone of 101 is still 50 either way.
    Face(&a->ent, 50);
    EXPECT_EQ(Sim_IsPointInViewCone(&a->ent, ahead, 101), 0);
}

TEST_F(Court, TheBasketLineAngleIsTheSmallerWayRound)
{
    // The angle is measured at the second entity, between its direction to the basket and its
    // direction to the first. It is folded into 0 to 0x8000: the spot at (-100, 100) has a bearing
    // of about 0xE000 but counts as about 0x2000.
    Put(&b->ent, 100.0f, 0.0f);
    EXPECT_EQ(Sim_GetAngleOffBasketLine(&b->ent, &a->ent), 0x4000);
    Put(&b->ent, 0.0f, -100.0f);
    EXPECT_EQ(Sim_GetAngleOffBasketLine(&b->ent, &a->ent), 0x8000);
    Put(&b->ent, -100.0f, 100.0f);
    const int32_t eighth = Sim_GetAngleOffBasketLine(&b->ent, &a->ent);
    EXPECT_NEAR(eighth, 0x2000, 4);
    // The limit is inclusive. The measured value is reused rather than 0x2000 itself, because the
    // computed angle may differ from it by a few units.
    EXPECT_EQ(Sim_IsNearBasketLine(&b->ent, &a->ent, eighth), 1);
    EXPECT_EQ(Sim_IsNearBasketLine(&b->ent, &a->ent, eighth - 1), 0);
}

TEST_F(Court, OnTheBallLineMeansBetweenTheBallAndThePlayer)
{
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    g_SimBall->physics->position[0] = 0.0f;
    g_SimBall->physics->position[2] = 0.0f;
    Put(&b->ent, 0.0f, 500.0f);
    // The tolerance of 0x400 is 5.625 degrees. At (10, 200) the player is less than 3 degrees off
    // the line seen from either end.
    Put(&a->ent, 10.0f, 200.0f);
    EXPECT_EQ(Sim_IsOnBallLine(&a->ent, &b->ent, 0x400), 1);
    // Behind b, the player has the same bearing from the ball as b itself, so this case fails if
    // only the direction from the ball is compared.
    Put(&a->ent, 0.0f, 800.0f);
    EXPECT_EQ(Sim_IsOnBallLine(&a->ent, &b->ent, 0x400), 0);
}

TEST_F(Court, PointsTowardTheBasket)
{
    // The basket is 300 across and 400 along, 500 away in all. A step of 100 covers a fifth of
    // that: x goes from 300 to 240 and z from 872.54 to 952.54. The height is kept.
    Put(&a->ent, 300.0f, 872.54f, 25.0f);
    float out[3];
    Sim_GetPointTowardBasket(&a->ent, out, 100.0f);
    EXPECT_FLOAT_EQ(out[0], 240.0f);
    EXPECT_FLOAT_EQ(out[1], 25.0f);
    EXPECT_FLOAT_EQ(out[2], 952.54f);

    Put(&a->ent, 0.0f, 1000.0f);
    // The position is first carried ahead by the velocity, 1000 + 100 * 0.5 = 1050, and the step
    // of 50 toward the basket is taken from there.
    a->ent.body->velocity[2] = 100.0f;
    Sim_GetPointTowardBasketAhead(&a->ent, out, 50.0f, 0.5f);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 1100.0f);
}

TEST_F(Court, TheNearestPlayerIsTheFirstOnTies)
{
    const std::vector<SimPlayer*> home = Team(g_HomeTeam);
    for (size_t i = 0; i < home.size(); ++i)
        Put(&home[i]->ent, 500.0f + 100.0f * float(i), 0.0f);
    // Both players end up 100 from the ball, so only the order within the team can decide between
    // them. The loop above has to run first, as it also places these two.
    Put(&home[3]->ent, 0.0f, 100.0f);
    Put(&home[4]->ent, 0.0f, -100.0f);
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    for (float& c : g_SimBall->physics->position)
        c = 0.0f;
    EXPECT_EQ(Sim_FindNearestPlayerToBall(&g_HomeTeam), home[3]);
    // Nearer to home[4], 10 against 190. The second argument leaves one player out of the search,
    // and null leaves out nobody.
    const float point[3] = {0.0f, 0.0f, -90.0f};
    EXPECT_EQ(Sim_FindNearestPlayerToPoint(&g_HomeTeam, nullptr, point), home[4]);
    EXPECT_EQ(Sim_FindNearestPlayerToPoint(&g_HomeTeam, home[4], point), home[3]);
    EXPECT_EQ(Sim_FindNearestPlayerToBall(nullptr), nullptr);
}

TEST_F(Court, SmallRecordQueries)
{
    a->ent.anim->properties = 0x10;
    EXPECT_EQ(Sim_IsAnimStateBit4Clear(&a->ent), 0);
    // All of the low eight bits except bit 4, so a test of the whole value or of a neighbouring
    // bit would fail here.
    a->ent.anim->properties = 0xEF;
    EXPECT_EQ(Sim_IsAnimStateBit4Clear(&a->ent), 1);
    const int32_t record[2] = {-77, 5};
    EXPECT_EQ(Sim_GetFirstWord(record), -77);
}

// ---------------------------------------------------------------------------
// Paths

TEST_F(Court, ABlockerStandsOnAPathWithinItsRadius)
{
    b->ent.ai->bodyRadius = 50.0f;
    const float target[3] = {0.0f, 0.0f, 1000.0f};
    // The path runs from a at the origin to z = 1000. Beside it the distance must be strictly less
    // than the radius of 50. Past the target the distance to the end point counts: (40, 1020) is
    // about 44.7 away and blocks, (0, 1100) does not. Behind the start nothing blocks, not even at
    // a distance of 10.
    struct Case {
        float x, z;
        int on;
    } cases[] = {
        {30.0f, 500.0f, 1},  {-49.0f, 500.0f, 1}, {50.0f, 500.0f, 0},  {60.0f, 500.0f, 0},
        {0.0f, 1040.0f, 1},  {0.0f, 1100.0f, 0},  {0.0f, -10.0f, 0},   {40.0f, 1020.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        // The heights of 80 here and 300 below are both larger than the radius, so the test would
        // fail if height counted.
        Put(&b->ent, c.x, c.z, 80.0f);
        EXPECT_EQ(Court_IsPlayerOnPath(&b->ent, &a->ent, target), c.on);
        const float at[3] = {c.x, 300.0f, c.z};
        EXPECT_EQ(Court_IsPointOnPath(&b->ent, at, &a->ent, target), c.on);
    }
    const float p[3] = {3.0f, 0.0f, 4.0f};
    const float l0[3] = {0.0f, 0.0f, 0.0f};
    const float l1[3] = {10.0f, 0.0f, 0.0f};
    EXPECT_FLOAT_EQ(Court_DistPointToLine(p, l0, l1), 4.0f);
    // Swapping the ends of the line must not change the result or its sign.
    EXPECT_FLOAT_EQ(Court_DistPointToLine(p, l1, l0), 4.0f);
}

TEST_F(Court, APathIsBlockedByAnyOtherPlayer)
{
    // Clears the court first: any other player left near the z axis by the start of the game could
    // block the path.
    for (SimPlayer* p : Players())
        Put(&p->ent, -700.0f, -1400.0f);
    Put(&a->ent, 0.0f, 0.0f);
    const float target[3] = {0.0f, 0.0f, 1000.0f};
    EXPECT_EQ(Court_IsPathBlocked(&a->ent, target), 0);
    SimPlayer* mate = Team(g_HomeTeam)[1];
    Put(&mate->ent, 10.0f, 400.0f);
    EXPECT_EQ(Court_IsPathBlocked(&a->ent, target), 1);
    EXPECT_EQ(Court_IsPathBlockedExcept(&a->ent, &mate->ent, target), 0);
    // The mover never blocks itself.
    Put(&mate->ent, -700.0f, -1400.0f);
    // The mover now stands on the target itself, at distance 0 from the end of the path. A search
    // that did not leave him out would report a block.
    Put(&a->ent, 0.0f, 1000.0f);
    EXPECT_EQ(Court_IsPathBlocked(&a->ent, target), 0);
}

// ---------------------------------------------------------------------------
// Line pushes

TEST_F(Court, PushesKeepTheFeetOnTheirSideOfALine)
{
    SimEntity* e = &a->ent;
    Put(e, 300.0f, 0.0f);
    // The side is chosen from the previous position, not the current one. Changing only this to -1
    // further down turns the push round, although the body is still at 310.16.
    e->body->previous.position[0] = 300.0f;
    SetJoint(e, kSimJointToeA, 170.0f, 0.0f, 0.0f);
    SetJoint(e, kSimJointToeB, 175.0f, 0.0f, 0.0f);
    // The toes are 12.88 and 7.88 inside the line, yet the body moves by only 10.16. The -z case
    // below shows the same limit: an overshoot of 24.66 also gives 10.16.
    Court_PushFeetFromLineX(e, 182.88f);
    EXPECT_FLOAT_EQ(e->body->position[0], 310.16f);
    // On the other side the push goes the other way; a pivoting player's
    // push moves his pivot point, to which the body step pins him.
    e->body->previous.position[0] = -1.0f;
    e->move->stateFlags = 1ull << 25;
    Court_PushFeetFromLineX(e, 182.88f);
    // The expected value counts on the pivot point starting at 0 in x. The body must stay where it
    // is, because only one of the two may take the push.
    EXPECT_FLOAT_EQ(e->move->pivotPoint[0], -10.16f);
    EXPECT_FLOAT_EQ(e->body->position[0], 310.16f);
    e->move->stateFlags = 0;
    // Both toes are now outside the strip between -182.88 and 182.88, one on each side, so there
    // is nothing to push.
    SetJoint(e, kSimJointToeA, 190.0f, 0.0f, 0.0f);
    SetJoint(e, kSimJointToeB, -200.0f, 0.0f, 0.0f);
    Court_PushFeetFromLineX(e, 182.88f);
    EXPECT_FLOAT_EQ(e->body->position[0], 310.16f);

    // Behind the free-throw line of the +z basket.
    Put(e, 0.0f, 815.0f);
    e->body->previous.position[2] = 815.0f;
    SetJoint(e, kSimJointToeA, 0.0f, 0.0f, 818.0f);
    SetJoint(e, kSimJointToeB, 0.0f, 0.0f, 820.0f);
    Court_PushFeetBehindLineZ(e, 815.34f);
    // Below the limit the push equals the larger overshoot: 820 - 815.34 = 4.66, not the 2.66 of
    // the other toe.
    EXPECT_NEAR(e->body->position[2], 815.0f - 4.66f, 1e-3f);
    SetJoint(e, kSimJointToeA, 0.0f, 0.0f, 790.0f);
    SetJoint(e, kSimJointToeB, 0.0f, 0.0f, 800.0f);
    const float before = e->body->position[2];
    Court_PushFeetBehindLineZ(e, 815.34f);
    EXPECT_EQ(e->body->position[2], before);
    // The -z basket.
    g_OffenseTeam = &g_AwayTeam;
    Put(e, 0.0f, -815.0f);
    e->body->previous.position[2] = -815.0f;
    SetJoint(e, kSimJointToeA, 0.0f, 0.0f, -840.0f);
    SetJoint(e, kSimJointToeB, 0.0f, 0.0f, -818.0f);
    Court_PushFeetBehindLineZ(e, 815.34f);
    EXPECT_FLOAT_EQ(e->body->position[2], -815.0f + 10.16f);
}

// ---------------------------------------------------------------------------
// Move helpers

TEST_F(Court, TheRatedOffsetPointLiesFortyDegreesOffTheZAxis)
{
    // f is the share of 176.784 added to the base distance, level at 0.4 up to a rating of 50 and
    // at 1.0 from 85 on. For 60 the distance is 0.6 * 176.784 + 10 = 116.07, which gives x = 74.61
    // and z = 88.91.
    struct Case {
        float rating, f;
    } cases[] = {{40.0f, 0.4f}, {50.0f, 0.4f}, {60.0f, 0.6f}, {77.5f, 0.9f}, {85.0f, 1.0f}, {99.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating);
        float out[3];
        Court_GetRatedOffsetPoint(c.rating, out, 10.0f);
        const float d = c.f * 176.784f + 10.0f;
        // The factors are the sine and cosine of 40 degrees rounded to four places, which is why
        // the tolerance is not tighter.
        EXPECT_NEAR(out[0], 0.6428f * d, 0.02f);
        EXPECT_EQ(out[1], 0.0f);
        EXPECT_NEAR(out[2], 0.7660f * d, 0.02f);
    }
}

TEST_F(Court, AnimationRootMetrics)
{
    // Two seconds at two frames a second; the root moves evenly to
    // (100, 40, 300) while it faces +x (its yaw 0x4000 from the start).
    kanim_test::CreateMainHeap();
    kanim_test::Set set;
    KAnimClip clip = kanim_test::StandClip();
    clip.flags = 0;
    clip.framesPerSecond = 2.0f;
    // One rotation per joint and key. The 5 has to match the number of root keys pushed below;
    // five keys at two a second span the two seconds.
    clip.rotations.assign(5 * kPlayerJointCount, AnimQuat{1.0f, 0.0f, 0.0f, 0.0f});
    clip.root.clear();
    for (int k = 0; k < 5; ++k)
        clip.root.push_back({25.0f * float(k), 10.0f * float(k), 75.0f * float(k), 0x4000});
    KAnimWriter w;
    KAnimWriter_AddSingle(&w, KAnimWriter_IdOf(kAnimStand), clip);
    ASSERT_TRUE(set.Load(w));
    float root[3] = {1, 1, 1};
    float lateral = -1.0f;
    float rate = -1.0f;
    // Half a second is key 1, with the root at (25, 10, 75); the height is dropped from the
    // result. As the root faces +x, its lateral travel is the part along z, 75.
    Mvs_GetAnimRootMetrics(ANM_STAND, root, &lateral, &rate, 0.5f);
    EXPECT_FLOAT_EQ(root[0], 25.0f);
    EXPECT_EQ(root[1], 0.0f);
    EXPECT_FLOAT_EQ(root[2], 75.0f);
    EXPECT_NEAR(lateral, 75.0f, 0.05f);
    // What is left runs from (25, 75) to (100, 300), about 237.17 in 1.5 seconds or 158.11 a
    // second. The rate is 541.79 divided by that speed, about 3.43.
    const float remaining = std::sqrt(75.0f * 75.0f + 225.0f * 225.0f);
    EXPECT_NEAR(rate, 541.79f / (remaining / 1.5f), 1e-3f);
    // Nothing at the start of the animation, nor at its end (no ground left).
    float untouched[3] = {7, 7, 7};
    Mvs_GetAnimRootMetrics(ANM_STAND, untouched, &lateral, &rate, 0.0f);
    EXPECT_EQ(untouched[0], 7.0f);
    // Reset so that an unchanged -1 shows that nothing was written. With no ground left the speed
    // would be 0 and could not be divided by.
    rate = -1.0f;
    Mvs_GetAnimRootMetrics(ANM_STAND, untouched, &lateral, &rate, 2.0f);
    EXPECT_EQ(rate, -1.0f);
}

// ---------------------------------------------------------------------------
// Zone regions

TEST_F(Court, RegionLookups)
{
    // The first argument is an id and the result is the index within the set: id 3 sits at index 2
    // of set 0. An id that the set lacks and a set past the end both give -1.
    EXPECT_EQ(Court_FindRegionById(3, 0), 2);
    EXPECT_EQ(Court_FindRegionById(4, 4), 1);
    EXPECT_EQ(Court_FindRegionById(2, 4), 3);
    EXPECT_EQ(Court_FindRegionById(9, 0), -1);
    EXPECT_EQ(Court_FindRegionById(1, 7), -1);
    EXPECT_EQ(Court_IsRegionValid(4, 0), 1);
    // Slots can exist in the table without being valid, as here and in set 6; their spots in the
    // table below are (0, 0). An index outside the table is invalid too.
    EXPECT_EQ(Court_IsRegionValid(1, 5), 0);
    EXPECT_EQ(Court_IsRegionValid(0, 6), 0);
    EXPECT_EQ(Court_IsRegionValid(1, 6), 0);
    EXPECT_EQ(Court_IsRegionValid(5, 0), 0);
    EXPECT_EQ(Court_IsRegionValid(0, -1), 0);
    EXPECT_EQ(Court_AreRegionsAdjacent(0, 1, 0), 1);
    EXPECT_EQ(Court_AreRegionsAdjacent(0, 3, 0), 0);
    EXPECT_EQ(Court_AreRegionsAdjacent(2, 3, 0), 0);
    EXPECT_EQ(Court_AreRegionsAdjacent(0, 7, 0), 0);

    float spot[3];
    Court_GetRegionSpot(spot, 2, 0);
    EXPECT_FLOAT_EQ(spot[0], -213.36f);
    EXPECT_EQ(spot[1], 0.0f);
    EXPECT_FLOAT_EQ(spot[2], 1272.54f);
    Court_GetRegionAltSpot(spot, 0, 0);
    EXPECT_FLOAT_EQ(spot[0], -152.4f);
    EXPECT_FLOAT_EQ(spot[2], 899.16f);
    // The other team's offence sees the regions turned half a turn.
    g_OffenseTeam = &g_AwayTeam;
    // Half a turn about the centre of the court negates both x and z, which is not the same as
    // mirroring in z alone.
    Court_GetRegionSpot(spot, 2, 0);
    EXPECT_FLOAT_EQ(spot[0], 213.36f);
    EXPECT_FLOAT_EQ(spot[2], -1272.54f);

    // Indexed by set, then region, then x and z, always for the +z basket. The table itself does
    // not change with the offence.
    const float spots[7][5][2] = {
        {{0, 1051.56f}, {0, 1051.56f}, {-213.36f, 1272.54f}, {213.36f, 1272.54f}, {0, 1272.54f}},
        {{0, 1051.56f}, {-407.26f, 1272.54f}, {407.26f, 1272.54f}, {0, 1272.54f}, {0, 1272.54f}},
        {{0, 853.44f}, {0, 1181.1f}, {-274.32f, 1272.54f}, {274.32f, 1272.54f}, {0, 1272.54f}},
        {{0, 1051.56f}, {0, 1051.56f}, {0, 1272.54f}, {0, 1272.54f}, {0, 1272.54f}},
        {{0, 975.36f}, {0, 1272.54f}, {30.48f, 1272.54f}, {-30.48f, 1272.54f}, {0, 1272.54f}},
        {{0, 1051.56f}, {0, 0}, {0, 1051.56f}, {0, 1272.54f}, {0, 1272.54f}},
        {{0, 0}, {0, 0}, {0, 1272.54f}, {0, 1272.54f}, {0, 1272.54f}},
    };
    for (int s = 0; s < kCourtRegionSets; ++s)
        for (int r = 0; r < kCourtRegions; ++r) {
            SCOPED_TRACE(testing::Message() << "set " << s << " region " << r);
            EXPECT_EQ(g_CourtRegionSets[s].regions[r].spot[0], spots[s][r][0]);
            EXPECT_EQ(g_CourtRegionSets[s].regions[r].spot[1], spots[s][r][1]);
        }
}

TEST_F(Court, PointsInRegionsFollowTheAttack)
{
    const float top[3] = {-100.0f, 0.0f, 900.0f};
    EXPECT_EQ(Court_IsPointInRegion(0, 0, top), 1);
    EXPECT_EQ(Court_IsPointInRegion(1, 0, top), 0);
    EXPECT_EQ(Court_IsPointInRegion(4, 0, top), 0);
    // Within 0.1 of a line counts.
    const float edge[3] = {30.55f, 0.0f, 900.0f};
    EXPECT_EQ(Court_IsPointInRegion(0, 0, edge), 1);
    const float past[3] = {30.6f, 0.0f, 900.0f};
    EXPECT_EQ(Court_IsPointInRegion(0, 0, past), 0);
    g_OffenseTeam = &g_AwayTeam;
    const float mirrored[3] = {100.0f, 0.0f, -900.0f};
    EXPECT_EQ(Court_IsPointInRegion(0, 0, mirrored), 1);
    EXPECT_EQ(Court_IsPointInRegion(0, 0, top), 0);
    // An invalid slot contains no point, whatever its table entry holds.
    EXPECT_EQ(Court_IsPointInRegion(1, 5, mirrored), 0);
}

TEST_F(Court, AdjacencyIsDeclaredFromBothSides)
{
    for (int s = 0; s < kCourtRegionSets; ++s) {
        const CourtRegionSet& set = g_CourtRegionSets[s];
        EXPECT_EQ(set.index, s);
        for (int i = 0; i < kCourtRegions; ++i)
            for (int j = 0; j < kCourtRegions; ++j) {
                SCOPED_TRACE(testing::Message() << "set " << s << ": " << i << " and " << j);
                const CourtAdjacency& ij = set.regions[i].adjacency[j];
                const CourtAdjacency& ji = set.regions[j].adjacency[i];
                // Fatal on a mismatch, because the loop below uses the count of one side to index
                // the lines of the other.
                ASSERT_EQ(ij.lineCount, ji.lineCount);
                if (ij.lineCount) {
                    EXPECT_TRUE(set.regions[i].valid && set.regions[j].valid && i != j);
                }
                for (int k = 0; k < ij.lineCount; ++k) {
                    EXPECT_EQ(ij.lines[k].halfWidth, ji.lines[k].halfWidth);
                    // Each side stores the shared line with a normal pointing away from itself, so
                    // the two normals must be exact opposites.
                    EXPECT_EQ(ij.lines[k].normal[0], -ji.lines[k].normal[0]);
                    EXPECT_EQ(ij.lines[k].normal[1], -ji.lines[k].normal[1]);
                }
            }
    }
}

TEST_F(Court, AtEqualDepthAcrossABandTheRegionsShareEvenly)
{
    float w[5];
    const float point[3] = {-400.0f, 0.0f, 1028.7f};
    // This call takes the set directly and works in the frame of the +z basket.
    // Court_GetZoneWeights takes a set number and first turns the point according to the offence.
    Court_GetRegionWeights(w, &g_CourtRegionSets[0], point);
    EXPECT_FLOAT_EQ(w[0], 0.5f);
    EXPECT_FLOAT_EQ(w[2], 0.5f);
    EXPECT_EQ(w[1] + w[3] + w[4], 0.0f);
    Court_GetZoneWeights(w, point, 0, 0);
    EXPECT_FLOAT_EQ(w[0], 0.5f);
    EXPECT_FLOAT_EQ(w[2], 0.5f);
    // The same spot of the other basket, for the other offence.
    g_OffenseTeam = &g_AwayTeam;
    const float mirrored[3] = {400.0f, 0.0f, -1028.7f};
    Court_GetZoneWeights(w, mirrored, 0, 0);
    EXPECT_FLOAT_EQ(w[0], 0.5f);
    EXPECT_FLOAT_EQ(w[2], 0.5f);
    // For the away offence this point turns into (400, -1028.7), far from the zone, so all five
    // weights are 0.
    Court_GetZoneWeights(w, point, 0, 0);
    EXPECT_EQ(w[0] + w[1] + w[2] + w[3] + w[4], 0.0f);
}

TEST_F(Court, OneRegionTakesItAll)
{
    float w[5];
    const float deep[3] = {-500.0f, 0.0f, 1200.0f};
    // The point is within one region only, so its weight is exactly 1 and the others are 0. The
    // point outside below gets no weight at all: this call has no fade beyond the regions.
    Court_GetRegionWeights(w, &g_CourtRegionSets[0], deep);
    EXPECT_EQ(w[2], 1.0f);
    EXPECT_EQ(w[0] + w[1] + w[3] + w[4], 0.0f);
    const float outside[3] = {0.0f, 0.0f, -500.0f};
    Court_GetRegionWeights(w, &g_CourtRegionSets[0], outside);
    EXPECT_EQ(w[0] + w[1] + w[2] + w[3] + w[4], 0.0f);
}

// Across a band each region weighs more on its own side of the line, and
// the weights of a point always sum to 1.
TEST_F(Court, WeightsFavourTheRegionOnWhoseSideThePointLies)
{
    for (int s = 0; s < kCourtRegionSets; ++s) {
        SCOPED_TRACE(testing::Message() << "set " << s);
        const CourtRegionSet& set = g_CourtRegionSets[s];
        int checked = 0;
        for (float x = -700.0f; x <= 700.0f; x += 7.62f)
            for (float z = 550.0f; z <= 1440.0f; z += 7.62f) {
                const float p[3] = {x, 0.0f, z};
                float w[5];
                Court_GetRegionWeights(w, &set, p);
                float sum = 0.0f;
                int inside[5];
                int count = 0;
                for (int r = 0; r < 5; ++r) {
                    EXPECT_GE(w[r], 0.0f);
                    sum += w[r];
                    // Membership depends on the offence while the weights above do not. The two
                    // agree here only because the home team still attacks the +z basket.
                    if (Court_IsPointInRegion(r, s, p))
                        inside[count++] = r;
                }
                if (count == 0) {
                    EXPECT_EQ(sum, 0.0f);
                    continue;
                }
                ASSERT_NEAR(sum, 1.0f, 1e-5f) << x << ", " << z;
                // Only points shared by exactly two regions across a single line have one simple
                // answer as to which must weigh more.
                if (count != 2)
                    continue;
                const int i = inside[0];
                const int j = inside[1];
                const CourtAdjacency& adj = set.regions[i].adjacency[j];
                if (adj.lineCount != 1)
                    continue;
                const CourtBoundaryLine& l = adj.lines[0];
                // Signed offset from the line along region i's normal, negative on i's own side.
                // Points within 0.5 of the line are passed over, since the weights there are too
                // close to compare.
                const float c = (x - l.point[0]) * l.normal[0] + (z - l.point[1]) * l.normal[1];
                if (std::fabs(c) < 0.5f)
                    continue;
                ++checked;
                if (c < 0.0f)
                    EXPECT_GT(w[i], w[j]) << x << ", " << z;
                else
                    EXPECT_LT(w[i], w[j]) << x << ", " << z;
            }
        // Guards against a sweep that skips all of its points and so passes without comparing
        // anything.
        EXPECT_GT(checked, 0);
    }
}

TEST_F(Court, TheTopRegionsSplitAlongTheMiddle)
{
    float w[5];
    const float leftOfMiddle[3] = {-20.0f, 0.0f, 900.0f};
    Court_GetRegionWeights(w, &g_CourtRegionSets[0], leftOfMiddle);
    // The weight falls evenly across the band from 1 at x = -30.48 to 0 at x = 30.48. At -20 this
    // gives about 0.828 for region 0 and leaves 0.172 for region 1.
    const float m = 1.0f - (-20.0f / 30.48f + 1.0f) * 0.5f;
    EXPECT_FLOAT_EQ(w[0], m);
    EXPECT_FLOAT_EQ(w[1], 1.0f - m);
    EXPECT_GT(w[0], w[1]);
}

TEST_F(Court, OutsideTheZoneTheWeightsFadeWithTheDistance)
{
    float w[5];
    // 100 cm short of the area's circle, straight out from the basket.
    const float near[3] = {0.0f, 0.0f, 509.6f};
    Court_GetZoneWeights(w, near, 0, 0);
    EXPECT_NEAR(w[0], 0.5f * (200.0f - 100.0f) / 150.0f, 1e-4f);
    EXPECT_NEAR(w[1], 0.5f * (200.0f - 100.0f) / 150.0f, 1e-4f);
    // With 1 the fade reaches further: still full at 100, half at 300 and nothing at 500.
    Court_GetZoneWeights(w, near, 0, 1);
    EXPECT_NEAR(w[0], 0.5f, 1e-4f);
    const float far[3] = {0.0f, 0.0f, 109.6f};
    Court_GetZoneWeights(w, far, 0, 1);
    EXPECT_NEAR(w[0], 0.0f, 1e-6f);
    const float mid[3] = {0.0f, 0.0f, 309.6f};
    Court_GetZoneWeights(w, mid, 0, 1);
    EXPECT_NEAR(w[0], 0.5f * (400.0f - 300.0f) / 200.0f, 1e-4f);
    for (int set : {-1, 7}) {
        // A set number outside the table must still clear the output, so a stale 3 may not
        // survive.
        w[0] = 3.0f;
        Court_GetZoneWeights(w, near, set, 0);
        EXPECT_EQ(w[0], 0.0f);
    }
}

TEST_F(Court, ClampingPullsAPointIntoARegionOrTheZone)
{
    float p[3] = {400.0f, 5.0f, 900.0f};
    // Both coordinates are outside the region, so the point lands on its corner; the height is
    // kept.
    Court_ClampPointToRegion(p, 4, 0);
    EXPECT_FLOAT_EQ(p[0], 304.8f);
    EXPECT_EQ(p[1], 5.0f);
    EXPECT_FLOAT_EQ(p[2], 1005.84f);
    float q[3] = {0.0f, 0.0f, 0.0f};
    // The centre of the court is pulled straight toward the basket onto the circle, to z = 609.6.
    Court_ClampPointToZoneArea(q, 0);
    EXPECT_NEAR(q[2], 1272.54f - 662.94f, 1e-3f);
    EXPECT_EQ(q[0], 0.0f);
    g_OffenseTeam = &g_AwayTeam;
    float r[3] = {-400.0f, 0.0f, -900.0f};
    Court_ClampPointToRegion(r, 4, 0);
    EXPECT_FLOAT_EQ(r[0], -304.8f);
    EXPECT_FLOAT_EQ(r[2], -1005.84f);
}

// The point where a segment from outside toward a point inside crosses into
// the region.
TEST_F(Court, ASegmentIsClippedWhereItEntersTheRegion)
{
    const float from[3] = {0.0f, 0.0f, 800.0f};
    const float to[3] = {0.0f, 100.0f, 1200.0f};
    float out[3];
    // The region begins at z = 1005.84, 205.84 of the 400 along the segment. The height is carried
    // along in the same proportion, to about 51.46.
    Court_ClipSegmentToRegion(out, from, to, 4, 0);
    EXPECT_NEAR(out[2], 1005.84f, 1e-3f);
    EXPECT_NEAR(out[1], 100.0f * (1005.84f - 800.0f) / 400.0f, 1e-3f);
    EXPECT_EQ(out[0], 0.0f);
    // Through the circle of a corner region: the circle is crossed after the
    // side line.
    const float a0[3] = {-1000.0f, 0.0f, 1100.0f};
    const float a1[3] = {-400.0f, 0.0f, 1100.0f};
    Court_ClipSegmentToRegion(out, a0, a1, 2, 0);
    // At z = 1100 the circle is crossed at x = -640.09. Stopping at the first line met, the side
    // line, would leave the point outside the region.
    const float dz = 1100.0f - 1272.54f;
    EXPECT_NEAR(out[0], -std::sqrt(662.94f * 662.94f - dz * dz), 0.01f);
    EXPECT_NEAR(out[2], 1100.0f, 1e-3f);
    // A segment inside the region stays at its start.
    const float in0[3] = {-300.0f, 0.0f, 1200.0f};
    const float in1[3] = {-250.0f, 0.0f, 1250.0f};
    Court_ClipSegmentToRegion(out, in0, in1, 2, 0);
    EXPECT_FLOAT_EQ(out[0], -300.0f);
    // The same segment at the other basket.
    g_OffenseTeam = &g_AwayTeam;
    const float b0[3] = {0.0f, 0.0f, -800.0f};
    const float b1[3] = {0.0f, 0.0f, -1200.0f};
    Court_ClipSegmentToRegion(out, b0, b1, 4, 0);
    EXPECT_NEAR(out[2], -1005.84f, 1e-3f);
}

} // namespace
