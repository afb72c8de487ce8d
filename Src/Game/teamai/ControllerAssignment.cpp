// Controller ports on players: the deal at the start of play, the repair
// after changes of side, and the switches of the player a user controls
// (to the defender placed best against the ball, the team-mate nearest a
// loose ball, the next team-mate, the best rebounder while a shot flies).
#include <cfloat>
#include <cmath>

#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/FreeThrows.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkmath.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/HeuristicHelpers.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"
#include "Game/teamai/UserControl.h"

namespace {

constexpr float kEndLine = 1432.56f;
constexpr float kBasketPlane = 1272.54f;
constexpr float kReboundRing = 121.92f;      // 4 ft
constexpr float kInsideRing = 1.6f;
constexpr float kBehindBasket = 2.0f;
constexpr float kRatingWeight = 60.96f;      // 2 ft at rating 99
constexpr uint32_t kControlSwitched = 0x400;

// The team of a port's side (1 home, 2 away), or null.
SimTeam* SideTeam(int32_t port)
{
    const int32_t side = Con_IsValidPort(port) ? Settings_GetControllerSide(port) : 0;
    return side == 1 ? &g_HomeTeam : side == 2 ? &g_AwayTeam : nullptr;
}

// The lineup position the port is locked to, 0 when none. Only real ports
// are asked.
int32_t LockedPosition(int32_t port) { return Con_IsValidPort(port) ? Game_GetControllerLockedPlayer(port) : 0; }

// A player without a control record is not free, so callers may use the record of a player that
// passed this test without checking it.
bool Free(const SimPlayer* p) { return p && p->ent.control && p->ent.control->port == -1; }

// The player must have a control record; both callers make sure of that before they call.
void Take(SimPlayer* p, int32_t port)
{
    ControlRecord* c = p->ent.control;
    c->port = port;
    Con_SetMode(c, c->mode);
    c->controlFlags |= kControlSwitched;
}

// Bits 1 and 2 of every roster player's per-game flags: his own team has a
// user, the other team has one.
void SetUserFlags(const bool users[2])
{
    SimTeam* teams[2] = {&g_HomeTeam, &g_AwayTeam};
    for (int t = 0; t < 2; ++t) {
        SimTeam* team = teams[t];
        if (!team->firstPlayerOf || !team->nextPlayerOf)
            continue;
        for (PlayerRecord* r = team->firstPlayerOf(); r; r = team->nextPlayerOf(r)) {
            PlayerGameRecord* g = Rst_GetGameRecord(r);
            if (!g)
                continue;
            // Both bits are cleared first, so a side whose last user has left loses its mark. With
            // a user on the home side only, home players end with column A and away players with
            // column B.
            g->GameFlags &= ~(kRstFlagColumnA | kRstFlagColumnB);
            if (users[t])
                g->GameFlags |= kRstFlagColumnA;
            if (users[1 - t])
                g->GameFlags |= kRstFlagColumnB;
        }
    }
}

// A null team marks nothing, so the result of SideTeam can be passed on unchecked.
void MarkOf(const SimTeam* team, bool users[2])
{
    if (team == &g_HomeTeam)
        users[0] = true;
    else if (team == &g_AwayTeam)
        users[1] = true;
}

// The first free team-mate after the player in team order, wrapping to the
// team's first player.
SimPlayer* NextFreeMate(SimPlayer* p)
{
    for (SimPlayer* q = p->nextTeammate; q; q = q->nextTeammate)
        if (Free(q))
            return q;
    // The second walk stops at the player himself, so he is never his own successor. With five
    // players and the third asking, the order is 4, 5, 1, 2.
    for (SimPlayer* q = p->team ? p->team->firstPlayer : nullptr; q && q != p; q = q->nextTeammate)
        if (Free(q))
            return q;
    return nullptr;
}

// The point the defence switches against.
void BallPoint(float* b)
{
    const SimBall* ball = g_SimBall;
    // The sources are tried in order: the holder, the receiver of a pass, the predicted place of
    // the last holder, and the ball itself. A pass without a receiver goes straight to the ball,
    // since the last holder says little about where it will land. The ball must exist.
    const SimEntity* holder = ball->holder;
    const SimEntity* receiver = ball->passReceiver ? &ball->passReceiver->ent : nullptr;
    if (holder) {
        const float* p = Sim_GetEntityPosition(holder);
        b[0] = p[0];
        b[2] = p[2];
    } else if (receiver) {
        const float* p = Sim_GetEntityPosition(receiver);
        b[0] = p[0];
        b[2] = p[2];
    } else if (ball->state != kBallStatePass && ball->lastHolder) {
        Hur_PredictPosition(b, ball->lastHolder, 1.0f);
    } else {
        b[0] = ball->physics->position[0];
        b[2] = ball->physics->position[2];
    }
    // Height is dropped at the end, whichever branch filled the point, because the switch is
    // judged on the floor plane.
    b[1] = 0.0f;
}

// The lowest score wins: the distance to the ball times a factor from 0.5 to 1.0 that grows with
// the angle off the line from the ball to the middle of the attacked end line. A defender 400 away
// exactly on that line scores 200 and beats one 300 away on the far side of the ball, who scores
// 300. Null when no team-mate is free.
SimPlayer* BestDefender(SimPlayer* p)
{
    float b[3];
    BallPoint(b);
    const float dir = g_OffenseTeam && g_OffenseTeam->gameState && g_OffenseTeam->gameState->Direction < 0 ? -1.0f : 1.0f;
    const float v[3] = {0.0f - b[0], 0.0f, dir * kEndLine - b[2]};
    const int32_t toEnd = ZkMath_ATan2Angle(v[0], v[2]);
    SimPlayer* best = nullptr;
    float bestScore = FLT_MAX;
    for (SimPlayer* q = p->team->firstPlayer; q; q = q->nextTeammate) {
        if (!Free(q))
            continue;
        const float* qp = Sim_GetEntityPosition(&q->ent);
        const float d[3] = {b[0] - qp[0], 0.0f, b[2] - qp[2]};
        // The difference points from defender to ball, so it is negated here; both angles must be
        // taken from the ball to be comparable.
        const int32_t toQ = ZkMath_ATan2Angle(-d[0], -d[2]);
        const float a = float(std::abs(Bhv_AngleDiff(toEnd, toQ)));
        const float score = std::sqrt(d[0] * d[0] + d[2] * d[2]) * (a / 32768.0f * 0.5f + 0.5f);
        if (score < bestScore) {
            bestScore = score;
            best = q;
        }
    }
    return best;
}

SimPlayer* NearestFreeToBall(SimPlayer* p)
{
    SimPlayer* best = nullptr;
    float bestD = FLT_MAX;
    for (SimPlayer* q = p->team->firstPlayer; q; q = q->nextTeammate) {
        if (!Free(q))
            continue;
        const float d = Sim_GetDistToBall(&q->ent);
        if (d < bestD) {
            bestD = d;
            best = q;
        }
    }
    return best;
}

void SwitchTo(ControlRecord* r, SimPlayer* target)
{
    // The flag is set before the swap because the swap exchanges the input flags, which carries it
    // to the target along with the port. Set afterwards, it would stay with the player the user
    // has just left.
    r->inputFlags |= kConInputSwitched;
    Con_SwapControl(r, target->ent.control);
}

} // namespace

void Con_AssignInitial()
{
    // All ports are taken away before any is dealt, so no player keeps one from an earlier deal.
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->ent.control)
            p->ent.control->port = -1;
    // Each team has its own cursor. With ports 0 and 2 at home and port 1 away, port 0 gets the
    // first home player, port 2 the second and port 1 the first away player.
    SimPlayer* next[2] = {g_HomeTeam.firstPlayer, g_AwayTeam.firstPlayer};
    bool users[2] = {false, false};
    for (int32_t port = 0; port < kConPorts; ++port) {
        SimTeam* team = SideTeam(port);
        if (!team)
            continue;
        // This must be a reference: moving it on after the deal is what makes the next port of the
        // same side get another player.
        SimPlayer*& p = next[team == &g_HomeTeam ? 0 : 1];
        while (p && !p->ent.control)
            p = p->nextTeammate;
        // When a side has more ports than players with a control record, the surplus port gets
        // nobody.
        if (!p)
            continue;
        Take(p, port);
        MarkOf(team, users);
        p = p->nextTeammate;
    }
    SetUserFlags(users);
}

// Works in two passes. The first releases every port whose player is on the wrong team, or whose
// side is now neither team, and the second deals players to ports without one. Were they one pass,
// a low port could not be given a player that a higher port is about to release.
void Con_AssignControllers()
{
    bool users[2] = {false, false};
    for (int32_t port = 0; port < kConPorts; ++port) {
        SimTeam* team = SideTeam(port);
        SimPlayer* p = Con_FindPlayerByPort(port);
        if (p && p->team != team)
            p->ent.control->port = -1;
        MarkOf(team, users);
    }
    for (int32_t port = 0; port < kConPorts; ++port) {
        SimTeam* team = SideTeam(port);
        if (!team)
            continue;
        // A port already on a player of its team keeps him, so calling this again changes no valid
        // assignment.
        const SimPlayer* has = Con_FindPlayerByPort(port);
        if (has && has->team == team)
            continue;
        SimPlayer* chosen = nullptr;
        SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
        // The holder is a general entity, so its type is tested before the cast. A free holder of
        // the port's own team is preferred; otherwise the loop below takes the first free player
        // in team order.
        if (holder && holder->type == kSimEntityPlayer) {
            SimPlayer* h = reinterpret_cast<SimPlayer*>(holder);
            if (h->team == team && Free(h))
                chosen = h;
        }
        for (SimPlayer* q = team->firstPlayer; q && !chosen; q = q->nextTeammate)
            if (Free(q))
                chosen = q;
        if (chosen)
            Take(chosen, port);
    }
    SetUserFlags(users);
}

int Con_CanTakeControl(const ControlRecord* r, const SimPlayer* q)
{
    if (!r || !q || !q->ent.control)
        return 0;
    const int32_t side = Con_IsValidPort(r->port) ? Settings_GetControllerSide(r->port) : 0;
    const SimTeam* team = side == 1 ? &g_HomeTeam : &g_AwayTeam;
    // A lock of 0 means no lock; otherwise the port may only take the player in exactly that
    // lineup slot.
    const int32_t locked = LockedPosition(r->port);
    if (locked && q->slot != locked)
        return 0;
    if (q->ent.control->port != -1 || Bhv_IsFTRetriever(&q->ent))
        return 0;
    return q->team == team ? 1 : 0;
}

// Moves the port and what its user has entered from one record to the other; the port travels with
// its inputs, so the new player obeys the stick at once. Two equal or null records leave
// everything as it was.
void Con_SwapControl(ControlRecord* a, ControlRecord* b)
{
    if (!a || !b || a == b)
        return;
    // Each keeps his own control mode and requested state.
    auto swap = [](auto& x, auto& y) {
        const auto t = x;
        x = y;
        y = t;
    };
    swap(a->port, b->port);
    swap(a->desiredSpeed, b->desiredSpeed);
    swap(a->desiredHeading, b->desiredHeading);
    swap(a->secondSpeed, b->secondSpeed);
    swap(a->secondHeading, b->secondHeading);
    swap(a->inputFlags, b->inputFlags);
    swap(a->forceFlag, b->forceFlag);
    for (ControlRecord* c : {a, b}) {
        // A record left without a port has its speed, heading and input flags cleared, so that
        // leftover user input does not go on steering a player nobody controls.
        if (c->port == -1) {
            c->desiredSpeed = 0.0f;
            c->desiredHeading = 0;
            c->inputFlags = 0;
        }
        c->controlFlags |= kControlSwitched;
    }
}

// Picks the target by the state of play, and the order of the cases matters: free throws come
// before a shot in flight, and a shot before the ordinary defensive choice. A locked port never
// switches.
void Con_SwitchPlayer(SimPlayer* p)
{
    ControlRecord* r = p ? p->ent.control : nullptr;
    if (!r || !g_SimBall || !p->team)
        return;
    if (LockedPosition(r->port))
        return;
    SimPlayer* target = nullptr;
    if (g_FreeThrowsLeft > 0 && p->team == g_DefenseTeam) {
        target = NextFreeMate(p);
    } else if (g_SimBall->state == kBallStateShot) {
        // The rebounder choice makes its own swap, so this returns rather than swapping a second
        // time below.
        Con_SwitchToRebounder(p);
        return;
    } else if (p->team == g_DefenseTeam) {
        target = BestDefender(p);
    } else {
        const int32_t s = g_SimBall->state;
        const bool loose = s == kBallStateFree || s == kBallStateRolling || s == kBallStateLoose || s == kBallStateDead;
        // With the ball loose the nearest free team-mate is taken; in other states, such as a held
        // ball, the choice just steps through the team.
        target = loose ? NearestFreeToBall(p) : NextFreeMate(p);
    }
    // No target means no team-mate is free, and the user keeps his player.
    if (target)
        SwitchTo(r, target);
}

void Con_SwitchToRebounder(SimPlayer* p)
{
    ControlRecord* r = p ? p->ent.control : nullptr;
    if (!r || !p->team || LockedPosition(r->port))
        return;
    SimPlayer* best = nullptr;
    float bestD = FLT_MAX;
    for (SimPlayer* q = p->team->firstPlayer; q; q = q->nextTeammate) {
        if (!Free(q))
            continue;
        float d = Sim_GetDistToOffenseBasket(&q->ent);
        // In front of the basket plane the best place is on the ring 121.92 from the basket, which
        // scores 0. At 60.96, too far under, the score is about 97.5; at 182.88 it is 60.96.
        // Behind the plane the full distance is doubled instead, with no ring.
        if (std::fabs(Sim_GetEntityPosition(&q->ent)[2]) > kBasketPlane)
            d *= kBehindBasket;
        else
            d = d < kReboundRing ? (kReboundRing - d) * kInsideRing : d - kReboundRing;
        // The rating follows the team's present role. A rating of 99 takes the full 60.96 off the
        // score, so a strong rebounder can beat a team-mate standing up to that much better;
        // scores may go below zero.
        const int32_t rating = q->team == g_OffenseTeam ? kRstRebOff : kRstRebDef;
        d -= kRatingWeight * float(Tac_GetRating(q, rating)) / 99.0f;
        if (d < bestD) {
            bestD = d;
            best = q;
        }
    }
    if (!best)
        return;
    // This touches the new player's move, so it waits until a target is known to exist.
    Mvs_ClearTransientFlags(best->ent.move);
    SwitchTo(r, best);
}
