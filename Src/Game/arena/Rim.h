// The baskets' stand and rim motion: a player hanging on the rim bends the
// rim hinge and sways the stand base toward his hands (a small inverse-
// kinematics solve within fixed joint limits); on release the deflection
// dies away as a damped oscillation. Basket 0 stands at -z, basket 1 at +z.
#pragma once

#include <cstdint>

struct ArenaJointState {
    float pivot[3];          // world cm
    float previous[3];       // value of the previous settle step
    float amplitude[3];      // deflection at release, radians about x, y, z
    float angles[3];         // current rotation, radians (x first, then y, z)
    float rotation[4];       // the contact solve's rotation, w first
    float settleFrames[2];   // frames into the oscillation about x and y
};
static_assert(sizeof(ArenaJointState) == 72);

struct ArenaBasket {
    ArenaJointState rim;
    ArenaJointState stand;
    float hoopCentre[3];
    uint32_t held;
    uint32_t settling;
};
static_assert(sizeof(ArenaBasket) == 164);

struct RimChainNode {
    float rest[3];
    float current[3];
    float rotation[4];       // rotation at the joint before this node, w first
    float minX, maxX, minY, maxY, minZ, maxZ;
};
static_assert(sizeof(RimChainNode) == 64);

extern ArenaBasket g_BasketRecords[2];

void Rim_InitAll();
void Rim_SetPivots(int basket, const float* hoopCentre, const float* rimPivot, const float* standPivot);
void Rim_Reset(int basket);
// One settle step while the release oscillation runs.
void Rim_Update(int basket);
// stand x, y, z then rim x, y, z (radians).
void Rim_GetAngles(int basket, float* out);
// Euler angles (x applied first, then y, then z) to and from a unit
// quaternion, w first.
void Rim_EulerToQuat(const float* angles, float* q);
void Rim_QuatToEuler(const float* q, float* angles);
// The shared chain of the contact solve (stand pivot, rim pivot, rim end).
const RimChainNode* Rim_GetChain();
