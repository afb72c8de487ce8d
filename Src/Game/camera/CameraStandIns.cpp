// Stand-ins for the camera and replay modules not built yet, under the names
// their own modules will give them: the camera state machine's notes and the
// replay capture.
#include "Game/camera/Camera.h"
#include "Game/camera/Replay.h"
#include "Game/core/GameTypes.h"

// ---------------------------------------------------------------------------
// Camera

namespace {
SimPlayer* s_notedShooter = nullptr;
} // namespace

void Camera_NoteShooter(SimPlayer* shooter) { s_notedShooter = shooter; }
SimPlayer* Camera_GetNotedShooter() { return s_notedShooter; }
// No crowd card stunt exists yet to start.
void Camera_OnMadeShot() {}

int32_t Camera_GetShotTag()
{
    return 0;
}


namespace {
int32_t s_attackDirection = 1;
} // namespace

void Camera_InitState() {}
void Camera_UpdateState() {}
void Camera_ShutdownState() {}
void Camera_SetAttackDirection(int32_t direction) { s_attackDirection = direction; }

int32_t g_CameraUserFreeThrow = 0;
void Camera_SetFreeThrowFlag(int32_t value) { g_CameraUserFreeThrow = value; }
int Camera_IsEntityVisible(const SimEntity*) { return 1; }

namespace {
int32_t s_restartRecord[3] = {};
} // namespace

void Camera_ClearRestartRecord()
{
    for (int32_t& w : s_restartRecord)
        w = 0;
}

// ---------------------------------------------------------------------------
// Replay

int Replay_IsActive()
{
    return 0;
}

namespace {
const GameFlowEventEntry kReplayViewerEvents[] = {
    {kFlowTableEnd, nullptr},
};
} // namespace

const GameFlowScreen g_ReplayViewerFlowScreen = {nullptr, kReplayViewerEvents, nullptr, nullptr,
                                                 nullptr, nullptr, 0, 0, 0, 0, 0};

void Replay_InitCapture() {}
void Replay_CaptureFrame() {}
void Replay_ShutdownCapture() {}
void Replay_ClearBuffer() {}
void Replay_DisableRecording() {}
int Replay_GetCoolnessThreshold() { return 0; }
