// The referees: a headless game from the opening tip to the final buzzer,
// the game start, the clocks and the checks of live play.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BallHandlerActions.h"
#include "Game/online/GameOnline.h"
#include "Game/physics/Collision.h"
#include "Game/sim/EndGame.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/teamai/DeadBalls.h"
#include "sim/sim_fixture.h"

namespace {

class Referees : public SimGame {
protected:
    void SetUp() override
    {
        SimGame::SetUp();
        g_GameSettings.OptHalfLength = 1;
        s_stored.clear();
        EvtLog_ClearListeners();
    }

    void TearDown() override
    {
        EvtLog_ClearListeners();
        g_ChallengeEnabled = 0;
        SimGame::TearDown();
    }

    // Steps until the predicate holds; the last step's result.
    SimFrameResult RunUntil(const std::function<bool()>& done, int limit = 5000)
    {
        SimFrameResult result = kSimFramePlaying;
        for (int i = 0; i < limit && !done(); ++i) {
            result = Step();
            Note();
            if (result != kSimFramePlaying)
                return result;
        }
        return result;
    }

    SimFrameResult StepNoted()
    {
        const SimFrameResult result = Step();
        Note();
        return result;
    }

    void Note()
    {
        if (states.empty() || states.back() != g_SimGameState)
            states.push_back(g_SimGameState);
    }

    // The logged types of interest, oldest first.
    static std::vector<int32_t> LoggedFlow()
    {
        std::vector<int32_t> out;
        for (const GameEvent& e : s_stored)
            switch (e.type) {
            case kEvtJumpball:
            case kEvtJumpBallOver:
            case kEvtQuarterStart:
            case kEvtQuarterEnd:
            case kEvtInbound:
            case kEvtChangeOfPossession:
            case kEvtFoul:
                out.push_back(e.type);
                break;
            default:
                break;
            }
        return out;
    }

public:
    static void Listen(int32_t, const GameEvent* e) { s_stored.push_back(*e); }

protected:
    std::vector<int32_t> states;
    static std::vector<GameEvent> s_stored;
};

std::vector<GameEvent> Referees::s_stored;

EventListener s_listener = {Referees::Listen, nullptr};

// A whole game driven by scripted happenings: the tip, the clock running
// out, the second half's inbound, a tied end of regulation, the overtime's
// tip and the final buzzer.
TEST_F(Referees, AGameRunsFromTheOpeningTipToTheFinalBuzzer)
{
    Start(kGameTypeExhibition);
    EvtLog_AddListener(&s_listener);
    Note();
    ASSERT_EQ(g_SimGameState, kGameStateStart);
    SimPlayer* guard = Team(g_HomeTeam)[0];
    SimPlayer* wing = Team(g_HomeTeam)[1];
    SimPlayer* awayGuard = Team(g_AwayTeam)[0];

    StepNoted();
    ASSERT_EQ(g_SimGameState, kGameStateJumpBall);
    EXPECT_TRUE(g_GameClockNode.flags & kAnimTimerPaused);

    // The tip goes to the home guard standing in his frontcourt.
    Place(guard, 0.0f, 300.0f);
    EVT_JumpBall();
    EVT_JumpBallSetup();
    GiveBall(guard);
    EXPECT_EQ(g_SimGameState, kGameStateLive);
    EXPECT_EQ(g_OffenseTeam, &g_HomeTeam);
    EXPECT_EQ(g_TipoffDone, 1);
    EXPECT_FALSE(g_GameClockNode.flags & kAnimTimerPaused);
    EXPECT_FLOAT_EQ(g_ShotClock, 35.0f);
    const float before = g_GameClock;
    StepNoted();
    EXPECT_LT(g_GameClock, before);
    EXPECT_EQ(g_BallInBackcourtPhase, 0);

    // The first half runs out: the pause after the buzzer, then halftime.
    g_GameClock = 0.5f;
    ASSERT_EQ(RunUntil([] { return false; }), kSimFramePeriodEnded);
    EXPECT_EQ(g_SimPeriod, 2);
    EXPECT_EQ(g_SimBall->holder, nullptr);
    ASSERT_NE(g_RefPendingCall.Test, nullptr);

    // The period break: the teams change baskets and the home team inbounds
    // at the half-court line.
    StepNoted();
    EXPECT_EQ(g_RefPendingCall.Test, nullptr);
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
    EXPECT_EQ(g_TeamGameStates[0].Direction, -1);
    EXPECT_EQ(g_TeamGameStates[1].Direction, 1);
    EXPECT_EQ(g_OffenseTeam, &g_HomeTeam);
    EXPECT_EQ(g_PossessionArrow, &g_AwayTeam);
    EXPECT_FLOAT_EQ(g_InboundSpotX, -862.0f);
    EXPECT_FLOAT_EQ(g_InboundSpotZ, 1.0f);
    EXPECT_FLOAT_EQ(g_SimBall->physics->position[0], -862.0f);
    EXPECT_FLOAT_EQ(g_SimBall->physics->position[1], 12.065f);
    EXPECT_FLOAT_EQ(g_GameClock, 60.0f);
    EXPECT_EQ(g_RefStoppagePending, 1);
    EXPECT_EQ(g_InboundPhase, kInboundToSpot);
    // The coach sets the inbound up, and the inbounder is on his way again.
    StepNoted();
    EXPECT_EQ(g_TacInboundReady, 1);
    EXPECT_EQ(g_InboundPhase, kInboundToSpot);

    // The inbound: the ball at the spot, the pass, the catch.
    Place(wing, 0.0f, -300.0f);
    GiveBall(guard);
    REF_SetInbounderReady();
    EXPECT_EQ(g_InboundPhase, kInboundAtSpot);
    StepNoted();
    EXPECT_FALSE(g_RefClocks[kRefFiveSecondClock].flags & kAnimTimerPaused);
    // The pass move throws it in; the referees follow in the same frame,
    // before the coach could set the inbound up again.
    REF_SetInboundPassThrown(wing);
    REF_UpdateReferees();
    Note();
    EXPECT_EQ(g_SimGameState, kGameStateLive);
    EXPECT_EQ(g_InboundPhase, kInboundNone);
    EXPECT_TRUE(g_GameClockNode.flags & kAnimTimerPaused);
    GiveBall(wing);
    EXPECT_FALSE(g_GameClockNode.flags & kAnimTimerPaused);

    // Regulation ends tied: overtime, with a timeout more for each team.
    g_GameClock = 0.5f;
    ASSERT_EQ(RunUntil([] { return false; }), kSimFramePeriodEnded);
    EXPECT_EQ(g_SimPeriod, 3);
    EXPECT_EQ(g_TeamGameStates[0].TimeoutsLeft, 7);
    EXPECT_EQ(g_TeamGameStates[1].TimeoutsLeft, 7);
    EXPECT_EQ(g_InOvertime, 1);
    StepNoted();
    EXPECT_EQ(g_SimGameState, kGameStateJumpBall);
    EXPECT_FLOAT_EQ(g_GameClock, 60.0f);

    // The overtime's tip goes to the away team; the home team scores and the
    // buzzer ends the game.
    Place(awayGuard, 0.0f, -300.0f);
    EVT_JumpBallSetup();
    GiveBall(awayGuard);
    EXPECT_EQ(g_SimGameState, kGameStateLive);
    EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
    g_TeamGameStates[0].Score = 2;
    g_GameClock = 0.5f;
    ASSERT_EQ(RunUntil([] { return false; }), kSimFrameGameEnded);
    EXPECT_EQ(g_SimPeriod, 4);
    EXPECT_EQ(g_EndGameSeqState, kEndGameRunning);
    EXPECT_EQ(EndGame_GetWinner(), &g_HomeTeam);

    const std::vector<int32_t> expectedStates = {
        kGameStateStart,     kGameStateJumpBall, kGameStateLive,     kGameStatePeriodEnd,
        kGameStateInbound,   kGameStateLive,     kGameStatePeriodEnd, kGameStateJumpBall,
        kGameStateLive,      kGameStatePeriodEnd,
    };
    EXPECT_EQ(states, expectedStates);

    const std::vector<int32_t> expectedLog = {
        kEvtJumpball,
        kEvtChangeOfPossession, kEvtJumpBallOver,     // the opening tip
        kEvtQuarterStart, kEvtChangeOfPossession,     // period 1
        kEvtQuarterEnd,                               // halftime
        kEvtQuarterStart, kEvtChangeOfPossession,     // period 2
        kEvtInbound,
        kEvtQuarterEnd,                               // end of regulation
        kEvtQuarterStart, kEvtChangeOfPossession,     // overtime
        kEvtChangeOfPossession, kEvtJumpBallOver,     // the overtime's tip
    };
    EXPECT_EQ(LoggedFlow(), expectedLog);
    // Every stored event reached the listener, in order, with rising times.
    EXPECT_EQ(s_stored.size(), size_t(EvtLog_GetNewestSerial() - 1));
    for (size_t i = 1; i < s_stored.size(); ++i)
        EXPECT_GT(s_stored[i].time, s_stored[i - 1].time);
    for (const GameEvent& e : s_stored) {
        if (e.type == kEvtQuarterEnd) {
            EXPECT_TRUE(e.flags == 1 || e.flags == 3) << e.flags;
        }
    }
}

TEST_F(Referees, TheIntroductionsRunBeforeTheJumpBall)
{
    g_GameSettings.OptPlayerIntros = 1;
    Start(kGameTypeExhibition);
    ASSERT_EQ(g_PregameSeqActive, 1);
    Step();
    EXPECT_EQ(g_SimGameState, kGameStateIntroductions);
    Step();
    ASSERT_EQ(g_PregameSeqPhase, kPregamePhaseIntroductions);
    // The user skips the introductions, then the walk-out.
    SetHeld(0, kPadCross);
    Step();
    ClearHeld();
    EXPECT_EQ(g_SimGameState, kGameStateIntroductions);
    Step();
    SetHeld(0, kPadCross);
    RunUntil([] { return g_SimGameState != kGameStateIntroductions; }, 50);
    ClearHeld();
    EXPECT_EQ(g_SimGameState, kGameStateJumpBall);
    EXPECT_EQ(g_PregameSeqActive, 0);
}

TEST_F(Referees, TheGameStartResetsTheTeamsAndTheClocks)
{
    struct Case {
        const char* what;
        int type;
        int practiceKind;
        int32_t timeouts;
        int32_t awayDirection;
        float period;
        int32_t firstPeriod;
        int32_t three, two;
        float shotClock;
    } cases[] = {
        {"exhibition", kGameTypeExhibition, 0, 6, -1, 60.0f, 1, 3, 2, 35.0f},
        {"street", kGameTypeRidOva, 0, 3, -1, 360000.0f, 2, 2, 1, 40.0f},
        {"free-throw practice", kGameTypePractice, kPracticeFreeThrow, 6, 1, 60.0f, 1, 3, 2, 35.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_GameSettings.PlayersPerSide = c.type == kGameTypeRidOva ? 3 : 5;
        Start(c.type, c.practiceKind);
        for (const TeamGameState& s : g_TeamGameStates) {
            EXPECT_EQ(s.Word1, 0);
            EXPECT_EQ(s.Word2, 4);
            EXPECT_EQ(s.Word3, 0);
            EXPECT_EQ(s.Score, 0);
            EXPECT_EQ(s.TimeoutsLeft, c.timeouts);
            EXPECT_EQ(s.Word6, 0);
        }
        EXPECT_EQ(g_TeamGameStates[0].Direction, 1);
        EXPECT_EQ(g_TeamGameStates[1].Direction, c.awayDirection);
        EXPECT_EQ(g_HomeTeam.gameState, &g_TeamGameStates[0]);
        EXPECT_EQ(g_AwayTeam.gameState, &g_TeamGameStates[1]);
        EXPECT_FLOAT_EQ(g_PeriodLength, c.period);
        EXPECT_EQ(g_SimPeriod, c.firstPeriod);
        EXPECT_EQ(REF_GetThreePointShotValue(), c.three);
        EXPECT_EQ(REF_GetTwoPointShotValue(), c.two);
        EXPECT_EQ(REF_GetFreeThrowValue(), 1);
        EXPECT_FLOAT_EQ(g_ShotClock, c.shotClock);
        EXPECT_FLOAT_EQ(g_PeriodEndDeadline, -1.0f);
        EXPECT_EQ(g_OffenseTeam, &g_HomeTeam);
        EXPECT_EQ(g_DefenseTeam, &g_AwayTeam);
        EXPECT_EQ(g_RefClocks[0].parent, &g_SimTimerRoot);
        EXPECT_EQ(g_RefClocks[3].parent, &g_GameClockNode);
        EXPECT_EQ(g_CatchDelayClock.parent, &g_SimTimerRoot);
        EXPECT_EQ(g_TenSecondClock.parent, &g_GameClockNode);
        // Each on-court player has his own contact record.
        std::vector<const void*> records;
        for (SimPlayer* p : Players()) {
            ASSERT_NE(p->rules, nullptr);
            for (const void* r : records)
                EXPECT_NE(r, p->rules);
            records.push_back(p->rules);
        }
        Sim_ShutdownGame(1);
        EXPECT_FALSE(g_TenSecondClock.flags & kAnimTimerValid);
    }
}

TEST_F(Referees, PracticeWithoutRulesGoesStraightToLivePlay)
{
    Start(kGameTypePractice, kPracticeStandard);
    EXPECT_EQ(Step(), kSimFramePlaying);
    EXPECT_EQ(g_SimGameState, kGameStateLive);
    // A practice without rules stays in live play: a touch of the ball starts
    // its clock, but nothing ends the period.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Step(), kSimFramePlaying);
        EXPECT_EQ(g_SimGameState, kGameStateLive);
    }
    Sim_ShutdownGame(1);
    Start(kGameTypePractice, kPracticeScrimmage);
    EXPECT_EQ(g_SimGameState, kGameStateLive);
    EXPECT_EQ(g_GameClock, std::numeric_limits<float>::infinity());
    EXPECT_FALSE(g_GameClockNode.flags & kAnimTimerPaused);
    EXPECT_EQ(Step(), kSimFramePlaying);
}

TEST_F(Referees, OvertimeLastsHalfAHalfBetweenOneAndFiveMinutes)
{
    const int halves[][2] = {{1, 1}, {3, 2}, {10, 5}, {20, 5}, {0, 1}};
    for (const auto& h : halves) {
        SCOPED_TRACE(h[0]);
        g_GameSettings.OptHalfLength = h[0];
        Start(kGameTypeExhibition);
        g_SimPeriod = 3;
        REF_RestartAfterPeriod();
        EXPECT_FLOAT_EQ(g_GameClock, float(h[1]) * 60.0f);
        EXPECT_EQ(g_SimGameState, kGameStateJumpBall);
        Sim_ShutdownGame(1);
    }
}

TEST_F(Referees, TheShotClockOutlastsThePeriodInItsLastSeconds)
{
    Start(kGameTypeExhibition);
    struct Case {
        float gameClock;
        float shotClock;
    } cases[] = {{60.0f, 35.0f}, {35.5f, 35.0f}, {35.0f, 42.0f}, {10.0f, 42.0f}};
    for (const Case& c : cases) {
        g_GameClock = c.gameClock;
        g_ShotClock = 1.0f;
        REF_ResetShotClock();
        EXPECT_FLOAT_EQ(g_ShotClock, c.shotClock) << c.gameClock;
        EXPECT_EQ(EvtLog_GetNewestEvent()->type, kEvtShotclockReset);
        EXPECT_EQ(EvtLog_GetNewestEvent()->flags, uint32_t(c.shotClock));
    }
    // No change, no event.
    const uint32_t serial = EvtLog_GetNewestSerial();
    REF_ResetShotClock();
    EXPECT_EQ(EvtLog_GetNewestSerial(), serial);
}

class RefereesLive : public Referees {
protected:
    // Live play with the home guard holding the ball in his frontcourt and
    // everybody else far from him.
    void StartLive()
    {
        Start(kGameTypeExhibition);
        Step();
        guard = Team(g_HomeTeam)[0];
        Place(guard, 0.0f, 300.0f);
        // Nothing carries the ball yet: keep it with its holder.
        g_SimBall->physics->position[0] = 0.0f;
        g_SimBall->physics->position[2] = 300.0f;
        EVT_JumpBallSetup();
        GiveBall(guard);
        ASSERT_EQ(g_SimGameState, kGameStateLive);
        Step();
    }
    SimPlayer* guard = nullptr;
};

TEST_F(RefereesLive, AShotInTheAirAtTheBuzzerHoldsThePauseUntilTheBallIsDead)
{
    StartLive();
    Sim_DetachBall(g_SimBall, kBallStateShot);
    // A shot high enough to stay in the air for the whole wait.
    Phy_TossBallUp(g_SimBall, 30000.0f);
    g_GameClock = 0.01f;
    Step();
    EXPECT_EQ(g_SimGameState, kGameStatePeriodEnd);
    EXPECT_EQ(g_PeriodEndBallLoose, 1);
    for (int i = 0; i < 400; ++i)
        EXPECT_EQ(Step(), kSimFramePlaying);
    EXPECT_FLOAT_EQ(g_PeriodEndDeadline, -1.0f);
    EXPECT_EQ(REF_IsShotOrPeriodEndPending(), 1);
    Sim_SetBallState(g_SimBall, kBallStateLoose);
    Step();
    EXPECT_EQ(g_PeriodEndBallLoose, 0);
    EXPECT_GT(g_PeriodEndDeadline, g_SimTime);
    EXPECT_EQ(RunUntil([] { return false; }), kSimFramePeriodEnded);
}

TEST_F(RefereesLive, AScoreChallengeGameTiedAfterOneOvertimeEndsTied)
{
    g_ChallengeEnabled = 1;
    StartLive();
    g_SimPeriod = 3;
    g_GameClock = 0.01f;
    EXPECT_EQ(RunUntil([] { return false; }), kSimFrameGameEnded);
    EXPECT_EQ(g_SimPeriod, 4);
    EXPECT_EQ(g_TeamGameStates[0].Score, g_TeamGameStates[1].Score);
}

TEST_F(Referees, AStreetGameEndsWhenATeamReachesTheGamePointByTheMargin)
{
    g_GameSettings.PlayersPerSide = 3;
    g_GameSettings.OptStreetGamePoint = 11;
    g_GameSettings.OptStreetWinBy = 2;
    Start(kGameTypeRidOva);
    ASSERT_EQ(g_SimPeriod, 2);
    g_TeamGameStates[0].Score = 11;
    g_TeamGameStates[1].Score = 10;
    EXPECT_EQ(REF_IsGameDecided(), 0);
    EXPECT_EQ(Step(), kSimFramePlaying);
    EXPECT_GT(g_GameClock, 0.0f);
    g_TeamGameStates[0].Score = 12;
    EXPECT_EQ(REF_IsGameDecided(), 1);
    Step();
    EXPECT_EQ(g_GameClock, 0.0f);
    EXPECT_EQ(g_SimGameState, kGameStatePeriodEnd);
    EXPECT_EQ(RunUntil([] { return false; }), kSimFrameGameEnded);
}

TEST_F(Referees, TheGameIsDecidedByTheScoreFromTheSecondHalfOn)
{
    Start(kGameTypeExhibition);
    struct Case {
        int32_t period, home, away, decided;
    } cases[] = {{1, 10, 2, 0}, {2, 10, 2, 1}, {2, 4, 4, 0}, {3, 4, 5, 1}};
    for (const Case& c : cases) {
        g_SimPeriod = c.period;
        g_TeamGameStates[0].Score = c.home;
        g_TeamGameStates[1].Score = c.away;
        EXPECT_EQ(REF_IsGameDecided(), c.decided) << c.period << " " << c.home << "-" << c.away;
    }
}

TEST_F(RefereesLive, ADefenderWhoCatchesTheBallGainsPossession)
{
    StartLive();
    SimPlayer* thief = Team(g_AwayTeam)[0];
    // Both feet in the away team's frontcourt (it attacks -z).
    Place(thief, 100.0f, -200.0f);
    GiveBall(thief);
    EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
    EXPECT_EQ(g_DefenseTeam, &g_HomeTeam);
    EXPECT_EQ(g_BallInBackcourtPhase, 0);
    EXPECT_FALSE(g_CatchDelayClock.flags & kAnimTimerPaused);
    const GameEvent* change = EvtLog_FindLastOfType(EvtLog_GetCurrentPossessionId() - 1, kEvtChangeOfPossession);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->flags, 1u);
    // A catch in his backcourt keeps the ten-second count going.
    SimPlayer* homeWing = Team(g_HomeTeam)[1];
    Place(homeWing, 0.0f, -200.0f);
    GiveBall(homeWing);
    EXPECT_EQ(g_OffenseTeam, &g_HomeTeam);
    EXPECT_EQ(g_BallInBackcourtPhase, 1);
}

TEST_F(RefereesLive, TheShotClockRunningOutGivesTheBallAway)
{
    StartLive();
    // Held in both hands just left of the middle (on the holder's axis even in
    // the untextured T pose).
    g_SimBall->holder->move->stateFlags |= kStateBallLeft | kStateBallRight;
    BallAt(-20.0f, g_SimBall->physics->position[2]);
    g_GameSettings.RuleShotClock = 1;
    g_ShotClock = 0.001f;
    Step();
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
    EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
    EXPECT_EQ(g_ShotClockBuzzed, 1);
    EXPECT_FLOAT_EQ(g_InboundSpotX, -862.0f);   // the ball left of x 0
    EXPECT_FLOAT_EQ(g_InboundSpotZ, g_SimBall->physics->position[2]);
    EXPECT_EQ(g_RefStoppagePending, 1);
    const GameEvent* foul = EvtLog_FindLastOfType(EvtLog_GetCurrentPossessionId() - 1, kEvtFoul);
    ASSERT_NE(foul, nullptr);
    EXPECT_EQ(foul->flags & 0x1Fu, uint32_t(kRefCallShotClock));
    EXPECT_TRUE(foul->flags & (1u << 5));   // somebody held the ball
}

TEST_F(RefereesLive, ThreeSecondsInTheLaneIsAViolationOnlyWhileTheBallIsInPlay)
{
    StartLive();
    g_GameSettings.Rule3SecInKey = 1;
    SimPlayer* center = Team(g_HomeTeam)[4];
    // A user's player: the team AI sends a computer one out of the lane, and
    // the count is held while he leaves.
    center->ent.control->port = 0;
    Place(center, 50.0f, 1000.0f);
    Step();
    AnimTimer& lane = g_RefClocks[center->slot];
    EXPECT_FALSE(lane.flags & kAnimTimerPaused);
    EXPECT_NEAR(lane.time, 3.7f, 0.001f);
    // A loose ball freezes the count.
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    Step();
    EXPECT_TRUE(lane.flags & kAnimTimerPaused);
    GiveBall(guard);
    RunUntil([] { return g_SimGameState != kGameStateLive; }, 400);
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
    EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
    const GameEvent* foul = EvtLog_FindLastOfType(EvtLog_GetCurrentPossessionId() - 1, kEvtFoul);
    ASSERT_NE(foul, nullptr);
    EXPECT_EQ(foul->flags & 0x1Fu, uint32_t(kRefCallThreeSeconds));
    EXPECT_FLOAT_EQ(g_InboundSpotZ, 853.44f);
}

TEST_F(RefereesLive, AComputerPlayerLeavingTheLaneIsNotCountedWhileHeLeaves)
{
    // The count is held for a computer player running the leave-the-lane
    // behaviour; a user's player with it on his stack still counts down.
    struct Case {
        int32_t port;
        bool held;
    } cases[] = {{-1, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        StartLive();
        g_GameSettings.Rule3SecInKey = 1;
        SimPlayer* center = Team(g_HomeTeam)[4];
        Place(center, 50.0f, 1000.0f);
        Step();
        AnimTimer& lane = g_RefClocks[center->slot];
        ASSERT_NEAR(lane.time, 3.7f, 0.001f);
        center->ent.control->port = c.port;
        Bhv_Clear(&center->ent);
        Bhv_EnsureLeaveLane(&center->ent);
        ASSERT_TRUE(Bhv_Find(center->ent.ai, &g_BhvLeaveLaneDesc));
        center->ent.ai->flags |= kAiFlagFrozen;   // he stays where he is
        for (int i = 0; i < 30; ++i)
            Step();
        if (c.held)
            EXPECT_NEAR(lane.time, 3.7f, 0.001f);
        else
            EXPECT_NEAR(lane.time, 3.2f, 0.02f);
        center->ent.control->port = -1;
        Bhv_Clear(&center->ent);
    }
}

TEST_F(RefereesLive, ACloselyGuardedHolderMustGiveUpTheBallInTime)
{
    g_GameSettings.SkillLevel = 2;
    StartLive();
    g_GameSettings.RuleCloselyGuarded = 1;
    SimPlayer* defender = Team(g_AwayTeam)[0];
    // In front of the holder, between him and the basket, facing him: the
    // footprints (the arms held out of a pose without animations) stay apart.
    Place(defender, 0.0f, 400.0f);
    Anim_SetFacing(&guard->ent, 0);
    Anim_SetFacing(&defender->ent, 32768);
    Step();
    EXPECT_FALSE(g_CloselyGuardedClock.flags & kAnimTimerPaused);
    const float start = g_SimTime;
    RunUntil([] { return g_SimGameState != kGameStateLive; }, 600);
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
    EXPECT_NEAR(g_SimTime - start, 5.0f, 0.1f);
    EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
    EXPECT_FLOAT_EQ(g_InboundSpotX, -862.0f);
    EXPECT_FLOAT_EQ(g_InboundSpotZ, 853.44f);
}

TEST_F(RefereesLive, TenSecondsInTheBackcourtIsATurnover)
{
    StartLive();
    g_GameSettings.Rule10SecHalfCourt = 1;
    g_GameSettings.RuleBackcourt = 1;
    g_BallInBackcourtPhase = 1;
    Place(guard, 0.0f, -300.0f);
    g_TenSecondClock.time = 0.05f;
    RunUntil([] { return g_SimGameState != kGameStateLive; }, 20);
    EXPECT_EQ(g_SimGameState, kGameStateWhistle);
    ASSERT_NE(g_RefPendingCall.Test, nullptr);
    EXPECT_FLOAT_EQ(g_InboundSpotZ, 0.0f);
    const GameEvent* foul = EvtLog_FindLastOfTypeInCurrent(kEvtFoul);
    ASSERT_NE(foul, nullptr);
    EXPECT_EQ(foul->flags & 0x1Fu, uint32_t(kRefCallTenSeconds));
    // The call is resolved 2.3 s later: the away team inbounds.
    RunUntil([] { return g_SimGameState != kGameStateWhistle; }, 400);
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
    EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
}

TEST_F(RefereesLive, BackInTheBackcourtAfterCrossingIsAViolation)
{
    StartLive();
    g_GameSettings.RuleBackcourt = 1;
    ASSERT_EQ(g_BallInBackcourtPhase, 0);
    Place(guard, 0.0f, -100.0f);
    // The catch delay of the last frame in the frontcourt runs out first.
    Step();
    EXPECT_EQ(g_SimGameState, kGameStateLive);
    Step();
    EXPECT_EQ(g_SimGameState, kGameStateWhistle);
    const GameEvent* foul = EvtLog_FindLastOfTypeInCurrent(kEvtFoul);
    ASSERT_NE(foul, nullptr);
    EXPECT_EQ(foul->flags & 0x1Fu, uint32_t(kRefCallBackcourt));
}

TEST_F(Referees, TheFiveSecondCountRunsOnlyWithTheInbounderAtTheSpot)
{
    Start(kGameTypeExhibition);
    g_GameSettings.Rule5SecInbound = 1;
    g_SimGameState = kGameStateInbound;
    SimPlayer* inbounder = Team(g_HomeTeam)[0];
    GiveBall(inbounder);
    Step();
    EXPECT_EQ(g_InboundPhase, kInboundToSpot);
    for (int i = 0; i < 400; ++i)
        Step();
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
    EXPECT_EQ(g_OffenseTeam, &g_HomeTeam);
    REF_SetInbounderReady();
    RunUntil([] { return g_OffenseTeam != &g_HomeTeam; }, 400);
    EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
    EXPECT_EQ(g_InboundPhase, kInboundToSpot);
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
    EXPECT_EQ(g_RefStoppagePending, 1);
    const GameEvent* foul = EvtLog_FindLastOfType(EvtLog_GetCurrentPossessionId() - 1, kEvtFoul);
    ASSERT_NE(foul, nullptr);
    EXPECT_EQ(foul->flags & 0x1Fu, uint32_t(kRefCallFiveSeconds));
}

TEST_F(Referees, TheBallIsLiveInPlayAndOnceTheInbounderIsReady)
{
    Start(kGameTypeExhibition);
    struct Case {
        int32_t state, phase, live;
    } cases[] = {
        {kGameStateLive, 0, 1}, {kGameStateLive, 1, 0}, {kGameStateInbound, 1, 0},
        {kGameStateInbound, 2, 1}, {kGameStateInbound, 3, 1}, {kGameStateFreeThrows, 0, 0},
    };
    for (const Case& c : cases) {
        g_SimGameState = c.state;
        g_InboundPhase = c.phase;
        EXPECT_EQ(REF_IsBallLive(), c.live) << c.state << " " << c.phase;
    }
    // The stoppage window closes itself outside the dead-ball states.
    g_RefStoppagePending = 1;
    g_SimGameState = kGameStateInbound;
    EXPECT_EQ(REF_IsStoppageWindowOpen(), 1);
    g_SimGameState = kGameStateWhistle;
    EXPECT_EQ(REF_IsStoppageWindowOpen(), 0);
    EXPECT_EQ(g_RefStoppagePending, 0);
    g_HomeTeam.teamFouls = 7;
    EXPECT_EQ(REF_IsTeamInBonus(&g_HomeTeam), 1);
    g_HomeTeam.teamFouls = 6;
    EXPECT_EQ(REF_IsTeamInBonus(&g_HomeTeam), 0);
}

TEST_F(Referees, AnInboundLateInAPeriodStartsTheClockOnlyOnTheCatch)
{
    struct Case {
        int32_t period;
        float clock;
        bool runs;
    } cases[] = {{1, 61.0f, true}, {1, 59.0f, false}, {2, 121.0f, true}, {2, 100.0f, false}};
    for (const Case& c : cases) {
        Start(kGameTypeExhibition);
        g_SimPeriod = c.period;
        g_SimGameState = kGameStateInbound;
        g_InboundPhase = kInboundPassThrown;
        g_GameClock = c.clock;
        Anim_TimerPause(&g_GameClockNode);
        REF_StartClockOnTouch();
        EXPECT_EQ(!(g_GameClockNode.flags & kAnimTimerPaused), c.runs) << c.period << " " << c.clock;
        Sim_ShutdownGame(1);
    }
}

TEST_F(RefereesLive, TheBoundaryWarningBlinksNearALine)
{
    StartLive();
    g_GameSettings.RuleOutOfBounds = 1;
    guard->ent.scale = 1.0f;
    Place(guard, 700.0f, 300.0f);
    int on = 0;
    int frames = 0;
    for (; frames < 120; ++frames) {
        Step();
        if (guard->ent.collision->flags & 0x10u)
            ++on;
    }
    EXPECT_GT(on, 80);
    EXPECT_LT(on, 110);
}

} // namespace
