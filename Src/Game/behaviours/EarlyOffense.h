// The early-offence behaviours the team tactics give the five players of the
// team in possession: a state machine that walks each through the floor
// positions of an early offence (fetching the ball in the backcourt, running
// a lane to the top or a wing, swinging along an arc to a wing, trailing the
// ball) and subscribes him to the shooting and option signals; the second
// variant adds the outlet spots of a backcourt inbound.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvStack.h"

struct SimEntity;

extern const BehaviorDescriptor g_BhvEarlyOffenseDesc;
extern const BehaviorDescriptor g_BhvEarlyOffenseOutletDesc;

// The AiRecord offence-flags bit every run of either behaviour sets and its
// end clears.
constexpr uint32_t kAiOffenceEarlyOffense = 0x2;

// Data words of the entry.
enum : int {
    kEarlyOffenseState = 0,
    kEarlyOffensePartner = 1,     // the player whose distance to the basket paces states 9 and 10
    kEarlyOffensePause = 2,       // Bhv_RunToPoint's pause-until time
    kEarlyOffenseArrived = 3,     // Bhv_RunToPoint's arrival latch
    kEarlyOffenseAttack = 4,      // non-zero: keep attacking in states 5 and 7
};

// Both do nothing when the behaviour already runs; a player receiving a pass
// gets it below his reception.
void Bhv_StartEarlyOffense(SimEntity* entity, int32_t state, SimEntity* partner, int32_t attack);
void Bhv_StartEarlyOffenseOutlet(SimEntity* entity, int32_t state, SimEntity* partner, int32_t attack);
uint32_t Bhv_EarlyOffenseUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_EarlyOffenseOutletUpdate(SimEntity* entity, BhvWord* data);
void Bhv_EarlyOffenseEnd(SimEntity* entity, BhvWord* data);
void Bhv_EarlyOffenseOutletEnd(SimEntity* entity, BhvWord* data);
// The state word, 0 without the behaviour.
int32_t Bhv_GetEarlyOffenseOutletState(const SimEntity* entity);
// Pop the behaviour with everything above it, when it is on the stack.
void Bhv_PopEarlyOffense(SimEntity* entity);
void Bhv_PopEarlyOffenseOutlet(SimEntity* entity);
