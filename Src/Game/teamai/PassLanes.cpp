/*
 * Rates passes between team-mates by the risk that another player reaches the ball. Each other
 * player is turned into a distance along a lane and one to its side, curves give his risk, and the
 * chances of getting past everybody are multiplied. For a whole pass the evaluators find the catch
 * point, then the release point, and then combine three such lanes. Results are kept for 0.01 s in
 * one grid of passers and receivers per team, and the grids must be synced with the line-ups
 * before a pair can be found.
 */
#include "Game/teamai/PassLanes.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Ball.h"
#include "Game/physics/BallLaunch.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/AiHelpers.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/UserControl.h"

// Indexed by pass kind. Row 0 is all zeros and GetPassCatchTarget divides by the row's speed, so
// only a kind with a filled row may be evaluated. At 1219.2 cm/s a pass of 609.6 cm takes 0.5 s.
const HurPassKindCatch g_HurPassKindCatch[kPassKinds] = {
    {0.0f, 0.0f, 0.0f},
    {1219.2f, 22.86f, 63.5f},
    {1219.2f, 0.0f, 63.5f},
    {1219.2f, 121.92f, 15.24f},
    {1219.2f, 121.92f, 15.24f},
    {1219.2f, 22.86f, 63.5f},
};

// clang-format off
const Curve2D<6> g_HurRiskDirectStart = {3, {
    {-30.48f, 1, {{0.0f, 0.0f}}},
    {-6.096f, 2, {{15.24f, 0.9f}, {38.1f, 0.0f}}},
    {60.96f, 2, {{15.24f, 0.9f}, {30.48f, 0.0f}}},
}};
// Each row is keyed by a distance along the lane and holds pairs of side distance and risk. End
// curves are read with length - along, so the row at -6.096 lies that far beyond the catch point:
// 0.9 at 22.86 cm to the side, 0 at 53.34 cm.
const Curve2D<6> g_HurRiskDirectEnd = {3, {
    {-30.48f, 1, {{0.0f, 0.0f}}},
    {-6.096f, 2, {{22.86f, 0.9f}, {53.34f, 0.0f}}},
    {76.2f, 2, {{15.24f, 0.9f}, {30.48f, 0.0f}}},
}};
const Curve2D<6> g_HurRiskBounceStart = {3, {
    {-30.48f, 1, {{0.0f, 0.0f}}},
    {-6.096f, 2, {{15.24f, 0.9f}, {30.48f, 0.0f}}},
    {60.96f, 2, {{15.24f, 0.9f}, {45.72f, 0.0f}}},
}};
const Curve2D<6> g_HurRiskBounceEnd = {3, {
    {-30.48f, 1, {{0.0f, 0.0f}}},
    {-6.096f, 2, {{15.24f, 0.9f}, {45.72f, 0.0f}}},
    {60.96f, 2, {{15.24f, 0.9f}, {45.72f, 0.0f}}},
}};
// Men close to the passer hardly threaten a lob: the row at 60.96 cm peaks at 0.15, where the
// direct start curve has 0.9. The rows from 457.2 cm on reach 1.0 on the line.
const Curve2D<6> g_HurRiskLobStart = {6, {
    {-15.24f, 1, {{0.0f, 0.0f}}},
    {3.048f, 2, {{30.48f, 0.1f}, {121.92f, 0.0f}}},
    {60.96f, 3, {{0.0f, 0.15f}, {60.96f, 0.0f}, {121.92f, 0.0f}}},
    {243.84f, 4, {{30.48f, 0.8f}, {91.44f, 0.7f}, {182.88f, 0.6f}, {304.8f, 0.0f}}},
    {457.2f, 4, {{0.0f, 1.0f}, {121.92f, 0.75f}, {182.88f, 0.5f}, {243.84f, 0.01f}}},
    {609.6f, 4, {{0.0f, 1.0f}, {121.92f, 0.75f}, {182.88f, 0.5f}, {243.84f, 0.01f}}},
}};
// The lob is most exposed shortly before the catch: the rows at 60.96 and 152.4 cm reach 1.0 on
// the line, those at 304.8 and 457.2 cm only 0.5.
const Curve2D<6> g_HurRiskLobEnd = {6, {
    {-30.48f, 1, {{0.0f, 0.0f}}},
    {-3.048f, 1, {{60.96f, 0.0f}}},
    {60.96f, 4, {{0.0f, 1.0f}, {60.96f, 0.75f}, {121.92f, 0.5f}, {182.88f, 0.0f}}},
    {152.4f, 4, {{0.0f, 1.0f}, {60.96f, 0.8f}, {152.4f, 0.5f}, {304.8f, 0.0f}}},
    {304.8f, 3, {{0.0f, 0.5f}, {152.4f, 0.25f}, {304.8f, 0.01f}}},
    {457.2f, 3, {{0.0f, 0.5f}, {152.4f, 0.25f}, {304.8f, 0.01f}}},
}};
const Curve2D<6> g_HurRiskRunnerStart = {3, {
    {-10.0f, 1, {{0.0f, 0.0f}}},
    {200.0f, 2, {{50.0f, 0.0f}, {150.0f, 0.0f}}},
    {700.0f, 2, {{50.0f, 0.75f}, {150.0f, 0.5f}}},
}};
const Curve2D<6> g_HurRiskRunnerEnd = {3, {
    {-30.0f, 1, {{0.0f, 0.0f}}},
    {15.0f, 2, {{0.0f, 1.0f}, {200.0f, 0.0f}}},
    {300.0f, 2, {{25.0f, 0.0f}, {150.0f, 0.0f}}},
}};
const Curve2D<6> g_HurRiskSafetyStart = {3, {
    {-50.0f, 1, {{0.0f, 0.0f}}},
    {0.0f, 2, {{70.0f, 0.9f}, {150.0f, 0.0f}}},
    {300.0f, 2, {{70.0f, 0.9f}, {150.0f, 0.0f}}},
}};
// Differs from the start curve only in its last row, 500 instead of 300 cm. LaneSafety uses the
// pair for both sides, so team-mates are rated by the same curves as opponents.
const Curve2D<6> g_HurRiskSafetyEnd = {3, {
    {-50.0f, 1, {{0.0f, 0.0f}}},
    {0.0f, 2, {{70.0f, 0.9f}, {150.0f, 0.0f}}},
    {500.0f, 2, {{70.0f, 0.9f}, {150.0f, 0.0f}}},
}};
// clang-format on

const HurPassRoute g_HurRouteDirect = {
    {&g_HurRiskDirectStart, &g_HurRiskDirectEnd},
    {&g_HurRiskRunnerStart, &g_HurRiskRunnerEnd},
    {&g_HurRiskRunnerStart, &g_HurRiskRunnerEnd},
};
const HurPassRoute g_HurRouteBounce = {
    {&g_HurRiskBounceStart, &g_HurRiskBounceEnd},
    {&g_HurRiskRunnerStart, &g_HurRiskRunnerEnd},
    {&g_HurRiskRunnerStart, &g_HurRiskRunnerEnd},
};
// The null pair drops one leg: LegRisk rates a leg without tables as 0, so it adds nothing to the
// lob's risk.
const HurPassRoute g_HurRouteLob = {
    {&g_HurRiskLobStart, &g_HurRiskLobEnd},
    {nullptr, nullptr},
    {&g_HurRiskRunnerStart, &g_HurRiskRunnerEnd},
};

PairGrid g_HurHomePairGrid;
PairGrid g_HurAwayPairGrid;

namespace {

constexpr float kZero[3] = {0.0f, 0.0f, 0.0f};
constexpr float kShortLane = 0.001f;
// Far outside the widest curve point of 304.8 cm, so a man given this side distance counts as off
// the lane.
constexpr float kNoRiskLateral = 10000.0f;
constexpr float kMateLateralFactor = 10000.0f;
// Reacting players.
constexpr float kReactSlowSpeed = 200.0f;
constexpr float kReactRunSpeed = 400.0f;
constexpr float kReactReach = 300.0f;
constexpr float kReactDelay = 0.2f;
constexpr int32_t kReactFacing = 0x4000;
// The route's flight leg while the passer holds the ball.
constexpr float kRouteBallSpeed = 1066.8f;
constexpr float kSafetyLead = 0.15f;
// Pass-to-me.
constexpr float kPassLeadTime = 0.15f;
constexpr float kLeadCapDivisor = 5000.0f;
constexpr float kClampInside = 50.0f;
constexpr float kFrontcourtMargin = 121.92f;
constexpr float kModeTwoHeight = 22.86f;
constexpr float kReleaseReach = 63.5f;
constexpr float kReleaseHeight = 76.2f;
constexpr int32_t kReleaseLimit = 0x4000;
constexpr float kCacheSeconds = 0.01f;
constexpr float kNoOption = -0.5f;
constexpr float kNone = -1.0f;
constexpr uint32_t kAnimStanding = 1u << 4;
constexpr uint32_t kOffenceLeadFlag = 0x2;
constexpr uint32_t kOffenceFacingFlags = 0x2 | 0x4;
constexpr uint32_t kColInContact = 0x4;
constexpr float kBasketZ = 1272.54f;

// An entity without a body is placed at the origin instead of giving null, so callers need no
// check but rate him as standing at centre court.
const float* Pos(const SimEntity* e) { return e && e->body ? e->body->position : kZero; }

bool IsPlayer(const SimEntity* e) { return e && e->type == kSimEntityPlayer; }


float Dot(const float* a, const float* d) { return a[0] * d[0] + a[2] * d[2]; }

float HorizontalLength(float x, float z) { return std::sqrt(x * x + z * z); }

float HorizontalDist(const float* a, const float* b) { return HorizontalLength(b[0] - a[0], b[2] - a[2]); }

// Wraps an angle difference to at most half a turn either way. From a facing of 0xF000 to a
// bearing of 0x1000 the plain difference is -0xE000, which wraps to 0x2000, the short way round.
int32_t Signed16(int32_t a) { return int32_t(int16_t(uint16_t(uint32_t(a) & 0xFFFFu))); }


void Heading(float* out, int32_t h)
{
    out[0] = ZkMath_Sin(h);
    out[1] = 0.0f;
    out[2] = ZkMath_Cos(h);
}

uint32_t AnimFlags(const SimEntity* e) { return e && e->anim ? e->anim->properties : 0; }

const SimTeam* TeamOf(const SimEntity* e) { return Phy_GetEntityTeam(e); }

float AttackDirection(const SimEntity* e) { return float(Phy_GetTeamDirection(TeamOf(e))); }

bool IsExcluded(const HurPassLane* lane, const SimEntity* e) { return e == lane->excluded[0] || e == lane->excluded[1]; }

// 1 - r over one list with its tables, as a product.
float SurvivalOver(const HurPassLane* lane, const HurLaneList* list, const HurRiskPair& tables)
{
    // Multiplied by each man's chance of missing the ball: risks of 0.5 and 0.2 leave 0.5 * 0.8 =
    // 0.4. A missing list or table leaves it at 1, so that side adds no risk.
    float keep = 1.0f;
    if (!list || !tables.start || !tables.end)
        return keep;
    for (int i = 0; i < list->count && i < 10; ++i) {
        const SimEntity* x = &list->players[i]->ent;
        if (IsExcluded(lane, x))
            continue;
        float along = 0.0f;
        float lateral = 0.0f;
        lane->offset(&along, &lateral, x, lane);
        keep *= 1.0f - lane->risk(tables.start, tables.end, along, lateral, lane->length, lane->invLength);
    }
    return keep;
}

void AddTo(HurLaneList* list, SimPlayer* p)
{
    // The list holds ten; further players are dropped without notice.
    if (list->count < 10)
        list->players[list->count++] = p;
}

// The lane between the two points; false when it is too short to rate.
bool SetLane(HurPassLane* lane, const float* from, const float* to)
{
    const float dx = to[0] - from[0];
    const float dz = to[2] - from[2];
    const float len = HorizontalLength(dx, dz);
    for (int i = 0; i < 3; ++i)
        lane->origin[i] = from[i];
    lane->length = len;
    // The negated test also catches a length that is not a number. Returning here keeps the
    // divisions below from dividing by zero.
    if (!(len >= kShortLane)) {
        lane->direction[0] = lane->direction[1] = lane->direction[2] = 0.0f;
        lane->invLength = 0.0f;
        return false;
    }
    lane->direction[0] = dx / len;
    lane->direction[1] = 0.0f;
    lane->direction[2] = dz / len;
    lane->invLength = 1.0f / len;
    return true;
}

void InitLane(HurPassLane* lane, const HurPassLists* lists, const SimEntity* a, const SimEntity* b)
{
    // The lane keeps pointers to the lists, so they must outlive it. The standing offset is the
    // default; a caller that switches to the reacting one must fill in params as well.
    ZkMem_Set(lane, 0, sizeof *lane);
    lane->risk = Hur_EvalSegmentRisk;
    lane->offset = Hur_LaneStandingOffset;
    lane->opponents = lists ? &lists->opponents : nullptr;
    lane->mates = lists ? &lists->mates : nullptr;
    lane->excluded[0] = a;
    lane->excluded[1] = b;
}

float LegRisk(HurPassLane* lane, const HurRiskPair& tables, const float* from, const float* to)
{
    // One lane object can serve leg after leg, because Hur_EvalLaneInterception lays its origin,
    // direction and length anew each time.
    if (!tables.start || !tables.end)
        return 0.0f;
    lane->opponentTables = tables;
    lane->mateTables = tables;
    return Hur_EvalLaneInterception(from, to, lane);
}

// The safety of the lane between the two points: the product of 1 - r.
float LaneSafety(const SimEntity* passer, const SimEntity* receiver, const float* from, const float* to,
                 const HurPassLists* lists, int32_t mode)
{
    // Declared outside the if, because lists points at it until the function returns.
    HurPassLists all;
    if (!lists) {
        Hur_GetPassLists(&all, passer, receiver);
        lists = &all;
    }
    HurPassLane lane;
    InitLane(&lane, lists, passer, receiver);
    const HurRiskPair tables = {&g_HurRiskSafetyStart, &g_HurRiskSafetyEnd};
    lane.opponentTables = tables;
    lane.mateTables = tables;
    // Mode 0 lets the players go on moving while the ball flies. With no owner team set,
    // Hur_GetReactingOffset neither sends opponents at the lane nor spares team-mates, so both
    // sides count by their present motion. Other modes keep the standing offset with a lead time
    // of 0.
    if (mode == 0) {
        lane.offset = Hur_LaneReactingOffset;
        lane.params.ownerTeam = nullptr;
        lane.params.ballSpeed = (Phy_GetMaxPassDistance() + Phy_GetBasePassSpeed()) * 0.5f;
        lane.params.leadTime = kSafetyLead;
    }
    if (!SetLane(&lane, from, to))
        return 1.0f;
    float keep = SurvivalOver(&lane, lane.opponents, lane.opponentTables) * SurvivalOver(&lane, lane.mates, lane.mateTables);
    return keep < 0.0f ? 0.0f : (keep > 1.0f ? 1.0f : keep);
}


// 50 cm inside the lines and, with the ball in the offence's half, out of the
// backcourt by 121.92 cm: true when the point moved.
bool ClampToCourt(float* p, float direction)
{
    const float x0 = p[0];
    const float z0 = p[2];
    const float xLimit = kCourtHalfWidth - kClampInside;
    const float zLimit = kCourtHalfLength - kClampInside;
    p[0] = p[0] < -xLimit ? -xLimit : (p[0] > xLimit ? xLimit : p[0]);
    p[2] = p[2] < -zLimit ? -zLimit : (p[2] > zLimit ? zLimit : p[2]);
    const float* ball = g_SimBall && g_SimBall->physics ? g_SimBall->physics->position : nullptr;
    // With direction -1, the ball at z = -300 and a point at z = -80, 80 is less than 121.92, so
    // the point moves to z = -121.92. With the ball still in the other half the point may stay
    // there.
    if (ball && ball[2] * direction > 0.0f && p[2] * direction < kFrontcourtMargin)
        p[2] = kFrontcourtMargin * direction;
    return p[0] != x0 || p[2] != z0;
}

// Where the ball should meet the receiver: the target, the flight time and
// the catch mode.
void GetPassCatchTarget(HurPassEval* out, const SimPlayer* passer, const SimPlayer* receiver, int32_t kind, float t)
{
    const SimEntity* r = &receiver->ent;
    const float* rp = Pos(r);
    const float* pp = Pos(&passer->ent);
    const HurPassKindCatch& k = g_HurPassKindCatch[kind];
    const float s = Hur_GetGroundSpeed(r);
    // The lead time is capped in proportion to the receiver's speed, so the lead grows with its
    // square: at 500 cm/s the cap is 0.1 s and the lead at most 50 cm, at 250 cm/s 0.05 s and 12.5
    // cm.
    const float cap = s / kLeadCapDivisor;
    const float scale = r->scale;
    const uint32_t offence = r->ai ? r->ai->offenceFlags : 0;
    out->clamped = 0;
    // Three cases: a moving receiver is led along his facing (mode 1), a standing one with the
    // lead flag is led toward the basket (mode 2), and the rest get the static catch (mode 0).
    if (!(AnimFlags(r) & kAnimStanding)) {
        float facing[3];
        Heading(facing, Anim_GetFacing(r));
        const float velocity[3] = {facing[0] * s, 0.0f, facing[2] * s};
        float meet[3];
        float T = 0.0f;
        if (Tac_SolveIntercept(rp, velocity, pp, meet, &T, k.speed)) {
            const float lead = s * (cap < T + t ? cap : T + t);
            float target[3] = {rp[0] + facing[0] * lead, rp[1] + k.height * scale, rp[2] + facing[2] * lead};
            // The clamp serves as a test here: a lead that had to be moved is thrown away, not
            // shortened.
            if (!ClampToCourt(target, AttackDirection(r))) {
                for (int i = 0; i < 3; ++i)
                    out->target[i] = target[i];
                out->flightTime = T + t;
                out->catchMode = 1;
                return;
            }
        }
        // Reached when no meeting point was found or when the lead left the allowed area. The
        // static catch below then serves the moving man too.
        out->clamped = 1;
    } else if (offence & kOffenceLeadFlag) {
        const float T = HorizontalDist(pp, rp) / k.speed + t;
        const float basket[3] = {0.0f, 0.0f, AttackDirection(r) * kBasketZ};
        const float dx = basket[0] - rp[0];
        const float dz = basket[2] - rp[2];
        const float len = HorizontalLength(dx, dz);
        const float lead = s * (cap < T ? cap : T);
        out->target[0] = rp[0] + (len > 0.0f ? dx / len : 0.0f) * lead;
        out->target[1] = rp[1] + kModeTwoHeight * scale;
        out->target[2] = rp[2] + (len > 0.0f ? dz / len : 0.0f) * lead;
        out->flightTime = T;
        out->catchMode = 2;
        return;
    }
    // The static catch: in front of him toward the passer (or his facing).
    out->flightTime = HorizontalDist(pp, rp) / k.speed + t;
    float d[3];
    // The lead flag gets here only with a moving receiver, since a standing one has already
    // returned with mode 2.
    if (offence & kOffenceFacingFlags) {
        Heading(d, Anim_GetFacing(r));
    } else {
        const float dx = pp[0] - rp[0];
        const float dz = pp[2] - rp[2];
        const float len = HorizontalLength(dx, dz);
        d[0] = len > 0.0f ? dx / len : 0.0f;
        d[2] = len > 0.0f ? dz / len : 0.0f;
    }
    out->target[0] = rp[0] + d[0] * k.reach * scale;
    out->target[1] = rp[1] + k.height * scale;
    out->target[2] = rp[2] + d[2] * k.reach * scale;
    out->catchMode = 0;
}

// The ball leaves the passer's hands here: ahead of him toward the target.
void GetReleasePoint(float* out, const SimPlayer* passer, const float* target, float t)
{
    const SimEntity* e = &passer->ent;
    const float* p = Pos(e);
    const int32_t facing = Anim_GetFacing(e);
    float at[3] = {p[0], p[1], p[2]};
    // A moving passer is first carried forward by t seconds, because the ball leaves his hands
    // then and not now.
    if (!(AnimFlags(e) & kAnimStanding)) {
        const float desired = e->control ? e->control->desiredSpeed : 1.0f;
        const float speed = Mvs_GetLocomotionSpeed(e, facing, desired);
        at[0] += ZkMath_Sin(facing) * speed * t;
        at[2] += ZkMath_Cos(facing) * speed * t;
    }
    // The release stays within a quarter turn of his facing. A target straight behind differs by
    // 0x8000, wraps to -0x8000 and is held at -0x4000, so the ball leaves at his side; an offset
    // of 0x2000 is kept whole.
    int32_t off = Signed16(Hur_GetPointBearing(at, target) - facing);
    off = off < -kReleaseLimit ? -kReleaseLimit : (off > kReleaseLimit ? kReleaseLimit : off);
    const int32_t b = facing + off;
    out[0] = at[0] + ZkMath_Sin(b) * kReleaseReach;
    out[1] = p[1] + kReleaseHeight;
    out[2] = at[2] + ZkMath_Cos(b) * kReleaseReach;
}

float EvalKind(int32_t kind, const HurPassRoute* route, float time, SimPlayer* passer, SimPlayer* receiver,
               HurPassEval* out, const HurPassLists* lists)
{
    // The caller may pass no result, but the release point still needs the catch target, so a
    // local takes its place.
    HurPassEval local;
    if (!out)
        out = &local;
    out->kind = kind;
    PairCell* cell = Hur_GetPairCell(passer, receiver);
    if (cell)
        cell->kind = kind;
    const float t = time + kPassLeadTime;
    // The catch target has to come first, because the release point is aimed at it, and the route
    // risk needs both points and the flight time.
    GetPassCatchTarget(out, passer, receiver, kind, t);
    float release[3];
    GetReleasePoint(release, passer, out->target, t);
    const float risk = Hur_EvalPassRouteRisk(out->flightTime, &passer->ent, &receiver->ent, out->target, release,
                                             route, lists);
    if (cell) {
        for (int i = 0; i < 3; ++i) {
            cell->releasePoint[i] = release[i];
            cell->routePoint[i] = release[i];
            cell->targetPoint[i] = out->target[i];
        }
        cell->routeRisk = risk;
        cell->passerBearing = Hur_GetBearingTo(&passer->ent, out->target);
        cell->receiverBearing = Hur_GetBearingTo(&receiver->ent, out->target);
        cell->passLength = HorizontalDist(release, out->target);
        // Opens the cell for reuse by later calls. The chosen target, catch mode and pass time are
        // not written here; Hur_EvalPassToMe adds them after its choice.
        cell->valid = 1;
        cell->time = g_SimTime;
    }
    return risk;
}

// The pass-to-me kinds: the row of the chooser's kind.
struct PassToMeRow {
    int32_t kind;
    // Multiplies the route risk: with a risk of 0.5 a chest pass scores 0.5 with the bit clear and
    // 0.1 with it set, while a lob scores 0.3 either way.
    float weight[2];   // by the receiver's move-state bit 21: clear, set
    float (*evaluate)(float, SimPlayer*, SimPlayer*, int32_t, HurPassEval*, const HurPassLists*);
    int32_t slot;
};
// RowOfKind returns fixed positions in this table, so the order of the rows and its cases must
// change together.
constexpr PassToMeRow kPassToMe[] = {
    {kPassKindLob, {0.6f, 0.6f}, Hur_EvalLobPass, kHurSlotPassLob},
    {kPassKindDirect, {1.0f, 0.2f}, Hur_EvalChestPass, kHurSlotPassChest},
    {kPassKindBounce, {0.95f, 0.2f}, Hur_EvalBouncePass, kHurSlotPassBounce},
    {kPassKindAlleyOop, {1.0f, 0.2f}, Hur_EvalAlleyOopPass, kHurSlotPassAlleyOop},
};

int RowOfKind(int32_t kind)
{
    switch (kind) {
    case kPassKindDirect: return 1;
    case kPassKindBounce: return 2;
    case kPassKindAlleyOop: return 3;
    // Every other kind, kPassKindNone included, gets the lob row, which is why the cached path of
    // Hur_EvalPassToMe tests for kPassKindNone before it looks up a row.
    default: return 0;
    }
}

float RowWeight(const PassToMeRow& row, const SimPlayer* receiver)
{
    const bool bit21 = receiver->ent.move && (receiver->ent.move->stateFlags & kStateBit21);
    return row.weight[bit21 ? 1 : 0];
}

void CopyEval(HurPassEval* to, const HurPassEval& from)
{
    if (to)
        *to = from;
}

float SlotTask(SimPlayer* receiver, int32_t slot,
               float (*evaluate)(float, SimPlayer*, SimPlayer*, int32_t, HurPassEval*, const HurPassLists*))
{
    SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    if (!receiver || !IsPlayer(holder))
        return kNone;
    // The cast relies on the entity being the first member of the player, and on the type test
    // above.
    SimPlayer* passer = reinterpret_cast<SimPlayer*>(holder);
    HurPassEval eval{};
    const float v = evaluate(0.0f, passer, receiver, Hur_GetPassEvalMode(passer), &eval, nullptr);
    if (HurRecord* h = receiver->heuristics) {
        // The pass slots must follow one another from kHurSlotPassChest on, or this index would
        // leave passTargets.
        HurPassTarget& out = h->passTargets[slot - kHurSlotPassChest];
        for (int i = 0; i < 3; ++i)
            out.target[i] = eval.target[i];
        out.catchMode = eval.catchMode;
    }
    return v;
}

PairGrid* GridOf(const SimTeam* team)
{
    if (team == &g_HomeTeam)
        return &g_HurHomePairGrid;
    if (team == &g_AwayTeam)
        return &g_HurAwayPairGrid;
    return nullptr;
}

void ClearSlot(PairGrid* grid, int i)
{
    // A player is passer in his row and receiver in his column, so both go when his place changes
    // hands.
    ZkMem_Set(&grid->rows[i], 0, sizeof grid->rows[i]);
    for (PairGridRow& row : grid->rows)
        ZkMem_Set(&row.cells[i], 0, sizeof row.cells[i]);
}

void SyncGrid(PairGrid* grid, const SimTeam* team)
{
    SimPlayer* p = team->firstPlayer;
    for (int i = 0; i < 5; ++i) {
        // The place in the team's list is the index in the grid, so a mere change of order clears
        // the moved places too. A list shorter than five leaves null in the remaining places.
        if (grid->players[i].Get() != p) {
            ClearSlot(grid, i);
            grid->players[i] = p;
        }
        if (p)
            p = p->nextTeammate;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Segments and offsets

float Hur_EvalSegmentRisk(const Curve2D<6>* start, const Curve2D<6>* end, float along, float lateral, float length,
                          float)
{
    if (along < 0.0f)
        return Hur_EvalCurve2D(start, along, lateral);
    if (along > length)
        return Hur_EvalCurve2D(end, length - along, lateral);
    // Between the ends the two curves are blended by the place on the lane. On a lane of 400 cm a
    // man at 100 gives w = 0.25: 0.75 of the start curve read at 100 plus 0.25 of the end curve
    // read at 300.
    const float w = length > 0.0f ? along / length : 0.0f;
    return (1.0f - w) * Hur_EvalCurve2D(start, along, lateral) + w * Hur_EvalCurve2D(end, length - along, lateral);
}

// Takes the worse of the two curves where Hur_EvalSegmentRisk blends them, so it never rates a man
// lower. The unnamed last parameter keeps the signature that lane->risk expects.
float Hur_EvalSegmentRiskMax(const Curve2D<6>* start, const Curve2D<6>* end, float along, float lateral,
                             float length, float)
{
    if (along < 0.0f)
        return Hur_EvalCurve2D(start, along, lateral);
    if (along > length)
        return Hur_EvalCurve2D(end, length - along, lateral);
    const float a = Hur_EvalCurve2D(end, length - along, lateral);
    const float b = Hur_EvalCurve2D(start, along, lateral);
    return a > b ? a : b;
}

// Finds where a player will be, relative to the lane, when the ball comes level with him. He is
// moved ahead by the lead time and then carried on with his own velocity, or, if he reacts, with a
// run at the nearest point of the lane.
void Hur_GetReactingOffset(float* forward, float* lateral, const SimEntity* x, const float* origin,
                           const float* direction, float length, const HurReactParams* params)
{
    const float* D = direction;
    const float normal[3] = {D[2], 0.0f, -D[0]};
    float p[3];
    Hur_PredictPosition(p, x, params->leadTime);
    const float rel[3] = {p[0] - origin[0], 0.0f, p[2] - origin[2]};
    float f = Dot(rel, D);
    float l = Dot(rel, normal);
    const float b = params->ballSpeed;
    const float F = b > 0.0f ? length / b : 0.0f;
    const PhysBody* body = x ? x->body : nullptr;
    float v[3] = {body ? body->velocity[0] : 0.0f, 0.0f, body ? body->velocity[2] : 0.0f};
    float T0 = 0.0f;
    const SimTeam* team = TeamOf(x);
    const bool mate = params->ownerTeam && team == params->ownerTeam;
    bool reacting = false;
    float reach = 0.0f;
    // Only an opponent of the owner team reacts, and only if he is slow, faces the lane's origin
    // and has at most 300 cm to run. Without an owner team nobody does.
    if (params->ownerTeam && !mate && HorizontalLength(v[0], v[2]) < kReactSlowSpeed &&
        Hur_IsFacingPoint(origin, x, kReactFacing)) {
        const float s = f < 0.0f ? 0.0f : (f > length ? length : f);
        const float c[3] = {origin[0] + s * D[0], 0.0f, origin[2] + s * D[2]};
        reach = HorizontalDist(p, c);
        if (reach <= kReactReach) {
            reacting = true;
            v[0] = reach > 0.0f ? (c[0] - p[0]) / reach * kReactRunSpeed : 0.0f;
            v[2] = reach > 0.0f ? (c[2] - p[2]) / reach * kReactRunSpeed : 0.0f;
            const int32_t turn = Signed16(Hur_GetPointBearing(p, c) - int32_t(Anim_GetFacing(x)));
            // He starts after 0.2 s plus one second per full turn he has to make: a quarter turn
            // gives 0.2 + 0.25 = 0.45 s.
            T0 = kReactDelay + float(turn < 0 ? -turn : turn) / 65536.0f;
        }
    }
    const float u = Dot(v, D);
    float t;
    // The ball arrives before he can start, so only the moment it passes him counts and he gets no
    // movement below.
    if (F < T0) {
        t = b > 0.0f ? f / b : 0.0f;
    } else if (u != b) {
        // Solves b * t = f + u * (t - T0), the moment when ball and man are equally far along the
        // lane. A reacting man stops at the lane, so t is also limited to his arrival there.
        t = (f - T0 * u) / (b - u);
        if (reacting) {
            const float most = T0 + reach / kReactRunSpeed;
            t = t < most ? t : most;
        }
    } else {
        t = F;
    }
    // A negative time means the two are never level during the flight, so he is rated where he
    // stands at its end.
    if (t < 0.0f)
        t = F;
    t = t < 0.0f ? 0.0f : (t > F ? F : t);
    // Motion counts only after the reaction delay. With f = 300, a ball at 1066.8 cm/s and T0 =
    // 0.2, t is about 0.281; a man 100 cm from the lane running straight at it gains 0.081 * 400 =
    // 32.5 cm and is rated at 67.5 cm.
    if (t >= T0) {
        f += u * (t - T0);
        l += Dot(v, normal) * (t - T0);
    }
    // A team-mate never intercepts, not even one standing on the line.
    l = std::fabs(l);
    // The factor alone would leave a side distance of 0 at 0, hence the lower bound.
    if (mate)
        l = std::fmax(l * kMateLateralFactor, kNoRiskLateral);
    *forward = f;
    *lateral = l;
}

void Hur_GetChaserOffset(float* forward, float* lateral, const SimEntity* x, const float* origin,
                         const float* direction, float length, const HurReactParams* params)
{
    float p[3];
    Hur_PredictPosition(p, x, params->leadTime);
    const float rel[3] = {p[0] - origin[0], 0.0f, p[2] - origin[2]};
    // A man behind the start of the lane is taken out altogether, where the reacting offset would
    // still let the start curve rate him.
    if (Dot(rel, direction) < 0.0f) {
        *forward = 0.0f;
        *lateral = kNoRiskLateral;
        return;
    }
    Hur_GetReactingOffset(forward, lateral, x, origin, direction, length, params);
}

void Hur_LaneStandingOffset(float* forward, float* lateral, const SimEntity* x, const HurPassLane* lane)
{
    // This and the next two functions give the offset calculations the one signature that
    // lane->offset calls, taking their inputs from the lane.
    Hur_GetDefenderOffset(forward, lateral, x, lane->origin, lane->direction, &lane->params.leadTime);
}

void Hur_LaneReactingOffset(float* forward, float* lateral, const SimEntity* x, const HurPassLane* lane)
{
    Hur_GetReactingOffset(forward, lateral, x, lane->origin, lane->direction, lane->length, &lane->params);
}

void Hur_LaneChaserOffset(float* forward, float* lateral, const SimEntity* x, const HurPassLane* lane)
{
    Hur_GetChaserOffset(forward, lateral, x, lane->origin, lane->direction, lane->length, &lane->params);
}

// Writes the geometry into the caller's lane and returns the chance that somebody gets the ball. A
// missing callback or a lane too short to rate counts as no risk.
float Hur_EvalLaneInterception(const float* from, const float* to, HurPassLane* lane)
{
    if (!lane || !lane->offset || !lane->risk || !SetLane(lane, from, to))
        return 0.0f;
    const float keep =
        SurvivalOver(lane, lane->opponents, lane->opponentTables) * SurvivalOver(lane, lane->mates, lane->mateTables);
    return 1.0f - keep;
}

void Hur_GetPassLists(HurPassLists* out, const SimEntity* passer, const SimEntity* receiver)
{
    out->opponents.count = 0;
    out->mates.count = 0;
    const SimTeam* team = TeamOf(passer);
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        // Neither end of the pass may intercept it; the others are sorted by the passer's team.
        if (&p->ent == passer || &p->ent == receiver)
            continue;
        AddTo(p->team == team ? &out->mates : &out->opponents, p);
    }
}

// Rates three legs: the flight from release to catch, the passer's body to the release point, and
// the receiver's body to the catch point. They combine like single players do: 0.5, 0.2 and 0 give
// 1 - 0.5 * 0.8 * 1 = 0.6. The route itself must not be null.
float Hur_EvalPassRouteRisk(float t, const SimEntity* passer, const SimEntity* receiver, const float* catchPoint,
                            const float* releasePoint, const HurPassRoute* route, const HurPassLists* lists)
{
    HurPassLists all;
    if (!lists) {
        Hur_GetPassLists(&all, passer, receiver);
        lists = &all;
    }
    HurPassLane lane;
    InitLane(&lane, lists, passer, receiver);
    const bool holds = g_SimBall && g_SimBall->holder == passer;
    const bool inFlightToHim = g_SimBall && g_SimBall->state == kBallStatePass && passer &&
                               g_SimBall->passReceiver && &g_SimBall->passReceiver->ent == passer;
    // Opponents react only to a ball the passer holds or is about to receive; for another passer
    // the players are rated by the standing offset.
    if (holds || inFlightToHim) {
        lane.offset = Hur_LaneReactingOffset;
        lane.params.ownerTeam = TeamOf(passer);
        lane.params.ballSpeed = kRouteBallSpeed;
    }
    lane.params.leadTime = t;
    const float r1 = LegRisk(&lane, route->flight, releasePoint, catchPoint);
    // The two legs at the bodies go back to the standing offset, with a quarter of the flight time
    // as lead. The params are replaced as a whole, so no owner team or ball speed is carried over
    // from the flight leg.
    lane.offset = Hur_LaneStandingOffset;
    lane.params = HurReactParams{nullptr, 0.0f, t * 0.25f};
    const float r2 = LegRisk(&lane, route->passer, Pos(passer), releasePoint);
    const float r3 = LegRisk(&lane, route->receiver, Pos(receiver), catchPoint);
    return 1.0f - (1.0f - r1) * (1.0f - r2) * (1.0f - r3);
}

float Hur_EvalDirectPassSafety(const SimEntity* passer, const SimEntity* receiver, const HurPassLists* lists,
                               int32_t mode)
{
    return LaneSafety(passer, receiver, Pos(passer), Pos(receiver), lists, mode);
}

float Hur_EvalSidePassSafety(const SimEntity* passer, const SimEntity* receiver, const float* passerOffset,
                             const float* receiverOffset, const HurPassLists* lists, int32_t mode)
{
    // Both offsets are turned by the passer's facing, the receiver's included, so equal offsets
    // shift the lane sideways without tilting it.
    const int32_t h = Anim_GetFacing(passer);
    float a[3];
    float b[3];
    Hur_TurnOffset(a, passerOffset, h);
    Hur_TurnOffset(b, receiverOffset, h);
    const float* p = Pos(passer);
    const float* r = Pos(receiver);
    const float from[3] = {p[0] + a[0], p[1] + a[1], p[2] + a[2]};
    const float to[3] = {r[0] + b[0], r[1] + b[1], r[2] + b[2]};
    return LaneSafety(passer, receiver, from, to, lists, mode);
}

// ---------------------------------------------------------------------------
// Pass-to-me

float Hur_EvalChestPass(float time, SimPlayer* passer, SimPlayer* receiver, int32_t, HurPassEval* out,
                        const HurPassLists* lists)
{
    // The mode parameter is unnamed here and in the three evaluators below; it is there so that
    // all four fit PassToMeRow and SlotTask.
    return EvalKind(kPassKindDirect, &g_HurRouteDirect, time, passer, receiver, out, lists);
}

float Hur_EvalBouncePass(float time, SimPlayer* passer, SimPlayer* receiver, int32_t, HurPassEval* out,
                         const HurPassLists* lists)
{
    return EvalKind(kPassKindBounce, &g_HurRouteBounce, time, passer, receiver, out, lists);
}

float Hur_EvalLobPass(float time, SimPlayer* passer, SimPlayer* receiver, int32_t, HurPassEval* out,
                      const HurPassLists* lists)
{
    return EvalKind(kPassKindLob, &g_HurRouteLob, time, passer, receiver, out, lists);
}

float Hur_EvalAlleyOopPass(float time, SimPlayer* passer, SimPlayer* receiver, int32_t, HurPassEval* out,
                           const HurPassLists* lists)
{
    // Uses the direct route's curves, but its own kind still selects the speed, height and reach
    // of the catch.
    return EvalKind(kPassKindAlleyOop, &g_HurRouteDirect, time, passer, receiver, out, lists);
}

float Hur_EvalPassToMe(float time, SimPlayer* passer, SimPlayer* receiver, int32_t mode, HurPassEval* out,
                       const HurPassLists* lists, const HurLaneList* extra)
{
    if (!passer || !receiver)
        return kNoOption;
    PairCell* cell = Hur_GetPairCell(passer, receiver);
    // Only the pair and the age are compared, so within the 0.01 s a call with other lists,
    // another mode or another time gets the stored result.
    if (cell && cell->valid && g_SimTime - cell->time < kCacheSeconds) {
        if (out) {
            for (int i = 0; i < 3; ++i)
                out->target[i] = cell->bestTarget[i];
            out->kind = cell->kind;
            out->catchMode = cell->catchMode;
            out->flightTime = cell->passTime;
            out->clamped = 0;
        }
        if (cell->kind == kPassKindNone)
            return kNoOption;
        const PassToMeRow& row = kPassToMe[RowOfKind(cell->kind)];
        return RowWeight(row, receiver) * cell->routeRisk;
    }
    // A copy is built so that the caller's lists stay untouched while the two ends of the pass are
    // left out and the extra men are added.
    HurPassLists interceptors;
    interceptors.opponents.count = 0;
    interceptors.mates.count = 0;
    if (lists) {
        for (int i = 0; i < lists->opponents.count; ++i)
            if (lists->opponents.players[i] != passer && lists->opponents.players[i] != receiver)
                AddTo(&interceptors.opponents, lists->opponents.players[i]);
        for (int i = 0; i < lists->mates.count; ++i)
            if (lists->mates.players[i] != passer && lists->mates.players[i] != receiver)
                AddTo(&interceptors.mates, lists->mates.players[i]);
    } else {
        Hur_GetPassLists(&interceptors, &passer->ent, &receiver->ent);
    }
    // The extra men count as opponents whatever their team. If the passer or receiver is among
    // them, the lane's excluded pair still skips him.
    for (int i = 0; extra && i < extra->count; ++i)
        AddTo(&interceptors.opponents, extra->players[i]);
    const int32_t kind = Hur_ChoosePassKind(&passer->ent, &receiver->ent, &interceptors, nullptr, mode);
    const PassToMeRow& row = kPassToMe[RowOfKind(kind)];
    const float weight = RowWeight(row, receiver);
    float best = kNoOption;
    if (weight != 0.0f) {
        HurPassEval eval{};
        // The evaluator also fills the pair cell with the points and the unweighted risk; the
        // weight is applied only to the score below.
        const float v = row.evaluate(time, passer, receiver, mode, &eval, &interceptors);
        if (receiver->heuristics)
            receiver->heuristics->values[row.slot] = v;
        const float score = weight * v;
        if (score >= 0.0f && (score > best || (score == best && weight > 0.0f))) {
            best = score;
            if (cell) {
                cell->kind = row.kind;
                cell->catchMode = eval.catchMode;
                cell->passTime = eval.flightTime;
                for (int i = 0; i < 3; ++i)
                    cell->bestTarget[i] = eval.target[i];
            }
            eval.kind = row.kind;
            CopyEval(out, eval);
            if (HurRecord* h = receiver->heuristics) {
                for (int i = 0; i < 3; ++i)
                    h->plannedPass.target[i] = eval.target[i];
                h->plannedPass.kind = row.kind;
                h->plannedPass.catchMode = eval.catchMode;
            }
        }
    }
    // The kind is marked even in a cell the evaluator has just made valid, so the next call within
    // the cache time returns at once without a new evaluation.
    if (best < 0.0f) {
        if (cell)
            cell->kind = kPassKindNone;
        if (out)
            out->kind = kPassKindNone;
        return kNoOption;
    }
    return best;
}

float Hur_GetPassLaneBlocking(const SimPlayer* holder, const SimPlayer* receiver)
{
    // Wherever no rating can be had, the answer is 1, a wholly blocked lane: a null player, a pass
    // to himself, a pair without a cell or no usable pass.
    if (!holder || !receiver || holder == receiver)
        return 1.0f;
    SimPlayer* passer = const_cast<SimPlayer*>(holder);
    SimPlayer* to = const_cast<SimPlayer*>(receiver);
    PairCell* cell = Hur_GetPairCell(passer, to);
    if (!cell)
        return 1.0f;
    // The grid is this frame's table: a pair nobody evaluated this frame is
    // evaluated now, as the pass-to-me evaluation keeps it.
    if (!cell->valid || !(g_SimTime - cell->time < kCacheSeconds))
        Hur_EvalPassToMe(0.0f, passer, to, Hur_GetPassEvalMode(passer), nullptr, nullptr, nullptr);
    if (!cell->valid || cell->kind == kPassKindNone)
        return 1.0f;
    // This is the unweighted risk from the cell, so it can differ from what Hur_EvalPassToMe
    // returns for the same pair.
    return cell->routeRisk < 0.0f ? 0.0f : (cell->routeRisk > 1.0f ? 1.0f : cell->routeRisk);
}

// The first match wins: contact beats the inbound state, which beats the team mode. The mode value
// 1 tested here is kTeamModeFastBreak in OffensiveCoaching.h.
int32_t Hur_GetPassEvalMode(const SimPlayer* holder)
{
    if (holder && holder->ent.collision && (holder->ent.collision->flags & kColInContact))
        return 2;
    if (g_SimGameState == kGameStateInbound)
        return 1;
    // Word 20 of the tactics: the team runs its set play.
    if (holder && holder->team && holder->team->tactics && holder->team->tactics->teamMode == 1)
        return 3;
    return 0;
}

float Hur_EvalPassToMeChest(SimPlayer* receiver) { return SlotTask(receiver, kHurSlotPassChest, Hur_EvalChestPass); }
float Hur_EvalPassToMeBounce(SimPlayer* receiver)
{
    return SlotTask(receiver, kHurSlotPassBounce, Hur_EvalBouncePass);
}
float Hur_EvalPassToMeLob(SimPlayer* receiver) { return SlotTask(receiver, kHurSlotPassLob, Hur_EvalLobPass); }
float Hur_EvalPassToMeAlleyOop(SimPlayer* receiver)
{
    return SlotTask(receiver, kHurSlotPassAlleyOop, Hur_EvalAlleyOopPass);
}

// ---------------------------------------------------------------------------
// The pair grid

void Hur_ClearPairGrids()
{
    // Wipes the ratings but keeps the players, so the pairs can still be found and are simply
    // evaluated again.
    for (PairGrid* grid : {&g_HurHomePairGrid, &g_HurAwayPairGrid})
        for (PairGridRow& row : grid->rows)
            ZkMem_Set(&row, 0, sizeof row);
}

// Forgets the players but leaves the ratings. The next Hur_SyncPairGrids finds the places changed
// and clears the row and column of each place it fills.
void Hur_ResetPairGridPlayers()
{
    for (PairGrid* grid : {&g_HurHomePairGrid, &g_HurAwayPairGrid})
        for (Ptr32<SimPlayer>& p : grid->players)
            p = nullptr;
}

// Has to run after a change of line-up; until then a new man is not in the grid and
// Hur_GetPairCell returns null for him.
void Hur_SyncPairGrids()
{
    SyncGrid(&g_HurHomePairGrid, &g_HomeTeam);
    SyncGrid(&g_HurAwayPairGrid, &g_AwayTeam);
}

PairGrid* Hur_GetPairGrid(const SimPlayer* player, int32_t* index)
{
    // Set before the first return, so the caller reads -1 whenever the player is not found.
    if (index)
        *index = -1;
    PairGrid* grid = player ? GridOf(player->team) : nullptr;
    if (!grid)
        return nullptr;
    for (int i = 0; i < 5; ++i) {
        if (grid->players[i].Get() == player) {
            if (index)
                *index = i;
            return grid;
        }
    }
    return nullptr;
}

PairCell* Hur_GetPairCell(const SimPlayer* passer, const SimPlayer* receiver)
{
    int32_t a = -1;
    int32_t b = -1;
    PairGrid* grid = Hur_GetPairGrid(passer, &a);
    // Both men must be in the same grid, so a pair from opposite teams has no cell.
    if (!grid || Hur_GetPairGrid(receiver, &b) != grid || a < 0 || b < 0)
        return nullptr;
    return &grid->rows[a].cells[b];
}

// Drops the ratings in which he passes and those in which he receives, plus the options of his own
// row. Only the valid marks are cleared; the old values stay in the cells until they are rated
// again.
void Hur_InvalidatePairCells(const SimPlayer* player)
{
    int32_t i = -1;
    PairGrid* grid = Hur_GetPairGrid(player, &i);
    if (!grid)
        return;
    for (int k = 0; k < 5; ++k) {
        grid->rows[i].cells[k].valid = 0;
        grid->rows[k].cells[i].valid = 0;
    }
    grid->rows[i].options.valid = 0;
}
