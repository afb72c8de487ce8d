#include "Game/physics/Collision.h"

#include "Game/core/zkmem.h"
#include "Game/physics/Ball.h"
#include "Game/sim/SimEntities.h"

namespace {

ColBody s_colBodies[kSimMaxEntities];
int s_colCount = 0;

void GiveColBody(SimEntity* e)
{
    if (s_colCount >= kSimMaxEntities)
        return;
    ColBody* body = &s_colBodies[s_colCount++];
    body->entity = e;
    e->collision = body;
}

} // namespace

void Col_Init()
{
    ZkMem_Set(s_colBodies, 0, sizeof s_colBodies);
    s_colCount = 0;
    Sim_ForEachEntity(GiveColBody);
}

// Nobody moves yet, so nothing collides; the held game ball follows its
// holder in the collision section's second ball pass.
void Col_Update() { Phy_UpdateBall(1); }

// The bodies carry no shape sets yet: there is nothing to place.
void Col_PoseBodyShapes(SimEntity*) {}

void Col_Shutdown() {}
