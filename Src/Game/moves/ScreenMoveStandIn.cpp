#include "Game/moves/ScreenMoveStandIn.h"

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/ScreenMoves.h"
#include "Game/sim/SimEntities.h"

namespace {
constexpr float kEarlyFraction = 0.7f;
} // namespace

int Mvs_StartSetScreen(float rate, SimEntity* entity, int32_t variant, int32_t facing, const float* point)
{
    // The standing screen takes a time; at rate r it lasts 1/r of the second
    // the behaviours plan with.
    const float time = rate > 0.0f ? 1.0f / rate : 1.0f;
    return Mvs_StartScreen(entity, variant, facing, point, time);
}

int Mvs_ChooseScreenStep(const float* screener, const float* defender, const float* point, int32_t* outVariant,
                         float* outDistance)
{
    return Mvs_ChooseScreenSector(screener, defender, point, outVariant, outDistance);
}

int Mvs_IsEarlyInScreen(const SimEntity* entity)
{
    // Before 0.7 of the animation it plays, standing screens included.
    if (!Mvs_IsSettingScreen(entity) || !entity->anim)
        return 0;
    const KAnimHeader* h = KAnim_PeekHeader(entity->anim->chanA.anim.Get());
    return h && h->duration > 0.0f && entity->anim->chanA.time < kEarlyFraction * h->duration ? 1 : 0;
}

int Mvs_StartProtectCrossover(SimEntity*) { return 1; }

void Mvs_StopProtectDribble(SimEntity*) {}
