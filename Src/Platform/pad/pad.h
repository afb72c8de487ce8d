// Pads and multitaps on the host: the console's controller and multitap
// library calls, answered by emulated controllers with the console's report
// format (status, mode byte, active-low buttons, sticks, pressures, motors),
// and the sources that move those controllers: a scripted input file, a
// direct interface for tests, and the keyboard and game controllers through
// SDL2 when the build has it and a window asks for it.
//
// A host "slot" is a pad position: console port x 4 + multitap position, 0-7.
// Positions 1-3 of a port exist only while a multitap is on that port.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// The controller library.

// Library states (scePadGetState).
constexpr int kScePadStateDiscon = 0;   // no controller
constexpr int kScePadStateFindPad = 1;  // a controller was just found
constexpr int kScePadStateFindCtp1 = 2; // a controller without configuration commands
constexpr int kScePadStateExecCmd = 5;  // a request is running
constexpr int kScePadStateStable = 6;   // a controller with configuration commands
// Request states (scePadGetReqState).
constexpr int kScePadReqStateComplete = 0;
constexpr int kScePadReqStateFailed = 1;
constexpr int kScePadReqStateBusy = 2;
// scePadInfoMode terms; the id table with offset -1 answers its length.
constexpr int kScePadInfoModeCurId = 1;
constexpr int kScePadInfoModeCurExId = 2;
constexpr int kScePadInfoModeCurExOffs = 3;
constexpr int kScePadInfoModeIdTable = 4;
// scePadInfoAct terms; actuator -1 answers the number of actuators.
constexpr int kScePadInfoActFunc = 0;
constexpr int kScePadInfoActSub = 1;
constexpr int kScePadInfoActSize = 2;
constexpr int kScePadInfoActCurrent = 3;
// scePadSetMainMode: mode offset 1 is the analog mode; lock 3 keeps it.
constexpr int kScePadMainModeLock = 3;

constexpr int kScePadReadSize = 32;
constexpr int kScePadBufferSize = 256; // 64-byte aligned, one per open position

int scePadInit(int mode);
int scePadEnd();
// 1 when the position was opened with a 64-byte aligned buffer.
int scePadPortOpen(int port, int slot, void* buffer);
int scePadPortClose(int port, int slot);
int scePadGetState(int port, int slot);
int scePadGetReqState(int port, int slot);
// 32 with the report in `data`, or 0 when nothing could be read.
int scePadRead(int port, int slot, unsigned char* data);
int scePadInfoMode(int port, int slot, int term, int offset);
// 1 when the request was accepted (its end shows in scePadGetReqState).
int scePadSetMainMode(int port, int slot, int offset, int lock);
int scePadInfoAct(int port, int slot, int actuator, int term);
int scePadSetActAlign(int port, int slot, const unsigned char* data);  // 6 bytes
int scePadSetActDirect(int port, int slot, const unsigned char* data); // 6 bytes
int scePadInfoPressMode(int port, int slot);
int scePadEnterPressMode(int port, int slot);

// ---------------------------------------------------------------------------
// The multitap library. Multitap ports 0-1 are the controller side of console
// ports 0-1, ports 2-3 their memory-card side.

int sceMtapInit();
int sceMtapPortOpen(int port);
int sceMtapPortClose(int port);
// 1 while the port is open and a multitap is connected to it, else 0.
int sceMtapGetConnection(int port);

// ---------------------------------------------------------------------------
// The emulated controllers (host side).

constexpr int kPadSlots = 8;

enum class PadKind {
    None,           // nothing plugged in
    Digital,        // type 4, no configuration commands
    Analog,         // modes digital / analog (type 7), two motors
    AnalogPressure, // as Analog, plus pressure mode
    Negcon,         // type 2
    AnalogJoystick, // type 5
    Gun,            // type 6
};

// Pad buttons as the game numbers them (1 = pressed; the report inverts them).
enum : uint16_t {
    kPadSelect = 1u << 0, kPadL3 = 1u << 1, kPadR3 = 1u << 2, kPadStart = 1u << 3,
    kPadUp = 1u << 4, kPadRight = 1u << 5, kPadDown = 1u << 6, kPadLeft = 1u << 7,
    kPadL2 = 1u << 8, kPadR2 = 1u << 9, kPadL1 = 1u << 10, kPadR1 = 1u << 11,
    kPadTriangle = 1u << 12, kPadCircle = 1u << 13, kPadCross = 1u << 14, kPadSquare = 1u << 15,
};

// The buttons whose pressure the report carries, in report order.
constexpr int kPadPressureCount = 12;
extern const uint16_t kPadPressureButtons[kPadPressureCount]; // right, left, up, down, TRIANGLE, CIRCLE, CROSS, SQUARE, L1, R1, L2, R2

// One controller's inputs, at the report's level.
struct PadInput {
    uint16_t buttons = 0;                  // 1 = pressed
    uint8_t rx = 128, ry = 128, lx = 128, ly = 128; // 0-255, centre 128, Y grows downward
    uint8_t pressure[kPadPressureCount] = {};       // 0-255
};

// A stick position -1..+1 (up and right positive) as its report byte.
uint8_t Pad_StickByte(float value, bool yAxis);
// Inputs from buttons and stick positions -1..+1; held pressure buttons at 255.
PadInput Pad_MakeInput(uint16_t buttons, float lx = 0, float ly = 0, float rx = 0, float ry = 0);

// Back to no controllers, no multitaps, no faults, no script (the library's
// open ports stay as they are).
void Pad_ResetHost();
void Pad_Plug(int slot, PadKind kind);   // plugging a different kind replugs
void Pad_Unplug(int slot);
PadKind Pad_GetKind(int slot);
void Pad_SetInput(int slot, const PadInput& input);
PadInput Pad_GetInput(int slot);
void Pad_SetMultitap(int port, bool connected);
bool Pad_HasMultitap(int port);

// Faults on demand, per slot.
struct PadFaults {
    bool shortRead = false;    // scePadRead answers 0 bytes
    bool badStatus = false;    // the report's status byte is not 0
    bool refuseAlign = false;  // scePadSetActAlign is refused
    bool failRequests = false; // accepted requests end failed
};
void Pad_SetFaults(int slot, const PadFaults& faults);

// What the motors were last told (scePadSetActDirect through the alignment).
struct PadMotors {
    uint8_t small = 0;     // 0 off, 1 on
    uint8_t large = 0;     // 0-255
    uint32_t commands = 0; // scePadSetActDirect calls since plugged in
};
PadMotors Pad_GetMotors(int slot);

// ---------------------------------------------------------------------------
// Scripted input. A text file, one change per line, '#' starts a comment:
//
//   FRAMES SLOT BUTTONS [LX LY RX RY]
//   FRAMES SLOT OFF
//
// FRAMES is N (from frame N on, until the slot's next line) or N-M (frames N
// to M; from M+1 the controller rests: no buttons, sticks centred). SLOT is
// 0-7. BUTTONS is '-' for none or names joined by '+' (SELECT L3 R3 START UP
// RIGHT DOWN LEFT L2 R2 L1 R1 TRIANGLE CIRCLE CROSS SQUARE, any case); a
// pressure button may carry its pressure as NAME:P, P 0-255 (default 255).
// LX LY RX RY are stick positions -1..+1, up and right positive (default 0).
// OFF unplugs the controller. A slot the script names is an AnalogPressure pad plugged
// in from its first line on; the lines of one slot come in frame order and do
// not overlap. Frame 0 is the first frame; each presented frame moves on one.

struct PadScriptLine {
    long first = 0;
    long last = -1;     // -1: until the slot's next line
    int slot = 0;
    bool unplugged = false;
    PadInput input;
    int lineNumber = 0;
};
struct PadScript {
    std::vector<PadScriptLine> lines; // in file order
};

// Parses a script; on failure answers false with "line N: why" in *error.
bool PadScript_Parse(const std::string& text, PadScript* out, std::string* error);

enum class PadScriptSlot { Unscripted, Unplugged, Plugged };
// What the script makes of a slot at a frame (the inputs when plugged).
PadScriptSlot PadScript_StateAt(const PadScript& script, int slot, long frame, PadInput* input);

// Reads and parses a script file; false with the reason in *error.
bool Pad_ReadScriptFile(const std::string& path, PadScript* out, std::string* error);
// Loads and plays a script from frame 0; false with the reason in *error.
bool Pad_LoadScriptFile(const std::string& path, std::string* error);
void Pad_PlayScript(const PadScript& script);
void Pad_ClearScript();
long Pad_GetScriptFrame();

// Called once per presented frame: the script moves on a frame, the SDL
// source is read and its controllers' motors driven.
void Pad_OnFramePresented();

// ---------------------------------------------------------------------------
// Keyboard and game controllers through SDL2. The window's owner starts the
// source once a window is open, on the thread that presents frames. The
// keyboard drives slot 0 from the key events SDL delivers (the window's event
// pump, or SDL_PushEvent), through the key bindings; the game controllers
// fill the slots in turn, with the stick and trigger dead zones, rumble and
// the controller mapping file of the host options. Slots the script drives
// are left to the script.

bool Pad_IsSdlAvailable();   // the build has SDL2
bool Pad_StartSdlSource();   // false without SDL2 or when it cannot start
void Pad_StopSdlSource();

// What a key can be bound to: the buttons, in the order of their bits, then
// the two sticks' directions.
enum class PadControl : uint8_t {
    Select, L3, R3, Start, Up, Right, Down, Left, L2, R2, L1, R1, Triangle, Circle, Cross, Square,
    LeftStickLeft, LeftStickRight, LeftStickUp, LeftStickDown,
    RightStickLeft, RightStickRight, RightStickUp, RightStickDown,
};
constexpr int kPadControlCount = 24;
constexpr int kPadKeysPerControl = 4;
constexpr int kPadKeyCount = 512; // key positions (SDL scancodes) 1-511; 0 is no key

// The keys of each control, as key positions (0 = none).
struct PadKeyBindings {
    uint16_t keys[kPadControlCount][kPadKeysPerControl] = {};
};

// The control's name in the settings file ("cross", "left_stick_up", ...).
const char* Pad_ControlName(PadControl control);
// The default key of a control, by its name ("Space", "W", "Return", ...).
const char* Pad_DefaultKeyName(PadControl control);
// The key position of a key name (SDL's scancode names, any case; the
// positions of a US layout), or 0 when unknown or without SDL2.
int Pad_KeyFromName(const std::string& name);
PadKeyBindings Pad_DefaultKeyBindings();
// The bindings the keyboard pad follows (the defaults until set).
void Pad_SetKeyBindings(const PadKeyBindings& bindings);
const PadKeyBindings& Pad_GetKeyBindings();
// The keyboard pad's inputs from the keys held (`held` by key position):
// bound buttons pressed at full pressure, a stick direction at full travel
// unless its opposite is held too.
PadInput Pad_KeyboardInput(const PadKeyBindings& bindings, const bool (&held)[kPadKeyCount]);

// A game controller's stick (SDL's axes, -32768..32767, Y growing downward)
// as report bytes, with a radial dead zone (a fraction of full travel) inside
// which the stick reads centred; past it the travel is rescaled to full.
void Pad_StickBytes(int x, int y, float deadZone, uint8_t* bx, uint8_t* by);
// A trigger's travel (0..32767) as its pressure 0-255 with a dead zone; the
// button counts as pressed past half travel (or past the dead zone if larger).
uint8_t Pad_TriggerPressure(int travel, float deadZone, bool* pressed);
