// The broadcast replay viewer: the game-flow screen that a director replay
// script opens. It wipes the screen, plays a stretch of the replay buffer
// through the scripted replay cameras at a chosen rate, can seek, hold,
// orbit a frozen moment, flash and draw telestration, and wipes back to the
// live game. The director's replay commands steer it through the state
// below; the scripted camera and the replay hooks ask it the queries.
#pragma once

#include <cstdint>

#include "Game/camera/ReplayControl.h"
#include "Game/camera/ReplayHooks.h"
#include "Game/camera/ScriptCam.h"
#include "Game/camera/Spring.h"
#include "Game/gfx/zkgfxtypes.h"
#include "Game/gfx/zkview.h"
#include "Game/sim/GameEvents.h"
#include "Platform/ee/ee_memory.h"

struct GameFlowStack;
struct ZkFont;
struct ZkTexture;

enum ActionReplayState : int32_t {
    kActionReplayIdle = 0,
    kActionReplayWipeIn = 1,
    kActionReplayWipeInCovered = 2,   // past the wipe-in's cover point
    kActionReplayPlaying = 3,
    kActionReplayWipeOut = 4,
    kActionReplayWipeOutCovered = 5,  // past the wipe-out's cover point
};

enum ActionReplayFocus : int32_t {
    kActionReplayFocusBall = 0,
    kActionReplayFocusPlayer = 1,
    kActionReplayFocusPoint = 2,
};

enum ActionReplayBackground : int32_t {
    kActionReplayBackgroundPlayer = 0,
    kActionReplayBackgroundNone = 1,
    kActionReplayBackgroundPoint = 4,
};

enum ActionReplayFlash : int32_t {
    kActionReplayFlashOff = 0,
    kActionReplayFlashFirstHalf = 1,
    kActionReplayFlashSecondHalf = 2,
};

constexpr int kActionReplayCameras = 48;
constexpr float kActionReplayNoBookmark = -3.4028235e38f;
constexpr float kActionReplayDefaultRate = 0.65f;
constexpr float kActionReplayMinPlayable = 1.0f;
constexpr int32_t kActionReplayCutUpdates = 4;
constexpr float kActionReplayRateUnit = 0.01f;
constexpr float kActionReplayTimeUnit = 0.1f;
constexpr float kActionReplayFlashTime = 0.28f;
constexpr float kActionReplayMatrixTime = 4.5f;
constexpr float kActionReplayMatrixEaseOut = 0.1f;
constexpr float kActionReplayMatrixEaseIn = 0.9f;
constexpr int32_t kActionReplayMatrixSweep = 66446;
constexpr int32_t kActionReplayMatrixDip = -2730;
constexpr float kActionReplayOrbitLowest = 25.0f;
constexpr float kActionReplayOrbitStiffness = 190.0f;
constexpr float kActionReplayOrbitDamping = 34.0f;
constexpr float kActionReplayFocusSpeedMost = 2000.0f;
constexpr int kActionReplayFrameInterval = 2;   // 30 frames a second
constexpr int32_t kActionReplayNoEvent = -2;

// The ".cam" file of replay cameras: a header, then its records.
constexpr uint32_t kActionReplayCamHeaderSize = 8;
constexpr uint32_t kActionReplayCamRecordSize = 44;
extern const char kActionReplayCamFile[];   // "pc:replay.cam"

// The director cue the replay was opened for (the director's event record).
struct ActionReplayCue {
    uint32_t id;                  // 0: none
    float time;
    int32_t possession;
    Ptr32<const GameEvent> event;
};
static_assert(sizeof(ActionReplayCue) == 16);

struct ActionReplayOrbit {
    int32_t on;
    float progress;               // 0..1
    int32_t startYaw;             // 65536ths of a turn
    int32_t startPitch;
    float radius;
    float savedRate;
    float heldRate;               // the rate of the last step of the ease-out
    Spring eye;
    Spring target;
};

struct ActionReplaySync {
    float plannedWait;            // s
    float start;                  // replay time the sync begins at
    float offset;                 // replay time of the sync event
    int32_t untilOffset;          // the variant that runs to the sync offset
    int32_t endReached;
};

struct ActionReplayViewer {
    ReplayBuffer* buffer;
    int32_t state;                // ActionReplayState
    int32_t showing;
    ReplayWipe* wipe;
    float wipeTime;               // s into the wipe in use
    float replayTime;             // s from the start of the playable range
    float startOffset;            // replay time at the start of the camera move
    float bookmark;
    float endOffset;              // the playable duration at the opening
    float rate;
    float savedRate;
    int32_t hold;
    int32_t autoEnd;
    ActionReplayCue cue;
    GameEvent replayEvent;        // type kActionReplayNoEvent: none
    int32_t cameraIndex;          // even, 0..46
    int32_t focus;                // ActionReplayFocus
    const PlayerRecord* focusPlayer;
    float focusPoint[3];
    int32_t backgroundType;       // ActionReplayBackground or a command's value
    const PlayerRecord* backgroundPlayer;
    float backgroundPoint[3];
    int32_t cutCountdown;
    int32_t flash;                // ActionReplayFlash
    float flashTimer;
    ActionReplayOrbit orbit;
    ActionReplaySync sync;
    int32_t delayedPending;       // a delayed commentary line waits to start
    float delay;                  // s, its delay
    float wipeCountdown;          // s until the wipe-in covers the screen
    float step;                   // the replay step the buffer made this frame
    int32_t savedInterval;        // the frame interval before the screen
    ScriptCamera savedCamera;     // the scripted camera of the live game
    ZkView mainView;
    ZkView backgroundView;
    ZkView wipeView;
    ZkView flashView;
    ZkFont* font;
    ZkTexture* texture;
};

extern ActionReplayViewer g_ActionReplay;
extern SReplayCameraData g_ActionReplayCameras[kActionReplayCameras];

void ActionReplay_Init();
void ActionReplay_Shutdown();
void ActionReplay_SetBuffer(ReplayBuffer* buffer);

// The screen's events.
void ActionReplay_Load(GameFlowStack* stack);
void ActionReplay_Unload(GameFlowStack* stack);
void ActionReplay_Update(GameFlowStack* stack, float dt);
void ActionReplay_UpdatePlayback(float dt);
void ActionReplay_Draw(GameFlowStack* stack);

// The replay cameras: the built-in set, then a ".cam" file over it. The
// memory form checks its header: at most 48 records, and no more than the
// bytes hold. Answers the records copied.
void ActionReplay_ResetCameras();
int ActionReplay_LoadCameras(const char* path);
int ActionReplay_ReadCameras(const uint8_t* data, uint32_t size, const char* name);

// Queries.
int ActionReplay_IsShowing();
// +1 or -1: the end of the court the replayed play happened at.
int32_t ActionReplay_GetSide();
int ActionReplay_IsPrimaryFocus(const PlayerRecord* player);
int ActionReplay_IsBackgroundPlayer(const PlayerRecord* player);
int ActionReplay_IsFocusOnPlayer();
int ActionReplay_IsSyncDone();
ZkView* ActionReplay_GetView();
void ActionReplay_SetFocusPoint(const float* point);
void ActionReplay_SetBackgroundPoint(const float* point);
// The focus of the cameras: position and velocity (each component held to
// +-2000 cm/s, then scaled by the rate).
void ActionReplay_GetFocus(float* position, float* velocity);

// What the director's replay commands do to the viewer.
float ActionReplay_GetDuration();
// Seconds from the start of a wipe (0 in, 1 out) to its cover point.
float ActionReplay_WipeToCover(int32_t which);
// Replay time (and the camera move's start) to a time, held to the playable
// range, and the buffer sought there.
void ActionReplay_SeekTo(float time);
// Replay time moved by seconds, held to the range; the buffer follows.
void ActionReplay_SeekBy(float seconds);
// Where a game time lies in the buffer, from its start.
float ActionReplay_EventOffset(const GameEvent* event);
void ActionReplay_ResetSession();
void ActionReplay_PickCamera();
void ActionReplay_StartWipeOut();
void ActionReplay_StartFlash();
void ActionReplay_HoldRate();
void ActionReplay_RestoreRate();
void ActionReplay_StartMatrix();
// 1 while the orbit runs, 3 when it is over.
int32_t ActionReplay_StepMatrix(float dt);
// The orbit's eye at progress t round a focus.
void ActionReplay_OrbitEye(float t, const float* focus, float* eye);
// s(u) = u^2 (3 - 2u).
float ActionReplay_Smooth(float u);
