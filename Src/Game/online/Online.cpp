#include "Game/online/Online.h"

#include "Game/core/GameMain.h"
#include "Game/core/Input.h"
#include "Game/core/zktime.h"
#include "Game/online/zkudp.h"
#include "Platform/host/host.h"
#include "Platform/net/net.h"

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// A remote frame missing this long means the link is lost.
constexpr float kLinkLostSeconds = 15.0f;
// The rate granted to a link the host starts: the faster of the two rates.
constexpr float kHostLinkRate = 5120.0f;
// How long the host waits for the other console to appear.
constexpr float kMeetSeconds = 60.0f;
constexpr int kSettleMs = 100;
constexpr uint8_t kHelloByte = 0x5A;

bool s_waiting = false;
uint64_t s_waitStart = 0;
FILE* s_lockstepLog = nullptr;

// One line per agreed frame: its number, the delay, this console's random
// draw, then per bank the inputs both consoles use (barrier bit, presence
// mask, tag byte, waiting mask, samples). The random nibble and the repeat
// count are left out: they legitimately differ between a console's own copy
// of a repeated frame and the other console's.
void WriteLockstepRecord(const InputLockstepRecord* r)
{
    if (!s_lockstepLog)
        return;
    std::fprintf(s_lockstepLog, "%u %u %02x", r->agreedFrame, r->frameDelay, r->randomByte);
    for (int bank = 0; bank < 2; ++bank) {
        const uint8_t* f = r->frames[bank];
        int samples = 4 + kLockstepSampleSize * std::popcount(unsigned(f[1]));
        std::fprintf(s_lockstepLog, " %u:%02x%02x%02x:", (f[0] & kLockstepBarrierBit) ? 1u : 0u, f[1], f[2], f[3]);
        for (int i = 4; i < samples && i < r->lengths[bank]; ++i)
            std::fprintf(s_lockstepLog, "%02x", f[i]);
    }
    std::fprintf(s_lockstepLog, "%s\n", Input_IsOutOfSync() ? " out-of-sync" : "");
    std::fflush(s_lockstepLog);
}

// Both consoles of a network game are connected before the exchange starts,
// so that neither sends its first frames to a console not yet listening.
// Each sends a 2-byte greeting (which no lockstep datagram can be mistaken
// for: a frame needs at least 4 bytes) saying whether it has heard the other,
// until both have heard each other.
bool MeetPeer(uint32_t addr, uint16_t port)
{
    ZkUdpConnection link{};
    if (!ZkUdp_Create(&link, 0, port, addr, port))
        return false;
    bool heard = false, peerHeard = false;
    uint64_t start = ZkTime_GetTicks();
    uint64_t lastHello = 0;
    bool first = true;
    while (!(heard && peerHeard)) {
        uint64_t now = ZkTime_GetTicks();
        if (ZkTime_TicksToSeconds(now - start) >= kMeetSeconds)
            break;
        if (first || ZkTime_TicksToSeconds(now - lastHello) >= 0.02f) {
            uint8_t hello[2] = {kHelloByte, uint8_t(heard ? 1 : 0)};
            ZkUdp_Send(&link, hello, 2, addr, port);
            lastHello = now;
            first = false;
        }
        uint8_t buf[kZkUdpMaxDatagram];
        uint32_t from = 0;
        uint16_t fromPort = 0;
        int n;
        while ((n = ZkUdp_Receive(&link, buf, sizeof buf, &from, &fromPort)) > 0) {
            if (n != 2 || buf[0] != kHelloByte || from != addr || fromPort != port)
                continue;
            heard = true;
            peerHeard = peerHeard || buf[1] == 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (heard) {
        // The peer may still wait to hear that it was heard.
        uint8_t hello[2] = {kHelloByte, 1};
        for (int i = 0; i < 3; ++i)
            ZkUdp_Send(&link, hello, 2, addr, port);
    }
    ZkUdp_Destroy(&link);
    return heard && peerHeard;
}

} // namespace

void Online_InitKeyAgreement()
{
    Online_StartHostLockstep();
}

int Online_StartHostLockstep()
{
    const HostOptions& o = Host_GetOptions();
    if (!o.netStart)
        return 0;
    std::string host = o.netPeer;
    uint16_t port = kLockstepPort;
    if (size_t colon = host.rfind(':'); colon != std::string::npos) {
        std::string p = host.substr(colon + 1);
        char* end = nullptr;
        long n = std::strtol(p.c_str(), &end, 10);
        if (p.empty() || *end || n < 1 || n > 65535) {
            Host_WarnOnce("online: --net-peer wants HOST[:PORT], not '" + o.netPeer + "'");
            return 0;
        }
        port = uint16_t(n);
        host.resize(colon);
    }
    uint32_t addr = 0;
    if (host.empty() || !Net_ParseAddress(host, &addr)) {
        Host_WarnOnce("online: --net-start needs a peer --net-peer HOST[:PORT]");
        return 0;
    }
    if (!o.lockstepLog.empty()) {
        s_lockstepLog = std::fopen(o.lockstepLog.c_str(), "w");
        if (!s_lockstepLog)
            Host_WarnOnce("online: cannot write the lockstep log '" + o.lockstepLog + "'");
    }
    if (!MeetPeer(addr, port)) {
        Host_WarnOnce("online: the remote system " + o.netPeer + " did not answer; playing locally");
        return 0;
    }
    if (!Input_StartLockstep(uint32_t(o.netBank), addr, port, kHostLinkRate, 60.0f, 0.5f)) {
        Host_WarnOnce("online: cannot open the lockstep link; playing locally");
        return 0;
    }
    // The peer leaves the meeting within a few milliseconds of this console;
    // its link must be open before the first frames go out.
    std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
    Input_SetLockstepObserver(s_lockstepLog ? WriteLockstepRecord : nullptr);
    Game_SetFixedFrameRate(60);
    return 1;
}

void Online_WaitForRemote(int waiting, float dt)
{
    (void)dt;
    if (!waiting) {
        s_waiting = false;
        return;
    }
    uint64_t now = ZkTime_GetTicks();
    if (!s_waiting) {
        s_waiting = true;
        s_waitStart = now;
    } else if (ZkTime_TicksToSeconds(now - s_waitStart) >= kLinkLostSeconds) {
        Host_WarnOnce("online: the remote system stopped answering; the network game ends");
        Input_StopLockstep();
        Game_ClearFixedFrameRate();
        s_waiting = false;
        return;
    }
    // The waiting overlay's frame: let the link's thread and the peer run.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void Online_WatchConnection(GameFlowStack* flow)
{
    (void)flow;
}

void Online_SyncGame(int a, int b)
{
    (void)a;
    (void)b;
}

int Online_IsNetworkGame()
{
    return 0;
}
