// Player emotions: every on-court player's queue of facial emotion clips and
// his idle face.
#pragma once

#include <cstdint>

struct SimTeam;

constexpr int kEmotionQueueSize = 5;

struct EmotionQueueEntry {
    int32_t emotion;
    float timeLeft;
};

// Inline in every on-court player.
struct EmotionQueue {
    int32_t count;     // 0..5
    int32_t head;      // the current (oldest) entry
    int32_t tail;      // the newest entry
    EmotionQueueEntry entries[kEmotionQueueSize];
    int32_t idleFace;  // shown while the queue is empty
    int32_t reserved;
};
static_assert(sizeof(EmotionQueue) == 60);

extern int32_t g_LastIdleState;

void Emo_Init();
void Emo_Update(float dt);
// Remembers the team that last gained the ball (null: none).
void Emo_SetGainingSide(SimTeam* team);

void EmoQueue_Clear(EmotionQueue* queue);
// The clip the face shows: 16 for everybody while the fixed-emotion unlock is
// set, else the head entry, else the idle face.
int32_t EmoQueue_GetCurrent(const EmotionQueue* queue);
