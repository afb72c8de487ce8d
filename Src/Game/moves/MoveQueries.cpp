/*
 * Answers small questions about a player's animation and speed by reading the entity's current
 * state and changing nothing. A missing entity, animation or run set gives 0 rather than an error.
 */
#include "Game/moves/MoveQueries.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/sim/SimEntities.h"

int Mvs_TestAnimStateBit0(const SimEntity* entity)
{
    return entity && entity->anim && (entity->anim->properties & 1u) ? 1 : 0;
}

namespace {
constexpr uint32_t kCatchTypeAnims = (1u << 13) | (1u << 14) | (1u << 15) | (1u << 29);
constexpr uint32_t kCatchEvent = 7;   // the contact
} // namespace

int Mvs_IsCatchWindowPast(const SimEntity* entity)
{
    if (!entity || !entity->anim || !(entity->anim->properties & kCatchTypeAnims))
        return 0;
    const AnimChannel& a = entity->anim->chanA;
    const float t = Anim_FindEventTime(a.anim.Get(), kCatchEvent, 0.0f);
    // The finite test rejects a time that is no real moment. Equality counts as past: an event at
    // 0.4 with the channel at 0.4 gives 1.
    return std::isfinite(t) && t <= a.time ? 1 : 0;
}

float Mvs_GetRunSpeed(const SimEntity* entity, int32_t heading)
{
    const LocomotionSet* run = entity ? Mvs_GetRunSet(entity, 0, 0) : nullptr;
    return run ? Mvs_GetLocomotionSpeedInSet(entity, run, heading, 1.0f) : 0.0f;
}
