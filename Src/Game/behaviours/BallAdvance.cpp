/*
 * Runs the ball up from the backcourt with one behaviour for the handler and one for an escorting
 * team-mate. Starting an advance draws its tempo into the single shared g_BallAdvance record and
 * puts the target and two deadlines in the stack entry; the update reads both to set the pace,
 * watch defenders, dodge, ask for passes and steer. Crossing the hand-over line sets
 * g_BallAdvanceDone, which bars further starts until it is cleared. An escort who ends up with the
 * ball tries to start an advance of his own.
 */
#include "Game/behaviours/BallAdvance.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/OffenseInternal.h"
#include "Game/behaviours/OffenseMovement.h"
#include "Game/behaviours/Passing.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassMoves.h"
#include "Game/moves/DribbleMoves.h"
#include "Game/sim/Court.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

constexpr float kDefenderNear = 300.228f;     // stops the protective dribble, starts a dodge
constexpr float kFlatOutNear = 213.36f;       // 7 ft
constexpr float kDodgeClose = 152.4f;
// Angles run 65536 to a full turn, so 30 degrees is 5461.3: below 5462 he counts as facing, above
// 5461 as needing a turn, and no whole value falls between.
constexpr int32_t kFacing30 = 5462;
constexpr int32_t kFacing5 = 910;
constexpr int32_t kTurnInPlace = 5461;
constexpr float kWide = 609.6f;
constexpr float kNearLine = 152.4f;
constexpr float kCrossoverZone = 762.0f;
constexpr float kDodgeStuck = 139.99464f;
constexpr float kStuckPassReach = 6096.0f;
constexpr float kTenSecondReach = 3048.0f;
constexpr float kEscortStart = 304.8f;
constexpr float kEscortRefresh = 457.2f;
constexpr float kEscortFar = 609.6f;
constexpr float kEscortCap = 0.5f;
constexpr uint64_t kHandBits = (1ull << 8) | (1ull << 9) | (1ull << 25) | (1ull << 26);

float Now() { return g_SimTime; }

// Does not itself set g_BallAdvanceDone, unlike crossing the hand-over line. The entry is already
// popped on return, so callers return 0; kBhvPop would ask for a second pop.
void EndEarly(SimEntity* e)
{
    Mvs_StopProtectDribble(e);
    Bhv_Pop(e);
    if (SimPlayer* p = Off_Player(e))
        Tac_AfterBallAdvance(p->team);
}

bool Urgent(SimEntity* e)
{
    const SimPlayer* p = Off_Player(e);
    const bool backcourt = Sim_GetEntityPosition(e)[2] * Off_Direction(e) < 0.0f;
    return (Off_TenSecondsRunningOut() && backcourt && p) || Tac_GetTimeToShoot() < 10.0f;
}

// The team-mate nearest the point among those the filter lets through
// (distance truncated to whole centimetres, below the reach; the first of
// equals kept).
template <class Filter, class Where>
SimPlayer* NearestMate(SimEntity* e, float reach, Filter keep, Where where)
{
    SimPlayer* self = Off_Player(e);
    SimPlayer* best = nullptr;
    int32_t bestD = int32_t(reach);
    for (SimPlayer* m = self && self->team ? self->team->firstPlayer : nullptr; m; m = m->nextTeammate) {
        if (m == self || !keep(m))
            continue;
        float at[3];
        where(m, at);
        const int32_t d = int32_t(Bhv_FloorDistance(Sim_GetEntityPosition(e), at));
        if (d < bestD) {
            bestD = d;
            best = m;
        }
    }
    return best;
}

void PositionOf(SimPlayer* m, float* at)
{
    const float* p = Sim_GetEntityPosition(&m->ent);
    at[0] = p[0];
    at[1] = p[1];
    at[2] = p[2];
}

} // namespace

BallAdvanceState g_BallAdvance = {};
int32_t g_BallAdvanceDone = 0;

void Bhv_SetBallAdvanceDone(int32_t value) { g_BallAdvanceDone = value; }

const BehaviorDescriptor g_BhvBallAdvanceDesc = {Bhv_BallAdvanceUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvEscortDesc = {Bhv_EscortUpdate, [](SimEntity* e, BhvWord*) { Bhv_StopPlayer(e); },
                                            0};

void Bhv_AskFrontcourtMateForPass(SimEntity* e)
{
    const float dir = Off_Direction(e);
    SimPlayer* mate = NearestMate(
        e, kTenSecondReach, [dir](SimPlayer* m) { return Sim_GetEntityPosition(&m->ent)[2] * dir >= 0.0f; }, PositionOf);
    if (mate)
        Bhv_RequestPassFrom(e, &mate->ent);
}

// The first test refuses before g_BallAdvance is touched, so a repeated call for the same player
// cannot disturb his running advance. Past it the record is rebuilt, even if the push then fails.
int Bhv_StartBallAdvance(SimEntity* e, const float* target)
{
    SimPlayer* p = Off_Player(e);
    if (g_BallAdvanceDone || !p || !e->ai || !target || Bhv_Find(e->ai, &g_BhvBallAdvanceDesc))
        return 0;
    const SimTeam* team = p->team;
    const int32_t own = team && team->gameState ? team->gameState->Score : 0;
    const int32_t other = team && team->opponent && team->opponent->gameState ? team->opponent->gameState->Score : 0;
    const int32_t diff = own - other;
    BallAdvanceState& a = g_BallAdvance;
    a = BallAdvanceState{};
    a.crossoverUsed = ZkRandom_NextFloat(&g_GameRandom) < 0.2f ? 1 : 0;
    a.crossoverTime = -1.0f;
    a.handOverLine = (ZkRandom_NextFloat(&g_GameRandom) - 0.5f) * 304.8f + 152.4f;

    const float u = Tac_GetTeamUrgency(team, nullptr);
    const bool fast = Tac_PlayCallHasFlags(team, kPlayCallFastTempo) != 0;
    const bool slow = Tac_PlayCallHasFlags(team, kPlayCallSlowTempo) != 0;
    if (fast) {
        a.push = 1;
    } else {
        // The 0.7 draw is made only when the first fails and the side trails by 11 or more, for a
        // total chance of 0.1 + 0.9 * 0.7 = 0.73. At exactly 10 behind it stays 0.1.
        if (ZkRandom_NextFloat(&g_GameRandom) < 0.1f)
            a.push = 1;
        else if (diff < -10)
            a.push = ZkRandom_NextFloat(&g_GameRandom) < 0.7f ? 1 : 0;
        if (!a.push)
            a.settle = slow ? 1 : (ZkRandom_NextFloat(&g_GameRandom) < 0.5f ? 1 : 0);
    }
    if (Bhv_IsFurthestForward(e, 3)) {
        a.settle = 1;
        a.push = 0;
    }
    struct Pace {
        int32_t mode;
        float start, end, ramp;
    };
    Pace pace;
    // The first match wins: a slow-tempo call beats any urgency, while a drawn settle gives way
    // from 0.9 up. Only mode 0 lets the update try a crossover. With equal speeds the ramp time
    // matters only once a close defender changes them.
    if (slow || (a.settle && u < 0.9f))
        pace = {0, 0.69f, 0.72f, 5.0f};
    else if (u >= 0.9f || fast)
        pace = {3, 1.0f, 1.0f, 1.0f};
    else if (a.push && u < 0.9f)
        pace = {2, 0.8f, 0.8f, 1.0f};
    else if (Tac_PlayCallHasFlags(team, kPlayCallSlowTempo))
        pace = {0, 0.69f, 0.72f, 4.0f};
    else if (Tac_PlayCallHasFlags(team, 0x40))
        pace = {1, 0.69f, 0.705f, 4.0f};
    else
        pace = {2, 0.8f, 0.8f, 4.0f};
    a.paceMode = pace.mode;
    a.startSpeed = pace.start;
    a.endSpeed = pace.end;
    a.rampTime = pace.ramp;
    a.startTime = Now();
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvBallAdvanceDesc);
    if (entry == &g_BhvScratchEntry)
        return 0;
    for (int k = 0; k < 3; ++k)
        entry->data[k].f = target[k];
    // Slot 4 ends the spell in which he may stand and turn; slot 5 is the earliest time for a
    // tactical stop or an escort call.
    entry->data[4].f = Now() + 1.0f;
    entry->data[5].f = Now() + 2.0f;
    return 1;
}

// Follows a straight line from start to end speed: 0.69 to 0.72 over 5 s gives 0.705 after 2.5 s.
// Urgency skips the ramp.
float Bhv_AdvancePace(SimEntity* e, float now)
{
    if (Urgent(e))
        return 1.0f;
    const BallAdvanceState& a = g_BallAdvance;
    const float t = now - a.startTime;
    if (t < a.rampTime)
        return a.startSpeed + (a.endSpeed - a.startSpeed) * t / a.rampTime;
    return a.endSpeed;
}

uint32_t Bhv_BallAdvanceUpdate(SimEntity* e, BhvWord* data)
{
    SimPlayer* self = Off_Player(e);
    if (!self || !e->control)
        return kBhvPop;
    BallAdvanceState& a = g_BallAdvance;
    const float now = Now();
    const float* target = &data[0].f;
    const float* p = Sim_GetEntityPosition(e);
    const float dir = Off_Direction(e);
    Bhv_StopPlayer(e);

    const bool frontcourt = !Court_IsFootBehind(self, 0.0f);
    if ((frontcourt && e->anim && (e->anim->properties & (1u << 4)) && e->ai->contactStopped) ||
        !Bhv_HoldsBall(e))
        return kBhvPop;

    uint64_t& f = e->move->stateFlags;
    // Bits 25 and 26 count only while bits 8 and 9 are both clear: 25 together with 9 reads as
    // left. Any of the four makes one side true, so all are clear afterwards.
    const bool right = (f & (1ull << 8)) || (f & ((1ull << 25) | (1ull << 9) | (1ull << 8))) == (1ull << 25);
    const bool left = (f & (1ull << 9)) || (f & ((1ull << 26) | (1ull << 9) | (1ull << 8))) == (1ull << 26);
    const bool dead = (f & kStateDribbleDead) != 0;
    if (right || left || dead)
        f &= ~kHandBits;
    if (dead) {
        EndEarly(e);
        return 0;
    }
    const bool urgent = Urgent(e);
    // Slot 5 is shared with the escort call below, which moves it 4 s on, so this stop is held off
    // for those 4 s too.
    if (!urgent && now > data[5].f && Tac_ShouldStopBallAdvance(self->team)) {
        EndEarly(e);
        return 0;
    }

    // The defence.
    const SimTeam* opp = self->team ? self->team->opponent : nullptr;
    float nearest = kOffInfinity;
    for (SimPlayer* o = opp ? opp->firstPlayer : nullptr; o; o = o->nextTeammate) {
        const float d = Sim_GetDistToEntity(e, &o->ent);
        nearest = std::fmin(nearest, d);
        if (d <= kDefenderNear)
            Mvs_StopProtectDribble(e);
    }
    const int32_t b = Bhv_FloorBearing(p, target);
    // The change stays in the shared record, so he remains flat out even if the defender drops
    // off. The ramp still counts from the start time: 2 s into a 5 s ramp the speed is 0.8 + 0.2 *
    // 2 / 5 = 0.88. It must come before the pace call to count in this update.
    if (nearest < kFlatOutNear) {
        a.paceMode = 3;
        a.endSpeed = 1.0f;
        a.startSpeed = 0.8f;
    }
    const float speed = Bhv_AdvancePace(e, now);
    const int32_t diff = Bhv_AbsAngleDiff(Anim_GetFacing(e), b);
    a.facingTarget = diff < kFacing30 ? 1 : 0;

    if (a.paceMode == 0) {
        // The time is set once, 0.25 to 0.55 s ahead. If the crossover start returns 0,
        // crossoverUsed stays 0 and the next update tries again.
        if (a.crossoverTime < 0.0f && a.facingTarget && std::fabs(p[2]) < kCrossoverZone)
            a.crossoverTime = now + ZkRandom_NextFloat(&g_GameRandom) * 0.3f + 0.25f;
        if (a.facingTarget && !a.crossoverUsed && a.crossoverTime >= 0.0f && now > a.crossoverTime)
            a.crossoverUsed = Mvs_StartProtectCrossover(e);
    }

    // Past the hand-over line the advance is done.
    if (p[2] * dir > a.handOverLine) {
        // The move order is given before the pop, so he is not left at the halt made at the top of
        // the update.
        Mvs_StopProtectDribble(e);
        Bhv_MoveToPoint(e, target, a.paceMode == 3, speed);
        g_BallAdvanceDone = 1;
        Bhv_Pop(e);
        return kBhvRunAgain;
    }

    // Standing to turn is allowed only in the first second: 60 degrees off he turns at 0.5 s, but
    // at 1.2 s he runs regardless.
    const bool turning = !a.facingTarget && !(diff < kFacing5 || now > data[4].f);
    const bool wide = std::fabs(p[0]) > kWide;
    const bool nearLine = p[2] * dir > 0.0f && p[2] * dir < kNearLine;
    bool dodgeMarked = false;

    // One branch looks for a new dodge, the other runs the current one down. Away from the line, a
    // wide handler with a defender inside 152.4 takes the second even with no dodge running, so he
    // looks for a pass at once.
    if (nearLine || (a.dodgeTimer <= 0.0f && (nearest >= kDodgeClose || !wide))) {
        if (!turning || wide) {
            for (SimPlayer* o = opp ? opp->firstPlayer : nullptr; o; o = o->nextTeammate) {
                if (Sim_GetDistToEntity(e, &o->ent) > kDefenderNear || !(a.dodgeTimer <= 0.0f || wide))
                    continue;
                if (now > data[5].f) {
                    data[5].f = now + 4.0f;
                    for (SimPlayer* m = self->team->firstPlayer; m; m = m->nextTeammate) {
                        if (m != self && (m->slot == 1 || m->slot == 2)) {
                            Bhv_StartEscort(&m->ent, e);
                            break;
                        }
                    }
                }
                dodgeMarked = true;
                Mvs_StopProtectDribble(e);
                // The dodge heading's two draws are made though nothing
                // steers by it.
                ZkRandom_NextFloat(&g_GameRandom);
                ZkRandom_NextFloat(&g_GameRandom);
                // Higher skill shortens the dodge: at level 1 a draw of 0.5 gives 1.0 * 0.2 * 2 =
                // 0.4 s, at level 3 it is zero.
                a.dodgeTimer = (ZkRandom_NextFloat(&g_GameRandom) + 0.5f) * 0.2f *
                               float(3 - g_GameSettings.SkillLevel);
                for (int k = 0; k < 3; ++k)
                    a.dodgeStart[k] = p[k];
            }
        }
    } else {
        a.dodgeTimer -= g_SimFrameDt;
        if (a.dodgeTimer <= 0.0f) {
            a.facingTarget = 0;
            // Ending a dodge less than about 140 from its start counts as stuck. Mates are
            // filtered by where they stand now but ranked by their predicted positions.
            if (Bhv_FloorDistance(p, a.dodgeStart) < kDodgeStuck || (wide && nearest < kDodgeClose)) {
                const float own = p[2] * dir;
                SimPlayer* mate = NearestMate(
                    e, kStuckPassReach, [own, dir](SimPlayer* m) { return Sim_GetEntityPosition(&m->ent)[2] * dir >= own; },
                    [](SimPlayer* m, float* at) { Hur_PredictPosition(at, &m->ent, 1.0f); });
                if (mate)
                    Bhv_RequestPassFrom(e, &mate->ent);
            }
        }
    }

    if (Off_TenSecondsRunningOut())
        Bhv_AskFrontcourtMateForPass(e);

    if (turning && diff > kTurnInPlace) {
        Bhv_TurnInPlace(e->control, b);
        return 0;
    }
    const int sprint = dodgeMarked || a.paceMode == 3 ? 1 : (urgent ? 1 : 0);
    Bhv_MoveToPoint(e, target, sprint, speed);
    return 0;
}

void Bhv_StartEscort(SimEntity* mate, SimEntity* handler)
{
    if (!mate || !mate->ai || !handler || Bhv_Find(mate->ai, &g_BhvEscortDesc))
        return;
    Bhv_StopPlayer(mate);
    BehaviorStackEntry* entry = Off_PushBelowCatch(mate, &g_BhvEscortDesc);
    if (entry == &g_BhvScratchEntry)
        return;
    const float* h = Sim_GetEntityPosition(handler);
    entry->data[0].e = handler;
    // The spot lies toward the middle and ahead: for a handler at x 400, z -1000 attacking +z it
    // is x 95.2, z -695.2.
    entry->data[1].f = h[0] + (h[0] > 0.0f ? -kEscortStart : kEscortStart);
    entry->data[2].f = 0.0f;
    entry->data[3].f = h[2] + kEscortStart * Off_Direction(handler);
}

uint32_t Bhv_EscortUpdate(SimEntity* mate, BhvWord* data)
{
    SimEntity* handler = data[0].e;
    const float dir = Off_Direction(mate);
    if (Bhv_HoldsBall(mate)) {
        // Popping first keeps the advance from being stacked on a finished escort. The start
        // copies the target, so a local array is enough.
        Bhv_Pop(mate);
        const float ahead[3] = {0.0f, 0.0f, kEscortRefresh * dir};
        Bhv_StartBallAdvance(mate, ahead);
        return 0;
    }
    // A pass on its way to him still counts, so the escort lasts from release to catch. A null
    // handler ends it before his position is read.
    const bool involved = handler && (Bhv_HoldsBall(handler) || Mvs_GetPassReceiver() == mate);
    if (!involved || Sim_GetEntityPosition(handler)[2] * dir > 0.0f) {
        Bhv_Pop(mate);
        return 0;
    }
    float* point = &data[1].f;
    const float* h = Sim_GetEntityPosition(handler);
    const bool refresh = Off_StaggerDue(mate, 9, 15);
    if (refresh) {
        point[0] = h[0] + (h[0] > 0.0f ? -kEscortRefresh : kEscortRefresh);
        point[1] = 0.0f;
        point[2] = h[2] + kEscortRefresh * dir;
    }
    const float d = Bhv_FloorDistance(Sim_GetEntityPosition(mate), point);
    // The speed reaches the 0.5 cap at a distance of 152.4 and stays there until 609.6, where he
    // sprints at 1.0.
    float speed = d / kEscortStart;
    const float refZ = refresh ? point[2] : h[2];
    // When he is past the reference he keeps at least 0.1 above the handler's speed, but the cap
    // is applied afterwards and still limits him.
    if ((refZ - Sim_GetEntityPosition(mate)[2]) * dir < 0.0f && handler->control)
        speed = std::fmax(speed, handler->control->desiredSpeed + 0.1f);
    speed = std::fmin(speed, kEscortCap);
    const bool far = d >= kEscortFar;
    if (far)
        speed = 1.0f;
    Bhv_MoveToPoint(mate, point, far ? 1 : 0, speed);
    return 0;
}
