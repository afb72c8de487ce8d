#include "Game/camera/GameCamera.h"

#include "Game/gfx/zkview.h"

namespace {
ZkView s_view;
bool s_viewReady = false;
float s_lens = 1.0f;
} // namespace

void Camera_Setup()
{
    // Until the camera modes exist the camera looks at centre court from the
    // side-line stand.
    ZkView_InitPerspective(&s_view);
    const float eye[3] = {0.0f, 800.0f, -2500.0f};
    const float target[3] = {0.0f, 0.0f, 0.0f};
    ZkView_LookAt(&s_view, eye, target);
    s_viewReady = true;
}

void Camera_SetupModeState() {}
void Camera_Update(float) {}
int Camera_IsSimFrozen() { return 0; }

ZkView* Camera_GetView()
{
    if (!s_viewReady)
        Camera_Setup();
    return &s_view;
}

void Camera_PlacePresentation(const float* eye, const float* target, float lens)
{
    if (!eye || !target)
        return;
    if (!s_viewReady)
        Camera_Setup();
    s_lens = lens;
    ZkView_LookAt(&s_view, eye, target);
}

float Camera_GetLens() { return s_lens; }

void Camera_CopyNetworkDefaults() {}
void Camera_ShutdownNetwork() {}

void Telestrator_Init() {}
void Telestrator_Update(float) {}
void Telestrator_Draw() {}
void Telestrator_Shutdown() {}

void ReplayControl_Init() {}
void ReplayControl_Shutdown() {}
void ReplayWipe_Init() {}
void ReplayWipe_Shutdown() {}
void Replay_EnableRecording() {}
void Replay_BeginFrame(float, float) {}
void Replay_EndFrame() {}
void Replay_ReleaseBuffer() {}
