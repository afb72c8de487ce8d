// The post-up play: whether a post-up goes on, the two post-ups handing over
// to each other as the ball comes and goes, the start's refusal of a picked-up
// dribble, the thresholds kept for the post-up, the double-team pass wait by
// skill level, the lane rule, the back-down side near the baseline and the
// time in the post.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/PostUp.h"
#include "Game/data/GameSettings.h"
#include "Game/data/PlayData.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/Court.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/Tactics.h"
#include "behaviours/court_fixture.h"

namespace {

constexpr float kBasketZ = 1272.54f;

// The home post player on the right block with the ball, the others far up
// the court.
class PostUp : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        savedSettings = g_GameSettings;
        g_GameSettings.Rule3SecInKey = 0;
        g_GameSettings.RuleShotClock = 0;
        g_GameClock = 600.0f;
        dir = g_OffenseTeam->gameState->Direction > 0 ? 1.0f : -1.0f;
        h = home[0];
        for (size_t k = 1; k < 5; ++k) {
            Stand(home[k], -600.0f + 100.0f * float(k), -dir * 600.0f, 0);
            Stand(away[k], 600.0f - 100.0f * float(k), -dir * 900.0f, 0);
        }
        Stand(away[0], 500.0f, -dir * 1000.0f, 0);
        Low(h);
        if (g_AwayTeam.tactics)
            g_AwayTeam.tactics->defense.regionSet = -1;
        for (size_t k = 0; k < 5; ++k) {
            if (!Bhv_Find(Ai(away[k]), &g_BhvDefender))
                Bhv_Push(&away[k]->ent, &g_BhvDefender);
            Bhv_SetDefenderAssignment(&away[k]->ent, &home[k]->ent, 0.5f);
        }
        Ps()->play = nullptr;
    }
    void TearDown() override
    {
        Ps()->play = nullptr;
        g_GameSettings = savedSettings;
        Court::TearDown();
    }

    static PlayState* Ps() { return g_HomeTeam.playState; }

    // On the block, 250 cm out from the basket, his back to it.
    void Low(SimPlayer* p, float x = 150.0f) const
    {
        Stand(p, x, dir * (kBasketZ - 200.0f), dir > 0.0f ? 0x8000 : 0);
    }
    // A defender between him and the basket, guarding him closely.
    void Guard(SimPlayer* d, SimPlayer* man, float dx) const
    {
        const float* at = man->ent.body->position;
        Stand(d, at[0] + dx, at[2] + dir * 70.0f, dir > 0.0f ? 0x8000 : 0);
        Bhv_SetDefenderAssignment(&d->ent, &man->ent, 0.5f);
    }
    void Spot(float* out) const
    {
        const float* at = h->ent.body->position;
        out[0] = at[0];
        out[1] = 0.0f;
        out[2] = at[2];
        out[3] = 90.0f;
    }
    uint32_t Run(const BehaviorDescriptor* desc)
    {
        EXPECT_EQ(Top(h), desc);
        return Top(h) == desc ? RunTop(h) : 0;
    }

    GameSettings savedSettings{};
    SimPlayer* h = nullptr;
    float dir = 1.0f;
};

TEST_F(PostUp, APostUpGoesOnFinishesOrHandsTheScriptOn)
{
    SimPlayer* mate = home[1];
    Low(mate, -150.0f);
    struct Case {
        const char* what;
        SimPlayer* who;
        int32_t count;
        int32_t arrived;
        float deadlineFromNow;
        std::function<void()> setUp;
        int want;
    };
    const auto none = [] {};
    const Case cases[] = {
        {"third pass out", h, 3, 1, 1.0f, none, kPostHandScriptOn},
        {"two passes are allowed", h, 2, 1, 1.0f, none, kPostContinue},
        {"no live play", h, 0, 1, 1.0f, [] { g_SimGameState = kGameStateInbound; }, kPostFinishRole},
        {"a shot in the air", mate, 0, 0, 1.0f, [] { g_SimBall->state = kBallStateShot; }, kPostHandScriptOn},
        {"the holder is catching", mate, 0, 0, 1.0f, [this] { h->ent.anim->properties |= 1u << 13; },
         kPostHandScriptOn},
        {"holder not arrived, far out", h, 0, 0, 1.0f, [this] { Stand(h, 0.0f, dir * (kBasketZ - 800.0f), 0); },
         kPostContinue},
        {"holder arrived, far out", h, 0, 1, 1.0f, [this] { Stand(h, 0.0f, dir * (kBasketZ - 700.0f), 0); },
         kPostFinishRole},
        {"holder arrived on the block", h, 0, 1, -1.0f, none, kPostContinue},
        {"waiting for the ball", mate, 0, 0, 1.0f, none, kPostContinue},
        {"waited too long", mate, 0, 0, -0.01f, none, kPostFinishRole},
    };
    for (const Case& c : cases) {
        g_SimGameState = kGameStateLive;
        const int32_t ballState = g_SimBall->state;
        const uint32_t props = h->ent.anim->properties;
        Low(h);
        c.setUp();
        EXPECT_EQ(Bhv_CheckPostUpContinue(c.who, c.count, c.arrived, g_SimTime + c.deadlineFromNow), c.want)
            << c.what;
        g_SimBall->state = ballState;
        h->ent.anim->properties = props;
    }
}

TEST_F(PostUp, TheStartKeepsHisThresholdsAndRefusesAPickedUpDribble)
{
    float spot[4];
    Spot(spot);
    Hur_SetThreshold(h->heuristics, 6, 0.4f);
    Hur_SetThreshold(h->heuristics, 8, 0.5f);

    h->ent.move->stateFlags |= kStateDribbleDead;
    EXPECT_EQ(Bhv_StartPostUpWithBall(&h->ent, 0, spot), 0);
    EXPECT_FALSE(Bhv_IsPostingUp(Ai(h)));
    h->ent.move->stateFlags &= ~kStateDribbleDead;

    ASSERT_EQ(Bhv_StartPostUpWithBall(&h->ent, 1, spot), 1);
    ASSERT_EQ(Top(h), &g_BhvPostUpWithBallDesc);
    const BhvWord* d = TopData(h);
    EXPECT_EQ(d[kPostPassCount].i, 1);
    EXPECT_FLOAT_EQ(d[kPostSpot].f, spot[0]);
    EXPECT_FLOAT_EQ(d[kPostRadius].f, 90.0f);
    // He attacks the basket itself: the target lies within the offset curve's
    // reach (at most 0.6 cm) of the basket.
    EXPECT_NEAR(d[kPostTarget].f, 0.0f, 0.61f);
    EXPECT_NEAR(d[kPostTarget + 2].f, dir * kBasketZ, 0.61f);
    // Holding the ball, it is attached at once and the dribble goes live.
    EXPECT_FLOAT_EQ(d[kPostBallTime].f, g_SimTime);
    EXPECT_NE(h->ent.move->stateFlags & kStateLiveDribble, 0u);
    EXPECT_FLOAT_EQ(h->heuristics->thresholds[6], -1.0f);
    EXPECT_FLOAT_EQ(h->heuristics->thresholds[8], 0.5f) << "slot 8 comes back once the ball is his";
    EXPECT_TRUE(Bhv_IsPostingUp(Ai(h)));
    EXPECT_FLOAT_EQ(Bhv_GetPostBallTime(&h->ent), 0.0f);

    Bhv_Pop(&h->ent);
    EXPECT_FLOAT_EQ(h->heuristics->thresholds[6], 0.4f);
    EXPECT_FLOAT_EQ(h->heuristics->thresholds[8], 0.5f);
    EXPECT_FLOAT_EQ(Bhv_GetPostBallTime(&h->ent), -1.0f);
}

TEST_F(PostUp, ThePostUpsHandOverAsTheBallComesAndGoesKeepingThePassCount)
{
    float spot[4];
    Spot(spot);
    ASSERT_EQ(Bhv_StartPostUpWithBall(&h->ent, 2, spot), 1);
    const int32_t depth = Depth(h);

    // The ball goes out: the post-up without the ball takes over at once.
    GiveBall(home[1]);
    EXPECT_EQ(Run(&g_BhvPostUpWithBallDesc), kBhvRunAgain);
    ASSERT_EQ(Top(h), &g_BhvPostUpDesc);
    EXPECT_EQ(Depth(h), depth);
    EXPECT_EQ(TopData(h)[kPostPassCount].i, 2);
    EXPECT_FLOAT_EQ(TopData(h)[kPostSpot + 2].f, spot[2]);
    EXPECT_FLOAT_EQ(TopData(h)[kPostBallTime].f, 0.0f);
    EXPECT_LT(Bhv_GetPostBallTime(&h->ent), 0.0f);
    EXPECT_NE(h->ent.move->stateFlags & (1ull << 21), 0u) << "near the basket he calls for the ball";

    // It comes back: the post-up with the ball again.
    GiveBall(h);
    EXPECT_EQ(Run(&g_BhvPostUpDesc), kBhvRunAgain);
    ASSERT_EQ(Top(h), &g_BhvPostUpWithBallDesc);
    EXPECT_EQ(TopData(h)[kPostPassCount].i, 2);
    EXPECT_EQ(h->ent.move->stateFlags & (1ull << 21), 0u);
}

TEST_F(PostUp, AThirdPassOutOfThePostHandsTheScriptOn)
{
    WithPlay();
    SimPlayer* mate = home[1];
    Low(mate, -150.0f);
    float spot[4] = {-150.0f, 0.0f, dir * (kBasketZ - 200.0f), 90.0f};
    Bhv_StartPostUp(&mate->ent, 3, spot);
    ASSERT_EQ(Top(mate), &g_BhvPostUpDesc);
    EXPECT_EQ(RunTop(mate), kBhvPop);
    EXPECT_FALSE(Bhv_IsPostingUp(Ai(mate)));
    EXPECT_EQ(Role(mate), kRoleReady);
}

TEST_F(PostUp, TheDoubleTeamPassWaitsLongerAtLowerSkill)
{
    struct Case {
        int32_t skill;
        float wait;
    };
    const Case cases[] = {{0, 0.8f}, {1, 0.25f}, {2, 0.1f}};
    h->record->ratings[kRatingLowPost] = 60;
    float spot[4];
    Spot(spot);
    for (const Case& c : cases) {
        g_GameSettings.SkillLevel = c.skill;
        Low(h);
        Guard(away[0], h, 40.0f);
        Guard(away[1], h, -40.0f);
        SimPlayer *n = nullptr, *s = nullptr;
        ASSERT_EQ(Tac_FindNearestDefenders(h, &n, &s), 2);
        ASSERT_EQ(Bhv_StartPostUpWithBall(&h->ent, 0, spot), 1);
        EXPECT_EQ(RunTop(h), 0u);
        ASSERT_EQ(Top(h), &g_BhvPostUpWithBallDesc);
        EXPECT_NEAR(TopData(h)[kPostPassTimer].f, g_SimTime + c.wait, 1e-4f) << "skill " << c.skill;

        // One defender steps away: no double team, nothing pending.
        Stand(away[1], 500.0f, -dir * 900.0f, 0);
        Bhv_SetDefenderAssignment(&away[1]->ent, &home[1]->ent, 0.5f);
        RunTop(h);
        EXPECT_EQ(TopData(h)[kPostPassTimer].f, -std::numeric_limits<float>::infinity());
        Bhv_PopToDepth(&h->ent, 0);
    }
}

TEST_F(PostUp, TheLaneRuleMovesHimOutOrEndsHisRole)
{
    WithPlay();
    g_GameSettings.Rule3SecInKey = 1;
    float spot[4];
    // In the lane, his lane clock nearly out.
    Stand(h, 0.0f, dir * (kBasketZ - 300.0f), dir > 0.0f ? 0x8000 : 0);
    Spot(spot);
    Guard(away[0], h, 0.0f);
    AnimTimer& lane = g_RefClocks[h->slot];
    Anim_TimerResume(&lane);
    lane.time = 0.4f;

    ASSERT_EQ(Bhv_StartPostUpWithBall(&h->ent, 0, spot), 1);
    TopData(h)[kPostArrived].i = 0;
    // Not a moment to decide: his turn to think is a frame away.
    while ((g_AiFrameCounter + Ai(h)->staggerSlot + 3) % 4 == 0)
        ++g_AiFrameCounter;
    EXPECT_EQ(RunTop(h), kBhvPop);
    EXPECT_EQ(Role(h), kRoleDone);

    // Without the ball he steps out of the lane.
    Ps()->slots[h->slot].state = kRoleRunning;
    GiveBall(home[1]);
    Bhv_StartPostUp(&h->ent, 0, spot);
    EXPECT_EQ(RunTop(h), kBhvRunAgain);
    EXPECT_EQ(Top(h), &g_BhvLeaveLaneDesc);
    EXPECT_TRUE(Bhv_IsPostingUp(Ai(h)));
    Anim_TimerPause(&lane);
}

TEST_F(PostUp, NearTheBaselineHeBacksDownAwayFromTheNearerSideline)
{
    // Close to the baseline and off to a side the side follows his place;
    // farther out it is drawn.
    Stand(h, 300.0f, dir * (kBasketZ - 100.0f), 0);
    const int right = Bhv_ChoosePostBackDownSide(h);
    Stand(h, -300.0f, dir * (kBasketZ - 100.0f), 0);
    const int left = Bhv_ChoosePostBackDownSide(h);
    EXPECT_NE(left, right);
    for (int k = 0; k < 20; ++k) {
        Stand(h, 300.0f, dir * (kBasketZ - 100.0f), 0);
        EXPECT_EQ(Bhv_ChoosePostBackDownSide(h), right);
        EXPECT_EQ(Bhv_DrawPostReverse(h), 0) << "no reverse pivot into the baseline";
    }
    int seen[3] = {};
    Stand(h, 300.0f, dir * (kBasketZ - 500.0f), 0);
    for (int k = 0; k < 60; ++k)
        ++seen[Bhv_ChoosePostBackDownSide(h)];
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_EQ(seen[1], 0);
}

TEST_F(PostUp, ABackDownPushesAcrossTheBasketLineAndCountsInItsWindow)
{
    Ai(h)->backDownCount = 0;
    ASSERT_EQ(Bhv_StartPostBackDown(&h->ent), 1);
    EXPECT_EQ(Bhv_StartPostBackDown(&h->ent), 0) << "already running";
    EXPECT_TRUE(Bhv_IsInPostMove(&h->ent));
    EXPECT_EQ(Ai(h)->backDownCount, 1);
    const int32_t toBasket = Phy_GetAngleToAttackedBasket(&h->ent);
    const int32_t push = int32_t(TopData(h)[kBackDownPushHeading].u);
    EXPECT_EQ(Bhv_AbsAngleDiff(push, toBasket), 0x4000);
    EXPECT_EQ(Con(h)->desiredHeading, uint32_t(push));

    Bhv_Pop(&h->ent);
    EXPECT_FLOAT_EQ(Ai(h)->lastBackDownEnd, g_SimTime);
    EXPECT_FALSE(Bhv_IsInPostMove(&h->ent));

    // Fifteen seconds on, the ball in the post starts a new window.
    float spot[4];
    Spot(spot);
    Ai(h)->postUpWindowStart = g_SimTime - 15.0f;
    ASSERT_EQ(Bhv_StartPostUpWithBall(&h->ent, 0, spot), 1);
    EXPECT_EQ(Ai(h)->backDownCount, 0);
    EXPECT_FLOAT_EQ(Ai(h)->postUpWindowStart, g_SimTime);
}

} // namespace
