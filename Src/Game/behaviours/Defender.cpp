// The defender behaviour: every computer-controlled defender's bottom
// behaviour while his team defends. Each run it finds his man, reads the
// situation table (or the zone press), watches the ball handler for the
// moment to react or reach, and steers him to the situation's point, where
// the chosen action shapes his footwork.
#include <cfloat>

#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/behaviours/Defence.h"
#include "Game/behaviours/DefenceInternal.h"
#include "Game/behaviours/DefenceStandIns.h"
#include "Game/behaviours/Passing.h"
#include "Game/behaviours/Steering.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/CollisionReactions.h"
#include "Game/moves/DribbleMoves.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Collision.h"
#include "Game/sim/Court.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/sim/SimView.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

using namespace defence;

// Runs one defender for one update: it picks his man and a target point from the first matching
// situation row, then lets reactions, help and steal attempts cut in before it steers. What must
// last between runs sits in the behaviour entry's data words, which the matchup getters and the
// assignment setter also reach from outside. The result goes to the control record as speed,
// heading and facing, and the chosen action's callback comes last so that it can overwrite them.
// When the behaviour ends, two heuristic thresholds are put back to -1.
const BehaviorDescriptor g_BhvDefender = {Bhv_DefenderUpdate, Bhv_DefenderEnd, 0};

namespace {

constexpr float kNearRadius = 4.0f * kFoot;
constexpr float kArriveDistance = 21.336f;
constexpr float kTargetMargin = 36.576f;
constexpr int32_t kSetIntentionalFoul = 7;
constexpr int32_t kPressSetNone = 5;
constexpr int32_t kGameTypeNoFouls = 8;
// Angles here are 65536 to the full turn, so 0x6000 is 135 degrees.
constexpr int32_t kCone135 = 0x6000;

// The live-dribble clips of the animation tables: standing, walking,
// running, sprinting and protected dribbles in either hand, and the
// ball-protect stance a pressed dribbler turns side-on in.
constexpr int32_t kLiveDribbleAnims[] = {1034, 1035, 1177, 1178, 1211, 2106, 2110,
                                         2113, 2114, 2115, 2116, 2117, 2119};
static_assert(sizeof kLiveDribbleAnims / sizeof kLiveDribbleAnims[0] == 13);

// Rows are {distance from the basket, seconds}, with one table for each skill level. The closing
// FLT_MAX row keeps any distance inside the table.
const float kStealDelay0[][2] = {{0.0f, 1.0f}, {457.2f, 2.6f}, {609.6f, 5.0f}, {FLT_MAX, 5.0f}};
const float kStealDelay1[][2] = {{0.0f, 90.3f}, {457.2f, 90.8f}, {609.6f, 91.0f}, {FLT_MAX, 91.5f}};
const float kStealDelay2[][2] = {{0.0f, 90.1f}, {457.2f, 90.3f}, {609.6f, 90.45f}, {FLT_MAX, 90.65f}};
const float kFumbleDelay0[][2] = {{0.0f, 1.0f}, {457.2f, 1.0f}, {609.6f, 1.5f}, {FLT_MAX, 1.5f}};
const float kFumbleDelay1[][2] = {{0.0f, 0.2f}, {457.2f, 1.1f}, {609.6f, 1.25f}, {FLT_MAX, 1.5f}};
const float kFumbleDelay2[][2] = {{0.0f, 0.15f}, {457.2f, 0.6f}, {609.6f, 1.0f}, {FLT_MAX, 1.25f}};
const float kFumbleByDefense[][2] = {{50.0f, 0.7f},  {55.0f, 0.6f},  {60.0f, 0.55f}, {70.0f, 0.5f},
                                     {80.0f, 0.4f},  {90.0f, 0.35f}, {100.0f, 0.3f}};

// The ball's horizontal distance from the nearer basket.
float BallFromBasket()
{
    const float* b = Sim_GetBallPosition();
    // Taking the absolute z folds the court in half, so one basket position serves both ends.
    const float dz = kBasketZ - std::fabs(b[2]);
    return std::sqrt(b[0] * b[0] + dz * dz);
}

float StealClamp(float d)
{
    const TeamTactics* t = g_DefenseTeam ? g_DefenseTeam->tactics : nullptr;
    // While a double team is on, a ball farther out than 457.2 is treated as being at 457.2, so
    // the delay is read from the nearer part of the curves.
    return t && t->doubleTeamTarget && d > 457.2f ? 457.2f : d;
}

bool GameStateDefends()
{
    return g_SimGameState == kGameStateLive || g_SimGameState == kGameStateInbound || g_SimGameState == 0;
}

void RunNext(SimEntity* e) { e->ai->flags |= kAiFlagRunNextFrame; }

// Pushes the reaction unless it runs, with data word 0 = now (live play only).
BehaviorStackEntry* PushReaction(SimEntity* e, const BehaviorDescriptor* desc)
{
    // Null means that nothing was pushed, so a caller that fills more data words has to test the
    // result first.
    if (!LivePlay() || Bhv_Find(e->ai, desc))
        return nullptr;
    BehaviorStackEntry* entry = Bhv_Push(e, desc);
    entry->data[0].f = Now();
    return entry;
}

// Step 9: an idle face now and then.
void IdleExpression(SimEntity* e, BhvWord* d)
{
    // The random draw is made only once the gap has passed. The stored time is the end of the
    // expression, so a face started at 10.0 stores 10.8 and the next one can come only after 12.8.
    if (!(Now() - d[kDefWordExpressionTime].f > 2.0f) || !(Draw() < 0.01f))
        return;
    SimPlayer* p = AsPlayer(e);
    if (Draw() >= 0.5f || p == g_LastScorer)
        Sim_StartFaceExpression(p, 0.8f);
    else
        Sim_StartRandomFaceExpression(p);
    d[kDefWordExpressionTime].f = Now() + 0.8f;
}

// Step 10: the reactions to the ball holder; 1 when the update ends here.
bool ReactToHolder(SimEntity* e, SimEntity* h, TeamTactics* t)
{
    AiRecord* ai = e->ai;
    // Pressing the dribble.
    if (Bhv_IsLiveDribbleAnim(h)) {
        float dp[3];
        Mvs_GetDribblePoint(h, dp);
        // Within 5 ft of the dribble point the update ends here even if no reaction was pushed, so
        // the steal and steering steps are skipped for this run.
        if (DistTo(e, dp) < 152.4f) {
            if (!(e->move && e->move->contactFlag))
                PushReaction(e, &g_BhvPressDribble);
            return true;
        }
    }
    // The crossover in front of him.
    if (Sim_IsInFrontOf(h, e) && Mvs_HasCrossoverAnim(h) && ai->crossoverLockout < Now() &&
        (ai->crossoverStalled || ai->crossoverBeaten)) {
        // Each must have the other in his view cone, within 9 ft, before a reaction starts. If
        // that fails the function still returns true, so the update ends either way.
        if (Sim_IsPointInViewCone(e, Sim_GetEntityPosition(h), kCone135) && Sim_IsPointInViewCone(h, Sim_GetEntityPosition(e), kCone135) &&
            Dist(e, h) < 274.32f) {
            // Being beaten outranks being stalled; the stall starts only when he is not beaten.
            if (!ai->crossoverBeaten) {
                if (ai->crossoverStalled)
                    Bhv_StartCrossoverStall(e, h);
            } else if ((ZkRandom_Next(&g_GameRandom) & 1u) && !Mvs_IsCrossoverFallActive()) {
                Bhv_StartCrossoverFall(e, h);
            } else {
                Bhv_StartCrossoverRecover(e, h);
            }
        }
        return true;
    }
    // The intentional foul, unless the shot clock runs out first anyway.
    if (t->defensiveSet == kSetIntentionalFoul) {
        // With more than 30 s of game left, the shot clock rule on and, say, 4 s on the shot
        // clock, he holds off the foul. In the last 30 s of the game clock this exception no
        // longer applies.
        const float shotClock = std::fmin(g_ShotClock, REF_GetShotClockLength());
        if (g_GameClock > 30.0f && g_GameSettings.RuleShotClock && shotClock < 5.0f)
            return false;
        // The claim is asked for last, so a defender who is out of range or in a game type without
        // fouls does not make one.
        if (Dist(e, h) < 182.88f && g_GameSettings.GameType != kGameTypeNoFouls && Cch_ClaimFoul(e)) {
            PushReaction(e, &g_BhvIntentionalFoul);
            RunNext(e);
            return true;
        }
    }
    return false;
}

// The reach point of a jump at the dribble, and whether it is on.
bool TryJumpDribble(SimEntity* e, SimEntity* h)
{
    const int32_t f = Facing(h);
    const float fx = ZkMath_Sin(f), fz = ZkMath_Cos(f);
    const float* ball = Sim_GetBallPosition();
    // Leads the ball by 0.4 s along the holder's facing, at the holder's present speed.
    const float lead = MotionSpeed(h) * 0.4f;
    const float q[3] = {ball[0] + fx * lead, 0.0f, ball[2] + fz * lead};
    float ox = g_StealReachHandOffset[0] * e->scale;
    float oz = g_StealReachHandOffset[2] * e->scale;
    // The hand offset is mirrored for this move bit, which puts the reacher on the other side of
    // the ball.
    if (MoveBit(h, 1)) {
        ox = -ox;
        oz = -oz;
    }
    // Turns the hand offset by the holder's facing and takes it off the ball point, which leaves
    // the place where the body must be for the hand to meet the ball. At facing 0 and scale 1,
    // without mirroring, the default offset puts him 60 units short of the ball in z.
    float x[3] = {q[0] - (ox * ZkMath_Cos(f) + oz * ZkMath_Sin(f)), 0.0f, q[2] - (oz * ZkMath_Cos(f) - ox * ZkMath_Sin(f))};
    const float own = MotionSpeed(e);
    // Allows for the ground he covers himself before contact, added when the holder is in front of
    // him and subtracted otherwise.
    const float along = own * g_StealReachContactTime * (Sim_IsInFrontOf(e, h) ? 1.0f : -1.0f);
    x[0] += fx * along;
    x[2] += fz * along;
    // He has to cover the gap at his present speed in the time left before contact: 0.4 - 0.25 =
    // 0.15 s, so a speed of 400 allows 60 units and a standing defender never qualifies. The ball
    // must also be less than 5 ft past midcourt in the direction of attack.
    if (!(DistTo(e, x) < own * (0.4f - g_StealReachContactTime)) || Court_IsPathBlocked(e, x) ||
        !(q[2] * Dir() < 152.4f))
        return false;
    // Word 0 already holds the push time, so the reach point goes into words 1 to 3. The result is
    // true even if the push was refused, and ReachForBall then clears its steal time.
    if (BehaviorStackEntry* entry = PushReaction(e, &g_BhvJumpDribble))
        for (int i = 0; i < 3; ++i)
            entry->data[1 + i].f = x[i];
    return true;
}

bool TryPoke(SimEntity* e, SimEntity* h, SimEntity* m, TeamTactics* t)
{
    const uint32_t ha = AnimFlags(h);
    if ((h->ai && Bhv_IsReceivingPass(h->ai)) || (ColFlags(e) & kColFlagPostContact) || Mvs_IsPostUpPivot(e))
        return false;
    // Against his own man he pokes only if that man is the double-team target or his animation has
    // flag bit 4 set.
    if (h == m && Ent(t->doubleTeamTarget.Get()) != h && !(ha & (1u << 4)))
        return false;
    if (Sim_GetBallPosition()[1] >= 182.88f || (ha & (0xFC00u | (1u << 29))) || !e->joints)
        return false;
    float mv[3];
    AnimMotion(h, mv);
    const float* ball = Sim_GetBallPosition();
    // Aims at where the ball will be 0.3 s on, carried by the holder's animation motion.
    const float p[3] = {ball[0] + mv[0] * 0.3f, 0.0f, ball[2] + mv[2] * 0.3f};
    const int32_t a1 = Bhv_AngleDiff(Facing(h), Bhv_FloorBearing(Bhv_JointPoint(e, 20), p));
    const int32_t a2 = Bhv_AngleDiff(Facing(h), Bhv_FloorBearing(Bhv_JointPoint(e, 27), p));
    const float limit = 4.5f * kFoot * ((ha & 0x30u) ? 1.0f : 0.6f);
    // Each move bit rules out one side, and only when both joints bear 45 degrees or more to that
    // side. With bit 0 set, angles of -9000 and -7000 still count as reachable, because the second
    // is inside -8192.
    const bool reachable = (MoveBit(h, 0) && !(a1 <= -8192 && a2 <= -8192)) || (MoveBit(h, 1) && !(a1 >= 8192 && a2 >= 8192));
    if (!(Bhv_FloorDistance(Bhv_JointPoint(e, 27), p) <= limit) || t->pressNow || !reachable)
        return false;
    PushReaction(e, &g_BhvPoke);
    return true;
}

// Step 12: 1 when a steal attempt took over.
bool ReachForBall(SimEntity* e, BhvWord* d, SimEntity* h, SimEntity* m, TeamTactics* t)
{
    // Zero means that no steal time is set. The time is set on one run and acted on in a later
    // one, and it goes back to zero when the holder is gone or an attempt is made.
    float& stealTime = d[kDefWordStealTime].f;
    if (!h) {
        stealTime = 0.0f;
        return false;
    }
    // The time is pushed back on every run while the rebound move lasts, so the wait really starts
    // when that move ends.
    if (Mvs_IsReboundMove(h->move)) {
        stealTime = Now() + Draw() * 0.6f;
        return false;
    }
    if (stealTime == 0.0f && Mvs_IsInCollisionReaction(h)) {
        // If this test fails the time stays zero, so the chance is looked at again on the next run
        // for as long as the holder's reaction lasts.
        if (!Mvs_IsPostUpPivot(e) && Sim_IsPointInViewCone(e, Sim_GetBallPosition(), kCone135) && DistTo(e, Sim_GetBallPosition()) < 243.84f)
            stealTime = Now() + Bhv_GetFumbleStealDelay(e, BallFromBasket());
        return false;
    }
    if (stealTime == 0.0f) {
        stealTime = Now() + Bhv_GetStealDelay(BallFromBasket());
        return false;
    }
    // Post contact on the holder cuts the wait short, but only once a time has been set by the
    // steps above.
    if (Now() <= stealTime && !(ColFlags(h) & kColFlagPostContact))
        return false;
    const bool taken = (AnimFlags(h) & 0x380u) ? (Sim_IsInFrontOf(h, e) && TryJumpDribble(e, h)) : TryPoke(e, h, m, t);
    // A failed try leaves the expired time in place, so he tries again on each run until one
    // succeeds or the time is reset.
    if (!taken)
        return false;
    RunNext(e);
    stealTime = 0.0f;
    return true;
}

} // namespace

SimEntity* defence::Def_FindDoubleTeamPartner(SimEntity* e, SimEntity* m)
{
    TeamTactics* t = TacticsOf(e);
    const SimPlayer* man = AsPlayer(m);
    if (!t || !man)
        return nullptr;
    SimPlayer* f = t->doubleTeamer.Get();
    // The double teamer cannot be his own partner, so for him the partner is the defender first
    // matched to the man. Slots count from 1 and the matchup array from 0: slot 3 reads
    // baseMatchups[2], and a slot outside 1 to 5 gives no partner.
    if (f && &f->ent == e) {
        f = nullptr;
        if (man->slot >= 1 && man->slot <= 5)
            f = Sim_FindPlayerBySlot(AsPlayer(e)->team, t->baseMatchups[man->slot - 1]);
    }
    return f ? &f->ent : nullptr;
}

int Bhv_IsLiveDribbleAnim(const SimEntity* entity)
{
    const uint32_t* ref = entity && entity->anim ? entity->anim->chanA.anim.Get() : nullptr;
    if (!ref)
        return 0;
    for (int32_t id : kLiveDribbleAnims)
        if (int32_t(*ref) == id)
            return 1;
    return 0;
}

float Bhv_GetStealDelay(float d)
{
    d = StealClamp(d);
    switch (Skill()) {
    case 0:
        return Hur_EvalCurve(kStealDelay0, d);
    case 1:
        return Hur_EvalCurve(kStealDelay1, d);
    case 2:
        return Hur_EvalCurve(kStealDelay2, d);
    default:
        // A skill level without a curve gives no delay, yet the attempt still waits for a later
        // run because ReachForBall returns right after setting the time.
        return 0.0f;
    }
}

float Bhv_GetFumbleStealDelay(SimEntity* entity, float d)
{
    d = StealClamp(d);
    float base = 0.0f;
    switch (Skill()) {
    case 0:
        base = Hur_EvalCurve(kFumbleDelay0, d);
        break;
    case 1:
        base = Hur_EvalCurve(kFumbleDelay1, d);
        break;
    case 2:
        base = Hur_EvalCurve(kFumbleDelay2, d);
        break;
    default:
        return 0.0f;
    }
    return base * Hur_EvalCurve(kFumbleByDefense, Rating(entity, kRstDefense));
}

SimEntity* Bhv_GetDefenderMatchup(SimEntity* entity)
{
    const BehaviorStackEntry* d = DefenderEntry(entity);
    if (!d)
        return nullptr;
    const TeamTactics* t = TacticsOf(entity);
    // The stored man counts in man coverage and in the intentional foul set; otherwise the region
    // set decides who his man is.
    if (!t || t->defensiveSet == kSetIntentionalFoul || !HasRegionSet(t))
        return d->data[kDefWordMan].e.Get();
    return Tac_GetDefenderMan(entity);
}

SimPlayer* Bhv_GetDefenderMatchup(const SimPlayer* defender)
{
    SimEntity* man = Bhv_GetDefenderMatchup(defender ? const_cast<SimEntity*>(&defender->ent) : nullptr);
    // The type test must come before the cast, which relies on the entity sitting at the start of
    // SimPlayer.
    return man && man->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(man) : nullptr;
}

void Bhv_SetDefenderAssignment(SimEntity* entity, SimEntity* man, float pressure)
{
    // An entity without a defender entry has nowhere to keep the assignment, so the call does
    // nothing for him.
    if (BehaviorStackEntry* d = DefenderEntry(entity)) {
        d->data[kDefWordPressure].f = pressure;
        d->data[kDefWordMan].e = man;
    }
}

SimEntity* Bhv_GetDefenderPartner(SimEntity* entity)
{
    const BehaviorStackEntry* d = DefenderEntry(entity);
    return d ? d->data[kDefWordPartner].e.Get() : nullptr;
}

void Bhv_DefenderEnd(SimEntity* entity, BhvWord*)
{
    SimPlayer* p = AsPlayer(entity);
    if (p && p->heuristics) {
        Hur_SetThreshold(p->heuristics, kHurSlotHelpDefence, -1.0f);
        Hur_SetThreshold(p->heuristics, kHurSlotGamble, -1.0f);
    }
}

// Returns kBhvPop when he lacks what the behaviour needs or his team is not defending, and 0 in
// the other cases, which includes every early exit after a reaction.
uint32_t Bhv_DefenderUpdate(SimEntity* e, BhvWord* d)
{
    SimPlayer* self = AsPlayer(e);
    ControlRecord* c = e ? e->control : nullptr;
    if (!self || !c || !e->ai || !self->team || !self->team->tactics)
        return kBhvPop;
    TeamTactics* t = self->team->tactics;
    float radius = kNearRadius;
    SimEntity* m = Bhv_GetDefenderMatchup(e);
    const bool zone = HasRegionSet(t);
    const bool backcourt = Sim_GetBallPosition()[2] * Dir() < 0.0f;
    SetTurnInPlace(c, false);
    if (self->team != g_DefenseTeam)
        return kBhvPop;
    SimEntity* h = Holder();
    Bhv_SetAiFlagBit0(e->ai, 1);
    // Cleared on each run, so a partner from an earlier run cannot linger.
    d[kDefWordPartner].e = nullptr;
    // In other game states he stands still but keeps his place on the stack, ready to go on when
    // play resumes.
    if (!GameStateDefends()) {
        c->desiredSpeed = 0.0f;
        ClearFacing(c);
        Bhv_SetAiFlagBit0(e->ai, 0);
        return 0;
    }
    // The larger of the team's and his own pressure wins: 0.4 for the team and 0.7 for him gives
    // 0.7.
    const float pressure = std::fmax(t->defensivePressure, d[kDefWordPressure].f);
    const bool pressing = g_BallInBackcourtPhase && backcourt && t->pressNow;
    // Where the zone wants him: without a man of his own he takes this spot.
    float zoneSpot[3] = {0.0f, 0.0f, 0.0f};
    if (!zone) {
        Tac_StampSpotState(nullptr, e, t);
    } else if (t->defensiveSet != kSetIntentionalFoul && !pressing) {
        m = Tac_ComputeDefenderSpot(zoneSpot, t, e, pressure);
        radius *= 0.75f;
    }

    // The situation: the zone press's one row, or the table.
    const DefenderAction* action = nullptr;
    const DefenderSituation* rows = g_DefenderSituations;
    int rowCount = kDefenderSituations;
    SimEntity* rowMan = m;
    if (pressing && t->pressSet != kPressSetNone) {
        rows = g_ZonePressSituations;
        rowCount = 1;
        // The press works against the ball: its holder, or the pass receiver while nobody holds
        // it. With neither, the row is still tested with a null man and m stays as it was.
        rowMan = h ? h : (g_SimBall ? Ent(g_SimBall->passReceiver) : nullptr);
        if (rowMan)
            m = rowMan;
    }
    // The first row that passes wins, so the order of the table is its priority. Each test also
    // gets the index chosen last time. If none passes, the target words keep the point from the
    // earlier run.
    for (int i = 0; i < rowCount; ++i) {
        if (!rows[i].test(e, rowMan, d[kDefWordSituation].i, i))
            continue;
        float point[3] = {0.0f, 0.0f, 0.0f};
        action = rows[i].target(e, rowMan, point, pressure);
        for (int k = 0; k < 3; ++k)
            d[kDefWordTarget + k].f = point[k];
        d[kDefWordSituation].i = i;
        d[kDefWordSteer].u = rows[i].steer;
        break;
    }
    if (zone && !action) {
        for (int k = 0; k < 3; ++k)
            d[kDefWordTarget + k].f = zoneSpot[k];
        const float dist = Bhv_FloorDistance(Sim_GetEntityPosition(e), &d[kDefWordTarget].f);
        // Two limits stop him flickering between running and standing: he starts to run beyond 6
        // ft and stops at 5 ft. At 5.5 ft a runner keeps running and a standing man stays put.
        if (!Running(e))
            action = dist > 6.0f * kFoot ? &g_DefActRun : &g_DefActFutzing;
        else
            action = dist <= 5.0f * kFoot ? &g_DefActFutzing : &g_DefActRun;
    }
    float target[3] = {d[kDefWordTarget].f, d[kDefWordTarget + 1].f, d[kDefWordTarget + 2].f};
    // Only the local copy is clamped; the data words keep the point as the situation gave it.
    Court_ClampPointToBounds(target, kTargetMargin);

    IdleExpression(e, d);
    if (h && ReactToHolder(e, h, t))
        return 0;
    if (Hur_GetReportedValue(self, self, kHurSlotHelpDefence) != -1.0f) {
        Bhv_Push(e, &g_BhvHelpHold);
        RunNext(e);
        c->desiredSpeed = 0.0f;
        return 0;
    }
    if (ReachForBall(e, d, h, m, t))
        return 0;

    // Steering and speed.
    if (MoveBit(e, 14))
        return 0;
    float dist = DistTo(e, target);
    bool useVector = false;
    if (d[kDefWordSteer].u && Bhv_Steer(e, target) == 1) {
        if (e->ai->steerResultKind == kSteerVector)
            useVector = true;
        else if (e->ai->steerResultKind == kSteerBlocked || e->ai->steerResultKind == kSteerBoxedIn)
            dist = 0.0f;
    }
    int32_t heading = BearingTo(e, target);
    if (SimView_IsCutawaySubject(e))
        heading = Dir() < 1.0f ? 0x8000 : 0;
    // No speed is written on this path, so stopping is left to the arrive callback.
    if (dist < kArriveDistance) {
        if (action && action->arrive)
            action->arrive(e, m);
        return 0;
    }
    // Slows him near the point: with a radius of 4 ft, 2 ft gives 0.55 * 0.5 + 0.1 = 0.375. The
    // ramp ends at 0.65 and full speed applies from the radius outwards.
    const float speed = dist < radius ? 0.55f * dist / radius + 0.1f : 1.0f;
    if (useVector)
        heading = Bhv_SteerHeading(heading, e->ai->steerVector);
    c->desiredSpeed = speed;
    SetHeading(c, heading);
    // Runs after speed and heading are written, because the action may replace either.
    if (action && action->move)
        action->move(e, m, dist);
    return 0;
}
