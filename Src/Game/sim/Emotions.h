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

struct SimBall;
struct SimPlayer;

// Mood and reactions (side 0 home, 1 away).
void Sim_ApplyMoodChange(SimPlayer* player, int32_t delta);
void Emo_WinnerLoserReaction(SimPlayer* winner, SimPlayer* loser);
void Emo_TeamMoodSwing(int32_t side, int32_t delta);
void Sim_StopFaceExpression(SimPlayer* player);
// The emotions of the calls.
void Emo_OnCharge(SimPlayer* attacker, SimPlayer* defender);
void Emo_OnShootingFoul(SimPlayer* defender, SimPlayer* shooter);
void Emo_OnBallOutOfBounds(SimBall* ball);
void Emo_OnTraveling(SimPlayer* player);
void Emo_OnThreeSeconds(SimPlayer* player);
void Emo_OnFoulTrouble(SimPlayer* player);
