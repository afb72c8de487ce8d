/*
 * Flies the ball through its physics steps and checks what the ring, net, board and floor do to
 * it, and which states and events follow. Flight cases place the ball with a velocity and a state,
 * step it, and compare; others call the sweep, net, push-out and impulse routines directly.
 * Stepping tests its condition before each step, so it stops right after the step that met it,
 * with that step's contact data still in place. Events pile up in one shared list, so a case
 * clears it before waiting for an event again. Positions and velocities are in cm, the body fields
 * in metres.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Game/physics/CourtGeometry.h"
#include "physics/ball_fixture.h"

namespace {

using BallFlight = BallGame;

// Distance of the rim's axis from mid-court along z, in cm; the basket at the other end lies at
// the negative value.
constexpr float kRimZ = 1272.54f;

// Dropped down the rim's axis from above: made in the step in which the
// centre passes 303.53 cm, without touching the rim, at either end.
TEST_F(BallFlight, ABallFallingDownTheRimAxisIsMadeWithoutRimContact)
{
    for (int side : {1, -1}) {
        g_BallEvents.clear();
        Put(0.0f, 330.0f, side * kRimZ);
        float before = phys->position[1];
        // The condition runs ahead of each step, so `before` ends up as the height at the start of
        // the step that made the basket. With the height after it, this brackets the 303.53 cm
        // plane within one step.
        const int steps = StepUntil([&] {
            if (ball->state == kBallStateThroughNet)
                return true;
            before = phys->position[1];
            return false;
        });
        // Reaching the step limit would mean the basket was never made.
        ASSERT_LT(steps, 120 * 20);
        EXPECT_GT(before, 303.53f);
        EXPECT_LE(phys->position[1], 303.53f);
        EXPECT_EQ(Count(kEvRim), 0);
        ASSERT_EQ(Count(kEvMade), 1);
        EXPECT_EQ(First(kEvMade)->a, side);
    }
}

TEST_F(BallFlight, ABallPassingTheRimPlaneNearTheAxisIsMadeAndFarOffIsNot)
{
    struct Case {
        float offset;       // cm from the axis, toward the court
        bool made;
    } cases[] = {{0.0f, true}, {5.0f, true}, {10.0f, true}, {40.0f, false}, {-40.0f, false}};
    // The centre touches the ring's tube within 12.7 cm of the ring circle, whose radius is 23.495
    // cm. Offsets up to 10.795 cm therefore fall through cleanly, as 10 does, and those beyond
    // 36.195 cm miss on the outside, as 40 does. The offsets between would touch the rim and are
    // left out.
    for (const Case& c : cases) {
        g_BallEvents.clear();
        Put(c.offset, 320.0f, kRimZ, 0.0f, -300.0f, 0.0f);
        StepUntil([&] { return phys->position[1] < 200.0f || ball->state == kBallStateThroughNet; });
        EXPECT_EQ(Count(kEvMade), c.made ? 1 : 0) << c.offset;
        EXPECT_EQ(Count(kEvRim), 0) << c.offset;
    }
}

TEST_F(BallFlight, AMadeBallIsSlowedByTheNetAndIsDeadBelowIt)
{
    Put(0.0f, 500.0f, -kRimZ);
    StepUntil([&] { return ball->state == kBallStateThroughNet; });
    ASSERT_EQ(ball->state, kBallStateThroughNet);
    // The drop from 500 cm makes the ball arrive faster than the net's 400 cm/s limit at the rim,
    // so the limit has something to hold back.
    EXPECT_LT(phys->velocity[1], -400.0f);
    float fastest = 0.0f;
    float fastestDeep = 0.0f;
    int netSteps = 0;
    float from = phys->position[1];
    StepUntil([&] {
        if (ball->state != kBallStateThroughNet)
            return true;
        ++netSteps;
        // The limits hold for the depth at which a step starts.
        const float down = -phys->velocity[1];
        // The first call sees the speed the ball brought into the net, before a net step has acted
        // on it; the count leaves out that call and the next.
        if (netSteps > 2)
            fastest = std::fmax(fastest, down);
        if (from < 304.8f - 20.0f)
            fastestDeep = std::fmax(fastestDeep, down);
        from = phys->position[1];
        return false;
    });
    EXPECT_GT(netSteps, 5);
    // Gravity is added after the limit has been applied, about 981 / 120 = 8.2 cm/s in one step,
    // hence the slack of 9.
    EXPECT_LE(fastest, 400.0f + 9.0f);
    EXPECT_LE(fastestDeep, 100.0f + 9.0f);
    EXPECT_EQ(ball->state, kBallStateDead);
    EXPECT_LE(phys->position[1], 274.32f);
    EXPECT_EQ(Count(kEvLeftNet), 1);
    const BallEvent* react = First(kEvBasketReact);
    ASSERT_NE(react, nullptr);
    EXPECT_EQ(react->a, 1);
    EXPECT_EQ(react->b, -1);
}

// One net step of a ball falling fast: the net lets it fall at most 4 m/s at
// the rim and 1 m/s from 20 cm down (linear between the rows, held beyond
// them, the same at any distance from the axis), then gravity acts for the
// step; a slower fall keeps its speed but for the net's damping.
TEST_F(BallFlight, TheNetHoldsTheFallToItsLimitByTheDepthBelowTheRim)
{
    constexpr float kStep = 1.0f / 120.0f;
    struct Case {
        float depth;   // m of the centre below the rim
        float off;     // m from the basket's axis, toward the court
        float limit;   // m/s
    } const cases[] = {{0.0f, 0.0f, 4.0f}, {0.0f, 0.15f, 4.0f}, {0.05f, 0.0f, 3.0f}, {0.1f, 0.05f, 2.0f},
                       {0.15f, 0.0f, 1.5f}, {0.2f, 0.0f, 1.0f}, {0.2f, 0.1f, 1.0f}, {0.4f, 0.0f, 1.0f}};
    // The limit falls in two slopes. At 0.05 m it is halfway between 4 and 2, so 3 m/s; at 0.15 m
    // halfway between 2 and 1, so 1.5. A single line from 4 to 1 would give 2.5 at 0.1 m instead
    // of 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " off " << c.off);
        const float y = (3.048f - c.depth) * 100.0f;
        Put(0.0f, y, kRimZ - c.off * 100.0f, 0.0f, -800.0f, 0.0f, kBallStateThroughNet);
        // The net step changes the copy it is given, so the ball itself stays as placed and the
        // copy's body velocity, in m/s, can be read on its own.
        BallPhysics next = *phys;
        Phy_StepNet(ball, &next, kStep);
        EXPECT_NEAR(next.bodyVelocity[1], -(c.limit + kBallGravityM * kStep), 1e-3f);
        // Falling at a third of the limit: only the vertical damping
        // (10 N s/m) slows it before gravity.
        const float slow = c.limit / 3.0f;
        Put(0.0f, y, kRimZ - c.off * 100.0f, 0.0f, -slow * 100.0f, 0.0f, kBallStateThroughNet);
        next = *phys;
        Phy_StepNet(ball, &next, kStep);
        // Force times time over mass. With a limit of 4 the ball falls at 1.333 m/s, so the net
        // pulls with 13.3 N for 1/120 s.
        const float damped = slow - 10.0f * slow * kStep / phys->mass;
        EXPECT_NEAR(next.bodyVelocity[1], -(damped + kBallGravityM * kStep), 1e-3f);
    }
}

TEST_F(BallFlight, ABallOnTheRimBouncesOffAndIsRecorded)
{
    // Straight down onto the front of the ring.
    Put(0.0f, 340.0f, kRimZ - 23.495f, 0.0f, 0.0f, 0.0f, kBallStatePass);
    // Stopping on the first contact matters, because the flag for a rim touch in this step and the
    // contact velocities describe that step.
    StepUntil([&] { return Count(kEvRim) > 0; });
    ASSERT_EQ(Count(kEvRim), 1);
    EXPECT_EQ(ball->state, kBallStateOffRim);
    EXPECT_TRUE(ball->flags & kBallFlagRimTouched);
    EXPECT_TRUE(ball->flags & kBallFlagRimThisStep);
    EXPECT_EQ(ball->contacts.rimCount, 1);
    EXPECT_LT(ball->contacts.rimVelocityBefore[1], 0.0f);
    EXPECT_GT(ball->contacts.rimVelocityAfter[1], 0.0f);
    // The contact point on top of the tube.
    EXPECT_NEAR(ball->contacts.rimPosition[1] * 100.0f, 304.165f + 12.7f, 0.05f);
    const BallEvent* react = First(kEvBasketReact);
    ASSERT_NE(react, nullptr);
    // A bounce off the rim is reported as reaction 0, where the ball through the net above gave 1.
    EXPECT_EQ(react->a, 0);
    EXPECT_EQ(react->b, 1);
    // The impact speed (cm/s, before the step) travels with the event.
    EXPECT_GT(First(kEvRim)->speed, 100.0f);
}

TEST_F(BallFlight, DuringAnInboundOrTheNoContactTimeTheBallPassesThroughTheBasket)
{
    // Mode 0 is the control: the same drop in live play must hit the rim. Mode 1 changes only the
    // game state and mode 2 only the no-contact time. Both are set anew in each pass, so nothing
    // carries over from the pass before.
    for (int mode = 0; mode < 3; ++mode) {
        g_BallEvents.clear();
        g_SimGameState = mode == 1 ? kGameStateInbound : kGameStateLive;
        Put(0.0f, 340.0f, kRimZ - 23.495f, 0.0f, 0.0f, 0.0f, kBallStatePass);
        ball->noContactTime = mode == 2 ? 0.5f : 0.0f;
        StepUntil([&] { return phys->position[1] < 250.0f || Count(kEvRim) > 0; });
        EXPECT_EQ(Count(kEvRim), mode == 0 ? 1 : 0) << mode;
        EXPECT_EQ(phys->position[1] < 250.0f, mode != 0) << mode;
    }
}

TEST_F(BallFlight, APassOffTheBoardLosesTwoThirdsOfItsSpeedIntoTheBoard)
{
    // From 345 cm the ball sinks only about 5 cm in the 0.1 s it needs to reach the board, so it
    // passes well over the ring, which it would touch at 316.865 cm.
    Put(0.0f, 345.0f, 1250.0f, 0.0f, 0.0f, 500.0f, kBallStatePass);
    StepUntil([&] { return Count(kEvBoard) > 0; });
    ASSERT_EQ(Count(kEvBoard), 1);
    EXPECT_EQ(ball->state, kBallStateOffRim);
    EXPECT_TRUE(ball->flags & kBallFlagBoardTouched);
    // The ball keeps 0.65 of its speed into the board: 500 cm/s going in comes back as about 325
    // the other way.
    EXPECT_NEAR(phys->velocity[2], -0.65f * 500.0f, 2.0f);
    EXPECT_EQ(ball->contacts.boardCount, 1);
    EXPECT_EQ(Count(kEvOutOfBounds), 0);
}

TEST_F(BallFlight, TheBoardFaceDecidesBetweenABankShotARimOffAndOutOfBounds)
{
    struct Case {
        const char* face;
        float x, y, z, vx, vy, vz;
        int32_t state, wantState;
        int outOfBounds;
    } cases[] = {
        {"front, shot", 0.0f, 345.0f, 1250.0f, 0.0f, 0.0f, 500.0f, kBallStateShot, kBallStateShot, 0},
        {"side, shot", 125.0f, 340.0f, 1313.18f, -300.0f, 0.0f, 0.0f, kBallStateShot, kBallStateOffRim, 0},
        {"top", 0.0f, 420.0f, 1313.18f, 0.0f, -100.0f, 0.0f, kBallStateLoose, kBallStateLoose, 1},
        {"back", 0.0f, 340.0f, 1345.0f, 0.0f, 0.0f, -300.0f, kBallStateLoose, kBallStateLoose, 1},
    };
    // The side and top cases start at z = 1313.18, midway between the planes where the centre
    // touches the front (1298.5741) and the back (1327.78589), so the ball meets the narrow face
    // squarely. Each case is mirrored in z for the other basket.
    for (const Case& c : cases) {
        for (int side : {1, -1}) {
            g_BallEvents.clear();
            Put(c.x, c.y, c.z * side, c.vx, c.vy, c.vz * side, c.state);
            StepUntil([&] { return Count(kEvBoard) > 0; }, 120);
            ASSERT_EQ(Count(kEvBoard), 1) << c.face;
            // Only the front face leaves a shot a shot, and the side turns it into a rebound. The
            // top and back report out of bounds but leave the ball's state as it was.
            EXPECT_EQ(ball->state, c.wantState) << c.face;
            ASSERT_EQ(Count(kEvOutOfBounds), c.outOfBounds) << c.face;
            if (c.outOfBounds) {
                EXPECT_EQ(First(kEvOutOfBounds)->a, 1) << c.face;
                EXPECT_EQ(First(kEvOutOfBounds)->b, side) << c.face;
            }
            // The board's event names the point in court coordinates.
            EXPECT_EQ(First(kEvBoard)->point[2] > 0.0f, side > 0) << c.face;
        }
    }
}

TEST_F(BallFlight, AShotTurnsIntoAReboundByTheMissRules)
{
    SimPlayer* shooter = Team(g_HomeTeam)[0];
    // Mirrors z and its velocity, so the cases hold whichever sign the home team's direction has.
    const float d = float(Phy_GetTeamDirection(&g_HomeTeam));
    struct Case {
        const char* what;
        float x, y, z, vx, vy, vz;
        bool miss;
    } cases[] = {
        {"falling below the rim", 0.0f, 262.0f, 1000.0f, 0.0f, -200.0f, 0.0f, true},
        {"rising below the rim", 0.0f, 200.0f, 1000.0f, 0.0f, 300.0f, 0.0f, false},
        {"off to the side", 50.0f, 330.0f, kRimZ, 200.0f, 0.0f, 0.0f, true},
        {"back toward the court", 0.0f, 330.0f, 1230.0f, 0.0f, 0.0f, -100.0f, true},
        {"in from the side", 60.0f, 330.0f, kRimZ, -200.0f, 0.0f, 0.0f, false},
        {"toward the basket", 0.0f, 330.0f, 1100.0f, 0.0f, 0.0f, 300.0f, false},
    };
    // Height or place alone does not decide a miss; the direction of travel counts too. At x = 50
    // moving outward at 200 cm/s the shot is over, while at x = 60 moving inward at the same speed
    // it still stands. A single step is enough to decide.
    for (const Case& c : cases) {
        Put(c.x, c.y, c.z * d, c.vx, c.vy, c.vz * d, kBallStateShot);
        ball->lastHolder = &shooter->ent;
        Phy_StepBall(ball, 1, 0);
        EXPECT_EQ(ball->state, c.miss ? kBallStateOffRim : kBallStateShot) << c.what;
    }
}

TEST_F(BallFlight, AReboundIsLooseBelowThreeFeet)
{
    // One step at 100 cm/s takes the centre from 92 to about 91.2 cm, just across three feet
    // (91.44 cm).
    Put(0.0f, 92.0f, 0.0f, 0.0f, -100.0f, 0.0f, kBallStateOffRim);
    Phy_StepBall(ball, 1, 0);
    EXPECT_EQ(ball->state, kBallStateLoose);
}

TEST_F(BallFlight, AGrazeOfTheFrontFaceFromBehindGivesNoImpulse)
{
    // The centre starts behind the front contact plane at 1298.5741 and moves toward the court. In
    // one step it covers about 0.83 cm and so crosses the plane 0.33 cm along, but on its way out
    // of the board.
    Put(0.0f, 340.0f, 1298.9f, 0.0f, 0.0f, -100.0f, kBallStateLoose);
    BallPhysics next = *phys;
    const BallPhysics current = *phys;
    Phy_IntegrateBall(&next, &current, 0, 0, kBallStepTime);
    // Goes in as the whole step and comes back shortened to the contact, here roughly 0.0033 s of
    // 0.0083 s. Contact is the only flag set, and the velocity stays at -1 m/s.
    float length = kBallStepTime;
    const uint32_t flags = Phy_TestBackboard(&length, &next, &current, 1);
    EXPECT_EQ(flags, kBoardFlagContact);
    EXPECT_LT(length, kBallStepTime);
    EXPECT_NEAR(next.bodyVelocity[2], -1.0f, 1e-4f);
}

TEST_F(BallFlight, PushOutsPutTheCentreBackOnTheSurfaces)
{
    // Inside the board: onto the nearer face, velocity untouched.
    BallPhysics p{};
    Phy_SetBallMass(&p);
    // At 1305 the front contact plane is 6.4 cm away and the back one 22.8 cm, so the ball goes to
    // the front. At -1320 below, the back is nearer, 7.8 cm against 21.4, and the sign of z is
    // kept.
    const float inside[3] = {10.0f, 330.0f, 1305.0f};
    Phy_PlaceBall(&p, inside);
    p.velocity[1] = 50.0f;
    Phy_PushOutOfBoard(&p);
    EXPECT_FLOAT_EQ(p.position[2], 1298.5741f);
    EXPECT_FLOAT_EQ(p.bodyPosition[2], 12.985741f);
    EXPECT_FLOAT_EQ(p.velocity[1], 50.0f);
    const float behind[3] = {10.0f, 330.0f, -1320.0f};
    Phy_PlaceBall(&p, behind);
    Phy_PushOutOfBoard(&p);
    EXPECT_FLOAT_EQ(p.position[2], -1327.78589f);

    // Inside the rim's tube: out to just beyond it from the nearest ring point.
    const float inTube[3] = {23.495f + 5.0f, 304.165f + 2.0f, -1272.54f};
    Phy_PlaceBall(&p, inTube);
    Phy_PushOutOfRim(&p);
    // Distance from the ring circle measured outward in the ring's plane; taking the absolute z
    // lets one formula serve either end. Together with the height it gives the distance from the
    // tube's centre line, which started at about 5.4 cm and must end 0.001 cm beyond the 12.7 cm
    // of contact.
    const float across = std::hypot(p.position[0], std::fabs(p.position[2]) - 1272.54f) - 23.495f;
    EXPECT_NEAR(std::hypot(across, p.position[1] - 304.165f), 12.701f, 1e-3f);
    EXPECT_LT(p.position[2], 0.0f);
    EXPECT_NEAR(p.bodyPosition[1] * 100.0f, p.position[1], 1e-3f);
}

TEST_F(BallFlight, TheSweepsFindTheFirstTouchOfEachShape)
{
    float point[3];
    float normal[3];
    float f = -1.0f;
    // Down onto the top of the ring.
    const float start[3] = {23.495f, 330.0f, 1272.54f};
    const float down[3] = {0.0f, -20.0f, 0.0f};
    ASSERT_EQ(Phy_SweepTorus(point, normal, &f, start, down, &g_BasketRim), 1);
    // The sweep reports the touch as a fraction of the whole move: 13.135 cm of 20 gives 0.657.
    EXPECT_NEAR(f, (330.0f - 316.865f) / 20.0f, 1e-4f);
    // The ring's normal comes back with a length of 12.7, while the edge's normal further down has
    // unit length, so the two cannot be used alike without scaling.
    EXPECT_NEAR(normal[1], 12.7f, 1e-3f);
    // Past the ring: nothing.
    const float wide[3] = {60.0f, 330.0f, 1272.54f};
    EXPECT_EQ(Phy_SweepTorus(point, normal, &f, wide, down, &g_BasketRim), 0);
    // Into the corner sphere, and away from it.
    const BasketSphere& corner = g_BackboardCorners[0];
    const float toward[3] = {corner.centre[0] + 20.0f, corner.centre[1], corner.centre[2]};
    const float left[3] = {-20.0f, 0.0f, 0.0f};
    ASSERT_EQ(Phy_SweepSphere(point, normal, &f, toward, left, &corner), 1);
    // The corner itself has no thickness here: contact comes when the centre is one ball radius,
    // 12.065 cm, away, after 7.935 of the 20 cm.
    EXPECT_NEAR(f, (20.0f - 12.065f) / 20.0f, 1e-5f);
    const float right[3] = {20.0f, 0.0f, 0.0f};
    EXPECT_EQ(Phy_SweepSphere(point, normal, &f, toward, right, &corner), 0);
    // Onto an edge: only while approaching its axis, within its length.
    const BasketCylinder& edge = g_BackboardEdges[0];
    const float above[3] = {50.0f, edge.centre[1] + 20.0f, edge.centre[2]};
    const float fall[3] = {0.0f, -20.0f, 0.0f};
    ASSERT_EQ(Phy_SweepCylinder(point, normal, &f, above, fall, &edge), 1);
    EXPECT_NEAR(f, (20.0f - 12.065f) / 20.0f, 1e-5f);
    EXPECT_NEAR(normal[1], 1.0f, 1e-5f);
    const float beyond[3] = {120.0f, edge.centre[1] + 20.0f, edge.centre[2]};
    EXPECT_EQ(Phy_SweepCylinder(point, normal, &f, beyond, fall, &edge), 0);
}

TEST_F(BallFlight, TheStickImpulseOfTheSphereMatchesTheGeneralForm)
{
    const float n[3] = {0.0f, 0.6f, 0.8f};
    // The contact point lies one ball radius from the centre, straight against the unit normal.
    // The sphere's short form, chosen by the last argument, relies on that arm being parallel to
    // the normal.
    float r[3] = {0.0f, -0.6f * 0.12065f, -0.8f * 0.12065f};
    const float v[3] = {1.0f, -2.0f, 0.5f};
    const float w[3] = {3.0f, 1.0f, -4.0f};
    float sphere[3];
    float general[3];
    Phy_GetStickImpulse(sphere, n, r, v, w, kBallInverseMass, kBallInverseInertia, 1);
    Phy_GetStickImpulse(general, n, r, v, w, kBallInverseMass, kBallInverseInertia, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(sphere[i], general[i], 1e-5f);
    // The impulse has no part along the normal: it acts purely within the contact plane.
    EXPECT_NEAR(sphere[0] * n[0] + sphere[1] * n[1] + sphere[2] * n[2], 0.0f, 1e-6f);
    // The second row is twice the first, so there is no inverse and the call must answer 0.
    const float singular[9] = {1, 2, 3, 2, 4, 6, 0, 1, 0};
    float out[9] = {};
    EXPECT_EQ(Phy_InvertMatrix3(out, singular), 0);
    const float m[9] = {2, 0, 0, 0, 4, 0, 1, 0, 1};
    ASSERT_EQ(Phy_InvertMatrix3(out, m), 1);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[4], 0.25f);
    // The lone off-diagonal entry shows the layout is kept: a transposed result would carry the
    // -0.5 at index 2.
    EXPECT_FLOAT_EQ(out[6], -0.5f);
}

TEST_F(BallFlight, BackspinOnTheFloorTakesSpeedOffTheBounce)
{
    Put(0.0f, 60.0f, 0.0f, 0.0f, -300.0f, 400.0f, kBallStateLoose);
    // The throw without added spin runs first and leaves its forward speed after the bounce as the
    // yardstick. It too must drop below 400, since friction with the floor already slows it.
    const float plain = [&] {
        StepUntil([&] { return Count(kEvFloor) > 0; });
        return phys->velocity[2];
    }();
    g_BallEvents.clear();
    Put(0.0f, 60.0f, 0.0f, 0.0f, -300.0f, 400.0f, kBallStateLoose);
    // Backspin about -x for travel along +z.
    Spin(-65536.0f * 3.0f, 0.0f, 0.0f);
    // Three turns a second move the underside forward by about 227 cm/s on top of the 400 of
    // travel, so friction has more sliding to work against.
    StepUntil([&] { return Count(kEvFloor) > 0; });
    EXPECT_LT(phys->velocity[2], plain);
    EXPECT_LT(plain, 400.0f);
}

TEST_F(BallFlight, ADroppedBallOnTheFloorOfAJumpBallMarksTheToss)
{
    g_SimGameState = kGameStateJumpBall;
    // Cleared first, so that a 1 afterwards can only come from this drop.
    g_JumpBallTossed = 0;
    Put(0.0f, 200.0f, 0.0f, 0.0f, 0.0f, 0.0f, kBallStateToss);
    StepUntil([&] { return Count(kEvFloor) > 0; });
    EXPECT_EQ(g_JumpBallTossed, 1);
}

TEST_F(BallFlight, TheBounceRecordLocksOnALooseBallsBounce)
{
    g_BounceRecordLocked = 0;
    // An impossible time, so that the pass's bounce visibly writes its own. That bounce records
    // the current game time and leaves the record open; the loose ball's bounce then replaces it
    // with the release time and locks it.
    g_BounceRecordTime = -1.0f;
    ball->releaseTime = 3.5f;
    Put(0.0f, 200.0f, 0.0f, 0.0f, 0.0f, 0.0f, kBallStatePass);
    StepUntil([&] { return Count(kEvFloor) > 0; });
    EXPECT_EQ(g_BounceRecordLocked, 0);
    EXPECT_FLOAT_EQ(g_BounceRecordTime, g_SimTime);
    Put(0.0f, 200.0f, 0.0f, 0.0f, 0.0f, 0.0f, kBallStateLoose);
    g_BallEvents.clear();
    StepUntil([&] { return Count(kEvFloor) > 0; });
    EXPECT_EQ(g_BounceRecordLocked, 1);
    EXPECT_FLOAT_EQ(g_BounceRecordTime, 3.5f);
}

TEST_F(BallFlight, APathCorrectionMovesAShotByItsOffsetOverItsTime)
{
    Put(0.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, kBallStateShot);
    // At 1 m/s for 0.1 s the ball shifts by 0.1 m, or 10 cm in x, and at -2 m/s by -20 cm in z.
    // Height is not compared, as gravity acts on it meanwhile.
    ball->correction = BallPathCorrection{{0.1f, 0.0f, -0.2f}, {1.0f, 0.0f, -2.0f}, 0.1f};
    const float x0 = phys->position[0];
    // These 24 steps last 0.2 s, twice the correction's time, so the ball would overshoot if the
    // shift did not end with it.
    for (int i = 0; i < 24; ++i)
        Phy_StepBall(ball, 1, 0);
    EXPECT_NEAR(phys->position[0] - x0, 10.0f, 0.01f);
    EXPECT_NEAR(phys->position[2], -20.0f, 0.01f);
    EXPECT_LE(ball->correction.timeLeft, 0.0f);
    // Switched off, it does nothing.
    Put(0.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, kBallStateShot);
    ball->correction = BallPathCorrection{{0.1f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.1f};
    ball->correctionOff = 1;
    Phy_StepBall(ball, 12, 0);
    EXPECT_FLOAT_EQ(phys->position[0], 0.0f);
}

} // namespace
