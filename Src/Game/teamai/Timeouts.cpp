/*
 * Decides when the computer coach stops the game and steps a granted timeout through its phases.
 * Cch_CheckComputerTimeout asks Cch_ShouldCallTimeout about the team on offence. That function
 * filters out unsuitable moments and then tries the substitution, the run or overtime, and the
 * late-game reasons in that order. A request leaves its time in the team's tactics, and later
 * decisions read it to space requests out. Once a timeout runs, Cch_TimeoutUpdate serves one phase
 * per call, keeping its place in g_TimeoutKind and its clock and deadline in g_CoachState.
 */
#include "Game/teamai/Timeouts.h"

#include <cstdlib>

#include "Game/anim/AnimTypes.h"
#include "Game/arena/ArenaServices.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/DriveFinish.h"
#include "Game/behaviours/Inbound.h"
#include "Game/behaviours/OffenseQueries.h"
#include "Game/behaviours/Stoppages.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/AiHelpers.h"
#include "Game/teamai/CoachAI.h"
#include "Game/teamai/DeadBalls.h"
#include "Game/teamai/Substitutions.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiStandIns.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

// The holder's animation states in which no timeout is called.
constexpr uint32_t kAnimNoTimeout = 0x2000F000u;
constexpr float kFastBreakChanceLimit = 0.33f;
constexpr float kMomentumLimit = 0.5f;

// The substitution timeout while the ball is brought up.
constexpr float kSubLivePlay = 1.7f;            // s of live play at least
// The band is open at both ends: a holder exactly 914.4 cm from the basket does not qualify, one
// at 1000 cm does.
constexpr float kSubBringUpNear = 914.4f;       // cm from the attacked basket, exclusive
constexpr float kSubBringUpFar = 1219.2f;
constexpr float kSubSincePlacement = 20.0f;     // s since the last substitution

// Run and overtime requests.
constexpr float kRequestLivePlay = 2.0f;        // s of live play at most
constexpr float kRequestGapFirstHalf = 20.0f;   // s since the last coach timeout
constexpr float kRequestGapLater = 60.0f;

// The run timeout.
constexpr float kRunClockLow = 0.25f;           // of the period, exclusive
constexpr float kRunClockHigh = 0.8f;
constexpr float kRunTimeToShoot = 15.0f;
constexpr int32_t kRunLeadLimit = 4;
constexpr float kRunRequestGap = 135.0f;
// The run must span at least this many possession pairs, its ratio must exceed kRunRatio, and the
// points against must reach one of the two limits below. The higher limit also applies when the
// score is level.
constexpr int32_t kRunSteps = 5;
constexpr float kRunRatio = 1.5f;
constexpr int32_t kRunPointsLeading = 20;
constexpr int32_t kRunPointsTrailing = 10;

// The late-game timeout.
constexpr float kLateClock = 45.0f;
constexpr float kLateShortestPeriod = 240.0f;
constexpr int32_t kLateTrailingMost = 8;
constexpr int32_t kLateLeadingMost = 6;
constexpr float kLateEarly = 25.0f;             // s: leading or level, a timeout until then
constexpr int32_t kLateLeadingLate = 3;
constexpr float kLateFrontcourtLine = 60.96f;

// The overtime timeout.
constexpr float kOvertimeClockLow = 0.25f;
constexpr float kOvertimeClockHigh = 0.5f;
constexpr float kOvertimeRequestGap = 67.5f;
constexpr int32_t kOvertimeTrailingLimit = 8;

// The timeout sequence.
constexpr float kReactionDelay = 1.5f;
constexpr float kWalkDeadline = 2.0f;
constexpr float kHuddleTime = 3.0f;
constexpr int32_t kCoachTimeoutCalled = 12;
constexpr int32_t kCoachTeamReset = 21;

// Yields null for a loose ball and also when the holder is an entity of another type. The cast
// relies on the entity sitting at the very start of SimPlayer.
SimPlayer* HolderPlayer()
{
    SimEntity* h = g_SimBall ? g_SimBall->holder : nullptr;
    return h && h->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(h) : nullptr;
}

int32_t ScoreOf(const SimTeam* t) { return t && t->gameState ? t->gameState->Score : 0; }
// Positive when the team leads, negative when it trails. The reasons below all read the score
// through this sign.
int32_t Margin(const SimTeam* t) { return t ? ScoreOf(t) - ScoreOf(t->opponent) : 0; }
int32_t TimeoutsLeft(const SimTeam* t) { return t && t->gameState ? t->gameState->TimeoutsLeft : 0; }
int SideOf(const SimTeam* t) { return t == &g_AwayTeam ? 1 : 0; }
float Momentum(const SimTeam* t) { return t == &g_AwayTeam ? g_AwayMomentum : g_HomeMomentum; }
// The share of the period still to play. A period length of zero gives 0, which avoids the
// division and falls below the lower bounds of both the run and the overtime window.
float ClockShare() { return g_PeriodLength > 0.0f ? g_GameClock / g_PeriodLength : 0.0f; }
// Reads tactics without a null check, so callers must run MayRequest first, as the short-circuit
// conditions below do.
bool IsUserTeam(const SimTeam* t) { return t->tactics->userControlled != 0; }

// The checks every reason shares before its own.
bool MayRequest(const SimTeam* t)
{
    return t && t->tactics && !Cch_IsAttackInProgress() && Cch_IsDefenceSet();
}

bool AnyPadPressed(uint32_t mask)
{
    for (int c = 0; c < kInputControllers; ++c)
        if (Input_GetPressed(c, 0) & mask)
            return true;
    return false;
}

void ClearPlayCalls()
{
    Tac_ClearPlayCall(g_OffenseTeam);
    Tac_ClearPlayCall(g_DefenseTeam);
}

void PlaceTeamsAtSpots()
{
    Bhv_PlaceTeamAtSpots(g_OffenseTeam);
    Bhv_PlaceTeamAtSpots(g_DefenseTeam);
}

// Deadlines are in simulation time. There is a single deadline field, so each phase that waits on
// it needs it set just before the phase is entered.
void SetDeadline(float seconds) { g_CoachState.phaseDeadline = g_SimTime + seconds; }

// A history ring's entries, newest first.
int Collect(const SimTeam* team, const uint32_t** out)
{
    // The entry cap matches the size of the callers' arrays, so the walk cannot write past them. A
    // team without a game record starts from a null ring.
    const StatHistoryRing* ring = team && team->gameRecord ? &team->gameRecord->PossessionHistory : nullptr;
    int n = 0;
    for (const uint32_t* e = Sim_HistoryLatest(ring); e && n < kRecHistorySize; e = Sim_HistoryPrev(ring, e))
        out[n++] = e;
    return n;
}

int32_t Points(uint32_t entry)
{
    // The kind field doubles as the point value, and an entry without the made bit counts 0
    // whatever its kind says.
    return (entry & kRecEntryMade) ? int32_t((entry & kRecEntryKindMask) >> kRecEntryKindShift) : 0;
}

int32_t PeriodOf(uint32_t entry) { return int32_t((entry & kRecEntryBlockMask) >> kRecEntryBlockShift); }
int32_t Sign(int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

void Resume()
{
    // Ends the stoppage and puts the phase back to Begin, so that the next timeout starts its
    // sequence from the top. The referee's return value then picks the path: zero clears the
    // inbound state and its setup, anything else goes through the dead-ball update.
    Bhv_EndStoppage();
    g_TimeoutKind = kTimeoutPhaseBegin;
    if (REF_PlaceBallAfterCoachTimeout() == 0) {
        Bhv_ResetInboundState();
        Tac_ResetInboundSetup();
    } else {
        Tac_UpdateDeadBall();
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The situation

int Cch_IsAttackInProgress()
{
    const SimPlayer* h = HolderPlayer();
    // A loose ball counts as an attack in progress, so MayRequest refuses while no player holds
    // the ball.
    if (!h)
        return 1;
    const SimEntity* e = &h->ent;
    return Bhv_IsDrivingTheLane(e) || Bhv_IsInAnyDrive(e) || (e->ai && Bhv_Find(e->ai, &g_BhvDriveFinish)) ? 1 : 0;
}

int Cch_IsDefenceSet()
{
    if (!g_OffenseTeam || !g_DefenseTeam)
        return 0;
    int32_t attackers = 0;
    int32_t defenders = 0;
    for (const SimPlayer* p = g_OffenseTeam->firstPlayer; p; p = p->nextTeammate)
        attackers += Court_IsFootBehind(p, 0.0f) ? 0 : 1;
    for (const SimPlayer* p = g_DefenseTeam->firstPlayer; p; p = p->nextTeammate)
        defenders += Court_IsFootBehind(p, 0.0f) ? 0 : 1;
    // With five a side, 4 defenders against 3 attackers is set, 5 against 5 is set, but 4 against
    // 4 is not, because a level count must reach PlayersPerSide.
    return defenders > attackers || (defenders == attackers && defenders >= g_GameSettings.PlayersPerSide) ? 1 : 0;
}

void Cch_AnalyseRun(int isHome, CchScoringRun* out)
{
    if (!out)
        return;
    *out = {};
    const SimTeam* team = isHome ? &g_HomeTeam : &g_AwayTeam;
    const uint32_t* a[kRecHistorySize];
    const uint32_t* b[kRecHistorySize];
    // Index 0 is the newest possession in both arrays, so equal indices pair the two teams'
    // possessions. Only as many pairs as the shorter history holds can be compared.
    const int na = Collect(team->opponent, a);
    const int nb = Collect(team, b);
    const int pairs = na < nb ? na : nb;
    // The run: from the newest pair back to the one before the opponent's
    // margin was answered twice in a row.
    int32_t margin = 0;
    int32_t previous = 0;
    int previousAt = -1;
    int start = -1;
    for (int k = 0; k < pairs; ++k) {
        // Positive when the opponent won the pair. Level pairs are skipped, so they neither end a
        // run nor break up two answers in a row.
        const int32_t v = Points(*a[k]) - Points(*b[k]);
        if (v == 0)
            continue;
        // The margin keeps the sign of the newest decisive pair, and two successive decisive pairs
        // of the other sign end the run. For pair values +2, 0, +3, -2, +2, -2, -3 the loop stops
        // at index 6 with previousAt 5, so the run starts at index 4 and has 5 steps. The single
        // -2 at index 3 stays inside it.
        if (margin != 0 && Sign(v) == Sign(previous) && Sign(v) != Sign(margin)) {
            start = previousAt - 1;
            break;
        }
        if (margin == 0)
            margin = v;
        // If the histories run out first, the run reaches back to the oldest decisive pair, and
        // level pairs older than that are left out. With no decisive pair, start stays -1 and the
        // run is empty.
        start = k;
        previous = v;
        previousAt = k;
    }
    int32_t teamPoints = 0;
    int32_t opponentPoints = 0;
    for (int k = 0; k <= start; ++k) {
        out->steps += 1;
        if (*a[k] & kRecEntryMade) {
            out->opponentScores += 1;
            opponentPoints += Points(*a[k]);
        }
        teamPoints += Points(*b[k]);
    }
    out->points[0] = isHome ? teamPoints : opponentPoints;
    out->points[1] = isHome ? opponentPoints : teamPoints;
    if (start >= 0) {
        // Entries keep the period block (overtimes share block 3).
        const uint32_t first = *a[start];
        // The clock counts down, so whole periods are added before subtracting. With 300 s
        // periods, an entry from the previous block at 40 s and a clock now at 280 s give 300 + 40
        // - 280 = 60 s.
        out->duration = g_PeriodLength * float(Rec_GetCurrentBlock() - PeriodOf(first)) +
                        float(first & kRecEntryClockMask) - g_GameClock;
    }
    // Without team points the opponent's points stand in for the ratio, which avoids dividing by
    // zero: a 10-0 run gives 10.
    out->ratio = teamPoints > 0 ? float(opponentPoints) / float(teamPoints) : float(opponentPoints);
}

// ---------------------------------------------------------------------------
// The reasons

int Cch_WantsRunTimeout(SimTeam* team)
{
    if (!MayRequest(team))
        return 0;
    const int32_t d = Margin(team);
    const int32_t timeouts = TimeoutsLeft(team);
    // Keeps timeouts in reserve: with 3 left the answer is no in period 1 but yes is still
    // possible in later periods, where 2 are enough.
    if (g_SimPeriod == 1 ? timeouts <= 3 : timeouts <= 1)
        return 0;
    const float share = ClockShare();
    if (!(share > kRunClockLow && share < kRunClockHigh))
        return 0;
    if (Tac_GetTimeToShoot() < kRunTimeToShoot || d > kRunLeadLimit)
        return 0;
    if (g_SimTime - team->tactics->lastRequestTime < kRunRequestGap)
        return 0;
    CchScoringRun run;
    Cch_AnalyseRun(team == &g_HomeTeam, &run);
    if (run.steps < kRunSteps)
        return 0;
    // The points array is ordered home, away, so the points scored against the home team are at
    // index 1.
    const int32_t against = run.points[team == &g_HomeTeam ? 1 : 0];
    return run.ratio > kRunRatio && against >= (d >= 0 ? kRunPointsLeading : kRunPointsTrailing) ? 1 : 0;
}

int Cch_WantsLateGameTimeout(SimTeam* team)
{
    if (!MayRequest(team) || IsUserTeam(team) || TimeoutsLeft(team) <= 0)
        return 0;
    if (g_SimPeriod == 1 || g_GameClock > kLateClock || g_PeriodLength < kLateShortestPeriod)
        return 0;
    const int32_t d = Margin(team);
    // Trailing by 1 to 8 is enough at any time within the last 45 s.
    if (d < 0)
        return -d <= kLateTrailingMost ? 1 : 0;
    if (d > kLateLeadingMost)
        return 0;
    // Reached when level or up to 6 ahead. A lead of 5 passes with 30 s left but not with 20 s,
    // while a lead of 2 passes at both times.
    return g_GameClock >= kLateEarly || d <= kLateLeadingLate ? 1 : 0;
}

int Cch_WantsOvertimeTimeout(SimTeam* team)
{
    if (!MayRequest(team) || IsUserTeam(team) || TimeoutsLeft(team) <= 0 || g_SimPeriod <= 2)
        return 0;
    const float share = ClockShare();
    if (share < kOvertimeClockLow || share > kOvertimeClockHigh)
        return 0;
    if (g_SimTime - team->tactics->lastRequestTime < kOvertimeRequestGap)
        return 0;
    const int32_t d = Margin(team);
    // Accepts a level score or a deficit of up to 7. A deficit of 8 is already too much.
    return d <= 0 && -d < kOvertimeTrailingLimit ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The decision

int Cch_ShouldCallTimeout(SimTeam* team)
{
    TeamTactics* t = team ? team->tactics : nullptr;
    if (!t || TimeoutsLeft(team) <= 0)
        return 0;
    SimPlayer* h = HolderPlayer();
    const bool offence = team == g_OffenseTeam;
    if (offence && t->teamMode == 1)
        return 0;
    if (h && h->ent.anim && (h->ent.anim->properties & kAnimNoTimeout))
        return 0;
    if (offence && Tac_GetFastBreakChance() > kFastBreakChanceLimit)
        return 0;
    // A team with the momentum on its side does not stop play. The check precedes all the reasons,
    // so it also blocks substitution timeouts.
    if (Momentum(team) > kMomentumLimit)
        return 0;

    const int32_t state = g_SimGameState;
    if (!REF_IsStoppageWindowOpen() && g_TacLivePlayTime > kSubLivePlay && Cch_IsDefenceSet() && h &&
        state == kGameStateLive) {
        // This path returns without touching the request fields, so a substitution timeout does
        // not restart the gaps that the run and overtime reasons wait for. Their spacing here
        // comes from lastPlacementTime.
        const float d = Phy_GetDistToAttackedBasket(&h->ent);
        if (d > kSubBringUpNear && d < kSubBringUpFar && Sub_WantsTimeoutSubstitution(team) &&
            g_SimTime - t->lastPlacementTime > kSubSincePlacement)
            return 1;
    }

    const bool wanted = Cch_WantsRunTimeout(team) || Cch_WantsOvertimeTimeout(team);
    const float gap = g_SimPeriod == 1 ? kRequestGapFirstHalf : kRequestGapLater;
    // Run and overtime requests fit only the first 2 s of live play. They ignore an earlier
    // timeoutRequested and are spaced by the two time gaps instead.
    if (g_TacLivePlayTime < kRequestLivePlay && (state == kGameStateInbound || state == kGameStateLive) && wanted &&
        g_SimTime - t->lastCoachTimeout >= gap) {
        t->timeoutRequested = 1;
        t->lastRequestTime = g_SimTime;
        return 1;
    }
    // An outstanding request blocks the late-game reason alone, since the other reasons have
    // already been tried above.
    if (t->timeoutRequested)
        return 0;
    if (!Cch_WantsLateGameTimeout(team))
        return 0;
    // During live play the holder must have passed the line at 60.96, while an inbound needs no
    // such position.
    if (state == kGameStateInbound || (state == kGameStateLive && h && !Court_IsFootBehind(h, kLateFrontcourtLine))) {
        t->timeoutRequested = 1;
        t->lastRequestTime = g_SimTime;
        return 1;
    }
    return 0;
}

void Cch_CheckComputerTimeout()
{
    SimTeam* t = g_OffenseTeam;
    if (!t || !t->tactics || !REF_CanCallTimeout(t))
        return;
    // The referee's permission and the side's setting are tested before the decision because the
    // decision records a request when it says yes.
    if (Cch_GetSideSetting(t, kCoachSettingTimeout) != kCoachTimeoutAuto || !Cch_ShouldCallTimeout(t))
        return;
    REF_CallTimeout(t);
    // Stamped after the call for substitution timeouts too, so the 20 s or 60 s gap of the run and
    // overtime requests counts from any timeout called here.
    t->tactics->lastCoachTimeout = g_SimTime;
}

// ---------------------------------------------------------------------------
// The timeout sequence

int Cch_IsPhaseDeadlinePassed() { return g_CoachState.phaseDeadline < g_SimTime ? 1 : 0; }

// Runs one phase per call. The numeric values are not the running order, which is 0, 1, 2, 4, 5,
// 3, 7, 8, 6, 9 and back to 0. Phases 5 and 8 last a single call and just set the deadline for the
// wait that follows.
void Cch_TimeoutUpdate()
{
    const bool skip = AnyPadPressed(kTimeoutSkipButtons);
    const float dt = g_SimFrameDt;
    g_CoachState.timeoutClock += dt;
    g_TacDeadBallSetDone = 0;
    SimTeam* caller = g_TimeoutTeam;
    switch (g_TimeoutKind) {
    case kTimeoutPhaseBegin:
        ClearPlayCalls();
        Bhv_BeginStoppage();
        g_CoachState.reactionGiven = 0;
        // Restarts the clock that the reaction delay is measured on. It advances on each call, so
        // without this reset the time from a previous timeout would count.
        g_CoachState.timeoutClock = 0.0f;
        g_TimeoutKind = kTimeoutPhaseStoppage;
        break;
    case kTimeoutPhaseStoppage:
        Bhv_UpdateStoppageTimer(dt);
        Bhv_StartStoppageWaitAll();
        // The flag limits the reaction to once per timeout. If the stoppage ends or is skipped
        // within 1.5 s, the reaction is left out.
        if (g_CoachState.timeoutClock > kReactionDelay && !g_CoachState.reactionGiven) {
            Arena_CoachReact(SideOf(caller), kCoachTimeoutCalled);
            g_CoachState.reactionGiven = 1;
        }
        if (Bhv_IsStoppageOver() || skip) {
            Bhv_ResetTeamsToSpots();
            SetDeadline(kWalkDeadline);
            g_TimeoutKind = kTimeoutPhaseToSpots;
        }
        break;
    case kTimeoutPhaseToSpots:
        Arena_CoachReact(0, kCoachTeamReset);
        Arena_CoachReact(1, kCoachTeamReset);
        if (Bhv_AreTeamPlayersAtSpots(caller)) {
            // Only the calling team has to arrive, and arriving ends the phase before the deadline
            // is looked at. In the kGameTypeRidOva game type the deadline does not apply, so just
            // arrival or a skip moves on.
            g_TimeoutKind = kTimeoutPhaseCallerSubs;
        } else if ((Cch_IsPhaseDeadlinePassed() && g_GameSettings.GameType != kGameTypeRidOva) || skip) {
            PlaceTeamsAtSpots();
            g_TimeoutKind = kTimeoutPhaseCallerSubs;
        }
        break;
    case kTimeoutPhaseCallerDone:
        SetDeadline(kHuddleTime);
        g_TimeoutKind = kTimeoutPhaseHuddle;
        break;
    case kTimeoutPhaseHuddle:
        if (Cch_IsPhaseDeadlinePassed() || skip) {
            // Checks the other team, whose substitutions come next. If any of its players are
            // missing from their spots, both teams are placed, not just that one.
            if (!Bhv_AreTeamPlayersAtSpots(caller ? caller->opponent : nullptr))
                PlaceTeamsAtSpots();
            g_TimeoutKind = kTimeoutPhaseOtherSubs;
        }
        break;
    case kTimeoutPhaseOtherDone:
        SetDeadline(kHuddleTime);
        g_TimeoutKind = kTimeoutPhaseLastWait;
        break;
    case kTimeoutPhaseLastWait:
        if (Cch_IsPhaseDeadlinePassed() || skip)
            g_TimeoutKind = kTimeoutPhaseResume;
        break;
    case kTimeoutPhaseResume:
        Resume();
        break;
    default:
        // Phases 4 and 7 belong to the substitutions; 10 and up do nothing.
        break;
    }
}
