// The spot-up shooter: a player runs to a floor spot (inside the arc, or
// beyond it), settles facing the play, waits a moment for the ball and then
// shoots, attacks the rim, kicks the ball out or gives his role back to the
// set play. Two movers turn into the spot-up proper in the same stack slot
// once he has reached the spot.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvStack.h"

struct SimEntity;

extern const BehaviorDescriptor g_BhvMoveToSpotDesc;
extern const BehaviorDescriptor g_BhvMoveToSpotBeyondArcDesc;
extern const BehaviorDescriptor g_BhvSpotUp;

// Data words shared by the three entries.
enum : int {
    kSpotFlags = 0,
    kSpotReached = 1,       // i32: within the radius once (movers)
    kSpotPoint = 2,         // 2, 3, 4: the spot
    kSpotRadius = 5,
    kSpotRunSpeed = 6,
    kSpotThreshold = 7,     // the shot chance at which he shoots rather than passes
    kSpotWaitEnd = 8,       // simulation seconds
    kSpotWaitLength = 9,    // 0.5 to 1.0 s
    kSpotDeadline = 10,     // simulation seconds: the role goes back to the play
    kSpotNearest = 11,      // movers: nearest distance to the spot so far
    kSpotSavedShootNow = 12,// his shoot-now threshold at the start
};
constexpr uint32_t kSpotFlagAttack = 0x1;          // may face the basket, drive or pull up off the catch
constexpr uint32_t kSpotFlagWait = 0x2;            // one more frame before backing out
constexpr uint32_t kSpotFlagCatchShoot = 0x4;      // shoots at once: no kick-out, no waiting
constexpr uint32_t kSpotFlagOwnsSlot = 0x8;        // owns his set-play slot
constexpr uint32_t kSpotFlagBeyondArc = 0x40;      // the spot lies beyond the three-point line

// Spots are {x, y, z, radius}. Spot A or B is drawn (callers pass the same
// spot twice when there is no choice).
void Bhv_StartSpotUp(SimEntity* entity, float shotThreshold, const float* spotA, const float* spotB,
                     int32_t catchAndShoot, int32_t ownsSlot);
// The same for one spot beyond the arc, without the slot.
void Bhv_StartSpotUpAt(SimEntity* entity, float shotThreshold, const float* spot, int32_t catchAndShoot);
uint32_t Bhv_MoveToSpotUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_MoveToSpotBeyondArcUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_SpotUpUpdate(SimEntity* entity, BhvWord* data);
void Bhv_SpotUpEnd(SimEntity* entity, BhvWord* data);
// 1 when he counts as arrived at the spot; keeps the nearest distance and the
// reached flag up to date.
int Bhv_HasReachedSpot(float radius, SimEntity* entity, const float* spot, int32_t moveResult, float* nearest,
                       int32_t* reached);
// now + 35 s while the set play's current step names him, else now + 4 s.
float Bhv_GetSpotDeadline(SimEntity* entity);
