// The jump pass: a player already in the air passes. The body keeps a
// parabola from the take-off velocity to the animation's own height at its
// landing marker, then hands the horizontal motion back to the animation.
#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/moves/CatchAnimRecord.h"
#include "Game/moves/CatchMoves.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassInternal.h"
#include "Game/moves/PassMoves.h"
#include "Game/physics/BallLaunch.h"
#include "Game/physics/Collision.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

using namespace pass_internal;

const MoveDescriptor g_JumpPassMove = {0, Mvs_JumpPassStartFunction, Mvs_JumpPassUpdateFunction,
                                       Mvs_JumpPassEndFunction};

namespace {

// A rough release delay, used only to get the bearing that selects the record; the record then
// gives the real delay.
constexpr float kPlanDelay = 0.25f;
constexpr float kMaxRise = 609.6f;
constexpr float kSteepestFall = -1219.2f;
constexpr float kFootFloor = -3.048f;
// The shortest flight the parabola is solved over.
constexpr float kMinFlight = 1.0f / 60.0f;
constexpr int kAnimFlagRebound = 17;

PassParams* Params(SimEntity* e) { return Mvs_GetPassParams(e->move); }

} // namespace

// Adding 45 degrees centres the quadrants on ahead and the sides, and the mask wraps negative
// angles. A target a quarter turn round, 16384, gives 24576 >> 14 = 1, so index 2, or 3 with the
// right hand.
int Mvs_JumpPassIndex(int32_t bearing, int32_t facing, int rightHand)
{
    const int quadrant = int(((uint32_t(bearing - facing + 8192)) & 0xFFFFu) >> 14);
    return quadrant * 2 + (rightHand ? 1 : 0);
}

float Mvs_GetJumpPassCurve(float landHeight, float vy, float y0, float flight)
{
    const float t = std::fmax(flight, kMinFlight);
    // Solves a * t * t + vy * t + y0 = landHeight for a. With vy 300, y0 100, a flight of 0.5 s
    // and a landing height of 90, a is (90 - 250) / 0.25 = -640. If the limit applies, the body is
    // still above the landing height at that time.
    return std::fmax((landHeight - (vy * t + y0)) / (t * t), kSteepestFall);
}

int Mvs_StartJumpPassFromAir(SimEntity* entity, int32_t code)
{
    if (!entity || !entity->move)
        return 0;
    Params(entity)->requestCode = code;
    SimEntity* r = Mvs_ChooseReceiverByCode(entity, code);
    const bool user = UserControlled(entity);
    // Needs a user passer who holds the shot lock himself and a receiver who does not. The request
    // code stays stored even when the pass is refused.
    if (!r || !user || (r->move && (r->move->stateFlags & kStateShotLock)) ||
        !(entity->move->stateFlags & kStateShotLock))
        return 0;
    if (entity->control)
        entity->control->requestedState = code;
    return Mvs_StartMove(entity, &g_JumpPassMove, nullptr);
}

// Plans in two rounds: a rough target chooses the animation record, then the record's release
// point and delay give the real target, catch and arrival time. The body's motion is handed to the
// parabola in between.
void Mvs_JumpPassStartFunction(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m || !entity->body)
        return;
    // Read first, because the animation started at the end replaces the one this flag belongs to.
    const bool rebound = AnimFlag(entity, kAnimFlagRebound);
    m->stateFlags |= kStatePassing | kStateShotLock;
    Mvs_SetLocked(m, true);
    PassParams* pp = Params(entity);
    pp->requestCode = Mvs_GetRequestedCode(entity);
    SimEntity* r = Mvs_ChooseReceiverByCode(entity, pp->requestCode);
    if (!r)
        return;

    float p0[3];
    Hur_PredictPhysPosition(entity, p0, kPlanDelay);
    PassCatchPlan plan{};
    Hur_PlanPassTarget(PASSKIND_SOFT, r, entity, p0, kPlanDelay, 0.0f, 0, &plan);
    const int32_t facing = Anim_GetFacing(entity);
    const JumpPassRecord* j =
        &g_JumpPassRecords[Mvs_JumpPassIndex(BearingXZ(p0, plan.target), facing, (m->stateFlags & kStateBallRight) != 0)];

    PhysBody* body = entity->body;
    // Only the upward speed is capped; the sideways speed is carried over whole.
    float v[3] = {body->velocity[0], std::fmin(body->velocity[1], kMaxRise), body->velocity[2]};
    const float y0 = body->position[1];
    const float scale = ScaleOf(entity);
    pp->jumpCurve = Mvs_GetJumpPassCurve(j->landHeight * scale, v[1], y0, j->landTime - j->startTime);
    for (int k = 0; k < 3; ++k)
        pp->takeoffVelocity[k] = v[k];
    pp->takeoffHeight = y0;

    AnimMotionModifier& mm = body->motion;
    // With the x, z and height scales at zero the animation's root no longer moves the body. The
    // take-off velocity carries it sideways, and the height offset, which the update rewrites,
    // carries it up and down.
    mm.yawScale = 1.0f;
    mm.yawRate = 0.0f;
    mm.xScale = 0.0f;
    mm.xDrift = v[0];
    mm.zScale = 0.0f;
    mm.zDrift = v[2];
    mm.heightOffset = y0;
    mm.heightScale = 0.0f;
    mm.heightRate = 0.0f;
    mm.bumpStart = kInf;
    mm.bumpEnd = -kInf;

    float p1[3] = {j->releaseOffset[0], 0.0f, j->releaseOffset[2]};
    TurnXZ(p1, facing);
    p1[0] = body->position[0] + p1[0] * scale;
    // The release height is the record's own, scaled to the player; unlike x and z it is not added
    // to the body's position.
    p1[1] = j->releaseOffset[1] * scale;
    p1[2] = body->position[2] + p1[2] * scale;
    const float delay = j->releaseTime - j->startTime;
    Hur_PlanPassTarget(PASSKIND_SOFT, r, entity, p1, delay, 0.0f, 0, &plan);
    const CatchAnimRecord* c =
        Mvs_ChooseCatchAnim(r, plan.mode, plan.catchHeading, BearingXZ(p1, plan.target), plan.target);
    // When no catch fits the planned target, the receiver catches in mode 0 where he is, as he
    // faces.
    if (!c) {
        plan.mode = 0;
        c = Mvs_ChooseCatchAnim(r, 0, Anim_GetFacing(r), BearingXZ(p1, Sim_GetEntityPosition(r)), Sim_GetEntityPosition(r));
    }
    Hur_PlanCatch(plan.mode, c, r, entity, p1, delay, Phy_GetMaxPassDistance(), &plan);
    float flight = Hur_GetPassFlightTime(entity, r, p1, plan.target, PASSKIND_SOFT);
    const float dist = DistXZ(p1, plan.target);
    // The first plan used the maximum pass distance as its speed. The second uses the speed the
    // flight really has, and since it may move the target the flight time is measured once more.
    Hur_PlanCatch(plan.mode, c, r, entity, p1, delay, flight > 0.0f ? dist / flight : Phy_GetMaxPassDistance(), &plan);
    flight = Hur_GetPassFlightTime(entity, r, p1, plan.target, PASSKIND_SOFT);
    const float now = g_SimTime - g_SimFrameDt;
    // Lines the catch up with the ball. With delay 0.2, flight 0.6 and a planned catch at 1.0 the
    // shift is -0.2; both times take the same shift, so the catch animation keeps its lead.
    const float shift = delay + flight - plan.catchTime;
    plan.catchTime += shift + now;
    plan.catchMoveStart += shift + now;

    pp->kind = PASSKIND_SOFT;
    pp->jumpRecord = j;
    pp->receiver = r;
    for (int k = 0; k < 3; ++k) {
        pp->target[k] = plan.target[k];
        pp->releaseHand[k] = j->releaseHand[k];
    }
    pp->badPass = 0;
    pp->arrivalTime = plan.catchTime;
    // A pass out of a rebound reports the rebound only at the landing.
    pp->secureOnLanding = rebound ? 1 : 0;
    pp->animTime = 0.0f;
    pp->feetInBounds = 0;
    Bhv_StartReceivePass(r, &plan);
    Anim_Start(entity, Anim_Ref(j->animation), 1, 1, j->startTime, kAnimBlendTime, 1.0f);
    if (IsPlayer(entity))
        Mvs_SetDefaultReach(entity);
}

// Before the landing marker the body follows the parabola; from there to the animation's end the
// sideways motion blends back to the animation.
void Mvs_JumpPassUpdateFunction(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m || !entity->anim || !entity->body)
        return;
    PassParams* pp = Params(entity);
    const JumpPassRecord* j = pp->jumpRecord.Get();
    if (!j)
        return;
    AnimMotionModifier& mm = entity->body->motion;
    const float ta = entity->anim->chanA.time;
    if (ta < j->landTime) {
        const float t = m->moveTime;
        mm.heightOffset = (pp->jumpCurve * t + pp->takeoffVelocity[1]) * t + pp->takeoffHeight;
    } else if (ta <= j->length && j->length > j->landTime) {
        // s runs from 1 at the landing to 0 at the end, and w smooths it. Halfway both are 0.5, so
        // half the take-off drift and half the animation's travel apply. The length test above
        // keeps the divisor positive.
        const float s = (j->length - ta) / (j->length - j->landTime);
        const float w = s * s * (3.0f - 2.0f * s);
        mm.xScale = 1.0f - w;
        mm.zScale = 1.0f - w;
        mm.xDrift = pp->takeoffVelocity[0] * w;
        mm.zDrift = pp->takeoffVelocity[2] * w;
    }
    pp->animTime = ta;
    KeepFeetAboveFloor(entity, 0.0f);
}

// Gives the height back to the animation: the parabola was solved to meet the scaled landing
// height here, so the two agree unless its limit applied.
void Mvs_JumpPassLand(SimEntity* entity, AnimRef, float)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m || m->descriptor != &g_JumpPassMove)
        return;
    m->stateFlags &= ~kStateShotLock;
    if (entity->body) {
        entity->body->motion.heightOffset = 0.0f;
        entity->body->motion.heightScale = 1.0f;
    }
    if (Params(entity)->secureOnLanding)
        EVT_ReboundSecured(Mvs_AsPlayer(entity));
    KeepFeetAboveFloor(entity, kFootFloor);
}

void Mvs_JumpPassEndFunction(SimEntity* entity, AnimRef ref, int first, int second)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    // The passing flags are ended and the root's yaw aligned before the default end starts
    // whatever move comes next.
    EndPassFlags(entity);
    static const float kForward[3] = {0.0f, 0.0f, 1.0f};
    Anim_AlignRootYaw(entity, kForward);
    Mvs_DefaultEnd(entity, ref, first, second);
}
