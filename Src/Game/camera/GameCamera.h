// The broadcast camera of a game, the telestrator, the replay control and
// the per-frame replay recording.
#pragma once

struct ZkView;

void Camera_Setup();
void Camera_SetupModeState();
void Camera_Update(float dt);
// 1 while the camera asks the game to hold the simulation.
int Camera_IsSimFrozen();
// The current camera's view.
ZkView* Camera_GetView();
// The presentation's placement of the camera: eye, look-at point and lens.
void Camera_PlacePresentation(const float* eye, const float* target, float lens);
// The view the presentation placed last (the current view until then).
const ZkView* Camera_GetPresentationView();
float Camera_GetLens();
void Camera_CopyNetworkDefaults();
void Camera_ShutdownNetwork();

void Telestrator_Init();
void Telestrator_Update(float seconds);
void Telestrator_Draw();
void Telestrator_Shutdown();

void ReplayControl_Init();
void ReplayControl_Shutdown();
void ReplayWipe_Init();
void ReplayWipe_Shutdown();
void Replay_EnableRecording();
void Replay_BeginFrame(float timeKey, float seconds);
void Replay_EndFrame();
void Replay_ReleaseBuffer();
