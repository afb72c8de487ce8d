// The services of the cameras and replay that the rest of the game calls: the
// camera state machine's set-up and notes, and the replay capture.
#pragma once

#include <cstdint>


struct GameFlowScreen;
struct SimEntity;
struct SimPlayer;
struct SimTeam;
struct ZkScene;
struct ZkView;

// ---------------------------------------------------------------------------
// The broadcast camera

// The camera state machine of a game: set up at the simulation's init,
// stepped once per simulation frame.
void Camera_InitState();
void Camera_UpdateState();
void Camera_ShutdownState();
// The current camera state (CameraState, Game/camera/CameraState.h).
int32_t Camera_GetState();
// The focus of the current state: point, velocity, heading.
void Camera_ComputeFocus(float* point, float* velocity, int32_t* heading);
// 1 when the entity is a subject of the current state's shot.
int Camera_IsFocusSubject(const SimEntity* entity);
// The last jump shooter (null before any shot).
SimEntity* Camera_GetShotSubject();
int Camera_IsCutawayAllowed();

// What the game tells the state machine.
void Camera_SetBigWave(SimEntity* entity);
void Camera_ClearBigWave();
void Camera_SetTunnelTeam(SimTeam* team);
// A jump shot or a rim finish starts (the shooter becomes the shot subject).
void Camera_OnJumperStart(SimEntity* entity);
void Camera_OnDunkStart();
// Set by the team AI to ask for the user free-throw camera.
extern int32_t g_CameraUserFreeThrow;
void Camera_SetUserFreeThrow(int32_t flag);
// A two-actor scene has ended.
extern int32_t g_CameraSceneEnded;
void Camera_SetSceneEndedFlag();
// The substitution shots: a new substitution's marks cleared, the players a
// team has just sent on marked (count of its performed pairs).
void Camera_ClearSubstitutes();
void Camera_NoteSubstitutions(SimTeam* team, int count);
void Camera_ResetSubstitutionTimer();
// A player received the ball in live play: the demonstration cameras may
// move on to another.
void Camera_AdvanceDemoCamera();
// Asks the broadcast rig to start its shot again.
void Camera_RequestRestart();

// The attack direction (+1/-1) the broadcast rig frames: set outright, or
// changed by a possession change (an unchanged value is ignored).
void Camera_SetDirection(int32_t direction);
void Camera_OnPossessionChange(int32_t direction);
// 1 when the camera sees the entity.
int Camera_IsEntityVisible(const SimEntity* entity);
// The broadcast rig asked to start its shot again.
void Camera_RequestShotRestart();
// The stadium's jumbotron shot: the rig's view looks from the eye at the
// target (projection scale 1.0); and its start, which sets the cameras up
// afresh with the rig at the two points (projection scale 20.0).
void Camera_SetArenaView(const float* eye, const float* target);
void Camera_SetupArenaView(const float* eye, const float* target);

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

// The replay viewer's hooks and wipes (Game/camera/ReplayHooks.h), set up at
// the game load and shut down at its unload.
void Replay_InitHooks();
void Replay_ShutdownHooks();
// The team a replay-worthy happening (a basket, a block) belongs to: only a
// controller of that side may skip its replay when a user plays it.
void Replay_SetEventTeam(SimTeam* team);
// The replay control (Game/camera/ReplayControl.h): set up at the game load,
// cleared at its unload; the buffer taken once the in-game flow starts and
// freed at the unload; recording gated, each game frame recorded.
void Replay_ControlInit();
void Replay_ControlClear();
void Replay_Init();
void Replay_Shutdown();
void Replay_EnableRecording();
void Replay_DisableRecording();
void Replay_BeginFrame(float startTime, float dt);
void Replay_EndFrame();
void Replay_ClearBuffer();
// 1 while an instant replay is shown.
int Replay_IsActive();

// ---------------------------------------------------------------------------
// Replay capture and playback

// The replay viewer's game-flow screen.
extern const GameFlowScreen g_ReplayViewerFlowScreen;

// Replay capture of the simulation frames.
void Replay_CaptureInit();
void Replay_CaptureFrame();
void Replay_CaptureShutdown();
// The coolness a play must reach to be replayed (0: every play).
int Replay_GetCoolnessThreshold();

// ---------------------------------------------------------------------------
// The cinematic scene player

// dt in seconds; non-zero ends the playback.
typedef int (*CinemaTickFn)(float dt);
// Draws extra items before the scene.
typedef void (*CinemaDrawFn)();
// Returns when the playback ends. A null scene plays nothing. With
// continueAtEnd the time that passes the end carries on from startTime.
void Cinema_PlayScene(ZkScene* scene, const char* cameraName, int continueAtEnd, float startTime, float speed,
                      CinemaTickFn tickCallback, CinemaDrawFn drawCallback);
