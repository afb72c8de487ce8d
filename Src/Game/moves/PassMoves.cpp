/*
 * Carries a pass from the choice of animation to the ball leaving the hands. Mvs_InitPassAnims has
 * to run first: it works out the timing and hand data of the animation tables and ties the
 * fallback rings to usable rows. A start function then picks a receiver and calls Mvs_StartPass,
 * which plans the meeting point, picks throw and catch animations, starts the receiver's reception
 * and stores the result in the move's PassParams. Mvs_PassUpdateFunction keeps the animation time
 * there while the move is locked, and Mvs_ReleasePass reads those same words to launch the ball.
 * The queries at the end read the move descriptor, the PassParams and the ball's state without
 * changing them.
 */
#include "Game/moves/PassMoves.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/CatchAnimRecord.h"
#include "Game/moves/CatchMoves.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/MoveRequests.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassInternal.h"
#include "Game/physics/Ball.h"
#include "Game/physics/BallLaunch.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

using namespace pass_internal;

SimEntity* g_OneTouchPasser = nullptr;
// The longest horizontal distance from root to ball at release over the quick-only rows, gathered
// while the tables are completed.
float g_QuickPassReach = 0.0f;
float g_InboundHoldDistance = 0.0f;
const PassAnimRecord* g_AlleyOopFallbackRows[2] = {nullptr, nullptr};
// Seconds of animation between start and release in the first fallback row, or 0 when that row has
// no usable entry.
float g_AlleyOopReleaseLead = 0.0f;

const MoveDescriptor g_PassMove = {0, Mvs_PassStartFunction, Mvs_PassUpdateFunction, Mvs_PassEndFunction};
const MoveDescriptor g_InboundPassMove = {0, Mvs_InboundPassStartFunction, Mvs_PassUpdateFunction,
                                          Mvs_PassEndFunction};
// There is no start function here, so entering this move does not run Mvs_StartPass through the
// descriptor; update and end are shared with the other passes.
const MoveDescriptor g_QuickPassMove = {0, nullptr, Mvs_PassUpdateFunction, Mvs_PassEndFunction};

namespace {

// A row whose timing cannot work (no release marker, or a scaled row whose
// release does not come after its start) is never played.
constexpr uint32_t kPassAnimRefused = 0x80000000u;

// These are event numbers looked up in an animation. A lookup result that is not finite is treated
// below as a missing marker.
constexpr int kReleaseEvent = 4;
constexpr int kStartEvent = 17;
constexpr int kBothHands = 10;
constexpr int kHandLeft = 8;
constexpr int kHandRight = 9;
constexpr int kAnimFlagSet = 4;       // animation property bit: a set (standing) animation
constexpr int kAnimFlagPass = 10;
// The factor 4 in the playback rate of scaled rows is 1 / 0.25, so this delay and that factor have
// to change together.
constexpr float kPlanDelay = 0.25f;
constexpr float kLaneRadius = 50.0f;
constexpr float kInboundEndLineZ = 1432.56f;
constexpr float kInboundNoContact = 1.0f;
constexpr float kBasketZ = 1272.54f;
constexpr float kBadPassRange = 601.98f;
constexpr float kFeetMargin = 0.5f * 30.48f;
constexpr float kInboundPassSpeed = 457.2f;
// Angles are 16-bit with 65536 to the full turn, so this is a third of a turn, 120 degrees, to
// either side.
constexpr int32_t kAlleyOopWindow = 21845;

float StartTimeOf(AnimRef ref)
{
    // A negative or NaN result fails the comparison and gives 0, so an animation without a usable
    // start marker plays from its beginning.
    const float t = Anim_FindEventTime(ref, kStartEvent, 0.0f);
    return t > 0.0f ? t : 0.0f;
}

// The root's yaw and travel from 0 to t, and its height change.
void RootChange(AnimRef ref, float t, AnimRootSample* out, float* rise)
{
    Anim_GetRootOffset(ref, out, 0.0f, t);
    *rise = Anim_SampleRootCurve(ref, t) - Anim_SampleRootCurve(ref, 0.0f);
}

// The ball at t in the animation's frame, and seen from the root at time 0.
void BallAtRelease(AnimRef ref, float t, float* hand, float* offset)
{
    Anim_GetBallOffset(ref, hand, 1.0f, t, kBothHands);
    AnimRootSample r;
    float rise = 0.0f;
    RootChange(ref, t, &r, &rise);
    for (int k = 0; k < 3; ++k)
        offset[k] = hand[k];
    // The offset is turned before the travel is added, because the travel is already expressed in
    // the root's frame at time 0 while the hand position is in the frame at t.
    TurnXZ(offset, r.yaw);
    offset[0] += r.x;
    offset[1] += rise;
    offset[2] += r.z;
}

void CompleteRow(PassAnimRecord* row)
{
    const AnimRef ref = Anim_Ref(row->animation);
    // Cleared first so that a repeated initialisation judges the row afresh and does not inherit
    // an earlier refusal.
    row->flags &= ~kPassAnimRefused;
    row->startTime = StartTimeOf(ref);
    row->releaseTime = Anim_FindEventTime(ref, kReleaseEvent, 0.0f);
    const bool hasRelease = std::isfinite(row->releaseTime);
    // Without a release marker the ball is sampled at time 0, which keeps a non-finite time out of
    // the sampling; the row is refused further down.
    BallAtRelease(ref, hasRelease ? row->releaseTime : 0.0f, row->releaseHand, row->releaseOffset);
    // Unless the row fixes its hand, the first hand event decides which hand it suits. With
    // neither a left nor a right event both bits are set, so the row matches a passer holding the
    // ball in either hand.
    if (!(row->flags & PASSANIM_FIXED_HAND)) {
        row->flags &= ~(PASSANIM_HAND_A | PASSANIM_HAND_B);
        const int hand = Anim_GetFirstHandEvent(ref);
        row->flags |= hand == kHandLeft ? PASSANIM_HAND_A
                      : hand == kHandRight ? PASSANIM_HAND_B
                                           : (PASSANIM_HAND_A | PASSANIM_HAND_B);
    }
    if (row->flags & PASSANIM_QUICK_ONLY) {
        const float reach = std::sqrt(row->releaseOffset[0] * row->releaseOffset[0] +
                                      row->releaseOffset[2] * row->releaseOffset[2]);
        if (reach > g_QuickPassReach)
            g_QuickPassReach = reach;
    }
    // A scaled row plays at (release - start) x 4: no marker or no time
    // between them would play backwards or stand still for ever.
    const bool native = row->flags & PASSANIM_NATIVE_TIMING;
    // Rows with native timing need only a finite release marker, since they play at rate 1 and
    // never divide the time between the markers into a fixed delay.
    if (!hasRelease || (!native && !(row->releaseTime > row->startTime))) {
        row->flags |= kPassAnimRefused;
        Game_DebugPrintf("pass animation %d refused: release at %g s, start at %g s\n", int(row->animation),
                         double(row->releaseTime), double(row->startTime));
    }
}

void CompleteJumpPass(JumpPassRecord* j)
{
    // Missing release or landing markers stay non-finite in the record; only the sampling falls
    // back to time 0. A missing header gives a length of 0.
    const AnimRef ref = Anim_Ref(j->animation);
    j->startTime = StartTimeOf(ref);
    j->releaseTime = Anim_FindEventTime(ref, kReleaseEvent, 0.0f);
    j->landTime = Anim_FindEventTime(ref, 20, 0.0f);
    BallAtRelease(ref, std::isfinite(j->releaseTime) ? j->releaseTime : 0.0f, j->releaseHand, j->releaseOffset);
    j->landHeight = Anim_SampleRootCurve(ref, std::isfinite(j->landTime) ? j->landTime : 0.0f);
    const KAnimHeader* h = KAnim_GetHeader(ref, 0);
    j->length = h ? h->duration : 0.0f;
}

// The last usable row of the table with the animation.
const PassAnimRecord* FindRow(const PassAnimRecord* table, int rows, int32_t animation)
{
    const PassAnimRecord* found = nullptr;
    for (int i = 0; i < rows; ++i)
        if (table[i].animation == animation && !(table[i].flags & kPassAnimRefused))
            found = &table[i];
    return found;
}

// The table size is deduced from the array, so the search cannot run past it. An entry whose
// animation has no usable row gets a null pointer, and Mvs_StartPass gives up when the fallback
// hands it one.
template <size_t N>
void BindRing(PassRingEntry* ring, int entries, const PassAnimRecord (&table)[N])
{
    for (int i = 0; i < entries; ++i)
        ring[i].row = FindRow(table, int(N), ring[i].animation);
}

bool Refused(const PassAnimRecord* row) { return row->flags & kPassAnimRefused; }

bool InWindow(const PassAnimRecord* row, int32_t bearing)
{
    // A window with a positive minimum and a negative maximum wraps through the half turn behind
    // the passer. With 30000 to -30000, a bearing of 32000 or -31000 is inside and 0 is outside; a
    // plain range test would reject all three.
    if (row->maxAngle < 0 && row->minAngle > 0)
        return bearing <= row->maxAngle || bearing >= row->minAngle;
    return bearing >= row->minAngle && bearing <= row->maxAngle;
}

bool InContact(const SimEntity* e)
{
    const ColBody* c = e ? e->collision : nullptr;
    // Contact lasts while the flag bit is set or until the stored time has passed, whichever holds
    // longer.
    return c && ((c->flags & 0x4u) || g_SimTime < c->contactTime);
}

bool IsInbounder(const SimEntity* e)
{
    const SimPlayer* in = Bhv_GetInbounder();
    return g_SimGameState == kGameStateInbound && in && &in->ent == e;
}

// The row counts are literals that Mvs_ChoosePassAnim uses as its scan limit, so they have to
// follow the size of the tables. An unlisted kind gets the soft table, which is why Mvs_StartPass
// later turns such a kind into PASSKIND_SOFT.
const PassAnimRecord* TableOf(int32_t kind, int32_t side, int* rows)
{
    switch (kind) {
    case PASSKIND_DIRECT: *rows = 44; return g_PassAnimsDirect;
    case PASSKIND_AROUND:
        if (side == 1) {
            *rows = 15;
            return g_PassAnimsAroundRight;
        }
        if (side == 2) {
            *rows = 15;
            return g_PassAnimsAroundLeft;
        }
        *rows = 31;
        return g_PassAnimsAround;
    case PASSKIND_ONE_TOUCH: *rows = 8; return g_PassAnimsOneTouch;
    default: *rows = 59; return g_PassAnimsSoft;
    }
}

void BasketPoint(const SimEntity* e, float* out)
{
    out[0] = 0.0f;
    out[1] = 0.0f;
    out[2] = float(Phy_GetTeamDirection(Phy_GetEntityTeam(e))) * kBasketZ;
}

bool AlleyOopWindowOpen(SimEntity* p, SimEntity* r)
{
    float ahead[3];
    Hur_PredictPosition(ahead, r, 0.5f);
    // The bearing goes to where the receiver is predicted to be half a second from now, not to
    // where he stands, and is reduced to a signed 16-bit turn so that a difference across the wrap
    // compares correctly.
    const int32_t d = ZkMath_Signed16(BearingXZ(Sim_GetEntityPosition(p), ahead) - int32_t(Anim_GetFacing(p)));
    return d <= kAlleyOopWindow && d >= -kAlleyOopWindow;
}

// The alley-oop upgrade of a user's pass: 1 when it took over.
bool TryAlleyOopUpgrade(SimEntity* p, SimEntity* r)
{
    MoveState* m = p->move;
    if (!UserControlled(p) || g_SimGameState == kGameStateInbound || !AlleyOopWindowOpen(p, r))
        return false;
    SimPlayer* rp = Mvs_AsPlayer(r);
    // A receiver who is not in the ball stance still qualifies if he is a player whose alley-oop
    // slot scores at least 1.
    if (!Mvs_IsInBallStance(r) && !(rp && Hur_EvalSlot(rp, kHurSlotAlleyOop) >= 1.0f))
        return false;
    // A pass entered from the alley-oop move after no time at all is not sent straight back to it,
    // which keeps the two from handing over to each other within one instant.
    if (m->previousDescriptor == &g_AlleyOopPassMove && m->previousMoveTime == 0.0f)
        return false;
    p->control->requestedState = 6;
    // The old descriptor and time are saved before they are overwritten, and the new start
    // function runs last so that it finds the move already switched over.
    m->previousDescriptor = m->descriptor;
    m->previousMoveTime = m->moveTime;
    m->stateIndex = 6;
    m->moveTime = 0.0f;
    m->descriptor = &g_AlleyOopPassMove;
    if (g_AlleyOopPassMove.start)
        g_AlleyOopPassMove.start(p);
    return true;
}

// Where the ball goes to the receiver: the plan's target, which his
// reception keeps in his AI record's pass-plan words.
void ReceiverMeetingPoint(const SimEntity* receiver, float* out)
{
    // The AI record holds the target as raw words; the assertion stops the build if that storage
    // is ever no longer exactly three floats, which the copy relies on.
    static_assert(sizeof receiver->ai->passPlan == 3 * sizeof(float));
    ZkMem_Copy(out, receiver->ai->passPlan, sizeof receiver->ai->passPlan);
}

// Moves every time of the plan so that the ball arrives D + T from now.
void ShiftPlanTimes(PassCatchPlan* plan, float delay, float flight)
{
    const float now = g_SimTime - g_SimFrameDt;
    // On entry the plan's times count from now; on return they are absolute. With catchTime 1.0,
    // catchMoveStart 0.6, a delay of 0.25 and a flight of 0.85, the shift is 0.1 and the results
    // are now + 1.1 and now + 0.7, so the 0.4 s between them survives. The shift must be taken
    // before catchTime is overwritten, and a second call would treat absolute times as relative
    // ones.
    const float shift = delay + flight - plan->catchTime;
    plan->catchTime = now + delay + flight;
    plan->catchMoveStart += shift + now;
}

} // namespace

// Views the move's general parameter words as pass data without any check, so the contents mean
// something only while a pass move has filled them. A null move gives null.
PassParams* Mvs_GetPassParams(MoveState* move)
{
    return move ? reinterpret_cast<PassParams*>(move->params.words) : nullptr;
}

const PassParams* Mvs_GetPassParams(const MoveState* move)
{
    return move ? reinterpret_cast<const PassParams*>(move->params.words) : nullptr;
}

void Mvs_InitPassAnims()
{
    // CompleteRow only ever raises the reach, so it has to start from zero on each initialisation.
    g_QuickPassReach = 0.0f;
    for (const PassAnimTable& t : g_PassAnimTables)
        for (int i = 0; i < t.count; ++i)
            CompleteRow(&t.rows[i]);
    for (JumpPassRecord& j : g_JumpPassRecords)
        CompleteJumpPass(&j);
    // Binding comes after every row has been completed, because FindRow skips refused rows and the
    // refusal bit is set during completion.
    BindRing(g_PassRingInbound, kPassRingSectors, g_PassAnimsDirect);
    BindRing(g_PassRingOtherSet, kPassRingSectors, g_PassAnimsDirect);
    BindRing(g_PassRefereeHandOff, 2, g_PassAnimsDirect);
    BindRing(g_PassRingOneTouch, kPassRingSectors, g_PassAnimsOneTouch);
    BindRing(g_PassRingLiveSet, kPassRingSectors, g_PassAnimsSoft);
    BindRing(g_PassRingLiveMoving, kPassRingSectors, g_PassAnimsSoft);
    BindRing(g_PassRingOtherMoving, kPassRingSectors, g_PassAnimsSoft);
    g_AlleyOopFallbackRows[0] = FindRow(g_PassAnimsAlleyOop, 24, 808);
    g_AlleyOopFallbackRows[1] = FindRow(g_PassAnimsAlleyOop, 24, 807);
    const PassAnimRecord* lead = g_AlleyOopFallbackRows[0];
    g_AlleyOopReleaseLead = lead ? lead->releaseTime - lead->startTime : 0.0f;
    // The inbounder's queued pass is a quick one: within its reach of the
    // spot he may throw it in.
    g_InboundHoldDistance = g_QuickPassReach;
}

// Builds the outline of a swept disc on the floor: a disc at each end and the two sides joining
// them, with the second side running backwards so that the outline goes round. From (0, 0) to (0,
// 10) with radius 5 the sides lie at x = 5 and x = -5. With equal end points the normal is zero
// and both sides shrink to the point, leaving just the discs. Heights are ignored.
void Mvs_BuildLaneShape(ColReachShape* out, const float* from, const float* to, float radius)
{
    const float dx = to[0] - from[0], dz = to[2] - from[2];
    const float len = std::sqrt(dx * dx + dz * dz);
    const float nx = len > 0.0f ? dz / len : 0.0f, nz = len > 0.0f ? -dx / len : 0.0f;
    out->disc1[0] = from[0];
    out->disc1[1] = from[2];
    out->disc2[0] = to[0];
    out->disc2[1] = to[2];
    out->radius = radius;
    out->seg1[0] = from[0] + nx * radius;
    out->seg1[1] = from[2] + nz * radius;
    out->seg1[2] = to[0] + nx * radius;
    out->seg1[3] = to[2] + nz * radius;
    out->seg2[0] = to[0] - nx * radius;
    out->seg2[1] = to[2] - nz * radius;
    out->seg2[2] = from[0] - nx * radius;
    out->seg2[3] = from[2] - nz * radius;
}

// Looks up the first defender matched to the receiver and lets the basket-line test decide with
// the defender as first argument; Mvs_IsReceiverSealed passes the same pair the other way round. A
// receiver in neither of the two states, or without a matched defender, gives 0.
int Mvs_IsReceiverFronted(SimEntity* receiver)
{
    const MoveState* m = receiver ? receiver->move : nullptr;
    if (!m || !(m->stateFlags & (kStateProtectedDribble | kStateBit21)))
        return 0;
    for (SimPlayer* d = g_SimPlayerList; d; d = d->nextPlayer)
        if (Bhv_GetDefenderMatchup(&d->ent) == receiver)
            return Sim_IsNearBasketLine(&d->ent, receiver, 2730);
    return 0;
}

int Mvs_IsReceiverSealed(SimEntity* receiver)
{
    const MoveState* m = receiver ? receiver->move : nullptr;
    if (!m || !(m->stateFlags & (kStateProtectedDribble | kStateBit21)))
        return 0;
    for (SimPlayer* d = g_SimPlayerList; d; d = d->nextPlayer)
        if (Bhv_GetDefenderMatchup(&d->ent) == receiver)
            return Sim_IsNearBasketLine(receiver, &d->ent, 2730);
    return 0;
}

namespace {

// Risk by the distance along the lane (rows) and from it (points).
const Curve2D<6> g_PassLaneCurve = {3,
                                    {{-50.0f, 1, {{0.0f, 0.0f}}},
                                     {50.0f, 2, {{50.0f, 0.95f}, {150.0f, 0.0f}}},
                                     {400.0f, 1, {{0.0f, 0.0f}}}}};

// The one curve, read by the distance from the passer.
float PassLaneRisk(const Curve2D<6>* curve, const Curve2D<6>*, float along, float lateral, float, float)
{
    return Hur_EvalCurve2D(curve, along, lateral);
}

} // namespace

int Mvs_IsLaneContested(SimEntity* passer, SimEntity* receiver)
{
    const float* p = Sim_GetEntityPosition(passer);
    const float* r = Sim_GetEntityPosition(receiver);
    const float d = DistXZ(p, r);
    const int32_t apart = ZkMath_Signed16(int32_t(Anim_GetFacing(passer)) - int32_t(Anim_GetFacing(receiver)));
    // At short range, two players facing nearly opposite ways count as contested before any
    // opponent is looked at. 22756 of 65536 is about 125 degrees, so facings of 0 and 30000
    // qualify and 0 and 20000 do not.
    if (d < 685.8f && (apart >= 22756 || apart <= -22756))
        return 1;
    // The opponents where they stand along the lane from the passer to the
    // receiver.
    HurPassLists lists;
    Hur_GetPassLists(&lists, passer, receiver);
    HurPassLane lane{};
    lane.offset = Hur_LaneStandingOffset;
    lane.risk = PassLaneRisk;
    lane.opponentTables = {&g_PassLaneCurve, &g_PassLaneCurve};
    lane.opponents = &lists.opponents;
    // The passer and the receiver are both excluded so that neither is weighed as a threat to his
    // own pass.
    lane.excluded[0] = passer;
    lane.excluded[1] = receiver;
    return Hur_EvalLaneInterception(p, r, &lane) > 0.5f ? 1 : 0;
}

// Runs every row through the filters below and keeps the one with the highest priority. The
// comparison is strict from 0, so the earliest row wins a tie and a row with priority 0 or less is
// never chosen. Null means nothing fitted, and the caller then turns to the fallback rings. The
// receiver may be null, in which case the tests about him are skipped.
const PassAnimRecord* Mvs_ChoosePassAnim(SimEntity* passer, SimEntity* receiver, const float* point,
                                         const PassAnimRecord* table, int rows, int quick, int laneBlocked)
{
    const int32_t pr = Rating(passer, kRstPass, kRatingPass);
    const bool inbounder = IsInbounder(passer);
    const SimPlayer* pp = Mvs_AsPlayer(passer);
    const bool teamStyle = pp && pp->team && pp->team->tactics && pp->team->tactics->teamStyle == 1;
    const bool contact = InContact(passer);
    bool fronted = false, sealed = false, handler = false, attacking = false;
    if (receiver) {
        fronted = Mvs_IsReceiverFronted(receiver);
        sealed = Mvs_IsReceiverSealed(receiver);
        handler = Bhv_GetBallHandlerState(receiver) != 0;
        attacking = Bhv_IsBallHandlerAttacking(receiver) != 0;
    }
    const MoveState* m = passer->move;
    // A row marked for both hands passes whichever bit is asked for here.
    const uint32_t hand = (m->stateFlags & kStateBallRight) ? PASSANIM_HAND_B : PASSANIM_HAND_A;
    const bool oneTouch = m->stateFlags & kStateOneTouch;

    // A row fits when it shares at least one bit with this mask, so a mask with more bits admits
    // more rows.
    uint32_t motion;
    if (g_SimGameState == kGameStateInbound) {
        motion = PASSANIM_SET;
    } else {
        // A start time of -1 stands for no running movement and gives 0 s, which the test for less
        // than 0.5 s below turns into a standing pass.
        const float run = m->moveStartTime == -1.0f ? 0.0f : g_SimTime - m->moveStartTime;
        if (Mvs_IsInBackDown(passer) || contact || AnimFlag(passer, kAnimFlagSet) || run < 0.5f || laneBlocked)
            motion = PASSANIM_SET;
        else if (AnimFlag(passer, 6))
            motion = PASSANIM_SET | PASSANIM_MOVING | PASSANIM_MOTION_C;
        else if (AnimFlag(passer, 7))
            motion = PASSANIM_MOVING | PASSANIM_MOTION_A | PASSANIM_MOTION_C;
        else if (AnimFlag(passer, 8))
            motion = PASSANIM_MOVING | PASSANIM_MOTION_A | PASSANIM_MOTION_B;
        else if (AnimFlag(passer, 9))
            motion = PASSANIM_MOTION_A | PASSANIM_MOTION_B;
        else
            motion = PASSANIM_SET | PASSANIM_MOVING | PASSANIM_MOTION_A | PASSANIM_MOTION_B | PASSANIM_MOTION_C;
        // A contested lane overrides whatever the animation flags allowed and leaves standing rows
        // only.
        if (receiver && Mvs_IsLaneContested(passer, receiver))
            motion = PASSANIM_SET;
    }
    const uint32_t exclusion = inbounder ? PASSANIM_NO_INBOUND : PASSANIM_INBOUND_ONLY;
    uint32_t height;
    if (contact) {
        // In contact all three height bits are set, so the passer's height no longer rules out a
        // row.
        height = PASSANIM_SHORT | PASSANIM_MEDIUM | PASSANIM_TALL;
    } else {
        const float h = HeightCm(passer);
        // Both limits belong to the middle group: exactly 182.88 and exactly 203.2 are medium.
        height = h < 182.88f ? PASSANIM_SHORT : h > 203.2f ? PASSANIM_TALL : PASSANIM_MEDIUM;
    }
    const float dist = DistXZ(Sim_GetEntityPosition(passer), point);
    // A rating of 80 at a distance of 700 gives band 1 and a rating of 95 gives band 2, while 95
    // at 500 gives 0. Band 0 restricts nothing, and the other two matter only for a receiver who
    // is handling the ball or attacking.
    const int band = pr < 75 || dist < 609.6f ? 0 : pr < 90 ? 1 : 2;
    const int32_t bearing = ZkMath_Signed16(BearingXZ(Sim_GetEntityPosition(passer), point) - int32_t(Anim_GetFacing(passer)));

    const PassAnimRecord* best = nullptr;
    int32_t bestPriority = 0;
    for (int i = 0; i < rows; ++i) {
        const PassAnimRecord* row = &table[i];
        const uint32_t f = row->flags;
        // A receiver who is both fronted and sealed needs a row that carries both marks.
        if (Refused(row) || (fronted && !(f & PASSANIM_RECV_FRONTED)) || (sealed && !(f & PASSANIM_RECV_SEALED)))
            continue;
        if (oneTouch != bool(f & PASSANIM_ONE_TOUCH))
            continue;
        if ((attacking || handler) && ((band == 1 && !(f & PASSANIM_BAND1)) || (band == 2 && !(f & PASSANIM_BAND2))))
            continue;
        // The height, hand and motion masks must overlap the row's flags, whereas the exclusion
        // bit must be absent: the inbounder may not use rows barred from inbounding, and everyone
        // else may not use inbound-only rows.
        if (pr < row->minPassRating || !(f & height) || !(f & hand) || !(f & motion) || (f & exclusion))
            continue;
        if (((f & PASSANIM_TEAM_STYLE) && !teamStyle) || ((f & PASSANIM_CONTACT) && !contact) ||
            ((f & PASSANIM_QUICK_ONLY) && !quick) || ((f & PASSANIM_ELITE) && pr < 90))
            continue;
        if (dist < row->minDist || dist > row->maxDist || !InWindow(row, bearing))
            continue;
        if (row->priority > bestPriority) {
            best = row;
            bestPriority = row->priority;
        }
    }
    return best;
}

const PassAnimRecord* Mvs_ChooseFallbackPassAnim(SimEntity* passer, SimEntity* receiver, int32_t* outKind)
{
    const int32_t rel = BearingXZ(Sim_GetEntityPosition(passer), Sim_GetEntityPosition(receiver)) - int32_t(Anim_GetFacing(passer));
    // The turn is cut into sixteen sectors counted from straight ahead, not centred on it: 4095 is
    // sector 0, 4096 is sector 1, and -1 wraps to 65535 and gives sector 15.
    const int sector = int((uint32_t(rel) & 0xFFFFu) / 4096u);
    const bool set = AnimFlag(passer, kAnimFlagSet);
    const PassRingEntry* ring;
    // The order of these tests matters, since a one-touch passer keeps his own ring in any game
    // state. The kind is overwritten in every branch so that the launch used later agrees with the
    // animation.
    if (Mvs_IsOneTouchPasser(passer)) {
        *outKind = PASSKIND_ONE_TOUCH;
        ring = g_PassRingOneTouch;
    } else if (IsPlayer(passer) && g_SimGameState == kGameStateLive) {
        *outKind = PASSKIND_SOFT;
        ring = set ? g_PassRingLiveSet : g_PassRingLiveMoving;
    } else if (g_SimGameState == kGameStateInbound) {
        *outKind = PASSKIND_DIRECT;
        // A referee has just two hand-off rows, chosen by the side the receiver is on; a bearing
        // of exactly 0 takes the second.
        if (passer->type == kSimEntityReferee)
            return g_PassRefereeHandOff[ZkMath_Signed16(rel) > 0 ? 0 : 1].row;
        ring = g_PassRingInbound;
    } else {
        *outKind = PASSKIND_DIRECT;
        ring = set ? g_PassRingOtherSet : g_PassRingOtherMoving;
    }
    return ring[sector].row;
}

// Plans twice: a first plan with an assumed release serves to choose the animation, and a second
// one uses that animation's real release point and delay. Only then are the receiver and the
// passer put into motion. It returns without a pass when the passer lacks the game ball, when the
// receiver is null or the passer himself, or when no animation row can be found.
void Mvs_StartPass(SimEntity* passer, SimEntity* receiver, uint32_t flags)
{
    if (!HoldsGameBall(passer) || !receiver || receiver == passer || !passer->move)
        return;
    if (g_SimGameState == kGameStateInbound && REF_IsInboundSetupPending() && IsInbounder(passer))
        return;
    MoveState* m = passer->move;
    // When the upgrade succeeds, the alley-oop start function has already been called, so nothing
    // more may be set up here.
    if (TryAlleyOopUpgrade(passer, receiver))
        return;
    // A receiver who is setting a screen is unlocked first, so that the lock does not divert the
    // pass in the next test.
    if (Mvs_IsSettingScreen(receiver))
        Mvs_SetLocked(receiver->move, false);
    // In a user's pass outside inbounding, a locked receiver gets a request to call for the ball,
    // and no pass begins now.
    if (Mvs_IsLocked(receiver->move) && UserControlled(passer) && g_SimGameState != kGameStateInbound) {
        Mvs_PostRequest(receiver, 29, Mvs_RunCallForPass, 0);
        return;
    }
    int32_t side = 0;
    int32_t kind = (flags & 1u) ? int32_t(PASSKIND_DIRECT) : Hur_ChoosePassKind(passer, receiver, nullptr, &side, 0);
    if (g_SimGameState == kGameStateInbound && IsInbounder(passer) &&
        std::fabs(Sim_GetEntityPosition(passer)[2]) >= kInboundEndLineZ && g_SimBall->noContactTime < kInboundNoContact)
        g_SimBall->noContactTime = kInboundNoContact;

    // Plan A: thrown a quarter second from now.
    float release[3];
    Hur_PredictPhysPosition(passer, release, kPlanDelay);
    PassCatchPlan plan{};
    Hur_PlanPassTarget(kind, receiver, passer, release, kPlanDelay, 0.0f, 0, &plan);

    ColReachShape laneA{}, laneB{};
    // One shape covers the passer's path to his predicted release and the other the receiver's
    // path to the target. If they overlap, the animation choice is limited to standing rows.
    Mvs_BuildLaneShape(&laneA, Sim_GetEntityPosition(passer), release, ScaleOf(passer) * kLaneRadius);
    Mvs_BuildLaneShape(&laneB, Sim_GetEntityPosition(receiver), plan.target, ScaleOf(receiver) * kLaneRadius);
    const int blocked = Col_TestReachShapes(&laneA, &laneB);

    const PassAnimRecord* row = nullptr;
    // A passer who is not a player skips the tables and always takes his animation from the
    // fallback rings.
    if (IsPlayer(passer)) {
        int rows = 0;
        const PassAnimRecord* table = TableOf(kind, side, &rows);
        row = Mvs_ChoosePassAnim(passer, receiver, plan.target, table, rows, int(flags & 1u), blocked);
        if (kind != PASSKIND_DIRECT && kind != PASSKIND_AROUND && kind != PASSKIND_ONE_TOUCH)
            kind = PASSKIND_SOFT;
    }
    if (!row)
        row = Mvs_ChooseFallbackPassAnim(passer, receiver, &kind);
    if (!row)
        return;

    const bool native = row->flags & PASSANIM_NATIVE_TIMING;
    const float delay = native ? row->releaseTime - row->startTime : kPlanDelay;
    // With start at 0.2 s and release at 0.6 s the rate is 0.4 x 4 = 1.6, and 0.4 s of animation
    // at that rate takes exactly the planned 0.25 s. A native row plays at 1 and its delay is the
    // full 0.4 s.
    const float rate = native ? 1.0f : (row->releaseTime - row->startTime) * 4.0f;

    // Turn so that the animation throws toward the meeting point.
    int32_t facing = BearingXZ(Sim_GetEntityPosition(passer), plan.target) - row->throwAngle;
    const float scale = ScaleOf(passer);
    // Places the release point for a given facing by turning the unscaled offset, scaling it to
    // the passer's size and adding his position. It has to be called again whenever the facing
    // changes.
    auto releaseFrom = [&](int32_t f) {
        float o[3] = {row->releaseOffset[0], row->releaseOffset[1], row->releaseOffset[2]};
        TurnXZ(o, f);
        for (int k = 0; k < 3; ++k)
            release[k] = Sim_GetEntityPosition(passer)[k] + o[k] * scale;
    };
    releaseFrom(facing);
    Hur_PlanPassTarget(kind, receiver, passer, release, delay, 0.0f, 0, &plan);

    const CatchAnimRecord* c =
        Mvs_ChooseCatchAnim(receiver, plan.mode, plan.catchHeading, BearingXZ(plan.target, release), plan.target);
    if (!c) {
        // Without a catch animation for the planned mode, the search is repeated for mode 0 with
        // the receiver at his present place and facing.
        plan.mode = 0;
        c = Mvs_ChooseCatchAnim(receiver, 0, Anim_GetFacing(receiver), BearingXZ(Sim_GetEntityPosition(receiver), release),
                                Sim_GetEntityPosition(receiver));
    }
    const float bound = kind == PASSKIND_AROUND                                 ? Phy_GetBasePassSpeed()
                        : !IsPlayer(passer) && g_SimGameState == kGameStateInbound ? kInboundPassSpeed
                                                                                : Phy_GetMaxPassDistance();
    Hur_PlanCatch(plan.mode, c, receiver, passer, release, delay, bound, &plan);
    // The first catch plan uses a general speed bound. The flight time found for its target then
    // yields the actual average speed, for example 600 units in 0.5 s gives 1200, and the catch is
    // planned again with it. A flight time of 0 or less keeps the bound and avoids the division.
    float flight = Hur_GetPassFlightTime(passer, receiver, release, plan.target, kind);
    const float dist = DistXZ(release, plan.target);
    Hur_PlanCatch(plan.mode, c, receiver, passer, release, delay, flight > 0.0f ? dist / flight : bound, &plan);
    // The second catch plan may have moved the target, so the flight time is taken again before
    // the times are shifted.
    flight = Hur_GetPassFlightTime(passer, receiver, release, plan.target, kind);
    ShiftPlanTimes(&plan, delay, flight);

    // The bad-pass path: the meeting point moves off the receiver.
    int32_t bad = 0;
    float basket[3];
    BasketPoint(passer, basket);
    // Coverage is checked only when the meeting point lies close to the basket; elsewhere a pass
    // is never made bad here.
    if (DistXZ(plan.target, basket) < kBadPassRange)
        bad = Hur_IsPassPairCovered(passer, receiver, DistXZ(Sim_GetEntityPosition(passer), Sim_GetEntityPosition(receiver))) ? 1 : 0;
    if (bad) {
        float o[3] = {0.0f, 0.0f, 0.0f};
        // A random value of 0.5 gives an offset of 99.06, and a second draw picks its sign. The
        // offset is laid out in the frame of the catch heading, along z for mode 2 and along x
        // otherwise, and then turned into the court's frame.
        float off = 76.2f + 45.72f * ZkRandom_NextFloat(&g_GameRandom);
        if (ZkRandom_Next(&g_GameRandom) & 1u)
            off = -off;
        o[plan.mode == 2 ? 2 : 0] = off;
        TurnXZ(o, plan.catchHeading);
        plan.target[0] += o[0];
        plan.target[2] += o[2];
        // The target has moved, so the facing and the release point that were derived from it must
        // be found again.
        facing = BearingXZ(Sim_GetEntityPosition(passer), plan.target) - row->throwAngle;
        releaseFrom(facing);
    }

    // The receiver gets the plan only now, when its times are absolute and its target is final.
    Bhv_StartReceivePass(receiver, &plan);
    Mvs_ResetDribbleState(passer, "Mvs_StartPass", 2171);
    m->stateFlags &= ~(kStatePivotA | kStatePivotB | (1ull << 25) | (1ull << 26));
    Mvs_SetDribbleLive(passer, "Mvs_StartPass", 2173);

    const int32_t old = Anim_GetFacing(passer);
    Anim_SetFacing(passer, facing & 0xFFFF);
    // The facing jumps at once, so the root of the pose is turned back by the same amount to keep
    // the body where it was seen. From 5000 to 6000 the correction is -1000. The old facing
    // therefore has to be read before the new one is set.
    if (passer->anim && passer->anim->pose)
        ZkMath_QuatRotateY(&passer->anim->pose.Get()[0].w, old - (facing & 0xFFFF));
    // Mvs_PassUpdateFunction does nothing for an unlocked move, so without this lock the animation
    // time would never reach the parameters.
    Mvs_SetLocked(m, true);
    m->stateFlags |= kStatePassing;
    const AnimRef ref = Anim_Ref(row->animation);
    Anim_Start(passer, ref, 1, 1, std::fmax(0.0f, Anim_FindEventTime(ref, kStartEvent, 0.0f)), kAnimBlendTime, rate);

    PassParams* pp = Mvs_GetPassParams(m);
    pp->receiver = receiver;
    pp->kind = kind;
    for (int k = 0; k < 3; ++k) {
        pp->target[k] = plan.target[k];
        // The hand position is stored unturned and unscaled; Mvs_ReleasePass applies the passer's
        // facing and scale at the moment of release.
        pp->releaseHand[k] = row->releaseHand[k];
    }
    pp->badPass = bad;
    pp->arrivalTime = plan.catchTime;
    pp->animTime = 0.0f;

    if (passer->control)
        Con_SetMode(passer->control, kConModePasser);
    Mvs_InstallPassRouting(m, Mvs_AcceptFollowUpPass);
    pp->feetInBounds = FeetInBoundsRule(passer) ? 1 : 0;
    // The one-touch mark is cleared only at the end because the animation choice above still had
    // to read it.
    m->stateFlags &= ~kStateOneTouch;
}

// Turns the stored plan into a launched ball. eventTime is the release marker's time in the
// animation, and the parameters written by Mvs_StartPass must still be in place.
void Mvs_ReleasePass(SimEntity* entity, float eventTime)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    PassParams* pp = Mvs_GetPassParams(m);
    // If the ball was lost before the marker there is nothing to throw. The move is unlocked so
    // that the passer is not stuck in it, unless the shot lock is holding it.
    if (!HoldsGameBall(entity)) {
        if (!(m->stateFlags & kStateShotLock))
            Mvs_SetLocked(m, false);
        return;
    }
    SimBall* ball = g_SimBall;
    SimPlayer* passer = Mvs_AsPlayer(entity);
    if (passer) {
        REF_RecordShotAttempt(passer);
        if (g_SimGameState == kGameStateInbound)
            REF_SetInboundPassThrown(Mvs_AsPlayer(pp->receiver.Get()));
    }
    Sim_DetachBall(ball, pp->badPass ? kBallStateLoose : kBallStatePass);

    float at[3] = {pp->releaseHand[0], pp->releaseHand[1], pp->releaseHand[2]};
    TurnXZ(at, Anim_GetFacing(entity));
    const float scale = ScaleOf(entity);
    for (int k = 0; k < 3; ++k) {
        at[k] = Sim_GetEntityPosition(entity)[k] + at[k] * scale;
        m->releasePoint[k] = at[k];
    }
    Phy_PlaceBall(ball->physics, at);

    SimEntity* receiver = pp->receiver.Get();
    SimPlayer* rp = Mvs_AsPlayer(receiver);
    float dest[3];
    float remaining;
    // A good pass goes to the target and time kept in the receiver's AI record, so changes made
    // there since the start still count. A bad pass, or one whose receiver is gone, uses the
    // passer's stored copy, and the receiver is cleared so that the launchers are given no one to
    // aim for.
    if (receiver && !pp->badPass && receiver->ai) {
        ReceiverMeetingPoint(receiver, dest);
        // Measured from the start of the current frame, as in ShiftPlanTimes: a catch at 10.50
        // with the time at 10.00 and a frame of 0.02 leaves 0.52 s.
        remaining = receiver->ai->pendingCatchTime - g_SimTime + g_SimFrameDt;
    } else {
        for (int k = 0; k < 3; ++k)
            dest[k] = pp->target[k];
        remaining = pp->arrivalTime - g_SimTime + g_SimFrameDt;
        receiver = nullptr;
        rp = nullptr;
    }
    // The update may notice the marker a little late. The overshoot is in animation time, so it is
    // divided by the playback rate: 0.03 at a rate of 1.5 puts the catch back by 0.02 s. The rate
    // is tested first to avoid dividing by zero.
    if (pp->kind == PASSKIND_AROUND && receiver && entity->anim && entity->anim->chanA.rate != 0.0f)
        Bhv_DelayPassCatch(receiver, (pp->animTime - eventTime) / entity->anim->chanA.rate);
    switch (pp->kind) {
    // The first three launchers take the remaining time by address and may alter it, and the test
    // at the end of this function then sees the altered value.
    case PASSKIND_DIRECT: Phy_LaunchPass(ball, &remaining, 0, rp, nullptr, dest); break;
    case PASSKIND_AROUND: Phy_FindPassTrajectory(ball, &remaining, 0, rp, nullptr, dest); break;
    case PASSKIND_SOFT: Phy_LaunchSoftPass(ball, &remaining, 0, rp, nullptr, dest); break;
    case PASSKIND_ALLEYOOP: Phy_LaunchLobPass(entity, rp, ball, dest, remaining); break;
    case PASSKIND_ONE_TOUCH: Phy_LaunchPassToPoint(entity, rp, ball, dest, remaining); break;
    default: break;
    }
    // The launchers find their own flight from the real release point; a
    // bounce can differ from the planned one by a second or more, and a
    // receiver still waiting for the plan lets the ball go by.
    if (rp && ball->passReceiver == rp && (pp->kind == PASSKIND_DIRECT || pp->kind == PASSKIND_AROUND ||
                                                 pp->kind == PASSKIND_SOFT))
        Bhv_RetimePassCatch(receiver, ball->expectedArrival);
    if (passer && rp)
        EVT_PassReleased(passer, rp, dest);
    if (entity->collision)
        entity->collision->ballContactEnabled = 0;
    // With less than one frame of flight left, the reception is reported at once. Live play is
    // started before that if an inbound pass was in the air.
    if (remaining < g_SimFrameDt && receiver) {
        if (REF_IsInboundPassInAir())
            REF_StartLivePlay(passer);
        EVT_BallReceived(receiver, ball);
    }
}

void Mvs_PassStartFunction(SimEntity* entity)
{
    if (!entity || !entity->move)
        return;
    const int32_t code = Mvs_GetRequestedCode(entity);
    if (entity->control && entity->control->mode == kConModePasser) {
        // Mode 7 means a pass of his is still under way, unless the ball has
        // come back to him: nothing resets a computer passer's mode.
        if (!HoldsGameBall(entity)) {
            Mvs_AcceptFollowUpPass(entity, code, nullptr);
            return;
        }
        Con_SetAutoMode(Mvs_AsPlayer(entity));
    }
    if (IsPlayer(entity))
        Mvs_SetDefaultReach(entity);
    Mvs_GetPassParams(entity->move)->requestCode = code;
    // The receiver lookup needs no check here, because Mvs_StartPass refuses a null receiver and
    // the passer himself.
    Mvs_StartPass(entity, Mvs_ChooseReceiverByCode(entity, code), 0);
}

void Mvs_InboundPassStartFunction(SimEntity* entity)
{
    if (!entity || !entity->move)
        return;
    if (IsPlayer(entity))
        Mvs_SetDefaultReach(entity);
    Mvs_GetPassParams(entity->move)->requestCode = Mvs_GetRequestedCode(entity);
    // The request code is recorded but does not choose the receiver here; the inbound behaviour
    // names him.
    Mvs_StartPass(entity, Bhv_GetInboundPassTarget(entity), 0);
}

void Mvs_PassUpdateFunction(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m || !Mvs_IsLocked(m))
        return;
    PassParams* pp = Mvs_GetPassParams(m);
    // Mvs_ReleasePass compares this time with the marker's time to find how late the release came,
    // so it has to be refreshed while the pass runs.
    pp->animTime = entity->anim ? entity->anim->chanA.time : 0.0f;
    if (pp->feetInBounds == 1)
        KeepFeetIn(entity, kFeetMargin);
}

// A one-touch passer does not take the default end: he is unfrozen, cleared of transient flags and
// unlocked, and only then sent into his recovery move. The pass flags are ended first for both
// cases.
void Mvs_PassEndFunction(SimEntity* entity, AnimRef ref, int first, int second)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    EndPassFlags(entity);
    if (Mvs_IsOneTouchPasser(entity)) {
        if (entity->ai)
            entity->ai->flags &= ~kAiFlagFrozen;
        m->stateFlags &= ~(1ull << 30);
        Mvs_ClearTransientFlags(m);
        Mvs_SetLocked(m, false);
        Mvs_StartOneTouchRecovery(entity);
        return;
    }
    Mvs_DefaultEnd(entity, ref, first, second);
}

// ---------------------------------------------------------------------------
// Queries

int Mvs_IsInInboundPassMove(const SimEntity* entity)
{
    // The requested inbound pass, or the quick pass his queue started.
    const MoveDescriptor* d = entity && entity->move ? entity->move->descriptor : nullptr;
    return d == &g_InboundPassMove || d == &g_QuickPassMove ? 1 : 0;
}

int Mvs_IsPassing(const SimEntity* entity)
{
    const MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return 0;
    const MoveDescriptor* d = m->descriptor;
    // The alley-oop move is not among these descriptors; Mvs_IsAlleyOopPassing recognises it by
    // its kind.
    return d == &g_PassMove || d == &g_InboundPassMove || d == &g_QuickPassMove || d == &g_JumpPassMove;
}

SimEntity* Mvs_GetPassReceiver()
{
    const SimBall* ball = g_SimBall;
    if (!ball)
        return nullptr;
    // While the ball is held, a holder who is catching is himself the receiver; otherwise a holder
    // in a pass move names his receiver in the parameters. Once the ball is in the air, the ball's
    // own record answers.
    if (ball->state == kBallStateHeld && ball->holder) {
        SimEntity* h = ball->holder;
        if (h->move && Mvs_IsCatching(h->move))
            return h;
        // Every descriptor that shares this update function keeps PassParams in its words, so
        // matching it is what makes reading them valid.
        if (h->move && h->move->descriptor && h->move->descriptor->update == Mvs_PassUpdateFunction)
            return Mvs_GetPassParams(h->move)->receiver.Get();
        return nullptr;
    }
    if (ball->state == kBallStatePass)
        return ball->passReceiver ? &ball->passReceiver->ent : nullptr;
    return nullptr;
}

int Mvs_IsAlleyOopPassing(const SimEntity* entity)
{
    const MoveState* m = entity ? entity->move : nullptr;
    return m && m->descriptor && m->descriptor->update == Mvs_PassUpdateFunction &&
                   Mvs_GetPassParams(m)->kind == PASSKIND_ALLEYOOP
               ? 1
               : 0;
}

int Mvs_IsQuickPass(const SimEntity* entity)
{
    return entity && entity->move && entity->move->descriptor == &g_QuickPassMove ? 1 : 0;
}

float Mvs_GetPassReleaseTime(const SimEntity* entity)
{
    // Without a pass animation the answer is minus infinity, which lies before any real animation
    // time.
    if (!entity || !entity->anim || !AnimFlag(entity, kAnimFlagPass))
        return -kInf;
    return Anim_FindEventTime(entity->anim->chanA.anim, kReleaseEvent, 0.0f);
}

void Mvs_GetPassBallPoint(const SimEntity* entity, float* out)
{
    const float* p = Sim_GetEntityPosition(entity);
    const bool passing = entity && entity->move && AnimFlag(entity, kAnimFlagPass);
    // Outside a pass animation the parameter words may belong to another move, so they are not
    // read and the entity's own position is returned.
    const float* hand = passing ? Mvs_GetPassParams(entity->move)->releaseHand : nullptr;
    for (int k = 0; k < 3; ++k)
        out[k] = p[k] + (hand ? hand[k] : 0.0f);
}

void Mvs_GetPassTargetPoint(const SimEntity* entity, float* out)
{
    out[0] = out[1] = out[2] = 0.0f;
    if (!Mvs_IsPassing(entity))
        return;
    const PassParams* pp = Mvs_GetPassParams(entity->move);
    SimEntity* r = pp->receiver.Get();
    // The receiver's record is preferred because it can change after the throw was planned; a bad
    // pass, or a receiver without an AI record, falls back on the stored target. An entity that is
    // not passing leaves the output at zero.
    if (r && pp->badPass == 0 && r->ai) {
        ReceiverMeetingPoint(r, out);
        return;
    }
    for (int k = 0; k < 3; ++k)
        out[k] = pp->target[k];
}

// The null test comes first so that a null entity does not match when no one-touch passer is set.
int Mvs_IsOneTouchPasser(const SimEntity* entity) { return entity && entity == g_OneTouchPasser ? 1 : 0; }
void Mvs_SetOneTouchPasser(SimEntity* entity) { g_OneTouchPasser = entity; }
void Mvs_ClearOneTouchPasser() { g_OneTouchPasser = nullptr; }
