#include <gtest/gtest.h>

#include <algorithm>

#include "Game/core/Input.h"
#include "Game/core/zktime.h"
#include "Game/online/zkudp.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/host/host.h"
#include "Platform/net/net.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kCross = 1u << 14;
constexpr uint32_t kCircle = 1u << 13;
constexpr uint32_t kSquare = 1u << 15;
constexpr uint32_t kUp = 1u << 4;
// A little over a quarter second, so that two make at least the resend interval.
constexpr uint64_t kQuarter = kEeTimerHz / 4 + 1000;

// ---------------------------------------------------------------------------
// Local play

class InputLocal : public ::testing::Test {
protected:
    void SetUp() override { Input_Init(); }
    void TearDown() override { Input_Init(); }

    void Frame(float dt = 1.0f / 64)
    {
        Input_PublishLocalFrame(0x1234, 0x5a, 0);
        Input_Update(dt);
    }
};

TEST_F(InputLocal, BothStatesAgreeAndTheRemoteBankStaysEmpty)
{
    Input_SetLocalButtons(0, 1, kCross | 0x10000); // only pad buttons are sampled
    Input_SetLocalAnalog(0, 2, 0.75f);
    Input_SetLocalAnalog(0, 12, 0.5f);
    Input_SetLocalAnalog(0, 5, 0.9f); // not a sampled axis
    Input_SetLocalButtons(3, 1, kUp);
    Input_SetLocalButtons(9, 1, kCross); // remote bank: refused
    Frame();
    for (int c = 0; c < kInputControllers; ++c) {
        for (uint32_t (*get)(int, int) : {Input_IsPresent, Input_GetHeld, Input_GetPressed, Input_GetPressedOrRepeat,
                                         Input_GetReleased})
            EXPECT_EQ(get(c, 0), get(c, 1)) << c;
        for (int a = 0; a < kInputAxes; ++a)
            EXPECT_EQ(Input_GetAnalog(c, 0, a), Input_GetAnalog(c, 1, a)) << c << " " << a;
        EXPECT_EQ(Input_GetFrameTag(c, 0), Input_GetFrameTag(c, 1)) << c;
        EXPECT_EQ(Input_IsLocal(c), c < 8 ? 1u : 0u);
    }
    EXPECT_EQ(Input_GetHeld(0, 0), kCross | (1u << 21) | (1u << 25)); // left stick right
    EXPECT_FLOAT_EQ(Input_GetAnalog(0, 0, 12), 0.5f);
    EXPECT_EQ(Input_GetAnalog(0, 0, 5), 0.0f);
    EXPECT_EQ(Input_GetHeld(3, 0), kUp | (1u << 24));
    EXPECT_EQ(Input_GetFrameTag(0, 0), 0x1234); // no quantising in local play
    for (int c = 8; c < 16; ++c) {
        EXPECT_EQ(Input_IsPresent(c, 0), 0u);
        EXPECT_EQ(Input_GetHeld(c, 0), 0u);
    }
    EXPECT_EQ(Input_IsPresent(1, 1), 0u);        // no pad, no test sample
    EXPECT_EQ(Input_GetHeld(-1, 0), 0u);          // bad controller
    EXPECT_EQ(Input_GetHeld(0, 2), 0u);           // bad state
    EXPECT_EQ(Input_GetAnalog(0, 0, 16), 0.0f);   // bad axis
    EXPECT_EQ(Input_IsRemoteFrameReady(), 1);
    EXPECT_EQ(Input_IsLockstepBarrierReached(), 1);
    EXPECT_EQ(Input_GetFrameDelay(), 0u);
    EXPECT_EQ(Input_CanVibrate(0), nullptr);      // no pad device
}

TEST_F(InputLocal, AHeldButtonRepeatsAfterAQuarterSecondThenEveryTenth)
{
    Input_SetLocalButtons(0, 1, kCross);
    std::vector<int> fired;
    for (int frame = 1; frame <= 40; ++frame) {
        Frame(1.0f / 64);
        if (Input_GetPressedOrRepeat(0, 0) & kCross)
            fired.push_back(frame);
        EXPECT_EQ((Input_GetPressed(0, 0) & kCross) != 0, frame == 1);
    }
    // The press frame starts the 0.25 s timer and spends its own dt on it.
    EXPECT_EQ(fired, (std::vector<int>{1, 16, 23, 30, 37}));
    Input_SetLocalButtons(0, 1, 0);
    Frame();
    EXPECT_EQ(Input_GetReleased(0, 0), kCross);
    EXPECT_EQ(Input_GetHeld(0, 0), 0u);
    Frame();
    EXPECT_EQ(Input_GetReleased(0, 0), 0u);
}

TEST_F(InputLocal, AConsumedButtonDoesNotRepeatUntilPressedAgain)
{
    Input_SetLocalButtons(0, 1, kCross | kUp);
    Frame();
    Input_Consume(0, 0, kCross);
    EXPECT_EQ(Input_GetPressed(0, 0) & kCross, 0u);
    EXPECT_EQ(Input_GetPressedOrRepeat(0, 0) & kCross, 0u);
    EXPECT_NE(Input_GetPressed(0, 0) & kUp, 0u);
    EXPECT_NE(Input_GetPressed(0, 1) & kCross, 0u); // the other state is its own
    bool upRepeated = false;
    for (int i = 0; i < 40; ++i) {
        Frame();
        EXPECT_EQ(Input_GetPressedOrRepeat(0, 0) & kCross, 0u) << i;
        upRepeated |= (Input_GetPressedOrRepeat(0, 0) & kUp) != 0;
    }
    EXPECT_TRUE(upRepeated);
    Input_SetLocalButtons(0, 1, kUp);
    Frame();
    Input_SetLocalButtons(0, 1, kUp | kCross);
    Frame();
    EXPECT_NE(Input_GetPressed(0, 0) & kCross, 0u);
    EXPECT_NE(Input_GetPressedOrRepeat(0, 0) & kCross, 0u);
}

struct AxisCase {
    int axis;
    uint32_t positive;
    uint32_t negative;
};

TEST_F(InputLocal, StickDirectionsFollowTheAxisTableWithHysteresis)
{
    const AxisCase cases[] = {
        {0, 1u << 17, 1u << 19},
        {1, 1u << 16, 1u << 18},
        {2, (1u << 21) | (1u << 25), (1u << 23) | (1u << 27)},
        {3, (1u << 20) | (1u << 24), (1u << 22) | (1u << 26)},
    };
    // value, then which bits the axis shows: 0 none, 1 positive, -1 negative
    const struct {
        float v;
        int dir;
    } steps[] = {{0.5f, 0}, {0.6f, 0}, {0.61f, 1}, {0.5f, 1}, {0.4f, 1}, {0.39f, 0},
                 {-0.7f, -1}, {0.7f, 1}, {-0.45f, 1}, {-0.3f, 0}};
    for (const AxisCase& ac : cases) {
        Input_Init();
        Input_SetLocalButtons(0, 1, 0);
        for (const auto& st : steps) {
            Input_SetLocalAnalog(0, ac.axis, st.v);
            Frame();
            uint32_t want = st.dir > 0 ? ac.positive : st.dir < 0 ? ac.negative : 0;
            EXPECT_EQ(Input_GetHeld(0, 0), want) << "axis " << ac.axis << " v " << st.v;
        }
    }
    // Thresholds are per controller and axis.
    Input_Init();
    Input_SetLocalButtons(0, 1, 0);
    Input_SetPressThreshold(0, 2, 0.2f);
    Input_SetReleaseThreshold(0, 2, 0.1f);
    Input_SetLocalAnalog(0, 2, 0.3f);
    Frame();
    EXPECT_EQ(Input_GetHeld(0, 0), (1u << 21) | (1u << 25));
    Input_SetLocalAnalog(0, 2, 0.15f);
    Frame();
    EXPECT_EQ(Input_GetHeld(0, 0), (1u << 21) | (1u << 25));
    Input_SetLocalAnalog(0, 2, 0.05f);
    Frame();
    EXPECT_EQ(Input_GetHeld(0, 0), 0u);
}

// A stick back at rest (0.0) with a release threshold of 0 or below never
// lets go of its direction: a state with no button and no deflection still
// derives it, frame after frame, and edges and repeats still come from it.
TEST_F(InputLocal, AStickAtRestKeepsADirectionItsThresholdsNeverRelease)
{
    Input_SetLocalButtons(0, 1, 0);
    Input_SetPressThreshold(0, 2, 0.2f);
    Input_SetReleaseThreshold(0, 2, 0.0f);
    Input_SetLocalAnalog(0, 2, 0.3f);
    Frame();
    const uint32_t right = (1u << 21) | (1u << 25);
    EXPECT_EQ(Input_GetPressed(0, 0), right);
    Input_SetLocalAnalog(0, 2, 0.0f);
    for (int f = 0; f < 20; ++f) {
        Frame(1.0f / 60);
        ASSERT_EQ(Input_GetHeld(0, 0), right) << f;
        ASSERT_EQ(Input_GetPressed(0, 0), 0u) << f;
    }
    EXPECT_EQ(Input_GetPressedOrRepeat(0, 0), 0u);
    Frame(0.1f); // past the quarter second: the kept direction repeats
    EXPECT_EQ(Input_GetPressedOrRepeat(0, 0), right);
    // A push the other way lets go of it, once.
    Input_SetLocalAnalog(0, 2, -0.3f);
    Frame();
    EXPECT_EQ(Input_GetReleased(0, 0), right);
    Input_SetLocalAnalog(0, 2, -0.1f);
    Input_SetReleaseThreshold(0, 2, 0.5f);
    Frame();
    EXPECT_EQ(Input_GetHeld(0, 0), 0u);
    Frame();
    EXPECT_EQ(Input_GetReleased(0, 0), 0u);
}

// States at rest skip their derivation: the least change must still wake
// them, in both states. A press threshold below zero makes any deflection,
// however small, a direction; either zero is none.
TEST_F(InputLocal, AStateAtRestSeesTheSmallestChange)
{
    const float tiny = std::numeric_limits<float>::denorm_min();
    const struct {
        float v;
        int dir;
    } steps[] = {{0.0f, 0}, {tiny, 1}, {0.0f, 0}, {-tiny, -1}, {-0.0f, 0}, {0.0f, 0}};
    const AxisCase cases[] = {
        {0, 1u << 17, 1u << 19},
        {1, 1u << 16, 1u << 18},
        {2, (1u << 21) | (1u << 25), (1u << 23) | (1u << 27)},
        {3, (1u << 20) | (1u << 24), (1u << 22) | (1u << 26)},
    };
    for (const AxisCase& ac : cases) {
        Input_Init();
        Input_SetLocalButtons(4, 1, 0);
        Input_SetPressThreshold(4, ac.axis, -1.0f);
        for (int rest = 0; rest < 3; ++rest)
            Frame();
        for (const auto& st : steps) {
            Input_SetLocalAnalog(4, ac.axis, st.v);
            Frame();
            const uint32_t want = st.dir > 0 ? ac.positive : st.dir < 0 ? ac.negative : 0;
            for (int s = 0; s < 2; ++s) {
                EXPECT_EQ(Input_GetHeld(4, s), want) << "axis " << ac.axis << " v " << st.v << " state " << s;
                EXPECT_EQ(std::signbit(Input_GetAnalog(4, s, ac.axis)), std::signbit(st.v));
            }
        }
    }

    // A pad that appears with nothing pressed, and goes again.
    Input_Init();
    Frame();
    Input_SetLocalButtons(2, 1, 0);
    Frame();
    EXPECT_EQ(Input_IsPresent(2, 0), 1u);
    EXPECT_EQ(Input_IsPresent(2, 1), 1u);
    Input_SetLocalButtons(2, 0, 0);
    Frame();
    EXPECT_EQ(Input_IsPresent(2, 0), 0u);
    EXPECT_EQ(Input_IsPresent(2, 1), 0u);
}

// Frames at rest between two presses keep the consumed bits and the timers
// as they were; the next press starts both afresh.
TEST_F(InputLocal, RestFramesBetweenPressesKeepTheButtonsHistory)
{
    Input_SetLocalButtons(0, 1, kCross);
    Frame();
    Input_Consume(0, 0, kCross);
    Input_SetLocalButtons(0, 1, 0);
    Frame();
    EXPECT_EQ(Input_GetReleased(0, 0), kCross);
    for (int f = 0; f < 5; ++f) {
        Frame();
        ASSERT_EQ(Input_GetReleased(0, 0) | Input_GetPressed(0, 0) | Input_GetPressedOrRepeat(0, 0), 0u);
    }
    Input_SetLocalButtons(0, 1, kCross);
    std::vector<int> fired;
    for (int frame = 1; frame <= 20; ++frame) {
        Frame(1.0f / 64);
        if (Input_GetPressedOrRepeat(0, 0) & kCross)
            fired.push_back(frame);
    }
    EXPECT_EQ(fired, (std::vector<int>{1, 16}));
}

TEST_F(InputLocal, DirectionButtonsSetTheCombinedDirectionBits)
{
    const uint32_t from[] = {1u << 4, 1u << 5, 1u << 6, 1u << 7};
    const uint32_t to[] = {1u << 24, 1u << 25, 1u << 26, 1u << 27};
    for (int i = 0; i < 4; ++i) {
        Input_SetLocalButtons(0, 1, from[i]);
        Frame();
        EXPECT_EQ(Input_GetHeld(0, 0), from[i] | to[i]);
        EXPECT_NE(Input_GetPressed(0, 0) & to[i], 0u);
    }
}

TEST_F(InputLocal, WaitingMaskIsTakenAsPublished)
{
    Input_PublishLocalFrame(0, 0, 0x35);
    EXPECT_EQ(Input_GetWaitingMask(), 0x35);
}

// ---------------------------------------------------------------------------
// Samples and frames

// The 48-bit sample as the wire carries it, most significant byte first.
Bytes Sample(uint32_t buttons, int r1, int l1, int ax1, int ax0, int ax3, int ax2)
{
    uint64_t v = (buttons & 0xFFFF) | uint64_t(r1 & 0xF) << 16 | uint64_t(l1 & 0xF) << 20 |
                 uint64_t(ax1 & 0x3F) << 24 | uint64_t(ax0 & 0x3F) << 30 | uint64_t(ax3 & 0x3F) << 36 |
                 uint64_t(ax2 & 0x3F) << 42;
    Bytes b(6);
    for (int i = 0; i < 6; ++i)
        b[i] = uint8_t(v >> (40 - 8 * i));
    return b;
}

TEST(InputSample, QuantisesToTheWireLayoutAndBack)
{
    InputFrameState s{};
    s.raw = 0xABCD | 0x00F00000; // bits above 15 do not travel
    s.axes[0].value = 0.5f;      // 15.5 rounds away from zero: 16
    s.axes[1].value = -1.0f;     // -31
    s.axes[2].value = -0.5f;     // -16
    s.axes[3].value = 0.01f;     // 0
    s.axes[12].value = 1.0f;     // L1: 15
    s.axes[13].value = 0.5f;     // R1: 7.5 -> 8
    s.axes[4].value = 0.9f;      // does not travel
    uint8_t out[6];
    Input_PackSample(&s, out);
    EXPECT_EQ(Bytes(out, out + 6), Sample(0xABCD, 8, 15, -31, 16, 0, -16));

    InputFrameState r{};
    r.axes[4].value = 0.25f;
    Input_UnpackSample(out, &r);
    EXPECT_EQ(r.raw, 0xABCDu);
    EXPECT_FLOAT_EQ(r.axes[0].value, 16.0f / 31);
    EXPECT_FLOAT_EQ(r.axes[1].value, -1.0f);
    EXPECT_FLOAT_EQ(r.axes[2].value, -16.0f / 31);
    EXPECT_EQ(r.axes[3].value, 0.0f);
    EXPECT_FLOAT_EQ(r.axes[12].value, 1.0f);
    EXPECT_FLOAT_EQ(r.axes[13].value, 8.0f / 15);
    EXPECT_EQ(r.axes[4].value, 0.25f); // untouched

    // Values past the range stay inside their fields.
    InputFrameState big{};
    big.axes[0].value = 1.5f;
    big.axes[2].value = -1.5f;
    big.axes[12].value = 2.0f;
    big.axes[13].value = -0.5f;
    Input_PackSample(&big, out);
    EXPECT_EQ(Bytes(out, out + 6), Sample(0, 0, 15, 0, 31, 0, -32));
}

TEST(InputFrame, LengthComesFromThePresenceMaskAndTheReportBit)
{
    const struct {
        uint8_t header;
        uint8_t presence;
        int length;
    } cases[] = {{0x00, 0x00, 4}, {0x10, 0x00, 5}, {0x00, 0x01, 10}, {0xFF, 0xFF, 53}, {0x6F, 0x81, 16}};
    for (const auto& c : cases) {
        uint8_t f[2] = {c.header, c.presence};
        EXPECT_EQ(Input_GetFrameLength(f), c.length);
    }
}

// ---------------------------------------------------------------------------
// Lockstep

// A free UDP port on this host (taken and given back), and how often a bind
// is tried again on another when someone else took it meanwhile.
constexpr int kPortTries = 8;
uint16_t FreePort()
{
    int s = Net_OpenUdp(kNetLoopback, 0);
    uint16_t p = Net_GetLocalPort(s);
    Net_Close(s);
    return p;
}

Bytes Frame(uint8_t header, uint8_t presence, uint8_t tag, uint8_t waiting, const std::vector<Bytes>& samples = {},
            int report = -1)
{
    Bytes f = {uint8_t(header | (report >= 0 ? 0x10 : 0)), presence, tag, waiting};
    for (const Bytes& s : samples)
        f.insert(f.end(), s.begin(), s.end());
    if (report >= 0)
        f.push_back(uint8_t(report));
    return f;
}

Bytes Datagram(uint8_t first, const std::vector<Bytes>& frames)
{
    Bytes d = {first};
    for (const Bytes& f : frames)
        d.insert(d.end(), f.begin(), f.end());
    return d;
}

void Feed(const Bytes& d)
{
    // Exactly sized, so that the sanitizer sees any read past the end.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[d.size()]);
    std::memcpy(copy.get(), d.data(), d.size());
    Input_OnFramePacket(copy.get(), int(d.size()));
}

std::vector<InputLockstepRecord> g_records;
std::vector<Bytes> g_recordFrames[2];
void Record(const InputLockstepRecord* r)
{
    g_records.push_back(*r);
    for (int b = 0; b < 2; ++b)
        g_recordFrames[b].push_back(Bytes(r->frames[b], r->frames[b] + r->lengths[b]));
}

class InputLockstep : public ::testing::Test {
protected:
    uint16_t localPort = 0;
    uint16_t peerPort = 0;
    ZkUdpConnection peer{};

    void SetUp() override
    {
        Ee_SetManualTimer(true);
        ZkTime_Init();
        Input_Init();
        g_records.clear();
        g_recordFrames[0].clear();
        g_recordFrames[1].clear();
        Input_SetLockstepObserver(Record);
        Host_GetOptions().netLocalPort = 0;
        // A port another process binds between the look-up and our bind (the
        // tests run side by side) is given up for another.
        localPort = FreePort();
        for (int tries = 0; tries < kPortTries; ++tries) {
            peerPort = FreePort();
            if (peerPort != localPort && ZkUdp_Create(&peer, 0, peerPort, 0, 0) == 1)
                return;
        }
        FAIL() << "no port for the peer could be bound";
    }
    void TearDown() override
    {
        Input_SetLockstepObserver(nullptr);
        Input_StopLockstep();
        Input_Init();
        ZkUdp_Destroy(&peer);
        Host_GetOptions().netLocalPort = 0;
        Ee_SetManualTimer(false);
    }

    void Start(uint32_t bank = 0, float delaySeconds = 0.5f, float rate = 5120.0f)
    {
        for (int tries = 0; tries < kPortTries; ++tries) {
            Host_GetOptions().netLocalPort = localPort;
            const int started = Input_StartLockstep(bank, kNetLoopback, peerPort, rate, 60.0f, delaySeconds);
            Host_GetOptions().netLocalPort = 0;
            if (started == 1)
                return;
            do
                localPort = FreePort();
            while (localPort == peerPort);
        }
        FAIL() << "no local port could be bound";
    }

    // Datagrams the manager sent to the peer, waiting up to a second for `count`.
    std::vector<Bytes> PeerTake(size_t count, int waitMs = 1000)
    {
        std::vector<Bytes> got;
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        uint8_t buf[kZkUdpMaxDatagram];
        while (got.size() < count && std::chrono::steady_clock::now() < until) {
            uint32_t a = 0;
            uint16_t p = 0;
            int n = ZkUdp_Receive(&peer, buf, sizeof buf, &a, &p);
            if (n > 0) {
                EXPECT_EQ(p, localPort);
                got.push_back(Bytes(buf, buf + n));
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return got;
    }
    void PeerSend(const Bytes& d) { ASSERT_EQ(ZkUdp_Send(&peer, d.data(), int(d.size()), kNetLoopback, localPort), int(d.size())); }

    // Polls the readiness test until the network delivers (wall clock).
    bool WaitReady(int waitMs = 1000)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        while (!Input_IsRemoteFrameReady()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    // One frame of a remote console that sends frame n just in time.
    void Step(const Bytes& remoteFrame, uint8_t random = 0, float dt = 1.0f / 60)
    {
        Input_PublishLocalFrame(0, random, 0);
        uint32_t n = g_Input.localFrame - g_Input.frameDelay - 1;
        Feed(Datagram(uint8_t(n), {remoteFrame}));
        ASSERT_EQ(Input_IsRemoteFrameReady(), 1);
        Input_Update(dt);
    }
};

TEST_F(InputLockstep, StartsWithTheCappedDelayAndPrefillsEmptyFrames)
{
    Input_SetLocalButtons(0, 1, kCross);
    Start();
    EXPECT_EQ(Input_IsLockstepActive(), 1);
    EXPECT_EQ(g_Input.mode, kInputLockstepStarting);
    EXPECT_EQ(Input_GetFrameDelay(), 24u); // 60 x 0.5 = 30, capped
    EXPECT_EQ(Input_IsLocal(0), 1u);
    EXPECT_EQ(Input_IsLocal(8), 0u);

    Input_PublishLocalFrame(0x1234, 0x37, 0x02);
    EXPECT_EQ(g_Input.mode, kInputLockstepRunning);
    EXPECT_EQ(g_Input.localFrame, 25u);
    // The immediate state shows what the other console will receive.
    EXPECT_EQ(Input_GetFrameTag(0, 1), 0x1200);

    // 24 prefill frames and frame 24, a datagram each; the first goes with
    // the starting plan (P = K = R = 1), the rest carry each frame 4 times.
    std::vector<Bytes> got = PeerTake(25);
    ASSERT_EQ(got.size(), 25u);
    const Bytes empty = Frame(0x00, 0x01, 0x12, 0x02, {Sample(0, 0, 0, 0, 0, 0, 0)});
    EXPECT_EQ(got[0], Datagram(0, {empty}));
    EXPECT_EQ(got[1][0], 254); // frame 1 - 4 + 1
    const Bytes zero = Frame(0, 0, 0, 0);
    EXPECT_EQ(got[1], Datagram(254, {zero, zero, empty, empty}));
    const Bytes first = Frame(0x07, 0x01, 0x12, 0x02, {Sample(kCross, 0, 0, 0, 0, 0, 0)});
    EXPECT_EQ(got[24], Datagram(21, {empty, empty, empty, first}));
    EXPECT_EQ(g_Input.period, 1u);
    EXPECT_EQ(g_Input.framesPerDatagram, 1u);
    EXPECT_EQ(g_Input.redundancy, 4u);
}

TEST_F(InputLockstep, TheTagTravelsAsItsSignedHighByte)
{
    Start();
    const struct {
        int32_t tag, arrives;
    } cases[] = {{0x1234, 0x1200}, {0x80FF, -32768}, {-1, -256}, {0x7F00, 0x7F00}};
    for (const auto& c : cases) {
        Input_PublishLocalFrame(c.tag, 0, 0);
        EXPECT_EQ(Input_GetFrameTag(0, 1), c.arrives) << c.tag;
        EXPECT_EQ(Input_GetFrameTag(7, 1), c.arrives) << c.tag;
    }
}

TEST_F(InputLockstep, AnUpdateBeforeTheFirstPublishDoesNotWait)
{
    Input_SetLocalButtons(0, 1, kCross);
    Start();
    Input_Update(1.0f / 60); // nothing was published: nothing to agree on yet
    EXPECT_EQ(g_Input.mode, kInputLockstepStarting);
    EXPECT_TRUE(g_records.empty());
    EXPECT_EQ(Input_IsPresent(8, 0), 0u);
}

TEST_F(InputLockstep, ASampleIsAgreedDelayFramesAfterItWasTaken)
{
    Start();
    for (uint32_t k = 0; k < 30; ++k) {
        Input_SetLocalButtons(0, 1, k == 0 ? kCross : 0);
        // The remote console: its controller 0 presses UP in its frame 26.
        Step(Frame(0, 0x01, 0, 0, {Sample(k == 26 ? kUp : 0, 0, 0, 0, 0, 0, 0)}));
        ASSERT_EQ(g_records.size(), k + 1);
        EXPECT_EQ(g_records[k].agreedFrame, k);
        EXPECT_EQ(Input_GetHeld(0, 0) & kCross, k == 24 ? kCross : 0u) << k;
        EXPECT_EQ(Input_GetHeld(0, 1) & kCross, k == 0 ? kCross : 0u) << k;
        EXPECT_EQ(Input_IsPresent(8, 0), 1u);
        EXPECT_EQ(Input_GetPressed(8, 0), k == 26 ? kUp | (1u << 24) : 0u) << k;
        EXPECT_EQ(Input_GetPressed(8, 1), Input_GetPressed(8, 0)); // the remote bank has no other view
    }
    // The first 24 agreed local frames are the prefill: present, all zero.
    for (uint32_t k = 0; k < 24; ++k)
        EXPECT_EQ(g_recordFrames[0][k], Frame(0, 0x01, 0, 0, {Sample(0, 0, 0, 0, 0, 0, 0)})) << k;
}

TEST_F(InputLockstep, SecondBankIsLocalWhenStartedSo)
{
    Start(1);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(Input_IsLocal(c), c >= 8 ? 1u : 0u);
    Input_SetLocalButtons(9, 1, kCross);
    for (int k = 0; k < 26; ++k)
        Step(Frame(0, 0, 0, 0));
    EXPECT_NE(Input_GetHeld(9, 0) & kCross, 0u);
    EXPECT_EQ(Input_IsPresent(1, 0), 0u);
    EXPECT_EQ(Input_StopLockstep(), 1);
    EXPECT_EQ(Input_IsLocal(0), 1u);
    EXPECT_EQ(Input_IsLockstepActive(), 0);
}

TEST_F(InputLockstep, HostileFrameDatagramsAreBoundedAndIgnored)
{
    Start();
    Input_PublishLocalFrame(0, 0, 0); // remote counter 0, window 52
    const Bytes good = Frame(0x03, 0x01, 0, 0, {Sample(kCross, 0, 0, 0, 0, 0, 0)});
    auto validCount = [] {
        int n = 0;
        for (const LockstepFrame& e : g_Input.remoteRing)
            n += e.valid;
        return n;
    };

    Feed({0});                                 // too short
    Feed({0, 0x00});                           // a header without a presence mask
    Feed(Datagram(0, {Frame(0, 0xFF, 0, 0)})); // presence promises 48 sample bytes that are absent
    Feed(Datagram(0, {Bytes{0x10, 0x00, 0, 0}})); // a report byte that is absent
    EXPECT_EQ(validCount(), 0);
    EXPECT_EQ(g_Input.bufferedFrames, 0u);
    EXPECT_EQ(Input_GetLinkCounts().malformed, 4u);

    // A good frame followed by a truncated one, or by a stray byte: the
    // datagram was damaged somewhere, so none of it is taken.
    Bytes d = Datagram(0, {good, Frame(0, 0x03, 0, 0, {Sample(1, 0, 0, 0, 0, 0, 0)})});
    d.resize(d.size() - 2);
    Feed(d);
    Bytes stray = Datagram(0, {good});
    stray.push_back(0x00);
    Feed(stray);
    // Frames for more numbers than any datagram reaches back over.
    Feed(Datagram(0, std::vector<Bytes>(40, Frame(0x60, 0, 0, 0))));
    EXPECT_EQ(validCount(), 0);
    EXPECT_EQ(Input_GetLinkCounts().malformed, 7u);
    Feed(Datagram(0, {good}));
    EXPECT_EQ(validCount(), 1);
    EXPECT_EQ(g_Input.remoteFrame, 1u);
    EXPECT_EQ(Bytes(g_Input.remoteRing[0].data, g_Input.remoteRing[0].data + good.size()), good);

    // Over 512 bytes: dropped whole.
    Bytes huge = Datagram(1, {});
    while (huge.size() <= 512)
        huge.insert(huge.end(), {0, 0, 0, 0});
    Feed(huge);
    EXPECT_EQ(validCount(), 1);

    // Beyond the window (more than 2 x 24 + 4 frames past frame 0, the
    // next to be taken), or already there.
    Feed(Datagram(53, {good}));
    Feed(Datagram(0, {good}));
    Feed(Datagram(127, {good}));
    EXPECT_EQ(validCount(), 1);
    EXPECT_EQ(g_Input.bufferedFrames, 1u);
    Feed(Datagram(52, {good}));  // the window's last frame
    EXPECT_EQ(validCount(), 2);
    EXPECT_EQ(g_Input.remoteFrame, 1u);

    // A repeated frame fills its frame numbers; the copies carry nibble 0.
    Feed(Datagram(1, {Frame(0x45, 0, 0, 0)})); // r = 2, nibble 5
    Feed(Datagram(1, {Frame(0x45, 0, 0, 0)})); // the same again adds nothing
    EXPECT_EQ(g_Input.remoteRing[1].data[0], 0x45);
    EXPECT_EQ(g_Input.remoteRing[2].data[0], 0x40);
    EXPECT_EQ(g_Input.remoteRing[3].data[0], 0x40);
    EXPECT_EQ(g_Input.remoteFrame, 4u);
    EXPECT_EQ(g_Input.bufferedFrames, 5u);

    // All 8 bits of byte 0 number the frames: 0x84 is frame 132 of the
    // counter's last round, 128 frames before frame 4 and long taken.
    Feed(Datagram(0x80 | 4, {good, good}));
    EXPECT_EQ(g_Input.remoteFrame, 4u);
    Feed(Datagram(4, {good, good}));
    EXPECT_EQ(g_Input.remoteFrame, 6u);
}

TEST_F(InputLockstep, OnlyTheRemoteAddressAndPortAreHeard)
{
    Start();
    Input_PublishLocalFrame(0, 0, 0);
    PeerTake(25);
    ZkUdpConnection stranger{};
    ASSERT_EQ(ZkUdp_Create(&stranger, 0, FreePort(), 0, 0), 1);
    Bytes d = Datagram(0, {Frame(0, 0, 0, 0)});
    ASSERT_EQ(ZkUdp_Send(&stranger, d.data(), int(d.size()), kNetLoopback, localPort), int(d.size()));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Input_IsRemoteFrameReady(), 0);
    EXPECT_EQ(g_Input.remoteRing[0].valid, 0);
    ZkUdp_Destroy(&stranger);
    PeerSend(d);
    EXPECT_TRUE(WaitReady());
}

TEST_F(InputLockstep, AskedFramesAreResentOnceAllArePublished)
{
    Start();
    Input_PublishLocalFrame(0, 0x0B, 0); // frames 0 .. 24
    PeerTake(25);

    PeerSend({3});
    PeerSend({24});
    PeerSend({0x80 | 24}); // frame 152 of the last round: gone from the ring
    PeerSend({25});        // not yet published: no answer
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Input_IsRemoteFrameReady(); // reads what came
    std::vector<Bytes> got = PeerTake(4, 300);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], Datagram(3, {Frame(0, 0, 0, 0)}));
    const uint8_t nibble = g_Input.localRing[24].data[0] & kLockstepNibbleMask;
    EXPECT_EQ(got[1], Datagram(24, {Frame(nibble, 0, 0, 0)}));
}

TEST_F(InputLockstep, AMissingFrameIsAskedForEveryHalfSecond)
{
    Start();
    Input_PublishLocalFrame(0, 0, 0);
    PeerTake(25);
    auto requests = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        std::vector<Bytes> got = PeerTake(1, 100);
        return got;
    };
    EXPECT_EQ(Input_IsRemoteFrameReady(), 0);
    EXPECT_TRUE(requests().empty());
    Ee_AdvanceTimer(kQuarter);
    EXPECT_EQ(Input_IsRemoteFrameReady(), 0);
    EXPECT_TRUE(requests().empty());
    Ee_AdvanceTimer(kQuarter);
    EXPECT_EQ(Input_IsRemoteFrameReady(), 0);
    EXPECT_EQ(requests(), (std::vector<Bytes>{{0}}));
    Ee_AdvanceTimer(kQuarter);
    EXPECT_EQ(Input_IsRemoteFrameReady(), 0);
    EXPECT_TRUE(requests().empty());
    Ee_AdvanceTimer(kQuarter);
    EXPECT_EQ(Input_IsRemoteFrameReady(), 0);
    EXPECT_EQ(requests(), (std::vector<Bytes>{{0}}));

    PeerSend(Datagram(0, {Frame(0, 0, 0, 0)}));
    EXPECT_TRUE(WaitReady());
    Input_Update(1.0f / 60);
    EXPECT_EQ(g_records.size(), 1u);
}

TEST_F(InputLockstep, DifferentRandomNibblesMeanTheConsolesDiverged)
{
    Start();
    // The nibble this console published for the frame the update agrees next.
    auto nibble = [] {
        const uint32_t n = g_Input.localFrame - g_Input.frameDelay - 1;
        return uint8_t(g_Input.localRing[n % kLockstepRingSize].data[0] & kLockstepNibbleMask);
    };
    for (int k = 0; k < 24; ++k)
        Step(Frame(0, 0, 0, 0), 0x13);
    EXPECT_EQ(Input_IsOutOfSync(), 0); // prefill frames carry nibble 0
    Input_PublishLocalFrame(0, 0x13, 0);
    const uint8_t same = nibble();
    ASSERT_NE(same, 0);
    Feed(Datagram(uint8_t(g_Input.localFrame - g_Input.frameDelay - 1), {Frame(same, 0, 0, 0)}));
    ASSERT_EQ(Input_IsRemoteFrameReady(), 1);
    Input_Update(1.0f / 60);
    EXPECT_EQ(Input_IsOutOfSync(), 0);
    Step(Frame(0x00, 0, 0, 0), 0x13); // nibble 0 never counts
    EXPECT_EQ(Input_IsOutOfSync(), 0);
    // A copy whose nibble is not this console's is set aside and the frame
    // asked for at once; a sound copy after it is taken.
    Input_PublishLocalFrame(0, 0x13, 0);
    PeerTake(10, 50);
    const uint8_t other = uint8_t(nibble() % 15 + 1); // non-zero, and not this console's
    ASSERT_NE(other, nibble());
    const uint8_t asked = uint8_t(g_Input.localFrame - g_Input.frameDelay - 1);
    Feed(Datagram(asked, {Frame(other, 0, 0, 0)}));
    EXPECT_EQ(Input_IsRemoteFrameReady(), 0);
    EXPECT_EQ(Input_GetLinkCounts().mismatchedCopies, 1u);
    // Among what was sent, the request goes out at once.
    const std::vector<Bytes> sent = PeerTake(100, 100);
    EXPECT_NE(std::find(sent.begin(), sent.end(), Bytes{asked}), sent.end());
    Feed(Datagram(asked, {Frame(nibble(), 0, 0, 0)}));
    ASSERT_EQ(Input_IsRemoteFrameReady(), 1);
    Input_Update(1.0f / 60);
    EXPECT_EQ(Input_IsOutOfSync(), 0);
    // Consoles that really diverged publish other nibbles in every copy:
    // after four the frame is taken and the divergence stands.
    Input_PublishLocalFrame(0, 0x13, 0);
    ASSERT_NE(nibble(), 0);
    const uint8_t wrong = uint8_t(nibble() % 15 + 1);
    for (int copy = 0; copy < 3; ++copy) {
        Feed(Datagram(uint8_t(g_Input.localFrame - g_Input.frameDelay - 1), {Frame(wrong, 0, 0, 0)}));
        EXPECT_EQ(Input_IsRemoteFrameReady(), 0) << copy;
    }
    Feed(Datagram(uint8_t(g_Input.localFrame - g_Input.frameDelay - 1), {Frame(wrong, 0, 0, 0)}));
    ASSERT_EQ(Input_IsRemoteFrameReady(), 1);
    Input_Update(1.0f / 60);
    EXPECT_EQ(Input_IsOutOfSync(), 1);
    Step(Frame(0x03, 0, 0, 0), 0x13);
    EXPECT_EQ(Input_IsOutOfSync(), 1); // stays until the next start
    Input_StopLockstep();
    EXPECT_EQ(Input_IsOutOfSync(), 0);
}

// The nibble a console publishes mixes its random draw with what it has
// agreed so far: the same draws over different agreed inputs give different
// nibbles, so two consoles that took different frames find out.
TEST_F(InputLockstep, TheNibbleFollowsTheAgreedInputsAsWellAsTheDraw)
{
    auto nibblesAfter = [&](uint32_t remoteButtons) {
        Input_StopLockstep();
        Start();
        std::vector<int> nibbles;
        for (int k = 0; k < 60; ++k) {
            Step(Frame(0, 0x01, 0, 0, {Sample(k == 30 ? remoteButtons : 0, 0, 0, 0, 0, 0, 0)}), 0x5A);
            nibbles.push_back(g_Input.localRing[(g_Input.localFrame - 1) % kLockstepRingSize].data[0] & 0x0F);
        }
        return nibbles;
    };
    const std::vector<int> a = nibblesAfter(0);
    const std::vector<int> b = nibblesAfter(kCross);
    ASSERT_EQ(a.size(), b.size());
    // Frame 30 is agreed in step 30; from the next publish on the nibbles part.
    int differ = 0;
    for (size_t k = 0; k < a.size(); ++k) {
        if (k <= 30)
            EXPECT_EQ(a[k], b[k]) << k;
        else
            differ += a[k] != b[k];
    }
    EXPECT_GE(differ, 20) << "of 29 frames";
}

// A genuine datagram that arrives long after it was sent (here 80 frames)
// carries frame numbers whose low 7 bits fall inside the window again: it
// must not be taken for frames still to come, or the consoles agree on
// different inputs.
TEST_F(InputLockstep, ALateDatagramIsNotTakenForFramesStillToCome)
{
    Start();
    auto remote = [](uint32_t buttons) {
        return Frame(0, 0x01, 0, 0, {Sample(buttons, 0, 0, 0, 0, 0, 0)});
    };
    std::vector<Bytes> sent;
    for (uint32_t k = 0; k < 100; ++k) {
        Bytes d = Datagram(uint8_t(k), {remote(kSquare)});
        sent.push_back(d);
        Input_PublishLocalFrame(0, 0, 0);
        Feed(d);
        ASSERT_EQ(Input_IsRemoteFrameReady(), 1);
        Input_Update(1.0f / 60);
    }
    // Frames 20 .. 59 arrive again, late; slots 20 .. 59 of the ring are
    // those of the frames 148 .. 187 to come.
    for (uint32_t k = 20; k < 60; ++k)
        Feed(sent[k]);
    for (const LockstepFrame& e : g_Input.remoteRing)
        EXPECT_EQ(e.valid, 0);
    for (uint32_t k = 100; k < 200; ++k) {
        Input_PublishLocalFrame(0, 0, 0);
        Feed(Datagram(uint8_t(k), {remote(kCircle)}));
        ASSERT_EQ(Input_IsRemoteFrameReady(), 1);
        Input_Update(1.0f / 60);
        ASSERT_EQ(Input_GetHeld(8, 0) & (kSquare | kCircle), kCircle) << "agreed frame " << k;
    }
}

TEST_F(InputLockstep, BarrierIsPassedWhenBothBanksCarryTheNewParity)
{
    Start();
    Step(Frame(0, 0, 0, 0));
    EXPECT_EQ(Input_IsLockstepBarrierReached(), 0); // arms the new parity
    EXPECT_EQ(g_Input.barrierCounter, 1u);
    // Local frames carry parity 1 from now on; the remote console's from
    // its frame 30 on. Both are agreed at frame 30 here.
    int passed = -1;
    for (int k = 1; k < 40 && passed < 0; ++k) {
        uint32_t n = g_Input.localFrame - g_Input.frameDelay; // the frame Step agrees
        Step(Frame(n >= 30 ? 0x80 : 0, 0, 0, 0));
        if (Input_IsLockstepBarrierReached())
            passed = int(n);
    }
    EXPECT_EQ(passed, 30);
    EXPECT_EQ(g_Input.barrierArmed, 1u);
    EXPECT_EQ(g_recordFrames[0][30][0] & 0x80, 0x80);
    EXPECT_EQ(g_recordFrames[0][24][0] & 0x80, 0x00); // sampled before the barrier
}

TEST_F(InputLockstep, TimingReportsChangeTheDelayByOneAtTheSameAgreedFrame)
{
    struct Case {
        int remoteReport; // this console reports 1: one remote frame buffered per frame
        bool hold;
        int change;       // expected delay change
    } cases[] = {{0, false, +1}, {10, false, -1}, {3, false, 0}, {0, true, 0}};
    for (const Case& c : cases) {
        Input_StopLockstep();
        Start(0, 0.2f); // 12 frames
        ASSERT_EQ(Input_GetFrameDelay(), 12u);
        if (c.hold)
            Input_HoldDelayChanges();
        g_records.clear();
        for (uint32_t k = 0; k < 270; ++k) // step k agrees frame k
            Step(Frame(0, 0, 0, 0, {}, k == 255 ? c.remoteReport : -1));
        for (size_t i = 1; i < g_records.size(); ++i)
            ASSERT_EQ(g_records[i].agreedFrame, g_records[i - 1].agreedFrame + 1) << i;
        EXPECT_EQ(int(Input_GetFrameDelay()), 12 + c.change) << c.remoteReport << " " << c.hold;
        EXPECT_EQ(g_records[0].agreedFrame, 0u);
        EXPECT_EQ(g_records.back().agreedFrame, 269u);
        if (!c.hold) {
            EXPECT_EQ(g_Input.timingReports[0], 1u);
        }
        if (c.hold)
            Input_ReleaseDelayChanges();
        EXPECT_EQ(g_Input.delayHold, 0u);
    }
}

TEST_F(InputLockstep, TheDelayDecisionWeighsBothReportsAgainstBothBatches)
{
    Start(); // budget 4864: one datagram per frame for any frame size up to 4 controllers
    const struct {
        uint32_t r0, r1, delay;
        int f1, f2;
        uint32_t want;
    } cases[] = {
        {0, 0, 12, 4, 4, kInputDelayIncrease},  {1, 1, 12, 4, 10, kInputDelayIncrease},
        {0, 0, 24, 4, 4, kInputDelayKeep},      {2, 1, 12, 4, 4, kInputDelayKeep},
        {3, 2, 12, 4, 4, kInputDelayKeep},      {3, 3, 12, 4, 4, kInputDelayDecrease},
        {3, 3, 1, 4, 4, kInputDelayKeep},       {3, 3, 12, 52, 4, kInputDelayKeep}, // need 2 + 1 + 2
        {4, 3, 12, 52, 4, kInputDelayDecrease}, {4, 3, 2, 52, 4, kInputDelayKeep},
    };
    for (const auto& c : cases) {
        g_Input.frameDelay = c.delay;
        EXPECT_EQ(Input_DecideDelayChange(c.r0, c.r1, c.f1, c.f2), c.want)
            << c.r0 << " " << c.r1 << " " << c.delay << " " << c.f1 << " " << c.f2;
    }
}

TEST_F(InputLockstep, ADatagramNeverExceeds512BytesWhateverThePlan)
{
    Start();
    for (int c = 0; c < 8; ++c)
        Input_SetLocalButtons(c, 1, 0);
    Input_PublishLocalFrame(0, 0, 0);
    PeerTake(13); // with 52-byte frames a datagram goes every second frame
    // A plan a bigger budget could never give: 20 copies of 52-byte frames.
    g_Input.period = 1;
    g_Input.framesPerDatagram = 1;
    g_Input.redundancy = 20;
    Input_SendFrames(g_Input.localFrame - 1);
    std::vector<Bytes> got = PeerTake(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_LE(got[0].size(), 512u);
    EXPECT_EQ((got[0].size() - 1) % 52, 0u); // whole frames only
}

TEST_F(InputLockstep, AFastLinkNeverFillsAFutureFrameWithAnOldOne)
{
    // A rate far above the granted ones, with no controller present (4-byte
    // frames): the plan sends each frame many times. The peer mirrors this
    // console, so both banks must agree on every frame; a datagram reaching
    // so far back that its oldest frames wrap into the receiver's window
    // would store them as frames still to come.
    Start(0, 0.5f, 100000.0f);
    size_t expect = 25; // the prefill and the first frame
    for (uint32_t k = 0; k < 80; ++k) {
        Input_PublishLocalFrame(0, uint8_t(k * 7 + 1), uint8_t(k + 1));
        std::vector<Bytes> sent = PeerTake(expect);
        ASSERT_EQ(sent.size(), expect) << k;
        for (const Bytes& d : sent)
            Feed(d);
        expect = 1;
        ASSERT_EQ(Input_IsRemoteFrameReady(), 1) << k;
        Input_Update(1.0f / 60);
        ASSERT_EQ(g_records.size(), k + 1);
        EXPECT_EQ(g_recordFrames[1][k], g_recordFrames[0][k]) << "agreed frame " << k;
        ASSERT_EQ(Input_IsOutOfSync(), 0) << k;
    }
    InputBatchPlan p = Input_ComputeBatchPlan(4, g_Input.budget, 60.0f);
    EXPECT_GT(p.redundancy, 11u) << "the fast link does send each frame more often";
}

struct PlanCase {
    int frameSize;
    float budget;
    float fps;
    uint32_t p, k, r;
};

TEST(InputBatchPlan, MatchesTheWorkedExamples)
{
    const PlanCase cases[] = {
        {10, 4864.0f, 60.0f, 1, 1, 4},
        {10, 2918.4f, 60.0f, 1, 2, 3},
        {52, 4864.0f, 60.0f, 2, 1, 2},
        {4, 4864.0f, 60.0f, 1, 1, 11},   // no controller present
        {16, 2918.4f, 60.0f, 1, 3, 2},   // three sampled frames to a datagram
    };
    for (const PlanCase& c : cases) {
        InputBatchPlan p = Input_ComputeBatchPlan(c.frameSize, c.budget, c.fps);
        EXPECT_EQ(p.period, c.p) << c.frameSize << " " << c.budget;
        EXPECT_EQ(p.framesPerDatagram, c.k) << c.frameSize << " " << c.budget;
        EXPECT_EQ(p.redundancy, c.r) << c.frameSize << " " << c.budget;
    }
}

TEST(InputBatchPlan, StaysWithinTheFrameFormatRingAndDatagram)
{
    for (int f : {4, 10, 16, 28, 52, 53})
        for (float budget : {0.0f, 100.0f, 1000.0f, 2918.4f, 4864.0f, 1.0e5f, 1.0e9f})
            for (float fps : {30.0f, 60.0f, 240.0f, 1000.0f}) {
                InputBatchPlan p = Input_ComputeBatchPlan(f, budget, fps);
                SCOPED_TRACE(testing::Message() << f << " " << budget << " " << fps);
                EXPECT_GE(p.period, 1u);
                EXPECT_LE(p.period, 4u);
                EXPECT_GE(p.framesPerDatagram, 1u);
                EXPECT_GE(p.redundancy, 2u);
                // 128 ring entries less the widest window (2 x 24 + 4) and
                // two periods: old frames never wrap into the window.
                EXPECT_LE(p.redundancy * p.period * p.framesPerDatagram, 68u);
                EXPECT_LE(p.period * p.framesPerDatagram, 11u);
                EXPECT_LE(1 + p.redundancy * p.framesPerDatagram * uint32_t(f + 1), 512u);
            }
}

} // namespace
