// Zone defence: the defending team's regions, modes and the zone choice.
#include "Game/teamai/ZoneDefence.h"

#include <cmath>

#include "Game/core/zkmem.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Court.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/DefenceCommon.h"
#include "Game/teamai/DefensiveCoaching.h"
#include "Game/teamai/DefensivePositioning.h"
#include "Game/teamai/HeuristicHelpers.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/UserControl.h"

namespace {

using namespace defence_ai;

// Tuning.
constexpr float kPredictionTime = 0.25f;
// Applies to attackers without the ball only; the ball man counts in a region at any weight above
// zero.
constexpr float kCandidateThreshold = 0.01f;
constexpr float kReactionTime = 0.25f;       // a frontcourt passer stays the ball man this long
constexpr int32_t kZoneChangePoints = 30;
constexpr int32_t kZoneKeepPoints = 4;
constexpr float kDominantShare = 0.65f;
// Paint points are discounted before the shares are compared: of 30 points, 21 in the paint give
// 21 * 0.65 / 30 = 0.455, while 21 from threes give 0.70 and pass kDominantShare.
constexpr float kShareWeights[4] = {1.0f, 1.0f, 0.65f, 1.0f};   // top scorer, threes, paint, other
// The zone each dominant share asks for: "Box-1", "1-3-1", "2-3", "3-2".
constexpr int32_t kShareZones[4] = {5, 2, 0, 1};
constexpr float kDeepInFrontcourt = 304.8f;
constexpr float kStepUpMargin = 121.92f;
constexpr int32_t kZoneTwoThree = 0, kZoneBoxOne = 5, kZoneTriangleTwo = 6;
// Values of defensiveSet from here up name a zone by their offset, so 8 is zone 0 and 10 is zone
// 2; lower values name none.
constexpr int32_t kFirstZoneSet = 8;

// Any number outside 0..6 becomes -1, man-to-man, so the code after it has just one "no zone"
// value to test.
int32_t ValidZone(int32_t zone) { return zone >= 0 && zone < kZoneCount ? zone : -1; }

bool HasPort(const SimPlayer* p) { return p && p->ent.control && p->ent.control->port >= 0; }

// Slots count from 1 and assignments from 0, so slot 3 owns assignments[2]. A null player or a
// slot outside 1..5 gives null, which callers must test.
DefenderAssignment* AssignmentOf(TeamDefenseState* s, const SimPlayer* p)
{
    return s && p && p->slot >= 1 && p->slot <= kZoneRegions ? &s->assignments[p->slot - 1] : nullptr;
}

// Wipes what the defender was doing (men, candidates, threat) but carries region, defender and
// onBall across the wipe. Mode -1 marks that no mode has been given yet; Zone_SetModes supplies
// one.
void ClearAssignment(DefenderAssignment* a)
{
    const int32_t region = a->region;
    SimPlayer* defender = a->defender.Get();
    const uint32_t onBall = a->onBall;
    ZkMem_Set(a, 0, sizeof *a);
    a->region = region;
    a->defender = defender;
    a->onBall = onBall;
    a->mode = -1;
}

// A player's points from his box score: free throws, twos and threes.
int32_t PointsOf(const PlayerGameStats* s) { return s ? Rec_GetPoints(&s->Stats, 0) : 0; }
int32_t PaintOf(const PlayerGameStats* s) { return s ? s->Stats.Shooting[0].PointsInPaint : 0; }
int32_t ThreesOf(const PlayerGameStats* s) { return s ? 3 * s->Stats.Shooting[0].ThreePointMade : 0; }

void AddToTotals(ScoringSnapshot* out, const PlayerGameStats* s)
{
    out->teamPoints += PointsOf(s);
    out->paintPoints += PaintOf(s);
    out->threePoints += ThreesOf(s);
}

// The entry's points less what the previous snapshot held for the same
// player at that index.
int32_t ScoreSince(const ZoneScoringEntry& now, const ZoneScoringEntry& before)
{
    // The box score runs for the whole game, so the earlier value is taken off only when the index
    // still holds the same record. With 18 now and 12 before, the same player scores 6; a
    // substitute who took over the index scores his full 18.
    return now.points - (before.record.Get() == now.record.Get() ? before.points : 0);
}

SimPlayer* EntryPlayer(const TeamDefenseState* s, int32_t index)
{
    return s && index >= 0 && index < kZoneAttackers ? s->snapshot.entries[index].player.Get() : nullptr;
}

SimPlayer* OnCourtInSlot(const SimTeam* team, int32_t slot)
{
    for (SimPlayer* p = team ? team->firstPlayer : nullptr; p; p = p->nextTeammate)
        if (p->slot == slot)
            return p;
    return nullptr;
}

} // namespace

float Zone_GetPredictionTime() { return kPredictionTime; }

SimPlayer* Zone_GetTopScorer(const TeamDefenseState* state)
{
    return state ? EntryPlayer(state, state->snapshot.topIndex) : nullptr;
}

SimPlayer* Zone_GetSecondScorer(const TeamDefenseState* state)
{
    return state ? EntryPlayer(state, state->snapshot.secondIndex) : nullptr;
}

// Reads the box scores of the opponent of the given team, so a team passes itself to learn whom it
// has to stop. Team totals are whole-game figures; only the ranking of the top scorer counts from
// the previous snapshot.
void Zone_TakeScoringSnapshot(ScoringSnapshot* out, const ScoringSnapshot* previous, const SimTeam* team)
{
    if (!out)
        return;
    // Built aside: out may be the previous snapshot.
    ScoringSnapshot n;
    ZkMem_Set(&n, 0, sizeof n);
    n.chosenZone = -1;
    // These defaults stand when nobody has scored since the previous snapshot, so the scorer
    // getters then name the first two players of the opponent's list.
    n.topIndex = 0;
    n.secondIndex = 1;
    const SimTeam* t = team ? team->opponent : nullptr;
    // Bench players add to the totals but get no entry. Without them the totals would fall when a
    // scorer is substituted, and the differences taken in Zone_ChooseZoneByScoring would be wrong.
    for (const SimBench* b = t ? t->firstBench : nullptr; b; b = b->nextTeamBench)
        AddToTotals(&n, Sim_GetPlayerGameStats(b->record));
    int32_t best = 0;
    int32_t i = 0;
    // Entries follow the order of the team list, not the slots, unlike the attackers of
    // ZoneOffenseAnalysis; an index of one must not be used in the other.
    for (SimPlayer* p = t ? t->firstPlayer : nullptr; p && i < kZoneAttackers; p = p->nextTeammate, ++i) {
        PlayerGameStats* s = Sim_GetPlayerGameStats(p->record);
        AddToTotals(&n, s);
        ZoneScoringEntry& e = n.entries[i];
        e.points = PointsOf(s);
        e.player = p;
        e.record = s;
        const int32_t score = previous ? ScoreSince(e, previous->entries[i]) : e.points;
        // Strictly greater: of equal scores the earlier player keeps the lead, and a score of zero
        // never takes it.
        if (score > best) {
            // topIndex already starts at 0, so when the first player takes the lead there is
            // nobody to move down; without this test both indices would become 0.
            if (i != n.topIndex)
                n.secondIndex = n.topIndex;
            n.topIndex = i;
            best = score;
        }
    }
    *out = n;
}

// Rebuilds the whole state, so modes, candidates and region holders from before are lost. The
// snapshot has to be in place before Zone_AssignRegions runs at the end, because the man regions
// of zones 5 and 6 take their men from its top scorers.
void Zone_InitDefenseState(TeamDefenseState* state, SimTeam* team, int32_t zone, const ScoringSnapshot* snapshot)
{
    if (!state)
        return;
    zone = ValidZone(zone);
    if (snapshot) {
        state->snapshot = *snapshot;
    } else {
        ZkMem_Set(&state->snapshot, 0, sizeof state->snapshot);
        state->snapshot.chosenZone = -1;
        state->snapshot.topIndex = 0;
        state->snapshot.secondIndex = 1;
        // The snapshot just zeroed serves as the previous one too. It holds no records or points,
        // so each player's whole-game points count.
        Zone_TakeScoringSnapshot(&state->snapshot, &state->snapshot, team);
    }
    state->regionSet = zone;
    state->ballMan = nullptr;
    for (float& v : state->ballPoint)
        v = 0.0f;
    for (DefenderAssignment& a : state->assignments) {
        ZkMem_Set(&a, 0, sizeof a);
        a.region = -1;
        a.mode = -1;
    }
    for (Ptr32<SimPlayer>& d : state->regionDefenders)
        d = nullptr;
    // Makes the assignment below a full reset. The flag stays set afterwards, so the next
    // Zone_Refresh assigns once more before it clears it.
    state->reinit = 1;
    Zone_AssignRegions(state, team, zone);
}

// Gives each player on court a region and records it both ways: in his own assignment, found by
// slot, and in regionDefenders, found by region. Assignments whose region does not change keep
// their contents unless a full reset is due. It reads regionSet but does not store the zone there;
// Zone_InitDefenseState does that.
void Zone_AssignRegions(TeamDefenseState* state, SimTeam* team, int32_t zone)
{
    if (!state || !team)
        return;
    zone = ValidZone(zone);
    const bool fullReset = state->reinit || state->regionSet != zone;
    bool used[kZoneRegions] = {};

    // The man regions' chasers: the own players in the scorers' slots.
    SimPlayer* manA = nullptr;
    SimPlayer* manB = nullptr;
    SimPlayer* chaserA = nullptr;
    SimPlayer* chaserB = nullptr;
    if (zone == kZoneBoxOne || zone == kZoneTriangleTwo) {
        manA = Zone_GetTopScorer(state);
        chaserA = manA ? OnCourtInSlot(team, manA->slot) : nullptr;
        // Reserved before the loop, since a teammate earlier in the list could otherwise be handed
        // the chaser's region. If nobody plays in the scorer's slot the region stays open and is
        // filled like the others.
        used[1] = chaserA != nullptr;
        if (zone == kZoneTriangleTwo) {
            manB = Zone_GetSecondScorer(state);
            chaserB = manB ? OnCourtInSlot(team, manB->slot) : nullptr;
            // One defender cannot hold two regions; the second one then goes through the normal
            // search. This also covers both being null.
            if (chaserB == chaserA)
                chaserB = nullptr;
            used[0] = chaserB != nullptr;
        }
    }

    int32_t listIndex = 0;
    for (SimPlayer* p = team->firstPlayer; p; p = p->nextTeammate, ++listIndex) {
        // A player without a slot falls back to his place in the list.
        const int32_t idx = p->slot >= 1 ? p->slot - 1 : listIndex;
        if (idx < 0 || idx >= kZoneRegions)
            continue;
        int32_t region = -1;
        SimPlayer* active = nullptr;
        if (p == chaserA) {
            region = 1;
            active = manA;
        } else if (p == chaserB) {
            region = 0;
            active = manB;
        } else if (zone == -1) {
            region = idx;
        } else {
            // Players come in list order and each takes the first free region in position order 1
            // to 5, so his own slot plays no part here. If position 1 maps to a region already
            // taken by a chaser, he gets that of position 2.
            for (int32_t position = 1; position <= kZoneRegions && region < 0; ++position) {
                const int32_t r = Court_FindRegionById(position, zone);
                if (r >= 0 && !used[r])
                    region = r;
            }
        }
        // A zone with fewer regions than players leaves the rest without one.
        if (region < 0 || region >= kZoneRegions)
            continue;
        used[region] = true;
        DefenderAssignment& a = state->assignments[idx];
        // A substitute who takes over the same region inherits the mode and candidates of the
        // player before him until the next Zone_SetModes.
        if (fullReset || a.region != region) {
            a.region = region;
            ClearAssignment(&a);
        }
        a.region = region;
        a.defender = p;
        // Null outside the chasers' regions, which also drops a man left from an earlier
        // assignment.
        a.activeMan = active;
        state->regionDefenders[region] = p;
    }
}

// Compares the opponent's scoring now with the stored snapshot. Each early return leaves that
// snapshot alone, so points keep adding up over several inbounds until a decision is made.
void Zone_ChooseZoneByScoring(SimTeam* offence, TeamTactics* defenceTactics)
{
    if (!offence || !offence->tactics || !defenceTactics)
        return;
    TeamDefenseState* s = &offence->tactics->defense;
    const ScoringSnapshot before = s->snapshot;
    ScoringSnapshot n;
    Zone_TakeScoringSnapshot(&n, &before, offence);
    const int32_t p = n.teamPoints - before.teamPoints;
    // From man-to-man a decision needs 30 points; a team already in a zone looks again from 4
    // points on. Past this line p is at least 4, so the divisions by p below are sound.
    if (p < kZoneChangePoints && (s->regionSet == -1 || p < kZoneKeepPoints))
        return;

    const int32_t top = n.topIndex >= 0 && n.topIndex < kZoneAttackers
                            ? ScoreSince(n.entries[n.topIndex], before.entries[n.topIndex])
                            : 0;
    // The groups overlap: the top scorer's points and the threes are also part of the paint or
    // other points, so the shares can add up to more than 1.
    const int32_t scores[4] = {
        top,
        n.threePoints - before.threePoints,
        n.paintPoints - before.paintPoints,
        (n.teamPoints - n.paintPoints) - (before.teamPoints - before.paintPoints),
    };
    // The largest share; of equal shares the one listed first.
    int32_t largest = 0;
    float share = -1.0f;
    for (int32_t k = 0; k < 4; ++k) {
        const float v = float(scores[k]) * kShareWeights[k] / float(p);
        // The strict comparison matters for threes, which also count as other points. With 24
        // points from threes and 6 in the paint out of 30, both shares are 0.8 and the threes,
        // listed first, pick zone 2.
        if (v > share) {
            share = v;
            largest = k;
        }
    }
    if (share >= kDominantShare) {
        // One kind of scoring still dominates, but there are too few points for a new choice: the
        // current zone stays and the count goes on from the old snapshot.
        if (p < kZoneChangePoints)
            return;
        n.chosenZone = kShareZones[largest];
        Zone_InitDefenseState(s, offence, n.chosenZone, &n);
        return;
    }
    if (defenceTactics->defensiveSet < kFirstZoneSet)
        Zone_InitDefenseState(s, offence, -1, &n);
    else
        Zone_InitDefenseState(&defenceTactics->defense, offence->opponent,
                              defenceTactics->defensiveSet - kFirstZoneSet, nullptr);
}

// The analysis must come first: it stores the ball man in the state, and Zone_Refresh reads him
// from there for the modes and the step-up.
void Zone_UpdateDefense()
{
    SimTeam* d = g_DefenseTeam;
    if (!d || !d->tactics)
        return;
    TeamDefenseState* s = &d->tactics->defense;
    const int32_t zone = s->regionSet;
    ZoneOffenseAnalysis analysis;
    Zone_AnalyseOffense(&analysis, s, g_OffenseTeam, zone, Zone_GetPredictionTime());
    Zone_Refresh(s, d, &analysis, zone);
}

// Sorts the attackers by slot, predicts where each will be after the given seconds, and weighs
// that predicted point, not the present one, against the regions of the zone.
void Zone_AnalyseOffense(ZoneOffenseAnalysis* out, TeamDefenseState* state, const SimTeam* offence, int32_t zone,
                         float seconds)
{
    if (!out)
        return;
    // Leaves player null and all weights zero for slots nobody fills; Zone_SortPreferences skips
    // those.
    ZkMem_Set(out, 0, sizeof *out);
    SimPlayer* ballMan = nullptr;
    if (const SimBall* ball = g_SimBall) {
        ballMan = AsPlayer(ball->holder);
        if (!ballMan && ball->state == kBallStatePass) {
            const float* at = ball->physics ? ball->physics->position : Sim_GetEntityPosition(nullptr);
            const bool frontcourt = !Court_IsInBackcourt(at, int32_t(OffenceDirection()));
            // Holds the defence on the passer for a moment: with a release at 10.0 s he is still
            // the ball man at 10.2 s, and the receiver is at 10.3 s. For a pass in the backcourt
            // the receiver counts at once.
            if (frontcourt && g_SimTime - ball->releaseTime <= kReactionTime)
                ballMan = AsPlayer(ball->lastHolder);
            else
                ballMan = ball->passReceiver;
        }
    }
    // Stored even when null, as with a loose ball, so no earlier ball man lingers. ballPoint is
    // different: it keeps its last value until there is a ball man again.
    if (state)
        state->ballMan = ballMan;
    int32_t listIndex = 0;
    for (SimPlayer* p = offence ? offence->firstPlayer : nullptr; p; p = p->nextTeammate, ++listIndex) {
        const int32_t i = p->slot >= 1 ? p->slot - 1 : listIndex;
        if (i < 0 || i >= kZoneAttackers)
            continue;
        ZoneAttacker& a = out->attackers[i];
        a.player = p;
        Hur_PredictPosition(a.predicted, &p->ent, seconds);
        a.isBallMan = p == ballMan ? 1 : 0;
        if (a.isBallMan && state)
            for (int k = 0; k < 3; ++k)
                state->ballPoint[k] = a.predicted[k];
        Court_GetZoneWeights(a.weights, a.predicted, zone, a.isBallMan);
    }
}

void Zone_Refresh(TeamDefenseState* state, SimTeam* defence, const ZoneOffenseAnalysis* analysis, int32_t zone)
{
    if (!state || !defence || !analysis)
        return;
    bool matches = true;
    for (SimPlayer* p = defence->firstPlayer; p && matches; p = p->nextTeammate) {
        const DefenderAssignment* a = AssignmentOf(state, p);
        // Fails after a substitution, when the slot's assignment still names the player who left,
        // and so triggers a new assignment.
        matches = a && a->defender.Get() == p;
    }
    if (state->reinit || !matches)
        Zone_AssignRegions(state, defence, zone);
    // Cleared only after Zone_AssignRegions, which reads the flag to decide on a full reset.
    state->reinit = 0;

    ZoneRegionOrder order;
    ZonePreferenceLists lists;
    Zone_SortPreferences(&order, &lists, analysis, 0, 0);
    Zone_SetModes(state, analysis, &lists, &order, zone, kZoneAttackers, kZoneRegions, 0);

    // 2-3: the middle back defender beaten on the ball; a wing steps up.
    if (zone != kZoneTwoThree)
        return;
    SimPlayer* r2 = state->regionDefenders[2].Get();
    SimPlayer* r3 = state->regionDefenders[3].Get();
    SimPlayer* r4 = state->regionDefenders[4].Get();
    SimPlayer* ballMan = state->ballMan.Get();
    if (!r4 || !ballMan || !Tac_IsOnBallDefender(state, &r4->ent) || Cch_IsBetweenBasket(ballMan, r4, 150.0f, 100.0f))
        return;
    SimPlayer* up = nullptr;
    if (r2 && r3) {
        // A defender with a port is never sent up: if one of the two has a port the other goes,
        // and if both have one nobody does.
        if (HasPort(r2)) {
            up = HasPort(r3) ? nullptr : r3;
        } else if (HasPort(r3)) {
            up = r2;
        } else {
            const float basket[3] = {0.0f, 0.0f, OffenceDirection() * kCourtBasketZ};
            const float d2 = FloorDist(Sim_GetEntityPosition(&r2->ent), basket);
            const float d3 = FloorDist(Sim_GetEntityPosition(&r3->ent), basket);
            // Region 2 is preferred unless region 3's defender is clearly nearer the basket. With
            // d2 = 500 the limit is 378.08, so d3 = 400 still sends r2 and d3 = 370 sends r3.
            up = d3 < d2 - kStepUpMargin ? r3 : r2;
        }
    } else {
        up = r2 && !HasPort(r2) ? r2 : (r3 && !HasPort(r3) ? r3 : nullptr);
    }
    // Has to follow Zone_SetModes, which would overwrite it. Modes there end at 9, so 10 is unique
    // to the step-up, and it lasts until the next refresh unless the conditions hold again.
    if (DefenderAssignment* a = AssignmentOf(state, up))
        a->mode = 10;
}

// Attackers of zero weight stay in the lists, at the end. Weights 0.2, 0 and 0.7 for attackers 0,
// 1 and 2 give the list 2, 0, 1. An excluded region keeps a count of 0 and is missing from the
// order.
void Zone_SortPreferences(ZoneRegionOrder* outOrder, ZonePreferenceLists* outLists,
                          const ZoneOffenseAnalysis* analysis, uint32_t excludedAttackers, uint32_t excludedRegions)
{
    if (!outOrder || !outLists || !analysis)
        return;
    ZkMem_Set(outLists, 0, sizeof *outLists);
    ZkMem_Set(outOrder, 0, sizeof *outOrder);
    const ZoneAttacker* at = analysis->attackers;
    for (int32_t r = 0; r < kZoneRegions; ++r) {
        if (excludedRegions & (1u << r))
            continue;
        int32_t* list = outLists->attackers[r];
        int32_t& n = outLists->counts[r];
        for (int32_t i = 0; i < kZoneAttackers; ++i)
            if (at[i].player && !(excludedAttackers & (1u << i)))
                list[n++] = i;
        // Insertion by strictly higher weight: equal weights keep lineup order.
        for (int32_t k = 1; k < n; ++k)
            for (int32_t j = k; j > 0 && at[list[j]].weights[r] > at[list[j - 1]].weights[r]; --j) {
                const int32_t t = list[j];
                list[j] = list[j - 1];
                list[j - 1] = t;
            }
        outOrder->regions[outOrder->count++] = r;
    }
    auto firstWeight = [&](int32_t r) {
        return outLists->counts[r] > 0 ? at[outLists->attackers[r][0]].weights[r] : 0.0f;
    };
    int32_t* regions = outOrder->regions;
    for (int32_t k = 1; k < outOrder->count; ++k)
        for (int32_t j = k; j > 0 && firstWeight(regions[j]) > firstWeight(regions[j - 1]); --j) {
            const int32_t t = regions[j];
            regions[j] = regions[j - 1];
            regions[j - 1] = t;
        }
}

// Treats each region on its own: a man region gets mode 0 and its man, an area region gets a mode
// from 1 to 9 by where the ball man is and how many others are there.
void Zone_SetModes(TeamDefenseState* state, const ZoneOffenseAnalysis* analysis, const ZonePreferenceLists* lists,
                   const ZoneRegionOrder* order, int32_t zone, int32_t attackerCount, int32_t regionCount,
                   uint32_t)
{
    if (!state || !analysis || !lists || !order)
        return;
    attackerCount = attackerCount < 0 ? 0 : (attackerCount > kZoneAttackers ? kZoneAttackers : attackerCount);
    // A smaller count drops regions from the end of the order, those whose strongest attacker
    // weighs least.
    regionCount = regionCount < 0 ? 0 : (regionCount > order->count ? order->count : regionCount);
    const ZoneAttacker* at = analysis->attackers;
    const ZoneAttacker* b = nullptr;
    for (int32_t i = 0; i < attackerCount && !b; ++i)
        if (at[i].isBallMan)
            b = &at[i];

    // Regions next to one that holds the ball man.
    bool adjacent[kZoneRegions] = {};
    // The ball man can have weight in several regions at once; the neighbours of each of them are
    // marked.
    if (b)
        for (int32_t s = 0; s < kZoneRegions; ++s) {
            if (!(b->weights[s] > 0.0f))
                continue;
            for (int32_t r = 0; r < kZoneRegions; ++r)
                if (r != s && !adjacent[r] && Court_AreRegionsAdjacent(s, r, zone))
                    adjacent[r] = true;
        }

    const float* ballAt = g_SimBall && g_SimBall->physics ? g_SimBall->physics->position : Sim_GetEntityPosition(nullptr);
    // Multiplying by the offence's direction makes the distance positive towards the basket under
    // attack, whichever end that is.
    const bool deep = ballAt[2] * OffenceDirection() > kDeepInFrontcourt;
    SimPlayer* ballMan = state->ballMan.Get();
    for (int32_t k = 0; k < regionCount; ++k) {
        const int32_t r = order->regions[k];
        if (r < 0 || r >= kZoneRegions)
            continue;
        SimPlayer* d = state->regionDefenders[r].Get();
        DefenderAssignment* a = AssignmentOf(state, d);
        if (!a)
            continue;
        if (!Court_IsAreaRegion(r, zone)) {
            if (!a->activeMan)
                a->activeMan = Zone_GetTopScorer(state);
            SimPlayer* man = a->activeMan.Get();
            a->areaMan = nullptr;
            a->mode = 0;
            // The test for a man comes first because, with no man and no ball man, the two null
            // pointers would compare equal.
            a->onBall = man && man == ballMan && Cch_IsBetweenBasket(man, d, 150.0f, 100.0f) ? 1 : 0;
            continue;
        }
        a->onBall = 0;
        const int32_t* list = lists->attackers[r];
        const int32_t listCount = lists->counts[r];
        if (listCount == 0 || !(at[list[0]].weights[r] > 0.0f)) {
            a->candidateCount = 0;
            a->mode = adjacent[r] ? 4 : 7;
            continue;
        }
        int32_t n = 0;
        bool ballHere = false;
        for (int32_t j = 0; j < listCount; ++j) {
            const ZoneAttacker& x = at[list[j]];
            const float w = x.weights[r];
            // The list is sorted by falling weight, so nobody after this one has weight in the
            // region either.
            if (!(w > 0.0f))
                break;
            if (x.isBallMan) {
                // Written only while the ball man has weight here; otherwise the threat fields
                // keep their earlier values.
                a->threatPlayer = x.player;
                a->ballPressure = w;
                for (int c = 0; c < 3; ++c)
                    a->threatPoint[c] = x.predicted[c];
                ballHere = true;
            } else if (w >= kCandidateThreshold && n < kZoneAttackers) {
                ZoneCandidate& c = a->candidates[n++];
                c.player = x.player;
                for (int q = 0; q < 3; ++q)
                    c.point[q] = x.predicted[q];
                c.weight = w;
            }
        }
        a->candidateCount = n;
        // Each group of modes has three steps, for none, one, and two or more attackers off the
        // ball. The ball man plus one other gives 1 + 1 = 2; four attackers in a region neither
        // holding nor next to the ball man give 7 + 2 = 9.
        const int32_t many = n >= 2 ? 2 : n;
        // Until the ball is deep enough the region gets the plain mode 7, though its candidates
        // and threat are already filled in above.
        if (!deep)
            a->mode = 7;
        else if (ballHere)
            a->mode = 1 + many;
        else if (adjacent[r])
            a->mode = 4 + many;
        else
            a->mode = 7 + many;
    }
}
