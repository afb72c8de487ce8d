// The ball as a rigid body: a hollow sphere stepped in fixed 1/120-s steps
// under gravity and pushed by contact impulses. Each ball's physics is kept
// twice: in game units (cm, cm/s, 16-bit angles per second) for the rest of
// the program, and in SI units for the integrator. Whoever places the ball or
// sets its velocity writes the game half and calls both syncs.
//
// The same step code runs in predict mode on a copy of a ball (a copied
// SimBall whose physics points to a copied BallPhysics): it then posts no
// event, touches no global record and stores state changes directly.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/physics/PhysicsServices.h"
#include "Game/physics/PhysicsTypes.h"

struct PlayerRecord;
struct SimBall;
struct SimEntity;

constexpr float kBallRadius = 12.065f;            // cm
constexpr float kBallRadiusM = 0.12065f;          // m
constexpr float kBallGravity = 975.36f;           // cm/s2 (32 ft/s2)
constexpr float kBallGravityM = 9.7536f;          // m/s2
constexpr float kBallMass = 0.6237f;              // kg
constexpr float kBallInverseMass = 1.6033349f;
constexpr float kBallInertia = 0.00605256f;       // 2/3 m r2
constexpr float kBallInverseInertia = 165.219345f;
constexpr float kBallStepTime = 0.00833333377f;   // one ball step, 1/120 s
constexpr float kBallRestSpeed = 33.02f;          // cm/s: a slower bounce ends in a roll
constexpr float kBallAngleToRadians = 9.58738e-05f;   // 2 pi / 65536
constexpr float kBallRadiansToAngle = 10430.3779f;
constexpr int kBallPhysicsCount = 3;
constexpr int kBallStuckEmptySteps = 64;
constexpr int32_t kBallStuckRimContacts = 65;
constexpr int32_t kBallStuckBoardContacts = 17;
// The arena walls a free ball cannot pass.
constexpr float kBallWallX = 859.536f;
constexpr float kBallWallZ = 1607.82f;

// SimBall flag bits the ball physics reads and writes.
constexpr uint32_t kBallFlagRising = 1u << 0;        // cleared at the top of a flight
constexpr uint32_t kBallFlagRimTouched = 1u << 1;
constexpr uint32_t kBallFlagTipped = 1u << 3;        // cleared on rim contact
constexpr uint32_t kBallFlagBoardTouched = 1u << 5;
constexpr uint32_t kBallFlagRimThisStep = 1u << 6;   // cleared at every frame step

// The game events and arena reactions the ball step posts, in one table so
// that they can be watched as a whole; g_PhyGameBallEvents holds the game's
// own handlers and is what g_PhyBallEvents starts as.
struct PhyBallEvents {
    void (*atApex)(SimBall* ball);
    void (*hitFloor)(SimBall* ball);
    void (*atRest)();
    void (*hitBackboard)(const float* point, float speed);
    void (*outOfBounds)(SimBall* ball, int kind, int32_t side);   // kind 0 floor or walls, 1 board
    void (*hitRim)(SimBall* ball, const float* point, float speed);
    void (*basketMade)(SimBall* ball, int32_t side);
    void (*leftNet)();
    int (*basketReact)(int event, int side, PlayerRecord* player, const float* velocity);
};
extern const PhyBallEvents g_PhyGameBallEvents;
extern PhyBallEvents g_PhyBallEvents;

// One state's step: computes the ball one step on into next (a copy of the
// ball's physics), may shorten the step to a contact and may change the state.
using PhyBallStateStep = void (*)(SimBall* ball, BallPhysics* next, float* length, int predict);
extern const PhyBallStateStep g_PhyBallStateSteps[10];

// From Phy_Init: the prediction cache reset, every ball of the ball list given
// the next physics record at rest on the floor at the centre of the court.
void Phy_InitBalls();
// Pass 0 (end of "PHY") steps every ball but a held game ball; pass 1 (from
// the collision section) steps only the held game ball.
void Phy_UpdateBall(int pass);
void Phy_StepBall(SimBall* ball, int steps, int predict);
// Whole ball steps that fit in the seconds (a step counts while it is not
// longer than the time left) and the time they take.
float Phy_CountBallSteps(int* count, float seconds);
float Phy_GetBallStepTime();
void Phy_RunBallStateStep(SimBall* ball, BallPhysics* next, float* length, int predict);
// 1 once the ball has met the rim 65 times and the board 17 times.
int Phy_IsBallStuck(const SimBall* ball);
// Zeroes the velocity and body velocity (not the momentum).
void Phy_StopBall(SimBall* ball);
// out may be in. A dt of 0 or less only derives the velocities.
void Phy_IntegrateBall(BallPhysics* out, const BallPhysics* in, int skipRotation, int gravity, float dt);
void Phy_IntegrateBallWithGravity(BallPhysics* out, const BallPhysics* in, int skipRotation, float dt);
// Game half -> SI half.
void Phy_SyncBallPlacement(BallPhysics* physics);
void Phy_SyncBallMotion(BallPhysics* physics);
// SI half -> game half (position, velocity, orientation, truncated spin).
void Phy_WriteBallGameHalf(BallPhysics* physics);
void Phy_SetBallMass(BallPhysics* physics);
// A state change of a stepped ball: stored directly in predict mode, else
// through the simulation core.
void Phy_SetBallStepState(SimBall* ball, int32_t state, int predict);

void Phy_UpdateStoppedBall(SimBall* ball, BallPhysics* next, float* length, int predict);
void Phy_UpdateHeldBall(SimBall* ball, BallPhysics* next, float* length, int predict);
