// The camera mode registry: the user's gameplay cameras ("High", "Iso",
// "Side", "Press", "Follow") and an inert entry, each an object with a fixed
// set of callbacks. Every frame of user play the registry updates every mode,
// offers the screen to them in a priority order and looks through the
// winner's output. In demonstration, computer-only and pre-game play the
// demonstration cameras cycle in the user's camera's place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/gfx/zkgfxtypes.h"

// A camera mode's output of one frame (12 words).
struct CameraModeView {
    float target[3];
    float eye[3];
    float up[3];            // normally (0, 100, 0)
    int32_t heading;        // 16-bit angle
    int32_t fov;            // 16-bit angle
    int32_t transitioning;  // non-zero while the mode swings to a new side or framing
};
static_assert(sizeof(CameraModeView) == 12 * 4);

// The six setting words a user adjusts per camera; what each level means
// belongs to the mode.
struct CameraSettings {
    int32_t zoom;       // 0..4
    int32_t fov;        // 0..4
    int32_t height;     // 0..4
    int32_t key;        // 0/1: closer and lower while the ball is in the lane
    int32_t flip;       // 0/1: turn to face the attacked basket
    int32_t reverse;    // 0/1: mirror through the look point
};
static_assert(sizeof(CameraSettings) == 6 * 4);

struct CameraModeEntry;
typedef int32_t (*CameraModeUpdateFn)(CameraModeEntry* entry, void* state, float dt);
typedef void (*CameraModeDestroyFn)(void* state);
typedef int32_t (*CameraModeWantsFn)(void* state);
typedef void (*CameraModeSettingsFn)(void* state, const CameraSettings* settings);

struct CameraModeEntry {
    CameraModeView view;
    CameraModeUpdateFn update;
    void* state;
    CameraModeDestroyFn destroy;
    CameraModeWantsFn wantsControl;
    CameraModeSettingsFn applySettings;   // may be null
};
static_assert(offsetof(CameraModeEntry, update) == sizeof(CameraModeView));

constexpr int kCameraModeMax = 16;
constexpr float kCameraModeNear = 55.0f;
constexpr float kCameraModeFar = 30000.0f;
// A mode's eye is drawn from at most this far along the court.
constexpr float kCameraModeEyeZMost = 1832.56f;

struct CameraModeRegistry {
    ZkView view;
    int32_t current;
    int32_t count;
    CameraModeEntry entries[kCameraModeMax];
    CameraModeView currentView;
    CameraModeEntry* currentEntry;   // kept when no entry wants the screen
};

enum CameraModeKind : int32_t {
    kCameraModeInert = 0,
    kCameraModeIso = 1,
    kCameraModeFollow = 2,
    kCameraModeHigh = 3,
    kCameraModePress = 4,
    kCameraModeSide = 5,
};

// The name a user reads for a mode kind; "Invalid" for any other number.
const char* Camera_GetModeKindName(int32_t kind);

extern CameraModeRegistry g_CameraModeRegistry;
extern int32_t g_CameraModeKinds[kCameraModeMax];   // -1: empty
extern int32_t g_CameraModeOrder[kCameraModeMax];
// Set 0 serves user play, set 1 demonstration play.
extern CameraSettings (&g_CameraSettingsTable)[2][kCameraModeMax];
extern int32_t g_CameraChosenEntry;
extern int32_t g_CameraUserEntry;
extern int32_t g_CameraDemoPick;
extern float g_CameraDemoPeriod;
extern int32_t g_CameraReplayCutSwitch;
extern int32_t g_CameraPlayViewFlag;

struct CameraDirectionLatch {
    int32_t latched;
    int32_t pending;
    float delay;        // s until the pending direction is latched
};
extern CameraDirectionLatch g_CameraDirectionLatch;

struct CameraFixedView {
    float eye[3];
    float target[3];
    float scale;        // projection scale
    int32_t pending;
};
extern CameraFixedView g_CameraFixedView;

// The key-zoom blend record: current, start and goal of each factor, the
// elapsed time and the duration.
struct CameraKeyBlend {
    float a, startA, goalA;
    float b, startB, goalB;
    float elapsed, duration;
};
static_assert(sizeof(CameraKeyBlend) == 8 * 4);

// ---------------------------------------------------------------------------
// The registry

void CameraModes_Init(CameraModeRegistry* registry);
// 1, or 0 and nothing added when the registry is full.
int32_t CameraModes_Add(CameraModeRegistry* registry, const CameraModeEntry* entry);
void CameraModes_Clear(CameraModeRegistry* registry);
void CameraModes_ApplySettings(CameraModeRegistry* registry, int32_t index, const CameraSettings* settings);
// order: entry indices in the order they are offered the screen (null: index
// order).
void CameraModes_Update(CameraModeRegistry* registry, float dt, const int32_t* order);
ZkView* CameraModes_GetView(CameraModeRegistry* registry);
int32_t CameraModes_GetYaw(const CameraModeRegistry* registry);

// ---------------------------------------------------------------------------
// The game's cameras

// Registers the six modes (the broadcast rig's set-up) and clears them (its
// shut-down).
void Camera_RegisterModes();
void Camera_ClearModes();
void Camera_UpdateModes(float dt);
// 1 in demonstration play: a demonstration game, no controller on a side, or
// the pre-game sequence (never in practice).
int Camera_IsDemoPlay();
// 1 when the demonstration cameras own the screen: the rig then leaves its
// view alone.
int Camera_AreDemoCamerasDrawing();
// The transitioning flag and the heading of the mode that has the screen.
int Camera_IsModeTransitioning();
int32_t Camera_GetModeYaw();
// The registry's view while it is the one to draw, else null.
ZkView* Camera_GetModeView();

void Camera_SelectModeKind(int32_t kind);
int32_t Camera_GetSelectedModeKind();
// The settings row of the chosen entry (set 1 in demonstration play).
const CameraSettings* Camera_GetModeSettings();
void Camera_SetModeSettings(const CameraSettings* settings);
// Chosen entry 0, user entry 2 ("High") and the default settings table.
void Camera_ResetModeSettings();
// The registry entry a kind is registered at (the fixed registration order),
// or -1.
int32_t Camera_FindModeEntry(int32_t kind);
// Makes a kind the user's camera before any game has registered its modes
// (the host's choice); 0 for a kind no entry has.
int Camera_SetUserModeKind(int32_t kind);

int32_t Camera_GetLatchedDirection();
// 1 when a change of the attack direction may reach the cameras now: not
// during the jump-ball toss, a jump ball or the introductions, but for the
// practice games.
int Camera_IsSideChangeAccepted();
void Camera_ResetDirectionLatch();
void Camera_UpdateDirectionLatch(float dt);
void Camera_SetReplayCutSwitch(int32_t on);
int Camera_AreReplayCutsAllowed();
// The presentation director, above the cameras, tells at start-up how to ask
// whether one of its channels is busy; until then none is.
void Camera_SetChannelBusyQuery(int (*query)(int32_t channel));
// 1 while a director script holds the channel (0 before the director is up).
int Camera_IsDirectorChannelBusy(int32_t channel);
void Camera_SetFixedView(const float* eye, const float* target, float scale);
void Camera_ApplyFixedView();
int Camera_IsBroadcastStyle();
// The director's request for a crowd card stunt.
void Camera_StartCardStunt();
void Camera_PickDemoCamera();

// ---------------------------------------------------------------------------
// Services for the modes

// The situation of the ball: 0 held, 1 pass or tip in flight, 2 other loose.
enum : int32_t {
    kCameraBallHeld = 0,
    kCameraBallPassed = 1,
    kCameraBallLoose = 2,
};
int32_t Camera_GetBallFocus(float* point, float* velocity);
void Camera_UpdateKeyBlend(float* a, float* b, CameraKeyBlend* blend, int32_t enabled, float dt, float goalA,
                           float goalB, float time, float timeBack);
void Camera_ResetKeyBlend(CameraKeyBlend* blend);
void Camera_ClampToArena(float* point);
