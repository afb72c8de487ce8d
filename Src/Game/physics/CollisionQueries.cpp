// The collision step's queries the behaviours ask, until the collision frame
// answers them itself.
#include "Game/anim/Anim.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/physics/Collision.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"

// STAND-IN: the dead-ball states' test of the last holder's animation is the
// collision frame's; here contact is off only during the introductions, in a
// special update mode and in a two-actor scene.
int Col_IsCollisionActive()
{
    if (g_SimGameState == kGameStateIntroductions || g_SimUpdateMode != 0)
        return 0;
    return Anim_IsPairSceneDone() ? 1 : 0;
}

int Col_IsPlayerBlocked(const SimEntity* player)
{
    const AiRecord* ai = player ? player->ai : nullptr;
    return ai && ai->movementMean < 0.25f ? 1 : 0;
}
