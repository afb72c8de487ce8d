// The pad driver: eight pad positions (two console ports, four positions each
// behind a multitap) run through the platform's controller library, each
// brought into its analog and pressure-sensitive mode and its reports turned
// into button words, sixteen analog values, stick directions and auto-repeat.
#pragma once

#include <cstdint>

#include "Game/core/zkport.h"
#include "Game/core/zkstring.h"

constexpr int kZkPadCount = 8;          // pad index = console port x 4 + multitap position
constexpr int kZkPadAxisCount = 16;
constexpr int kZkPadButtonBitCount = 28;
constexpr int kZkPadReportSize = 32;

// Button bits (held, pressed, released, repeated and consumed share them):
//  0-15 the pad buttons, 1 = pressed: 0 SELECT, 1 L3, 2 R3, 3 START, 4 up,
//       5 right, 6 down, 7 left, 8 L2, 9 R2, 10 L1, 11 R1, 12 TRIANGLE,
//       13 CIRCLE, 14 CROSS, 15 SQUARE;
// 16-19 right stick up, right, down, left; 20-23 left stick up, right, down,
//       left; 24-27 up, right, down, left from the direction buttons or the
//       left stick.
// Axes: 0 right stick X, 1 right stick Y, 2 left stick X, 3 left stick Y
// (-1..+1, up positive); 4-15 the pressures of right, left, up, down,
// TRIANGLE, CIRCLE, CROSS, SQUARE, L1, R1, L2, R2 (0..1).
// Capability bits 0-27 are the button bits a controller provides, bits 32-47
// its axes 0-15.

// Connection states of a pad.
enum : int32_t {
    kZkPadFindMode = 0,
    kZkPadWaitMainMode = 1,
    kZkPadAlignMotors = 2,
    kZkPadWaitAlign = 3,
    kZkPadEnterPressMode = 4,
    kZkPadWaitPressMode = 5,
    kZkPadStable = 6,
};

struct ZkPadAxis {
    float value;
    float pressThreshold;   // 0.6
    float releaseThreshold; // 0.4
    uint32_t directionBits;
};

struct ZkPadState {
    alignas(64) uint8_t platformBuffer[256]; // the controller library's, from port open on
    int32_t state;              // connection state 0-6
    int32_t connected;          // a pad device is registered for this position
    int32_t port;               // console port 0-1
    int32_t slot;               // multitap position 0-3
    int32_t onMultitap;         // the port had a multitap when the pad connected
    int32_t modeByte;           // high nibble type, low nibble report length in 16-bit words
    uint8_t report[kZkPadReportSize];
    uint64_t capabilities;
    uint32_t held;
    uint32_t pressed;
    uint32_t released;
    uint32_t repeated;
    uint32_t consumed;
    float repeatTimers[kZkPadButtonBitCount];
    ZkPadAxis axes[kZkPadAxisCount];
    int32_t actuatorState;      // 2 once both motors were aligned, else 0
    int32_t actuatorDelay;      // polls before the first motor command
    int32_t smallMotor;
    int32_t largeMotor;
    int32_t mainModeRequested;
};
static_assert(alignof(ZkPadState) == 64);

// From ZkLib_Init and the full IOP reset. Init loads "PADMAN.IRX", opens all
// eight positions and adds ZkPad_Update as a frame callback; Shutdown removes
// it, detaches the pad devices and closes the positions.
int ZkPad_Init();
int ZkPad_Shutdown();
// The frame callback: polls the pads at most 100 times a second.
void ZkPad_Update();

// Held and newly pressed button bits of a pad device; 0 for anything else.
uint32_t ZkPad_GetButtons(ZkPortDevice* device);
uint32_t ZkPad_GetButtons2(ZkPortDevice* device);
// Axis 0-15 of a pad device; 0 for a bad axis or device.
float ZkPad_GetAnalog(ZkPortDevice* device, int axis);
// "controller port 1" / "controller port 2", or "controller port 1-A" to
// "controller port 2-D" for a pad on a multitap.
const ZkWChar* ZkPad_GetPortName(ZkPortDevice* device);
// "NEGCON", "DIGITAL", "ANALOG_JOYSTICK", "NAMCO_GUN", "DUALSHOCK",
// "DUALSHOCK2" or "UNKNOWN", from the mode byte the pad connected with.
const char* ZkPad_GetTypeName(ZkPortDevice* device);

// The pad's device while attached, else 0.
ZkPortDevice* ZkPad_GetPortDevice(int padIndex);
// 2 once both motors of the pad were aligned, else 0.
int ZkPad_GetActuatorInfo(int padIndex);
// Motor levels (low 8 bits of each) that the next stable poll sends.
void ZkPad_SetActuators(int padIndex, int small, int large);

// A pad position's driver record (tests and debug views); 0 for a bad index.
const ZkPadState* ZkPad_GetPadState(int padIndex);
