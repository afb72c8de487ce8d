#include "Game/online/Online.h"

#include <bit>

#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkres.h"
#include "Game/core/zktime.h"
#include "Game/data/GameSettings.h"
#include "Game/data/NameGen.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zkview.h"
#include "Game/online/OnlineServices.h"
#include "Game/online/zkudp.h"
#include "Platform/ee/ee_wait.h"
#include "Platform/host/host.h"
#include "Platform/host/host_game.h"

namespace {

// A remote frame missing this long means the link is lost.
constexpr float kLinkLostSeconds = 15.0f;
// The rate granted to a link the host starts: the faster of the two rates.
constexpr float kHostLinkRate = 5120.0f;
// How long the host waits for the other console to appear.
constexpr float kMeetSeconds = 60.0f;
constexpr uint32_t kSettleMicroseconds = 100000;
constexpr uint32_t kMeetPollMicroseconds = 1000;
// The waiting overlay's frame leaves the link's thread and the peer this long.
constexpr uint32_t kRemoteWaitMicroseconds = 200;
constexpr uint8_t kHelloByte = 0x5A;

bool s_waiting = false;
uint64_t s_waitStart = 0;
bool s_lockstepLogOpen = false;
// Set when the other console stopped answering; the next watch ends the game.
bool s_linkLost = false;

constexpr char kOutOfStepText[] = "the consoles went out of step; the network game ends";
constexpr char kLinkLostText[] = "the remote system stopped answering; the network game ends";

// Why the last network game ended early, shown over the screen for a while.
constexpr int kNoticeFrames = 180;
const char* s_noticeText = nullptr;
int s_noticeFrames = 0;
ZkView s_noticeView;

// Appends to a line of the lockstep log; the line stops at its size.
struct LogLine {
    char text[2400];
    int length = 0;

    void Add(const char* format, unsigned a, unsigned b = 0, unsigned c = 0, unsigned d = 0)
    {
        if (length < int(sizeof text) - 1)
            length += ZkString_PrintfMax(text + length, int(sizeof text) - length, format, a, b, c, d);
        if (length > int(sizeof text) - 1)
            length = int(sizeof text) - 1;
    }
};

// One line per agreed frame: its number, the delay, this console's random
// draw, then per bank the inputs both consoles use (barrier bit, presence
// mask, tag byte, waiting mask, samples). The random nibble and the repeat
// count are left out: they legitimately differ between a console's own copy
// of a repeated frame and the other console's.
void WriteLockstepRecord(const InputLockstepRecord* r)
{
    if (!s_lockstepLogOpen)
        return;
    LogLine line;
    line.Add("%u %u %02x", r->agreedFrame, r->frameDelay, r->randomByte);
    for (int bank = 0; bank < 2; ++bank) {
        const uint8_t* f = r->frames[bank];
        int samples = 4 + kLockstepSampleSize * std::popcount(unsigned(f[1]));
        line.Add(" %u:%02x%02x%02x:", (f[0] & kLockstepBarrierBit) ? 1u : 0u, f[1], f[2], f[3]);
        for (int i = 4; i < samples && i < r->lengths[bank]; ++i)
            line.Add("%02x", f[i]);
    }
    if (Input_IsOutOfSync())
        line.Add(" out-of-sync", 0);
    Host_WriteLockstepLine(line.text);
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
        Ee_WaitMicroseconds(kMeetPollMicroseconds);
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

// Ends a network game that cannot go on: the reason on standard error and
// over the screen, the exchange stopped, and a game in progress ended on this
// frame, before it plays another with inputs the consoles do not share. The
// front end comes back; a game the host asked for ends the run, failed.
void EndNetworkGame(const char* text)
{
    Host_Warnf("online: %s", text);
    s_noticeText = text;
    s_noticeFrames = kNoticeFrames;
    s_linkLost = false;
    s_waiting = false;
    Input_StopLockstep();
    Game_ClearFixedFrameRate();
    Input_SetLockstepObserver(nullptr);
    g_GameFastForward = 0;
    if (!g_GameFrontEndActive) {
        Game_SetRunState(kGameRunOver);
        int home = 0, away = 0;
        if (Host_GetRequestedGame(&home, &away))
            Host_SetExitCode(1);
    }
}

} // namespace

void Online_InitKeyAgreement()
{
    Online_StartHostLockstep();
}

int Online_StartHostLockstep()
{
    HostNetGame net;
    if (!Host_GetRequestedNetGame(kLockstepPort, &net))
        return 0;
    s_lockstepLogOpen = Host_OpenLockstepLog();
    s_linkLost = false;
    if (!MeetPeer(net.peerAddr, net.peerPort)) {
        Host_Warnf("online: the remote system %s did not answer; playing locally", net.peerName);
        return 0;
    }
    if (!Input_StartLockstep(net.bank, net.peerAddr, net.peerPort, kHostLinkRate, 60.0f, 0.5f)) {
        Host_Warnf("online: cannot open the lockstep link; playing locally");
        return 0;
    }
    // The peer leaves the meeting within a few milliseconds of this console;
    // its link must be open before the first frames go out.
    Ee_WaitMicroseconds(kSettleMicroseconds);
    Input_SetLockstepObserver(s_lockstepLogOpen ? WriteLockstepRecord : nullptr);
    Game_SetFixedFrameRate(60);
    // Names drawn before the exchange (a card read at start-up) came from
    // this console's clock; drawn again, they come from what both share.
    if (g_NamesLoaded && Names_WereDrawn())
        Names_LoadAndGenerate(1);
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
        // The exchange stops here, so that the wait ends; the watch after
        // this frame's input step ends the game.
        Input_StopLockstep();
        Game_ClearFixedFrameRate();
        s_waiting = false;
        s_linkLost = true;
        return;
    }
    Ee_WaitMicroseconds(kRemoteWaitMicroseconds);
}

void Online_WatchConnection(GameFlowStack* flow)
{
    (void)flow;
    if (s_linkLost)
        EndNetworkGame(kLinkLostText);
    else if (Input_IsOutOfSync())
        EndNetworkGame(kOutOfStepText);
}

void Online_DrawNotice()
{
    if (s_noticeFrames <= 0 || !s_noticeText)
        return;
    --s_noticeFrames;
    ZkFont* font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help"));
    if (!font)
        return;
    ZkView saved;
    ZkView_CopyCurrent(&saved);
    // 640 x 448 screen coordinates, y down, as the other online overlays.
    ZkView_InitScreen(&s_noticeView, 640.0f, 448.0f, -1.0f, 1.0f);
    ZkView_Apply(&s_noticeView);
    ZkTextState text;
    ZkText_Init(&text);
    ZkText_SetFont(&text, font);
    ZkText_SetColor(&text, 0x80D2D2D2u);
    ZkText_SetJustify(&text, 3);
    ZkText_SetShadowMode(&text, 1);
    ZkText_SetPosition(&text, 320.0f, 240.0f, 0.0f);
    ZkText_Draw(&text, s_noticeText);
    ZkView_Apply(&saved);
}

const char* Online_GetNotice() { return s_noticeFrames > 0 ? s_noticeText : nullptr; }

void Online_SyncGame(int a, int b)
{
    (void)a;
    (void)b;
}

int Online_IsNetworkGame() { return g_GameSettingsFlags.NetworkGame; }
