// Pass-and-cut and the screens on the ten-player court: the give-and-go's
// option, the mate coming to the ball, the hand-off of a stuck handler, the
// screen geometry, the hold of a screen, the cut off it, the path off a
// screen, the handler's read of the screen and the basket cut.
#include <cmath>
#include <limits>

#include "Game/behaviours/Behaviours.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/ScreenMoveStandIn.h"
#include "Game/data/PlayData.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/Tactics.h"
#include "behaviours/court_fixture.h"

namespace {

class ScreenBhv : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        g_GameSettings.RuleShotClock = 0;
        g_GameClock = 600.0f;
        float x = -600.0f;
        for (SimPlayer* p : Players()) {
            Place(p, x, -1350.0f * Dir());
            x += 130.0f;
        }
        for (int role = 1; role <= 5; ++role)
            Ps()->slots[role].state = kRoleRunning;
        Ps()->play = nullptr;
        Regions(false);
    }
    void TearDown() override
    {
        Regions(false);
        Ps()->play = nullptr;
        Court::TearDown();
    }

    // A play without scripts runs (the roles can be finished).
    static void WithPlay()
    {
        static PlayDefinition play{};
        Ps()->play = &play;
        Ps()->stepCount = 2;
        Ps()->step = 1;
        Ps()->state = kPlayStateRunning;
    }
    // With a region set every defender guards the attacker nearest him.
    static void Regions(bool on) { g_AwayTeam.tactics->defense.regionSet = on ? 0 : -1; }

    static PlayState* Ps() { return g_HomeTeam.playState; }
    static int32_t State(SimPlayer* p) { return Ps()->slots[p->slot].state; }
    static float Dir() { return float(g_HomeTeam.gameState->Direction); }
    static void Rating(SimPlayer* p, int8_t handle) { Handling(p, handle); }
};

// ---------------------------------------------------------------------------
// Pass-and-cut

TEST_F(ScreenBhv, TheGiveAndGoOptionFollowsDepthAndTheMatesOpenness)
{
    SimPlayer* h = home[0];
    SimPlayer* m = home[1];
    GiveBall(h);
    // Deep in the backcourt with an open mate: dribble toward him.
    Stand(h, 0.0f, -700.0f * Dir(), 0);
    Place(m, 200.0f, -300.0f * Dir());
    EXPECT_EQ(Bhv_ChooseGiveAndGoOption(&h->ent, &m->ent), kGiveAndGoDribbleToMate);
    // In the frontcourt, not shooting: the cut.
    Place(h, 0.0f, 300.0f * Dir());
    EXPECT_EQ(Bhv_ChooseGiveAndGoOption(&h->ent, &m->ent), kGiveAndGoCut);
    // Deep, the mate out of bounds (not open): the pace by the urgency.
    Place(h, 0.0f, -700.0f * Dir());
    Place(m, 900.0f, -300.0f * Dir());
    const float u = Tac_GetTeamUrgency(&g_HomeTeam, nullptr);
    const int32_t want = u > 0.75f ? kGiveAndGoQuick : (u >= 0.4f ? kGiveAndGoSteady : kGiveAndGoSlow);
    EXPECT_EQ(Bhv_ChooseGiveAndGoOption(&h->ent, &m->ent), want);
}

TEST_F(ScreenBhv, OptionFiveDribblesTowardTheMateUntilCloseThenPasses)
{
    SimPlayer* h = home[0];
    SimPlayer* m = home[1];
    GiveBall(h);
    Stand(h, 0.0f, -700.0f * Dir(), 0);
    Place(m, 0.0f, -200.0f * Dir());
    ASSERT_EQ(Bhv_StartGiveAndGo(&h->ent, &m->ent, 1), 1) << "option 5 asks the mate to come";
    ASSERT_EQ(Top(h), &g_BhvGiveAndGoDesc);
    EXPECT_EQ(TopData(h)[2].i, kGiveAndGoDribbleToMate);
    EXPECT_TRUE(Ply_GetSlot(h)->flags & kPlaySlotOwned);
    EXPECT_EQ(RunTop(h), 0u);
    EXPECT_FALSE(Bhv_IsPassing(Ai(h))) << "500 cm away he dribbles on";
    EXPECT_GT(Con(h)->desiredSpeed, 0.0f);
    Place(h, 0.0f, -500.0f * Dir());
    EXPECT_EQ(RunTop(h), 0u);
    EXPECT_TRUE(Bhv_IsPassing(Ai(h))) << "within 365.76 and open: the pass";
    // Its end gives the slot back and continues the script.
    Bhv_Clear(&h->ent);
    EXPECT_FALSE(Ply_GetSlot(h)->flags & kPlaySlotOwned);
    EXPECT_EQ(State(h), kRoleReady);
}

TEST_F(ScreenBhv, TheMateComesToTheBallAtHalfToEightTenthsPaceAndStopsShort)
{
    SimPlayer* h = home[0];
    SimPlayer* m = home[1];
    GiveBall(h);
    Place(h, 0.0f, 0.0f);
    Place(m, 0.0f, 1000.0f);
    Bhv_StartComeToBall(&m->ent, &h->ent);
    ASSERT_TRUE(Bhv_IsComingToBall(&m->ent));
    EXPECT_EQ(RunTop(m), 0u);
    EXPECT_LE(Con(m)->desiredSpeed, 0.8f + 1e-6f);
    EXPECT_GT(Con(m)->desiredSpeed, 0.0f);
    const float* ball = g_SimBall->physics->position;
    Place(m, ball[0], ball[2] + 130.0f);
    EXPECT_EQ(RunTop(m), 0u);
    EXPECT_FLOAT_EQ(Con(m)->desiredSpeed, 0.0f) << "nearer than 137.16 he stands";
    g_SimTime += 3.1f;
    EXPECT_EQ(RunTop(m), kBhvPop) << "after 3 s";
}

TEST_F(ScreenBhv, OnlyAWeakHandlerHandsOffFromAStuckRoute)
{
    SimPlayer* h = home[0];
    SimPlayer* m = home[1];
    GiveBall(h);
    Stand(h, 0.0f, -700.0f * Dir(), 0);
    Place(m, 0.0f, -300.0f * Dir());
    Rating(h, 81);
    EXPECT_EQ(Bhv_StartHandoffPass(&h->ent), 0);
    EXPECT_EQ(Top(h), nullptr);
    Rating(h, 80);
    EXPECT_EQ(Bhv_StartHandoffPass(&h->ent), 1);
    EXPECT_EQ(Top(h), &g_BhvGiveAndGoDesc);
    EXPECT_TRUE(Bhv_IsComingToBall(&m->ent));
    // Without the ball he steps away.
    SimPlayer* o = home[3];
    Place(o, 0.0f, 0.0f);
    EXPECT_EQ(Bhv_StartHandoffPass(&o->ent), 1);
    ASSERT_EQ(Top(o), &g_BhvStepAwayDesc);
    const float* pt = &TopData(o)[0].f;
    EXPECT_NEAR(std::sqrt(pt[0] * pt[0] + pt[2] * pt[2]), 213.36f, 0.01f);
    EXPECT_GT(pt[0], 0.0f) << "45 to 110 degrees";
}

// ---------------------------------------------------------------------------
// Screen geometry

TEST_F(ScreenBhv, AFarDefenderGetsTheScreenHalfwayAlongTheMatesWayAtMost381)
{
    SimPlayer* s = home[3];
    SimPlayer* m = home[1];
    Place(s, 400.0f, 200.0f);
    Place(m, 0.0f, 0.0f);
    Place(away[1], 0.0f, 600.0f);
    float spot[3];
    // No set play: the mate's target is the screener's own position.
    EXPECT_EQ(Bhv_GetScreenSpot(&s->ent, &m->ent, &away[1]->ent, spot), 2);
    EXPECT_FLOAT_EQ(spot[0], 200.0f);
    EXPECT_FLOAT_EQ(spot[2], 100.0f);
    Place(s, 1200.0f * 0.6f, 0.0f);
    Place(m, -600.0f, 0.0f);
    EXPECT_EQ(Bhv_GetScreenSpot(&s->ent, &m->ent, nullptr, spot), 2);
    EXPECT_FLOAT_EQ(spot[0], -600.0f + 381.0f);
    // Beside a near defender, 106.68 across his line to the basket, on the
    // side the mate goes to; pulled inside the sideline.
    Place(s, 740.0f, 0.0f);
    Place(m, 600.0f, 0.0f);
    Place(away[1], 700.0f, 0.0f);
    EXPECT_EQ(Bhv_GetScreenSpot(&s->ent, &m->ent, &away[1]->ent, spot), 1);
    EXPECT_LE(spot[0], 762.0f - 60.96f + 1e-3f);
}

TEST_F(ScreenBhv, TheScreenedDefenderIsTheOneInTheBoxUnlessMuchFarther)
{
    SimPlayer* m = home[1];
    Place(m, 0.0f, 0.0f);
    const float spot[3] = {100.0f, 0.0f, 0.0f};
    Place(away[2], 100.0f, 200.0f * Dir());       // in the box, 200 from the spot
    Place(away[3], 100.0f, -150.0f * Dir());      // behind him, nearest overall
    EXPECT_EQ(Bhv_FindScreenedDefender(100.0f, &m->ent, spot), &away[2]->ent);
    Place(away[3], 100.0f, -120.0f * Dir());      // 1.5 x 120 < 200
    EXPECT_EQ(Bhv_FindScreenedDefender(100.0f, &m->ent, spot), &away[3]->ent);
}

TEST_F(ScreenBhv, TheCutPointIsTwoFeetOutAndThreeFeetAside)
{
    SimPlayer* c = home[1];
    SimPlayer* s = home[3];
    Place(s, 0.0f, 600.0f * Dir());
    Place(c, 100.0f, 400.0f * Dir());
    float p[3];
    const int side = Bhv_GetScreenCutPoint(&c->ent, &s->ent, nullptr, p);
    EXPECT_EQ(std::abs(side), 1);
    const float out = 1272.54f - 600.0f + 60.96f;
    EXPECT_NEAR(std::fabs(p[2] - 1272.54f * Dir()), out, 1e-2f);
    EXPECT_NEAR(std::fabs(p[0]), 91.44f, 1e-2f);
}

// ---------------------------------------------------------------------------
// Setting and holding screens

TEST_F(ScreenBhv, TheScreenIsHeldThreeSecondsFromTheFirstFrameOfItsMove)
{
    SimPlayer* s = home[3];
    SimPlayer* m = home[1];
    Place(s, 0.0f, 0.0f);
    Place(m, 50.0f, 0.0f);
    Place(away[1], 50.0f, 100.0f);
    const float spot[4] = {0.0f, 0.0f, 0.0f, 152.4f};
    Bhv_StartSetScreen(&s->ent, m->slot, spot, 1);
    ASSERT_EQ(Top(s), &g_BhvSetScreenDesc);
    EXPECT_EQ(TopData(s)[17].e, &m->ent);
    EXPECT_TRUE(std::isinf(Ai(s)->screenStartTime));
    EXPECT_TRUE(Ply_GetSlot(s)->flags & kPlaySlotOwned);
    // Standing on the screen point: the screen move starts, the holder
    // takes over with the same data.
    float* point = &TopData(s)[6].f;
    Place(s, point[0], point[2]);
    EXPECT_EQ(RunTop(s), kBhvRunAgain);
    ASSERT_EQ(Top(s), &g_BhvHoldScreenDesc);
    EXPECT_EQ(TopData(s)[17].e, &m->ent);
    // The user's call button holds the start of the hold back.
    Con(s)->inputFlags |= kConInputCall;
    EXPECT_EQ(RunTop(s), 0u);
    EXPECT_FLOAT_EQ(TopData(s)[5].f, 0.0f);
    Con(s)->inputFlags &= ~kConInputCall;
    const float start = g_SimTime;
    EXPECT_EQ(RunTop(s), 0u);
    EXPECT_FLOAT_EQ(TopData(s)[5].f, start + 3.0f);
    g_SimTime = start + 2.9f;
    EXPECT_EQ(RunTop(s), 0u);
    g_SimTime = start + 3.1f;
    EXPECT_EQ(RunTop(s), kBhvPop);
    EXPECT_FALSE(Ply_GetSlot(s)->flags & kPlaySlotOwned) << "the end undoes the mark";
}

TEST_F(ScreenBhv, AScreenerWhoOverranTheSpotScreensWhereHeStands)
{
    SimPlayer* s = home[3];
    Place(s, 0.0f, 0.0f);
    const float spot[4] = {0.0f, 0.0f, 300.0f, 91.44f};
    Bhv_StartSetScreenAtSpot(&s->ent, home[1]->slot, spot);
    ASSERT_EQ(Top(s), &g_BhvSetScreenAtSpotDesc);
    EXPECT_EQ(TopData(s)[16].i, -1) << "a standing screen";
    EXPECT_EQ(RunTop(s), 0u);
    Place(s, 0.0f, 320.0f);
    EXPECT_EQ(RunTop(s), kBhvRunAgain);
    EXPECT_EQ(Top(s), &g_BhvHoldScreenDesc);
}

// ---------------------------------------------------------------------------
// Cutting off screens

TEST_F(ScreenBhv, WithoutAScreenerTheCutStartsOnTheFirstUpdate)
{
    SimPlayer* c = home[1];
    Place(c, 0.0f, 300.0f * Dir());
    const float spot[4] = {100.0f, 0.0f, 500.0f * Dir(), 91.44f};
    Bhv_StartScreenCut(3.0f, &c->ent, 9, spot, 0);
    ASSERT_EQ(Top(c), &g_BhvWaitForScreenDesc);
    EXPECT_EQ(RunTop(c), kBhvRunAgain);
    ASSERT_EQ(Top(c), &g_BhvCutOffScreenDesc);
    EXPECT_EQ(c->ent.move->behaviourIdle, 1) << "the wait's end";
}

TEST_F(ScreenBhv, ACutterBumpedHardReleasesThePlay)
{
    SimPlayer* c = home[1];
    SimPlayer* s = home[3];
    Place(s, 0.0f, 600.0f * Dir());
    Place(c, 300.0f, 300.0f * Dir());
    Bhv_StartCutOffScreen(&c->ent, &s->ent);
    ASSERT_EQ(Top(c), &g_BhvCutOffScreenDesc);
    EXPECT_EQ(RunTop(c), 0u);
    EXPECT_EQ(State(c), kRoleRunning);
    EXPECT_FLOAT_EQ(Con(c)->desiredSpeed, 1.0f);
    c->ent.move->hold.word = 1;
    c->ent.move->hold.value = 0.6f;
    EXPECT_EQ(RunTop(c), 0u);
    EXPECT_EQ(State(c), kRoleReady);
}

TEST_F(ScreenBhv, AWaiterWhoDriftsGivesHisRoleBackButWaits)
{
    SimPlayer* c = home[1];
    SimPlayer* s = home[3];
    Place(s, 0.0f, 600.0f * Dir());
    Place(c, 0.0f, 300.0f * Dir());
    WithPlay();
    Ai(s)->screenStartTime = std::numeric_limits<float>::infinity();
    const float spot[4] = {0.0f, 0.0f, 500.0f * Dir(), 91.44f};
    Bhv_StartScreenCut(3.0f, &c->ent, s->slot, spot, 0);
    EXPECT_EQ(RunTop(c), 0u);
    EXPECT_EQ(Top(c), &g_BhvWaitForScreenDesc);
    Place(c, 200.0f, 300.0f * Dir());
    EXPECT_EQ(RunTop(c), 0u);
    EXPECT_EQ(State(c), kRoleDone) << "finished without being a key role";
    EXPECT_EQ(Top(c), &g_BhvWaitForScreenDesc);
    // A screen started more than a second ago lets him go.
    Ai(s)->screenStartTime = g_SimTime - 1.5f;
    EXPECT_EQ(RunTop(c), kBhvRunAgain);
    EXPECT_EQ(Top(c), &g_BhvCutOffScreenDesc);
}

// ---------------------------------------------------------------------------
// The path off a screen and the basket cut

TEST_F(ScreenBhv, AOnePointPathPausesTwoSecondsAtItsEnd)
{
    SimPlayer* h = home[2];
    Stand(h, 0.0f, 300.0f * Dir(), Dir() > 0 ? 0 : 0x8000);
    BhvPathCursor c{};
    c.point[2] = 320.0f * Dir();
    c.radius = 91.44f;
    c.speed = 1.0f;
    c.pointCount = 1;
    c.sideFactor = c.directionFactor = 1.0f;
    Bhv_StartUseScreen(&h->ent, 9, &c);
    ASSERT_EQ(Top(h), &g_BhvUseScreenDesc);
    const float start = g_SimTime;
    EXPECT_EQ(RunTop(h), 0u);
    EXPECT_FLOAT_EQ(TopData(h)[31].f, start + 2.0f);
    EXPECT_EQ(TopData(h)[30].i, 1);
    g_SimTime = start + 2.1f;
    EXPECT_EQ(RunTop(h), 0u);
    EXPECT_EQ(State(h), kRoleReady) << "the pause is over: the play goes on";
}

TEST_F(ScreenBhv, AScreenerRollingFreeNearTheBasketIsThePassTarget)
{
    SimPlayer* h = home[0];
    SimPlayer* s = home[3];
    GiveBall(h);
    Stand(h, 300.0f, 500.0f * Dir(), 0);
    Stand(s, 0.0f, 800.0f * Dir(), 0);
    Place(away[3], 500.0f, 900.0f * Dir());   // his defender, off to the side
    Regions(true);
    SimEntity* t = nullptr;
    Ai(s)->screenStartTime = g_SimTime;
    EXPECT_EQ(Bhv_ReadScreenDefence(&h->ent, &s->ent, nullptr, &t), 0) << "not yet 0.05 s into the screen";
    g_SimTime += 0.1f;
    EXPECT_EQ(Bhv_ReadScreenDefence(&h->ent, &s->ent, nullptr, &t), 1);
    EXPECT_EQ(t, &s->ent);
    Con(s)->inputFlags |= kConInputTurnInPlace;
    EXPECT_EQ(Bhv_ReadScreenDefence(&h->ent, &s->ent, nullptr, &t), 0) << "still turning";
}

TEST_F(ScreenBhv, TheBasketCutGoesToTheBlockAndStepsAroundADefenderInTheWay)
{
    SimPlayer* c = home[2];
    Stand(c, 0.0f, 500.0f * Dir(), Dir() > 0 ? 0 : 0x8000);
    const float spot[3] = {150.0f, 0.0f, 650.0f * Dir()};
    Regions(true);
    // The defender beside him, off his line: straight to the block.
    Place(away[2], 400.0f, 500.0f * Dir());
    Bhv_StartBasketCut(0.9f, &c->ent, spot);
    ASSERT_EQ(Top(c), &g_BhvCutToBasketDesc);
    EXPECT_FLOAT_EQ(TopData(c)[6].f, 0.0f);
    EXPECT_FLOAT_EQ(TopData(c)[8].f, 1120.14f * Dir());
    EXPECT_FLOAT_EQ(TopData(c)[2].f, 243.84f);
    EXPECT_FLOAT_EQ(TopData(c)[3].f, 0.9f);
    Bhv_Clear(&c->ent);
    // On his line within 15 ft: first around him to the spot.
    Place(away[2], 0.0f, 700.0f * Dir());
    Bhv_StartBasketCut(0.9f, &c->ent, spot);
    ASSERT_EQ(Top(c), &g_BhvStepAroundDefenderDesc);
    EXPECT_EQ(Depth(c), 2);
    EXPECT_FLOAT_EQ(TopData(c)[2].f, 150.0f);
    EXPECT_FLOAT_EQ(TopData(c)[5].f, 91.44f);
}

TEST_F(ScreenBhv, AtTheBlockTheCutterGivesHisRoleBack)
{
    SimPlayer* c = home[2];
    WithPlay();
    Stand(c, 0.0f, 700.0f * Dir(), 0);
    const float spot[3] = {0.0f, 0.0f, 0.0f};
    Bhv_StartBasketCut(1.0f, &c->ent, spot);
    ASSERT_EQ(Top(c), &g_BhvCutToBasketDesc);
    EXPECT_EQ(RunTop(c), 0u);
    EXPECT_EQ(State(c), kRoleRunning);
    // Inside the arrival radius the play goes on while he walks in.
    Place(c, 0.0f, (1120.14f - 200.0f) * Dir());
    EXPECT_EQ(RunTop(c), 0u);
    EXPECT_EQ(State(c), kRoleReady);
    Ps()->slots[c->slot].state = kRoleRunning;
    Place(c, 0.0f, 1120.14f * Dir());
    EXPECT_EQ(RunTop(c), kBhvPop);
    EXPECT_EQ(State(c), kRoleDone) << "the role went back";
}

} // namespace
