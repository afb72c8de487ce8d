// Ball and body physics: every entity's physics body (its floor position,
// velocity, facing and limit block) and one ball record per ball (Ball.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/physics/Ball.h"
#include "Game/anim/AnimTypes.h"

struct SimEntity;

struct PhysLimits {
    float weights[3];
    float offsets[3];
    float upper;
    float lower;
};

struct PhysBody {
    float position[3];        // cm; the entity's floor position
    float rotation[4];        // with the position, the 28-byte current transform
    float prevPosition[3];    // the transform of the previous frame
    float prevRotation[4];
    float velocity[3];        // cm/s
    int32_t facing;           // 16-bit angle
    AnimMotionModifier motion;  // how the move bends the root motion
    float stridePhase[2];     // the stride signal and its change since the previous frame
    PhysLimits limits;
    SimEntity* entity;
};
static_assert(offsetof(PhysBody, prevPosition) - offsetof(PhysBody, position) == 28);

void Phy_Init();
// Every on-court player's current transform into its previous-transform slot.
void Phy_StorePreviousTransforms();
// The "PHY" section: the entity bodies' steps, then the ball's frame step.
void Phy_Update();
void Phy_Shutdown();
// The free limit block Phy_Init gives a body: weights 1, offsets 0, no limits.
void Phy_ResetLimits(PhysBody* body);
