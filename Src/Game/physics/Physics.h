// Ball and body physics: every entity's physics body (its place, velocity and
// heading on the court, the same one frame earlier, a short velocity history
// and what the animation leaves for later sections), the per-frame body
// steps, and one ball record per ball (Ball.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/physics/Ball.h"
#include "Game/anim/AnimTypes.h"
#include "Game/physics/PhysicsTypes.h"

struct MoveState;
struct PlayerRecord;
struct SimEntity;
struct ZkMatrix;

constexpr int kPhyBodyCount = 37;          // 10 players, 14 bench, 3 referees, 2 coaches, 8 cheerleaders

// A facing request in a control record's input flags.
constexpr uint32_t kPhyFaceTargetMask = 0x300;
constexpr uint32_t kPhyFaceTargetBall = 0x100;
constexpr uint32_t kPhyFaceTargetBasket = 0x200;
constexpr uint32_t kPhyFaceTargetMatchup = 0x300;
constexpr uint32_t kPhyFaceModeMask = 0xC00;
constexpr uint32_t kPhyFaceToward = 0x400;
constexpr uint32_t kPhyFaceAway = 0x800;
// Turn rate of a facing request: 2.4 turns a second.
constexpr float kPhyFacingTurnRate = 157286.0f;
// Below this squared root speed (cm2/s2) the stride is measured along the facing.
constexpr float kPhyStrideStillSpeedSq = 45.72f;

// Gives every entity of the lists the next body of the pool, then sets up the balls.
void Phy_Init();
// Before any section of a frame: each body's transform into its previous transform.
void Phy_SavePreviousTransforms();
// The "PHY" section: the entity bodies' steps, then the ball's frame step.
void Phy_Update();
void Phy_Shutdown();

// The body steps of the section, one per entity kind.
void Phy_UpdatePlayerBodies();
void Phy_UpdateBenchBodies();
void Phy_UpdateRefereeBodies();
void Phy_UpdateCoachBodies();
void Phy_UpdateCheerleaderBodies();
// Poses the coaches and cheerleaders that ticks no frame showed left
// unposed; true when it did.
bool Phy_PoseSideFigures();

// The body's motion adjustment back at its neutral values: scales 1, added
// velocities and rates 0, the smooth-bump window closed.
void Phy_ResetLimits(PhysBody* body);
// With clear 0 the body follows the entity's current animation, with clear 1 none.
void Phy_RecordBodyAnim(SimEntity* entity, int clear);
// The distance (cm) from the left to the right foot along the direction of travel.
float Phy_GetStride(const SimEntity* entity);
// The current animation's root velocity on the court (x, z in cm/s): its
// header's per-second root travel turned by the animation heading, times the
// entity's scale and the playback rate; 0 without an animation.
void Phy_GetAnimRootVelocity(const SimEntity* entity, float* out);
// The foot joint a move pins the body to by its pivot flags (4 or 8), or -1.
int Phy_GetPivotJoint(const MoveState* move);
// A player's or bench player's skeleton from its animation, placed where its
// body stands: the 29 joint world matrices.
void Phy_PosePlayer(SimEntity* entity, const PlayerRecord* model);
// The rotation about y by the body's heading, translated to its position.
void Phy_GetWorldMatrix(const PhysBody* body, ZkMatrix* out);
