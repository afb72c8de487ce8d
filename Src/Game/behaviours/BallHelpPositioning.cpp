// Where a defender stands against the man with the ball and against a man
// away from it: on the man's line to the basket he protects, at a gap set by
// the man's distance and shooting, the ball and the pressure, shifted for a
// double team and kept at the dribble's reach.
#include <cfloat>

#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/behaviours/Defence.h"
#include "Game/behaviours/DefenceInternal.h"
#include "Game/behaviours/DefenceStandIns.h"
#include "Game/behaviours/Inbound.h"
#include "Game/behaviours/Passing.h"
#include "Game/core/zkmath.h"
#include "Game/physics/Collision.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

using namespace defence;

namespace {

// Scaled by the defender's own scale where it is used, this is the closest gap a live dribble can
// give and the base of the two fixed gaps.
constexpr float kGuardGap = 3.5f * kFoot;
constexpr float kRimDistance = 182.88f;
constexpr float kPointMargin = -36.576f;
constexpr int32_t kSetFullCourtMan = 4;
constexpr uint32_t kTacFlagNoStandingCheck = 0x4;
constexpr int32_t k95 = 0x438e;

// Each row pairs an input with a value. The FLT_MAX row repeats the last value, so a large input
// still finds a row to end on.
const float kGapByDistance[][2] = {{0.0f, 1.0f}, {0.4f, 1.0f}, {0.7f, 0.3f}, {1.0f, 0.0f}, {FLT_MAX, 0.0f}};
const float kGapByThreat[][2] = {{0.0f, 1.0f}, {0.15f, 0.7f}, {0.6f, 0.2f}, {0.8f, 0.0f}, {FLT_MAX, 0.0f}};
// The input is how far the man is inside the sideline. A man at x = 670.56 is 91.44 inside it and
// has his gap multiplied by 1.8, while from 304.8 inwards the gap is unchanged.
const float kSideGap[][2] = {{0.0f, 2.1f}, {91.44f, 1.8f}, {213.36f, 1.4f}, {304.8f, 1.0f}, {FLT_MAX, 1.0f}};

// Writing his own position into the target is how the functions below tell a defender to stay
// where he is.
void Own(const SimEntity* e, float* point)
{
    for (int i = 0; i < 3; ++i)
        point[i] = Sim_GetEntityPosition(e)[i];
}

bool IsInbounder(const SimEntity* m)
{
    SimPlayer* p = Bhv_GetInbounder();
    return p && &p->ent == m;
}

// The inbound spot moved 304.8 toward the court.
void InboundPoint(float* point)
{
    Bhv_GetInboundSpot(point);
    // An x beyond 762 means the spot lies over a sideline, so the point moves in x; otherwise it
    // moves in z. A spot at x = -780 becomes -475.2, with z untouched.
    if (std::fabs(point[0]) > 762.0f)
        point[0] -= 304.8f * (point[0] < 0.0f ? -1.0f : 1.0f);
    else
        point[2] -= 304.8f * (point[2] < 0.0f ? -1.0f : 1.0f);
}

// Step 8 of the on-ball target: the defender and his partner double the man.
SimEntity* DoubleTeam(SimEntity* e, SimEntity* m, float* point)
{
    // A null return means no double team, and the target is then left alone. The caller also uses
    // the partner it gets back when it judges whether a standing defender may hold his place.
    const TeamTactics* t = TacticsOf(e);
    if (!t || Ent(t->doubleTeamTarget.Get()) != m)
        return nullptr;
    SimEntity* f = Def_FindDoubleTeamPartner(e, m);
    if (!f || Bhv_GetDefenderMatchup(f) != m || !Sim_IsNearBasketLine(e, m, k95) || !Sim_IsNearBasketLine(f, m, k95))
        return nullptr;
    if (BehaviorStackEntry* entry = DefenderEntry(e))
        entry->data[kDefWordPartner].e = f;
    EVT_DoubleTeam(e, f, AsPlayer(m));
    float b[3];
    Basket(b);
    const float bx = b[0] - Sim_GetEntityPosition(m)[0], bz = b[2] - Sim_GetEntityPosition(m)[2];
    const float bl = std::sqrt(bx * bx + bz * bz);
    // With the man exactly on the basket there is no line to step off, so the pair still counts as
    // doubling but the point is not shifted.
    if (!(bl > 0.0f))
        return f;
    const float len = 2.5f * kFoot * ((ColFlags(f) & kColFlagPlanted) ? 2.0f : 1.0f);
    // This is the man's direction to the basket turned a quarter, at length len, so the shift goes
    // sideways and leaves the depth of the target alone.
    const float px = -bz / bl * len, pz = bx / bl * len;
    const float pe = px * (Sim_GetEntityPosition(m)[0] - Sim_GetEntityPosition(e)[0]) + pz * (Sim_GetEntityPosition(m)[2] - Sim_GetEntityPosition(e)[2]);
    const float pf = px * (Sim_GetEntityPosition(m)[0] - Sim_GetEntityPosition(f)[0]) + pz * (Sim_GetEntityPosition(m)[2] - Sim_GetEntityPosition(f)[2]);
    // Comparing both defenders along that sideways axis sends this one to the side he is already
    // on, so the two do not cross. With the axis pointing to -x, a defender at x = -50 and a
    // partner at +50 give pe < pf, and the point moves to -x.
    const float sign = pe < pf ? 1.0f : -1.0f;
    point[0] += px * sign;
    point[2] += pz * sign;
    return f;
}

// The caller compares this with 90 degrees less the angle between the man and the defender's line
// to the basket, so a larger limit is stricter: 65 lets him hold within 25 degrees of the line, 71
// within 19, and 50 within 40.
float StandingLimitDegrees(bool doubling)
{
    if (doubling)
        return 50.0f;
    switch (Skill()) {
    case 1:
        return 65.0f;
    case 0:
        return 45.0f;
    case 2:
        return 71.0f;
    default:
        return 0.0f;
    }
}

// The on-ball gap for a live dribble.
float LiveDribbleGap(SimEntity* e, SimEntity* m, float dM, float pressure)
{
    // Threat near the basket fades with distance and has a table value of 0 once dM is a full
    // three-point distance beyond the first 60.96.
    const float x1 = std::fmax(0.0f, (dM - 60.96f) / kThreePoint);
    const float c1 = Hur_EvalCurve(kGapByDistance, x1);
    float shooter = 0.0f;
    const float three = Rating(m, kRstThree);
    if (three > 10.0f) {
        float r = dM / kThreePoint;
        // The shooting threat peaks at the three-point line and falls off on both sides. Past
        // twice that distance r turns negative, and the fmax below drops it.
        if (r > 1.0f)
            r = 2.0f - r;
        shooter = r * (1.0f / 35.0f) * three;
        // The team's perimeter setting (word 39): 1 half, 2 none.
        const TeamTactics* t = TacticsOf(e);
        if (t && t->underdogLevel == 1)
            shooter *= 0.5f;
        else if (t && t->underdogLevel == 2)
            shooter = 0.0f;
        shooter *= pressure;
    }
    // The greater threat decides, and more threat means a smaller gap. A rating of 70 at the line
    // with pressure 0.5 gives 1.0, past the table's 0.8, so the gap is just close; a threat of 0.6
    // adds a fifth of the range up to 365.76.
    const float x2 = std::fmax(c1 * pressure, shooter);
    const float close = kGuardGap * e->scale;
    return (365.76f - close) * Hur_EvalCurve(kGapByThreat, x2) + close;
}

// 1 when the point lies within the entity's body radius of the segment a-b.
bool IsPointNearSegment(const SimEntity* e, const float* point, const float* a, const float* b)
{
    const float r = e && e->ai ? e->ai->bodyRadius : 0.0f;
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    const float len2 = dx * dx + dz * dz;
    // A segment of no length is treated as the point a, which avoids a division by zero.
    float t = len2 > 0.0f ? ((point[0] - a[0]) * dx + (point[2] - a[2]) * dz) / len2 : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float q[3] = {a[0] + dx * t, 0.0f, a[2] + dz * t};
    return Bhv_FloorDistance(point, q) <= r;
}

} // namespace

// Moves a target that is nearly at the dribble's reach exactly onto it, along the line from the
// baseline point. With a reach of 100 and a point 130 from the man, err is 30 and the point goes
// 30 back toward him. Targets 91.44 or more off the reach, or away from the man's path to that
// point, stay as they are.
void Bhv_AdjustForDribbleReach(SimEntity* e, SimEntity* m, float* point)
{
    if (!m)
        return;
    const float err = Bhv_FloorDistance(Sim_GetEntityPosition(m), point) - g_DribbleReach;
    float l[3];
    Baseline(l);
    if (!(std::fabs(err) < 91.44f) || !IsPointNearSegment(e, point, Sim_GetEntityPosition(m), l))
        return;
    float u[3] = {point[0] - l[0], 0.0f, point[2] - l[2]};
    const float len = std::sqrt(u[0] * u[0] + u[2] * u[2]);
    if (!(len > 0.0f))
        return;
    point[0] += u[0] / len * err;
    point[2] += u[2] / len * err;
}

// Writes the target into point and returns the action that goes with it. The gap is settled first,
// then the base point, then the double-team shift, the bounds and the reach; the last checks may
// replace the result with his own position.
const DefenderAction* Bhv_DefendBHTarget(SimEntity* e, SimEntity* m, float* point, float pressure)
{
    const TeamTactics* t = TacticsOf(e);
    SimEntity* h = Holder();
    const bool inbound = g_SimGameState == kGameStateInbound;
    const bool inbounder = inbound && m == h;
    const float dM = DistToBasket(m);
    const float dE = DistToBasket(e);
    float b[3];
    Basket(b);

    float gap;
    if (AnimFlags(m) & (0xF000u | (1u << 29)))
        gap = kGuardGap * e->scale;
    else if (MoveBit(m, 7))
        gap = 2.0f * kGuardGap * e->scale;
    else
        gap = LiveDribbleGap(e, m, dM, pressure);
    // Keeps the gap from carrying the point inside the rim distance while the man is outside it.
    // With dM = 300 and a gap of 200 the point would be 100 from the basket, so the gap is cut to
    // 117.12.
    if (dM > kRimDistance && dM - gap < kRimDistance)
        gap = dM - kRimDistance;

    bool beaten;
    // If the basket is in his view, he counts as beaten unless he is at least 121.92 nearer to it
    // than the man; 400 against 500 is beaten. Otherwise his place relative to the man's line
    // decides.
    if (Sim_IsPointInViewCone(e, b, 0x238e))
        beaten = !(dE + 121.92f <= dM);
    else
        beaten = !Sim_IsNearBasketLine(e, m, Deg(50.0f));

    const DefenderAction* action = nullptr;
    bool doubleTeamStep = true;
    if (dM <= kRimDistance && !inbound) {
        // The wider limit for a standing defender keeps him from starting to move again over a
        // small change of distance.
        const float stay = DesiredSpeed(e) != 0.0f ? 146.304f : kRimDistance;
        if (dE < stay) {
            Own(e, point);
        } else {
            const float rm = m->ai ? m->ai->bodyRadius : 0.0f;
            const float re = e->ai ? e->ai->bodyRadius : 0.0f;
            point[0] = 0.0f;
            point[1] = 0.0f;
            point[2] = Sim_GetEntityPosition(m)[2] + Dir() * (rm + re);
        }
        e->ai->flags |= kAiFlagRunNextFrame;
        action = &g_DefActGuardClose;
    } else if (inbound && dM < kBaselineZ) {
        InboundPoint(point);
        action = &g_DefActStareAtBall;
    } else if (!beaten || inbounder) {
        const bool live = LivePlay();
        if (!AnimBit(m, 4)) {
            if (dM <= 1158.24f || (t && t->defensiveSet == kSetFullCourtMan)) {
                float x[3];
                // While the pass is on its way the gap is measured from the catch point, so he
                // goes to where the man will have the ball rather than where he is now.
                if (m->ai && Bhv_IsReceivingPass(m->ai) && Bhv_GetPassCatchPoint(m, x)) {
                    float u[3] = {b[0] - x[0], 0.0f, b[2] - x[2]};
                    const float ul = std::sqrt(u[0] * u[0] + u[2] * u[2]);
                    for (int i = 0; i < 3; ++i)
                        point[i] = x[i] + (ul > 0.0f ? u[i] / ul * gap : 0.0f);
                    action = &g_DefActBlockDrive;
                } else {
                    Sim_GetPointTowardBasketAhead(m, point, gap, 0.5f);
                    action = live ? &g_DefActBlockDrive : &g_DefActFutzing;
                }
            } else {
                Sim_GetPointTowardBasket(m, point, 2.0f * gap);
                action = &g_DefActFutzing;
            }
        } else {
            Sim_GetPointTowardBasket(m, point, gap);
            action = live ? &g_DefActBlockDrive : &g_DefActFutzing;
        }
    } else {
        // A beaten defender runs for a spot at the rim distance instead of the usual gap. The
        // double-team step is skipped so that nothing shifts this recovery point sideways.
        Sim_GetPointTowardBasketAhead(m, point, kRimDistance, 0.5f);
        action = &g_DefActRun;
        doubleTeamStep = false;
    }

    SimEntity* partner = doubleTeamStep ? DoubleTeam(e, m, point) : nullptr;
    Court_ClampPointToBounds(point, kPointMargin);
    Bhv_AdjustForDribbleReach(e, m, point);

    // A standing defender off his man's line keeps his place rather than
    // shuffle, unless the gap is the dribble's reach.
    if (DesiredSpeed(e) == 0.0f && t && !(t->flags & kTacFlagNoStandingCheck) &&
        !(g_SimBall && g_SimBall->state == kBallStatePass)) {
        float from[3];
        Own(e, from);
        // When doubling, the pair is judged from its midpoint, and only if this defender is within
        // 106.68 of it.
        if (partner)
            for (int i = 0; i < 3; ++i)
                from[i] = 0.5f * (Sim_GetEntityPosition(e)[i] + Sim_GetEntityPosition(partner)[i]);
        if (DistTo(e, from) < 106.68f) {
            const float dfm = Bhv_FloorDistance(from, Sim_GetEntityPosition(m));
            // This ratio is the sine of the angle between the man and the line to the basket, so
            // its arc cosine is near 90 degrees when the man is almost on that line. A man 30 off
            // the line at 300 gives 0.1 and about 84 degrees, over a limit of 65, so offLine is
            // true and he may hold; 150 off gives 60 degrees and he moves.
            float k = dfm > 0.0f ? Court_DistPointToLine(Sim_GetEntityPosition(m), from, b) / dfm : 1.0f;
            if (k > 1.0f)
                k = 1.0f;
            const bool offLine = ZkMath_ACosAngle(k) > Deg(StandingLimitDegrees(partner != nullptr));
            const bool atReach = 0.75f * g_DribbleReach <= gap && gap <= 1.25f * g_DribbleReach;
            if (offLine && dE < dM && !atReach)
                Own(e, point);
        }
    }
    // Targets this close are not worth a step, so he settles where he is. Guarding the inbounder
    // is exempt and keeps its exact point.
    if (!IsInbounder(m)) {
        const float d = DistTo(e, point);
        if ((AnimBit(m, 4) && d < 103.632f) || (d < 51.816f && DesiredSpeed(e) < 0.1f))
            Own(e, point);
    }
    if (m == h && Dist(e, m) < 274.32f)
        TakeStance(e->control);
    return action;
}

// Finds the target for a man away from the ball: the gap widens with the man's distance from the
// ball and near the sideline, and shrinks to nothing as pressure reaches 1.
const DefenderAction* Bhv_DefendEmptyTarget(SimEntity* e, SimEntity* m, float* point, float pressure)
{
    if (g_SimGameState == kGameStateInbound && IsInbounder(m)) {
        InboundPoint(point);
        return &g_DefActFutzing;
    }
    const float side = std::fmax(0.0f, 762.0f - std::fabs(Sim_GetEntityPosition(m)[0]));
    float gap = std::fmin(DistTo(m, Sim_GetBallPosition()) / 2.3f + 3.0f * kFoot, 670.56f);
    // The cap is applied again because the side factor can lift the gap past it: 500 with no
    // pressure and a factor of 1.8 would be 900.
    gap = std::fmin(gap * (1.0f - pressure) * Hur_EvalCurve(kSideGap, side), 670.56f);
    const float dM = DistToBasket(m);
    gap = std::fmin(gap, dM - 45.72f);
    const DefenderAction* action = &g_DefActFutzing;
    // The range is a fifth longer once he is in his stance, so a man moving about its edge does
    // not flip the action back and forth.
    if (dM < 10.0f * kFoot * (InStance(e) ? 1.2f : 1.0f)) {
        gap = std::fmin(gap, dM - kRimDistance);
        action = &g_DefActBlockDrive;
    }
    const AiRecord* ai = e->ai;
    if (ai && ai->helpFlagA && !ai->helpFlagB && ai->helpValue > 2.5f)
        gap = std::fmin(gap, Tac_GetDefenseDistanceLimit() - 106.68f);
    Sim_GetPointTowardBasketAhead(m, point, gap, 0.2f);
    Court_ClampPointToBounds(point, kPointMargin);
    Bhv_AdjustForDribbleReach(e, m, point);
    const float d = DistTo(e, point);
    // Starting and stopping use different distances. At 5.5 feet a running defender keeps running,
    // while one who is not running does not start.
    if (!Running(e)) {
        if (d <= 6.0f * kFoot || Sim_IsNearBasketLine(e, m, Deg(120.0f)))
            return action;
    } else if (d <= 5.0f * kFoot) {
        return action;
    }
    return &g_DefActRun;
}
