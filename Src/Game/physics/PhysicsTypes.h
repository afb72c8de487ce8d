// The records of ball physics and collision that the rest of the game shares:
// the physics body, the ball's physics record and the collision body.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Platform/ee/ee_memory.h"

struct AnimMotionModifier;
struct JointSphereBounds;
struct JointSphereSet;
struct SimBall;
struct SimEntity;

struct BallPhysics {
    float position[3];             // cm, the centre
    float velocity[3];             // cm/s
    float orientation[4];          // unit quaternion w, x, y, z
    float angularVelocity[3];      // 65536ths of a turn per second, whole numbers
    float mass;                    // kg
    float inverseMass;
    float inertia;                 // kg m2
    float inverseInertia;
    float bodyOrientation[4];      // the integrator's quaternion
    float momentum[3];             // kg m/s
    float angularMomentum[3];      // kg m2/s
    float bodyPosition[3];         // m
    float bodyVelocity[3];         // m/s: momentum x inverse mass
    float bodyAngularVelocity[3];  // rad/s: angular momentum x inverse inertia
    uint32_t active;               // the simulation core's word: 1 for the game ball
};
static_assert(offsetof(BallPhysics, mass) == 52);
static_assert(offsetof(BallPhysics, bodyOrientation) == 68);
static_assert(offsetof(BallPhysics, active) == 144);

// A template (sphere count and spheres) and the posed spheres of an entity.
using ColBodyDesc = JointSphereSet;

using ColShapeSet = JointSphereSet;

constexpr int kColJointCount = 29;

constexpr int kColCallbacksPerList = 4;

// A claim on a touch of the ball: (entity, ball, the joints that touch it, scratch).
using ColContactFunction = void(SimEntity* entity, SimBall* ball, uint32_t jointMask, float* scratch);

// One list of contact callbacks: masks, then functions, with the count
// between; entries are pushed at the end and taken from the end.
struct ColCallbackList {
    uint32_t masks[kColCallbacksPerList];
    int32_t count;
    Ptr32<ColContactFunction> functions[kColCallbacksPerList];
};
static_assert(sizeof(ColCallbackList) == 36);

struct ColBody {
    Ptr32<const ColBodyDesc> descriptor;   // null for coaches and cheerleaders: no spheres
    int32_t ballContactEnabled;            // while 0 a loose ball does not touch the body
    Ptr32<ColShapeSet> shapeSet;
    JointSphereBounds bounds;              // min x, min z, max x, max z over the posed spheres
    uint32_t jointContacts[kColJointCount];   // per joint: bit k, it touched joint k of the body met
    uint32_t flags;                        // kColFlag...
    uint32_t previousFlags;                // the flags as the current collision frame began
    uint32_t reserved0;
    float contactTime;                     // simulation seconds
    float boundaryClock;                   // simulation seconds, kept by the referees' boundary warning
    ColCallbackList looseBall;             // list 0: a loose ball touches the body
    ColCallbackList heldBall;              // list 1: the body touches the held ball
    uint32_t reserved1[3];
    int32_t reachCount;                    // reaches for the ball since the player last received it
    float reachClock;                      // seconds of the current reach charged to the foul window
    float contest[5];                      // contest factor 0..1 per opposing slot 1..5
    // Ours: the entity, and its desired motion of this frame (velocity plus
    // the AI's motion offset) with its horizontal length.
    SimEntity* entity;
    float motionPoint[3];
    float motionLength;
};
static_assert(offsetof(ColBody, bounds) == 12);
static_assert(offsetof(ColBody, flags) == 144);
static_assert(offsetof(ColBody, looseBall) == 164);
static_assert(offsetof(ColBody, reachCount) == 248);
static_assert(offsetof(ColBody, contest) == 256);

// Position (cm; x across the court, y up, z along it), velocity (cm/s) and
// heading (16-bit angle in a 32-bit word).
struct BodyTransform {
    float position[3];
    float velocity[3];
    int32_t facing;
};
static_assert(sizeof(BodyTransform) == 28);

constexpr int kPhyVelocityHistory = 8;

struct PhysBody {
    BodyTransform previous;       // the transform as it stood when the frame began
    // The transform, laid out as a BodyTransform.
    float position[3];
    float velocity[3];
    int32_t facing;
    int32_t velocityHistoryIndex; // the next slot to write, 0..7
    int32_t velocityHistoryCount; // slots filled, 0..8
    float velocityHistory[kPhyVelocityHistory][3];   // the velocity of the last player steps, a ring
    AnimMotionModifier motion;    // how the animation step bends the root motion for this body
    float stridePhase[2];         // the stride (cm) at the last player step and its change
    int32_t recordedAnim;         // the animation the body follows, or 0
    int32_t committedAnim;        // the recorded animation while the animation's hold bit is clear
    SimEntity* entity;
};
static_assert(offsetof(PhysBody, position) == sizeof(BodyTransform));
static_assert(offsetof(PhysBody, facing) - offsetof(PhysBody, position) == offsetof(BodyTransform, facing));
static_assert(offsetof(PhysBody, velocityHistoryIndex) == 2 * sizeof(BodyTransform));
static_assert(offsetof(PhysBody, motion) == 64 + 4 * 3 * kPhyVelocityHistory);
static_assert(offsetof(PhysBody, entity) - offsetof(PhysBody, motion) == sizeof(AnimMotionModifier) + 16);
