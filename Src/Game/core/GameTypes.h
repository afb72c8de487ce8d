// The records of the program's top that the rest of the game shares: the
// game-flow screens and their event tables, the side strategy settings of a
// game, and the input manager's controllers and lockstep records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/core/zktypes.h"
#include "Game/gfx/zkgfxtypes.h"
#include "Game/online/zknettypes.h"
#include "Platform/ee/ee_memory.h"

struct GameFlowAction;
struct GameFlowGridEntry;
struct GameFlowOptionDesc;
struct GameFlowStack;
struct ZkFont;
struct ZkPortDevice;
struct ZkScene;
struct ZkTexture;
struct ZkUdpConnection;
struct ZkView;

enum GameFlowEvent : int32_t {
    kFlowEnter = 0,
    kFlowInit = 1,
    kFlowLeave = 2,
    kFlowUpdate = 3,
    kFlowDraw2 = 4,
    kFlowDraw3 = 5,
    kFlowDraw1 = 6,
    kFlowAdvance = 7,
    kFlowBack = 8,
    kFlowCross = 9,
    kFlowCircle = 10,
    kFlowR1 = 11,
    kFlowL1 = 12,
    kFlowR2 = 13,
    kFlowL2 = 14,
    kFlowOptionEnabled = 15,
    kFlowOptionDisabled = 16,
    kFlowOptionSet = 17,
    kFlowOptionCleared = 18,
    kFlowLoad = 23,
    kFlowUnload = 24,
    kFlowTableEnd = 25,
};

struct GameFlowEventEntry {
    int32_t event;
    const GameFlowAction* actions;
};

typedef int (*GameFlowHandler)(GameFlowStack* stack, int event);

struct GameFlowScreen {
    const ZkWChar* title;
    const GameFlowEventEntry* events;
    GameFlowHandler fallback;
    const ZkWChar* helpText;
    const void* optionList;
    const GameFlowGridEntry* gridList;
    int32_t backAllowed;
    int32_t optionsButton;
    int32_t advanceAllowed;
    int32_t drawBackground;
    int32_t drawGreenBackground;
};

// The work of a screen family, called by its fallback handler.
struct GameFlowFamily {
    void (*enter)(GameFlowStack* stack);
    void (*leave)(GameFlowStack* stack);
    void (*update)(GameFlowStack* stack);
    void (*draw)(GameFlowStack* stack);
    void (*advance)(GameFlowStack* stack);
    void (*button[6])(GameFlowStack* stack);   // CROSS, CIRCLE, R1, L1, R2, L2
    void (*optionChanged)(GameFlowStack* stack, int event);
};

// Ten strategy values per side, stored interleaved (home, away): seven
// integers, then three floats.
struct SideStrategySettings {
    int32_t ints[7][2];
    float floats[3][2];
};
static_assert(sizeof(SideStrategySettings) == 80);

constexpr int kInputControllers = 16;

constexpr int kInputAxes = 16;

constexpr int kInputButtonBits = 32;

constexpr int kLockstepSampleSize = 6;

constexpr uint16_t kLockstepPort = 32006;

constexpr uint8_t kLockstepBarrierBit = 0x80;

struct InputAxisThreshold {
    float press;
    float release;
};

struct InputAxis {
    float value;
    uint32_t directionBits;
};

struct InputFrameState {
    uint32_t present;
    int32_t frameTag;
    uint32_t pressed;
    uint32_t pressedOrRepeat; // pressed, or auto-repeated, and not consumed
    uint32_t consumed;        // taken by a caller: no repeat until pressed anew
    uint32_t released;
    uint32_t held;
    uint32_t raw;             // sampled buttons plus this frame's derived direction bits
    float repeatTimers[kInputButtonBits];
    InputAxis axes[kInputAxes];
};
static_assert(sizeof(InputFrameState) == 32 + 4 * kInputButtonBits + 8 * kInputAxes);

struct InputController {
    Ptr32<ZkPortDevice> device; // the pad's "CTRL" device, or none
    uint32_t isLocal;
    InputAxisThreshold thresholds[kInputAxes];
    InputFrameState states[2]; // 0 agreed, 1 immediate
};

// Host diagnostics: told every agreed frame taken in lockstep, with the
// random byte this console published in the same frame.
struct InputLockstepRecord {
    uint32_t agreedFrame;
    uint32_t frameDelay;
    uint8_t randomByte;
    const uint8_t* frames[2]; // the agreed frame of each bank
    int lengths[2];
};

using InputLockstepObserver = void (*)(const InputLockstepRecord* record);

// The in-game screen's run state.
enum GameRunState : int32_t {
    kGameRunOver = 0,          // the in-game screen pops itself at its next update
    kGameRunPause = 1,         // opens the pause menu: the game was asked to stop
    kGameRunNextGame = 2,      // opens the pause menu too ("Next Game")
    kGameRunRunning = 3,
};

enum GameFlowActionType : int32_t {
    kFlowCallStack = 0,
    kFlowCallStackArg = 1,
    kFlowCallVoid = 2,
    kFlowCallValue = 3,
    kFlowCallTime = 4,
    kFlowCallVoid2 = 5,
    kFlowPop = 6,
    kFlowInsertBelow = 7,
    kFlowGoto = 8,
    kFlowPush = 9,
    kFlowCollapse = 10,
    kFlowActionEnd = 11,
};

// An entry of a screen's grid list: the list definition, then its left,
// right, top and bottom.
struct GameFlowGridEntry {
    const void* grid;
    float values[4];
};

// The constant descriptor of an option; its second word is the label.
struct GameFlowOptionDesc {
    int32_t family;
    const ZkWChar* label;
};

struct GameFlowOption {
    int32_t family;
    const GameFlowOptionDesc* desc;
    int32_t enabled;
    int32_t value;
    int32_t familyWords[4];
};

constexpr int kGameFlowMaxScreens = 32;

constexpr int kGameFlowMaxOptions = 32;

struct GameFlowGrid {
    const void* source;
    float values[4];
    int32_t selected;
};

struct GameFlowStack {
    ZkFont* fonts[3];
    const ZkWChar* title;
    int32_t controller;
    int (*inputFilter)(GameFlowStack* stack, int zero, int controller);
    float buttonBar[3][3];          // back, advance, help: x, y, depth
    const ZkWChar* labels[4];       // back, advance, help, options
    int32_t flags[3];
    float frameTime;
    int32_t topIndex;
    int32_t optionCount;
    const GameFlowScreen* screens[kGameFlowMaxScreens];
    GameFlowOption options[kGameFlowMaxOptions];
    GameFlowGrid grids[2];
    // Words of the screen families (highlight, scroll position, current grid).
    int32_t familyWords[16];
    ZkView screenView;
    ZkView sceneView;
    ZkScene* background;
    ZkTexture* buttonIcons;
    ZkTexture* yellowArrows;
    ZkScene* greenBackground;
};

struct GameFlowAction {
    int32_t type;
    void (*fnStack)(GameFlowStack* stack);
    void (*fnStackArg)(GameFlowStack* stack, void* argument);
    void (*fnVoid)();
    void (*fnValue)(int32_t value);
    void (*fnTime)(float seconds);
    void (*fnVoid2)();
    int32_t value;
    const GameFlowScreen* screen;
};

constexpr int kLockstepRingSize = 128;

constexpr int kLockstepFrameMax = 53; // 4 + 6 x 8 samples + a timing report

// A ring entry: valid, then the frame's bytes (the same as on the wire).
struct LockstepFrame {
    uint8_t valid;
    uint8_t data[kLockstepFrameMax];
};
static_assert(sizeof(LockstepFrame) == 54);

struct InputManager {
    uint32_t mode;
    float framesPerSecond;
    float budget;                // bytes per second: 0.95 x the granted rate
    uint32_t remoteAddr;
    uint16_t remotePort;
    ZkUdpConnection link;
    uint32_t localBank;
    uint32_t localFrame;         // number of the next frame to publish
    uint32_t remoteFrame;        // lowest remote frame number not yet received
    uint32_t frameDelay;
    uint32_t maxFrameDelay;
    uint32_t delayHold;          // while above 0 no delay change is decided
    uint32_t period;             // P: frames per sampled frame
    uint32_t framesPerDatagram;  // K: sampled frames between two datagrams
    uint32_t redundancy;         // R: how many times each frame is sent
    uint64_t lastResendTicks;
    float resendInterval;
    uint32_t barrierArmed;
    uint32_t barrierCounter;
    uint32_t barrierBits[2];
    LockstepFrame localRing[kLockstepRingSize];
    LockstepFrame remoteRing[kLockstepRingSize];
    uint32_t delayChange;
    uint32_t timingReports[2];
    uint32_t bufferedFrames;     // remote frames received and not yet taken
    uint32_t surplus;            // buffered-frame counts summed since the last timing report
    uint32_t firstCheck;         // the readiness test already ran this frame
    uint64_t frameWait;          // ticks
    uint64_t longWait;           // ticks
    float longWaitThreshold;
    float starvationLimit;
    uint32_t outOfSync;
    uint8_t randomNibbles[2];
    uint8_t waitingMask;
    InputController controllers[kInputControllers];
};
