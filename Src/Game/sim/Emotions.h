// Player emotions: the reactions players, benches and coaches show to what
// happens on the court (requests to the behaviour and arena code, chosen from
// mood changes, the Emotion rating and random draws), and every on-court
// player's queue of facial emotion clips with his idle face.
#pragma once

#include <cstdint>

struct AiRecord;
struct SimBall;
struct SimEntity;
struct SimPlayer;
struct SimTeam;

constexpr int kEmotionQueueSize = 5;
constexpr int kEmotionFacePresets = 8;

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

// Shot kinds.
enum : int32_t {
    kEmoShotFreeThrow = 0,
    kEmoShotJump = 1,
    kEmoShotLayup = 2,
    kEmoShotDunk = 3,
};

// Situations of the emotion choice.
enum : int32_t {
    kEmoShotStarts = 0,
    kEmoShotMade = 1,
    kEmoShotMissed = 2,
    kEmoMadeAfterFoul = 3,
    kEmoMissedAfterFoul = 4,
    kEmoCharge = 5,
};

// The shot in flight, for the reactions to its outcome.
struct EmoShotContext {
    SimPlayer* shooter;
    SimPlayer* defender;   // nearest the ball at the release
    int32_t fouled;        // 1 once a shooting foul on the shot was called
    int32_t active;
    int32_t kind;          // kEmoShot...
    int32_t valueClass;    // 1 free throw, 2 two-point, 3 three-point attempt
};

enum : int32_t {
    kEmoSessionOpen = 1 << 0,
    kEmoSessionPlayer = 1 << 1,
    kEmoSessionEmotion = 1 << 2,
    kEmoSessionDuration = 1 << 3,
};

// A director script's emotion for a player.
struct EmoSession {
    int32_t flags;
    SimPlayer* player;
    int32_t emotion;
    float duration;        // seconds; nothing reads it
};

struct EmoFacePreset {
    int32_t kind;
    int32_t groupA;
    int32_t groupB;
    float weight;
    float blend1;
    float blend2;
};

// Where the reactions go: the behaviour and arena code.
struct EmoReactionSinks {
    void (*requestReaction)(AiRecord* ai, int32_t kind, int32_t groupA, int32_t groupB, int32_t flag,
                            float duration, float intensity, float weight, float blend1, float blend2);
    void (*startTeamReaction)(int team, int reaction);
    void (*coachReact)(int side, int situation);
    void (*resetAiRandomTimers)(AiRecord* ai);
};

extern EmoReactionSinks g_EmoReactionSinks;
extern EmoShotContext g_ShotEmotion;
extern EmoSession g_EmotionSession;
extern int32_t g_LastIdleState;

void Emo_Init();
// Idle faces, then every queue.
void Emo_Update(float dt);
void Emo_UpdateIdleFaces();
// Remembers the team that last gained the ball (null: none).
void Emo_SetGainingSide(SimTeam* team);

// The queue.
void EmoQueue_Clear(EmotionQueue* queue);
// Behind the newest entry; with the queue full the newest is replaced.
void EmoQueue_Push(EmotionQueue* queue, int32_t emotion);
// The head loses dt; spent entries go and the next loses the same dt.
void EmoQueue_Update(EmotionQueue* queue, float dt);
// Face 0 picks one of 2-7 at random.
void EmoQueue_SetIdleFace(EmotionQueue* queue, int32_t face);
int32_t EmoQueue_GetIdleFace(const EmotionQueue* queue);
// The clip the face shows: 16 for everybody while the fixed-emotion unlock is
// set, else the head entry, else the idle face.
int32_t EmoQueue_GetCurrent(const EmotionQueue* queue);

// Mood and reactions.
void Sim_ApplyMoodChange(SimPlayer* player, int32_t delta);
void Emo_PositiveReaction(SimPlayer* player);
void Emo_WinnerLoserReaction(SimPlayer* winner, SimPlayer* loser);
// Side 0 home, 1 away.
void Emo_TeamMoodSwing(int side, int32_t delta);
void Emo_CoachSwing(int side, int32_t delta);
void Sim_StartFaceExpression(SimPlayer* player, float duration);
void Sim_StopFaceExpression(SimPlayer* player);
void Sim_StartRandomFaceExpression(SimPlayer* player);
// Null outside 0-7.
const EmoFacePreset* Emo_GetFacePreset(int index);
int32_t Emo_ChooseEmotion(SimPlayer* player, int32_t valueClass, int32_t kind, int32_t situation);

// The shot flow.
void Emo_OnShotInitiated(SimPlayer* shooter);
void Emo_OnShotReleased(float defenceValue);
void Emo_OnBasketMade(SimPlayer* scorer);
void Emo_OnShotMissed(SimPlayer* shooter);
void Emo_OnCharge(SimPlayer* attacker, SimPlayer* defender);
void Emo_OnShootingFoul(SimPlayer* defender, SimPlayer* shooter);
void Emo_ResetShotContext();
void Emo_MarkShotFouled();

// Event emotions.
void Emo_OnBallOutOfBounds(const SimBall* ball);
void Emo_OnBlock(SimPlayer* blocker);
// A screener's face while he screens: one of two at random; the end (live
// play only) goes back to the idle face.
void Emo_StartScreen(SimEntity* entity);
void Emo_EndScreen(SimEntity* entity);
void Emo_OnPickCollision(SimPlayer* screener, SimPlayer* screened, int32_t kind);
void Emo_OnTraveling(SimPlayer* player);
void Emo_OnThreeSeconds(SimPlayer* player);
void Emo_OnFoulTrouble(SimPlayer* player);
void Emo_OnBeatenDefender(SimPlayer* defender, SimPlayer* attacker);
void Emo_OnReboundRating(SimPlayer* player);
void Emo_OnReboundSecured(SimPlayer* player);
void Emo_SetIdleCalmOrTense(SimPlayer* player);
void Emo_SetRandomIdleLive(SimPlayer* player);
void Emo_ForceIdleRefresh();

// The director's emotion commands.
void Emotion_Start_Session();
void Emotion_Set_Player(int32_t role);
void Emotion_Set_Emotion(int32_t emotion);
// n tenths of a second, n a signed 16-bit number.
void Emotion_Set_Duration(int32_t n);
void Emotion_End_Session();
