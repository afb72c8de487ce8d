#include "Game/physics/Collision.h"

#include "Game/behaviours/Behaviours.h"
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
    body->ballContactEnabled = 1;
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
// holder in the collision section's second ball pass. Every player's body
// extent is measured, and the claims of this frame are dropped for the next.
void Col_Update()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        Bhv_UpdateBodyExtent(p);
    Phy_UpdateBall(1);
    for (ColBody* b = s_colBodies; b < s_colBodies + s_colCount; ++b) {
        b->looseBall.count = 0;
        b->heldBall.count = 0;
    }
}

void Col_AddContactCallback(ColBody* body, ColContactFn function, uint32_t jointMask, int list)
{
    if (!body || !function)
        return;
    ColCallbackList& l = list ? body->heldBall : body->looseBall;
    if (l.count < 0 || l.count >= kColCallbacksPerList)
        return;
    l.masks[l.count] = jointMask;
    l.functions[l.count] = function;
    ++l.count;
}

// The bodies carry no shape sets yet: there is nothing to place.
void Col_PoseBodyShapes(SimEntity*) {}

void Col_Shutdown() {}

// No separation response yet: reach shapes never meet.
int Col_TestReachShapes(const ColReachShape*, const ColReachShape*) { return 0; }
