// The per-state steps of a ball nobody holds: flight under gravity with its
// floor, backboard and rim contacts, the made-basket and missed-shot rules,
// the fall through the net and the roll on the floor; and the contact
// response (impulse, friction, spin) every surface shares. SI units inside.
#pragma once

#include <cstdint>

#include "Game/physics/PhysicsServices.h"

struct BallPhysics;
struct SimBall;

struct BallMaterial {
    float restitution;
    float friction;
    float twistFriction;
    float approach;          // 1 / restitution
    float minimumRebound;    // m/s a contact leaves at least
};
extern const BallMaterial g_BallFloorMaterial;
extern const BallMaterial g_BallBoardMaterial;
extern const BallMaterial g_BallRimMaterial;   // the rim and its bracket

// The ball's centre is one radius above the floor when it touches it.
constexpr float kBallFloorPlane = 0.12065f;    // m
constexpr float kBallNetDeadHeight = 274.32f;  // cm: below it a made ball is dead
constexpr float kBallReboundLooseHeight = 91.44f;
constexpr float kBallShotMissHeight = 261.62f;
constexpr float kBallShotMissRadius = 36.195f;

// States 5-8, and the base of 3 and 4.
void Phy_UpdateBallFlight(SimBall* ball, BallPhysics* next, float* length, int predict);
void Phy_UpdateShotBall(SimBall* ball, BallPhysics* next, float* length, int predict);
void Phy_UpdateReboundBall(SimBall* ball, BallPhysics* next, float* length, int predict);
void Phy_UpdateBallInNet(SimBall* ball, BallPhysics* next, float* length, int predict);
void Phy_UpdateRollingBall(SimBall* ball, BallPhysics* next, float* length, int predict);
void Phy_RollBallOnFloor(SimBall* ball, BallPhysics* next, float length, int predict);

// 1 when the centre crossed the floor plane during the step: the step is cut
// to the contact and the bounce applied. The centre always ends on or above
// the plane.
int Phy_HitFloor(float* length, BallPhysics* next, const BallPhysics* current, int predict);
// next = current advanced to the contact (the step c, the fraction f of the
// full step), then the impulse along the normal, rolling damping and friction.
void Phy_ApplyContact(BallPhysics* next, const BallPhysics* current, const float* normal,
                      const BallMaterial* material, float contactStep, float fraction, float minimumRebound);
void Phy_ApplyContactFriction(BallPhysics* block, const float* normal, const BallMaterial* material,
                              float normalImpulse);
// The tangential impulse that stops the contact point sliding (closed form for
// the sphere, the general form through the 3x3 inverse).
void Phy_GetStickImpulse(float* out, const float* normal, const float* offset, const float* velocity,
                         const float* angularVelocity, float inverseMass, float inverseInertia, int sphere);
// Row-major 3x3; 0 (out untouched) when the matrix is singular.
int Phy_InvertMatrix3(float* out, const float* in);
void Phy_StepNet(SimBall* ball, BallPhysics* next, float length);
void Phy_LimitNetMotion(BallPhysics* block, float dx, float depth, float dz);

