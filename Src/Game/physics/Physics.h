// Ball and body physics: every entity's physics body (its place, velocity and
// heading on the court, the same one frame earlier, a short velocity history
// and what the animation leaves for later sections), the per-frame body
// steps, and one ball record per ball (Ball.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/physics/Ball.h"
#include "Game/physics/PhysicsServices.h"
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

// The body steps of the section, one per entity kind.
void Phy_UpdatePlayerBodies();
void Phy_UpdateBenchBodies();
void Phy_UpdateRefereeBodies();
void Phy_UpdateCoachBodies();
void Phy_UpdateCheerleaderBodies();

// With clear 0 the body follows the entity's current animation, with clear 1 none.
void Phy_RecordBodyAnim(SimEntity* entity, int clear);
// The distance (cm) from the left to the right foot along the direction of travel.
float Phy_GetStride(const SimEntity* entity);
// The current animation's root velocity on the court (x, z in cm/s): its
// header's per-second root travel turned by the animation heading, times the
// entity's scale and the playback rate; 0 without an animation.
void Phy_GetAnimRootVelocity(const SimEntity* entity, float* out);
// The rotation about y by the body's heading, translated to its position.
void Phy_GetWorldMatrix(const PhysBody* body, ZkMatrix* out);
// The root matrix of a pose left to its readers and not built whole yet,
// when every rotation of it is a unit quaternion or shorter (no joint then
// lies farther from its parent than its bone): true and *root.
bool Phy_GetDeferredRoot(const SimEntity* entity, ZkMatrix* root);
