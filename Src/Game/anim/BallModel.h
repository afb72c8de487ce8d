// The game ball's model: the ball, its floor reflection (fading with the
// ball's height) and its shadow caster, drawn once a frame with the ball's
// matrix.
#pragma once

#include "Game/anim/AnimServices.h"
#include "Game/core/zkmath.h"
#include "Game/gfx/zkscene.h"
#include "Platform/ee/ee_memory.h"

constexpr int kBallShadowSlots = 10;

struct BallModels {
    Ptr32<ZkScene> reflectionScene;   // "refball"
    Ptr32<ZkSceneNode> ballNode;      // first node of "ball"
    Ptr32<ZkSceneNode> reflectionNode;
    Ptr32<ZkMesh> shadowMesh;         // mesh of node "Ball" of "BallShadow"
    ZkMatrix shadowMatrices[kBallShadowSlots];
};

extern BallModels g_BallModels;

void Model_LoadBall();
void Model_FreeBall();
// The reflection's alpha for a ball h cm above the floor.
float Model_GetBallReflectionAlpha(float height);
