#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Game/arena/StadiumParts.h"
#include "Game/camera/ReplayBuffer.h"
#include "Game/camera/ReplayCapture.h"
#include "Game/camera/ReplayControl.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/data/GameSettings.h"
#include "Game/online/OnlineServices.h"
#include "Game/sim/SimTimer.h"

namespace {

// Library order: w, x, y, z.
struct Quat {
    float q[4];
};

TEST(ReplayPackQuat, DropsTheLargestComponentAndKeepsTheOthersInOrder)
{
    struct Case {
        Quat in;
        uint32_t index;     // of x, y, z, w
        uint32_t fields[3];
    };
    const float h = 0.70710678f;   // 1/sqrt(2): the extremes of the fields
    const Case cases[] = {
        // The identity: w dropped, x y z at the middle.
        {{{1.0f, 0.0f, 0.0f, 0.0f}}, 3, {512, 512, 512}},
        // A half-turn about y: y dropped.
        {{{0.0f, 0.0f, 1.0f, 0.0f}}, 1, {512, 512, 512}},
        // Components at +-1/sqrt(2) pack to 1023 and 1; the tie keeps x.
        {{{0.0f, h, 0.0f, -h}}, 0, {512, 1, 512}},
        {{{h, 0.0f, h, 0.0f}}, 1, {512, 512, 1023}},
    };
    for (const Case& c : cases) {
        const uint32_t p = Replay_PackQuat(c.in.q);
        EXPECT_EQ(p >> 30, c.index);
        EXPECT_EQ((p >> 20) & 1023u, c.fields[0]);
        EXPECT_EQ((p >> 10) & 1023u, c.fields[1]);
        EXPECT_EQ(p & 1023u, c.fields[2]);
    }
}

TEST(ReplayPackQuat, ANegativeLargestComponentNegatesTheOthersTheSameRotationComesBack)
{
    // z is -0.9: x, y and w are stored negated and come back negated.
    const float x = 0.3f, y = -0.2f, w = std::sqrt(1.0f - 0.81f - 0.09f - 0.04f);
    const float q[4] = {w, x, y, -0.9f};
    const uint32_t p = Replay_PackQuat(q);
    EXPECT_EQ(p >> 30, 2u);
    EXPECT_EQ((p >> 20) & 1023u, uint32_t(std::lround(-x * 722.6631f) + 512));
    float back[4];
    Replay_UnpackQuat(p, back);
    const float expect[4] = {-w, -x, -y, 0.9f};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(back[k], expect[k], 0.0015f) << k;
}

// The packing written out one component at a time: the largest first found,
// the others negated with it, scaled, rounded half away from zero, offset and
// clamped to ten bits.
uint32_t PlainPack(const float* q)
{
    const float c[4] = {q[1], q[2], q[3], q[0]};
    int largest = 0;
    for (int i = 1; i < 4; ++i)
        if (std::fabs(c[i]) > std::fabs(c[largest]))
            largest = i;
    const float sign = c[largest] < 0.0f ? -1.0f : 1.0f;
    uint32_t packed = uint32_t(largest) << 30;
    int shift = 20;
    for (int i = 0; i < 4; ++i) {
        if (i == largest)
            continue;
        const float v = c[i] * sign * 722.6631f;
        int32_t field = int32_t(v + std::copysign(0.5f, v)) + 512;
        field = field < 0 ? 0 : (field > 1023 ? 1023 : field);
        packed |= uint32_t(field) << shift;
        shift -= 10;
    }
    return packed;
}

// Random rotations and components, ties of the largest, signed zeros, values
// on the rounding edges and beyond the fields: the same word as the plain way.
TEST(ReplayPackQuat, PacksEveryInputAsThePlainWayDoes)
{
    uint32_t seed = 777;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const float edges[] = {0.0f, -0.0f, 0.5f / 722.6631f, -0.5f / 722.6631f, 0.70710678f, -0.70710678f,
                           1.0f, -1.0f, 2.5f, -3.0f, 1e-40f, -1e-40f, 0.25f, -0.25f};
    constexpr int kEdges = int(sizeof edges / sizeof edges[0]);
    for (int i = 0; i < 400000; ++i) {
        float q[4];
        for (float& c : q) {
            const uint32_t r = next();
            c = r % 4 == 0 ? edges[(r >> 2) % kEdges] : (float(r % 2000001u) / 1000000.0f - 1.0f) * (r % 3 ? 1.0f : 2.0f);
        }
        if (i % 5 == 0)
            q[next() % 4] = q[next() % 4];   // a tie of two components
        ASSERT_EQ(Replay_PackQuat(q), PlainPack(q)) << q[0] << " " << q[1] << " " << q[2] << " " << q[3];
    }
}

TEST(ReplayPackQuat, RoundTripsAnyRotationWithinThePacking)
{
    // Random unit quaternions: every component back within the field's step.
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24) * 2.0f - 1.0f;
    };
    for (int i = 0; i < 2000; ++i) {
        float q[4] = {next(), next(), next(), next()};
        const float n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        if (n < 0.1f)
            continue;
        for (float& c : q)
            c /= n;
        float back[4];
        Replay_UnpackQuat(Replay_PackQuat(q), back);
        const float dot = q[0] * back[0] + q[1] * back[1] + q[2] * back[2] + q[3] * back[3];
        EXPECT_GT(std::fabs(dot), 0.99999f) << i;
    }
}

// A buffer in a block of the stack, made the replay control's, recording.
struct Recording {
    alignas(16) uint8_t bytes[16384];
    Recording()
    {
        Replay_ControlClear();
        Replay_SetBuffer(Replay_BufferInit(bytes, sizeof bytes));
        Replay_EnableRecording();
        Replay_CaptureInit();
    }
    ~Recording()
    {
        Replay_DisableRecording();
        Replay_SetBuffer(nullptr);
    }
};

// The kinds of the object records of the newest closed frame.
std::vector<int> NewestKinds(const ReplayBuffer* b)
{
    std::vector<int> kinds;
    const ReplayFrameLinks* tail = b->frames.prev.Get();
    if (tail == &b->frames)
        return kinds;
    const uint8_t* at = reinterpret_cast<const uint8_t*>(tail) + 12;
    for (;;) {
        const ReplayRecordHeader* h = reinterpret_cast<const ReplayRecordHeader*>(at);
        if (h->kind == kReplayRecordFrame || h->kind == kReplayRecordEnd)
            break;
        if (h->kind == kReplayRecordWrap) {
            at = b->circularStart.Get();
            continue;
        }
        kinds.push_back(h->kind);
        at += h->length;
    }
    return kinds;
}

TEST(ReplayCapture, TheFirstFrameIsAKeyframeThenMarksUntilTheCountdownRunsOut)
{
    Recording rec;
    ReplayBuffer* b = Replay_GetBuffer();
    const float saved = g_SimFrameDt;
    struct Step {
        float dt;
        bool keyframe;
        float countdownAfter;
    };
    // 1/15 s between keyframes, restarted (not accumulated) at each.
    const Step steps[] = {
        {0.05f, true, 0.0666667f},  {0.05f, false, 0.0166667f}, {0.05f, true, 0.0666667f},
        {0.02f, false, 0.0466667f}, {0.02f, false, 0.0266667f}, {0.02f, false, 0.0066667f},
        {0.02f, true, 0.0666667f},
    };
    float start = 0.0f;
    for (const Step& s : steps) {
        g_SimFrameDt = s.dt;
        Replay_BeginFrame(start, s.dt);
        Replay_CaptureFrame();
        Replay_EndFrame();
        start += s.dt;
        const std::vector<int> kinds = NewestKinds(b);
        const int kind = s.keyframe ? kReplayRecordKeyframe : kReplayRecordInBetween;
        EXPECT_EQ(kinds, (std::vector<int>{kind, kind})) << start;
        EXPECT_NEAR(Replay_GetCaptureCountdown(), s.countdownAfter, 1e-5) << start;
    }
    g_SimFrameDt = saved;
}

TEST(ReplayCapture, NothingIsWrittenWhileRecordingIsOffOrNoFrameIsOpen)
{
    Recording rec;
    ReplayBuffer* b = Replay_GetBuffer();
    const float saved = g_SimFrameDt;
    g_SimFrameDt = 0.1f;
    Replay_CaptureFrame();                 // no frame open
    EXPECT_EQ(b->empty, 1u);
    Replay_DisableRecording();
    Replay_BeginFrame(0.0f, 0.1f);
    Replay_CaptureFrame();
    Replay_EndFrame();
    EXPECT_EQ(b->frames.next.Get(), &b->frames);
    g_SimFrameDt = saved;
}

TEST(ReplayControl, RecordingCallsAnswerNullWithoutBufferOrRecording)
{
    Replay_ControlClear();
    Replay_SetBuffer(nullptr);
    Replay_EnableRecording();
    const int v = 1;
    auto sound = [](void*, const void*, int) {};
    EXPECT_EQ(Replay_RecordSound(sound, &v, 4), nullptr);
    EXPECT_EQ(Replay_IsAvailable(), 0);
    EXPECT_EQ(Replay_StartInstant(0), 0);
    Replay_BeginFrame(0.0f, 0.1f);
    Replay_EndFrame();
    Replay_PlayCurrentFrame();

    alignas(16) uint8_t bytes[1024];
    Replay_SetBuffer(Replay_BufferInit(bytes, sizeof bytes));
    Replay_DisableRecording();
    Replay_BeginFrame(0.0f, 0.1f);
    EXPECT_EQ(Replay_RecordSound(sound, &v, 4), nullptr);
    Replay_EnableRecording();
    Replay_BeginFrame(0.0f, 0.1f);
    EXPECT_NE(Replay_RecordSound(sound, &v, 4), nullptr);
    Replay_EndFrame();
    Replay_ClearBuffer();
    EXPECT_EQ(g_ReplayControl.recording, 0u);
    EXPECT_EQ(Replay_GetBuffer()->empty, 1u);
    Replay_SetBuffer(nullptr);
}

TEST(ReplayControl, AFrameOpenWhenRecordingStopsIsStillClosed)
{
    // Left open, the frames recorded after recording resumes would run into
    // it (with its duration).
    alignas(16) uint8_t bytes[2048];
    Replay_ControlClear();
    Replay_SetBuffer(Replay_BufferInit(bytes, sizeof bytes));
    Replay_EnableRecording();
    Replay_BeginFrame(0.0f, 0.1f);
    Replay_DisableRecording();
    Replay_EndFrame();
    Replay_EnableRecording();
    for (int i = 1; i < 4; ++i) {
        Replay_BeginFrame(float(i), 0.5f);
        Replay_EndFrame();
    }
    ReplayBuffer* b = Replay_GetBuffer();
    int frames = 0;
    for (ReplayFrameLinks* f = b->frames.next.Get(); f != &b->frames; f = f->next.Get())
        ++frames;
    EXPECT_EQ(frames, 4);
    EXPECT_FLOAT_EQ(Replay_BufferGetDuration(b), 0.1f + 0.5f + 0.5f);
    Replay_SetBuffer(nullptr);
}

// A buffer whose frames (1/30 s unless told) hold one ball keyframe each,
// the ball moving along x.
struct BallReplay {
    alignas(16) uint8_t bytes[16384];
    explicit BallReplay(int frames, float seconds = 1.0f / 30.0f)
    {
        Replay_ControlClear();
        Replay_SetBuffer(Replay_BufferInit(bytes, sizeof bytes));
        Replay_EnableRecording();
        for (int i = 0; i < frames; ++i) {
            Replay_BeginFrame(float(i) * seconds, seconds);
            ReplayBallBlock ball = {};
            ball.position[0] = 10.0f * float(i);
            ball.position[1] = -25.0f;       // heights count from the floor
            ball.position[2] = 100.0f;
            const float identity[4] = {1.0f, 0.0f, 0.0f, 0.0f};
            ball.orientation = Replay_PackQuat(identity);
            Replay_RecordObject(Replay_PlayBalls, &ball, sizeof ball);
            Replay_EndFrame();
        }
    }
    ~BallReplay() { Replay_SetBuffer(nullptr); }
};

TEST(ReplayControl, AQuarterSecondOfPlayIsTheLeastAnInstantReplayStartsWith)
{
    // The frames before the last are playable: 2 x 0.12 s refuse, 2 x 0.125 s start.
    {
        BallReplay replay(3, 0.12f);
        EXPECT_LT(Replay_BufferGetDuration(Replay_GetBuffer()), 0.25f);
        EXPECT_EQ(Replay_IsAvailable(), 0);
        EXPECT_EQ(Replay_StartInstant(1), 0);
        EXPECT_EQ(Replay_IsActive(), 0);
    }
    {
        BallReplay replay(3, 0.125f);
        EXPECT_EQ(Replay_BufferGetDuration(Replay_GetBuffer()), 0.25f);
        EXPECT_EQ(Replay_IsAvailable(), 1);
        EXPECT_EQ(Replay_StartInstant(1), 1);
        EXPECT_EQ(Replay_IsActive(), 1);
        const ReplayCameraState* cam = Replay_GetCameraState();
        EXPECT_EQ(cam->distance, 600.0f);
        EXPECT_EQ(cam->pitch, 3276);
        EXPECT_EQ(cam->followBall, 1u);
        EXPECT_EQ(g_ReplayControl.controller, 1u);
        EXPECT_EQ(g_ReplayControl.overlayShown, 0u);
        Replay_StopInstant();
        EXPECT_EQ(Replay_IsActive(), 0);
    }
}

// The arena below the cameras learns of the instant replay from the flag the
// replay control keeps: set at the start, cleared by the stop and by a clear.
TEST(ReplayControl, TheArenaSeesTheInstantReplayFromStartToStopOrClear)
{
    BallReplay replay(12);
    EXPECT_EQ(Replay_IsShowing(), 0);
    ASSERT_EQ(Replay_StartInstant(0), 1);
    EXPECT_EQ(Replay_IsShowing(), 1);
    Replay_StopInstant();
    EXPECT_EQ(Replay_IsShowing(), 0);
    ASSERT_EQ(Replay_StartInstant(0), 1);
    Replay_ControlClear();
    EXPECT_EQ(Replay_IsShowing(), 0);
    EXPECT_EQ(Replay_IsActive(), 0);
}

// A network game keeps its replay to 614,400 bytes; any other takes the
// largest free block of the main heap.
TEST(ReplayControl, ANetworkGameTakesTheFixedReplayBuffer)
{
    alignas(16) static uint8_t memory[2u << 20];
    for (int network = 0; network < 2; ++network) {
        ZkHeap_Create(ZkLib_GetMainHeap(), memory, sizeof memory);
        const uint32_t largest = ZkHeap_GetLargestFree(ZkLib_GetMainHeap());
        g_GameSettingsFlags.NetworkGame = network;
        EXPECT_EQ(Online_IsNetworkGame(), network);
        Replay_Init();
        const ReplayBuffer* buffer = Replay_GetBuffer();
        ASSERT_NE(buffer, nullptr);
        const uint32_t size = uint32_t(buffer->dataEnd.Get() - reinterpret_cast<const uint8_t*>(buffer));
        EXPECT_EQ(size, network ? kReplayNetworkBufferSize : largest) << network;
        Replay_Shutdown();
    }
    g_GameSettingsFlags.NetworkGame = 0;
}

TEST(ReplayControl, TheCameraFollowsTheRecordedBallFromItsDistanceAndPitch)
{
    BallReplay replay(12);
    ASSERT_EQ(Replay_StartInstant(0), 1);
    ASSERT_EQ(Replay_BufferSeek(Replay_GetBuffer(), 0.05f), 1);   // frame 1, half way
    Replay_UpdateInstantCamera(1.0f / 30.0f);
    const ReplayCameraState* cam = Replay_GetCameraState();
    EXPECT_NEAR(cam->target[0], 15.0f, 1e-3);
    EXPECT_NEAR(cam->target[1], 25.0f, 1e-3);
    EXPECT_NEAR(cam->target[2], 100.0f, 1e-3);
    // 600 cm away, 18 degrees up, yaw 0: behind the target along -z.
    EXPECT_NEAR(cam->eye[1], 25.0f + 600.0f * std::sin(3276.0f / 65536.0f * 6.2831853f), 1.0f);
    EXPECT_NEAR(cam->eye[0], 15.0f, 1e-2);
    EXPECT_NEAR(cam->eye[2], 100.0f - 600.0f * std::cos(3276.0f / 65536.0f * 6.2831853f), 1.0f);
    // The first update puts the view right there.
    EXPECT_NEAR(g_ReplayControl.smoothEye[2], cam->eye[2], 1e-3);
    EXPECT_NEAR(g_ReplayControl.smoothTarget[0], cam->target[0], 1e-3);
    Replay_StopInstant();
}

TEST(ReplayControl, AnEyeBelowTheFloorLimitIsLiftedAndItsPitchRecomputed)
{
    BallReplay replay(12);
    ASSERT_EQ(Replay_StartInstant(0), 1);
    ReplayCameraState* cam = Replay_GetCameraState();
    cam->pitch = -8192;     // 45 degrees down from a ball 25 cm up
    Replay_UpdateInstantCamera(1.0f / 30.0f);
    EXPECT_FLOAT_EQ(cam->eye[1], 30.48f);
    // asin((30.48 - 25) / 600), in 65536ths.
    EXPECT_NEAR(cam->pitch, std::asin(5.48f / 600.0f) / 6.2831853f * 65536.0f, 4.0f);
    Replay_StopInstant();
}

} // namespace
