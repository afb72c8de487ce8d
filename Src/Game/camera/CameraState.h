// The camera state machine: once per simulation frame it decides what the
// broadcast shows (introductions, tunnel, jump ball, live play, a dunk, a
// free throw, a timeout, a substitution, an inbound...), and for each state
// where the camera looks: a focus point, a velocity that leads it and a
// heading. The broadcast rig turns the state into a shot.
#pragma once

#include <cstdint>

#include "Game/camera/CameraServices.h"

struct SimEntity;
struct SimPlayer;
struct SimTeam;

enum CameraState : int32_t {
    CAM_NO_CAMERA_STATE = 0,
    CAM_INTRO_WARM_UP_STATE = 1,
    CAM_INTRO_RUN_OUT_STATE = 2,
    CAM_INTRO_GREET_STATE = 3,
    CAM_INTRO_LONG_STATE = 4,
    CAM_INTRO_ACKNOWLEDGE_STATE = 5,
    CAM_INTRO_FIREWORKS_STATE = 6,
    CAM_INTRO_BIG_WAVE_STATE = 7,
    CAM_TUNNEL_STATE = 8,
    CAM_GAME_OVER_STATE = 9,
    CAM_IN_PLAY_STATE = 10,
    CAM_JUMP_BALL_STATE = 11,
    CAM_INJURY_STATE = 12,
    CAM_TIMEOUT_CALLING = 13,
    CAM_TIMEOUT_RUN_BACK = 14,
    CAM_TIMEOUTHOME_STATE = 15,
    CAM_TIMEOUTAWAY_STATE = 16,
    CAM_TIMEOUT_LATE = 17,
    CAM_TIMEOUT_REF_SIGNAL_STATE = 18,
    CAM_SUBSTITUTION_STATE = 19,
    CAM_SUBSTITUTION_SECOND_STATE = 20,
    CAM_MASS_SUBSTITUTION_STATE = 21,
    CAM_AI_FREE_THROW_INTRO_STATE = 22,
    CAM_AI_FREE_THROW_STATE = 23,
    CAM_USER_FREE_THROW_STATE = 24,
    CAM_BENCH_REPLAY_STATE = 25,
    CAM_INBOUND_STATE = 26,
    CAM_DUNK_STATE = 27,
    CAM_OUTSIDE_JUMPER_IN_AIR_STATE = 28,
    CAM_TRANSITION_STATE = 29,
    CAM_IN_KEY_STATE = 30,
    CAM_BACKDOWN_STATE = 31,
    CAM_CUTAWAY_STATE = 32,
    // Also the state of the post-game scene.
    CAM_NUMBER_OF_CAMERA_STATES = 33,
};
constexpr int kCameraStateCount = 34;
extern const char* const g_CameraStateNames[kCameraStateCount];

// 1 in the live-play states (10, 27 to 31).
int Camera_IsPlayState(int32_t state);

struct CameraStateTuning {
    float cutawayMaxTime;       // s since the last cut-away for a new one
    float cutawayMinTime;
    float tunnelFocusHeight;    // cm
    float tunnelEyeHeight;
    float tunnelPullIn;
    float timeoutCallDelay;     // s
};
extern const CameraStateTuning g_CameraStateTuning;

// The state-machine variables (one set).
extern int32_t g_CameraState;
extern int32_t g_CameraBigWaveRequest;
extern SimEntity* g_CameraBigWaveSubject;
extern SimTeam* g_CameraTunnelTeam;
extern SimEntity*& g_CameraShotSubject;   // kept in the simulation's view record
extern int32_t g_CameraJumperFlag;
extern int32_t g_CameraDunkFlag;
extern int32_t g_CameraFreeThrowIntro;
extern int32_t g_CameraFreeThrowWait;
extern int32_t g_CameraSubSecond;
extern float g_CameraSubTimer;
extern uint32_t g_CameraSubMaskHome;
extern uint32_t g_CameraSubMaskAway;
extern int32_t g_CameraSubCount;
extern int32_t g_CameraSubWanted;
extern SimEntity* g_CameraSubFocus;
extern SimEntity* g_CameraCutawaySubject;
extern float g_CameraCutawayTimer;
extern int32_t g_CameraCutawayBlock;

// Where an entity stands for the cameras: x and z between its ankles, y the
// height of the joint given, moving with its body over the floor (y 0).
void Camera_GetEntityFocus(const SimEntity* entity, int heightJoint, float* point, float* velocity);

// The rule chooser, without side effects beyond the cut-away subject drop
// and the free-throw and substitution memories.
int32_t Camera_ChooseState();
// The focus of a state: point, velocity (for the tunnel shot the eye) and
// heading.
void Camera_ComputeStateFocus(int32_t state, float* point, float* velocity, int32_t* heading);
// Shows the full-screen effect in the intro's run-out and greeting states,
// hides it in every other (the rig, each frame).
void Camera_UpdateFullScreenEffect();
// The marked player of the substitution being shown.
SimEntity* Camera_GetSubstitutionFocus();
