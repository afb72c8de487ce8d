// The defender's shove of the ball holder: the animation chosen from where
// the holder is and whether he is in the air, timed to reach its release
// marker 0.6 s after the start; the collision step's push contest pushes
// while the window opened at marker 6 lasts.
#include <algorithm>
#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/core/zkmath.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/DefenceMoves.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassInternal.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"

using namespace pass_internal;

// The descriptor's address identifies the move: Mvs_IsInPushMove compares against it. The end is
// the default one, so all cleanup, unlocking and stopping the face expression, happens in the
// update.
const MoveDescriptor g_PushMove = {0, Mvs_PushStartFunction, Mvs_PushUpdateFunction, Mvs_DefaultEnd};

namespace {

// Used twice, as the real time at which marker 18 is reached and as the moment the update unlocks
// the move, so both shift together when it changes.
constexpr float kReleaseAt = 0.6f;
constexpr float kNear = 243.84f;
constexpr float kAirborne = 152.4f;
constexpr float kLead = 0.25f;
constexpr float kFaceBlend = 0.5f;
constexpr int32_t kEighth = 8192;
constexpr int32_t kThreeEighths = 24576;

// One choice: the animation number and, for each hand, whether it pushes. Mvs_ChoosePushAnim hands
// the two flags on separately.
struct PushRow {
    int32_t animation;
    int left;
    int right;
};

PushRow Choose(const SimEntity* e, const SimEntity* h)
{
    const bool running = AnimProps(e) & kAnimPropRunning;
    const PushRow open = {running ? 1282 : 1782, 1, 1};
    if (!h)
        return open;
    float q[3] = {Sim_GetEntityPosition(h)[0], Sim_GetEntityPosition(h)[1], Sim_GetEntityPosition(h)[2]};
    // A moving or airborne holder is aimed at where he will be 0.25 s from now: 400 cm/s along x
    // shifts the point by 100 cm. His height is not led.
    if (!(AnimProps(h) & kAnimPropStanding) && h->body) {
        q[0] += kLead * h->body->velocity[0];
        q[2] += kLead * h->body->velocity[2];
    }
    // Adding half a turn and wrapping to 16 bits gives a signed bearing, -32768 to 32767 with
    // 65536 units to the turn, which the sector tests below depend on.
    const int32_t b = int16_t(ZkMath_ATan2Angle(q[0] - Sim_GetEntityPosition(e)[0], q[2] - Sim_GetEntityPosition(e)[2]) + 32768);
    // The range check uses the present positions, not the led point.
    if (Sim_GetDistToEntity(h, e) > kNear)
        return open;
    // The height limit grows with the holder's size. Four sectors follow: a bearing of 5000 gives
    // 1277, 20000 gives 943, -3000 gives 1059 and -20000 gives 942. Zero falls to 1059, as the
    // first test starts at 1.
    if (q[1] > kAirborne * ScaleOf(h)) {
        if (b >= 1 && b <= kEighth)
            return {1277, 1, 0};
        if (b > kEighth)
            return {943, 1, 0};
        if (b >= -kEighth)
            return {1059, 0, 1};
        return {942, 0, 1};
    }
    // On the ground just the two side sectors, 8193 to 24576 either way, have animations of their
    // own.
    if (b >= -kThreeEighths && b < -kEighth)
        return {running ? 2369 : 2054, 1, 1};
    if (b > kEighth && b <= kThreeEighths)
        return {running ? 2370 : 2055, 1, 1};
    return open;
}

} // namespace

PushParams* Mvs_GetPushParams(MoveState* move)
{
    return move ? reinterpret_cast<PushParams*>(move->params.words) : nullptr;
}

const PushParams* Mvs_GetPushParams(const MoveState* move)
{
    return move ? reinterpret_cast<const PushParams*>(move->params.words) : nullptr;
}

int32_t Mvs_ChoosePushAnim(const SimEntity* pusher, const SimEntity* holder, int* left, int* right)
{
    const PushRow r = Choose(pusher, holder);
    if (left)
        *left = r.left;
    if (right)
        *right = r.right;
    return r.animation;
}

void Mvs_PushStartFunction(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    if (g_SimGameState != kGameStateLive || g_GameSettings.GameType == kGameTypeRidOva) {
        Mvs_SetLocked(m, false);
        Mvs_SwitchToDefaultMove(entity);
        return;
    }
    const bool running = AnimProps(entity) & kAnimPropRunning;
    PushParams* p = Mvs_GetPushParams(m);
    // Without a ball or a holder the pointer is null, which Choose answers with the open
    // two-handed push.
    const int32_t animation = Mvs_ChoosePushAnim(entity, g_SimBall ? g_SimBall->holder : nullptr, &p->pushLeft,
                                                 &p->pushRight);
    p->pushActive = 0;
    const AnimRef ref = Anim_Ref(animation);
    float t18 = Anim_FindEventTime(ref, 18, 0.0f);
    // Without a usable marker 18 the whole duration stands in for it, and without a header 0.6 s,
    // which makes the rate 1. A marker at 0.9 s plays at rate 1.5.
    if (!std::isfinite(t18)) {
        const KAnimHeader* h = KAnim_GetHeader(ref, 1);
        t18 = h ? h->duration : kReleaseAt;
    }
    // A marker at the very start would stop the animation: it plays at its pace.
    const float rate = t18 > 0.0f ? t18 / kReleaseAt : 1.0f;
    Anim_StartBlended(entity, ref, running ? kAnimStartA : (kAnimStartA | kAnimStartB), 0.0f, rate);
    Mvs_SetLocked(m, true);
    if (SimPlayer* pl = Mvs_AsPlayer(entity)) {
        Sim_StartFaceExpression(pl, kFaceBlend);
        Mvs_SetDefaultReach(entity);
    }
}

void Mvs_PushUpdateFunction(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    const AnimState* a = entity ? entity->anim : nullptr;
    if (!m || !a)
        return;
    PushParams* p = Mvs_GetPushParams(m);
    // Recomputed each update from channel A's time, so it stays set from marker 6 for as long as
    // this animation plays.
    p->pushActive = Anim_FindEventTime(a->chanA.anim.Get(), 6, 0.0f) <= a->chanA.time ? 1 : 0;
    if (!(AnimProps(entity) & kAnimPropStanding))
        Anim_TurnTowardsDesired(entity, Mvs_GetLocomotionTurnRate(entity, a->chanA.anim.Get()));
    // Dividing by the rate turns animation time into real time: 0.9 s played at rate 1.5 is 0.6 s.
    // Testing the rate first avoids a division by zero.
    if (a->chanA.rate > 0.0f && a->chanA.time / a->chanA.rate >= kReleaseAt) {
        Mvs_SetLocked(m, false);
        if (SimPlayer* pl = Mvs_AsPlayer(entity))
            Sim_StopFaceExpression(pl);
    }
}

int Mvs_IsInPushMove(const SimEntity* entity)
{
    return entity && entity->move && entity->move->descriptor == &g_PushMove ? 1 : 0;
}
