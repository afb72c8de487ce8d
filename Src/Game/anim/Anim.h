// The animation system: its frame callback, every entity's animation state,
// the scene sequence mode and the tuning curves.
#pragma once

#include <cstdint>

struct SimEntity;

struct AnimState {
    uint32_t flags;               // animation flag word
    int32_t animation;            // the current animation, 0 none
    int32_t facing;               // 16-bit angle
    float clock;                  // seconds into the current animation
    SimEntity* entity;
};

void Anim_AddFrameCallback();
void Anim_RemoveFrameCallback();

void Anim_Init();
void Anim_Update();
void Anim_Shutdown();
void Anim_InitPairScenes();
// The entity's floor position.
void Anim_SetEntityPosition(SimEntity* entity, float x, float z);
void Anim_SetFacing(SimEntity* entity, int32_t angle);
int32_t Anim_GetFacing(const SimEntity* entity);
void Anim_SetSceneSequenceMode(int32_t mode);
int32_t Anim_GetSceneSequenceMode();
void Anim_RearmSceneFlags();
// The introductions' scene waits for its speech: the wait flag set, the
// speech-requested and speech-started flags cleared.
void Anim_ArmSceneSpeechWait();
int Anim_IsSceneWaitingForSpeech();
// Starts the post-game scene of the finished game.
void Anim_StartPostGameScene();
void Anim_PostGameSceneHook();

// A piecewise-linear curve through count (x, y) pairs, x ascending; flat
// beyond its ends.
float Anim_EvalCurve(const float* points, int count, float x);

// 1 unless a two-actor scene is playing.
int Anim_IsPairSceneDone();
