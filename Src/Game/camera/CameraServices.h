// The services of the cameras and replay that the rest of the game calls: the
// camera state machine's set-up and notes, and the replay capture.
#pragma once

#include <cstdint>


struct GameFlowScreen;
struct SimEntity;
struct SimPlayer;
struct ZkView;

// ---------------------------------------------------------------------------
// The broadcast camera

// Who shot last, for the camera director (null before any shot).
void Camera_NoteShooter(SimPlayer* shooter);
SimPlayer* Camera_GetNotedShooter();

// The camera state machine of a game.
void Camera_InitState();
void Camera_UpdateState();
void Camera_ShutdownState();
// The attack direction (+1/-1) the camera director follows.
void Camera_SetAttackDirection(int32_t direction);
// Set by the team AI to ask the camera state machine for its user
// free-throw camera.
extern int32_t g_CameraUserFreeThrow;
void Camera_SetFreeThrowFlag(int32_t value);
// 1 when the camera sees the entity.
int Camera_IsEntityVisible(const SimEntity* entity);

// The game camera's reaction to a made basket (a crowd card stunt).
void Camera_OnMadeShot();

// Clears the camera's restart record at an overtime.
void Camera_ClearRestartRecord();

// ---------------------------------------------------------------------------
// The broadcast camera of a game, the telestrator, the replay control and the
// per-frame replay recording

// The presentation's placement of the camera: eye, look-at point and lens.
void Camera_PlacePresentation(const float* eye, const float* target, float lens);
// The view the presentation placed last (the current view until then).
const ZkView* Camera_GetPresentationView();
float Camera_GetLens();
void Camera_CopyNetworkDefaults();
void Camera_ShutdownNetwork();

void ReplayControl_Init();
void ReplayControl_Shutdown();
void ReplayWipe_Init();
void ReplayWipe_Shutdown();
void Replay_EnableRecording();
void Replay_BeginFrame(float timeKey, float seconds);
void Replay_EndFrame();
void Replay_ReleaseBuffer();

// ---------------------------------------------------------------------------
// Replay capture and playback

// The replay viewer's game-flow screen.
extern const GameFlowScreen g_ReplayViewerFlowScreen;

// Replay capture of the simulation frames.
void Replay_InitCapture();
void Replay_CaptureFrame();
void Replay_ShutdownCapture();
void Replay_ClearBuffer();
void Replay_DisableRecording();
// The coolness a play must reach to be replayed (0: every play).
int Replay_GetCoolnessThreshold();
