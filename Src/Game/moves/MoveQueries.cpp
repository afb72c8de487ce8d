#include "Game/moves/MoveQueries.h"

#include "Game/anim/Anim.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/Moves.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/UserControl.h"

int Mvs_TestAnimStateBit0(const SimEntity* entity)
{
    return entity && entity->anim && (entity->anim->properties & 1u) ? 1 : 0;
}

// No catch or reach move runs yet: no catch window has passed and nobody
// reaches in.
int Mvs_IsCatchWindowPast(const SimEntity*) { return 0; }
int Mvs_IsReachPhase(const SimEntity*) { return 0; }
int Mvs_IsSecondReboundMove(const MoveState*) { return 0; }

float Mvs_GetRunSpeed(const SimEntity* entity, int32_t heading)
{
    const LocomotionSet* run = entity ? Mvs_GetRunSet(entity, 0, 0) : nullptr;
    return run ? Mvs_GetLocomotionSpeedInSet(entity, run, heading, 1.0f) : 0.0f;
}
