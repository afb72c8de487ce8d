// The ball's events reaching the simulation core in a game in live play.
#include <gtest/gtest.h>

#include "Game/physics/Ball.h"
#include "Game/physics/BallFlight.h"
#include "Game/physics/BallLaunch.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "sim/sim_fixture.h"

namespace {

// Fixture that starts a game and puts it into live play with the home team on offense. The value d
// holds the home team's court direction, and Shoot multiplies its z coordinates by it, so the same
// shot works at either end.
class BallInGame : public SimGame {
protected:
    void SetUp() override
    {
        SimGame::SetUp();
        g_GameSettings.RuleShotClock = 0;
        g_GameSettings.RuleBackcourt = 0;
        g_GameSettings.Rule10SecHalfCourt = 0;
        g_GameSettings.Rule3SecInKey = 0;
        g_GameSettings.RuleCloselyGuarded = 0;
        g_GameSettings.RuleOutOfBounds = 1;
        Start(kGameTypeExhibition);
        g_SimGameState = kGameStateLive;
        Anim_TimerResume(&g_GameClockNode);
        g_GameClock = 600.0f;
        g_OffenseTeam = &g_HomeTeam;
        g_DefenseTeam = &g_AwayTeam;
        shooter = Team(g_HomeTeam)[0];
        d = float(Phy_GetTeamDirection(&g_HomeTeam));
    }

    // The shooter releases a shot from 4 m out on its arc at the rim.
    void Shoot(float rimOffset)
    {
        // Placement is in centimetres and the arc in metres, so z 872.54 and 8.7254 are the same
        // spot, 4 m short of the rim at 12.7254. The ball is detached before it is placed, and
        // placed at the point the arc starts from. A rimOffset of 0.2 aims 20 cm beyond the rim's
        // centre.
        Place(shooter, 0.0f, d * 872.54f);
        GiveBall(shooter);
        REF_RecordShotAttempt(shooter);
        Sim_DetachBall(g_SimBall, kBallStateShot);
        const float release[3] = {0.0f, 250.0f, d * 872.54f};
        Phy_PlaceBall(g_SimBall->physics, release);
        const float from[3] = {0.0f, 2.5f, d * 8.7254f};
        const float to[3] = {0.0f, 3.04165f, d * (12.7254f + rimOffset)};
        float t = 0.0f;
        Phy_LaunchOnArc(g_SimBall->physics, &t, 35.0f, from, to);
    }

    // Stops as soon as the ball is dead or loose and returns the steps taken. A return equal to
    // frames can mean the ball never settled.
    int StepWhileInFlight(int frames = 240)
    {
        int i = 0;
        for (; i < frames && g_SimBall->state != kBallStateDead && g_SimBall->state != kBallStateLoose; ++i)
            Step();
        return i;
    }

    SimPlayer* shooter = nullptr;
    float d = 1.0f;
};

TEST_F(BallInGame, AShotThatDropsThroughScoresTwo)
{
    const int32_t before = g_HomeTeam.gameState->Score;
    Shoot(0.0f);
    StepWhileInFlight();
    EXPECT_EQ(g_SimBall->state, kBallStateDead);
    EXPECT_EQ(g_HomeTeam.gameState->Score, before + 2);
}

TEST_F(BallInGame, AShotOffTheBackOfTheRimIsLoggedAsARimHit)
{
    // Taken before the shot, so a changed serial shows that something was logged during this
    // flight.
    const uint32_t serial = EvtLog_GetNewestSerial();
    Shoot(0.2f);
    StepWhileInFlight();
    EXPECT_TRUE(g_SimBall->flags & kBallFlagRimTouched);
    EXPECT_GE(g_SimBall->contacts.rimCount, 1);
    EXPECT_NE(EvtLog_GetNewestSerial(), serial);
    const GameEvent* rim = EvtLog_FindFirstOfType(0, kEvtBallHitRim);
    ASSERT_NE(rim, nullptr);
}

TEST_F(BallInGame, ALooseBallsBounceLocksTheBounceRecordUntilSomeoneHasTheBall)
{
    GiveBall(shooter);
    BallAt(0.0f, 300.0f, 150.0f);
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    // Saved because the bounce record must carry the time of release, not the time of the bounce.
    const float release = g_SimBall->releaseTime;
    for (int i = 0; i < 60 && !g_BounceRecordLocked; ++i)
        Step();
    ASSERT_EQ(g_BounceRecordLocked, 1);
    EXPECT_FLOAT_EQ(g_BounceRecordTime, release);
    EVT_BallReceived(&shooter->ent, g_SimBall);
    EXPECT_EQ(g_BounceRecordLocked, 0);
    EXPECT_EQ(g_SimBall->holder, &shooter->ent);
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    // Locked by hand, so the pickup path is tested without waiting for a second bounce.
    g_BounceRecordLocked = 1;
    EVT_PlayerPickupBall(g_SimBall, &shooter->ent);
    EXPECT_EQ(g_BounceRecordLocked, 0);
}

} // namespace
