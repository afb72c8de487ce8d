// The replay control: the one owner of the replay buffer during a game. It
// gates recording, offers the recording calls every subsystem records
// through, and runs the instant replay, a free orbit camera that the user who
// paused steers while scrubbing the recorded play.
#pragma once

#include <cstdint>

#include "Game/camera/ReplayBuffer.h"
#include "Game/gfx/zkgfxtypes.h"

struct ZkScene;
struct PlayerRecord;

struct ReplayCameraState {
    float target[3];              // cm
    float eye[3];
    float distance;               // 200..5000 cm
    int32_t yaw;
    int32_t pitch;                // -8192..16019
    uint32_t followPerson;
    uint32_t followBall;
    uint32_t movedByHand;
    uint32_t followedIndex;       // into the tracked positions
};

struct ReplayControl {
    uint32_t active;
    uint32_t recording;
    uint32_t playing;
    uint32_t controller;
    uint32_t stickReleased;       // 1 until the stick has been inside its dead zone once
    ZkView view;
    ReplayBuffer* buffer;
    float smoothTarget[3];
    float smoothEye[3];
    uint32_t firstFrame;
    ReplayCameraState camera;
    uint32_t overlayShown;
    ZkView overlayView;
    ZkScene* overlayScene;
    float overlayScale;
};

extern ReplayControl g_ReplayControl;
// The replay time the instant replay advanced this frame (0 when clamped).
extern float g_ReplayStepThisFrame;

constexpr float kReplayMinPlayable = 0.25f;
constexpr uint32_t kReplayNetworkBufferSize = 614400;

// The buffer: taken from the main heap when the in-game flow starts (the
// largest free block, 600 KB in a network game) and freed at unload.
void Replay_Init();
void Replay_Shutdown();
void Replay_SetBuffer(ReplayBuffer* buffer);
ReplayBuffer* Replay_GetBuffer();

void Replay_ControlInit();
void Replay_ControlClear();

// Recording: each answers the record's payload, or null while recording is
// off or the buffer refuses the record.
void Replay_EnableRecording();
void Replay_DisableRecording();
void Replay_BeginFrame(float startTime, float dt);
void Replay_EndFrame();
void* Replay_RecordSound(ReplaySoundFn handler, const void* data, uint32_t length);
void* Replay_RecordEvent(ReplayEventFn handler, const void* data, uint32_t length);
void* Replay_RecordObject(ReplayObjectFn handler, const void* data, uint32_t length);
void* Replay_RecordInBetween(ReplayObjectFn handler);
void Replay_ClearBuffer();

// The instant replay.
int Replay_IsAvailable();
int Replay_StartInstant(int port);
void Replay_UpdateInstant(float dt);
void Replay_UpdateInstantCamera(float dt);
void Replay_PlayCurrentFrame();
void Replay_DrawOverlay();
void Replay_StopInstant();
int Replay_IsActive();
ZkView* Replay_GetView();
ReplayCameraState* Replay_GetCameraState();
