/*
 * Keeps one presentation view and its lens. The view is set up on first use, by reading or by
 * placing, so callers need no start-up call.
 */
#include "Game/camera/GameCamera.h"

#include "Game/camera/CameraModes.h"
#include "Game/gfx/zkview.h"

namespace {
ZkView s_presentationView;
bool s_presentationReady = false;
float s_lens = 1.0f;

void ReadyPresentationView()
{
    if (s_presentationReady)
        return;
    ZkView_InitPerspective(&s_presentationView);
    s_presentationReady = true;
}
} // namespace

void Camera_SetupModeState() {}

const ZkView* Camera_GetPresentationView()
{
    ReadyPresentationView();
    return &s_presentationView;
}

// A null eye or target leaves the view and the lens as they were. Otherwise the same placement
// also goes to the fixed view, which keeps the two alike.
void Camera_PlacePresentation(const float* eye, const float* target, float lens)
{
    if (!eye || !target)
        return;
    ReadyPresentationView();
    s_lens = lens;
    ZkView_LookAt(&s_presentationView, eye, target);
    Camera_SetFixedView(eye, target, lens);
}

float Camera_GetLens() { return s_lens; }

// Both consoles of a network game start from the same cameras.
void Camera_CopyNetworkDefaults() { Camera_ResetModeSettings(); }
void Camera_ShutdownNetwork() {}

