/*
 * Checks the launch functions for passes, lobs, shots, tosses, dunks and tips against closed-form
 * flight or against the stepped ball. A typical test puts the ball somewhere with Put, launches
 * it, then compares the reported time and velocity with the expected arc or steps the physics and
 * counts the recorded events. Ball positions, velocities and pass targets are in centimetres,
 * while the shot arc functions take metres, so shot tests carry both forms of the same point.
 * Events pile up in g_BallEvents, so tests that loop over shots clear it before each one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/SimTimer.h"
#include "physics/ball_fixture.h"

namespace {

using BallLaunch = BallGame;

constexpr float kRimZ = 1272.54f;
// Gravity in centimetres per second squared; the arc tests below use the same value in metres,
// 9.7536.
constexpr float kG = 975.36f;

float Dist(const float* a, const float* b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

TEST_F(BallLaunch, PassesFlyAtTheSpeedTheirDistanceCallsFor)
{
    // Speeds are in metres per second and run linearly between the distances: 3.5 m is halfway
    // from 2 m to 5 m, so its speed is halfway from 6 to 11, which is 8.5. From 20 m on the speed
    // stays at 16. A soft pass is slower at 5 m and 10 m, so 5 m takes 0.556 s instead of 0.455 s.
    // A distance of zero still succeeds, with a time of zero.
    struct Case {
        float metres;
        int soft;
        float speed;
    } cases[] = {
        {0.0f, 0, 2.0f},  {2.0f, 0, 6.0f},  {3.5f, 0, 8.5f},  {5.0f, 0, 11.0f}, {10.0f, 0, 13.0f},
        {20.0f, 0, 16.0f}, {25.0f, 0, 16.0f}, {5.0f, 1, 9.0f},  {10.0f, 1, 11.0f}, {25.0f, 1, 16.0f},
    };
    for (const Case& c : cases) {
        // The odd velocity is a marker: if the time-only call wrote to the ball, the check on
        // velocity[0] would no longer find 11.
        Put(0.0f, 150.0f, -500.0f, 11.0f, 22.0f, 33.0f, kBallStateHeld);
        const float target[3] = {0.0f, 150.0f, -500.0f + c.metres * 100.0f};
        float t = -1.0f;
        EXPECT_EQ(Phy_LaunchBallAtTarget(ball, &t, 1, c.soft, nullptr, nullptr, target), 1);
        EXPECT_NEAR(t, c.metres / c.speed, 1e-4f) << c.metres;
        // Asking for the time only leaves the ball alone.
        EXPECT_FLOAT_EQ(phys->velocity[0], 11.0f);
        // An explicit start is passed here, away from where the ball was put, so the time has to
        // come from this point. The call above passes null and is timed from the ball's own
        // position.
        const float from[3] = {300.0f, 150.0f, 0.0f};
        const float far[3] = {300.0f, 150.0f, c.metres * 100.0f};
        const int launched = c.soft ? Phy_LaunchSoftPass(ball, &t, 0, nullptr, from, far)
                                    : Phy_LaunchPass(ball, &t, 0, nullptr, from, far);
        EXPECT_EQ(launched, 1);
        EXPECT_NEAR(t, c.metres / c.speed, 1e-4f) << c.metres;
    }
}

TEST_F(BallLaunch, APassReachesItsTargetAtItsFlightTimeWithBackspin)
{
    SimPlayer* receiver = Team(g_HomeTeam)[1];
    Put(100.0f, 150.0f, 0.0f, 0.0f, 0.0f, 0.0f, kBallStatePass);
    const float target[3] = {600.0f, 120.0f, 400.0f};
    float t = 0.0f;
    ASSERT_EQ(Phy_LaunchPass(ball, &t, 0, receiver, nullptr, target), 1);
    EXPECT_EQ(ball->passReceiver, receiver);
    EXPECT_FLOAT_EQ(ball->passTarget[2], 400.0f);
    // Arrival is counted from one frame before g_SimTime, so the frame length is taken off before
    // the flight time is added.
    EXPECT_FLOAT_EQ(ball->expectedArrival, g_SimTime - g_SimFrameDt + t);
    // Backspin: the top of the ball turns against the travel.
    const float* w = phys->bodyAngularVelocity;
    EXPECT_NEAR(std::hypot(w[0], w[2]), 6.2831853f, 1e-4f);
    // The dot product with the horizontal travel (500, 400) is zero, so the spin axis lies square
    // to the flight. The magnitude alone would not show that, and the sign check below tells
    // backspin from topspin.
    EXPECT_NEAR(w[0] * 500.0f + w[2] * 400.0f, 0.0f, 1e-2f);
    EXPECT_LT(w[0], 0.0f);
    float at[3];
    Phy_GetBallFlightPosition(phys, at, t);
    EXPECT_LT(Dist(at, target), 0.1f);
    const int steps = int(std::lround(t / kBallStepTime));
    for (int i = 0; i < steps; ++i)
        Phy_StepBall(ball, 1, 0);
    // The step count is rounded to a whole number, so the ball may stop slightly before or after
    // the target; the tolerance is the horizontal distance covered in one step.
    EXPECT_LT(Dist(phys->position, target), std::hypot(500.0f, 400.0f) / t * kBallStepTime);
    EXPECT_EQ(Count(kEvFloor), 0);
}

TEST_F(BallLaunch, ABouncePassMeetsTheFloorOnceAndReachesItsTarget)
{
    SimPlayer* receiver = Team(g_HomeTeam)[1];
    Put(0.0f, 120.0f, 0.0f, 0.0f, 0.0f, 0.0f, kBallStatePass);
    const float target[3] = {0.0f, 110.0f, 700.0f};
    float t = 0.0f;
    ASSERT_EQ(Phy_FindPassTrajectory(ball, &t, 0, receiver, nullptr, target), 1);
    EXPECT_EQ(ball->passReceiver, receiver);
    EXPECT_FLOAT_EQ(ball->expectedArrival, g_SimTime - g_SimFrameDt + t);
    EXPECT_GT(t, 0.3f);
    EXPECT_LT(t, 3.0f);
    // Negative means no bounce seen yet. The position is read after the step that raised the floor
    // event, so it can lie a little past the real contact, which is why the upper limit below has
    // 10 cm to spare.
    float floorZ = -1.0f;
    int steps = 0;
    // Runs until the ball passes the target's z, with a cap of 480 steps so a launch that falls
    // short ends in a failed check instead of an endless loop.
    for (; steps < 120 * 4 && phys->position[2] < target[2]; ++steps) {
        Phy_StepBall(ball, 1, 0);
        if (floorZ < 0.0f && Count(kEvFloor) > 0)
            floorZ = phys->position[2];
    }
    EXPECT_EQ(Count(kEvFloor), 1);
    // It meets the floor at the lead of its distance (0.75 of 7 m) or short of it.
    EXPECT_GT(floorZ, 200.0f);
    EXPECT_LT(floorZ, 0.75f * 700.0f + 10.0f);
    EXPECT_NEAR(phys->position[1], target[1], 5.0f);
    EXPECT_NEAR(steps * kBallStepTime, t, 2.0f * kBallStepTime);
}

TEST_F(BallLaunch, ABouncePassThatFindsNoLaunchLeavesTheBallAlone)
{
    Put(0.0f, 120.0f, 0.0f, 5.0f, 6.0f, 7.0f, kBallStateHeld);
    // Far too high for a bounce pass from 3 m away. On failure the time and velocity must keep the
    // values set above, so a caller can try another launch with the ball unchanged.
    const float high[3] = {0.0f, 1500.0f, 300.0f};
    float t = -1.0f;
    EXPECT_EQ(Phy_FindPassTrajectory(ball, &t, 0, nullptr, nullptr, high), 0);
    EXPECT_FLOAT_EQ(t, -1.0f);
    EXPECT_FLOAT_EQ(phys->velocity[0], 5.0f);
    EXPECT_FLOAT_EQ(phys->velocity[2], 7.0f);
    EXPECT_EQ(ball->passReceiver, nullptr);
    // Directly below the ball, so there is no horizontal distance to bounce across.
    const float here[3] = {0.0f, 110.0f, 0.0f};
    EXPECT_EQ(Phy_FindPassTrajectory(ball, &t, 0, nullptr, nullptr, here), 0);
}

TEST_F(BallLaunch, ALobRisesToTheApexOfItsDistanceAndComesDownOnTheTarget)
{
    SimPlayer* receiver = Team(g_AwayTeam)[2];
    Put(0.0f, 150.0f, 0.0f, 0.0f, 0.0f, 0.0f, kBallStatePass);
    const float target[3] = {0.0f, 150.0f, 900.0f};
    Phy_LaunchLobPass(nullptr, receiver, ball, target, 0.0f);
    // The apex grows linearly from 335.28 at 609.6 cm to 426.72 at 2865.12 cm. For 900 cm it is
    // about 347.05, which is 197.05 above the release. That needs a rise speed of about 620 cm/s
    // and gives a flight of about 1.27 s. Doubling the time to the apex is right only because the
    // target is level with the release.
    const float apex = 335.28f + (426.72f - 335.28f) * (900.0f - 609.6f) / (2865.12f - 609.6f);
    const float rise = std::sqrt(2.0f * kG * (apex - 150.0f));
    const float t = 2.0f * rise / kG;
    EXPECT_FLOAT_EQ(ball->expectedArrival, g_SimTime - g_SimFrameDt + t);
    float highest = 0.0f;
    const int steps = int(std::lround(t / kBallStepTime));
    for (int i = 0; i < steps; ++i) {
        Phy_StepBall(ball, 1, 0);
        highest = std::fmax(highest, phys->position[1]);
    }
    EXPECT_NEAR(highest, apex, 0.5f);
    EXPECT_LT(Dist(phys->position, target), 6.0f);
    // With a flight time given, straight at the target in that time.
    Put(0.0f, 150.0f, 0.0f, 0.0f, 0.0f, 0.0f, kBallStatePass);
    Phy_LaunchLobPass(nullptr, receiver, ball, target, 1.5f);
    float at[3];
    Phy_GetBallFlightPosition(phys, at, 1.5f);
    EXPECT_LT(Dist(at, target), 0.1f);
}

TEST_F(BallLaunch, APointPassFliesAtTheMaximumPassSpeedWithOneTurnOfBackspin)
{
    SimPlayer* receiver = Team(g_HomeTeam)[3];
    Put(0.0f, 150.0f, 0.0f, 0.0f, 0.0f, 0.0f, kBallStatePass);
    const float point[3] = {838.2f, 150.0f, 0.0f};
    Phy_LaunchPassToPoint(nullptr, receiver, ball, point, 0.0f);
    // The point is 838.2 cm away, so at 1676.4 cm/s the flight takes 0.5 s. The target is level
    // with the ball, so the upward speed is half of gravity times that time, 243.84.
    EXPECT_NEAR(phys->velocity[0], 1676.4f, 0.01f);
    EXPECT_NEAR(phys->velocity[1], 487.68f * 0.5f, 0.01f);
    // A full turn is 65536 units here and 2 pi radians in the body's own velocity, so both checks
    // describe the same spin. Travel is along +x, which makes backspin positive about z.
    EXPECT_FLOAT_EQ(phys->angularVelocity[2], 65536.0f);
    EXPECT_FLOAT_EQ(phys->angularVelocity[0], 0.0f);
    EXPECT_NEAR(phys->bodyAngularVelocity[2], 6.2831853f, 1e-4f);
    EXPECT_FLOAT_EQ(ball->expectedArrival, g_SimTime - g_SimFrameDt + 0.5f);
    // The estimate uses a much slower speed than the launch: about 2.29 s for a distance the pass
    // above covers in 0.5 s.
    EXPECT_NEAR(Phy_EstimateFlightTime(phys->position, point), 838.2f / 365.76f, 1e-4f);
    EXPECT_FLOAT_EQ(Phy_GetBasePassSpeed(), 700.0f);
    EXPECT_FLOAT_EQ(Phy_GetMaxPassDistance(), 1676.4f);
}

TEST_F(BallLaunch, ShotEntryAnglesComeFromTheTablesByDistanceAndReleaseHeight)
{
    // Distance and release height are in metres, angles in degrees. Inputs at the far ends are
    // included as well: 30 m at a height of 2.0 expects the same 60 degrees as 23 m at 2.9.
    struct Case {
        const PhyShotAngleTable* table;
        float metres, height, angle;
    } cases[] = {
        {&g_PhyShotAngles, 0.5f, 3.2f, 20.0f},        {&g_PhyShotAngles, 23.0f, 2.9f, 60.0f},
        {&g_PhyShotAngles, 23.0f, 3.5f, 55.0f},       {&g_PhyShotAngles, 12.0f, 3.2f, 42.5f},
        {&g_PhyShotAngles, 3.5f, 3.2f, 30.0f},        {&g_PhyShotAngles, 30.0f, 2.0f, 60.0f},
        {&g_PhyShotAngles, 0.0f, 4.0f, 20.0f},        {&g_PhyBankShotAngles, 7.5f, 3.0f, 50.0f},
        {&g_PhyRimFinishAngles, 1.25f, 3.0f, 25.0f},  {&g_PhyRimFinishBankAngles, 3.0f, 3.0f, 35.0f},
        {&g_PhyTipAngles, 4.0f, 1.0f, 20.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Phy_InterpolateShotAngle(c.table, c.metres, c.height), c.angle, 1e-4f) << c.metres;
}

TEST_F(BallLaunch, TheShotArcMeetsItsTargetFromAboveAtItsEntryAngle)
{
    const float from[3] = {1.0f, 2.4f, 6.0f};
    const float to[3] = {0.0f, 3.04165f, 12.7254f};
    for (float angle : {30.0f, 40.0f, 50.0f}) {
        float v[3];
        float t = 0.0f;
        ASSERT_EQ(Phy_SolveShotArc(v, &t, angle, from, to), 1) << angle;
        const float g = 9.7536f;
        // Vertical speed on arrival. It must be negative, since the arc also crosses the target's
        // height on the way up when the target is above the release.
        const float arrive = v[1] - g * t;
        EXPECT_LT(arrive, 0.0f);
        // The entry angle is measured from the vertical: horizontal speed over downward speed. A
        // smaller angle therefore means a steeper drop and a higher arc.
        EXPECT_NEAR(std::atan2(std::hypot(v[0], v[2]), -arrive) * 57.29578f, angle, 0.05f);
        EXPECT_NEAR(from[1] + v[1] * t - 0.5f * g * t * t, to[1], 1e-3f);
        EXPECT_NEAR(from[2] + v[2] * t, to[2], 1e-4f);
    }
}

TEST_F(BallLaunch, AnArcThatWouldRiseTooHighIsFlattenedKeepingItsTime)
{
    const float from[3] = {0.0f, 2.9f, 12.2254f};
    const float to[3] = {0.0f, 3.04165f, 12.7254f};
    float v[3];
    float t = 0.0f;
    Phy_SolveShotArc(v, &t, 5.0f, from, to);
    const float g = 9.7536f;
    const float d = 0.5f;
    // The cap limits the rise to twice the horizontal distance. Here that is 1 m for a shot from
    // 0.5 m, a launch speed of about 4.42 m/s, while 5 degrees from the vertical would ask for
    // about 5.47 m/s and a rise of about 1.54 m.
    EXPECT_NEAR(v[1], std::sqrt(4.0f * d * g), 1e-4f);
    // The time is the unflattened arc's: the launch speed of the entry angle
    // (found here by bisection) and its descent to the target height.
    const double h = to[1] - from[1];
    const double k = std::tan(5.0 * 3.14159265358979 / 180.0);
    // Zero when the launch speed vy gives the wanted entry angle. The descent speed at the target
    // is the square root term, and horizontal distance equals k times that speed times the flight
    // time; multiplying out by gravity gives this form.
    auto excess = [&](double vy) { return vy * (vy + std::sqrt(vy * vy - 2.0 * g * h)) - 2.0 * g * h - g * d / k; };
    // The lowest speed that reaches the target's height. Anything less would put a negative number
    // under the root in excess, and at this speed excess is still below zero, so the answer lies
    // between lo and hi.
    double lo = std::sqrt(2.0 * g * h);
    double hi = 100.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (excess(mid) < 0.0 ? lo : hi) = mid;
    }
    const double t0 = lo / g + std::sqrt(lo * lo / (g * g) - 2.0 * h / g);
    EXPECT_NEAR(t, t0, 1e-3 * t0);
    // Proves that the uncapped arc really rises above the limit, so the checks above exercise the
    // flattened case.
    EXPECT_GT(lo * lo / (2.0 * g), 2.0 * d);
    // Horizontal speed follows from the kept time, so the ball still covers the whole distance in
    // t.
    EXPECT_NEAR(v[2], d / t, 1e-5f);
}

// Shots on the ordinary arc from around the court drop through the rim.
TEST_F(BallLaunch, ShotsOnTheirArcGoIn)
{
    struct Case {
        float x, z, release;
    } cases[] = {{0.0f, 1072.54f, 2.5f}, {-250.0f, 900.0f, 2.6f}, {400.0f, 1000.0f, 2.7f},
                 {0.0f, 600.0f, 2.8f},   {-600.0f, 1150.0f, 2.6f}, {0.0f, -800.0f, 2.6f}};
    for (const Case& c : cases) {
        g_BallEvents.clear();
        Put(c.x, c.release * 100.0f, c.z, 0.0f, 0.0f, 0.0f, kBallStateShot);
        // The sign of z picks the basket, so the case at -800 shoots at the rim on the other end.
        const float side = c.z < 0.0f ? -1.0f : 1.0f;
        const float from[3] = {c.x * 0.01f, c.release, c.z * 0.01f};
        const float rim[3] = {0.0f, 3.04165f, side * 12.7254f};
        const float d = std::hypot(from[0], from[2] - rim[2]);
        float t = 0.0f;
        Phy_LaunchOnArc(phys, &t, Phy_InterpolateShotAngle(&g_PhyShotAngles, d, c.release), from, rim);
        // Ends when the ball leaves the shot state, or after 480 steps. The counts that follow
        // require a clean make: one basket with no touch of rim or board.
        StepUntil([&] { return ball->state != kBallStateShot; }, 120 * 4);
        EXPECT_EQ(Count(kEvMade), 1) << c.x << " " << c.z;
        EXPECT_EQ(Count(kEvRim), 0) << c.x << " " << c.z;
        EXPECT_EQ(Count(kEvBoard), 0) << c.x << " " << c.z;
    }
}

TEST_F(BallLaunch, ABankShotGoesInOffTheBoard)
{
    struct Case {
        float x, z;
    } cases[] = {{-250.0f, 1050.0f}, {200.0f, 1000.0f}, {-150.0f, -1100.0f}};
    for (const Case& c : cases) {
        g_BallEvents.clear();
        Put(c.x, 250.0f, c.z, 0.0f, 0.0f, 0.0f, kBallStateShot);
        const int32_t d = c.z < 0.0f ? -1 : 1;
        const float from[3] = {c.x * 0.01f, 2.5f, c.z * 0.01f};
        const float rim[3] = {0.0f, 3.04165f, float(d) * 12.7254f};
        const float dist = std::hypot(from[0], from[2] - rim[2]);
        float t = 0.0f;
        float board = 0.0f;
        ASSERT_EQ(Phy_LaunchBankShot(&t, &board, phys, from, rim, Phy_InterpolateShotAngle(&g_PhyBankShotAngles, dist, 2.5f),
                                     kPhyBankShotSpin, d),
                  1)
            << c.x;
        // Two times come back: board is when the ball meets the backboard and t is when it reaches
        // the rim, so t must be the later one.
        EXPECT_GT(board, 0.0f);
        EXPECT_GT(t, board);
        // The spin is 1080 degrees per second, about 18.85 radians per second, around a horizontal
        // axis.
        EXPECT_NEAR(std::hypot(phys->bodyAngularVelocity[0], phys->bodyAngularVelocity[2]), 1080.0f * 0.0174533f, 1e-3f);
        const int steps = StepUntil([&] { return ball->state != kBallStateShot; }, 120 * 4);
        EXPECT_EQ(Count(kEvBoard), 1) << c.x;
        EXPECT_EQ(Count(kEvMade), 1) << c.x;
        EXPECT_NEAR(steps * kBallStepTime, t, 0.1f) << c.x;
    }
    // Nothing off the board from under it.
    Put(0.0f, 250.0f, 1280.0f, 0.0f, 0.0f, 0.0f, kBallStateShot);
    // This point is about 7.5 cm past the rim's centre, on the board's side of it.
    const float under[3] = {0.0f, 2.5f, 12.8f};
    const float rim[3] = {0.0f, 3.04165f, 12.7254f};
    float t = 0.0f;
    float board = 0.0f;
    EXPECT_EQ(Phy_LaunchBankShot(&t, &board, phys, under, rim, 45.0f, kPhyBankShotSpin, 1), 0);
}

TEST_F(BallLaunch, ATossRisesToItsHeight)
{
    Put(0.0f, 200.0f, 0.0f, 0.0f, 0.0f, 0.0f, kBallStateToss);
    Phy_TossBallUp(ball, 300.0f);
    // The launch speed is the square root of twice gravity times the height, about 765 cm/s for
    // 300. The height is a rise above the release, so from 200 the ball peaks at 500.
    EXPECT_NEAR(phys->velocity[1], std::sqrt(1950.72f * 300.0f), 1e-3f);
    EXPECT_FLOAT_EQ(phys->velocity[0], 0.0f);
    float highest = 0.0f;
    StepUntil([&] {
        // Recorded before the velocity test, so the sample on which the ball starts to fall is
        // counted too.
        highest = std::fmax(highest, phys->position[1]);
        return phys->velocity[1] < 0.0f;
    });
    EXPECT_NEAR(highest, 500.0f, 0.1f);
}

TEST_F(BallLaunch, TheTimeToAHeightIsOnTheBallsArc)
{
    Put(0.0f, 200.0f, 0.0f, 100.0f, 400.0f, 0.0f, kBallStateLoose);
    float t = -1.0f;
    float at[3];
    // With 1 the falling crossing is returned and with 0 the rising one. From 200 at 400 cm/s
    // upward, the ball passes 250 at about 0.154 s going up and 0.666 s coming down.
    ASSERT_EQ(Phy_GetBallTimeToHeight(ball, 1, &t, at, 250.0f), 1);
    EXPECT_NEAR(200.0f + 400.0f * t - 0.5f * kG * t * t, 250.0f, 1e-3f);
    EXPECT_LT(400.0f - kG * t, 0.0f);
    EXPECT_NEAR(at[0], 100.0f * t, 1e-3f);
    EXPECT_FLOAT_EQ(at[1], 250.0f);
    float up = -1.0f;
    ASSERT_EQ(Phy_GetBallTimeToHeight(ball, 0, &up, at, 250.0f), 1);
    EXPECT_LT(up, t);
    EXPECT_GT(400.0f - kG * up, 0.0f);
    // Below the start on the way up: no time ahead on the rising side.
    EXPECT_EQ(Phy_GetBallTimeToHeight(ball, 0, &up, at, 100.0f), 0);
    // The arc peaks at about 282, so 1000 is never reached.
    EXPECT_EQ(Phy_GetBallTimeToHeight(ball, 1, &t, at, 1000.0f), 0);
    Put(0.0f, 200.0f, 0.0f, 100.0f, 400.0f, 0.0f, kBallStateHeld);
    EXPECT_EQ(Phy_GetBallTimeToHeight(ball, 1, &t, at, 250.0f), 0);
}

TEST_F(BallLaunch, ADunkDropsTheBallThroughTheRim)
{
    SimPlayer* dunker = Team(g_HomeTeam)[4];
    Put(0.0f, 300.0f, 1200.0f, 0.0f, 0.0f, 0.0f, kBallStateShot);
    // A copy of the generator taken before the call predicts its draw. The drop uses one draw,
    // whose low 16 bits are the direction of the horizontal push; comparing j afterwards catches
    // an extra or missing draw, which would shift later random results.
    ZkRandom expected = g_GameRandom;
    const int32_t angle = int32_t(ZkRandom_Next(&expected) & 0xFFFFu);
    // Set to a value the clock will not hold, so the check below shows that the drop stamped the
    // contact time.
    g_BallContactTime = -1.0f;
    Phy_DropBallThroughRim(&dunker->ent, ball, 1);
    EXPECT_EQ(g_GameRandom.j, expected.j);
    EXPECT_FLOAT_EQ(phys->position[1], 304.165f);
    EXPECT_FLOAT_EQ(phys->position[2], kRimZ);
    EXPECT_FLOAT_EQ(phys->bodyPosition[2], kRimZ * 0.01f);
    EXPECT_NEAR(HorizontalSpeed(phys), 152.4f, 0.5f);
    EXPECT_NEAR(phys->velocity[0], ZkMath_Sin(angle) * 152.4f, 1e-3f);
    EXPECT_FLOAT_EQ(phys->velocity[1], -304.8f);
    EXPECT_FLOAT_EQ(g_BallContactTime, g_SimTime);
    StepUntil([&] { return ball->state != kBallStateShot; }, 60);
    EXPECT_EQ(ball->state, kBallStateThroughNet);
}

TEST_F(BallLaunch, ATipCanBeAimedWhenItsFlightTakesLongEnough)
{
    SimPlayer* tipper = Team(g_HomeTeam)[4];
    Place(tipper, 0.0f, 1150.0f);
    // Above the aim point it always has time to fall onto it.
    Put(0.0f, 340.0f, 1250.0f, 0.0f, 0.0f, 0.0f, kBallStateOffRim);
    // The copy takes the same two draws in the same order, and both generator indices are compared
    // after the call.
    ZkRandom expected = g_GameRandom;
    ZkRandom_Next(&expected);
    ZkRandom_NextFloat(&expected);
    EXPECT_EQ(Phy_CanAimTip(&tipper->ent, ball, 1, 0.5f), 1);
    // The scatter takes its two draws.
    EXPECT_EQ(g_GameRandom.j, expected.j);
    EXPECT_EQ(g_GameRandom.k, expected.k);
    // At the aim height a metre off, it flies long enough.
    Put(100.0f, 316.23f, 1272.54f, 0.0f, 0.0f, 0.0f, kBallStateOffRim);
    EXPECT_EQ(Phy_CanAimTip(&tipper->ent, ball, 1, 0.5f), 1);
    // Held or missing, no.
    EXPECT_EQ(Phy_CanAimTip(&tipper->ent, nullptr, 1, 0.5f), 0);
}

} // namespace
