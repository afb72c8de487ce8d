/*
 * Polls the controllers from a frame callback and turns their raw reports into button bits, axis
 * values, press and release edges and key repeats. For each pad a state machine negotiates
 * controller mode, motor alignment and pressure mode over several polls; once it settles, the
 * report is read, the pad's port device attached and the report decoded. A lost controller or a
 * changed mode byte detaches the device again. The query functions read the shared state the last
 * poll left behind. ZkPad_Init sets up the library and the axis thresholds before it registers the
 * callback.
 */
#include "Game/core/zkpad.h"

#include <cstddef>

#include "Game/core/zkiop.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zktime.h"
#include "Platform/pad/pad.h"

namespace {

constexpr float kPollInterval = 0.01f;       // at most 100 polls a second
constexpr float kRepeatDelay = 0.25f;
constexpr float kRepeatInterval = 0.1f;
constexpr float kPressThreshold = 0.6f;
constexpr float kReleaseThreshold = 0.4f;
constexpr int32_t kActuatorsAligned = 2;
// Counted down only on stable polls; at 0.01 s or more per poll, the motors are held back for at
// least 1.2 seconds after alignment.
constexpr int32_t kActuatorStartDelay = 120; // polls

// devices[i] and pads[i] belong to the same controller, so the index found from a device pointer
// also selects its state.
struct ZkPadDriver {
    ZkPortDevice devices[kZkPadCount];
    ZkPadState pads[kZkPadCount];
    uint64_t lastPollTime;
    float repeatDelay;
    float repeatInterval;
};

ZkPadDriver s_pad;

// Direction bits of the four stick axes: {positive, negative}.
constexpr uint32_t kStickBits[4][2] = {
    {1u << 17, 1u << 19}, // right stick X: right, left
    {1u << 16, 1u << 18}, // right stick Y: up, down
    {1u << 21, 1u << 23}, // left stick X
    {1u << 20, 1u << 22}, // left stick Y
};

const ZkWChar* const kPortNames[2] = {u"controller port 1", u"controller port 2"};
const ZkWChar* const kMultitapPortNames[kZkPadCount] = {
    u"controller port 1-A", u"controller port 1-B", u"controller port 1-C", u"controller port 1-D",
    u"controller port 2-A", u"controller port 2-B", u"controller port 2-C", u"controller port 2-D",
};

// The pad index of one of the driver's devices, or -1 for anything else.
int DeviceIndex(const ZkPortDevice* device)
{
    uintptr_t p = reinterpret_cast<uintptr_t>(device);
    uintptr_t base = reinterpret_cast<uintptr_t>(&s_pad.devices[0]);
    // The range tests come first because the unsigned subtraction would wrap for an address below
    // the array; the remainder test rejects pointers into the middle of a device.
    if (p < base || p >= base + sizeof s_pad.devices || (p - base) % sizeof(ZkPortDevice) != 0)
        return -1;
    return int((p - base) / sizeof(ZkPortDevice));
}

bool ValidPad(int padIndex) { return padIndex >= 0 && padIndex < kZkPadCount; }

// Derives the controls a report carries from its mode byte: type in the high nibble, length in the
// low one. Bit 32 + a says that axis a is present. Mode 0x73 gives 0xF0FFFFFFF, so axes 0-3 (the
// sticks); 0x79 adds bits 36-47, the pressure axes. A failed report (first byte not 0) or an
// unknown type gives 0, which keeps the pad from connecting.
uint64_t Capabilities(const uint8_t* report)
{
    if (report[0] != 0)
        return 0;
    int type = report[1] >> 4;
    int length = report[1] & 0x0F;
    uint64_t caps = 0;
    if (length >= 3 && type == 2)
        caps = 0xF00003808ull;
    if (length >= 3 && type == 6)
        caps = 0xF00006000ull;
    if (length > 0 && (type == 4 || type == 5 || type == 7))
        caps |= 0x0F00FFF9ull;
    if (length >= 3 && type == 7)
        caps |= 0xF00FF0006ull;
    if (length >= 9 && type == 7)
        caps |= 0xFFF000000000ull;
    if (length >= 3 && type == 5)
        caps |= 0xF00000000ull;
    return caps;
}

// A direction bit with hysteresis: set past the press threshold, kept while
// beyond the release threshold, cleared otherwise.
uint32_t Direction(uint32_t bits, uint32_t bit, float beyond, const ZkPadAxis& axis)
{
    if (beyond > axis.pressThreshold)
        return bits | bit;
    if (beyond > axis.releaseThreshold)
        return bits;
    return bits & ~bit;
}

// Decodes pad.report into axes, held bits, edges and repeats. It must run once per poll, because
// the edges come from comparing with the held bits of the previous call.
void ProcessReport(ZkPadState& pad, float dt)
{
    for (int a = 0; a < kZkPadAxisCount; ++a) {
        // An axis the controller lacks is skipped and keeps its value, which ConnectPad has set to
        // 0.
        if (!(pad.capabilities & (1ull << (32 + a))))
            continue;
        float v;
        if (a < 4) {
            // Stick bytes are centred on 128: 0 becomes -1.0, 128 becomes 0 and 255 about 0.99.
            // The Y axes are negated below so that up is positive.
            v = float(int(pad.report[4 + a]) - 128) * (1.0f / 128.0f);
            if (a == 1 || a == 3)
                v = -v;
        } else {
            v = float(pad.report[8 + (a - 4)]) * (1.0f / 255.0f);
        }
        pad.axes[a].value = v;
    }

    uint32_t directions = 0;
    for (int a = 0; a < 4; ++a) {
        ZkPadAxis& axis = pad.axes[a];
        uint32_t bits = axis.directionBits;
        bits = Direction(bits, kStickBits[a][0], axis.value, axis);
        bits = Direction(bits, kStickBits[a][1], -axis.value, axis);
        axis.directionBits = bits;
        directions |= bits;
    }

    // The report's button bits are 0 while pressed, hence the inversion; the mask keeps them in
    // bits 0-15, clear of the stick directions in bits 16-23.
    uint32_t now = (~uint32_t(pad.report[2] | (pad.report[3] << 8)) & 0xFFFFu) | directions;
    // Bits 24-27 merge the directional buttons with the left stick: either one pushed left sets
    // bit 27. They are set before the edge detection, so they get presses and repeats of their
    // own.
    if (now & ((1u << 7) | (1u << 23)))
        now |= 1u << 27;
    if (now & ((1u << 5) | (1u << 21)))
        now |= 1u << 25;
    if (now & ((1u << 4) | (1u << 20)))
        now |= 1u << 24;
    if (now & ((1u << 6) | (1u << 22)))
        now |= 1u << 26;

    uint32_t previous = pad.held;
    uint32_t changed = previous ^ now;
    pad.held = now;
    pad.pressed = changed & now;
    pad.released = changed & previous;
    // A consumed bit suppresses repeats until the button is pressed anew; the fresh press clears
    // it here, before the mask at the end is applied.
    pad.consumed &= ~pad.pressed;
    pad.repeated = pad.pressed;

    // A released button reloads its timer with the initial delay; a held one counts down and then
    // reloads with the shorter interval. At 0.02 s per poll, the first repeat comes on the 13th
    // held poll (0.26 s).
    for (int b = 0; b < kZkPadButtonBitCount; ++b) {
        uint32_t bit = 1u << b;
        if (now & bit) {
            pad.repeatTimers[b] -= dt;
            if (pad.repeatTimers[b] <= 0.0f) {
                pad.repeated |= bit;
                pad.repeatTimers[b] = s_pad.repeatInterval;
            }
        } else {
            pad.repeatTimers[b] = s_pad.repeatDelay;
        }
    }
    pad.repeated &= ~pad.consumed;
}

// The extended id, when there is one, takes precedence over the plain id.
int CurrentId(int port, int slot)
{
    int id = scePadInfoMode(port, slot, kScePadInfoModeCurId, 0);
    int extended = scePadInfoMode(port, slot, kScePadInfoModeCurExId, 0);
    return extended >= 1 ? extended : id;
}

// Requires exactly two motors, the first of size 0 (on/off) and the second taking a full byte,
// which is the layout the alignment table and the motor bytes assume.
bool HasAlignableMotors(int port, int slot)
{
    return scePadInfoAct(port, slot, -1, 0) == 2 &&
           scePadInfoAct(port, slot, 0, kScePadInfoActSize) == 0 &&
           scePadInfoAct(port, slot, 1, kScePadInfoActSize) == 1;
}

// Brings the controller into its analog and pressure mode and aligns its
// motors, one step per poll; once stable, sends the motor levels.
void ConnectionStep(ZkPadState& pad)
{
    const int port = pad.port;
    const int slot = pad.slot;
    int library = scePadGetState(port, slot);
    if (library == kScePadStateDiscon) {
        pad.state = kZkPadFindMode;
        pad.actuatorState = 0;
        pad.mainModeRequested = 0;
        return;
    }
    // A controller with two modes that sits in the first (digital) one is
    // taken through the mode search again.
    if (scePadInfoMode(port, slot, kScePadInfoModeIdTable, -1) == 2 &&
        scePadInfoMode(port, slot, kScePadInfoModeCurExOffs, 0) == 0)
        pad.state = kZkPadFindMode;

    switch (pad.state) {
    case kZkPadFindMode: {
        if (library != kScePadStateStable && library != kScePadStateFindCtp1)
            break;
        // The mode request goes out once per connection; the id is looked at only on a later poll,
        // and a disconnect rearms the request.
        if (!pad.mainModeRequested) {
            scePadSetMainMode(port, slot, 1, kScePadMainModeLock);
            pad.mainModeRequested = 1;
            break;
        }
        switch (CurrentId(port, slot)) {
        case 4:
            if (scePadInfoMode(port, slot, kScePadInfoModeIdTable, -1) != 0)
                pad.state = scePadSetMainMode(port, slot, 1, 0) ? kZkPadWaitMainMode : kZkPadStable;
            else
                pad.state = kZkPadStable;
            break;
        case 2:
        case 5:
        case 6:
            pad.state = kZkPadStable;
            break;
        case 7:
            pad.state = kZkPadAlignMotors;
            break;
        default: // 0 (no answer yet), 3 and others
            break;
        }
        break;
    }
    // Completion and failure both return to the mode search, which reads the controller's id again
    // to decide what follows.
    case kZkPadWaitMainMode: {
        int req = scePadGetReqState(port, slot);
        if (req == kScePadReqStateComplete || req == kScePadReqStateFailed)
            pad.state = kZkPadFindMode;
        break;
    }
    case kZkPadAlignMotors:
        // Without alignable motors the pad settles here; the pressure mode is reached only through
        // the alignment wait.
        pad.state = kZkPadStable;
        if (HasAlignableMotors(port, slot)) {
            static const unsigned char kAlign[6] = {0, 1, 255, 255, 255, 255};
            if (scePadSetActAlign(port, slot, kAlign)) {
                pad.state = kZkPadWaitAlign;
                pad.actuatorState = kActuatorsAligned;
            } else {
                pad.state = kZkPadStable;
                pad.actuatorState = 0;
            }
        }
        break;
    case kZkPadWaitAlign: {
        int req = scePadGetReqState(port, slot);
        if (req == kScePadReqStateComplete) {
            pad.actuatorDelay = kActuatorStartDelay;
            pad.state = kZkPadEnterPressMode;
        } else if (req == kScePadReqStateFailed) {
            // A failed alignment disables the motors but still goes on to the pressure mode.
            pad.actuatorState = 0;
            pad.state = kZkPadEnterPressMode;
        }
        break;
    }
    case kZkPadEnterPressMode:
        if (scePadInfoPressMode(port, slot) == 1 && scePadEnterPressMode(port, slot))
            pad.state = kZkPadWaitPressMode;
        else
            pad.state = kZkPadStable;
        break;
    case kZkPadWaitPressMode: {
        int req = scePadGetReqState(port, slot);
        if (req == kScePadReqStateComplete || req == kScePadReqStateFailed)
            pad.state = kZkPadStable;
        break;
    }
    case kZkPadStable:
        if (pad.actuatorState == kActuatorsAligned) {
            // Byte 0 drives the small motor and uses just its lowest bit, so a level of 2 leaves
            // it off; byte 1 is the large motor's level. The levels are sent again on each stable
            // poll.
            unsigned char motors[6] = {uint8_t(pad.smallMotor & 1), uint8_t(pad.largeMotor), 0, 0, 0, 0};
            if (pad.actuatorDelay > 0)
                --pad.actuatorDelay;
            else
                scePadSetActDirect(port, slot, motors);
        }
        break;
    default:
        pad.state = kZkPadFindMode;
        break;
    }
}

// Attaches the pad's device once a report with a known type has arrived; otherwise the pad stays
// unconnected and the next stable poll tries again.
void ConnectPad(int index, float dt)
{
    ZkPadState& pad = s_pad.pads[index];
    uint64_t caps = Capabilities(pad.report);
    if (!caps)
        return;
    pad.capabilities = caps;
    pad.modeByte = pad.report[1];
    pad.connected = 1;
    pad.onMultitap = sceMtapGetConnection(pad.port) == 1 ? 1 : 0;
    ZkPortDevice* device = &s_pad.devices[index];
    ZkPort_SetType(device, kZkPortTypePad);
    ZkPort_SetPort(device, index);
    ZkPort_Attach(device);
    // With no held bits left over, a button already down while the controller connects counts as
    // newly pressed in the ProcessReport call below.
    pad.held = 0;
    pad.pressed = 0;
    pad.released = 0;
    for (ZkPadAxis& axis : pad.axes) {
        axis.value = 0.0f;
        axis.directionBits = 0;
    }
    ProcessReport(pad, dt);
}

} // namespace

int ZkPad_Init()
{
    ZkMem_Set(&s_pad, 0, sizeof s_pad);
    while (!ZkIop_LoadModule("PADMAN.IRX")) {
    }
    scePadInit(0);
    for (int i = 0; i < kZkPadCount; ++i) {
        ZkPadState& pad = s_pad.pads[i];
        pad.port = i / 4;
        // The index maps to four slots per port: pad 5 is port 1, slot 1.
        pad.slot = i % 4;
        scePadPortOpen(pad.port, pad.slot, pad.platformBuffer);
    }
    s_pad.repeatDelay = kRepeatDelay;
    s_pad.repeatInterval = kRepeatInterval;
    for (ZkPadState& pad : s_pad.pads) {
        for (ZkPadAxis& axis : pad.axes) {
            axis.pressThreshold = kPressThreshold;
            axis.releaseThreshold = kReleaseThreshold;
        }
        for (float& timer : pad.repeatTimers)
            timer = s_pad.repeatDelay;
    }
    // Taken right before the callback is registered, so the first poll does not measure its time
    // step from zero.
    s_pad.lastPollTime = ZkTime_GetTicks();
    ZkLib_AddFrameCallback(ZkPad_Update);
    return 1;
}

int ZkPad_Shutdown()
{
    // The callback goes first so that no poll runs during the teardown, and the ports are closed
    // before the state holding their buffers is cleared.
    ZkLib_RemoveFrameCallback(ZkPad_Update);
    for (int i = 0; i < kZkPadCount; ++i) {
        if (s_pad.devices[i].attached)
            ZkPort_Detach(&s_pad.devices[i]);
        scePadPortClose(i / 4, i % 4);
    }
    scePadEnd();
    ZkMem_Set(&s_pad, 0, sizeof s_pad);
    return 1;
}

void ZkPad_Update()
{
    uint64_t now = ZkTime_GetTicks();
    float dt = ZkTime_TicksToSeconds(now - s_pad.lastPollTime);
    // Returning without storing the time lets short frames add up: with 4 ms frames, every third
    // call polls, with a time step of 12 ms.
    if (dt < kPollInterval)
        return;
    s_pad.lastPollTime = now;

    for (int i = 0; i < kZkPadCount; ++i) {
        ZkPadState& pad = s_pad.pads[i];
        ZkPortDevice* device = &s_pad.devices[i];
        ConnectionStep(pad);
        if (pad.state == kZkPadStable) {
            if (scePadRead(pad.port, pad.slot, pad.report) != kZkPadReportSize || pad.report[0] != 0)
                pad.state = kZkPadFindMode;
        }
        if (pad.connected) {
            // A changed mode byte detaches the device while the state stays stable, so ConnectPad
            // below attaches it again in the same poll with the new capabilities.
            if (pad.state != kZkPadStable || pad.report[1] != pad.modeByte) {
                if (device->attached)
                    ZkPort_Detach(device);
                pad.connected = 0;
            } else if (device->attached) {
                ProcessReport(pad, dt);
            }
        }
        if (!pad.connected && pad.state == kZkPadStable)
            ConnectPad(i, dt);
    }
}

uint32_t ZkPad_GetButtons(ZkPortDevice* device)
{
    int i = DeviceIndex(device);
    return i < 0 ? 0 : s_pad.pads[i].held;
}

// Returns the bits that went down at the last poll. They stay set until the next one, so frames
// shorter than the poll interval can see the same press twice.
uint32_t ZkPad_GetButtons2(ZkPortDevice* device)
{
    int i = DeviceIndex(device);
    return i < 0 ? 0 : s_pad.pads[i].pressed;
}

float ZkPad_GetAnalog(ZkPortDevice* device, int axis)
{
    int i = DeviceIndex(device);
    if (i < 0 || axis < 0 || axis >= kZkPadAxisCount)
        return 0.0f;
    return s_pad.pads[i].axes[axis].value;
}

// The multitap state is the one recorded at connection. Pad 5 is "controller port 2-B" with a
// multitap and "controller port 2" without.
const ZkWChar* ZkPad_GetPortName(ZkPortDevice* device)
{
    int i = DeviceIndex(device);
    if (i < 0)
        return u"";
    const ZkPadState& pad = s_pad.pads[i];
    return pad.onMultitap ? kMultitapPortNames[i] : kPortNames[pad.port];
}

const char* ZkPad_GetTypeName(ZkPortDevice* device)
{
    int i = DeviceIndex(device);
    if (i < 0)
        return "UNKNOWN";
    int mode = s_pad.pads[i].modeByte;
    switch (mode >> 4) {
    case 2: return "NEGCON";
    case 4: return "DIGITAL";
    case 5: return "ANALOG_JOYSTICK";
    case 6: return "NAMCO_GUN";
    // A length nibble of 9 or more means the report includes pressures: 0x73 is "DUALSHOCK", 0x79
    // "DUALSHOCK2".
    case 7: return (mode & 0x0F) < 9 ? "DUALSHOCK" : "DUALSHOCK2";
    default: return "UNKNOWN";
    }
}

// Returns null while the pad's device is detached, whereas ZkPad_GetPadState returns the state of
// a valid index even with no controller connected.
ZkPortDevice* ZkPad_GetPortDevice(int padIndex)
{
    if (!ValidPad(padIndex) || !s_pad.devices[padIndex].attached)
        return nullptr;
    return &s_pad.devices[padIndex];
}

int ZkPad_GetActuatorInfo(int padIndex)
{
    return ValidPad(padIndex) ? s_pad.pads[padIndex].actuatorState : 0;
}

// Just stores the levels, keeping the low 8 bits (256 becomes 0); ConnectionStep sends them on
// later polls, until another call changes them.
void ZkPad_SetActuators(int padIndex, int small, int large)
{
    if (!ValidPad(padIndex))
        return;
    s_pad.pads[padIndex].smallMotor = small & 0xFF;
    s_pad.pads[padIndex].largeMotor = large & 0xFF;
}

const ZkPadState* ZkPad_GetPadState(int padIndex)
{
    return ValidPad(padIndex) ? &s_pad.pads[padIndex] : nullptr;
}
