// Collision between players, ball and court: every entity's collision body.
#pragma once

#include <cstdint>

struct SimEntity;

struct ColBody {
    uint32_t flags;           // 0x10: the boundary warning shows
    float warningStart;       // simulation seconds
    int32_t reachCount;       // reaches for the ball since it was last received
    SimEntity* entity;
};

// Places the entity's collision shapes on its posed joints.
void Col_PoseBodyShapes(SimEntity* entity);

void Col_Init();
void Col_Update();
void Col_Shutdown();
