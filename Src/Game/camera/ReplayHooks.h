// What ties the broadcast replay viewer to this game: the wipes into and out
// of a replay, the hooks the viewer calls as it loads, starts, ends, updates
// and draws, who may skip a replay, the game events a replay is about, the
// names of the replay camera presets, the start-of-shot callbacks and spring
// constants the camera records name, and three director commands.
#pragma once

#include <cstdint>

#include "Game/camera/CameraServices.h"
#include "Game/camera/ScriptCam.h"

struct GameEvent;
struct SimTeam;
struct ZkScene;

struct ReplayWipe {
    ZkScene* scene;             // "hxtvReplayWipe", or none
    const char* partName;
    float startTime;            // the scene's first timeline entry
    float coverTime;            // when the wipe covers the whole screen
    float endTime;
    float speed;
    float time;
};

// 0: the wipe into the replay, 1: the wipe out.
extern ReplayWipe g_ReplayWipes[2];
// The team the last replay-worthy happening belongs to.
extern SimTeam* g_ReplayEventTeam;

extern const ScriptCamSpring ActionReplay_Spring;
extern const ScriptCamSpring Demo_Spring;

constexpr int kReplayCameraPresets = 48;
constexpr int kReplayCamerasPerPair = 2;
constexpr int kReplayCameraNames = 12;
constexpr int kReplayCameraGroupsPerKind = 3;

// Start-of-shot callbacks.
void Camera_ActionReplayInit(ScriptCamera* camera);
void Camera_ActionReplayInitEffect(ScriptCamera* camera);
void Camera_DemoInit(ScriptCamera* camera);

// The viewer's hooks.
void Replay_InitHooks();
void Replay_ShutdownHooks();
ReplayWipe* Replay_GetWipe(int32_t which);
void Replay_OnViewerStart();
void Replay_OnViewerEnd();
// 1 when a replay session may start, -1 otherwise.
int32_t Replay_CanStartSession();
int32_t Replay_CanControllerSkip(int32_t controller);
int32_t Replay_IsCommentaryFree();
void Replay_StopCommentary();
void Replay_UpdateHook(float dt);
void Replay_UpdatePlaybackHook(float dt);
void Replay_DrawHook();
// The director and the speech while the viewer shows a replay.
void Replay_RunPresentation(float dt);
// Ends the director's replay scripts (while the viewer wipes out).
void Replay_StopReplayScripts();
void Replay_BeginSessionHook();
void Replay_StampStart();
float Replay_GetStartStamp();
// The newest game event of a type in the director's current possession, or
// the event the running director script was fired for: 1 when found (out
// filled), else 0 with out untouched.
int32_t Replay_FindLastEvent(int32_t type, GameEvent* out);
int32_t Replay_GetCueEvent(GameEvent* out);

// "Dynamic 1-0 Start (Standard)" ..., or "<Invalid camera>"; one static
// buffer that the next call overwrites.
const char* Replay_DescribeCamera(int32_t index);

// Director commands (their 16-bit operand).
void Replay_Set_Focus_To_Basket(int32_t operand);
void Replay_Set_Background_To_Basket(int32_t operand);
void Set_Flipped_Look_From_Z(int32_t operand);
