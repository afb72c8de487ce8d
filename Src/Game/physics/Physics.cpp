#include "Game/physics/Physics.h"

#include <limits>

#include "Game/core/zkmem.h"
#include "Game/sim/SimEntities.h"

namespace {

PhysBody s_bodies[kSimMaxEntities];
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
    s_bodyCount = 0;
    Sim_ForEachEntity(GiveBody);
    Phy_InitBalls();
}

void Phy_StorePreviousTransforms()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (PhysBody* body = p->ent.body)
            ZkMem_Copy(body->prevPosition, body->position, 28);
}

// The bodies keep the places the moves give them: their steps (velocity from
// the animation, facing requests, skeleton and collision shapes) come with the
// animation layer and the move system. The balls fly.
void Phy_Update() { Phy_UpdateBall(0); }

void Phy_Shutdown() {}
