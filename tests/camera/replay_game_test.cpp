// The replay of a loaded game: the capture's keyframes hold the people and
// the ball as they stood, at 15 a second, and the instant replay plays them
// back through the replay control screen, steered by a pad.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Game/anim/AnimTypes.h"
#include "Game/camera/ReplayBuffer.h"
#include "Game/camera/ReplayCapture.h"
#include "Game/camera/ReplayControl.h"
#include "Game/camera/ReplayControlScreen.h"
#include "Game/core/GameServices.h"
#include "Game/gfx/zkrender.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "support/loaded_game_fixture.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What the capture of the next frame reads: the on-court players' root
// joints and poses, and the balls, as the last frame left them.
struct Snapshot {
    float offset;                     // where the keyframe's frame starts in the replay
    float simTime;                    // the simulation's time when it was taken
    std::vector<std::array<float, 3>> roots;
    std::vector<std::array<float, 3>> joint9;   // spine base, posed
    std::vector<std::array<float, 3>> balls;
    std::vector<std::array<float, 3>> bench;    // each list's people after the players
    std::vector<int> referees;                  // their numbers, in list order
};

Snapshot Take()
{
    Snapshot s;
    s.offset = -1.0f;
    s.simTime = 0.0f;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        const float* r = p->ent.joints[0].m + 12;
        const float* j = p->ent.joints[9].m + 12;
        s.roots.push_back({r[0], r[1], r[2]});
        s.joint9.push_back({j[0], j[1], j[2]});
    }
    for (SimBall* b = g_SimBallList; b; b = b->nextBall)
        s.balls.push_back({b->physics->position[0], std::fabs(b->physics->position[1]), b->physics->position[2]});
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench) {
        const float* r = b->ent.joints ? b->ent.joints[0].m + 12 : b->ent.body->position;
        s.bench.push_back({r[0], r[1], r[2]});
    }
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        s.referees.push_back(r->number);
    return s;
}

class ReplayGame : public LoadedGame {
protected:
    void Frame()
    {
        Input_Update(kFrame);
        Game_FlowUpdate(&g_GameFlow, kFrame);
        Game_FlowDraw(&g_GameFlow);
    }
    // A game without the introductions, up to the tip-off, where recording
    // starts.
    void StartRecordedGame()
    {
        g_GameSettings.OptPlayerIntros = 0;
        StartGame(kGameTypeExhibition);
        ASSERT_NE(Replay_GetBuffer(), nullptr);
        EXPECT_EQ(g_ReplayControl.recording, 0u);
        for (int i = 0; i < 20000 && !g_ReplayControl.recording; ++i)
            Frame();
        ASSERT_EQ(g_ReplayControl.recording, 1u);
    }
    void TearDown() override
    {
        g_GameSettings.OptPlayerIntros = 1;
        LoadedGame::TearDown();
    }
};

TEST_F(ReplayGame, KeyframesHoldThePeopleAsTheyStoodAndPlayBackThere)
{
    StartRecordedGame();
    std::vector<Snapshot> keyframes;
    std::vector<float> keyTimes;
    ReplayBuffer* buffer = Replay_GetBuffer();
    Snapshot last = Take();
    for (int i = 0; i < 900; ++i) {
        Frame();
        // A keyframe this frame: the countdown has just been restarted. The
        // frame is the newest, the last playable one: its offset is the
        // playable length.
        if (g_ReplayControl.recording && Replay_GetCaptureCountdown() == kReplayKeyframeInterval) {
            last.offset = Replay_BufferGetDuration(buffer);
            keyframes.push_back(last);
            keyTimes.push_back(g_SimTime);
        }
        last = Take();
    }
    ASSERT_GT(keyframes.size(), 100u);
    // 15 a second: between two keyframes 1/15 s of simulation (the game's
    // speed scales each 1/60 s step), never less.
    for (size_t k = 1; k < keyTimes.size(); ++k) {
        const float gap = keyTimes[k] - keyTimes[k - 1];
        EXPECT_GE(gap + 1e-4f, kReplayKeyframeInterval) << k;
        EXPECT_LT(gap, kReplayKeyframeInterval + kFrame * 1.2f) << k;
    }

    ASSERT_GT(Replay_BufferGetDuration(buffer), 10.0f);
    int checked = 0;
    for (size_t k = 1; k + 1 < keyframes.size(); k += 7) {
        const Snapshot& s = keyframes[k];
        ASSERT_EQ(Replay_BufferSeek(buffer, s.offset), 1);
        float tracked[kReplayMaxTracked][3];
        const int n = Replay_GetTrackedPositions(buffer, tracked, kReplayMaxTracked);
        ASSERT_EQ(n, int(s.roots.size() + s.balls.size())) << k;
        for (size_t p = 0; p < s.roots.size(); ++p)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(tracked[p][c], s.roots[p][c], 0.01f) << k << " player " << p;
        for (size_t b = 0; b < s.balls.size(); ++b)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(tracked[s.roots.size() + b][c], s.balls[b][c], 0.01f) << k << " ball " << b;
        // The other lists: every bench player (full or short form) where he
        // stood, the referees by their numbers.
        ReplayRecordHeader* a = nullptr;
        ReplayRecordHeader* b = nullptr;
        float t = 0.0f;
        bool found = false;
        for (int more = Replay_BufferFirstObjectPair(buffer, &a, &b, &t); more;
             more = Replay_BufferNextObjectPair(buffer, &a, &b, &t))
            if (a->key == Replay_GetObjectKey(Replay_PlayEntities)) {
                found = true;
                break;
            }
        ASSERT_TRUE(found);
        // Each on-court player is found by his key in both keyframes, his
        // velocity blended between them; a key not recorded is not found.
        const int players = Replay_GetListCount(a, kReplayListPlayers);
        ASSERT_EQ(players, int(s.roots.size()));
        for (int i = 0; i < players; ++i) {
            ReplayDecodedEntity ea, eb = {};
            ASSERT_EQ(Replay_DecodeEntity(a, kReplayListPlayers, i, &ea), 1);
            int j = 0;
            while (Replay_DecodeEntity(b, kReplayListPlayers, j, &eb) && eb.key != ea.key)
                ++j;
            ASSERT_EQ(eb.key, ea.key) << k << " player " << i;
            float position[3], velocity[3];
            ASSERT_EQ(Replay_GetPlayerJoint(buffer, ea.key, 0, position, velocity), 1) << k << " player " << i;
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(velocity[c], ea.velocity[c] + (eb.velocity[c] - ea.velocity[c]) * t) << k << " player " << i;
        }
        EXPECT_EQ(Replay_GetPlayerJoint(buffer, 0xFFFFFFFFu, 0, nullptr, nullptr), 0);
        // At the keyframe itself, or at the end of the frame before it.
        ReplayRecordHeader* at = t < 0.5f ? a : b;
        ASSERT_EQ(Replay_GetListCount(at, kReplayListBench), int(s.bench.size()));
        for (size_t i = 0; i < s.bench.size(); ++i) {
            ReplayDecodedEntity e;
            ASSERT_EQ(Replay_DecodeEntity(at, kReplayListBench, int(i), &e), 1);
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(e.position[c], s.bench[i][c]) << k << " bench " << i;
        }
        ASSERT_EQ(Replay_GetListCount(at, kReplayListReferees), int(s.referees.size()));
        for (size_t i = 0; i < s.referees.size(); ++i) {
            ReplayDecodedEntity e;
            ASSERT_EQ(Replay_DecodeEntity(at, kReplayListReferees, int(i), &e), 1);
            EXPECT_EQ(e.key, uint32_t(s.referees[i]));
        }
        EXPECT_EQ(Replay_DecodeEntity(at, kReplayListReferees, int(s.referees.size()), nullptr), 0);

        // The posed skeleton stands where the game's did, within what the
        // packed rotations lose down the chain.
        Replay_PlayCurrentFrame();
        ASSERT_GE(Replay_GetPlaybackCount(), int(s.roots.size()));
        const ZkMatrix* joints = Replay_GetPlaybackJoints();
        for (size_t p = 0; p < s.roots.size(); ++p) {
            const float* j = joints[p * kSimJointCount + 9].m + 12;
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(j[c], s.joint9[p][c], 1.0f) << k << " player " << p;
        }
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

TEST_F(ReplayGame, TheReplayScreenScrubsWithR1AndPlaysWithCrossAt30FramesASecond)
{
    StartRecordedGame();
    for (int i = 0; i < 600; ++i)
        Frame();
    ReplayBuffer* buffer = Replay_GetBuffer();
    ASSERT_EQ(Replay_IsAvailable(), 1);
    ZkRender_SetFrameInterval(1);
    const int interval = ZkRender_GetFrameInterval();

    ReplayControl_SetPort(0);
    // This game loads no scenes: the screen works without its ball marker
    // and overlay.
    ASSERT_EQ(ZkRes_FindItem(nullptr, ZkRes_FourCC("SCNE"), "ballindi"), nullptr);
    Game_FlowPush(&g_GameFlow, &g_ReplayControlFlowScreen);
    ASSERT_EQ(Game_FlowGetTop(&g_GameFlow), &g_ReplayControlFlowScreen);
    EXPECT_EQ(Replay_IsActive(), 1);
    EXPECT_EQ(ZkRender_GetFrameInterval(), 2);
    // It starts at the end of what is held.
    const float end = Replay_BufferGetPosition(buffer);
    EXPECT_NEAR(end, Replay_BufferGetDuration(buffer), 1e-3);
    const float simTime = g_SimTime;

    // L1 fully pressed: back at 2.5 times real time.
    Input_SetLocalAnalog(0, 12, 1.0f);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_NEAR(Replay_BufferGetPosition(buffer), end - 2.5f * 30.0f * kFrame, 0.02f);
    EXPECT_NEAR(g_ReplayStepThisFrame, -2.5f * kFrame, 1e-5);
    Input_SetLocalAnalog(0, 12, 0.0f);
    // R1 half way: forwards at 0.3125 times.
    const float back = Replay_BufferGetPosition(buffer);
    Input_SetLocalAnalog(0, 13, 0.5f);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_NEAR(Replay_BufferGetPosition(buffer), back + 0.3125f * 30.0f * kFrame, 0.01f);
    Input_SetLocalAnalog(0, 13, 0.0f);
    // CROSS: plays at normal speed until pressed again.
    const float before = Replay_BufferGetPosition(buffer);
    Input_SetLocalButtons(0, 1, 1u << 14);
    Frame();
    Input_SetLocalButtons(0, 1, 0);
    for (int i = 0; i < 19; ++i)
        Frame();
    EXPECT_NEAR(Replay_BufferGetPosition(buffer), before + 20.0f * kFrame, 0.01f);
    // TRIANGLE shows the overlay.
    EXPECT_EQ(g_ReplayControl.overlayShown, 0u);
    Input_SetLocalButtons(0, 1, 1u << 12);
    Frame();
    Input_SetLocalButtons(0, 1, 0);
    EXPECT_EQ(g_ReplayControl.overlayShown, 1u);
    // The game stood still all along.
    EXPECT_EQ(g_SimTime, simTime);
    EXPECT_EQ(ReplayControl_HasBallMarker(), 0);

    // A screen pushed over it stops the replay and gives the frame rate
    // back; back on top, the replay starts again from the end, overlay hidden.
    static const GameFlowEventEntry kNoEvents[] = {{kFlowTableEnd, nullptr}};
    static const GameFlowScreen kOver = {nullptr, kNoEvents, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0};
    Game_FlowPush(&g_GameFlow, &kOver);
    EXPECT_EQ(Replay_IsActive(), 0);
    EXPECT_EQ(ZkRender_GetFrameInterval(), interval);
    Game_FlowPop(&g_GameFlow);
    ASSERT_EQ(Game_FlowGetTop(&g_GameFlow), &g_ReplayControlFlowScreen);
    EXPECT_EQ(Replay_IsActive(), 1);
    EXPECT_EQ(ZkRender_GetFrameInterval(), 2);
    EXPECT_EQ(g_ReplayControl.overlayShown, 0u);
    EXPECT_NEAR(Replay_BufferGetPosition(buffer), end, 1e-3);

    // START closes it: the frame rate is back and the game goes on.
    Input_SetLocalButtons(0, 1, 1u << 3);
    Frame();
    Input_SetLocalButtons(0, 1, 0);
    EXPECT_EQ(Game_FlowGetTop(&g_GameFlow), &g_InGameScreen);
    EXPECT_EQ(Replay_IsActive(), 0);
    EXPECT_EQ(ZkRender_GetFrameInterval(), interval);
    Frame();
    EXPECT_GT(g_SimTime, simTime);
}

} // namespace
