/*
 * Settles three kinds of contact between two players: at a screen, in a post-up and during a spin
 * move. The pair handlers receive the players in collision-kind order, so each first works out who
 * plays which role and from then on carries every player's kind along with him. Teammates at a
 * screen or in a spin get the default handler. The other cases may start a move, mark the contact
 * on the collision body or move state, and push the pair apart through Col_ResolvePair, mostly by
 * way of Take. What is marked on the defender's move state in one frame decides how a spin contact
 * is treated in later ones.
 */
#include <cmath>
#include <initializer_list>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/core/zkmath.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CollisionInternal.h"
#include "Game/physics/ContactPlays.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

using namespace col;

namespace {

// Pairs of rated-weight difference and push factor. Up to a difference of 1000 the factor is 0, so
// a weaker or barely stronger attacker gains no ground.
constexpr float kPostPushCurve[][2] = {{-10000, 0.0f}, {-7000, 0.0f}, {-5000, 0.0f}, {-2000, 0.0f},
                                       {0, 0.0f},      {1000, 0.0f},  {2000, 0.1f},  {3000, 0.2f},
                                       {5000, 0.3f},   {7000, 0.4f},  {15000, 1.0f}};
constexpr float kSpinWindowCurve[][2] = {{0.0f, 0.03f}, {0.5f, 0.04f}, {0.85f, 0.05f}, {1.0f, 0.06f}};
constexpr float kPostWeightFactor = 0.6f;
constexpr float kPostRatingFactor = 1.1f;
constexpr float kFixedSpinFactor = 4.8f;

// trunc(weight x 0.6) x trunc(rating x 1.1), whole numbers.
int32_t RatedWeight(const SimEntity* e, int32_t rst)
{
    // Each product is cut to a whole number before the multiplication, so small differences can
    // vanish. Weight 101 and rating 75 give 60 x 82 = 4920. Anyone without a player record has
    // rating 0 and so a rated weight of 0.
    return int32_t(Weight(e) * kPostWeightFactor) * int32_t(float(EffectiveRating(e, rst)) * kPostRatingFactor);
}

void MarkPostContact(SimEntity* a, SimEntity* b)
{
    for (SimEntity* e : {a, b})
        if (e->collision) {
            // The flag is wiped at the start of the next collision frame, while contactTime is set
            // ahead of the clock and so outlasts it.
            e->collision->flags |= kColFlagPostContact;
            e->collision->contactTime = g_SimTime + kColPostContactHold;
        }
}

bool Spins(int kind) { return kind == COL_KIND_SPIN; }

} // namespace

// The first player takes the given share of the separation: 1 lays it all on him, 0 all on the
// second, before Col_ResolvePair makes its own adjustments. With steer the same number is also his
// side-step weight.
void col::Take(SimEntity* first, SimEntity* second, int kindFirst, int kindSecond, uint32_t flags, bool steer,
               float share)
{
    Col_ResolvePair(first, second, kindFirst, kindSecond, flags, steer ? 1 : 0, share, steer ? share : 0.0f);
}

// Returns 0 for an entity that is no player or has no record, which callers use as the lowest
// rating rather than as an error.
int32_t col::EffectiveRating(const SimEntity* e, int32_t rst)
{
    const SimPlayer* p = AsPlayer(e);
    if (!p || !p->record)
        return 0;
    return Sim_GetEffectiveRating(Rst_GetGameRecord(p->record), rst, Rst_GetRatingByte(p->record, rst));
}

// ---------------------------------------------------------------------------
// Screens

void Col_ScreenContact(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                       uint32_t flags)
{
    if (Teammates(a, b)) {
        Col_DefaultPairHandler(a, b, maskA, maskB, kindA, kindB, flags);
        return;
    }
    // The screener can arrive as either A or B. If both have the screen kind, A is treated as the
    // screener.
    const bool screenerFirst = kindA == COL_KIND_SCREEN;
    SimEntity* s = screenerFirst ? a : b;
    SimEntity* o = screenerFirst ? b : a;
    const int kindS = screenerFirst ? kindA : kindB;
    const int kindO = screenerFirst ? kindB : kindA;
    const uint32_t maskO = screenerFirst ? maskB : maskA;
    const bool notSet = !Mvs_IsScreenSetOrNone(s);
    // In both helpers the one who yields goes first with the full share, and the kinds are swapped
    // along with the players.
    auto oMoves = [&](bool steer) { Take(o, s, kindO, kindS, flags, steer, 1.0f); };
    auto sMoves = [&](bool steer) { Take(s, o, kindS, kindO, flags, steer, 1.0f); };
    auto markScreened = [&] {
        if (o->collision)
            o->collision->flags |= kColFlagScreened;
    };

    const bool heldS = Mvs_IsHeldByScreen(s) != 0;
    const bool heldO = Mvs_IsHeldByScreen(o) != 0;
    // Two held players are left as they are. If only the screener is held, the tests below still
    // run after this push.
    if (heldS) {
        if (heldO)
            return;
        if (!notSet)
            oMoves(false);
    }
    if (!(flags & kColPairJoints)) {
        markScreened();
        if (notSet)
            sMoves(false);
        else
            oMoves(false);
        return;
    }
    // Tested before the caught case, so an opponent in this move steers round the screener and
    // never starts a screen contact from here.
    if (HasMove(o, 14)) {
        oMoves(true);
        return;
    }
    // Needs the opponent's own joint mask, not the screener's, to meet the screen joints.
    const bool caught = (maskO & kColScreenContactMask) && Mvs_IsScreenSet(s);
    const bool fast = DesiredSpeed(o) > kColScreenSpeed;
    if (caught && fast) {
        // If only the screener is held, the opponent just yields. If only the opponent is held,
        // nothing is done. With neither held the contact move is tried, and the plain push is used
        // only when it does not start.
        if (heldS && !heldO) {
            oMoves(false);
        } else if (!heldO) {
            markScreened();
            if (Mvs_StartScreenContact(o, s)) {
                RumbleHeavy(o);
                RumbleHeavy(s);
            } else {
                oMoves(false);
            }
        }
        return;
    }
    if (caught && !Mvs_HasAnimFlag16(o)) {
        sMoves(false);
        return;
    }
    if (notSet)
        sMoves(false);
    else
        oMoves(true);
}

// ---------------------------------------------------------------------------
// Post-up

void Col_PostUpContact(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                       uint32_t flags)
{
    const bool firstAttacks = TeamOf(a) == g_OffenseTeam;
    SimEntity* attacker = firstAttacks ? a : b;
    SimEntity* defender = firstAttacks ? b : a;
    if (Mvs_IsBackDownPairMember(a) && Mvs_IsBackDownPairMember(b)) {
        MarkPostContact(a, b);
    } else if (Mvs_CanStartBackDown(a, b)) {
        // Too far apart to begin, the pair is left wholly alone this frame: neither the default
        // handler nor the drop-step push below runs. Squares are compared to spare a root.
        if (HorizontalDistSq(Sim_GetEntityPosition(a), Sim_GetEntityPosition(b)) > kColBackDownStart * kColBackDownStart)
            return;
        Mvs_StartBackDownStep(a, b);
        MarkPostContact(a, b);
    } else {
        Col_DefaultPairHandler(a, b, maskA, maskB, kindA, kindB, flags);
    }
    // Checked after whichever branch ran, so a pair the default handler has already separated can
    // be pushed again here.
    if (Mvs_IsLiveDropStep(attacker)) {
        Col_PostUpPush(attacker, defender, firstAttacks ? kindA : kindB, firstAttacks ? kindB : kindA, flags);
        if (Calls().onPostContact)
            Calls().onPostContact(attacker, defender);
    }
}

float Col_GetPostPushFactor(int32_t difference) { return Anim_EvalCurveTable(kPostPushCurve, float(difference)); }

void Col_PostUpPush(SimEntity* attacker, SimEntity* defender, int kindA, int kindB, uint32_t flags)
{
    if (!(flags & kColPairReach) || !attacker || !defender)
        return;
    if (!Mvs_IsDropStepPastMarker(attacker)) {
        // Share 0 for the defender leaves the separation to the attacker until his drop step
        // passes the marker.
        Take(defender, attacker, kindB, kindA, flags, false, 0.0f);
        return;
    }
    // With both at weight 101, a low-post rating of 75 against a defence of 45 gives 4920 - 2940 =
    // 1980, just short of the 2000 entry with factor 0.1.
    const int32_t push = RatedWeight(attacker, kRstLowPost) - RatedWeight(defender, kRstLowPostDef);
    const float c = Col_GetPostPushFactor(push);
    float u[3];
    Col_GetPostDropStepDir(u, defender, attacker);
    const float len = std::sqrt(u[0] * u[0] + u[2] * u[2]);
    if (len > 0.0f && attacker->body) {
        // Dividing by the length makes the step c x kColPostPushRate x frame time, however long
        // the direction vector is. A zero vector moves nobody.
        const float step = c * kColPostPushRate * g_SimFrameDt / len;
        attacker->body->position[0] += u[0] * step;
        attacker->body->position[2] += u[2] * step;
    }
    Take(defender, attacker, kindB, kindA, flags, false, 0.0f);
}

// Prefers the drop step's target; failing that, it uses the attacker's animation root movement as
// a speed, turned by his heading. With neither, the result is zero, which callers must expect.
void Col_GetPostDropStepDir(float* out, const SimEntity* defender, const SimEntity* attacker)
{
    if (Mvs_GetDropStepTarget(defender, out))
        return;
    out[0] = out[1] = out[2] = 0.0f;
    const AnimState* s = attacker ? attacker->anim : nullptr;
    const KAnimHeader* h = s ? KAnim_PeekHeader(CurrentAnim(attacker)) : nullptr;
    if (!h || !(h->duration > 0.0f))
        return;
    const float k = attacker->scale * s->chanA.rate / h->duration;
    const float x = h->rootDisplacementX * k, z = h->rootDisplacementZ * k;
    const float sn = ZkMath_Sin(int32_t(s->heading)), cs = ZkMath_Cos(int32_t(s->heading));
    // At heading 0 the vector is unchanged; a quarter turn (16384) sends forward z to +x.
    out[0] = x * cs + z * sn;
    out[2] = z * cs - x * sn;
}

// ---------------------------------------------------------------------------
// Spins

float Col_GetSpinWindowFixed(const SimEntity* spinner)
{
    return kFixedSpinFactor * Anim_EvalCurveTable(kSpinWindowCurve, float(EffectiveRating(spinner, kRstHandleBall)) * 0.01f);
}

// Half-width of the window, wider at lower skill levels. A rating of 85 reads 0.05 from the curve,
// so level 1 gives 4.8 x 0.05 = 0.24 s, the same as Col_GetSpinWindowFixed, and a level above 2
// gives 0.05 s.
float Col_GetSpinWindow(const SimEntity* spinner)
{
    float factor = 1.0f;
    switch (g_GameSettings.SkillLevel) {
    case 0: factor = 8.0f; break;
    case 1: factor = 4.8f; break;
    case 2: factor = 4.1f; break;
    default: break;
    }
    return factor * Anim_EvalCurveTable(kSpinWindowCurve, float(EffectiveRating(spinner, kRstHandleBall)) * 0.01f);
}

// The spinner bears the whole separation and steers with full weight, so he slips past while the
// defender is not asked to yield.
void Col_SpinBeatsDefender(SimEntity* spinner, SimEntity* defender, int kindA, int kindB, uint32_t flags)
{
    Col_ResolvePair(spinner, defender, kindA, kindB, flags, 1, 1.0f, 1.0f);
}

void Col_SpinContact(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                     uint32_t flags)
{
    if (Teammates(a, b)) {
        Col_DefaultPairHandler(a, b, maskA, maskB, kindA, kindB, flags);
        return;
    }
    if (!(flags & kColPairReach) || (Spins(kindA) && Spins(kindB))) {
        Take(a, b, kindA, kindB, flags, false, Col_ComputeShare(a, b, kindA, kindB));
        return;
    }
    const bool spinnerFirst = Spins(kindA);
    SimEntity* sp = spinnerFirst ? a : b;
    SimEntity* d = spinnerFirst ? b : a;
    const float t = (sp->anim ? sp->anim->chanA.time : 0.0f) - Mvs_GetSpinStartTime();
    const float w = Col_GetSpinWindow(sp);
    // Half a turn is added so that players face to face get a gap of 0, and the 16-bit wrap keeps
    // the shorter way round. Facings 0 and 40000 give -7232, hence 7232.
    int32_t facingGap = ZkMath_Signed16(Facing(sp) + 32768 - Facing(d));
    facingGap = facingGap < 0 ? -facingGap : facingGap;
    const bool facesHim = facingGap < Mvs_GetSpinTurnAngle();
    MoveState* dm = d->move;
    // A defender beaten less than kColSpinGuard ago gets only the default push, so one spin does
    // not beat him again on each frame of the same contact.
    if (dm && dm->contactFlag && g_SimTime - dm->contactTime < kColSpinGuard) {
        Col_DefaultPairHandler(a, b, maskA, maskB, kindA, kindB, flags);
        return;
    }
    if (facesHim && t > kColSpinCentre - w && t < kColSpinCentre + w) {
        Col_SpinBeatsDefender(sp, d, spinnerFirst ? kindA : kindB, spinnerFirst ? kindB : kindA, flags);
        if (dm) {
            dm->contactFlag = 1;
            dm->contactTime = g_SimTime;
        }
        Mvs_StartBeatenBySpin(sp, d);
        if (Calls().grunt)
            Calls().grunt(d);
        return;
    }
    // A contact outside the window ends the guard by clearing the flag; the old time stays but is
    // no longer read.
    if (dm)
        dm->contactFlag = 0;
    if ((spinnerFirst ? kindB : kindA) == COL_KIND_PLANTED) {
        Col_PlantedContact(a, b, maskA, maskB, kindA, kindB, flags);
        if (HoldsBall(sp) && Calls().startDribbleStumble)
            Calls().startDribbleStumble(sp);
    }
    Col_DefaultPairHandler(a, b, maskA, maskB, kindA, kindB, flags);
}
