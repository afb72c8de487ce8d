// Rebound positioning: when a shot goes up, a player who is to go for the
// rebound walks to a spot in front of the attacked basket on a side chosen
// for him (paired with the team-mate who went before him), then waits for the
// ball to come down below it: he boxes out, asks for the rebound move when
// the ball is within reach, chases a ball that drops low and protects a
// secured rebound.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvStack.h"

struct SimBall;
struct SimEntity;

extern const BehaviorDescriptor g_BhvReboundPositionDesc;
extern const BehaviorDescriptor g_BhvReboundDesc;

// Data words.
enum : int {
    kReboundSideAngle = 0,      // position: i32, 16-bit angle of his side of the basket
    kReboundProtectStart = 1,   // rebound: f32, 0 until the protection starts
    kReboundProtectLast = 2,    // rebound: f32, the last protection request
    kReboundBall = 3,           // both: the ball
};

// Pushes the rebound behaviour and the position above it, unless he already
// runs the rebound behaviour.
void Bhv_StartRebound(SimEntity* player, SimBall* ball);
// A computer-controlled player running the rebound behaviour.
int Bhv_IsAiRebounding(const SimEntity* player);
// 1 when he should ask for the rebound move now.
int Bhv_CanGoForRebound(SimEntity* player, BhvWord* data);
// The distance from the ball to the nearer of his two hands.
float Bhv_GetHandDistToBall(const SimEntity* player);
uint32_t Bhv_ReboundPositionUpdate(SimEntity* player, BhvWord* data);
uint32_t Bhv_ReboundUpdate(SimEntity* player, BhvWord* data);
void Bhv_ReboundEnd(SimEntity* player, BhvWord* data);
// 0 while he protects the secured ball, 1 when done.
uint32_t Bhv_ProtectReboundUpdate(SimEntity* player, BhvWord* data);
