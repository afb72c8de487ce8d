// A basket's net cloth: the joints "joint11".."joint56" of the net's mesh
// (five rings of six, ring 1 at the rim) are particles joined by damped
// springs round each ring and down each column. Fixed particles follow the
// rim's matrix, free ones fall under gravity; each step writes the free
// particles' joint matrices of the net's node. The owner decides which
// particles are fixed (the build callback) and reacts after each step.
#pragma once

#include <cstdint>

#include "Game/gfx/zkscene.h"
#include "Platform/ee/ee_memory.h"

constexpr int kNetRings = 5;
constexpr int kNetColumns = 6;
constexpr int kNetJoints = kNetRings * kNetColumns;
constexpr int kNetLinks = kNetRings * kNetColumns + (kNetRings - 1) * kNetColumns;   // 54

struct NetParticle {
    Ptr32<ZkJoint> joint;
    int32_t jointIndex;          // in the mesh's joint table, -1 when missing
    float position[3];
    float velocity[3];
    float force[3];
    float previousPosition[3];
    float previousVelocity[3];
    float restPosition[3];       // in the rim's space
    int32_t fixed;
};
static_assert(sizeof(NetParticle) == 84);

struct NetLink {
    int32_t a;
    int32_t b;
    float restLength;
};
static_assert(sizeof(NetLink) == 12);

struct BasketNet;
typedef void (*NetStepCallback)(BasketNet* net, void* user);
typedef void (*NetBuildCallback)(BasketNet* net, void* user, NetLink* links);

struct BasketNet {
    int32_t linkCount;
    int32_t particleCount;       // the mesh's joint count - 1
    int32_t fixedCount;          // kept by the owner
    int32_t freeCount;
    int32_t firstLink;           // kept by the owner
    Ptr32<ZkSceneNode> node;
    Ptr32<NetLink> links;
    Ptr32<NetParticle> particles;
    NetStepCallback stepCallback;
    NetBuildCallback buildCallback;
};

// Nothing without a net or a node; a mesh without the thirty net joints
// builds a net of no particles, which never moves.
void Net_Build(BasketNet* net, ZkSceneNode* node, void* user);
void Net_Reset(BasketNet* net, ZkSceneNode* node, void* user);
// Every particle back at its rest position, at rest.
void Net_ResetMotion(BasketNet* net);
// One step of the fixed time step; rim is a 4 x 4 matrix.
void Net_Step(BasketNet* net, const float* rim, void* user);
// 1 when every free particle lies within the settle distance of its rest.
int Net_IsSettled(const BasketNet* net);
void Net_Free(BasketNet* net);
// The shared link table and the count of its used links.
const NetLink* Net_GetLinkTable();
int Net_GetUsedLinks();
