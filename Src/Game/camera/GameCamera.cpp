#include "Game/camera/GameCamera.h"

#include "Game/gfx/zkview.h"

namespace {
ZkView s_view;
ZkView s_presentationView;
bool s_viewReady = false;
float s_lens = 1.0f;
} // namespace

// STAND-IN until the camera modes and the camera state machine exist: one
// fixed broadcast view of the whole court from high in the side-line stand
// at centre court.
constexpr float kBroadcastEye[3] = {-2800.0f, 1850.0f, 0.0f};
constexpr int32_t kBroadcastFov = 9800;   // 65536ths of a turn, across
constexpr float kBroadcastTarget[3] = {-150.0f, 0.0f, 0.0f};

void Camera_Setup()
{
    ZkView_InitPerspective(&s_view);
    ZkView_SetFov(&s_view, kBroadcastFov);
    ZkView_LookAt(&s_view, kBroadcastEye, kBroadcastTarget);
    s_presentationView = s_view;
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

const ZkView* Camera_GetPresentationView()
{
    if (!s_viewReady)
        Camera_Setup();
    return &s_presentationView;
}

void Camera_PlacePresentation(const float* eye, const float* target, float lens)
{
    if (!eye || !target)
        return;
    if (!s_viewReady)
        Camera_Setup();
    s_lens = lens;
    // Kept for the camera modes to come; the broadcast view stays.
    ZkView_LookAt(&s_presentationView, eye, target);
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
