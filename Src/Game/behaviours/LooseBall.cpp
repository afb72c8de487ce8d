/*
 * Sends entities after a loose ball, walks them to spots and decides reaches and lunges. The chase
 * and the walk are behaviours on the entity's stack: a start function pushes one, its update runs
 * until it returns kBhvPop, and the chase can also be popped from outside when a team-mate takes
 * over. Both work by writing heading, speed and input flags into the ControlRecord. Each chase
 * update predicts the catch point afresh and picks its movement by the distance to it; far away it
 * shares the steered arrival that the walk uses.
 */
#include "Game/behaviours/LooseBall.h"

#include <cfloat>
#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/Steering.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Ball.h"
#include "Game/physics/BallPredict.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

constexpr float kRunnerSpeed = 541.79f;          // cm/s of the catch prediction
constexpr float kNearZone = 457.2f;
constexpr float kBackUpZone = 30.48f;
constexpr float kTurnZone = 60.96f;
constexpr float kNetZone = 121.92f;
constexpr float kNearSpeedBase = 0.5f;
// At 60.96 cm this gives a speed of about 0.53 and at 457.2 cm about 0.97, so he slows gradually
// on the way in.
constexpr float kNearSpeedSpan = 914.4f;         // (d - 30.48) / 914.4 on top of 0.5
constexpr float kLeadFactor = 0.2f;
constexpr int32_t kSprintFacing = 0x2000;        // 45 degrees
constexpr float kOutOfBoundsSoon = 1.0f;         // s
constexpr float kLungeGap = 60.96f;
constexpr float kSpotDone = 60.96f;
constexpr float kSpotStopSpeed = 0.1f;
constexpr float kFarZone = 121.92f;
constexpr float kFarSlowDown = 152.4f;
constexpr float kNearSlowDown = 91.44f;

constexpr uint32_t kBallFlagChased = 1u << 2;    // cleared when the chase ends
constexpr int32_t kPracticeFreeThrows = 2;       // the practice kind

// The style fields: A (bits 8-9) 2 and B (bits 10-11) 1.
constexpr uint32_t kStyleFields = 0xF00u;
constexpr uint32_t kStyleNetBackUp = 0x600u;

const float kZero[3] = {0.0f, 0.0f, 0.0f};

const float* BallVelocity() { return g_SimBall && g_SimBall->physics ? g_SimBall->physics->velocity : kZero; }

float Dist3(const float* a, const float* b)
{
    const float dx = b[0] - a[0];
    const float dy = b[1] - a[1];
    const float dz = b[2] - a[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

SimPlayer* AsPlayer(SimEntity* e) { return e && e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e) : nullptr; }

// Port -1 marks the computer. An entity without a control record counts as neither computer nor
// user.
bool IsComputerControlled(const SimEntity* e) { return e->control && e->control->port == -1; }

// Solves for the time at which a runner at kRunnerSpeed meets the ball, then replaces the solver's
// point with the predicted ball position at that time. With no solution the answer is the ball's
// present position and 0 seconds, which callers can't tell from an immediate catch.
void PredictCatch(const SimEntity* e, float* point, float* seconds)
{
    float t = 0.0f;
    if (Tac_SolveIntercept(Sim_GetBallPosition(), BallVelocity(), Sim_GetEntityPosition(e), point, &t, kRunnerSpeed)) {
        *seconds = t;
        Phy_PredictBallPosition(point, t);
        return;
    }
    *seconds = 0.0f;
    for (int k = 0; k < 3; ++k)
        point[k] = Sim_GetBallPosition()[k];
}

int TryReach(SimEntity* e)
{
    return Mvs_CanReachForBall(e) ? Mvs_StartBallReach(e) : 0;
}

void SetSprint(ControlRecord* c, bool on)
{
    Bhv_SetInputFlags(c, on ? kConInputSprint : 0u, on ? 0u : kConInputSprint);
}

// Steering's answer for a step toward the point: the heading (bent for a
// correction vector), and whether he must stand (blocked or boxed in).
int32_t SteeredHeading(SimEntity* e, const float* point, bool* stand)
{
    const float* p = Sim_GetEntityPosition(e);
    int32_t h = Bhv_FloorBearing(p, point);
    *stand = false;
    if (Bhv_Steer(e, point)) {
        const int32_t kind = e->ai->steerResultKind;
        if (kind == kSteerVector)
            h = Bhv_SteerHeading(h, e->ai->steerVector) & 0xFFFF;
        else if (kind == kSteerBlocked || kind == kSteerBoxedIn)
            *stand = true;
    }
    return h;
}

} // namespace

// The chase keeps no data words: all it needs is read again from the ball and the entity at each
// update.
const BehaviorDescriptor g_BhvChaseLooseBallDesc = {Bhv_ChaseLooseBallUpdate, Bhv_ChaseLooseBallEnd, 0};
const BehaviorDescriptor g_BhvGoToSpotDesc = {Bhv_GoToSpotUpdate, nullptr, 0};

// ---------------------------------------------------------------------------
// The chase

int Bhv_IsChasingLooseBall(const SimEntity* entity)
{
    return entity && Bhv_Find(entity->ai, &g_BhvChaseLooseBallDesc) ? 1 : 0;
}

void Bhv_StopChaseLooseBall(SimEntity* entity)
{
    if (!entity || !entity->ai)
        return;
    // The entry's index serves as the depth to pop to, so for a chase at index 2 the call asks for
    // depth 2.
    const BehaviorStackEntry* chase = Bhv_Find(entity->ai, &g_BhvChaseLooseBallDesc);
    if (chase)
        Bhv_PopToDepth(entity, int32_t(chase - entity->ai->stack));
}

int Bhv_StartChaseLooseBall(SimEntity* entity, uint32_t mode)
{
    // The lockout time must have passed, and a second chase is never stacked on a running one.
    if (!entity || !entity->ai || !(g_SimTime > entity->ai->chaseLockout) || Bhv_IsChasingLooseBall(entity))
        return 0;
    SimPlayer* self = AsPlayer(entity);
    // Coordination keeps a team from sending several computer players after one ball. Team-mates
    // run by a user are skipped, so they neither block a chase nor get stopped.
    if (self && (mode & kChaseCoordinate) && self->team) {
        const float d = Sim_GetDistToBall(entity);
        for (SimPlayer* m = self->team->firstPlayer; m; m = m->nextTeammate) {
            SimEntity* mate = &m->ent;
            if (m == self || !IsComputerControlled(mate))
                continue;
            // A mate already jumping for the ball blocks the chase whatever the take-over flags
            // say.
            if (Mvs_IsInBallReachJump(mate))
                return 0;
            if (!Bhv_IsChasingLooseBall(mate))
                continue;
            // With kChaseTakeOverIfNearer, a player 200 cm from the ball replaces a mate chasing
            // from 300 cm; at equal distance the mate keeps the chase and the start fails.
            if ((mode & kChaseTakeOver) || ((mode & kChaseTakeOverIfNearer) && d < Sim_GetDistToBall(mate)))
                Bhv_StopChaseLooseBall(mate);
            else
                return 0;
        }
    }
    // Getting the scratch entry back means the push failed, so this reports 0.
    return Bhv_Push(entity, &g_BhvChaseLooseBallDesc) != &g_BhvScratchEntry ? 1 : 0;
}

uint32_t Bhv_ChaseLooseBallUpdate(SimEntity* entity, BhvWord*)
{
    // The chase stays on the stack but writes no input during a reach jump or a timeout.
    if (Mvs_IsInBallReachJump(entity) || g_SimGameState == kGameStateTimeout)
        return 0;
    AiRecord* ai = entity->ai;
    ControlRecord* c = entity->control;
    const SimPlayer* self = AsPlayer(entity);
    const bool freeThrowPractice =
        g_GameSettings.GameType == kGameTypePractice && g_GameSettings.OptPracticeKind == kPracticeFreeThrows;
    // The defence chases only in live play.
    if (self && self->team == g_DefenseTeam && g_SimGameState != kGameStateIntroductions &&
        g_SimGameState != kGameStateLive && !freeThrowPractice) {
        ai->flags &= ~kAiFlagLooseBallCatch;
        return kBhvPop | kBhvRunAgain;
    }
    if (g_SimBall)
        g_SimBall->flags &= ~kBallFlagChased;
    // Somebody has the ball, or there is none: the chase is over and the catch flag goes with it.
    if (!g_SimBall || g_SimBall->holder) {
        ai->flags &= ~kAiFlagLooseBallCatch;
        return kBhvPop | kBhvRunAgain;
    }
    if (!c)
        return 0;
    ai->flags |= kAiFlagLooseBallCatch;
    float point[3];
    float t = 0.0f;
    PredictCatch(entity, point, &t);

    // A ball he would take out of bounds: he turns to it and waits.
    if (t < kOutOfBoundsSoon && g_SimGameState != kGameStateInbound && g_SimGameState != kGameStateIntroductions &&
        g_GameSettings.RuleOutOfBounds && entity->type != kSimEntityReferee && !Court_IsPointInBounds(point, 0.0f)) {
        Bhv_TurnInPlace(c, Bhv_FloorBearing(Sim_GetEntityPosition(entity), point));
        return 0;
    }
    // An earlier update may have left him turning in place; the flag has to go before he can run
    // again.
    c->inputFlags &= ~kConInputTurnInPlace;
    // The result is not needed: if a reach jump starts, the next update returns at its first test.
    TryReach(entity);

    const float* p = Sim_GetEntityPosition(entity);
    const float d = Bhv_FloorDistance(p, point);
    const int32_t b = Bhv_FloorBearing(p, point);
    const bool facing = Bhv_AbsAngleDiff(Anim_GetFacing(entity), b) <= kSprintFacing;
    if (d < kNearZone) {
        // Must come before the distance bands, since it overlaps three of them. Adding 0x8000
        // turns the heading half a circle, so he moves away from the catch point; the mask wraps
        // it, as 0xC000 becomes 0x4000.
        if (g_SimBall->state == kBallStateThroughNet && d < kNetZone) {
            c->desiredHeading = uint32_t(b + 0x8000) & 0xFFFFu;
            Bhv_SetInputFlags(c, kStyleNetBackUp, kStyleFields | kConInputTurnInPlace);
            c->desiredSpeed = 1.0f;
        } else if (d < kBackUpZone) {
            c->desiredHeading = uint32_t(b + 0x8000) & 0xFFFFu;
            Bhv_SetInputFlags(c, kConInputFaceToward, kConInputFacingModeMask | kConInputTurnInPlace);
            c->desiredSpeed = 1.0f;
        } else if (d < kTurnZone) {
            Bhv_TurnInPlace(c, b);
        } else {
            c->desiredHeading = uint32_t(b);
            Bhv_SetInputFlags(c, 0, kConInputTurnInPlace | kConInputFacingModeMask);
            c->desiredSpeed = kNearSpeedBase + (d - kBackUpZone) / kNearSpeedSpan;
            // Sprinting is allowed only when he faces within 45 degrees of the point; otherwise
            // the flag is cleared, so it can't linger from an earlier update.
            SetSprint(c, facing);
        }
        return 0;
    }
    // Far off: aim past the catch point along the ball's way there.
    const float* ball = Sim_GetBallPosition();
    float u[3] = {point[0] - ball[0], point[1] - ball[1], point[2] - ball[2]};
    const float len = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    float aim[3] = {point[0], point[1], point[2]};
    // The lead grows with his distance: 1000 cm from the catch point he aims 200 cm past it. A
    // zero length, as when the catch point is the ball itself, has no direction and gets no lead.
    if (len > 0.0f)
        for (int k = 0; k < 3; ++k)
            aim[k] += u[k] / len * kLeadFactor * d;
    SetSprint(c, facing);
    // This branch starts at 457.2 cm and the lead shifts the aim by at most a fifth of the
    // distance, so the aim stays over 365 cm away, clear of the braking zones.
    Bhv_SteerArriveFullSpeed(entity, aim);
    return 0;
}

void Bhv_ChaseLooseBallEnd(SimEntity*, BhvWord*)
{
    if (g_SimBall)
        g_SimBall->flags &= ~kBallFlagChased;
}

// ---------------------------------------------------------------------------
// Predictions and decisions

void Bhv_PredictLooseBallCatch(SimPlayer* player, float* point, float* seconds)
{
    PredictCatch(player ? &player->ent : nullptr, point, seconds);
}

// Only the player matters; the number and the point passed in are ignored.
int Bhv_TryReachForBall(SimPlayer* player, float, const float*)
{
    return player ? TryReach(&player->ent) : 0;
}

int Bhv_DecideLungeForBall(SimPlayer* player, const float* point)
{
    if (!player || !player->team || !point)
        return 0;
    SimEntity* e = &player->ent;
    // Position along z and the team's direction must agree in sign, which limits lunges to one
    // half of the court; the centre line itself passes.
    if (Sim_GetEntityPosition(e)[2] * float(Phy_GetTeamDirection(player->team)) < 0.0f)
        return 0;
    const float* ball = Sim_GetBallPosition();
    SimPlayer* nearest = nullptr;
    SimPlayer* second = nullptr;
    float dNearest = FLT_MAX;
    float dSecond = FLT_MAX;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        // One lunge per team at a time: a team-mate already lunging ends the decision.
        if (p != player && p->team == player->team && Mvs_IsLungingForBall(&p->ent))
            return 0;
        const float d = Dist3(Sim_GetEntityPosition(&p->ent), ball);
        // One pass keeps the two players nearest the ball, from both teams; a new nearest pushes
        // the old one down to second.
        if (d < dNearest) {
            second = nearest;
            dSecond = dNearest;
            nearest = p;
            dNearest = d;
        } else if (d < dSecond) {
            second = p;
            dSecond = d;
        }
    }
    if (!nearest || !second)
        return 0;
    // When he is nearest himself, he lunges only for a contested ball. At 100 cm with an opponent
    // at 150 he may go; with the opponent at 170 the gap of 70 is over 60.96 and he has no need
    // to.
    if (nearest == player && (dSecond - dNearest > kLungeGap || second->team == player->team))
        return 0;
    // His own side lunges only for a user.
    if (nearest->team == player->team && nearest->ent.control && nearest->ent.control->port == -1)
        return 0;
    if (!Mvs_CanLungeForBall(e, point, dNearest))
        return 0;
    Mvs_StartLunge(e);
    return 1;
}

// ---------------------------------------------------------------------------
// Going to a spot, and the steered steps

void Bhv_StartGoToSpot(SimEntity* entity, const float* point)
{
    if (!entity || !point)
        return;
    BehaviorStackEntry* s = Bhv_Push(entity, &g_BhvGoToSpotDesc);
    // The spot goes into words 1 to 3, where Bhv_GoToSpotUpdate reads it.
    for (int k = 0; k < 3; ++k)
        s->data[1 + k].f = point[k];
}

uint32_t Bhv_GoToSpotUpdate(SimEntity* entity, BhvWord* data)
{
    const float spot[3] = {data[1].f, data[2].f, data[3].f};
    Bhv_SteerArriveAtPoint(entity, spot, 1.0f);
    const float speed = entity->control ? entity->control->desiredSpeed : 0.0f;
    // The speed test ends the walk when he can't go on: blocked or boxed in, the arrival sets
    // speed 0, and without a control record the speed reads as 0 as well. Braking alone reaches
    // 0.1 only about 9 cm from the spot, well after the distance test.
    return Sim_GetDistToPoint(entity, spot) < kSpotDone || speed <= kSpotStopSpeed ? kBhvPop : 0;
}

void Bhv_SteerArriveAtPoint(SimEntity* entity, const float* point, float maxSpeed)
{
    ControlRecord* c = entity ? entity->control : nullptr;
    if (!c || !point)
        return;
    const float* p = Sim_GetEntityPosition(entity);
    bool stand = false;
    const int32_t h = SteeredHeading(entity, point, &stand);
    // Blocked or boxed in, he aims at where he stands: no speed.
    const float d = stand ? 0.0f : Bhv_FloorDistance(p, point);
    float factor = 1.0f;
    // Each zone brakes on its own scale: 137.16 cm away the factor is 0.9, at 100 cm it is 1 in
    // the approach style, and at 45.72 cm it is 0.5.
    if (d > kFarZone) {
        if (d <= kFarSlowDown)
            factor *= d / kFarSlowDown;
        Bhv_SetInputFlags(c, 0, kConInputTurnInPlace | kConInputFacingModeMask);
    } else {
        if (d <= kNearSlowDown)
            factor *= d / kNearSlowDown;
        Bhv_SetApproachStyle(c);
    }
    c->desiredHeading = uint32_t(h);
    c->desiredSpeed = std::fmin(factor, maxSpeed);
}

// Full speed is only the cap; the braking near the point still applies.
void Bhv_SteerArriveFullSpeed(SimEntity* entity, const float* point) { Bhv_SteerArriveAtPoint(entity, point, 1.0f); }

// Unlike the arrival, this doesn't slow down near the point, so the caller has to decide when to
// stop. The returned speed is the one just set; 0 can mean that he is blocked or boxed in, or that
// he has no control record.
float Bhv_SteerToPoint(SimEntity* entity, const float* point, float maxSpeed)
{
    ControlRecord* c = entity ? entity->control : nullptr;
    if (!c || !point)
        return 0.0f;
    bool stand = false;
    c->desiredHeading = uint32_t(SteeredHeading(entity, point, &stand));
    c->desiredSpeed = stand ? 0.0f : std::fmin(1.0f, maxSpeed);
    Bhv_SetInputFlags(c, 0, kConInputTurnInPlace | kConInputFacingModeMask);
    return c->desiredSpeed;
}
