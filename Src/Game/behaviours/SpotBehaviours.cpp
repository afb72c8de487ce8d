/*
 * Steers an entity by writing desired speed, heading and input bits to its control record, and
 * reads where to go from the target record in its move state. Each update runs as an entry on the
 * behaviour stack and returns either 0 to stay or kBhvPop to end. The two walks share WalkToward
 * and one global speed that is eased near the point, while the run uses its own fixed speed. An
 * entry that finishes cleanly calls Bhv_StopEntityMotion, which also drops the at-spot flag, so
 * the hold entry beneath has to set that flag again.
 */
#include "Game/behaviours/SpotBehaviours.h"

#include <cmath>

#include "Game/anim/Anim.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/core/zkmath.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/AnimMoves.h"
#include "Game/moves/Moves.h"
#include "Game/sim/Court.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/UserControl.h"

// None of these has an end callback, so any tidying up is done in the updates themselves before
// they return kBhvPop.
const BehaviorDescriptor g_BhvGotoSpotDesc = {Bhv_GotoSpotUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvFollowPathDesc = {Bhv_FollowPathUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvRunToSpotDesc = {Bhv_RunToSpotUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvFaceHeadingDesc = {Bhv_FaceHeadingUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvHoldAtSpotDesc = {Bhv_HoldAtSpotUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvStandDesc = {Bhv_StandUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvPlayAnimationDesc = {Bhv_PlayAnimationUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvAnimationLoopDesc = {Bhv_AnimationLoopUpdate, nullptr, 0};

namespace {

// One value for all entities: changing it alters each walk in progress from its next update on.
float s_gotoSpotSpeed = 0.5f;

constexpr float kSlowingDistance = 100.0f;     // cm
constexpr float kPathPointRadius = 150.0f;     // cm
constexpr float kStoppedSpeed = 0.1f;          // an eased speed below this has arrived
constexpr float kRunSpeed = 0.8f;
constexpr float kRunSwitchTime = 0.5f;         // s in the previous move before the run starts its own
constexpr int32_t kFacedWithin = 910;          // about 5 degrees
constexpr float kCoachLookAhead = 304.8f;      // cm
constexpr float kCoachNear = 121.92f;          // cm
constexpr uint32_t kWalkInputs = kConInputTurnInPlace | kConInputFacingModeMask;

// Leaves the speed at 0, so a caller that wants movement must set desiredSpeed after this call,
// not before.
void ClearWalkInputs(ControlRecord* c)
{
    c->desiredSpeed = 0.0f;
    c->inputFlags &= ~kWalkInputs;
}

// The first steps of both walks: the walking animation, then the heading
// to the point.
void WalkToward(SimEntity* e, const float* point)
{
    Mvs_StartRandomAnimation(e, e->move->target.anim);
    ClearWalkInputs(e->control);
    e->control->desiredHeading = uint32_t(Bhv_FloorBearing(Bhv_Position(e), point));
}

// The walks, the run and the turn dereference both records unchecked after this test, and pop when
// either is absent.
bool CanWalk(const SimEntity* e) { return e && e->control && e->move; }

bool CoachBlocks(const SimCoach* coach, const SimEntity* e, int32_t heading)
{
    return coach && Bhv_IsCoachInPath(coach, e, heading);
}

} // namespace

void Bhv_SetGotoSpotSpeed(float speed) { s_gotoSpotSpeed = speed; }
float Bhv_GetGotoSpotSpeed() { return s_gotoSpotSpeed; }

// Follows 1 - sin over a quarter turn (16384 units), so the speed drops quickly at first and
// flattens out near the point. With the set speed 0.5, a distance of 50 gives angle 8192, sine
// 0.707 and a speed of about 0.15. It falls below kStoppedSpeed at roughly 41 cm, which is
// therefore where a walk counts as arrived. A set speed under 0.1 counts as arrived at any
// distance.
float Bhv_GetEasedSpotSpeed(float distance)
{
    if (distance >= kSlowingDistance)
        return s_gotoSpotSpeed;
    const auto angle = int32_t((1.0f - distance / kSlowingDistance) * 16384.0f);
    return s_gotoSpotSpeed * (1.0f - ZkMath_Sin(angle));
}

void Bhv_StopEntityMotion(SimEntity* entity)
{
    if (!entity)
        return;
    if (entity->control)
        ClearWalkInputs(entity->control);
    if (MoveState* m = entity->move) {
        m->stateFlags &= ~(kStateAtSpot | kStateAnimPlaying | kStateSteeredAnim);
        Mvs_ClearTransientFlags(m);
    }
}

void Bhv_ResetEntityBehaviour(SimEntity* entity)
{
    if (!entity)
        return;
    Bhv_Clear(entity);
    Bhv_StopEntityMotion(entity);
}

void Bhv_PushListAnimation(SimEntity* entity, const BehaviorDescriptor* descriptor, const int32_t* ids,
                           int32_t count, int32_t k, int32_t mode)
{
    // All checks come before the push, so a bad index cannot leave an entry on the stack with no
    // animation behind it.
    if (!entity || !entity->ai || !entity->move || !ids || k < 0 || k >= count)
        return;
    Bhv_Push(entity, descriptor);
    Mvs_StartPlayAnimation(entity, Anim_Ref(ids[k]), 0.9f + 0.2f * ZkRandom_NextFloat(&g_GameRandom));
    entity->move->playlistIndex = k;
    entity->move->playlistMode = mode;
}

int Bhv_IsCoachInPath(const SimCoach* coach, const SimEntity* entity, int32_t heading)
{
    if (!coach || !coach->ent.body || !entity)
        return 0;
    const float* at = Bhv_Position(entity);
    const float* c = coach->ent.body->position;
    // Tests a sphere around one point rather than the whole line: straight ahead, a coach between
    // about 183 and 427 cm away counts, and one standing closer does not.
    const float ahead[3] = {at[0] + kCoachLookAhead * ZkMath_Sin(heading), at[1],
                            at[2] + kCoachLookAhead * ZkMath_Cos(heading)};
    const float dx = c[0] - ahead[0];
    const float dy = c[1] - ahead[1];
    const float dz = c[2] - ahead[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz) < kCoachNear ? 1 : 0;
}

uint32_t Bhv_GotoSpotUpdate(SimEntity* entity, BhvWord*)
{
    if (!CanWalk(entity))
        return kBhvPop;
    MoveBehaviourTarget& t = entity->move->target;
    WalkToward(entity, t.point);
    const float v = Bhv_GetEasedSpotSpeed(Sim_GetDistToPoint(entity, t.point));
    // The stop comes before the progress report, and only the walking bit is exchanged for the
    // arrived bit; the other progress bits survive for whoever reads them.
    if (v < kStoppedSpeed) {
        Bhv_StopEntityMotion(entity);
        t.progress = (t.progress & ~kTargetProgressWalking) | kTargetProgressArrived;
        return kBhvPop;
    }
    entity->control->desiredSpeed = v;
    return 0;
}

uint32_t Bhv_FollowPathUpdate(SimEntity* entity, BhvWord*)
{
    if (!CanWalk(entity))
        return kBhvPop;
    MoveBehaviourTarget& t = entity->move->target;
    // A path the pusher left unusable ends the walk where he stands.
    const int32_t count = t.pathCount < kMoveTargetPathPoints ? t.pathCount : kMoveTargetPathPoints;
    // pathIndex lives in the move state, so the walk resumes at the same point each frame. An
    // empty path has count 0 and ends here too.
    if (t.pathIndex < 0 || t.pathIndex >= count) {
        Bhv_StopEntityMotion(entity);
        return kBhvPop;
    }
    const float* point = t.path[t.pathIndex];
    WalkToward(entity, point);
    const float d = Sim_GetDistToPoint(entity, point);
    // The index moves on only inside the radius, because the increment sits behind the distance
    // test. This frame still steers to the old point and the next one takes the new. As 150 cm is
    // wider than the 100 cm slowing distance, he passes from point to point without slowing unless
    // a point was already closer than 100 cm when its turn came. Inside the radius of the last
    // point the walk ends.
    if (d < kPathPointRadius && ++t.pathIndex >= count) {
        Bhv_StopEntityMotion(entity);
        return kBhvPop;
    }
    float v = Bhv_GetEasedSpotSpeed(d);
    if (v < kStoppedSpeed)
        v = 0.0f;
    const auto h = int32_t(entity->control->desiredHeading);
    const bool coachAhead = CoachBlocks(g_HomeCoach, entity, h) || CoachBlocks(g_AwayCoach, entity, h);
    // Only the speed is held back for a coach in the way. The heading and path index stay, so he
    // walks on by himself once the way is free or the pair scene is done.
    entity->control->desiredSpeed = coachAhead && !Anim_IsPairSceneDone() ? 0.0f : v;
    return 0;
}

uint32_t Bhv_RunToSpotUpdate(SimEntity* entity, BhvWord*)
{
    if (!CanWalk(entity))
        return kBhvPop;
    MoveState* m = entity->move;
    ControlRecord* c = entity->control;
    // Taken only while another move is active. A move older than half a second is replaced by a
    // new animation; a younger one keeps its animation and merely hands over the descriptor and
    // the steered flag, which avoids a second switch so soon after the last.
    if (m->descriptor != &g_RandomAnimationMove) {
        if (m->moveTime > kRunSwitchTime) {
            Mvs_StartRandomAnimation(entity, m->target.anim);
        } else {
            m->descriptor = &g_RandomAnimationMove;
            m->stateFlags |= kStateSteeredAnim;
        }
    }
    ClearWalkInputs(c);
    c->desiredHeading = uint32_t(Bhv_FloorBearing(Bhv_Position(entity), m->target.point));
    const float d = Sim_GetDistToPoint(entity, m->target.point);
    c->desiredSpeed = kRunSpeed;
    if (d >= kSlowingDistance)
        return 0;
    // With the set speed at 0.5 the eased speed is below 0.8 everywhere, so the run ends as soon
    // as he is within 100 cm. With 1.0 it would go on to about 87 cm. The run speed is left in
    // place when it pops, so the entry below takes over a moving entity.
    return Bhv_GetEasedSpotSpeed(d) < kRunSpeed ? kBhvPop : 0;
}

uint32_t Bhv_FaceHeadingUpdate(SimEntity* entity, BhvWord*)
{
    if (!CanWalk(entity))
        return kBhvPop;
    MoveBehaviourTarget& t = entity->move->target;
    Bhv_TurnInPlace(entity->control, t.heading);
    // The difference is signed, hence the absolute value; the turn input set just above is cleared
    // again by the stop once he faces the heading.
    if (std::abs(Bhv_AngleDiff(t.heading, Anim_GetFacing(entity))) < kFacedWithin) {
        Bhv_StopEntityMotion(entity);
        t.progress = (t.progress & ~kTargetProgressTurning) | kTargetProgressFacing;
        return kBhvPop;
    }
    return 0;
}

// Does not pop by itself, so it can lie under the face and go entries and mark the spot whenever
// they are gone.
uint32_t Bhv_HoldAtSpotUpdate(SimEntity* entity, BhvWord*)
{
    if (entity && entity->move)
        entity->move->stateFlags |= kStateAtSpot;
    return 0;
}

uint32_t Bhv_StandUpdate(SimEntity* entity, BhvWord*)
{
    if (entity && entity->control)
        ClearWalkInputs(entity->control);
    return 0;
}

uint32_t Bhv_PlayAnimationUpdate(SimEntity* entity, BhvWord*)
{
    // The entry lasts exactly as long as the playing bit is set, so Bhv_StopEntityMotion, which
    // clears that bit, also ends it.
    return entity && entity->move && (entity->move->stateFlags & kStateAnimPlaying) ? 0 : kBhvPop;
}

uint32_t Bhv_AnimationLoopUpdate(SimEntity* entity, BhvWord*)
{
    MoveState* m = entity ? entity->move : nullptr;
    // Unlike the one-shot entry, this one stays on the stack when there is no move state or
    // nothing to play.
    if (!m || (m->stateFlags & kStateAnimPlaying))
        return 0;
    const int32_t n = m->playlistCount;
    const int32_t c = m->playlistIndex;
    // Without a list there is nothing to loop: he stands.
    if (!m->playlist || n <= 0)
        return 0;
    int32_t k;
    if (n < 2) {
        // A list of one repeats its entry; an index outside the list falls back to 0.
        k = c >= 0 && c < n ? c : 0;
    } else {
        k = int32_t(ZkRandom_Next(&g_GameRandom) % uint64_t(n - 1));
        if (k == c)
            ++k;
    }
    m->playlistIndex = k;
    Mvs_StartPlayAnimation(entity, m->playlist[k], 1.0f + 0.2f * ZkRandom_NextFloat(&g_GameRandom) - 0.1f);
    return 0;
}
