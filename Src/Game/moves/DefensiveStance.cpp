// The defensive and guard stances a standing defender is switched into by
// his locomotion record, and the guarding queries the locomotion selection
// and the collision step share with them.
#include <algorithm>
#include <cmath>

#include "Game/anim/KAnim.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/DefenceMoves.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/PassInternal.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/Tactics.h"

using namespace pass_internal;

// Both stances keep their progress in guardState: 0 is idling without a target, 1 the plain guard,
// 2 guarding an attacker who lacks the ball, 3 body contact and 4 taking a charge. This stance
// uses 0, 1, 2 and 4; the guard stance uses 1, 3 and 4.
const MoveDescriptor g_DefensiveStanceMove = {0, Mvs_DefensiveStanceStartFunction, Mvs_DefensiveStanceUpdateFunction,
                                              Mvs_DefaultEnd};
const MoveDescriptor g_GuardStanceMove = {0, Mvs_GuardStanceStartFunction, Mvs_GuardStanceUpdateFunction,
                                          Mvs_GuardStanceEndFunction};

const int32_t g_StanceIdleAnims[kStanceIdleAnims] = {980, 1976, 762, 763, 16, 17};
// While the first animation of a row is playing, a fidget may replace it with one of the row's two
// alternatives at that alternative's rate, so 1646 leads to 485 or 1889 at 1.9.
const GuardFidget g_GuardFidgets[2] = {{1646, 485, 1889, 1.9f, 1.9f}, {780, 404, 1076, 1.9f, 1.9f}};

namespace {

constexpr int32_t kConeLimit = 10922;        // 60 degrees, truncated
constexpr float kPressureRadius = 548.64f;   // 18 ft
constexpr float kDistanceOffset = 91.44f;    // 3 ft
// Keeping a target needs less pressure than taking a new one, so a defender near the limit doesn't
// flicker between targets. With both angles at zero he takes an attacker inside about 438 cm and
// keeps him out to about 452 cm.
constexpr float kKeepPressure = 0.01f;
constexpr float kTakePressure = 0.035f;
constexpr float kFidgetInterval = 4.0f;
constexpr float kEndLineZ = 1432.56f;
constexpr float kBasketZ = 1272.54f;
constexpr float kContestReach = 304.8f;
constexpr float kContestBasket = 426.72f;
constexpr float kChargeReach = 30.48f;
constexpr int32_t kTakeChargeSlot = 3;
constexpr int32_t kTakeCharge = 1157;
constexpr int32_t kContest = 1516;
constexpr int32_t kStanceWithTarget = 1765;
constexpr int32_t kBodyBig = 2512;
constexpr int32_t kBody = 450;
constexpr int32_t kFacesDefender = 8192;      // 45 degrees
constexpr float kBodyTurnedAway = 9830.4f;    // 54 degrees
// Contact begins inside 195 cm and ends beyond 268 cm. The start function tests against 244 cm,
// between the two, so small changes of distance don't toggle the pose.
constexpr float kBodyStartNear = 195.072f;
constexpr float kBodyRestartNear = 243.84f;
constexpr float kBodyLeave = 268.224f;
constexpr uint32_t kPressing = kConInputFacingModeMask;
constexpr float kCloseRadiusFeet = 9.0f;
constexpr float kProtectedWiden = 1.2f;
constexpr uint32_t kPassOrActionClasses = (1u << 10) | (1u << 12) | (1u << 13) | (1u << 14) | (1u << 15) | (1u << 29);
constexpr uint32_t kStartFlags = kAnimStartA | kAnimStartB | kAnimStartAtTime;

int32_t AbsAngle(int32_t a) { return std::abs(int32_t(int16_t(a))); }

// Returns -1 without an animation state, which matches no real animation number in the comparisons
// below.
int32_t Playing(const SimEntity* e, bool secondLayer = false)
{
    if (!e || !e->anim)
        return -1;
    return KAnim_GetNumber(secondLayer ? AnimRef(e->anim->chanB.anim) : AnimRef(e->anim->chanA.anim));
}

// The direction the offence attacks (+1 or -1), from the attacker's team.
int32_t AttackDirection(const SimEntity* attacker)
{
    // The team on offence decides when there is one; the attacker's own team is the fallback, and
    // +1 the answer when neither gives a direction.
    const SimPlayer* p = Mvs_AsPlayer(attacker);
    const SimTeam* t = g_OffenseTeam ? g_OffenseTeam : (p ? p->team : nullptr);
    return t && t->gameState && t->gameState->Direction < 0 ? -1 : 1;
}

bool HoldsBall(const SimEntity* e) { return e && g_SimBall && g_SimBall->holder == e; }

// The stance animation from a random point and at a random pace.
void PlayAtRandomPhase(SimEntity* e, int32_t animation, bool unlessBothPlay = false)
{
    // The start functions may run on many successive updates, so an animation that is already
    // playing must be left alone or it would jump to a new phase each time. With unlessBothPlay it
    // is left alone only when both channels show it.
    if (!e->anim)
        return;
    const bool a = Playing(e) == animation;
    if (unlessBothPlay ? a && Playing(e, true) == animation : a)
        return;
    // The first draw sets the start time within the animation and the second a rate from 0.85 up
    // to 1.15, which keeps defenders in the same stance out of step. Swapping the draws would
    // change the outcome for a given random sequence.
    const float r1 = ZkRandom_NextFloat(&g_GameRandom);
    const float r2 = ZkRandom_NextFloat(&g_GameRandom);
    const KAnimHeader* h = KAnim_GetHeader(Anim_Ref(animation), 1);
    const float length = h ? h->duration : 0.0f;
    Anim_StartBlended(e, Anim_Ref(animation), kStartFlags, r1 * length, 0.85f + 0.3f * r2);
}

float TakeChargeReport(SimEntity* e)
{
    // Callers compare with exactly 1 (take the charge) and -1 (nothing reported); an entity that
    // isn't a player counts as -1.
    const SimPlayer* p = Mvs_AsPlayer(e);
    return p ? Hur_GetReportedValue(p, p, kTakeChargeSlot) : -1.0f;
}

const LocomotionAnimRecord* StanceRecord(const MoveState* m)
{
    // The first parameter word holds a 32-bit pointer to the record that started the stance. It
    // must be read and written through Ptr32, because a native pointer may be wider than the word.
    const Ptr32<const LocomotionAnimRecord>* word = reinterpret_cast<const Ptr32<const LocomotionAnimRecord>*>(
        &m->params.words[0]);
    return word->Get();
}

void SetStanceRecord(MoveState* m, const LocomotionAnimRecord* record)
{
    *reinterpret_cast<Ptr32<const LocomotionAnimRecord>*>(&m->params.words[0]) = record;
}

void TakeCharge(SimEntity* e, bool unlessPlaying)
{
    // State 4 makes ReviewTarget skip the guarding logic until the report returns to -1. With
    // unlessPlaying set, a charge animation already under way isn't restarted.
    e->move->guardState = 4;
    if (!unlessPlaying || Playing(e) != kTakeCharge)
        Anim_StartBlended(e, Anim_Ref(kTakeCharge), kStartFlags, 0.0f, 1.0f);
    Bhv_SetReachTarget(e, kChargeReach);
}

bool PressFlag(const SimEntity* e)
{
    const SimPlayer* p = Mvs_AsPlayer(e);
    return p && p->team && p->team->tactics && p->team->tactics->pressNow;
}

// The attacker turned away from the defender: the bearing from him to the
// defender against his facing.
int32_t TurnAway(const SimEntity* attacker, const SimEntity* defender)
{
    // Zero means the attacker faces the defender and 32768 that his back is to him; the 16-bit
    // wrap in AbsAngle keeps the result right across the end of the angle range.
    return AbsAngle(int32_t(Anim_GetFacing(attacker)) - Sim_GetAngleToEntity(attacker, defender));
}

bool Pressing(const SimEntity* e) { return e->control && (e->control->inputFlags & kPressing); }

// The locomotion record that started the stance is still the one chosen.
bool StanceStillChosen(SimEntity* e)
{
    // The selection is run again first, since it refreshes locomotionRecord; comparing without it
    // would test a stale choice.
    Anim_SelectLocomotionRecord(e);
    return e->move->locomotionRecord == StanceRecord(e->move);
}

void LeaveToDefault(SimEntity* e)
{
    Mvs_SetLocked(e->move, false);
    Mvs_SwitchToDefaultMove(e);
}

// Steps 2 to 6 of both updates; true when the update is done.
bool ReviewTarget(SimEntity* e, void (*start)(SimEntity*))
{
    // The order matters: a charge in progress comes first, then a new charge, then any other
    // report, and only then the target. Returning false guarantees the caller a non-null
    // guardTarget that has just been confirmed.
    MoveState* m = e->move;
    const float v = TakeChargeReport(e);
    if (m->guardState == 4) {
        // With the report gone, the target is cleared so that the start function has to pick one
        // at the higher taking threshold. The flag below is then set from whichever animation is
        // current after that restart.
        if (v == -1.0f) {
            m->guardTarget = nullptr;
            start(e);
        }
        if (AnimProps(e) & kAnimPropStanding)
            m->stateFlags |= kStateChargeClassFlag;
        else
            m->stateFlags &= ~kStateChargeClassFlag;
        return true;
    }
    if (v == 1.0f) {
        m->guardTarget = nullptr;
        start(e);
        return true;
    }
    // A report other than 1 or -1 freezes the stance for this update: neither target nor animation
    // is reconsidered.
    if (v != -1.0f)
        return true;
    if (!m->guardTarget) {
        start(e);
        return true;
    }
    // Mvs_GetGuardedAttacker overwrites guardTarget, so the old value has to be saved before the
    // call for the comparison to mean anything.
    SimEntity* before = m->guardTarget;
    if (Mvs_GetGuardedAttacker(e) != before) {
        start(e);
        return true;
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
// Guarding queries

float Mvs_GetGuardPressure(const SimEntity* defender, const SimEntity* attacker)
{
    // Pressure is 0 outside the radius or outside either 60 degree cone. The first cone requires
    // the defender to stand between the attacker and the end line he attacks, the second that the
    // defender faces him.
    if (!defender || !attacker)
        return 0.0f;
    const float d = DistXZ(PosOf(defender), PosOf(attacker));
    if (!(d < kPressureRadius))
        return 0.0f;
    const float endLine[3] = {0.0f, 0.0f, float(AttackDirection(attacker)) * kEndLineZ};
    const int32_t a1 = AbsAngle(BearingXZ(PosOf(attacker), endLine) - BearingXZ(PosOf(attacker), PosOf(defender)));
    if (!(a1 < kConeLimit))
        return 0.0f;
    const int32_t a2 = AbsAngle(int32_t(Anim_GetFacing(defender)) - BearingXZ(PosOf(defender), PosOf(attacker)));
    if (!(a2 < kConeLimit))
        return 0.0f;
    // Each factor runs from 1 dead centre to nearly 0 at the cone's edge. At 182.88 cm, r is
    // 274.32 / 548.64 = 0.5, so perfect angles give 0.5 * 0.5 * 2 = 0.5, and halving one factor
    // gives 0.375. The added 91.44 cm brings the result to 0 from 457.2 cm outward.
    const float f1 = float(kConeLimit - a1) / float(kConeLimit);
    const float f2 = float(kConeLimit - a2) / float(kConeLimit);
    const float r = std::min(kDistanceOffset + d, kPressureRadius) / kPressureRadius;
    return 0.5f * (1.0f - r) * (1.0f + f1 * f2);
}

SimEntity* Mvs_GetGuardedAttacker(SimEntity* defender)
{
    // This query also writes guardTarget. A current target above the keeping threshold is returned
    // without looking at the others, even if another attacker now has more pressure.
    MoveState* m = defender ? defender->move : nullptr;
    if (!m)
        return nullptr;
    if (m->guardTarget && Mvs_GetGuardPressure(defender, m->guardTarget) > kKeepPressure)
        return m->guardTarget;
    const SimPlayer* p = Mvs_AsPlayer(defender);
    const SimTeam* offence = p && p->team ? p->team->opponent : nullptr;
    SimEntity* best = nullptr;
    float bestPressure = 0.0f;
    for (SimPlayer* a = offence ? offence->firstPlayer : nullptr; a; a = a->nextTeammate) {
        const float pressure = Mvs_GetGuardPressure(defender, &a->ent);
        // The first opponent is accepted whatever his pressure, so best is set whenever there is
        // one; on equal pressure the earlier in the list stays. The taking threshold afterwards
        // decides whether he counts.
        if (!best || pressure > bestPressure) {
            best = &a->ent;
            bestPressure = pressure;
        }
    }
    m->guardTarget = best && bestPressure > kTakePressure ? best : nullptr;
    return m->guardTarget;
}

int Mvs_IsContestingShooter(const SimEntity* defender, const SimEntity* target)
{
    // Contesting needs a target in a shooting move, less than 10 ft between the two, and the
    // defender himself less than 14 ft from the basket the target attacks.
    if (!defender || !target || !Mvs_IsShooting(target->move))
        return 0;
    if (!(DistXZ(PosOf(defender), PosOf(target)) < kContestReach))
        return 0;
    const float basket[3] = {0.0f, 0.0f, float(AttackDirection(target)) * kBasketZ};
    return DistXZ(PosOf(defender), basket) < kContestBasket ? 1 : 0;
}

int Mvs_IsDefenderClose(const SimEntity* holder)
{
    // The question applies only to a holder outside the listed animation classes whose input both
    // faces the basket and is in the face-away mode; otherwise the answer is 0.
    if (!holder || !holder->control || (AnimProps(holder) & kPassOrActionClasses))
        return 0;
    const uint32_t in = holder->control->inputFlags;
    if ((in & kConInputFacingTargetMask) != kConInputFacingBasket || (in & kConInputFacingModeMask) != kConInputFaceAway)
        return 0;
    // The radius is in feet until the conversion after the loop: 9 ft becomes 274.32 cm, or 329.18
    // cm when one list matches and widens it by 1.2.
    float radius = kCloseRadiusFeet;
    const MoveState* m = holder->move;
    for (const LocomotionHeightClass* list : g_LocoListProtectedDribble) {
        // Only the class of 190.5 to 198.12 cm players dribbles wider.
        const float h = Mvs_GetPlayerHeight(holder);
        if (m && m->locomotionSet == list[1].set && h > list[0].maxHeight && h <= list[1].maxHeight)
            radius *= kProtectedWiden;
    }
    radius *= 30.48f;
    const SimPlayer* p = Mvs_AsPlayer(holder);
    const SimTeam* defence = p && p->team ? p->team->opponent : nullptr;
    for (const SimPlayer* d = defence ? defence->firstPlayer : nullptr; d; d = d->nextTeammate)
        if (Sim_GetDistToEntity(holder, &d->ent) < radius)
            return 1;
    return 0;
}

int32_t Mvs_PickBodyContactAnim(const SimEntity* a, const SimEntity* b)
{
    // The big variant needs a scale lead of more than 0.02: 1.03 against 1.00 gets it, 1.01
    // doesn't. A null on either side gives the ordinary one.
    return a && b && a->scale > b->scale + 0.02f ? kBodyBig : kBody;
}

int Mvs_IsGuardingNotBodying(const SimEntity* entity)
{
    // State 4 also answers 1 here, as only body contact is excluded.
    return entity && entity->move && entity->move->descriptor == &g_GuardStanceMove && entity->move->guardState != 3
               ? 1
               : 0;
}

int Mvs_IsInTakeChargeStance(const SimEntity* entity)
{
    // The descriptor is tested along with the state, so a 4 left in guardState doesn't count once
    // another move is running.
    const MoveState* m = entity ? entity->move : nullptr;
    return m && (m->descriptor == &g_DefensiveStanceMove || m->descriptor == &g_GuardStanceMove) && m->guardState == 4
               ? 1
               : 0;
}

int32_t Mvs_GetBearingToEntity(const SimEntity* entity, const SimEntity* other)
{
    if (!entity || !other)
        return 0;
    // The difference is wrapped to a signed 16-bit angle, 0 being straight ahead. An angle of 1000
    // against a heading of 65000 gives -64000, which wraps to 1536.
    const int32_t heading = entity->anim ? int32_t(entity->anim->heading) : int32_t(Anim_GetFacing(entity));
    return int16_t(Sim_GetAngleToEntity(entity, other) - heading);
}

void Mvs_RandomStanceIdle(SimEntity* entity)
{
    if (!entity)
        return;
    // Entry i replaces the pick with a chance of 1 in i + 1, which leaves all six equally likely
    // at the end. The draws are made even when an idle is already playing and the pick is then
    // dropped.
    int32_t pick = g_StanceIdleAnims[0];
    for (int i = 0; i < kStanceIdleAnims; ++i)
        if (ZkRandom_Next(&g_GameRandom) % uint64_t(i + 1) == 0)
            pick = g_StanceIdleAnims[i];
    const int32_t now = Playing(entity);
    for (int32_t a : g_StanceIdleAnims)
        if (a == now)
            return;
    PlayAtRandomPhase(entity, pick);
}

// ---------------------------------------------------------------------------
// The defensive stance

void Mvs_DefensiveStanceStartFunction(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    // Under the press flag the ball holder is the target and guardTarget isn't updated; otherwise
    // the guarding query chooses and stores him.
    SimEntity* target = PressFlag(entity) ? (g_SimBall ? g_SimBall->holder : nullptr) : Mvs_GetGuardedAttacker(entity);
    // Saved before any early return, because every update compares this record with a new
    // selection and leaves the stance when they differ.
    SetStanceRecord(m, m->locomotionRecord);
    if (TakeChargeReport(entity) == 1.0f) {
        TakeCharge(entity, false);
        return;
    }
    if (!target || g_SimGameState != kGameStateLive) {
        m->guardState = 0;
        Mvs_RandomStanceIdle(entity);
        return;
    }
    m->guardState = HoldsBall(target) ? 1 : 2;
    PlayAtRandomPhase(entity, Mvs_IsContestingShooter(entity, target) ? kContest : kStanceWithTarget);
}

void Mvs_DefensiveStanceUpdateFunction(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    // Selection is checked before the target, so a defender whose locomotion has changed leaves
    // without restarting the stance first.
    if (!StanceStillChosen(entity)) {
        LeaveToDefault(entity);
        return;
    }
    if (ReviewTarget(entity, Mvs_DefensiveStanceStartFunction))
        return;
    if (m->guardState == 1) {
        if (Mvs_IsContestingShooter(entity, m->guardTarget) && Playing(entity) != kContest)
            PlayAtRandomPhase(entity, kContest);
    } else if (m->guardState == 2 && HoldsBall(m->guardTarget)) {
        // The target has just received the ball. Clearing him makes the start function search
        // afresh, and it then sets state 1 if the attacker found is the holder.
        m->guardTarget = nullptr;
        Mvs_DefensiveStanceStartFunction(entity);
    }
}

// ---------------------------------------------------------------------------
// The guard stance

void Mvs_GuardStanceStartFunction(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    SimEntity* target = Mvs_GetGuardedAttacker(entity);
    SetStanceRecord(m, m->locomotionRecord);
    const int32_t record = m->locomotionRecord ? KAnim_GetNumber(m->locomotionRecord->animation) : -1;
    if (TakeChargeReport(entity) == 1.0f) {
        TakeCharge(entity, true);
    } else if (!target) {
        m->guardState = 1;
        // With no target, the record's own animation is required on both channels before it is
        // left running.
        if (record >= 0)
            PlayAtRandomPhase(entity, record, true);
    } else if (Mvs_IsContestingShooter(entity, target)) {
        m->guardState = 1;
        PlayAtRandomPhase(entity, kContest);
    } else if (TurnAway(target, entity) < kFacesDefender || Sim_GetDistToEntity(entity, target) > kBodyRestartNear ||
               !Pressing(target)) {
        m->guardState = 1;
        if (record >= 0)
            PlayAtRandomPhase(entity, record);
    } else {
        // Contact needs all three: the attacker turned at least 45 degrees away, within 243.84 cm,
        // and pressing.
        m->guardState = 3;
        const int32_t body = Mvs_PickBodyContactAnim(entity, target);
        if (Playing(entity) != body)
            Anim_StartBlended(entity, Anim_Ref(body), kStartFlags, 0.0f, 1.0f);
    }
    // An expired timer is set 0.5 to 4.5 s ahead, so a fidget never follows at once on a restart;
    // a timer still running isn't pushed back.
    if (!(m->stateFlags & kStateGuardFidget) && m->fidgetTime < g_SimTime)
        m->fidgetTime = g_SimTime + 0.5f + kFidgetInterval * ZkRandom_NextFloat(&g_GameRandom);
}

void Mvs_GuardStanceUpdateFunction(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    if (!StanceStillChosen(entity)) {
        // The flag blocks fidgets and timer resets while set; dropping it on the way out lets the
        // next guard stance fidget again.
        m->stateFlags &= ~kStateGuardFidget;
        LeaveToDefault(entity);
        return;
    }
    if (ReviewTarget(entity, Mvs_GuardStanceStartFunction))
        return;
    if (!(m->stateFlags & kStateGuardFidget) && m->fidgetTime < g_SimTime) {
        const int32_t now = Playing(entity);
        const GuardFidget* row = nullptr;
        for (const GuardFidget& f : g_GuardFidgets)
            if (f.animation == now)
                row = &f;
        // The timer moves on even when no row matches the current animation, so the next attempt
        // comes 4 s later rather than on the next update.
        m->fidgetTime = g_SimTime + kFidgetInterval;
        if (row) {
            const bool a = ZkRandom_Next(&g_GameRandom) % 2u == 0;
            const int32_t alt = a ? row->alternativeA : row->alternativeB;
            m->stateFlags |= kStateGuardFidget;
            if (Playing(entity) != alt) {
                Anim_StartBlended(entity, Anim_Ref(alt), kAnimStartA | kAnimStartB, 0.0f, a ? row->rateA : row->rateB);
                return;
            }
        }
    }
    SimEntity* target = m->guardTarget;
    if (Mvs_IsContestingShooter(entity, target)) {
        m->guardState = 1;
        PlayAtRandomPhase(entity, kContest);
        return;
    }
    const float d = Sim_GetDistToEntity(entity, target);
    const float away = float(TurnAway(target, entity));
    // The state written here isn't final: the start function picks target and pose again by its
    // own limits. Those are looser than the ones tested here, so the same target normally leads to
    // contact.
    if (m->guardState == 1 && d < kBodyStartNear && away > kBodyTurnedAway && Pressing(target)) {
        m->guardTarget = nullptr;
        m->guardState = 3;
        Mvs_GuardStanceStartFunction(entity);
    } else if (m->guardState == 3 && (!Pressing(target) || away < kBodyTurnedAway || d > kBodyLeave)) {
        m->guardTarget = nullptr;
        m->guardState = 1;
        Mvs_GuardStanceStartFunction(entity);
    }
}

// When an animation ends, the stance starts over and chooses target and pose again instead of
// handing over to another move.
void Mvs_GuardStanceEndFunction(SimEntity* entity, AnimRef, int, int) { Mvs_GuardStanceStartFunction(entity); }
