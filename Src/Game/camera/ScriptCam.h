// The scripted camera as the demonstration cameras drive it: one authored
// shot blended between its start and end records, begun on a side and
// updated on a view with a focus. Until the scripted camera is built
// (CameraStandIns.cpp) it draws nothing and the broadcast rig keeps the
// screen in demonstration play.
#pragma once

#include <cstdint>

#include "Game/gfx/zkgfxtypes.h"

enum : int32_t {
    kScriptCamFixed = 0,
    kScriptCamRelative = 1,
};

// The part of an authored camera shot that the demonstration tables set:
// every other field is the same in all of them (no keep offset, no look
// offset, the demonstration spring and start-of-shot callback).
struct CameraDemoShot {
    int32_t type;           // kScriptCamFixed or kScriptCamRelative
    float zoom;
    float eyeOffset[3];     // cm
};

struct CameraDemoPair {
    const CameraDemoShot* start;
    const CameraDemoShot* end;
};

// The camera types the scripted camera keeps (game load and unload).
void Camera_InitTypes();
void Camera_ShutdownTypes();

constexpr int kCameraDemoPlayPairs = 11;
constexpr int kCameraDemoDeadBallPairs = 4;
extern const CameraDemoPair g_CameraDemoPlayCameras[kCameraDemoPlayPairs];
extern const CameraDemoPair g_CameraDemoDeadBallCameras[kCameraDemoDeadBallPairs];

// 1 once the scripted camera can draw.
int ScriptCam_IsAvailable();
void ScriptCam_BlendData(CameraDemoShot* out, const CameraDemoShot* start, const CameraDemoShot* end, float t);
void ScriptCam_Begin(const CameraDemoShot* shot, int32_t side);
void ScriptCam_Update(ZkView* view, const float* focus, const float* velocity, const float* reference, int32_t cut,
                      float dt, int32_t direction);
