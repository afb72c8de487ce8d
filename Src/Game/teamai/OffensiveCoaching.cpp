/*
 * Runs the offence as a state machine, one step per call of Cch_OffenseUpdate: the team mode picks
 * a handler, and the handler may store the mode that takes over on the next call. Before the
 * handler runs, players close to a violation are moved on, a shot in the air clears the play and
 * the behaviour stacks, and a ball left lying starts the chase. The handlers share the ball's
 * state, the team's tactics record and the break records in g_TacState, which outlive the call.
 */
#include "Game/teamai/OffensiveCoaching.h"

#include <cmath>
#include <limits>

#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BallHandlerActions.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/EarlyOffense.h"
#include "Game/behaviours/Inbound.h"
#include "Game/behaviours/LooseBall.h"
#include "Game/behaviours/OffenseQueries.h"
#include "Game/behaviours/Passing.h"
#include "Game/behaviours/PostUp.h"
#include "Game/behaviours/SetPlayBehaviours.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Collision.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/AiHelpers.h"
#include "Game/teamai/CoachInternal.h"
#include "Game/teamai/DeadBalls.h"
#include "Game/teamai/HeuristicHelpers.h"
#include "Game/teamai/PlayCalling.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/TeamAiStandIns.h"
#include "Game/teamai/TeamAiTypes.h"
#include "Game/teamai/UserControl.h"

namespace {

using coach_internal::AttackDirection;
using coach_internal::ForEachOf;
using coach_internal::HolderPlayer;
using coach_internal::IsInPassExchange;

// A violation clock showing less than this sends the player away.
constexpr float kViolationMargin = 1.2f;
constexpr uint32_t kAnimBusyBits = 0x2000F000u;
// The loose-ball chase: the nearer one takes it over when the offence settles,
// the one sent to fetch it in any case.
constexpr uint32_t kChaseSettle = kChaseCoordinate | kChaseTakeOverIfNearer;
constexpr uint32_t kChaseFetch = kChaseCoordinate | kChaseTakeOver;
// Transition leaves a player with a port alone when his control flags are 0 or exactly this value.
constexpr uint32_t kControlFlagsAuto = 16;

// The fast-break threshold over the team's Fast Break setting.
constexpr float kFastBreakThreshold[5][2] = {
    {0.0f, 1.1f}, {0.25f, 0.6f}, {0.5f, 0.35f}, {0.75f, 0.1f}, {1.0f, -1.1f}};

// The transition's lane spots by lineup slot (x, z; z along the attack).
constexpr float kLaneSpots[5][2] = {
    {-11.1241f, 484.0498f}, {553.4223f, 772.2382f}, {-622.9503f, 1242.2977f},
    {-283.6642f, 979.2889f}, {303.1315f, 1228.3074f}};
// The point guard's outlet spot in the backcourt.
constexpr float kOutletZ = -762.0f;

// Added to the threshold in Choose, so the lower levels break less: with a table value of 0.35,
// level 0 needs a chance above 0.95 and level 1 above 0.55.
float SkillOffset()
{
    switch (g_GameSettings.SkillLevel) {
    case 0: return 0.6f;
    case 1: return 0.2f;
    default: return 0.0f;
    }
}

// How long a loose or dead ball lies before the offence goes back to its spots.
float SettleWait()
{
    // Level 2 goes at once, since a wait of 0 is already met at the release; values outside 0..2
    // wait as long as level 1.
    switch (g_GameSettings.SkillLevel) {
    case 0: return 1.0f;
    case 1: return 0.5f;
    case 2: return 0.0f;
    default: return 0.5f;
    }
}

bool HasPort(const SimPlayer* p) { return p->ent.control && p->ent.control->port >= 0; }
uint32_t ControlFlags(const SimPlayer* p) { return p->ent.control ? p->ent.control->controlFlags : 0; }
// The user drives him himself: his stack does not run.
bool IsUserDriven(const SimPlayer* p) { return HasPort(p) && ControlFlags(p) == 0; }

// A missing ball reads as free, so code that goes on to use the ball must still test g_SimBall.
int32_t BallState() { return g_SimBall ? g_SimBall->state : kBallStateFree; }
const float* BallPosition() { return g_SimBall && g_SimBall->physics ? g_SimBall->physics->position : nullptr; }

bool IsClockRunning(const AnimTimer& clock) { return !(clock.flags & (kAnimTimerPaused | kAnimTimerAncestorPaused)); }

// In the middle of something the violation steps must not break off.
bool IsBusy(const SimPlayer* p)
{
    const SimEntity* e = &p->ent;
    if (e->anim && (e->anim->properties & kAnimBusyBits))
        return true;
    return IsInPassExchange(p) || Bhv_IsPostingUp(e->ai) || Mvs_IsAlleyOopFinish(e) ||
           Bhv_IsShootingOrFinishingDrive(e) || Bhv_IsDrivingTheLane(e);
}

bool MayBeSentAway(const SimPlayer* p) { return !IsUserDriven(p) && !IsBusy(p); }

void KeepOutOfViolations(SimTeam* o)
{
    if (g_GameSettings.Rule3SecInKey)
        ForEachOf(o, [](SimPlayer* p) {
            // The slot is also the index into g_RefClocks, so the range test has to come before
            // the lookup.
            if (p->slot < 1 || p->slot >= kRefClockCount || !MayBeSentAway(p))
                return;
            const AnimTimer& lane = g_RefClocks[p->slot];
            if (IsClockRunning(lane) && lane.time < kViolationMargin)
                Bhv_EnsureLeaveLane(&p->ent);
        });
    SimPlayer* holder = HolderPlayer();
    if (g_GameSettings.RuleCloselyGuarded && holder && holder->team == o && MayBeSentAway(holder) &&
        IsClockRunning(g_CloselyGuardedClock) && g_CloselyGuardedClock.time < kViolationMargin) {
        float score = 0.0f;
        // Without a target the holder is left as he is, and the test comes round again on the next
        // call.
        if (SimPlayer* target = Tac_FindBestPassTarget(holder, &score))
            Bhv_StartPassTo(&holder->ent, &target->ent);
    }
}

// Runs on each call while the shot is up, so a stack started meanwhile is wiped again. Spared are
// men in a pass exchange and men without a port who already chase the ball, whose task would be
// cut short.
void WatchTheShot(SimTeam* o)
{
    Tac_ClearPlayCall(o);
    ForEachOf(o, [](SimPlayer* p) {
        const bool chasing = !HasPort(p) && Bhv_IsChasingLooseBall(&p->ent);
        if (IsInPassExchange(p) || chasing)
            return;
        Bhv_Clear(&p->ent);
        Bhv_EnsureFaceBall(&p->ent);
    });
}

void SendToSpots(SimTeam* o)
{
    ForEachOf(o, [](SimPlayer* p) { Bhv_StartChaseLooseBall(&p->ent, kChaseSettle); });
}

// ---------------------------------------------------------------------------
// Modes

void Choose(SimTeam* o, TeamTactics* t)
{
    const SimTeam* d = g_DefenseTeam;
    // The order sets the priority: a wanted set play beats the press break, and both come before
    // the fast-break flag. Without the flag the team goes straight to the half court; with it, a
    // chance at or below the threshold means a transition.
    if (Tac_WantsSetPlay(o)) {
        t->teamMode = kTeamModeCoachSetPlay;
    } else if (d && d->tactics && d->tactics->pressNow) {
        Tac_StartPressBreak();
        t->teamMode = kTeamModePressBreak;
    } else if (!(t->flags & kTacFlagFastBreak)) {
        t->teamMode = kTeamModeHalfCourt;
    } else if (Hur_EvalCurve(kFastBreakThreshold, t->fastBreak) + SkillOffset() < Tac_GetFastBreakChance() &&
               g_GameSettings.PlayersPerSide == 5) {
        Tac_StartFastBreak();
        t->teamMode = kTeamModeFastBreak;
    } else {
        t->flags &= ~kTacFlagFastBreak;
        t->teamMode = kTeamModeTransition;
    }
}

// What the fast break and the press break differ in.
struct RunKind {
    // Indexed by slot - 1. The started mark lives in the record, so a route is not started again
    // on every call.
    TacRunner* records;
    int32_t* phases;
    void (*start)(SimEntity* entity, int32_t route, SimEntity* partner, int32_t leads);
    int32_t (*phase)(const SimEntity* entity);
    bool sparesInbound;           // the inbounder and his receiver are never started
};

// Folds the phases into three groups of one bit each; RunBreak ends the break when the bits
// collected over its calls reach 0x7.
int32_t PhaseBit(int32_t phase)
{
    if (phase >= 1 && phase <= 4)
        return 0x1;
    if (phase == 5 || phase == 6)
        return 0x2;
    return phase == 7 || phase == 8 ? 0x4 : 0;
}

void RunBreak(SimTeam* o, TeamTactics* t, const RunKind& kind)
{
    // While the pass is awaited the whole step waits: no route starts, no phase is collected and
    // the mode stays.
    if (Bhv_IsOffenseAwaitingPass())
        return;
    int32_t bits = *kind.phases;
    SimPlayer* lead = Sim_FindPlayerBySlot(o, 1);
    SimPlayer* inbounder = kind.sparesInbound ? Bhv_GetInbounder() : nullptr;
    SimPlayer* receiver = kind.sparesInbound ? Bhv_GetInboundReceiver() : nullptr;
    ForEachOf(o, [&](SimPlayer* p) {
        if (p->slot < 1 || p->slot > kTacRunners)
            return;
        TacRunner& r = kind.records[p->slot - 1];
        const bool spared = kind.sparesInbound && (p == inbounder || p == receiver);
        // Starting a route clears the stack, which would break off a pass exchange. Such a man
        // keeps started at 0 and is tried again on a later call.
        if (!r.started && !IsInPassExchange(p) && !spared) {
            Bhv_Clear(&p->ent);
            kind.start(&p->ent, r.route, lead ? &lead->ent : nullptr, r.leads);
            r.started = 1;
        }
        if (IsUserDriven(p))
            bits |= PhaseBit(kind.phase(&p->ent));
    });
    *kind.phases = bits;

    // Both counts stay 0 until the ball is in the attacked half, and 0 < 0 is false, so being
    // outnumbered can end the break only there, for example with 2 attackers against 3 defenders.
    int32_t attackers = 0, defenders = 0;
    const float* ball = BallPosition();
    if (ball && ball[2] * float(AttackDirection(o)) > 0.0f)
        Tac_CountFastBreakNumbers(&attackers, &defenders);
    if (attackers < defenders || bits == 0x7) {
        t->teamMode = kTeamModeHalfCourt;
        return;
    }

    switch (BallState()) {
    case kBallStateHeld:
    case kBallStateShot:
    case kBallStateOffRim:
        return;
    case kBallStatePass: {
        // A pass from anybody but the point guard with both feet in the
        // frontcourt ends the break.
        const SimPlayer* passer = g_SimBall ? Mvs_AsPlayer(g_SimBall->lastHolder) : nullptr;
        if (passer && passer->slot != 1 && !Court_IsFootBehind(passer, 0.0f))
            t->teamMode = kTeamModeHalfCourt;
        return;
    }
    case kBallStateFree:
    case kBallStateRolling:
    case kBallStateToss:
    case kBallStateLoose:
    case kBallStateDead:
    case kBallStateThroughNet:
        // The mode is kept, so the break can go on once the ball is recovered, though routes
        // already started are not started again.
        ForEachOf(o, [](SimPlayer* p) {
            if (p->ent.collision)
                p->ent.collision->ballContactEnabled = 1;
            if (IsUserDriven(p))
                Bhv_SetAiFlagBit0(p->ent.ai, 1);
            else
                Bhv_StartChaseLooseBall(&p->ent, kChaseSettle);
        });
        return;
    default:
        return;
    }
}

// Works toward the ball being in the point guard's hands. clear turns false when the holder cannot
// pass to him or a coached man is in a pass exchange; seek turns false when a coached man has the
// ball or is in an exchange. A user-driven holder returns early and leaves both true, so the team
// moves on to the bring-up.
void Transition(SimTeam* o, TeamTactics* t)
{
    SimPlayer* holder = HolderPlayer();
    if (holder && holder->slot == 1) {
        t->teamMode = kTeamModeHalfCourt;
        return;
    }
    const float d = float(AttackDirection(o));
    const float* ball = BallPosition();
    SimPlayer* guard = Sim_FindPlayerBySlot(o, 1);
    bool clear = true;
    bool seek = true;
    SimPlayer* nearest = nullptr;
    float nearestDist = std::numeric_limits<float>::infinity();
    ForEachOf(o, [&](SimPlayer* p) {
        if (HasPort(p) && (ControlFlags(p) == 0 || ControlFlags(p) == kControlFlagsAuto))
            return;
        if (holder == p) {
            float overshoot[3];
            // A guard in a locked move or out of bounds cannot take the pass; the mode then stays
            // and the pass is tried again on the next call.
            if (guard && !Mvs_IsLocked(guard->ent.move) && Court_AreFeetInBounds(&guard->ent, overshoot, 0.0f))
                Bhv_StartPassTo(&p->ent, &guard->ent);
            else
                clear = false;
            seek = false;
            return;
        }
        if (IsInPassExchange(p)) {
            clear = false;
            seek = false;
            return;
        }
        const float* at = p->ent.body ? p->ent.body->position : nullptr;
        if (!at)
            return;
        if (seek && ball) {
            const float dist = std::hypot(at[0] - ball[0], at[2] - ball[2]);
            if (dist < nearestDist) {
                nearestDist = dist;
                nearest = p;
            }
        }
        float spot[3] = {0.0f, 0.0f, 0.0f};
        // A guard ahead of the ball comes back behind it. With d = -1, the ball at z = 300 and the
        // guard at z = 0 compare as 0 > -300, so his spot is z = 762.
        if (p->slot == 1 && ball && at[2] * d > ball[2] * d) {
            spot[2] = kOutletZ * d;
        } else if (p->slot >= 1 && p->slot <= 5) {
            spot[0] = kLaneSpots[p->slot - 1][0];
            spot[2] = kLaneSpots[p->slot - 1][1] * d;
        }
        Bhv_Clear(&p->ent);
        Bhv_EnsureRunSetPlay(p);
        Bhv_StartGoToSpot(&p->ent, spot);
    });
    // With a loose ball clear can still be true, hence the holder test. The chase starts only
    // after the loop, because the loop clears each man's stack and would wipe it.
    if (clear && holder)
        t->teamMode = kTeamModeBringUp;
    else if (seek && nearest)
        Bhv_StartChaseLooseBall(&nearest->ent, kChaseFetch);
}

void BringUp(SimTeam* o, TeamTactics* t)
{
    SimPlayer* holder = HolderPlayer();
    if (!holder) {
        t->teamMode = kTeamModeTransition;
        return;
    }
    // A user-driven holder may bring the ball up whatever his slot. A computer holder other than
    // the point guard is tolerated only while his pass is under way; otherwise the transition
    // starts over.
    if (holder != Sim_FindPlayerBySlot(o, 1) && !IsUserDriven(holder)) {
        if (!Bhv_IsPassing(holder->ent.ai))
            t->teamMode = kTeamModeTransition;
        return;
    }
    bool passing = false;
    ForEachOf(o, [&passing](SimPlayer* p) { passing = passing || (!IsUserDriven(p) && IsInPassExchange(p)); });
    if (passing)
        return;
    // Wiping the stacks removes the lane spots before plays are called. It has to wait for the end
    // of the pass exchange, or the catch would be broken off.
    ForEachOf(o, [](SimPlayer* p) { Bhv_Clear(&p->ent); });
    t->teamMode = kTeamModeHalfCourt;
}

void HalfCourt(SimTeam* o, TeamTactics* t)
{
    // Without the shot test a new play would be called in the very call in which WatchTheShot
    // cleared the old one.
    if (BallState() == kBallStateShot || Tac_GetCurrentPlay(o))
        return;
    if (Tac_WantsSetPlay(o)) {
        Tac_ClearPlayCall(o);
        t->teamMode = kTeamModeCoachSetPlay;
    } else {
        Tac_CallPlay(o);
    }
}

void CoachSetPlay(SimTeam* o, TeamTactics* t)
{
    if (BallState() == kBallStateShot)
        return;
    if (Tac_WantsSetPlay(o)) {
        // Called only when no play is current, so a running set play is not restarted on each
        // call.
        if (!Tac_GetCurrentPlay(o))
            Tac_CallSetPlay(o, 0, 16, 0);
    } else {
        Tac_ClearPlayCall(o);
        t->teamMode = kTeamModeHalfCourt;
    }
}

} // namespace

void Cch_OffenseUpdate()
{
    SimTeam* o = g_OffenseTeam;
    TeamTactics* t = o ? o->tactics : nullptr;
    if (!t)
        return;
    KeepOutOfViolations(o);
    const int32_t ball = BallState();
    if (ball == kBallStateShot)
        WatchTheShot(o);
    // The test holds on every call after the wait, not just once, for as long as the ball stays in
    // one of these states.
    if ((ball == kBallStateFree || ball == kBallStateRolling || ball == kBallStateLoose) && g_SimBall &&
        g_SimTime - g_SimBall->releaseTime >= SettleWait())
        SendToSpots(o);

    switch (t->teamMode) {
    case kTeamModeChoose:
        Choose(o, t);
        break;
    case kTeamModeFastBreak:
        RunBreak(o, t, {g_TacState.fastBreak, &g_TacState.fastBreakPhases, Bhv_StartEarlyOffense,
                        Bhv_GetBallHandlerState, false});
        break;
    case kTeamModeTransition:
        Transition(o, t);
        break;
    case kTeamModeBringUp:
        BringUp(o, t);
        break;
    case kTeamModeHalfCourt:
        HalfCourt(o, t);
        break;
    case kTeamModeCoachSetPlay:
        CoachSetPlay(o, t);
        break;
    case kTeamModePressBreak:
        RunBreak(o, t, {g_TacState.pressBreak, &g_TacState.pressBreakPhases, Bhv_StartEarlyOffenseOutlet,
                        Bhv_GetEarlyOffenseOutletState, true});
        break;
    default:
        break;
    }

    // Comes after the switch, so a Choose on this call has still seen the flag. If nothing sets it
    // again, a later Choose can no longer pick the fast break.
    if (!g_SimBall || !g_SimBall->holder)
        t->flags &= ~kTacFlagFastBreak;
}
