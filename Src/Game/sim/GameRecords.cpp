/*
 * Turns the happenings of a game into statistics for players, teams and users. A release leaves
 * the shot's clock, value and flags in g_PossessionTally, and the made or missed handler settles
 * them later, so the release has to come first; passes, slaps and blocks leave notes there in the
 * same way. The player blocks are the source, and team totals, bench points and leader lists are
 * rebuilt from them after a change. Counters go both to block 0, the whole game, and to the
 * current period's block. In ruleless practice the player and team counters stay untouched.
 */
#include "Game/sim/GameRecords.h"

#include <initializer_list>

#include "Game/core/zkmem.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/UserStats.h"

TeamGameRecord g_HomeTeamGameRecord = {};
TeamGameRecord g_AwayTeamGameRecord = {};
PossessionTally g_PossessionTally = {};
// Set when a pass is caught, not when it is thrown. A miss, a change of possession or a release
// too long after the catch drops it again.
SimPlayer* g_AssistPasser = nullptr;
SimPlayer* g_LastScorer = nullptr;
SimPlayer* g_LastAssister = nullptr;
// Seconds to add to the playing time of the players on court at the next Rec_UpdateTimers. Only a
// negative value is applied, and it is zeroed once it has been.
float g_ClockOvershoot = 0.0f;

namespace {

constexpr float kAssistWindow = 2.0f;        // game-clock seconds from the catch to the shot
// Starting value of FastBreakTimer. While it runs down to zero the break stays open without a look
// at the players.
constexpr float kFastBreakWindow = 2.0f;
constexpr float kFastBreakGiveUp = -4.0f;    // 6 s after the change of possession
// Limits around the ball for FastBreakHolds, in position units: half widths to either side in x,
// and depths that a player must be beyond the ball towards the attacked end.
constexpr float kBackDefenderHalfWidth = 609.6f;
constexpr float kBackDefenderDepth = 91.44f;
constexpr float kAheadAttackerHalfWidth = 1219.2f;
constexpr float kAheadAttackerDepth = 15.24f;

PossessionTally& T() { return g_PossessionTally; }

bool Ruleless() { return Game_IsRulelessPractice() != 0; }

bool LivePlay() { return g_SimGameState == kGameStateLive; }

using UserCounter = void (*)(int controller, const PlayerRecord* player, uint32_t n);

// The same count for the user driving the player: by the controller noted
// when it happened, or by the one driving him now.
void CountUser(UserCounter counter, int controller, const PlayerRecord* player)
{
    if (player)
        counter(controller, player, 1);
}

void CountUser(UserCounter counter, SimPlayer* p)
{
    // For counts made at the moment of the event. Where the result comes later, as with a shot or
    // a pass, the user may have moved to another player, so the other overload takes the
    // controller noted earlier.
    if (p)
        counter(UserStats_GetPlayerController(p), p->record, 1);
}

// Null for a null player and for one without a game record, so callers test the result.
PlayerGameStats* StatsOf(const SimPlayer* p) { return p ? Sim_GetPlayerGameStats(p->record) : nullptr; }

TeamGameRecord* RecordOf(const SimTeam* team) { return team ? team->gameRecord : nullptr; }

template <class Group>
void Add(Group (&groups)[kRecBlocks], int32_t Group::*counter, int32_t n)
{
    // Block 0 holds the whole game. In period 2 a made shot raises groups[0] and groups[2], and
    // Rec_GetPoints can then read either without summing.
    groups[0].*counter += n;
    groups[Rec_GetCurrentBlock()].*counter += n;
}

void AddTo(int32_t (&words)[kRecBlocks], int32_t n)
{
    // The same double entry for plain counters of the team record, which no rebuild derives from
    // the players.
    words[0] += n;
    words[Rec_GetCurrentBlock()] += n;
}

void AddShooting(SimPlayer* p, int32_t GameStatShooting::*counter, int32_t n = 1)
{
    if (PlayerGameStats* s = StatsOf(p))
        Add(s->Stats.Shooting, counter, n);
}

void AddRebound(SimPlayer* p, int32_t GameStatRebounds::*counter)
{
    if (PlayerGameStats* s = StatsOf(p))
        Add(s->Stats.Rebounds, counter, 1);
}

void AddOther(SimPlayer* p, int32_t GameStatOther::*counter, int32_t n = 1)
{
    if (PlayerGameStats* s = StatsOf(p))
        Add(s->Stats.Other, counter, n);
}

// The clock's whole seconds for the entry's 10-bit field. A clock past what
// the field holds, as the endless clock of a scrimmage, keeps the field's
// largest value; it is compared before the conversion, which is undefined for
// a float beyond the integer's range.
uint32_t ClockSeconds(float clock)
{
    // Written as a negation so that a NaN clock also gives 0, along with zero and negative clocks.
    if (!(clock > 0.0f))
        return 0;
    if (clock >= float(kRecEntryClockMask))
        return kRecEntryClockMask;
    return uint32_t(clock);
}

uint32_t MakeEntry(float clock, uint32_t kind, bool made, bool lane)
{
    // The block number is 1 to 3, never 0, so a written entry has nonzero block bits. The history
    // walkers use that to tell it from an empty slot.
    uint32_t e = ClockSeconds(clock);
    e |= uint32_t(Rec_GetCurrentBlock()) << kRecEntryBlockShift;
    e |= (kind & 3u) << kRecEntryKindShift;
    if (made)
        e |= kRecEntryMade;
    if (lane)
        e |= kRecEntryLane;
    return e;
}

void ClearRing(StatHistoryRing& ring)
{
    ZkMem_Set(&ring, 0, sizeof ring);
    // Writing starts at slot 1. NewestIndex is 0 and slot 0 has no block bits yet, so
    // Sim_HistoryLatest reports an empty ring as null.
    ring.WriteIndex = 1;
}

// Links a count-up timer, paused, under the game clock; a timer under a
// paused clock stays frozen once resumed until the clock runs again.
void CreateClock(AnimTimer& timer)
{
    Anim_TimerInit(&timer);
    Anim_TimerLink(&timer, &g_GameClockNode);
    Anim_TimerPause(&timer);
    // The game clock may be paused by itself or through a clock above it; either one has to freeze
    // the new timer.
    if (g_GameClockNode.flags & (kAnimTimerPaused | kAnimTimerAncestorPaused))
        timer.flags |= kAnimTimerAncestorPaused;
}

void ClearStats(PlayerGameStats& s)
{
    // This wipes the Started marks too, so they have to be set after the clearing. Of PlayingTime
    // only the time is zeroed, which leaves its link under the game clock and its pause state as
    // they were.
    ZkMem_Set(&s.Stats, 0, sizeof s.Stats);
    s.ConsecutiveFieldGoals = 0;
    s.PointsSinceMiss = 0;
    s.PlayingTime.time = 0.0f;
    ClearRing(s.ShotHistory);
}

void ClearLeaders(TeamGameRecord& r)
{
    for (int i = 0; i < kRecLeaders; ++i) {
        // -1 lies below a real score, so a player with 0 points still takes an empty slot.
        r.PointsLeaderValue[i] = -1;
        r.PointsLeaders[i] = nullptr;
        r.FoulsLeaders[i] = nullptr;
        r.ReboundsLeaders[i] = nullptr;
    }
}

// The shot part of the tally: what one shot knew at its release.
void ClearShotPart()
{
    // ShotValue and ShotClock are left alone, because WritePossessionEntry may still need them and
    // resets them itself.
    T().FastBreakShot = 0;
    T().LaneShot = 0;
    T().ShooterFouled = 0;
    T().FoulCostBall = 0;
}

void ClearTally()
{
    ZkMem_Set(&g_PossessionTally, 0, sizeof g_PossessionTally);
    // -1 stands for "none" here. Zero would not do for ShotClock: a negative value tells
    // WritePossessionEntry that no release waits for its entry, while 0 is a clock reading.
    T().ShotClock = -1.0f;
    T().BlockFrame = -1;
    T().ShotUser = -1;
    T().PasserController = -1;
    T().SlapperController = -1;
    T().HandlerController = -1;
    // Kept outside the tally structure, so the fill above does not reach it.
    g_AssistPasser = nullptr;
}

template <class Fn>
void ForEachRosterPlayer(const SimTeam& team, Fn fn)
{
    // A team without roster callbacks is skipped. The count bounds the walk at kRosterMaxRoster
    // even if the callbacks never return null, and without nextPlayerOf only the first player is
    // visited.
    if (!team.firstPlayerOf)
        return;
    int count = 0;
    for (PlayerRecord* p = team.firstPlayerOf(); p && count < kRosterMaxRoster;
         p = team.nextPlayerOf ? team.nextPlayerOf(p) : nullptr, ++count)
        fn(p);
}

const SimTeam* TeamOfRecord(const PlayerRecord* record)
{
    // The tally keeps the shooter as a roster record, which has no team pointer to follow here, so
    // the team is searched for.
    if (!record)
        return nullptr;
    for (const SimTeam* team : {&g_HomeTeam, &g_AwayTeam}) {
        bool found = false;
        ForEachRosterPlayer(*team, [&](PlayerRecord* p) { found = found || p == record; });
        if (found)
            return team;
    }
    // A player the roster walk does not reach still plays for his entity's team.
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->record == record)
            return p->team;
    return nullptr;
}

int32_t PlayerPoints(const GameStatBlock& s) { return Rec_GetPoints(&s, 0); }
int32_t PlayerFouls(const GameStatBlock& s) { return s.Other[0].Fouls; }
int32_t PlayerRebounds(const GameStatBlock& s)
{
    return s.Rebounds[0].OffensiveRebounds + s.Rebounds[0].DefensiveRebounds;
}

int32_t LeaderValue(const PlayerRecord* p, int32_t (*value)(const GameStatBlock&))
{
    // A player without statistics ranks as -1, the same as an empty slot, and so never displaces
    // anyone.
    const PlayerGameStats* s = Sim_GetPlayerGameStats(p);
    return s ? value(s->Stats) : -1;
}

// Walking from the top, the new entry takes the first slot whose value is
// smaller; equal values keep the earlier player in front.
void InsertLeader(Ptr32<PlayerRecord> (&entries)[kRecLeaders], int32_t* values, PlayerRecord* player,
                  int32_t value, int32_t (*valueOf)(const GameStatBlock&))
{
    // With 12, 8 and 5 in front, a new 8 passes over 12 and the equal 8, takes the slot of the 5
    // and moves the 5 down one.
    for (int i = 0; i < kRecLeaders; ++i) {
        // Only the points list stores its values. The other lists pass null, and the value is
        // worked out again from the player in the slot.
        const int32_t here = values ? values[i] : (entries[i] ? LeaderValue(entries[i], valueOf) : -1);
        if (value <= here)
            continue;
        // Shifting from the end keeps each entry until it has been copied; the last one drops off
        // the list.
        for (int k = kRecLeaders - 1; k > i; --k) {
            entries[k] = entries[k - 1];
            if (values)
                values[k] = values[k - 1];
        }
        entries[i] = player;
        if (values)
            values[i] = value;
        return;
    }
}

void AddStatBlock(GameStatBlock& to, const GameStatBlock& from)
{
    for (int b = 0; b < kRecBlocks; ++b) {
        // The shooting counters are added as a row of eight int32_t starting at FreeThrowsMade, so
        // a change to that structure's order or size has to be matched here.
        const int32_t* s = &from.Shooting[b].FreeThrowsMade;
        int32_t* d = &to.Shooting[b].FreeThrowsMade;
        for (int i = 0; i < 8; ++i)
            d[i] += s[i];
        to.Rebounds[b].OffensiveRebounds += from.Rebounds[b].OffensiveRebounds;
        to.Rebounds[b].DefensiveRebounds += from.Rebounds[b].DefensiveRebounds;
        // Started is a mark and not a count, so it is left out of the sums.
        to.Other[b].Steals += from.Other[b].Steals;
        to.Other[b].Blocks += from.Other[b].Blocks;
        to.Other[b].Fouls += from.Other[b].Fouls;
        to.Other[b].Assists += from.Other[b].Assists;
        to.Other[b].Turnovers += from.Other[b].Turnovers;
    }
}

uint32_t ShotKind()
{
    // The free throw is tested first, so g_ShotIsThree has no say in its kind. The results 1, 2
    // and 3 fit the two kind bits of an entry.
    if (g_ShotIsFreeThrow)
        return 1;
    return g_ShotIsThree ? 3 : 2;
}

// The possession's entry: the clock at the release, the shot's value, the lane.
void WritePossessionEntry(SimTeam* team)
{
    // Nothing has been released since the last entry, or the shot went in: Rec_OnShotMade writes
    // its own entry and sets the clock to -1.
    if (T().ShotClock < 0.0f)
        return;
    if (TeamGameRecord* r = RecordOf(team))
        Rec_AddHistoryEntry(&r->PossessionHistory,
                            MakeEntry(T().ShotClock, uint32_t(T().ShotValue), false, T().LaneShot != 0));
    // Marks the release as used, even if the team has no record, so a second close of the
    // possession adds nothing.
    T().ShotValue = 0;
    T().ShotClock = -1.0f;
}

const float* PositionOf(const SimPlayer* p) { return p->ent.body ? p->ent.body->position : nullptr; }

// The break stays open while the attackers ahead of the ball are not
// outnumbered by more than one by the defenders back.
bool FastBreakHolds()
{
    if (!g_SimBall || !g_SimBall->physics || !g_OffenseTeam || !g_DefenseTeam || !g_OffenseTeam->gameState)
        return false;
    const float* b = g_SimBall->physics->position;
    // Multiplying both sides by the direction lets one comparison serve both ends. With direction
    // -1 and the ball at z 500, a defender at z 300 is back, since -300 is greater than -408.56.
    const float d = float(g_OffenseTeam->gameState->Direction);
    int defenders = 0;
    for (const SimPlayer* p = g_DefenseTeam->firstPlayer; p; p = p->nextTeammate) {
        const float* at = PositionOf(p);
        if (at && (at[0] - b[0] < kBackDefenderHalfWidth && b[0] - at[0] < kBackDefenderHalfWidth) &&
            at[2] * d > (b[2] + kBackDefenderDepth * d) * d)
            ++defenders;
    }
    int attackers = 0;
    for (const SimPlayer* p = g_OffenseTeam->firstPlayer; p; p = p->nextTeammate) {
        const float* at = PositionOf(p);
        if (at && (at[0] - b[0] < kAheadAttackerHalfWidth && b[0] - at[0] < kAheadAttackerHalfWidth) &&
            at[2] * d > (b[2] + kAheadAttackerDepth * d) * d)
            ++attackers;
    }
    // One attacker ahead against two defenders back still holds; against three it does not.
    return attackers + 1 >= defenders;
}

} // namespace

// ---------------------------------------------------------------------------
// Life cycle

void Rec_InitGameRecords()
{
    ZkMem_Set(&g_HomeTeamGameRecord, 0, sizeof g_HomeTeamGameRecord);
    ZkMem_Set(&g_AwayTeamGameRecord, 0, sizeof g_AwayTeamGameRecord);
    // The tally has to be reset through ClearTally and not just zeroed, because several of its
    // fields use -1 for "none".
    ClearTally();
    g_LastScorer = nullptr;
    g_LastAssister = nullptr;
    g_ClockOvershoot = 0.0f;
    for (SimTeam* team : {&g_HomeTeam, &g_AwayTeam}) {
        TeamGameRecord& r = team == &g_HomeTeam ? g_HomeTeamGameRecord : g_AwayTeamGameRecord;
        // Comes after the fill above, which would otherwise wipe the timer's links.
        CreateClock(r.PossessionTime);
        team->gameRecord = &r;
        ClearRing(r.Totals.ShotHistory);
        ClearRing(r.PossessionHistory);
        // The zero fill left 0 in the points values, and a player without points could not get
        // past that; this puts them at -1.
        ClearLeaders(r);
        ForEachRosterPlayer(*team, [](PlayerRecord* p) {
            PlayerGameStats* s = Sim_GetPlayerGameStats(p);
            if (!s)
                return;
            // Each roster player's clock starts paused; only the players found on court below have
            // theirs resumed.
            CreateClock(s->PlayingTime);
            ClearStats(*s);
        });
    }
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        Rec_SetStatsEntity(p->record, &p->ent);
        Rec_SetStatsOnCourt(p->record, 1);
        if (PlayerGameStats* s = Sim_GetPlayerGameStats(p->record)) {
            // Whoever is on court at this point counts as a starter. The mark goes into each
            // block, and Rec_RebuildTeamTotals reads block 0 to keep starters out of the bench
            // points.
            for (GameStatOther& o : s->Stats.Other)
                o.Started = 1;
            Anim_TimerResume(&s->PlayingTime);
        }
    }
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench)
        Rec_SetStatsEntity(b->record, &b->ent);
}

void Rec_UnlinkTimers()
{
    Anim_TimerUnlink(&g_HomeTeamGameRecord.PossessionTime);
    Anim_TimerUnlink(&g_AwayTeamGameRecord.PossessionTime);
    // The whole table is walked instead of the rosters, so this does not depend on the teams'
    // roster callbacks.
    for (PlayerGameRecord& r : g_PlayerGameRecords)
        Anim_TimerUnlink(&r.Stats.PlayingTime);
}

void Rec_Update()
{
    Rec_UpdateMidPeriodScores();
    Rec_UpdateTimers();
}

void Rec_UpdateMidPeriodScores()
{
    // The length is checked before it divides. With a length of 720 the score is taken from just
    // under 360 seconds left, and each later update overwrites it until the period number moves
    // on.
    if (!(g_PeriodLength > 0.0f) || !(g_GameClock / g_PeriodLength * 100.0f < 50.0f))
        return;
    const int block = Rec_GetCurrentBlock();
    for (TeamGameRecord* r : {&g_HomeTeamGameRecord, &g_AwayTeamGameRecord})
        r->BlockScore[block] = Rec_GetPoints(&r->Totals.Stats, block);
}

void Rec_UpdateTimers()
{
    // The playing clocks ran on past zero with the game clock. If the period ended at -0.02, each
    // player on court gives back 0.02 seconds.
    if (g_ClockOvershoot < 0.0f) {
        for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
            if (PlayerGameStats* s = StatsOf(p))
                s->PlayingTime.time += g_ClockOvershoot;
        g_ClockOvershoot = 0.0f;
    }
    if (!LivePlay() || !T().FastBreakOpen)
        return;
    // Runs only in live play. After 2 seconds the timer is at or below zero, and from then on each
    // update checks the players again until the break fails or the timer passes -4.
    T().FastBreakTimer -= g_SimFrameDt;
    if (T().FastBreakTimer > 0.0f)
        return;
    if (!FastBreakHolds() || T().FastBreakTimer < kFastBreakGiveUp)
        T().FastBreakOpen = 0;
}

// The game clock may have stepped below zero in the last frame; Rec_UpdateTimers takes that
// negative remainder off the playing times.
void Rec_OnPeriodEnd() { g_ClockOvershoot = g_GameClock; }

void Rec_SetClockOvershoot(float value) { g_ClockOvershoot = value; }

// The seconds a stoppage puts back on the clock are played again: the players
// on court have them counted once already.
void Rec_OnClockRaised(float seconds)
{
    // Subtracting lets several corrections add up before the next update. Half a second put back
    // becomes -0.5 and comes off the players' time.
    if (seconds > 0.0f)
        g_ClockOvershoot -= seconds;
}

void Rec_SetStatsEntity(PlayerRecord* record, SimEntity* entity)
{
    if (PlayerGameRecord* r = Rst_GetGameRecord(record))
        r->Entity = entity;
}

void Rec_SetStatsOnCourt(PlayerRecord* record, int onCourt)
{
    if (PlayerGameRecord* r = Rst_GetGameRecord(record)) {
        if (onCourt)
            r->GameFlags |= kRstFlagOnCourt;
        else
            r->GameFlags &= ~kRstFlagOnCourt;
    }
}

void Rec_ClearPlayerStats(PlayerRecord* record)
{
    // The team totals keep the old numbers until the next rebuild.
    if (PlayerGameStats* s = Sim_GetPlayerGameStats(record))
        ClearStats(*s);
}

// ---------------------------------------------------------------------------
// Queries

PlayerGameStats* Sim_GetPlayerGameStats(const PlayerRecord* rosterEntry)
{
    PlayerGameRecord* r = Rst_GetGameRecord(rosterEntry);
    return r ? &r->Stats : nullptr;
}

int32_t Rec_GetCurrentBlock()
{
    // Periods below 1 count as block 1, and period 4 and later go on in block 3. Block 0 is never
    // returned, so the double entry in Add cannot hit the same block twice.
    if (g_SimPeriod < 1)
        return 1;
    return g_SimPeriod > 3 ? 3 : g_SimPeriod;
}

int32_t Rec_GetPoints(const GameStatBlock* stats, int block)
{
    if (!stats || block < 0 || block >= kRecBlocks)
        return 0;
    // Points are not stored but worked out from the made shots and the referees' current shot
    // values. With values of 1, 2 and 3, two free throws, three twos and one three give 2 + 6 + 3
    // = 11.
    const GameStatShooting& s = stats->Shooting[block];
    return s.FreeThrowsMade * REF_GetFreeThrowValue() + s.TwoPointMade * REF_GetTwoPointShotValue() +
           s.ThreePointMade * REF_GetThreePointShotValue();
}

int32_t Rec_GetBlockScore(int side, int block)
{
    if (block < 0 || block >= kRecBlocks)
        return 0;
    // A side above 0 is the away team; 0 and below is the home team.
    return (side > 0 ? g_AwayTeamGameRecord : g_HomeTeamGameRecord).BlockScore[block];
}

const uint32_t* Sim_HistoryLatest(const StatHistoryRing* ring)
{
    if (!ring || ring->NewestIndex < 0 || ring->NewestIndex >= kRecHistorySize)
        return nullptr;
    const uint32_t* e = &ring->Entries[ring->NewestIndex];
    // Empty block bits mean that the slot was never written.
    return (*e & kRecEntryBlockMask) ? e : nullptr;
}

const uint32_t* Sim_HistoryPrev(const StatHistoryRing* ring, const uint32_t* entry)
{
    if (!Sim_HistoryLatest(ring) || !entry || entry < ring->Entries || entry >= ring->Entries + kRecHistorySize)
        return nullptr;
    const int at = int(entry - ring->Entries);
    const int prev = at == 0 ? kRecHistorySize - 1 : at - 1;
    // Coming round to the newest entry again means that the whole ring has been walked; an empty
    // slot ends the walk in a ring not yet full.
    if (prev == ring->NewestIndex || !(ring->Entries[prev] & kRecEntryBlockMask))
        return nullptr;
    return &ring->Entries[prev];
}

const uint32_t* Sim_HistoryNext(const StatHistoryRing* ring, const uint32_t* entry)
{
    if (!ring || !entry || entry < ring->Entries || entry >= ring->Entries + kRecHistorySize)
        return nullptr;
    const int at = int(entry - ring->Entries);
    const int next = at == kRecHistorySize - 1 ? 0 : at + 1;
    // The mirror of Sim_HistoryPrev: reaching the oldest entry again ends the walk forward.
    if (next == ring->OldestIndex || !(ring->Entries[next] & kRecEntryBlockMask))
        return nullptr;
    return &ring->Entries[next];
}

void Rec_AddHistoryEntry(StatHistoryRing* ring, uint32_t entry)
{
    if (!ring)
        return;
    int at = ring->WriteIndex;
    if (at < 0 || at >= kRecHistorySize)
        at = 0;
    // The bits under kRecEntryKeptMask belong to the slot and outlive its entries; a caller's
    // values for them are ignored.
    ring->Entries[at] = (ring->Entries[at] & kRecEntryKeptMask) | (entry & ~kRecEntryKeptMask);
    ring->NewestIndex = at;
    ring->WriteIndex = (at + 1) % kRecHistorySize;
    // Once the last slot has been used, the slot to be written next is also the oldest. The first
    // write to the last slot sets both indices to 0, and the next write sets both to 1.
    if (ring->Entries[kRecHistorySize - 1] & kRecEntryBlockMask)
        ring->OldestIndex = ring->WriteIndex;
}

float Rec_GetCatchAndShootFactor()
{
    if (!g_AssistPasser)
        return 0.0f;
    // The game clock runs down, so this is the time since the catch.
    const float t = T().AssistClock - g_GameClock;
    if (!(t < kAssistWindow))
        return 0.0f;
    // Full effect up to 1 second after the catch, then falling: 1.5 seconds gives 0.75, and just
    // under 2 gives a little over 0.5 before the check above cuts it to 0.
    const float f = (3.0f - t) * 0.5f;
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

// ---------------------------------------------------------------------------
// Team totals

void Rec_RebuildTeamTotals(int home)
{
    SimTeam& team = home ? g_HomeTeam : g_AwayTeam;
    TeamGameRecord& r = home ? g_HomeTeamGameRecord : g_AwayTeamGameRecord;
    // Starting from zero each time means that a count taken back, such as a block turned into
    // goaltending, needs no correction here. Team fouls and second chance points are not derived
    // from players and stay.
    ZkMem_Set(&r.Totals.Stats, 0, sizeof r.Totals.Stats);
    ZkMem_Set(r.BenchPoints, 0, sizeof r.BenchPoints);
    // Only the whole-game entry is reset; the period entries belong to Rec_UpdateMidPeriodScores.
    r.BlockScore[0] = 0;
    // Has to precede the inserts, since InsertLeader does not look for a player already in the
    // list and would enter him again.
    ClearLeaders(r);
    ForEachRosterPlayer(team, [&r](PlayerRecord* p) {
        const PlayerGameStats* s = Sim_GetPlayerGameStats(p);
        if (!s)
            return;
        AddStatBlock(r.Totals.Stats, s->Stats);
        InsertLeader(r.PointsLeaders, r.PointsLeaderValue, p, PlayerPoints(s->Stats), PlayerPoints);
        InsertLeader(r.FoulsLeaders, nullptr, p, PlayerFouls(s->Stats), PlayerFouls);
        InsertLeader(r.ReboundsLeaders, nullptr, p, PlayerRebounds(s->Stats), PlayerRebounds);
        if (!s->Stats.Other[0].Started)
            for (int b = 0; b < kRecBlocks; ++b)
                r.BenchPoints[b] += Rec_GetPoints(&s->Stats, b);
    });
}

void Rec_RebuildAllTeamTotals()
{
    Rec_RebuildTeamTotals(1);
    Rec_RebuildTeamTotals(0);
}

// ---------------------------------------------------------------------------
// Shots

void Rec_OnShotReleased(SimPlayer* shooter)
{
    // Cleared before the checks, so a release that is turned away leaves no shooter and a
    // following miss counts nothing.
    T().Shooter = nullptr;
    if (!shooter)
        return;
    // A field goal needs time on the clock, but free throws may be shot with none left.
    if (!g_ShotIsFreeThrow && !(g_GameClock > 0.0f))
        return;
    // A shot that does not count is still noted when a foul on the shooter or one that cost the
    // ball explains it.
    if (!g_ShotCounts && !T().ShooterFouled && !T().FoulCostBall)
        return;
    Rec_SetShotFlags(shooter);
    T().ShotClock = g_GameClock;
    T().ShotUser = UserStats_GetPlayerController(shooter);
    // A free throw counts only after another shot of the possession. A missed opening free throw
    // followed by a put-back leaves 1, so that basket is no second chance.
    if (!g_ShotIsFreeThrow || T().ShotsThisPossession != 0)
        ++T().ShotsThisPossession;
    T().Shooter = shooter->record;
}

void Rec_SetShotFlags(SimPlayer* shooter)
{
    T().FastBreakShot = T().FastBreakOpen;
    T().LaneShot = shooter && Court_IsInLane(shooter, 0.0f) ? 1 : 0;
    // Judged at the release, so the flight of the ball does not use up the window. A catch at 30.0
    // and a release at 27.5 make 2.5 seconds, and the passer loses the assist.
    if (!g_ShotIsFreeThrow && g_AssistPasser && T().AssistClock - g_GameClock > kAssistWindow)
        g_AssistPasser = nullptr;
    if (g_ShotIsFreeThrow)
        T().ShotValue = REF_GetFreeThrowValue();
    else
        T().ShotValue = g_ShotIsThree ? REF_GetThreePointShotValue() : REF_GetTwoPointShotValue();
}

void Rec_OnShotMissed()
{
    // Done ahead of the checks, so the assist, the tip and the break end with any miss, in
    // practice as well.
    g_AssistPasser = nullptr;
    T().TipPlayer = nullptr;
    T().FastBreakOpen = 0;
    PlayerRecord* shooter = T().Shooter;
    // A miss by a fouled shooter is no attempt, and neither is one wiped out by a foul that cost
    // the ball.
    if (!shooter || T().ShooterFouled || T().FoulCostBall || Ruleless())
        return;
    // One miss is counted once, however many ways the shot is seen to end.
    T().Shooter = nullptr;
    PlayerGameStats* s = Sim_GetPlayerGameStats(shooter);
    // Missed free throws do not break the run of field goals of the player or his team.
    if (!g_ShotIsFreeThrow) {
        if (s)
            s->ConsecutiveFieldGoals = 0;
        if (const SimTeam* team = TeamOfRecord(shooter))
            if (team->gameRecord)
                team->gameRecord->ConsecutiveMadeBaskets = 0;
    }
    if (s) {
        s->PointsSinceMiss = 0;
        int32_t GameStatShooting::*attempt = g_ShotIsFreeThrow ? &GameStatShooting::FreeThrowsAttempted
                                             : g_ShotIsThree   ? &GameStatShooting::ThreePointAttempted
                                                               : &GameStatShooting::TwoPointAttempted;
        Add(s->Stats.Shooting, attempt, 1);
        // This entry takes the clock at the miss, while the possession's entry uses the clock at
        // the release.
        Rec_AddHistoryEntry(&s->ShotHistory, MakeEntry(g_GameClock, ShotKind(), false, T().LaneShot != 0));
    }
    if (g_ShotIsFreeThrow) {
        CountUser(UserStats_AddFreeThrowsAttempted, T().ShotUser, shooter);
    } else {
        CountUser(UserStats_AddFieldGoalsAttempted, T().ShotUser, shooter);
        if (g_ShotIsThree)
            CountUser(UserStats_AddThreesAttempted, T().ShotUser, shooter);
    }
    Rec_RebuildAllTeamTotals();
}

void Rec_OnShotMade(SimPlayer* scorer)
{
    if (!g_ShotCounts || T().ShooterFouled || T().FoulCostBall)
        return;
    g_LastScorer = scorer;
    // Comes before the practice check so that g_LastAssister is set there too; Rec_CreditAssist
    // leaves out the counting itself.
    if (!g_ShotIsFreeThrow)
        Rec_CreditAssist();
    if (Ruleless() || !scorer)
        return;
    // A player who tips the ball in gets the offensive rebound as well, unless he was already
    // credited with the last one.
    if (scorer == T().TipPlayer && scorer != T().LastOffensiveRebounder)
        Rec_OnOffensiveRebound(scorer);
    const uint32_t entry = MakeEntry(g_GameClock, uint32_t(T().ShotValue), true, T().LaneShot != 0);
    if (PlayerGameStats* s = StatsOf(scorer)) {
        Rec_AddHistoryEntry(&s->ShotHistory, entry);
        if (g_ShotIsFreeThrow) {
            s->PointsSinceMiss += 1;
        } else {
            s->ConsecutiveFieldGoals += 1;
            s->PointsSinceMiss += g_ShotIsThree ? 3 : 2;
        }
    }
    if (TeamGameRecord* r = RecordOf(scorer->team)) {
        Rec_AddHistoryEntry(&r->PossessionHistory, entry);
        r->ConsecutiveMadeBaskets += 1;
        // The second or a later shot of the possession gives second chance points; the comparison
        // with a two keeps free throws out.
        if (T().ShotsThisPossession >= 2 && T().ShotValue >= REF_GetTwoPointShotValue())
            AddTo(r->SecondChancePoints, T().ShotValue);
    }
    // The entry has been written above, so the change of possession that follows must find nothing
    // left to write.
    T().ShotValue = 0;
    T().BlockFrame = -1;
    T().ShotClock = -1.0f;
    Rec_RebuildAllTeamTotals();
}

void Rec_OnFreeThrowMade(SimPlayer* player)
{
    if (Ruleless())
        return;
    // That call counts for the player and his team; the user's counters are added only here.
    Rec_OnKeepBallFreeThrowMade(player);
    if (player) {
        CountUser(UserStats_AddFreeThrowsMade, T().ShotUser, player->record);
        CountUser(UserStats_AddFreeThrowsAttempted, T().ShotUser, player->record);
    }
}

void Rec_OnKeepBallFreeThrowMade(SimPlayer* player)
{
    if (Ruleless())
        return;
    // A make is also an attempt, and Rec_OnShotMissed counts only the misses, so both counters
    // rise here.
    AddShooting(player, &GameStatShooting::FreeThrowsMade);
    AddShooting(player, &GameStatShooting::FreeThrowsAttempted);
    Rec_RebuildAllTeamTotals();
}

namespace {

void OnFieldGoalMade(SimPlayer* player, bool three)
{
    // A basket wiped out by a foul that cost the ball gives no statistics.
    if (Ruleless() || T().FoulCostBall)
        return;
    AddShooting(player, three ? &GameStatShooting::ThreePointMade : &GameStatShooting::TwoPointMade);
    AddShooting(player, three ? &GameStatShooting::ThreePointAttempted : &GameStatShooting::TwoPointAttempted);
    if (player) {
        CountUser(UserStats_AddFieldGoalsMade, T().ShotUser, player->record);
        CountUser(UserStats_AddFieldGoalsAttempted, T().ShotUser, player->record);
        if (three) {
            CountUser(UserStats_AddThreesMade, T().ShotUser, player->record);
            CountUser(UserStats_AddThreesAttempted, T().ShotUser, player->record);
        }
    }
    // Uses the flag noted at the release, so a break that closes while the ball is in the air
    // still counts. The points are added, not the number of baskets.
    if (T().FastBreakShot)
        AddShooting(player, &GameStatShooting::FastBreakPoints,
                    three ? REF_GetThreePointShotValue() : REF_GetTwoPointShotValue());
    if (!three && T().LaneShot)
        AddShooting(player, &GameStatShooting::PointsInPaint, REF_GetTwoPointShotValue());
    T().FastBreakShot = 0;
    T().FastBreakOpen = 0;
    Rec_RebuildAllTeamTotals();
}

} // namespace

void Rec_OnTwoPointMade(SimPlayer* player) { OnFieldGoalMade(player, false); }
void Rec_OnThreePointMade(SimPlayer* player) { OnFieldGoalMade(player, true); }

void Rec_CreditAssist()
{
    // No age check is needed here, since Rec_SetShotFlags dropped a passer whose catch lay too far
    // back at the release.
    SimPlayer* passer = g_AssistPasser;
    if (!passer)
        return;
    if (!Ruleless()) {
        AddOther(passer, &GameStatOther::Assists);
        CountUser(UserStats_AddAssists, T().PasserController, passer->record);
    }
    g_AssistPasser = nullptr;
    g_LastAssister = passer;
}

// ---------------------------------------------------------------------------
// Rebounds, blocks, steals

void Rec_OnOffensiveRebound(SimPlayer* player)
{
    if (Ruleless())
        return;
    // Remembered so that Rec_OnShotMade does not credit the same player again for a tip.
    T().LastOffensiveRebounder = player;
    T().TipPlayer = nullptr;
    AddRebound(player, &GameStatRebounds::OffensiveRebounds);
    CountUser(UserStats_AddOffensiveRebounds, player);
    Rec_RebuildAllTeamTotals();
}

void Rec_OnDefensiveRebound(SimPlayer* player)
{
    if (Ruleless())
        return;
    // The possession is over, so the next shot is a first chance again.
    T().ShotsThisPossession = 0;
    AddRebound(player, &GameStatRebounds::DefensiveRebounds);
    CountUser(UserStats_AddDefensiveRebounds, player);
    Rec_RebuildAllTeamTotals();
}

void Rec_OnBlock(SimPlayer* blocker, SimPlayer* shooter)
{
    if (Ruleless())
        return;
    T().BlockCandidate = blocker;
    T().BlockedShooter = shooter;
    // The block is counted at once; the frame number lets a goaltending call in the same frame
    // recognise it and take it back.
    T().BlockFrame = g_SimFrameNumber;
    T().FastBreakOpen = 0;
    AddOther(blocker, &GameStatOther::Blocks);
    CountUser(UserStats_AddBlocks, blocker);
    Rec_RebuildAllTeamTotals();
}

void Rec_ClearBlockCandidate()
{
    T().BlockCandidate = nullptr;
    T().BlockedShooter = nullptr;
}

void Rec_OnGoaltendingBasket(SimPlayer* offender, SimPlayer* shooter)
{
    if (Ruleless())
        return;
    if (offender && offender == T().BlockCandidate && T().BlockFrame == g_SimFrameNumber) {
        // Undoes both halves of the double entry, and the test keeps a counter from going below
        // zero.
        if (PlayerGameStats* s = StatsOf(offender))
            for (int b : {0, int(Rec_GetCurrentBlock())})
                if (s->Stats.Other[b].Blocks > 0)
                    s->Stats.Other[b].Blocks -= 1;
        CountUser(UserStats_RemoveBlocks, offender);
    }
    Rec_OnShotMade(shooter);
}

void Rec_SetStealPair(SimPlayer* slapper, SimPlayer* handler)
{
    T().StealSlapper = slapper;
    T().StealHandler = handler;
    // The controllers are noted at the slap, because the users may drive other players by the time
    // the steal is settled.
    T().SlapperController = UserStats_GetPlayerController(slapper);
    T().HandlerController = UserStats_GetPlayerController(handler);
}

void Rec_OnSteal(SimPlayer* player)
{
    if (Ruleless())
        return;
    // A steal without a slap noted (an interception) goes to the stealer.
    if (T().StealSlapper) {
        AddOther(T().StealSlapper, &GameStatOther::Steals);
        CountUser(UserStats_AddSteals, T().SlapperController, T().StealSlapper->record);
    } else {
        AddOther(player, &GameStatOther::Steals);
        CountUser(UserStats_AddSteals, player);
    }
    // Without a noted handler no turnover is charged here. For an intercepted pass,
    // Rec_OnPossessionChange charges the passer whose ball was never caught.
    if (T().StealHandler) {
        AddOther(T().StealHandler, &GameStatOther::Turnovers);
        CountUser(UserStats_AddTurnovers, T().HandlerController, T().StealHandler->record);
    }
    // The pair is used up, so a later interception goes to its own stealer and not to an old
    // slapper.
    T().StealSlapper = nullptr;
    T().StealHandler = nullptr;
    Rec_RebuildAllTeamTotals();
}

// ---------------------------------------------------------------------------
// Fouls, turnovers, violations

void Rec_OnFoul(SimPlayer* fouler, SimPlayer* fouled, int shooterFouled, int costsBall)
{
    if (Ruleless())
        return;
    T().Fouler = fouler;
    T().Fouled = fouled;
    // These two flags make the later shot handlers leave the fouled shot out of the attempts and
    // makes.
    T().ShooterFouled = shooterFouled ? 1 : 0;
    T().FoulCostBall = costsBall ? 1 : 0;
    AddOther(fouler, &GameStatOther::Fouls);
    // A foul that costs the ball is charged as a turnover and does not raise the team fouls; other
    // fouls do the reverse.
    if (costsBall) {
        AddOther(fouler, &GameStatOther::Turnovers);
        CountUser(UserStats_AddTurnovers, fouler);
    } else if (fouler)
        if (TeamGameRecord* r = RecordOf(fouler->team))
            AddTo(r->TeamFouls, 1);
    Rec_RebuildAllTeamTotals();
}

void Rec_OnBallOutOfBounds(int afterShot)
{
    if (Ruleless())
        return;
    if (afterShot) {
        // Has to run before the clearing, because it still reads the fouled and lane flags of the
        // shot.
        Rec_OnShotMissed();
        ClearShotPart();
    } else {
        ClearShotPart();
        // The present holder goes before the last one. Only a player of the offence is charged, so
        // a ball last held by a defender costs nobody a turnover.
        SimEntity* last = g_SimBall ? (g_SimBall->holder ? g_SimBall->holder : g_SimBall->lastHolder) : nullptr;
        if (last && last->type == kSimEntityPlayer) {
            SimPlayer* p = reinterpret_cast<SimPlayer*>(last);
            if (p->team && p->team == g_OffenseTeam) {
                AddOther(p, &GameStatOther::Turnovers);
                CountUser(UserStats_AddTurnovers, p);
            }
        }
    }
    Rec_RebuildAllTeamTotals();
}

void Rec_OnPlayerOutOfBounds(SimPlayer* player)
{
    if (Ruleless())
        return;
    ClearShotPart();
    AddOther(player, &GameStatOther::Turnovers);
    CountUser(UserStats_AddTurnovers, player);
    Rec_RebuildAllTeamTotals();
}

void Rec_OnViolation(SimPlayer* player)
{
    if (Ruleless())
        return;
    AddOther(player, &GameStatOther::Turnovers);
    CountUser(UserStats_AddTurnovers, player);
    Rec_RebuildAllTeamTotals();
}

// ---------------------------------------------------------------------------
// Passes and possessions

void Rec_OnPass(SimPlayer* passer)
{
    // The passer's position is rated as if he had shot, which overwrites the shot value and flags;
    // the next release sets them afresh. A stale earlier assist is dropped on the way.
    Rec_SetShotFlags(passer);
    T().PendingPasser = passer;
    T().PasserController = UserStats_GetPlayerController(passer);
}

void Rec_OnPassCaught()
{
    if (!T().PendingPasser)
        return;
    // The assist window starts at the catch. Emptying PendingPasser also tells
    // Rec_OnPossessionChange that no pass is in the air.
    g_AssistPasser = T().PendingPasser;
    T().PendingPasser = nullptr;
    T().AssistClock = g_GameClock;
    Rec_RebuildAllTeamTotals();
}

void Rec_OnPossessionChange(SimTeam* newOffence, SimTeam* newDefence)
{
    T().ShotsThisPossession = 0;
    // The new defence is the side that just lost the ball. The entry needs the lane flag, so it
    // has to be written before ClearShotPart.
    WritePossessionEntry(newDefence);
    g_AssistPasser = nullptr;
    if (!Ruleless()) {
        // A pass still in the air when the other side gains a live ball is the passer's turnover;
        // during a stoppage it is only forgotten.
        if (LivePlay() && T().PendingPasser) {
            AddOther(T().PendingPasser, &GameStatOther::Turnovers);
            CountUser(UserStats_AddTurnovers, T().PasserController, T().PendingPasser->record);
        }
        T().PendingPasser = nullptr;
        ClearShotPart();
        Rec_SwitchPossessionClocks(newOffence, newDefence);
        Rec_RebuildAllTeamTotals();
    }
    // Only a change in live play opens a break, so a ball put in after a stoppage does not start
    // one.
    if (LivePlay()) {
        T().FastBreakOpen = 1;
        T().FastBreakTimer = kFastBreakWindow;
    } else {
        T().FastBreakOpen = 0;
    }
}

void Rec_SwitchPossessionClocks(SimTeam* newOffence, SimTeam* newDefence)
{
    // Resuming takes effect only while the game clock runs, as the possession timers hang under
    // it.
    if (TeamGameRecord* r = RecordOf(newOffence))
        Anim_TimerResume(&r->PossessionTime);
    if (TeamGameRecord* r = RecordOf(newDefence))
        Anim_TimerPause(&r->PossessionTime);
}

void Rec_ClosePossession()
{
    // Has to come first, since ClearTally wipes the shot clock and value that the entry is made
    // from.
    WritePossessionEntry(g_Shooter ? g_Shooter->team : nullptr);
    ClearTally();
}

void Rec_OnSubstitutions(const RecSubstitution* list, int count)
{
    ClearShotPart();
    if (!list || count <= 0)
        return;
    // Finds players on both sides of one batch, whose clocks must not change. With A out for B and
    // B out for C, A pauses, C resumes and B stays as he was.
    auto appears = [&](const PlayerRecord* p, PlayerRecord* RecSubstitution::*side) {
        for (int i = 0; i < count; ++i)
            if (list[i].*side == p)
                return true;
        return false;
    };
    for (int i = 0; i < count; ++i) {
        if (PlayerGameStats* s = Sim_GetPlayerGameStats(list[i].out))
            if (!appears(list[i].out, &RecSubstitution::in))
                Anim_TimerPause(&s->PlayingTime);
        if (PlayerGameStats* s = Sim_GetPlayerGameStats(list[i].in))
            if (!appears(list[i].in, &RecSubstitution::out))
                Anim_TimerResume(&s->PlayingTime);
    }
}

void Rec_SetInbounder(SimPlayer* player) { T().Inbounder = player; }

void Rec_ClearShotFouled() { T().ShooterFouled = 0; }

void Rec_SetTipPlayer(SimPlayer* player) { T().TipPlayer = player; }

uint32_t Rec_GetTeamPoints(const SimTeam* team)
{
    if (!team || !team->gameRecord)
        return 0;
    // Reads the totals as of the last rebuild, so a handler that changes player counters has to
    // rebuild before the score is asked for.
    return uint32_t(Rec_GetPoints(&team->gameRecord->Totals.Stats, 0));
}
