// What the game asks of the host: the start-up requests, the network game's
// peer, the warnings, the lockstep log, and the EE thread's waits.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "Platform/ee/ee_wait.h"
#include "Platform/host/host.h"
#include "Platform/host/host_game.h"
#include "Platform/net/net.h"
#include "Platform/net/net_thread.h"

namespace {

class HostGame : public ::testing::Test {
protected:
    void SetUp() override { saved = Host_GetOptions(); }
    void TearDown() override { Host_GetOptions() = saved; }
    HostOptions saved;
};

TEST_F(HostGame, TheProfileAndTheGameToPlayAreReadFromTheOptions)
{
    HostOptions& o = Host_GetOptions();
    o.profile = false;
    o.playHome = -1;
    int home = 11, away = 22;
    EXPECT_FALSE(Host_IsProfileRequested());
    EXPECT_FALSE(Host_GetRequestedGame(&home, &away));
    EXPECT_EQ(home, 11);
    o.profile = true;
    o.playHome = 7;
    o.playAway = 123;
    EXPECT_TRUE(Host_IsProfileRequested());
    ASSERT_TRUE(Host_GetRequestedGame(&home, &away));
    EXPECT_EQ(home, 7);
    EXPECT_EQ(away, 123);
}

TEST_F(HostGame, ASeedIsGivenOnlyWhenAskedFor)
{
    HostOptions& o = Host_GetOptions();
    uint32_t seed = 77;
    o.seed = -1;
    EXPECT_FALSE(Host_GetRequestedSeed(&seed));
    EXPECT_EQ(seed, 77u);
    for (long asked : {0L, 123L, 4294967295L}) {
        o.seed = asked;
        ASSERT_TRUE(Host_GetRequestedSeed(&seed)) << asked;
        EXPECT_EQ(seed, uint32_t(asked));
    }
}

TEST_F(HostGame, TheFrameNoteIsTheLastOneGiven)
{
    Host_SetFrameNote("player 0 1 10.0 20.0 300.0\n");
    Host_SetFrameNote("ball 0 0 1.0 2.0 3.0\n");
    EXPECT_EQ(Host_GetFrameNote(), "ball 0 0 1.0 2.0 3.0\n");
    Host_SetFrameNote(nullptr);
    EXPECT_EQ(Host_GetFrameNote(), "");
}

TEST_F(HostGame, TheNetworkGamesPeerIsParsedWithItsDefaultPort)
{
    struct Case {
        bool start;
        const char* peer;
        bool ok;
        uint32_t addr;
        uint16_t port;
        const char* warning;
    } cases[] = {
        {false, "127.0.0.1:5000", false, 0, 0, ""},
        {true, "127.0.0.1:5000", true, kNetLoopback, 5000, ""},
        {true, "127.0.0.1", true, kNetLoopback, 32006, ""},
        {true, "127.0.0.1:65535", true, kNetLoopback, 65535, ""},
        {true, "127.0.0.1:0", false, 0, 0, "online: --net-peer wants HOST[:PORT], not '127.0.0.1:0'"},
        {true, "127.0.0.1:65536", false, 0, 0, "online: --net-peer wants HOST[:PORT], not '127.0.0.1:65536'"},
        {true, "127.0.0.1:", false, 0, 0, "online: --net-peer wants HOST[:PORT], not '127.0.0.1:'"},
        {true, "127.0.0.1:12x", false, 0, 0, "online: --net-peer wants HOST[:PORT], not '127.0.0.1:12x'"},
        {true, "", false, 0, 0, "online: --net-start needs a peer --net-peer HOST[:PORT]"},
        {true, ":5000", false, 0, 0, "online: --net-start needs a peer --net-peer HOST[:PORT]"},
    };
    HostOptions& o = Host_GetOptions();
    o.netBank = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.peer);
        o.netStart = c.start;
        o.netPeer = c.peer;
        HostNetGame net{};
        testing::internal::CaptureStderr();
        EXPECT_EQ(Host_GetRequestedNetGame(32006, &net), c.ok);
        const std::string said = testing::internal::GetCapturedStderr();
        // A warning is said once per text, so a repeat may print nothing.
        if (*c.warning && !said.empty()) {
            EXPECT_EQ(said, std::string(c.warning) + "\n");
        } else if (!*c.warning) {
            EXPECT_EQ(said, "");
        }
        if (c.ok) {
            EXPECT_EQ(net.peerAddr, c.addr);
            EXPECT_EQ(net.peerPort, c.port);
            EXPECT_EQ(net.bank, 1u);
            EXPECT_STREQ(net.peerName, c.peer);
        }
    }
}

TEST_F(HostGame, AWarningIsFormattedAndSaidOnce)
{
    testing::internal::CaptureStderr();
    Host_Warnf("test: package '%s' (%d) missing", "abc", 42);
    Host_Warnf("test: package '%s' (%d) missing", "abc", 42);
    Host_Warnf("test: package '%s' (%d) missing", "abd", 42);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "test: package 'abc' (42) missing\ntest: package 'abd' (42) missing\n");
}

TEST_F(HostGame, TheLockstepLogTakesWholeLinesOnlyWhenAskedFor)
{
    HostOptions& o = Host_GetOptions();
    o.lockstepLog.clear();
    EXPECT_FALSE(Host_OpenLockstepLog());
    Host_WriteLockstepLine("lost"); // no log: nothing happens

    const std::string path = testing::TempDir() + "host_game_lockstep.log";
    o.lockstepLog = path;
    ASSERT_TRUE(Host_OpenLockstepLog());
    Host_WriteLockstepLine("1 24 9d 0:010000:");
    Host_WriteLockstepLine("2 24 3c");
    // Each line is in the file as soon as it is written.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1 24 9d 0:010000:\n2 24 3c\n");

    o.lockstepLog = testing::TempDir() + "no-such-folder/x.log";
    Host_BeginRun();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Host_OpenLockstepLog());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write the lockstep log"), std::string::npos);
    // A log asked for and not written fails the run.
    EXPECT_TRUE(Host_IsQuitRequested());
    EXPECT_EQ(Host_GetExitCode(), 1);
    Host_WriteLockstepLine("after"); // the old log was closed
    std::remove(path.c_str());
    Host_BeginRun();
}

// A full disk takes the buffered write and refuses the flush: each output
// must still end the run, failed, with a message. The lockstep log fails at
// its write; the buffered trace when its buffer fills, and at the latest at
// its close.
TEST_F(HostGame, AnOutputOnAFullDiskEndsTheRunFailed)
{
    HostOptions& o = Host_GetOptions();
    static const std::string big(1 << 20, 'x');
    struct Case {
        const char* what;
        bool (*open)();
        void (*write)();
        void (*end)();
    } cases[] = {
        {"online: the lockstep log", Host_OpenLockstepLog, [] { Host_WriteLockstepLine("1 24 9d"); }, [] {}},
        {"trace", Host_OpenTrace, [] { Host_WriteTrace("x", 1); }, Host_CloseTrace},
        {"trace", Host_OpenTrace, [] { Host_WriteTrace(big.data(), uint32_t(big.size())); }, [] {}},
        // A run ended failed elsewhere flushes the trace at once; its failure
        // is told at the close.
        {"trace", Host_OpenTrace, [] { Host_WriteTrace("x", 1); }, [] {
             Host_EndRun(2);
             Host_CloseTrace();
         }},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Each case its own name of the full disk: a warning is said once.
        const std::string path = testing::TempDir() + "full-disk-" + std::to_string(index++);
        std::remove(path.c_str());
        ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
        o.lockstepLog = o.traceFile = path;
        Host_BeginRun();
        ASSERT_TRUE(c.open()) << c.what;
        EXPECT_FALSE(Host_IsQuitRequested()) << c.what;
        testing::internal::CaptureStderr();
        c.write();
        c.write(); // said once, and nothing more is written
        c.end();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string(c.what) + ": cannot write '" + path + "'; the run ends here\n");
        EXPECT_TRUE(Host_IsQuitRequested()) << c.what;
        EXPECT_NE(Host_GetExitCode(), 0) << c.what;
        Host_CloseTrace();
        std::remove(path.c_str());
    }
    Host_BeginRun();
}

// Buffered, the trace still holds every byte once closed, and an open anew
// starts it empty.
TEST_F(HostGame, TheTraceHoldsEveryRecordOnceClosed)
{
    HostOptions& o = Host_GetOptions();
    o.traceFile = testing::TempDir() + "host_trace.bin";
    std::string expected;
    for (int pass = 0; pass < 2; ++pass) {
        Host_BeginRun();
        ASSERT_TRUE(Host_OpenTrace());
        expected.clear();
        for (uint32_t i = 0; i < 50000; ++i) {
            const char record[3] = {char(i), char(i >> 8), char(pass)};
            Host_WriteTrace(record, 1 + i % 3);
            expected.append(record, 1 + i % 3);
        }
        Host_CloseTrace();
        EXPECT_EQ(Host_GetExitCode(), 0);
        std::ifstream in(o.traceFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), expected) << "pass " << pass;
    }

    // A run that ends failed has its trace on the disk at once.
    Host_BeginRun();
    ASSERT_TRUE(Host_OpenTrace());
    Host_WriteTrace("abc", 3);
    Host_EndRun(1);
    {
        std::ifstream in(o.traceFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "abc");
    }
    Host_CloseTrace();

    std::remove(o.traceFile.c_str());
    o.traceFile.clear();
    Host_BeginRun();
}

TEST(EeWait, AConditionIsAskedUntilItHoldsOrTheTimeIsUp)
{
    std::atomic<bool> flag{false};
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        flag = true;
    });
    auto isSet = [](void* arg) { return static_cast<std::atomic<bool>*>(arg)->load(); };
    EXPECT_TRUE(Ee_WaitUntil(isSet, &flag, 5000));
    other.join();

    int asks = 0;
    auto never = [](void* arg) {
        ++*static_cast<int*>(arg);
        return false;
    };
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Ee_WaitUntil(never, &asks, 30));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_GT(asks, 1);

    auto always = [](void*) { return true; };
    EXPECT_TRUE(Ee_WaitUntil(always, nullptr, 0));

    const auto before = std::chrono::steady_clock::now();
    Ee_WaitMicroseconds(5000);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::microseconds(5000));
}

// A socket thread and the game's thread hand a value over under the link's
// lock; the waiter sees each change.
TEST(NetSocketThread, TheLinkLockHandsChangesBetweenTheThreads)
{
    struct Shared {
        NetLinkLock* lock;
        int value = 0;
        int seen = 0;
    } shared{Net_CreateLinkLock()};
    ASSERT_NE(shared.lock, nullptr);
    auto serve = [](void* arg) {
        auto* s = static_cast<Shared*>(arg);
        Net_LockLink(s->lock);
        while (s->value < 3) {
            while (s->value == s->seen)
                Net_WaitLinkChange(s->lock);
            s->seen = s->value;
            Net_SignalLinkChange(s->lock);
        }
        Net_UnlockLink(s->lock);
    };
    NetSocketThread* t = Net_StartSocketThread(serve, &shared);
    ASSERT_NE(t, nullptr);
    for (int i = 1; i <= 3; ++i) {
        Net_LockLink(shared.lock);
        shared.value = i;
        Net_SignalLinkChange(shared.lock);
        while (shared.seen != i)
            Net_WaitLinkChange(shared.lock);
        Net_UnlockLink(shared.lock);
    }
    Net_JoinSocketThread(t);
    EXPECT_EQ(shared.seen, 3);
    Net_DestroyLinkLock(shared.lock);
    EXPECT_EQ(Net_StartSocketThread(nullptr, nullptr), nullptr);
    Net_JoinSocketThread(nullptr);
}

} // namespace
