// Collision between players, ball and court: every entity's collision body.
#pragma once

#include <cstdint>

struct SimBall;
struct SimEntity;

// A claim on a touch of the ball: (entity, ball, the touching joints, scratch point).
using ColContactFn = void (*)(SimEntity* entity, SimBall* ball, uint32_t jointMask, float* point);

constexpr int kColCallbacksPerList = 4;

// One list of contact callbacks: masks, then functions, with the count
// between; entries are pushed at the end and taken from the end.
struct ColCallbackList {
    uint32_t masks[kColCallbacksPerList];
    int32_t count;
    ColContactFn functions[kColCallbacksPerList];
};

struct ColBody {
    uint32_t flags;           // 0x10: the boundary warning shows
    float warningStart;       // simulation seconds
    int32_t reachCount;       // reaches for the ball since it was last received
    int32_t ballContactEnabled;   // while 0 a loose ball does not touch the body
    float contactTime;        // simulation seconds
    ColCallbackList looseBall;   // list 0: a loose ball touches the body
    ColCallbackList heldBall;    // list 1: the body touches the held ball
    SimEntity* entity;
};

// Places the entity's collision shapes on its posed joints.
void Col_PoseBodyShapes(SimEntity* entity);

void Col_Init();
void Col_Update();
void Col_Shutdown();
// Claims the next touch of the ball (list 0 loose, non-zero held); a full
// list takes no more.
void Col_AddContactCallback(ColBody* body, ColContactFn function, uint32_t jointMask, int list);

// The reach shape of the separation response: two end discs of one radius
// and the two side segments between them (x, z pairs).
struct ColReachShape {
    float disc1[2];
    float disc2[2];
    float radius;
    float seg1[4];
    float seg2[4];
};
static_assert(sizeof(ColReachShape) == 13 * 4);

// 1 when the two reach shapes overlap.
int Col_TestReachShapes(const ColReachShape* shapeA, const ColReachShape* shapeB);

// Whether on-court players avoid and collide with each other now.
int Col_IsCollisionActive();
// 1 when the mean of the player's kept-movement ring is under 0.25.
int Col_IsPlayerBlocked(const SimEntity* player);
