// The emulated controller and multitap libraries. Every request a controller
// accepts runs until the library's next look at that controller (the next
// scePadGetState), as the console's library finishes one within a few
// vertical blanks.
#include "Platform/pad/pad.h"

#include <cmath>
#include <cstring>

#include "Platform/pad/pad_internal.h"

// The order ties PadInput::pressure to the report: entry i goes to report byte 8 + i, so right is
// byte 8 and R2 byte 19. Code that fills pressures from buttons walks this same table.
const uint16_t kPadPressureButtons[kPadPressureCount] = {
    kPadRight, kPadLeft,  kPadUp,    kPadDown, kPadTriangle, kPadCircle,
    kPadCross, kPadSquare, kPadL1,   kPadR1,   kPadL2,       kPadR2,
};

namespace {

constexpr int kPorts = 2;
// kPorts x kPositions has to equal kPadSlots, since Find turns a port and position into an index
// of the slot array.
constexpr int kPositions = 4;
constexpr int kMtapPorts = 4;

// What a kind of controller can do.
struct KindInfo {
    bool configurable;     // answers configuration commands (library state 6, else 2)
    int fixedId;           // the id of a controller without configuration
    uint8_t fixedMode;     // its mode byte
    uint16_t buttons;      // the buttons it has
    int actuators;
    bool pressure;
};

const KindInfo& Info(PadKind kind)
{
    // In the fixed mode bytes the high nibble repeats the id and the low nibble counts the 16-bit
    // words after the two header bytes: 0x53 is id 5 with 3 words, the buttons and two sticks.
    static const KindInfo kNone = {false, 0, 0, 0, 0, false};
    // 0xFFF9 clears bits 1 and 2, so this controller has no L3 or R3.
    static const KindInfo kDigital = {false, 4, 0x41, 0xFFF9, 0, false};
    static const KindInfo kAnalog = {true, 0, 0, 0xFFFF, 2, false};
    static const KindInfo kAnalogPressure = {true, 0, 0, 0xFFFF, 2, true};
    // 0x3808 is bits 3, 11, 12 and 13: START, R1, TRIANGLE and CIRCLE. The gun's 0x6000 is CIRCLE
    // and CROSS.
    static const KindInfo kNegcon = {false, 2, 0x23, 0x3808, 0, false};
    static const KindInfo kJoystick = {false, 5, 0x53, 0xFFF9, 0, false};
    static const KindInfo kGun = {false, 6, 0x63, 0x6000, 0, false};
    switch (kind) {
    case PadKind::Digital: return kDigital;
    case PadKind::Analog: return kAnalog;
    case PadKind::AnalogPressure: return kAnalogPressure;
    case PadKind::Negcon: return kNegcon;
    case PadKind::AnalogJoystick: return kJoystick;
    case PadKind::Gun: return kGun;
    case PadKind::None: break;
    }
    return kNone;
}

// Configurable controllers have two modes: digital (id 4) and analog (id 7).
constexpr int kModeIds[2] = {4, 7};

enum class Command { None, MainMode, Align, PressMode };

// One pad position seen from both sides. The host side changes the first three fields at will, and
// Refresh moves the library's view after them. Replugging resets that view except for open and
// buffer, which belong to opening and closing the position.
struct Slot {
    // The controller plugged in and its inputs (host side).
    PadKind kind = PadKind::None;
    PadInput input;
    PadFaults faults;
    // The library's view of it.
    bool open = false;
    // The caller's memory, borrowed while the position is open; non-null exactly when open is
    // true.
    unsigned char* buffer = nullptr;
    int state = kScePadStateDiscon;
    int reqState = kScePadReqStateComplete;
    Command pending = Command::None;
    // The arguments of the running request, kept apart from the live settings so that a failed
    // request leaves mode and alignment as they were.
    int pendingOffset = 0;
    int pendingLock = 0;
    unsigned char pendingAlign[6] = {};
    // 0 digital, 1 analog; also the index into kModeIds, so it must stay in that range.
    int modeOffset = 0;
    bool locked = false;
    // True only in analog mode: entering needs mode offset 1, and a change to digital clears it.
    bool pressMode = false;
    bool aligned = false;
    // Entry i names the actuator that byte i of scePadSetActDirect drives; 255 names none.
    unsigned char align[6] = {255, 255, 255, 255, 255, 255};
    PadMotors motors;
};

struct Library {
    Slot slots[kPadSlots];
    // Indexed by console port, while mtapOpen is indexed by multitap port: one multitap serves
    // both the controller and the memory-card side.
    bool multitap[kPorts] = {};
    bool mtapOpen[kMtapPorts] = {};
};

Library s_lib;

Slot* Find(int port, int slot)
{
    if (port < 0 || port >= kPorts || slot < 0 || slot >= kPositions)
        return nullptr;
    // Port 1, position 2 gives 1 x 4 + 2 = 6, the same number the host-side functions take as
    // their slot.
    return &s_lib.slots[port * kPositions + slot];
}

bool ValidSlot(int slot) { return slot >= 0 && slot < kPadSlots; }

// The controller answers the library: plugged in, its position open, and a
// multitap in between for positions 1-3.
bool Reachable(int port, int position, const Slot& s)
{
    if (s.kind == PadKind::None || !s.open)
        return false;
    // A connected multitap is not enough: its controller side must also be open in the multitap
    // library.
    return position == 0 || (s_lib.multitap[port] && s_lib.mtapOpen[port]);
}

// A controller powers up in its first mode, motors unaligned and still.
void PowerOn(Slot& s)
{
    s.reqState = kScePadReqStateComplete;
    s.pending = Command::None;
    s.modeOffset = 0;
    s.locked = false;
    s.pressMode = false;
    s.aligned = false;
    std::memset(s.align, 255, sizeof s.align);
    s.motors = PadMotors{};
}

// Kind, inputs and the open position are kept, so a controller that is still plugged in is found
// again as a new one from the next Refresh on.
void Disconnect(Slot& s)
{
    s.state = kScePadStateDiscon;
    PowerOn(s);
}

void FinishRequest(Slot& s)
{
    if (s.pending == Command::None)
        return;
    // A failed request changes no setting, and Refresh still returns the controller to the stable
    // state, ready for another try.
    if (s.faults.failRequests) {
        s.reqState = kScePadReqStateFailed;
    } else {
        switch (s.pending) {
        case Command::MainMode:
            s.modeOffset = s.pendingOffset;
            s.locked = s.pendingLock == kScePadMainModeLock;
            // Pressure mode ends with analog mode; otherwise a later return to analog would bring
            // it back unasked.
            if (s.modeOffset == 0)
                s.pressMode = false;
            break;
        case Command::Align:
            std::memcpy(s.align, s.pendingAlign, sizeof s.align);
            s.aligned = true;
            break;
        case Command::PressMode:
            s.pressMode = true;
            break;
        case Command::None:
            break;
        }
        s.reqState = kScePadReqStateComplete;
    }
    s.pending = Command::None;
}

// Brings the library's view of a position up to date: plugging, unplugging,
// the end of a running request.
int Refresh(int port, int position)
{
    Slot* s = Find(port, position);
    if (!s)
        return kScePadStateDiscon;
    if (!Reachable(port, position, *s)) {
        if (s->state != kScePadStateDiscon)
            Disconnect(*s);
        return kScePadStateDiscon;
    }
    const KindInfo& info = Info(s->kind);
    // Each look moves one step. A new controller answers 1 on the first look and 6, or 2 without
    // configuration commands, on the second; with a request running, a look ends it and answers 6.
    if (s->state == kScePadStateDiscon) {
        PowerOn(*s);
        s->state = kScePadStateFindPad;
    } else if (s->state == kScePadStateFindPad) {
        s->state = info.configurable ? kScePadStateStable : kScePadStateFindCtp1;
    } else if (s->state == kScePadStateExecCmd) {
        FinishRequest(*s);
        s->state = kScePadStateStable;
    }
    return s->state;
}

// A position the library has found a controller on (state 2, 5 or 6).
Slot* Ready(int port, int position)
{
    Slot* s = Find(port, position);
    // Reachability is tested again because the stored state lags: unplugging a multitap changes no
    // slot until the next Refresh.
    if (!s || !Reachable(port, position, *s))
        return nullptr;
    // A controller just found is left out, so reads and queries answer 0 until scePadGetState has
    // been called a second time.
    if (s->state != kScePadStateFindCtp1 && s->state != kScePadStateStable &&
        s->state != kScePadStateExecCmd)
        return nullptr;
    return s;
}

// A configurable controller free to take a request.
Slot* Configurable(int port, int position)
{
    Slot* s = Ready(port, position);
    // Demanding the stable state allows one request at a time; a second would overwrite the
    // pending one.
    if (!s || !Info(s->kind).configurable || s->state != kScePadStateStable)
        return nullptr;
    return s;
}

// Callers store the request's arguments first. Reads go on working meanwhile, since Ready accepts
// the executing state.
void Start(Slot& s, Command command)
{
    s.pending = command;
    s.reqState = kScePadReqStateBusy;
    s.state = kScePadStateExecCmd;
}

uint8_t ModeByte(const Slot& s)
{
    const KindInfo& info = Info(s.kind);
    if (!info.configurable)
        return info.fixedMode;
    if (s.modeOffset == 0)
        return 0x41;
    // 0x79 promises 9 words: 2 bytes of buttons, 4 of sticks and 12 of pressures make 18 bytes.
    // 0x73 stops after the sticks.
    return s.pressMode ? 0x79 : 0x73;
}

void BuildReport(const Slot& s, unsigned char* out)
{
    std::memset(out, 0, kScePadReadSize);
    const KindInfo& info = Info(s.kind);
    uint8_t mode = ModeByte(s);
    int words = mode & 0x0F;
    out[0] = s.faults.badStatus ? 0xFF : 0x00;
    out[1] = mode;
    // Masked first, then inverted, so a button the controller lacks reads as released. CROSS alone
    // is 0x4000, inverted 0xBFFF, giving bytes 0xFF and 0xBF.
    uint16_t buttons = uint16_t(~(s.input.buttons & info.buttons));
    out[2] = uint8_t(buttons & 0xFF);
    out[3] = uint8_t(buttons >> 8);
    if (words >= 3) {
        // The right stick comes before the left in the report.
        out[4] = s.input.rx;
        out[5] = s.input.ry;
        out[6] = s.input.lx;
        out[7] = s.input.ly;
    }
    if (words >= 9)
        for (int i = 0; i < kPadPressureCount; ++i)
            out[8 + i] = s.input.pressure[i];
}

} // namespace

// ---------------------------------------------------------------------------
// Controller library.

int scePadInit(int mode)
{
    (void)mode;
    // Closes every position and lets go of its buffer, but leaves the controllers plugged in, so
    // they are found anew once their positions are opened.
    for (Slot& s : s_lib.slots) {
        s.open = false;
        s.buffer = nullptr;
        Disconnect(s);
    }
    return 1;
}

int scePadEnd()
{
    for (Slot& s : s_lib.slots) {
        s.open = false;
        s.buffer = nullptr;
        Disconnect(s);
    }
    return 1;
}

int scePadPortOpen(int port, int slot, void* buffer)
{
    Slot* s = Find(port, slot);
    // 63 masks the low six address bits, which are all zero on a 64-byte boundary.
    if (!s || !buffer || (reinterpret_cast<uintptr_t>(buffer) & 63) != 0)
        return 0;
    s->open = true;
    s->buffer = static_cast<unsigned char*>(buffer);
    // Clears the full 256 bytes, so the caller's buffer must be at least that large although a
    // report takes 32.
    std::memset(s->buffer, 0, kScePadBufferSize);
    // Opening a position that is already open is allowed and restarts detection with the new
    // buffer.
    Disconnect(*s);
    return 1;
}

int scePadPortClose(int port, int slot)
{
    Slot* s = Find(port, slot);
    if (!s || !s->open)
        return 0;
    s->open = false;
    s->buffer = nullptr;
    Disconnect(*s);
    return 1;
}

int scePadGetState(int port, int slot) { return Refresh(port, slot); }

int scePadGetReqState(int port, int slot)
{
    // Only reports, and does not move the request on: it stays busy until scePadGetState is
    // called, so polling this alone would never see the end.
    Slot* s = Find(port, slot);
    return s ? s->reqState : kScePadReqStateFailed;
}

int scePadRead(int port, int slot, unsigned char* data)
{
    // Ready also guarantees that the position is open, and with it that the buffer is not null.
    Slot* s = Ready(port, slot);
    if (!s || !data || s->faults.shortRead)
        return 0;
    // The report lands in the position's buffer first, as the library's
    // transfer would leave it.
    BuildReport(*s, s->buffer);
    std::memcpy(data, s->buffer, kScePadReadSize);
    return kScePadReadSize;
}

int scePadInfoMode(int port, int slot, int term, int offset)
{
    Slot* s = Ready(port, slot);
    if (!s)
        return 0;
    const KindInfo& info = Info(s->kind);
    switch (term) {
    case kScePadInfoModeCurId:
        // While a mode change is running this still answers the old mode's id.
        return info.configurable ? kModeIds[s->modeOffset] : info.fixedId;
    case kScePadInfoModeCurExId:
        return 0; // none of these controllers has an extended id
    case kScePadInfoModeCurExOffs:
        return info.configurable ? s->modeOffset : 0;
    case kScePadInfoModeIdTable:
        if (!info.configurable)
            return 0;
        if (offset == -1)
            return 2;
        return offset >= 0 && offset < 2 ? kModeIds[offset] : 0;
    default:
        return 0;
    }
}

int scePadSetMainMode(int port, int slot, int offset, int lock)
{
    Slot* s = Configurable(port, slot);
    if (!s || offset < 0 || offset > 1)
        return 0;
    // The mode itself changes in FinishRequest, so the answer 1 means accepted, not done.
    s->pendingOffset = offset;
    s->pendingLock = lock;
    Start(*s, Command::MainMode);
    return 1;
}

int scePadInfoAct(int port, int slot, int actuator, int term)
{
    Slot* s = Ready(port, slot);
    if (!s)
        return 0;
    int count = Info(s->kind).actuators;
    if (actuator == -1)
        return count;
    // With no motors count is 0, so every actuator number is turned away here.
    if (actuator < 0 || actuator >= count)
        return 0;
    // Actuator 0 the small motor (on or off), 1 the large one (a level).
    switch (term) {
    case kScePadInfoActFunc: return 1;
    case kScePadInfoActSub: return actuator == 0 ? 0 : 1;
    case kScePadInfoActSize: return actuator == 0 ? 0 : 1;
    case kScePadInfoActCurrent: return actuator == 0 ? 10 : 20;
    default: return 0;
    }
}

int scePadSetActAlign(int port, int slot, const unsigned char* data)
{
    Slot* s = Configurable(port, slot);
    if (!s || !data || Info(s->kind).actuators == 0 || s->faults.refuseAlign)
        return 0;
    std::memcpy(s->pendingAlign, data, sizeof s->pendingAlign);
    Start(*s, Command::Align);
    return 1;
}

int scePadSetActDirect(int port, int slot, const unsigned char* data)
{
    Slot* s = Ready(port, slot);
    if (!s || !data)
        return 0;
    // Counted even when no alignment is set; such a call is accepted but moves no motor.
    ++s->motors.commands;
    if (!s->aligned)
        return 1;
    int count = Info(s->kind).actuators;
    // Starts from the current levels, so a motor that no byte is aligned to keeps its level.
    uint8_t levels[2] = {s->motors.small, s->motors.large};
    // With alignment 0, 1, 255, 255, 255, 255 and data 1, 200, ... the small motor gets 1 and the
    // large one 200; the 255 entries are not below count and are skipped. If two entries name one
    // motor, the later byte wins.
    for (int i = 0; i < 6; ++i)
        if (s->align[i] < count)
            levels[s->align[i]] = data[i];
    s->motors.small = levels[0] ? 1 : 0;
    s->motors.large = levels[1];
    return 1;
}

int scePadInfoPressMode(int port, int slot)
{
    Slot* s = Ready(port, slot);
    // Tells whether the controller has pressure mode, not whether the mode is on.
    return s && Info(s->kind).pressure ? 1 : 0;
}

int scePadEnterPressMode(int port, int slot)
{
    Slot* s = Configurable(port, slot);
    // Pressures extend the analog report, so analog mode must already be in force, not merely
    // requested.
    if (!s || !Info(s->kind).pressure || s->modeOffset != 1)
        return 0;
    Start(*s, Command::PressMode);
    return 1;
}

// ---------------------------------------------------------------------------
// Multitap library.

int sceMtapInit()
{
    // Only the library's ports close; the multitaps stay connected. Positions 1-3 cannot be
    // reached until their port is opened again.
    for (bool& open : s_lib.mtapOpen)
        open = false;
    return 1;
}

int sceMtapPortOpen(int port)
{
    if (port < 0 || port >= kMtapPorts)
        return 0;
    s_lib.mtapOpen[port] = true;
    return 1;
}

int sceMtapPortClose(int port)
{
    if (port < 0 || port >= kMtapPorts || !s_lib.mtapOpen[port])
        return 0;
    s_lib.mtapOpen[port] = false;
    return 1;
}

int sceMtapGetConnection(int port)
{
    if (port < 0 || port >= kMtapPorts)
        return 0;
    // The remainder maps a memory-card port to its console port: 3 % 2 is 1.
    return s_lib.mtapOpen[port] && s_lib.multitap[port % kPorts] ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Host side.

uint8_t Pad_StickByte(float value, bool yAxis)
{
    // Only NaN differs from itself. It becomes centre here, since it would slip past both range
    // checks below and has no defined conversion to a byte.
    if (!(value == value))
        value = 0.0f;
    if (yAxis)
        value = -value;
    // 0 gives 128, 0.5 gives 192 and -1 gives 0; +1 gives 256, which is one too many for a byte
    // and is cut to 255.
    float b = std::floor(128.0f + value * 128.0f + 0.5f);
    if (b < 0.0f)
        return 0;
    if (b > 255.0f)
        return 255;
    return uint8_t(b);
}

PadInput Pad_MakeInput(uint16_t buttons, float lx, float ly, float rx, float ry)
{
    PadInput in;
    in.buttons = buttons;
    in.lx = Pad_StickByte(lx, false);
    in.ly = Pad_StickByte(ly, true);
    in.rx = Pad_StickByte(rx, false);
    in.ry = Pad_StickByte(ry, true);
    for (int i = 0; i < kPadPressureCount; ++i)
        in.pressure[i] = (buttons & kPadPressureButtons[i]) ? 255 : 0;
    return in;
}

void Pad_ResetHost()
{
    Pad_ClearScript();
    for (Slot& s : s_lib.slots) {
        s.kind = PadKind::None;
        s.input = PadInput{};
        s.faults = PadFaults{};
        // The position stays open, so a controller plugged in later is found without another
        // scePadPortOpen.
        if (s.state != kScePadStateDiscon)
            Disconnect(s);
    }
    for (bool& m : s_lib.multitap)
        m = false;
}

void Pad_Plug(int slot, PadKind kind)
{
    if (!ValidSlot(slot))
        return;
    Slot& s = s_lib.slots[slot];
    // Plugging the same kind again keeps mode, alignment and any running request, so repeating the
    // call does not restart detection.
    if (s.kind == kind)
        return;
    // Inputs and faults belong to the slot and carry over to the new controller.
    s.kind = kind;
    // A different controller starts from scratch.
    if (s.state != kScePadStateDiscon)
        Disconnect(s);
}

void Pad_Unplug(int slot) { Pad_Plug(slot, PadKind::None); }

PadKind Pad_GetKind(int slot) { return ValidSlot(slot) ? s_lib.slots[slot].kind : PadKind::None; }

void Pad_SetInput(int slot, const PadInput& input)
{
    if (ValidSlot(slot))
        s_lib.slots[slot].input = input;
}

PadInput Pad_GetInput(int slot) { return ValidSlot(slot) ? s_lib.slots[slot].input : PadInput{}; }

void Pad_SetMultitap(int port, bool connected)
{
    // No slot is told: reads behind a removed multitap fail at once, but the controllers count as
    // disconnected only from the next scePadGetState. If the multitap is back before then, they
    // carry on as they were.
    if (port >= 0 && port < kPorts)
        s_lib.multitap[port] = connected;
}

bool Pad_HasMultitap(int port) { return port >= 0 && port < kPorts && s_lib.multitap[port]; }

void Pad_SetFaults(int slot, const PadFaults& faults)
{
    if (ValidSlot(slot))
        s_lib.slots[slot].faults = faults;
}

PadMotors Pad_GetMotors(int slot) { return ValidSlot(slot) ? s_lib.slots[slot].motors : PadMotors{}; }

void Pad_OnFramePresented()
{
    // The script moves first, so the SDL source, which leaves scripted slots alone, works from
    // this frame's script state.
    PadScript_AdvanceFrame();
    PadSdl_Poll();
}
