// Collision between players, the ball and the court. Every on-court player,
// referee, coach and cheerleader owns a collision body: the spheres posed on
// its skeleton joints, their horizontal bounds, which joints touched whom this
// frame, per-frame contact flags and two short lists of callbacks through
// which moves claim a touch of the ball. Players are also judged on two
// simpler horizontal shapes the AI keeps (a body cylinder and a reach shape)
// and get a collision kind each frame, which picks the handler of a touching
// pair. The collision section ("COL") finds the touching pairs, hands them to
// the pair handlers, pushes players apart by shares, carries joints and the
// held ball along, and bounces a loose ball off the bodies no move claimed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/physics/BallLaunch.h"
#include "Game/physics/ColSeparation.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/SimEntities.h"
#include "Platform/ee/ee_memory.h"

struct SimBall;
struct SimEntity;

// One sphere on a joint: centre in the joint's frame in a template, on the
// court once posed; radius in cm (times the entity scale once posed).
using ColSphere = JointSphere;

constexpr int kColPlayerSpheres = 23;
constexpr int kColBodyCount = 37;          // sized for every entity of the largest game
constexpr int kColKindCount = 14;
constexpr int kColHandPointCount = 14;
constexpr int kColMaxConstraints = 10;     // constraint normals a player gathers in one frame

// The players' and referees' template.
extern const ColBodyDesc g_PlayerColDesc;

using ColContactFn = ColContactFunction*;

// Flags word bits. Bits 0-4 and 7 are cleared at the start of every
// collision frame (after the word is copied into the previous flags).
constexpr uint32_t kColFlagPlanted = 1u << 0;        // the planted player of a cut-off
constexpr uint32_t kColFlagCutOff = 1u << 1;         // the player a planted player cut off
constexpr uint32_t kColFlagPostContact = 1u << 2;    // both players of a post contact
constexpr uint32_t kColFlagScreened = 1u << 3;       // ran into a screen
constexpr uint32_t kColFlagBoundary = 1u << 4;       // the referees keep him inside the court
constexpr uint32_t kColFlagContested = 1u << 5;      // a defender who contested a shot
constexpr uint32_t kColFlagReacting = 1u << 7;       // in a reaction, recovery or crossover
constexpr uint32_t kColFlagFouledShooter = 1u << 8;
constexpr uint32_t kColFlagsKeptEachFrame = 0xFFFFFF60u;

// Joint masks: bit n stands for skeleton joint n.
constexpr uint32_t kColMaskHands = 0x0C180000u;        // joints 19, 20, 26, 27
constexpr uint32_t kColMaskForearms = 0x060C0000u;     // joints 18, 19, 25, 26
constexpr uint32_t kColMaskLooseBall = 0xFBF7FFF1u;    // all but joints 1, 2, 3, 19, 26
constexpr uint32_t kColMaskAll = 0xFFFFFFFFu;

// The pair-test flags handed to a pair handler.
constexpr uint32_t kColPairCylinders = 0x1;
constexpr uint32_t kColPairReach = 0x4;
constexpr uint32_t kColPairBounds = 0x8;
constexpr uint32_t kColPairJoints = 0x10;

enum ColKind : int32_t {
    COL_KIND_PLANTED = 1,
    COL_KIND_MOVER = 2,
    COL_KIND_OFFBALL = 3,
    COL_KIND_DRIBBLER = 4,
    COL_KIND_HOLDER = 5,
    COL_KIND_JUMPER = 6,
    COL_KIND_SHOOTER = 7,
    COL_KIND_RECEIVER = 8,
    COL_KIND_SCREEN = 9,
    COL_KIND_POSTUP = 10,
    COL_KIND_REACTING = 11,
    COL_KIND_SECURING = 12,
    COL_KIND_SPIN = 13,
    COL_KIND_DRIBBLE_MOVE = 14,
};

// A player's reach shape on the court: his two hands as discs of one radius,
// a segment in front of him and one behind ({x0, x1, z0, z1} each).
struct ColReachShape {
    float disc1[2];
    float disc2[2];
    float radius;
    float seg1[4];
    float seg2[4];
};
static_assert(sizeof(ColReachShape) == 13 * 4);

// A player's axes as (x, z) pairs.
struct ColAxes {
    float right[2];
    float left[2];
    float forward[2];
    float backward[2];
};

// One on-court player's movement over a collision frame.
struct ColMovementRecord {
    float before[3];            // position minus previous position before the pairs
    float after[3];             // and after them
    float lengthBefore;         // horizontal
    float keptLength;           // the part of the movement before that survived
};

// The hand point of an animation at its start, for the planted-player contact.
struct ColHandPoint {
    AnimRef anim;
    float point[3];
};
extern ColHandPoint g_ColHandPoints[kColHandPointCount];

// The calls the collision step makes out of the physics, in one table so
// that they can be watched as a whole; g_ColGameCalls holds the game's own.
struct ColCalls {
    // The reaction moves.
    void (*startCollisionHit)(SimEntity* entity, int32_t hitDirection);
    void (*startCollisionShove)(SimEntity* entity, int32_t hitDirection);
    void (*startCollisionReaction)(SimEntity* entity, int32_t hitDirection, int32_t injuryAllowed);
    void (*startDribbleStumble)(SimEntity* entity);
    void (*onPostContact)(SimEntity* a, SimEntity* b);
    // The game events.
    void (*playersBumped)(SimEntity* a, SimEntity* b);
    void (*chargingFoul)(SimEntity* defender, SimEntity* charger);
    void (*ballTouched)(SimBall* ball, SimEntity* entity, uint32_t jointMask);
    void (*ballToReferee)(SimBall* ball, SimEntity* referee);
    void (*ballDeflected)(SimBall* ball, SimEntity* entity);
    void (*goaltending)(SimEntity* offender, SimEntity* shooter);
    // The pad and the voice.
    void (*rumbleHeavy)(SimEntity* entity);
    void (*grunt)(SimEntity* entity);
};
extern const ColCalls g_ColGameCalls;
extern ColCalls g_ColCalls;

// ---------------------------------------------------------------------------
// Bodies and shapes

// From the body steps: the template's spheres posed on the entity's joints.
void Col_PoseBodyShapes(SimEntity* entity);
// Leaves the spheres of a body whose pose a tick no frame shows left to its
// readers unposed until something reads them (the ball's contacts).
void Col_DeferBodyShapes(SimEntity* entity);
// Poses them now if they were left so.
void Col_BuildDeferredShapes(const ColBody* body);
// Pushes {mask, function} onto list 1 (list non-zero) or list 0. A full list
// keeps its four entries: the fifth is dropped and logged.
void Col_AddContactCallback(ColBody* body, ColContactFn function, uint32_t jointMask, int list);
// Takes the list's last entry off and, when its mask meets the contact mask,
// calls it with (entity, ball, contact mask, scratch).
void Col_RunContactCallback(ColBody* body, uint32_t contactMask, SimEntity* entity, SimBall* ball, float* scratch,
                            int list);
// The joints whose posed spheres touch the ball sphere {x, y, z, radius}, once
// the ball's square meets the body's bounds; else 0.
uint32_t Col_GetBallContactJoints(const ColBody* body, const float* ballSphere);
ColKind Col_GetPlayerKind(const SimEntity* player);
int Col_PairUsesJointTest(int kindA, int kindB);
// Any output may be null: the cylinder's centre on the court, its offset from
// the body turned by the facing, and its radius.
void Col_GetBodyCylinder(float* outCentre, float* outOffset, float* outRadius, const SimEntity* player);
void Col_BuildReachShape(ColReachShape* out, const SimEntity* player);
// Every disc centre and segment end of the shape moved by (dx, dz).
void Col_MoveReachShape(ColReachShape* shape, float dx, float dz);
// 1 when the mean of the player's kept-movement ring is under 0.25.
int Col_IsPlayerBlocked(const SimEntity* player);
// Over the on-court players in list order (records[i] for the i-th).
void Col_SnapshotMovement(ColMovementRecord* records, int first);
void Col_UpdateBlockedRatio(const ColMovementRecord* records);
// The body velocity (y 0) plus the AI's motion offset turned by the facing;
// returns its horizontal length.
float Col_UpdateMotionPoint(float* out, const SimEntity* player);
int Col_GetPriority(const SimEntity* player);
int Col_IsCollisionActive();
void Col_PrepareHandPoints();
void Col_ComputeHandPoints();
// A point (x, z) of the player's frame turned onto the court by the facing.
void Col_TurnByFacing(float* outX, float* outZ, float x, float z, int32_t facing);
// The log of the contact lists (the game's debug output by default).
void Col_SetLogFunction(int (*log)(const char* format, ...));

// ---------------------------------------------------------------------------
// The collision frame

// Calls the matrix's handler for the pair, the body of the higher kind first.
void Col_DispatchPair(ColBody* bodyA, ColBody* bodyB, const uint32_t* contactsA, const uint32_t* contactsB,
                      int kindA, int kindB, uint32_t flags);

// ---------------------------------------------------------------------------
// Pair handlers: (A, B, maskA, maskB, kindA, kindB, flags) with kindA >= kindB.

using ColPairHandler = void (*)(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                                uint32_t flags);
// Rows the lower kind, columns the higher; null below the diagonal.
extern const ColPairHandler g_ColPairHandlers[kColKindCount][kColKindCount];
extern const uint8_t g_ColJointTestPairs[kColKindCount][kColKindCount];

void Col_DefaultPairHandler(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                            uint32_t flags);
void Col_MutualGiveWay(SimEntity* a, SimEntity* b, int kindA, int kindB, uint32_t flags);
void Col_IgnorePair(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                    uint32_t flags);
void Col_TwoDribblersContact(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                             uint32_t flags);
void Col_ReceiverContact(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                         uint32_t flags);
void Col_ChargeContact(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                       uint32_t flags);
void Col_DribbleMoveContact(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                            uint32_t flags);
void Col_SecuringContact(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                         uint32_t flags);
void Col_ReactingContact(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                         uint32_t flags);
// The game ball's holder plays a shot (animation bits 13, 14, 15 or 29).
int Col_IsShotUnderway();
// Within the holder's distance to the attacked basket plus 100 cm.
int Col_IsNearerBasketThanHolder(const SimEntity* player);

// The shooter and jumper contacts (ShooterContacts.cpp); the screen, post-up,
// spin and planted contacts (CollisionContactPlays.cpp, CollisionPlanted.cpp,
// ContactPlays.h).
void Col_ShooterContact(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                        uint32_t flags);
void Col_JumpersContact(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                        uint32_t flags);
void Col_ScreenContact(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                       uint32_t flags);
void Col_PostUpContact(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                       uint32_t flags);
void Col_SpinContact(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                     uint32_t flags);
// The half-width (s) of the spin contact window at the middle skill level,
// whatever the game's: the spin move's exit points read it.
float Col_GetSpinWindowFixed(const SimEntity* spinner);
void Col_PlantedContact(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                        uint32_t flags);
// The block, push and steal contests of the player against the holder of the
// game ball; 1 when one of them changed the ball.
int Col_RunHeldBallContests(SimEntity* player, SimEntity* holder, SimBall* ball);
// The reaching-foul chance of one reach: the computer's row (port -1) or the
// user's by skill level, by the reach count, halved at rule level 1 and none
// at level 0.
float Col_GetReachFoulChance(int32_t reachCount, int32_t port, int32_t skillLevel, int32_t ruleLevel);
// Charges this frame to the body's reach clock and answers the frame's share
// of the chance p, spread over the reach's 0.08-second window.
float Col_ChargeReachClock(ColBody* body, float p, float frameDt);
// The chance that a contact with the shooter is a shooting foul: the rule
// option's base by his distance to the basket.
float Col_GetShootingFoulChance(const SimEntity* shooter);

// ---------------------------------------------------------------------------
// Separation

// Pushes the pair apart on their reach shapes (only with kColPairReach): A
// takes share of it and B the rest, adjusted by what each may still be
// pushed along and by players who must not move; with steer both also side-
// step, A weighted by steerWeight. The kinds are not read.
void Col_ResolvePair(SimEntity* a, SimEntity* b, int kindA, int kindB, uint32_t flags, int steer, float share,
                     float steerWeight);
// The separation (x, z) that moves B's reach shape out of A's, in at most 24
// steps; missing shapes are built. The perpendicular totals are kept for
// callers that want them.
void Col_SeparateReachShapes(float* outX, float* outZ, float* outPerpX, float* outPerpZ,
                             const ColReachShape* shapeA, const ColReachShape* shapeB, const SimEntity* a,
                             const SimEntity* b);
// One step: the first penetrating feature pair (other than the state's) pushes
// B's shape out; 1 and the new state when one did, else 0.
int Col_SeparationStep(float* outX, float* outZ, float* outPerpX, float* outPerpZ, int* state,
                       const ColReachShape* shapeA, const ColReachShape* shapeB, const ColAxes* axesA,
                       const ColAxes* axesB);
int Col_ReachShapesOverlap(const ColReachShape* shapeA, const ColReachShape* shapeB);
int Col_TestReachShapes(const ColReachShape* shapeA, const ColReachShape* shapeB);
int Col_PlayersReachTouch(const ColReachShape* shapeA, const ColReachShape* shapeB, const SimEntity* a,
                          const SimEntity* b);
// The part of the separation A takes, from how both were moving.
float Col_ComputeShare(const SimEntity* a, const SimEntity* b, int kindA, int kindB);
int Col_IsImmovable(const SimEntity* player);
void Col_GetAxes(ColAxes* out, int32_t facing);
void Col_SideStep(SimEntity* player, int side, float speed, float weight, float amount, float rate);
void Col_ComputeSideSteps(int* outSideA, int* outSideB, float* outAmount, const SimEntity* a, const SimEntity* b,
                          float weightA, float weightB, float speedA, float speedB);
// The player's constraint normal of the last resolved pair is taken back.
void Col_TakeBackConstraint(SimEntity* player);

// ---------------------------------------------------------------------------
// Loose ball

// The loose-ball callback every player's list 0 holds: the ball bounces off
// the body spheres it ran into this frame.
void Col_BallContact(SimEntity* player, SimBall* ball, uint32_t jointMask, float* scratch);
