// The short behaviours with which a ball handler standing in front of his
// defender works him before he attacks: a face-up toward the basket, a single
// or double crossover, a simple crossover toward a gap beside the defender, a
// spin, and a pull-up jump shot with an optional follow-up. Each asks the move
// system for the dribble move (requested code 14) at its moment and pops, or
// hands over to a drive when the defender is beaten.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvStack.h"

struct SimEntity;
struct SimPlayer;

extern const BehaviorDescriptor g_BhvStandingFaceUpDesc;
extern const BehaviorDescriptor g_BhvStandingCrossoverDesc;
extern const BehaviorDescriptor g_BhvStandingSimpleCrossoverDesc;
extern const BehaviorDescriptor g_BhvStandingSpinDesc;
extern const BehaviorDescriptor g_BhvPullUpFollowUpDesc;

// A defender in front within these starts the simple crossover and the spin.
constexpr float kStandingCrossoverReach = 243.84f;
constexpr float kStandingSpinReach = 304.8f;

void Bhv_StartStandingFaceUp(SimPlayer* player);
void Bhv_StartStandingCrossover(SimPlayer* player, int32_t side);
void Bhv_StartStandingDoubleCrossover(SimPlayer* player);
int Bhv_StartStandingSimpleCrossover(SimPlayer* player);
int Bhv_StartStandingSpin(SimPlayer* player);
void Bhv_StartPullUpJumper(SimPlayer* player, int followUp);
// The crossover's start defender (word 10) has moved off his start position
// (words 7-9), or will within a quarter second.
int Bhv_HasDefenderShifted(const SimPlayer* player, const BhvWord* data);

uint32_t Bhv_StandingFaceUpUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_StandingCrossoverUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_StandingSimpleCrossoverMoveUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_StandingSpinMoveUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_PullUpFollowUpUpdate(SimEntity* entity, BhvWord* data);

// The isolation's two readings these use: the ball he holds and the
// defender a quarter second ahead lie on the same side of the line through
// him across his facing; the strength of the defender contact his move
// record holds (0 once it has lapsed).
int Iso_IsDefenderOnBallSide(const SimPlayer* player, const SimPlayer* defender);
float Iso_GetContactStrength(const SimEntity* entity);
