/*
 * Runs moves that are little more than one animation each: one-shot, scripted, steered, and
 * matched to the entity's current pace. A starter packs the clip into the move's parameter block,
 * or into a pending variable for the pace-matched kind, and Mvs_StartMove then reaches the start
 * function that plays it. State flags hold a move in place, and clearing them from elsewhere lets
 * go of the lock. The ends hand over to the requested move. A helper also scores how well an
 * entity faces the basket.
 */
#include "Game/moves/AnimMoves.h"

#include <cmath>

#include "Game/anim/Anim.h"
#include "Game/anim/AnimSample.h"
#include "Game/anim/KAnim.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/Locomotion.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/UserControl.h"

namespace {

constexpr float kMaxRandomStart = 0.5f;
constexpr float kMinRate = 0.001f;
constexpr uint32_t kReleaseMarker = 18;
constexpr float kOpeningSpan = 1.0f / 3.0f;
constexpr float kPaceRateMin = 0.75f;
constexpr float kPaceRateMax = 2.0f;
constexpr uint32_t kStartBothAtTime = kAnimStartA | kAnimStartB | kAnimStartAtTime;

// Left hand, right hand.
constexpr int32_t kHolderGestureAnims[3][2] = {{1383, 1382}, {1383, 1382}, {1242, 1243}};

// Carries the clip from Mvs_StartPaceMatchedAnim to the start function, as that move is started
// without a parameter block.
AnimRef s_pendingPaceAnim = nullptr;

AnimMoveParams* Params(MoveState* m) { return reinterpret_cast<AnimMoveParams*>(m->params.words); }

// Desired speed used as a playback rate, held between 0.001 and 1: a wish of 1.4 plays at 1, and a
// wish of 0 creeps instead of stopping the clip.
float ClampedSpeed(const SimEntity* e)
{
    const float s = Mvs_GetDesiredSpeed(e);
    return s < kMinRate ? kMinRate : (s > 1.0f ? 1.0f : s);
}

float Duration(AnimRef ref)
{
    const KAnimHeader* h = ref ? KAnim_GetHeader(ref, 0) : nullptr;
    return h ? h->duration : 0.0f;
}

// Replaces whatever runs with the move playing the animation at the rate.
int StartAnimMove(SimEntity* entity, const MoveDescriptor* move, AnimRef animation, float rate)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return 0;
    // The whole block gets the fill value first, so words that this move does not set hold a known
    // pattern.
    MoveParamBlock block;
    ZkMem_Set(&block, kMoveParamFill, sizeof block);
    AnimMoveParams* p = reinterpret_cast<AnimMoveParams*>(block.words);
    p->rate = rate;
    p->anim = animation;
    // The running move may hold the lock; it is released first so that it does not stand in the
    // way of the new one.
    Mvs_SetLocked(m, false);
    return Mvs_StartMove(entity, move, &block);
}

} // namespace

const MoveDescriptor g_PlayAnimationMoveDesc = {0, Mvs_PlayAnimationStart, Mvs_PlayAnimationUpdate,
                                                Mvs_PlayAnimationEnd};
const MoveDescriptor g_SteeredAnimationMoveDesc = {0, Mvs_SteeredAnimationStart, Mvs_SteeredAnimationUpdate,
                                                   Anim_StartRequestedMove};
const MoveDescriptor g_PaceMatchedMove = {0, Mvs_PaceMatchedStartFunction, nullptr, Anim_StartRequestedMove};
// The scripted animation starts and holds like the one-shot animation; only
// its end differs.
const MoveDescriptor g_ScriptedAnimMove = {0, Mvs_PlayAnimationStart, Mvs_PlayAnimationUpdate,
                                           Mvs_ScriptedAnimEndFunction};

// ---------------------------------------------------------------------------
// One-shot and steered animations

int Mvs_StartPlayAnimation(SimEntity* entity, AnimRef animation, float rate)
{
    // The result of the start is not passed on, so the 1 returned here does not tell whether the
    // move began. Mvs_StartScriptedAnimation does pass it on.
    StartAnimMove(entity, &g_PlayAnimationMoveDesc, animation, rate);
    return 1;
}

void Mvs_PlayAnimationStart(SimEntity* entity)
{
    MoveState* m = entity->move;
    const AnimMoveParams* p = Params(m);
    Anim_StartBlended(entity, p->anim.Get(), kStartBothAtTime, 0.0f, p->rate);
    // The lock and kStateScripted go together: the update releases the lock as soon as the flag is
    // gone.
    Mvs_SetLocked(m, true);
    m->stateFlags |= kStateScripted;
}

void Mvs_PlayAnimationUpdate(SimEntity* entity)
{
    MoveState* m = entity->move;
    if (!(m->stateFlags & kStateScripted))
        Mvs_SetLocked(m, false);
    if (!entity->anim)
        return;
    const AnimChannel& a = entity->anim->chanA;
    // Passing marker 18 on channel A ends the hold early: the clip plays on, but the move is no
    // longer locked. A clip without a usable marker stays locked until the flag is cleared
    // elsewhere or the move ends.
    const float t18 = Anim_FindEventTime(a.anim.Get(), kReleaseMarker, 0.0f);
    if (t18 > 0.0f && t18 < a.time) {
        Mvs_SetLocked(m, false);
        m->stateFlags &= ~kStateScripted;
    }
}

void Mvs_PlayAnimationEnd(SimEntity* entity, AnimRef ref, int first, int second)
{
    entity->move->stateFlags &= ~kStateScripted;
    Anim_StartRequestedMove(entity, ref, first, second);
}

// Unlike StartAnimMove this leaves an existing lock alone and reports a refused start as 0. The
// rate is not set, because the steered start takes it from the desired speed.
int Mvs_StartSteeredMove(SimEntity* entity, const MoveDescriptor* move, AnimRef animation)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return 0;
    MoveParamBlock block;
    ZkMem_Set(&block, kMoveParamFill, sizeof block);
    reinterpret_cast<AnimMoveParams*>(block.words)->anim = animation;
    if (!Mvs_StartMove(entity, move, &block))
        return 0;
    // Set only once the move has started; without the flag the first update would drop back to the
    // default move.
    m->stateFlags |= kStateSteeredAnim;
    return 1;
}

int Mvs_StartSteeredAnimation(SimEntity* entity, AnimRef animation)
{
    // A steered animation that is already running is kept as it is, even if another clip is asked
    // for.
    if (entity && entity->move && entity->move->descriptor == &g_SteeredAnimationMoveDesc)
        return 1;
    return Mvs_StartSteeredMove(entity, &g_SteeredAnimationMoveDesc, animation);
}

void Mvs_SteeredAnimationStart(SimEntity* entity)
{
    MoveState* m = entity->move;
    const AnimRef anim = Params(m)->anim.Get();
    // Begins up to half a second into the clip, so repeated starts do not all open on the same
    // frame. If the clip is no longer than the drawn time it begins at 0: a clip of 0.3 with a
    // draw of 0.4, for instance.
    float start = ZkRandom_NextFloat(&g_GameRandom) * kMaxRandomStart;
    if (!(Duration(anim) > start))
        start = 0.0f;
    if (!anim)
        return;
    Anim_StartBlended(entity, anim, kStartBothAtTime, start, ClampedSpeed(entity));
    Mvs_SetLocked(m, true);
}

void Mvs_SteeredAnimationUpdate(SimEntity* entity)
{
    MoveState* m = entity->move;
    // Clearing the flag is how other code ends this move. The lock is released before switching to
    // the default move.
    if (!(m->stateFlags & kStateSteeredAnim)) {
        Mvs_SetLocked(m, false);
        Mvs_SwitchToDefaultMove(entity);
        return;
    }
    if (!entity->anim)
        return;
    AnimState* s = entity->anim;
    Anim_TurnTowardsDesired(entity, Mvs_PlayerTurnCallback(entity, m->locomotionBand, m->locomotionRecord,
                                                           s->chanA.anim.Get()));
    // The rate follows the desired speed on every update, and both channels get the same value so
    // that they stay in step.
    const float rate = ClampedSpeed(entity);
    s->chanA.rate = rate;
    s->chanB.rate = rate;
}

float Mvs_EvalFacingDistanceFactor(const SimEntity* entity, const AnimCurve15* angleCurve,
                                   const AnimCurve15* distanceCurve)
{
    if (!entity || !angleCurve)
        return 1.0f;
    // Wrapped to 16 bits, so the size of the difference is at most half a turn whichever way he
    // faces. Curve values of 0.5 for the angle and 0.4 for the distance give 1 - 0.2 = 0.8.
    const int32_t d = ZkMath_Signed16(Phy_GetAngleToAttackedBasket(entity) - int32_t(Anim_GetFacing(entity)));
    float f = Anim_EvalCurveClamped(&angleCurve->points[0][0], int(angleCurve->count), float(d < 0 ? -d : d));
    if (distanceCurve)
        f *= Anim_EvalCurveClamped(&distanceCurve->points[0][0], int(distanceCurve->count),
                                   Phy_GetDistToAttackedBasket(entity));
    return 1.0f - f;
}

// ---------------------------------------------------------------------------
// Pace-matched and scripted animations

float Mvs_GetEntityPace(const SimEntity* entity)
{
    if (!entity || !entity->anim)
        return 0.0f;
    const AnimChannel& b = entity->anim->chanB;
    const KAnimHeader* h = b.anim ? KAnim_GetHeader(b.anim.Get(), 0) : nullptr;
    return h ? entity->scale * b.rate * h->rootSpeed : 0.0f;
}

// Average ground speed over the first third of a second, or over the whole clip if it is shorter.
// Covering 50 units in that third gives 150 per second. A missing clip or one of zero length gives
// 0.
float Mvs_GetAnimOpeningPace(AnimRef ref)
{
    const float duration = Duration(ref);
    const float span = duration < kOpeningSpan ? duration : kOpeningSpan;
    if (!(span > 0.0f))
        return 0.0f;
    AnimRootSample o = {};
    Anim_GetRootOffset(ref, &o, 0.0f, span);
    return std::sqrt(o.x * o.x + o.z * o.z) / span;
}

void Mvs_StartPaceMatchedAnim(SimEntity* entity, AnimRef animation)
{
    // Must be set before the move starts, since the start function reads and clears it.
    s_pendingPaceAnim = animation;
    Mvs_StartMove(entity, &g_PaceMatchedMove, nullptr);
}

void Mvs_StartHolderGesture(SimEntity* entity)
{
    // Rows 0 and 1 hold the same pair, so that gesture comes up about two times in three. Without
    // an entity or move the right-hand clip is taken.
    const uint32_t r = uint32_t(ZkRandom_Next(&g_GameRandom) % 3u);
    const bool left = entity && entity->move && (entity->move->stateFlags & kStateBallLeft);
    Mvs_StartPaceMatchedAnim(entity, Anim_Ref(kHolderGestureAnims[r][left ? 0 : 1]));
}

void Mvs_CancelPaceMatchedMove(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    // Does nothing unless the pace-matched move is the current one, so it cannot cut off another
    // move. The update at the end runs the default move in this same call.
    if (!m || m->descriptor != &g_PaceMatchedMove)
        return;
    Mvs_SetLocked(m, false);
    Mvs_SwitchToDefaultMove(entity);
    Mvs_UpdateEntityMove(entity);
}

void Mvs_PaceMatchedStartFunction(SimEntity* entity)
{
    Mvs_SetLocked(entity->move, true);
    const AnimRef anim = s_pendingPaceAnim;
    const float own = Mvs_GetAnimOpeningPace(anim);
    // An animation whose opening does not travel plays at its own rate.
    float rate = own > 0.0f ? Mvs_GetEntityPace(entity) / own : 1.0f;
    // The rate makes the clip's opening travel as fast as the entity does now. A pace of 225 over
    // an opening of 150 plays at 1.5, while 450 would be 3 and is held to 2. Someone standing
    // still gets the minimum, 0.75. The pace comes from channel B, so it has to be read before the
    // new clip replaces it.
    rate = rate > kPaceRateMax ? kPaceRateMax : (rate < kPaceRateMin ? kPaceRateMin : rate);
    Anim_StartBlended(entity, anim, kAnimStartA | kAnimStartB, 0.0f, rate);
    s_pendingPaceAnim = nullptr;
}

int Mvs_StartScriptedAnimation(SimEntity* entity, AnimRef animation, float rate)
{
    return StartAnimMove(entity, &g_ScriptedAnimMove, animation, rate);
}

void Mvs_ScriptedAnimEndFunction(SimEntity* entity, AnimRef ref, int first, int second)
{
    entity->move->stateFlags &= ~kStateScripted;
    // The follow-up move is started first, so the behaviour updated below already sees it. That
    // update runs at once for the bottom entry of the stack, and is skipped if the stack is empty.
    Anim_StartRequestedMove(entity, ref, first, second);
    AiRecord* ai = entity->ai;
    if (!ai || ai->stackDepth <= 0)
        return;
    // The first behaviour gets its own words: no behaviour can take none.
    BehaviorStackEntry& bottom = ai->stack[0];
    if (bottom.descriptor && bottom.descriptor->update)
        bottom.descriptor->update(entity, bottom.data);
}
