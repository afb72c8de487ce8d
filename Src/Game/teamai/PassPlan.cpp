/*
 * Chooses the kind of a pass, estimates its flight time and plans where, how and when the receiver
 * catches it. WeighKinds turns lane safety and distance into the kinds that may be thrown, and
 * Hur_ChoosePassKind picks one of them. Hur_PlanPassTarget leads the receiver or aims at him and
 * writes a first PassCatchPlan; Hur_PlanCatch then refits that plan to a catch animation, and for
 * a catch into space it needs the first plan's target. Lengths are centimetres, times seconds, and
 * angles 16-bit with 0x10000 as a full turn. Results depend on live state such as g_SimBall,
 * g_SimGameState and g_SimTime, so equal arguments can give another answer on a later frame.
 */
#include "Game/teamai/PassPlan.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/core/zkmath.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/CatchAnimRecord.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/BallLaunch.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/AiHelpers.h"
#include "Game/teamai/HeuristicHelpers.h"
#include "Game/teamai/PassLanes.h"
#include "Game/teamai/UserControl.h"

namespace {

constexpr float kZero[3] = {0.0f, 0.0f, 0.0f};

// Kind choice.
constexpr float kLobMax = 3048.0f;
constexpr float kLobMin = 304.8f;
constexpr float kDirectMax = 1066.8f;
constexpr float kBounceMax = 914.4f;
constexpr float kBounceMin = 457.2f;
constexpr float kHeightMargin = 15.24f;
constexpr float kHeightRounding = 0.001f;
constexpr float kStandingPenalty = 0.05f;
constexpr float kInboundPressureWeight = 4.0f;
constexpr float kLobSafety = 0.25f;
// Replaces the direct and bounce thresholds below when the passer's foot is behind the line or the
// game is in an inbound.
constexpr float kStrictSafety = 0.8f;
constexpr float kDirectSafety = 0.5f;
constexpr float kBounceSafety = 0.4f;
constexpr float kSideSafety = 0.35f;
constexpr float kBounceShortPass = 609.6f;
// 112.5 degrees (0x5000 of 0x10000), compared with the angle between the pass direction and the
// receiver's heading.
constexpr int32_t kMovingReceiverAngle = 0x5000;
// Start and end shifts of the lane tested for a bounce around a defender. WeighKinds negates x in
// both to test the other side.
constexpr float kSidePasserOffset[3] = {-91.44f, 0.0f, 60.96f};
constexpr float kSideReceiverOffset[3] = {-45.72f, 0.0f, 0.0f};
constexpr float kInboundBallReach = 15.24f;

// Targets.
constexpr float kLeadScale = 0.7f;
// Indexed by pass kind and multiplied by the receiver's scale, so a new kind needs a row here as
// well as in g_HurPassKindCatch.
constexpr float kLeadOffsets[kPassKinds][3] = {
    {0.0f, 0.0f, 0.0f},    {0.0f, 22.86f, 0.0f},  {0.0f, 0.0f, 0.0f},
    {0.0f, 121.92f, 0.0f}, {0.0f, 121.92f, 0.0f}, {0.0f, 22.86f, 0.0f},
};
// One of the three bits is enough to count as running.
constexpr uint32_t kAnimRunning = (1u << 7) | (1u << 8) | (1u << 9);
constexpr uint32_t kAnimStanding = 1u << 4;
constexpr float kNearBasket = 1219.2f;
constexpr float kFreshMove = 0.5f;
constexpr uint32_t kControlNoLead = 0xc00;
// Just under 120 degrees: a receiver whose heading is turned farther than this from his basket is
// normally not led.
constexpr int32_t kAwayFromBasket = 0x5554;
constexpr float kUnderBasket = 304.8f;
constexpr float kRunRiskLimit = 0.9f;
constexpr float kMinRunSpeed = 0.1f;
constexpr float kNoTargetLead = 0.8f;
constexpr float kInboundPassSpeed = 457.2f;
// Clamp.
constexpr float kMarginUnit = 91.44f;
constexpr float kBackcourtUnit = 121.92f;
constexpr float kBasketCircleZ = 1341.12f;
constexpr float kBasketCircleRadius = 205.74f;
constexpr float kBasketZ = 1272.54f;
// Catch heading.
constexpr int32_t kKeepFacing = 0xe38;
// Mode 2 catch.
constexpr int kSpeedSteps = 16;
constexpr float kSpaceRunSeconds = 0.3f;
constexpr float kSpaceHandsReach = 304.8f;
constexpr float kCatchSlideReach = 60.96f; // a catch slides him this far onto its point
// Inbound pressure.
constexpr float kPressureRange = 731.52f;
constexpr float kPressureLook = 0.5f;
// Pairs of distance and pressure, nearest first. A user's defender presses harder and from farther
// away: 1.0 at 182.88, where a computer's defender has already dropped below 0.4.
constexpr float kUserPressure[4][2] = {{0.0f, 2.0f}, {182.88f, 1.0f}, {365.76f, 0.5f}, {548.64f, 0.0f}};
constexpr float kComputerPressure[3][2] = {{0.0f, 1.0f}, {91.44f, 0.4f}, {274.32f, 0.0f}};

// The lead-into-space tables: the receiver's run with the ball.
const Curve2D<6> kSpaceStart = {2, {{0.0f, 1, {{0.0f, 0.0f}}}, {30.0f, 2, {{50.0f, 0.9f}, {150.0f, 0.0f}}}}};
const Curve2D<6> kSpaceEnd = {2, {{-30.0f, 1, {{0.0f, 0.0f}}}, {0.0f, 2, {{50.0f, 0.9f}, {150.0f, 0.0f}}}}};

// Falls back to the court origin for an entity without a body, so callers can index the result
// without a null check.
const float* Pos(const SimEntity* e) { return e && e->body ? e->body->position : kZero; }

bool IsPlayer(const SimEntity* e) { return e && e->type == kSimEntityPlayer; }

const SimPlayer* AsPlayer(const SimEntity* e) { return IsPlayer(e) ? reinterpret_cast<const SimPlayer*>(e) : nullptr; }

// No animation reads as no flags: such a player is neither running nor standing, and WeighKinds
// charges him the penalty for not standing.
uint32_t AnimFlags(const SimEntity* e) { return e && e->anim ? e->anim->properties : 0; }

// Wraps an angle difference to the shorter way round. For headings 0x0100 and 0xFF00 the raw
// difference is -0xFE00, which wraps to 0x0200, a small turn instead of nearly a full one.
int32_t Signed16(int32_t a) { return int32_t(int16_t(uint16_t(uint32_t(a) & 0xFFFFu))); }
int32_t AbsSigned16(int32_t a)
{
    const int32_t d = Signed16(a);
    return d < 0 ? -d : d;
}


float HorizontalLength(float x, float z) { return std::sqrt(x * x + z * z); }
float HorizontalDist(const float* a, const float* b) { return HorizontalLength(b[0] - a[0], b[2] - a[2]); }


// The direction of travel while a move runs, otherwise the way the body faces. The two can differ,
// so Hur_PlanPassTarget leads along this one.
int32_t HeadingOf(const SimEntity* e) { return e && e->move ? e->move->heading & 0xFFFF : Anim_GetFacing(e); }

float AttackDirection(const SimEntity* e) { return float(Phy_GetTeamDirection(Phy_GetEntityTeam(e))); }

bool IsInbound() { return g_SimGameState == kGameStateInbound; }

bool IsInbounder(const SimEntity* e)
{
    const SimPlayer* inbounder = IsInbound() ? Bhv_GetInbounder() : nullptr;
    return inbounder && e == &inbounder->ent;
}

// A thrower who is no player (the referee's hand-off at an inbound).
bool IsNonPlayerInbound(const SimEntity* passer) { return IsInbound() && !IsPlayer(passer); }

bool IsComputerControlled(const SimEntity* e) { return !e->control || e->control->port < 0; }

// Walks the opposing team and returns the first player matched up with the receiver. Null when the
// receiver is no player, has no team or opponent, or nobody is matched to him.
SimEntity* DefenderOf(const SimEntity* receiver)
{
    const SimPlayer* r = AsPlayer(receiver);
    const SimTeam* other = r && r->team ? r->team->opponent : nullptr;
    for (SimPlayer* d = other ? other->firstPlayer : nullptr; d; d = d->nextTeammate)
        if (Bhv_GetDefenderMatchup(&d->ent) == receiver)
            return &d->ent;
    return nullptr;
}

// The kind rules of a bounce pass when a lob is possible too: the receiver's
// defender decides.
bool BounceSurvivesLob(const SimEntity* receiver)
{
    const SimEntity* d = DefenderOf(receiver);
    if (!d)
        return true;
    // Taller by the margin keeps it, shorter by it rules it out. Heights are
    // whole inches: six of them are the margin, whatever the rounding.
    const float diff = Mvs_GetPlayerHeight(d) - Mvs_GetPlayerHeight(receiver);
    // The small rounding term makes exactly six inches count as shorter by the margin: a
    // difference of -15.24 is below -15.239 and rules the bounce out, while five inches (-12.7)
    // keeps it.
    return !(diff <= -kHeightMargin + kHeightRounding);
}

// During an inbound an opponent at the ball calls for a lob.
int32_t InboundLob(int32_t kind, const SimEntity* passer)
{
    if (!IsInbound() || kind == kPassKindLob || !g_SimBall || !g_SimBall->physics)
        return kind;
    const float* ball = g_SimBall->physics->position;
    const SimPlayer* nearest = nullptr;
    float best = 0.0f;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        if (&p->ent == passer)
            continue;
        const float d = HorizontalDist(Pos(&p->ent), ball);
        if (!nearest || d < best) {
            nearest = p;
            best = d;
        }
    }
    if (nearest && best <= kInboundBallReach && nearest->team != Phy_GetEntityTeam(passer))
        return kPassKindLob;
    return kind;
}

// Average horizontal speed over the flight: 900 cm in 1.5 s gives 600 cm/s. Without a usable time
// or distance it takes the catch speed of the kind, and that of a direct pass for a kind outside
// the table, which also keeps the index in range.
float BallSpeedFor(const float* from, const float* to, float flight, int32_t kind)
{
    const float d = HorizontalDist(from, to);
    if (flight > 0.0f && d > 0.0f)
        return d / flight;
    return g_HurPassKindCatch[kind >= 0 && kind < kPassKinds ? kind : kPassKindDirect].speed;
}

// The receiver's run from his led position to the target with the ball:
// who could pick it off, nobody reacting.
float RunRisk(const SimEntity* receiver, const float* from, const float* to, float runSpeed)
{
    HurPassLists lists;
    // The receiver stands in for both passer and receiver, since he is the one carrying the ball
    // on this run.
    Hur_GetPassLists(&lists, receiver, receiver);
    // Everybody but the receiver counts as an opponent of his run.
    for (int i = 0; i < lists.mates.count; ++i)
        if (lists.opponents.count < 10)
            lists.opponents.players[lists.opponents.count++] = lists.mates.players[i];
    // Emptied after the move so that no teammate is rated twice. The lane still points at this
    // list, hence both lists must outlive the evaluation below.
    lists.mates.count = 0;
    HurPassLane lane{};
    lane.offset = Hur_LaneChaserOffset;
    lane.risk = Hur_EvalSegmentRiskMax;
    lane.params = HurReactParams{nullptr, runSpeed < kMinRunSpeed ? kMinRunSpeed : runSpeed, 0.0f};
    lane.opponentTables = HurRiskPair{&kSpaceStart, &kSpaceEnd};
    lane.mateTables = lane.opponentTables;
    lane.opponents = &lists.opponents;
    lane.mates = &lists.mates;
    lane.excluded[0] = receiver;
    lane.excluded[1] = receiver;
    return Hur_EvalLaneInterception(from, to, &lane);
}

// Decides whether the ball is thrown ahead of the receiver. The order matters: a cut, a drive or
// early offense leads him before the running, fresh-move, control and heading tests can refuse,
// while forceStatic overrules even those.
bool ReceiverIsLed(const SimEntity* receiver, int forceStatic)
{
    if (forceStatic)
        return false;
    if (Bhv_IsCuttingToBasket(receiver) || Bhv_IsDrivingTheLane(receiver) || Bhv_IsInEarlyOffense(receiver))
        return true;
    if (!(AnimFlags(receiver) & kAnimRunning) || g_SimGameState == kGameStateFreeThrows)
        return false;
    const float started = receiver->move && receiver->move->moveStartTime >= 0.0f ? receiver->move->moveStartTime : 0.0f;
    // Near the basket a run must be half a second old before it is led, so a step begun 0.2 s ago
    // still gets the ball at his body. A missing or negative start time counts as 0.
    if (Phy_GetDistToAttackedBasket(receiver) < kNearBasket && g_SimTime - started < kFreshMove)
        return false;
    if (receiver->control && (receiver->control->controlFlags & kControlNoLead))
        return false;
    const SimPlayer* r = AsPlayer(receiver);
    // A player running away from his basket is not led, unless Court_IsFootBehind holds for him.
    if (r && !Court_IsFootBehind(r, 0.0f) &&
        AbsSigned16(HeadingOf(receiver) - Phy_GetAngleToAttackedBasket(receiver)) > kAwayFromBasket)
        return false;
    return true;
}

void Basket(float* out, const SimEntity* e)
{
    out[0] = 0.0f;
    out[1] = 0.0f;
    out[2] = AttackDirection(e) * kBasketZ;
}

} // namespace

namespace {

// What the kind choice weighs: which kinds the lane is safe enough for.
struct KindChoice {
    int32_t early;   // a kind decided before the lane is weighed, or kPassKindNone
    bool lobOk, directOk, bounceOk;
    // 0 for a straight lane, 1 for the side offsets as given, 2 for their mirror image.
    int32_t side;
    // Filled in only when early is kPassKindNone; an early decision leaves them and the flags at
    // zero.
    float safety, d;
};

// Rates the lane once, lowers the rating for circumstances and compares it with a threshold and a
// distance range per kind. For example, safety 0.85 with neither player standing drops to 0.75: at
// 800 cm that allows a direct pass in open play (0.5) but not under the strict threshold (0.8).
KindChoice WeighKinds(const SimEntity* passer, const SimEntity* receiver, const HurPassLists* lists, int32_t mode)
{
    KindChoice k{};
    k.early = kPassKindNone;
    if (Mvs_IsOneTouchPasser(passer)) {
        k.early = kPassKindAlleyOop;
        return k;
    }
    const SimPlayer* p = AsPlayer(passer);
    const SimPlayer* r = AsPlayer(receiver);
    if (!p || !r) {
        k.early = kPassKindDirect;
        return k;
    }
    float safety = Hur_EvalDirectPassSafety(passer, receiver, lists, mode);
    if (!(AnimFlags(passer) & kAnimStanding))
        safety -= kStandingPenalty;
    if (!(AnimFlags(receiver) & kAnimStanding))
        safety -= kStandingPenalty;
    const float d = Sim_GetDistToEntity(passer, receiver);
    const int32_t angle = AbsSigned16(Sim_GetAngleToEntity(passer, receiver) - HeadingOf(receiver));
    // Outside live play, passers in slots 3 to 5 throw short passes straight whatever the lane
    // looks like. This stands before the inbound pressure, which would otherwise lower the safety
    // for nothing.
    if (g_SimGameState != kGameStateLive && !Game_IsRulelessPractice() && p->slot >= 3 && p->slot <= 5 &&
        Court_IsEntityInBounds(passer) && d < kBounceMax) {
        k.early = kPassKindDirect;
        return k;
    }
    const bool inbounder = IsInbounder(passer);
    // Pressure weighs heavily: one computer defender expected 91.44 cm away adds 0.4, which takes
    // 1.6 off a safety that starts at 1 at most. No kind passes its threshold then, and
    // Hur_ChoosePassKind falls back to a lob.
    if (inbounder)
        safety -= kInboundPressureWeight * Hur_EvalInboundPressure(passer);
    const bool lobOk = safety >= kLobSafety && d > kLobMin && d < kLobMax;
    const bool strict = Court_IsFootBehind(p, 0.0f) || IsInbound();
    const bool directOk = safety >= (strict ? kStrictSafety : kDirectSafety) && d < kDirectMax;
    bool bounceOk = safety >= (strict ? kStrictSafety : kBounceSafety) && d < kBounceMax && d > kBounceMin && !inbounder;
    int32_t side = 0;
    if (!bounceOk) {
        const float t = strict ? kStrictSafety : kSideSafety;
        const float mirrorP[3] = {-kSidePasserOffset[0], kSidePasserOffset[1], kSidePasserOffset[2]};
        const float mirrorR[3] = {-kSideReceiverOffset[0], kSideReceiverOffset[1], kSideReceiverOffset[2]};
        const float a = Hur_EvalSidePassSafety(passer, receiver, kSidePasserOffset, kSideReceiverOffset, lists, mode);
        const float b = Hur_EvalSidePassSafety(passer, receiver, mirrorP, mirrorR, lists, mode);
        const bool range = d > kBounceMin && d < kBounceMax && !inbounder;
        const bool aOk = range && a >= t;
        const bool bOk = range && b >= t;
        // A side lane rescues a bounce only when the strict threshold is not in force. The better
        // side wins and a tie goes to the first: 0.40 against 0.50 gives side 2, and 0.50 against
        // 0.50 gives side 1.
        if (!strict && (aOk || bOk)) {
            bounceOk = true;
            side = (aOk && (!bOk || a >= b)) ? 1 : 2;
        }
    }
    // A receiver on the move who is not coming back towards the passer gets no bounce. The direct
    // and lob flags stay as they were.
    if ((directOk || bounceOk) && !(AnimFlags(receiver) & kAnimStanding) && angle < kMovingReceiverAngle)
        bounceOk = false;
    k.lobOk = lobOk;
    k.directOk = directOk;
    k.bounceOk = bounceOk;
    k.side = side;
    k.safety = safety;
    k.d = d;
    return k;
}

} // namespace

// Prefers bounce, then direct, then lob. An early kind from WeighKinds returns at once and skips
// the inbound lob rule. outSide may be null; otherwise it is set on every path and is nonzero only
// for a bounce to one side.
int32_t Hur_ChoosePassKind(const SimEntity* passer, const SimEntity* receiver, const HurPassLists* lists,
                           int32_t* outSide, int32_t mode)
{
    if (outSide)
        *outSide = 0;
    const KindChoice k = WeighKinds(passer, receiver, lists, mode);
    if (k.early != kPassKindNone)
        return k.early;
    bool bounceOk = k.bounceOk;
    if (bounceOk) {
        const float dir = AttackDirection(passer);
        // Multiplying z by the attack direction makes larger mean nearer the attacked end for both
        // teams, so a receiver farther back than the passer loses the bounce.
        const bool behind = Pos(receiver)[2] * dir < Pos(passer)[2] * dir;
        // Over 609.6 cm the straight lane must still rate 0.25. This bites on side bounces, since
        // a straight bounce already needed at least 0.4.
        if (behind || !(k.d <= kBounceShortPass || k.safety >= kLobSafety))
            bounceOk = false;
        else if (k.lobOk)
            bounceOk = BounceSurvivesLob(receiver);
    }
    if (bounceOk && outSide)
        *outSide = k.side;
    // With no kind safe enough the choice still falls back to a lob.
    const int32_t kind = bounceOk ? kPassKindBounce : (k.directOk ? kPassKindDirect : kPassKindLob);
    // The switch to a lob cannot leave a side behind: it happens only in an inbound, where the
    // lane is strict and the side stays 0.
    return InboundLob(kind, passer);
}

// Rates against everybody (null lists) as a pass being thrown (mode 0). A kind decided early
// counts as clear. Unlike Hur_ChoosePassKind there is no fallback, so a lob has to pass its own
// safety and range test.
int Hur_IsPassLaneClear(const SimEntity* passer, const SimEntity* receiver)
{
    const KindChoice k = WeighKinds(passer, receiver, nullptr, 0);
    return k.early != kPassKindNone || k.lobOk || k.directOk || k.bounceOk ? 1 : 0;
}

// Asks the launch solver of the kind for the time. A null from means the passer's position; a null
// target means where the receiver is predicted to be in 0.8 s. Kinds without a solver, a missing
// ball and a failed solution get the fixed-speed time, for example 2 s for 914.4 cm.
float Hur_GetPassFlightTime(const SimEntity* passer, const SimEntity* receiver, const float* from,
                            const float* target, int32_t kind)
{
    const float* start = from ? from : Pos(passer);
    float to[3];
    if (target) {
        for (int i = 0; i < 3; ++i)
            to[i] = target[i];
    } else {
        Hur_PredictPhysPosition(receiver, to, kNoTargetLead);
    }
    // 457.2 is the speed of these passes (cm/s), as the pass move's bound;
    // taken as seconds, the receiver of a referee's hand-back would wait
    // minutes for a ball that reaches him at once and never catch it.
    const float atFixedSpeed = HorizontalDist(start, to) / kInboundPassSpeed;
    SimBall* ball = g_SimBall;
    if (IsNonPlayerInbound(passer) || !ball)
        return atFixedSpeed;
    SimPlayer* r = const_cast<SimPlayer*>(AsPlayer(receiver));
    float t = 0.0f;
    int ok = 0;
    switch (kind) {
    case kPassKindDirect: ok = Phy_LaunchPass(ball, &t, 1, r, start, to); break;
    case kPassKindBounce: ok = Phy_FindPassTrajectory(ball, &t, 1, r, start, to); break;
    case kPassKindLob:
    case kPassKindAlleyOop: ok = Phy_LaunchSoftPass(ball, &t, 1, r, start, to); break;
    default: return atFixedSpeed;
    }
    if (!ok) {
        // No bounce reaches it: rate the pass as a straight one.
        ok = Phy_LaunchPass(ball, &t, 1, r, start, to);
    }
    return ok ? t : atFixedSpeed;
}

// Pulls the target back along the segment from the throw in three steps: court box, backcourt
// line, circle near the basket. Each step works on the result of the one before, so their order
// matters. Height is left alone, and the result is true when a step has applied. The margin scales
// the distances from the lines, and callers pass the receiver's scale.
bool Hur_ClampPassTarget(const float* from, float* to, float margin)
{
    const float xLimit = kCourtHalfWidth - margin * kMarginUnit;
    const float zLimit = kCourtHalfLength - margin * kMarginUnit;
    auto inside = [&](const float* p) { return std::fabs(p[0]) <= xLimit && std::fabs(p[2]) <= zLimit; };
    bool moved = false;
    if (!inside(to)) {
        moved = true;
        // With the throw itself outside the box no part of the segment is sure to lie inside, so
        // the target collapses onto the throw.
        if (!inside(from)) {
            to[0] = from[0];
            to[2] = from[2];
        } else {
            // The part of the segment inside the box.
            float t = 1.0f;
            const float dx = to[0] - from[0];
            const float dz = to[2] - from[2];
            if (std::fabs(to[0]) > xLimit && dx != 0.0f) {
                const float edge = to[0] > 0.0f ? xLimit : -xLimit;
                // Keeps the smaller share of the two axes so both limits hold. From x 0 to x 200
                // with the limit at 150 the share is 0.75, and z is shortened by the same share to
                // stay on the line of the pass.
                t = std::fmin(t, (edge - from[0]) / dx);
            }
            if (std::fabs(to[2]) > zLimit && dz != 0.0f) {
                const float edge = to[2] > 0.0f ? zLimit : -zLimit;
                t = std::fmin(t, (edge - from[2]) / dz);
            }
            t = t < 0.0f ? 0.0f : t;
            to[0] = from[0] + dx * t;
            to[2] = from[2] + dz * t;
        }
    }
    const float dir = g_OffenseTeam ? float(Phy_GetTeamDirection(g_OffenseTeam)) : 1.0f;
    const float* ball = g_SimBall && g_SimBall->physics ? g_SimBall->physics->position : nullptr;
    const float frontcourt = kBackcourtUnit * margin;
    // Applies once the ball is past midcourt. With direction 1 and margin 1, a pass from z 400 to
    // z -100 is cut at 121.92, about 0.56 of its way; a pass starting behind that line collapses
    // onto its start.
    if (g_GameSettings.RuleBackcourt && ball && ball[2] * dir > 0.0f && to[2] * dir < frontcourt) {
        const float dz = to[2] - from[2];
        if (from[2] * dir < frontcourt || dz == 0.0f) {
            to[0] = from[0];
            to[2] = from[2];
        } else {
            const float t = (frontcourt * dir - from[2]) / dz;
            to[0] = from[0] + (to[0] - from[0]) * t;
            to[2] = frontcourt * dir;
        }
        moved = true;
    }
    // The circle counts when the segment enters it, or starts in it.
    const float cz = kBasketCircleZ * dir;
    // Tested apart from the ray hit because a segment that starts inside is cut to its start, not
    // to the point where it leaves the circle.
    const bool startsInside = HorizontalLength(from[0], from[2] - cz) <= kBasketCircleRadius;
    // A NaN result or a share outside 0 to 1 means the segment does not reach the circle.
    const float hit = Hur_RayCircleHit(0.0f, cz, kBasketCircleRadius, from[0], from[2], to[0], to[2]);
    if (startsInside || (!std::isnan(hit) && hit >= 0.0f && hit <= 1.0f)) {
        const float t = startsInside ? 0.0f : hit;
        to[0] = from[0] + (to[0] - from[0]) * t;
        to[2] = from[2] + (to[2] - from[2]) * t;
        moved = true;
    }
    return moved;
}

namespace {

// The catch at a point with a given heading: the ball is aimed at the hands.
void SetCatchAt(float time, float ballSpeed, int32_t heading, const float* ballStart, const float* point,
                const float* offset, PassCatchPlan* plan)
{
    // The point is put on the floor, so the offset has to bring the full height of the hands.
    // Target and heading must be set together, because the offset is turned by that heading before
    // it is added.
    plan->catchPoint[0] = point[0];
    plan->catchPoint[1] = 0.0f;
    plan->catchPoint[2] = point[2];
    plan->catchHeading = heading & 0xFFFF;
    float turned[3];
    Hur_TurnOffset(turned, offset, heading);
    for (int i = 0; i < 3; ++i)
        plan->target[i] = plan->catchPoint[i] + turned[i];
    plan->catchTime = time + (ballSpeed > 0.0f ? HorizontalDist(ballStart, plan->target) / ballSpeed : 0.0f);
}

} // namespace

// Chooses the heading and lets SetCatchAt derive the rest. A led receiver faces the throw. One who
// is not led keeps his facing when the throw lies within about 20 degrees of it, which avoids a
// needless turn. At a hand-off by a non-player he keeps it regardless.
void Hur_SetCatchHeading(float time, float ballSpeed, int led, const SimEntity* receiver, const SimEntity* passer,
                         const float* ballStart, const float* point, const float* offset, PassCatchPlan* plan)
{
    const int32_t facing = Anim_GetFacing(receiver);
    const float at[3] = {point[0], 0.0f, point[2]};
    const int32_t toBall = Hur_GetPointBearing(at, ballStart);
    int32_t heading;
    if (IsNonPlayerInbound(passer))
        heading = facing;
    else if (!led)
        heading = AbsSigned16(toBall - facing) <= kKeepFacing ? facing : toBall;
    else
        heading = toBall;
    SetCatchAt(time, ballSpeed, heading, ballStart, point, offset, plan);
}

// Tries to lead the receiver and falls back to a catch where he stands when a test refuses: no
// meeting point, a worse spot under the basket, or too risky a run. A null receiver or plan leaves
// everything untouched. ballStart must be a real position, since the speed is measured from it. A
// kind out of range is treated as kPassKindNone and is not led.
void Hur_PlanPassTarget(int32_t kind, const SimEntity* receiver, const SimEntity* passer, const float* ballStart,
                        float delay, float flightTime, int forceStatic, PassCatchPlan* out)
{
    if (!receiver || !out)
        return;
    const int32_t k = kind >= 0 && kind < kPassKinds ? kind : kPassKindNone;
    const float scale = receiver->scale;
    const float* rp = Pos(receiver);
    // The root height is added here because SetCatchAt starts from a point on the floor.
    const float offset[3] = {kLeadOffsets[k][0] * scale, kLeadOffsets[k][1] * scale + rp[1],
                             kLeadOffsets[k][2] * scale};
    const float flight = flightTime > 0.0f ? flightTime : Hur_GetPassFlightTime(passer, receiver, ballStart, nullptr, k);
    const float speed = BallSpeedFor(ballStart, rp, flight, k);
    const float release = g_SimTime + delay;
    bool led = ReceiverIsLed(receiver, forceStatic) && k != kPassKindLob4 && k != kPassKindNone;
    const int32_t heading = HeadingOf(receiver);
    float target[3] = {rp[0], rp[1], rp[2]};
    float catchPos[3];
    float runSpeed = 0.0f;
    if (led) {
        // Planned at 70 percent of his run speed: a run of 600 cm/s is led as 420. Hur_PlanCatch
        // uses the same factor for a planned catch, so the two steps agree.
        runSpeed = Mvs_GetRunSpeed(receiver, heading) * kLeadScale;
        const float v[3] = {ZkMath_Sin(heading) * runSpeed, 0.0f, ZkMath_Cos(heading) * runSpeed};
        float turned[3];
        Hur_TurnOffset(turned, offset, heading);
        // The offset already stands on his root height.
        catchPos[0] = rp[0] + turned[0];
        catchPos[1] = turned[1];
        catchPos[2] = rp[2] + turned[2];
        float meet[3];
        float t = 0.0f;
        led = Tac_SolveInterceptLead(catchPos, v, ballStart, meet, &t, speed, delay) != 0;
        if (led) {
            target[0] = meet[0];
            target[1] = catchPos[1];
            target[2] = meet[2];
        }
    }
    out->planned = 1;
    out->leadScale = kLeadScale;
    if (led) {
        const bool clamped = Hur_ClampPassTarget(ballStart, target, scale);
        float basket[3];
        Basket(basket, receiver);
        const float catchToBasket = HorizontalDist(catchPos, basket);
        // A receiver within 304.8 cm of the basket is not led to a place farther from it.
        if (catchToBasket < kUnderBasket && catchToBasket < HorizontalDist(target, basket)) {
            led = false;
        } else if (!clamped) {
            // The run is rated only for an unclamped target; a clamped one becomes a lead run
            // without this test.
            if (RunRisk(receiver, catchPos, target, runSpeed) >= kRunRiskLimit) {
                led = false;
            } else {
                out->mode = kPassCatchIntoSpace;
                for (int i = 0; i < 3; ++i) {
                    out->target[i] = target[i];
                    // In this mode catchPoint holds the distance from his hands to the target, not
                    // a place on the court as in the other two modes. Hur_PlanCatch replaces it
                    // with a position.
                    out->catchPoint[i] = target[i] - catchPos[i];
                }
                out->catchHeading = heading;
            }
        } else {
            out->mode = kPassCatchLeadRun;
            Hur_SetCatchHeading(release, speed, 1, receiver, passer, ballStart, target, offset, out);
        }
    }
    // Reached both when he was never to be led and when a test above withdrew the lead, so it must
    // stay after that block and not become its else.
    if (!led) {
        out->mode = kPassCatchToReceiver;
        Hur_SetCatchHeading(release, speed, 0, receiver, passer, ballStart, rp, offset, out);
    }
    // These belong to the animation and are filled by Hur_PlanCatch. Clearing the time also drops
    // the value SetCatchAt has just written.
    out->catchAnim = nullptr;
    out->catchTime = 0.0f;
    out->catchMoveStart = 0.0f;
}

// Fits the plan to the animation that will play: where its hands are, when the ball arrives and
// when the catch move must begin. A lead run he cannot make turns into a catch at his position,
// and plan->mode then differs from the mode passed in.
void Hur_PlanCatch(int32_t mode, const CatchAnimRecord* anim, const SimEntity* receiver, const SimEntity* passer,
                   const float* ballStart, float time, float ballSpeed, PassCatchPlan* plan)
{
    if (!receiver || !plan)
        return;
    plan->mode = mode;
    plan->catchAnim = anim;
    const float scale = receiver->scale;
    // A catch into space uses another hand point than the other two modes. Those share one, so a
    // lead run can fall back to a catch where he stands without working out the hand again.
    const float* from = anim ? (mode == kPassCatchIntoSpace ? anim->ballPoint : anim->catchPoint) : kZero;
    const float hand[3] = {from[0] * scale, from[1] * scale, from[2] * scale};
    const float leadIn = anim ? anim->catchTime : 0.0f;
    const int32_t facing = Anim_GetFacing(receiver);
    const float speed0 = Mvs_GetRunSpeed(receiver, facing) * (plan->planned ? kLeadScale : 1.0f);
    const float dirX = ZkMath_Sin(facing);
    const float dirZ = ZkMath_Cos(facing);
    const float* rp = Pos(receiver);
    if (mode == kPassCatchLeadRun) {
        const float v[3] = {dirX * speed0, 0.0f, dirZ * speed0};
        float point[3] = {rp[0], 0.0f, rp[2]};
        float meet[3];
        float t = 0.0f;
        if (Tac_SolveInterceptLead(rp, v, ballStart, meet, &t, ballSpeed, -leadIn)) {
            point[0] = meet[0];
            point[2] = meet[2];
        }
        Hur_ClampPassTarget(ballStart, point, scale);
        Hur_SetCatchHeading(time, ballSpeed, 1, receiver, passer, ballStart, point, hand, plan);
        // The move starts early enough for its catch frame to meet the ball: arrival at 0.9 s with
        // a catch 0.3 s into the animation starts it at 0.6 s.
        plan->catchMoveStart = plan->catchTime - leadIn;
        // A clamped lead can lie where his run never comes, or farther than he
        // can run before his catch begins (plan times count from now): then
        // the ball goes to him.
        const float reach = Mvs_GetRunSpeed(receiver, facing) * std::fmax(plan->catchMoveStart, 0.0f) +
                            kCatchSlideReach;
        // Reach counts his full run speed, not the planned 70 percent. At 500 cm/s and 0.6 s until
        // the catch begins he covers 300 cm, and the slide makes it 360.96; a point beyond that
        // sends the ball to him instead.
        if (HorizontalDist(rp, plan->catchPoint) <= reach)
            return;
        mode = plan->mode = kPassCatchToReceiver;
    }
    if (mode != kPassCatchIntoSpace) {
        Hur_SetCatchHeading(time, ballSpeed, 0, receiver, passer, ballStart, rp, hand, plan);
        plan->catchMoveStart = plan->catchTime - leadIn;
        return;
    }
    // Into space: he slows down until the ball can meet his run, and not
    // before his catch can begin; then, while that leaves the ball well
    // short of the first plan, a little slower as long as it comes nearer.
    const float first[3] = {plan->target[0], plan->target[1], plan->target[2]};
    const float step = speed0 / float(kSpeedSteps);
    float speed = speed0;
    float point[3] = {rp[0], 0.0f, rp[2]};
    bool found = false;
    // Tries full speed first, then drops a sixteenth at a time: 480 cm/s goes down in steps of 30.
    // If no speed works, the point stays at his present position.
    for (int i = 0; i <= kSpeedSteps && !found; ++i) {
        const float v[3] = {dirX * speed, 0.0f, dirZ * speed};
        float meet[3];
        float t = 0.0f;
        if (Tac_SolveIntercept(rp, v, ballStart, meet, &t, ballSpeed) && (leadIn <= 0.0f || t >= leadIn)) {
            point[0] = meet[0];
            point[2] = meet[2];
            found = true;
        } else {
            speed -= step;
            if (speed <= 0.0f)
                break;
        }
    }
    if (found) {
        float gap = HorizontalDist(point, first);
        // Starts only when the meeting point is more than 0.3 s of running from the first plan
        // (120 cm at 400 cm/s) and close to the throw. It stops at the first step that brings no
        // gain, and speed keeps the value belonging to the accepted point.
        while (gap > kSpaceRunSeconds * speed0 && HorizontalDist(ballStart, point) < kSpaceHandsReach &&
               speed - step > 0.0f) {
            const float v[3] = {dirX * (speed - step), 0.0f, dirZ * (speed - step)};
            float meet[3];
            float t = 0.0f;
            if (!Tac_SolveIntercept(rp, v, ballStart, meet, &t, ballSpeed))
                break;
            const float next = HorizontalDist(meet, first);
            if (!(next < gap))
                break;
            speed -= step;
            gap = next;
            point[0] = meet[0];
            point[2] = meet[2];
        }
    }
    // He catches on the run: the animation was chosen for his running heading,
    // and its run in carries him along it onto the point.
    SetCatchAt(time, ballSpeed, facing, ballStart, point, hand, plan);
    // The catch begins once his run has covered the animation's run in.
    const float run = anim ? anim->runDistance * scale : 0.0f;
    // Uses the slowed speed, since that is how fast he covers the run-in: 150 cm at 300 cm/s
    // starts the move 0.5 s before the catch. A speed used up by the search would make the
    // division fail, so the lead-in time stands in.
    plan->catchMoveStart = plan->catchTime - (speed > 0.0f ? run / speed : leadIn);
}

// Adds up the opponents around the inbounder. The sum is not capped at 1: a user's defender at
// 182.88 cm and a computer's at 91.44 cm give 1.0 + 0.4 = 1.4, which WeighKinds turns into 5.6 off
// the safety. Without an opposing team it is 0.
float Hur_EvalInboundPressure(const SimEntity* inbounder)
{
    const SimTeam* team = Phy_GetEntityTeam(inbounder);
    const SimTeam* other = team ? team->opponent : nullptr;
    float sum = 0.0f;
    for (SimPlayer* p = other ? other->firstPlayer : nullptr; p; p = p->nextTeammate) {
        // Range is judged by where the opponent is now, pressure by where he will be in half a
        // second, so one closing in weighs more than one backing off.
        if (Sim_GetDistToEntity(&p->ent, inbounder) > kPressureRange)
            continue;
        float at[3];
        Hur_PredictPosition(at, &p->ent, kPressureLook);
        const float d = HorizontalDist(at, Pos(inbounder));
        sum += IsComputerControlled(&p->ent) ? Hur_EvalCurve(kComputerPressure, d) : Hur_EvalCurve(kUserPressure, d);
    }
    return sum;
}

// Both directions open or not, every pass keeps its planned target.
bool Hur_IsPassPairCovered(const SimEntity*, const SimEntity*, float) { return false; }
