// The held ball (ball state 1): placed every ball step where the holder's
// animation puts it, on its ball track or in his hands.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"

struct BallPhysics;
struct SimBall;
struct SimEntity;

// While an animation with a ball track blends in, the ball can stay at a
// fixed place around the holder that turns with him.
struct HeldBallCarryLock {
    int32_t active;
    AnimRef anim;                // the animation it belongs to
    float point[3];              // cm, the ball when the lock began
    int32_t angle;               // of the ball around the holder
    float distance;              // cm, horizontal
    int32_t facing;              // the holder's facing at the last step
};
extern HeldBallCarryLock g_HeldBallCarryLock;

// The ball relative to the holder's body as if he stood at the origin facing
// heading 0 (cm), and its orientation (quaternion w, x, y, z) in the
// animation's frame.
void Phy_GetHeldBallPlacement(const SimEntity* holder, float* outPosition, float* outOrientation, float animTime);
