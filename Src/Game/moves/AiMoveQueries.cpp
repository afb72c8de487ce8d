/*
 * Answers questions about the move an entity is currently in, by comparing the move's descriptor
 * address with known moves and then reading its parameters, flags or animation. The jump shot
 * queries share JumpShotOf, whose null result covers no entity, no move and a different move
 * alike, so callers test one pointer. The timing and facing queries give numbers instead of 1 or
 * 0, with fallbacks when there is nothing to measure.
 */
#include "Game/moves/AiMoveQueries.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Game/moves/ShotMoves.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Court.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"

namespace {

constexpr uint32_t kStyleFlags = SHOTFLAG_POST_TURN_NEG | SHOTFLAG_POST_SQUARE | SHOTFLAG_POST_TURN_POS;
constexpr uint64_t kPostStance = (1ull << 16) | (1ull << 21);
constexpr int32_t kFrontOfDefenderAngle = 2730;   // 15 degrees

const ShotParams* JumpShotOf(const MoveState* m)
{
    // The descriptor test guards the call, so another move's data is not read as ShotParams.
    return m && m->descriptor == &g_JumpShotMove ? Mvs_GetShotParams(m) : nullptr;
}

const ShotParams* JumpShotOf(const SimEntity* e) { return e ? JumpShotOf(e->move) : nullptr; }

} // namespace

int Mvs_IsJumpShotKind3(const MoveState* move)
{
    const ShotParams* sp = JumpShotOf(move);
    return sp && sp->shotKind == SHOTKIND_RUNNING ? 1 : 0;
}

int Mvs_IsShotKind5OrAltShot(const SimEntity* entity)
{
    if (!entity || !entity->move)
        return 0;
    // Needs its own test before the jump shot one, because JumpShotOf gives null for this
    // descriptor.
    if (entity->move->descriptor == &g_HeaveMove)
        return 1;
    const ShotParams* sp = JumpShotOf(entity);
    return sp && sp->shotKind == SHOTKIND_PUMPFAKE ? 1 : 0;
}

int Mvs_IsJumpShotStyledUnreleased(const SimEntity* entity)
{
    const ShotParams* sp = JumpShotOf(entity);
    // Any one style bit is enough. The comparison relies on the numeric order of the shot states.
    return sp && (sp->shotFlags & kStyleFlags) && sp->shotState < SHOTSTATE_RELEASED ? 1 : 0;
}

void Mvs_GetMoveTiming(const SimEntity* entity, float* start, float* key)
{
    float s = g_SimTime;
    float k = kMvsDefaultKeyTime;
    if (const ShotParams* sp = JumpShotOf(entity)) {
        s = sp->startTime;
        // A zero or negative window keeps the default key time.
        if (sp->releaseWindow > 0.0f)
            k = sp->releaseWindow;
    } else if (entity && entity->move) {
        // Start is now minus elapsed time: at 50.0 with moveTime 2.0 it is 48.0.
        s = g_SimTime - entity->move->moveTime;
    }
    if (start)
        *start = s;
    if (key)
        *key = k;
}

int Mvs_IsInFrontOfDefender(const SimEntity* entity)
{
    const SimPlayer* p = Mvs_AsPlayer(entity);
    if (!p || !entity->move || !(entity->move->stateFlags & kPostStance))
        return 0;
    const SimPlayer* d = Tac_FindAssignedDefender(p);
    return d && Sim_IsNearBasketLine(entity, &d->ent, kFrontOfDefenderAngle) ? 1 : 0;
}

float Mvs_GetBasketFacingTerm(const SimEntity* entity, const float* angleCurve, int angleCount,
                              const float* distanceCurve, int distanceCount)
{
    if (!entity || !entity->anim)
        return 0.0f;
    const int32_t off = Bhv_AbsAngleDiff(int32_t(Anim_GetFacing(entity)) - Phy_GetAngleToAttackedBasket(entity), 0);
    const float a = Hur_EvalCurvePoints(angleCurve, angleCount, float(off));
    const float d = distanceCurve ? Hur_EvalCurvePoints(distanceCurve, distanceCount, Phy_GetDistToAttackedBasket(entity))
                                  : 1.0f;
    // Curve values 0.5 and 0.4 give 0.8; without a distance curve, 0.5 gives 0.5.
    return 1.0f - a * d;
}

int Mvs_IsRimFinishLaunched(const SimEntity* entity)
{
    return entity && entity->move && entity->anim && entity->move->descriptor == &g_RimFinishMove &&
                   (entity->anim->properties & kAnimPropBit13)
               ? 1
               : 0;
}
