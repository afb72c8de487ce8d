// Play passing and defensive picks.
#include "Game/teamai/PlayPassing.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/DriveTheLane.h"
#include "Game/behaviours/PassAndCut.h"
#include "Game/core/zkmath.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/RefereeAccess.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/DefenceCommon.h"
#include "Game/teamai/HeuristicHelpers.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/TeamAiTypes.h"
#include "Game/teamai/UserControl.h"

namespace {

using namespace defence_ai;

// These flags are read from the animation's properties: the first rules a player out for a pass,
// and any one of the next three makes a running role count as busy.
constexpr uint32_t kAnimOutOfPlay = 1u << 22;
constexpr uint32_t kAnimRoleBusy = (1u << 7) | (1u << 8) | (1u << 9);
// Angles run 65536 units to the full turn, so 8192 allows 45 degrees to either side of the ball.
constexpr int32_t kFacingTheBall = 8192;
constexpr int32_t kHandlerStylePass = 8;
constexpr float kDoubleTeamLookAhead = 0.7f;
// The switch's look-ahead (s) and the distance (cm) from the basket inside
// which the holder's own defender does not switch.
constexpr float kSwitchLookAhead = 0.2f;
constexpr float kSwitchHolderNear = 426.72f;

// Folds the difference into the signed 16-bit range before taking its size, so bearings on either
// side of the wrap compare properly: 65000 and 500 differ by 1036, not 64500. The result runs from
// 0 to 32768, half a turn.
int32_t AngleDiff(int32_t a, int32_t b) { return std::abs(ZkMath_Signed16(a - b)); }

// A player without an animation reads as having no flags set, so neither the out-of-play nor the
// busy test catches him.
uint32_t AnimFlags(const SimPlayer* p) { return p->ent.anim ? p->ent.anim->properties : 0u; }

// The middle of the baseline behind the attacked basket.
void BaselinePoint(float* out)
{
    out[0] = 0.0f;
    out[1] = 0.0f;
    out[2] = OffenceDirection() * kCourtHalfLength;
}

// Where the player will be after that many seconds of his present motion
// (floor plane).
void LookAhead(float* out, const SimPlayer* p, float seconds)
{
    // Straight-line extrapolation: at 300 cm/s, 0.7 s moves the point by 210 cm. Without a body
    // there is no velocity and the point is the present position.
    const float* at = Sim_GetEntityPosition(&p->ent);
    const float* v = p->ent.body ? p->ent.body->velocity : nullptr;
    out[0] = at[0] + (v ? v[0] * seconds : 0.0f);
    out[1] = 0.0f;
    out[2] = at[2] + (v ? v[2] * seconds : 0.0f);
}

const TeamTactics* DefenceTacticsOf(const SimPlayer* attacker)
{
    const SimTeam* d = attacker && attacker->team ? attacker->team->opponent : nullptr;
    return d ? d->tactics : nullptr;
}

// A matchup override of the defence names the attacker's slot.
bool OverrideNames(const TeamTactics* t, const SimPlayer* attacker)
{
    if (!t)
        return false;
    for (int32_t o : t->matchupOverrides)
        if (o != 0 && o == attacker->slot)
            return true;
    return false;
}

bool OverrideOf(const TeamTactics* t, const SimPlayer* d, const SimPlayer* attacker)
{
    // Slots count from 1 and the override array from 0, so the range check must come before the
    // index: the defender in slot 3 reads entry 2. An entry of 0 means no override.
    return t && d->slot >= 1 && d->slot <= 5 && t->matchupOverrides[d->slot - 1] != 0 &&
           t->matchupOverrides[d->slot - 1] == attacker->slot;
}

SimPlayer* HolderOrReceiver()
{
    if (!g_SimBall)
        return nullptr;
    if (SimPlayer* h = AsPlayer(g_SimBall->holder))
        return h;
    // During a pass the receiver stands in for the holder. The result can still be null, so
    // callers must test it.
    return g_SimBall->state == kBallStatePass ? g_SimBall->passReceiver : nullptr;
}

} // namespace

int Tac_IsReadyForPass(const SimPlayer* p)
{
    if (!p)
        return 0;
    if (!Court_IsPointInBounds(Sim_GetEntityPosition(&p->ent), 0.0f) || (AnimFlags(p) & kAnimOutOfPlay) ||
        Bhv_IsEntityOutOfBounds(&p->ent, 0.0f))
        return 0;
    // Counts only once the ball has left the backcourt; while it is still there, a mate behind the
    // line may take the pass.
    if (!Court_IsInBackcourt(Sim_GetBallPosition(), int32_t(OffenceDirection())) && Court_IsFootBehind(p, 0.0f))
        return 0;
    // The role tests below are for computer-driven players only; a user's man needs nothing beyond
    // the court tests above.
    if (!IsComputer(p))
        return 1;
    switch (Ply_GetPlayerStatus(p)) {
    case kRoleDone:
    case kRoleReady:
        return 1;
    case kRoleRunning: {
        if (!(AnimFlags(p) & kAnimRoleBusy))
            return 1;
        // A runner in a busy animation can still take the ball if he happens to face it.
        const int32_t toBall = Hur_GetPointBearing(Sim_GetEntityPosition(&p->ent), Sim_GetBallPosition());
        return AngleDiff(int32_t(Anim_GetFacing(&p->ent)), toBall) < kFacingTheBall ? 1 : 0;
    }
    default:
        return 0;
    }
}

// Collects three candidates, the two key players and the most open other mate, then strikes out
// the handler, duplicates and finished roles. What remains moves up, so the second target is never
// set without a first.
void Tac_ChoosePlayPassTargets(const SimPlayer* h, SimPlayer** outFirst, SimPlayer** outSecond)
{
    if (outFirst)
        *outFirst = nullptr;
    if (outSecond)
        *outSecond = nullptr;
    if (!h || !h->team)
        return;
    SimPlayer* a = Ply_GetKeyPlayerA(h->team);
    SimPlayer* b = Ply_GetKeyPlayerB(h->team);
    SimPlayer* open = nullptr;
    // Starts below zero so that a mate with an openness of 0 still beats having nobody.
    float best = -1.0f;
    for (SimPlayer* m = h->team->firstPlayer; m; m = m->nextTeammate) {
        if (m == h || m == a || m == b)
            continue;
        const float o = Tac_GetPassOpenness(m);
        if (o > best) {
            best = o;
            open = m;
        }
    }
    if (a == h)
        a = nullptr;
    if (b == h || b == a)
        b = nullptr;
    if (a && Ply_IsRoleFinished(a))
        a = nullptr;
    if (b && Ply_IsRoleFinished(b))
        b = nullptr;
    if (!a) {
        a = b;
        b = nullptr;
    }
    if (!a)
        a = open;
    // Only the first target is tested for readiness. If he fails, both outputs stay null and the
    // second is not tried in his place.
    if (!a || !Tac_IsReadyForPass(a))
        return;
    if (outFirst)
        *outFirst = a;
    if (outSecond)
        *outSecond = b;
}

// Returns 1 when the handler has been given something to do and 0 when the caller should carry on.
// Drives and shots come first and ignore the hold time; both kinds of pass wait until it has run
// out.
int Tac_RunBallHandlerInPlay(SimPlayer* h, int allowActions, int allowPass, float holdTime)
{
    if (!h || !g_SimBall || g_SimBall->holder != &h->ent)
        return 0;
    if (Bhv_IsReceivingPass(h->ent.ai) || Bhv_IsPassing(h->ent.ai))
        return 0;
    if (allowActions) {
        if (Tac_ShouldPushTheBall(h) && Bhv_CanStartDriveTheLane(&h->ent, 0))
            return Bhv_StartDriveTheLane(&h->ent, 0, 1, 0) ? 1 : 0;
        if (Tac_ShouldShoot(h))
            return Bhv_StartBallHandlerAiAction(&h->ent, 1) ? 1 : 0;
    }
    // With the ball attached at 10.0 and a hold time of 1.5, the ball counts as fresh up to and
    // including 11.5.
    const bool fresh = g_SimTime <= g_SimBall->attachTime + holdTime;
    if (!allowPass)
        return 0;
    if (!fresh) {
        const bool dead = h->ent.move && (h->ent.move->stateFlags & kStateDribbleDead);
        // A handler who can no longer dribble skips the style roll and looks for a pass at once.
        if (dead || Tac_RollBallHandlerStyle(h) == kHandlerStylePass) {
            SimPlayer* target = Tac_FindBestPassTarget(h, nullptr);
            if (!target)
                return 0;
            // The pass to the mate, who comes to the ball for it.
            if (Bhv_StartGiveAndGo(&h->ent, &target->ent, 0))
                Bhv_StartComeToBall(&target->ent, &h->ent);
            return 1;
        }
    }
    if (fresh)
        return 0;
    SimPlayer* first = nullptr;
    SimPlayer* second = nullptr;
    Tac_ChoosePlayPassTargets(h, &first, &second);
    if (!first)
        return 0;
    return Bhv_StartHandlerPartner(&h->ent, &first->ent, second ? &second->ent : nullptr) ? 1 : 0;
}

SimPlayer* Tac_ChooseDoubleTeamer(const SimPlayer* h)
{
    const SimTeam* d = h && h->team ? h->team->opponent : nullptr;
    const TeamTactics* t = d ? d->tactics : nullptr;
    if (!d)
        return nullptr;
    // An override wins over any placement score, unless that defender already has the attacker as
    // his matchup and so brings no second man.
    for (SimPlayer* p = d->firstPlayer; p; p = p->nextTeammate)
        if (IsComputer(p) && OverrideOf(t, p, h) && Bhv_GetDefenderMatchup(p) != h)
            return p;
    float at[3], base[3];
    LookAhead(at, h, kDoubleTeamLookAhead);
    BaselinePoint(base);
    const int32_t toBase = Hur_GetPointBearing(at, base);
    SimPlayer* best = nullptr;
    float bestScore = 0.0f;
    for (SimPlayer* p = d->firstPlayer; p; p = p->nextTeammate) {
        if (!IsComputer(p) || Bhv_GetDefenderMatchup(p) == h)
            continue;
        const float* dp = Sim_GetEntityPosition(&p->ent);
        const float delta = float(AngleDiff(toBase, Hur_GetPointBearing(at, dp)));
        // The lowest score wins. The angle factor runs from 0.5 on the line to the baseline point
        // to 1.0 directly opposite: a defender 350 cm away on that line scores 175 and beats one
        // 200 cm away on the far side, who scores 200.
        const float score = FloorDist(dp, at) * (0.5f + 0.5f * delta / 32768.0f);
        if (!best || score < bestScore) {
            best = p;
            bestScore = score;
        }
    }
    return best;
}

SimPlayer* Tac_ChooseSwitchDefender(const SimPlayer* a)
{
    const SimTeam* d = a && a->team ? a->team->opponent : nullptr;
    const TeamTactics* t = DefenceTacticsOf(a);
    if (!d || !t || OverrideNames(t, a))
        return nullptr;
    SimPlayer* h = HolderOrReceiver();
    // With no holder or receiver the distance is the largest float, so the near-basket exception
    // below cannot apply.
    const float hd = h ? Sim_GetDistToOffenseBasket(&h->ent) : std::numeric_limits<float>::max();
    float p[3], base[3];
    LookAhead(p, a, kSwitchLookAhead);
    BaselinePoint(base);
    // Guards against a point at the very centre of the court.
    const float r2 = std::fmax(p[0] * p[0] + p[2] * p[2], 1.0f);
    const int32_t pToBase = Hur_GetPointBearing(p, base);
    const SimPlayer* target = t->doubleTeamTarget.Get();
    const TacHelpRecord& help = t->help;
    SimPlayer* best = nullptr;
    float bestScore = 0.0f;
    for (SimPlayer* c = d->firstPlayer; c; c = c->nextTeammate) {
        if (!IsComputer(c) || c == t->doubleTeamer.Get())
            continue;
        const SimPlayer* man = Bhv_GetDefenderMatchup(c);
        // Leaves out defenders who are already needed: the one guarding the double-team target,
        // the attacker's own man, both players of an active help and, close to the basket, the
        // holder's defender.
        if ((target && man == target) || man == a)
            continue;
        if (help.active && (c == help.helper.Get() || c == help.beatenDefender.Get()))
            continue;
        if (h && man == h && hd < kSwitchHolderNear)
            continue;
        const float* cp = Sim_GetEntityPosition(&c->ent);
        const float dist = FloorDist(cp, p);
        const int32_t toP = Hur_GetPointBearing(cp, p);
        const int32_t toBase = Hur_GetPointBearing(cp, base);
        const int32_t ideal = toP + int32_t(0.65f * float(AngleDiff(toBase, toP)));
        const float f = float(AngleDiff(int32_t(Anim_GetFacing(&c->ent)), ideal)) / 32768.0f;
        // One unit is a quarter turn. Squaring above 1 punishes defenders on the wrong side more
        // steeply: 45 degrees gives 0.5, but 135 degrees gives 1.5 and then 2.25.
        float tt = float(AngleDiff(pToBase, toBase)) / 16384.0f;
        if (tt > 1.0f)
            tt *= tt;
        const float bx = cp[0] - base[0], bz = cp[2] - base[2];
        const float r = (bx * bx + bz * bz) / r2;
        // The lowest score wins. Distance multiplies the whole sum, while facing adds at most 0.01
        // and so decides only between nearly equal candidates.
        const float score = dist * (0.5f + 0.5f * tt + 0.01f * f + r);
        if (!best || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}
