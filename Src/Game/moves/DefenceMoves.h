// The defence's moves and the ball holder's answer to them: the defensive
// and guard stances with their guarding queries, the defender's reach at the
// dribbler, the push, and the holder's ball-protect stance with its ball
// switch and swing-through.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Platform/ee/ee_memory.h"

struct SimEntity;

// ---------------------------------------------------------------------------
// Defensive stances (g_DefensiveStanceMove, g_GuardStanceMove: MoveModules.h)

constexpr uint64_t kStateGuardFidget = 1ull << 5;
constexpr uint64_t kStateChargeClassFlag = 1ull << 17;

constexpr int kStanceIdleAnims = 6;
extern const int32_t g_StanceIdleAnims[kStanceIdleAnims];
struct GuardFidget {
    int32_t animation;
    int32_t alternativeA;
    int32_t alternativeB;
    float rateA;
    float rateB;
};
extern const GuardFidget g_GuardFidgets[2];

float Mvs_GetGuardPressure(const SimEntity* defender, const SimEntity* attacker);
// The shooter-contest test of both stances.
int Mvs_IsContestingShooter(const SimEntity* defender, const SimEntity* target);

void Mvs_DefensiveStanceStartFunction(SimEntity* entity);
void Mvs_DefensiveStanceUpdateFunction(SimEntity* entity);
void Mvs_GuardStanceStartFunction(SimEntity* entity);
void Mvs_GuardStanceUpdateFunction(SimEntity* entity);
void Mvs_GuardStanceEndFunction(SimEntity* entity, AnimRef ref, int first, int second);

// ---------------------------------------------------------------------------
// Defender reach (g_DefenderReachMove, code 41)

constexpr uint64_t kStateReaching = 1ull << 30;

struct ReachAnimRecord {
    int32_t animation;
    float tContact;              // s, marker 21
    float maxSlide;              // cm (0: the body does not slide)
    int32_t moving;
    int32_t leftHand;
    int32_t rightHand;
    int32_t guardVariant;
    float contactOffset[3];      // cm
    float tActiveStart;          // marker 31
    float tActiveEnd;            // marker 32
    int32_t contactBearing;
};
constexpr int kReachAnims = 16;
extern ReachAnimRecord g_ReachAnims[kReachAnims];
extern float g_ReachContactTime;
extern float g_ReachHandOffset[3];

struct ReachParams {
    int32_t row;                 // 16 or more, or -1: none
    int32_t leftHand;
    int32_t rightHand;
    float slideElapsed;
    float slideTime;
    float slideProgress;
    float slideVector[3];
};
static_assert(sizeof(ReachParams) == 9 * 4);
ReachParams* Mvs_GetReachParams(MoveState* move);
const ReachParams* Mvs_GetReachParams(const MoveState* move);

// Marker 20 of a reach animation: the root motion and the rate back to plain.
void Mvs_OnReachAnimEnd(SimEntity* entity);

// ---------------------------------------------------------------------------
// Push (g_PushMove, code 47)

struct PushParams {
    int32_t pushActive;
    int32_t pushLeft;
    int32_t pushRight;
};
PushParams* Mvs_GetPushParams(MoveState* move);
const PushParams* Mvs_GetPushParams(const MoveState* move);
// The animation for a pusher and holder (null holder: the first row), with
// the pushing hands.
int32_t Mvs_ChoosePushAnim(const SimEntity* pusher, const SimEntity* holder, int* left, int* right);

// ---------------------------------------------------------------------------
// Ball-protect stance (g_BallProtectMove: MoveModules.h)

constexpr uint64_t kStateBallProtect = 1ull << 35;

extern const MoveDescriptor g_BallSwitchMove;
extern const MoveDescriptor g_BallSwingThroughMove;

struct BallProtectParams {
    Ptr32<const struct LocomotionAnimRecord> protectRecord;
    int32_t targetHeading;
    int32_t turning;
};
BallProtectParams* Mvs_GetBallProtectParams(MoveState* move);

int32_t Mvs_GetTurnToEntity(const SimEntity* entity, const SimEntity* other);

void Mvs_BallProtectStartFunction(SimEntity* entity);
void Mvs_BallProtectUpdateFunction(SimEntity* entity);
void Mvs_BallProtectEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_BallSwitchStartFunction(SimEntity* entity);
void Mvs_SwingThroughStartFunction(SimEntity* entity);
void Mvs_BallProtectStepUpdateFunction(SimEntity* entity);
void Mvs_ReturnToBallProtectEndFunction(SimEntity* entity, AnimRef ref, int first, int second);

// The turn rate the current locomotion record's update callback gives for
// the animation (0 without one).
float Mvs_GetLocomotionTurnRate(SimEntity* entity, AnimRef animation);
