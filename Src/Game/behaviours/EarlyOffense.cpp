/*
 * Moves a player of the team in possession through the numbered states of an early offence, as two
 * behaviours that share one update. Each update gathers its working values in a Frame, lets the
 * state choose a movement mode, target and signal thresholds, and then has RunMode turn the mode
 * into steering. The state lives in the behaviour's stack entry and both steps may change it; what
 * the steering finds out, such as a finished swing, takes effect in the next update. Players mark
 * the floor spots they use in the shared mask g_TacSpotsTaken.
 */
#include "Game/behaviours/EarlyOffense.h"

#include <cmath>
#include <initializer_list>

#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/Inbound.h"
#include "Game/behaviours/OffenseMovement.h"
#include "Game/behaviours/Passing.h"
#include "Game/core/zkmath.h"
#include "Game/moves/AiMoveQueries.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassMoves.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

const BehaviorDescriptor g_BhvEarlyOffenseDesc = {Bhv_EarlyOffenseUpdate, Bhv_EarlyOffenseEnd, 0};
const BehaviorDescriptor g_BhvEarlyOffenseOutletDesc = {Bhv_EarlyOffenseOutletUpdate, Bhv_EarlyOffenseOutletEnd, 0};

namespace {

constexpr int32_t kEventEarlyOffense = 6;
constexpr int32_t kEventEarlyOffenseOutlet = 7;

constexpr float kBasketZ = 1272.54f;
constexpr float kStopLine = 1303.02f;          // 42.75 ft
constexpr float kTrailStopLine = 1242.06f;     // 40.75 ft
constexpr float kLaneStopLine = 822.96f;       // 27 ft
constexpr float kTopSpotZ = 701.04f;           // 23 ft from the half-court line
constexpr float kWingX = 670.56f;
constexpr float kDriveWingZ = 1066.8f;
constexpr float kTrailX = 152.4f;
constexpr float kTrailZ = 609.6f;
constexpr float kArcCentreZ = 510.54f;
constexpr float kArcRadius = 670.56f;
constexpr float kArcTurn = 8191.5f;            // about 45 degrees
constexpr float kLaneAhead = 304.8f;
constexpr float kFetchZ = 304.8f;
constexpr float kFetchMiddle = 121.92f;
constexpr float kFetchBallX = 304.8f;
constexpr float kFetchSideX = 243.84f;
constexpr float kOutletBackZ = 853.44f;
constexpr float kPaceSpan = 457.2f;
constexpr float kPaceMin = 0.69f;
constexpr float kThreeRange = 792.48f;         // 26 ft
constexpr float kMediumRange = 548.64f;        // 18 ft
constexpr float kThreePointDistance = 601.98f;
constexpr float kOutletSideX = 381.0f;

enum Mode : int32_t { kModeFetch = 0, kModeLane = 1, kModeSwing = 2, kModePace = 3, kModeRun = 4, kModeNone = -1 };

// Built anew in each update, so what must last sits in the entry's data words instead. The
// defaults count as a choice: a state that sets no mode runs a full-speed lane down the middle, at
// x 0, as far as kStopLine.
struct Frame {
    SimPlayer* player;
    SimEntity* e;
    BhvWord* data;
    bool outlet;
    // 1 or -1 along z. A z times this is progress toward the attacked basket: with -1, z -700
    // reads as 700, past half court, and z 700 as -700, still in the backcourt.
    float dir;
    float p[3];
    float dist;
    SimPlayer* holder;
    bool driving;
    float ball[3];
    // The working values of one update.
    int32_t mode = kModeLane;
    float target[3] = {0.0f, 0.0f, 0.0f};
    float laneX = 0.0f;
    float stopZ = kStopLine;
    float speed = 1.0f;
    bool sprint = true;
    float side = 1.0f;
    bool swung = false;
};

void Threshold(Frame& f, int slot, float value) { Hur_SetThreshold(f.player->heuristics, slot, value); }

void SetTarget(Frame& f, int32_t mode, float x, float z)
{
    f.mode = mode;
    f.target[0] = x;
    f.target[1] = 0.0f;
    f.target[2] = z;
}

bool HasBall(const Frame& f) { return f.player->heldBall != nullptr; }
bool InFrontcourt(const Frame& f) { return f.p[2] * f.dir >= 0.0f; }
int32_t& State(Frame& f) { return f.data[kEarlyOffenseState].i; }

// Chooses between holding and swinging. Without the attack word, a player inside his range gets
// his own position as target and so stays put; otherwise he swings. The better rating sets the
// range and a tie goes to medium: 80 for three and 70 for medium give 792.48 cm, 75 and 75 give
// 548.64 cm.
void FrontcourtAttack(Frame& f, float side)
{
    const int32_t three = Tac_GetRating(f.player, kRstThree);
    const int32_t medium = Tac_GetRating(f.player, kRstShotMedium);
    const float range = three > medium ? kThreeRange : kMediumRange;
    const bool attack = f.data[kEarlyOffenseAttack].i != 0;
    if (!attack) {
        Threshold(f, 6, 0.5f);
        Threshold(f, kHurSlotBestOption, 0.6f);
    } else {
        Threshold(f, 6, 0.6f);
        Threshold(f, kHurSlotBestOption, f.holder && f.holder->slot == 1 ? 0.6f : 0.8f);
    }
    Threshold(f, 12, 0.4f);
    if (!attack && f.dist < range) {
        SetTarget(f, kModeRun, f.p[0], f.p[2]);
        Threshold(f, 6, 0.5f);
        return;
    }
    f.mode = kModeSwing;
    f.side = side;
    if (f.dist < kThreePointDistance)
        Threshold(f, 8, 0.5f);
}

// In the frontcourt he attacks; in the backcourt he runs the wide lane, or heads for a point deep
// on his wing while the holder drives. The side is a sign on x that the attack direction does not
// turn, so side 1 is the +x wing at both ends.
void WingLane(Frame& f, float side)
{
    if (InFrontcourt(f)) {
        FrontcourtAttack(f, side);
    } else if (f.driving) {
        SetTarget(f, kModeRun, side * kWingX, kDriveWingZ * f.dir);
    } else {
        f.mode = kModeLane;
        f.laneX = side * kWingX;
    }
}

// The shared states; false for a state the variant handles itself.
void RunState(Frame& f)
{
    // Getting the ball in state 1 or 2 leads to state 3, which lasts one update of lane running
    // and passes on to 4. A state changed here still finishes this update in the mode already
    // chosen.
    int32_t& state = State(f);
    switch (state) {
    case 1:
        if (!HasBall(f)) {
            Threshold(f, kHurSlotBestOption, 0.1f);
            Mvs_SetBallStance(f.e, 1);
            f.mode = kModeFetch;
        } else {
            Mvs_SetBallStance(f.e, 0);
            state = 3;
        }
        break;
    case 2:
        if (!HasBall(f)) {
            Threshold(f, kHurSlotBestOption, 0.1f);
            Mvs_SetBallStance(f.e, 1);
            f.speed = 0.8f;
            f.stopZ = kTrailStopLine;
            f.sprint = false;
            f.mode = kModeLane;
            // He trails until the holder is nearer the attacked basket than he is, or until he is
            // within 1432.56 cm of it himself; without a holder only the second test is left.
            const bool holderAhead =
                f.holder && Phy_GetDistToAttackedBasket(&f.holder->ent) < f.dist;
            if (holderAhead || f.dist < 1432.56f)
                state = 3;
        } else {
            Mvs_SetBallStance(f.e, 0);
            state = 3;
        }
        break;
    case 3:
        state = 4;
        f.mode = kModeLane;
        f.stopZ = kLaneStopLine;
        break;
    case 4:
        SetTarget(f, kModeRun, 0.0f, kTopSpotZ * f.dir);
        g_TacSpotsTaken |= 0x1u;
        break;
    case 5: WingLane(f, 1.0f); break;
    case 6:
        SetTarget(f, kModeRun, -kWingX, kWingX * f.dir);
        g_TacSpotsTaken |= 0x2u;
        break;
    case 7: WingLane(f, -1.0f); break;
    case 8:
        SetTarget(f, kModeRun, kWingX, kWingX * f.dir);
        g_TacSpotsTaken |= 0x4u;
        break;
    case 9:
        if (InFrontcourt(f)) {
            Threshold(f, kHurSlotBestOption, 0.7f);
            Threshold(f, 6, 0.8f);
            Threshold(f, 12, 0.4f);
        }
        SetTarget(f, kModePace, -kTrailX * f.dir, kTrailZ * f.dir);
        break;
    case 10:
        if (InFrontcourt(f)) {
            Threshold(f, kHurSlotBestOption, 0.95f);
            Threshold(f, 6, 0.95f);
            Threshold(f, 12, 0.4f);
        }
        SetTarget(f, kModePace, kTrailX * f.dir, kTrailZ * f.dir);
        break;
    default: break;
    }
}

// The outlet spots by the ball's position.
void OutletTarget(const Frame& f, int32_t state, float* out)
{
    const float bx = f.ball[0];
    const float bz = f.ball[2];
    out[1] = 0.0f;
    switch (state) {
    case 14:
        out[0] = -bx;
        out[2] = 0.75f * bz;
        break;
    case 15:
        out[0] = bx > 0.0f ? kOutletSideX : -kOutletSideX;
        out[2] = 0.5f * bz;
        break;
    case 16:
        out[0] = bx > 0.0f ? -kOutletSideX : kOutletSideX;
        out[2] = 0.0f;
        // Keeps him at least 609.6 cm from the ball along z by stepping past half court: a ball at
        // z -300 moves the spot from 0 to 309.6.
        if (std::fabs(bz) < 609.6f)
            out[2] = bz >= 0.0f ? bz - 609.6f : bz + 609.6f;
        break;
    case 17: {
        out[0] = 0.75f * bx;
        float z = -0.25f * bz;
        // The first choice is too close while the ball is within 853.44 cm of half court. A ball
        // at z -600 gives 150, a gap of 750, so the spot moves to 466.8, which is 1066.8 away.
        if (std::fabs(z - bz) < 1066.8f)
            z = bz >= 0.0f ? bz - 1066.8f : bz + 1066.8f;
        out[2] = z;
        break;
    }
    default:
        // A fixed spot in the attacked half: the direction turns it with the
        // attack, so both teams' outlets get the same spot.
        out[0] = 0.0f;
        out[2] = kOutletBackZ * f.dir;
        break;
    }
}

// Asks the holder for the ball from inside a window: less than 609.6 cm to the side, 152.4 to
// 914.4 cm away and more than 60.96 cm further up the floor. The forward distance carries its
// sign, so a player level with the holder or behind him does not ask.
void RequestOutletPass(Frame& f)
{
    SimPlayer* h = f.holder;
    if (!h || !g_SimBall || g_SimBall->state != kBallStateHeld || g_SimGameState != kGameStateLive)
        return;
    const float* hp = h->ent.body->position;
    const float dx = std::fabs(f.p[0] - hp[0]);
    const float dz = (f.p[2] - hp[2]) * f.dir;
    const float d = std::sqrt(dx * dx + dz * dz);
    if (dx < 609.6f && d > 152.4f && d < 914.4f && dz > 60.96f)
        Bhv_RequestPassFrom(&h->ent, f.e);
}

// The outlet variant's own states; false when the shared table runs.
bool RunOutletState(Frame& f)
{
    // Handles states 4, 11, 12 and 14 to 18. State 3 is left to the shared table, so an outlet man
    // who gets the ball joins the common path there.
    int32_t& state = State(f);
    if (state == 4) {
        if (!HasBall(f))
            state = Tac_TakeFreePressRoute(f.e);
        SetTarget(f, kModeRun, 0.0f, kTopSpotZ * f.dir);
        return true;
    }
    if (state == 11 || state == 12) {
        f.mode = kModeLane;
        return true;
    }
    if (state < 14 || state > 18)
        return false;
    if (HasBall(f)) {
        Mvs_SetBallStance(f.e, 0);
        state = 3;
        return true;
    }
    Threshold(f, kHurSlotBestOption, 0.1f);
    Mvs_SetBallStance(f.e, 0);
    f.mode = kModeRun;
    OutletTarget(f, state, f.target);
    if (state <= 17)
        RequestOutletPass(f);
    return true;
}

void FaceBasket(SimEntity* e)
{
    ControlRecord* c = e->control;
    c->desiredHeading = uint32_t(Phy_GetAngleToAttackedBasket(e)) & 0xFFFFu;
    c->desiredSpeed = 1.0f;
    c->inputFlags = (c->inputFlags | kConInputTurnInPlace) & ~uint32_t(kConInputFacingModeMask);
}

void Run(Frame& f, int noArrival, float speed)
{
    Bhv_RunToPoint(f.e, f.target, noArrival, &f.data[kEarlyOffensePause].f, &f.data[kEarlyOffenseArrived].f, speed);
}

void RunMode(Frame& f)
{
    ControlRecord* c = f.e->control;
    switch (f.mode) {
    case kModeFetch:
        if (f.outlet) {
            SetTarget(f, kModeFetch, 0.0f, -kOutletBackZ * f.dir);
        } else {
            const float x0 = f.ball[0] > kFetchBallX ? 0.0f : (f.ball[0] < 0.0f ? -kFetchSideX : kFetchSideX);
            SetTarget(f, kModeFetch, x0, -kFetchZ * f.dir);
            // Close to the middle he stops fetching. State 2 begins with the next update, because
            // RunState has already run in this one.
            if (std::fabs(f.p[0]) < kFetchMiddle)
                State(f) = 2;
        }
        f.target[1] = f.p[1];
        Run(f, 0, 1.0f);
        break;
    case kModeLane: {
        // The point he runs at lies as far ahead as he is off his lane, and at least 304.8 cm.
        // From x 0 toward a lane at 670.56 that is 670.56 ahead, a 45 degree cut; once he is
        // within 304.8 of the lane the path straightens along it.
        const float ahead = std::fabs(f.laneX - f.p[0]) > kLaneAhead ? std::fabs(f.laneX - f.p[0]) : kLaneAhead;
        f.target[0] = f.laneX;
        f.target[1] = f.p[1];
        f.target[2] = f.p[2] + f.dir * ahead;
        if (f.p[2] * f.dir < f.stopZ) {
            Run(f, 1, f.speed);
            // Comes after the run call, whose desired speed decides: sprinting is added only at
            // exactly 1.0, and a player slowed below that loses the flag.
            if (f.sprint && c->desiredSpeed == 1.0f)
                c->inputFlags |= kConInputSprint;
            else
                c->inputFlags &= ~uint32_t(kConInputSprint);
        } else {
            FaceBasket(f.e);
        }
        break;
    }
    case kModeSwing: {
        const float bz = kArcCentreZ * f.dir;
        float speed = 1.0f;
        // At the exact centre of the arc he has no angle, so he first heads for the basket.
        if (f.p[0] == 0.0f && f.p[2] == bz) {
            f.target[0] = 0.0f;
            f.target[2] = kBasketZ * f.dir;
        } else {
            // Angles count 65536 to the turn, from +z toward +x. Attacking +z from (670.56,
            // 510.54) with side 1, his angle is 16384; an eighth of a turn less is 8192, which
            // puts the target near (474, 985). The target keeps that lead and so draws him round
            // the arc. The 16-bit cast wraps the angle.
            const int32_t a = ZkMath_ATan2Angle(f.p[0], f.p[2] - bz);
            const int32_t a2 = int16_t(uint16_t(uint32_t(int32_t(float(a) - f.side * f.dir * kArcTurn))));
            // In that example the swing is done once the led angle falls below -8191.5, when he
            // has just crossed the line from the arc's centre to the basket.
            f.swung = float(a2) * -f.side > kArcTurn;
            f.target[0] = kArcRadius * ZkMath_Sin(a2);
            f.target[2] = bz + kArcRadius * ZkMath_Cos(a2);
            // Measures his angle from the attacked end, half a turn being added for an attack
            // toward -z. The speed is 0.4 on the centre line and 0.55 at 4096 units off it, and
            // results above 0.7 become full speed.
            const int32_t a3 = int16_t(uint16_t(uint32_t(a + (f.dir < 0.0f ? 0x8000 : 0))));
            speed = 0.4f + 0.6f * float(a3 < 0 ? -a3 : a3) / 16384.0f;
            if (speed > 0.7f)
                speed = 1.0f;
            speed = speed < 0.0f ? 0.0f : (speed > 1.0f ? 1.0f : speed);
        }
        f.target[1] = f.p[1];
        Run(f, 1, speed);
        break;
    }
    case kModePace: {
        // He slows to stay behind his partner: 900 cm from the basket with the partner at 500
        // gives 400 / 457.2, about 0.87. Level with him, ahead of him or without a partner, the
        // speed is the 0.69 minimum.
        SimEntity* partner = f.data[kEarlyOffensePartner].e.Get();
        float speed = partner ? (f.dist - Phy_GetDistToAttackedBasket(partner)) / kPaceSpan : 0.0f;
        speed = speed < kPaceMin ? kPaceMin : (speed > 1.0f ? 1.0f : speed);
        Run(f, 0, speed);
        break;
    }
    case kModeRun: Run(f, 1, 1.0f); break;
    default: break;
    }
}

uint32_t Update(SimEntity* e, BhvWord* data, bool outlet)
{
    SimPlayer* player = Mvs_AsPlayer(e);
    if (!player || !e->control || !e->body)
        return kBhvPop;
    // The inbounder and the man he throws to keep the entry on their stacks, with nothing steered,
    // until the inbound no longer names them.
    if (outlet) {
        SimPlayer* inbounder = Bhv_GetInbounder();
        SimPlayer* receiver = Bhv_GetInboundReceiver();
        if ((inbounder && &inbounder->ent == e) || (receiver && &receiver->ent == e))
            return 0;
    }
    int32_t& state = data[kEarlyOffenseState].i;
    if (state == 0)
        return kBhvPop;
    if (outlet && state == 13)
        return 0;
    Frame f{};
    f.player = player;
    f.e = e;
    f.data = data;
    f.outlet = outlet;
    f.dir = g_OffenseTeam && g_OffenseTeam->gameState ? float(g_OffenseTeam->gameState->Direction)
                                                      : float(Phy_GetAttackedDirection(e));
    for (int i = 0; i < 3; ++i)
        f.p[i] = e->body->position[i];
    f.dist = Phy_GetDistToAttackedBasket(e);
    f.holder = g_SimBall && g_SimBall->holder ? Mvs_AsPlayer(g_SimBall->holder) : nullptr;
    f.driving = f.holder && Bhv_IsDrivingTheLane(&f.holder->ent);
    if (g_SimBall && g_SimBall->physics)
        for (int i = 0; i < 3; ++i)
            f.ball[i] = g_SimBall->physics->position[i];
    const int32_t before = state;
    if (!(outlet && RunOutletState(f)))
        RunState(f);
    const bool thresholdsFollow = before == 1 || before == 2 || (outlet && (before == 14 || before == 15 || before == 18));
    // Must follow the state step: state 2 writes 0.1 to the best-option slot and may move to 3 in
    // the same update, where 0.6 has to win.
    if (thresholdsFollow && state == 3) {
        Threshold(f, kHurSlotBestOption, 0.6f);
        Threshold(f, 6, 0.9f);
        Threshold(f, 8, 0.3f);
        Threshold(f, 12, 0.4f);
    }
    RunMode(f);
    if (state == 5 && f.swung)
        state = 6;
    else if (state == 7 && f.swung)
        state = 8;
    if (e->ai)
        e->ai->offenceFlags |= kAiOffenceEarlyOffense;
    return 0;
}

void Start(SimEntity* e, const BehaviorDescriptor* desc, int32_t code, int32_t state, SimEntity* partner,
           int32_t attack)
{
    if (!e || !e->ai || Bhv_Find(e->ai, desc))
        return;
    e->ai->flags &= ~(kAiFlagAutoControl | kAiFlagHoldDribble);
    BehaviorStackEntry* reception = Bhv_FindPassReceiverEntry(e->ai);
    BehaviorStackEntry* entry = reception ? Bhv_InsertAt(e, desc, reception) : Bhv_Push(e, desc);
    entry->data[kEarlyOffenseState].i = state;
    entry->data[kEarlyOffensePartner].e = partner;
    entry->data[kEarlyOffensePause].f = 0.0f;
    entry->data[kEarlyOffenseArrived].f = 0.0f;
    entry->data[kEarlyOffenseAttack].i = attack;
    if (SimPlayer* p = Mvs_AsPlayer(e)) {
        // Resets the four slots so that no threshold from an earlier behaviour carries over until
        // a state writes its own.
        for (int slot : {5, 6, 8, 12})
            Hur_SetThreshold(p->heuristics, slot, -1.0f);
        EvtLog_RecordPlayerStartBehavior(p, uint32_t(code));
    }
}

void End(SimEntity* e)
{
    if (!e)
        return;
    if (e->ai)
        e->ai->offenceFlags &= ~kAiOffenceEarlyOffense;
    if (e->control)
        e->control->inputFlags &= ~uint32_t(kConInputSprint);
    Mvs_SetBallStance(e, 0);
}

int32_t StateOf(const SimEntity* e, const BehaviorDescriptor* desc)
{
    const BehaviorStackEntry* entry = e && e->ai ? Bhv_Find(static_cast<const AiRecord*>(e->ai), desc) : nullptr;
    return entry ? entry->data[kEarlyOffenseState].i : 0;
}

void PopTo(SimEntity* e, const BehaviorDescriptor* desc)
{
    BehaviorStackEntry* entry = e && e->ai ? Bhv_Find(e->ai, desc) : nullptr;
    // The depth is the entry's index, so popping an entry at index 2 leaves 0 and 1 on the stack.
    if (entry)
        Bhv_PopToDepth(e, int32_t(entry - e->ai->stack));
}

} // namespace

void Bhv_StartEarlyOffense(SimEntity* entity, int32_t state, SimEntity* partner, int32_t attack)
{
    Start(entity, &g_BhvEarlyOffenseDesc, kEventEarlyOffense, state, partner, attack);
}

void Bhv_StartEarlyOffenseOutlet(SimEntity* entity, int32_t state, SimEntity* partner, int32_t attack)
{
    Start(entity, &g_BhvEarlyOffenseOutletDesc, kEventEarlyOffenseOutlet, state, partner, attack);
}

uint32_t Bhv_EarlyOffenseUpdate(SimEntity* entity, BhvWord* data) { return Update(entity, data, false); }
uint32_t Bhv_EarlyOffenseOutletUpdate(SimEntity* entity, BhvWord* data) { return Update(entity, data, true); }
void Bhv_EarlyOffenseEnd(SimEntity* entity, BhvWord*) { End(entity); }
void Bhv_EarlyOffenseOutletEnd(SimEntity* entity, BhvWord*) { End(entity); }

int32_t Bhv_GetBallHandlerState(const SimEntity* entity) { return StateOf(entity, &g_BhvEarlyOffenseDesc); }
int32_t Bhv_GetEarlyOffenseOutletState(const SimEntity* entity) { return StateOf(entity, &g_BhvEarlyOffenseOutletDesc); }

// Looks at the first variant alone: a player running the outlet behaviour gives 0 here, even in
// states 5 to 8.
int Bhv_IsBallHandlerAttacking(const SimEntity* entity)
{
    const BehaviorStackEntry* entry =
        entity && entity->ai ? Bhv_Find(static_cast<const AiRecord*>(entity->ai), &g_BhvEarlyOffenseDesc) : nullptr;
    if (!entry)
        return 0;
    const int32_t s = entry->data[kEarlyOffenseState].i;
    return s >= 5 && s <= 8 && entry->data[kEarlyOffenseAttack].i != 0 ? 1 : 0;
}

void Bhv_PopEarlyOffense(SimEntity* entity) { PopTo(entity, &g_BhvEarlyOffenseDesc); }
void Bhv_PopEarlyOffenseOutlet(SimEntity* entity) { PopTo(entity, &g_BhvEarlyOffenseOutletDesc); }
