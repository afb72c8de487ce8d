// The defender's situation table: twelve rows in priority order, each a test
// of whether the situation applies to this defender now and a target that
// writes his point and names the action that moves him there.
#include <cfloat>

#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/behaviours/Defence.h"
#include "Game/behaviours/DefenceInternal.h"
#include "Game/behaviours/DefenceStandIns.h"
#include "Game/behaviours/Inbound.h"
#include "Game/behaviours/Passing.h"
#include "Game/behaviours/ReboundPositioning.h"
#include "Game/behaviours/ZonePress.h"
#include "Game/core/zkmath.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/PostMoves.h"
#include "Game/moves/ShotMoves.h"
#include "Game/physics/Collision.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

using namespace defence;

// The first row whose test passes wins, so order settles overlaps. Posting Up stands above Defend
// BH, whose test would also accept a man posting up with the ball. Defend Empty needs a man who is
// not the holder. The last row needs only tactics without a region set, so it still matches when
// there is no man at all.
const DefenderSituation g_DefenderSituations[kDefenderSituations] = {
    {Bhv_LowPostShotTest, Bhv_LowPostShotTarget, "Defend Low Post Shot", 0, 0},
    {Bhv_ShotUpTest, Bhv_ShotUpTarget, "Shot Up", 0, 1},
    {Bhv_RunningAtBasketTest, Bhv_RunningAtBasketTarget, "Running At Basket", 0, 1},
    {Bhv_MyManDownTest, Bhv_MyManDownTarget, "My Man Down", 0, 1},
    {Bhv_NotYetPickedUpTest, Bhv_NotYetPickedUpTarget, "Not Yet Picked Up Man", 0, 1},
    {Bhv_IntentionalFoulTest, Bhv_IntentionalFoulTarget, "Intentional Foul", 0, 1},
    {Bhv_PostingUpTest, Bhv_PostingUpTarget, "Posting Up", 0, 1},
    {Bhv_DefendXOTest, Bhv_DefendXOTarget, "Defend XO", 0, 1},
    {Bhv_StoppingChargeTest, Bhv_StoppingChargeTarget, "Stopping Charge", 0, 1},
    {Bhv_DefendBHTest, Bhv_DefendBHTarget, "Defend BH", 0, 1},
    {Bhv_DefendEmptyTest, Bhv_DefendEmptyTarget, "Defend Empty", 0, 1},
    {Bhv_FailsafeDefendEmptyTest, Bhv_DefendEmptyTarget, "Failsafe Defend Empty", 0, 1},
};

// The single row's test answers 1 without looking at anything, so a search of this table cannot
// come back empty.
const DefenderSituation g_ZonePressSituations[1] = {
    {Bhv_ZonePressTest, Bhv_ZonePressTarget, "Failsafe Zone Press", 0, 0},
};

namespace {

constexpr int32_t kSetIntentionalFoul = 7;
constexpr int32_t kSetFullCourtMan = 4;
constexpr uint32_t kTacFlagNoCharge = 0x4;

// The reaction delay by the defender's Defense before he answers a shot or
// picks up the ball.
const float kReactionByDefense[][2] = {{0.0f, 1.0f},  {50.0f, 1.0f},  {60.0f, 0.75f}, {70.0f, 0.6f},
                                       {80.0f, 0.5f}, {90.0f, 0.25f}, {100.0f, 0.0f}};

// Targets that call this first mean "stay where he is" on every path that does not overwrite the
// point afterwards.
void Own(const SimEntity* e, float* point)
{
    for (int i = 0; i < 3; ++i)
        point[i] = Sim_GetEntityPosition(e)[i];
}

void Copy(const float* from, float* to)
{
    for (int i = 0; i < 3; ++i)
        to[i] = from[i];
}

// Null when the defender has no entry. ReactionDue then reports no delay, and the low post target
// skips its patience check.
BhvWord* DefenderData(SimEntity* e)
{
    BehaviorStackEntry* entry = DefenderEntry(e);
    return entry ? entry->data : nullptr;
}

bool IsReceiving(const SimEntity* e) { return e && e->ai && Bhv_IsReceivingPass(e->ai); }

// Arms a reaction delay (start and time words) when the row was not chosen
// last and the last delay has run out; 1 once the delay is over.
bool ReactionDue(SimEntity* e, int32_t previous, int32_t index, int startWord, bool immediate)
{
    BhvWord* d = DefenderData(e);
    // Without an entry there are no words to hold a delay, so the row is allowed at once rather
    // than blocked.
    if (!d)
        return true;
    if (previous != index && d[startWord + 1].f < Now()) {
        d[startWord].f = Now();
        // An immediate call writes an end time equal to now, so the comparison below passes in the
        // same call. Otherwise the wait comes from the Defense table: a rating of 80 is paired
        // with 0.5, and 100 with no wait. An immediate call does not shorten a delay that is still
        // running, because the condition above keeps it out.
        d[startWord + 1].f = immediate ? Now() : Now() + Hur_EvalCurve(kReactionByDefense, Rating(e, kRstDefense));
    }
    return Now() >= d[startWord + 1].f;
}

// Normalises the floor part (x and z), clears the height and returns the former length. (3, 9, 4)
// becomes (0.6, 0, 0.8) and gives 5. A vector with no floor length stays zero and gives 0, so
// nothing is divided by zero.
float Unit2(float* v)
{
    const float len = std::sqrt(v[0] * v[0] + v[2] * v[2]);
    if (len > 0.0f) {
        v[0] /= len;
        v[2] /= len;
    }
    v[1] = 0.0f;
    return len;
}

// Zero counts as positive, so a man standing exactly at x = 0 still gets a definite side.
float SignOf(float x) { return x < 0.0f ? -1.0f : 1.0f; }

} // namespace

// ---------------------------------------------------------------------------
// Row 0

int Bhv_LowPostShotTest(SimEntity*, SimEntity* m, int32_t, int32_t)
{
    return m && (Mvs_IsPostUpBackDown(m) || Mvs_HasJumpShotStyle(m)) ? 1 : 0;
}

// Picks between stepping off and leaning on the man. With the man backing down and a post-up
// target available, progress below the defender's patience word gives the dropstep on the spot,
// and later progress moves him by the offset. When no target is available, the pivot case and then
// the man's own position are tried.
const DefenderAction* Bhv_LowPostShotTarget(SimEntity* e, SimEntity* m, float* point, float)
{
    Own(e, point);
    const bool backingDown = m && Mvs_IsPostUpBackDown(m);
    float offset[3] = {0.0f, 0.0f, 0.0f};
    if (backingDown && Mvs_GetPostUpTarget(e, offset)) {
        const BhvWord* d = DefenderData(e);
        if (d && Mvs_GetPostBackDownProgress(m) < d[kDefWordPatience].f)
            return &g_DefActDropstep;
        point[0] += offset[0];
        point[2] += offset[2];
        return &g_DefActPostingUp;
    }
    if (Mvs_IsPostUpPivotKind1(e) && (!Mvs_IsJumpShotSquare(m) || backingDown)) {
        const int32_t f = Facing(e);
        // The sign is drawn anew on each call, so the point can change to the opposite side
        // between calls.
        const float s = Draw() < 0.5f ? 1.0f : -1.0f;
        point[0] += -ZkMath_Sin(f) * 3017.52f * s;
        point[2] += ZkMath_Cos(f) * 3017.52f * s;
        return &g_DefActPostingUp;
    }
    if (m)
        Copy(Sim_GetEntityPosition(m), point);
    return &g_DefActDropstep;
}

// ---------------------------------------------------------------------------
// Row 1

int Bhv_ShotUpTest(SimEntity* e, SimEntity* m, int32_t previous, int32_t index)
{
    // With a region set, a ball already in the shot state concerns only defenders inside their
    // region. Without one it concerns everybody, and no reaction delay applies.
    const bool zone = HasRegionSet(TacticsOf(e));
    if (g_SimBall && g_SimBall->state == kBallStateShot)
        return !zone ? 1 : Tac_IsInDefensiveRegion(e);
    SimEntity* h = Holder();
    // Mask 0xE000 is animation bits 13, 14 and 15. That half respects the defender's region, while
    // the half with bit 12 and the jump shot flag applies wherever he stands.
    const bool on = h && (((AnimFlags(h) & 0xE000u) && (!zone || Tac_IsInDefensiveRegion(e))) ||
                          (AnimBit(h, 12) && Mvs_IsJumpShotFlag40(h)));
    if (!on)
        return 0;
    // The holder's own defender reacts immediately; the others go through the Defense delay.
    return ReactionDue(e, previous, index, kDefWordShotStart, h == m) ? 1 : 0;
}

const DefenderAction* Bhv_ShotUpTarget(SimEntity* e, SimEntity* m, float* point, float)
{
    // Once the ball has left the hands there is no holder, so the last holder stands in while his
    // animation still has bit 13. With neither, the defender stays put and watches the ball.
    SimEntity* s = Holder();
    if (!s && g_SimBall && g_SimBall->lastHolder && AnimBit(g_SimBall->lastHolder, 13))
        s = g_SimBall->lastHolder;
    Own(e, point);
    if (!s)
        return &g_DefActStareAtBall;
    const bool jumping = AnimBit(s, 12);
    const float scale = AnimBit(e, 4) ? 1.0f : 1.2f;
    float r[3];
    float approach, closeness;
    int32_t angle;
    // The reference point is the basket until the shooter's bit 12 is set, and the shooter himself
    // after that. The second case has a shorter approach (9 feet against 20, before scale) and a
    // narrower angle.
    if (!jumping) {
        Basket(r);
        approach = 20.0f * kFoot * scale;
        closeness = 3.0f * kFoot;
        angle = Deg(165.0f);
    } else {
        Copy(Sim_GetEntityPosition(s), r);
        approach = 9.0f * kFoot * scale;
        closeness = 2.0f * kFoot;
        angle = Deg(110.0f);
    }
    // The minimum distance for moving grows with the shooter's distance from the basket: 2 feet at
    // the rim, 4 feet halfway to kThreePoint, and 6 feet from there on. A defender already inside
    // it stays where he is.
    const float limit = 2.0f * kFoot + 4.0f * kFoot * std::fmin(1.0f, DistToBasket(s) / kThreePoint);
    const float toR = DistTo(e, r);
    // The approach cap is waived for the shooter's own defender, who may close from any distance.
    // A helper must be nearer to the reference point than approach.
    if (s->type == kSimEntityPlayer && !Court_IsPathBlockedExcept(e, s, r) && toR > limit && m &&
        (m == s || toR < approach) && Sim_IsNearBasketLine(e, s, angle)) {
        // The point lies on the line from the reference to the defender, so he closes in from his
        // own side. For a basket reference 10 feet away he is sent to the spot 3 feet in front of
        // it.
        float u[3] = {Sim_GetEntityPosition(e)[0] - r[0], 0.0f, Sim_GetEntityPosition(e)[2] - r[2]};
        Unit2(u);
        point[0] = r[0] + u[0] * closeness;
        point[1] = r[1];
        point[2] = r[2] + u[2] * closeness;
        return jumping ? &g_DefActFutzing : &g_DefActRun;
    }
    return &g_DefActStareAtBall;
}

// ---------------------------------------------------------------------------
// Row 2

int Bhv_RunningAtBasketTest(SimEntity* e, SimEntity*, int32_t, int32_t)
{
    const TeamTactics* t = TacticsOf(e);
    const int32_t slot = SlotOf(e);
    // The slot range keeps the shift within 0 to 31, since a wider shift of a 32-bit mask is
    // undefined. Slot 3 reads bit 2.
    if (!t || slot < 1 || slot > 32 || !((t->safetyMask >> (slot - 1)) & 1u))
        return 0;
    return !HasRegionSet(t) || Tac_IsInDefensiveRegion(e) ? 1 : 0;
}

const DefenderAction* Bhv_RunningAtBasketTarget(SimEntity* e, SimEntity*, float* point, float)
{
    float b[3];
    Basket(b);
    Copy(b, point);
    const SimPlayer* self = AsPlayer(e);
    const SimTeam* opp = self && self->team ? self->team->opponent : nullptr;
    // Opponent slot 1 is one of the two men the point is built from. When he is not found, the
    // attacking handler takes both parts.
    SimPlayer* q = opp ? Sim_FindPlayerBySlot(opp, 1) : nullptr;
    SimPlayer* v = nullptr;
    for (SimPlayer* p = opp ? opp->firstPlayer : nullptr; p && !v; p = p->nextTeammate)
        if (Bhv_IsBallHandlerAttacking(&p->ent))
            v = p;
    if (v) {
        if (!q)
            q = v;
        float u1[3] = {b[0] - Sim_GetEntityPosition(&q->ent)[0], 0.0f, b[2] - Sim_GetEntityPosition(&q->ent)[2]};
        float u2[3] = {b[0] - Sim_GetEntityPosition(&v->ent)[0], 0.0f, b[2] - Sim_GetEntityPosition(&v->ent)[2]};
        // Unit2 also normalises its argument, so this line must run before u1 and u2 are used
        // below. k is the shorter of the two distances to the basket.
        const float k = std::fmin(Unit2(u1), Unit2(u2));
        // Steps out from the basket toward the two men by a quarter of k for each direction. When
        // both are the same man 400 from the basket, the steps add up to 200, halfway to him.
        // Different directions partly cancel and leave the point nearer the rim.
        point[0] = b[0] + (u1[0] + u2[0]) * (-0.25f * k);
        point[1] = 0.0f;
        point[2] = b[2] + (u1[2] + u2[2]) * (-0.25f * k);
    }
    return DistTo(e, point) <= g_DefActRun.parameter * kFoot ? &g_DefActFutzing : &g_DefActRun;
}

// ---------------------------------------------------------------------------
// Rows 3 to 5

int Bhv_MyManDownTest(SimEntity* e, SimEntity* m, int32_t, int32_t)
{
    // The distance check rejects a defender at exactly the man's position, including the case
    // where the two are the same entity.
    return m && AnimBit(m, 22) && Dist(e, m) != 0.0f ? 1 : 0;
}

const DefenderAction* Bhv_MyManDownTarget(SimEntity* e, SimEntity*, float* point, float)
{
    Own(e, point);
    return &g_DefActStareAtBall;
}

int Bhv_NotYetPickedUpTest(SimEntity* e, SimEntity* m, int32_t, int32_t)
{
    const TeamTactics* t = TacticsOf(e);
    if (!m || !t || t->defensiveSet == kSetIntentionalFoul || t->defensiveSet == kSetFullCourtMan)
        return 0;
    // Under sets 2, 3, 5 and 6 only the defender of the inbounder uses this row. Sets 4 and 7 were
    // refused above, and any other set lets every matched defender through.
    switch (t->defensiveSet) {
    case 2:
    case 3:
    case 5:
    case 6: {
        SimPlayer* inbounder = Bhv_GetInbounder();
        if (!inbounder || &inbounder->ent != m)
            return 0;
        break;
    }
    default:
        break;
    }
    const uint32_t f = Input(e);
    // If a facing mode has been chosen, it has to be the one that faces the man. With no mode
    // chosen the row stays available.
    if ((f & kConInputFacingModeMask) && (f & kConInputFacingTargetMask) != kConInputFacingMan)
        return 0;
    // Multiplying by Dir() folds both directions of play into one, with the attacked basket on the
    // positive side. The row ends once the man is 91.44 or more past z = 0.
    return Sim_GetEntityPosition(m)[2] * Dir() < 91.44f ? 1 : 0;
}

const DefenderAction* Bhv_NotYetPickedUpTarget(SimEntity* e, SimEntity* m, float* point, float)
{
    const float* mp = Sim_GetEntityPosition(m);
    // The fallback to the position only keeps the pointer valid; without a body the velocity terms
    // below are zero.
    const float* mv = m && m->body ? m->body->velocity : mp;
    const float q[3] = {mp[0] + (m && m->body ? mv[0] * 0.4f : 0.0f), 0.0f, mp[2] + (m && m->body ? mv[2] * 0.4f : 0.0f)};
    const float dir = Dir();
    point[0] = q[0];
    point[1] = 0.0f;
    // The slot term staggers the defenders in depth. With x = 0, slot 1 waits about 312.7 from z =
    // 0 and slot 5 about 678.5. A man farther out to the side pushes the spot deeper.
    point[2] = (std::sqrt(q[0] * q[0] + 9875.52f) + 121.92f + 91.44f * float(SlotOf(e))) * dir;
    SimPlayer* inbounder = Bhv_GetInbounder();
    if (g_SimGameState == kGameStateInbound && inbounder && &inbounder->ent == m) {
        // Against the inbounder the spot is rebuilt. Below 762 from the middle it goes 304.8
        // farther out on his side, so x = -100 gives -404.8. Beyond that it comes inward, so x =
        // 800 gives 495.2, which keeps it from drifting ever wider.
        if (std::fabs(q[0]) < 762.0f) {
            point[0] = q[0] + 304.8f * SignOf(q[0]);
            point[2] = -457.2f * dir;
        } else {
            point[0] = q[0] - 304.8f * SignOf(q[0]);
            point[2] = q[2] + 152.4f * dir;
        }
    }
    // A defender who is nearly still and within 2 feet of the spot keeps his place, so small
    // changes in the man's movement do not make him shuffle.
    if (DesiredSpeed(e) < 0.3f && DistTo(e, point) < 2.0f * kFoot)
        Own(e, point);
    return &g_DefActFutzing;
}

int Bhv_IntentionalFoulTest(SimEntity* e, SimEntity* m, int32_t, int32_t)
{
    const TeamTactics* t = TacticsOf(e);
    return m && m == Holder() && t && t->defensiveSet == kSetIntentionalFoul && LivePlay() ? 1 : 0;
}

// Runs at where the man will be rather than where he is: a velocity of 500 along x moves the point
// 200 ahead. The man must not be null, which the row's test has already established.
const DefenderAction* Bhv_IntentionalFoulTarget(SimEntity*, SimEntity* m, float* point, float)
{
    const float* mp = Sim_GetEntityPosition(m);
    const float* mv = m && m->body ? m->body->velocity : nullptr;
    point[0] = mp[0] + (mv ? mv[0] * 0.4f : 0.0f);
    point[1] = 0.0f;
    point[2] = mp[2] + (mv ? mv[2] * 0.4f : 0.0f);
    return &g_DefActRun;
}

// ---------------------------------------------------------------------------
// Row 6

int Bhv_PostingUpTest(SimEntity* e, SimEntity* m, int32_t, int32_t)
{
    const TeamTactics* t = TacticsOf(e);
    if (!m || !t || !MoveBit(m, 16))
        return 0;
    // Position matters only for joining the post. Once the defender's own bit 16 is set, the row
    // holds even if the man moves outside these limits.
    if (!MoveBit(e, 16) && !(Sim_GetEntityPosition(m)[2] * Dir() > 883.92f && DistToBasket(m) < 23.0f * kFoot))
        return 0;
    // The team's double-teamer gets the row only while he or the man is in post contact. Any other
    // defender has passed already.
    if (Ent(t->doubleTeamer.Get()) != e)
        return 1;
    return (ColFlags(m) & kColFlagPostContact) || (ColFlags(e) & kColFlagPostContact) ? 1 : 0;
}

const DefenderAction* Bhv_PostingUpTarget(SimEntity* e, SimEntity* m, float* point, float)
{
    const bool eContact = ColFlags(e) & kColFlagPostContact;
    const bool mContact = ColFlags(m) & kColFlagPostContact;
    // Exactly one of the two in post contact means the bodies have come apart, so he is sent to a
    // spot 3 feet from the man instead of into him.
    if (eContact != mContact) {
        float b[3];
        Basket(b);
        const float bx = b[0] - Sim_GetEntityPosition(m)[0], bz = b[2] - Sim_GetEntityPosition(m)[2];
        const float vx = Sim_GetEntityPosition(e)[0] - Sim_GetEntityPosition(m)[0], vz = Sim_GetEntityPosition(e)[2] - Sim_GetEntityPosition(m)[2];
        float u[3];
        // Three ways around, judged from the man. More than 45 degrees to the negative side of the
        // basket line sends him to the side away from the basket. Level with the man or behind
        // him, he goes straight out on his own bearing. Otherwise he goes square to the basket
        // line: a basket at (0, 10) from the man gives direction (1, 0).
        if (Bhv_AngleDiff(ZkMath_ATan2Angle(vx, vz), ZkMath_ATan2Angle(bx, bz)) < -Deg(45.0f)) {
            u[0] = -bx;
            u[2] = -bz;
        } else if (bx * vx + bz * vz <= 0.0f) {
            u[0] = vx;
            u[2] = vz;
        } else {
            u[0] = bz;
            u[2] = -bx;
        }
        Unit2(u);
        point[0] = Sim_GetEntityPosition(m)[0] + u[0] * 3.0f * kFoot;
        point[1] = Sim_GetEntityPosition(m)[1];
        point[2] = Sim_GetEntityPosition(m)[2] + u[2] * 3.0f * kFoot;
        return &g_DefActFutzing;
    }
    // A defender already in his stance gets the wider angle, 45 degrees instead of 35, so he does
    // not drop out of post defence at the border.
    const int32_t angle = Deg(InStance(e) ? 45.0f : 35.0f);
    if (Sim_IsNearBasketLine(e, m, angle)) {
        Copy(Sim_GetEntityPosition(m), point);
        e->ai->flags |= kAiFlagRunNextFrame;
        return &g_DefActPostingUp;
    }
    Sim_GetPointTowardBasket(m, point, 3.0f * kFoot);
    return &g_DefActRun;
}

// ---------------------------------------------------------------------------
// Row 7

int Bhv_DefendXOTest(SimEntity* e, SimEntity* m, int32_t, int32_t)
{
    if (!m || DistToBasket(e) > 579.12f)
        return 0;
    float b[3];
    Basket(b);
    // Angles run 65536 to the turn, so 0x31c8 (12744) is about 70 degrees. A crossover made while
    // facing farther from the basket than that is ignored.
    return Bhv_AbsAngleDiff(Facing(m), BearingTo(m, b)) <= 0x31c8 && Mvs_IsCrossoverMove(m) ? 1 : 0;
}

const DefenderAction* Bhv_DefendXOTarget(SimEntity* e, SimEntity* m, float* point, float)
{
    // How long the move must have run before the defender answers it. The 0.48 applies to a man
    // without a port. For one with a port the skill setting decides: at moveTime 0.3, skill 1
    // (0.2) already reacts and skill 0 (0.4) does not.
    float threshold = 0.48f;
    if (m->control && m->control->port != -1) {
        switch (Skill()) {
        case 1:
            threshold = 0.2f;
            break;
        case 0:
            threshold = 0.4f;
            break;
        case 2:
            threshold = 0.125f;
            break;
        default:
            threshold = 0.0f;
            break;
        }
    }
    Own(e, point);
    const float inMove = m->move ? m->move->moveTime : 0.0f;
    if (inMove > threshold) {
        if (Sim_IsInFrontOf(m, e) && InStance(e))
            return &g_DefActSetPosition;
        Sim_GetPointTowardBasket(m, point, 3.0f * kFoot);
        return &g_DefActRun;
    }
    float b[3];
    Basket(b);
    // Before the threshold the point stays his own position and only the action varies. He blocks
    // the drive when the man has the basket within his view cone and the defender in front of him.
    return Sim_IsPointInViewCone(m, b, 0x4000) && Sim_IsInFrontOf(m, e) ? &g_DefActBlockDrive : &g_DefActSetPosition;
}

// ---------------------------------------------------------------------------
// Row 8

int Bhv_StoppingChargeTest(SimEntity* e, SimEntity* m, int32_t, int32_t)
{
    const TeamTactics* t = TacticsOf(e);
    SimEntity* h = Holder();
    if (!m || !t)
        return 0;
    // A man in post contact who is already the target of a double team is left to the posting-up
    // and double-team handling.
    if ((ColFlags(m) & kColFlagPostContact) && Ent(t->doubleTeamTarget.Get()) == m)
        return 0;
    if ((g_SimGameState == kGameStateInbound && m == h) || (t->flags & kTacFlagNoCharge) || IsReceiving(m))
        return 0;
    float mv[3];
    AnimMotion(m, mv);
    float l[3];
    Baseline(l);
    const float wx = Sim_GetEntityPosition(e)[0] - l[0], wz = Sim_GetEntityPosition(e)[2] - l[2];
    const bool stance = InStance(e);
    const float dmb = DistToBasket(m);
    if (m != h) {
        // A man without the ball counts only near the basket: within 10 feet, or 12 when the
        // defender is in his stance. A man whose port is -1 is also skipped while he goes for a
        // rebound.
        if (!(dmb < 10.0f * kFoot * (stance ? 1.2f : 1.0f)))
            return 0;
        if (m->control && m->control->port == -1 && Bhv_IsAiRebounding(m))
            return 0;
    }
    // Too close to the basket there is no charge to take. The stance lowers that limit from 182.88
    // to 146.304.
    if (dmb < (stance ? 146.304f : 182.88f))
        return 0;
    // A planted defender who has already cut the man off needs none of the path geometry below.
    if ((ColFlags(e) & kColFlagPlanted) && (ColFlags(m) & kColFlagCutOff))
        return 1;
    // The negative dot product means the man is moving toward the baseline point, against the
    // defender's direction from it. A man moving away or standing still fails here, so the heading
    // below comes from real movement.
    if (Court_IsBeyondThreePointLine(Sim_GetEntityPosition(e), -30.48f) || !(Dist(e, m) < 14.0f * kFoot) ||
        !(mv[0] * wx + mv[2] * wz < 0.0f) || !Sim_IsNearBasketLine(e, m, Deg(50.0f)))
        return 0;
    // Where the man's path crosses the line through the defender square to
    // his line from the baseline.
    const int32_t heading = ZkMath_ATan2Angle(mv[0], mv[2]);
    const float px = -wz, pz = wx;                                   // along the defender's line
    const float hx = ZkMath_Sin(heading), hz = ZkMath_Cos(heading);   // along the man's path
    const float cross = px * hz - pz * hx;
    // Zero means that the path runs parallel to the defender's line and never meets it. Leaving
    // here also guards the division below.
    if (cross == 0.0f)
        return 0;
    const float rx = Sim_GetEntityPosition(m)[0] - Sim_GetEntityPosition(e)[0], rz = Sim_GetEntityPosition(m)[2] - Sim_GetEntityPosition(e)[2];
    // s counts in lengths of the unnormalised line vector. With the baseline point at (0, 0), the
    // defender at (0, 5) and the man at (2, 15) heading (0, -1), cross is 5 and s is -0.4. The
    // meeting point is then (2, 5), 2 to the defender's side.
    const float s = (rx * hz - rz * hx) / cross;
    const float x[3] = {Sim_GetEntityPosition(e)[0] + px * s, 0.0f, Sim_GetEntityPosition(e)[2] + pz * s};
    const float reach = (DesiredSpeed(e) > 0.1f && stance ? 7.0f : 4.0f) * kFoot;
    return DistTo(e, x) <= reach ? 1 : 0;
}

const DefenderAction* Bhv_StoppingChargeTarget(SimEntity* e, SimEntity*, float* point, float)
{
    Own(e, point);
    return &g_DefActSetPosition;
}

// ---------------------------------------------------------------------------
// Rows 9 to 11

int Bhv_DefendBHTest(SimEntity* e, SimEntity* m, int32_t previous, int32_t index)
{
    SimEntity* h = Holder();
    if (!m || !(m == h || IsReceiving(m)))
        return 0;
    const SimPlayer* man = AsPlayer(m);
    // Only a receiver outside the lane test leaves the defender a delay; a man holding the ball is
    // answered at once.
    const bool immediate = m == h || (man && Court_IsInLane(man, 152.4f));
    return ReactionDue(e, previous, index, kDefWordBallStart, immediate) ? 1 : 0;
}

int Bhv_DefendEmptyTest(SimEntity*, SimEntity* m, int32_t, int32_t) { return m && m != Holder() ? 1 : 0; }

int Bhv_FailsafeDefendEmptyTest(SimEntity* e, SimEntity*, int32_t, int32_t) { return HasRegionSet(TacticsOf(e)) ? 0 : 1; }

// ---------------------------------------------------------------------------
// The zone press's row

int Bhv_ZonePressTest(SimEntity*, SimEntity*, int32_t, int32_t) { return 1; }

const DefenderAction* Bhv_ZonePressTarget(SimEntity* e, SimEntity* other, float* point, float)
{
    SimEntity* o = Holder() ? Holder() : other;
    // During a pass the press follows the receiver instead of the holder or the given opponent. If
    // no receiver is set, the ball arrays keep x = 0 and the ball's own z.
    if (g_SimBall && g_SimBall->state == kBallStatePass)
        o = Ent(g_SimBall->passReceiver);
    float ball[3] = {0.0f, 0.0f, Sim_GetBallPosition()[2]};
    float predicted[3] = {0.0f, 0.0f, Sim_GetBallPosition()[2]};
    if (o) {
        Copy(Sim_GetEntityPosition(o), ball);
        Hur_PredictPosition(predicted, o, 0.0666f);
    }
    // Fallback for when no press spot is found below. It is taken before the inbound override, so
    // that override affects only the spot search.
    Copy(other ? Sim_GetEntityPosition(other) : ball, point);
    if (g_TacInboundReady) {
        Bhv_GetInboundSpot(ball);
        predicted[0] = ball[0];
        predicted[2] = ball[2];
    }
    const TeamTactics* t = TacticsOf(e);
    float own[3];
    Own(e, own);
    ZonePressSpot spot;
    if (t && Zone_GetPressSpot(SlotOf(e), own, ball, predicted, t->pressSet, &spot))
        Copy(spot.spot, point);
    const float d = DistTo(e, point);
    // The two radii stop him flickering between actions. A running defender keeps running until he
    // is within 5 feet, and one who is not running starts only beyond 6. At 5.5 feet he keeps
    // doing what he did.
    const bool near = Running(e) ? d <= 5.0f * kFoot : d <= 6.0f * kFoot;
    return near ? &g_DefActZonePress : &g_DefActRun;
}
