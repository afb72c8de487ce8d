/*
 * Bends an entity's way to a target round players and court lines by one of two methods, picked on
 * each call by g_BhvSteerMode. Repulsion adds up pushes from players and lines into one vector;
 * the heading search gathers blocked heading ranges as markers, sweeps them and takes a free
 * heading near the target's. Both walk g_SimPlayerList, scale each player by Bhv_SteerWeight and
 * answer through the entity's AiRecord, which holds a new result only when they return 1.
 * Bhv_SteerHeading reads the vector differently in each mode, so it must run under the mode that
 * wrote it.
 */
#include "Game/behaviours/Steering.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/behaviours/Defence.h"
#include "Game/core/zkmath.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/ColSeparation.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

int32_t g_BhvSteerMode = 1;

namespace {

// Repulsion.
constexpr float kApproachSpeed = 541.79f;        // the desired speed of the closing test, cm/s
// These multiply the sum of two body radii: with radii adding up to 60 cm, a standing entity
// counts as blocked within 64.8 cm, a moving one within 61.2.
constexpr float kThresholdStanding = 1.08f;
constexpr float kThresholdMoving = 1.02f;
// The dot product is taken on the raw sums, not on unit vectors: a line push of 0.6 straight
// against a player push of 0.3 gives -0.18 and counts as boxed in.
constexpr float kBoxedBoundary = 0.5f;
constexpr float kBoxedPlayers = 0.2f;
constexpr float kBoxedDot = -0.1f;
// Factors on the closing speed, applied before the push is capped at length 1, so close up a
// heavier weight may change nothing.
constexpr float kWeightBehind = 0.5f;
constexpr float kWeightHolder = 1.0f;
constexpr float kWeightInFront = 1.5f;
constexpr float kWeightAirborneMate = 1.5f;
constexpr float kWeightAirborneOpponent = 0.8f;
constexpr float kWeightSpecial = 1.0f;
constexpr float kHeadingVectorLength = 1.0f;

// Heading search.
constexpr float kSearchWeightAirborneOpponent = 0.9f;
// The share of the turn from the previous heading to the chosen one that is taken in one call.
constexpr float kSearchBlendFast = 0.75f;
constexpr float kSearchBlendSlow = 0.25f;
// With the previous heading's cost at 0 the search scores by the target heading alone, and the
// previous one enters only through the blend. The two are divided by their sum, which must not be
// 0.
constexpr float kSearchCostTarget = 1.0f;
constexpr float kSearchCostPrevious = 0.0f;
constexpr float kSearchNearTarget = 5.0f;
constexpr float kSearchSlowSpeed = 40.0f;
constexpr float kSearchStillSpeed = 10.0f;
constexpr float kSearchIgnoreBeyond = 800.0f;
constexpr float kSearchFadeFrom = 500.0f;
constexpr int32_t kSearchMaxHalfWidth = 12743;   // 70 degrees
// Angles have 65536 units to a turn, so 16384 is 90 degrees.
constexpr int32_t kQuarterTurn = 16384;
constexpr int32_t kHalfTurn = 32768;
constexpr int32_t kLineTurnWindow = 2730;        // 15 degrees

// Pushes against distance (cm); the line curves' ends lie at the largest floats.
constexpr float kRepulsionCurve[6][2] = {{0.0f, 4.0f},    {121.92f, 10.0f},  {304.8f, 20.0f},
                                         {609.6f, 60.0f}, {1219.2f, 120.0f}, {FLT_MAX, 120.0f}};
constexpr float kHandlerLineCurve[5][2] = {
    {-FLT_MAX, 30.0f}, {0.0f, 5.0f}, {60.96f, 0.45f}, {243.84f, 0.0f}, {FLT_MAX, 0.0f}};
constexpr float kOffBallLineCurve[5][2] = {
    {-FLT_MAX, 0.5f}, {0.0f, 0.5f}, {60.96f, 0.1f}, {243.84f, 0.0f}, {FLT_MAX, 0.0f}};
constexpr float kMinLineDistance = 0.1f;

// Animation property bits read here.
constexpr uint32_t kAnimStanding = 1u << 4;
constexpr uint32_t kAnimAirborneA = 1u << 13;
constexpr uint32_t kAnimAirborneB = 1u << 14;
constexpr uint32_t kAnimSpecial = 1u << 26;

const float kZero[3] = {0.0f, 0.0f, 0.0f};

float BodyRadius(const SimEntity* e) { return e && e->ai ? e->ai->bodyRadius : 0.0f; }
uint32_t AnimBits(const SimEntity* e) { return e && e->anim ? e->anim->properties : 0u; }

// Two entities without a team are not teammates, so the rules for opponents apply to them.
bool Teammates(const SimEntity* a, const SimEntity* b)
{
    const SimTeam* t = Phy_GetEntityTeam(a);
    return t && t == Phy_GetEntityTeam(b);
}

float Length3(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The first segment of a line curve, from the largest negative float, changes
// by far less than a float's step over any distance on the court, and its
// product of spans would overflow: the curves are read from their second
// point, flat below it.
float HandlerLine(float d) { return Anim_EvalCurveClamped(&kHandlerLineCurve[1][0], 4, d); }
float OffBallLine(float d) { return Anim_EvalCurveClamped(&kOffBallLineCurve[1][0], 4, d); }

// The four lines' terms of a line curve: each distance at least 0.1.
void LinePush(const SimEntity* e, float (*curve)(float), float* out)
{
    const float* p = Sim_GetEntityPosition(e);
    auto at = [&](float d) { return curve(std::fmax(d, kMinLineDistance)); };
    // Each line pushes inward and opposite lines cancel at mid-court. An entity 50 cm outside has
    // a distance of -50, which is raised to 0.1, so the line still pushes him back in.
    out[0] = -at(kCourtHalfWidth - p[0]) + at(p[0] + kCourtHalfWidth);
    out[1] = 0.0f;
    out[2] = -at(kCourtHalfLength - p[2]) + at(p[2] + kCourtHalfLength);
}

// Leaves steerVector alone; a caller whose result carries a vector has to store it as well.
void WriteTarget(AiRecord* ai, int32_t kind, const float* target)
{
    ai->steerResultKind = kind;
    for (int k = 0; k < 3; ++k)
        ai->steerTarget[k] = target[k];
}

int WriteBlocked(SimEntity* e, const float* target, SimEntity* blocker)
{
    AiRecord* ai = e->ai;
    WriteTarget(ai, kSteerBlocked, target);
    ai->blockingPlayer = blocker;
    // The vector's first word carries the blocker too.
    const uint32_t raw = Ptr32<SimEntity>(blocker).Raw();
    // These are a pointer's bits and not a coordinate, so the vector must not be turned into a
    // heading when the kind is kSteerBlocked.
    std::memcpy(&ai->steerVector[0], &raw, sizeof raw);
    return 1;
}

// No contact now, or the entity itself.
bool NotAvoided(const SimEntity* e, const SimEntity* other) { return !Col_IsCollisionActive() || other == e; }

// The matchup and screen rules both methods share: true when the other does
// not count.
bool IgnoredByBothMethods(const SimEntity* e, const SimEntity* other)
{
    SimEntity* self = const_cast<SimEntity*>(e);
    SimEntity* them = const_cast<SimEntity*>(other);
    // The two matchup tests run in opposite directions: here the other is matched up with the
    // entity, in the next one the entity is matched up with the other.
    if ((AnimBits(other) & kAnimSpecial) && Bhv_GetDefenderMatchup(them) == e)
        return true;
    if (Bhv_GetDefenderMatchup(self) == other && other->move && (other->move->stateFlags & kStateProtectedDribble))
        return true;
    // Screens are run into, not around.
    if (!Teammates(e, other) &&
        (Mvs_IsSettingScreen(other) || (other->control && (other->control->inputFlags & kConInputCall))))
        return true;
    return false;
}

// Heading 0 points along +z and a quarter turn along +x, hence x before z here and sine for x,
// cosine for z throughout.
int32_t HeadingOf(const float* v) { return ZkMath_ATan2Angle(v[0], v[2]); }

// The offset in the entity's frame turned by the facing onto the court.
void ProbePoint(const SimEntity* e, float* out)
{
    const float* p = Sim_GetEntityPosition(e);
    const float* o = e->ai ? e->ai->probeOffset : kZero;
    const int32_t f = Anim_GetFacing(e);
    const float s = ZkMath_Sin(f);
    const float c = ZkMath_Cos(f);
    // At facing 16384 the sine is 1 and the cosine 0, so an offset of 10 along z lands 10 further
    // along x.
    out[0] = p[0] + o[0] * c + o[2] * s;
    out[1] = p[1] + o[1];
    out[2] = p[2] + o[2] * c - o[0] * s;
}

// The heading search measures players by this radius, while repulsion uses bodyRadius.
float AvoidRadius(const SimEntity* e) { return e && e->ai ? e->ai->secondAvoidRadius : 0.0f; }

// a wrapped into -32768..32767.
int32_t Wrap(int32_t a) { return ZkMath_Signed16(a); }

// For 10..20 and 20..30 the open count runs 1, 2, 1, 0; with the closing first it would touch 0 at
// 20 and show a gap that is not there.
void SortMarkers(BhvSteerRangeList* list)
{
    // Insertion sort: a stable order, openings before closings at one angle
    // so that touching ranges join.
    for (int i = 1; i < list->count; ++i) {
        const BhvSteerMarker m = list->markers[i];
        int j = i - 1;
        while (j >= 0 && (list->markers[j].angle > m.angle ||
                          (list->markers[j].angle == m.angle && list->markers[j].opening < m.opening))) {
            list->markers[j + 1] = list->markers[j];
            --j;
        }
        list->markers[j + 1] = m;
    }
}

// Calls fn(from, to) for each stretch of -32768..32768 where the number of
// open ranges is at least depth (depth 0: where none is open).
template <class Fn>
void Sweep(BhvSteerRangeList* list, int depth, Fn fn)
{
    // Sorts the caller's list in place; the count below is right only when the markers come in
    // angle order.
    SortMarkers(list);
    int open = 0;
    int32_t start = -kHalfTurn;
    bool inside = depth == 0;
    for (int i = 0; i < list->count; ++i) {
        const BhvSteerMarker& m = list->markers[i];
        open += m.opening ? 1 : -1;
        // Several markers at one angle can yield stretches of no width, which the callbacks drop
        // by their minimum of 2 units.
        const bool now = depth == 0 ? open == 0 : open >= depth;
        if (now && !inside)
            start = m.angle;
        else if (!now && inside)
            fn(start, m.angle);
        inside = now;
    }
    // A stretch across the half-turn seam is reported as two, one at each end of the circle. An
    // empty list at depth 0 gives the whole circle.
    if (inside)
        fn(start, kHalfTurn);
}

} // namespace

// ---------------------------------------------------------------------------
// The call

int Bhv_Steer(SimEntity* entity, const float* target)
{
    return g_BhvSteerMode ? Bhv_SteerRepulsion(entity, target) : Bhv_SteerHeadingSearch(entity, target);
}

int32_t Bhv_SteerHeading(int32_t heading, const float* vector)
{
    float v[3] = {vector[0], 0.0f, vector[2]};
    // In repulsion the vector only bends the heading: heading 0 is (0, 1), and a push of (1, 0)
    // makes it (1, 1), or 45 degrees. In the heading search the vector already is the new
    // direction.
    if (g_BhvSteerMode) {
        v[0] += ZkMath_Sin(heading) * kHeadingVectorLength;
        v[2] += ZkMath_Cos(heading) * kHeadingVectorLength;
    }
    return HeadingOf(v);
}

float Bhv_SteerWeight(const SimEntity* entity, const SimEntity* other)
{
    return g_BhvSteerMode ? Bhv_SteerWeightRepulsion(entity, other) : Bhv_SteerWeightHeadingSearch(entity, other);
}

float Bhv_SteerWeightRepulsion(const SimEntity* entity, const SimEntity* other)
{
    // A weight of 0 drops the other player altogether: he neither pushes nor can be reported as
    // the blocker.
    if (NotAvoided(entity, other))
        return 0.0f;
    // Crossing back over the half-court line is not worth avoiding a mate.
    if (Teammates(entity, other) && Bhv_HoldsBall(other) && entity->type == kSimEntityPlayer &&
        REF_IsFootDownInBackcourt(reinterpret_cast<const SimPlayer*>(entity)))
        return 0.0f;
    if (IgnoredByBothMethods(entity, other))
        return 0.0f;
    const uint32_t bits = AnimBits(other);
    // The first matching rule wins, so a player with both an airborne and the special bit gets the
    // airborne weight.
    if (bits & (kAnimAirborneA | kAnimAirborneB))
        return Teammates(entity, other) ? kWeightAirborneMate : kWeightAirborneOpponent;
    if (bits & kAnimSpecial)
        return kWeightSpecial;
    if (!Sim_IsInFrontOf(entity, other))
        return kWeightBehind;
    return Bhv_HoldsBall(other) && other->type == kSimEntityPlayer ? kWeightHolder : kWeightInFront;
}

float Bhv_SteerWeightHeadingSearch(const SimEntity* entity, const SimEntity* other)
{
    if (NotAvoided(entity, other) || IgnoredByBothMethods(entity, other))
        return 0.0f;
    // In this method the weight scales the avoidance radius, so 0.9 narrows the range an airborne
    // opponent blocks.
    if (AnimBits(other) & (kAnimAirborneA | kAnimAirborneB))
        return Teammates(entity, other) ? 1.0f : kSearchWeightAirborneOpponent;
    return 1.0f;
}

// ---------------------------------------------------------------------------
// Repulsion

int Bhv_SteerRepulsion(SimEntity* entity, const float* target)
{
    if (!entity || !entity->ai || !target)
        return 0;
    AiRecord* ai = entity->ai;
    const float* pos = Sim_GetEntityPosition(entity);
    const float dx = target[0] - pos[0];
    const float dz = target[2] - pos[2];
    const float distToTarget = std::sqrt(dx * dx + dz * dz);
    const bool standing =
        (AnimBits(entity) & kAnimStanding) || (entity->control && entity->control->desiredSpeed == 0.0f);
    float sum[3] = {0.0f, 0.0f, 0.0f};

    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        SimEntity* other = &p->ent;
        float w = 0.0f;
        // Entities that are not players give every player weight 1, without the contact, matchup
        // and screen rules.
        if (other != entity)
            w = entity->type == kSimEntityPlayer ? Bhv_SteerWeight(entity, other) : 1.0f;
        if (!(w > 0.0f))
            continue;
        const float r = BodyRadius(other) + BodyRadius(entity);
        const float threshold = r * (standing ? kThresholdStanding : kThresholdMoving);
        // All three distances must be short: the other at the target, the entity at the target and
        // the two close together. Someone standing on a target that is still far off only pushes.
        if (Sim_GetDistToPoint(other, target) < threshold && distToTarget < threshold &&
            Sim_GetDistToEntity(other, entity) < threshold)
            return WriteBlocked(entity, target, other);
        float push[3];
        Bhv_SteerRepelFromPlayer(entity, target, other, push, w);
        for (int k = 0; k < 3; ++k)
            sum[k] += push[k];
    }

    float lines[3];
    if (Bhv_HoldsBall(entity)) {
        Bhv_SteerBallHandlerBounds(entity, lines);
        // Tested before the half-court push is added, so that line can never box the handler in.
        // The kind is written without a new steerVector.
        if (g_SimGameState == kGameStateLive && Length3(lines) > kBoxedBoundary && Length3(sum) > kBoxedPlayers &&
            lines[0] * sum[0] + lines[1] * sum[1] + lines[2] * sum[2] < kBoxedDot) {
            WriteTarget(ai, kSteerBoxedIn, target);
            return 1;
        }
        float half[3];
        Bhv_SteerHalfCourtLine(entity, half);
        for (int k = 0; k < 3; ++k)
            sum[k] += lines[k] + half[k];
    } else {
        Bhv_SteerBounds(entity, lines);
        for (int k = 0; k < 3; ++k)
            sum[k] += lines[k];
    }
    // Only an exact zero means a clear way. The record then keeps its older contents, so callers
    // must go by the return value.
    if (sum[0] == 0.0f && sum[2] == 0.0f)
        return 0;
    for (int k = 0; k < 3; ++k)
        ai->steerVector[k] = sum[k];
    WriteTarget(ai, kSteerVector, target);
    return 1;
}

void Bhv_SteerRepelFromPlayer(const SimEntity* entity, const float* target, const SimEntity* other, float* out,
                              float weight)
{
    out[0] = out[1] = out[2] = 0.0f;
    const float* pos = Sim_GetEntityPosition(entity);
    float u[2] = {target[0] - pos[0], target[2] - pos[2]};
    const float ul = std::sqrt(u[0] * u[0] + u[1] * u[1]);
    // An entity exactly on its target has no direction; u stays zero and only the other's own
    // motion can make them close in.
    if (ul > 0.0f) {
        u[0] /= ul;
        u[1] /= ul;
    }
    const float* op = Sim_GetEntityPosition(other);
    float n[2] = {op[0] - pos[0], op[2] - pos[2]};
    const float dist = std::sqrt(n[0] * n[0] + n[1] * n[1]);
    if (dist > 0.0f) {
        n[0] /= dist;
        n[1] /= dist;
    }
    const float* v = other && other->body ? other->body->velocity : kZero;
    // The entity is taken to run at the target at full approach speed, whatever its real speed.
    // Someone straight ahead standing still gives 541.79; running away at 300 he gives 241.79, and
    // at 600 a negative value, hence no push.
    const float closing = (u[0] * n[0] + u[1] * n[1]) * kApproachSpeed - (v[0] * n[0] + v[2] * n[1]);
    // Also guards the division below: at distance 0 the direction n is zero, closing is 0 and the
    // method returns.
    if (!(closing > 0.0f))
        return;
    // At 121.92 cm the curve gives 10, so weight 1.5 and closing 541.79 make 812.69 / 121.92 / 10,
    // about 0.67.
    const float m =
        std::fmin(1.0f, weight * closing / dist / Anim_EvalCurveClamped(&kRepulsionCurve[0][0], 6, dist));
    out[0] = -n[0] * m;
    out[2] = -n[1] * m;
}

// Outside live play the ball handler gets no push from any line, as the caller picks this in place
// of Bhv_SteerBounds.
void Bhv_SteerBallHandlerBounds(const SimEntity* entity, float* out)
{
    out[0] = out[1] = out[2] = 0.0f;
    if (g_SimGameState == kGameStateLive)
        LinePush(entity, HandlerLine, out);
}

// Has no test of the game state, so these pushes apply in stopped play too.
void Bhv_SteerBounds(const SimEntity* entity, float* out) { LinePush(entity, OffBallLine, out); }

void Bhv_SteerHalfCourtLine(const SimEntity* entity, float* out)
{
    out[0] = out[1] = out[2] = 0.0f;
    if (g_SimGameState != kGameStateLive || !Bhv_HoldsBall(entity) || !g_GameSettings.RuleBackcourt ||
        g_BallInBackcourtPhase != 0)
        return;
    const float dir = float(Phy_GetTeamDirection(g_OffenseTeam));
    // The first factor measures how far the handler is past the half-court line in his team's
    // direction, the second turns the push that way. With direction -1, z = -60.96 gives distance
    // 60.96 and a push of -0.45, away from the line.
    out[2] = HandlerLine(Sim_GetEntityPosition(entity)[2] * dir) * dir;
}

// ---------------------------------------------------------------------------
// Heading search

void Bhv_SteerAddBlockedRange(BhvSteerRangeList* list, int32_t from, int32_t to)
{
    if (!list || to - from < 2)
        return;
    // A range over the seam is split, since the sweep runs only from -32768 to 32768:
    // -40000..-20000 becomes 25536..32768 and -32768..-20000. At most one end may lie outside.
    int32_t pieces[2][2] = {{from, to}, {0, 0}};
    int n = 1;
    if (from < -kHalfTurn) {
        pieces[0][0] = from + 2 * kHalfTurn;
        pieces[0][1] = kHalfTurn;
        pieces[1][0] = -kHalfTurn;
        pieces[1][1] = to;
        n = 2;
    } else if (to > kHalfTurn) {
        pieces[0][0] = -kHalfTurn;
        pieces[0][1] = to - 2 * kHalfTurn;
        pieces[1][0] = from;
        pieces[1][1] = kHalfTurn;
        n = 2;
    }
    // A full list drops the range that no longer fits.
    if (list->count + 2 * n > kSteerMaxMarkers)
        return;
    // Markers go in as pairs, which brings the sweep's open count back to 0 at the end.
    for (int i = 0; i < n; ++i) {
        list->markers[list->count++] = {pieces[i][0], 1};
        list->markers[list->count++] = {pieces[i][1], 0};
    }
}

int Bhv_SteerLineCrossing(float speed, int32_t normal, float offset, int32_t* headings, int32_t* middleBlocked)
{
    *middleBlocked = 0;
    if (!(speed > 0.0f))
        return 0;
    // cos(h - normal) = k; with t = tan((h - normal) / 2), t^2 = (1 - k) / (1 + k).
    const float k = offset / speed;
    // The runner is too slow for his velocity to reach the line on any heading.
    if (k > 1.0f || k < -1.0f)
        return 0;
    int n = 2;
    int32_t half;
    // The two limits are kept apart because they have one solution, not two, and k = -1 would
    // divide by zero below.
    if (k == 1.0f) {
        half = 0;
        n = 1;
    } else if (k == -1.0f) {
        half = kHalfTurn;
        n = 1;
    } else {
        // Speed 100 and offset 50 give k = 0.5 and t = 0.577, whose angle is 30 degrees; doubled,
        // the crossings lie 60 degrees either side of the normal.
        const float t = std::sqrt((1.0f - k) / (1.0f + k));
        half = 2 * ZkMath_ATan2Angle(t, 1.0f);
    }
    int32_t a = Wrap(normal - half);
    int32_t b = Wrap(normal + half);
    if (a > b) {
        const int32_t s = a;
        a = b;
        b = s;
    }
    headings[0] = a;
    headings[1] = n == 2 ? b : a;
    if (n == 2) {
        // Wrapping and sorting can put the middle on the far side from the normal. With normal 0
        // and crossings at -60 and 60 degrees the middle gives 100 - 50, free; with normal 32768
        // they are -120 and 120, and the middle gives -100 - 50, blocked.
        const int32_t mid = (a + b) / 2;
        // n . (u(mid) - V) = speed cos(mid - normal) - offset.
        *middleBlocked = speed * ZkMath_Cos(mid - normal) - offset < 0.0f ? 1 : 0;
    }
    return n;
}

int Bhv_SteerBlockPlayer(const SimEntity* entity, const SimEntity* other, float weight, const BhvSteerProbe* probe,
                         const float* target, BhvSteerRangeList* slowList, BhvSteerRangeList* fastList)
{
    float theirs[3];
    ProbePoint(other, theirs);
    const float o[2] = {theirs[0] - probe->point[0], theirs[2] - probe->point[2]};
    const float dist = std::sqrt(o[0] * o[0] + o[1] * o[1]);
    if (dist >= kSearchIgnoreBeyond)
        return 0;
    const int32_t bearing = ZkMath_ATan2Angle(o[0], o[1]);
    const float r = weight * (AvoidRadius(entity) + AvoidRadius(other));
    int32_t half;
    // Inside the combined radius r / dist exceeds 1 and has no arcsine, so the widest range is
    // used, unless the target lies inside the radius too.
    if (dist < r) {
        const float tx = target[0] - theirs[0];
        const float tz = target[2] - theirs[2];
        if (std::sqrt(tx * tx + tz * tz) < r)
            return 1;
        half = kSearchMaxHalfWidth;
    } else {
        half = ZkMath_ASinAngle(r / dist);
        if (half > kSearchMaxHalfWidth)
            half = kSearchMaxHalfWidth;
        // Shrinks the range evenly to nothing at 800 cm, so that a player does not start to block
        // all at once; at 650 cm half of it is left.
        if (dist > kSearchFadeFrom)
            half = ZkMath_RoundHalfAway(float(half) * (kSearchIgnoreBeyond - dist) / (kSearchIgnoreBeyond - kSearchFadeFrom));
    }
    if (half <= 0)
        return 0;
    const int32_t from = bearing - half - 1;
    const int32_t to = bearing + half + 1;
    // A slow entity is steered by where the others are now; their velocities are left out.
    if (probe->slow) {
        Bhv_SteerAddBlockedRange(slowList, from, to);
        return 0;
    }
    // Moving fast: only the headings whose velocity relative to his runs into
    // him stay blocked.
    float v[3];
    Hur_GetVelocity(v, other);
    // The two edges' outward normals and one pointing back at the entity. A relative velocity on
    // the negative side of all three points into the cone towards the other.
    const int32_t normals[3] = {bearing + half + kQuarterTurn, bearing - half - kQuarterTurn, bearing + kHalfTurn};
    BhvSteerRangeList pieces;
    pieces.count = 0;
    int singles = 0;
    for (int32_t nh : normals) {
        const float offset = ZkMath_Sin(nh) * v[0] + ZkMath_Cos(nh) * v[2];
        int32_t h[2];
        int32_t middle = 0;
        const int found = Bhv_SteerLineCrossing(probe->speed, nh, offset, h, &middle);
        if (found == 0)
            return 0;
        if (found == 1) {
            ++singles;
            Bhv_SteerAddBlockedRange(&pieces, -kHalfTurn, kHalfTurn);
        } else if (middle) {
            Bhv_SteerAddBlockedRange(&pieces, h[0], h[1]);
        } else {
            // The blocked side runs over the seam: crossings -10922 and 10922 with a free middle
            // give 10922..54614, which is split when stored.
            Bhv_SteerAddBlockedRange(&pieces, h[1], h[0] + 2 * kHalfTurn);
        }
    }
    if (singles == 3) {
        Bhv_SteerAddBlockedRange(fastList, from, to);
        return 0;
    }
    // The ranges of one normal do not overlap, so a depth of 3 means all three normals block the
    // heading. That takes at most 12 markers.
    Sweep(&pieces, 3, [&](int32_t a, int32_t b) { Bhv_SteerAddBlockedRange(fastList, a, b); });
    return 0;
}

void Bhv_SteerBlockCourtLines(const BhvSteerProbe* probe, BhvSteerRangeList* slowList, BhvSteerRangeList* fastList)
{
    struct Line {
        int axis;        // 0 x, 2 z
        float sign;      // which side of the court
        float at;
        int32_t heading; // toward the line
    };
    static const Line kLines[4] = {{0, 1.0f, kCourtHalfWidth, kQuarterTurn},
                                   {0, -1.0f, kCourtHalfWidth, -kQuarterTurn},
                                   {2, 1.0f, kCourtHalfLength, 0},
                                   {2, -1.0f, kCourtHalfLength, -kHalfTurn}};
    for (const Line& l : kLines) {
        const float d = l.at - l.sign * probe->point[l.axis];
        const float v = l.sign * probe->velocity[l.axis];
        // Full strength within 50 cm of the line or beyond it, fading to none at 200 cm; 125 cm
        // gives 0.5.
        const float c1 = d >= 200.0f ? 0.0f : d < 50.0f ? 1.0f : (200.0f - d) / 150.0f;
        float c2 = 0.0f;
        if (std::fabs(v) > 0.1f) {
            const float t = d / v;
            // Works by the time to reach the line: full under 0.25 s, 0.5 at 0.75 s, none from
            // 1.25 s or when moving away.
            c2 = t < 0.0f ? 0.0f : t < 0.25f ? 1.0f : t < 1.25f ? 1.25f - t : 0.0f;
        }
        float c = std::fmax(c1, c2);
        const int32_t off = Bhv_AbsAngleDiff(probe->targetHeading, l.heading);
        // A target almost straight over the line weakens its block: 1365 units off halves it, and
        // dead straight removes it, so an entity can be sent off the court.
        if (off < kLineTurnWindow)
            c *= float(off) / float(kLineTurnWindow);
        const int32_t half = ZkMath_RoundHalfAway(c * float(kQuarterTurn));
        Bhv_SteerAddBlockedRange(probe->slow ? slowList : fastList, l.heading - half, l.heading + half);
    }
}

int32_t Bhv_SteerChooseHeading(int slow, BhvSteerRangeList* slowList, BhvSteerRangeList* fastList, int32_t previous,
                               int32_t targetHeading)
{
    BhvSteerRangeList* list = slow ? slowList : fastList;
    const int32_t ht = Wrap(targetHeading);
    const int32_t hp = Wrap(previous);
    bool any = false;
    int32_t winner = ht;
    float best = 0.0f;
    Sweep(list, 0, [&](int32_t lo, int32_t hi) {
        if (hi - lo < 2)
            return;
        // The point of the range nearest the weighted aim, the aim tried a
        // turn either way.
        const float aim = (kSearchCostTarget * float(ht) + kSearchCostPrevious * float(hp)) /
                          (kSearchCostTarget + kSearchCostPrevious);
        int32_t point = lo;
        float score = FLT_MAX;
        // The stretches end at the seam but the aim may be nearest across it. For aim 32000 and a
        // stretch of -32768..-20000, the turn back gives -33536, clamped to -32768 and only 768
        // units off; untried, -20000 would win.
        for (int turn = -1; turn <= 1; ++turn) {
            const float a = aim + float(turn * 2 * kHalfTurn);
            const int32_t p = a <= float(lo) ? lo : a >= float(hi) ? hi : ZkMath_RoundHalfAway(a);
            const float s = kSearchCostTarget * float(Bhv_AbsAngleDiff(p, ht)) +
                            kSearchCostPrevious * float(Bhv_AbsAngleDiff(p, hp));
            if (s < score) {
                score = s;
                point = p;
            }
        }
        if (!any || score < best) {
            any = true;
            best = score;
            winner = point;
        }
    });
    // With everything blocked the target heading is returned unblended, which the caller takes as
    // a clear way.
    if (!any)
        return ht;
    const float blend = slow ? kSearchBlendSlow : kSearchBlendFast;
    // From previous heading 0 to a winner at 8000, a fast entity gets 6000 and a slow one 2000.
    // The result can thus differ from the target heading even when nothing is blocked.
    return Wrap(hp + ZkMath_RoundHalfAway(blend * float(Bhv_AngleDiff(winner, hp))));
}

int Bhv_SteerHeadingSearch(SimEntity* entity, const float* target)
{
    if (!entity || !entity->ai || !target)
        return 0;
    AiRecord* ai = entity->ai;
    const float* pos = Sim_GetEntityPosition(entity);
    const int32_t h0 = Col_GetDesiredHeading(entity);
    float dir[3] = {target[0] - pos[0], 0.0f, target[2] - pos[2]};
    float len = std::sqrt(dir[0] * dir[0] + dir[2] * dir[2]);
    // So close in, the direction to the target is unreliable, so the desired heading stands in for
    // it.
    if (len < kSearchNearTarget) {
        dir[0] = ZkMath_Sin(h0);
        dir[2] = ZkMath_Cos(h0);
        len = 1.0f;
    }
    const int32_t ht = Wrap(HeadingOf(dir));
    BhvSteerProbe probe{};
    probe.speed = Hur_GetGroundSpeed(entity);
    // This flag picks the one list that the players and lines fill and that the choice reads; all
    // three must go by the same value.
    probe.slow = probe.speed < kSearchSlowSpeed ? 1 : 0;
    probe.targetHeading = ht;
    int32_t chosen = ht;
    // Below this speed no player or line is looked at, so no blocker is reported either.
    if (!(probe.speed < kSearchStillSpeed)) {
        probe.velocity[0] = dir[0] / len * probe.speed;
        probe.velocity[2] = dir[2] / len * probe.speed;
        ProbePoint(entity, probe.point);
        BhvSteerRangeList slowList;
        BhvSteerRangeList fastList;
        slowList.count = 0;
        fastList.count = 0;
        for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
            SimEntity* other = &p->ent;
            if (other == entity)
                continue;
            const float w = entity->type == kSimEntityPlayer ? Bhv_SteerWeight(entity, other) : 1.0f;
            if (!(w > 0.0f))
                continue;
            if (Bhv_SteerBlockPlayer(entity, other, w, &probe, target, &slowList, &fastList))
                return WriteBlocked(entity, target, other);
        }
        Bhv_SteerBlockCourtLines(&probe, &slowList, &fastList);
        // Until two headings have been stored the desired heading serves as the previous one.
        const int32_t hp = ai->headingHistoryValid ? int32_t(ai->headingHistory[1].heading) : h0;
        chosen = Bhv_SteerChooseHeading(probe.slow, &slowList, &fastList, hp, ht);
    }
    ai->headingHistory[0] = ai->headingHistory[1];
    // Stored as unsigned 16 bits, so -1 becomes 65535; Bhv_SteerChooseHeading wraps it back. The
    // history advances even when 0 is returned, but not on a blocked result.
    ai->headingHistory[1] = {uint32_t(chosen) & 0xFFFFu, g_SimTime};
    if (!ai->headingHistoryValid && ++ai->headingHistoryCount >= 2)
        ai->headingHistoryValid = 1;
    if (chosen == ht)
        return 0;
    ai->steerVector[0] = ZkMath_Sin(chosen);
    ai->steerVector[1] = 0.0f;
    ai->steerVector[2] = ZkMath_Cos(chosen);
    WriteTarget(ai, kSteerVector, target);
    return 1;
}
