/*
 * Puts one player through his part of a set play as behaviours on his stack: standing in his
 * place, waiting for a time, the shot clock or the ball, or running a route of scripted points.
 * The waits call the standing update directly while their condition is unmet, then move the play's
 * script on. A route is two entries, the run on top of the hold, so the hold takes over at the
 * spot once the run pops and pushes a new run if he drifts off. Whenever he has the ball, the
 * standing and running updates may hand over to the team AI through one shared decision, whose
 * rules depend on whether he is a key player. Start functions must fill an entry's data before its
 * update reads it.
 */
#include "Game/behaviours/SetPlayBehaviours.h"

#include <cmath>
#include <initializer_list>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/BallAdvance.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/OffenseInternal.h"
#include "Game/behaviours/PassAndCut.h"
#include "Game/moves/CatchMoves.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/physics/Collision.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

constexpr float kKeyRoleWait = 0.8f;        // s a key-role handler holds before he decides
constexpr float kHandlerWait = 0.5f;
constexpr float kDecideRadius = 274.32f;    // 9 ft
// Court depth times the attacking direction, so one limit serves both ends: at direction -1, a
// depth of 500 gives -500, which is past it. It equals 15 ft at 30.48 units to the foot.
constexpr float kDeepBackcourt = -457.2f;
constexpr float kBackcourtBoost = 0.8f;
constexpr float kLastPointPace = 0.72f;
// Angles here run 65536 to the full turn, so 50 / 360 of it is 9102.
constexpr int32_t kTurnedAway = 9102;       // 50 degrees
// A run that came within 40 of its point ends once he is more than 60 away.
constexpr float kDraggedAway = 1.5f;
// Wider than the radius that counts as arrival, so small drifts don't restart the run: with radius
// 100 he arrives at 100 but runs again only beyond 125.
constexpr float kRerunRatio = 1.25f;
constexpr float kFeetMargin = -60.96f;
constexpr float kStepBackMargin = -91.44f;
constexpr float kPressureLimit = 0.5f;

// Every behaviour here ends by stopping the player.
void StopEnd(SimEntity* e, BhvWord*) { Bhv_StopPlayer(e); }

// The two route behaviours end here instead of in StopEnd; only the facing-mode input is touched,
// and the player isn't stopped.
void RouteEnd(SimEntity* e, BhvWord*)
{
    if (e->control)
        Bhv_SetInputFlags(e->control, 0, kConInputFacingModeMask);
}

bool HoldsBall(const SimEntity* e) { return Bhv_HoldsBall(e); }

// Stops the player and pushes the wait unless it runs already.
BhvWord* StartWait(SimEntity* e, const BehaviorDescriptor* desc)
{
    // Null also means the wait is already there, so the callers leave its data alone and a
    // repeated start can't push back its deadline.
    if (!e || !e->ai || Bhv_Find(e->ai, desc))
        return nullptr;
    Bhv_StopPlayer(e);
    BehaviorStackEntry* entry = Bhv_Push(e, desc);
    // The scratch entry stands for a push that got no real entry; nothing should be stored in it.
    return entry == &g_BhvScratchEntry ? nullptr : entry->data;
}

BhvRouteData* Route(BhvWord* d) { return reinterpret_cast<BhvRouteData*>(d); }

} // namespace

const BehaviorDescriptor g_BhvRunSetPlayDesc = {Bhv_RunSetPlayUpdate, StopEnd, 0};
const BehaviorDescriptor g_BhvWaitTimeDesc = {Bhv_WaitTimeUpdate, StopEnd, 0};
const BehaviorDescriptor g_BhvWaitShotClockDesc = {Bhv_WaitShotClockUpdate, StopEnd, 0};
const BehaviorDescriptor g_BhvWaitBallAtSlotDesc = {Bhv_WaitBallAtSlotUpdate, StopEnd, 0};
const BehaviorDescriptor g_BhvWaitForBallDesc = {Bhv_WaitForBallUpdate, StopEnd, 0};
const BehaviorDescriptor g_BhvRouteHoldDesc = {Bhv_RouteHoldUpdate, RouteEnd, 0};
const BehaviorDescriptor g_BhvRouteRunDesc = {Bhv_RouteRunUpdate, RouteEnd, 0};

// ---------------------------------------------------------------------------
// Which part of a set play a player is in

namespace {

bool HoldsAny(const SimEntity* entity, std::initializer_list<const BehaviorDescriptor*> descs)
{
    if (!entity || !entity->ai)
        return false;
    for (const BehaviorDescriptor* desc : descs)
        if (Bhv_Find(entity->ai, desc))
            return true;
    return false;
}

} // namespace

// The waits need naming beside the set-play behaviour because they call its update without pushing
// its descriptor.
int Bhv_IsRunningSetGroupA(const SimEntity* entity)
{
    return HoldsAny(entity, {&g_BhvRunSetPlayDesc, &g_BhvWaitTimeDesc, &g_BhvWaitShotClockDesc,
                             &g_BhvWaitBallAtSlotDesc, &g_BhvWaitForBallDesc})
               ? 1
               : 0;
}

int Bhv_IsRunningSetGroupB(const SimEntity* entity)
{
    return HoldsAny(entity, {&g_BhvRouteHoldDesc, &g_BhvRouteRunDesc}) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Run the set play

BhvWord* Bhv_EnsureRunSetPlay(SimPlayer* player)
{
    if (!player || !player->ent.ai)
        return nullptr;
    if (BehaviorStackEntry* e = Bhv_Find(player->ent.ai, &g_BhvRunSetPlayDesc))
        return e->data;
    return Bhv_Push(&player->ent, &g_BhvRunSetPlayDesc)->data;
}

// Takes no notice of its data argument, which lets the waits and the route hold pass their own,
// differently laid out data.
uint32_t Bhv_RunSetPlayUpdate(SimEntity* e, BhvWord*)
{
    // During a locked move nothing is changed, not even his movement input.
    if (!e || !e->control || Mvs_IsLocked(e->move))
        return 0;
    Bhv_StopPlayer(e);
    if (!HoldsBall(e)) {
        if (g_SimBall && g_SimBall->physics)
            Off_FacePoint(e, g_SimBall->physics->position, kOffDegrees20);
        return 0;
    }
    SimPlayer* p = Off_Player(e);
    if (!p)
        return 0;
    const bool key = p == Ply_GetKeyPlayerA(p->team) || p == Ply_GetKeyPlayerB(p->team);
    const bool beyond = Court_IsBeyondThreePointLine(Sim_GetEntityPosition(e), 0.0f) != 0;
    const bool first = Off_InFirstStep(e);
    if (first && beyond) {
        Bhv_SetInputFlags(e->control, 0, kConInputHoldingBall);
        e->ai->flags &= ~(kAiFlagAutoControl | kAiFlagHoldDribble);
    }
    const float held = g_SimTime - g_SimBall->attachTime;
    // A key player whose role is unfinished holds longer: with the ball since 10.0 he decides
    // after 10.8, another handler after 10.5.
    const float wait = key && !Ply_IsRoleFinished(p) ? kKeyRoleWait : kHandlerWait;
    if (held > wait) {
        // The shot is tried before the play's own decision, so a good shot wins over a pass or a
        // drive.
        if (Tac_ShouldShoot(p) && Bhv_StartBallHandlerAiAction(e, 1))
            return kBhvRunAgain;
        // Measured from his own position the distance is 0, so the tests for being late or far off
        // can't pass. Outside the first-step case, key player A then acts only with a dead dribble
        // or a finished role, while B, being within half the radius, acts at once.
        if (Bhv_SetPlayHandlerDecide(e, Sim_GetEntityPosition(e), kDecideRadius))
            return kBhvRunAgain;
    }
    if (first && beyond && e->move && e->move->hold.word == 0) {
        float basket[3];
        Off_BasketPoint(e, basket);
        Off_FacePoint(e, basket, kOffDegrees20);
    }
    return 0;
}

// True only if the team AI really started something; callers then give up the rest of their
// update.
bool Bhv_SetPlayHandlerDecide(SimEntity* e, const float* point, float r)
{
    SimPlayer* p = Off_Player(e);
    if (!p || !HoldsBall(e) || Off_AnimBusy(e))
        return false;
    const float d = Sim_GetDistToPoint(e, point);
    // With the 9 ft radius, late needs more than 548.64 to the point.
    const bool late = Tac_GetHandlerSituation(p) == 8 && d > 2.0f * r;
    // In the first step the next step's key player skips the rules below, and this call's result
    // is final even when it fails.
    if (Off_InFirstStep(e) && !late && Tac_GetNextStepKeyPlayer(p->team) == p)
        return Tac_RunBallHandlerInPlay(p, 1, 0, 1.0f) != 0;
    const bool dead = Off_DribbleDead(e);
    // Pressure near the point is ignored while he can still dribble.
    const bool pressured = Bhv_IsBallHandlerPressured(e, r, point) && (d > r || dead);
    SimPlayer* keyA = Ply_GetKeyPlayerA(p->team);
    SimPlayer* keyB = Ply_GetKeyPlayerB(p->team);
    const bool finished = Ply_IsRoleFinished(p) != 0;
    bool acts = dead || (p != keyA && p != keyB);
    // A player who is both key players follows A's rules, since B's are tested second.
    if (p == keyA)
        acts = acts || finished || pressured || late;
    else if (p == keyB)
        acts = acts || finished || (keyA && !Ply_IsRoleFinished(keyA)) || d < r * 0.5f || late || pressured;
    return acts && Tac_RunBallHandlerInPlay(p, 1, 1, 1.0f) != 0;
}

// ---------------------------------------------------------------------------
// The waits

void Bhv_StartWaitTime(SimEntity* e, float seconds, int32_t continueFlag)
{
    if (BhvWord* d = StartWait(e, &g_BhvWaitTimeDesc)) {
        d[2].i = continueFlag;
        // An absolute time, unlike the shot-clock wait, which stores its limit as given.
        d[3].f = g_SimTime + seconds;
    }
}

void Bhv_StartWaitShotClock(SimEntity* e, float seconds)
{
    if (BhvWord* d = StartWait(e, &g_BhvWaitShotClockDesc))
        d[3].f = seconds;
}

void Bhv_StartWaitBallAtSlot(SimEntity* e, float seconds, int32_t slot)
{
    if (BhvWord* d = StartWait(e, &g_BhvWaitBallAtSlotDesc)) {
        d[0].i = slot;
        d[3].f = g_SimTime + seconds;
    }
}

void Bhv_StartWaitForBall(SimEntity* e)
{
    if (!e || !e->ai || !e->control)
        return;
    Bhv_StopPlayer(e);
    e->ai->flags |= kAiFlagAutoControl;
    Bhv_Push(e, &g_BhvWaitForBallDesc);
}

uint32_t Bhv_WaitTimeUpdate(SimEntity* e, BhvWord* d)
{
    Bhv_StopPlayer(e);
    if (g_SimTime > d[3].f) {
        // With a zero flag the wait ends without moving the script on.
        if (d[2].i)
            if (SimPlayer* p = Off_Player(e))
                Ply_ContinueScript(p);
        return kBhvPop;
    }
    Bhv_RunSetPlayUpdate(e, d);
    return 0;
}

uint32_t Bhv_WaitShotClockUpdate(SimEntity* e, BhvWord* d)
{
    Bhv_StopPlayer(e);
    // Equality still waits: with a limit of 8 he stays at 8.0 and goes on at 7.9.
    if (d[3].f <= Tac_GetTimeToShoot()) {
        Bhv_RunSetPlayUpdate(e, d);
        return 0;
    }
    if (SimPlayer* p = Off_Player(e))
        Ply_ContinueScript(p);
    return kBhvPop;
}

uint32_t Bhv_WaitBallAtSlotUpdate(SimEntity* e, BhvWord* d)
{
    SimPlayer* p = Off_Player(e);
    const SimPlayer* mate = p ? Sim_FindPlayerBySlot(p->team, d[0].i) : nullptr;
    // A slot with no player counts as not holding, so the wait then lasts until its deadline.
    const bool mateHolds = mate && HoldsBall(&mate->ent);
    if (g_SimTime <= d[3].f && !mateHolds) {
        Bhv_RunSetPlayUpdate(e, d);
        return 0;
    }
    if (p)
        Ply_ContinueScript(p);
    return kBhvPop;
}

// Never pops itself; while he holds the ball, every update continues the script.
uint32_t Bhv_WaitForBallUpdate(SimEntity* e, BhvWord* d)
{
    if (HoldsBall(e)) {
        if (SimPlayer* p = Off_Player(e))
            Ply_ContinueScript(p);
    } else if (Mvs_IsCatching(e->move)) {
        // During the catch he only stands still, without the turning of the set-play update.
        Bhv_StopPlayer(e);
    } else {
        Bhv_RunSetPlayUpdate(e, d);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The route

void Bhv_CursorFromPath(const PlyPath* path, BhvPathCursor* out)
{
    *out = BhvPathCursor{};
    if (!path)
        return;
    for (int k = 0; k < 3; ++k)
        out->point[k] = path->position[k];
    out->radius = path->position[3];
    out->speed = path->speed;
    out->pointsLeft = path->remaining;
    out->pointCount = path->total;
    out->sideFactor = path->mirror;
    out->directionFactor = path->direction;
    out->text = path->cursor;
}

void Bhv_StartRoute(SimEntity* e, const BhvPathCursor* cursor)
{
    if (!e || !e->ai || !e->control || !cursor)
        return;
    Bhv_StopPlayer(e);
    BhvRouteData fresh = {};
    fresh.cursor = *cursor;
    // Start values that any real measurement beats: the first distance is smaller than infinity,
    // and 0x8000 is half a turn.
    fresh.closest = kOffInfinity;
    fresh.bestDiff = 0x8000;
    // The hold goes in first so that the run lies above it and acts first. Each gets its own copy
    // of the cursor, so advancing the run's leaves the hold's unchanged.
    for (const BehaviorDescriptor* desc : {&g_BhvRouteHoldDesc, &g_BhvRouteRunDesc}) {
        BehaviorStackEntry* entry = Bhv_Push(e, desc);
        if (entry == &g_BhvScratchEntry)
            return;
        *Route(entry->data) = fresh;
    }
}

void Bhv_StartDribbleToSpot(SimPlayer* player, const float* spot)
{
    if (!player || !spot)
        return;
    BhvPathCursor cursor = {};
    for (int k = 0; k < 3; ++k)
        cursor.point[k] = spot[k];
    cursor.radius = spot[3];
    cursor.speed = 1.0f;
    // No points left makes the run treat this spot as the last point and go straight to it.
    cursor.pointsLeft = 0;
    cursor.pointCount = 1;
    cursor.sideFactor = 1.0f;
    cursor.directionFactor = 1.0f;
    Bhv_StartRoute(&player->ent, &cursor);
}

// Returns how far he has turned away from his best facing towards the point. Offsets of 3000, 1000
// and 10500 give 0, 0 and 9500; the last exceeds kTurnedAway and ends the run.
int32_t Bhv_RouteTrackTurn(SimEntity* e, const float* point, BhvRouteData* d)
{
    const int32_t diff = Bhv_AngleDiff(Anim_GetFacing(e), Bhv_FloorBearing(Sim_GetEntityPosition(e), point));
    if (!d->reached)
        d->bestDiff = diff;
    if (std::abs(diff) < std::abs(d->bestDiff))
        d->bestDiff = diff;
    // The script moves on at arrival, once per run here, while the run itself may last longer.
    if (!d->reached) {
        if (SimPlayer* p = Off_Player(e))
            Ply_ContinueScript(p);
        d->reached = 1;
    }
    return std::abs(Bhv_AngleDiff(d->bestDiff, diff));
}

uint32_t Bhv_RouteRunUpdate(SimEntity* e, BhvWord* data)
{
    BhvRouteData* d = Route(data);
    SimPlayer* p = Off_Player(e);
    if (!p || !e->control)
        return kBhvPop;
    const bool stuck = Col_IsPlayerBlocked(e) != 0;
    Bhv_StopPlayer(e);
    // Point, radius and points left are copied before the move, which is handed the cursor itself,
    // so the checks below all refer to the same point.
    float t[3] = {d->cursor.point[0], d->cursor.point[1], d->cursor.point[2]};
    const bool holds = HoldsBall(e);
    const float dir = Off_Direction(e);

    if (holds && Sim_GetEntityPosition(e)[2] * dir < kDeepBackcourt && Bhv_StartBallAdvance(e, t))
        return kBhvRunAgain;

    const float radius = d->cursor.radius;
    const int32_t left = d->cursor.pointsLeft;
    float speed = d->cursor.speed;
    const bool footBehind = holds && Court_IsFootBehind(p, 0.0f);
    if (footBehind)
        speed += kBackcourtBoost;

    int r;
    if (left == 0) {
        // The cap comes after the backcourt boost, so a speed of 1.0 raised to 1.8 still drops to
        // 0.72 inside the radius. Moves to earlier points pass a fixed 1.0 instead.
        if (Sim_GetDistToPoint(e, t) <= radius && speed > kLastPointPace)
            speed = kLastPointPace;
        r = Bhv_MoveToPoint(e, t, 0, speed);
    } else {
        r = Bhv_MoveToScriptPoint(e, &d->cursor, 0, 1.0f);
    }
    const float dist = Sim_GetDistToPoint(e, t);
    d->closest = std::fmin(d->closest, dist);

    if (Bhv_SetPlayHandlerDecide(e, t, radius))
        return kBhvRunAgain;

    if (dist <= radius && left == 0) {
        const int32_t turn = Bhv_RouteTrackTurn(e, t, d);
        if (Bhv_IsBallHandlerPressured(e, radius, t) || r == kMoveToArrived || turn > kTurnedAway) {
            Ply_ContinueScript(p);
            return kBhvPop;
        }
    }
    if (dist > radius && !d->reached && Bhv_IsBallHandlerPressured(e, radius, t)) {
        const float value = Off_HoldValue(e);
        // Being blocked, or a hold value above 0.5, makes him try the next point; only a failed
        // try is counted. A ball holder's second failure finishes his role, while a blocked
        // player's earlier failures try a handoff.
        if (!(!stuck && value <= kPressureLimit) && !Bhv_AdvanceScriptPoint(&d->cursor)) {
            ++d->noPointCount;
            if (holds && d->noPointCount > 1) {
                Ply_FinishPlayerRole(p, 0);
                return kBhvPop;
            }
            if (stuck && d->noPointCount < 3 && Bhv_StartHandoffPass(e))
                return 0;
        }
    }
    // Needs an arrival first, so a detour on the way to the point can't end the run.
    if (d->reached && dist > kDraggedAway * d->closest) {
        Ply_ContinueScript(p);
        return kBhvPop;
    }
    if (footBehind && Off_TenSecondsRunningOut())
        Bhv_AskFrontcourtMateForPass(e);
    return 0;
}

uint32_t Bhv_RouteHoldUpdate(SimEntity* e, BhvWord* data)
{
    BhvRouteData* d = Route(data);
    SimPlayer* p = Off_Player(e);
    if (!p || !e->control)
        return kBhvPop;
    // He isn't stopped during a pass or a catch, which would otherwise be disturbed by the hold.
    if (Bhv_IsReceivingPass(e->ai) || Bhv_IsPassing(e->ai))
        return 0;
    Bhv_StopPlayer(e);
    if (Sim_GetDistToPoint(e, d->cursor.point) > kRerunRatio * d->cursor.radius) {
        // The re-run starts its count of points not found again at 0.
        const BhvPathCursor cursor = d->cursor;
        BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvRouteRunDesc);
        // The best facing needs no reset, because the first arrival of a run overwrites it while
        // reached is 0.
        if (entry != &g_BhvScratchEntry) {
            BhvRouteData* run = Route(entry->data);
            run->cursor = cursor;
            run->closest = kOffInfinity;
            run->reached = 0;
            run->noPointCount = 0;
        }
        Ply_SetSlotRunning(p);
        return 0;
    }
    float over[3];
    // The script goes on only once his feet pass the bounds test; until then he keeps stepping
    // back in.
    if (!Court_AreFeetInBounds(e, over, kFeetMargin)) {
        Bhv_StepBackInBounds(e, kStepBackMargin);
    } else {
        Ply_ContinueScript(p);
        Bhv_RunSetPlayUpdate(e, data);
    }
    return 0;
}
