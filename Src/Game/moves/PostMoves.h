// Post play: the back-down, in which a post player and his defender play the
// two halves of a paired animation step by step (the post player's side
// drives, the defender's is placed from the pair); the drop step out of it,
// with up to two extra steps and the defender's shuffling answer; and the
// post-defence stance.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Platform/ee/ee_memory.h"

struct SimEntity;

// ---------------------------------------------------------------------------
// Back-down

// One step of the pair.
struct BackDownRecord {
    int32_t pairedAnim;           // a pair animation: post player's and defender's parts, the placement
    int32_t angle;                // the post player's turn away from the basket at a first step
    int32_t turnable;             // the defender's update may turn the pair toward the ball
};

enum : int {
    kBackDownC1,
    kBackDownC2,
    kBackDownC3,
    kBackDownC4,
    kBackDownC5,
    kBackDownS1,
    kBackDownS2,
    kBackDownS3,
    kBackDownRecordCount,
};
extern const BackDownRecord g_BackDownRecords[kBackDownRecordCount];

// The parameter words of both back-down moves.
struct BackDownParams {
    Ptr32<SimEntity> partner;
    int32_t phase;
    int32_t stepState;            // 3 a first step, 1 a requested step
    int32_t kind;                 // rating class 1..4 of the first step
    int32_t stepChoice;
    float savedScale;
    float alignOffset[2];         // defender: placement to where he stood (x, z)
    float alignTime;
    float alignClock;
    float alignDone;
    int32_t padFrames;
    int32_t recordAngle;
    int32_t referenceHeading;
    int32_t stepSide;
    float anchor[3];
    Ptr32<const BackDownRecord> record;
    int32_t dribbleAlive;
};
static_assert(sizeof(BackDownParams) == 20 * 4);

extern const MoveDescriptor g_BackDownMoveDesc;
extern const MoveDescriptor g_BackDownDefenseMoveDesc;

constexpr float kPostHolderDistance = 365.76f;

// The step's record; a first step also gives its phase and rating class.
const BackDownRecord* Mvs_SelectBackDownRecord(SimEntity* post, SimEntity* defender, int continuing,
                                               int32_t* outPhase, int32_t* outKind);
// The rating class of a first step: 4 or 1 (post much better, near or far
// from the basket), 2 (even), 3 (defender much better); 4 without a defender.
int32_t Mvs_GetBackDownClass(const SimEntity* post, const SimEntity* defender);
// The defender's place and facing in the pair at time t of his part.
void Mvs_GetPairedPlacement(const BackDownRecord* record, const float* anchor, int32_t facing, float* outPosition,
                            int32_t* outFacing, float scale, float time);
// The defender's height offset (cm) for his scale over the post player's.
float Mvs_GetBackDownHeightOffset(float ratio);
int Mvs_ShouldStopBackingDown(SimEntity* post);
int Mvs_IsStickAlongFacing(const SimEntity* post, const SimEntity* defender);
void Mvs_LeaveBackDownDefense(SimEntity* defender);
void Mvs_RestoreBackDownBody(SimEntity* entity);
void Mvs_UnlockPostMove(SimEntity* entity);

void Mvs_BackDownStart(SimEntity* entity);
void Mvs_BackDownUpdate(SimEntity* entity);
void Mvs_BackDownEnd(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_BackDownDefenseStart(SimEntity* entity);
void Mvs_BackDownDefenseUpdate(SimEntity* entity);
void Mvs_BackDownDefenseEnd(SimEntity* entity, AnimRef ref, int first, int second);

// The fraction 0..1 of the back-down step's animation played (0 in any
// other move), and 1 while less than 0.15 s of it is left.
float Mvs_GetPostBackDownProgress(const SimEntity* entity);
int Mvs_IsPostBackDownEnding(const SimEntity* entity);
// The back-down's partner, else the drop step's or its answer's, else none.
SimEntity* Mvs_GetPostPartner(const SimEntity* entity);

// ---------------------------------------------------------------------------
// Drop step, its answer and the post-defence stance

struct DropStepParams {
    Ptr32<SimEntity> partner;
    int32_t stance;               // answer: the side last shuffled to (1 none)
    int32_t side;                 // 0 or 2; 1 for a hold
    int32_t reaction;             // answer: 0, 1 after a shuffle, 2 after the end rule
    uint32_t unused[6];
    int32_t answerFlag;
    int32_t hold;
    int32_t contactArmed;
    int32_t answerVariant;
    int32_t angle;                // bearing to the basket minus the desired heading at the start
    Ptr32<const uint32_t> stepAnims[2];
    float startHeading;
    int32_t extraSteps;
    float stepWindow[2];
    int32_t steppedOnce;
    int32_t backToBasket;
};
static_assert(sizeof(DropStepParams) == 23 * 4);

// The post-defence stance's only word.
struct PostDefenseParams {
    int32_t side;                 // 0 left, 1 centred, 2 right
};

extern const MoveDescriptor g_DropStepMoveDesc;
extern const MoveDescriptor g_DropStepDefenseMoveDesc;
extern const MoveDescriptor g_PostDefenseMoveDesc;

void Mvs_StartDropStep(SimEntity* post);
void Mvs_StartDropStepPair(SimEntity* post, SimEntity* defender, int32_t angle);
void Mvs_StartPostDefense(SimEntity* entity);

void Mvs_DropStepStart(SimEntity* entity);
void Mvs_DropStepUpdate(SimEntity* entity);
void Mvs_DropStepEnd(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_DropStepDefenseStart(SimEntity* entity);
void Mvs_DropStepDefenseUpdate(SimEntity* entity);
void Mvs_DropStepDefenseEnd(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_PostDefenseStart(SimEntity* entity);
void Mvs_PostDefenseUpdate(SimEntity* entity);
void Mvs_PostDefensePlayStance(SimEntity* entity);

// The drop-step curves of the Low Post rating.
float Mvs_GetDropStepRate(int32_t lowPost);
float Mvs_GetPostStepRate(int32_t lowPost);

// ---------------------------------------------------------------------------
// The post moves as the behaviours and the team AI see them

// The post player's side of the back-down pair, the first of its two moves.
int Mvs_IsPostMoveA(const SimEntity* entity);
// Whole seconds the back-down has run (either side; 0 outside it).
int32_t Mvs_GetPostMoveStep(const SimEntity* entity);
// The defender the post player's back-down or drop step works against, or
// null (also for the defender's own side of them).
SimEntity* Mvs_IsPostMoveBusy(const SimEntity* entity);
// The defender's post-up pivot: the post-defence stance he takes when the
// post player shoots out of the drop step; its kind is the stance's side
// (0 left, 1 centred, the side it starts on, 2 right).
int Mvs_IsPostUpPivot(const SimEntity* entity);
int Mvs_IsPostUpPivotKind(const SimEntity* entity, int kind);
int Mvs_IsPostUpPivotKind1(const SimEntity* entity);
// The defender's shuffle while he answers a drop step (Mvs_GetDropStepTarget):
// 1 and the offset, else 0 and a zero offset.
int Mvs_GetPostUpTarget(const SimEntity* entity, float* offset);
