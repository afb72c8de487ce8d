#include "Game/moves/CollisionMoves.h"

#include "Game/anim/Anim.h"
#include "Game/sim/SimEntities.h"

// Nobody secures a rebound, screens, posts up or crosses over yet.
int Mvs_IsSecuringBall(const SimEntity*) { return 0; }
int Mvs_IsCrossoverMove(const SimEntity*) { return 0; }
int Mvs_HasCrossoverAnim(const SimEntity*) { return 0; }
int Mvs_GetCrossoverAutoFlag(const SimEntity*) { return 0; }
int Mvs_IsXOverPastSideStep(const SimEntity*) { return 0; }

// No spin move yet: its state stays as the move-system init leaves it, and a
// beaten defender plays nothing.
float Mvs_GetSpinStartTime() { return 0.0f; }
int32_t Mvs_GetSpinTurnAngle() { return 8192; }
void Mvs_StartBeatenBySpin(SimEntity*, SimEntity*) {}

// The defensive stance and reach moves' small queries, until those modules
// define them.
int32_t Mvs_PickBodyContactAnim(const SimEntity* a, const SimEntity* b)
{
    return a && b && a->scale > b->scale + 0.02f ? 2512 : 450;
}
int Mvs_HasAnimFlag16(const SimEntity* entity)
{
    return entity && entity->anim && (entity->anim->properties & (1u << 16)) ? 1 : 0;
}
