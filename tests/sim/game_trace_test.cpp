// The game trace as the game writes it, read back by the developers' reader:
// a frame record per frame with the court as it stands, and a shot record
// for each shot the box score counts, placed where the shooter let go.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Game/sim/GameTrace.h"
#include "Platform/host/host.h"
#include "lib/trace_view.h"
#include "sim/records_fixture.h"

namespace {

class GameTraceWriter : public RecordsGame {
protected:
    void SetUp() override
    {
        RecordsGame::SetUp();
        // One file a test and process: ctest runs the tests of this suite
        // side by side, and a shared file is removed under another's reader.
        path = ::testing::TempDir() + "game_trace_test_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(::getpid()) +
               ".trace";
        std::remove(path.c_str());
        // A game set up before in this process may have settled the trace already.
        GameTrace_Stop();
        Host_GetOptions().traceFile = path;
        StartLive();
        g_SimGameState = kGameStateLive;
        g_GameClock = 600.0f;
        for (int i = 0; i < records::kRosterSize; ++i) {
            records::s_home[i].jersey = uint8_t(10 + i);
            records::s_away[i].jersey = uint8_t(30 + i);
        }
        GameTrace_StartGame();
    }

    void TearDown() override
    {
        GameTrace_Stop();
        Host_GetOptions().traceFile.clear();
        std::remove(path.c_str());
        RecordsGame::TearDown();
    }

    // The trace is buffered: read as the game leaves it, closed.
    Trace ReadBack() const
    {
        GameTrace_Stop();
        Trace trace;
        std::string error;
        EXPECT_TRUE(Trace_ReadFile(path, &trace, &error)) << error;
        return trace;
    }

    std::string path;
};

TEST_F(GameTraceWriter, EachFrameRecordsTheClockScoreBallPlayersAndReferees)
{
    Place(home[2], 250.0f, 640.0f);
    g_TeamGameStates[0].Score = 12;
    g_TeamGameStates[1].Score = 9;
    g_GameClock = 431.5f;
    GameTrace_WriteFrame(10);
    GameTrace_WriteFrame(10);

    const Trace trace = ReadBack();
    ASSERT_EQ(trace.games.size(), 1u);
    ASSERT_EQ(trace.frames.size(), 2u);
    EXPECT_TRUE(trace.shots.empty());
    const TraceFrame& f = trace.frames[0];
    EXPECT_EQ(f.frame, 0u);
    EXPECT_EQ(trace.frames[1].frame, 1u);
    EXPECT_FLOAT_EQ(f.clock, 431.5f);
    EXPECT_EQ(f.state, kGameStateLive);
    EXPECT_EQ(f.score[0], 12);
    EXPECT_EQ(f.score[1], 9);
    ASSERT_TRUE(f.ballFlags & kGameTraceBallOnCourt);
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(f.ball[k], g_SimBall->physics->position[k]);
    ASSERT_EQ(f.playerCount, 10);
    int holders = 0;
    bool sawPlaced = false;
    for (int i = 0; i < f.playerCount; ++i) {
        const TracePlayer& p = f.players[i];
        holders += p.flags & kGameTracePlayerHoldsBall;
        if (p.side == 0 && p.jersey == 12) {
            sawPlaced = true;
            EXPECT_EQ(p.slot, home[2]->slot);
            EXPECT_FLOAT_EQ(p.x, 250.0f);
            EXPECT_FLOAT_EQ(p.z, 640.0f);
        }
    }
    EXPECT_TRUE(sawPlaced);
    EXPECT_EQ(holders, 1);   // home[0] has the ball after the tip
    EXPECT_EQ(f.refereeCount, int(Referees().size()));
}

TEST_F(GameTraceWriter, ACountedShotIsRecordedOnceWhereTheShooterLetGo)
{
    GameTrace_WriteFrame(10);

    // A two made: the shooter has moved on by the time the basket counts.
    Place(home[1], 200.0f, 900.0f);
    Shoot(home[1]);
    Place(home[1], 0.0f, 1200.0f);
    Score(home[1]);
    GameTrace_WriteFrame(10);
    GameTrace_WriteFrame(10);   // nothing new

    // The other side inbounds and misses a three.
    GiveBall(away[0]);
    REF_StartLivePlay(away[0]);
    Place(away[2], -500.0f, -700.0f);
    Shoot(away[2], true);
    Place(away[2], -100.0f, -300.0f);
    Miss();
    GameTrace_WriteFrame(10);

    const Trace trace = ReadBack();
    ASSERT_EQ(trace.frames.size(), 4u);
    // The shots of the two shooters, each once (state other tests of this
    // process leave on the court may add shots of others).
    std::vector<TraceShot> twos, threes;
    for (const TraceShot& s : trace.shots) {
        if (s.jersey == 11)
            twos.push_back(s);
        if (s.jersey == 32)
            threes.push_back(s);
    }
    ASSERT_EQ(twos.size(), 1u);
    ASSERT_EQ(threes.size(), 1u);
    const TraceShot& made = twos[0];
    EXPECT_EQ(made.frame, 1u);
    EXPECT_EQ(made.side, 0);
    EXPECT_EQ(made.jersey, 11);
    EXPECT_EQ(made.points, 2);
    EXPECT_EQ(made.made, 1);
    EXPECT_EQ(made.direction, Direction(home[1]) < 0 ? -1 : 1);
    EXPECT_FLOAT_EQ(made.x, 200.0f);
    EXPECT_FLOAT_EQ(made.z, 900.0f);
    const TraceShot& missed = threes[0];
    EXPECT_EQ(missed.frame, 3u);
    EXPECT_EQ(missed.side, 1);
    EXPECT_EQ(missed.jersey, 32);
    EXPECT_EQ(missed.points, 3);
    EXPECT_EQ(missed.made, 0);
    EXPECT_EQ(missed.direction, Direction(away[2]) < 0 ? -1 : 1);
    EXPECT_FLOAT_EQ(missed.x, -500.0f);
    EXPECT_FLOAT_EQ(missed.z, -700.0f);
}

TEST_F(GameTraceWriter, AShotTheBoxScoreDoesNotCountIsNotRecorded)
{
    GameTrace_WriteFrame(10);
    // Fouled on the shot: the miss is no attempt.
    Shoot(home[3]);
    g_PossessionTally.ShooterFouled = 1;
    Rec_OnShotMissed();
    GameTrace_WriteFrame(10);

    const Trace trace = ReadBack();
    EXPECT_EQ(trace.frames.size(), 2u);
    EXPECT_TRUE(trace.shots.empty());
}

} // namespace
