#include <gtest/gtest.h>

#include <cmath>

#include "behaviours/court_fixture.h"

namespace {

constexpr uint32_t kPace7 = 1u << 7;
constexpr uint32_t kPace8 = 1u << 8;
constexpr uint32_t kPace9 = 1u << 9;

// The home holder at centre court facing +z, far from either basket.
class Crossover : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        h = home[0];
        Handling(h, 99);
        Stand(h, 0.0f, 0.0f, 0);
        // He starts with the ball in his right hand; in his left, defenders
        // at positive angles stand on the ball's side.
        BallHand(h, false);
        // Everybody else far away, facing the holder's way.
        for (size_t k = 0; k < 5; ++k) {
            Stand(away[k], -700.0f + 50.0f * float(k), 1300.0f, 0);
            if (k > 0)
                Stand(home[k], 700.0f - 50.0f * float(k), -1300.0f, 0);
        }
    }

    // A defender at the distance, the angle (16-bit units, positive toward
    // +x) off the holder's facing, facing him.
    void DefenderAt(SimPlayer* d, float dist, int32_t angle)
    {
        Stand(d, dist * ZkMath_Sin(angle), dist * ZkMath_Cos(angle), angle + 0x8000);
    }

    bool Try(int force = 0)
    {
        Ai(h)->crossoverCooldown = 0.0f;
        ReadyToCrossOver(h);
        Bhv_TryAutoCrossover(h, force);
        return TookAutoCrossover(h);
    }

    void Pace(SimPlayer* p, uint32_t bits) { p->ent.anim->properties = (p->ent.anim->properties & ~0x3C0u) | bits; }

    SimPlayer* h = nullptr;
};

TEST_F(Crossover, TheAngleAllowedNarrowsWithDistance)
{
    struct Case {
        float dist;
        int32_t angle;
        uint32_t pace;
        bool crosses;
    } cases[] = {
        {152.4f, 500, 0, false},              // straight ahead
        {152.4f, 600, 0, true},
        {152.4f, 23600, 0, true},
        {152.4f, 23700, 0, false},
        {300.0f, 16000, 0, true},
        {762.0f, 3600, kPace9, true},          // far off only a fast dribbler looks so far
        {762.0f, 3700, kPace9, false},
        {762.0f, 3600, 0, false},
        {914.4f, 1000, kPace9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dist << " " << c.angle);
        DefenderAt(away[0], c.dist, c.angle);
        Pace(h, c.pace);
        BallHand(h, false);
        EXPECT_EQ(Try(), c.crosses);
    }
}

TEST_F(Crossover, TheDefenderMustStandOnTheBallsSide)
{
    DefenderAt(away[0], 200.0f, 8000);
    BallHand(h, true);
    EXPECT_FALSE(Try());
    DefenderAt(away[0], 200.0f, -8000);
    EXPECT_TRUE(Try(1));
    BallHand(h, false);
    EXPECT_FALSE(Try());
}

TEST_F(Crossover, DefendersOnBothHandsBlockItUnlessOneIsClearlyNearer)
{
    DefenderAt(away[0], 200.0f, 8000);
    DefenderAt(away[1], 300.0f, -8000);
    EXPECT_EQ(Bhv_FindCrossoverDefender(h), nullptr);
    EXPECT_FALSE(Try());
    DefenderAt(away[1], 360.0f, -8000);
    EXPECT_EQ(Bhv_FindCrossoverDefender(h), away[0]);
    EXPECT_TRUE(Try());
    // Two on the same hand: the nearer decides.
    DefenderAt(away[1], 250.0f, 6000);
    EXPECT_EQ(Bhv_FindCrossoverDefender(h), away[0]);
}

TEST_F(Crossover, ARunningDefenderCountsCloserWhenHeComesAtTheHolder)
{
    // 500 cm is beyond the search radius of a holder at rest (457.2); a
    // running defender who faces him counts up to 274.32 cm closer, one who
    // runs his way 182.88 cm farther.
    DefenderAt(away[0], 500.0f, 3000);
    EXPECT_EQ(Bhv_FindCrossoverDefender(h), nullptr);
    Pace(away[0], kPace8);
    EXPECT_EQ(Bhv_FindCrossoverDefender(h), away[0]);
    Anim_SetFacing(&away[0]->ent, 0);
    EXPECT_EQ(Bhv_FindCrossoverDefender(h), nullptr);
    DefenderAt(away[0], 300.0f, 3000);
    Anim_SetFacing(&away[0]->ent, 0);
    EXPECT_EQ(Bhv_FindCrossoverDefender(h), nullptr);
    Pace(away[0], 0);
    EXPECT_EQ(Bhv_FindCrossoverDefender(h), away[0]);
}

TEST_F(Crossover, NearTheBasketAMovingDribblerCrossesOnlyFacingAway)
{
    const int32_t dir = g_OffenseTeam->gameState->Direction;
    const float basketZ = float(dir) * 1272.54f;
    // 300 cm from the basket, facing it; the defender between.
    const int32_t toBasket = dir > 0 ? 0 : 0x8000;
    Stand(h, 0.0f, basketZ - float(dir) * 300.0f, toBasket);
    const float* at = PosOf(h->ent);
    auto defender = [&](int32_t facing) {
        const int32_t a = facing + 6000;
        Stand(away[0], at[0] + 200.0f * ZkMath_Sin(a), at[2] + 200.0f * ZkMath_Cos(a), a + 0x8000);
        Anim_SetFacing(&h->ent, facing);
    };
    defender(toBasket);
    Pace(h, 0);
    EXPECT_TRUE(Try());
    Pace(h, kPace7);
    EXPECT_FALSE(Try());
    defender(toBasket + 0x4000);
    EXPECT_TRUE(Try());
}

TEST_F(Crossover, FastDribblersNeedTheHandles)
{
    struct Case {
        uint32_t pace;
        int8_t rating;
        int can;
    } cases[] = {{0, 10, 1}, {kPace8, 60, 0}, {kPace8, 80, 1}, {kPace9, 80, 0}, {kPace9, 99, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pace << " " << int(c.rating));
        Pace(h, c.pace);
        Handling(h, c.rating);
        EXPECT_EQ(Bhv_CanAutoCrossover(h), c.can);
    }
}

TEST_F(Crossover, OneCrossoverAtMostEverySecondOutsideDeadBalls)
{
    DefenderAt(away[0], 200.0f, 8000);
    ReadyToCrossOver(h);
    Bhv_TryAutoCrossover(h, 0);
    EXPECT_TRUE(TookAutoCrossover(h));
    EXPECT_FLOAT_EQ(Ai(h)->crossoverCooldown, g_SimTime + 1.0f);
    Anim_TimerAdvanceRoot(0.5f);
    ReadyToCrossOver(h);
    Bhv_TryAutoCrossover(h, 0);
    EXPECT_FALSE(TookAutoCrossover(h));
    Anim_TimerAdvanceRoot(0.6f);
    ReadyToCrossOver(h);
    Bhv_TryAutoCrossover(h, 0);
    EXPECT_TRUE(TookAutoCrossover(h));
    // A locked move, another state of the game, or a player without the ball:
    // nothing.
    Mvs_SetLocked(h->ent.move, true);
    EXPECT_FALSE(Try());
    Mvs_SetLocked(h->ent.move, false);
    g_SimGameState = kGameStateInbound;
    EXPECT_FALSE(Try());
    g_SimGameState = kGameStateLive;
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    EXPECT_FALSE(Try());
}

} // namespace
