#include "Game/core/Input.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "Game/audio/Speech.h"
#include "Game/camera/Camera.h"
#include "Game/core/GameMain.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkchecksum.h"
#include "Game/core/zkpad.h"
#include "Game/core/zkport.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zktime.h"
#include "Game/online/Online.h"
#include "Platform/ee/ee_wait.h"

InputManager g_Input;

namespace {

constexpr float kPressThreshold = 0.6f;
constexpr float kReleaseThreshold = 0.4f;
constexpr float kRepeatDelay = 0.25f;
constexpr float kRepeatInterval = 0.1f;
constexpr int kDatagramOverhead = 35; // bytes per datagram the plan allows for
constexpr uint32_t kMaxPeriod = 4;    // the repeat count has two bits
constexpr int kMinRedundancy = 2;
constexpr uint32_t kMaxBatchFrames = (kLockstepMaxDelay - 2) / 2; // P x K
// N = R x P x K, the frame numbers one datagram reaches back over, kept well
// inside the 128-frame ring: the oldest frames of a datagram then still lie
// within the numbers a receiver can place, a window of 2 x delay + 4 above
// the frame it takes next, and a receiver may run a period ahead of the
// sender's newest frame.
constexpr uint32_t kMaxDatagramSpan = kLockstepRingSize - (2 * kLockstepMaxDelay + 4) - 2 * kMaxPeriod;
constexpr int kReadsPerPass = 64;     // datagrams taken per read; the rest wait for the next

// Axes that travel in a sample: the four stick axes, L1 and R1 pressures.
constexpr uint8_t kSampledAxes[kInputAxes] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0};

struct AxisBits {
    uint32_t positive;
    uint32_t negative;
};
constexpr AxisBits kAxisBits[4] = {
    {1u << 17, 1u << 19},
    {1u << 16, 1u << 18},
    {(1u << 21) | (1u << 25), (1u << 23) | (1u << 27)},
    {(1u << 20) | (1u << 24), (1u << 22) | (1u << 26)},
};

// A test's sample of a local pad position, used in place of the pad.
struct LocalOverride {
    bool set;
    uint32_t present;
    uint32_t buttons;
    float axes[kInputAxes];
};
LocalOverride s_overrides[kInputBankSize];

InputLockstepObserver s_observer = nullptr;
uint8_t s_lastRandomByte = 0;

// Datagrams of the exchange, counted since its start.
InputLinkCounts s_linkCounts;

// A copy of the frame waited for whose nibble is not the one this console
// published for that number is set aside and asked for again: a damaged copy
// is followed by a sound one. Consoles that really agreed on different
// inputs publish different nibbles in every copy; after this many the frame
// is taken and the divergence stands.
constexpr uint32_t kMismatchedCopiesLimit = 4;
uint32_t s_mismatchFrame = 0;

// The exchange publishes at most this many times its frames per second.
constexpr float kMaxRateFactor = 10.0f;
uint64_t s_lastPublishTicks = 0;
uint32_t s_mismatchCopies = 0;

bool ValidController(int c) { return c >= 0 && c < kInputControllers; }
bool ValidState(int c, int s) { return ValidController(c) && (s == 0 || s == 1); }
bool InLockstep() { return g_Input.mode == kInputLockstepStarting || g_Input.mode == kInputLockstepRunning; }

InputController& Controller(uint32_t bank, int index) { return g_Input.controllers[bank * kInputBankSize + index]; }

LockstepFrame& LocalEntry(uint32_t frame) { return g_Input.localRing[frame % kLockstepRingSize]; }
LockstepFrame& RemoteEntry(uint32_t frame) { return g_Input.remoteRing[frame % kLockstepRingSize]; }

uint32_t RepeatCount(const uint8_t* frame) { return (frame[0] & kLockstepRepeatMask) >> kLockstepRepeatShift; }

void SetRepeatCount(uint8_t* frame, uint32_t r)
{
    frame[0] = uint8_t((frame[0] & ~kLockstepRepeatMask) | ((r << kLockstepRepeatShift) & kLockstepRepeatMask));
}

int SizeForPresence(uint8_t presenceMask) { return 4 + kLockstepSampleSize * std::popcount(presenceMask); }

// The window of frame numbers a console accepts or answers for.
uint32_t Window() { return 2 * g_Input.frameDelay + 4; }

uint32_t AgreedFrameNumber() { return g_Input.localFrame - g_Input.frameDelay - 1; }

// The lowest remote frame still to be taken: everything below it was
// consumed. Until the first publish nothing was.
uint32_t NextAgreedFrame() { return g_Input.mode == kInputLockstepRunning ? AgreedFrameNumber() : 0; }

// The full number of a frame from the low 8 bits the wire carries: the
// latest number with those bits at or below `newest`. Eight bits tell a
// frame from the one 128 numbers before it, which seven could not.
uint32_t FrameNumberAtOrBelow(uint32_t newest, uint8_t low) { return newest - ((newest - low) & 0xFFu); }

// Each console keeps a running check of the frames it agreed on, both banks
// in bank order, over what the game takes from them (barrier bit, presence,
// tag, waiting mask, samples; not the nibble, repeat count or timing report,
// which differ between a console's own copy and the other's). It travels
// folded into the random nibble, so that consoles that agreed on different
// inputs publish different nibbles and see the divergence.
ZkChecksum s_agreedCheck;

void AddToAgreedCheck(const uint8_t* frame)
{
    const uint8_t barrier = (frame[0] & kLockstepBarrierBit) ? 1 : 0;
    ZkChecksum_AddBytes(&s_agreedCheck, &barrier, 1);
    ZkChecksum_AddBytes(&s_agreedCheck, frame + 1, uint32_t(4 + kLockstepSampleSize * std::popcount(frame[1]) - 1));
}

uint8_t AgreedCheckNibble()
{
    uint32_t v = ZkChecksum_GetValue(&s_agreedCheck);
    v ^= v >> 16;
    v ^= v >> 8;
    v ^= v >> 4;
    return uint8_t(v & kLockstepNibbleMask);
}

int QuantiseSigned(float v)
{
    float p = v * 31.0f;
    int q = p >= 0.0f ? int(p + 0.5f) : int(p - 0.5f);
    return q < -32 ? -32 : q > 31 ? 31 : q; // stays inside its 6-bit field
}

int QuantisePressure(float v)
{
    float p = v * 15.0f;
    int q = p >= 0.0f ? int(p + 0.5f) : int(p - 0.5f);
    return q < 0 ? 0 : q > 15 ? 15 : q;
}

float SignedField(uint64_t bits, int shift)
{
    int q = int((bits >> shift) & 0x3F);
    if (q & 0x20)
        q -= 64;
    return float(double(q) * (1.0 / 31.0));
}

void ResetController(InputController& c, uint32_t isLocal)
{
    std::memset(static_cast<void*>(&c), 0, sizeof c);
    c.isLocal = isLocal;
    for (InputAxisThreshold& t : c.thresholds)
        t = {kPressThreshold, kReleaseThreshold};
}

// Whether the remote frame n can be taken: it is there and, unless the
// consoles are known to be out of step, its nibble is the one this console
// published for n (either nibble 0 says nothing: prefill, repeated numbers,
// or a draw whose check came to 0). A copy that differs is set aside and
// asked for again at once, up to the limit.
bool TakeableRemoteEntry(uint32_t n)
{
    InputManager& m = g_Input;
    LockstepFrame& remote = RemoteEntry(n);
    if (!remote.valid)
        return false;
    if (m.outOfSync)
        return true;
    const uint8_t theirs = remote.data[0] & kLockstepNibbleMask;
    const uint8_t ours = LocalEntry(n).data[0] & kLockstepNibbleMask;
    if (!theirs || !ours || theirs == ours)
        return true;
    if (s_mismatchFrame != n || s_mismatchCopies == 0) {
        s_mismatchFrame = n;
        s_mismatchCopies = 0;
    }
    ++s_mismatchCopies;
    ++s_linkCounts.mismatchedCopies;
    if (s_mismatchCopies >= kMismatchedCopiesLimit) {
        m.outOfSync = 1;
        return true;
    }
    remote.valid = 0;
    if (m.bufferedFrames > 0)
        --m.bufferedFrames;
    if (m.remoteFrame - n <= Window())
        m.remoteFrame = n;
    uint8_t q = uint8_t(n);
    ZkUdp_Send(&m.link, &q, 1, m.remoteAddr, m.remotePort);
    m.lastResendTicks = ZkTime_GetTicks();
    return false;
}

void DestroyLink()
{
    if (InLockstep())
        ZkUdp_Destroy(&g_Input.link);
}

// A frame datagram as a console sends it: frames back to back that end
// exactly with the datagram, covering no more frame numbers than a datagram
// reaches back over. The format carries no checksum, so damage that keeps
// this shape gets through (and shows later as a divergence).
bool IsWellFormedFramePacket(const uint8_t* data, int length)
{
    int offset = 1;
    uint32_t covered = 0;
    while (offset < length) {
        if (length - offset < 2)
            return false;
        const uint8_t* frame = data + offset;
        const int size = Input_GetFrameLength(frame);
        if (size > length - offset)
            return false;
        covered += RepeatCount(frame) + 1;
        offset += size;
    }
    return covered <= kMaxDatagramSpan;
}

// Publishing step 8: datagrams from the remote console.
void ReadDatagrams()
{
    InputManager& m = g_Input;
    uint8_t buf[kLockstepDatagramMax];
    for (int i = 0; i < kReadsPerPass; ++i) {
        uint32_t addr = 0;
        uint16_t port = 0;
        int n = ZkUdp_Receive(&m.link, buf, sizeof buf, &addr, &port);
        if (n <= 0)
            return;
        if (addr != m.remoteAddr || port != m.remotePort)
            continue;
        Input_OnDatagram(buf, n);
    }
}

// Appends frames from frame number `first` on, moving by each frame's repeat
// count + 1, until `count` frame numbers are covered; stops early at an entry
// that is not valid (when onlyValid) or that would not fit the datagram.
int AppendFrames(uint8_t* buf, int len, uint32_t first, uint32_t count, bool onlyValid)
{
    uint32_t covered = 0;
    uint32_t number = first;
    while (covered < count) {
        const LockstepFrame& e = LocalEntry(number);
        if (onlyValid && !e.valid)
            break;
        int size = Input_GetFrameLength(e.data);
        if (len + size > kLockstepDatagramMax)
            break;
        std::memcpy(buf + len, e.data, size_t(size));
        len += size;
        uint32_t step = RepeatCount(e.data) + 1;
        covered += step;
        number += step;
    }
    return len;
}

// The axis values' bits with the sign masked off: 0 when every axis is at
// zero (either zero counts).
uint32_t AxisValueBits(const InputFrameState& s)
{
    uint32_t bits = 0;
    for (const InputAxis& axis : s.axes)
        bits |= std::bit_cast<uint32_t>(axis.value);
    return bits & 0x7FFFFFFFu;
}

// Directions, buttons, edges and repeats of a state something moves.
[[gnu::noinline]] void DeriveMovingButtons(InputController& c, InputFrameState& s, float dt)
{
    for (int a = 0; a < kInputAxes; ++a) {
        InputAxis& axis = s.axes[a];
        if (a < 4) {
            float v = axis.value;
            float mag = std::fabs(v);
            if (mag > c.thresholds[a].press)
                axis.directionBits = v > 0.0f ? kAxisBits[a].positive : v < 0.0f ? kAxisBits[a].negative : 0;
            else if (mag < c.thresholds[a].release)
                axis.directionBits = 0;
        } else {
            axis.directionBits = 0;
        }
        s.raw |= axis.directionBits;
    }
    if (s.raw & (1u << 4))
        s.raw |= 1u << 24;
    if (s.raw & (1u << 6))
        s.raw |= 1u << 26;
    if (s.raw & (1u << 7))
        s.raw |= 1u << 27;
    if (s.raw & (1u << 5))
        s.raw |= 1u << 25;

    s.pressed = s.raw & ~s.held;
    s.released = s.held & ~s.raw;
    s.held = s.raw;
    s.pressedOrRepeat = s.pressed;
    s.consumed &= ~s.pressed;
    // Each held button's repeat timer runs on its own.
    for (uint32_t held = s.held; held; held &= held - 1) {
        const int b = std::countr_zero(held);
        const uint32_t bit = 1u << b;
        float& timer = s.repeatTimers[b];
        if (s.pressed & bit)
            timer = kRepeatDelay;
        timer -= dt;
        if (timer <= 0.0f) {
            s.pressedOrRepeat |= bit;
            timer = kRepeatInterval;
        }
    }
    s.pressedOrRepeat &= ~s.consumed;
}

// valueBits: the state's AxisValueBits.
inline void DeriveButtons(InputController& c, InputFrameState& s, float dt, uint32_t valueBits)
{
    // A state that nothing moves (no pad, or a pad at rest with nothing held
    // and no direction kept) derives no bit and keeps its timers and consumed
    // bits: only the frame's edges clear. Most of the 32 states are so.
    // Only the stick axes keep direction bits: the others' are cleared by the
    // derivation and written nowhere else.
    const uint32_t moving = s.raw | s.held | valueBits | s.axes[0].directionBits | s.axes[1].directionBits |
                            s.axes[2].directionBits | s.axes[3].directionBits;
    if (moving) {
        DeriveMovingButtons(c, s, dt);
        return;
    }
    s.pressed = 0;
    s.released = 0;
    s.pressedOrRepeat = 0;
}

void CopyInputs(InputFrameState& to, const InputFrameState& from)
{
    to.present = from.present;
    to.frameTag = from.frameTag;
    to.raw = from.raw;
    for (int a = 0; a < kInputAxes; ++a)
        to.axes[a].value = from.axes[a].value;
}

// Local play, one controller: the agreed state takes the immediate one's
// inputs, which a controller of the other bank does not have. Answers both
// states' AxisValueBits, which are the same.
uint32_t CopyLocalInputs(InputController& c)
{
    InputFrameState& now = c.states[1];
    InputFrameState& agreed = c.states[0];
    if (c.isLocal) {
        CopyInputs(agreed, now);
        return AxisValueBits(now);
    }
    now.present = 0;
    now.raw = 0;
    agreed.present = 0;
    agreed.frameTag = now.frameTag;
    agreed.raw = 0;
    for (int a = 0; a < kInputAxes; ++a) {
        now.axes[a].value = 0.0f;
        agreed.axes[a].value = 0.0f;
    }
    return 0;
}

void SampleLocal(int pad, InputFrameState& s, ZkPortDevice* device)
{
    const LocalOverride& o = s_overrides[pad];
    if (o.set) {
        s.present = o.present ? 1 : 0;
        s.raw = s.present ? o.buttons & 0xFFFF : 0;
        for (int a = 0; a < kInputAxes; ++a)
            s.axes[a].value = s.present && kSampledAxes[a] ? o.axes[a] : 0.0f;
    } else if (device) {
        s.present = 1;
        s.raw = ZkPad_GetButtons(device) & 0xFFFF;
        for (int a = 0; a < kInputAxes; ++a)
            s.axes[a].value = kSampledAxes[a] ? ZkPad_GetAnalog(device, a) : 0.0f;
    } else {
        s.present = 0;
        s.raw = 0;
        for (InputAxis& axis : s.axes)
            axis.value = 0.0f;
    }
}

// Frame header, presence mask and tag byte of the local bank's state 1.
int PackFrameHead(uint8_t* frame, uint32_t barrierCounter, uint32_t period)
{
    const InputManager& m = g_Input;
    uint8_t presence = 0;
    for (int i = 0; i < kInputBankSize; ++i)
        if (m.controllers[m.localBank * kInputBankSize + i].states[1].present)
            presence |= uint8_t(1u << i);
    uint32_t r = period > 0 ? period - 1 : 0;
    frame[0] = uint8_t(((barrierCounter & 1) ? kLockstepBarrierBit : 0) |
                       ((r << kLockstepRepeatShift) & kLockstepRepeatMask));
    frame[1] = presence;
    frame[2] = uint8_t(uint32_t(m.controllers[m.localBank * kInputBankSize].states[1].frameTag) >> 8);
    frame[3] = 0;
    return 4;
}

} // namespace

// ---------------------------------------------------------------------------
// Local input

int Input_Init()
{
    DestroyLink();
    InputManager& m = g_Input;
    std::memset(static_cast<void*>(&m), 0, sizeof m);
    m.mode = kInputLocal;
    m.resendInterval = 0.5f;
    m.longWaitThreshold = 0.05f;
    m.starvationLimit = 1.0f;
    m.localBank = 0;
    m.maxFrameDelay = kLockstepMaxDelay;
    std::memset(s_overrides, 0, sizeof s_overrides);
    Input_ResetControllers();
    return 1;
}

int Input_Shutdown()
{
    // The link's thread must not outlive the manager.
    DestroyLink();
    g_Input.mode = kInputShutDown;
    return 1;
}

void Input_ResetControllers()
{
    for (int c = 0; c < kInputControllers; ++c)
        ResetController(g_Input.controllers[c], uint32_t(c / kInputBankSize) == g_Input.localBank ? 1 : 0);
}

int Input_PublishLocalFrame(int32_t tag, uint8_t randomByte, uint8_t waitingMask)
{
    InputManager& m = g_Input;
    s_lastRandomByte = randomByte;
    for (int i = 0; i < kInputBankSize; ++i)
        Controller(m.localBank, i).device = nullptr;
    for (ZkPortDevice* d = ZkPort_FindFirst(kZkPortTypePad); d; d = ZkPort_FindNext(d, kZkPortTypePad)) {
        int32_t pad = ZkPort_GetPort(d);
        if (pad >= 0 && pad < kInputBankSize)
            Controller(m.localBank, pad).device = d;
    }
    for (int i = 0; i < kInputBankSize; ++i) {
        InputController& c = Controller(m.localBank, i);
        InputFrameState& s = c.states[1];
        SampleLocal(i, s, c.device);
        s.frameTag = tag;
    }
    if (InLockstep())
        Input_PublishLockstep(randomByte, waitingMask);
    else
        m.waitingMask = waitingMask;
    return 1;
}

int Input_IsRemoteFrameReady()
{
    InputManager& m = g_Input;
    if (!InLockstep())
        return 1;
    uint64_t start = ZkTime_GetTicks();
    if (!m.firstCheck) {
        m.firstCheck = 1;
        m.frameWait = 0;
        m.lastResendTicks = start;
        m.surplus += m.bufferedFrames;
    }
    uint32_t n = AgreedFrameNumber();
    if (TakeableRemoteEntry(n))
        return 1;
    if (ZkTime_TicksToSeconds(start - m.lastResendTicks) >= m.resendInterval) {
        uint8_t q = uint8_t(n);
        ZkUdp_Send(&m.link, &q, 1, m.remoteAddr, m.remotePort);
        m.lastResendTicks = start;
    }
    ReadDatagrams();
    m.frameWait += ZkTime_GetTicks() - start;
    return TakeableRemoteEntry(n) ? 1 : 0;
}

void Input_Update(float dt)
{
    if (!InLockstep()) {
        for (InputController& c : g_Input.controllers) {
            const uint32_t valueBits = CopyLocalInputs(c);
            for (InputFrameState& s : c.states)
                DeriveButtons(c, s, dt, valueBits);
        }
        return;
    }
    Input_CopyLockstepStates();
    for (InputController& c : g_Input.controllers)
        for (InputFrameState& s : c.states)
            DeriveButtons(c, s, dt, AxisValueBits(s));
}

uint32_t Input_IsPresent(int c, int s) { return ValidState(c, s) ? g_Input.controllers[c].states[s].present : 0; }

int32_t Input_GetFrameTag(int c, int s) { return ValidState(c, s) ? g_Input.controllers[c].states[s].frameTag : 0; }

uint32_t Input_GetHeld(int c, int s) { return ValidState(c, s) ? g_Input.controllers[c].states[s].held : 0; }

uint32_t Input_GetPressed(int c, int s) { return ValidState(c, s) ? g_Input.controllers[c].states[s].pressed : 0; }

uint32_t Input_GetPressedOrRepeat(int c, int s)
{
    return ValidState(c, s) ? g_Input.controllers[c].states[s].pressedOrRepeat : 0;
}

uint32_t Input_GetReleased(int c, int s) { return ValidState(c, s) ? g_Input.controllers[c].states[s].released : 0; }

float Input_GetAnalog(int c, int s, int axis)
{
    if (!ValidState(c, s) || axis < 0 || axis >= kInputAxes)
        return 0.0f;
    return g_Input.controllers[c].states[s].axes[axis].value;
}

void Input_Consume(int c, int s, uint32_t mask)
{
    if (!ValidState(c, s))
        return;
    InputFrameState& st = g_Input.controllers[c].states[s];
    st.pressed &= ~mask;
    st.pressedOrRepeat &= ~mask;
    st.consumed |= mask;
}

void Input_SetPressThreshold(int c, int axis, float value)
{
    if (ValidController(c) && axis >= 0 && axis < kInputAxes)
        g_Input.controllers[c].thresholds[axis].press = value;
}

void Input_SetReleaseThreshold(int c, int axis, float value)
{
    if (ValidController(c) && axis >= 0 && axis < kInputAxes)
        g_Input.controllers[c].thresholds[axis].release = value;
}

uint32_t Input_IsLocal(int c) { return ValidController(c) ? g_Input.controllers[c].isLocal : 0; }

ZkPortDevice* Input_CanVibrate(int c)
{
    if (!ValidController(c))
        return nullptr;
    const InputController& ic = g_Input.controllers[c];
    if (!ic.isLocal || !ic.device)
        return nullptr;
    return ZkPort_FindChild(ic.device, kZkPortTypeVibration);
}

ZkPortDevice* Input_GetDevice(int c) { return ValidController(c) ? g_Input.controllers[c].device.Get() : nullptr; }

uint8_t Input_GetWaitingMask() { return g_Input.waitingMask; }

// ---------------------------------------------------------------------------
// Lockstep

int Input_StartLockstep(uint32_t localBank, uint32_t remoteAddr, uint16_t port, float grantedBytesPerSecond,
                        float framesPerSecond, float delaySeconds)
{
    InputManager& m = g_Input;
    if (localBank > 1)
        return 0;
    // A running exchange gives up its link before a new one is opened.
    if (InLockstep()) {
        Input_StopLockstep();
    }
    uint32_t savedMode = m.mode;
    m.localBank = localBank;
    m.maxFrameDelay = kLockstepMaxDelay;
    m.barrierArmed = 1;
    m.framesPerSecond = framesPerSecond;
    m.localFrame = 0;
    m.remoteFrame = 0;
    m.barrierCounter = 0;
    m.delayChange = kInputDelayKeep;
    m.bufferedFrames = 0;
    m.surplus = 0;
    m.firstCheck = 0;
    m.longWait = 0;
    m.delayHold = 0;
    float frames = std::ceil(framesPerSecond * delaySeconds);
    uint32_t delay = frames > 0.0f ? (frames < float(m.maxFrameDelay) ? uint32_t(frames) : m.maxFrameDelay) : 0;
    m.frameDelay = delay;
    m.outOfSync = 0;
    ZkChecksum_Reset(&s_agreedCheck);
    s_linkCounts = {};
    s_mismatchFrame = 0;
    s_mismatchCopies = 0;
    s_lastPublishTicks = 0;
    m.barrierBits[0] = m.barrierBits[1] = 0;
    std::memset(m.localRing, 0, sizeof m.localRing);
    std::memset(m.remoteRing, 0, sizeof m.remoteRing);
    m.remoteAddr = remoteAddr;
    m.remotePort = port;
    if (!ZkUdp_Create(&m.link, 0, port, 0, port)) {
        m.localBank = 0;
        m.mode = savedMode;
        return 0;
    }
    m.mode = kInputLockstepStarting;
    m.budget = float(0.95 * double(grantedBytesPerSecond));
    m.period = m.framesPerDatagram = m.redundancy = 1;
    Input_ResetControllers();
    return 1;
}

int Input_StopLockstep()
{
    InputManager& m = g_Input;
    if (InLockstep()) {
        ZkUdp_Destroy(&m.link);
        m.localBank = 0;
        m.mode = kInputLocal;
        Input_ResetControllers();
    }
    return 1;
}

int Input_IsLockstepActive() { return InLockstep() ? 1 : 0; }

int Input_IsOutOfSync() { return InLockstep() && g_Input.outOfSync ? 1 : 0; }

uint32_t Input_GetFrameDelay() { return InLockstep() ? g_Input.frameDelay : 0; }

void Input_HoldDelayChanges() { ++g_Input.delayHold; }

void Input_ReleaseDelayChanges()
{
    if (g_Input.delayHold > 0)
        --g_Input.delayHold;
}

int Input_IsLockstepBarrierReached()
{
    InputManager& m = g_Input;
    if (!InLockstep())
        return 1;
    if (m.barrierArmed) {
        m.barrierArmed = 0;
        ++m.barrierCounter;
        return 0;
    }
    uint32_t parity = m.barrierCounter & 1;
    if (m.barrierBits[0] == parity && m.barrierBits[1] == parity) {
        m.barrierArmed = 1;
        return 1;
    }
    return 0;
}

void Input_StepLockstepModal(float dt)
{
    uint8_t randomByte = uint8_t(ZkRandom_Next(&g_GameRandom) & 0xff);
    Input_PublishLocalFrame(Camera_GetShotTag(), randomByte, Speech_GetBusyMask());
    while (!Input_IsRemoteFrameReady())
        Online_WaitForRemote(1, dt);
    Online_WaitForRemote(0, dt);
    Input_Update(dt);
    if (Input_IsOutOfSync())
        g_GameFastForward = 0;
}

// ---------------------------------------------------------------------------
// Inner operations

InputBatchPlan Input_ComputeBatchPlan(int frameSize, float budget, float framesPerSecond)
{
    int F = frameSize < 4 ? 4 : frameSize > kLockstepFrameMax ? kLockstepFrameMax : frameSize;
    double B = budget > 0.0f ? double(budget) : 0.0;
    double S = framesPerSecond > 0.0f ? double(framesPerSecond) : 60.0;
    auto bytesPerPeriod = [&](uint32_t t) { return B * double(t) / S; };
    auto framesFor = [&](uint32_t t) {
        double k = std::ceil(double(kDatagramOverhead) / (bytesPerPeriod(t) - 2.0 * F));
        return k < 1.0 ? 1.0 : k > 1.0e6 ? 1.0e6 : k;
    };

    uint32_t bestT = 100;
    double bestK = 100.0;
    for (uint32_t t = 1; t <= kMaxPeriod; ++t) {
        if (bytesPerPeriod(t) < 2.0 * F)
            continue;
        double k = framesFor(t);
        if (double(t) * double(t) * k < double(bestT) * double(bestT) * bestK) {
            bestT = t;
            bestK = k;
            continue;
        }
        break;
    }
    if (bestT > kMaxPeriod) {
        // The budget carries no period the repeat count can express: the
        // longest period, with as few datagrams as the caps below allow.
        bestT = kMaxPeriod;
        bestK = bytesPerPeriod(bestT) > 2.0 * F ? framesFor(bestT) : 1.0e6;
    }

    // A datagram carries R x K frames of up to F + 1 bytes, at least twice
    // (R >= 2), in 512 bytes, and its N = R x P x K frame numbers stay clear
    // of the ring's wrap; P x K stays small enough for the longest delay to
    // cover both consoles' batches (the delay decision needs P1 x K1 +
    // P2 x K2 + 2 frames).
    uint32_t P = bestT;
    uint32_t maxK = uint32_t((kLockstepDatagramMax - 1) / (kMinRedundancy * (F + 1)));
    if (maxK > kMaxDatagramSpan / (kMinRedundancy * P))
        maxK = kMaxDatagramSpan / (kMinRedundancy * P);
    if (maxK > kMaxBatchFrames / P)
        maxK = kMaxBatchFrames / P;
    uint32_t K = bestK > double(maxK) ? maxK : uint32_t(bestK);
    if (K < 1)
        K = 1;
    double r = std::floor((bytesPerPeriod(P) * K - kDatagramOverhead) / (double(K) * F));
    uint32_t maxR = uint32_t((kLockstepDatagramMax - 1) / (K * uint32_t(F + 1)));
    if (maxR > kMaxDatagramSpan / (P * K))
        maxR = kMaxDatagramSpan / (P * K);
    uint32_t R = r < double(kMinRedundancy) ? kMinRedundancy : r > double(maxR) ? maxR : uint32_t(r);
    if (R < uint32_t(kMinRedundancy))
        R = kMinRedundancy;
    return {P, K, R};
}

int Input_GetFrameLength(const uint8_t* frame)
{
    return SizeForPresence(frame[1]) + ((frame[0] & kLockstepHasReport) ? 1 : 0);
}

void Input_PackSample(const InputFrameState* s, uint8_t out[kLockstepSampleSize])
{
    uint64_t v = uint64_t(s->raw & 0xFFFF);
    v |= uint64_t(QuantisePressure(s->axes[13].value)) << 16;
    v |= uint64_t(QuantisePressure(s->axes[12].value)) << 20;
    v |= uint64_t(QuantiseSigned(s->axes[1].value) & 0x3F) << 24;
    v |= uint64_t(QuantiseSigned(s->axes[0].value) & 0x3F) << 30;
    v |= uint64_t(QuantiseSigned(s->axes[3].value) & 0x3F) << 36;
    v |= uint64_t(QuantiseSigned(s->axes[2].value) & 0x3F) << 42;
    for (int i = 0; i < kLockstepSampleSize; ++i)
        out[i] = uint8_t(v >> (8 * (kLockstepSampleSize - 1 - i)));
}

void Input_UnpackSample(const uint8_t in[kLockstepSampleSize], InputFrameState* s)
{
    uint64_t v = 0;
    for (int i = 0; i < kLockstepSampleSize; ++i)
        v = (v << 8) | in[i];
    s->raw = uint32_t(v & 0xFFFF);
    s->axes[13].value = float(double((v >> 16) & 0xF) * (1.0 / 15.0));
    s->axes[12].value = float(double((v >> 20) & 0xF) * (1.0 / 15.0));
    s->axes[1].value = SignedField(v, 24);
    s->axes[0].value = SignedField(v, 30);
    s->axes[3].value = SignedField(v, 36);
    s->axes[2].value = SignedField(v, 42);
}

int Input_PackFrame(uint8_t* frame, uint32_t barrierCounter, uint32_t period)
{
    const InputManager& m = g_Input;
    int len = PackFrameHead(frame, barrierCounter, period);
    for (int i = 0; i < kInputBankSize; ++i) {
        const InputFrameState& s = m.controllers[m.localBank * kInputBankSize + i].states[1];
        if (s.present) {
            Input_PackSample(&s, frame + len);
            len += kLockstepSampleSize;
        }
    }
    return len;
}

int Input_PackEmptyFrame(uint8_t* frame, uint32_t barrierCounter, uint32_t period)
{
    int len = PackFrameHead(frame, barrierCounter, period);
    int size = SizeForPresence(frame[1]);
    std::memset(frame + len, 0, size_t(size - len));
    return size;
}

void Input_UnpackFrame(const uint8_t* frame, uint32_t bank, int s)
{
    if (bank > 1 || (s != 0 && s != 1))
        return;
    int offset = 4;
    int32_t tag = int32_t(int8_t(frame[2])) * 256;
    for (int i = 0; i < kInputBankSize; ++i) {
        InputFrameState& st = Controller(bank, i).states[s];
        st.present = (frame[1] >> i) & 1;
        if (st.present) {
            Input_UnpackSample(frame + offset, &st);
            offset += kLockstepSampleSize;
        } else {
            st.raw = 0;
            for (int a = 0; a < kInputAxes; ++a)
                if (kSampledAxes[a])
                    st.axes[a].value = 0.0f;
        }
        st.frameTag = tag;
    }
}

void Input_PublishLockstep(uint8_t randomByte, uint8_t waitingMask)
{
    InputManager& m = g_Input;
    // Frame numbers travel as their low 8 bits: a datagram that comes 256
    // frames late would pass for a frame still to come. Frames go out no
    // faster than a few times the agreed rate (fast-forward and unpaced runs
    // would go faster), so that only a copy late by far more than any link
    // delays one could, and the nibble test sets aside most of those.
    if (m.framesPerSecond > 0.0f) {
        const uint64_t now = ZkTime_GetTicks();
        const float least = 1.0f / (kMaxRateFactor * m.framesPerSecond);
        const float since = ZkTime_TicksToSeconds(now - s_lastPublishTicks);
        if (s_lastPublishTicks && since < least)
            Ee_WaitMicroseconds(uint32_t((least - since) * 1.0e6f));
        s_lastPublishTicks = ZkTime_GetTicks();
    }
    if (m.mode == kInputLockstepStarting) {
        // The first `delay` frames are empty, so that each console's first
        // sample is used `delay` frames after it was taken.
        m.localFrame = 0;
        for (uint32_t i = 0; i < m.frameDelay; ++i) {
            LockstepFrame& e = LocalEntry(i);
            e.valid = 1;
            Input_PackEmptyFrame(e.data, m.barrierCounter, 1);
            e.data[0] &= uint8_t(~kLockstepNibbleMask);
            e.data[3] = waitingMask;
            Input_SendFrames(i);
            ++m.localFrame;
        }
        m.mode = kInputLockstepRunning;
    }

    if (m.delayChange == kInputDelayDecrease) {
        // Publishing nothing for one frame shortens the delay by one.
        m.delayChange = kInputDelayKeep;
        if (m.frameDelay > 0)
            --m.frameDelay;
        return;
    }

    uint32_t f = m.localFrame;
    uint32_t P = m.period ? m.period : 1;
    LockstepFrame& e = LocalEntry(f);
    if (f % P == 0) {
        e.valid = 1;
        Input_PackFrame(e.data, m.barrierCounter, P);
        e.data[3] = waitingMask;
    } else {
        e = LocalEntry(f - 1);
        SetRepeatCount(e.data, P - (f % P) - 1);
    }
    Input_UnpackFrame(e.data, m.localBank, 1);

    if ((f + 1) % 256 == 0) {
        uint32_t report;
        if (ZkTime_TicksToSeconds(m.longWait) >= m.starvationLimit) {
            report = 0;
        } else {
            report = (m.surplus + 128) / 256;
            if (report > 255)
                report = 255;
        }
        for (uint32_t j = 0; j < P; ++j) {
            LockstepFrame& r = LocalEntry(f - j);
            int len = SizeForPresence(r.data[1]);
            r.data[len] = uint8_t(report);
            r.data[0] |= kLockstepHasReport;
        }
        m.longWait = 0;
        m.surplus = 0;
    }

    e.data[0] = uint8_t((e.data[0] & ~kLockstepNibbleMask) | ((randomByte ^ AgreedCheckNibble()) & kLockstepNibbleMask));
    Input_SendFrames(f);
    ++m.localFrame;

    if (m.delayChange == kInputDelayIncrease) {
        // A second copy of this frame lengthens the delay by one.
        m.delayChange = kInputDelayKeep;
        LockstepFrame& next = LocalEntry(f + 1);
        next = e;
        SetRepeatCount(next.data, P - ((f + 1) % P) - 1);
        Input_SendFrames(f + 1);
        ++m.localFrame;
        ++m.frameDelay;
    }

    ReadDatagrams();
}

void Input_SendFrames(uint32_t f)
{
    InputManager& m = g_Input;
    uint32_t PK = m.period * m.framesPerDatagram;
    if (PK == 0 || (f + 1) % PK != 0)
        return;
    uint32_t N = m.redundancy * PK;
    uint32_t first = f - N + 1;
    uint8_t buf[kLockstepDatagramMax];
    buf[0] = uint8_t(first);
    int len = AppendFrames(buf, 1, first, N, false);
    ZkUdp_Send(&m.link, buf, len, m.remoteAddr, m.remotePort);
    InputBatchPlan plan = Input_ComputeBatchPlan(SizeForPresence(LocalEntry(f).data[1]), m.budget, m.framesPerSecond);
    m.period = plan.period;
    m.framesPerDatagram = plan.framesPerDatagram;
    m.redundancy = plan.redundancy;
}

void Input_OnResendRequest(uint8_t q)
{
    InputManager& m = g_Input;
    uint32_t n = FrameNumberAtOrBelow(m.localFrame, q);
    uint32_t PK = m.period * m.framesPerDatagram;
    // Only once frames n .. n + PK - 1 have all been published, and only for
    // frames the ring still holds: a request that comes late asks for frames
    // long gone, whose slots hold newer ones.
    if (m.localFrame - (n + PK) > Window())
        return;
    if (!LocalEntry(n).valid)
        return;
    uint8_t buf[kLockstepDatagramMax];
    buf[0] = q;
    int len = AppendFrames(buf, 1, n, PK, true);
    ZkUdp_Send(&m.link, buf, len, m.remoteAddr, m.remotePort);
}

void Input_OnDatagram(const uint8_t* data, int length)
{
    if (!data || length <= 0)
        return;
    if (length == 1)
        Input_OnResendRequest(data[0]);
    else
        Input_OnFramePacket(data, length);
}

void Input_OnFramePacket(const uint8_t* data, int length)
{
    InputManager& m = g_Input;
    if (!data)
        return;
    if (length < 2 || length > kLockstepDatagramMax || !IsWellFormedFramePacket(data, length)) {
        ++s_linkCounts.malformed;
        return;
    }
    ++s_linkCounts.framePackets;
    // Frames the other console can have sent lie between the next frame to
    // take and the window's end; a frame already taken, or one further on
    // (an old datagram come late, whose number wrapped), is refused.
    const uint32_t lowest = NextAgreedFrame();
    uint32_t n = FrameNumberAtOrBelow(lowest + Window(), data[0]);
    int offset = 1;
    while (offset < length) {
        const uint8_t* frame = data + offset;
        int size = Input_GetFrameLength(frame);
        uint32_t r = RepeatCount(frame);
        for (uint32_t j = 0; j <= r; ++j) {
            const uint32_t number = n + j;
            LockstepFrame& e = RemoteEntry(number);
            if (number - lowest > Window() || e.valid)
                continue;
            std::memcpy(e.data, frame, size_t(size));
            std::memset(e.data + size, 0, sizeof e.data - size_t(size));
            if (j > 0)
                e.data[0] &= uint8_t(~kLockstepNibbleMask);
            e.valid = 1;
            ++m.bufferedFrames;
        }
        n += r + 1;
        offset += size;
    }
    for (int i = 0; i < kLockstepRingSize && RemoteEntry(m.remoteFrame).valid; ++i)
        ++m.remoteFrame;
}

uint32_t Input_DecideDelayChange(uint32_t report0, uint32_t report1, int frameSize1, int frameSize2)
{
    const InputManager& m = g_Input;
    uint32_t sum = report0 + report1;
    InputBatchPlan p1 = Input_ComputeBatchPlan(frameSize1, m.budget, m.framesPerSecond);
    InputBatchPlan p2 = Input_ComputeBatchPlan(frameSize2, m.budget, m.framesPerSecond);
    uint32_t pk1 = p1.period * p1.framesPerDatagram;
    uint32_t pk2 = p2.period * p2.framesPerDatagram;
    uint32_t need = pk1 + pk2 + 2;
    if (sum + 1 < need)
        return m.frameDelay < m.maxFrameDelay ? kInputDelayIncrease : kInputDelayKeep;
    if (need + 1 < sum)
        return (pk1 > pk2 ? pk1 : pk2) < m.frameDelay ? kInputDelayDecrease : kInputDelayKeep;
    return kInputDelayKeep;
}

void Input_TakeAgreedFrame(uint32_t bank)
{
    InputManager& m = g_Input;
    if (m.mode != kInputLockstepRunning || bank > 1)
        return;
    bank &= 1; // (for the compiler's bounds analysis)
    uint32_t n = AgreedFrameNumber();
    bool local = bank == m.localBank;
    LockstepFrame& e = local ? LocalEntry(n) : RemoteEntry(n);
    Input_UnpackFrame(e.data, bank, 0);
    AddToAgreedCheck(e.data);
    m.barrierBits[bank] = (e.data[0] & kLockstepBarrierBit) ? 1 : 0;
    if (!local) {
        if (m.bufferedFrames > 0)
            --m.bufferedFrames;
        e.valid = 0;
    }
    if (bank == 1) {
        if (ZkTime_TicksToSeconds(m.frameWait) > m.longWaitThreshold)
            m.longWait += m.frameWait;
        m.firstCheck = 0;
    }
    if ((n + 1) % 256 == 0 && m.delayHold == 0) {
        m.timingReports[bank] = e.data[Input_GetFrameLength(e.data) - 1];
        if (bank == 1)
            m.delayChange = Input_DecideDelayChange(m.timingReports[0], m.timingReports[1],
                                                    SizeForPresence(LocalEntry(n).data[1]),
                                                    SizeForPresence(RemoteEntry(n).data[1]));
    }
    if (bank == 0)
        m.waitingMask = 0;
    m.waitingMask |= e.data[3];
    m.randomNibbles[bank] = e.data[0] & kLockstepNibbleMask;
    if (bank == 1 && m.randomNibbles[0] && m.randomNibbles[1] && m.randomNibbles[0] != m.randomNibbles[1]) {
        m.outOfSync = 1;
    }
}

void Input_CopyLockstepStates()
{
    InputManager& m = g_Input;
    // Until the first publish there is no agreed frame to wait for: no frame
    // that could ever arrive would end the wait.
    if (m.mode == kInputLockstepRunning)
        while (!Input_IsRemoteFrameReady()) {
        }
    if (m.mode != kInputLockstepRunning) {
        // The exchange stopped meanwhile: local play.
        Input_CopyLocalStates();
        return;
    }
    Input_TakeAgreedFrame(0);
    Input_TakeAgreedFrame(1);
    for (InputController& c : m.controllers)
        if (!c.isLocal)
            CopyInputs(c.states[1], c.states[0]);
    if (s_observer) {
        uint32_t n = AgreedFrameNumber();
        InputLockstepRecord rec{};
        rec.agreedFrame = n;
        rec.frameDelay = m.frameDelay;
        rec.randomByte = s_lastRandomByte;
        for (uint32_t bank = 0; bank < 2; ++bank) {
            const LockstepFrame& e = bank == m.localBank ? LocalEntry(n) : RemoteEntry(n);
            rec.frames[bank] = e.data;
            rec.lengths[bank] = Input_GetFrameLength(e.data);
        }
        s_observer(&rec);
    }
}

void Input_CopyLocalStates()
{
    for (InputController& c : g_Input.controllers)
        CopyLocalInputs(c);
}

// ---------------------------------------------------------------------------
// Test hooks and diagnostics

void Input_SetLocalButtons(int c, int present, uint32_t buttons)
{
    if (!ValidController(c) || !g_Input.controllers[c].isLocal)
        return;
    LocalOverride& o = s_overrides[c % kInputBankSize];
    o.set = true;
    o.present = present ? 1 : 0;
    o.buttons = buttons & 0xFFFF;
    InputFrameState& s = g_Input.controllers[c].states[1];
    s.present = o.present;
    s.raw = o.present ? o.buttons : 0;
}

void Input_SetLocalAnalog(int c, int axis, float value)
{
    if (!ValidController(c) || !g_Input.controllers[c].isLocal || axis < 0 || axis >= kInputAxes)
        return;
    LocalOverride& o = s_overrides[c % kInputBankSize];
    o.set = true;
    o.axes[axis] = value;
    if (kSampledAxes[axis])
        g_Input.controllers[c].states[1].axes[axis].value = value;
}

void Input_SetLockstepObserver(InputLockstepObserver observer) { s_observer = observer; }

InputLinkCounts Input_GetLinkCounts() { return s_linkCounts; }
