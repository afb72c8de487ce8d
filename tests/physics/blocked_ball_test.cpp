#include <gtest/gtest.h>

#include <cmath>

#include "Game/anim/Anim.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/physics/BlockedBall.h"
#include "Game/sim/Referees.h"
#include "physics/ball_fixture.h"

namespace {

constexpr float kRimZ = 1272.54f;

class BlockedBall : public BallGame {
protected:
    void SetUp() override
    {
        BallGame::SetUp();
        g_OffenseTeam = &g_HomeTeam;
        g_DefenseTeam = &g_AwayTeam;
        blocker = &Team(g_AwayTeam)[0]->ent;
        ASSERT_NE(blocker->joints, nullptr);
        Anim_SetFacing(blocker, 0);
        g_LastBlocker = nullptr;
    }

    // The ball at a point and the hand joint a distance d above it.
    void HandAt(int joint, float x, float y, float z, float d)
    {
        float* m = &blocker->joints[joint].m[12];
        m[0] = x;
        m[1] = y + d;
        m[2] = z;
    }

    SimEntity* blocker = nullptr;
};

TEST_F(BlockedBall, TheHandsDistanceSetsTheSpeedAndTheVerticalKick)
{
    const struct {
        uint32_t bits;
        int joint;
        float d;
        float horizontal;
        float vertical;
    } cases[] = {
        {1u << 19, 19, 20.0f, 609.6f, -304.8f},                 // squarely: swatted down at full speed
        {1u << 19, 19, 25.0f, 609.6f * 0.7008f, 61.6f},         // glancing: up, about 70 %
        {1u << 26, 26, 21.4f, 609.6f * 0.2579f, -298.4f},       // just beyond: a quarter
        {1u << 18, 18, 20.0f, 396.24f, -304.8f},                // forearms are slower
        {1u << 25, 25, 20.0f, 396.24f, -304.8f},
        {1u << 3, 26, 20.0f, 609.6f, -304.8f},                  // any other shape: the right wrist
    };
    for (const auto& c : cases) {
        Put(0.0f, 250.0f, -400.0f, 0.0f, 0.0f, 300.0f, kBallStateLoose);
        HandAt(c.joint, 0.0f, 250.0f, -400.0f, c.d);
        Phy_DeflectBlockedBall(blocker, ball, c.bits);
        EXPECT_NEAR(HorizontalSpeed(phys), c.horizontal, 1.0f) << c.d;
        EXPECT_NEAR(phys->velocity[1], c.vertical, 0.5f) << c.d;
        EXPECT_EQ(g_LastBlocker, blocker);
        EXPECT_EQ(ball->lastHolder, blocker);
        EXPECT_EQ(ball->state, kBallStateLoose);   // a ball that is no shot keeps its state
        EXPECT_NEAR(phys->bodyVelocity[1], phys->velocity[1] * 0.01f, 1e-4f);
    }
}

TEST_F(BlockedBall, AHandOutOfReachDoesNothing)
{
    Put(0.0f, 250.0f, -400.0f, 0.0f, 0.0f, 300.0f, kBallStateLoose);
    HandAt(19, 0.0f, 250.0f, -400.0f, 27.5f);
    Phy_DeflectBlockedBall(blocker, ball, 1u << 19);
    EXPECT_EQ(g_LastBlocker, nullptr);
    EXPECT_FLOAT_EQ(phys->velocity[2], 300.0f);
}

TEST_F(BlockedBall, ADeflectionTowardTheBasketIsTurnedAwayByThirtyDegrees)
{
    auto relative = [&](float x, float z) {
        Put(x, 250.0f, z, 0.0f, 0.0f, 0.0f, kBallStateLoose);
        HandAt(19, x, 250.0f, z, 20.0f);
        Phy_DeflectBlockedBall(blocker, ball, 1u << 19);
        return ZkMath_Signed16(ZkMath_ATan2Angle(phys->velocity[0], phys->velocity[2]) - int32_t(Anim_GetFacing(blocker)));
    };
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        ZkRandom_Seed(&g_GameRandom, seed);
        const int32_t free = relative(0.0f, -400.0f);   // far from the basket: never turned
        EXPECT_GE(std::abs(free), 1818);
        EXPECT_LE(std::abs(free), 5463);
        ZkRandom_Seed(&g_GameRandom, seed);
        const int32_t turned = relative(2.0f, kRimZ - 22.54f);   // right under it, x z > 0
        EXPECT_NEAR(turned, free + 5461, 3) << seed;
    }
}

TEST_F(BlockedBall, AShotTouchedByADefenderIsBlockedOrGoaltended)
{
    g_SimGameState = kGameStateLive;
    // Rising, away from the basket: blocked, a loose ball off the block.
    Put(100.0f, 250.0f, 900.0f, 0.0f, 300.0f, 400.0f, kBallStateShot);
    HandAt(19, 100.0f, 250.0f, 900.0f, 20.0f);
    Phy_DeflectBlockedBall(blocker, ball, 1u << 19);
    EXPECT_EQ(ball->state, kBallStateOffRim);
    EXPECT_EQ(ball->lastHolder, blocker);

    // Falling above the rim: goaltending; the ball keeps its state and holder.
    SimEntity* shooter = &Team(g_HomeTeam)[0]->ent;
    Put(100.0f, 400.0f, 900.0f, 0.0f, -200.0f, 400.0f, kBallStateShot);
    ball->lastHolder = shooter;
    HandAt(19, 100.0f, 400.0f, 900.0f, 20.0f);
    Phy_DeflectBlockedBall(blocker, ball, 1u << 19);
    EXPECT_EQ(ball->state, kBallStateShot);
    EXPECT_EQ(ball->lastHolder, shooter);
    EXPECT_NEAR(phys->velocity[1], -304.8f, 0.5f);

    // Falling inside the cylinder right above the rim: left to the rules.
    g_SimGameState = kGameStateLive;   // the call above stopped play
    Put(0.0f, 320.0f, kRimZ, 0.0f, -200.0f, 0.0f, kBallStateShot);
    ball->lastHolder = shooter;
    HandAt(19, 0.0f, 320.0f, kRimZ, 20.0f);
    Phy_DeflectBlockedBall(blocker, ball, 1u << 19);
    EXPECT_FLOAT_EQ(phys->velocity[1], -200.0f);
    EXPECT_EQ(ball->lastHolder, shooter);

    // A non-player's touch of a shot makes it a loose ball off the block.
    SimEntity* referee = &Referees()[0]->ent;
    ASSERT_NE(referee->joints, nullptr);
    Put(100.0f, 250.0f, 900.0f, 0.0f, 300.0f, 400.0f, kBallStateShot);
    float* m = &referee->joints[26].m[12];
    m[0] = 100.0f;
    m[1] = 270.0f;
    m[2] = 900.0f;
    Phy_DeflectBlockedBall(referee, ball, 0);
    EXPECT_EQ(ball->state, kBallStateOffRim);
    EXPECT_EQ(ball->lastHolder, referee);
}

} // namespace
