#include "Game/physics/ColSeparation.h"

#include "Game/anim/Anim.h"
#include "Game/core/zkmath.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/UserControl.h"

namespace {

constexpr float kStandingSpeed = 0.02f;
constexpr float kFullTurnSpeed = 0.1f;
constexpr float kBlendRate = 12.5f;   // 1 / (kFullTurnSpeed - kStandingSpeed)

} // namespace

int32_t Col_GetDesiredHeading(const SimEntity* entity)
{
    const int32_t facing = int32_t(Anim_GetFacing(entity));
    const ControlRecord* c = entity ? entity->control : nullptr;
    if (!c || !(c->desiredSpeed >= kStandingSpeed))
        return facing;
    const int32_t desired = int32_t(c->desiredHeading);
    if (c->desiredSpeed >= kFullTurnSpeed)
        return desired & 0xFFFF;
    const float f = (c->desiredSpeed - kStandingSpeed) * kBlendRate;
    const float diff = float(int64_t(desired) - int64_t(facing));
    return (facing + ZkMath_TruncToInt(diff * f)) & 0xFFFF;
}
