// The turn in place and the stand move: the moves the standing locomotion
// records of kind 3 switch to. A standing entity asked to face another way
// turns with a turn animation (the part of the turn the animation does not do
// itself spread over its time), or at once when there is no time for one.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/Moves.h"

struct SimEntity;
struct LocomotionAnimRecord;

struct TurnInPlaceEntry {
    int32_t animation;   // animation number
    int32_t turn;        // 16-bit angle; measured from the animation at start-up
    float time;          // s
};
constexpr int kTurnInPlaceEntries = 8;
extern TurnInPlaceEntry g_TurnInPlaceAnims[kTurnInPlaceEntries];

// Smaller turns than this (2 degrees) are no turn at all.
constexpr int32_t kTurnInPlaceThreshold = 364;
// A turn shorter than this happens at once.
constexpr float kTurnInPlaceInstant = 0.17f;

// The turn's parameters, then the record the stand move was started for.
struct TurnInPlaceParams {
    int32_t turning;
    int32_t keepInBounds;
    int32_t turnSpeed;        // angle units per second
    int32_t endFacing;        // 16-bit angle
    float pinned[3];          // cm; all zero when not pinned
    Ptr32<const LocomotionAnimRecord> standRecord;
};
static_assert(sizeof(TurnInPlaceParams) == 32);

inline TurnInPlaceParams* Mvs_GetTurnInPlaceParams(MoveState* m)
{
    return reinterpret_cast<TurnInPlaceParams*>(m->params.words);
}

// The entry whose turn is nearest to the angle (the first of equals).
const TurnInPlaceEntry* Mvs_PickTurnInPlaceEntry(int32_t turn);
// 1 while the entity turns in place (the free-throw behaviour waits for it).
int Mvs_IsTurningInPlace(const SimEntity* entity);

void Mvs_TurnInPlaceStartFunction(SimEntity* entity);
void Mvs_TurnInPlaceUpdateFunction(SimEntity* entity);
void Mvs_TurnInPlaceEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_StandStartFunction(SimEntity* entity);
void Mvs_StandUpdateFunction(SimEntity* entity);
