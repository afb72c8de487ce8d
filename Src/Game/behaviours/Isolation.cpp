/*
 * Plays out an isolation for the ball handler: he waits at a spot while the floor clears, faces
 * up, approaches or walks to an attack point, and works through a short list of dribble moves that
 * ends in a drive, shot or pass. Bhv_StartIsolation pushes the controller and then a wait above
 * it, each with its own data words. The controller first checks ball, time, defenders and
 * animation, then hands over to Iso_UpdateState, which acts on the state in kIsoState;
 * Iso_EnterState prepares a state. Choices draw on g_GameRandom and on rating curves. Popping the
 * controller invalidates its data, so code must return straight after EndIsolation.
 */
#include "Game/behaviours/Isolation.h"

#include <cmath>

#include "Game/anim/Anim.h"
#include "Game/anim/AnimCurve.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BallHandlerActions.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/DriveTheLane.h"
#include "Game/behaviours/OffenseInternal.h"
#include "Game/behaviours/OffenseMovement.h"
#include "Game/behaviours/Passing.h"
#include "Game/behaviours/SetPlayBehaviours.h"
#include "Game/behaviours/StandingDribbleMoves.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/DribbleMoves.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/Moves.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/HandlerTactics.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/ShotChance.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/UserControl.h"

const BehaviorDescriptor g_BhvIsolationDesc = {Bhv_IsolationUpdate, Bhv_IsolationEnd, kBhvFlagPlaySlot};
const BehaviorDescriptor g_BhvIsolationWaitDesc = {Bhv_IsolationWaitUpdate, nullptr, kBhvFlagPlaySlot};

namespace {

constexpr int kSlotShootNow = 6;
constexpr int kSlotCreateShot = 8;

// Times are in seconds of g_SimTime. The role limit ends an isolation; the script limit counts
// while he is without the ball.
constexpr float kRoleSeconds = 9.0f;
constexpr float kScriptSeconds = 6.0f;
constexpr float kWaitLatest = 3.0f;
constexpr float kClearOutReach = 304.8f;
constexpr float kWaitWalkSpeed = 0.69f;
constexpr float kSpotWalkSpeed = 0.72f;
constexpr float kSlowWalk = 0.4f;
constexpr float kFaceUpDelay = 0.5f;
constexpr float kDoubleTeamLimit = 1.0f;
constexpr float kLateClock = 3.0f;
constexpr float kNoDefender = 3048.0f;
constexpr float kTooClose = 152.4f;
constexpr float kBackedOff = 203.2f;
constexpr float kApproachReach = 243.84f;
constexpr float kAttackBeyond = 243.84f;
constexpr float kCourtInset = -91.44f;
constexpr float kTargetNearBasket = 784.86f;
constexpr float kAtAttackPoint = 67.056f;
constexpr float kNearAttackPoint = 182.88f;
constexpr float kPairSpread = 121.92f;
constexpr float kCloseDefender = 213.36f;
constexpr float kCrossoverRoom = 365.76f;
constexpr float kSpinRoom = 304.8f;
constexpr float kSpinTooClose = 121.92f;
constexpr float kPullUpDepth = 1315.72f;
constexpr float kContactLimit = 0.25f;
constexpr float kWalkContactLimit = 0.5f;
// Angles count 0x10000 to the full turn, so this is about 5 degrees and the shot limit below about
// 10.
constexpr int32_t kFacingLimit = 0x38e;
constexpr int32_t kShotFacingLimit = 0x71c;
constexpr int32_t kFaceUpCone = 0x4000;
constexpr int32_t kBasketLineAngle = 1274;

constexpr uint32_t kAnimStanding = 1u << 4;
constexpr uint32_t kAnimBit10 = 1u << 10;

// Each curve is a row of input and output pairs in rising input order. The outputs are compared
// with a random draw, except in kShotByGuards, where they are the shot chance he needs.
constexpr float kPullUpByRating[][2] = {{50, 0.2f}, {70, 0.35f}, {80, 0.5f}, {90, 0.65f}, {99, 0.7f}};
constexpr float kJumpShotByChance[][2] = {{0.4f, 0}, {0.5f, 0.15f}, {0.7f, 0.3f}, {1.0f, 0.5f}};
// Ball handling of 75 or less gives 0, so RollDribbleMove cannot succeed for such a player; from
// 76 on the chance climbs steeply.
constexpr float kWillingness[][2] = {{0, 0}, {75, 0}, {76, 0.1f}, {80, 0.5f}, {85, 0.7f}, {90, 0.9f}, {100, 1.0f}};
constexpr float kCrossoverByMatchup[][2] = {{-15, 0}, {-5, 0.1f}, {0, 0.35f}, {5, 0.4f}, {10, 0.5f}, {20, 0.6f}};
constexpr float kSpinByMatchup[][2] = {{-15, 0.05f}, {-5, 0.1f}, {0, 0.4f}, {5, 0.5f}, {10, 0.8f}};
constexpr float kShotByGuards[][2] = {{0, 1.0f}, {1, 0.8f}, {2, 0.5f}, {3, 0.45f}, {4, 0.45f}, {5, 0.45f}};

template <int N>
float Curve(const float (&points)[N][2], float x)
{
    // The table is passed as a flat float array, with N counting the pairs and not the floats.
    return Anim_EvalCurveClamped(&points[0][0], N, x);
}

float Now() { return g_SimTime; }
float Random() { return ZkRandom_NextFloat(&g_GameRandom); }
bool RandomBit() { return (ZkRandom_Next(&g_GameRandom) & 1u) != 0; }
uint64_t Draw() { return ZkRandom_Next(&g_GameRandom); }
// The pull-up and pass choices are rarer in the one-on-one game.
uint64_t ChoiceModulus() { return g_GameSettings.GameType == kGameTypeRidOva ? 6u : 3u; }

int32_t Rating(const SimPlayer* p, int32_t rating) { return p ? Tac_GetRating(p, rating) : 0; }

bool Live(const SimEntity* e) { return e->move && (e->move->stateFlags & kStateLiveDribble); }

bool ComputerControlled(const SimEntity* e)
{
    // A user's player counts as computer-controlled too while any control flag is set, since a
    // behaviour is then steering him.
    return e->control && (e->control->port == -1 || e->control->controlFlags != 0);
}

void Basket(const SimEntity* e, float* out) { Off_BasketPoint(e, out); }

bool Facing(const SimEntity* e)
{
    return Bhv_AbsAngleDiff(Anim_GetFacing(e), Phy_GetAngleToAttackedBasket(e)) <= kFacingLimit;
}

void Nearest(SimPlayer* p, SimPlayer** n, SimPlayer** s)
{
    *n = *s = nullptr;
    // The outputs are nulled before the search, so callers can test both pointers whatever the
    // search finds.
    Tac_FindNearestDefenders(p, n, s);
}

void SetSpeed(SimEntity* e, float speed)
{
    if (e->control)
        e->control->desiredSpeed = speed;
}

void ReadPoint(const BhvWord* data, int at, float* out)
{
    for (int k = 0; k < 3; ++k)
        out[k] = data[at + k].f;
}

void LateClockThresholds(SimPlayer* p)
{
    // Called on each update of both the wait and the controller. With 3 seconds or less to shoot
    // it replaces the thresholds that the isolation set for itself.
    if (Tac_GetTimeToShoot() <= kLateClock) {
        Hur_SetThreshold(p->heuristics, kSlotShootNow, 0.6f);
        Hur_SetThreshold(p->heuristics, kSlotCreateShot, 0.65f);
    }
}

// The opposing team's on-court player nearest the ball's floor point.
SimPlayer* OpponentNearestBall(const SimPlayer* p)
{
    if (!p->team || !g_SimBall || !g_SimBall->physics)
        return nullptr;
    const SimTeam* other = p->team == &g_HomeTeam ? &g_AwayTeam : &g_HomeTeam;
    const float* b = g_SimBall->physics->position;
    // Height is dropped so that a ball in the air is judged by the floor point beneath it.
    const float ball[3] = {b[0], 0.0f, b[2]};
    SimPlayer* best = nullptr;
    float bestDist = 0.0f;
    for (SimPlayer* o = other->firstPlayer; o; o = o->nextTeammate) {
        if (!o->ent.body)
            continue;
        const float d = Bhv_FloorDistance(Bhv_Position(&o->ent), ball);
        if (!best || d < bestDist) {
            best = o;
            bestDist = d;
        }
    }
    return best;
}

// The smallest distance from the player's floor point to where any other
// player (the two guarding him and those standing still left out) will be
// in 0.5 s and in 1.5 s.
float NearestPredicted(SimPlayer* p, const SimPlayer* n, const SimPlayer* s)
{
    const float* at = Bhv_Position(&p->ent);
    const float here[3] = {at[0], 0.0f, at[2]};
    // Stays at infinity when nobody is counted, which the wait reads as a cleared floor.
    float best = kOffInfinity;
    for (SimTeam* team : {&g_HomeTeam, &g_AwayTeam}) {
        for (SimPlayer* o = team->firstPlayer; o; o = o->nextTeammate) {
            if (o == p || o == n || o == s || !o->ent.body)
                continue;
            if (o->ent.anim && (o->ent.anim->properties & kAnimStanding))
                continue;
            const float* q = o->ent.body->position;
            const float* v = o->ent.body->velocity;
            // Assumes constant velocity. A player 600 cm away coming straight on at 200 cm/s gives
            // 500 and 300; the 300 counts, and being under 304.8 it keeps the wait going.
            for (float t : {0.5f, 1.5f}) {
                const float ahead[3] = {q[0] + v[0] * t, 0.0f, q[2] + v[2] * t};
                best = std::fmin(best, Bhv_FloorDistance(here, ahead));
            }
        }
    }
    return best;
}

// Ends his play role and pops the controller (it must be on top).
void EndIsolation(SimPlayer* p)
{
    // The role is finished while the controller is still on the stack. The pop takes the top
    // entry, so calling this from below another behaviour would remove the wrong one.
    Ply_FinishPlayerRole(p, 0);
    Bhv_Pop(&p->ent);
}

void EnterMoves(SimPlayer* p, BhvWord* data)
{
    // The state has to be written here because Iso_EnterState stores it only for face-up and
    // attack; for the moves it just builds the list.
    data[kIsoState].i = kIsoMoves;
    Iso_EnterState(p, data, kIsoMoves);
}

void FaceUpState(SimPlayer* p, BhvWord* data)
{
    SimEntity* e = &p->ent;
    ControlRecord* c = e->control;
    SimPlayer *n, *s;
    Nearest(p, &n, &s);
    // Without a defender the distance is taken as 3048 cm, which leads to the approach below.
    const float d = n ? Sim_GetDistToEntity(&n->ent, e) : kNoDefender;
    const bool facing = Facing(e);
    c->desiredHeading = uint32_t(Phy_GetAngleToAttackedBasket(e)) & 0xFFFFu;
    c->desiredSpeed = 1.0f;
    c->inputFlags |= kConInputTurnInPlace;
    // The facing style is asked for while he still has to turn and neither a lock, a live dribble
    // nor a dead one forbids it; otherwise the mode bits are cleared.
    if (!facing && !Mvs_IsLocked(e->move) && !Live(e) && !Off_DribbleDead(e))
        Bhv_SetInputFlags(c, kConInputFacingBasket | kConInputFaceToward,
                          kConInputFacingTargetMask | kConInputFacingModeMask);
    else
        c->inputFlags &= ~uint32_t(kConInputFacingModeMask);
    // Records the first moment he faces the basket in this state; the approach needs half a second
    // from then.
    if (facing && !data[kIsoFacedUp].i) {
        data[kIsoFacedUp].i = 1;
        data[kIsoFaceUpTime].f = Now() + kFaceUpDelay;
    }
    float b[3];
    Basket(e, b);
    if (!Sim_IsPointInViewCone(e, b, kFaceUpCone))
        return;
    // The order decides. Under 152.4 cm he attacks at once; beyond 203.2 cm he approaches after
    // the facing delay. At 180 cm neither applies, so he stays until the hold time runs out and
    // then starts his moves.
    if (d < kTooClose) {
        Iso_EnterState(p, data, kIsoAttack);
    } else if (d > kBackedOff && data[kIsoFacedUp].i && Now() > data[kIsoFaceUpTime].f) {
        // Written before the call because entering the approach does not store the state, and the
        // update right after it would otherwise run face-up again.
        data[kIsoState].i = kIsoApproach;
        Iso_EnterState(p, data, kIsoApproach);
        Iso_UpdateState(p, data);
    } else if (Now() > data[kIsoHoldUntil].f) {
        EnterMoves(p, data);
        Iso_UpdateState(p, data);
    } else if (facing && Now() - data[kIsoLastTry].f >= 2.0f) {
        // Tried at most once in two seconds. A successful roll must also win a one-in-three draw,
        // and the crossover is looked at before the pull-up.
        const bool pullUp = n && Iso_RollJumpShot(p, n, 1);
        const bool crossover = n && Iso_RollCrossover(p, n);
        data[kIsoLastTry].f = Now();
        if (Tac_CountGuardingDefenders(p) < 1) {
            e->ai->flags &= ~kAiFlagHoldDribble;
            Bhv_StartStandingFaceUp(p);
        } else if (crossover && Draw() % 3 == 0) {
            e->ai->flags |= kAiFlagHoldDribble;
            Bhv_StartStandingDoubleCrossover(p);
        } else if (pullUp && Draw() % 3 == 0) {
            Bhv_StartPullUpJumper(p, 1);
        }
    }
}

void AttackPointState(SimPlayer* p, BhvWord* data)
{
    SimEntity* e = &p->ent;
    float point[3];
    ReadPoint(data, kIsoAttackPoint, point);
    const float d = Bhv_FloorDistance(Bhv_Position(e), point);
    if (ComputerControlled(e) && e->move)
        e->move->behaviourIdle = 0;
    // He walks until he is within 67.056 cm or contact reaches 0.5, whichever comes first.
    if (d > kAtAttackPoint && Iso_GetContactStrength(e) < kWalkContactLimit) {
        Bhv_MoveToPoint(e, point, 0, kSlowWalk);
        return;
    }
    Bhv_StopPlayer(e);
    // Separates arriving from being held up: stopped by contact 150 cm short he still starts his
    // moves, at 250 cm he faces up again.
    if (d < kNearAttackPoint)
        EnterMoves(p, data);
    else
        Iso_EnterState(p, data, kIsoFaceUp);
}

} // namespace

// ---------------------------------------------------------------------------
// Start and end

void Bhv_StartIsolation(SimPlayer* player, const float* spot)
{
    SimEntity* e = player ? &player->ent : nullptr;
    if (!e || !e->ai || !e->control || !spot)
        return;
    BehaviorStackEntry* entry = Bhv_Push(e, &g_BhvIsolationDesc);
    // Nothing may be set up on the scratch entry: the held step and the thresholds are undone by
    // the controller's end function.
    if (entry == &g_BhvScratchEntry)
        return;
    BhvWord* data = entry->data;
    // Data words are cleared first because kIsoDoubleTime, kIsoLastCode and the other running
    // values must start from zero.
    for (int k = 0; k < kBhvDataWords; ++k)
        data[k].u = 0;
    for (int k = 0; k < 3; ++k)
        data[kIsoSpot + k].f = spot[k];
    // The caller passes four floats: the spot's three coordinates and then the radius within which
    // he counts as being there.
    data[kIsoRadius].f = spot[3];
    // The nine seconds run from here, the wait included, so a wait of the full three leaves about
    // six for the moves.
    data[kIsoRoleEnd].f = Now() + kRoleSeconds;
    data[kIsoScriptTime].f = Now() + kScriptSeconds;
    Hur_SetThreshold(player->heuristics, kSlotShootNow, -1.0f);
    Hur_SetThreshold(player->heuristics, kSlotCreateShot, 0.85f);
    Bhv_StopPlayer(e);
    // Balanced by Ply_ReleaseStep in Bhv_IsolationEnd.
    Ply_HoldStep(player->team);
    Iso_EnterState(player, data, kIsoFaceUp);

    // Pushed second so that it lies above the controller, which is already in its face-up state
    // when the wait pops.
    BehaviorStackEntry* wait = Bhv_Push(e, &g_BhvIsolationWaitDesc);
    if (wait != &g_BhvScratchEntry) {
        BhvWord* w = wait->data;
        for (int k = 0; k < kBhvDataWords; ++k)
            w[k].u = 0;
        // Copies the spot and the radius, four words in a row; the wait works on its own copy from
        // then on.
        for (int k = 0; k < 4; ++k)
            w[kIsoSpot + k].u = data[kIsoSpot + k].u;
        const float settle = Tac_GetTimeToShoot() > 6.0f ? 2.0f : 1.0f;
        // In the wait's data these two words mean something else than in the controller's:
        // kIsoRoleEnd is the earliest end and kIsoHoldUntil the latest. With more than 6 seconds
        // to shoot the earliest falls 2.0 to 2.5 seconds from now, otherwise 1.0 to 1.5.
        w[kIsoRoleEnd].f = Now() + 0.5f * Random() + settle;
        w[kIsoHoldUntil].f = Now() + kWaitLatest;
    }
    EvtLog_RecordPlayerStartBehavior(player, 4);
}

void Bhv_IsolationEnd(SimEntity* e, BhvWord*)
{
    // Takes back what the states may have left behind: the AI flags, the idle mark, both
    // thresholds and the held step.
    if (e->ai)
        e->ai->flags &= ~(kAiFlagHoldDribble | kAiFlagAutoControl);
    if (e->move)
        e->move->behaviourIdle = 1;
    if (SimPlayer* p = Off_Player(e)) {
        Hur_SetThreshold(p->heuristics, kSlotShootNow, 0.6f);
        Hur_SetThreshold(p->heuristics, kSlotCreateShot, 0.65f);
        Ply_ReleaseStep(p->team);
    }
}

// ---------------------------------------------------------------------------
// The clear-out wait

uint32_t Bhv_IsolationWaitUpdate(SimEntity* e, BhvWord* data)
{
    SimPlayer* p = Off_Player(e);
    if (!p || !e->ai || !e->control)
        return kBhvPop;
    LateClockThresholds(p);
    Bhv_StopPlayer(e);
    float spot[3];
    ReadPoint(data, kIsoSpot, spot);
    // Outside the radius he walks to the spot; inside he turns to the basket and notes when he
    // first faces it.
    if (Bhv_FloorDistance(Bhv_Position(e), spot) > data[kIsoRadius].f) {
        Bhv_MoveToPoint(e, spot, 0, kWaitWalkSpeed);
    } else {
        Bhv_TurnInPlace(e->control, Phy_GetAngleToAttackedBasket(e));
        if (!data[kIsoFacedUp].i && Facing(e)) {
            data[kIsoFacedUp].i = 1;
            data[kIsoFaceUpTime].f = Now() + kFaceUpDelay;
        }
    }
    // A good look in the lane need not wait. The action is started last, after the cheaper tests,
    // and the wait stays on the stack when it succeeds.
    if (Bhv_HoldsBall(e) && Court_IsInLane(p, 0.0f) && Hur_EvalShotChance(p, 0, 0, nullptr) >= 0.45f &&
        Tac_ShouldShoot(p) &&
        Bhv_AbsAngleDiff(Anim_GetFacing(e), Phy_GetAngleToAttackedBasket(e)) <= kShotFacingLimit &&
        Bhv_StartBallHandlerAiAction(e, 1))
        return 0;
    SimPlayer *n, *s;
    Nearest(p, &n, &s);
    const float nearest = NearestPredicted(p, n, s);
    // The latest end comes first and ignores the other players, so a floor that never clears
    // cannot hold him for more than three seconds.
    if (Now() > data[kIsoHoldUntil].f)
        return kBhvPop;
    if (Now() > data[kIsoRoleEnd].f && nearest > kClearOutReach)
        return kBhvPop;
    return 0;
}

// ---------------------------------------------------------------------------
// The controller

uint32_t Bhv_IsolationUpdate(SimEntity* e, BhvWord* data)
{
    SimPlayer* p = Off_Player(e);
    if (!p || !e->ai || !e->control || !e->move)
        return kBhvPop;
    LateClockThresholds(p);
    if (ComputerControlled(e))
        e->move->behaviourIdle = 0;
    // Zeroed on each update so that no drive cooldown holds back the drives started from here.
    e->ai->driveCooldown = 0.0f;

    // Without the ball he goes to the spot or runs the set play. The role limit is pushed on each
    // time, so its nine seconds count from the last update without the ball.
    if (!Bhv_HoldsBall(e)) {
        if (!Off_AnimBusy(e))
            Bhv_StopPlayer(e);
        float spot[3];
        ReadPoint(data, kIsoSpot, spot);
        if (Bhv_FloorDistance(Bhv_Position(e), spot) > data[kIsoRadius].f)
            Bhv_MoveToPoint(e, spot, 0, kSpotWalkSpeed);
        else
            Bhv_RunSetPlayUpdate(e, data);
        if (Now() > data[kIsoScriptTime].f)
            Ply_ContinueScript(p);
        data[kIsoRoleEnd].f = Now() + kRoleSeconds;
        return 0;
    }

    // Too long, or double-teamed too long: the isolation is over.
    if (Now() > data[kIsoRoleEnd].f && !Mvs_HasCrossoverAnim(e)) {
        // Both ways to end return at once, because the data words are gone with the pop. A
        // crossover animation in progress is allowed to finish before the time limit applies.
        EndIsolation(p);
        return 0;
    }
    SimPlayer *n, *s;
    Nearest(p, &n, &s);
    // Counts unbroken double-teaming: after 0.9 seconds a single update without a second defender
    // sets it back to zero, and the full second has to build up again.
    data[kIsoDoubleTime].f = s ? data[kIsoDoubleTime].f + g_SimFrameDt : 0.0f;
    if (data[kIsoDoubleTime].f > kDoubleTeamLimit) {
        EndIsolation(p);
        return 0;
    }

    // Beaten covers three cases: no defender at all, one whose move has the shot lock, or one
    // whose animation state has bit 0 set.
    const bool beaten = !n || (n->ent.move && (n->ent.move->stateFlags & kStateShotLock)) ||
                        Mvs_TestAnimStateBit0(&n->ent);
    const bool reacting = Mvs_IsInCollisionReaction(e) != 0;
    // A collision throws him into the attack state, but just once: when already attacking he goes
    // on, or the attack point would be worked out anew on each update.
    if (reacting && data[kIsoState].i != kIsoAttack) {
        Iso_EnterState(p, data, kIsoAttack);
        return 0;
    }
    if (e->move->stateFlags & kStatePassing) {
        Bhv_RunSetPlayUpdate(e, data);
        return 0;
    }
    if (Off_AnimBusy(e))
        return 0;
    const bool dead = Off_DribbleDead(e);
    if (n && beaten && !dead && !reacting) {
        e->ai->flags &= ~kAiFlagHoldDribble;
        Bhv_StartStandingFaceUp(p);
        return 0;
    }
    // Reached with no defender, or with a beaten one while he is still reacting to contact. With a
    // dead dribble he cannot drive, so control passes on to the states.
    if (beaten && !dead)
        return Bhv_StartDriveTheLane(e, 0, 1, 0) ? kBhvRunAgain : 0;

    const int32_t state = data[kIsoState].i;
    if (state == kIsoApproach || state == kIsoFaceUp || state == kIsoAttack) {
        const bool chance = Hur_EvalShotChance(p, 0, 0, nullptr) > 0.8f || Tac_GetTimeToShoot() <= kLateClock;
        // Multiplying by the attack direction makes depth grow towards the attacked basket at
        // either end: z = -1400 with direction -1 gives 1400, which is over the limit and rules
        // out the pull-up.
        if (chance && Bhv_Position(e)[2] * Off_Direction(e) < kPullUpDepth && Tac_ShouldShoot(p)) {
            Bhv_StartPullUpJumper(p, 0);
            return 0;
        }
    }
    Iso_UpdateState(p, data);
    return 0;
}

void Iso_EnterState(SimPlayer* p, BhvWord* data, int32_t state)
{
    SimEntity* e = &p->ent;
    // Counts entries and not real changes: entering the same state twice adds two.
    ++data[kIsoStateChanges].i;
    switch (state) {
    case kIsoFaceUp:
        data[kIsoState].i = kIsoFaceUp;
        if (e->control)
            e->control->inputFlags |= kConInputTurnInPlace;
        data[kIsoFacedUp].i = 0;
        // Set two seconds back so that the two-second test in FaceUpState passes as soon as he
        // faces the basket.
        data[kIsoLastTry].f = Now() - 2.0f;
        // He holds for 0.5 to 1.25 seconds before the moves, so the start does not always look the
        // same.
        data[kIsoHoldUntil].f = Now() + 0.5f + 0.75f * Random();
        e->ai->flags |= kAiFlagHoldDribble;
        break;
    case kIsoApproach: {
        Bhv_StopPlayer(e);
        e->ai->flags &= ~(kAiFlagAutoControl | kAiFlagHoldDribble);
        const bool facing = Facing(e);
        data[kIsoFacedUp].i = facing ? 1 : 0;
        data[kIsoLastTry].f = facing ? Now() : kOffInfinity;
        break;
    }
    case kIsoAttack: {
        data[kIsoState].i = kIsoAttack;
        e->ai->flags &= ~kAiFlagHoldDribble;
        // The defender found while the slot listens, as the team AI sees him.
        Hur_SetThreshold(p->heuristics, kSlotCreateShot, 0.85f);
        SimPlayer *n, *s;
        Nearest(p, &n, &s);
        Hur_SetThreshold(p->heuristics, kSlotCreateShot, -1.0f);
        const SimPlayer* target = n ? n : OpponentNearestBall(p);
        float point[3];
        // Iso_GetAttackPoint writes a point whichever result it returns, so the copy below has
        // valid values even when the role is finished here.
        if (!Iso_GetAttackPoint(p, target, point))
            Ply_FinishPlayerRole(p, 0);
        for (int k = 0; k < 3; ++k)
            data[kIsoAttackPoint + k].f = point[k];
        break;
    }
    default:
        Iso_BuildMoveList(p, data);
        break;
    }
}

void Iso_UpdateState(SimPlayer* p, BhvWord* data)
{
    SimEntity* e = &p->ent;
    switch (data[kIsoState].i) {
    case kIsoFaceUp:
        FaceUpState(p, data);
        break;
    case kIsoApproach: {
        Bhv_StopPlayer(e);
        SimPlayer *n, *s;
        Nearest(p, &n, &s);
        // The moves start in this same update. Since face-up enters the approach from 203.2 cm on,
        // a defender at 230 cm is already within reach and no approach step is made.
        if (n && Sim_GetDistToEntity(&n->ent, e) < kApproachReach) {
            EnterMoves(p, data);
            Iso_RunMoveList(p, data);
            break;
        }
        float b[3];
        Basket(e, b);
        Bhv_MoveToPoint(e, b, 0, kSlowWalk);
        break;
    }
    case kIsoAttack:
        AttackPointState(p, data);
        break;
    default:
        Iso_RunMoveList(p, data);
        break;
    }
}

int Iso_GetAttackPoint(const SimPlayer* player, const SimPlayer* target, float* out)
{
    const float* at = Bhv_Position(&player->ent);
    // Without a target the point is where he stands, so AttackPointState finds distance 0 and goes
    // straight to the moves.
    if (!target) {
        for (int k = 0; k < 3; ++k)
            out[k] = at[k];
        return 0;
    }
    float b[3];
    Basket(&player->ent, b);
    const float dx = at[0] - b[0], dz = at[2] - b[2];
    const float length = std::sqrt(dx * dx + dz * dz);
    // The point lies on the line from the basket through the player, 243.84 cm farther out than
    // the defender. With the basket at (0, 1200), the player at (300, 800) and the defender 350 cm
    // from the basket, the reach is 593.84 and the point about (356, 725).
    const float reach = Sim_GetDistToOffenseBasket(&target->ent) + kAttackBeyond;
    out[0] = b[0] + (length > 0.0f ? dx / length : 0.0f) * reach;
    out[1] = 0.0f;
    // A player exactly on the basket point has no line to follow; the point is then set straight
    // out from the basket, against the attack direction.
    out[2] = b[2] + (length > 0.0f ? dz / length : -Off_Direction(&player->ent)) * reach;
    if (!Court_IsPointInBounds(out, kCourtInset))
        Court_ClampPointToBounds(out, kCourtInset);
    // Judged after the clamp, so it is the point he will really walk to that must lie outside the
    // lane.
    return !Court_IsPointInLane(out, 0.0f) && Sim_GetDistToOffenseBasket(&target->ent) < kTargetNearBasket ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The move list

void Iso_BuildMoveList(SimPlayer* p, BhvWord* data)
{
    SimEntity* e = &p->ent;
    const float b = Iso_GetContactStrength(e);
    const int32_t last = data[kIsoLastCode].i;
    Hur_SetThreshold(p->heuristics, kSlotCreateShot, 0.65f);
    if (e->anim && (e->anim->properties & kAnimStanding))
        SetSpeed(e, 0.0f);
    SimPlayer *n, *s;
    Nearest(p, &n, &s);
    // A second defender more than 121.92 cm from the first is not taken as a double team, and the
    // double crossover stays possible.
    if (n && s && Sim_GetDistToEntity(&s->ent, &n->ent) > kPairSpread)
        s = nullptr;
    const bool close = n && Sim_GetDistToEntity(&n->ent, e) < kCloseDefender;
    // Relies on the numeric order of the move codes: whatever lies from kIsoCodeDoubleCrossover to
    // kIsoCodeCrossoverB counts as a crossover, and two in a row are avoided.
    const bool crossedLast = last >= kIsoCodeDoubleCrossover && last <= kIsoCodeCrossoverB;

    // The rolls are made up front, and the two crossover rolls are separate draws, so one can
    // succeed where the other fails.
    const bool pullUp = n && Iso_RollJumpShot(p, n, 1);
    // Besides the roll, the jump shot must win a draw of one in three, or one in six in the
    // one-on-one game.
    const bool jumpShot = n && Iso_RollJumpShot(p, n, 0) && Draw() % ChoiceModulus() == 0;
    const bool doubleCross = n && !s && b <= kContactLimit && !crossedLast && Iso_RollCrossover(p, n);
    const bool cross = n && b <= kContactLimit && !crossedLast && Iso_RollCrossover(p, n);
    const bool spin = last != kIsoCodeSpin && Iso_RollSpin(p, n);

    // Two places longer than the stored list as slack; add also drops any code beyond the list
    // length.
    int32_t list[kIsoMoveListLength + 2] = {};
    int count = 0;
    auto add = [&](int32_t code) {
        if (count < kIsoMoveListLength)
            list[count++] = code;
    };
    auto maybeProtect = [&]() {
        if (RandomBit())
            add(kIsoCodeProtect);
    };
    auto sideCrossover = [&]() {
        add(Iso_IsDefenderOnBallSide(p, n) ? kIsoCodeCrossoverA : kIsoCodeCrossoverB);
    };

    // The opening.
    if (pullUp)
        add(kIsoCodeProtect);
    // A won double-crossover roll gives the double crossover in half the cases and a single one in
    // the other half.
    if (doubleCross)
        add(RandomBit() ? kIsoCodeCrossoverB : kIsoCodeDoubleCrossover);

    // The main move.
    if (spin) {
        // A pull-up roll has already put a protect step in front, so a second is not added.
        if (!pullUp)
            maybeProtect();
        add(kIsoCodeSpin);
    } else if (cross) {
        if (!close || !RandomBit() || b > kContactLimit)
            sideCrossover();
        else
            add(kIsoCodeSimpleCrossover);
    } else if (jumpShot) {
        add(kIsoCodePullUp);
    } else if (Rating(p, kRstHandleBall) < 70) {
        maybeProtect();
        // A handler rated under 70 gets the plain choices: the pull-up by the draw, else a simple
        // crossover, or again the pull-up when contact is above 0.25.
        if (Draw() % ChoiceModulus() == 0)
            add(kIsoCodePullUp);
        else
            add(b <= kContactLimit ? kIsoCodeSimpleCrossover : kIsoCodePullUp);
    } else if ((close && last != kIsoCodeSimpleCrossover) || last == kIsoCodeSpin) {
        // A close defender calls for the simple crossover unless that was the last move; after a
        // spin it is chosen at any distance.
        maybeProtect();
        add(kIsoCodeSimpleCrossover);
    } else if (!close && RandomBit() && last != kIsoCodeCrossoverB &&
               Curve(kWillingness, float(Rating(p, kRstHandleBall))) > 0.0f) {
        maybeProtect();
        // This spin is a fresh roll, independent of the one that failed above, so the chance of a
        // spin here is not zero.
        if (RandomBit() && Iso_RollSpin(p, n))
            add(kIsoCodeSpin);
        else
            sideCrossover();
    } else {
        maybeProtect();
        if (RandomBit() && Iso_RollSpin(p, n))
            add(kIsoCodeSpin);
        else
            add(b > kContactLimit ? kIsoCodeSpin : kIsoCodeSimpleCrossover);
    }
    // The wait and the attack always close the list; the opening or the
    // protect steps give way when there is no room.
    count = count > kIsoMoveListLength - 2 ? kIsoMoveListLength - 2 : count;
    // The cut above leaves exactly the two places needed here, so the list always ends in wait and
    // attack and never outgrows its data words.
    list[count++] = kIsoCodeWait;
    list[count++] = kIsoCodeAttack;
    for (int k = 0; k < kIsoMoveListLength; ++k)
        data[kIsoMoveList + k].i = k < count ? list[k] : 0;
    // Reading starts at the front again; kIsoLastCode is kept, since the next list uses it to
    // avoid repeats.
    data[kIsoPosition].i = 0;
}

int Iso_RunMoveList(SimPlayer* p, BhvWord* data)
{
    SimEntity* e = &p->ent;
    Bhv_StopPlayer(e);
    // Returning without moving the position makes the current step wait until the running
    // animation is over.
    if (!Bhv_HoldsBall(e) || Off_AnimBusy(e) || (e->anim && (e->anim->properties & kAnimBit10)))
        return 0;
    if (Off_DribbleDead(e)) {
        // The controller's data goes with the pop: nothing more this frame.
        EndIsolation(p);
        return 1;
    }
    int32_t& position = data[kIsoPosition].i;
    // A position outside the list is read as a wait, so no word beyond the list is taken for a
    // code.
    const int32_t code =
        position >= 0 && position < kIsoMoveListLength ? data[kIsoMoveList + position].i : kIsoCodeWait;
    const bool locked = Mvs_IsLocked(e->move);
    if (locked) {
        if (Hur_GetReportedValue(p, p, kSlotCreateShot) < 0.0f)
            Hur_SetThreshold(p->heuristics, kSlotCreateShot, 0.65f);
        // While locked, a move is held back with the position unchanged and tried again on the
        // next update. The wait step is let through because it has to watch for the end of the
        // crossover.
        if (code >= kIsoCodeAttack && code <= kIsoCodePullUp && code != kIsoCodeWait)
            return 0;
    }
    int32_t& last = data[kIsoLastCode].i;
    switch (code) {
    case kIsoCodeAttack:
        // The position is not advanced: the list is done, and the next entry into the moves builds
        // a new one.
        Iso_EnterState(p, data, kIsoAttack);
        break;
    case kIsoCodeProtect:
        // Skipped without effect when the dribble is already live, and then not remembered as the
        // last move either.
        ++position;
        if (!Live(e)) {
            last = kIsoCodeProtect;
            Bhv_StartPullUpJumper(p, 1);
        }
        break;
    case kIsoCodeDoubleCrossover:
        ++position;
        last = code;
        SetSpeed(e, 0.0f);
        e->ai->flags |= kAiFlagHoldDribble;
        Bhv_StartStandingDoubleCrossover(p);
        break;
    case kIsoCodeCrossoverA:
    case kIsoCodeCrossoverB:
        ++position;
        last = code;
        SetSpeed(e, 0.0f);
        e->ai->flags &= ~kAiFlagHoldDribble;
        Bhv_StartStandingCrossover(p, code == kIsoCodeCrossoverA ? 0 : 1);
        break;
    case kIsoCodeSpin:
        ++position;
        last = code;
        Bhv_StartStandingSpin(p);
        break;
    case kIsoCodeSimpleCrossover:
        ++position;
        last = code;
        Bhv_StartStandingSimpleCrossover(p);
        break;
    case kIsoCodePullUp:
        ++position;
        last = code;
        Bhv_StartPullUpJumper(p, 0);
        break;
    default:
        // With no crossover running the wait ends once he is unlocked. During one it lasts until
        // the crossover is ending, the moment at which he decides how to finish.
        if (!Mvs_HasCrossoverAnim(e)) {
            if (!locked)
                ++position;
        } else if (Mvs_IsXOverEnding(e)) {
            ++position;
            Iso_AttackDecision(p);
        }
        break;
    }
    return 0;
}

void Iso_AttackDecision(SimPlayer* p)
{
    SimEntity* e = &p->ent;
    const float c = Hur_EvalShotChance(p, 0, 0, nullptr);
    const float v = Hur_EvalSlot(p, kSlotCreateShot);
    SimPlayer *n, *s;
    Nearest(p, &n, &s);
    // He drives when nobody guards him, when the defender is not in the path, or when the
    // create-shot slot gives more than 0.5.
    if (!n || !Tac_IsDefenderInPath(p, n, 1, 1) || v > 0.5f) {
        Bhv_StartDriveTheLane(e, 0, 1, 0);
        return;
    }
    const int guards = Tac_CountGuardingDefenders(p);
    // The needed chance falls as guards are added: 0.6 is too little against one (0.8) but enough
    // against two (0.5).
    if (c >= Curve(kShotByGuards, float(guards))) {
        Bhv_StartPullUpJumper(p, 0);
        return;
    }
    // Starting one of these moves does not end the decision; the pass below is still considered.
    if (guards == 1) {
        if (RandomBit()) {
            Bhv_StartStandingSpin(p);
        } else {
            e->ai->flags &= ~kAiFlagHoldDribble;
            Bhv_StartStandingFaceUp(p);
        }
    }
    float score = 0.0f;
    SimPlayer* mate = Tac_FindPostPassTarget(p, &score);
    // A second defender makes him readier to pass: a target scored 0.7 gets the ball when
    // double-teamed, but not against a single man, where it takes more than 0.9.
    if (mate && score > (s ? 0.65f : 0.9f))
        Bhv_StartPassTo(e, &mate->ent);
}

// ---------------------------------------------------------------------------
// Rolls

int Iso_RollJumpShot(SimPlayer* p, const SimPlayer*, int pullUp)
{
    SimEntity* e = &p->ent;
    // Without the pull-up flag his present shot chance decides, and the state of the dribble does
    // not matter: a chance of 0.7 succeeds when the draw is below 0.3.
    if (!pullUp)
        return Random() < Curve(kJumpShotByChance, Hur_EvalShotChance(p, 0, 0, nullptr)) ? 1 : 0;
    if (Live(e) || Off_DribbleDead(e))
        return 0;
    const bool beyond = Court_IsBeyondThreePointLine(Bhv_Position(e), 0.0f) != 0;
    // Beyond the arc the three-point rating is raised by a quarter before the lookup: 72 counts as
    // 90 and gives 0.65, the same as a medium-range rating of 90.
    const float rating = beyond ? 1.25f * float(Rating(p, kRstThree)) : float(Rating(p, kRstShotMedium));
    return Random() < Curve(kPullUpByRating, rating) ? 1 : 0;
}

namespace {

// The willingness draw, then the room the move needs.
bool RollDribbleMove(SimPlayer* p, float room)
{
    // The draw comes before the room test, so a random number is used up even where the place
    // rules the move out.
    if (!(Random() < Curve(kWillingness, float(Rating(p, kRstHandleBall)))))
        return false;
    return Phy_GetDistToAttackedBasket(&p->ent) >= room && !Court_IsInLane(p, 0.0f);
}

float Matchup(const SimPlayer* p, const SimPlayer* d)
{
    // Positive when the handler is better than the defender. A missing defender counts as 0,
    // leaving the full ball-handling rating as the advantage.
    return float(Rating(p, kRstHandleBall) - (d ? Rating(d, kRstDefense) : 0));
}

} // namespace

int Iso_RollCrossover(SimPlayer* p, const SimPlayer* defender)
{
    if (!RollDribbleMove(p, kCrossoverRoom))
        return 0;
    // Both draws must succeed. Handling 85 against defence 75 gives limits of 0.7 and 0.5, so with
    // even draws the crossover comes about 35 times in 100, given the room.
    return Random() < Curve(kCrossoverByMatchup, Matchup(p, defender)) ? 1 : 0;
}

int Iso_RollSpin(SimPlayer* p, const SimPlayer* defender)
{
    if (!defender || !RollDribbleMove(p, kSpinRoom))
        return 0;
    // No spin when the defender is near the basket line within the given angle or is 121.92 cm
    // away or less; the matchup draw is then not made.
    if (Sim_IsNearBasketLine(&defender->ent, &p->ent, kBasketLineAngle) ||
        Sim_GetDistToEntity(&defender->ent, &p->ent) <= kSpinTooClose)
        return 0;
    return Random() < Curve(kSpinByMatchup, Matchup(p, defender)) ? 1 : 0;
}
