// The end of the game: the winner and the loser, the court taken out of
// play, and the end-of-game sequence with its skip and its hand-back to the
// front end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Game/behaviours/Behaviours.h"
#include "Game/sim/EndGame.h"
#include "Game/sim/PlayerMessages.h"
#include "sim/sim_fixture.h"

namespace {

// Each test begins in a freshly started exhibition game with no pending action, so a later value
// of 3 can be put down to the end-of-game sequence handing back.
class EndGame : public SimGame {
protected:
    void SetUp() override
    {
        SimGame::SetUp();
        Settings_ClearPendingAction();
        Start(kGameTypeExhibition);
    }

    void TearDown() override
    {
        // A sequence that finishes leaves the pending action set, so it is cleared here before it
        // can reach the next test.
        Settings_ClearPendingAction();
        SimGame::TearDown();
    }

    static void SetScore(int home, int away)
    {
        // Index 0 is the home side and index 1 the visitors; the scores must be written before
        // EndGame_Start, which picks the winner from them.
        g_TeamGameStates[0].Score = home;
        g_TeamGameStates[1].Score = away;
    }
};

TEST_F(EndGame, TheWinnerIsTheTeamAheadAndATieGoesToTheVisitors)
{
    struct Case {
        int home, away;
        SimTeam* winner;
        int winnerAway, loserAway;
    } cases[] = {
        {70, 68, &g_HomeTeam, 0, 1},
        {60, 61, &g_AwayTeam, 1, 0},
        {55, 55, &g_AwayTeam, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home);
        // A start during a running sequence is ignored, so each case first returns to idle;
        // otherwise the second case would still report the 70-68 winner.
        EndGame_Init();
        SetScore(c.home, c.away);
        EndGame_Start();
        EXPECT_EQ(EndGame_GetWinner(), c.winner);
        EXPECT_EQ(EndGame_GetLoser(), c.winner == &g_HomeTeam ? &g_AwayTeam : &g_HomeTeam);
        EXPECT_EQ(EndGame_IsWinnerAway(), c.winnerAway);
        EXPECT_EQ(EndGame_IsLoserAway(), c.loserAway);
    }
}

TEST_F(EndGame, OnlyAnOnCourtHolderLosesTheBall)
{
    SimPlayer* p = Players()[2];
    Sim_AttachBall(g_SimBall, p);
    EndGame_Start();
    EXPECT_EQ(g_SimBall->holder, nullptr);
    EXPECT_EQ(g_SimBall->state, kBallStateDead);

    EndGame_Init();
    SimBench* b = Bench()[0];
    // The same start with a bench player as holder leaves the ball where it is, unlike the court
    // player above, whose ball goes dead.
    Sim_GiveBall(g_SimBall, &b->ent);
    EndGame_Start();
    EXPECT_EQ(g_SimBall->holder, &b->ent);
}

TEST_F(EndGame, TheCourtIsTakenOutOfPlay)
{
    for (SimPlayer* p : Players()) {
        // Bit 0 and a finite bump start are set on all ten players first, so the untouched ones
        // can be told from the reset ones afterwards.
        p->ent.ai->flags |= 1u;
        p->ent.body->motion.bumpStart = 5.0f;
    }
    // Only the first PlayersPerSide players of each team are reset.
    g_GameSettings.PlayersPerSide = 3;
    EndGame_Start();
    for (const SimTeam* t : {&g_HomeTeam, &g_AwayTeam}) {
        const auto team = Team(*t);
        ASSERT_EQ(team.size(), 5u);
        for (size_t i = 0; i < team.size(); ++i) {
            SCOPED_TRACE(i);
            const bool reset = i < 3;
            SimPlayer* p = team[i];
            EXPECT_EQ((p->ent.ai->flags & 1u) == 0, reset);
            EXPECT_EQ((p->ent.messages->Flags & 1u) != 0, reset);
            EXPECT_EQ(p->ent.body->motion.bumpStart == std::numeric_limits<float>::infinity(), reset);
            // Unlike the three resets above, this control flag is expected on all five players of
            // a team, whatever PlayersPerSide says.
            EXPECT_TRUE(p->ent.control->controlFlags & 0x80);
        }
    }
    for (SimReferee* r : Referees()) {
        // Referees are moved to a point far beyond any court position, on both axes.
        EXPECT_FLOAT_EQ(PosOf(r->ent)[0], 14999.0f);
        EXPECT_FLOAT_EQ(PosOf(r->ent)[2], 14999.0f);
    }
    for (SimCoach* c : Coaches())
        EXPECT_EQ(c->reactionState, 1);
    EXPECT_EQ(Anim_GetSceneSequenceMode(), 10);
    EXPECT_EQ(g_EndGameSeqState, kEndGameRunning);
    EXPECT_EQ(g_EndGameStep, kEndGameStepStartScene);
}

TEST_F(EndGame, AGameWithoutCoachesOrRefereesEndsAsWell)
{
    // The fixture has already started an exhibition, which has to be shut down before a game of
    // another type can take its place.
    Sim_ShutdownGame(1);
    Start(kGameTypePractice, kPracticeStandard);
    ASSERT_TRUE(Coaches().empty());
    ASSERT_TRUE(Referees().empty());
    EndGame_Start();
    EXPECT_EQ(g_EndGameSeqState, kEndGameRunning);
    // Three frames carry the sequence from starting the scene, through the started scene, to the
    // finish.
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_EQ(g_EndGameSeqState, kEndGameIdle);
    EXPECT_EQ(Settings_GetPendingAction(), 3);
}

TEST_F(EndGame, TheSequenceHandsBackToTheFrontEndInFourFrames)
{
    SetScore(40, 30);
    EndGame_Start();
    Step();
    EXPECT_EQ(g_EndGameStep, kEndGameStepSceneStarted);
    Step();
    EXPECT_EQ(g_EndGameStep, kEndGameStepFinish);
    EXPECT_EQ(g_EndGameSeqState, kEndGameRunning);
    // Reaching the finish step does not raise the action yet; the frame that carries the step out
    // does, and it also sets the state to idle.
    EXPECT_EQ(Settings_GetPendingAction(), 0);
    Step();
    EXPECT_EQ(g_EndGameSeqState, kEndGameIdle);
    EXPECT_EQ(Settings_GetPendingAction(), 3);
    for (SimPlayer* p : Players())
        EXPECT_FALSE(p->ent.control->controlFlags & 0x80);
    // Winner and loser stay until the next game initialisation.
    EXPECT_EQ(EndGame_GetWinner(), &g_HomeTeam);
    Step();
    EXPECT_EQ(EndGame_GetWinner(), &g_HomeTeam);
}

TEST_F(EndGame, ASecondStartDuringTheSequenceChangesNothing)
{
    SetScore(40, 30);
    EndGame_Start();
    Step();
    // The lead is reversed so that a second start which worked out the result again would name the
    // visitors and be caught.
    SetScore(30, 40);
    EndGame_Start();
    EXPECT_EQ(EndGame_GetWinner(), &g_HomeTeam);
    EXPECT_EQ(g_EndGameStep, kEndGameStepSceneStarted);
}

TEST_F(EndGame, TheFirstCrossPressNeverSkips)
{
    EndGame_Start();
    SetHeld(4, kPadCross);
    Step();
    EXPECT_EQ(g_EndGameSkipArmed, 1);
    // The arming press leaves the timer at zero, so the skip delay is measured from this press and
    // not from the start of the sequence.
    EXPECT_EQ(g_EndGameSkipTimer, 0.0f);
    EXPECT_EQ(g_EndGameStep, kEndGameStepSceneStarted);
}

TEST_F(EndGame, AHeldCrossSkipsOnceTheSequenceHasRunLongEnough)
{
    EndGame_Start();
    // Hold the sequence at its first step, as a running scene would.
    g_EndGameStep = kEndGameStepNone;
    SetHeld(0, kPadCross);
    Step();
    ASSERT_EQ(g_EndGameSkipArmed, 1);
    // 2.5 s of sequence time since that press do not skip yet; more do.
    while (double(g_EndGameSkipTimer) + double(g_SimFrameDt) <= 2.5) {
        Step();
        ASSERT_EQ(g_EndGameSeqState, kEndGameRunning) << g_EndGameSkipTimer;
    }
    Step();
    EXPECT_GT(double(g_EndGameSkipTimer), 2.5);
    EXPECT_EQ(g_EndGameSeqState, kEndGameIdle);
    EXPECT_EQ(Settings_GetPendingAction(), 3);
}

TEST_F(EndGame, AfterArmSkipCrossCountsFromTheStartOfTheSequence)
{
    EndGame_Start();
    g_EndGameStep = kEndGameStepNone;
    // Arming by call uses up no press and lets the timer run from here, so the first real press
    // can skip.
    EndGame_ArmSkip();
    // 200 frames pass 2.5 s as long as a frame lasts more than 0.0125 s; with no button held, the
    // sequence must still be running.
    for (int i = 0; i < 200; ++i)
        Step();
    ASSERT_GT(g_EndGameSkipTimer, 2.5f);
    ASSERT_EQ(g_EndGameSeqState, kEndGameRunning);
    SetHeld(9, kPadCross);
    Step();
    EXPECT_EQ(g_EndGameSeqState, kEndGameIdle);
}

TEST_F(EndGame, TheSceneReportingItsEndFinishesAtOnce)
{
    EndGame_Start();
    // The start leaves the mode at 10; once it reads 7, a single step finishes instead of the
    // usual three.
    Anim_SetSceneSequenceMode(7);
    Step();
    EXPECT_EQ(g_EndGameSeqState, kEndGameIdle);
    EXPECT_EQ(Settings_GetPendingAction(), 3);
}

TEST_F(EndGame, FinishingWhileIdleRaisesNoPendingAction)
{
    // Finish and shutdown both do nothing to the pending action unless a sequence is running, so a
    // plain game shutdown sends no request to the front end.
    EndGame_Finish();
    EndGame_Shutdown();
    EXPECT_EQ(Settings_GetPendingAction(), 0);
    // A running sequence shut down with the game still hands back.
    EndGame_Start();
    EndGame_Shutdown();
    EXPECT_EQ(g_EndGameSeqState, kEndGameIdle);
    EXPECT_EQ(Settings_GetPendingAction(), 3);
}

} // namespace
