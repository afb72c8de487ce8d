/*
 * Lines both teams up when play stops and hands out the attackers' runs when the offence breaks. A
 * dead ball first wipes what the on-court players were doing, then starts the free-throw
 * behaviours; an inbound picks one of four formation tables, mirrors it into a shared buffer and
 * passes that to the inbounder's behaviour. A fast break ranks the attackers by distance and side
 * to fill one record per lineup slot, while a press break simply numbers the routes by slot; runs
 * are then started from those records. Results stay in g_TacState between calls, and old actions
 * are cleared before new behaviours start.
 */
#include "Game/teamai/DeadBalls.h"

#include <cmath>

#include "Game/arena/ArenaServices.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/behaviours/EarlyOffense.h"
#include "Game/behaviours/FreeThrows.h"
#include "Game/behaviours/Passing.h"
#include "Game/behaviours/Stoppages.h"
#include "Game/camera/CameraServices.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/AiHelpers.h"
#include "Game/teamai/CoachAI.h"
#include "Game/teamai/CoachInternal.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/Substitutions.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/TeamAiStandIns.h"

TacState g_TacState = {};

// These references are other names for fields of g_TacState and hold no state of their own: a
// write through either name is seen through the other.
float& g_TacLivePlayTime = g_TacState.livePlayTime;
float& g_TacInboundTime = g_TacState.inboundTime;
int32_t& g_TacInboundSceneFlag = g_TacState.inboundSceneFlag;
int32_t& g_TacInboundReady = g_TacState.inboundReady;
Ptr32<float>& g_TacInboundSpots = g_TacState.inboundSpots;
Ptr32<SimPlayer>& g_TacSceneMateA = g_TacState.sceneMateA;
Ptr32<SimPlayer>& g_TacSceneMateB = g_TacState.sceneMateB;
Ptr32<SimPlayer>& g_TacSceneMateC = g_TacState.sceneMateC;
Ptr32<SimPlayer>& g_TacSceneMateD = g_TacState.sceneMateD;
int32_t& g_TacDeadBallSetDone = g_TacState.deadBallSetDone;

// Kept outside g_TacState, so clearing that block would not clear this. Both break starters and
// Tac_ResetState set it back to 0.
uint32_t g_TacSpotsTaken = 0;

namespace {

using coach_internal::AttackDirection;
using coach_internal::ForEachOf;
using coach_internal::HolderPlayer;
using coach_internal::IsInPassExchange;

// The inbound scene is not started again after a reset.
constexpr int32_t kInboundSceneSetting = 1;
constexpr uint32_t kControlFlagDeadBall = 32;
// Beyond the baseline: a baseline inbound.
constexpr float kBaselineZ = 1432.56f;
// Strictly less than this distance (4 feet) from the centre line, to either side, counts as the
// middle for a slot-1 player without the ball.
constexpr float kMiddleHalfWidth = 121.92f;

// The coach's reactions to a break, by the attack direction (+z, -z).
constexpr int32_t kReactFastBreak[2] = {15, 14};
constexpr int32_t kReactPressBreak[2] = {43, 42};
// The heuristic rows a break subscribes every attacker to at once.
constexpr int kBreakRows[2] = {1, 20};

// Inbound formations, for an offence attacking towards +z with the
// inbound spot on the +x side (x, y, z cm).
using Formation = float[kTacInboundSpotCount][3];
// The tables hold one orientation only. Tac_SetupInbound flips the sign of x for a spot at
// negative x and the sign of z for an offence attacking towards -z, so new rows must be written
// for the +x, +z case.
constexpr Formation kBackcourtSideline = {
    {349.91f, 0.0f, -749.81f}, {600.15f, 0.0f, -249.94f}, {-499.87f, 0.0f, 1240.54f}, {574.85f, 0.0f, 975.36f}};
constexpr Formation kBackcourtBaseline = {
    {243.84f, 0.0f, -1295.4f}, {-374.9f, 0.0f, -1066.8f}, {-600.15f, 0.0f, 299.92f}, {609.6f, 0.0f, 347.47f}};
constexpr Formation kFrontcourtSideline = {
    {349.91f, 0.0f, 599.85f}, {600.15f, 0.0f, 1203.05f}, {0.0f, 0.0f, 399.9f}, {-600.15f, 0.0f, 999.74f}};
constexpr Formation kFrontcourtBaseline = {
    {649.83f, 0.0f, 1097.28f}, {-649.83f, 0.0f, 1066.8f}, {10.06f, 0.0f, 499.87f}, {449.88f, 0.0f, 700.13f}};

template <typename Fn>
void ForEachOnCourt(Fn fn)
{
    // The next pointer is read after fn returns, so fn must not unlink or free the player it is
    // given.
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        fn(p);
}

int PlayersPerSide()
{
    // Clamped to 0..5 because the result bounds loops over the five-entry record arrays; a setting
    // of 7 gives 5 and a negative one gives 0.
    const int n = g_GameSettings.PlayersPerSide;
    return n < 0 ? 0 : n > kTacRunners ? kTacRunners : n;
}

// The player's record of the break, or null outside lineup slots 1..5.
TacRunner* RecordOf(TacRunner* records, const SimPlayer* p)
{
    // Lineup slots count from 1 and the array from 0, so slot 3 uses records[2]. Callers must test
    // for null before using the record.
    return p && p->slot >= 1 && p->slot <= kTacRunners ? &records[p->slot - 1] : nullptr;
}

void SubscribeToBreak(SimPlayer* p)
{
    // A threshold of 0 is set on both rows, whichever kind of break is starting.
    for (int row : kBreakRows)
        Hur_SetThreshold(p->heuristics, row, 0.0f);
}

// Everything a player was about to do is forgotten.
void ForgetActions(SimPlayer* p)
{
    // Three separate stores are cleared: the AI action state, the pending messages and the move's
    // transient flags. Callers do this before starting a new behaviour, so that nothing left over
    // acts on top of it.
    Bhv_ClearAiActionState(&p->ent);
    Msg_ClearAll(&p->ent);
    Mvs_ClearTransientFlags(p->ent.move);
}

// ---------------------------------------------------------------------------
// The free-throw lane

using LaneStart = void (*)(SimPlayer*);
// Offence spots 1..4 and defence spots 1..5.
constexpr LaneStart kOffenceSpots[4] = {Bhv_StartFTOffenceBackA, Bhv_StartFTOffenceBackB, Bhv_StartFTOffenceSecondA,
                                        Bhv_StartFTOffenceSecondB};
constexpr LaneStart kDefenceSpots[5] = {Bhv_StartFTDefenceBackA, Bhv_StartFTDefenceBackB, Bhv_StartFTDefenceThird,
                                        Bhv_StartFTDefenceBlockA, Bhv_StartFTDefenceBlockB};

// The scene mate of each offence spot 1..4.
Ptr32<SimPlayer>* SceneMateOf(int spot)
{
    // The order is C, D, A, B, not alphabetical: spots 1 and 2 belong to C and D, spots 3 and 4 to
    // A and B. Spots count from 1, and a value outside 1..4 would index past the array.
    Ptr32<SimPlayer>* mates[4] = {&g_TacSceneMateC, &g_TacSceneMateD, &g_TacSceneMateA, &g_TacSceneMateB};
    return mates[spot - 1];
}

// The scene mate is written even when p is null, so an unfilled spot does not keep the player of
// an earlier free throw.
void TakeOffenceSpot(int spot, SimPlayer* p)
{
    *SceneMateOf(spot) = p;
    if (p)
        kOffenceSpots[spot - 1](p);
}

void TakeDefenceSpot(int spot, SimPlayer* p)
{
    // An absent defender simply leaves his spot empty; unlike the offence, the defence has no
    // scene mates to update.
    if (p)
        kDefenceSpots[spot - 1](p);
}

void LineUpFullLane(SimPlayer* shooter)
{
    // Slots 1, 2, 3 and 5 take spots 1 to 4 in that order. If the shooter is slot 2, slot 4 takes
    // spot 2; if the shooter is slot 4, nobody needs replacing and he is never looked up.
    SimTeam* o = g_OffenseTeam;
    // Slot 4 stands only in the shooter's place.
    constexpr int kSlotBySpot[4] = {1, 2, 3, 5};
    for (int spot = 1; spot <= 4; ++spot) {
        SimPlayer* p = Sim_FindPlayerBySlot(o, kSlotBySpot[spot - 1]);
        if (p && p == shooter)
            p = Sim_FindPlayerBySlot(o, 4);
        TakeOffenceSpot(spot, p);
    }
    // With five defenders the slot number is the spot number, so slots 4 and 5 get the two block
    // behaviours.
    for (int slot = 1; slot <= 5; ++slot)
        TakeDefenceSpot(slot, Sim_FindPlayerBySlot(g_DefenseTeam, slot));
}

void LineUpShortLane(SimPlayer* shooter)
{
    constexpr int kOffenceOrder[3] = {4, 3, 2};
    // The loop below fills at most three spots, so the scene mates are emptied first; otherwise
    // spot 1, which this lineup never fills, could still name a player from an earlier lane.
    for (int spot = 1; spot <= 4; ++spot)
        *SceneMateOf(spot) = nullptr;
    int taken = 0;
    // Spots are filled from 4 downwards in team order, leaving out the shooter. With three a side
    // the two others take spots 4 and 3, and spot 2 stays empty.
    ForEachOf(g_OffenseTeam, [&](SimPlayer* p) {
        if (p != shooter && taken < 3)
            TakeOffenceSpot(kOffenceOrder[taken++], p);
    });

    // The two of largest body scale block; ties keep the earlier.
    SimPlayer* largest = nullptr;
    SimPlayer* second = nullptr;
    ForEachOf(g_DefenseTeam, [&](SimPlayer* p) {
        // One pass finds both: a new largest pushes the old one down to second. For scales 1.0,
        // 1.2, 1.1 the pair ends as 1.2 and 1.1. Both stay null for an empty team, and second
        // stays null for a single defender.
        if (!largest || p->ent.scale > largest->ent.scale) {
            second = largest;
            largest = p;
        } else if (!second || p->ent.scale > second->ent.scale) {
            second = p;
        }
    });
    TakeDefenceSpot(5, largest);
    TakeDefenceSpot(4, second);
    constexpr int kDefenceOrder[2] = {3, 2};
    taken = 0;
    // The remaining defenders take spot 3 and then spot 2; defence spot 1 is not used here.
    ForEachOf(g_DefenseTeam, [&](SimPlayer* p) {
        if (p != largest && p != second && taken < 2)
            TakeDefenceSpot(kDefenceOrder[taken++], p);
    });
}

bool IsOutOfGame(const SimPlayer* p)
{
    // A player without a record, or whose record yields no game record, counts as still in the
    // game.
    const PlayerGameRecord* r = p->record ? Rst_GetGameRecord(p->record) : nullptr;
    return r && r->FouledOut != 0;
}

// ---------------------------------------------------------------------------
// The fast break's choices

// The lane runner on one side: among the free records other than the
// holder's, the nearest (by effective distance) of those on that side, else
// the one farthest towards it.
TacRunner* ChooseLaneRunner(TacRunner* records, int n, int holderSlot, float side)
{
    // Slot 1 is left out because his route is decided separately. A record is free while its route
    // is 0, so a runner already given the other lane cannot be picked twice. A startX of exactly 0
    // belongs to neither side.
    TacRunner* best = nullptr;
    for (int s = 2; s <= n; ++s) {
        TacRunner* r = &records[s - 1];
        if (r->route != 0 || s == holderSlot || !(r->startX * side > 0.0f))
            continue;
        if (!best || r->effectiveDistance < best->effectiveDistance)
            best = r;
    }
    if (best)
        return best;
    // Nobody stands on the wanted side, so the least distant from it is taken. For side -1 and
    // starts at 300 and 100 the products are -300 and -100, and the runner at 100 wins. Null comes
    // back only when no free record is left.
    for (int s = 2; s <= n; ++s) {
        TacRunner* r = &records[s - 1];
        if (r->route != 0 || s == holderSlot)
            continue;
        if (!best || r->startX * side > best->startX * side)
            best = r;
    }
    return best;
}

// The offence's sideline coach reacts to the break, by its attack direction.
void ReactToBreak(const SimTeam* o, const int32_t (&reactions)[2])
{
    // The first argument tells the away team's coach (1) from the home team's (0); the second is
    // picked from the pair by direction, entry 0 for +z.
    Arena_CoachReact(o == &g_AwayTeam ? 1 : 0, reactions[AttackDirection(o) > 0 ? 0 : 1]);
}

void StartRun(SimPlayer* p, const TacRunner& r, SimPlayer* partner, bool press)
{
    // The partner may be null, in which case the run is started without a mate. The old behaviours
    // are cleared first, so the run begins on an emptied stack.
    SimEntity* mate = partner ? &partner->ent : nullptr;
    Bhv_Clear(&p->ent);
    if (press)
        Bhv_StartEarlyOffenseOutlet(&p->ent, r.route, mate, r.leads);
    else
        Bhv_StartEarlyOffense(&p->ent, r.route, mate, r.leads);
}

} // namespace

// ---------------------------------------------------------------------------
// Dead balls

void Tac_OnDeadBall()
{
    // The first fouled-out player found triggers his team's substitutions, and the search stops
    // there. This comes before Tac_UpdateDeadBall because the lane is filled by looking players up
    // in the lineup.
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (IsOutOfGame(p)) {
            Sub_QueueAutoSubstitutions(p->team);
            Sub_PerformNow(p->team);
            break;
        }
    Tac_UpdateDeadBall();
}

void Tac_UpdateDeadBall()
{
    g_TacDeadBallSetDone = 1;
    Tac_ClearPlayCall(g_OffenseTeam);
    Tac_ClearPlayCall(g_DefenseTeam);
    Bhv_ReleasePlayersAfterStoppage();
    // Has to come before any free-throw behaviour is started below, since it clears the action
    // state of everyone on the list, the shooter included.
    ForEachOnCourt([](SimPlayer* p) {
        ForgetActions(p);
        Hur_ResetRecord(p);
    });
    Sim_SetPlayersControlFlags(kControlFlagDeadBall);
    Camera_SetUserFreeThrow(0);

    SimPlayer* shooter = g_FreeThrowShooter;
    if (shooter) {
        Bhv_StartFTShooter(shooter);
        Sim_StopFaceExpression(shooter);
    }
    // On this path the others go to half court, no lane is formed, and the function itself leaves
    // the scene mates as they were.
    if (g_FreeThrowKeepBall) {
        ForEachOnCourt([shooter](SimPlayer* p) {
            if (p != shooter)
                Bhv_StartFTHalfCourt(p);
        });
        return;
    }
    if (g_GameSettings.PlayersPerSide == 5)
        LineUpFullLane(shooter);
    else
        LineUpShortLane(shooter);
}

// ---------------------------------------------------------------------------
// Inbounds

void Tac_SetupInbound(SimTeam* offence)
{
    REF_ClearInbound();
    const int32_t d = AttackDirection(offence);
    const float x = g_InboundSpotX;
    const float z = g_InboundSpotZ;
    g_TacState.inboundMirrorZ = d < 0 ? 1 : 0;
    g_TacState.inboundMirrorX = x < 0.0f ? 1 : 0;

    // Being beyond the baseline depends on z alone, whatever x is, and a spot exactly at the limit
    // counts as a sideline inbound.
    const bool baseline = std::fabs(z) > kBaselineZ;
    const Formation* formation;
    // Multiplying by the direction turns both attacking directions into one case: negative means
    // the offence's own half. With d = -1 and z = 300 the product is -300, so a backcourt table is
    // chosen.
    if (z * float(d) < 0.0f) {
        g_InboundInFrontcourt = 0;
        formation = baseline ? &kBackcourtBaseline : &kBackcourtSideline;
    } else {
        // The half-court line belongs to the frontcourt.
        g_InboundInFrontcourt = baseline ? 1 : 0;
        formation = baseline ? &kFrontcourtBaseline : &kFrontcourtSideline;
    }

    ForEachOf(offence, [](SimPlayer* p) {
        ForgetActions(p);
        if (p->slot == 1 && p->ent.ai)
            p->ent.ai->flags |= kAiFlagLeaveAlone;
    });

    // For a backcourt sideline spot at negative x with the offence attacking -z, the first
    // position (349.91, 0, -749.81) becomes (-349.91, 0, 749.81). Height is copied unchanged.
    const float sx = g_TacState.inboundMirrorX ? -1.0f : 1.0f;
    const float sz = g_TacState.inboundMirrorZ ? -1.0f : 1.0f;
    float* spots = g_TacState.inboundSpotBuffer;
    for (int i = 0; i < kTacInboundSpotCount; ++i) {
        spots[3 * i + 0] = (*formation)[i][0] * sx;
        spots[3 * i + 1] = (*formation)[i][1];
        spots[3 * i + 2] = (*formation)[i][2] * sz;
    }
    // The shared pointer refers to the buffer inside g_TacState, so the positions outlast this
    // call until the next setup or reset overwrites them.
    g_TacInboundSpots = spots;
    BHV_RunInbounderMoveToInboundingLocation(spots);
}

void Tac_ResetInboundSetup()
{
    g_TacInboundReady = 0;
    g_TacInboundSceneFlag = kInboundSceneSetting;
    Cch_SetBallTaken(1);
}

void Tac_ResetState()
{
    // The runner records are not cleared here. Each break start rewrites route, started and leads
    // for the slots in play, so values from an earlier break remain readable until then.
    g_TacLivePlayTime = 0.0f;
    g_TacInboundSceneFlag = kInboundSceneSetting;
    g_TacDeadBallSetDone = 0;
    g_TacInboundTime = 0.0f;
    g_TacState.fastBreakPhases = 0;
    g_TacState.pressBreakPhases = 0;
    g_TacSceneMateA = g_TacSceneMateB = g_TacSceneMateC = g_TacSceneMateD = nullptr;
    Tac_ResetInboundSetup();
    g_TacInboundReady = 0;
    g_TacState.inboundMirrorX = 0;
    g_TacState.inboundMirrorZ = 0;
    for (float& v : g_TacState.inboundSpotBuffer)
        v = 0.0f;
    g_TacInboundSpots = g_TacState.inboundSpotBuffer;
    g_TacSpotsTaken = 0;
}

// ---------------------------------------------------------------------------
// Breaks

void Tac_StartFastBreak()
{
    SimTeam* o = g_OffenseTeam;
    if (!o)
        return;
    const int n = PlayersPerSide();
    SimPlayer* lead = Sim_FindPlayerBySlot(o, 1);
    SimPlayer* holder = HolderPlayer();
    TacRunner* records = g_TacState.fastBreak;
    ReactToBreak(o, kReactFastBreak);

    // All records are prepared before any route is chosen, because the lane choice compares them
    // with one another. Slot 1 skips the distance and position, which his route does not use.
    for (int s = 1; s <= n; ++s) {
        TacRunner& r = records[s - 1];
        r.route = 0;
        r.started = 0;
        r.leads = 1;
        if (s < 2)
            continue;
        SimPlayer* p = Sim_FindPlayerBySlot(o, s);
        // A slot nobody plays takes no route.
        r.route = p ? 0 : -1;
        r.effectiveDistance = p ? Tac_GetFastBreakDistance(p) : 0.0f;
        r.startX = p && p->ent.body ? p->ent.body->position[0] : 0.0f;
    }

    if (lead && n >= 1) {
        int32_t& route = records[0].route;
        if (holder == lead)
            route = kTacRoutePointBall;
        else if (lead->ent.body && std::fabs(lead->ent.body->position[0]) < kMiddleHalfWidth)
            route = kTacRoutePointMiddle;
        else
            route = kTacRoutePointAway;
    }

    // The lanes are filled only when somebody holds the ball.
    const int holderSlot = holder && holder->team == o ? holder->slot : 0;
    // A holder from the other team gives holderSlot 0, which excludes nobody. The positive lane is
    // chosen first and so has first call on a runner when one side is empty.
    if (holder) {
        TacRunner* positive = ChooseLaneRunner(records, n, holderSlot, 1.0f);
        if (positive)
            positive->route = kTacRouteLanePositive;
        TacRunner* negative = ChooseLaneRunner(records, n, holderSlot, -1.0f);
        if (negative)
            negative->route = kTacRouteLaneNegative;
        // When both lanes are filled, the runner with the larger effective distance gets leads =
        // 0. On a tie that is the positive one. With a single lane filled, its runner keeps leads
        // = 1.
        if (positive && negative)
            (negative->effectiveDistance > positive->effectiveDistance ? negative : positive)->leads = 0;
    }

    TacRunner* fastest = nullptr;
    TacRunner* other = nullptr;
    // A ball holder outside slot 1 was kept out of the lanes but still has route 0, so he can
    // become a trailer. With five a side and both lanes filled exactly two records remain; if more
    // remain, other ends as the last one passed over or displaced, and the rest keep route 0.
    for (int s = 2; s <= n; ++s) {
        TacRunner* r = &records[s - 1];
        if (r->route != 0)
            continue;
        if (!fastest || r->effectiveDistance < fastest->effectiveDistance) {
            other = fastest;
            fastest = r;
        } else {
            other = r;
        }
    }
    if (fastest)
        fastest->route = kTacRouteFirstTrailer;
    if (other)
        other->route = kTacRouteSecondTrailer;
    // The -1 only kept empty slots out of the choices above; it is turned back to 0, the value for
    // no route.
    for (int s = 2; s <= n; ++s)
        if (records[s - 1].route < 0)
            records[s - 1].route = 0;

    // Players in a pass exchange are not given a run, so the pass is not cut off, and their
    // started stays 0. They are still subscribed to the break's rows.
    ForEachOf(o, [&](SimPlayer* p) {
        TacRunner* r = RecordOf(records, p);
        if (r && p->slot <= n && !IsInPassExchange(p)) {
            StartRun(p, *r, lead, false);
            r->started = 1;
        }
        SubscribeToBreak(p);
    });
    g_TacState.fastBreakPhases = 0;
    g_TacSpotsTaken = 0;
}

void Tac_StartPressBreak()
{
    SimTeam* o = g_OffenseTeam;
    if (!o)
        return;
    const int n = PlayersPerSide();
    SimPlayer* lead = Sim_FindPlayerBySlot(o, 1);
    TacRunner* records = g_TacState.pressBreak;
    ReactToBreak(o, kReactPressBreak);
    for (int s = 1; s <= n; ++s) {
        TacRunner& r = records[s - 1];
        // Slot 1 gets route 14 and slot 5 gets route 18; distance and side play no part, so those
        // fields are not written.
        r.route = kTacRouteFirstPress + s - 1;
        r.started = 0;
        r.leads = 1;
    }

    SimPlayer* inbounder = Bhv_GetInbounder();
    SimPlayer* receiver = Bhv_GetInboundReceiver();
    ForEachOf(o, [&](SimPlayer* p) {
        // The inbounder and receiver are skipped entirely, subscription included, when no pass
        // exchange involves them. During an exchange the player falls through to the subscription
        // without a run.
        if (!IsInPassExchange(p)) {
            // The inbound's two players keep their behaviours.
            if (p == inbounder || p == receiver)
                return;
            TacRunner* r = RecordOf(records, p);
            if (r && p->slot <= n) {
                StartRun(p, *r, lead, true);
                r->started = 1;
            }
        }
        SubscribeToBreak(p);
    });
    g_TacState.pressBreakPhases = 0;
    g_TacSpotsTaken = 0;
}

int32_t Tac_TakeFreePressRoute(SimEntity* entity)
{
    SimPlayer* player = Mvs_AsPlayer(entity);
    // The records are the offence's.
    TacRunner* own = RecordOf(g_TacState.pressBreak, player);
    if (!own || !player->team || player->team != g_OffenseTeam)
        return 0;
    const int n = PlayersPerSide();
    // Finds the lowest route that no other record holds. The player's own record is ignored, so he
    // may be given the route he already has. Five a side means five routes and four other records,
    // so one is always free; 0 is returned if none is.
    for (int32_t route = kTacRouteFirstPress; route < kTacRouteFirstPress + n; ++route) {
        bool used = false;
        for (const TacRunner& r : g_TacState.pressBreak)
            used = used || (&r != own && r.route == route);
        if (used)
            continue;
        own->route = route;
        own->started = 1;
        StartRun(player, *own, Sim_FindPlayerBySlot(player->team, 1), true);
        return route;
    }
    return 0;
}

void Tac_EndFastBreakRuns(SimTeam* team)
{
    // The records and phase bits are left as they are. Players in a pass exchange keep their
    // stack, as removing the run would also remove what lies above it.
    ForEachOf(team, [](SimPlayer* p) {
        if (!IsInPassExchange(p))
            Bhv_PopEarlyOffense(&p->ent);
    });
}

void Tac_EndPressBreakRuns(SimTeam* team)
{
    ForEachOf(team, [](SimPlayer* p) {
        if (!IsInPassExchange(p))
            Bhv_PopEarlyOffenseOutlet(&p->ent);
    });
}
