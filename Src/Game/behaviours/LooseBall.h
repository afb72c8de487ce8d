// The loose-ball chase with its catch prediction, reach jump and lunge
// decisions, the plain go-to-spot behaviour, and the two steered walking
// steps many behaviours move a player with.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvStack.h"

struct SimEntity;
struct SimPlayer;

// Mode bits of the chase start.
constexpr uint32_t kChaseCoordinate = 0x1;        // with the computer-controlled team-mates
constexpr uint32_t kChaseTakeOver = 0x2;          // from a chasing team-mate in any case
constexpr uint32_t kChaseTakeOverIfNearer = 0x4;  // only when nearer to the ball

extern const BehaviorDescriptor g_BhvChaseLooseBallDesc;
extern const BehaviorDescriptor g_BhvGoToSpotDesc;

// 1 when the chase was pushed.
int Bhv_StartChaseLooseBall(SimEntity* entity, uint32_t mode);
// Pops the stack to below the chase when it is on it.
void Bhv_StopChaseLooseBall(SimEntity* entity);
int Bhv_IsChasingLooseBall(const SimEntity* entity);
uint32_t Bhv_ChaseLooseBallUpdate(SimEntity* entity, BhvWord* data);
void Bhv_ChaseLooseBallEnd(SimEntity* entity, BhvWord* data);

// Where and when the player can first reach the ball.
void Bhv_PredictLooseBallCatch(SimPlayer* player, float* point, float* seconds);
// 1 when the ball-reach jump started.
int Bhv_TryReachForBall(SimPlayer* player, float seconds, const float* point);
// 1 when a lunge started.
int Bhv_DecideLungeForBall(SimPlayer* player, const float* point);

// Pushes the go-to-spot behaviour with the point (words 1-3).
void Bhv_StartGoToSpot(SimEntity* entity, const float* point);
uint32_t Bhv_GoToSpotUpdate(SimEntity* entity, BhvWord* data);

// A steered step toward the point that slows on arrival.
void Bhv_SteerArriveAtPoint(SimEntity* entity, const float* point, float maxSpeed);
void Bhv_SteerArriveFullSpeed(SimEntity* entity, const float* point);
// A steered step without slowing; the desired speed it wrote.
float Bhv_SteerToPoint(SimEntity* entity, const float* point, float maxSpeed);
