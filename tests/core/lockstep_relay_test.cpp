// Two consoles in lockstep (two processes) through a relay on loopback that
// delays, duplicates, reorders and corrupts their datagrams. Whatever the
// relay does, the consoles either agree on every frame or both find out that
// they did not.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <bit>
#include <deque>
#include <new>
#include <random>
#include <thread>
#include <vector>

#include "Game/core/Input.h"
#include "Game/core/zktime.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/host/host.h"
#include "Platform/net/net.h"

namespace {

constexpr int kFrames = 5000;            // agreed frames each console records
constexpr int kNotFlagged = -1;
constexpr auto kRunLimit = std::chrono::seconds(90);

// What both consoles write, in memory they share.
struct Shared {
    std::atomic<int> agreed[2];          // agreed frames taken so far
    std::atomic<int> abort;
    std::atomic<int> failed[2];          // a console could not run
    int flagged[2];                      // first agreed frame that saw "out of sync"
    uint64_t digest[2][kFrames];         // what each agreed frame held, per console
};

Shared* g_shared = nullptr;
int g_console = 0;

// The agreed frame as the game uses it, on each console alike: its number,
// the delay and, per bank, the barrier bit, presence, tag, waiting mask and
// samples (the nibble and repeat count legitimately differ).
void Record(const InputLockstepRecord* r)
{
    if (r->agreedFrame >= uint32_t(kFrames))
        return;
    uint64_t h = 1469598103934665603ull;
    auto add = [&](uint8_t b) { h = (h ^ b) * 1099511628211ull; };
    for (int i = 0; i < 4; ++i)
        add(uint8_t(r->frameDelay >> (8 * i)));
    for (int bank = 0; bank < 2; ++bank) {
        const uint8_t* f = r->frames[bank];
        add(f[0] & kLockstepBarrierBit);
        const int end = 4 + kLockstepSampleSize * std::popcount(unsigned(f[1]));
        for (int i = 1; i < end && i < r->lengths[bank]; ++i)
            add(f[i]);
    }
    g_shared->digest[g_console][r->agreedFrame] = h;
}

uint16_t BoundPort(int fd)
{
    sockaddr_in a{};
    socklen_t n = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    return ntohs(a.sin_port);
}

int OpenLoopbackSocket()
{
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        return -1;
    return fd;
}

uint16_t FreePort()
{
    int fd = OpenLoopbackSocket();
    uint16_t p = BoundPort(fd);
    close(fd);
    return p;
}

// One console: this process's input manager in lockstep with the other's,
// its pad pressing a pattern both consoles can tell apart frame by frame.
void RunConsole(int console, uint16_t localPort, uint16_t relayPort)
{
    g_console = console;
    Shared& sh = *g_shared;
    Ee_SetManualTimer(false);
    ZkTime_Init();
    Input_Init();
    Input_SetLockstepObserver(Record);
    Host_GetOptions().netLocalPort = localPort;
    if (!Input_StartLockstep(uint32_t(console), kNetLoopback, relayPort, 5120.0f, 60.0f, 0.5f)) {
        sh.failed[console] = 1;
        sh.abort = 1;
        return;
    }
    Host_GetOptions().netLocalPort = 0;
    g_Input.resendInterval = 0.01f; // a fast run asks again soon
    const auto until = std::chrono::steady_clock::now() + kRunLimit;
    for (uint32_t i = 0; !sh.abort; ++i) {
        const bool bothDone = sh.agreed[0] >= kFrames && sh.agreed[1] >= kFrames;
        if (bothDone)
            break;
        const uint32_t salt = uint32_t(console + 1) * 0x9E3779B9u;
        const uint32_t buttons = ((i * 2654435761u) ^ salt) >> 16;
        Input_SetLocalButtons(console * kInputBankSize, 1, buttons);
        Input_SetLocalAnalog(console * kInputBankSize, 2, float(int(i % 61) - 30) / 30.0f);
        // The same draws on both consoles whatever they agreed: only the
        // agreed inputs can tell a divergence.
        Input_PublishLocalFrame(int32_t(i << 8), uint8_t(i * 37 + 11), uint8_t(i & 3));
        while (!Input_IsRemoteFrameReady()) {
            if (sh.abort || (sh.agreed[0] >= kFrames && sh.agreed[1] >= kFrames))
                return;
            if (std::chrono::steady_clock::now() > until) {
                sh.abort = 1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        Input_Update(1.0f / 60);
        const int taken = sh.agreed[console] + 1;
        if (Input_IsOutOfSync() && sh.flagged[console] == kNotFlagged)
            sh.flagged[console] = taken - 1;
        sh.agreed[console] = taken;
    }
}

struct RelayFaults {
    double hold;        // held back 40 to 150 datagrams, then sent
    double duplicate;   // sent twice
    double reorder;     // swapped with one of the next few
    double corrupt;     // one bit flipped
};

// Forwards every datagram from one console to the other, with the faults.
void RunRelay(int toward[2], const uint16_t consolePort[2], RelayFaults faults, uint32_t seed,
              std::atomic<bool>* stop)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> roll(0.0, 1.0);
    struct Held {
        std::vector<uint8_t> bytes;
        uint64_t due;
    };
    std::deque<Held> held[2];
    uint64_t count[2] = {0, 0};
    auto send = [&](int from, const std::vector<uint8_t>& d) {
        const int to = 1 - from;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(consolePort[to]);
        // The other console hears this console from its own relay socket.
        sendto(toward[to], d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    };
    pollfd fds[2] = {{toward[0], POLLIN, 0}, {toward[1], POLLIN, 0}};
    uint8_t buf[1024];
    while (!*stop) {
        if (poll(fds, 2, 20) <= 0)
            continue;
        for (int from = 0; from < 2; ++from) {
            if (!(fds[from].revents & POLLIN))
                continue;
            const ssize_t n = recv(toward[from], buf, sizeof buf, MSG_DONTWAIT);
            if (n <= 0)
                continue;
            std::vector<uint8_t> d(buf, buf + n);
            const uint64_t now = ++count[from];
            if (roll(rng) < faults.corrupt) {
                const size_t bit = size_t(rng()) % (d.size() * 8);
                d[bit / 8] ^= uint8_t(1u << (bit % 8));
            }
            const double r = roll(rng);
            if (r < faults.hold) {
                held[from].push_back({d, now + 40 + rng() % 111});
            } else if (r < faults.hold + faults.reorder) {
                held[from].push_back({d, now + 1 + rng() % 3});
            } else {
                send(from, d);
                if (r < faults.hold + faults.reorder + faults.duplicate)
                    send(from, d);
            }
            for (auto it = held[from].begin(); it != held[from].end();) {
                if (it->due <= now) {
                    send(from, it->bytes);
                    it = held[from].erase(it);
                } else {
                    ++it;
                }
            }
        }
    }
}

struct RunResult {
    bool ran = false;
    int firstDifference = kFrames; // first agreed frame the consoles differ on
    int flagged[2] = {kNotFlagged, kNotFlagged};
};

RunResult PlayThroughRelay(RelayFaults faults, uint32_t seed)
{
    RunResult result;
    void* mem = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED)
        return result;
    g_shared = new (mem) Shared{};
    g_shared->flagged[0] = g_shared->flagged[1] = kNotFlagged;

    int toward[2] = {OpenLoopbackSocket(), OpenLoopbackSocket()};
    const uint16_t relayPort[2] = {BoundPort(toward[0]), BoundPort(toward[1])};
    const uint16_t consolePort[2] = {FreePort(), FreePort()};

    // The second console is a child process: one input manager each.
    const pid_t child = fork();
    if (child == 0) {
        for (int fd : toward)
            close(fd);
        RunConsole(1, consolePort[1], relayPort[1]);
        Input_StopLockstep();
        _exit(0);
    }
    std::atomic<bool> stop{false};
    std::thread relay(RunRelay, toward, consolePort, faults, seed, &stop);
    RunConsole(0, consolePort[0], relayPort[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    Input_StopLockstep();
    Input_SetLockstepObserver(nullptr);
    Input_Init();
    stop = true;
    relay.join();
    for (int fd : toward)
        close(fd);

    const Shared& sh = *g_shared;
    result.ran = child > 0 && WIFEXITED(status) && !sh.abort && !sh.failed[0] && !sh.failed[1] &&
                 sh.agreed[0] >= kFrames && sh.agreed[1] >= kFrames;
    for (int n = 0; n < kFrames; ++n)
        if (sh.digest[0][n] != sh.digest[1][n]) {
            result.firstDifference = n;
            break;
        }
    result.flagged[0] = sh.flagged[0];
    result.flagged[1] = sh.flagged[1];
    munmap(mem, sizeof(Shared));
    g_shared = nullptr;
    return result;
}

// Late, repeated and reordered datagrams never make the consoles agree on
// different inputs: frames already taken, or numbered beyond what the other
// console can have sent, are refused.
TEST(LockstepRelay, LateDuplicatedAndReorderedDatagramsKeepTheConsolesInStep)
{
    const RunResult r = PlayThroughRelay({0.03, 0.05, 0.05, 0.0}, 1234u);
    ASSERT_TRUE(r.ran) << "the run did not finish";
    EXPECT_EQ(r.firstDifference, kFrames) << "the consoles agreed on different inputs at frame "
                                          << r.firstDifference;
    EXPECT_EQ(r.flagged[0], kNotFlagged);
    EXPECT_EQ(r.flagged[1], kNotFlagged);
}

// Corrupted datagrams can make the consoles take different inputs (nothing
// in a datagram says its bytes were changed), but never without both finding
// out within a few frames: each folds what it agreed into the nibble it
// publishes.
TEST(LockstepRelay, ADivergenceThatGetsThroughIsFoundByBothConsoles)
{
    for (uint32_t seed : {7u, 99u}) {
        const RunResult r = PlayThroughRelay({0.02, 0.02, 0.02, 0.004}, seed);
        ASSERT_TRUE(r.ran) << "the run did not finish, seed " << seed;
        ASSERT_LT(r.firstDifference, kFrames) << "the relay's corruption never got through, seed " << seed;
        // A divergence at frame k shows in the nibbles published after k was
        // taken, which are agreed delay frames later.
        const int within = r.firstDifference + int(kLockstepMaxDelay) + 40;
        for (int c = 0; c < 2; ++c) {
            EXPECT_NE(r.flagged[c], kNotFlagged) << "console " << c << " never saw the divergence at frame "
                                                 << r.firstDifference << ", seed " << seed;
            EXPECT_LE(r.flagged[c], within) << "console " << c << ", seed " << seed;
        }
    }
}

} // namespace
