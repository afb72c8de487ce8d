/*
 * Chooses a player's locomotion animation in stages: possession, state bits, input and game state
 * select a list of height classes, the player's height picks a set from it, and desired speed and
 * turn then narrow that set to one band and one record. The update stores these results in the
 * entity's MoveState. Choosing is not a pure query, because the rules also rewrite state bits,
 * input bits and celebration or guard state as they run. The speed queries walk the same tables
 * without storing anything, and the run lookups go the other way, from a ground speed back to a
 * desired speed.
 */
#include "Game/moves/Locomotion.h"

#include <cstdlib>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/core/zkmath.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/moves/Gesture.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Collision.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

constexpr int32_t kGameStateIntroductions = 2;
// Heading differences wrap at 16 bits, so a full turn is 65536 units and 4096 is 22.5 degrees.
constexpr int32_t kPivotTurn = 4096;
constexpr float kProtectSpeed = 0.7f;
constexpr float kGuardClose = 243.84f;
constexpr float kGuardFar = 457.2f;
constexpr float kGuardReach = 60.96f;
constexpr float kGuardBasketReach = 457.2f;
// On the same scale 9830.4 is 54 degrees and kGuardFacing is 45. The gap between them, like the
// one between kGuardClose and kGuardFar, stops the guard state from flickering when a value hovers
// near one threshold.
constexpr float kGuardTurnedAway = 9830.4f;
constexpr float kGuardFacing = 8192.0f;
constexpr float kBasketZ = 1272.54f;
constexpr float kCelebrationAlways = 1.0f;
constexpr float kCelebrationLongest = 4.0f;
constexpr uint32_t kBallFlagRimTouched = 1u << 1;
constexpr uint32_t kColContactBits = 0xFu;

uint32_t Input(const SimEntity* e) { return e && e->control ? e->control->inputFlags : 0; }

uint32_t AnimProps(const SimEntity* e) { return e && e->anim ? e->anim->properties : 0; }

bool IsTired(const SimEntity* e)
{
    const PlayerGameRecord* r = Mvs_GetGameRecord(e);
    return r && r->Tired == 1;
}

// Needs the input bit, a game record and some Breath left, so an entity without a record never
// meets it.
bool SprintCondition(const SimEntity* e)
{
    const PlayerGameRecord* r = Mvs_GetGameRecord(e);
    return (Input(e) & kConInputSprint) && r && r->Breath > 0.0f;
}

// Bands are filled from the front and the first one with a null record pointer ends the set. Band
// 0 is accepted unchecked, so the answer is never null.
const LocomotionSpeedBand* LastBand(const LocomotionSet* set)
{
    const LocomotionSpeedBand* last = &set->bands[0];
    for (int i = 1; i < kLocomotionBands && set->bands[i].first; ++i)
        last = &set->bands[i];
    return last;
}


// Having no opponent in view gives 0, which callers testing for >= 0 treat like an opponent on the
// non-negative side.
int32_t BearingToNearestOpponent(const SimEntity* holder)
{
    const SimEntity* o = Mvs_FindNearestOpponentInView(holder);
    return o ? Mvs_GetBearingToEntity(holder, o) : 0;
}

// Elements 12 to 14 of the joint matrix hold its translation. Without joints the body position
// stands in, and with neither, out is left as it was.
void JointPosition(const SimEntity* e, int joint, float* out)
{
    if (e->joints) {
        // The joint must be requested before its matrix is read; the mask asks for this one joint
        // only.
        Phy_BuildJointsRead(e, 1u << joint);
        const float* m = e->joints[joint].m;
        out[0] = m[12];
        out[1] = m[13];
        out[2] = m[14];
    } else if (e->body) {
        out[0] = e->body->position[0];
        out[1] = e->body->position[1];
        out[2] = e->body->position[2];
    }
}

// Rule 2: a live dribble. The hand is chosen when the two bits agree.
const LocomotionHeightClass* DribbleClass(SimEntity* e, const LocomotionHeightClass* start)
{
    MoveState* m = e->move;
    ControlRecord* c = e->control;
    const SimPlayer* p = Mvs_AsPlayer(e);
    c->inputFlags |= kConInputLiveDribble;
    const bool left = m->stateFlags & kStateBallLeft;
    const bool right = m->stateFlags & kStateBallRight;
    // Equal bits mean that no hand or both hands are marked. Whatever the choice, exactly one bit
    // is set afterwards, and the hand index below relies on that.
    if (left == right) {
        bool chooseRight;
        // With a hold mode set, the ball goes to the side of the nearest opponent in view, with a
        // bearing of 0 counting as right. In mode 0, or with nobody in view, the record's bestHand
        // decides, and a missing record gives left.
        const SimEntity* o = m->holdMode ? Mvs_FindNearestOpponentInView(e) : nullptr;
        if (o)
            chooseRight = Mvs_GetBearingToEntity(e, o) >= 0;
        else
            chooseRight = p && p->record && p->record->bestHand == 1;
        m->stateFlags &= ~(kStateBallLeft | kStateBallRight);
        m->stateFlags |= chooseRight ? kStateBallRight : kStateBallLeft;
    }
    const int hand = (m->stateFlags & kStateBallLeft) ? 0 : 1;
    const float speed = c->desiredSpeed;
    if (c->inputFlags & kConInputFacingModeMask) {
        m->bumpValue = 0.0f;
        if (Mvs_IsDefenderClose(e)) {
            m->stateFlags |= kStateProtectedDribble;
            return g_LocoListProtectedDribble[hand];
        }
        return g_LocoListFacingDribble[hand];
    }
    if (c->inputFlags & kConInputTurnInPlace)
        return g_LocoListStandWithBall[hand];
    // The protect stance is entered from a standing animation at 0.7 or slower, and holdStanceFlag
    // lets it continue once the animation is no longer a standing one. This test comes before the
    // flag is cleared, so at exactly 0.7 an eligible player still protects the ball.
    if (g_SimGameState == kGameStateLive) {
        if (m->holdMode != 0 && speed <= kProtectSpeed &&
            ((AnimProps(e) & kAnimPropStanding) || m->holdStanceFlag))
            return g_LocoListBallProtect[hand];
        if (speed >= kProtectSpeed)
            m->holdStanceFlag = 0;
    }
    const PlayerGameRecord* r = Mvs_GetGameRecord(e);
    const int32_t tired = r ? r->Tired : 0;
    const bool sprint = SprintCondition(e);
    if (tired == 0)
        return sprint ? g_LocoListSprintDribble[hand] : g_LocoListDribble[hand];
    if (tired == 1)
        return sprint ? g_LocoListTiredSprintDribble[hand] : g_LocoListTiredDribble[hand];
    // Reached when Tired is neither 0 nor 1. Since start is the tired list only for a value of 1,
    // this yields the default list.
    return start;
}

// Rule 3: holding the ball without a live dribble. Answers null when the
// start value holds (and the pivot bits go).
const LocomotionHeightClass* HoldClass(SimEntity* e)
{
    MoveState* m = e->move;
    ControlRecord* c = e->control;
    if (m->stateFlags & kStateDribbleDead)
        c->inputFlags |= kConInputDeadDribble;
    if (g_SimGameState != kGameStateLive)
        return nullptr;
    // A pivot foot is taken only from a standing animation, with movement wanted and no foot
    // already chosen. Testing the existing bits first keeps the foot and its stored toe position
    // fixed while the player goes on turning. For example, a turn of 5000 exceeds 4096 and takes
    // pivot A, -5000 takes pivot B, and 3000 takes neither.
    if (!(m->stateFlags & (kStatePivotA | kStatePivotB | kStateShotLock)) && (AnimProps(e) & kAnimPropStanding) &&
        c->desiredSpeed > 0.0f) {
        const int32_t turn = Mvs_GetLocomotionTurn(e);
        if (turn > kPivotTurn) {
            m->stateFlags |= kStatePivotA;
            JointPosition(e, kSimJointToeA, m->pivotPoint);
        } else if (turn < -kPivotTurn) {
            m->stateFlags |= kStatePivotB;
            JointPosition(e, kSimJointToeB, m->pivotPoint);
        }
    }
    const int pivot = (m->stateFlags & kStatePivotA) ? 1 : ((m->stateFlags & kStatePivotB) ? 2 : 0);
    // The table is indexed by hold mode, side and pivot. Modes 0 and 3 have no side and use index
    // 0; any other mode outside 0 to 3 returns null, which makes the caller drop a pivot bit set
    // just above.
    switch (m->holdMode) {
    case 0:
    case 3:
        return g_LocoListHold[m->holdMode][0][pivot];
    case 1:
    case 2:
        return g_LocoListHold[m->holdMode][BearingToNearestOpponent(e) >= 0 ? 0 : 1][pivot];
    default:
        return nullptr;
    }
}

// The guard state of a defender facing the ball holder: 3 once the holder
// has turned his back at close range, 1 again when he is away or faces him.
void UpdateGuardState(SimEntity* e, const SimEntity* holder)
{
    MoveState* m = e->move;
    const ControlRecord* hc = holder->control;
    const bool holderFaces = hc && (hc->inputFlags & kConInputFacingModeMask);
    const bool contact = holder->collision && (holder->collision->flags & kColContactBits);
    if (!(holderFaces || contact))
        return;
    const int32_t bearing = Sim_GetAngleToEntity(holder, e);
    // The difference is wrapped to 16 bits to get the short way round, then widened before abs so
    // that -32768 has a representable positive value.
    const float angle = float(std::abs(int32_t(int16_t(bearing - int32_t(Anim_GetFacing(holder))))));
    const float d = Sim_GetDistToEntity(e, holder);
    if (m->guardState != 3) {
        if (d < kGuardClose && angle > kGuardTurnedAway)
            m->guardState = 3;
    } else if (d > kGuardFar || angle < kGuardFacing) {
        m->guardState = 1;
    }
}

float DistToAttackedBasket(const SimEntity* e)
{
    if (!g_OffenseTeam || !g_OffenseTeam->gameState || !e->body)
        return 1e30f;
    const float basket[3] = {0.0f, 0.0f, float(g_OffenseTeam->gameState->Direction) * kBasketZ};
    return Sim_GetDistToPoint(e, basket);
}

// Sets none when no celebration applies, so that the caller continues with its remaining rules.
// The returned list alone can't tell it this, since start is also a valid answer for an unlisted
// kind.
const LocomotionHeightClass* CelebrationClass(SimEntity* e, const LocomotionHeightClass* start, bool* none)
{
    MoveState* m = e->move;
    *none = false;
    if (m->celebrationKind == 0) {
        *none = true;
        return start;
    }
    const float elapsed = g_SimTime - m->celebrationTime;
    // The first 1.0 of sim time always counts as running. From there to 4.0 it lasts only while
    // play is not live and the animation is not a standing one, so at 2.5 a return to live play
    // ends it immediately.
    const bool running = elapsed < kCelebrationAlways ||
                         (elapsed < kCelebrationLongest && g_SimGameState != kGameStateLive &&
                          !(AnimProps(e) & kAnimPropStanding));
    if (!running) {
        // Clearing the kind makes the end final; otherwise a later change of game state could
        // bring the same celebration back within its 4.0 limit.
        m->celebrationKind = 0;
        *none = true;
        return start;
    }
    const SimPlayer* p = Mvs_AsPlayer(e);
    if (m->celebrationKind == 1)
        return p && p->team == &g_HomeTeam ? Mvs_PickHomeCelebrationList(e) : Mvs_PickAwayCelebrationList(e);
    if (m->celebrationKind == 2)
        return Mvs_PickSharedCelebrationList(e);
    return start;
}

// Rule 4: a player without the ball.
const LocomotionHeightClass* OffBallClass(SimEntity* e, const LocomotionHeightClass* start)
{
    MoveState* m = e->move;
    ControlRecord* c = e->control;
    const SimPlayer* p = Mvs_AsPlayer(e);
    // Losing the ball ends the inbounder role and the protect stance, so neither carries over to
    // the next time this player holds the ball.
    m->stateFlags &= ~kStateInbounder;
    m->holdStanceFlag = 0;

    const SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    const bool playerHolder = holder && holder->type == kSimEntityPlayer;
    // The guarded attacker is looked up again when there is none, or when a ball-holding player is
    // close to this player near the attacked basket.
    if (!m->guardTarget || (playerHolder && Sim_GetDistToEntity(e, holder) < kGuardClose &&
                            DistToAttackedBasket(e) < kGuardBasketReach))
        Mvs_GetGuardedAttacker(e);
    const bool defending = p && p->team && p->team == g_DefenseTeam;
    if (defending && (c->inputFlags & kConInputFacingModeMask) && playerHolder && m->guardTarget == holder)
        UpdateGuardState(e, holder);

    const uint32_t input = c->inputFlags;
    if (Bhv_IsReceivingPass(e->ai)) {
        if (input & kConInputTurnInPlace)
            return g_LocoListTurnInPlace;
        return IsTired(e) ? g_LocoListTired : g_LocoListDefault;
    }
    if (m->stateFlags & kStateJumpBallJumper)
        return g_LocoListJumpBall[(input & kConInputTurnInPlace) ? 1 : 0];
    if (m->stateFlags & kStateLaneB)
        return g_LocoListLaneB;
    if (m->stateFlags & kStateLaneA)
        return g_LocoListLaneA;
    if ((m->stateFlags & kStateIdleFidget) && g_SimGameState != kGameStateIntroductions)
        return g_LocoListFidget;
    if (Bhv_IsScreenBehaviourTop(e) || (input & kConInputCall))
        return g_LocoListScreen;
    if (input & kConInputTurnInPlace)
        return g_LocoListTurnInPlace;
    if (m->contactFlag)
        return g_LocoListContact;
    // Without a facing mode the player simply runs where he is heading. Sprinting outranks a
    // celebration, and a celebration outranks the live defence list.
    if (!(input & kConInputFacingModeMask)) {
        if (m->stateFlags & kStateBit21)
            return g_LocoListBit21;
        if (SprintCondition(e))
            return g_LocoListSprint;
        bool none;
        const LocomotionHeightClass* celebration = CelebrationClass(e, start, &none);
        if (!none)
            return celebration;
        return defending && g_SimGameState == kGameStateLive ? g_LocoListLiveDefence : start;
    }
    const uint32_t target = input & kConInputFacingTargetMask;
    if (target) {
        // The stance starts while a shot is in flight and has not touched the rim. The second test
        // keeps it going after the rim touch until the ball has a holder; it compares against the
        // set still stored from an earlier selection, because the new one is stored only after
        // this function returns.
        const bool shotInFlight = g_SimBall && g_SimBall->state == kBallStateShot &&
                                  !(g_SimBall->flags & kBallFlagRimTouched);
        const bool onReboundSet = m->locomotionSet == Mvs_PickHeightClassSet(e, g_LocoListReboundStance) &&
                                  !(g_SimBall && g_SimBall->holder);
        if (shotInFlight || onReboundSet) {
            // Facing mode and target are replaced together, turning the player towards the basket
            // instead of his former target.
            c->inputFlags = (c->inputFlags & ~(kConInputFacingModeMask | kConInputFacingTargetMask)) |
                            kConInputFaceToward | kConInputFacingBasket;
            return g_LocoListReboundStance;
        }
    }
    if (g_SimGameState == kGameStateFreeThrows || (p && p->team && p->team == g_OffenseTeam))
        return g_LocoListOffBall;
    if (!defending)
        return start;
    // This index follows the input bit alone. Unlike SprintCondition, it does not look at Breath.
    const int sprint = (input & kConInputSprint) ? 1 : 0;
    if (m->guardState == 3)
        return g_LocoListBeatenGuard[sprint];
    // Only a pressing team's defenders stay up on a man they face with target 3.
    const bool press = p && p->team && p->team->tactics && p->team->tactics->pressNow;
    if (target == 0 || (target == kConInputFacingTargetMask && !press))
        return g_LocoListSaggingGuard;
    // The guard lists reach out a little further.
    if (e->type == kSimEntityPlayer)
        Bhv_SetReachTarget(e, kGuardReach);
    if (m->contactFlag)
        return g_LocoListContact;
    return g_LocoListGuard[sprint];
}

// Set, band and record are replaced together because the band points into the set and the record
// comes from the band. The band search starts at the front, as the old band belongs to a different
// set.
void SelectInSet(SimEntity* e, const LocomotionSet* set)
{
    MoveState* m = e->move;
    m->locomotionSet = set;
    m->locomotionBand = Mvs_WalkBands(set, &set->bands[0], Mvs_GetDesiredSpeed(e));
    m->locomotionRecord = Mvs_WalkRecords(m->locomotionBand->first, Mvs_GetLocomotionTurn(e));
}

} // namespace

// Starts from the given band when it lies within this set, otherwise from the first, and steps to
// the band containing the speed. A speed on a shared edge keeps the starting band: with bands 0 to
// 0.4 and 0.4 to 1, a speed of 0.4 stays in whichever one the walk began. Speeds below the first
// band stay in the first.
const LocomotionSpeedBand* Mvs_WalkBands(const LocomotionSet* set, const LocomotionSpeedBand* from, float speed)
{
    const LocomotionSpeedBand* first = &set->bands[0];
    const LocomotionSpeedBand* last = LastBand(set);
    const LocomotionSpeedBand* b = from && from >= first && from <= last ? from : first;
    while (b > first && speed < b->lower)
        --b;
    // A speed above the last band in use stays in that band.
    while (b < last && b->upper < speed)
        ++b;
    return b;
}

// The walk has no bounds check. Records must be stored in ascending turn order and cover every
// turn passed in, or the pointer leaves the table. The start may be any record of the table, since
// the walk goes both ways.
const LocomotionAnimRecord* Mvs_WalkRecords(const LocomotionAnimRecord* from, int32_t turn)
{
    const LocomotionAnimRecord* r = from;
    if (!r)
        return nullptr;
    while (turn < r->lowestTurn)
        --r;
    while (r->highestTurn < turn)
        ++r;
    return r;
}

int32_t Mvs_GetLocomotionTurn(const SimEntity* entity)
{
    const int32_t desired = entity && entity->control ? entity->control->desiredHeading : 0;
    // The 16-bit cast gives the signed short way round. Desired 32000 with facing -32000 differs
    // by 64000, which wraps to -1536 rather than nearly a full turn.
    return int16_t(desired - int32_t(Anim_GetFacing(entity)));
}

float Mvs_BandRate(const LocomotionSpeedBand* band, const LocomotionAnimRecord* record, float speed)
{
    const float span = band->upper - band->lower;
    // A band of zero width would divide by zero.
    if (!(span != 0.0f))
        return record->lowestRate;
    return record->lowestRate + (speed - band->lower) * (record->highestRate - record->lowestRate) / span;
}

// The roster height is in inches and the result in centimetres, so 80 becomes 203.2. Anyone
// without a record gets 0, which sorts below every positive height limit.
float Mvs_GetPlayerHeight(const SimEntity* entity)
{
    const SimPlayer* p = Mvs_AsPlayer(entity);
    if (p && p->record)
        return float(p->record->height) * 2.54f;
    if (entity && entity->type == kSimEntityBench) {
        const SimBench* b = reinterpret_cast<const SimBench*>(entity);
        if (b->record)
            return float(b->record->height) * 2.54f;
    }
    return 0.0f;
}

void Mvs_SelectLocomotionAnim(SimEntity* entity, const LocomotionSet* set)
{
    // An unchanged set returns early, so repeated updates leave the current band and record alone
    // instead of restarting the selection.
    if (!entity || !entity->move || !set || entity->move->locomotionSet == set)
        return;
    SelectInSet(entity, set);
}

// Classes must be in ascending maxHeight order, and the last must reach kLocomotionTallest because
// that is what stops the walk. Limits are inclusive: with 190, 205 and a tallest entry, a height
// of 205 takes the second class and 206 the third.
const LocomotionSet* Mvs_PickHeightClassSet(const SimEntity* entity, const LocomotionHeightClass* list)
{
    if (!list)
        return nullptr;
    const float height = Mvs_GetPlayerHeight(entity);
    const LocomotionHeightClass* c = list;
    while (c->maxHeight < height && c->maxHeight < kLocomotionTallest)
        ++c;
    return c->set;
}

void Mvs_UpdateLocomotionSet(SimEntity* entity)
{
    if (!entity || !entity->move || entity->type != kSimEntityPlayer)
        return;
    const LocomotionHeightClass* list = Mvs_SelectLocomotionClass(entity);
    entity->move->locomotionClass = list;
    Mvs_SelectLocomotionAnim(entity, Mvs_PickHeightClassSet(entity, list));
}

// Possession is tested from the most specific case down: inbounding, live dribble, any other hold,
// then no ball. The call changes state and input flags along the way, so it should not be used as
// a mere query.
const LocomotionHeightClass* Mvs_SelectLocomotionClass(SimEntity* entity)
{
    if (!entity || !entity->move || !entity->control)
        return g_LocoListDefault;
    MoveState* m = entity->move;
    const SimPlayer* p = Mvs_AsPlayer(entity);
    const LocomotionHeightClass* start = IsTired(entity) ? g_LocoListTired : g_LocoListDefault;
    const bool holds = p && p->heldBall;
    const LocomotionHeightClass* list;
    bool keepPivot = false;
    if (holds && (m->stateFlags & kStateInbounder)) {
        list = g_RefStoppageFlag ? g_LocoListInboundStopped : g_LocoListInbound;
    } else if (holds && (m->stateFlags & kStateLiveDribble)) {
        list = DribbleClass(entity, start);
    } else if (holds) {
        list = HoldClass(entity);
        // A null answer from HoldClass means both that start applies and that the pivot is given
        // up.
        keepPivot = list != nullptr;
        if (!list)
            list = start;
    } else {
        list = OffBallClass(entity, start);
    }
    // Every outcome except a hold list clears the pivot foot, so starting a dribble or giving up
    // the ball lets the next hold choose a new one.
    if (!keepPivot)
        m->stateFlags &= ~(kStatePivotA | kStatePivotB);
    return list;
}

// Turning in place takes precedence over sprinting. Only players go through height classes and
// tiredness; other entities get fixed sets.
const LocomotionSet* Mvs_GetRunSet(const SimEntity* entity, int sprint, int turnInPlace)
{
    if (entity && entity->type == kSimEntityPlayer) {
        const LocomotionHeightClass* list;
        if (turnInPlace)
            list = g_LocoListTurnInPlace;
        else if (sprint)
            list = g_LocoListSprint;
        else
            list = IsTired(entity) ? g_LocoListTired : g_LocoListDefault;
        return Mvs_PickHeightClassSet(entity, list);
    }
    if (turnInPlace)
        return &g_LocoSetTurnInPlace;
    return sprint ? &g_LocoSetSprintMedium : &g_LocoSetRefereeWalk;
}

// Works out the ground speed the set would give at this heading and desired speed, leaving the
// entity's stored band and record untouched. A rate of 1.0, a speedScale of 1.1 and a rootSpeed of
// 500 give 550. Standing animations, and records without a header, give 0.
float Mvs_GetLocomotionSpeedInSet(const SimEntity* entity, const LocomotionSet* set, int32_t heading,
                                  float desiredSpeed)
{
    if (!entity || !set)
        return 0.0f;
    const LocomotionSpeedBand* band = Mvs_WalkBands(set, &set->bands[0], desiredSpeed);
    const int32_t turn = int16_t(heading - int32_t(Anim_GetFacing(entity)));
    const LocomotionAnimRecord* r = Mvs_WalkRecords(band->first, turn);
    const KAnimHeader* h = r ? KAnim_PeekHeader(r->animation) : nullptr;
    if (!h || (h->properties & kAnimPropStanding))
        return 0.0f;
    const float speedScale = entity->move ? entity->move->speedScale : 1.0f;
    return Mvs_BandRate(band, r, desiredSpeed) * speedScale * h->rootSpeed;
}

float Mvs_GetLocomotionSpeed(const SimEntity* entity, int32_t heading, float desiredSpeed)
{
    return Mvs_GetLocomotionSpeedInSet(entity, entity && entity->move ? entity->move->locomotionSet : nullptr,
                                       heading, desiredSpeed);
}

namespace {

constexpr float kReferencePace = 541.79f;

// Finds the band whose ground speed range contains groundSpeed, then interpolates back to a
// desired speed. With both scales at 1, rates 0.5 to 1.0 span about 270.9 to 541.79; a ground
// speed of 406.34 is halfway, so a band of 0.4 to 0.8 gives 0.6. Returns 1 on a match; otherwise
// it returns 0 and leaves desiredSpeed unwritten.
int LookupRunParam(const SimEntity* entity, const LocomotionHeightClass* list, int32_t turn, float* desiredSpeed,
                   float groundSpeed)
{
    const LocomotionSet* set = Mvs_PickHeightClassSet(entity, list);
    // The search skips band 0, so a set whose first band already reaches 1.0 has nothing to look
    // up.
    if (!set || !entity || set->bands[0].upper >= 1.0f)
        return 0;
    // A scale of 0 is treated as 1 to avoid dividing by it.
    const float scale = entity->scale != 0.0f ? entity->scale : 1.0f;
    const float speedScale = entity->move ? entity->move->speedScale : 1.0f;
    const float s = speedScale / scale * kReferencePace;
    for (int i = 1; i < kLocomotionBands && set->bands[i].first; ++i) {
        const LocomotionSpeedBand& band = set->bands[i];
        const LocomotionAnimRecord* r = Mvs_WalkRecords(band.first, int16_t(turn));
        const float lo = r->lowestRate * s;
        const float hi = r->highestRate * s;
        if (lo <= groundSpeed && groundSpeed <= hi) {
            // The output pointer may be null when only the yes or no answer is wanted. Equal range
            // ends would divide by zero, so they give the band's lower speed.
            if (desiredSpeed)
                *desiredSpeed = hi > lo ? band.lower + (groundSpeed - lo) / (hi - lo) * (band.upper - band.lower)
                                        : band.lower;
            return 1;
        }
        // Bands are expected in ascending speed, so a ground speed below this one has fallen into
        // a gap that later bands cannot fill.
        if (groundSpeed < lo)
            return 0;
        if (!(band.upper < 1.0f))
            return 0;
    }
    return 0;
}

} // namespace

// The A and B lookups use the guard lists that OffBallClass indexes by the sprint input, here the
// one without sprint.
int Mvs_LookupRunAnimParamA(const SimEntity* entity, int32_t turn, float* desiredSpeed, float groundSpeed)
{
    return LookupRunParam(entity, g_LocoListGuard[0], turn, desiredSpeed, groundSpeed);
}

int Mvs_LookupRunAnimParamB(const SimEntity* entity, int32_t turn, float* desiredSpeed, float groundSpeed)
{
    return LookupRunParam(entity, g_LocoListGuard[1], turn, desiredSpeed, groundSpeed);
}

int Mvs_LookupRunAnimParamC(const SimEntity* entity, int32_t turn, float* desiredSpeed, float groundSpeed)
{
    return LookupRunParam(entity, g_LocoListSprint, turn, desiredSpeed, groundSpeed);
}
