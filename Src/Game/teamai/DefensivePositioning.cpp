// Defensive positioning: the zone defender's assignment, his man and the
// spot-state words of his AI record.
#include "Game/teamai/DefensivePositioning.h"

#include <cmath>

#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/DefenceStandIns.h"
#include "Game/moves/AiMoveQueries.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Court.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/DefenceCommon.h"
#include "Game/teamai/HeuristicHelpers.h"
#include "Game/teamai/Tactics.h"

namespace {

using namespace defence_ai;

// Filters by entity type before the cast, so code that gets a null here never reads player fields
// from another kind of entity.
const SimPlayer* OnCourt(const SimEntity* e)
{
    return e && e->type == kSimEntityPlayer ? reinterpret_cast<const SimPlayer*>(e) : nullptr;
}

// A blend curve: four values at 0, 100, 250 and 500 cm.
float Blend(const float* values, float x)
{
    const float points[4][2] = {{0.0f, values[0]}, {100.0f, values[1]}, {250.0f, values[2]}, {500.0f, values[3]}};
    return Hur_EvalCurve(points, x);
}

struct BlendCurve {
    float v[4];
};
// A curve with the same value at each key, for a share that does not depend on distance.
constexpr BlendCurve Flat(float v) { return {{v, v, v, v}}; }

// The curves of the man spot: {c1, c2} by case (on the ball, a team-mate has
// the man, otherwise) and mode kind (anchor B record's man, anchor B chosen
// man, anchor A record's man, anchor A chosen man).
struct ManSpotCurves {
    BlendCurve c1, c2;
};
// Two rows are enough, because manSpot reads this table only for kinds 0 and 1, those with anchor
// B.
const ManSpotCurves kOnBall[2] = {{Flat(0.9f), Flat(0.1f)}, {Flat(0.8f), Flat(0.1f)}};
const ManSpotCurves kMateHasMan[4] = {
    {Flat(0.6f), Flat(0.25f)},
    {Flat(0.75f), {{0.0f, 0.1f, 0.2f, 0.2f}}},
    {Flat(0.2f), Flat(0.25f)},
    {{{0.8f, 0.7f, 0.7f, 0.7f}}, Flat(0.25f)},
};
// c1 is the share of the way from the man to the ball's point in the region, and c2 is the
// anchor's share of the result. In the first row c2 grows from 0.1 at the ball to 0.35 at 500 cm,
// so the defender sags further off a man far from the ball.
const ManSpotCurves kOwnMan[4] = {
    {{{0.8f, 0.7f, 0.65f, 0.6f}}, {{0.1f, 0.2f, 0.3f, 0.35f}}},
    {{{0.75f, 0.7f, 0.65f, 0.6f}}, {{0.1f, 0.15f, 0.2f, 0.3f}}},
    {Flat(0.3f), {{0.1f, 0.15f, 0.2f, 0.3f}}},
    {Flat(0.3f), {{0.1f, 0.15f, 0.2f, 0.3f}}},
};
const BlendCurve kAreaTowardBall = {{0.7f, 0.6f, 0.55f, 0.45f}};
const BlendCurve kAreaMateOnBall = Flat(0.1f);
const BlendCurve kFarArea = {{0.7f, 0.65f, 0.6f, 0.5f}};

const DefenderAssignment* AssignmentOf(const TeamDefenseState* state, const SimPlayer* p)
{
    // Slots count from 1 and the array from 0. A slot outside 1..5 has no assignment, and callers
    // must test for null.
    return state && p && p->slot >= 1 && p->slot <= 5 ? &state->assignments[p->slot - 1] : nullptr;
}

void Copy3(const float* from, float* to)
{
    for (int i = 0; i < 3; ++i)
        to[i] = from[i];
}

// Whether a team-mate guarding the ball man man-to-man is already on him.
bool MateOnBall(const TeamDefenseState* s)
{
    // Tac_FindDefenderByMan leaves its out parameter alone when it finds nobody, hence the null
    // start. Having the ball man as active man is not enough: the mate's onBall must be set too.
    SimPlayer* mate = nullptr;
    if (!Tac_FindDefenderByMan(&mate, s, s->ballMan.Get()) || !mate)
        return false;
    const DefenderAssignment* a = AssignmentOf(s, mate);
    return a && a->onBall;
}

} // namespace

DefenderAssignment* Tac_GetDefenderAssignment(const SimEntity* defender)
{
    const SimPlayer* p = OnCourt(defender);
    if (!p || !p->team || !p->team->tactics || p->slot < 1 || p->slot > 5)
        return nullptr;
    return &p->team->tactics->defense.assignments[p->slot - 1];
}

// The active man comes first and the area man is the fallback, so a defender who only watches his
// area still reports someone. Tac_ComputeDefenderSpot writes both fields, so the answer is as old
// as its last run.
SimEntity* Tac_GetDefenderMan(const SimEntity* defender)
{
    const DefenderAssignment* a = Tac_GetDefenderAssignment(defender);
    if (!a)
        return nullptr;
    SimPlayer* man = a->activeMan ? a->activeMan.Get() : a->areaMan.Get();
    return man ? &man->ent : nullptr;
}

// Differs from Tac_ClearDefenderSpotState only in the time: the current sim time here, 0 there.
void Tac_StampSpotState(const float*, SimEntity* defender, TeamTactics*)
{
    AiRecord* ai = defender ? defender->ai : nullptr;
    if (!ai)
        return;
    ai->helpFlagA = 0;
    ai->helpFlagB = 0;
    ai->helpTime = g_SimTime;
    ai->helpValue = 0.0f;
}

void Tac_ClearDefenderSpotState(SimEntity* defender)
{
    AiRecord* ai = defender ? defender->ai : nullptr;
    if (!ai)
        return;
    ai->helpFlagA = 0;
    ai->helpFlagB = 0;
    ai->helpTime = 0.0f;
    ai->helpValue = 0.0f;
}

void Tac_ClearTeamSpotStates(SimTeam* team)
{
    for (SimPlayer* p = team ? team->firstPlayer : nullptr; p; p = p->nextTeammate)
        Tac_ClearDefenderSpotState(&p->ent);
}

// The regions are stored for an offence attacking +z.
int Tac_IsBasketInRegion(int32_t region, int32_t regionSet)
{
    if (!Court_IsRegionValid(region, regionSet))
        return 0;
    const float basket[3] = {0.0f, 0.0f, OffenceDirection() * kCourtBasketZ};
    return Court_IsPointInRegion(region, regionSet, basket);
}

int Tac_IsInDefensiveRegion(const SimEntity* defender)
{
    const DefenderAssignment* a = Tac_GetDefenderAssignment(defender);
    const SimPlayer* p = OnCourt(defender);
    // p needs no null test, since a non-null assignment already means a court player with a team.
    if (!a || !p->team->tactics)
        return 0;
    return Tac_IsBasketInRegion(a->region, p->team->tactics->defense.regionSet);
}

float Tac_GetDefenseDistanceLimit() { return 200.0f; }

void Tac_BlendSpot(float* out, const float* from, const float* ball, const float* ballInRegion, const float* anchor,
                   const float* curve1, const float* curve2)
{
    // Example in one dimension with kOwnMan[0]: from 0, ball 500 inside the region, anchor -200.
    // The ball is 0 from its region point, so k1 is 0.8 and the spot 400. The from point is 500
    // from the ball, so k2 is 1 - 0.35 = 0.65 and the spot ends at -200 + 600 * 0.65 = 190.
    const float k1 = Blend(curve1, FloorDist(ballInRegion, ball));
    float spot[3];
    for (int i = 0; i < 3; ++i)
        spot[i] = from[i] + (ballInRegion[i] - from[i]) * k1;
    // curve2 is read only with an anchor, so areaSpot can pass null for both.
    if (anchor) {
        const float k2 = 1.0f - Blend(curve2, FloorDist(from, ball));
        for (int i = 0; i < 3; ++i)
            spot[i] = anchor[i] + (spot[i] - anchor[i]) * k2;
    }
    Copy3(spot, out);
}

int Tac_IsManNearBasket(const SimPlayer* man)
{
    if (!man)
        return 0;
    const float* p = Sim_GetEntityPosition(&man->ent);
    const float basket[3] = {0.0f, 0.0f, OffenceDirection() * kCourtBasketZ};
    // The radius is 457.2 cm. The z limits also drop a man who is close to the basket but beyond
    // its line.
    return FloorDist(p, basket) < 15.0f * 30.48f && p[2] >= -kCourtBasketZ && p[2] <= kCourtBasketZ ? 1 : 0;
}

SimPlayer* Tac_FindNearestOpponentOf(const SimEntity* defender)
{
    const SimPlayer* d = OnCourt(defender);
    const SimTeam* opp = d && d->team ? d->team->opponent : nullptr;
    SimPlayer* best = nullptr;
    float bestD = 0.0f;
    for (SimPlayer* p = opp ? opp->firstPlayer : nullptr; p; p = p->nextTeammate) {
        const float dx = Sim_GetEntityPosition(&p->ent)[0] - Sim_GetEntityPosition(defender)[0];
        const float dz = Sim_GetEntityPosition(&p->ent)[2] - Sim_GetEntityPosition(defender)[2];
        // Squared floor distances order the same as distances, so no root is needed. On a tie the
        // earlier player in the team list stays.
        const float d2 = dx * dx + dz * dz;
        if (!best || d2 < bestD) {
            best = p;
            bestD = d2;
        }
    }
    return best;
}

int Tac_FindDefenderByMan(SimPlayer** out, const TeamDefenseState* state, const SimPlayer* man)
{
    if (!state || !man)
        return 0;
    // Empty entries drop out because AssignmentOf returns null for a null player. Only mode 0
    // counts, so a zone defender who has the same active man is not found.
    for (const Ptr32<SimPlayer>& rd : state->regionDefenders) {
        SimPlayer* d = rd.Get();
        const DefenderAssignment* a = AssignmentOf(state, d);
        if (a && a->mode == 0 && a->activeMan.Get() == man) {
            if (out)
                *out = d;
            return 1;
        }
    }
    return 0;
}

// Mode 10 is on the ball outright. Modes 1 to 3 need either a ball pressure of 0.4 or more, or a
// threat player whose post move is busy with this very defender. Other modes never qualify.
int Tac_IsOnBallDefender(const TeamDefenseState* state, const SimEntity* defender)
{
    const DefenderAssignment* a = AssignmentOf(state, OnCourt(defender));
    if (!a)
        return 0;
    if (a->mode == 10)
        return 1;
    if (a->mode < 1 || a->mode > 3)
        return 0;
    if (a->ballPressure >= 0.4f)
        return 1;
    const SimPlayer* threat = a->threatPlayer.Get();
    return threat && threat->ent.move && (threat->ent.move->stateFlags & (1ull << 16)) &&
                   Mvs_IsPostMoveBusy(&threat->ent) == defender
               ? 1
               : 0;
}

SimPlayer* Tac_ChooseZoneMan(float* outPoint, int32_t* outIndex, TeamTactics*, SimEntity* defender)
{
    const DefenderAssignment* a = Tac_GetDefenderAssignment(defender);
    if (!a)
        return nullptr;
    // Maps a candidate's weight to the divisor of his distance. A man 300 cm out with weight 0.8
    // scores 90000 / 0.64 = 140625, and one 350 cm out with weight 0.99 scores 122500 and wins.
    // The 0.01 at weight 0 keeps the division finite while making such a man a last resort.
    static const float kWeight[3][2] = {{0.0f, 0.01f}, {0.8f, 0.8f}, {0.99f, 1.0f}};
    const float basket[3] = {0.0f, 0.0f, OffenceDirection() * kCourtBasketZ};
    SimPlayer* best = nullptr;
    int32_t index = -1;
    float bestScore = 0.0f;
    const int32_t count = a->candidateCount < 0 ? 0 : (a->candidateCount > 5 ? 5 : a->candidateCount);
    for (int32_t i = 0; i < count; ++i) {
        SimPlayer* c = a->candidates[i].player.Get();
        if (!c)
            continue;
        // The first driving candidate ends the search, even when an earlier one has a better
        // score.
        if (Bhv_IsDrivingTheLane(&c->ent)) {
            best = c;
            index = i;
            break;
        }
        const float w = Hur_EvalCurve(kWeight, a->candidates[i].weight);
        const float d = FloorDist(Sim_GetEntityPosition(&c->ent), basket);
        const float score = d * d / (w * w);
        if (!best || score < bestScore) {
            best = c;
            index = i;
            bestScore = score;
        }
    }
    // Without a candidate both outs stay untouched, so callers set their own defaults first, as
    // manSpot does with index -1.
    if (best) {
        if (outPoint)
            Copy3(Sim_GetEntityPosition(&best->ent), outPoint);
        if (outIndex)
            *outIndex = index;
    }
    return best;
}

// The assignment's mode selects the spot and the man. Spot, active man and area man are written
// back to the assignment, where Tac_GetDefenderMan reads them. Only the active man is returned, so
// null can also mean that the defender has a valid spot but guards an area.
SimEntity* Tac_ComputeDefenderSpot(float* out, TeamTactics* tactics, SimEntity* defender, float)
{
    DefenderAssignment* rec = Tac_GetDefenderAssignment(defender);
    const SimPlayer* self = OnCourt(defender);
    if (!rec || !tactics)
        return nullptr;
    const TeamDefenseState* s = &tactics->defense;
    // Both men start from the record, so a mode that assigns neither, such as 0, writes the same
    // men back.
    SimPlayer* active = rec->activeMan.Get();
    SimPlayer* area = rec->areaMan.Get();
    SimPlayer* ballMan = s->ballMan.Get();
    const int32_t r = rec->region;
    const int32_t set = s->regionSet;
    float spot[3] = {0.0f, 0.0f, 0.0f};
    float anchorA[3], anchorB[3];
    Court_GetRegionSpot(anchorA, r, set);
    Court_GetRegionAltSpot(anchorB, r, set);
    const float* ball = s->ballPoint;
    // The ball point inside the region, or projected into it toward the reference.
    auto inRegion = [&](const float* reference, float* q) {
        if (Court_IsPointInRegion(r, set, ball))
            Copy3(ball, q);
        else
            Court_ClipSegmentToRegion(q, ball, reference, r, set);
    };
    auto areaSpot = [&](const float* c1) {
        float q[3];
        inRegion(anchorB, q);
        Tac_BlendSpot(spot, anchorB, ball, q, nullptr, c1, nullptr);
    };
    // A mode 0 team-mate already on the ball cancels this, so the zone defender does not take the
    // ball man as well.
    const bool onBall = Tac_IsOnBallDefender(s, defender) && !MateOnBall(s);
    // The man spot: kind 0/1 anchor B (record's / chosen man), 2/3 anchor A.
    auto manSpot = [&](int kind) {
        const bool chosen = kind == 1 || kind == 3;
        // With no candidate the man stays null and the point starts at the origin, to be clamped
        // into the region below. Unless the defender is on the ball, he then ends with neither an
        // active nor an area man.
        float m[3] = {0.0f, 0.0f, 0.0f};
        SimPlayer* man = nullptr;
        if (chosen) {
            int32_t i = -1;
            man = Tac_ChooseZoneMan(nullptr, &i, tactics, defender);
            if (man && i >= 0)
                Copy3(rec->candidates[i].point, m);
        } else if (rec->candidateCount > 0) {
            man = rec->candidates[0].player.Get();
            Copy3(rec->candidates[0].point, m);
        }
        // Must come before inRegion, which uses m as the reference that the ball is projected
        // toward.
        Court_ClampPointToRegion(m, r, set);
        float q[3];
        inRegion(m, q);
        const float* anchor = kind < 2 ? anchorB : anchorA;
        const ManSpotCurves* curves;
        const float* from = m;
        if (kind < 2 && onBall) {
            curves = &kOnBall[kind];
            active = ballMan;
            area = nullptr;
        } else if (man && Tac_FindDefenderByMan(nullptr, s, man)) {
            // A mode 0 team-mate has this man, so he is kept only as the area man and is not
            // returned as active.
            curves = &kMateHasMan[kind];
            active = nullptr;
            area = man;
        } else {
            curves = &kOwnMan[kind];
            // Slot 5 in kind 0 starts from the ball instead of the man. The distance for c2 is
            // then 0, so the anchor's share stays at 0.1 wherever his man stands.
            if (kind == 0 && self && self->slot == 5)
                from = ball;
            // A man becomes active only near the basket; farther out he is just the area man.
            const bool near = Tac_IsManNearBasket(man);
            active = near ? man : nullptr;
            area = near ? nullptr : man;
        }
        Tac_BlendSpot(spot, from, ball, q, anchor, curves->c1.v, curves->c2.v);
    };
    switch (rec->mode) {
    case -1:
    case 0:
        // Zero seconds ahead is the defender's present position. These modes also skip the region
        // clamp below.
        Hur_PredictPosition(spot, defender, 0.0f);
        break;
    case 4:
    case 1:
    case 10:
        // With the ball inside the region the defender moves 0.7 of the way from anchor B toward
        // it, but only 0.1 when a team-mate is already on the ball.
        areaSpot(MateOnBall(s) ? kAreaMateOnBall.v : kAreaTowardBall.v);
        if (rec->mode != 4 && onBall) {
            active = ballMan;
            area = nullptr;
        } else {
            active = nullptr;
            area = ballMan;
        }
        break;
    case 5:
    case 2:
        manSpot(0);
        break;
    case 6:
    case 3:
        manSpot(1);
        break;
    case 7:
        areaSpot(kFarArea.v);
        active = nullptr;
        area = ballMan ? ballMan : Tac_FindNearestOpponentOf(defender);
        break;
    case 8:
        manSpot(2);
        break;
    case 9:
        manSpot(3);
        break;
    default:
        break;
    }
    if (rec->mode != -1 && rec->mode != 0 && rec->mode >= -1 && rec->mode <= 10)
        Court_ClampPointToRegion(spot, r, set);
    Tac_StampSpotState(spot, defender, tactics);
    // Runs after the region clamp, so the court limit has the last word. The margin is 150 during
    // an inbound and 50 otherwise.
    Court_ClampPointToBounds(spot, g_SimGameState == kGameStateInbound ? -150.0f : -50.0f);
    Copy3(spot, rec->spot);
    rec->activeMan = active;
    rec->areaMan = area;
    if (out)
        Copy3(spot, out);
    return active ? &active->ent : nullptr;
}
