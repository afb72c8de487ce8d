/*
 * Decides what a contact between two players does, by the kinds they have at that moment.
 * Col_DispatchPair looks up a handler in g_ColPairHandlers and calls it with the higher kind
 * first, so handlers begin by working out which player has which role. Most then choose a share
 * and separate the pair through Resolve, where 1 moves the first player alone and 0 the second
 * alone. Some start a stumble, a hit or a foul through the Calls table instead of, or on top of,
 * the separation. Col_DefaultPairHandler covers ordinary contacts and passes mutual ones to
 * Col_MutualGiveWay.
 */
#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/zkmath.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CollisionInternal.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"

using namespace col;

namespace {

constexpr uint32_t kBodyMask = 0xF3E79F77u;        // all joints but the feet, the head and the hands
constexpr uint32_t kStumbleMask = 0xF9F3FE23u;     // the body, not the lower legs, feet, forearms or hands
// Bit 3 is not in kBodyMask, so the default rule has to test it separately.
constexpr uint32_t kRootOrFoot = (1u << 0) | (1u << 3);
// Angles are 16-bit, 65536 to the full turn: 10922 / 65536 * 360 is about 60.
constexpr int32_t kReceiverCone = 10922;           // 60 degrees
constexpr int32_t kChargeCone = 7281;              // 40 degrees
constexpr int32_t kDribbleMoveCone = 24576;        // 135 degrees
constexpr float kChargeRunTime = 24.0f;
constexpr float kChargeRange = 609.6f;             // 20 ft from the basket
constexpr float kKnockDownWeight = -110.0f;        // lb
constexpr float kNearPlaySlack = 100.0f;
constexpr float kBasketHeight = 304.8f;
// Almost the whole separation, with the remainder left to the other player; the two constants add
// up to 1.
constexpr float kShareFirst = 0.999f;
constexpr float kShareSecond = 0.001f;

// Narrower than kAnimShot, which also includes bit 12.
constexpr uint32_t kShotAnimBits = AnimBit(13) | AnimBit(14) | AnimBit(15) | AnimBit(29);

// A pair handler's separation: with steering the side steps are weighted by
// the share.
void Resolve(SimEntity* a, SimEntity* b, int kindA, int kindB, uint32_t flags, bool steer, float share)
{
    // The share belongs to whoever is passed first, so swapping the players means swapping the
    // kinds too. Without steering the side-step weight is zero.
    Col_ResolvePair(a, b, kindA, kindB, flags, steer ? 1 : 0, share, steer ? share : 0.0f);
}

void MotionShare(SimEntity* a, SimEntity* b, int kindA, int kindB, uint32_t flags, bool steer)
{
    // For contacts where no rule says who yields: Col_ComputeShare settles the split.
    Resolve(a, b, kindA, kindB, flags, steer, Col_ComputeShare(a, b, kindA, kindB));
}

int32_t Signed(int32_t angle) { return ZkMath_Signed16(angle); }
int32_t AbsAngle(int32_t angle)
{
    // Wrapping first makes differences across the zero heading small again: 100 - 65500 = -65400
    // wraps to 136. Since the result is 32 bits wide, -32768 can be negated too.
    const int32_t s = Signed(angle);
    return s < 0 ? -s : s;
}

// The default rule's exceptions: who never steps around the other.
bool KeepsHisLine(const SimEntity* e, int kind, int otherKind)
{
    // The first two exceptions need an AI record. The others go by kind and animation and hold
    // without one.
    const AiRecord* ai = e->ai;
    return (ai && Bhv_IsReceivingPass(ai)) || (ai && (ai->flags & kAiFlagLeaveAlone)) ||
           (kind == COL_KIND_JUMPER && (otherKind == COL_KIND_HOLDER || otherKind == COL_KIND_OFFBALL)) ||
           kind == COL_KIND_MOVER || (otherKind == COL_KIND_MOVER && HasAnim(e, AnimBit(17))) ||
           kind == COL_KIND_POSTUP;
}

// Whether a player gives way to another in the mutual rule: not one of the
// kinds that hold their spot, and no planted-player contact last frame.
bool CanGiveWay(const SimEntity* e, int kind)
{
    // Last frame's flags are used because this frame's were masked at the start of the step and
    // are still being gathered.
    const uint32_t previous = e->collision ? e->collision->previousFlags : 0;
    return kind != COL_KIND_PLANTED && kind != COL_KIND_MOVER && kind != COL_KIND_DRIBBLER &&
           kind != COL_KIND_JUMPER && kind != COL_KIND_SCREEN && !(previous & (kColFlagPlanted | kColFlagCutOff));
}

bool HadPlantedContact(const SimEntity* e)
{
    return e->collision && (e->collision->previousFlags & (kColFlagPlanted | kColFlagCutOff));
}

bool HoldsListedBall(const SimEntity* e)
{
    // Searches every listed ball, where HoldsBall looks at the game ball alone.
    for (SimBall* b = g_SimBallList; b; b = b->nextBall)
        if (b->holder == e)
            return true;
    return false;
}

// The dribbler stumbles when the other's body (or his reach) is in the way;
// nobody is pushed apart.
void Stumble(SimEntity* m, uint32_t maskO, uint32_t flags)
{
    // Leaving here means no stumble and no separation either, so the two may overlap for the
    // frame.
    if (!(maskO & kStumbleMask) && !(flags & kColPairReach))
        return;
    if (Calls().startDribbleStumble)
        Calls().startDribbleStumble(m);
    if (Calls().grunt)
        Calls().grunt(m);
    RumbleHeavy(m);
}

} // namespace

// ---------------------------------------------------------------------------
// The matrix

namespace {
constexpr ColPairHandler D = Col_DefaultPairHandler;
constexpr ColPairHandler P = Col_PlantedContact;
constexpr ColPairHandler CH = Col_ChargeContact;
constexpr ColPairHandler S = Col_ShooterContact;
constexpr ColPairHandler R = Col_ReceiverContact;
constexpr ColPairHandler SC = Col_ScreenContact;
constexpr ColPairHandler PU = Col_PostUpContact;
constexpr ColPairHandler RE = Col_ReactingContact;
constexpr ColPairHandler SE = Col_SecuringContact;
constexpr ColPairHandler SP = Col_SpinContact;
constexpr ColPairHandler DM = Col_DribbleMoveContact;
constexpr ColPairHandler JJ = Col_JumpersContact;
constexpr ColPairHandler HH = Col_TwoDribblersContact;
constexpr ColPairHandler I = Col_IgnorePair;
// Fills the cells below the diagonal. Col_DispatchPair orders the kinds before the lookup, so
// those cells are not reached through it; a new pairing belongs in the row of the lower kind.
constexpr ColPairHandler N = nullptr;
} // namespace

// Rows the lower kind, columns the higher.
const ColPairHandler g_ColPairHandlers[kColKindCount][kColKindCount] = {
    {D, P, P, P, P, D, S, R, SC, PU, RE, D, SP, DM},
    {N, D, D, D, CH, D, S, R, SC, D, RE, SE, SP, DM},
    {N, N, D, D, D, D, S, R, SC, D, RE, SE, SP, DM},
    {N, N, N, HH, D, D, S, D, D, D, RE, D, D, D},
    {N, N, N, N, D, D, S, D, D, I, RE, D, D, D},
    {N, N, N, N, N, JJ, S, D, SC, D, RE, SE, D, DM},
    {N, N, N, N, N, N, I, D, S, S, RE, D, D, D},
    {N, N, N, N, N, N, N, D, D, D, RE, D, D, D},
    {N, N, N, N, N, N, N, N, D, SC, RE, D, D, D},
    {N, N, N, N, N, N, N, N, N, PU, RE, D, D, D},
    {N, N, N, N, N, N, N, N, N, N, RE, D, RE, RE},
    {N, N, N, N, N, N, N, N, N, N, N, D, D, DM},
    {N, N, N, N, N, N, N, N, N, N, N, N, D, D},
    {N, N, N, N, N, N, N, N, N, N, N, N, N, D},
};

// ---------------------------------------------------------------------------
// The default handler and the mutual give-way

void Col_DefaultPairHandler(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                            uint32_t flags)
{
    // An alley-oop finisher holds his line.
    if (Mvs_IsAlleyOopFinish(a)) {
        // Share 0 sends the whole separation to the other player. The first player is tested
        // first, so he is the one who holds if both are finishing.
        Resolve(a, b, kindA, kindB, flags, false, 0.0f);
        return;
    }
    if (Mvs_IsAlleyOopFinish(b)) {
        Resolve(a, b, kindA, kindB, flags, false, 1.0f);
        return;
    }
    // Written for both orders, since either role can arrive as the first player.
    const bool catchAgainstJump =
        ((kindA == COL_KIND_HOLDER || kindA == COL_KIND_RECEIVER) && kindB == COL_KIND_JUMPER) ||
        ((kindB == COL_KIND_HOLDER || kindB == COL_KIND_RECEIVER) && kindA == COL_KIND_JUMPER);
    const bool postAgainstOffBall = (Mvs_IsLiveDropStep(a) && kindB == COL_KIND_OFFBALL) ||
                                    (Mvs_IsLiveDropStep(b) && kindA == COL_KIND_OFFBALL);
    // These contacts split the push without side steps, and return before the yield rules and the
    // post-contact call at the end.
    if (Mvs_IsPassing(a) || Mvs_IsPassing(b) || catchAgainstJump || postAgainstOffBall || Mvs_IsInBallReachJump(a) ||
        Mvs_IsInBallReachJump(b)) {
        MotionShare(a, b, kindA, kindB, flags, false);
        return;
    }

    // Who steps around whom.
    const bool movingA = IsMoving(a);
    const bool movingB = IsMoving(b);
    const bool flaggedA = Flagged(a);
    const bool flaggedB = Flagged(b);
    // In the chain below the first match wins, so its order is part of the rule. A moving carrier
    // against a moving off-ball player makes the latter yield; the branch where both yield is
    // reached only by the carrier contacts left over.
    bool yieldA = false;
    bool yieldB = false;
    if (flaggedA && movingA && (!movingB || kindB == COL_KIND_OFFBALL)) {
        yieldB = true;
    } else if (kindA == COL_KIND_PLANTED && kindB == COL_KIND_JUMPER) {
        yieldB = true;
    } else if (kindB == COL_KIND_PLANTED && kindA == COL_KIND_JUMPER) {
        yieldA = true;
    } else if (flaggedB && movingB && (!movingA || kindA == COL_KIND_OFFBALL)) {
        yieldA = true;
    } else if ((flaggedA || flaggedB) && movingA && movingB) {
        yieldA = yieldB = true;
    } else if (flaggedA && Mvs_IsStealAttempt(a)) {
        yieldB = true;
    } else if (flaggedB && Mvs_IsStealAttempt(b)) {
        yieldA = true;
    } else if (flaggedA && kindA == COL_KIND_POSTUP && kindB == COL_KIND_MOVER) {
        yieldA = true;
    } else if (flaggedB && kindB == COL_KIND_POSTUP && kindA == COL_KIND_MOVER) {
        yieldB = true;
    } else if (kindA == COL_KIND_MOVER && kindB == COL_KIND_OFFBALL) {
        yieldB = true;
    } else if (kindB == COL_KIND_MOVER && kindA == COL_KIND_OFFBALL) {
        yieldA = true;
    } else {
        // With no special case left, the contact itself decides: a player yields when both bodies
        // touch, when the other's joint 0 or 3 is touched, or on reach. If maskA is 0 and maskB is
        // 0x8 without reach, only the first player can yield.
        const bool reach = (flags & kColPairReach) != 0;
        const bool bodies = (maskA & kBodyMask) && (maskB & kBodyMask);
        yieldA = (bodies || (maskB & kRootOrFoot) || reach) && !KeepsHisLine(a, kindA, kindB);
        yieldB = (bodies || (maskA & kRootOrFoot) || reach) && !KeepsHisLine(b, kindB, kindA);
        // Neither steps aside, yet they are within reach, so they are pushed apart without
        // steering. Without reach nothing is moved.
        if (!yieldA && !yieldB && reach) {
            MotionShare(a, b, kindA, kindB, flags, false);
            return;
        }
    }

    // An inbounder with the ball is not stepped around.
    if (flaggedA && g_SimGameState == kGameStateInbound) {
        // If the first player was not yielding either, the shared push happens here and the
        // branches below find both flags clear, so the pair is not separated twice.
        yieldB = false;
        if (!yieldA)
            MotionShare(a, b, kindA, kindB, flags, false);
    }

    if (yieldA && yieldB) {
        Col_MutualGiveWay(a, b, kindA, kindB, flags);
    } else if (yieldA) {
        // Two screeners are left where they are.
        if (!(kindA == COL_KIND_SCREEN && kindB == COL_KIND_SCREEN)) {
            // A yielding player of these kinds still keeps his place: share 0 makes the other one
            // do the moving. A screener who yields to a holder stays, and the holder takes the
            // whole separation.
            const bool holds = kindA == COL_KIND_SCREEN || (kindA == COL_KIND_MOVER && kindB != COL_KIND_SCREEN);
            Resolve(a, b, kindA, kindB, flags, true, holds ? 0.0f : 1.0f);
        }
    } else if (yieldB) {
        if (!(kindA == COL_KIND_SCREEN && kindB == COL_KIND_SCREEN)) {
            const bool holds = kindB == COL_KIND_SCREEN || (kindB == COL_KIND_MOVER && kindA != COL_KIND_SCREEN);
            // The players are passed in reverse, so the share now means the second player's part.
            Resolve(b, a, kindB, kindA, flags, true, holds ? 0.0f : 1.0f);
        }
    }

    // Comes after the separation, and also when nobody yielded; only the early returns above skip
    // it.
    if ((Mvs_IsLiveDropStep(a) || Mvs_IsLiveDropStep(b)) && Calls().onPostContact)
        Calls().onPostContact(a, b);
}

void Col_MutualGiveWay(SimEntity* a, SimEntity* b, int kindA, int kindB, uint32_t flags)
{
    const bool canA = CanGiveWay(a, kindA);
    const bool canB = CanGiveWay(b, kindB);
    // The rules below run in order and later ones overwrite earlier ones, so their sequence is
    // their precedence. If only the first player can give way he takes 0.999; if only the second
    // can, the first takes 0.001. The value 0.5 means undecided.
    float share = canA && !canB ? kShareFirst : (canB && !canA ? kShareSecond : 0.5f);
    // Equal kinds drop that first result, which can differ between them because of last frame's
    // planted contact.
    if (kindA == kindB)
        share = 0.5f;
    const bool movingA = IsMoving(a);
    const bool movingB = IsMoving(b);
    // The one on the move takes 0.001 and the other 0.999. If both move, the first player counts
    // as the mover.
    if (kindA == COL_KIND_PLANTED && kindB == COL_KIND_PLANTED)
        share = movingA ? kShareSecond : (movingB ? kShareFirst : 0.5f);
    // Puts a moving carrier's contact back to undecided, unless one of the rules below claims it.
    if ((Flagged(a) && movingA && (!movingB || kindB == COL_KIND_OFFBALL)) ||
        (Flagged(b) && movingB && (!movingA || kindA == COL_KIND_OFFBALL)))
        share = 0.5f;
    if (kindA == COL_KIND_PLANTED && (kindB == COL_KIND_MOVER || kindB == COL_KIND_OFFBALL))
        share = kShareSecond;
    else if (kindB == COL_KIND_PLANTED && (kindA == COL_KIND_MOVER || kindA == COL_KIND_OFFBALL))
        share = kShareFirst;
    // Such a player takes none of the push. The first player is checked first, so he stays when
    // the rule fits both.
    if (kindA == COL_KIND_POSTUP || HadPlantedContact(a))
        share = 0.0f;
    else if (kindB == COL_KIND_POSTUP || HadPlantedContact(b))
        share = 1.0f;
    // A dribbler who has not dribbled yet holds his spot against players on the move.
    if (kindA == COL_KIND_DRIBBLER && !HasMove(a, 6) && (kindB == COL_KIND_MOVER || kindB == COL_KIND_OFFBALL))
        share = 0.0f;
    else if (kindB == COL_KIND_DRIBBLER && !HasMove(b, 6) && (kindA == COL_KIND_MOVER || kindA == COL_KIND_OFFBALL))
        share = 1.0f;
    // Stands after the planted-contact rule, so a holder takes the whole separation from a mover
    // even if he had such a contact last frame.
    if (kindA == COL_KIND_HOLDER && kindB == COL_KIND_MOVER)
        share = 1.0f;
    else if (kindB == COL_KIND_HOLDER && kindA == COL_KIND_MOVER)
        share = 0.0f;
    // Last of the rules, so a screener's hold overrides all the others except against a post-up.
    // There the share found above stands: a screener meeting a post-up takes 1, unless he himself
    // had a planted contact last frame.
    if (kindA == COL_KIND_SCREEN) {
        if (kindB == COL_KIND_SCREEN)
            return;
        if (kindB != COL_KIND_POSTUP)
            share = 0.0f;
    } else if (kindB == COL_KIND_SCREEN && kindA != COL_KIND_POSTUP) {
        share = 1.0f;
    }
    // The exact comparison works because 0.5 is only ever assigned as a constant, never
    // calculated.
    if (share == 0.5f)
        share = Col_ComputeShare(a, b, kindA, kindB);
    Resolve(a, b, kindA, kindB, flags, true, share);
}

void Col_IgnorePair(SimEntity*, SimEntity*, uint32_t, uint32_t, int, int, uint32_t) {}

// ---------------------------------------------------------------------------
// Short handlers

void Col_TwoDribblersContact(SimEntity* a, SimEntity* b, uint32_t, uint32_t, int kindA, int kindB, uint32_t flags)
{
    // The player with a ball is passed second and keeps his line while the other steps around him.
    // If neither holds one, the first player moves.
    if (HoldsListedBall(a))
        Resolve(b, a, kindB, kindA, flags, true, 1.0f);
    else
        Resolve(a, b, kindA, kindB, flags, true, 1.0f);
}

void Col_ReceiverContact(SimEntity* a, SimEntity* b, uint32_t, uint32_t, int kindA, int kindB, uint32_t flags)
{
    SimEntity* r = nullptr;
    if (kindA == COL_KIND_RECEIVER || Mvs_IsAlleyOopFinish(a))
        r = a;
    else if (kindB == COL_KIND_RECEIVER || Mvs_IsAlleyOopFinish(b))
        r = b;
    // Returns without separating the pair when neither one is receiving or finishing an alley-oop.
    if (!r)
        return;
    SimEntity* o = r == a ? b : a;
    const int kindR = r == a ? kindA : kindB;
    const int kindO = r == a ? kindB : kindA;
    // A defender between the receiver and the basket is the one who moves.
    const bool cutOff = !Teammates(r, o) &&
                        AbsAngle(BearingTo(Sim_GetEntityPosition(r), Sim_GetEntityPosition(o)) - Sim_GetAngleToOffenseBasket(r)) <= kReceiverCone;
    // In each of these cases the other player takes the whole push, with no side step. Otherwise
    // both share it by Col_ComputeShare, with steering.
    if (cutOff || Mvs_IsAlleyOopFinish(r) || IsMoving(r) || (HoldsBall(r) && HasAnim(o, AnimBit(16))))
        Resolve(o, r, kindO, kindR, flags, false, 1.0f);
    else
        MotionShare(a, b, kindA, kindB, flags, true);
}

void Col_ChargeContact(SimEntity* a, SimEntity* b, uint32_t, uint32_t, int kindA, int kindB, uint32_t flags)
{
    SimEntity* h = kindA == COL_KIND_HOLDER ? a : b;
    SimEntity* d = h == a ? b : a;
    const int kindH = h == a ? kindA : kindB;
    const int kindD = h == a ? kindB : kindA;
    if (Teammates(h, d)) {
        // Between teammates the defender's role falls to the other player, who takes share 0, so
        // the holder does all the moving.
        Resolve(d, h, kindD, kindH, flags, true, 0.0f);
        return;
    }
    const MoveState* m = h->move;
    // A start time of -1 means no run is being timed. A move begun at 10 counts as long from just
    // after 34.
    const bool longRun = m && m->moveStartTime != -1.0f && g_SimTime - m->moveStartTime > kChargeRunTime;
    // A charge needs every one of these conditions; a single failure makes it an ordinary mutual
    // contact.
    if (!OnDefence(d) || !longRun || HasAnim(d, kAnimPropertyHold) ||
        Sim_GetDistToOffenseBasket(h) > kChargeRange) {
        Col_MutualGiveWay(a, b, kindA, kindB, flags);
        return;
    }
    float basket[3];
    AttackedBasket(h, basket, 0.0f);
    // The holder must face the basket and the defender must face the holder, so a contact from the
    // side or from behind is no charge.
    if (!Sim_IsPointInViewCone(h, basket, kChargeCone) || !Sim_IsPointInViewCone(d, Sim_GetEntityPosition(h), kChargeCone)) {
        Col_MutualGiveWay(a, b, kindA, kindB, flags);
        return;
    }
    // All the conditions for a charge hold but the bodies are not yet within reach, so the pair is
    // left alone this frame, not even pushed apart.
    if (!(flags & kColPairReach))
        return;
    // The rule-level roll is made only in live play. The hit and the rumble below follow whether
    // or not a foul is called.
    if (g_SimGameState == kGameStateLive && REF_RollCallByRuleLevel(g_GameSettings.RuleChargingBlocking) &&
        Calls().chargingFoul)
        Calls().chargingFoul(d, h);
    if (Calls().startCollisionHit)
        Calls().startCollisionHit(d, BearingTo(Sim_GetEntityPosition(h), Sim_GetEntityPosition(d)));
    RumbleHeavy(d);
    RumbleHeavy(h);
}

void Col_DribbleMoveContact(SimEntity* a, SimEntity* b, uint32_t maskA, uint32_t maskB, int kindA, int kindB,
                            uint32_t flags)
{
    SimEntity* m = kindA == COL_KIND_DRIBBLE_MOVE ? a : b;
    SimEntity* o = m == a ? b : a;
    const int kindO = m == a ? kindB : kindA;
    const uint32_t maskO = m == a ? maskB : maskA;
    if (kindO == COL_KIND_JUMPER) {
        MotionShare(a, b, kindA, kindB, flags, false);
        return;
    }
    // Teammates and a player who no longer has the ball get the ordinary treatment. The masks go
    // along unswapped, since the default rule expects them in the order of a and b.
    if (Teammates(m, o) || !HoldsBall(m)) {
        Col_DefaultPairHandler(a, b, maskA, maskB, kindA, kindB, flags);
        return;
    }
    // The cone is wide, so a defender well off to the side still counts as ahead.
    const bool ahead = Sim_IsPointInViewCone(m, Sim_GetEntityPosition(o), kDribbleMoveCone) != 0;
    if (Mvs_HasCrossoverAnim(m)) {
        // A crossover can cause a stumble only once it is past its side step. Until then, or with
        // the defender behind, the two just share the push.
        if (Mvs_IsXOverPastSideStep(m) && ahead)
            Stumble(m, maskO, flags);
        else
            MotionShare(a, b, kindA, kindB, flags, false);
        return;
    }
    // Other dribble moves can end in a stumble only before their deadline; from then on the
    // default rule applies.
    if (ahead && m->move && g_SimTime < m->move->stumbleDeadline)
        Stumble(m, maskO, flags);
    else
        Col_DefaultPairHandler(a, b, maskA, maskB, kindA, kindB, flags);
}

void Col_SecuringContact(SimEntity* a, SimEntity* b, uint32_t, uint32_t, int kindA, int kindB, uint32_t flags)
{
    if (!(flags & kColPairReach))
        return;
    SimEntity* s = kindA == COL_KIND_SECURING ? a : b;
    SimEntity* o = s == a ? b : a;
    const int kindS = s == a ? kindA : kindB;
    const int kindO = s == a ? kindB : kindA;
    // The securing player keeps his spot and the other takes the whole separation, even if the
    // reaction is then skipped.
    Resolve(o, s, kindO, kindS, flags, false, 1.0f);
    if (HasMove(o, 14))
        return;
    // The lighter the other player, the harder he goes down.
    const int32_t angle = BearingTo(Sim_GetEntityPosition(o), Sim_GetEntityPosition(s));
    // Against a 220 lb player, one of 230 is shoved, one of 200 (w = -20) reacts, and one of 110
    // or less is hit. Equal weights fall in the middle case, and a weight that is not known counts
    // as 0.
    const float w = Weight(o) - Weight(s);
    if (w > 0.0f) {
        if (Calls().startCollisionShove)
            Calls().startCollisionShove(o, angle);
    } else if (w > kKnockDownWeight) {
        if (Calls().startCollisionReaction)
            Calls().startCollisionReaction(o, angle, 1);
    } else if (Calls().startCollisionHit) {
        Calls().startCollisionHit(o, angle);
    }
    RumbleHeavy(o);
    RumbleHeavy(s);
}

int Col_IsShotUnderway()
{
    const SimEntity* h = Holder();
    // Holder returns on-court players only, so a ball in the air or with a referee gives 0.
    return h && HasAnim(h, kShotAnimBits) ? 1 : 0;
}

int Col_IsNearerBasketThanHolder(const SimEntity* player)
{
    const SimEntity* h = Holder();
    if (!h || !player)
        return 0;
    float basket[3];
    AttackedBasket(h, basket, kBasketHeight);
    const float holder = std::sqrt(HorizontalDistSq(Sim_GetEntityPosition(h), basket));
    // The slack lets a player somewhat farther out count as nearer: with the holder at 400, anyone
    // up to 500 qualifies. Only horizontal distance is compared.
    return std::sqrt(HorizontalDistSq(Sim_GetEntityPosition(player), basket)) <= holder + kNearPlaySlack ? 1 : 0;
}

void Col_ReactingContact(SimEntity* a, SimEntity* b, uint32_t, uint32_t, int kindA, int kindB, uint32_t flags)
{
    // If both are reacting, the first player takes this role, so only his landing is checked
    // below.
    SimEntity* r = kindA == COL_KIND_REACTING ? a : b;
    SimEntity* o = r == a ? b : a;
    const int kindR = r == a ? kindA : kindB;
    const int kindO = r == a ? kindB : kindA;
    // Past his landing the reacting player gives way.
    const float land = Anim_FindEventTime(CurrentAnim(r), 20, 0.0f);
    // A landing time must be above zero to count, so a result of 0 from the event search never
    // makes the player landed.
    const bool landed = land > 0.0f && r->anim && r->anim->chanA.time >= land;
    // Share 0 for the other player leaves the reacting one to take the whole push, which keeps
    // shooters and alley-oop finishers on their line.
    if (landed || kindO == COL_KIND_SHOOTER || Mvs_IsAlleyOopFinish(o)) {
        Resolve(o, r, kindO, kindR, flags, false, 0.0f);
        Col_TakeBackConstraint(o);
        return;
    }
    // Two players in mid-reaction split the separation evenly, whatever their motion.
    if (kindA == COL_KIND_REACTING && kindB == COL_KIND_REACTING) {
        Resolve(a, b, kindA, kindB, flags, false, 0.5f);
        Col_TakeBackConstraint(a);
        Col_TakeBackConstraint(b);
        return;
    }
    float pa[3], pb[3], pr[3], po[3];
    Hur_PredictPosition(pa, a, 0.0f);
    Hur_PredictPosition(pb, b, 0.0f);
    for (int k = 0; k < 3; ++k) {
        // Sorts the two predicted positions by role, so that the bearing below runs from the
        // reacting player to the other.
        pr[k] = r == a ? pa[k] : pb[k];
        po[k] = r == a ? pb[k] : pa[k];
    }
    const bool shot = Col_IsShotUnderway() != 0;
    // With a shot underway, a player near the basket reacts to the contact instead of being pushed
    // apart, and the handler ends here.
    if (shot && Col_IsNearerBasketThanHolder(o)) {
        if (Calls().startCollisionReaction)
            Calls().startCollisionReaction(o, BearingTo(pr, po), 0);
        return;
    }
    // The other player first takes a full push, then an even one follows for both. The players are
    // passed in role order here but in a, b order below, so the kinds have to follow.
    Resolve(o, r, kindO, kindR, flags, false, 1.0f);
    if (shot)
        Col_TakeBackConstraint(r);
    Resolve(a, b, kindA, kindB, flags, false, 0.5f);
    Col_TakeBackConstraint(a);
    Col_TakeBackConstraint(b);
}
