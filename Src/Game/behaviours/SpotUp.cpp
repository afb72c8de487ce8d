/*
 * Sends an offensive player to a spot and, once he is there, decides each frame whether he shoots,
 * passes, turns or waits. A start function pushes either one of two movers or the spot-up itself,
 * depending on where he stands, and a mover later replaces itself with the spot-up. All of them
 * keep their state in the same data words, so what a start writes must survive that switch. While
 * this runs, the player's shoot-now threshold is set to -1, and the saved value is put back by
 * Bhv_SpotUpEnd. Spot-ups started by a play command also report to the set play, so that its
 * script can go on.
 */
#include "Game/behaviours/SpotUp.h"

#include <cmath>
#include <limits>

#include "Game/anim/Anim.h"
#include "Game/behaviours/BallHandlerActions.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/DriveFinish.h"
#include "Game/behaviours/DriveTheLane.h"
#include "Game/behaviours/OffenseInternal.h"
#include "Game/behaviours/Passing.h"
#include "Game/behaviours/SetPlayBehaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/Moves.h"
#include "Game/moves/ShotMoves.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/Court.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/HandlerTactics.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/PlayPassing.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/ShotChance.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/UserControl.h"

// Only the spot-up has an end callback. The movers have none, so a switch to the spot-up must
// carry the saved threshold along for that callback to restore.
const BehaviorDescriptor g_BhvMoveToSpotDesc = {Bhv_MoveToSpotUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvMoveToSpotBeyondArcDesc = {Bhv_MoveToSpotBeyondArcUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvSpotUp = {Bhv_SpotUpUpdate, Bhv_SpotUpEnd, 0};

namespace {

constexpr int kSlotShootNow = 6;
constexpr int32_t kStartBehaviourSpotUp = 2;
constexpr float kRunSpeed = 1.0f;
constexpr float kWaitBase = 0.5f;
constexpr float kInPlayDeadline = 35.0f;
constexpr float kOtherDeadline = 4.0f;
constexpr float kBeyondArcMargin = 7.62f;
constexpr float kNearSpotMargin = 91.44f;
// Angles here have 65536 units to a full turn, so this is about 5 degrees and kQuarterTurn is 90.
constexpr int32_t kFacingSpot = 910;
constexpr float kDriftAway = 1.25f;
constexpr uint32_t kAttackOneIn = 20;
constexpr float kUrgentClock = 3.0f;
constexpr int32_t kQuarterTurn = 16384;
constexpr uint32_t kAnimBit11 = 1u << 11;
constexpr uint32_t kPlayPostPassesOut = 0x2;
constexpr uint32_t kPlayPostShootsEarly = 0x1;
// The attack and wait bits are missing on purpose: SwitchToSpotUp decides both anew.
constexpr uint32_t kKeptAtSwitch = kSpotFlagCatchShoot | kSpotFlagOwnsSlot | kSpotFlagBeyondArc;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Between 0.5 and 1 second, so that players do not all give up on the shot after the same time.
float DrawWait() { return kWaitBase + kWaitBase * ZkRandom_NextFloat(&g_GameRandom); }
// One spot-up beyond the arc in twenty may attack off the catch.
bool DrawAttack() { return ZkRandom_Next(&g_GameRandom) % kAttackOneIn == 0; }

bool Beyond(const float* point) { return Court_IsBeyondThreePointLine(point, 0.0f) != 0; }

// Hands out the data words as a float array, which relies on the three words from kSpotPoint on
// being adjacent. The pointer must not be used after the entry is popped.
const float* Spot(const BhvWord* d) { return &d[kSpotPoint].f; }

void WriteSpot(BhvWord* d, const float* spot)
{
    d[kSpotPoint].f = spot[0];
    d[kSpotPoint + 1].f = spot[1];
    d[kSpotPoint + 2].f = spot[2];
    d[kSpotRadius].f = spot[3];
}

// The set play hears of the spot-up only when a play command started it.
bool ScriptDriven(const BhvWord* d) { return !(d[kSpotFlags].u & (kSpotFlagCatchShoot | kSpotFlagOwnsSlot)); }

float ShotChance(SimEntity* e) { return Hur_EvalShotChance(Off_Player(e), 0, 0, nullptr); }

void Request(SimEntity* e, int32_t state) { e->control->requestedState = state; }

// What every start ends with: the deadline, the arc flag, the shoot-now
// reports switched off and the event.
void FinishStart(SimEntity* e, BhvWord* d, bool beyond)
{
    SimPlayer* p = Off_Player(e);
    d[kSpotDeadline].f = Bhv_GetSpotDeadline(e);
    d[kSpotFlags].u = beyond ? (d[kSpotFlags].u | kSpotFlagBeyondArc) : (d[kSpotFlags].u & ~kSpotFlagBeyondArc);
    d[kSpotSavedShootNow].f = p->heuristics ? p->heuristics->thresholds[kSlotShootNow] : -1.0f;
    if (p->heuristics)
        Hur_SetThreshold(p->heuristics, kSlotShootNow, -1.0f);
    EvtLog_RecordPlayerStartBehavior(p, kStartBehaviourSpotUp);
}

// The wait words are not set here; they are drawn when the mover turns into the spot-up. The
// nearest distance starts at infinity so that the first measurement replaces it.
BhvWord* PushMover(SimEntity* e, const BehaviorDescriptor* desc, float threshold, const float* spot, uint32_t flags)
{
    BhvWord* d = Bhv_Push(e, desc)->data;
    WriteSpot(d, spot);
    d[kSpotRunSpeed].f = kRunSpeed;
    d[kSpotFlags].u = flags;
    d[kSpotThreshold].f = threshold;
    d[kSpotReached].i = 0;
    d[kSpotNearest].f = kInfinity;
    return d;
}

BhvWord* PushSpotUp(SimEntity* e, float threshold, const float* spot, uint32_t flags)
{
    BhvWord* d = Bhv_Push(e, &g_BhvSpotUp)->data;
    WriteSpot(d, spot);
    d[kSpotFlags].u = flags;
    d[kSpotThreshold].f = threshold;
    d[kSpotWaitLength].f = DrawWait();
    d[kSpotWaitEnd].f = g_SimTime + d[kSpotWaitLength].f;
    return d;
}

// A mover turns into the spot-up in its own slot, carrying the words it
// does not rewrite over.
uint32_t SwitchToSpotUp(SimEntity* e, BhvWord* d, bool fromMoveToSpot)
{
    float spot[4] = {d[kSpotPoint].f, d[kSpotPoint + 1].f, d[kSpotPoint + 2].f, d[kSpotRadius].f};
    const float threshold = d[kSpotThreshold].f;
    BhvWord kept[kBhvDataWords];
    // Everything needed later is copied out first, because the pop and push reuse the slot that d
    // points to.
    for (int i = 0; i < kBhvDataWords; ++i)
        kept[i] = d[i];
    Bhv_Pop(e);
    BhvWord* n = Bhv_Push(e, &g_BhvSpotUp)->data;
    for (int i : {kSpotReached, kSpotRunSpeed, kSpotNearest, kSpotSavedShootNow})
        n[i] = kept[i];
    WriteSpot(n, spot);
    n[kSpotThreshold].f = threshold;
    n[kSpotWaitLength].f = DrawWait();
    n[kSpotWaitEnd].f = g_SimTime + n[kSpotWaitLength].f;
    // The deadline starts afresh on arrival, so the time spent walking does not count against the
    // spot-up.
    n[kSpotDeadline].f = Bhv_GetSpotDeadline(e);
    uint32_t flags = (kept[kSpotFlags].u & kKeptAtSwitch) | kSpotFlagWait;
    // An arrival from the plain mover always gets the attack bit. From the beyond-arc mover it is
    // a one in twenty draw, even if the start had set the bit, since the switch drops it.
    if (fromMoveToSpot || DrawAttack())
        flags |= kSpotFlagAttack;
    n[kSpotFlags].u = flags;
    return kBhvRunAgain;
}

// A holder in the lane hands over to the team AI when it wants a shot.
bool LaneAction(SimEntity* e)
{
    SimPlayer* p = Off_Player(e);
    return Court_IsInLane(p, 0.0f) && Bhv_HoldsBall(e) && Tac_ShouldShoot(p) && Bhv_StartBallHandlerAiAction(e, 1);
}

// Only reports to the play that his role is finished; the behaviour itself carries on, and the
// report is repeated on each later frame.
void CheckDeadline(SimEntity* e, const BhvWord* d)
{
    if (g_SimTime > d[kSpotDeadline].f && ScriptDriven(d))
        Ply_FinishPlayerRole(Off_Player(e), 0);
}

} // namespace

// Returns an absolute simulation time, not a duration. The two key roles of the current play step
// get 35 seconds and everyone else 4, so at time 100 the result is 135 or 104.
float Bhv_GetSpotDeadline(SimEntity* e)
{
    const SimPlayer* p = Off_Player(e);
    const PlayState* ps = p && p->team ? p->team->playState : nullptr;
    if (ps && ps->play) {
        int32_t a = 0, b = 0;
        Ply_FindKeyRoles(p->team, ps->play, ps->step, &a, &b, Off_Direction(e));
        if (p->slot == a || p->slot == b)
            return g_SimTime + kInPlayDeadline;
    }
    return g_SimTime + kOtherDeadline;
}

void Bhv_StartSpotUp(SimEntity* e, float threshold, const float* spotA, const float* spotB, int32_t catchShoot,
                     int32_t ownsSlot)
{
    SimPlayer* p = Off_Player(e);
    if (!p || !e->ai || !e->control || !e->body || !spotA || !spotB)
        return;
    // Bhv_StopPlayer would lose the turn-in-place bit, so a turn already under way is saved and
    // put back around it.
    const uint32_t turning = e->control->inputFlags & kConInputTurnInPlace;
    Bhv_StopPlayer(e);
    e->control->inputFlags |= turning;
    const float* spot = (ZkRandom_Next(&g_GameRandom) & 1u) ? spotA : spotB;
    // Marks the slot as owned until Bhv_SpotUpEnd clears the mark, which it does only if
    // kSpotFlagOwnsSlot is set in the entry.
    if (ownsSlot)
        if (PlaySlot* s = Ply_GetSlot(p))
            s->flags |= kPlaySlotOwned;
    const uint32_t flags =
        kSpotFlagAttack | (catchShoot ? kSpotFlagCatchShoot : 0u) | (ownsSlot ? kSpotFlagOwnsSlot : 0u);
    const bool beyond = Beyond(spot);
    BhvWord* d;
    // Being within the radius is not enough for a spot beyond the arc: with a radius of 100, a
    // player 60 cm away but inside the line still has to move.
    if ((beyond && !Beyond(Bhv_Position(e))) || Sim_GetDistToPoint(e, spot) > spot[3])
        d = PushMover(e, beyond ? &g_BhvMoveToSpotBeyondArcDesc : &g_BhvMoveToSpotDesc, threshold, spot, flags);
    else
        d = PushSpotUp(e, threshold, spot, flags | kSpotFlagWait);
    FinishStart(e, d, beyond);
}

// Always treats the spot as one beyond the arc, whatever its position, and never takes ownership
// of the slot.
void Bhv_StartSpotUpAt(SimEntity* e, float threshold, const float* spot, int32_t catchShoot)
{
    SimPlayer* p = Off_Player(e);
    if (!p || !e->ai || !e->control || !e->body || !spot)
        return;
    const uint32_t turning = e->control->inputFlags & kConInputTurnInPlace;
    Bhv_StopPlayer(e);
    e->control->inputFlags |= turning;
    const uint32_t flags = catchShoot ? kSpotFlagCatchShoot : 0u;
    BhvWord* d;
    // Stricter than in Bhv_StartSpotUp: he has to stand at least 7.62 behind the line, not merely
    // across it, or he is sent moving first.
    if (Court_GetDistBeyondThreePointLine(Bhv_Position(e)) < kBeyondArcMargin || Sim_GetDistToPoint(e, spot) > spot[3]) {
        d = PushMover(e, &g_BhvMoveToSpotBeyondArcDesc, threshold, spot, flags);
    } else {
        const uint32_t attack = DrawAttack() ? kSpotFlagAttack : 0u;
        d = PushSpotUp(e, threshold, spot, flags | attack | kSpotFlagWait);
    }
    FinishStart(e, d, true);
}

int Bhv_HasReachedSpot(float radius, SimEntity* e, const float* spot, int32_t moveResult, float* nearest,
                       int32_t* reached)
{
    const float d = Bhv_FloorDistance(Bhv_Position(e), spot);
    if (d < *nearest)
        *nearest = d;
    if (d <= radius) {
        *reached = 1;
        if (Bhv_AbsAngleDiff(int32_t(Anim_GetFacing(e)), Bhv_FloorBearing(Bhv_Position(e), spot)) >= kFacingSpot)
            return 1;
        return moveResult == kMoveToArrived ? 1 : 0;
    }
    // He passed the spot and is drifting away from it.
    return *reached && d > kDriftAway * *nearest ? 1 : 0;
}

uint32_t Bhv_MoveToSpotUpdate(SimEntity* e, BhvWord* d)
{
    SimPlayer* p = Off_Player(e);
    if (!p || !e->control || !e->body)
        return kBhvPop;
    const float chance = ShotChance(e);
    CheckDeadline(e, d);
    if (LaneAction(e))
        return kBhvRunAgain;
    const float* spot = Spot(d);
    const float radius = d[kSpotRadius].f;
    float basket[3];
    Off_BasketPoint(e, basket);
    // A holder who is already closer to the basket than the spot is, and whose chance meets the
    // threshold, need not go back to the spot: he spots up where he is.
    bool early = Bhv_HoldsBall(e) &&
                 Bhv_FloorDistance(Bhv_Position(e), basket) < Bhv_FloorDistance(spot, basket) &&
                 chance >= d[kSpotThreshold].f;
    const int32_t m = Bhv_MoveToPoint(e, spot, 0, d[kSpotRunSpeed].f);
    // Pressure settles the matter either way. With a poor chance he gives up the spot and his role
    // in the play; with a good one he spots up right here.
    if (Bhv_IsBallHandlerPressured(e, radius, spot)) {
        if (chance < d[kSpotThreshold].f) {
            if (ScriptDriven(d))
                Ply_FinishPlayerRole(p, 0);
            Bhv_StopPlayer(e);
            Bhv_Pop(e);
            return kBhvRunAgain;
        }
        early = true;
    }
    if (early || Bhv_HasReachedSpot(radius, e, spot, m, &d[kSpotNearest].f, &d[kSpotReached].i))
        return SwitchToSpotUp(e, d, true);
    return 0;
}

uint32_t Bhv_MoveToSpotBeyondArcUpdate(SimEntity* e, BhvWord* d)
{
    if (!Off_Player(e) || !e->control || !e->body)
        return kBhvPop;
    if (LaneAction(e))
        return kBhvRunAgain;
    CheckDeadline(e, d);
    const float* spot = Spot(d);
    const float radius = d[kSpotRadius].f;
    const int32_t m = Bhv_MoveToPoint(e, spot, 0, d[kSpotRunSpeed].f);
    // Until he is clear of the line he keeps moving, even inside the spot's radius, so that the
    // spot-up does not begin with a foot on the arc and send him off again.
    if (Court_GetDistBeyondThreePointLine(Bhv_Position(e)) < kBeyondArcMargin)
        return 0;
    const float dist = Sim_GetDistToPoint(e, spot);
    bool arrived;
    if (Bhv_HoldsBall(e))
        arrived = (ShotChance(e) <= d[kSpotThreshold].f && dist <= radius + kNearSpotMargin) ||
                  Bhv_HasReachedSpot(radius, e, spot, m, &d[kSpotNearest].f, &d[kSpotReached].i);
    else
        arrived = dist <= radius;
    return arrived ? SwitchToSpotUp(e, d, false) : 0;
}

uint32_t Bhv_SpotUpUpdate(SimEntity* e, BhvWord* d)
{
    SimPlayer* p = Off_Player(e);
    if (!p || !e->ai || !e->control || !e->body)
        return kBhvPop;
    ControlRecord* c = e->control;
    // A reference into the entry's data, so changes to the bits last into the next frames; it must
    // not be used once the entry is popped.
    uint32_t& flags = d[kSpotFlags].u;
    const bool script = ScriptDriven(d);
    const bool catchShoot = (flags & kSpotFlagCatchShoot) != 0;
    e->ai->flags |= kAiFlagRunNextFrame;
    // Each frame begins from a standstill, and any speed, turn or request is set again further
    // down.
    Bhv_StopPlayer(e);
    if (g_SimGameState != kGameStateLive)
        return kBhvPop;
    const bool ballAnim = Off_AnimBusy(e);
    if (LaneAction(e))
        return kBhvRunAgain;
    // He has slipped inside the arc since, so the spot-up starts over and moves him back out. A
    // catch-and-shoot player or one in a ball animation is left to finish instead. The spot and
    // threshold are copied before the pop, as d is no longer his afterwards.
    if ((flags & kSpotFlagBeyondArc) && !Beyond(Bhv_Position(e)) && !ballAnim && !catchShoot) {
        const float spot[4] = {d[kSpotPoint].f, d[kSpotPoint + 1].f, d[kSpotPoint + 2].f, d[kSpotRadius].f};
        const float threshold = d[kSpotThreshold].f;
        Bhv_Pop(e);
        Bhv_StartSpotUpAt(e, threshold, spot, 0);
        return 0;
    }
    const float chance = ShotChance(e);
    const float threshold = d[kSpotThreshold].f;
    const bool urgent = Tac_PlayCallHasFlags(p->team, kPlayPostPassesOut) && Tac_GetTimeToShoot() < kUrgentClock;
    const bool holds = Bhv_HoldsBall(e);
    // Pushes the end of the wait ahead for as long as he lacks the ball, so the wait effectively
    // starts at the catch. With a length of 0.7 and a catch at time 100, passing is considered
    // from 100.7 on.
    if (!holds || (e->anim && (e->anim->properties & kAnimBit11)))
        d[kSpotWaitEnd].f = g_SimTime + d[kSpotWaitLength].f;
    if (holds) {
        if (script)
            Ply_SetSlotRunning(p);
        if (!ballAnim) {
            bool shotTest = true;
            // An attacker must first face the basket to within a quarter turn, and only then is
            // his chance looked at. Both cases skip the plain shot test and go on to the pass
            // step. When the clock is urgent there is no time for the turn, so he takes the plain
            // test, which then shoots at once.
            if (flags & kSpotFlagAttack) {
                if (urgent) {
                    c->desiredSpeed = 0.0f;
                } else if (Bhv_AbsAngleDiff(Phy_GetAngleToAttackedBasket(e), int32_t(Anim_GetFacing(e))) >=
                           kQuarterTurn) {
                    Bhv_TurnInPlace(c, Phy_GetAngleToAttackedBasket(e));
                    shotTest = false;
                } else {
                    if (chance >= threshold) {
                        Bhv_BackOutOrStand(e);
                        Request(e, kReqShotStart);
                    }
                    shotTest = false;
                }
            } else {
                c->desiredSpeed = 0.0f;
            }
            if (shotTest) {
                if (chance >= threshold || urgent) {
                    Bhv_BackOutOrStand(e);
                    Request(e, kReqShotStart);
                    return 0;
                }
                // The first frame that yields no shot only uses up this bit, so passing is not
                // considered before the next frame at the earliest.
                if (flags & kSpotFlagWait) {
                    flags &= ~kSpotFlagWait;
                    return 0;
                }
            }
            // The pass step.
            if (catchShoot || g_SimTime < d[kSpotWaitEnd].f)
                return 0;
            // Under a play with this flag he settles for two thirds of the usual threshold once
            // the wait is over: with 0.45 he shoots from 0.3 up.
            if (urgent || (Tac_PlayCallHasFlags(p->team, kPlayPostShootsEarly) && chance >= threshold * 2.0f / 3.0f)) {
                Request(e, kReqShotStart);
                return 0;
            }
            if (SimPlayer* mate = Bhv_FindDishTarget(e, threshold)) {
                if (script)
                    Ply_FinishPlayerRole(p, 0);
                if (Bhv_StartPassTo(e, &mate->ent))
                    Bhv_RunSetPlayUpdate(e, d);
                return 0;
            }
            if (script)
                Ply_FinishPlayerRole(p, 0);
            // Nobody is open. If the next step needs him and he can still dribble, he keeps the
            // ball and waits for the play. Otherwise the general handler decision gets a try, and
            // if that starts nothing, a script-driven player reports his role finished with 1
            // instead of 0.
            const bool named = Tac_GetNextStepKeyPlayer(p->team) == p;
            const bool dead = Off_DribbleDead(e);
            if ((dead || !named) && Tac_RunBallHandlerInPlay(p, 1, 1, 0.0f))
                return kBhvRunAgain;
            if (named && !dead)
                return 0;
            if (script)
                Ply_FinishPlayerRole(p, 1);
            return 0;
        }
    } else {
        if (script && ballAnim)
            Ply_ContinueScript(p);
        // The slot owner's part ended when he lost the ball.
        if (flags & kSpotFlagOwnsSlot)
            return kBhvPop;
        // A pass already on its way to him keeps his slot running, so that the script does not
        // move on before he has caught it.
        const bool passToHim = g_SimBall && g_SimBall->state == kBallStatePass && g_SimBall->passReceiver == p;
        if (script) {
            if (g_SimTime > d[kSpotDeadline].f || passToHim)
                Ply_SetSlotRunning(p);
            else
                Ply_ContinueScript(p);
        }
        // With nothing else to do he turns towards the ball, ready for a catch. In a ball
        // animation the code below takes over instead.
        if (!ballAnim) {
            if (g_SimBall && g_SimBall->physics)
                Bhv_TurnInPlace(c, Bhv_FloorBearing(Bhv_Position(e), g_SimBall->physics->position));
            return 0;
        }
    }
    // In a ball animation: the catch, the shot or the pass.
    int32_t slot = 0;
    // Reached only during a ball animation, with or without the ball in hand. A kick-out pass
    // takes precedence over finishing the shot, but a catch-and-shoot player never looks for one.
    if (!catchShoot && Bhv_FindKickOutPass(e, &slot)) {
        Request(e, Bhv_PassStateForSlot(slot));
        return 0;
    }
    // In the air with the ball there is nothing left to decide. Once the ball has gone the spot-up
    // is over and a script-driven play may continue.
    if (Mvs_IsJumpShotAirborne(e)) {
        if (holds)
            return 0;
        if (script)
            Ply_ContinueScript(p);
        return kBhvPop;
    }
    // The release is requested while the catch is still playing, and that ends his part. The flags
    // are read and changed before the pop because they live in the entry.
    if (catchShoot) {
        c->desiredSpeed = 0.0f;
        Request(e, kReqShotRelease);
        flags &= ~kSpotFlagAttack;
        // A slot owner does not push the script on here.
        if (!(flags & kSpotFlagOwnsSlot))
            Ply_ContinueScript(p);
        Bhv_Pop(e);
        return 0;
    }
    Bhv_PullUpOnce(e, &flags, kSpotFlagAttack);
    return 0;
}

// Undoes what the start changed: the ownership mark, if this entry had set it, and the shoot-now
// threshold that FinishStart had replaced with -1.
void Bhv_SpotUpEnd(SimEntity* e, BhvWord* d)
{
    SimPlayer* p = Off_Player(e);
    if (!p)
        return;
    if (d[kSpotFlags].u & kSpotFlagOwnsSlot)
        if (PlaySlot* s = Ply_GetSlot(p))
            s->flags &= ~kPlaySlotOwned;
    if (p->heuristics)
        Hur_SetThreshold(p->heuristics, kSlotShootNow, d[kSpotSavedShootNow].f);
}
