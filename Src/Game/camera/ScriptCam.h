// The scripted camera: one camera object, apart from the broadcast rig and
// its modes, that plays authored camera shots (the demonstration cameras and
// the replay viewer's). A shot begins from its record on a court side and
// is then updated every frame on a view with a focus, either smoothed by
// velocity or by two springs.
#pragma once

#include <cstdint>

#include "Game/camera/Spring.h"
#include "Game/gfx/zkgfxtypes.h"

// How a shot finds its eye.
enum ScriptCamType : uint32_t {
    CAMERA_TYPE_FIXED = 0,          // eyeOffset is the eye
    CAMERA_TYPE_FIXED_SCALED = 1,   // as fixed, the zoom growing with the distance
    CAMERA_TYPE_RELATIVE = 2,       // look point + eyeOffset (z x side)
    CAMERA_TYPE_TRACKING = 3,       // look point + offset at a yaw that follows the play
};

// The spring constants a shot names (target pair, eye pair) and the time
// ahead of the focus the look point leads it by.
struct ScriptCamSpring {
    float targetStiffness;
    float targetDamping;
    float eyeStiffness;
    float eyeDamping;
    float lead;             // seconds
};
static_assert(sizeof(ScriptCamSpring) == 20);

struct ScriptCamera;
typedef void (*ScriptCamInitFn)(ScriptCamera* camera);

// One authored camera shot.
struct SReplayCameraData {
    uint32_t type;                  // ScriptCamType
    uint32_t keepOffset;            // 1: the previous shot's eye offset stays
    const ScriptCamSpring* spring;
    float lookOffset[3];            // added to the predicted focus; z x side
    float zoom;                     // projection scale x 18
    float eyeOffset[3];             // cm: the eye (fixed types) or its offset
    ScriptCamInitFn init;           // start-of-shot callback, or none
};

struct ScriptCamera {
    ZkView view;                    // first: the object stands for its view
    float eye[3];
    float target[3];
    Spring targetSpring;
    Spring eyeSpring;
    int32_t pitch;
    int32_t yaw;
    float radius;
    AngleSpring yawSpring;
    int32_t swinging;               // tracking: the yaw follows the play
    int32_t cutRequested;           // the next update snaps
    float zoomAtBegin;
    float zoomRate;                 // per second, the sprung update's zoom blend
    float targetMin[3];
    float targetMax[3];
    float eyeMin[3];
    float eyeMax[3];
    int32_t yawRate;                // angle units per second
    int32_t pitchRate;
    int32_t effectFlag;             // full-screen effect while the shot runs
    SReplayCameraData data;
    float targetVelocity[3];
    float eyeVelocity[3];
};

extern ScriptCamera g_ScriptCamera;

void ScriptCam_Init();
void ScriptCam_Shutdown();
void ScriptCam_Begin(const SReplayCameraData* data, int32_t side);
// Per-frame updates; view is the view they set.
void ScriptCam_Update(ZkView* view, const float* focus, const float* velocity, const float* reference, int32_t cut,
                      float dt, int32_t side);
void ScriptCam_UpdateSprung(ZkView* view, const float* focus, const float* velocity, const float* reference,
                            float dt, int32_t side);
void ScriptCam_OffsetFromAngles(float* offset);
void ScriptCam_RequestCut();
ScriptCamera* ScriptCam_Get();
ZkView* ScriptCam_GetView();
void ScriptCam_GetTarget(float* point);
void ScriptCam_GetEye(float* point);
void ScriptCam_Place(const float* target, const float* eye);
void ScriptCam_GetAngles(int32_t* yaw, int32_t* pitch, float* distance);
void ScriptCam_BlendData(SReplayCameraData* out, const SReplayCameraData* a, const SReplayCameraData* b, float t);
void ScriptCam_ResetVelocities();
void ScriptCam_Restore(const ScriptCamera* saved);

// The camera commands of the director's scripts (their 16-bit operand).
// Only the cut request acts; the others take the operand and do nothing.
void Set_Horizontal_Rotation_Speed_For_Camera(int32_t operand);
void Set_Vertical_Rotation_Speed_For_Camera(int32_t operand);
void Set_Lens_For_Camera(int32_t operand);
void Set_FOV_For_Camera(int32_t operand);
void Set_Velocity_Scale_For_Camera(int32_t operand);
void Request_Camera_Cut(int32_t operand);
void Set_Type_Of_Camera(int32_t operand);
void Set_Look_From_X(int32_t operand);
void Set_Look_From_Y(int32_t operand);
void Set_Look_From_Z(int32_t operand);
void Set_Look_At_Offset_X(int32_t operand);
void Set_Look_At_Offset_Y(int32_t operand);
void Set_Look_At_Offset_Z(int32_t operand);
void Set_Screen_Offset_X(int32_t operand);
void Set_Screen_Offset_Y(int32_t operand);

// ---------------------------------------------------------------------------
// The demonstration cameras (start and end record of each pair).

struct CameraDemoPair {
    const SReplayCameraData* start;
    const SReplayCameraData* end;
};

constexpr int kCameraDemoPlayPairs = 11;
constexpr int kCameraDemoDeadBallPairs = 4;
extern const CameraDemoPair g_CameraDemoPlayCameras[kCameraDemoPlayPairs];
extern const CameraDemoPair g_CameraDemoDeadBallCameras[kCameraDemoDeadBallPairs];
