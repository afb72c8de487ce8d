// The inbound record and its set-up: who inbounds and who receives, the
// behaviours they start with, the dead-ball placement of both teams, the
// coaches and a referee, and the per-frame task of every player while the
// ball is to be thrown in.
#include "Game/behaviours/Inbound.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/arena/ArenaServices.h"
#include "Game/behaviours/BallAdvance.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/Defence.h"
#include "Game/behaviours/InboundInternal.h"
#include "Game/behaviours/LooseBall.h"
#include "Game/behaviours/OffenseInternal.h"
#include "Game/behaviours/Passing.h"
#include "Game/behaviours/RefereeBehaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

InboundState g_Inbound = {};
float g_BallReturnTime = 0.0f;
float g_InbounderReadyTime = 0.0f;

namespace {

constexpr float kNearestLimit = 14999.0f;     // farther players are not considered
constexpr float kBallAtSpot = 152.4f;         // the inbounder fetches a ball this near the spot
constexpr float kDefenderInside = 457.2f;     // the inbounder's defender stands this far inside
constexpr float kGuardOffset = 243.84f;       // a receiver's defender, toward the baseline
constexpr float kCoachClear = 243.84f;
constexpr float kRefereeOffset = 182.88f;
constexpr float kRefereeInboundLine = 716.28f;
constexpr float kRecoveryTime = 4.0f;         // an inbound not thrown by then is chosen again
constexpr float kChaseDelay = 2.0f;           // the fetcher chases by then at the latest
constexpr float kLatchAge = 0.5f;             // the receivers' arrival latch starts in the past
constexpr int32_t kCoachDeadBall = -1;        // the coaches' reaction to a dead-ball inbound
constexpr uint64_t kStateDeadBallCleared = 1ull << 27;

// The 4-second recovery re-chooses the inbound once each time the inbound
// time passes the limit; the defenders who ask for it every frame after that
// would otherwise choose it again and again.
bool s_recovered = false;

float Now() { return g_SimTime; }

SimEntity* Ent(SimPlayer* p) { return p ? &p->ent : nullptr; }

void InboundSpot(float* out) { Bhv_GetInboundSpot(out); }

// The spot of receiver k (0..3), or null without spots.
const float* SpotOf(const float* spots, int k)
{
    return spots && k >= 0 && k < kInboundSpotCount ? spots + 3 * k : nullptr;
}

// Pushes the behaviour when it is not on the stack; the entry, or null.
BehaviorStackEntry* PushIfAbsent(SimEntity* e, const BehaviorDescriptor* desc)
{
    if (!e || !e->ai || Bhv_Find(e->ai, desc))
        return nullptr;
    BehaviorStackEntry* entry = Bhv_Push(e, desc);
    return entry != &g_BhvScratchEntry ? entry : nullptr;
}

// The receiver behaviour: its latch half a second in the past and its hold
// time now, so that he stands and faces the ball until his first re-route.
// Its target starts at his spot (his position without one): the slot's old
// words would otherwise send him, when they lie off the court, running there.
void PushReceiver(SimEntity* e, const float* spot)
{
    if (!e || Inb_ReceivingPass(e))
        return;
    BehaviorStackEntry* entry = PushIfAbsent(e, &g_BhvInboundReceiverDesc);
    if (!entry)
        return;
    InboundReceiverData* d = Inb_ReceiverData(entry->data);
    d->arrivedAt = Now() - kLatchAge;
    d->pauseUntil = 0.0f;
    d->holdTime = Now();
    const float* at = spot ? spot : Sim_GetEntityPosition(e);
    d->target[0] = at[0];
    d->target[1] = 0.0f;
    d->target[2] = at[2];
}

// The inbounder's start: the pass choice below the approach to the spot.
void StartInbounderBehaviours(SimEntity* e)
{
    if (!e || !e->ai)
        return;
    if (!Inb_ReceivingPass(e))
        PushIfAbsent(e, &g_BhvInbounderPassDesc);
    Bhv_StartInbounderApproach(e);
    if (e->control)
        e->control->controlFlags |= kInbControlInbounder;
}

void StartFetch(SimEntity* e)
{
    if (!e)
        return;
    if (e->control)
        e->control->controlFlags |= kInbControlBallReturn;
    Bhv_StartBallReturn(e);
    if (BehaviorStackEntry* entry = PushIfAbsent(e, &g_BhvFetchBallDesc))
        entry->data[0].f = Now() + kChaseDelay;
}

template <class Fn>
void ForEachOffence(Fn fn)
{
    for (SimPlayer* p = g_OffenseTeam ? g_OffenseTeam->firstPlayer : nullptr; p; p = p->nextTeammate)
        fn(p);
}

// The offence player nearest the point among those the filter keeps
// (distances below the limit count; the first of equals is kept).
template <class Keep>
SimPlayer* NearestOffence(const float* point, Keep keep)
{
    SimPlayer* best = nullptr;
    float bestD = kNearestLimit;
    ForEachOffence([&](SimPlayer* p) {
        if (!keep(p))
            return;
        const float d = Bhv_FloorDistance(Sim_GetEntityPosition(&p->ent), point);
        if (d < bestD) {
            bestD = d;
            best = p;
        }
    });
    return best;
}

SimPlayer* SlotPlayer(int slot) { return g_OffenseTeam ? Sim_FindPlayerBySlot(g_OffenseTeam, slot) : nullptr; }

SimPlayer* DefenderOfSlot(int slot) { return g_DefenseTeam ? Sim_FindPlayerBySlot(g_DefenseTeam, slot) : nullptr; }

void PlaceAt(SimEntity* e, const float* point)
{
    if (e && point)
        Anim_SetEntityPosition(e, point[0], point[2]);
}

// Stands facing the heading at once.
void FaceNow(SimEntity* e, int32_t heading)
{
    if (!e)
        return;
    if (e->control) {
        e->control->desiredHeading = uint32_t(heading) & 0xFFFFu;
        e->control->desiredSpeed = 0.0f;
    }
    Anim_SetFacing(e, heading);
}

// The heading an inbounder at the spot throws in along.
int32_t ThrowInFacing(const float* spot)
{
    if (spot[0] > kCourtHalfWidth)
        return 0xC000;
    if (spot[0] < -kCourtHalfWidth)
        return 0x4000;
    if (spot[2] > kCourtHalfLength)
        return 0x8000;
    return 0;
}

SimReferee* RefereeForEnd(int32_t end) { return REF_GetRefereeBySide(end < 0 ? -1 : 1); }

// The user whose controller may take the computer-controlled inbounder:
// the last holder's when he is a user on the court, else the first user's.
ControlRecord* UserFor(const SimPlayer* inbounder)
{
    auto can = [inbounder](const SimPlayer* q) {
        const ControlRecord* r = q ? q->ent.control : nullptr;
        // A controller locked to a lineup position stays with its player.
        return r && Con_IsValidPort(r->port) && !Game_GetControllerLockedPlayer(r->port) &&
               Con_CanTakeControl(r, inbounder);
    };
    SimEntity* last = g_SimBall ? g_SimBall->lastHolder : nullptr;
    SimPlayer* lastPlayer = last && last->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(last) : nullptr;
    if (lastPlayer && can(lastPlayer))
        return lastPlayer->ent.control;
    for (SimPlayer* q = Con_FirstUserPlayer(); q; q = Con_NextUserPlayer(q))
        if (can(q))
            return q->ent.control;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// The record

SimPlayer* Bhv_GetInbounder() { return g_Inbound.inbounder.Get(); }
SimPlayer* Bhv_GetInboundReceiver() { return g_Inbound.receiver.Get(); }
int Bhv_IsInboundPending() { return g_Inbound.pending; }
void Bhv_ClearInboundPending() { g_Inbound.pending = 0; }

int Bhv_IsInboundInProgress()
{
    const bool stopped = (g_GameClockNode.flags & (kAnimTimerPaused | kAnimTimerAncestorPaused)) != 0;
    return g_Inbound.liveInbound == 0 && stopped ? 1 : 0;
}

void Bhv_SetLiveInbound() { g_Inbound.liveInbound = 1; }
void Bhv_ClearLiveInbound() { g_Inbound.liveInbound = 0; }

void Bhv_GetInboundSpot(float* out)
{
    if (!out)
        return;
    out[0] = g_InboundSpotX;
    out[1] = 0.0f;
    out[2] = g_InboundSpotZ;
}

int Bhv_IsOffenseInBallReachJump()
{
    int found = 0;
    ForEachOffence([&found](SimPlayer* p) { found |= Mvs_IsInBallReachJump(&p->ent) ? 1 : 0; });
    return found;
}

int Bhv_IsInboundBallBusy()
{
    const SimPlayer* inbounder = Bhv_GetInbounder();
    if (g_SimGameState != kGameStateInbound || !inbounder || (g_SimBall && g_SimBall->holder == &inbounder->ent))
        return 0;
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        if (r->ent.ai && (Bhv_Find(r->ent.ai, &g_BhvRefereeInboundSignalDesc) || Bhv_Find(r->ent.ai, &g_BhvReturnBallDesc)))
            return 1;
    return 0;
}

void Bhv_ResetInboundState()
{
    ZkMem_Set(&g_Inbound, 0, sizeof g_Inbound);
    g_Inbound.pending = 1;
    g_Inbound.liveInbound = 0;
    g_Inbound.approachPhase = kApproachNone;
    Bhv_SetBallAdvanceDone(0);
    g_BallReturnTime = 0.0f;
    s_recovered = false;
}

SimEntity* Bhv_GetInboundPassTarget(SimEntity* passer) { return Bhv_GetPassRequester(passer); }

// ---------------------------------------------------------------------------
// The choice

void BHV_RunInbounderMoveToInboundingLocation(const float* spots)
{
    const bool setPlay = Bhv_IsInboundInProgress() != 0;
    float spot[3];
    InboundSpot(spot);
    ForEachOffence([](SimPlayer* p) { Bhv_Clear(&p->ent); });

    const bool five = g_GameSettings.PlayersPerSide == 5;
    SimPlayer* receiver = SlotPlayer(1);
    SimPlayer* inbounder = nullptr;
    SimPlayer* fetcher = nullptr;
    if (setPlay && five) {
        const float r = ZkRandom_NextFloat(&g_GameRandom);
        inbounder = SlotPlayer(r < 0.1f ? 5 : r < 0.55f ? 3 : 4);
    } else {
        inbounder = NearestOffence(spot, [five, receiver](const SimPlayer* p) {
            return five ? p->slot != 1 && p->slot != 2 : p != receiver;
        });
        fetcher = NearestOffence(Inb_BallPosition(), [](const SimPlayer*) { return true; });
    }

    if (Bhv_FloorDistance(spot, Inb_BallPosition()) < kBallAtSpot)
        fetcher = inbounder;
    if (g_SimBall && g_SimBall->holder && g_SimBall->holder->type == kSimEntityPlayer) {
        SimPlayer* holder = reinterpret_cast<SimPlayer*>(g_SimBall->holder);
        if (holder->team == g_OffenseTeam)
            fetcher = holder;
    }

    SimPlayer* second = nullptr;
    if (five)
        second = SlotPlayer(receiver && receiver->slot == 1 ? 2 : 1);
    else
        second = NearestOffence(spot, [inbounder, receiver](const SimPlayer* p) {
            return p != inbounder && p != receiver;
        });
    SimPlayer* rest[2] = {};
    int n = 0;
    ForEachOffence([&](SimPlayer* p) {
        if (n < 2 && p != inbounder && p != receiver && p != second)
            rest[n++] = p;
    });

    g_Inbound.inbounder = inbounder;
    g_Inbound.receiver = receiver;
    g_Inbound.secondReceiver = second;
    g_Inbound.thirdReceiver = rest[0];
    g_Inbound.fourthReceiver = rest[1];

    StartInbounderBehaviours(Ent(inbounder));
    SimPlayer* receivers[kInboundSpotCount] = {receiver, second, rest[0], rest[1]};
    for (int k = 0; k < kInboundSpotCount; ++k) {
        if (!receivers[k] || receivers[k] == inbounder)
            continue;
        PushReceiver(Ent(receivers[k]), SpotOf(spots, k));
        if (!setPlay)
            Bhv_StartGoToSpot(Ent(receivers[k]), SpotOf(spots, k));
    }
    if (!setPlay && fetcher)
        StartFetch(&fetcher->ent);
    if (setPlay)
        Bhv_SetUpDeadBallInbound(spots);
    Bhv_SetBallAdvanceDone(0);
}

// ---------------------------------------------------------------------------
// The dead-ball set-up

void Bhv_GetInboundGuardSpot(const float* spot, float* out)
{
    if (!spot || !out)
        return;
    const float baseline[3] = {0.0f, 0.0f, Inb_OffenceDirection() * kCourtHalfLength};
    const float dx = baseline[0] - spot[0];
    const float dz = baseline[2] - spot[2];
    const float d = std::sqrt(dx * dx + dz * dz);
    out[0] = spot[0];
    out[1] = 0.0f;
    out[2] = spot[2];
    if (d > 0.0f) {
        out[0] += dx / d * kGuardOffset;
        out[2] += dz / d * kGuardOffset;
    }
}

SimReferee* Bhv_PlaceInboundReferee(const float* spot)
{
    if (!spot)
        return nullptr;
    const int32_t dir = Inb_OffenceDirection() < 0.0f ? -1 : 1;
    const float x = spot[0], z = spot[2];
    if (x < -kCourtHalfWidth)
        return REF_GetMainReferee();
    if (x > kCourtHalfWidth) {
        if (SimReferee* r = RefereeForEnd(dir))
            Anim_SetEntityPosition(&r->ent, 0.0f, float(dir) * kCourtHalfLength);
        return RefereeForEnd(-dir);
    }
    if (std::fabs(z) > kCourtHalfLength) {
        const int32_t mover = z * float(dir) > 0.0f ? -dir : dir;
        if (SimReferee* r = RefereeForEnd(mover))
            Anim_SetEntityPosition(&r->ent, kCourtHalfWidth, float(dir) * kRefereeInboundLine);
        return RefereeForEnd(-mover);
    }
    return REF_GetMainReferee();
}

void Bhv_GiveInbounderToUser(SimPlayer* inbounder)
{
    if (!inbounder || !inbounder->ent.control || inbounder->ent.control->port != -1)
        return;
    ControlRecord* chosen = UserFor(inbounder);
    Con_SetAutoMode(inbounder);
    if (chosen)
        Con_SwapControl(chosen, inbounder->ent.control);
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p != inbounder)
            Con_SetAutoMode(p);
}

void Bhv_SetUpDeadBallInbound(const float* spots)
{
    float spot[3];
    InboundSpot(spot);
    const int32_t f = ThrowInFacing(spot);
    const float dir = Inb_OffenceDirection();
    SimPlayer* inbounder = Bhv_GetInbounder();
    SimPlayer* receivers[kInboundSpotCount] = {g_Inbound.receiver, g_Inbound.secondReceiver, g_Inbound.thirdReceiver,
                                               g_Inbound.fourthReceiver};

    ForEachOffence([&](SimPlayer* p) {
        SimPlayer* defender = DefenderOfSlot(p->slot);
        if (p == inbounder) {
            PlaceAt(&p->ent, spot);
            float inside[3] = {spot[0], 0.0f, spot[2]};
            if (spot[0] > kCourtHalfWidth)
                inside[0] -= kDefenderInside;
            else if (spot[0] < -kCourtHalfWidth)
                inside[0] += kDefenderInside;
            else
                inside[2] += spot[2] > 0.0f ? -kDefenderInside : kDefenderInside;
            PlaceAt(Ent(defender), inside);
            return;
        }
        for (int k = 0; k < kInboundSpotCount; ++k) {
            const float* at = SpotOf(spots, k);
            if (receivers[k] != p || !at)
                continue;
            PlaceAt(&p->ent, at);
            float guard[3];
            Bhv_GetInboundGuardSpot(at, guard);
            PlaceAt(Ent(defender), guard);
            return;
        }
    });

    const int32_t toSpot = ZkMath_ATan2Angle(spot[0], spot[2]) & 0xFFFF;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        FaceNow(&p->ent, toSpot);
        if (p->ent.move)
            p->ent.move->stateFlags &= ~kStateDeadBallCleared;
    }
    if (inbounder) {
        if (ControlRecord* c = inbounder->ent.control) {
            c->desiredHeading = uint32_t(f);
            c->desiredSpeed = 0.0f;
        }
        Sim_StopFaceExpression(inbounder);
        Bhv_GiveInbounderToUser(inbounder);
    }

    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach)
        if (Bhv_FloorDistance(Sim_GetEntityPosition(&c->ent), spot) < kCoachClear)
            Anim_SetEntityPosition(&c->ent, spot[0], spot[2] + dir * kCoachClear);
    Arena_CoachReact(0, kCoachDeadBall);
    Arena_CoachReact(1, kCoachDeadBall);

    SimReferee* referee = Bhv_PlaceInboundReferee(spot);
    if (!referee)
        return;
    if (std::fabs(spot[0]) > kCourtHalfWidth)
        Anim_SetEntityPosition(&referee->ent, spot[0], spot[2] - dir * kRefereeOffset);
    else
        Anim_SetEntityPosition(&referee->ent, spot[0] + kRefereeOffset, spot[2]);
    FaceNow(&referee->ent, f);
    if (g_SimBall) {
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateDead);
        Sim_GiveBall(g_SimBall, &referee->ent);
    }
    Bhv_StartRefereeInboundSignal(referee);
}

// ---------------------------------------------------------------------------
// The per-frame task and the starters

void Bhv_UpdateInboundPlayer(SimEntity* e)
{
    SimPlayer* p = Off_Player(e);
    if (!p || g_SimGameState != kGameStateInbound)
        return;
    if (p->team == g_OffenseTeam) {
        const bool inbounder = p == Bhv_GetInbounder();
        if (!g_TacInboundReady)
            Bhv_StartInboundWait(e);
        else if (inbounder && !Bhv_Find(e->ai, &g_BhvInbounderApproachDesc))
            Bhv_StartInbounder(e);
        else if (!inbounder && !Bhv_Find(e->ai, &g_BhvInboundReceiverDesc))
            Bhv_StartInboundReceiver(e, g_TacInboundSpots);
        return;
    }
    if (g_TacInboundTime <= kRecoveryTime) {
        s_recovered = false;
        return;
    }
    if (s_recovered)
        return;
    s_recovered = true;
    REF_RestartInboundCount();
    g_TenSecondClock.time = 10.0f;
    g_BallInBackcourtPhase = 1;
    BHV_RunInbounderMoveToInboundingLocation(g_TacInboundSpots);
}

// A defender of the inbound guards from his defender behaviour, which places
// him against the inbounder and the receivers while the ball is out; one that
// lost it in the dead ball (a scene, a wait, a reset) gets it back here.
void Bhv_StartInboundDefense(SimPlayer* player)
{
    if (!player || !player->ent.ai || player->team != g_DefenseTeam || g_SimGameState != kGameStateInbound)
        return;
    Bhv_StartDefender(&player->ent);
}

void Bhv_StartInbounder(SimEntity* e)
{
    StartInbounderBehaviours(e);
    Bhv_StartChaseLooseBall(e, kChaseTakeOver);
}

void Bhv_StartInboundReceiver(SimEntity* e, const float* spots)
{
    if (!e || !e->ai)
        return;
    if (!g_TacInboundReady) {
        Bhv_StartInboundWait(e);
        return;
    }
    const SimPlayer* p = Off_Player(e);
    int k = -1;
    if (p && p == g_Inbound.receiver.Get())
        k = 0;
    else if (p && p == g_Inbound.secondReceiver.Get())
        k = 1;
    else if (p && p == g_Inbound.thirdReceiver.Get())
        k = 2;
    else if (p && p == g_Inbound.fourthReceiver.Get())
        k = 3;
    else
        k = int(ZkRandom_Next(&g_GameRandom) % uint64_t(kInboundSpotCount));
    const float* spot = SpotOf(spots, k);
    Bhv_StartGoToSpot(e, spot);
    PushReceiver(e, spot);
    if (Bhv_HoldsBall(e)) {
        if (e->control)
            e->control->controlFlags |= kInbControlBallReturn;
        Bhv_StartBallReturn(e);
    }
}

void Bhv_StartInboundWaitAll()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        Bhv_StartInboundWait(&p->ent);
}

void Bhv_StartBallReturn(SimEntity* e)
{
    g_BallReturnTime = Now();
    Bhv_StartBallReturnQuiet(e);
}

void Bhv_StartBallReturnQuiet(SimEntity* e) { PushIfAbsent(e, &g_BhvReturnBallDesc); }

void Bhv_StartGoToSpotAlias(SimEntity* e, const float* point) { Bhv_StartGoToSpot(e, point); }
