// The services of ball physics and collision that the rest of the game calls:
// the physics and collision steps with their set-up, the poses, and the ball.
#pragma once

#include <cstdint>

#include "Game/physics/PhysicsTypes.h"

struct MoveState;
struct PlayerRecord;
struct SimEntity;

// ---------------------------------------------------------------------------
// The ball as a rigid body

// Puts the ball at rest at the point (cm), both halves synced.
void Phy_PlaceBall(BallPhysics* physics, const float* point);

// ---------------------------------------------------------------------------
// The per-state steps of a ball nobody holds

// The global bounce record: a floor bounce of a loose ball locks it with the
// ball's release time, any other bounce stamps the time while it is unlocked;
// the receive and pick-up events unlock it.
extern int32_t g_BounceRecordLocked;
extern float g_BounceRecordTime;

// ---------------------------------------------------------------------------
// Collision between players, the ball and the court

// Gives the on-court players, referees, coaches and cheerleaders (in that
// order) the next body of the pool; players and referees get the template.
void Col_Init();
void Col_Shutdown();

// The section "COL".
void Col_Update();

// ---------------------------------------------------------------------------
// Ball and body physics

// Gives every entity of the lists the next body of the pool, then sets up the balls.
void Phy_Init();
// Before any section of a frame: each body's transform into its previous transform.
void Phy_SavePreviousTransforms();
// The "PHY" section: the entity bodies' steps, then the ball's frame step.
void Phy_Update();
void Phy_Shutdown();

// Poses the coaches and cheerleaders that ticks no frame showed left
// unposed; true when it did.
bool Phy_PoseSideFigures();

// The joints of the mask (and those they hang from) of a figure whose pose
// a tick no frame shows left to its readers, built as the whole pose builds
// them; nothing for a figure posed whole.
void Phy_BuildJointsRead(const SimEntity* entity, uint32_t mask);
constexpr uint32_t kPhyAllJoints = (1u << 29) - 1;

// The body's motion adjustment back at its neutral values: scales 1, added
// velocities and rates 0, the smooth-bump window closed.
void Phy_ResetLimits(PhysBody* body);

// The foot joint a move pins the body to by its pivot flags (4 or 8), or -1.
int Phy_GetPivotJoint(const MoveState* move);
// A player's or bench player's skeleton from its animation, placed where its
// body stands: the 29 joint world matrices.
void Phy_PosePlayer(SimEntity* entity, const PlayerRecord* model);
