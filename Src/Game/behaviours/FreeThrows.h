// Free throws: the shooter's behaviour with its walk to the line, the
// pre-shot routines the free-throw moves play (tables parsed from built-in
// lines once per game, picked per shot), the line-up along the lane, behind
// the arc and along the half-court line, and the practice's ball retriever.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"

struct SimEntity;
struct SimPlayer;

// ---------------------------------------------------------------------------
// Routines

// One routine: the letters played before the shot, then the set-up and the
// release. Id 9998 and 9999 are the two generic sets, any other a player id.
struct FTRoutine {
    uint32_t id;
    char letters[10];   // at most 9 and the terminating zero
    uint8_t setLetter;
    uint8_t shotLetter;
};
static_assert(sizeof(FTRoutine) == 16);

constexpr uint32_t kFTRoutineIdDefault = 9998;
constexpr uint32_t kFTRoutineIdAlt = 9999;
constexpr int kFTRoutinesByPlayerMax = 120;
constexpr int kFTRoutinesGenericMax = 10;
constexpr int kFTRoutineLettersMax = 9;
// At most this many of a player's own routines are drawn from.
constexpr int kFTRoutinePickMax = 5;

extern FTRoutine g_FTRoutinesByPlayer[kFTRoutinesByPlayerMax];
extern FTRoutine g_FTRoutinesDefault[kFTRoutinesGenericMax];
extern FTRoutine g_FTRoutinesAlt[kFTRoutinesGenericMax];
extern int32_t g_FTRoutinesByPlayerCount;
extern int32_t g_FTRoutinesDefaultCount;
extern int32_t g_FTRoutinesAltCount;

constexpr int kFTRoutineLineCount = 12;
extern const char* const g_FTRoutineLines[kFTRoutineLineCount];

struct FTRoutineLetter {
    char letter;
    int32_t animation;   // number in the animation table
};
constexpr int kFTRoutineLetterCount = 32;
extern const FTRoutineLetter g_FTRoutineLetters[kFTRoutineLetterCount];

// Where the routine parser's warnings go (Game_DebugPrintf by default).
void FT_SetLogFunction(int (*log)(const char* format, ...));
// Empties the three tables and parses the built-in lines.
void FT_LoadRoutines();
// Parses "id : letters set shot" and appends the routine to its table. 1 when
// appended, or dropped because the id names no player of this game; 0 when
// refused (malformed, letters too long, table full), with a log line.
int FT_ParseRoutineLine(const char* line);
// The routine for this shot (draws from g_GameRandom); null when the tables
// hold none for him.
const FTRoutine* FT_PickRoutine(const SimPlayer* shooter);
// The animation of a routine letter, 0 when the letter is not in the table.
AnimRef FT_LetterAnim(char letter);

// ---------------------------------------------------------------------------
// The shooter

// Shooter data words.
enum : int {
    kFTWordRoutinePos = 0,   // i32
    kFTWordLetters = 1,      // address of the routine's letters
    kFTWordSetShot = 2,      // set letter (low byte), shot letter (next byte)
    kFTWordSkipped = 3,      // i32
    kFTWordSquareStart = 4,  // f32 s, 0 = not yet
    kFTWordShotTime = 5,     // f32 s, 0 = not chosen
    kFTWordSpot = 7,         // 3 x f32, also the walk's and the line-up's spot
    kFTWordFacing = 10,      // 3 x f32
};

// Stance flags 1, 2 and 3 of the move flags.
constexpr uint64_t kFTStance1 = 1ull << 18;
constexpr uint64_t kFTStance2 = 1ull << 19;
constexpr uint64_t kFTStance3 = 1ull << 20;
constexpr uint64_t kFTStanceFlags = kFTStance1 | kFTStance2 | kFTStance3;

constexpr float kFTShooterSpotZ = 822.96f;   // one foot behind the line
constexpr float kFTLineZ = 853.44f;

extern const BehaviorDescriptor g_BhvFTShooterDesc;
extern const BehaviorDescriptor g_BhvFTShooterGetToPositionDesc;

// Puts the shooter on his spot with his behaviour; the existing entry when it
// already runs (null without a player).
BehaviorStackEntry* Bhv_StartFTShooter(SimPlayer* shooter);
uint32_t Bhv_FTShooterUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_FTShooterGetToPositionUpdate(SimEntity* entity, BhvWord* data);
// End of the shooter and the line-up behaviours: clears the stance flags.
void Bhv_FTEnd(SimEntity* entity, BhvWord* data);

// ---------------------------------------------------------------------------
// The line-up

// Line-up data words: 3 block flag, 6 reaction time (f32, 0 = none), 7-9 the
// spot, 10-12 the facing direction.
enum : int {
    kFTWordBlock = 3,
    kFTWordReaction = 6,
};
// Retriever data words: 0-2 his point, 3-5 the direction, 6 the game ball.
enum : int {
    kFTWordRetrieverPoint = 0,
    kFTWordRetrieverFacing = 3,
    kFTWordRetrieverBall = 6,
};

extern const BehaviorDescriptor g_BhvFTLaneDesc;
extern const BehaviorDescriptor g_BhvFTPerimeterDesc;
extern const BehaviorDescriptor g_BhvFTHalfCourtDesc;
extern const BehaviorDescriptor g_BhvFTRetrieverDesc;

// Each puts the player on his spot at once with the behaviour that keeps him
// there; nothing when it already runs.
void Bhv_StartFTOffenceBackA(SimPlayer* player);
void Bhv_StartFTOffenceBackB(SimPlayer* player);
void Bhv_StartFTOffenceSecondA(SimPlayer* player);
void Bhv_StartFTOffenceSecondB(SimPlayer* player);
void Bhv_StartFTDefenceBackA(SimPlayer* player);
void Bhv_StartFTDefenceBackB(SimPlayer* player);
void Bhv_StartFTDefenceThird(SimPlayer* player);
void Bhv_StartFTDefenceBlockA(SimPlayer* player);
void Bhv_StartFTDefenceBlockB(SimPlayer* player);
void Bhv_StartFTHalfCourt(SimPlayer* player);
// The practice's retriever, under the basket; his stack is kept below.
void Bhv_StartFTRetriever(SimPlayer* player);

// His spot on the half-court line (one of nine lanes by his left-to-right
// rank, with jitter; draws from g_GameRandom) and the direction he faces, in
// the shooting team's frame.
void FT_GetHalfCourtSpot(const SimPlayer* player, float* spot, float* direction);

uint32_t Bhv_FTLaneUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_FTPerimeterUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_FTHalfCourtUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_FTRetrieverUpdate(SimEntity* entity, BhvWord* data);
void Bhv_FTRetrieverEnd(SimEntity* entity, BhvWord* data);

// 1 when the retriever behaviour is on his stack.
int Bhv_IsFTRetriever(const SimEntity* entity);
// 1 for an on-court defender more than 34 ft from the half-court line
// (within 13 ft of a baseline).
int Bhv_IsDefenderDeep(const SimEntity* entity);
