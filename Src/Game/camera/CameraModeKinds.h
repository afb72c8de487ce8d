// The user's gameplay cameras: High and Follow (behind the play, looking
// down the court), Iso (off the sideline, looking across at 30 degrees) and
// Side and Press (beyond the sideline, square or panning). Each fills a
// registry entry (CameraModes.h) with its callbacks.
#pragma once

#include <cstdint>

#include "Game/camera/CameraModes.h"
#include "Game/camera/Spring.h"

// What every mode does with the ball each frame: the situation holds, the
// attack side and its swing, the lead and the spring that smooths the look
// point.
struct CamTrack {
    Spring spring;
    int32_t attackSide;         // +1 toward +z, -1 toward -z, 0 after a latch reset
    int32_t previousSide;
    int32_t swingDirection;     // 0/1: which way a reversal swing turns
    float swingProgress;        // 0..1
    float swingTimer;           // s left of the swing
    float sideHold, passHold, looseHold;
    float smoothedFocus[3];
    int32_t previousSituation;  // -1 at creation
};

// Stiffness, damping and lead (s) of the four situations: held, passed, loose,
// side just changed.
struct CamSituation {
    float stiffness, damping, lead;
};
constexpr int kCamSituations = 4;
// High, Follow and Iso alike.
constexpr CamSituation kCamSituationsBehind[kCamSituations] = {
    {32.0f, 10.0f, 0.4f},
    {16.0f, 10.0f, 0.3f},
    {16.0f, 10.0f, 0.2f},
    {12.0f, 10.0f, 0.2f},
};
// The field of view (degrees) of every mode by the FOV level.
constexpr float kCamFovDegrees[5] = {20.0f, 30.0f, 45.0f, 60.0f, 75.0f};
constexpr int32_t kCamSituationSideChange = 3;
constexpr float kCamHoldTime = 0.5f;
constexpr float kCamSwingTime = 1.5f;
constexpr float kCamLookMargin = 20.0f;
constexpr float kCamKeyTime = 1.0f;
constexpr float kCamKeyTimeBack = 1.0f;
constexpr float kFeet = 30.48f;

void CamTrack_Reset(CamTrack* track);
void CamTrack_StepSwing(CamTrack* track, float dt);
void CamTrack_StepHolds(CamTrack* track, float dt);
// 1 when the latched direction changed the attack side this frame.
int CamTrack_CheckAttackSide(CamTrack* track, int32_t latched, int32_t flip, int32_t reverse);
// The ball's focus (out focus, unsmoothed) and the look point S the spring
// gives.
void CamTrack_FollowBall(CamTrack* track, const CamSituation* table, float dt, float* focus, float* look);

// Degrees as a 16-bit angle, truncated toward zero.
int32_t Cam_DegreesToAngle(float degrees);
float Cam_SinDegrees(float degrees);
float Cam_CosDegrees(float degrees);
// Clamps a level setting to 0..4.
int32_t Cam_Level(int32_t value);
// The settings' key zoom, flip and reverse switches, each as 0 or 1.
void Cam_ReadSwitches(const CameraSettings* settings, int32_t* key, int32_t* flip, int32_t* reverse);
inline float Cam_Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Cam_Smooth(float t) { return 3.0f * t * t - 2.0f * t * t * t; }
// The key zoom of a frame: the eye pulled toward the look point along the
// floor by the blend's distance scale, at the eye height (cm) times its
// height scale.
void Cam_ApplyKeyZoom(float* eye, const float* target, CameraKeyBlend* blend, int32_t key, float dt,
                      float distanceScale, float heightScale, float height);
// Reverse: the eye mirrored through the look point along the floor.
void Cam_Mirror(float* eye, const float* target);
// The frame's output, the up vector (0, 100, 0).
void Cam_WriteView(CameraModeEntry* entry, const float* eye, const float* target, int32_t fov, int32_t heading,
                   int32_t transitioning);
// The callbacks of a mode that always wants the screen, with nothing to free.
int32_t Cam_AlwaysWants(void* state);
void Cam_NothingToFree(void* state);
// A mode kind's count of instances in use, at most two.
void Cam_TakeInstance(int32_t* count);
void Cam_ReleaseInstance(int32_t* count);
// Fills the entry of a mode that always wants the screen.
void Cam_FillEntry(CameraModeEntry* entry, void* state, CameraModeUpdateFn update, CameraModeDestroyFn destroy,
                   CameraModeSettingsFn applySettings);
// The frame's start of the modes that follow the ball from behind: the swing
// and the holds stepped, the attack side checked, the ball followed.
void CamTrack_StepBehind(CamTrack* track, int32_t flip, int32_t reverse, float dt, float* focus, float* look);

// ---------------------------------------------------------------------------
// High and Follow

struct FollowCamState;
typedef void (*FollowSettingsFn)(FollowCamState* state, const CameraSettings* settings);

struct FollowCamConfig {
    float baseYaw;                      // degrees
    FollowSettingsFn settingsFunction;
};

enum : int32_t {
    kFollowKindFollow = 0,
    kFollowKindHigh = 1,
};

struct FollowCamState {
    int32_t kind;
    int32_t fovIndex;
    float eyeXMin, eyeXMax;     // feet
    float eyeHeight;
    float eyeZFar, eyeZNear;
    float distance;
    float fovDegrees;
    float keyDistanceScale, keyHeightScale;
    int32_t key, flip, reverse;
    int32_t fovAngle;
    float inboundBlend;
    float baseYaw;
    CamTrack track;
    FollowSettingsFn settingsFunction;
    CameraKeyBlend keyZoom;
};

extern const FollowCamConfig g_CamFollowConfig;
extern const FollowCamConfig g_CamHighConfig;

void CamFollow_Create(CameraModeEntry* entry, FollowCamState* state, const FollowCamConfig* config,
                      const CameraSettings* settings);
void CamHigh_Create(CameraModeEntry* entry, FollowCamState* state, const CameraSettings* settings);
void CamFollow_SetSettings(FollowCamState* state, const CameraSettings* settings);
void CamHigh_SetSettings(FollowCamState* state, const CameraSettings* settings);
int32_t CamFollow_Update(CameraModeEntry* entry, void* state, float dt);
// Instances in use (at most two).
int32_t CamFollow_GetInstanceCount();

// ---------------------------------------------------------------------------
// Iso

struct IsoCamState {
    float eyeXMin, eyeXMax;     // feet
    float eyeHeight;
    float eyeZFar, eyeZNear;
    float distance;
    float fovDegrees;
    float keyDistanceScale, keyHeightScale;
    int32_t key, flip, reverse;
    int32_t fovAngle;
    float baseYaw;              // -30 degrees
    float yaw;                  // degrees
    float framingGoal, framing; // 0..1
    CamTrack track;
    CameraKeyBlend keyZoom;
};

void CamIso_Create(CameraModeEntry* entry, IsoCamState* state, const CameraSettings* settings);
void CamIso_SetSettings(IsoCamState* state, const CameraSettings* settings);
int32_t CamIso_Update(CameraModeEntry* entry, void* state, float dt);

// ---------------------------------------------------------------------------
// Side and Press

struct SideCamParams {
    float eyeXMin, eyeXMax;     // feet
    float heightNear, heightFar;
    float eyeZMin, eyeZMax;
    float distanceNear, distanceFar;
    float fovDegrees;
    float keyDistanceScale, keyHeightScale;
    int32_t key, flip, reverse;
};
typedef void (*SideSettingsFn)(SideCamParams* params, const CameraSettings* settings);

struct SideCamConfig {
    float yawAmplitude;     // degrees of pan toward the attacked basket
    float yawRate;          // degrees per second at most
    float yawTime;          // s for the pan to cross
    float framingXRate, framingYRate;
    int32_t fixedYaw;       // 1: the heading stays at yawAmplitude
    SideSettingsFn settingsFunction;
};

struct SideCamState {
    int32_t lookAngle;
    int32_t fovAngle;
    float timeSinceSideChange;
    float yawGoal, yaw;
    float fovDegrees;
    float framingXGoal, framingX;
    float framingYGoal, framingY;
    CamTrack track;
    SideCamParams params;
    SideCamConfig config;
    CameraKeyBlend keyZoom;
};

extern const SideCamConfig g_CamSideConfig;
extern const SideCamConfig g_CamPressConfig;

void CamSide_Create(CameraModeEntry* entry, SideCamState* state, const SideCamConfig* config,
                    const CameraSettings* settings);
void CamPress_Create(CameraModeEntry* entry, SideCamState* state, const CameraSettings* settings);
void CamSide_SetSettings(SideCamParams* params, const CameraSettings* settings);
void CamPress_SetSettings(SideCamParams* params, const CameraSettings* settings);
int32_t CamSide_Update(CameraModeEntry* entry, void* state, float dt);
int32_t CamSide_GetInstanceCount();
