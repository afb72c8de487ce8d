// The referees' calls: scripted fouls, violations, baskets, free throws,
// goaltending, timeouts and injuries on a court where nobody moves, checked
// by the free throws, inbound spots, possession and score they lead to.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "Game/behaviours/Behaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/RosterData.h"
#include "Game/moves/Moves.h"
#include "Game/moves/ReactionMoves.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/teamai/Heuristics.h"
#include "sim/sim_fixture.h"

namespace {

constexpr int kTeamSize = 8;
PlayerRecord s_home[kTeamSize] = {};
PlayerRecord s_away[kTeamSize] = {};

std::vector<GameEvent> s_logged;
void Listen(int32_t, const GameEvent* e) { s_logged.push_back(*e); }
EventListener s_listener = {Listen, nullptr};

class RefereeCalls : public SimGame {
protected:
    void SetUp() override
    {
        SimGame::SetUp();
        for (int i = 0; i < kTeamSize; ++i) {
            s_home[i] = PlayerRecord{};
            s_away[i] = PlayerRecord{};
        }
        g_GameSettings.OptHalfLength = 10;
        // Only the calls a test drives: the update's own checks stay quiet.
        g_GameSettings.RuleShotClock = 0;
        g_GameSettings.RuleOutOfBounds = 1;
        g_GameSettings.RuleBackcourt = 0;
        g_GameSettings.Rule10SecHalfCourt = 0;
        g_GameSettings.Rule5SecInbound = 0;
        g_GameSettings.Rule3SecInKey = 0;
        g_GameSettings.RuleCloselyGuarded = 0;
        g_GameSettings.RuleGoaltending = 1;
        g_GameSettings.RuleTraveling = 1;
        g_GameSettings.RuleChargingBlocking = kRefRuleLevelAll;
        g_GameSettings.RuleFoulOut = 5;
        g_GameSettings.OptInjuries = 1;
        s_logged.clear();
        EvtLog_ClearListeners();
        g_DebugForceFouls = 0.0f;
    }

    void TearDown() override
    {
        EvtLog_ClearListeners();
        g_DebugForceFouls = 0.0f;
        UnbindRosters<s_home, s_away, kTeamSize>();
        SimGame::TearDown();
    }

    // A game in live play: the home team has the ball, attacking +z.
    void StartLive(int type = kGameTypeExhibition)
    {
        Start(type);
        BindRosters<s_home, s_away, kTeamSize>();
        EvtLog_AddListener(&s_listener);
        g_SimGameState = kGameStateLive;
        Anim_TimerResume(&g_GameClockNode);
        home = Team(g_HomeTeam);
        away = Team(g_AwayTeam);
        GiveBall(home[0]);
        BallAt(100.0f, 300.0f);
    }

    static void GiveBall(SimPlayer* p)
    {
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        Sim_AttachBall(g_SimBall, p);
    }

    // Moves a player, turned to the angle, with his skeleton.
    static void Place(SimPlayer* p, float x, float z, int32_t facing)
    {
        Anim_SetEntityPosition(&p->ent, x, z);
        Anim_SetFacing(&p->ent, facing);
        Mvs_BuildJointMatrices();
    }

    // Steps until the pending call has been resolved. The players' reactions
    // to the call have no clips here and would never end: each is ended as
    // its clip's end would end it.
    static void ResolveCall(int limit = 1200)
    {
        for (int i = 0; i < limit && g_RefPendingCall.Test; ++i) {
            Step();
            for (SimPlayer* q = g_SimPlayerList; q; q = q->nextPlayer)
                if (Mvs_IsInReactionMove(&q->ent)) {
                    Mvs_SetLocked(q->ent.move, false);
                    Mvs_SwitchToDefaultMove(&q->ent);
                }
        }
        ASSERT_EQ(g_RefPendingCall.Test, nullptr) << "the call was never resolved";
    }

    static int32_t Score(const SimTeam& team) { return team.gameState->Score; }
    static PlayerGameRecord* GameRecord(const SimPlayer* p) { return Rst_GetGameRecord(p->record); }

    static std::vector<int32_t> LoggedFoulKinds()
    {
        std::vector<int32_t> out;
        for (const GameEvent& e : s_logged)
            if (e.type == kEvtFoul)
                out.push_back(int32_t(e.flags & 0x1F));
        return out;
    }

    static int CountLogged(int32_t type)
    {
        int n = 0;
        for (const GameEvent& e : s_logged)
            n += e.type == type;
        return n;
    }

    std::vector<SimPlayer*> home;
    std::vector<SimPlayer*> away;
};

// ---------------------------------------------------------------------------
// The pending call

int CountingTest() { return 0; }
int s_resolved = 0;
void CountingResolve() { ++s_resolved; }
int OtherTest() { return 1; }

TEST_F(RefereeCalls, TheFirstWhistleWinsAndASecondCallIsDropped)
{
    StartLive();
    const uint32_t first[kRefCallParams] = {1, 2, 3, 4, 5, 6};
    const uint32_t second[kRefCallParams] = {9, 9, 9, 9, 9, 9};
    REF_ScheduleCall(CountingTest, CountingResolve, first);
    REF_ScheduleCall(OtherTest, CountingResolve, second);
    EXPECT_EQ(g_RefPendingCall.Test, CountingTest);
    EXPECT_EQ(g_RefPendingCall.Params[5], 6u);
    EXPECT_EQ(Bhv_IsStoppageActive(), 1);
    REF_EndCall();
    EXPECT_EQ(g_RefPendingCall.Test, nullptr);
    REF_ScheduleContactCall(OtherTest, CountingResolve, nullptr);
    EXPECT_EQ(g_RefPendingCall.Test, OtherTest);
    REF_EndCall();
}

TEST_F(RefereeCalls, ARuleLevelDecidesHowManyFoulsAreCalled)
{
    StartLive();
    ZkRandom_Seed(&g_GameRandom, 77);
    int all = 0, most = 0, none = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        all += REF_RollCallByRuleLevel(kRefRuleLevelAll);
        most += REF_RollCallByRuleLevel(kRefRuleLevelMost);
        none += REF_RollCallByRuleLevel(kRefRuleLevelNone);
    }
    EXPECT_EQ(all, kDraws);
    EXPECT_EQ(none, 0);
    EXPECT_NEAR(double(most) / kDraws, 0.7, 0.03);
}

// ---------------------------------------------------------------------------
// Fouls and free throws

// A reaching foul by the defence at each team-foul count: below seven the
// ball goes out at the free-throw line extended; seven to nine give a
// one-and-one, ten and more two shots.
TEST_F(RefereeCalls, TeamFoulsDecideBetweenInboundOneAndOneAndTwoShots)
{
    struct Case {
        int32_t foulsBefore;
        int32_t state;
        int32_t freeThrows;
        int32_t oneAndOne;
    };
    const Case cases[] = {
        {0, kGameStateInbound, 0, 0},    {5, kGameStateInbound, 0, 0},
        {6, kGameStateFreeThrows, 1, 1}, {8, kGameStateFreeThrows, 1, 1},
        {9, kGameStateFreeThrows, 2, 0}, {14, kGameStateFreeThrows, 2, 0},
    };
    for (const Case& c : cases) {
        StartLive();
        BallAt(-200.0f, 400.0f);
        g_AwayTeam.teamFouls = c.foulsBefore;
        SimPlayer* fouler = away[1];
        SimPlayer* victim = home[0];
        EVT_ReachingFoul(fouler, victim);
        EXPECT_EQ(g_SimGameState, kGameStateWhistle);
        EXPECT_EQ(g_AwayTeam.teamFouls, c.foulsBefore + 1);
        EXPECT_EQ(GameRecord(fouler)->PersonalFouls, 1);
        EXPECT_EQ(REF_GetLastFouler(), fouler->record);
        ResolveCall();
        EXPECT_EQ(g_SimGameState, c.state) << c.foulsBefore;
        EXPECT_EQ(g_OffenseTeam, &g_HomeTeam) << c.foulsBefore;
        if (c.state == kGameStateInbound) {
            EXPECT_FLOAT_EQ(g_InboundSpotX, -862.0f);
            EXPECT_FLOAT_EQ(g_InboundSpotZ, 853.44f);
            EXPECT_EQ(g_RefStoppagePending, 1);
            EXPECT_TRUE(g_GameClockNode.flags & kAnimTimerPaused);
        } else {
            EXPECT_EQ(g_FreeThrowsLeft, c.freeThrows) << c.foulsBefore;
            EXPECT_EQ(g_FreeThrowOneAndOne, c.oneAndOne) << c.foulsBefore;
            EXPECT_EQ(g_OneAndOneAwarded, c.oneAndOne) << c.foulsBefore;
            EXPECT_EQ(g_FreeThrowShooter, victim);
            EXPECT_EQ(g_FreeThrowKeepBall, 0);
            EXPECT_EQ(CountLogged(kEvtFreeThrowStart), 1);
        }
        EXPECT_EQ(LoggedFoulKinds(), std::vector<int32_t>{kRefCallReaching});
        Sim_ShutdownGame(1);
        s_logged.clear();
    }
}

// In the street game type no foul gives free throws but the shooting foul's
// ball out of bounds.
TEST_F(RefereeCalls, PushingAndReachingGiveNoFreeThrowsInTheStreetGame)
{
    for (int pushing = 0; pushing < 2; ++pushing) {
        StartLive(kGameTypeRidOva);
        BallAt(300.0f, -500.0f);
        g_AwayTeam.teamFouls = 12;
        if (pushing)
            EVT_PushingFoul(away[0], home[1], 0);
        else
            EVT_ReachingFoul(away[0], home[1]);
        ResolveCall();
        EXPECT_EQ(g_SimGameState, kGameStateInbound) << pushing;
        EXPECT_EQ(g_FreeThrowsLeft, 0);
        EXPECT_FLOAT_EQ(g_InboundSpotX, 862.0f);
        EXPECT_FLOAT_EQ(g_InboundSpotZ, -853.44f);
        Sim_ShutdownGame(1);
    }
}

TEST_F(RefereeCalls, APushingFoulWaitsItsDelayAndGivesFreeThrowsFromTheSeventhFoul)
{
    StartLive();
    g_AwayTeam.teamFouls = 7;
    const float whistle = g_SimTime;
    EVT_PushingFoul(away[2], home[3], 1);
    ASSERT_EQ(g_RefPendingCall.Resolve, REF_ResolvePushing);
    while (g_RefPendingCall.Test)
        Step();
    EXPECT_GT(g_SimTime, whistle + 2.3f);
    EXPECT_EQ(g_SimGameState, kGameStateFreeThrows);
    EXPECT_EQ(g_FreeThrowShooter, home[3]);
    EXPECT_EQ(g_FreeThrowsLeft, 1);
    EXPECT_EQ(g_FreeThrowOneAndOne, 1);
}

// A charge costs the attacker's team the ball and never gives free throws,
// however many fouls the team has; it is not a team foul.
TEST_F(RefereeCalls, AChargeGivesTheBallAwayWithoutFreeThrows)
{
    StartLive();
    BallAt(50.0f, -100.0f);
    g_HomeTeam.teamFouls = 12;
    g_ShotCounts = 1;
    EVT_ChargingFoul(away[0], home[0]);
    EXPECT_EQ(g_ShotCounts, 0);
    EXPECT_EQ(g_HomeTeam.teamFouls, 12);
    EXPECT_EQ(GameRecord(home[0])->PersonalFouls, 1);
    EXPECT_EQ(EVT_WasChargeCalled(), 1);
    EXPECT_EQ(EVT_GetLastFoulKind(), 1);
    const float whistle = g_SimTime;
    ResolveCall();
    EXPECT_GE(g_SimTime, whistle + 3.0f);
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
    EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
    EXPECT_EQ(g_FreeThrowsLeft, 0);
    EXPECT_FLOAT_EQ(g_InboundSpotX, 862.0f);
    EXPECT_FLOAT_EQ(g_InboundSpotZ, -853.44f);
    EXPECT_EQ(LoggedFoulKinds(), std::vector<int32_t>{kRefCallCharging});
    for (const GameEvent& e : s_logged)
        if (e.type == kEvtFoul) {
            EXPECT_EQ(e.actor.Get(), home[0]->record);
            EXPECT_EQ(e.other.Get(), away[0]->record);
        }
}

// The team fouls start again at each half: the seventh of the first half
// gives a one-and-one, the first of the second half the ball out of bounds.
TEST_F(RefereeCalls, TeamFoulsStartAgainAfterTheHalf)
{
    StartLive();
    g_AwayTeam.teamFouls = 6;
    EVT_ReachingFoul(away[0], home[0]);
    ResolveCall();
    EXPECT_EQ(g_FreeThrowOneAndOne, 1);
    g_SimPeriod = 2;
    REF_RestartAfterPeriod();
    EXPECT_EQ(g_AwayTeam.teamFouls, 0);
    g_SimGameState = kGameStateLive;
    g_FreeThrowsLeft = 0;
    g_FreeThrowOneAndOne = 0;
    EVT_ReachingFoul(away[0], home[0]);
    ResolveCall();
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
    EXPECT_EQ(g_FreeThrowsLeft, 0);
}

TEST_F(RefereeCalls, TheFifthPersonalFoulFoulsAPlayerOut)
{
    StartLive();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(GameRecord(away[0])->FouledOut, 0);
        REF_ChargeFoul(away[0], 1);
    }
    EXPECT_EQ(GameRecord(away[0])->PersonalFouls, 5);
    EXPECT_EQ(GameRecord(away[0])->FouledOut, 1);
    EXPECT_EQ(g_AwayTeam.teamFouls, 5);
}

// Sets the four foot joints of a player at the given z offsets from his x, z.
void PlaceFeet(SimPlayer* p, float x, const float (&z)[4])
{
    const int joints[4] = {kSimJointFootB, kSimJointToeB, kSimJointFootA, kSimJointToeA};
    for (int i = 0; i < 4; ++i) {
        float* m = p->ent.joints[joints[i]].m;
        m[12] = x;
        m[13] = 0.0f;
        m[14] = z[i];
    }
}

// The arc centre is 17.78 cm from the basket toward mid-court, so a point
// straight out from the basket is behind the line beyond 1272.54 - 17.78 -
// 601.98 = 652.78.
TEST_F(RefereeCalls, AllFourFootPointsMustBeBehindTheArcForAThree)
{
    StartLive();
    SimPlayer* shooter = home[0];
    struct Case {
        float z[4];
        int three;
    };
    const Case cases[] = {
        {{640.0f, 640.0f, 640.0f, 640.0f}, 1},
        {{652.0f, 652.0f, 652.0f, 652.0f}, 1},
        {{640.0f, 640.0f, 640.0f, 654.0f}, 0},   // the last toe on the line
        {{654.0f, 640.0f, 640.0f, 640.0f}, 0},
        {{900.0f, 900.0f, 900.0f, 900.0f}, 0},
    };
    for (const Case& c : cases) {
        PlaceFeet(shooter, 0.0f, c.z);
        EXPECT_EQ(REF_AreFeetBehindThreePointLine(shooter), c.three) << c.z[0] << " " << c.z[3];
    }
    // The away team attacks -z: the same feet mirrored.
    PlaceFeet(away[0], 0.0f, {-640.0f, -640.0f, -640.0f, -640.0f});
    EXPECT_EQ(REF_AreFeetBehindThreePointLine(away[0]), 1);
}

TEST_F(RefereeCalls, AShotAttemptIsRecordedOnlyForTheHolder)
{
    StartLive();
    PlaceFeet(home[0], 0.0f, {600.0f, 600.0f, 600.0f, 600.0f});
    EXPECT_EQ(REF_RecordShotAttempt(home[0]), 1);
    EXPECT_EQ(g_Shooter, home[0]);
    EXPECT_EQ(g_ShotCounts, 1);
    EXPECT_EQ(g_ShotIsFreeThrow, 0);
    EXPECT_EQ(g_ShotIsThree, 1);
    // Not the holder: nothing changes.
    EXPECT_EQ(REF_RecordShotAttempt(home[1]), 0);
    EXPECT_EQ(g_Shooter, home[0]);
    EXPECT_EQ(g_ShotIsThree, 1);
    // At the line only the designated shooter's free throw counts.
    g_SimGameState = kGameStateFreeThrows;
    g_FreeThrowShooter = home[1];
    PlaceFeet(home[0], 0.0f, {1000.0f, 1000.0f, 1000.0f, 1000.0f});
    REF_RecordShotAttempt(home[0]);
    EXPECT_EQ(g_ShotIsFreeThrow, 1);
    EXPECT_EQ(g_ShotCounts, 0);
    EXPECT_EQ(g_ShotIsThree, 0);
    g_FreeThrowShooter = home[0];
    REF_RecordShotAttempt(home[0]);
    EXPECT_EQ(g_ShotCounts, 1);
    // A shot released in a dead ball does not count.
    g_SimGameState = kGameStateWhistle;
    REF_RecordShotAttempt(home[0]);
    EXPECT_EQ(g_ShotCounts, 0);
}

// A shooting foul gives three free throws on a three-point attempt, two
// otherwise; the fouled team shoots them.
TEST_F(RefereeCalls, AShootingFoulSendsTheShooterToTheLine)
{
    for (int three = 0; three < 2; ++three) {
        StartLive();
        SimPlayer* shooter = home[2];
        GiveBall(shooter);
        const float z = three ? 600.0f : 1000.0f;
        PlaceFeet(shooter, 0.0f, {z, z, z, z});
        EVT_ShootingFoul(away[2], shooter);
        EXPECT_EQ(g_FreeThrowsLeft, three ? 3 : 2);
        EXPECT_EQ(g_AwayTeam.teamFouls, 1);
        EXPECT_EQ(EVT_GetLastFoulKind(), 2);
        ResolveCall();
        EXPECT_EQ(g_SimGameState, kGameStateFreeThrows);
        EXPECT_EQ(g_FreeThrowShooter, shooter);
        EXPECT_EQ(g_OffenseTeam, &g_HomeTeam);
        EXPECT_EQ(g_OneAndOneAwarded, 0);
        EXPECT_EQ(LoggedFoulKinds(), std::vector<int32_t>{kRefCallShootingFoul});
        Sim_ShutdownGame(1);
        s_logged.clear();
    }
}

TEST_F(RefereeCalls, AShootingFoulIsOnlyCalledInLivePlay)
{
    StartLive();
    g_SimGameState = kGameStateInbound;
    EVT_ShootingFoul(away[0], home[0]);
    EXPECT_EQ(g_RefPendingCall.Test, nullptr);
    EXPECT_EQ(g_AwayTeam.teamFouls, 0);
    EXPECT_EQ(g_FreeThrowsLeft, 0);
}

// The basket counts and one free throw follows (the shot handlers turn the
// two free throws into one when the ball goes in).
TEST_F(RefereeCalls, AnAndOneScoresAndSendsTheShooterToTheLineOnce)
{
    StartLive();
    SimPlayer* shooter = home[0];
    PlaceFeet(shooter, 0.0f, {1000.0f, 1000.0f, 1000.0f, 1000.0f});
    REF_RecordShotAttempt(shooter);
    Sim_DetachBall(g_SimBall, kBallStateShot);
    EVT_ShootingFoul(away[0], shooter);
    ASSERT_EQ(g_FreeThrowsLeft, 2);
    REF_OnBasketMade(shooter, 1);
    g_FreeThrowsLeft = 1;
    EXPECT_EQ(Score(g_HomeTeam), 2);
    EXPECT_EQ(g_SimGameState, kGameStateWhistle);
    EXPECT_EQ(g_OffenseTeam, &g_HomeTeam);
    ResolveCall();
    EXPECT_EQ(g_SimGameState, kGameStateFreeThrows);
    EXPECT_EQ(g_FreeThrowShooter, shooter);
    EXPECT_EQ(g_FreeThrowsLeft, 1);
}

// The street game: the ball out at the free-throw line extended; to the
// other team when the basket also counted.
TEST_F(RefereeCalls, AStreetShootingFoulGivesTheBallOutOfBounds)
{
    for (int counted = 0; counted < 2; ++counted) {
        StartLive(kGameTypeRidOva);
        BallAt(-10.0f, 900.0f);
        EVT_ShootingFoul(away[0], home[0]);
        if (counted)
            g_FreeThrowsLeft = 1;
        ResolveCall();
        EXPECT_EQ(g_SimGameState, kGameStateInbound);
        EXPECT_FLOAT_EQ(g_InboundSpotX, -862.0f);
        // At the shooter's free-throw line extended, whoever inbounds.
        EXPECT_FLOAT_EQ(g_InboundSpotZ, 853.44f);
        EXPECT_EQ(g_OffenseTeam, counted ? &g_AwayTeam : &g_HomeTeam);
        // No free throw is left over for a later basket.
        EXPECT_EQ(g_FreeThrowsLeft, 0);
        Sim_ShutdownGame(1);
    }
}

// The free throws of a series: the points, and after the last one the
// other team inbounds behind the baseline unless the shooter keeps the ball.
TEST_F(RefereeCalls, MadeFreeThrowsScoreAndTheLastOneRestartsPlay)
{
    for (int keep = 0; keep < 2; ++keep) {
        StartLive();
        g_SimGameState = kGameStateFreeThrows;
        g_FreeThrowShooter = home[0];
        g_FreeThrowKeepBall = keep;
        g_ShotIsFreeThrow = 1;
        g_FreeThrowsLeft = 1;   // counted down at the release
        REF_OnFreeThrowMade(home[0], 1);
        EXPECT_EQ(Score(g_HomeTeam), 1);
        EXPECT_EQ(g_SimGameState, kGameStateFreeThrows);
        g_FreeThrowsLeft = 0;
        REF_OnFreeThrowMade(home[0], 1);
        EXPECT_EQ(Score(g_HomeTeam), 2);
        EXPECT_EQ(g_SimGameState, kGameStateInbound);
        EXPECT_FLOAT_EQ(g_InboundSpotX, -335.28f);
        EXPECT_FLOAT_EQ(g_InboundSpotZ, 1532.56f);
        EXPECT_EQ(g_RefStoppagePending, 1);
        EXPECT_EQ(g_OffenseTeam, keep ? &g_HomeTeam : &g_AwayTeam);
        Sim_ShutdownGame(1);
    }
}

TEST_F(RefereeCalls, AMadeFirstOneAndOneWaitsForTheSecond)
{
    StartLive();
    g_SimGameState = kGameStateFreeThrows;
    g_FreeThrowsLeft = 0;
    g_FreeThrowOneAndOne = 1;
    REF_OnFreeThrowMade(home[0], 1);
    EXPECT_EQ(g_SimGameState, kGameStateFreeThrows);
    EXPECT_EQ(g_OffenseTeam, &g_HomeTeam);
    REF_HoldForFreeThrows();
    EXPECT_EQ(g_RefStoppagePending, 1);
}

// The points of a basket by shot and game type, the inbound behind the
// baseline scored on, and the clock that stops late in a period.
TEST_F(RefereeCalls, AMadeBasketScoresAndTheOtherTeamInbounds)
{
    struct Case {
        int type;
        int32_t three;
        int32_t period;
        float clock;
        int32_t points;
        bool clockStops;
    };
    const Case cases[] = {
        {kGameTypeExhibition, 0, 1, 61.0f, 2, false}, {kGameTypeExhibition, 1, 1, 59.0f, 3, true},
        {kGameTypeExhibition, 0, 2, 121.0f, 2, false}, {kGameTypeExhibition, 0, 2, 119.0f, 2, true},
        {kGameTypeExhibition, 1, 3, 0.1f, 3, true},    {kGameTypeRidOva, 0, 2, 500.0f, 1, false},
        {kGameTypeRidOva, 1, 2, 500.0f, 2, false},
    };
    for (const Case& c : cases) {
        StartLive(c.type);
        g_SimPeriod = c.period;
        g_GameClock = c.clock;
        g_ShotCounts = 1;
        g_ShotIsThree = c.three;
        Anim_TimerResume(&g_GameClockNode);
        REF_OnBasketMade(home[0], 1);
        EXPECT_EQ(Score(g_HomeTeam), c.points) << c.type << " " << c.three;
        EXPECT_EQ(bool(g_GameClockNode.flags & kAnimTimerPaused), c.clockStops) << c.period << " " << c.clock;
        EXPECT_GE(g_GameClock, c.clockStops ? 0.4f : 0.0f);
        EXPECT_EQ(g_SimGameState, kGameStateInbound);
        EXPECT_FLOAT_EQ(g_InboundSpotX, -335.28f);
        EXPECT_FLOAT_EQ(g_InboundSpotZ, 1532.56f);
        EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
        EXPECT_EQ(g_RefStoppagePending, 0);
        Sim_ShutdownGame(1);
    }
}

TEST_F(RefereeCalls, ABasketThatDoesNotCountChangesNothing)
{
    StartLive();
    g_ShotCounts = 0;
    g_FreeThrowsLeft = 0;
    g_RefStoppagePending = 1;
    REF_OnBasketMade(home[0], 1);
    EXPECT_EQ(Score(g_HomeTeam), 0);
    EXPECT_EQ(g_SimGameState, kGameStateLive);
    EXPECT_EQ(g_OffenseTeam, &g_HomeTeam);
    EXPECT_EQ(g_RefStoppagePending, 0);
}

// ---------------------------------------------------------------------------
// Goaltending

struct BallCase {
    const char* what;
    int32_t state;
    float p[3];
    float v[3];
    uint32_t flags;
    int goaltending;
    int interference;
};

TEST_F(RefereeCalls, GoaltendingIsJudgedFromTheBallsFlight)
{
    StartLive();
    const BallCase cases[] = {
        {"in the cylinder", kBallStateShot, {0.0f, 320.0f, 1260.0f}, {0.0f, 50.0f, 0.0f}, 0, 1, 1},
        {"high in the cylinder", kBallStateShot, {0.0f, 340.0f, 1260.0f}, {0.0f, 50.0f, 0.0f}, 0, 1, 0},
        {"rising elsewhere", kBallStateShot, {100.0f, 320.0f, 1000.0f}, {0.0f, 50.0f, 0.0f}, 0, 0, 0},
        {"descending above the rim", kBallStateShot, {100.0f, 320.0f, 1000.0f}, {0.0f, -50.0f, 0.0f}, 0, 1, 1},
        {"descending below the rim", kBallStateShot, {100.0f, 310.0f, 1000.0f}, {0.0f, -50.0f, 0.0f}, 0, 0, 0},
        {"over the cylinder flag", kBallStateShot, {100.0f, 200.0f, 1000.0f}, {0.0f, -50.0f, 0.0f}, 0x40, 1, 0},
        {"off the rim, beyond", kBallStateOffRim, {10.0f, 310.0f, 1260.0f}, {0.0f, -10.0f, 0.0f}, 0x20, 1, 1},
        {"off the rim, short", kBallStateOffRim, {10.0f, 310.0f, 1200.0f}, {0.0f, -10.0f, 0.0f}, 0x20, 0, 0},
        {"off the rim, dropping low", kBallStateOffRim, {10.0f, 300.0f, 1260.0f}, {0.0f, -10.0f, 0.0f}, 0x20, 0, 1},
        {"off the rim, leaving", kBallStateOffRim, {50.0f, 310.0f, 1260.0f}, {20.0f, -10.0f, 0.0f}, 0x20, 0, 0},
        {"interference in the cylinder", kBallStateOffRim, {0.0f, 320.0f, 1260.0f}, {0.0f, -10.0f, 0.0f}, 0, 1, 1},
        {"held", kBallStateHeld, {0.0f, 320.0f, 1260.0f}, {0.0f, -10.0f, 0.0f}, 0, 0, 0},
    };
    for (const BallCase& c : cases) {
        SimBall ball = *g_SimBall;
        BallPhysics physics = *g_SimBall->physics;
        ball.physics = &physics;
        ball.state = c.state;
        ball.flags = c.flags;
        for (int i = 0; i < 3; ++i) {
            physics.position[i] = c.p[i];
            physics.velocity[i] = c.v[i];
        }
        EXPECT_EQ(REF_IsGoaltending(&ball), c.goaltending) << c.what;
        EXPECT_EQ(REF_IsBasketInterference(&ball), c.interference) << c.what;
        g_SimGameState = kGameStateFreeThrows;
        EXPECT_EQ(REF_IsGoaltending(&ball), 0) << c.what;
        g_SimGameState = kGameStateLive;
    }
}

// A defender's goaltend on a three: three points at once, the ball to the
// team scored on behind its baseline.
TEST_F(RefereeCalls, GoaltendingCountsTheBasketAndGivesTheBallToTheDefence)
{
    StartLive();
    g_ShotIsThree = 1;
    g_ShotCounts = 1;
    Sim_DetachBall(g_SimBall, kBallStateShot);
    EVT_Goaltending(away[4], home[0]);
    EXPECT_EQ(Score(g_HomeTeam), 3);
    EXPECT_EQ(g_ShotCounts, 0);
    EXPECT_EQ(EVT_GetLastFoulKind(), 3);
    EXPECT_FLOAT_EQ(g_InboundSpotX, -335.28f);
    EXPECT_FLOAT_EQ(g_InboundSpotZ, 1532.56f);
    EXPECT_EQ(g_SimGameState, kGameStateWhistle);
    // The ball then drops through: it no longer counts.
    REF_OnBasketMade(home[0], 1);
    EXPECT_EQ(Score(g_HomeTeam), 3);
    // Due one second after the offender is back on the floor.
    Step();
    EXPECT_EQ(g_RefPendingCall.Params[0], 1u);
    ResolveCall();
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
    EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
    EXPECT_EQ(LoggedFoulKinds(), std::vector<int32_t>{kRefCallGoaltending});
    EXPECT_EQ(CountLogged(kEvtMadeShot), 0);
}

TEST_F(RefereeCalls, WithTheGoaltendingRuleOffNothingIsCalled)
{
    g_GameSettings.RuleGoaltending = 0;
    StartLive();
    g_ShotCounts = 1;
    EVT_Goaltending(away[4], home[0]);
    EXPECT_EQ(Score(g_HomeTeam), 0);
    EXPECT_EQ(g_RefPendingCall.Test, nullptr);
    EXPECT_EQ(g_SimGameState, kGameStateLive);
    EXPECT_EQ(g_ShotCounts, 1);
}

// ---------------------------------------------------------------------------
// Violations and out of bounds

TEST_F(RefereeCalls, ABackcourtViolationGivesTheBallAwayAtTheCentreLine)
{
    StartLive();
    BallAt(-40.0f, -30.0f);
    const float whistle = g_SimTime;
    EVT_BackcourtViolation();
    EXPECT_EQ(g_SimGameState, kGameStateWhistle);
    EXPECT_FLOAT_EQ(g_InboundSpotX, -862.0f);
    EXPECT_FLOAT_EQ(g_InboundSpotZ, 0.0f);
    ResolveCall();
    EXPECT_GT(g_SimTime, whistle + 2.3f);
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
    EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
    EXPECT_EQ(LoggedFoulKinds(), std::vector<int32_t>{kRefCallBackcourt});
}

TEST_F(RefereeCalls, TravelingPlacesTheInboundAtTheFreeThrowLineOrTheBall)
{
    struct Case {
        float x, z;
        float spotX, spotZ;
    };
    const Case cases[] = {
        {10.0f, 100.0f, 862.0f, 853.44f},
        {0.0f, 0.0f, -862.0f, -853.44f},
        {-300.0f, -1000.0f, -862.0f, -1000.0f},
        {5.0f, 1200.0f, 862.0f, 1200.0f},
    };
    for (const Case& c : cases) {
        StartLive();
        BallAt(c.x, c.z);
        EVT_Traveling(home[0]);
        EXPECT_FLOAT_EQ(g_InboundSpotX, c.spotX) << c.x << " " << c.z;
        EXPECT_FLOAT_EQ(g_InboundSpotZ, c.spotZ) << c.x << " " << c.z;
        ResolveCall();
        EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
        EXPECT_EQ(g_SimGameState, kGameStateInbound);
        Sim_ShutdownGame(1);
    }
    g_GameSettings.RuleTraveling = 0;
    StartLive();
    EVT_Traveling(home[0]);
    EXPECT_EQ(g_RefPendingCall.Test, nullptr);
    EXPECT_EQ(g_SimGameState, kGameStateLive);
}

TEST_F(RefereeCalls, ABallOutOfBoundsIsInboundedFromBesideItsLine)
{
    struct Case {
        const char* what;
        float x, z;
        int afterShot;
        int32_t attackSign;
        float spotX, spotZ;
    };
    const Case cases[] = {
        {"over a sideline", 780.0f, 300.0f, 0, 0, 862.0f, 300.0f},
        {"over a sideline near the corner", -780.0f, -1420.0f, 0, 0, -862.0f, -1332.56f},
        {"over a baseline near the basket", 100.0f, 1440.0f, 0, 0, 335.28f, 1532.56f},
        {"over a baseline at the centre", 0.0f, -1440.0f, 0, 0, -335.28f, -1532.56f},
        {"over a baseline wide", -700.0f, 1440.0f, 0, 0, -662.0f, 1532.56f},
        {"after a shot", 750.0f, 1300.0f, 1, -1, 662.0f, -1532.56f},
    };
    for (const Case& c : cases) {
        StartLive();
        BallAt(c.x, c.z);
        Sim_DetachBall(g_SimBall, kBallStateLoose);
        EVT_BallOutOfBounds(g_SimBall, c.afterShot, c.attackSign);
        EXPECT_FLOAT_EQ(g_InboundSpotX, c.spotX) << c.what;
        EXPECT_FLOAT_EQ(g_InboundSpotZ, c.spotZ) << c.what;
        EXPECT_EQ(g_SimGameState, kGameStateWhistle) << c.what;
        ResolveCall();
        // The home guard touched it last: the away team inbounds.
        EXPECT_EQ(g_OffenseTeam, &g_AwayTeam) << c.what;
        EXPECT_EQ(g_SimGameState, kGameStateInbound) << c.what;
        Sim_ShutdownGame(1);
    }
}

TEST_F(RefereeCalls, ABallKnockedOutByTheDefenceStaysWithTheOffence)
{
    StartLive();
    GiveBall(home[0]);
    g_SimBall->lastHolder = &away[1]->ent;
    g_SimBall->holder = nullptr;
    BallAt(800.0f, 0.0f);
    EVT_BallOutOfBounds(g_SimBall, 0, 0);
    ResolveCall();
    EXPECT_EQ(g_OffenseTeam, &g_HomeTeam);
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
}

// The spot comes from the foot over the line, not from the body that may
// still be inside.
TEST_F(RefereeCalls, APlayerOutOfBoundsIsInboundedWhereHisFootLeft)
{
    StartLive();
    SimPlayer* p = home[0];
    Place(p, 755.0f, 300.0f, 0);
    PlaceFeet(p, 770.0f, {300.0f, 310.0f, 290.0f, 300.0f});
    EVT_PlayerOutOfBounds(p);
    EXPECT_FLOAT_EQ(g_InboundSpotX, 862.0f);
    EXPECT_FLOAT_EQ(g_InboundSpotZ, 300.0f);
    EXPECT_EQ(g_SimGameState, kGameStateWhistle);
    ResolveCall();
    EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
    EXPECT_EQ(LoggedFoulKinds(), std::vector<int32_t>{kRefCallOutOfBounds});
}

TEST_F(RefereeCalls, AnInboundSpotFromAPointTakesTheNearerLine)
{
    struct Case {
        float x, z;
        float spotX, spotZ;
    };
    const Case cases[] = {
        {700.0f, 200.0f, 862.0f, 200.0f},     // near a sideline
        {-700.0f, -900.0f, -862.0f, -900.0f},
        {500.0f, 1400.0f, 500.0f, 1532.56f},  // near a baseline, wide
        {-100.0f, -1400.0f, -335.28f, -1532.56f},
        {0.0f, 1400.0f, -335.28f, 1532.56f},
        {755.0f, 1340.0f, 755.0f, 1532.56f},  // past 100 cm from the baseline
    };
    for (const Case& c : cases) {
        const float point[3] = {c.x, 0.0f, c.z};
        REF_SetInboundSpotFrom(point);
        EXPECT_FLOAT_EQ(g_InboundSpotX, c.spotX) << c.x << " " << c.z;
        EXPECT_FLOAT_EQ(g_InboundSpotZ, c.spotZ) << c.x << " " << c.z;
    }
}

// ---------------------------------------------------------------------------
// Contact

TEST_F(RefereeCalls, ContactWithAComputerDefenderIsRolledAtOnce)
{
    g_GameSettings.SkillLevel = 2;
    StartLive();
    SimPlayer* handler = home[0];
    SimPlayer* defender = away[0];
    Place(defender, 0.0f, 400.0f, 0x8000);   // facing -z, toward the handler
    Place(handler, 0.0f, 300.0f, 0);
    // Never called at level None.
    g_GameSettings.RuleChargingBlocking = kRefRuleLevelNone;
    g_DebugForceFouls = 1.0f;
    EVT_PlayerContact(handler, defender, 0, 0, kRefContactMask);
    EXPECT_EQ(g_RefPendingCall.Test, nullptr);
    EXPECT_EQ(CountLogged(kEvtBhBangedIntoDefender), 0);
    // Forced: a blocking foul with two free throws.
    g_GameSettings.RuleChargingBlocking = kRefRuleLevelAll;
    EVT_PlayerContact(handler, defender, 0, 0, kRefContactMask);
    EXPECT_EQ(CountLogged(kEvtBhBangedIntoDefender), 1);
    EXPECT_EQ(g_RefPendingCall.Resolve, REF_ResolveShootingFoul);
    EXPECT_EQ(g_FreeThrowsLeft, 2);
    EXPECT_EQ(g_AwayTeam.teamFouls, 1);
    ResolveCall();
    EXPECT_EQ(g_SimGameState, kGameStateFreeThrows);
    EXPECT_EQ(g_FreeThrowShooter, handler);
    EXPECT_EQ(LoggedFoulKinds(), std::vector<int32_t>{kRefCallBlocking});
}

TEST_F(RefereeCalls, ContactWithoutAFoulContactMaskIsNotCalled)
{
    StartLive();
    Place(away[0], 0.0f, 400.0f, 0x8000);
    Place(home[0], 0.0f, 300.0f, 0);
    g_DebugForceFouls = 1.0f;
    EVT_PlayerContact(home[0], away[0], 0, 0, ~kRefContactMask);
    EXPECT_EQ(g_RefPendingCall.Test, nullptr);
    // Behind the defender's back nothing is judged.
    Place(away[0], 0.0f, 400.0f, 0);
    EVT_PlayerContact(home[0], away[0], 0, 0, kRefContactMask);
    EXPECT_EQ(g_RefPendingCall.Test, nullptr);
    EXPECT_EQ(CountLogged(kEvtBhBangedIntoDefender), 2);
}

// A user's defender: the referees look at the contact 0.2 s later and call
// a charge when he stood still, braced; a block otherwise.
TEST_F(RefereeCalls, AUsersDefenderGetsTheRefereesContactCall)
{
    for (int braced = 0; braced < 2; ++braced) {
        StartLive();
        SimPlayer* handler = home[0];
        SimPlayer* defender = away[0];
        Place(defender, 0.0f, 400.0f, 0x8000);
        Place(handler, 0.0f, 300.0f, 0);
        defender->ent.control->port = 1;
        defender->ent.control->desiredSpeed = 0.0f;
        EVT_PlayerContact(handler, defender, 0, kRefContactMask, kRefContactMask);
        ASSERT_EQ(g_RefPendingCall.Resolve, REF_ResolveContactCall);
        EXPECT_EQ(g_SimGameState, kGameStateWhistle);
        EXPECT_EQ(g_AwayTeam.teamFouls, 0);
        if (braced) {
            // A locked move of his own keeps locomotion off the stance
            // animation whose property bit is set by hand.
            static const MoveDescriptor kBraced = {0, nullptr, nullptr, nullptr};
            Mvs_StartMove(&defender->ent, &kBraced, nullptr);
            Mvs_SetLocked(defender->ent.move, true);
            defender->ent.anim->properties |= 1u << 4;
            defender->ent.anim->chanA.time = 0.5f;
        }
        const float contact = g_SimTime;
        Step();
        // The contact call is resolved; the foul call it raised waits.
        EXPECT_GE(g_SimTime, contact);
        ResolveCall();
        if (braced) {
            EXPECT_EQ(g_OffenseTeam, &g_AwayTeam);
            EXPECT_EQ(g_SimGameState, kGameStateInbound);
            EXPECT_EQ(LoggedFoulKinds(), std::vector<int32_t>{kRefCallCharging});
        } else {
            EXPECT_EQ(g_SimGameState, kGameStateFreeThrows);
            EXPECT_EQ(LoggedFoulKinds(), std::vector<int32_t>{kRefCallBlocking});
        }
        defender->ent.control->port = -1;
        defender->ent.anim->properties = 0;
        Sim_ShutdownGame(1);
        s_logged.clear();
    }
}

// ---------------------------------------------------------------------------
// Timeouts

TEST_F(RefereeCalls, OnlyTheTeamWithTheBallCanCallATimeout)
{
    StartLive();
    EXPECT_EQ(REF_CanCallTimeout(&g_HomeTeam), 1);
    EXPECT_EQ(REF_CanCallTimeout(&g_AwayTeam), 0);
    g_SimGameState = kGameStateFreeThrows;
    EXPECT_EQ(REF_CanCallTimeout(&g_HomeTeam), 0);
    g_SimGameState = kGameStateWhistle;
    EXPECT_EQ(REF_CanCallTimeout(&g_HomeTeam), 1);
    g_SimGameState = kGameStateLive;
    g_HomeTeam.gameState->TimeoutsLeft = 0;
    EXPECT_EQ(REF_CanCallTimeout(&g_HomeTeam), 0);
    g_HomeTeam.gameState->TimeoutsLeft = 2;
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    EXPECT_EQ(REF_CanCallTimeout(&g_HomeTeam), 0);
    REF_CallTimeout(&g_HomeTeam);
    EXPECT_EQ(g_HomeTeam.gameState->TimeoutsLeft, 2);
    EXPECT_EQ(g_SimGameState, kGameStateLive);
}

TEST_F(RefereeCalls, ATimeoutInLivePlayRestartsFromTheBall)
{
    StartLive();
    BallAt(700.0f, 200.0f);
    REF_CallTimeout(&g_HomeTeam);
    EXPECT_EQ(g_SimGameState, kGameStateTimeout);
    EXPECT_EQ(g_TimeoutTeam, &g_HomeTeam);
    EXPECT_EQ(g_HomeTeam.gameState->TimeoutsLeft, 5);
    EXPECT_EQ(g_RefStoppagePending, 1);
    EXPECT_FLOAT_EQ(g_InboundSpotX, 862.0f);
    EXPECT_FLOAT_EQ(g_InboundSpotZ, 200.0f);
    EXPECT_EQ(CountLogged(kEvtTimeout), 1);
    EXPECT_EQ(REF_PlaceBallAfterCoachTimeout(), 0);
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
    EXPECT_FLOAT_EQ(g_SimBall->physics->position[0], 862.0f);
    EXPECT_FLOAT_EQ(g_SimBall->physics->position[2], 200.0f);
    EXPECT_EQ(g_SimBall->holder, nullptr);
}

// Late in the game a timeout in the backcourt moves the ball to the
// half-court line.
TEST_F(RefereeCalls, ALateBackcourtTimeoutAdvancesTheBall)
{
    StartLive();
    g_SimPeriod = 2;
    g_GameClock = 30.0f;
    g_SimGameState = kGameStateInbound;
    BallAt(-500.0f, -1300.0f);
    REF_CallTimeout(&g_HomeTeam);
    EXPECT_FLOAT_EQ(g_InboundSpotX, 862.0f);
    EXPECT_FLOAT_EQ(g_InboundSpotZ, 0.0f);
    // In the first half the inbound stays where it was.
    Sim_ShutdownGame(1);
    StartLive();
    g_SimGameState = kGameStateInbound;
    g_InboundSpotX = -862.0f;
    g_InboundSpotZ = -400.0f;
    BallAt(-500.0f, -1300.0f);
    REF_CallTimeout(&g_HomeTeam);
    EXPECT_FLOAT_EQ(g_InboundSpotX, -862.0f);
    EXPECT_FLOAT_EQ(g_InboundSpotZ, -400.0f);
}

TEST_F(RefereeCalls, ATimeoutGrantedDuringFreeThrowsResumesThem)
{
    StartLive();
    g_SimGameState = kGameStateFreeThrows;
    g_FreeThrowShooter = home[1];
    g_FreeThrowsLeft = 2;
    REF_GrantRequestedTimeout(&g_HomeTeam);
    EXPECT_EQ(g_SimGameState, kGameStateTimeoutCalled);
    EXPECT_EQ(g_TimeoutDuringFreeThrows, 1);
    EXPECT_EQ(g_SimBall->holder, nullptr);
    EXPECT_EQ(REF_PlaceBallAfterTimeout(), 1);
    EXPECT_EQ(g_SimGameState, kGameStateFreeThrows);
    EXPECT_FLOAT_EQ(g_SimBall->physics->position[0], 0.0f);
    EXPECT_FLOAT_EQ(g_SimBall->physics->position[2], 853.44f);
    // A later timeout in live play is not taken for one at the line.
    g_SimGameState = kGameStateLive;
    GiveBall(home[0]);
    REF_CallTimeout(&g_HomeTeam);
    EXPECT_EQ(g_TimeoutDuringFreeThrows, 0);
    EXPECT_EQ(REF_PlaceBallAfterCoachTimeout(), 0);
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
}

// ---------------------------------------------------------------------------
// Injuries

// Only a player somebody can replace gets hurt: records 5..7 sit on the
// first bench entities of their team.
void SeatBench()
{
    for (const SimTeam* team : {&g_HomeTeam, &g_AwayTeam}) {
        PlayerRecord* roster = team == &g_HomeTeam ? s_home : s_away;
        int k = 5;
        for (SimBench* b = team->firstBench; b && k < kTeamSize; b = b->nextTeamBench)
            Sim_SetBenchRecord(b, &roster[k++]);
    }
}

// Tries the injury decision with fresh draws until one injures the player.
int InjureWithin(SimPlayer* p, int column, int tries)
{
    for (int i = 0; i < tries; ++i) {
        ZkRandom_Seed(&g_GameRandom, uint32_t(1000 + i));
        if (REF_DecideInjury(p, column))
            return 1;
    }
    return 0;
}

TEST_F(RefereeCalls, AnInjuryIsDrawnAndRecordedOncePerPeriod)
{
    StartLive();
    SeatBench();
    SimPlayer* p = home[2];
    ASSERT_EQ(InjureWithin(p, 4, 200), 1);
    const PlayerGameRecord* game = GameRecord(p);
    EXPECT_GE(game->InjuryKind, 1);
    EXPECT_LE(game->InjuryKind, 36);
    EXPECT_EQ(g_InjuryInfo.Kind, game->InjuryKind);
    EXPECT_EQ(g_InjuryInfo.Player, p);
    // Every row lasts a week or more: out for weeks, not games.
    EXPECT_EQ(game->InjuryGames, -1);
    EXPECT_GE(g_InjuryInfo.Weeks, 1);
    EXPECT_EQ(p->record->injuryType, game->InjuryKind);
    EXPECT_EQ(g_InjuryPending, 1);
    EXPECT_EQ(g_InjuryThisPeriod, 1);
    // No second one in the period, even once the first is over.
    g_InjuryPending = 0;
    EXPECT_EQ(InjureWithin(home[3], 4, 200), 0);
    // The next period allows one again.
    g_InjuryThisPeriod = 0;
    EXPECT_EQ(InjureWithin(home[3], 4, 200), 1);
}

TEST_F(RefereeCalls, NoInjuryOutsideItsConditions)
{
    struct Case {
        const char* what;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"injuries off", [] { g_GameSettings.OptInjuries = 0; }},
        {"late in the period", [] { g_GameClock = 25.0f; }},
        {"inbound", [] { g_SimGameState = kGameStateInbound; }},
        {"one pending", [] { g_InjuryPending = 1; }},
        {"three injured", [] { s_home[5].injuryType = s_home[6].injuryType = s_home[7].injuryType = 3; }},
        {"nobody to replace him",
         [] {
             for (SimBench* b = g_HomeTeam.firstBench; b; b = b->nextTeamBench)
                 Sim_SetBenchRecord(b, nullptr);
         }},
    };
    for (const Case& c : cases) {
        StartLive();
        SeatBench();
        c.set();
        EXPECT_EQ(InjureWithin(home[0], 4, 200), 0) << c.what;
        Sim_ShutdownGame(1);
        g_GameSettings.OptInjuries = 1;
        for (PlayerRecord& r : s_home)
            r.injuryType = 0;
    }
    // Column 0 weighs nothing: no row can be drawn.
    StartLive();
    SeatBench();
    EXPECT_EQ(InjureWithin(home[0], 0, 200), 0);
    EXPECT_EQ(InjureWithin(home[0], 9, 200), 0);
}

// An injury during free throws: the series resumes afterwards; in live play
// the game restarts with an inbound from where the player went down.
TEST_F(RefereeCalls, AfterAnInjuryPlayResumes)
{
    StartLive();
    g_SimGameState = kGameStateFreeThrows;
    EVT_Injury(home[0]);
    EXPECT_EQ(g_SimGameState, kGameStateInjury);
    EXPECT_EQ(CountLogged(kEvtInjury), 1);
    EVT_InjuryRecovered(home[0]);
    EXPECT_EQ(g_SimGameState, kGameStateFreeThrows);
    EXPECT_EQ(g_RefStoppagePending, 1);

    g_SimGameState = kGameStateLive;
    Place(home[1], -700.0f, 500.0f, 0);
    g_InjuryPending = 1;
    EVT_Injury(home[1]);
    EVT_InjuryRecovered(home[1]);
    EXPECT_EQ(g_SimGameState, kGameStateInbound);
    EXPECT_FLOAT_EQ(g_InboundSpotX, -862.0f);
    EXPECT_FLOAT_EQ(g_InboundSpotZ, 500.0f);
    EXPECT_EQ(g_InjuryPending, 0);
}

// ---------------------------------------------------------------------------
// Jump ball

TEST_F(RefereeCalls, TheReadinessSlotAnswersOnceBothJumpersReported)
{
    StartLive();
    REF_ClearJumpBallSlots();
    EXPECT_EQ(REF_JumpBallSlotGet(1), nullptr);
    REF_JumpBallSlotTest(1, home[4]);
    EXPECT_EQ(REF_JumpBallSlotGet(1), nullptr);
    REF_JumpBallSlotTest(1, away[4]);
    EXPECT_EQ(REF_JumpBallSlotGet(1), home[4]);
    REF_JumpBallSlotClear(1);
    EXPECT_EQ(REF_JumpBallSlotGet(1), nullptr);
    // Without the toss message nobody claims the tip.
    EXPECT_EQ(REF_JumpBallSlotTest(0, home[4]), 0);
    EXPECT_EQ(REF_JumpBallSlotGet(0), nullptr);
    EXPECT_EQ(REF_JumpBallSlotTest(5, home[4]), 0);
    EXPECT_EQ(REF_JumpBallSlotGet(-1), nullptr);
}

} // namespace
