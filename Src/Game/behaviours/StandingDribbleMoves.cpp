/*
 * Runs the dribble moves a standing ball handler uses on his defender, as entries on the behaviour
 * stack. A starter looks for its own entry first, pushes one if there is none and fills the data
 * words; the matching update reads and changes those words frame by frame until it pops. The
 * updates steer through the control record, ask for the move with Mvs_RequestState and watch the
 * running animation to learn how far it has come. The face-up and the crossover remember the
 * defender found at the start. A beaten defender leads to DriveOrDecide, while the pull-up jumper
 * hands over to the spot-up.
 */
#include "Game/behaviours/StandingDribbleMoves.h"

#include <cmath>
#include <initializer_list>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BallHandlerActions.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/DriveTheLane.h"
#include "Game/behaviours/OffenseMovement.h"
#include "Game/behaviours/SpotUp.h"
#include "Game/core/zkmath.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

const BehaviorDescriptor g_BhvStandingFaceUpDesc = {Bhv_StandingFaceUpUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvStandingCrossoverDesc = {Bhv_StandingCrossoverUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvStandingSimpleCrossoverDesc = {Bhv_StandingSimpleCrossoverMoveUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvStandingSpinDesc = {Bhv_StandingSpinMoveUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvPullUpFollowUpDesc = {Bhv_PullUpFollowUpUpdate, nullptr, 0};

namespace {

// Data words.
constexpr int kWordStart = 0;
// Words from 3 on change meaning with the behaviour that owns the entry: word 3 is a latch in the
// face-up and a side in the crossover, and words 7 and 8 belong to the target in one layout and to
// the start position in the other. An entry must be read with the layout its starter wrote.
constexpr int kWordTurned = 3;     // face-up
constexpr int kWordSide = 3;       // crossover
constexpr int kWordDouble = 4;
constexpr int kWordDone = 5;       // simple crossover, spin
constexpr int kWordTarget = 6;     // 6-8
constexpr int kWordStartPos = 7;   // crossover, 7-9
constexpr int kWordDefender = 10;

constexpr uint32_t kInputSprint = 1u << 0;
constexpr uint32_t kInputTurnInPlace = 1u << 1;
constexpr uint32_t kInputDribbleMove = 1u << 12;
constexpr uint32_t kInputBit13 = 1u << 13;
constexpr uint32_t kInputFacing = (1u << 10) | (1u << 11);
constexpr uint32_t kAnimDribbleMove = 1u << 23;
constexpr uint32_t kAnimStanding = 1u << 4;
constexpr uint32_t kCrossoverSwitchEvent = 26;

// A full turn is 0x10000, and each value is twice the angle in its name: 0x4000 is 90 degrees,
// 0x5555 is 120, 0x4e38 about 110 and 0x1555 about 30.
constexpr int32_t kCone45 = 0x4000;
constexpr int32_t kCone60 = 0x5555;
constexpr int32_t kCone55 = 0x4e38;
constexpr int32_t kCone15 = 0x1555;
constexpr float kSideProbe = 365.76f;      // 12 ft
constexpr float kGapStep = 60.96f;         // 2 ft
// Lengths are in centimetres, so this is 10 ft; the two shift limits that follow are 18 and 3
// inches.
constexpr float kNearBasket = 304.8f;
constexpr float kShiftFar = 45.72f;
constexpr float kShiftNear = 7.62f;
constexpr float kLookAhead = 0.25f;
constexpr float kFaceUpLimit = 1.0f;
constexpr float kLateClock = 3.0f;
constexpr float kSimpleContactLimit = 0.3f;
constexpr float kSpinContactLimit = 0.5f;
constexpr float kPullUpRadius = 91.44f;

// Animation numbers that count as a spin under way even when the animation lacks the dribble-move
// property; the spin update accepts either sign.
constexpr int32_t kSpinAnims[] = {238, 239, 537, 538, 974, 1048, 1050, 1272, 1273, 1305, 1306, 2341, 2343};

// The cast relies on ent being the first member of SimPlayer. Null and entities of another type
// give null.
SimPlayer* PlayerOf(SimEntity* e) { return e && e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e) : nullptr; }

bool Holds(const SimEntity* e) { return g_SimBall && g_SimBall->holder == e; }
bool Live(const SimEntity* e) { return e->move && (e->move->stateFlags & kStateLiveDribble); }
bool Dead(const SimEntity* e) { return e->move && (e->move->stateFlags & kStateDribbleDead); }
bool AnimHas(const SimEntity* e, uint32_t bits) { return e->anim && (e->anim->properties & bits); }

// Gives a point at floor height: the basket's height is left out and the attacking team's
// direction sets the sign of z. Without a team or a game state the direction counts as 1.
void Basket(float* out)
{
    const int32_t d = g_OffenseTeam && g_OffenseTeam->gameState ? g_OffenseTeam->gameState->Direction : 1;
    out[0] = 0.0f;
    out[1] = 0.0f;
    out[2] = float(d) * kCourtBasketZ;
}

// Both results are cleared first, so callers can tell "nobody found" by null and branch on one or
// two defenders.
void Nearest(SimPlayer* p, SimPlayer** n, SimPlayer** s)
{
    *n = *s = nullptr;
    Tac_FindNearestDefenders(p, n, s);
}

// Sprint and the facing bits are dropped so that they don't compete with the turn. The heading is
// cut to 16 bits: -0x4000 is stored as 0xC000.
void TurnInPlace(SimEntity* e, int32_t heading, float speed)
{
    ControlRecord* c = e->control;
    if (!c)
        return;
    c->inputFlags &= ~(kInputSprint | kInputFacing);
    c->inputFlags |= kInputTurnInPlace;
    c->desiredHeading = uint32_t(heading & 0xFFFF);
    c->desiredSpeed = speed;
}

void SetSpeed(SimEntity* e, float speed)
{
    if (e->control)
        e->control->desiredSpeed = speed;
}

void ClearInput(SimEntity* e, uint32_t bits)
{
    if (e->control)
        e->control->inputFlags &= ~bits;
}

// The start every move behaviour but the face-up shares beyond the clock.
void CommonStart(SimEntity* e, const char* name, int line, bool clockOnly)
{
    // The dribble is opened when it is neither live nor dead, so a dead dribble is not revived
    // here. Auto control and input bit 13 are taken away on this path alone.
    if (!clockOnly && !Live(e) && !Dead(e)) {
        if (e->ai)
            e->ai->flags &= ~kAiFlagAutoControl;
        ClearInput(e, kInputBit13);
        Mvs_SetDribbleLive(e, name, line);
    }
    // This part ignores clockOnly, so the face-up gets the late-clock thresholds as well. They are
    // written again in each frame with three seconds or less to shoot.
    SimPlayer* p = PlayerOf(e);
    if (p && p->heuristics && Tac_GetTimeToShoot() <= kLateClock) {
        Hur_SetThreshold(p->heuristics, 6, 0.6f);
        Hur_SetThreshold(p->heuristics, 8, 0.65f);
    }
    if (!clockOnly && e->move)
        e->move->behaviourIdle = 0;
}

// The drive past a beaten defender, or whatever the ball handler's AI picks.
void DriveOrDecide(SimEntity* e)
{
    // The ball handler's AI is asked when the drive returns 0. Callers pop their own entry before
    // they come here, so that the successor is not the entry they remove.
    if (!Bhv_StartDriveTheLane(e, 0, 1, 0))
        Bhv_StartBallHandlerAiAction(e, 1);
}

void StoreTarget(BhvWord* data, const float* t)
{
    for (int k = 0; k < 3; ++k)
        data[kWordTarget + k].f = t[k];
}

// The signed difference of the two players' bearings to the basket.
int32_t Relative(const SimEntity* player, const SimEntity* defender)
{
    return Bhv_AngleDiff(Sim_GetAngleToOffenseBasket(player), Sim_GetAngleToOffenseBasket(defender));
}

// Without an animation the number is -1, which matches nothing in the list.
bool IsSpinAnim(const SimEntity* e)
{
    const int32_t n = e->anim ? KAnim_GetNumber(e->anim->chanA.anim) : -1;
    for (int32_t k : kSpinAnims)
        if (k == n)
            return true;
    return false;
}

// Works on the floor plane. Two points in the same place give a zero vector instead of a division
// by zero.
void ScaledToward(float* out, const float* from, const float* to, float length)
{
    const float dx = to[0] - from[0], dz = to[2] - from[2];
    const float l = std::sqrt(dx * dx + dz * dz);
    out[0] = l > 0.0f ? dx / l * length : 0.0f;
    out[1] = 0.0f;
    out[2] = l > 0.0f ? dz / l * length : 0.0f;
}

// An entity without a body reads as the court's origin, so callers can index the result unchecked.
const float* Pos(const SimEntity* e)
{
    static const float kZero[3] = {0.0f, 0.0f, 0.0f};
    return e && e->body ? e->body->position : kZero;
}

// Picks the point he crosses over toward. The basket is the default and stays in force when no
// defender is found or when two defenders stand on different sides of him.
void SimpleCrossoverTarget(SimPlayer* p, float* out)
{
    SimEntity* e = &p->ent;
    SimPlayer *n, *s;
    Nearest(p, &n, &s);
    Basket(out);
    if (n && !s) {
        float v[3];
        // Example: he is at the origin and a lone defender at z = 200, so v is (0, 0, 365.76).
        // With r below 1 the side vector is (365.76, 0, 0) and the target becomes (365.76, 0,
        // 200), level with the defender and 12 ft beside him.
        ScaledToward(v, Pos(e), Pos(&n->ent), kSideProbe);
        const int32_t r = Relative(e, &n->ent);
        // v turned a quarter turn: toward +0x4000 for r < 1, else -0x4000.
        const float side[3] = {r < 1 ? v[2] : -v[2], 0.0f, r < 1 ? -v[0] : v[0]};
        const float* np = Pos(&n->ent);
        const float turned[3] = {np[0] + side[0], 0.0f, np[2] + side[2]};
        if (Court_IsPointInBounds(turned, 0.0f)) {
            for (int k = 0; k < 3; ++k)
                out[k] = turned[k];
        } else {
            // The side point lies off the court, so the target goes 12 ft past the defender on the
            // line to him; in the example above that is z = 565.76.
            out[0] = np[0] + v[0];
            out[1] = 0.0f;
            out[2] = np[2] + v[2];
        }
    } else if (n && s) {
        const int32_t r1 = Relative(e, &n->ent), r2 = Relative(e, &s->ent);
        // With both defenders on one side, the one whose bearing differs more is chosen, and the
        // target lies 2 ft beyond him. For differences of 0x400 and 0x900 that is the second
        // defender. A difference of 0 belongs to neither side, so the basket stays the target.
        SimPlayer* chosen = nullptr;
        if (r1 > 0 && r2 > 0)
            chosen = r2 > r1 ? s : n;
        else if (r1 < 0 && r2 < 0)
            chosen = r2 < r1 ? s : n;
        if (chosen) {
            float v[3];
            ScaledToward(v, Pos(e), Pos(&chosen->ent), kGapStep);
            const float* cp = Pos(&chosen->ent);
            out[0] = cp[0] + v[0];
            out[1] = 0.0f;
            out[2] = cp[2] + v[2];
        }
    }
    // A target outside his view would make him turn away from the play, so the basket replaces it.
    if (!Sim_IsPointInViewCone(e, out, kCone60))
        Basket(out);
}

// Unlike the crossover's target, this is the defender's own position, since he spins at the man
// and not at the gap beside him. The basket serves when nobody is found, when two defenders stand
// on different sides, or when the point is out of view.
void SpinTarget(SimPlayer* p, float* out)
{
    SimEntity* e = &p->ent;
    SimPlayer *n, *s;
    Nearest(p, &n, &s);
    Basket(out);
    if (n && !s) {
        for (int k = 0; k < 3; ++k)
            out[k] = Pos(&n->ent)[k];
    } else if (n && s) {
        const int32_t r1 = Relative(e, &n->ent), r2 = Relative(e, &s->ent);
        // Both on one side: spin at the nearer of the two.
        if ((r1 > 0 && r2 > 0) || (r1 < 0 && r2 < 0))
            for (int k = 0; k < 3; ++k)
                out[k] = Pos(&n->ent)[k];
    }
    out[1] = 0.0f;
    if (!Sim_IsPointInViewCone(e, out, kCone55))
        Basket(out);
}

} // namespace

// ---------------------------------------------------------------------------
// The isolation's readings

int Iso_IsDefenderOnBallSide(const SimPlayer* player, const SimPlayer* defender)
{
    if (!player || !defender || !g_SimBall || !g_SimBall->physics)
        return 0;
    const SimEntity* e = &player->ent;
    const float* p = Pos(e);
    // Both positions are projected onto his facing and their signs compared; exactly level counts
    // as ahead. Example: the ball is 20 ahead and the defender 100 ahead but moving back at 500
    // per second. A quarter second takes him to 100 - 125 = -25, so the answer is 0.
    const int32_t f = Anim_GetFacing(e);
    const float fx = ZkMath_Sin(f), fz = ZkMath_Cos(f);
    const float* b = g_SimBall->physics->position;
    const float* d = Pos(&defender->ent);
    const float* v = defender->ent.body ? defender->ent.body->velocity : p;
    const float dx = d[0] + (defender->ent.body ? v[0] : 0.0f) * kLookAhead - p[0];
    const float dz = d[2] + (defender->ent.body ? v[2] : 0.0f) * kLookAhead - p[2];
    const float ballAhead = (b[0] - p[0]) * fx + (b[2] - p[2]) * fz;
    const float defenderAhead = dx * fx + dz * fz;
    return (ballAhead >= 0.0f) == (defenderAhead >= 0.0f) ? 1 : 0;
}

float Iso_GetContactStrength(const SimEntity* entity)
{
    const MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return 0.0f;
    const MoveHoldRecord& h = m->hold;
    // A nonzero word keeps the contact in force whatever the clock says; otherwise it counts until
    // duration seconds after start. The conditional applies to the whole "or" expression.
    return h.word || g_SimTime - h.start < h.duration ? h.value : 0.0f;
}

// ---------------------------------------------------------------------------
// Starters

void Bhv_StartStandingFaceUp(SimPlayer* player)
{
    SimEntity* e = player ? &player->ent : nullptr;
    if (!e || !e->ai)
        return;
    // The hold is lifted even when the face-up is already on the stack, so a repeated call still
    // frees the dribble without restarting the one-second timer.
    e->ai->flags &= ~kAiFlagHoldDribble;
    if (Bhv_Find(e->ai, &g_BhvStandingFaceUpDesc))
        return;
    SimPlayer *n, *s;
    Nearest(player, &n, &s);
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvStandingFaceUpDesc);
    entry->data[kWordStart].f = g_SimTime;
    entry->data[kWordTurned].i = 0;
    entry->data[kWordDefender].e = n ? &n->ent : nullptr;
    ClearInput(e, kInputBit13);
}

// The side given here is a first value. While the animation has not reached its switch event, the
// update replaces it in each frame from where the defender stands.
void Bhv_StartStandingCrossover(SimPlayer* player, int32_t side)
{
    SimEntity* e = player ? &player->ent : nullptr;
    if (!e || !e->ai)
        return;
    e->ai->flags &= ~kAiFlagHoldDribble;
    if (Bhv_Find(e->ai, &g_BhvStandingCrossoverDesc))
        return;
    SimPlayer *n, *s;
    Nearest(player, &n, &s);
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvStandingCrossoverDesc);
    entry->data[kWordSide].i = side;
    entry->data[kWordDouble].i = 0;
    entry->data[kWordDefender].e = n ? &n->ent : nullptr;
    // Without a defender the start position stays unwritten. Bhv_HasDefenderShifted checks the
    // defender word before it reads these words, so they are not used then.
    if (n)
        for (int k = 0; k < 3; ++k)
            entry->data[kWordStartPos + k].f = Pos(&n->ent)[k];
    ClearInput(e, kInputBit13);
}

void Bhv_StartStandingDoubleCrossover(SimPlayer* player)
{
    SimEntity* e = player ? &player->ent : nullptr;
    // A crossover already running is left as it is: it is not turned into a double one, but the
    // hold on the dribble is still lifted.
    if (!e || !e->ai || Bhv_Find(e->ai, &g_BhvStandingCrossoverDesc)) {
        if (e && e->ai)
            e->ai->flags &= ~kAiFlagHoldDribble;
        return;
    }
    Bhv_StartStandingCrossover(player, 0);
    // The single starter returns nothing and clears the double word, so the entry is looked up
    // again and marked afterwards.
    if (BehaviorStackEntry* entry = Bhv_Find(e->ai, &g_BhvStandingCrossoverDesc))
        entry->data[kWordDouble].i = 1;
}

// Returns 1 when a new entry was pushed and 0 when nothing was started. The target is worked out
// once here and stays fixed, even if the defenders move before the crossover begins.
int Bhv_StartStandingSimpleCrossover(SimPlayer* player)
{
    SimEntity* e = player ? &player->ent : nullptr;
    if (!e || !e->ai)
        return 0;
    e->ai->flags &= ~kAiFlagHoldDribble;
    if (Bhv_Find(e->ai, &g_BhvStandingSimpleCrossoverDesc))
        return 0;
    float target[3];
    SimpleCrossoverTarget(player, target);
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvStandingSimpleCrossoverDesc);
    StoreTarget(entry->data, target);
    entry->data[kWordDone].i = 0;
    ClearInput(e, kInputBit13);
    return 1;
}

// Follows the same contract as the simple crossover's starter: a fixed target, and 1 only for a
// new entry.
int Bhv_StartStandingSpin(SimPlayer* player)
{
    SimEntity* e = player ? &player->ent : nullptr;
    if (!e || !e->ai)
        return 0;
    e->ai->flags &= ~kAiFlagHoldDribble;
    if (Bhv_Find(e->ai, &g_BhvStandingSpinDesc))
        return 0;
    float target[3];
    SpinTarget(player, target);
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvStandingSpinDesc);
    StoreTarget(entry->data, target);
    entry->data[kWordDone].i = 0;
    e->ai->flags |= kAiFlagRunNextFrame;
    ClearInput(e, kInputBit13);
    return 1;
}

// Builds a spot-up on the place where he stands: the spot is his own position with a 3 ft radius,
// given twice because there is no choice, and the shot threshold is 0.
void Bhv_StartPullUpJumper(SimPlayer* player, int followUp)
{
    SimEntity* e = player ? &player->ent : nullptr;
    if (!e || !e->ai)
        return;
    // The follow-up has to be pushed before the spot-up, so that it lies beneath it and gets its
    // turn once the spot-up is gone.
    if (followUp && !Bhv_Find(e->ai, &g_BhvPullUpFollowUpDesc))
        Bhv_Push(e, &g_BhvPullUpFollowUpDesc);
    e->ai->flags |= kAiFlagHoldDribble;
    SetSpeed(e, 0.0f);
    const float spot[4] = {Pos(e)[0], 0.0f, Pos(e)[2], kPullUpRadius};
    Bhv_StartSpotUp(e, 0.0f, spot, spot, followUp ? 1 : 0, 1);
}

int Bhv_HasDefenderShifted(const SimPlayer*, const BhvWord* data)
{
    const SimEntity* d = data[kWordDefender].e.Get();
    if (!d || !d->body)
        return 0;
    const float sx = data[kWordStartPos].f, sz = data[kWordStartPos + 2].f;
    const float* p = d->body->position;
    const float dist = std::hypot(p[0] - sx, p[2] - sz);
    if (dist >= kShiftFar)
        return 1;
    // Below 3 inches he counts as standing still, however fast he is starting to move.
    if (dist < kShiftNear)
        return 0;
    // Between the two limits his speed decides. Example: 30 cm away and moving off at 80 cm/s
    // gives 30 + 20 = 50, past 45.72, so he has shifted; at 40 cm/s it gives 40 and he has not.
    const float ax = p[0] + kLookAhead * d->body->velocity[0];
    const float az = p[2] + kLookAhead * d->body->velocity[2];
    return std::hypot(ax - sx, az - sz) >= kShiftFar ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Updates

uint32_t Bhv_StandingFaceUpUpdate(SimEntity* e, BhvWord* data)
{
    CommonStart(e, nullptr, 0, true);
    if (Mvs_IsInCollisionReaction(e) || !Holds(e) || Dead(e))
        return kBhvPop;
    const SimEntity* n = data[kWordDefender].e.Get();
    // The move he asked for is playing, or there is no defender left to work on, so the attack
    // starts. The turned latch keeps a dribble move from before the turn from counting.
    if (!n || (data[kWordTurned].i && AnimHas(e, kAnimDribbleMove))) {
        Bhv_Pop(e);
        DriveOrDecide(e);
        return 0;
    }
    // After a second he gives up, but not before a standing animation plays, so a move in progress
    // is not cut off.
    if (g_SimTime - data[kWordStart].f > kFaceUpLimit && AnimHas(e, kAnimStanding)) {
        Bhv_Pop(e);
        return 0;
    }
    float b[3];
    Basket(b);
    TurnInPlace(e, Sim_GetAngleToPoint(e, b), 1.0f);
    if (Sim_IsPointInViewCone(e, b, kCone45)) {
        // The crossover is requested only with the defender on the ball's side. The turn bit is
        // cleared with it, so that turning in place does not work against the move.
        if (Iso_IsDefenderOnBallSide(PlayerOf(e), reinterpret_cast<const SimPlayer*>(n))) {
            Mvs_RequestState(e, kReqCrossover);
            ClearInput(e, kInputTurnInPlace);
        }
        data[kWordTurned].i = 1;
    }
    return 0;
}

// Goes through two phases: turning toward the basket until the crossover animation starts, then
// steering or repeating the crossover depending on whether the ball has changed hands yet.
uint32_t Bhv_StandingCrossoverUpdate(SimEntity* e, BhvWord* data)
{
    CommonStart(e, "Bhv_StandingCrossoverUpdate", 551, false);
    float b[3];
    Basket(b);
    if (!Holds(e) || Sim_GetDistToOffenseBasket(e) < kNearBasket || Dead(e) || Mvs_IsInCollisionReaction(e))
        return kBhvPop;
    SimPlayer* p = PlayerOf(e);
    SimPlayer *n, *s;
    Nearest(p, &n, &s);
    // A double crossover is dropped when a second defender is near; a single one carries on.
    if (n && s && data[kWordDouble].i) {
        SetSpeed(e, 0.0f);
        Bhv_Pop(e);
        return kBhvRunAgain;
    }
    const bool crossing = Mvs_HasCrossoverAnim(e) != 0;
    bool beforeSwitch = false;
    if (crossing && e->anim) {
        // The switch event splits the animation. An event time that is not finite counts as
        // already switched, so an animation without a usable event cannot keep this behaviour
        // waiting.
        const float sw = Anim_FindEventTime(e->anim->chanA.anim, kCrossoverSwitchEvent, 0.0f);
        beforeSwitch = std::isfinite(sw) && sw >= e->anim->chanA.time;
    }
    const SimEntity* start = data[kWordDefender].e.Get();
    if (beforeSwitch)
        data[kWordSide].i = start && Iso_IsDefenderOnBallSide(p, reinterpret_cast<const SimPlayer*>(start)) ? 0 : 1;
    // The base heading is a quarter turn off his facing, chosen by the ball hand; side 1 keeps it
    // and another side reverses it. Example: facing 0 with the ball right and side 1 gives
    // -0x4000, so the probe lies 365.76 toward negative x. If that is off the court, the heading
    // flips to the opposite side, which is not probed again.
    const int32_t f = Anim_GetFacing(e);
    const int32_t base = (e->move && (e->move->stateFlags & kStateBallRight)) ? f - 0x4000 : f + 0x4000;
    int32_t a = data[kWordSide].i == 1 ? base : base + 0x8000;
    float probe[3] = {Pos(e)[0] + kSideProbe * ZkMath_Sin(a), 0.0f, Pos(e)[2] + kSideProbe * ZkMath_Cos(a)};
    if (!Court_IsPointInBounds(probe, 0.0f))
        a += 0x8000;
    if (!crossing) {
        TurnInPlace(e, Sim_GetAngleToPoint(e, b), 0.9f);
        // The request waits for an earlier dribble move to finish and for the basket to be in
        // view. It is repeated in each frame until the crossover animation shows up.
        if (Sim_IsPointInViewCone(e, b, kCone45) && !AnimHas(e, kAnimDribbleMove)) {
            SetSpeed(e, 0.0f);
            Mvs_RequestState(e, kReqCrossover);
        }
        return 0;
    }
    ControlRecord* c = e->control;
    // A single crossover is steered until the ball switches hands, then the entry ends and the
    // rest of the animation plays without it.
    if (!data[kWordDouble].i) {
        if (c) {
            c->desiredHeading = uint32_t(a & 0xFFFF);
            c->desiredSpeed = 1.0f;
        }
        if (!beforeSwitch) {
            Bhv_Pop(e);
            return kBhvRunAgain;
        }
        return 0;
    }
    if (beforeSwitch) {
        // If the defender has already bitten, clearing the double word turns this into a single
        // crossover, and from the next frame on the branch above steers it. Otherwise he stays on
        // the spot for the second one.
        if (Bhv_HasDefenderShifted(p, data)) {
            data[kWordDouble].i = 0;
            if (c) {
                c->desiredHeading = uint32_t(a & 0xFFFF);
                c->desiredSpeed = 1.0f;
            }
        } else {
            SetSpeed(e, 0.0f);
        }
        Mvs_RequestState(e, kReqCrossover);
        if (c)
            c->inputFlags |= kInputDribbleMove;
        return 0;
    }
    SetSpeed(e, 0.0f);
    ClearInput(e, kInputDribbleMove);
    Bhv_Pop(e);
    return kBhvRunAgain;
}

uint32_t Bhv_StandingSimpleCrossoverMoveUpdate(SimEntity* e, BhvWord* data)
{
    CommonStart(e, "Bhv_StandingSimpleCrossoverMoveUpdate", 825, false);
    if (Mvs_IsInCollisionReaction(e) || !Holds(e) || Iso_GetContactStrength(e) > kSimpleContactLimit)
        return kBhvPop;
    TurnInPlace(e, Phy_GetAngleToAttackedBasket(e), 1.0f);
    SimPlayer *n, *s;
    Nearest(PlayerOf(e), &n, &s);
    const bool inFront = n && Sim_IsInFrontOf(&n->ent, e);
    const bool close = inFront && Sim_GetDistToEntity(&n->ent, e) < kStandingCrossoverReach;
    // While the move plays he waits as long as the defender is still in front; once he no longer
    // is, the drive starts without waiting for the animation to end.
    if (AnimHas(e, kAnimDribbleMove)) {
        data[kWordDone].i = 1;
        if (!n || inFront)
            return 0;
        Bhv_Pop(e);
        DriveOrDecide(e);
        return kBhvRunAgain;
    }
    // The move has ended and the defender was not passed, so it is not tried again.
    if (data[kWordDone].i) {
        Bhv_Pop(e);
        return 0;
    }
    float b[3];
    Basket(b);
    // Nothing is requested until he faces the basket closely; the turn set above goes on
    // meanwhile.
    if (!Sim_IsPointInViewCone(e, b, kCone15))
        return 0;
    // Within 8 ft he crosses over toward the stored target. Farther off, or with nobody in front,
    // he closes in on the basket and tests again in the next frame.
    if (close) {
        Mvs_RequestState(e, kReqCrossover);
        const float target[3] = {data[kWordTarget].f, data[kWordTarget + 1].f, data[kWordTarget + 2].f};
        if (e->control)
            e->control->desiredHeading = uint32_t(Sim_GetAngleToPoint(e, target) & 0xFFFF);
        ClearInput(e, kInputSprint);
    } else {
        Bhv_MoveToPoint(e, b, 1, 1.0f);
    }
    return 0;
}

// Approaches the stored target, spins once the defender is near enough, and judges the result only
// after the animation is over.
uint32_t Bhv_StandingSpinMoveUpdate(SimEntity* e, BhvWord* data)
{
    CommonStart(e, "Bhv_StandingSpinMoveUpdate", 1121, false);
    if (Mvs_IsInCollisionReaction(e) || !Holds(e) || Iso_GetContactStrength(e) > kSpinContactLimit)
        return kBhvPop;
    if (AnimHas(e, kAnimDribbleMove) || IsSpinAnim(e)) {
        data[kWordDone].i = 1;
        return 0;
    }
    SimPlayer* p = PlayerOf(e);
    SimPlayer *n, *s;
    Nearest(p, &n, &s);
    // Both near defenders are checked, since the spin may catch either. Each one reacting to a
    // collision or flagged for contact gets the event, and one is enough to start the drive.
    if (data[kWordDone].i) {
        bool beaten = false;
        for (SimPlayer* d : {n, s}) {
            if (!d)
                continue;
            if (Mvs_IsInCollisionReaction(&d->ent) || (d->ent.move && d->ent.move->contactFlag)) {
                EVT_DefenderBeatenBySpinMove(d, p);
                beaten = true;
            }
        }
        Bhv_Pop(e);
        if (!beaten)
            return 0;
        DriveOrDecide(e);
        return kBhvRunAgain;
    }
    if (e->control) {
        // Sprint is cleared in each approach frame and set again below only when the spin is
        // requested, so he does not sprint on the way in.
        e->control->inputFlags &= ~(kInputSprint | kInputFacing);
        e->control->inputFlags |= kInputTurnInPlace;
    }
    const float target[3] = {data[kWordTarget].f, data[kWordTarget + 1].f, data[kWordTarget + 2].f};
    Bhv_MoveToPoint(e, target, 1, 1.0f);
    if (n && Sim_IsInFrontOf(&n->ent, e) && Sim_GetDistToEntity(&n->ent, e) < kStandingSpinReach) {
        Mvs_RequestState(e, kReqCrossover);
        if (e->control)
            e->control->inputFlags |= kInputSprint;
    }
    return 0;
}

uint32_t Bhv_PullUpFollowUpUpdate(SimEntity* e, BhvWord*)
{
    // Removed first, because the face-up may be pushed in its place. With a defender present who
    // meets neither condition, nothing follows and the hold on the dribble stays as it was.
    Bhv_Pop(e);
    SimPlayer* p = PlayerOf(e);
    SimPlayer *n, *s;
    Nearest(p, &n, &s);
    if (!n || (n->ent.move && (n->ent.move->stateFlags & (1ull << 14))) || Mvs_TestAnimStateBit0(&n->ent)) {
        if (e->ai)
            e->ai->flags &= ~kAiFlagHoldDribble;
        Bhv_StartStandingFaceUp(p);
    }
    return kBhvRunAgain;
}
