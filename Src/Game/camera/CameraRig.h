// The broadcast camera rig: the game's television camera. It owns one view
// and every frame moves its eye and target towards the goal that the shot
// record of the current camera state prescribes (the state and its focus
// come from the camera state machine), with the introduction's and the game
// over's orbits and the stadium's jumbotron shot as special cases.
#pragma once

#include <cstdint>

#include "Game/camera/CameraServices.h"
#include "Game/gfx/zkgfxtypes.h"
#include "Platform/ee/ee_memory.h"

// One shot of the shot table (35 words).
struct CameraShot {
    int32_t kind;               // kCameraShotFixed or kCameraShotRelative
    int32_t cutIn;              // 1: jump to the goal when the shot starts
    int32_t cutOut;             // 1: leaving this shot forces a cut
    float zoomGoal;             // 0 or less: frame-width mode
    float widthBase;            // cm framed at the target
    float widthPerDistance;     // added cm per cm of eye-target distance, x 0.0001
    float eyeRate, targetRate, zoomRate;   // smoothing rates per second
    float lead;                 // factor on the focus velocity
    float eye[3];               // fixed eye point, or offset from the goal target
    float drift[3];             // added to the eye per second of shot time
    float targetOffset[3];
    int32_t eyeBoxOn;
    float eyeMin[3], eyeMax[3];
    int32_t focusBoxOn;
    float focusMin[3], focusMax[3];
    Ptr32<const CameraShot> variants;   // three alternative records, or none
    uint32_t flags;             // kCameraShot...
};
static_assert(sizeof(CameraShot) == 35 * 4);

enum : int32_t {
    kCameraShotFixed = 0,
    kCameraShotRelative = 1,
};

enum : uint32_t {
    kCameraShotOwnHalf = 0x8,           // fixed: the eye on the target's half
    kCameraShotInboundPull = 0x20,      // pulled in for an inbound from outside
    kCameraShotMirrorSide = 0x80,       // offset z mirrored by the side
    kCameraShotContinuity = 0x200,      // no variant pick, no cut between two
    kCameraShotTurnByHeading = 0x800,   // offset turned by the start heading
    kCameraShotEyeAtFocus = 0x1000,     // the eye is the focus's second vector
    kCameraShotShake = 0x2000,          // shake when the eye arrives
};

constexpr int kCameraShotRows = 34;
constexpr int kCameraShotVariants = 3;
constexpr int32_t kCameraRigStyle = 6;

// The rig's record.
struct CameraRig {
    ZkView view;
    int32_t style;
    int32_t state;
    int32_t previousStyle;
    int32_t previousState;
    float shotTime;
    float eye[3];
    float target[3];
    float zoom;                 // projection scale = zoom / 320
    int32_t roll;
    int32_t direction;          // attack direction of the side in possession
    float goalEye[3];
    float goalTarget[3];
    float shakeTime;
    float zoomGoal, widthBase, widthPerDistance, eyeRate, targetRate, zoomRate;
    int32_t startHeading;
    int32_t yaw, pitch;
    int32_t forceCut;
    int32_t restartRequest;
    int32_t freshShot;
    int32_t orbitYaw, orbitPitch;
    float orbitDistance, orbitHeight;
    int32_t side;
    int32_t modeChangePending;
    int32_t modeChangeSlot;
    int32_t modeChangeParams[6];
    float demoCycleStart;
    float shakeJitterTime;
};

extern CameraRig g_CameraRig;
extern CameraShot g_CameraShotTable[kCameraShotRows];
extern float g_CameraLead[3];
extern float g_CameraSmoothDt;

void Camera_Setup();
void Camera_Update(float dt);
void Camera_StartShot();
void Camera_ComputeShotGoal(int newShot);
void Camera_ApplyShotView(ZkView* view, float sdt);
void Camera_Shutdown();
// The hold flag the game reads at the start of each frame.
int Camera_IsSimFrozen();
int32_t Camera_GetViewYaw();
// The view the game draws with.
ZkView* Camera_GetDrawView();
ZkView* Camera_GetView();
int32_t Camera_GetRigStyle();
int32_t Camera_GetRigDirection();
// The shot table back at its defaults (game load).
void Camera_ResetShotTable();
