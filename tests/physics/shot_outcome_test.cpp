#include <gtest/gtest.h>

#include <cmath>

#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/physics/ShotOutcome.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/SimTimer.h"
#include "physics/ball_fixture.h"

namespace {

constexpr float kRimZ = 1272.54f;

class ShotOutcome : public BallGame {
protected:
    void SetUp() override
    {
        BallGame::SetUp();
        g_GameClock = 600.0f;
        ZkRandom_Seed(&g_GameRandom, 7);
    }

    // The ball released at a point (cm) as a shot.
    void Release(float x, float y, float z)
    {
        Put(x, y, z, 0.0f, 0.0f, 0.0f, kBallStateShot);
        ball->contacts = BallContactRecord{};
        ball->correctionOff = 0;
    }

    // Flies the real ball: 1 made, 0 missed (below the rim and falling after 1 s).
    int Fly()
    {
        for (int i = 0; i < 120 * 10; ++i) {
            Phy_StepBall(ball, 1, 0);
            if (ball->state == kBallStateThroughNet)
                return 1;
            if (i > 120 && phys->position[1] < 261.62f && phys->velocity[1] < 0.0f)
                return 0;
        }
        return -1;
    }

    int Shoot(float chance, float z = kRimZ - 550.0f, float x = 120.0f)
    {
        Release(x, 230.0f, z);
        Phy_LaunchShot(nullptr, ball, 1, 0, chance, chance);
        return Fly();
    }
};

TEST_F(ShotOutcome, TheSpreadFactorFollowsItsCurveClampedAtBothEnds)
{
    const float cases[][2] = {{-5, 0.6f}, {0, 0.6f}, {2, 0.675f}, {12, 0.9f}, {32, 1.35f}, {60, 2.5f}, {90, 2.5f}};
    for (const auto& c : cases)
        EXPECT_NEAR(Phy_GetShotSpread(c[0]), c[1], 1e-5f) << c[0];
}

TEST_F(ShotOutcome, CandidatesAimAlongTheRimProfile)
{
    float o[3];
    // Up the slope to the top of the tube, round its outer quarter, then out level.
    const struct {
        float s, horizontal, height;
    } cases[] = {{0.0f, 0.0f, 0.0f}, {13.354f, 11.7475f, 6.35f}, {26.708f, 23.495f, 12.7f},
                 {46.6572f, 36.195f, 0.0f}, {56.6572f, 46.195f, 0.0f}};
    for (const auto& c : cases) {
        Phy_GetRimProfileOffset(o, c.s, 0x4000);
        EXPECT_NEAR(o[0] * 100.0f, c.horizontal, 0.02f) << c.s;
        EXPECT_NEAR(o[1] * 100.0f, c.height, 0.02f) << c.s;
        EXPECT_NEAR(o[2] * 100.0f, 0.0f, 0.02f) << c.s;
    }
}

TEST_F(ShotOutcome, StylesAreDrawnByDistanceAndLateInAPeriodBothRattleTheRim)
{
    // Every style of the table is reachable; the rim finish never draws the
    // styles it weights 0.001 much.
    int made[kShotStyleCount] = {}, missed[kShotStyleCount] = {};
    for (int i = 0; i < 2000; ++i) {
        int32_t a = -1, b = -1;
        Phy_PickShotStyles(&a, &b, 0, 0, 20.0f);
        ASSERT_GE(a, 0);
        ASSERT_LT(a, kShotStyleCount);
        ASSERT_GE(b, 0);
        ASSERT_LT(b, kShotStyleCount);
        ++made[a];
        ++missed[b];
    }
    // At 20 ft: made weights sum 2.52 (style 0 is 1.0 of it), miss style 2 is 2.5 of 4.41.
    EXPECT_NEAR(made[0] / 2000.0, 1.0 / 2.52, 0.04);
    EXPECT_NEAR(missed[2] / 2000.0, 2.5 / 4.413, 0.04);
    // From 50 ft the miss style is nearly always 3.
    int threes = 0;
    for (int i = 0; i < 200; ++i) {
        int32_t a, b;
        Phy_PickShotStyles(&a, &b, 0, 0, 70.0f);
        threes += b == 3;
    }
    EXPECT_GT(threes, 190);

    g_GameClock = 23.5f;
    for (int i = 0; i < 20; ++i) {
        int32_t a, b;
        Phy_PickShotStyles(&a, &b, 0, 0, 20.0f);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 1);
    }
    // Practice keeps its styles late in a period.
    g_GameSettings.GameType = kGameTypePractice;
    int others = 0;
    for (int i = 0; i < 50; ++i) {
        int32_t a, b;
        Phy_PickShotStyles(&a, &b, 0, 0, 20.0f);
        others += a != 1 || b != 1;
    }
    EXPECT_GT(others, 25);
}

TEST_F(ShotOutcome, EachStyleComparesCandidatesByItsRule)
{
    auto make = [](int rims, int boards, float time, float vyAfter = 1.0f) {
        ShotCandidate c{};
        c.rimCount = rims;
        c.boardCount = boards;
        c.flightTime = time;
        c.rimVelocityAfter[1] = vyAfter;
        c.direction = 1;
        return c;
    };
    const struct {
        int style;
        ShotCandidate a, b;
        int better;
    } cases[] = {
        {1, make(3, 0, 1.0f), make(2, 0, 2.0f), 1},   // most rim
        {1, make(2, 0, 2.0f), make(2, 0, 1.0f), 1},   // tie: the longer flight
        {1, make(2, 0, 1.0f), make(2, 0, 2.0f), 0},
        {3, make(0, 0, 1.2f), make(1, 0, 1.0f), 1},   // cleanest
        {3, make(0, 0, 1.0f), make(0, 0, 1.2f), 1},   // tie: the shorter flight
        {4, make(0, 2, 1.0f), make(0, 1, 1.5f), 1},   // most board
        {5, make(1, 0, 1.5f), make(1, 0, 1.0f), 1},   // one rim, rising after, longer
        {5, make(1, 0, 1.5f, -1.0f), make(2, 0, 1.0f), 0},
        {5, make(1, 0, 1.0f), make(3, 0, 2.0f), 1},   // b is not a one-rim shot
        {6, make(1, 0, 1.0f), make(1, 0, 1.5f), 1},
        {7, make(2, 0, 1.5f), make(2, 0, 1.0f), 1},
        {8, make(2, 0, 1.0f), make(2, 0, 1.5f), 1},
        {9, make(3, 0, 1.5f), make(3, 0, 1.0f), 1},
        {10, make(3, 0, 1.0f, -1.0f), make(3, 0, 1.5f), 1},   // no rise needed
        {10, make(2, 0, 1.0f), make(3, 0, 1.5f), 0},
        {0, make(2, 0, 1.0f), make(1, 0, 1.0f), 1},   // rolling: at least two rim contacts
        {2, make(1, 0, 1.0f, 2.0f), make(1, 0, 1.0f, -1.0f), 1},   // soft bounce: one rim, upward
        {2, make(1, 0, 1.0f, 9.0f), make(1, 0, 1.0f, 2.0f), 0},    // under 3 m preferred
    };
    for (const auto& c : cases)
        EXPECT_EQ(Phy_IsBetterShotCandidate(c.style, &c.a, &c.b, 0), c.better) << "style " << c.style;
}

TEST_F(ShotOutcome, TwentyFourCandidatesAreThrownAndEachIsMadeOrMissed)
{
    for (int k = 0; k < 5; ++k) {
        Release(60.0f * float(k), 230.0f, kRimZ - 400.0f - 100.0f * float(k));
        Phy_SetupShot(ball, phys, 0, 0, 0, 1);
        EXPECT_EQ(g_ShotSetup.active, 1);
        Phy_SearchShotCandidates(kShotCandidateCount);
        Phy_EndShotSetup();
        EXPECT_EQ(g_ShotSetup.active, 0);
        EXPECT_EQ(g_ShotSetup.madeCount + g_ShotSetup.missedCount, kShotCandidateCount) << k;
        EXPECT_GT(g_ShotSetup.madeCount, 0) << k;
        EXPECT_GT(g_ShotSetup.missedCount, 0) << k;
    }
    // The search leaves the real ball alone.
    EXPECT_EQ(ball->state, kBallStateShot);
    EXPECT_FLOAT_EQ(phys->velocity[1], 0.0f);
}

TEST_F(ShotOutcome, AChanceOfOneAlwaysGoesInAndZeroNeverDoes)
{
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(Shoot(1.0f), 1) << i;
        EXPECT_EQ(ball->madeFlag, 1);
        EXPECT_EQ(Shoot(0.0f), 0) << i;
        EXPECT_EQ(ball->madeFlag, 0);
    }
}

TEST_F(ShotOutcome, OverAThousandSeededShotsTheMadeShareMatchesTheChance)
{
    for (float chance : {0.45f}) {
        int made = 0;
        constexpr int kShots = 1000;
        for (int i = 0; i < kShots; ++i)
            made += Shoot(chance) == 1;
        EXPECT_NEAR(float(made) / kShots, chance, 0.03f);
    }
}

TEST_F(ShotOutcome, AllCandidatesInMakesADrawnMiss)
{
    Release(0.0f, 230.0f, kRimZ - 300.0f);
    Phy_SetupShot(ball, phys, 0, 0, 0, 1);
    Phy_SearchShotCandidates(kShotCandidateCount);
    Phy_EndShotSetup();
    ASSERT_GT(g_ShotSetup.madeCount, 0);
    g_ShotSetup.missedCount = 0;
    Phy_DecideAndLaunchShot(ball, nullptr, 0, 0, 0, 1, 0.0f);
    EXPECT_EQ(ball->madeFlag, 1);
    EXPECT_EQ(Fly(), 1);
}

TEST_F(ShotOutcome, WithNoCandidateKeptTheBallIsAimedAtTheFrontRimAndMisses)
{
    // The record of an earlier shot (or zeros) must not steer this one: a
    // zero offset is the rim centre, a sure basket.
    g_ShotSetup = ShotSetup{};
    for (float chance : {1.0f, 0.5f, 0.0f}) {
        Release(0.0f, 230.0f, kRimZ - 450.0f);
        Phy_SetupShot(ball, phys, 0, 0, 0, 1);
        Phy_EndShotSetup();
        ASSERT_EQ(g_ShotSetup.madeCount + g_ShotSetup.missedCount, 0);
        Phy_DecideAndLaunchShot(ball, nullptr, 0, 0, 0, 1, chance);
        EXPECT_EQ(ball->madeFlag, 0);
        EXPECT_EQ(Fly(), 0) << chance;
        EXPECT_EQ(ball->expectedRimContacts, 0);
    }
}

TEST_F(ShotOutcome, AMovedReleasePointIsCorrectedOverNinetyPercentOfTheFlight)
{
    Release(0.0f, 230.0f, kRimZ - 500.0f);
    Phy_SetupShot(ball, phys, 0, 0, 0, 1);
    Phy_SearchShotCandidates(kShotCandidateCount);
    Phy_EndShotSetup();
    // Launched at once: nothing to correct.
    float t = Phy_DecideAndLaunchShot(ball, nullptr, 0, 0, 0, 1, 1.0f);
    EXPECT_FLOAT_EQ(ball->correction.offset[0], 0.0f);
    EXPECT_FLOAT_EQ(ball->correction.offset[2], 0.0f);
    EXPECT_NEAR(ball->correction.timeLeft, 0.9f * t, 1e-5f);
    EXPECT_EQ(ball->flags & kBallFlagRising, kBallFlagRising);
    EXPECT_FLOAT_EQ(g_BallContactTime, g_SimTime);

    // The release point moved 10 cm and 20 cm after the candidates.
    Release(0.0f, 230.0f, kRimZ - 500.0f);
    Phy_SetupShot(ball, phys, 0, 0, 0, 1);
    Phy_SearchShotCandidates(kShotCandidateCount);
    Phy_EndShotSetup();
    const float moved[3] = {10.0f, 0.0f, -20.0f + kRimZ - 500.0f};
    Put(moved[0], 230.0f, moved[2], 0.0f, 0.0f, 0.0f, kBallStateShot);
    t = Phy_DecideAndLaunchShot(ball, nullptr, 0, 0, 0, 1, 1.0f);
    EXPECT_NEAR(ball->correction.offset[0], -0.1f, 1e-5f);
    EXPECT_NEAR(ball->correction.offset[2], 0.2f, 1e-5f);
    EXPECT_NEAR(ball->correction.rate[2], 0.2f / (0.9f * t), 1e-4f);
    EXPECT_NEAR(ball->correction.timeLeft, 0.9f * t, 1e-5f);
    // It still goes in as decided.
    EXPECT_EQ(Fly(), 1);
}

TEST_F(ShotOutcome, AFreeThrowFliesAtTheRimCentrePlusItsLateralOffset)
{
    const float line = kRimZ - 457.2f;
    Release(0.0f, 230.0f, line);
    Phy_LaunchFreeThrow(nullptr, ball, 1, 0.0f, 0.0f);
    EXPECT_EQ(Fly(), 1);
    Release(0.0f, 230.0f, line);
    Phy_LaunchFreeThrow(nullptr, ball, 1, 28.702f, 28.702f);
    EXPECT_EQ(Fly(), 0);
    // Either order of the range; the offset is drawn inside it.
    for (int i = 0; i < 10; ++i) {
        Release(0.0f, 230.0f, line);
        Phy_LaunchFreeThrow(nullptr, ball, 1, 5.0f, -5.0f);
        const float vx = phys->velocity[0];
        EXPECT_LE(std::fabs(vx), 5.0f / 0.5f);
    }
}

TEST_F(ShotOutcome, ATipIsMarkedTipped)
{
    Release(20.0f, 300.0f, kRimZ - 60.0f);
    Phy_LaunchTip(nullptr, ball, 1, 1.0f);
    EXPECT_TRUE(ball->flags & kBallFlagTipped);
    Release(20.0f, 300.0f, kRimZ - 60.0f);
    Phy_LaunchRimFinish(nullptr, ball, 1, 0, 1.0f);
    EXPECT_FALSE(ball->flags & kBallFlagTipped);
    EXPECT_EQ(Fly(), 1);
}

} // namespace
