// Stand-ins for the camera and replay modules not built yet, under the names
// their own modules will give them: the camera mode registry, the scripted
// camera types and the replay viewer.
#include "Game/camera/Camera.h"
#include "Game/camera/CameraModes.h"
#include "Game/camera/Replay.h"
#include "Game/core/GameTypes.h"

// ---------------------------------------------------------------------------
// Camera

namespace {
int32_t s_restartRecord[3] = {};
} // namespace

void Camera_ClearRestartRecord()
{
    for (int32_t& w : s_restartRecord)
        w = 0;
}

// No crowd card stunt exists yet to start.
void Camera_OnMadeShot() {}

// ---------------------------------------------------------------------------
// The camera mode registry and the scripted camera types: no mode is
// registered, so the broadcast rig's view is drawn in every state.

void Camera_RegisterModes() {}
void Camera_ClearModes() {}
void Camera_UpdateModes(float) {}
void Camera_InitTypes() {}
void Camera_ShutdownTypes() {}
int Camera_AreDemoCamerasDrawing() { return 0; }
int Camera_IsModeTransitioning() { return 0; }
int32_t Camera_GetModeYaw() { return 0; }
ZkView* Camera_GetModeView() { return nullptr; }

// ---------------------------------------------------------------------------
// Replay

namespace {
const GameFlowEventEntry kReplayViewerEvents[] = {
    {kFlowTableEnd, nullptr},
};
} // namespace

const GameFlowScreen g_ReplayViewerFlowScreen = {nullptr, kReplayViewerEvents, nullptr, nullptr,
                                                 nullptr, nullptr, 0, 0, 0, 0, 0};

int Replay_GetCoolnessThreshold() { return 0; }

// The replay viewer's focus players: none until the viewer is in.
int ActionReplay_IsPrimaryFocus(const PlayerRecord*) { return 0; }
int ActionReplay_IsBackgroundPlayer(const PlayerRecord*) { return 0; }
