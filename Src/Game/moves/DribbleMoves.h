// The dribble moves: the crossovers (standing, moving and automatic), the
// spin move with the beaten-by-spin move of its defender, and the two small
// services they share with the defence: the ball-hand bits of the move state
// and the dribble point (where a dribbler would be after a quick spin).
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Platform/ee/ee_memory.h"

struct SimEntity;

// ---------------------------------------------------------------------------
// Crossovers

// The user crossover (requested code 14, g_CrossoverMove) and the automatic
// one share the end function; both set stateFlags bit 33 while they run.
constexpr uint64_t kStateDribbleMove = 1ull << 33;
extern const MoveDescriptor g_AutoCrossoverMove;
// The protective dribble's crossover, the ball advance's: one of three
// running crossovers of the dribble hand, steered and ended like the
// automatic one. The start answers 1 whether or not it could start (the
// ball, a live dribble and an unlocked move are needed); the stop ends it
// when it is current.
extern const MoveDescriptor g_ProtectCrossoverMove;
int Mvs_StartProtectCrossover(SimEntity* entity);
void Mvs_StopProtectDribble(SimEntity* entity);
int Mvs_IsProtectCrossover(const SimEntity* entity);

// One exit of a standing crossover; the times, distances and displacement are
// measured from the animation at the move-system init.
struct XOverExit {
    int32_t animation;
    int32_t eventArgument;       // posted with "AnimationEvent" when chosen (0: none)
    float start;
    float event28;               // s
    float sideDistance;          // cm, lateral root travel up to event 28
    float timeScale;             // 541.79 / the mean root speed after event 28
    float displacement[3];       // cm, root travel from the start to event 28
};

struct XOverStandRecord {
    XOverExit a;
    XOverExit b;
    int32_t entry;               // the animation the crossover starts with
    uint32_t reserved[8];
    uint32_t mask;               // hand bit 1 or 2 and the skill bits 0x1f000
};

struct XOverRunRecord {
    int32_t animation;
    uint32_t mask;               // 0xf1f000, a hand bit (1, 2) and a side bit (4, 8)
    int32_t eventArgument;
    float event17;               // s, 0 without the marker
    float event24;
    float sideDistance;
    float timeScale;
    float displacement[3];       // root travel from event 17 to event 24
};

struct MoveAnimSpan {
    int32_t animation;
    uint32_t mask;               // 0xf00000, a hand bit and one speed class 0x40..0x400
    float meanRootSpeed;         // cm/s over the whole animation
};

constexpr int kXOverStandRows = 12;
constexpr int kXOverRunRows = 24;
constexpr int kMoveAnimSpanRows = 34;
extern XOverStandRecord g_XOverStandTable[kXOverStandRows];
extern XOverRunRecord g_XOverRunTable[kXOverRunRows];
extern MoveAnimSpan g_MoveAnimSpanTable[kMoveAnimSpanRows];

// The crossover's parameter words (the first twelve of the block).
struct XOverParams {
    int32_t steerEnabled;
    int32_t decided;
    int32_t autoStart;
    int32_t spare;
    float startSpeed;
    float exitRate;
    int32_t startStickHeading;
    int32_t startFacing;
    int32_t decisionPending;
    Ptr32<XOverStandRecord> record;
    Ptr32<XOverStandRecord> altRecord;
    int32_t repeatCount;
};
static_assert(sizeof(XOverParams) == 12 * 4);
XOverParams* Mvs_GetXOverParams(MoveState* move);
const XOverParams* Mvs_GetXOverParams(const MoveState* move);

// The Handle Ball curves.
extern const float g_XOverDecisionDelayCurve[5][2];
extern const float g_XOverExitRateCurve[8][2];
extern const float g_XOverSideDistanceACurve[5][2];
extern const float g_XOverSideDistanceBCurve[5][2];
extern const float g_XOverSideStepOffsetCurve[5][2];

void Mvs_XOverStartFunction(SimEntity* entity);
void Mvs_XOverUpdateFunction(SimEntity* entity);
void Mvs_AutoXOverUpdateFunction(SimEntity* entity);
void Mvs_XOverEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
// MVS_StartAutoCrossover (1 started, 0 refused): MoveQueries.h.

// The animation events of the crossover animations.
void Mvs_EnableMoveSteering(SimEntity* entity);                 // 23
void Mvs_XOverSetExitRate(SimEntity* entity);                   // 24
void Mvs_XOverDecideDirection(SimEntity* entity, float time);   // 26
void Mvs_XOverStartSideStep(SimEntity* entity);                 // 27
void Mvs_ResetRootMotionAdjust(SimEntity* entity);              // 28

// ---------------------------------------------------------------------------
// Spin

extern const MoveDescriptor g_SpinMove;
extern const MoveDescriptor g_BeatenBySpinMove;

struct SpinEntry {
    int32_t animation;
    float rate;
    float start;                 // event 17 of the animation, measured at the init
};
struct SpinClass {
    SpinEntry side1;
    SpinEntry side0;
    int32_t turnAngle;
};
// [0] the ball in the left hand, [1] otherwise; classes 0..2.
extern SpinClass g_SpinTable[2][3];

constexpr int32_t kSpinEliteRating = 85;
constexpr int32_t kSpinGoodRating = 65;

SimEntity* Mvs_FindSpinDefender(SimEntity* spinner);
void Mvs_GetSpinTargetPoint(const SimEntity* spinner, const SimEntity* defender, float* out);

void Mvs_SpinStartFunction(SimEntity* spinner);
void Mvs_SpinEndFunction(SimEntity* spinner, AnimRef ref, int first, int second);
void Mvs_BeatenBySpinStart(SimEntity* defender);
void Mvs_BeatenBySpinUpdate(SimEntity* defender);

// ---------------------------------------------------------------------------
// Ball hand and dribble point

void Mvs_SetBallHandLeft(SimEntity* entity);
void Mvs_SetBallHandRight(SimEntity* entity);
// Both hands, except during a free throw.
void Mvs_SetBallHandBoth(SimEntity* entity);

// The reference spin's displacement (cm) and its untouched length.
extern float g_DribbleOffset[3];
extern float g_SpinReach;
extern float g_DribbleReferenceStart;

void Mvs_GetDribblePoint(const SimEntity* entity, float* out);
void Mvs_GetSpinExitPointLong(const SimEntity* entity, float* out);
void Mvs_GetSpinExitPointShort(const SimEntity* entity, float* out);
