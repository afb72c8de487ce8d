// The ball, shot and game-flow events driven by scripted sequences: scores,
// possession, the box score and the log after baskets, misses, rebounds,
// steals, passes, free throws and period ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/Inbound.h"
#include "Game/data/GameSettings.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Collision.h"
#include "sim/records_fixture.h"

namespace {

class BallEvents : public RecordsGame {
protected:
    void SetUp() override
    {
        RecordsGame::SetUp();
        g_GameSettings.OptHalfLength = 10;
        StartLive();
        ASSERT_EQ(g_SimGameState, kGameStateLive);
        ASSERT_EQ(g_OffenseTeam, &g_HomeTeam);
    }

    static int Count(int32_t type)
    {
        int n = 0;
        for (int32_t id = 0; id <= EvtLog_GetCurrentPossessionId(); ++id)
            for (const GameEvent* e = EvtLog_FindFirstOfType(id, type); e; e = EvtLog_FindNextOfType(id, type, e))
                ++n;
        return n;
    }
};

TEST_F(BallEvents, AMadeTwoScoresAndGivesTheBallToTheOtherTeamBehindTheBaseline)
{
    SimPlayer* shooter = home[1];
    Shoot(shooter);
    EXPECT_EQ(g_ReboundPending, 1);
    EXPECT_NE(Msg_GetList(away[0]->ent.messages, 6), nullptr);
    Score(shooter);
    EXPECT_EQ(HomeScore(), 2);
    EXPECT_EQ(AwayScore(), 0);
    EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
    EXPECT_FLOAT_EQ(g_InboundSpotX, -kRefBaselineInboundX);
    EXPECT_FLOAT_EQ(g_InboundSpotZ, 1532.56f * float(Direction(shooter)));
    EXPECT_EQ(Msg_GetList(away[0]->ent.messages, 6), nullptr);
    EXPECT_EQ(Shooting(shooter).TwoPointMade, 1);
    EXPECT_EQ(Shooting(shooter).TwoPointAttempted, 1);
    EXPECT_EQ(Shooting(shooter, 1).TwoPointMade, 1);
    EXPECT_EQ(Rec_GetPoints(&g_HomeTeamGameRecord.Totals.Stats, 0), 2);
    EXPECT_EQ(g_HomeTeamGameRecord.PointsLeaders[0].Get(), shooter->record);
    const GameEvent* made = EvtLog_FindLastOfType(EvtLog_GetCurrentPossessionId() - 1, kEvtMadeShot);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->flags, 2u);
    EXPECT_EQ(made->actor.Get(), shooter->record);
    // The away team inbounds and scores a three.
    GiveBall(away[0]);
    REF_StartLivePlay(away[0]);
    Shoot(away[2], true);
    EXPECT_EQ(g_ThreeSignalled, 1);
    Score(away[2]);
    EXPECT_EQ(AwayScore(), 3);
    EXPECT_EQ(g_ThreeSignalled, 0);
    EXPECT_EQ(g_ShotIsThree, 0);
    EXPECT_EQ(Shooting(away[2]).ThreePointMade, 1);
    EXPECT_EQ(g_OffenseTeam, &g_HomeTeam);
}

TEST_F(BallEvents, AMissRecoveredByTheDefenceIsADefensiveReboundAndAChangeOfPossession)
{
    Shoot(home[0], true);
    Miss();
    EXPECT_EQ(Shooting(home[0]).ThreePointAttempted, 1);
    EXPECT_EQ(Shooting(home[0]).ThreePointMade, 0);
    GiveBall(away[3]);
    EXPECT_EQ(Rebounds(away[3]).DefensiveRebounds, 1);
    EXPECT_EQ(Rebounds(away[3]).OffensiveRebounds, 0);
    EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
    EXPECT_EQ(HomeScore() + AwayScore(), 0);
    EXPECT_EQ(Count(kEvtMissedShot), 1);
    EXPECT_EQ(Count(kEvtDefenseRebound), 1);
    // The possession closed with the shot's entry.
    const uint32_t* e = Sim_HistoryLatest(&g_HomeTeamGameRecord.PossessionHistory);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(*e & kRecEntryMade);
    EXPECT_EQ(g_AwayTeamGameRecord.Totals.Stats.Rebounds[0].DefensiveRebounds, 1);
}

// The floor's out-of-bounds check never says whether a shot put the ball
// there: an air ball nobody touched is the shooter's miss, a ball lost after
// the miss was picked up is still a turnover.
TEST_F(BallEvents, AnAirBallOutOfBoundsIsAMissAndNoTurnover)
{
    g_GameSettings.RuleOutOfBounds = 1;
    Shoot(home[0], true);
    Sim_SetBallState(g_SimBall, kBallStateLoose);
    EVT_BallOutOfBounds(g_SimBall, 0, 0);
    EXPECT_EQ(Shooting(home[0]).ThreePointAttempted, 1);
    EXPECT_EQ(Other(home[0]).Turnovers, 0);
    EXPECT_EQ(g_HomeTeamGameRecord.Totals.Stats.Other[0].Turnovers, 0);
    EXPECT_EQ(g_SimGameState, kGameStateWhistle);
    EXPECT_EQ(g_ReboundPending, 0);

    // A teammate gathers the miss and loses it out of bounds.
    Sim_ShutdownGame(1);
    StartLive();
    Shoot(home[1]);
    Sim_SetBallState(g_SimBall, kBallStateLoose);
    GiveBall(home[2]);
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    EVT_BallOutOfBounds(g_SimBall, 0, 0);
    EXPECT_EQ(Shooting(home[1]).TwoPointAttempted, 1);
    EXPECT_EQ(Other(home[1]).Turnovers, 0);
    EXPECT_EQ(Other(home[2]).Turnovers, 1);
}

// A pass gathered off the floor by a teammate is completed: it is no turnover
// of the passer when the possession later ends on a miss. Picked up by the
// defence it is.
TEST_F(BallEvents, APassGatheredByATeammateIsNoTurnoverWhenThePossessionEnds)
{
    const float target[3] = {100.0f, 0.0f, 600.0f};
    EVT_PassReleased(home[0], home[1], target);
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    EVT_PlayerPickupBall(g_SimBall, &home[1]->ent);
    ASSERT_EQ(g_SimBall->holder, &home[1]->ent);
    Shoot(home[1]);
    Miss();
    GiveBall(away[3]);
    EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
    EXPECT_EQ(Other(home[0]).Turnovers, 0);
    EXPECT_EQ(Shooting(home[1]).TwoPointAttempted, 1);

    EVT_PassReleased(away[3], away[4], target);
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    EVT_PlayerPickupBall(g_SimBall, &home[2]->ent);
    EXPECT_EQ(g_OffenseTeam, &g_HomeTeam);
    EXPECT_EQ(Other(away[3]).Turnovers, 1);
}

TEST_F(BallEvents, AnOffensiveReboundAndPutbackAreSecondChancePoints)
{
    Shoot(home[0]);
    Miss();
    GiveBall(home[4]);
    EXPECT_EQ(Rebounds(home[4]).OffensiveRebounds, 1);
    EXPECT_EQ(g_OffenseTeam, &g_HomeTeam);
    Shoot(home[4]);
    Score(home[4]);
    EXPECT_EQ(HomeScore(), 2);
    EXPECT_EQ(g_HomeTeamGameRecord.SecondChancePoints[0], 2);
    EXPECT_EQ(Shooting(home[0]).TwoPointAttempted, 1);
    EXPECT_EQ(Shooting(home[4]).TwoPointMade, 1);
}

TEST_F(BallEvents, AnOffensiveReboundWithTheShotClockRunningOutGoesStraightBackUp)
{
    // The coach's rebound notice: an offensive rebounder who should shoot
    // (here with 2 s left on the shot clock) acts at once; a defensive one
    // is left to his team.
    g_GameSettings.RuleShotClock = 1;
    struct Case {
        bool offence;
        bool acts;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offence);
        SimPlayer* r = c.offence ? home[4] : away[4];
        Place(r, 0.0f, float(g_HomeTeam.gameState->Direction) * 1150.0f);
        GiveBall(c.offence ? r : home[0]);
        ASSERT_EQ(g_OffenseTeam, &g_HomeTeam);
        Bhv_Clear(&r->ent);
        g_SimGameState = kGameStateLive;
        g_ShotClock = 2.0f;
        EVT_Rebound(r);
        EXPECT_EQ(r->ent.ai->stackDepth > 0, c.acts);
    }
}

TEST_F(BallEvents, ThePeriodEndAndTheHalfTimeClearBothTeamsTimeoutRequests)
{
    for (int half = 0; half < 2; ++half) {
        SCOPED_TRACE(half);
        g_HomeTeam.tactics->timeoutRequested = 1;
        g_AwayTeam.tactics->timeoutRequested = 1;
        if (half)
            EVT_HalfTime();
        else
            EVT_PeriodEnd(1);
        EXPECT_EQ(g_HomeTeam.tactics->timeoutRequested, 0);
        EXPECT_EQ(g_AwayTeam.tactics->timeoutRequested, 0);
    }
}

TEST_F(BallEvents, APassCaughtAndShotAtOnceIsAnAssist)
{
    float target[3] = {0.0f, 0.0f, 300.0f};
    EVT_PassReleased(home[0], home[2], target);
    EXPECT_NE(Msg_GetList(home[3]->ent.messages, 2), nullptr);
    Sim_DetachBall(g_SimBall, kBallStateFree);
    g_SimBall->passReceiver = home[2];
    EVT_BallReceived(&home[2]->ent, g_SimBall);
    EXPECT_EQ(g_SimBall->holder, &home[2]->ent);
    EXPECT_TRUE(home[0]->ent.control->inputFlags & kControlInputBallPassBit);
    Shoot(home[2]);
    Score(home[2]);
    EXPECT_EQ(Other(home[0]).Assists, 1);
    EXPECT_EQ(Count(kEvtAssist), 1);
    EXPECT_EQ(Count(kEvtPass), 1);
}

TEST_F(BallEvents, ACatchByADefenderAfterAFlaggedDeflectionIsASteal)
{
    // A shot is in the air, so the catch would be a rebound but for the flag.
    Shoot(home[0]);
    Rec_SetStealPair(away[1], home[0]);
    g_SimBall->flags |= kBallFlagBit4;
    Sim_SetBallState(g_SimBall, kBallStateLoose);
    g_ReboundPending = 1;
    GiveBall(away[1]);
    EXPECT_EQ(Other(away[1]).Steals, 1);
    EXPECT_EQ(Other(home[0]).Turnovers, 1);
    EXPECT_EQ(Rebounds(away[1]).DefensiveRebounds, 0);
    EXPECT_EQ(Count(kEvtSteal), 1);
    EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
}

TEST_F(BallEvents, ABasketThatDoesNotCountOnlyClearsTheShot)
{
    Shoot(home[0]);
    g_ShotCounts = 0;
    const uint32_t serial = EvtLog_GetNewestSerial();
    Score(home[0]);
    EXPECT_EQ(HomeScore(), 0);
    EXPECT_EQ(Shooting(home[0]).TwoPointMade, 0);
    EXPECT_EQ(EvtLog_GetNewestSerial(), serial);
    EXPECT_EQ(Msg_GetList(away[0]->ent.messages, 6), nullptr);
    EXPECT_EQ(g_OffenseTeam, &g_HomeTeam);
}

TEST_F(BallEvents, AMadeFieldGoalAfterAShootingFoulIsAnAndOne)
{
    Shoot(home[0]);
    g_FreeThrowsLeft = 2;   // the shooting foul on the shot
    Score(home[0]);
    EXPECT_EQ(HomeScore(), 2);
    EXPECT_EQ(g_FreeThrowsLeft, 1);
    EXPECT_EQ(g_FreeThrowOneAndOne, 0);
}

TEST_F(BallEvents, AOneAndOneLeavesTheBonusShotAfterAMadeFirst)
{
    g_SimGameState = kGameStateFreeThrows;
    g_FreeThrowShooter = home[3];
    g_FreeThrowsLeft = 1;
    g_FreeThrowOneAndOne = 1;
    Shoot(home[3], false, true);
    EXPECT_EQ(g_FreeThrowsLeft, 0);
    Score(home[3]);
    EXPECT_EQ(HomeScore(), 1);
    EXPECT_EQ(g_FreeThrowsLeft, 1);
    EXPECT_EQ(g_FreeThrowOneAndOne, 0);
    EXPECT_EQ(g_SimGameState, kGameStateFreeThrows);
    EXPECT_EQ(g_OffenseTeam, &g_HomeTeam);
    // The bonus shot is the last: after it the other team inbounds.
    Shoot(home[3], false, true);
    EXPECT_EQ(g_SimGameState, kGameStateLive);
    Score(home[3]);
    EXPECT_EQ(HomeScore(), 2);
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
    EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
    EXPECT_EQ(Shooting(home[3]).FreeThrowsMade, 2);
    EXPECT_EQ(Shooting(home[3]).FreeThrowsAttempted, 2);
    EXPECT_EQ(Count(kEvtFT1) + Count(kEvtFT2), 2);
}

TEST_F(BallEvents, AMissedLastFreeThrowIsLivePlayWithAReboundToCome)
{
    g_SimGameState = kGameStateFreeThrows;
    g_FreeThrowShooter = home[3];
    g_FreeThrowsLeft = 1;
    Shoot(home[3], false, true);
    Miss();
    EXPECT_EQ(g_SimGameState, kGameStateLive);
    EXPECT_EQ(Shooting(home[3]).FreeThrowsAttempted, 1);
    EXPECT_EQ(Shooting(home[3]).FreeThrowsMade, 0);
    GiveBall(away[0]);
    EXPECT_EQ(Rebounds(away[0]).DefensiveRebounds, 1);
    EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
}

TEST_F(BallEvents, ABasketLateInAPeriodStopsTheClockAtNoLessThanItsMinimum)
{
    g_SimPeriod = 2;
    struct Case {
        float clock;
        bool stops;
        float after;
    } cases[] = {{130.0f, false, 130.0f}, {100.0f, true, 100.0f}, {0.1f, true, 0.4f}};
    for (const Case& c : cases) {
        g_SimGameState = kGameStateLive;
        SimPlayer* shooter = g_OffenseTeam == &g_HomeTeam ? home[0] : away[0];
        GiveBall(shooter);
        Anim_TimerResume(&g_GameClockNode);
        g_GameClock = c.clock;
        Shoot(shooter);
        Score(shooter);
        EXPECT_EQ(bool(g_GameClockNode.flags & kAnimTimerPaused), c.stops) << c.clock;
        EXPECT_FLOAT_EQ(g_GameClock, c.after) << c.clock;
    }
}

TEST_F(BallEvents, ABlockedShotIsAMissAndABlock)
{
    Shoot(home[1]);
    EVT_ShotBlocked(away[1], home[1], g_SimBall, nullptr);
    EXPECT_EQ(Other(away[1]).Blocks, 1);
    EXPECT_EQ(Shooting(home[1]).TwoPointAttempted, 1);
    EXPECT_EQ(g_ReboundPending, 0);
    // The ball then leaves the shot state: still one attempt.
    Miss();
    EXPECT_EQ(Shooting(home[1]).TwoPointAttempted, 1);
}

TEST_F(BallEvents, PeriodEndsCloseThePossessionAndMarkOvertime)
{
    Shoot(home[0]);
    EVT_PeriodEnd(3);
    EXPECT_EQ(g_InOvertime, 1);
    EXPECT_FLOAT_EQ(g_PossessionTally.ShotClock, -1.0f);
    EXPECT_NE(Sim_HistoryLatest(&g_HomeTeamGameRecord.PossessionHistory), nullptr);
    EVT_PeriodEnd(2);
    EXPECT_EQ(g_InOvertime, 0);
    EXPECT_EQ(Count(kEvtQuarterEnd), 2);
}

TEST_F(BallEvents, AGameDrivenByItsEventsKeepsScoreAndBoxScoreInStep)
{
    // Alternating baskets, a miss and a steal; the team totals always equal
    // the score.
    const struct Step {
        bool homeShoots;
        bool three;
        bool made;
    } script[] = {{true, false, true}, {false, true, true}, {true, true, false},
                  {false, false, true}, {true, false, true}, {false, false, false}};
    for (const Step& s : script) {
        std::vector<SimPlayer*>& team = s.homeShoots ? home : away;
        ASSERT_EQ(g_OffenseTeam == &g_HomeTeam, s.homeShoots);
        Shoot(team[2], s.three);
        if (s.made) {
            Score(team[2]);
            // The dead ball and the other team's inbound.
            EVT_BallDead();
            SimPlayer* inbounder = (s.homeShoots ? away : home)[0];
            GiveBall(inbounder);
            REF_StartLivePlay(inbounder);
        } else {
            Miss();
            GiveBall((s.homeShoots ? away : home)[4]);
        }
    }
    EXPECT_EQ(HomeScore(), 4);
    EXPECT_EQ(AwayScore(), 5);
    EXPECT_EQ(Rec_GetPoints(&g_HomeTeamGameRecord.Totals.Stats, 0), HomeScore());
    EXPECT_EQ(Rec_GetPoints(&g_AwayTeamGameRecord.Totals.Stats, 0), AwayScore());
    EXPECT_EQ(Shooting(home[2]).TwoPointAttempted + Shooting(home[2]).ThreePointAttempted, 3);
    EXPECT_EQ(Rebounds(away[4]).DefensiveRebounds, 1);
    EXPECT_EQ(Rebounds(home[4]).DefensiveRebounds, 1);
    // Catches after a basket are no rebounds.
    EXPECT_EQ(g_HomeTeamGameRecord.Totals.Stats.Rebounds[0].OffensiveRebounds, 0);
    EXPECT_EQ(g_AwayTeamGameRecord.Totals.Stats.Rebounds[0].OffensiveRebounds, 0);
    EXPECT_EQ(g_HomeTeamGameRecord.Totals.Stats.Rebounds[0].DefensiveRebounds, 1);
}

TEST_F(BallEvents, AfterKeepBallFreeThrowsTheShootersTeamInboundsFromTheSideline)
{
    g_SimGameState = kGameStateFreeThrows;
    g_FreeThrowShooter = home[3];
    g_FreeThrowsLeft = 1;
    g_FreeThrowKeepBall = 1;
    Shoot(home[3], false, true);
    EXPECT_EQ(g_SimGameState, kGameStateFreeThrows);
    Score(home[3]);
    EXPECT_EQ(HomeScore(), 1);
    EXPECT_EQ(g_SimGameState, kGameStateWhistle);
    EXPECT_TRUE(g_RefPendingCall.Test);
    EXPECT_TRUE(g_GameClockNode.flags & kAnimTimerPaused);
    for (int i = 0; i < 120 && g_SimGameState == kGameStateWhistle; ++i)
        Step();
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
    EXPECT_EQ(g_RefPendingCall.Test, nullptr);
    EXPECT_EQ(g_OffenseTeam, &g_HomeTeam);
    EXPECT_FLOAT_EQ(std::fabs(g_InboundSpotX), kRefInboundSideX);
    EXPECT_FLOAT_EQ(g_InboundSpotZ, kRefFreeThrowLineZ * float(Direction(home[3])));
}

TEST_F(BallEvents, AHotLaneSendsTheNearestDefenderInTheLaneForThePass)
{
    const float dir = float(Direction(home[0]));
    for (SimPlayer* p : away)
        Place(p, 700.0f, 0.0f);
    Place(home[2], 0.0f, 1100.0f * dir);
    Place(away[1], 50.0f, 1050.0f * dir);
    Place(away[2], -100.0f, 1300.0f * dir);
    const float target[3] = {0.0f, 0.0f, 1100.0f * dir};
    struct Case {
        int32_t skill;
        bool sent;
    } cases[] = {{2, true}, {0, false}};
    for (const Case& c : cases) {
        Msg_ClearTypeForAll(7);
        g_GameSettings.SkillLevel = c.skill;
        EVT_PassReleased(home[0], home[2], target);
        EXPECT_EQ(Msg_GetList(away[1]->ent.messages, 7) != nullptr, c.sent) << c.skill;
        EXPECT_EQ(Msg_GetList(away[2]->ent.messages, 7), nullptr) << c.skill;
        EXPECT_EQ(g_PossessionTally.PendingPasser, home[0]);
    }
}

TEST_F(BallEvents, AUserWhoLetsGoOfTheBallGetsTheControlModeOfHisSide)
{
    struct Case {
        int32_t state;
        int32_t freeThrowsLeft;
        bool defence;
        int32_t modeBefore;
        int32_t modeAfter;
    } cases[] = {
        {kGameStateLive, 0, false, kConModeBallHandler, kConModeOffense},
        {kGameStateLive, 0, true, kConModeBallHandler, kConModeDefense},
        {kGameStateFreeThrows, 2, false, kConModeBallHandler, kConModeFreeThrow},
        {kGameStateFreeThrows, 1, false, kConModeBallHandler, kConModeOffense},
        {kGameStateLive, 0, false, 7, 7},
    };
    for (const Case& c : cases) {
        SimPlayer* p = c.defence ? away[1] : home[1];
        GiveBall(p);
        g_OffenseTeam = &g_HomeTeam;
        g_DefenseTeam = &g_AwayTeam;
        g_SimGameState = c.state;
        g_FreeThrowsLeft = c.freeThrowsLeft;
        p->ent.control->port = 0;
        p->ent.control->mode = c.modeBefore;
        Sim_DetachBall(g_SimBall, kBallStateLoose);
        EXPECT_EQ(p->ent.control->mode, c.modeAfter) << c.state << " " << c.defence;
        p->ent.control->port = -1;
    }
    // The computer's players keep their mode.
    GiveBall(home[2]);
    home[2]->ent.control->mode = kConModeBallHandler;
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    EXPECT_EQ(home[2]->ent.control->mode, kConModeBallHandler);
}

// A defender who wins the ball deep in his own end (z x the offence's
// direction beyond 853.44) marks his team's fast break, by a steal or a
// pickup; a defensive recovery marks it anywhere and drops the last pass.
TEST_F(BallEvents, ADefenderWinningTheBallDeepInHisEndMarksTheFastBreak)
{
    enum Event { kSteal, kPickup, kRecovery };
    struct Case {
        Event event;
        bool defender;
        float depth;   // z x the offence's attack direction
        bool marked;
    } cases[] = {
        {kSteal, true, 900.0f, true},     {kSteal, true, 800.0f, false},   {kSteal, false, 900.0f, false},
        {kPickup, true, 900.0f, true},    {kPickup, true, 853.0f, false},  {kPickup, false, 900.0f, false},
        {kRecovery, true, -500.0f, true}, {kRecovery, false, 900.0f, false},
    };
    const float dir = float(Direction(home[0]));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.event << " " << c.defender << " " << c.depth);
        GiveBall(home[0]);
        g_OffenseTeam = &g_HomeTeam;
        g_DefenseTeam = &g_AwayTeam;
        g_HomeTactics.flags = 0;
        g_AwayTactics.flags = 0x100;
        g_LastPassFlag = 1;
        SimPlayer* p = c.defender ? away[2] : home[2];
        Place(p, 100.0f, c.depth * dir);
        switch (c.event) {
        case kSteal: EVT_Steal(p, g_SimBall); break;
        case kPickup:
            Sim_DetachBall(g_SimBall, kBallStateLoose);
            EVT_PlayerPickupBall(g_SimBall, &p->ent);
            EXPECT_EQ(g_SimBall->holder, &p->ent);
            break;
        case kRecovery: EVT_DefensiveRecovery(p); break;
        }
        EXPECT_EQ(g_AwayTactics.flags, c.marked ? 0x100u | kTacFlagFastBreak : 0x100u);
        EXPECT_EQ(g_HomeTactics.flags, 0u);
        EXPECT_EQ(g_LastPassFlag, c.event == kRecovery ? 0 : 1);
    }
}

// A catch keeps the catcher in his hold stance for a third of a second,
// clears his catch word, and starts every player's count of reaches anew.
TEST_F(BallEvents, ACatchSetsTheHoldDeadlineAndClearsTheCatchAndReachWords)
{
    for (SimPlayer* p : Players()) {
        ASSERT_NE(p->ent.collision, nullptr);
        p->ent.collision->reachCount = 3;
        p->ent.move->catchWord = 5;
    }
    Step();
    // The frame step renews every running player's hold deadline.
    for (SimPlayer* p : Players())
        p->ent.move->holdDeadline = -1.0f;
    Sim_DetachBall(g_SimBall, kBallStateFree);
    EVT_BallReceived(&home[2]->ent, g_SimBall);
    ASSERT_EQ(g_SimBall->holder, &home[2]->ent);
    EXPECT_FLOAT_EQ(home[2]->ent.move->holdDeadline, g_SimTime + 0.333f);
    EXPECT_EQ(home[2]->ent.move->catchWord, 0);
    for (SimPlayer* p : Players()) {
        EXPECT_EQ(p->ent.collision->reachCount, 0) << p->slot;
        if (p != home[2]) {
            EXPECT_EQ(p->ent.move->catchWord, 5) << p->slot;
            EXPECT_EQ(p->ent.move->holdDeadline, -1.0f) << p->slot;
        }
    }
}

// The mood swings of a steal and a rebound, seen through the reactions they
// start. Late in a game the team swing is taken as it is with a margin of 3
// to 15 and one step stronger within 2, so the two margins pin its size; a
// side 8 to 10 points up reacts without a random draw, which pins the coach.
std::vector<std::pair<int, int>> s_team, s_coach;
std::vector<std::pair<int32_t, float>> s_faces;

void RecordFace(AiRecord*, int32_t kind, int32_t, int32_t, int32_t, float, float intensity, float, float, float)
{
    s_faces.push_back({kind, intensity});
}
void RecordTeam(int team, int reaction) { s_team.push_back({team, reaction}); }
void RecordCoach(int side, int situation) { s_coach.push_back({side, situation}); }
void IgnoreReset(AiRecord*) {}

class MoodSwings : public BallEvents {
protected:
    void SetUp() override
    {
        BallEvents::SetUp();
        saved = g_EmoReactionSinks;
        g_EmoReactionSinks = {RecordFace, RecordTeam, RecordCoach, IgnoreReset};
    }
    void TearDown() override
    {
        g_EmoReactionSinks = saved;
        BallEvents::TearDown();
    }
    EmoReactionSinks saved = {};
};

TEST_F(MoodSwings, AStealAndAReboundSwingTheTeamsCoachAndPlayerByTheirAmounts)
{
    using Pairs = std::vector<std::pair<int, int>>;
    enum Event { kSteal, kRebound };
    struct Case {
        Event event;
        int32_t awayLead;
        Pairs team;
        Pairs coach;   // checked only without the random draw
    } cases[] = {
        // A steal: +2 for the stealer's side, -2 for the other.
        {kSteal, 9, {{1, 2}, {0, 4}}, {{1, 4}}},
        {kSteal, 1, {{1, 3}, {0, 5}}, {}},
        // A rebound: +1 for his side, and the coach swing +1 twice (the team's
        // and the player's own).
        {kRebound, 9, {{1, 2}}, {{1, 4}, {1, 4}}},
        {kRebound, 1, {{1, 2}}, {}},
    };
    g_SimPeriod = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.event == kSteal ? "steal" : "rebound") << " lead " << c.awayLead);
        g_OffenseTeam = &g_HomeTeam;
        g_DefenseTeam = &g_AwayTeam;
        g_TeamGameStates[0].Score = 10;
        g_TeamGameStates[1].Score = 10 + c.awayLead;
        s_team.clear();
        s_coach.clear();
        s_faces.clear();
        if (c.event == kSteal)
            EVT_Steal(away[1], g_SimBall);
        else
            EVT_Rebound(away[1]);
        EXPECT_EQ(s_team, c.team);
        if (!c.coach.empty()) {
            EXPECT_EQ(s_coach, c.coach);
        }
        // The player's own +1 or +2: a mild face, never the strong one of +3.
        ASSERT_EQ(s_faces.size(), 1u);
        EXPECT_TRUE(s_faces[0] == std::make_pair(2, 0.0f) || s_faces[0] == std::make_pair(4, 1.0f))
            << s_faces[0].first << " " << s_faces[0].second;
    }
}

TEST(ReleaseRating, TheTimingPicksTheText)
{
    struct Case {
        float timing;
        const char* text;
    } cases[] = {
        {1.0f, "Excellent Release"},
        {0.92f, "Excellent Release"},
        {0.7f, "Good Release (slightly early)"},
        {1.3f, "Good Release (slightly late)"},
        {0.5f, "Bad Release"},
        {3.0f, "Bad Release"},
    };
    for (const Case& c : cases) {
        std::string got;
        for (const ZkWChar* w = EVT_GetReleaseRating(c.timing); *w; ++w)
            got += char(*w);
        EXPECT_EQ(got, c.text) << c.timing;
    }
}

TEST(InterceptChance, TheCurveOfTheStealRating)
{
    EXPECT_FLOAT_EQ(EVT_GetInterceptChance(0), 0.01f);
    EXPECT_FLOAT_EQ(EVT_GetInterceptChance(99), 1.3f);
    EXPECT_NEAR(EVT_GetInterceptChance(99 * 3 / 4), 0.77f, 0.06f);
    EXPECT_GT(EVT_GetInterceptChance(80), EVT_GetInterceptChance(60));
}

// At the inbound set-up a user of the defence takes the defender of the
// receiver when the computer guards him.
TEST_F(BallEvents, TheAutoGuardGivesTheUserTheReceiversDefender)
{
    g_OffenseTeam = &g_HomeTeam;
    g_DefenseTeam = &g_AwayTeam;
    const int32_t saved = g_GameSettings.OptDefAutoGuardInbound;
    g_GameSettings.OptDefAutoGuardInbound = 1;
    constexpr int kPort = 3;
    Settings_SetControllerSide(kPort, 2);
    SimPlayer* receiver = home[2];
    SimPlayer* user = away[4];
    g_Inbound.receiver = receiver;
    for (int k = 0; k < 5; ++k)
        g_AwayTeam.tactics->baseMatchups[k] = k + 1;
    SimPlayer* defender = Tac_FindAssignedDefender(receiver);
    ASSERT_NE(defender, nullptr);
    ASSERT_NE(defender, user);
    user->ent.control->port = kPort;
    g_LastFoulKind = 2;

    Sim_SwitchUserToReceiverDefender();
    EXPECT_EQ(g_LastFoulKind, 0);
    EXPECT_EQ(defender->ent.control->port, kPort);
    EXPECT_EQ(user->ent.control->port, -1);

    // He already guards him: nothing moves; with the option off neither.
    Sim_SwitchUserToReceiverDefender();
    EXPECT_EQ(defender->ent.control->port, kPort);
    Con_SwapControl(defender->ent.control, user->ent.control);
    g_GameSettings.OptDefAutoGuardInbound = 0;
    Sim_SwitchUserToReceiverDefender();
    EXPECT_EQ(user->ent.control->port, kPort);
    EXPECT_EQ(defender->ent.control->port, -1);

    // A user of the offence never takes a defender.
    g_GameSettings.OptDefAutoGuardInbound = 1;
    user->ent.control->port = -1;
    home[0]->ent.control->port = kPort;
    Settings_SetControllerSide(kPort, 1);
    Sim_SwitchUserToReceiverDefender();
    EXPECT_EQ(defender->ent.control->port, -1);
    EXPECT_EQ(home[0]->ent.control->port, kPort);

    home[0]->ent.control->port = -1;
    Settings_SetControllerSide(kPort, 0);
    g_Inbound.receiver = nullptr;
    g_GameSettings.OptDefAutoGuardInbound = saved;
}

} // namespace
