/*
 * Scores each court player against his team's bench for his lineup slot, queues the winners in the
 * team's pending list, and carries the changes out in steps. A pending entry becomes a request bit
 * at a stoppage window. The per-frame service then turns requested into performed, performed into
 * waiting, and waiting into nothing, by calling the apply, place and wait-over functions in that
 * order. The score and the margin test are shared by automatic, timeout and forced substitutions,
 * while forced and practice changes skip the wait. Pending and performed lists live in each team's
 * tactics; the small state block is shared by both teams.
 */
#include "Game/teamai/Substitutions.h"

#include <limits>

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/Inbound.h"
#include "Game/behaviours/RefereeBehaviours.h"
#include "Game/camera/CameraServices.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/AiHelpers.h"
#include "Game/teamai/CoachAI.h"
#include "Game/teamai/DeadBalls.h"
#include "Game/teamai/HeuristicHelpers.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/TeamAiStandIns.h"
#include "Game/teamai/UserControl.h"

// One block for both teams: the timeout latch and the running flag do not tell whose check or
// whose substitution set them.
SubState g_SubState = {0, 0, 1, 0, 0, 0};
float g_SubTimeoutMarginOverride = -1.0f;

namespace {

constexpr int kSlots = kSimMaxPlayersPerSide;

// The energy term of the lineup score.
constexpr float kEnergyWeight = 0.45f;
// Pairs of energy and value, weighted by kEnergyWeight in the score. Tiredness costs far more than
// freshness gains: energy 1.0 gives +0.45, 0.67 gives 0, 0.25 gives -3.6 and 0 gives -11.25.
constexpr float kEnergyCurve[5][2] = {{0.0f, -25.0f}, {0.25f, -8.0f}, {0.67f, 0.0f}, {0.75f, 0.5f}, {1.0f, 1.0f}};

// The earliest period in which a player with n personal fouls plays freely,
// by the "Foul Out" rule F (rows F = 1..6, columns n = 0..6).
constexpr int kFoulRules = 6;
constexpr int kFoulCounts = 7;
// Under rule 6 a player with 2 fouls has the entry 2, so he is marked down in period 1 and no
// longer from period 2 on. The 0 entries never mark anyone down; a player who has fouled out is
// caught earlier by Sub_IsPlayerOut.
constexpr int32_t kFreePeriod[kFoulRules][kFoulCounts] = {
    {1, 0, 0, 0, 0, 0, 0}, {1, 3, 0, 0, 0, 0, 0}, {1, 3, 4, 0, 0, 0, 0},
    {1, 2, 3, 4, 0, 0, 0}, {1, 1, 2, 3, 4, 0, 0}, {1, 1, 2, 3, 3, 4, 0},
};
constexpr float kFoulTrouble = 1.0f;

constexpr float kStarterBonus = 0.2f;
constexpr float kLateStarterBonus = 2.0f;
constexpr float kLateWindow = 120.0f;          // s: the last two minutes of the second half
constexpr float kHotHandRatio = 0.8f;
constexpr int32_t kHotHandAttempts = 5;
constexpr float kHotHandBonus = 0.15f;

constexpr float kLateFirstHalf = 48.0f;        // s on the clock
constexpr float kSidelineX = 838.2f;
constexpr float kSidelineSpacing = 53.34f;     // per lineup slot
constexpr int32_t kSidelineFacing = -16384;
constexpr uint64_t kPlacementMoveFlags = 0x06000300u;
constexpr uint32_t kPlacementInputBit = 0x2;

// Slots count from 1 and the arrays from 0. Callers must test for -1 before indexing.
int32_t SlotIndex(int32_t slot) { return slot >= 1 && slot <= kSlots ? slot - 1 : -1; }

// Clamped to 1..kSlots, so loops up to this count stay inside the per-slot arrays whatever the
// setting holds.
int32_t PlayersPerSide()
{
    const int32_t n = g_GameSettings.PlayersPerSide;
    return n < 1 ? 1 : (n > kSlots ? kSlots : n);
}

// Finds the team by comparing tactics pointers. The null test comes first because a team without
// tactics would otherwise match a null argument.
SimTeam* TeamOf(const TeamTactics* t)
{
    if (t && g_HomeTeam.tactics == t)
        return &g_HomeTeam;
    if (t && g_AwayTeam.tactics == t)
        return &g_AwayTeam;
    return nullptr;
}

// Accepts a null team, which lets the serving functions take a missing timeout caller or opponent
// and simply do nothing.
TeamTactics* TacticsOf(const SimTeam* team) { return team ? team->tactics : nullptr; }

// The team whose player or bench entity plays the record.
const SimTeam* TeamOfRecord(const PlayerRecord* record)
{
    const PlayerGameRecord* g = Rst_GetGameRecord(record);
    const SimEntity* e = g ? g->Entity.Get() : nullptr;
    // The type tag decides which cast is valid. Both casts rely on the entity being the first part
    // of SimPlayer and SimBench.
    if (e && e->type == kSimEntityPlayer)
        return reinterpret_cast<const SimPlayer*>(e)->team;
    if (e && e->type == kSimEntityBench)
        return reinterpret_cast<const SimBench*>(e)->team;
    return nullptr;
}

const TeamRecord* TeamRecordOf(const SimTeam* team)
{
    if (team == &g_HomeTeam)
        return Game_GetHomeTeam();
    if (team == &g_AwayTeam)
        return Game_GetAwayTeam();
    return nullptr;
}

bool IsFieldGoal(uint32_t entry) { return (entry & kRecEntryKindMask) >> kRecEntryKindShift != 1; }

// Returns the first period without a foul penalty for this rule and foul count. Rule 0 gives
// period 1, so fouls then cost nothing.
int32_t FreePeriod(int32_t rule, int32_t fouls)
{
    if (rule == 0)
        return 1;
    // The table is read only within its rows and columns.
    const int32_t f = rule < 1 ? 1 : (rule > kFoulRules ? kFoulRules : rule);
    const int32_t n = fouls < 0 ? 0 : (fouls >= kFoulCounts ? kFoulCounts - 1 : fouls);
    return kFreePeriod[f - 1][n];
}

// exceptIndex leaves out the caller's own slot, so only the other slots in play are searched for
// the same record.
bool IsPendingIn(const TeamTactics* t, const PlayerRecord* record, int32_t exceptIndex)
{
    for (int32_t i = 0; i < PlayersPerSide(); ++i)
        if (i != exceptIndex && t->pendingSubstitutes[i].Get() == record)
            return true;
    return false;
}

// Wider than Sub_IsPlayerOut, since it also reads the injury stored on the player record. It only
// selects who is looked at first; the score margin still decides whether he is replaced.
bool LeftGameOrHurt(const PlayerRecord* record)
{
    const PlayerGameRecord* g = Rst_GetGameRecord(record);
    return (g && g->FouledOut) || (record && record->injuryType != 0);
}

bool HoldsBall(const SimPlayer* p) { return g_SimBall && p && g_SimBall->holder == &p->ent; }

bool AnyPadHolds(uint32_t mask)
{
    for (int c = 0; c < kInputControllers; ++c)
        if (Input_GetHeld(c, 0) & mask)
            return true;
    return false;
}

// The incoming record takes the on-court entity over: with his bench entity
// when he has one (which is left with the outgoing record), else straight.
SimBench* ExchangeIn(SimPlayer* o, PlayerRecord* s)
{
    if (o->record == s)
        return nullptr;
    if (SimBench* bench = Sim_FindBenchByRecord(o->team, s)) {
        Sim_SwapPlayerWithBench(o, bench);
        return bench;
    }
    Sim_SwapWithSpareEntity(o, s);
    return nullptr;
}

// Applies and places in one call, without setting kSubWaiting, so this path starts no wait. The
// performed bit is cleared as well, or the per-frame service would run the placement step again.
void PerformAtOnce(SimTeam* team)
{
    TeamTactics* t = TacticsOf(team);
    if (!t)
        return;
    const int n = Sub_ApplyPending(t);
    t->requests &= ~kSubRequested;
    if (n > 0) {
        Sub_PlaceSubstitutes(t);
        t->requests &= ~kSubPerformed;
        t->lastPlacementTime = g_SimTime;
    }
}

// Takes one step per call: a request is applied in one call and placed in a later one. The wait
// test at the end also runs in the placing call.
void ServeTeam(SimTeam* team)
{
    TeamTactics* t = TacticsOf(team);
    if (!t)
        return;
    if (t->requests & kSubRequested) {
        // When nobody can come in, the performed bit stays clear and the request ends here. The
        // entries stay pending and are requested again at the next stoppage window.
        if (Sub_ApplyPending(t) > 0)
            t->requests |= kSubPerformed;
        // A new substitution's shots start afresh; one already running
        // keeps its marks and its timer.
        if (!Sub_IsSubstitutionRunning()) {
            Camera_ClearSubstitutes();
            Camera_ResetSubstitutionTimer();
        }
        t->requests &= ~kSubRequested;
    } else if (t->requests & kSubPerformed) {
        // During a timeout the running flag is not raised, as no live substitution is being shown.
        if (g_SimGameState != kGameStateTimeout)
            g_SubState.running = 1;
        Sub_PlaceSubstitutes(t);
        t->requests = (t->requests | kSubWaiting) & ~kSubPerformed;
        t->lastPlacementTime = g_SimTime;
    }
    // Just after a placement the elapsed time is 0, so the wait normally goes on. At the very
    // start of the second period it ends in this same call.
    if ((t->requests & kSubWaiting) && Sub_IsWaitOver(t)) {
        g_SubState.running = 0;
        t->requests &= ~kSubWaiting;
    }
}

bool CanServe(const SimTeam* team)
{
    const TeamTactics* t = TacticsOf(team);
    return t && t->requests != 0 && !Bhv_IsLeadRefereeSignalling() && g_SimGameState != kGameStateTimeoutCalled;
}

uint32_t RequestsOf(const SimTeam* team) { return TacticsOf(team) ? TacticsOf(team)->requests : 0; }

// The timeout's phases 4 and 7 serve the calling team, then the other.
void ServeTimeoutPhase()
{
    SimTeam* caller = g_TimeoutTeam;
    SimTeam* other = caller ? caller->opponent : nullptr;
    if (g_TimeoutKind == 4) {
        ServeTeam(caller);
        if (RequestsOf(caller) == 0)
            g_TimeoutKind = 5;
    } else if (g_TimeoutKind == 7) {
        ServeTeam(other);
        // Both teams must be done here, not just the one being served.
        if (RequestsOf(&g_HomeTeam) == 0 && RequestsOf(&g_AwayTeam) == 0)
            g_TimeoutKind = 8;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The lineup score

int Sub_IsPlayerOut(const PlayerRecord* record)
{
    if (!record)
        return 1;
    const PlayerGameRecord* g = Rst_GetGameRecord(record);
    return g && (g->FouledOut || g->InjuryKind) ? 1 : 0;
}

// Walks from the newest attempt to older ones. Newest first, made, made, missed, made, missed,
// missed stops at the sixth: the single misses are counted, the second miss in a row is not,
// giving 3 of 5, or 0.6.
float Tac_GetRecentShooting(const PlayerRecord* record, int32_t* outTaken)
{
    const PlayerGameStats* stats = Sim_GetPlayerGameStats(record);
    const StatHistoryRing* ring = stats ? &stats->ShotHistory : nullptr;
    int32_t taken = 0;
    int32_t made = 0;
    int32_t streak = -1;   // the newest attempt: 1 made, 0 missed
    bool broken = false;   // the attempt before was the first one against the streak
    for (const uint32_t* e = Sim_HistoryLatest(ring); e; e = Sim_HistoryPrev(ring, e)) {
        if (!IsFieldGoal(*e))
            continue;
        const int32_t m = (*e & kRecEntryMade) ? 1 : 0;
        if (streak < 0) {
            streak = m;
        } else if (m != streak) {
            if (broken)
                break;
            broken = true;
        } else {
            // An attempt that agrees with the streak forgives the single break before it.
            broken = false;
        }
        ++taken;
        made += m;
    }
    if (outTaken)
        *outTaken = taken;
    return taken > 0 ? float(made) / float(taken) : 0.0f;
}

// Sums energy, slot fitness, foul trouble, a starter bonus and a hot-hand bonus. Without a game
// record the player counts as fully rested with no fouls and no fitness term.
float Tac_ScoreLineupCandidate(int32_t slot, const PlayerRecord* record)
{
    if (Sub_IsPlayerOut(record))
        return kSubOutScore;
    const PlayerGameRecord* g = Rst_GetGameRecord(record);
    float score = kEnergyWeight * Hur_EvalCurve(kEnergyCurve, g ? g->Energy : 1.0f);
    const int32_t index = SlotIndex(slot);
    if (const float* fitness = g ? g->SlotFitness.Get() : nullptr; fitness && index >= 0)
        score += fitness[index];
    if (g_SimPeriod < FreePeriod(g_GameSettings.RuleFoulOut, g ? g->PersonalFouls : 0))
        score -= kFoulTrouble;
    if (index >= 0 && Team_IsPlayerInLineupSlot(TeamRecordOf(TeamOfRecord(record)), record, index)) {
        // In period 2 this is the clock alone, so 119 s left is late and 121 s is not. In later
        // periods a whole period length is subtracted per period, so every moment of them counts
        // as late.
        const bool late =
            g_SimPeriod >= 2 && float(2 - g_SimPeriod) * g_PeriodLength + g_GameClock < kLateWindow;
        score += late ? kLateStarterBonus : kStarterBonus;
    }
    int32_t attempts = 0;
    // The shooting call fills attempts before the right-hand side reads it, so the order of the
    // two tests matters. Four made of five is the smallest sample that earns the bonus.
    if (Tac_GetRecentShooting(record, &attempts) >= kHotHandRatio && attempts >= kHotHandAttempts)
        score += kHotHandBonus;
    return score;
}

// ---------------------------------------------------------------------------
// Choosing substitutes

void Sub_InitState() { g_SubState = {0, 0, 1, 0, 0, 0}; }

PlayerRecord* Sub_FindSubstitute(const SimPlayer* player, float margin)
{
    if (!player || !player->team)
        return nullptr;
    // The free-throw shooter keeps his place unless he is out, whatever margin the caller passes.
    if (player == g_FreeThrowShooter && !Sub_IsPlayerOut(player->record))
        return nullptr;
    const float current = Tac_ScoreLineupCandidate(player->slot, player->record);
    float best = -std::numeric_limits<float>::infinity();
    PlayerRecord* chosen = nullptr;
    for (SimBench* b = player->team->firstBench; b; b = b->nextTeamBench) {
        if (!b->record)
            continue;
        const float score = Tac_ScoreLineupCandidate(player->slot, b->record);
        // On equal scores the earlier bench entry wins.
        if (score > best) {
            best = score;
            chosen = b->record;
        }
    }
    // The lead must exceed the margin. With 0.15, a bench score of 0.50 replaces a 0.30, but 0.40
    // does not. An out player scores -1000, so nearly any available substitute clears it.
    return chosen && best - current > margin ? chosen : nullptr;
}

// Runs two passes so that players who are out or hurt get first claim on the bench. The search
// does not look at the pending list; Sub_AddPending refuses a bench player already queued for
// another slot.
void Sub_QueueAutoSubstitutions(SimTeam* team)
{
    TeamTactics* t = TacticsOf(team);
    if (!t)
        return;
    bool handled[kSlots] = {};
    for (SimPlayer* p = team->firstPlayer; p; p = p->nextTeammate) {
        if (!LeftGameOrHurt(p->record))
            continue;
        PlayerRecord* c = Sub_FindSubstitute(p, kSubRegularMargin);
        const int32_t index = SlotIndex(p->slot);
        if (!c || index < 0)
            continue;
        Sub_AddPending(t, p->slot, c);
        handled[index] = true;
    }
    // Manual substitution by a user stops only the second pass, so hurt or fouled-out players are
    // still replaced.
    if (t->userControlled && Cch_GetSideSetting(team, kCoachSettingSubstitution) == kCoachSubstitutionManual)
        return;
    if (g_SimPeriod == 1 && g_GameClock <= kLateFirstHalf)
        return;
    for (SimPlayer* p = team->firstPlayer; p; p = p->nextTeammate) {
        const int32_t index = SlotIndex(p->slot);
        if (index < 0 || handled[index])
            continue;
        if (PlayerRecord* c = Sub_FindSubstitute(p, kSubRegularMargin))
            Sub_AddPending(t, p->slot, c);
    }
}

int Sub_WantsTimeoutSubstitution(SimTeam* team)
{
    if (g_SubState.timeoutLatch)
        return 0;
    // Set before the other tests, so a refusal uses up the window's answer too. The latch is
    // shared: once one team has asked, the other gets 0 until Sub_ResetTimeoutLatch.
    g_SubState.timeoutLatch = 1;
    const TeamTactics* t = TacticsOf(team);
    if (!t)
        return 0;
    if (g_SimGameState == kGameStateLive && t->teamMode == 1)
        return 0;
    if (g_SimPeriod == 1 && g_GameClock < kLateFirstHalf)
        return 0;
    if (Cch_GetSideSetting(team, kCoachSettingSubstitution) == kCoachSubstitutionManual)
        return 0;
    const float margin =
        g_SubTimeoutMarginOverride >= 0.0f ? g_SubTimeoutMarginOverride : t->style.substitutionMargin;
    for (SimPlayer* p = team->firstPlayer; p; p = p->nextTeammate)
        if (Sub_FindSubstitute(p, margin))
            return 1;
    return 0;
}

int Sub_EvaluatePlayer(const SimPlayer* player, float threshold)
{
    return Sub_FindSubstitute(player, threshold) ? 1 : 0;
}

void Sub_ForceSubstitution(SimPlayer* player)
{
    TeamTactics* t = player ? TacticsOf(player->team) : nullptr;
    if (!t)
        return;
    // The lowest possible margin accepts the best bench player however badly he compares. If the
    // slot already has a pending substitute, that one stays and is used. The whole pending list of
    // the team is then performed, not just this slot.
    if (PlayerRecord* c = Sub_FindSubstitute(player, -std::numeric_limits<float>::max()))
        Sub_AddPending(t, player->slot, c);
    PerformAtOnce(player->team);
}

void Sub_PerformNow(SimTeam* team) { PerformAtOnce(team); }

void Sub_PerformBothNow()
{
    PerformAtOnce(&g_HomeTeam);
    PerformAtOnce(&g_AwayTeam);
}

// ---------------------------------------------------------------------------
// Performing and placing

int Sub_ApplyPending(TeamTactics* t)
{
    SimTeam* team = TeamOf(t);
    if (!team)
        return 0;
    t->performedCount = 0;
    RecSubstitution list[kSlots] = {};
    for (int32_t i = 0; i < PlayersPerSide(); ++i) {
        PlayerRecord* s = t->pendingSubstitutes[i];
        SimPlayer* o = s ? Sim_FindPlayerBySlot(team, i + 1) : nullptr;
        if (!o)
            continue;
        const SimPlayer* holder = Sim_FindPlayerByRecord(team, s);
        // While free throws remain, the shooter may neither be taken off nor be named as a
        // substitute. A skipped entry stays pending for a later try.
        if (g_FreeThrowsLeft > 0 && g_FreeThrowShooter && (g_FreeThrowShooter == o || g_FreeThrowShooter == holder))
            continue;
        // A substitute who already plays (in this slot or another) cannot
        // come in: his record would then play on two entities.
        if (Mvs_IsInCollisionReaction(&o->ent) || holder)
            continue;
        // The outgoing record is noted now, while the entity still carries it. Performed entries
        // are packed: slots 2 and 4 fill places 0 and 1.
        list[t->performedCount] = {i + 1, o->record, s};
        t->performed[t->performedCount] = {o, s};
        t->performedCount += 1;
        t->pendingSubstitutes[i] = nullptr;
        t->pendingCount -= 1;
    }
    const int n = t->performedCount;
    if (n > 0)
        Tac_ReportSubstitutions(team, n, list);
    return n;
}

void Sub_PlaceSubstitutes(TeamTactics* t)
{
    SimTeam* team = TeamOf(t);
    if (!team)
        return;
    const int n = t->performedCount < 0 ? 0 : (t->performedCount > kSlots ? kSlots : t->performedCount);
    const int32_t state = g_SimGameState;
    for (int k = 0; k < n; ++k) {
        SimPlayer* o = t->performed[k].outgoing;
        PlayerRecord* s = t->performed[k].incoming;
        if (!o || !s)
            continue;
        // Done before the exchange, because the ball refers to the entity and the incoming player
        // would otherwise take it over along with the body.
        if (HoldsBall(o))
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        const bool inboundSetUp = g_TacInboundReady != 0;
        const bool wasInbounder = inboundSetUp && Bhv_GetInbounder() == o;
        // Copied before the move to the sideline overwrites the position, as he may have to return
        // there.
        float kept[3] = {0.0f, 0.0f, 0.0f};
        if (o->ent.body)
            for (int a = 0; a < 3; ++a)
                kept[a] = o->ent.body->position[a];
        ExchangeIn(o, s);
        // In a timeout, at a period end and at a jump ball the players are not staged at the
        // sideline.
        if (state != kGameStateTimeout && state != kGameStatePeriodEnd && state != kGameStateJumpBall) {
            // The team's bench side gives the sign and the slot the distance from the centre, so
            // slot 3 stands at 160.02 and no two slots share a spot.
            const float side = team->benchCentre[2] <= 0.0f ? -1.0f : 1.0f;
            Anim_SetEntityPosition(&o->ent, kSidelineX, side * float(o->slot) * kSidelineSpacing);
            Anim_SetFacing(&o->ent, kSidelineFacing);
            if (o->ent.move)
                o->ent.move->stateFlags &= ~kPlacementMoveFlags;
            if (o->ent.control)
                o->ent.control->inputFlags &= ~kPlacementInputBit;
        }
        // Comes before the behaviours below are started, so each begins from idle.
        Mvs_ResetToIdle(&o->ent);
        // Back from the sideline: as the inbounder, to a receiver's spot of
        // the formation, or to where he stood.
        if (wasInbounder)
            Bhv_StartInbounder(&o->ent);
        else if (inboundSetUp && team == g_OffenseTeam)
            Bhv_StartInboundReceiver(&o->ent, g_TacInboundSpots.Get());
        else if (!inboundSetUp && state == kGameStateInbound)
            Bhv_StartGoToSpotAlias(&o->ent, kept);
    }
    Camera_NoteSubstitutions(team, n);
    if (team == &g_HomeTeam && Camera_IsHomeSubstitutionFlagSet())
        Camera_FlagHomeSubstitution();
    // Empties the list, so another call cannot exchange the same players again.
    t->performedCount = 0;
}

int Sub_IsWaitOver(const TeamTactics* t)
{
    if (!t || !(t->requests & kSubWaiting))
        return 0;
    // With the second period's clock still full there is no wait at all.
    if (g_SimPeriod == 2 && g_GameClock >= g_PeriodLength)
        return 1;
    const float since = g_SimTime - t->lastPlacementTime;
    if (since > kSubWaitTime)
        return 1;
    // Holding the button on any pad shortens the wait from 3.5 s to 0.875 s.
    return since > kSubWaitTime * kSubWaitHurryFactor && AnyPadHolds(kSubHurryButton) ? 1 : 0;
}

void Sub_ServeRequests()
{
    if (Game_IsRulelessPractice())
        return;
    // Turns pending entries of both teams into requests, then closes the window mark. Entries
    // queued later wait for the next window.
    if (REF_IsStoppageWindowOpen()) {
        for (SimTeam* team : {&g_HomeTeam, &g_AwayTeam})
            if (TeamTactics* t = TacticsOf(team); t && t->pendingCount > 0)
                t->requests |= kSubRequested;
        g_RefStoppagePending = 0;
    }
    if (g_SimGameState == kGameStateInjury || g_SimGameState == kGameStateTimeout) {
        ServeTimeoutPhase();
        return;
    }
    // One team is served per frame. The other conditions are common to both teams, so the away
    // team waits until the home team's request word is 0, its placement wait included.
    if (CanServe(&g_HomeTeam))
        ServeTeam(&g_HomeTeam);
    else if (CanServe(&g_AwayTeam))
        ServeTeam(&g_AwayTeam);
}

// Exchanges the records where the players stand, with no request bits, sideline placement or wait.
void Sub_PerformPracticeSubstitutions()
{
    TeamTactics* t = TacticsOf(&g_HomeTeam);
    if (!t)
        return;
    for (int32_t i = 0; i < PlayersPerSide(); ++i) {
        PlayerRecord* s = t->pendingSubstitutes[i];
        if (!s)
            continue;
        // Cleared before the checks, so an entry that cannot be used is dropped instead of kept,
        // unlike in Sub_ApplyPending.
        t->pendingSubstitutes[i] = nullptr;
        // As in a game, a player already on the court is not played twice.
        SimPlayer* o = Sim_FindPlayerBySlot(&g_HomeTeam, i + 1);
        if (!o || (o->record != s && Sim_FindPlayerByRecord(&g_HomeTeam, s)))
            continue;
        SimBench* bench = ExchangeIn(o, s);
        Mvs_ResetToIdle(&o->ent);
        if (bench)
            Mvs_ResetToIdle(&bench->ent);
    }
    t->pendingCount = 0;
}

// ---------------------------------------------------------------------------
// The screen's list and the queries

int Sub_AddPending(TeamTactics* t, int32_t slot, PlayerRecord* record)
{
    const int32_t index = SlotIndex(slot);
    // Refuses a filled slot instead of overwriting it; a caller who wants another substitute must
    // remove the first one.
    if (!t || !record || index < 0 || t->pendingSubstitutes[index] || IsPendingIn(t, record, index))
        return 0;
    t->pendingSubstitutes[index] = record;
    // Must follow every change to the list, since Sub_ServeRequests looks at this count and not at
    // the entries.
    t->pendingCount += 1;
    return 1;
}

int Sub_RemovePending(TeamTactics* t, int32_t slot)
{
    const int32_t index = SlotIndex(slot);
    if (!t || index < 0 || !t->pendingSubstitutes[index])
        return 0;
    t->pendingSubstitutes[index] = nullptr;
    t->pendingCount -= 1;
    return 1;
}

int Sub_ClearScreenRequests(TeamTactics*) { return 0; }

int Sub_IsRequestPending() { return RequestsOf(&g_HomeTeam) != 0 || RequestsOf(&g_AwayTeam) != 0 ? 1 : 0; }

// Reads as 0 during a timeout even if the stored flag is still set.
int Sub_IsSubstitutionRunning() { return g_SimGameState == kGameStateTimeout ? 0 : g_SubState.running; }

// The team's own timeout request is cleared only if it has tactics, but the shared latch is opened
// again in any case.
void Sub_ResetTimeoutLatch(SimTeam* team)
{
    if (TeamTactics* t = TacticsOf(team))
        t->timeoutRequested = 0;
    g_SubState.timeoutLatch = 0;
}

int Sub_IsRefSignalPending() { return g_SubState.word3 && g_SubState.word2 ? 1 : 0; }

int Sub_IsWindowFlagSet() { return g_SubState.windowFlag; }
