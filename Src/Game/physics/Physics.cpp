#include "Game/physics/Physics.h"

#include <limits>

#include "Game/core/zkmem.h"
#include "Game/sim/SimEntities.h"

namespace {

PhysBody s_bodies[kSimMaxEntities];
BallPhysics s_balls[kSimMaxBalls];
int s_bodyCount = 0;

void GiveBody(SimEntity* e)
{
    if (s_bodyCount >= kSimMaxEntities)
        return;
    PhysBody* body = &s_bodies[s_bodyCount++];
    body->rotation[0] = 1.0f;
    body->prevRotation[0] = 1.0f;
    Phy_ResetLimits(body);
    Anim_ResetMotionModifier(&body->motion);
    body->entity = e;
    e->body = body;
}

} // namespace

void Phy_ResetLimits(PhysBody* body)
{
    for (int i = 0; i < 3; ++i) {
        body->limits.weights[i] = 1.0f;
        body->limits.offsets[i] = 0.0f;
    }
    body->limits.upper = std::numeric_limits<float>::infinity();
    body->limits.lower = -std::numeric_limits<float>::infinity();
}

void Phy_Init()
{
    ZkMem_Set(s_bodies, 0, sizeof s_bodies);
    ZkMem_Set(s_balls, 0, sizeof s_balls);
    s_bodyCount = 0;
    Sim_ForEachEntity(GiveBody);
    int n = 0;
    for (SimBall* b = g_SimBallList; b && n < kSimMaxBalls; b = b->nextBall) {
        BallPhysics* phys = &s_balls[n++];
        phys->orientation[0] = 1.0f;
        b->physics = phys;
    }
}

void Phy_StorePreviousTransforms()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (PhysBody* body = p->ent.body)
            ZkMem_Copy(body->prevPosition, body->position, 28);
}

// Nothing moves yet: bodies and balls keep their places.
void Phy_Update() {}

void Phy_Shutdown() {}
