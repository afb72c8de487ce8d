// The ball stance: a holder keeps still with the ball in the stance of his
// best hand while a behaviour or the alley-oop pass wants him there.
#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassInternal.h"
#include "Game/moves/PassMoves.h"
#include "Game/sim/SimEntities.h"

using namespace pass_internal;

const MoveDescriptor g_BallStanceMove = {kMoveDescLocomotionSecond, Mvs_BallStanceStartFunction,
                                         Mvs_BallStanceUpdateFunction, Mvs_ShotFamilyEnd};

namespace {

constexpr int32_t kStanceRightStanding = 1882;
constexpr int32_t kStanceRight = 389;
constexpr int32_t kStanceLeftStanding = 1883;
constexpr int32_t kStanceLeft = 390;

} // namespace

// An entity that is no player or has no roster record counts as right-handed. The standing
// property then picks between the two animations of that hand.
int32_t Mvs_GetBallStanceAnim(const SimEntity* entity)
{
    const SimPlayer* p = Mvs_AsPlayer(entity);
    const bool right = !p || !p->record || p->record->bestHand == 1;
    const bool standing = AnimProps(entity) & kAnimPropStanding;
    if (right)
        return standing ? kStanceRightStanding : kStanceRight;
    return standing ? kStanceLeftStanding : kStanceLeft;
}

int Mvs_IsInBallStance(const SimEntity* entity)
{
    return entity && entity->move && entity->move->descriptor == &g_BallStanceMove ? 1 : 0;
}

// Safe to repeat in either direction: switching on does nothing when the stance already runs, and
// switching off touches no other move.
void Mvs_SetBallStance(SimEntity* entity, int on)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    if (on) {
        if (m->descriptor != &g_BallStanceMove && Mvs_StartMove(entity, &g_BallStanceMove, nullptr))
            m->contactPenalty = 0.0f;
        return;
    }
    if (m->descriptor == &g_BallStanceMove)
        Anim_StartRequestedMove(entity, entity->anim ? AnimRef(entity->anim->chanA.anim) : nullptr, 1, 1);
}

void Mvs_BallStanceStartFunction(SimEntity* entity)
{
    if (!entity || !entity->move)
        return;
    // No animation is started here; the first update finds the wrong one playing and starts the
    // stance.
    entity->move->contactPenalty = 0.0f;
    entity->move->stateIndex = 0;
}

void Mvs_BallStanceUpdateFunction(SimEntity* entity)
{
    if (!entity || !entity->anim)
        return;
    const AnimRef stance = Anim_Ref(Mvs_GetBallStanceAnim(entity));
    // Comparing first keeps the animation from restarting on each frame, yet still swaps it when
    // the standing property changes.
    if (AnimRef(entity->anim->chanA.anim) != stance)
        Anim_Start(entity, stance, 1, 0, 0.0f, kAnimBlendTime, 1.0f);
}
