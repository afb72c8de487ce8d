// Stand-ins for the camera and replay modules not built yet, under the names
// their own modules will give them: the scripted camera types and the replay
// viewer.
#include "Game/camera/Camera.h"
#include "Game/camera/CameraModes.h"
#include "Game/camera/Replay.h"
#include "Game/camera/ScriptCam.h"
#include "Game/core/GameTypes.h"

// ---------------------------------------------------------------------------
// The scripted camera types: none yet, so the demonstration cameras draw
// nothing and the broadcast rig keeps the screen in demonstration play.

void Camera_InitTypes() {}
void Camera_ShutdownTypes() {}
int ScriptCam_IsAvailable() { return 0; }

void ScriptCam_BlendData(CameraDemoShot* out, const CameraDemoShot* start, const CameraDemoShot* end, float t)
{
    *out = *start;
    out->zoom = start->zoom + (end->zoom - start->zoom) * t;
    for (int i = 0; i < 3; ++i)
        out->eyeOffset[i] = start->eyeOffset[i] + (end->eyeOffset[i] - start->eyeOffset[i]) * t;
}

void ScriptCam_Begin(const CameraDemoShot*, int32_t) {}
void ScriptCam_Update(ZkView*, const float*, const float*, const float*, int32_t, float, int32_t) {}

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
