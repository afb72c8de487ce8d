// Team comparison and season-average variables: the offence against the
// defence, a player or team against its season line, the actor's team
// against the other, leaders and shares, per-period figures and the quality
// of the offence's lineup by its ratings.
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/presentation/SitVarCommon.h"
#include "Game/presentation/SitVars.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

using namespace sitvar;

namespace {

// ---------------------------------------------------------------------------
// Offence against defence

using RecordFigure = float (*)(const TeamGameRecord* r);

// Answers questions about teams and players for the presentation, such as who leads, who beats a
// season average and how good a lineup is. The exported functions are mostly thin: they hand a cue
// event and a small figure or test function to a shared helper, which finds the players or records
// and does the comparing. The helpers choose the team in different ways: by the offence's slot, by
// the team of the cue's possession, or by the side of the cue's actor. A cue that lacks what is
// needed gives a no-value constant instead of 0, so callers must tell the two apart. Nothing here
// changes game state.
const GameStatBlock* TotalsOf(const TeamGameRecord* r) { return r ? &r->Totals.Stats : nullptr; }

// Gives a fraction from 0 to 1, not a percentage. A null record passes through TotalsOf as zero
// attempts and so yields 0.
float FgRatio(const TeamGameRecord* r)
{
    const uint32_t a = FieldGoalsAttempted(TotalsOf(r), 0);
    return a ? float(FieldGoalsMade(TotalsOf(r), 0)) / float(a) : 0.0f;
}
// The null test is needed because the record is read directly here; Ratio itself handles zero
// attempts.
float ThreeRatio(const TeamGameRecord* r)
{
    return r ? Ratio(r->Totals.Stats.Shooting[0].ThreePointMade, r->Totals.Stats.Shooting[0].ThreePointAttempted) : 0.0f;
}
float FtRatio(const TeamGameRecord* r)
{
    return r ? Ratio(r->Totals.Stats.Shooting[0].FreeThrowsMade, r->Totals.Stats.Shooting[0].FreeThrowsAttempted) : 0.0f;
}
// The attempt counters are returned as floats so that they can serve as the minimum count in a
// StatCompare.
float FgAttempts(const TeamGameRecord* r) { return float(FieldGoalsAttempted(TotalsOf(r), 0)); }
float ThreeAttempts(const TeamGameRecord* r) { return r ? F(r->Totals.Stats.Shooting[0].ThreePointAttempted) : 0.0f; }
float FtAttempts(const TeamGameRecord* r) { return r ? F(r->Totals.Stats.Shooting[0].FreeThrowsAttempted) : 0.0f; }
float SecondChance(const TeamGameRecord* r) { return r ? F(r->SecondChancePoints[0]) : 0.0f; }
float Paint(const TeamGameRecord* r) { return r ? F(r->Totals.Stats.Shooting[0].PointsInPaint) : 0.0f; }
float Bench(const TeamGameRecord* r) { return r ? F(r->BenchPoints[0]) : 0.0f; }
float Assists(const TeamGameRecord* r) { return r ? F(r->Totals.Stats.Other[0].Assists) : 0.0f; }
float FastBreak(const TeamGameRecord* r) { return r ? F(r->Totals.Stats.Shooting[0].FastBreakPoints) : 0.0f; }
float Boards(const TeamGameRecord* r) { return float(Rebounds(TotalsOf(r), 0)); }

// Describes one offence-against-defence question. For shooting ratios the count is the attempts,
// so a ratio built on very few shots is not judged; for plain totals figure and count are the same
// function.
struct StatCompare {
    RecordFigure figure;
    // In the figure's own unit: 0.1 means ten percentage points for a ratio, 10.0 means ten
    // points, assists or rebounds.
    float margin;
    RecordFigure count;   // the offence's own count that must reach the minimum
    float minimum;
};

// Grades the offence from 4 (ahead by the margin or more) down to 0 (behind by more than the
// margin). With margin 10, 30 against 20 gives 4, 25 against 20 gives 3, 20 against 20 gives 2, 20
// against 30 gives 1 and 20 against 31 gives 0.
int32_t Compare(const GameEvent* cue, const StatCompare& c)
{
    // An offence without a slot is treated as the home team.
    const bool away = SlotIsAway(SitVar_GetOffenseTeamSlot(cue));
    const TeamGameRecord* off = RecordOfSide(away ? 1 : 0);
    const TeamGameRecord* def = RecordOfSide(away ? 0 : 1);
    // The minimum applies to the offence alone. A defence without attempts still takes part, with
    // a ratio of 0.
    if (c.count(off) < c.minimum)
        return kNoValue;
    const float o = c.figure(off);
    const float d = c.figure(def);
    // The tests run from the best grade down, and each relies on the earlier ones having failed.
    // Being ahead by exactly the margin already counts as the top grade.
    if (d + c.margin <= o)
        return 4;
    if (d < o)
        return 3;
    if (d == o)
        return 2;
    return d <= o + c.margin ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Season averages

float PerGame(uint16_t entry, uint32_t games) { return games ? float(entry) / float(games) : 0.0f; }
// No attempts in the season give 0, so a game ratio above 0 then counts as better than the season.
float SeasonRatio(uint16_t made, uint16_t attempted) { return attempted ? float(made) / float(attempted) : 0.0f; }

using PlayerRole = PlayerRecord* (*)(const GameEvent* cue);
using PlayerSeasonTest = bool (*)(const GameStatBlock* s, const PlayerStatLine& line);

// Finds the player through the role function and lets the test compare his game with his season
// line. The result is 1 or 0, or no value when the cue has no such player.
int32_t PlayerAboveSeason(const GameEvent* cue, PlayerRole role, PlayerSeasonTest test)
{
    const PlayerRecord* p = role(cue);
    if (!p)
        return kNoValue;
    // The tests read the block without a null check, so a player without a game block is given
    // this zeroed one and compared as having done nothing yet.
    static const GameStatBlock kNone{};
    const GameStatBlock* s = Stats(p);
    return FromFlag(test(s ? s : &kNone, p->seasonStats));
}

PlayerRecord* ShooterOf(const GameEvent* cue) { return SitVar_GetShooter(cue); }

// The team with the ball in the cue's possession, by its team slot.
bool PossessionSlot(const GameEvent* cue, bool* away)
{
    const PossessionPlay* play = Play(cue);
    if (!play)
        return false;
    *away = SlotIsAway(SlotOfTeam(play->teamWithPossession.Get()));
    return true;
}

using TeamSeasonTest = bool (*)(const TeamGameRecord* r, const TeamStatLine& line, uint32_t games);

// Works as PlayerAboveSeason does, but for a team. The team is the one with the ball in the cue's
// possession, whichever test is passed in.
int32_t TeamAboveSeason(const GameEvent* cue, TeamSeasonTest test)
{
    bool away = false;
    if (!PossessionSlot(cue, &away))
        return kNoValue;
    const TeamRecord* team = away ? AwaySlot() : HomeSlot();
    if (!team)
        return kNoValue;
    // Stands in for a missing record, which is why the tests can read r directly.
    static const TeamGameRecord kNone{};
    const TeamGameRecord* r = RecordOfSide(away ? 1 : 0);
    const TeamStatLine& line = team->seasonStats;
    // Games played come from wins plus losses: a 30-12 team has 42 games. Before its first result
    // the count is 0 and PerGame returns 0.
    const uint32_t games = uint32_t(line.counters[TeamStatLine::kWins]) + line.counters[TeamStatLine::kLosses];
    return FromFlag(test(r ? r : &kNone, line, games));
}

// ---------------------------------------------------------------------------
// The actor's team against the other

struct ActorTeams {
    // Never null once ActorTeamsOf has returned true.
    const PlayerRecord* actor;
    bool away;
    // This and other can still be null after success, so figure functions must accept a null
    // record.
    const TeamGameRecord* mine;
    const TeamGameRecord* other;
};

// Chooses the sides from the actor's own side and not from who has the ball, so the same helper
// serves shooters, rebounders and foulers.
bool ActorTeamsOf(const GameEvent* cue, ActorTeams* out)
{
    const PlayerRecord* a = Actor(cue);
    if (!a)
        return false;
    out->actor = a;
    out->away = a->side != 0;
    out->mine = RecordOfSide(out->away ? 1 : 0);
    out->other = RecordOfSide(out->away ? 0 : 1);
    return true;
}

using PlayerFigure = uint32_t (*)(const GameStatBlock* s);

// The three player figures accept a null block and count it as 0, which lets IsTeamLeader pass
// Stats on unchecked.
uint32_t PlayerPoints(const GameStatBlock* s) { return uint32_t(Points(s, 0)); }
uint32_t PlayerBoards(const GameStatBlock* s) { return Rebounds(s, 0); }
uint32_t PlayerAssists(const GameStatBlock* s) { return s ? U(s->Other[0].Assists) : 0u; }

// A shared lead counts as leading: 12 against a teammate's 12 gives 1, against 13 gives 0. It
// follows that a player with 0 leads while his teammates also have 0.
int32_t IsTeamLeader(const GameEvent* cue, PlayerFigure figure)
{
    ActorTeams t{};
    if (!ActorTeamsOf(cue, &t))
        return kNoValue;
    const uint32_t mine = figure(Stats(t.actor));
    // The walk ends at the first teammate with a higher figure.
    for (const PlayerRecord* p = FirstOfSlot(t.away); p; p = NextOfSlot(t.away, p))
        if (p != t.actor && figure(Stats(p)) > mine)
            return 0;
    return 1;
}

using TeamFigure = uint32_t (*)(const TeamGameRecord* r);

uint32_t TeamBoards(const TeamGameRecord* r) { return Rebounds(TotalsOf(r), 0); }
uint32_t TeamOffBoards(const TeamGameRecord* r) { return r ? U(r->Totals.Stats.Rebounds[0].OffensiveRebounds) : 0u; }
uint32_t TeamDefBoards(const TeamGameRecord* r) { return r ? U(r->Totals.Stats.Rebounds[0].DefensiveRebounds) : 0u; }
uint32_t TeamBlocks(const TeamGameRecord* r) { return r ? U(r->Totals.Stats.Other[0].Blocks) : 0u; }

// The actor's team needs strictly more; a tie gives 0.
int32_t ActorTeamHasMore(const GameEvent* cue, TeamFigure figure)
{
    ActorTeams t{};
    if (!ActorTeamsOf(cue, &t))
        return kNoValue;
    return FromFlag(figure(t.mine) > figure(t.other));
}

// Signed, so a negative result means that the actor's team is behind. A missing record counts as 0
// points.
int32_t SecondChanceLead(const GameEvent* cue)
{
    ActorTeams t{};
    if (!ActorTeamsOf(cue, &t))
        return kNoValue;
    const int32_t mine = t.mine ? t.mine->SecondChancePoints[0] : 0;
    const int32_t other = t.other ? t.other->SecondChancePoints[0] : 0;
    return mine - other;
}

// Point and shooting guards are the backcourt; players at other positions are counted as
// frontcourt.
bool IsBackcourt(const PlayerRecord* p) { return p->position == kPositionPointGuard || p->position == kPositionShootingGuard; }

// Adds up the game points over the slot's player list, taking either the guards or the rest. The
// two calls for one side together cover its whole list.
int32_t CourtPoints(bool away, bool backcourt)
{
    int32_t points = 0;
    for (const PlayerRecord* p = FirstOfSlot(away); p; p = NextOfSlot(away, p))
        if (IsBackcourt(p) == backcourt)
            points += Points(Stats(p), 0);
    return points;
}

// Compares the same half of both teams, and equal totals give 0.
int32_t BetterCourt(const GameEvent* cue, bool backcourt)
{
    ActorTeams t{};
    if (!ActorTeamsOf(cue, &t))
        return kNoValue;
    return FromFlag(CourtPoints(t.away, backcourt) > CourtPoints(!t.away, backcourt));
}

// ---------------------------------------------------------------------------
// Per-period figures of a role's player

uint32_t BlockBoards(const GameStatBlock* s, int block) { return Rebounds(s, block); }
// These adapters fit the counters to PeriodFigure, so PeriodFigureOf can ask for block 0 or a
// period's block through one pointer.
uint32_t BlockAttempts(const GameStatBlock* s, int block) { return FieldGoalsAttempted(s, block); }
uint32_t BlockMakes(const GameStatBlock* s, int block) { return FieldGoalsMade(s, block); }
uint32_t BlockPoints(const GameStatBlock* s, int block) { return uint32_t(Points(s, block)); }

// A role without a player needs no test here, since PeriodFigureOf answers null with no value.
int32_t PerPeriod(const GameEvent* cue, PlayerRole role, PeriodFigure figure, bool average)
{
    return PeriodFigureOf(cue, role(cue), figure, average);
}

// ---------------------------------------------------------------------------
// Lineup quality

struct LineupTest {
    // Index into the player record's ratings.
    int rating;
    // Weight of lineup slots 1 to 5, at indexes 0 to 4. A weight of 0 leaves the slot out of the
    // average.
    int32_t weights[5];
    // The weighted average must reach this value; being equal is enough.
    int32_t threshold;
};

// Rates the players in slots 1 to 3 and ignores slots 4 and 5.
constexpr LineupTest kThreePointTeam = {kRatingShotThreePoint, {1, 1, 1, 0, 0}, 35};
constexpr LineupTest kOutsideTeam = {kRatingShotMedium, {1, 1, 1, 0, 0}, 82};
// The counterpart of the outside test: just slots 4 and 5 count, with the same threshold.
constexpr LineupTest kInsideTeam = {kRatingLowPost, {0, 0, 0, 1, 1}, 82};
constexpr LineupTest kDefensiveTeam = {kRatingDefense, {1, 1, 1, 1, 1}, 80};
constexpr LineupTest kReboundingTeam = {kRatingReboundDefense, {0, 0, 0, 1, 1}, 80};
// Slot 1 counts double. Passing ratings of 90 and 70 in slots 1 and 2 give (180 + 70) / 3 = 83,
// which passes.
constexpr LineupTest kPassingTeam = {kRatingPass, {2, 1, 0, 0, 0}, 80};

// Takes the weighted average of one rating over the players now in the offence's five slots, so a
// substitution can change the answer.
int32_t LineupIsGood(const GameEvent* cue, const LineupTest& test)
{
    const bool away = SlotIsAway(SitVar_GetOffenseTeamSlot(cue));
    const SimTeam* team = away ? &g_AwayTeam : &g_HomeTeam;
    int32_t sum = 0;
    int32_t weights = 0;
    for (int slot = 1; slot <= 5; ++slot) {
        // A small-sided game leaves slots empty: they are left out.
        const SimPlayer* p = Sim_FindPlayerBySlot(team, slot);
        if (!p || !p->record)
            continue;
        sum += Rating(p->record, test.rating) * test.weights[slot - 1];
        // Summing the weights of the filled slots keeps the average fair when a slot is empty.
        weights += test.weights[slot - 1];
    }
    // Reached when no filled slot has a weight: with slots 4 and 5 empty, the inside and
    // rebounding tests have nobody to rate. It also prevents a division by zero.
    if (weights == 0)
        return kNoValue;
    // The division drops the fraction: low-post ratings of 82 and 81 average to 81 and miss a
    // threshold of 82.
    return FromFlag(sum / weights >= test.threshold);
}

// The records of the team with the ball in the cue's possession (the home
// record for every team but the away one) and of the other team; false
// without a possession.
struct PlayRecords {
    const TeamGameRecord* off;
    const TeamGameRecord* def;
};

// Goes by possession, unlike ActorTeamsOf. A true result does not promise records: off and def may
// each be null.
bool PlayRecordsOf(const GameEvent* cue, PlayRecords* out)
{
    const PossessionPlay* play = Play(cue);
    if (!play)
        return false;
    const bool away = play->teamWithPossession.Get() == &g_AwayTeam;
    out->off = RecordOfSide(away ? 1 : 0);
    out->def = RecordOfSide(away ? 0 : 1);
    return true;
}

uint32_t TurnoversOf(const TeamGameRecord* r) { return r ? U(r->Totals.Stats.Other[0].Turnovers) : 0u; }
uint32_t StealsOf(const TeamGameRecord* r) { return r ? U(r->Totals.Stats.Other[0].Steals) : 0u; }

// Reads the block of the period before the current one, as a fraction. Callers first make sure
// that the period is above 1, because in period 1 the block would be 0, the whole game.
float LastPeriodFgRatio(int away)
{
    const int32_t p = g_SimPeriod;
    const TeamGameRecord* r = RecordOfSide(away);
    if (!r)
        return 0.0f;
    // Period 2 reads block 1, period 3 reads block 2, and period 4 and later ones read block 3.
    const int block = BlockOf(p - 1);
    const uint32_t a = FieldGoalsAttempted(&r->Totals.Stats, block);
    return a ? float(FieldGoalsMade(&r->Totals.Stats, block)) / float(a) : 0.0f;
}

} // namespace

// ---------------------------------------------------------------------------
// Offence against defence

int32_t SitVar_OffenseTeamStatCompareFGPercent(const GameEvent* c) { return Compare(c, {FgRatio, 0.1f, FgAttempts, 4.0f}); }
int32_t SitVar_OffenseTeamStatCompare3ptFGPercent(const GameEvent* c) { return Compare(c, {ThreeRatio, 0.1f, ThreeAttempts, 4.0f}); }
// Free throws use a wider margin than the other ratios: 0.25, so 0.75 against 0.5 is needed for
// grade 4.
int32_t SitVar_OffenseTeamStatCompareFTPercent(const GameEvent* c) { return Compare(c, {FtRatio, 0.25f, FtAttempts, 4.0f}); }
// The figure is its own minimum count, so an offence with fewer than 4 such points gets no value
// even if the defence has many.
int32_t SitVar_OffenseTeamStatCompareSecondChancePoints(const GameEvent* c) { return Compare(c, {SecondChance, 10.0f, SecondChance, 4.0f}); }
int32_t SitVar_OffenseTeamStatComparePointsInPaint(const GameEvent* c) { return Compare(c, {Paint, 10.0f, Paint, 8.0f}); }
int32_t SitVar_OffenseTeamStatCompareBenchPoints(const GameEvent* c) { return Compare(c, {Bench, 10.0f, Bench, 8.0f}); }
int32_t SitVar_OffenseTeamStatCompareAssists(const GameEvent* c) { return Compare(c, {Assists, 10.0f, Assists, 3.0f}); }
int32_t SitVar_OffenseTeamStatCompareFastBreakPoints(const GameEvent* c) { return Compare(c, {FastBreak, 10.0f, FastBreak, 3.0f}); }
int32_t SitVar_OffenseTeamStatCompareRebounds(const GameEvent* c) { return Compare(c, {Boards, 10.0f, Boards, 3.0f}); }

// ---------------------------------------------------------------------------
// Against the season line

int32_t SitVar_ShooterPointsScoredGreaterThanSeasonAvg(const GameEvent* c)
{
    return PlayerAboveSeason(c, ShooterOf, [](const GameStatBlock* s, const PlayerStatLine& l) {
        // The game must beat the average strictly: 600 points in 30 games average 20, so 20 points
        // give 0 and 21 give 1.
        return PerGame(l.counters[PlayerStatLine::kPoints], l.counters[PlayerStatLine::kGamesPlayed]) < float(Points(s, 0));
    });
}

int32_t SitVar_ShooterFGPercentGreaterThanSeasonAvg(const GameEvent* c)
{
    return PlayerAboveSeason(c, ShooterOf, [](const GameStatBlock* s, const PlayerStatLine& l) {
        const uint32_t a = FieldGoalsAttempted(s, 0);
        // Worked out here because two-pointers and three-pointers are separate counters; without
        // an attempt the ratio stays 0 and cannot beat the season.
        const float game = a ? float(FieldGoalsMade(s, 0)) / float(a) : 0.0f;
        return SeasonRatio(l.counters[PlayerStatLine::kFieldGoalsMade], l.counters[PlayerStatLine::kFieldGoalsAttempted]) < game;
    });
}

int32_t SitVar_ShooterFTPercentGreaterThanSeasonAvg(const GameEvent* c)
{
    return PlayerAboveSeason(c, ShooterOf, [](const GameStatBlock* s, const PlayerStatLine& l) {
        const float game = Ratio(s->Shooting[0].FreeThrowsMade, s->Shooting[0].FreeThrowsAttempted);
        return SeasonRatio(l.counters[PlayerStatLine::kFreeThrowsMade], l.counters[PlayerStatLine::kFreeThrowsAttempted]) < game;
    });
}

int32_t SitVar_Shooter3PTPercentGreaterThanSeasonAvg(const GameEvent* c)
{
    return PlayerAboveSeason(c, ShooterOf, [](const GameStatBlock* s, const PlayerStatLine& l) {
        const float game = Ratio(s->Shooting[0].ThreePointMade, s->Shooting[0].ThreePointAttempted);
        return SeasonRatio(l.counters[PlayerStatLine::kThreesMade], l.counters[PlayerStatLine::kThreesAttempted]) < game;
    });
}

int32_t SitVar_AssisterAssistsGreaterThanSeasonAvg(const GameEvent* c)
{
    return PlayerAboveSeason(c, SitVar_GetAssister, [](const GameStatBlock* s, const PlayerStatLine& l) {
        // The role is the assister, so a basket without an assist gives no value.
        return PerGame(l.counters[PlayerStatLine::kAssists], l.counters[PlayerStatLine::kGamesPlayed]) < F(s->Other[0].Assists);
    });
}

int32_t SitVar_BlockerBlocksGreaterThanSeasonAvg(const GameEvent* c)
{
    return PlayerAboveSeason(c, SitVar_GetBlocker, [](const GameStatBlock* s, const PlayerStatLine& l) {
        return PerGame(l.counters[PlayerStatLine::kBlocks], l.counters[PlayerStatLine::kGamesPlayed]) < F(s->Other[0].Blocks);
    });
}

int32_t SitVar_StealerStealsGreaterThanSeasonAvg(const GameEvent* c)
{
    return PlayerAboveSeason(c, SitVar_GetStealer, [](const GameStatBlock* s, const PlayerStatLine& l) {
        return PerGame(l.counters[PlayerStatLine::kSteals], l.counters[PlayerStatLine::kGamesPlayed]) < F(s->Other[0].Steals);
    });
}

int32_t SitVar_RebounderReboundsGreaterThanSeasonAvg(const GameEvent* c)
{
    return PlayerAboveSeason(c, SitVar_GetRebounder, [](const GameStatBlock* s, const PlayerStatLine& l) {
        const uint16_t games = l.counters[PlayerStatLine::kGamesPlayed];
        // The season line keeps offensive and defensive rebounds apart, so their two averages are
        // added before comparing with the game's total.
        const float season = PerGame(l.counters[PlayerStatLine::kReboundsOffensive], games) +
                             PerGame(l.counters[PlayerStatLine::kReboundsDefensive], games);
        return season < float(Rebounds(s, 0));
    });
}

int32_t SitVar_OffenseTeamPointsScoredGreaterThanSeasonAvg(const GameEvent* c)
{
    return TeamAboveSeason(c, [](const TeamGameRecord* r, const TeamStatLine& l, uint32_t g) {
        // Block 0 is the game so far, which is set against a full-game average; early in a game
        // the answer is therefore usually 0.
        return PerGame(l.counters[TeamStatLine::kPointsScored], g) < float(RecordPoints(r, 0));
    });
}

int32_t SitVar_OffenseTeamFGPercentGreaterThanSeasonAvg(const GameEvent* c)
{
    // The games count is left unnamed, as a shooting ratio does not depend on it.
    return TeamAboveSeason(c, [](const TeamGameRecord* r, const TeamStatLine& l, uint32_t) {
        return SeasonRatio(l.counters[TeamStatLine::kFieldGoalsMade], l.counters[TeamStatLine::kFieldGoalsAttempted]) < FgRatio(r);
    });
}

int32_t SitVar_OffenseTeamFTPercentGreaterThanSeasonAvg(const GameEvent* c)
{
    return TeamAboveSeason(c, [](const TeamGameRecord* r, const TeamStatLine& l, uint32_t) {
        return SeasonRatio(l.counters[TeamStatLine::kFreeThrowsMade], l.counters[TeamStatLine::kFreeThrowsAttempted]) < FtRatio(r);
    });
}

int32_t SitVar_OffenseTeam3PTPercentGreaterThanSeasonAvg(const GameEvent* c)
{
    return TeamAboveSeason(c, [](const TeamGameRecord* r, const TeamStatLine& l, uint32_t) {
        return SeasonRatio(l.counters[TeamStatLine::kThreesMade], l.counters[TeamStatLine::kThreesAttempted]) < ThreeRatio(r);
    });
}

int32_t SitVar_OffenseTeamAssistsGreaterThanSeasonAvg(const GameEvent* c)
{
    return TeamAboveSeason(c, [](const TeamGameRecord* r, const TeamStatLine& l, uint32_t g) {
        return PerGame(l.counters[TeamStatLine::kAssists], g) < Assists(r);
    });
}

int32_t SitVar_OffenseTeamTurnoversGreaterThanSeasonAvg(const GameEvent* c)
{
    return TeamAboveSeason(c, [](const TeamGameRecord* r, const TeamStatLine& l, uint32_t g) {
        // r is never null here, since TeamAboveSeason passes a zeroed record in place of a missing
        // one.
        return PerGame(l.counters[TeamStatLine::kTurnovers], g) < F(r->Totals.Stats.Other[0].Turnovers);
    });
}

int32_t SitVar_DefenseTeamBlocksGreaterThanSeasonAvg(const GameEvent* c)
{
    return TeamAboveSeason(c, [](const TeamGameRecord* r, const TeamStatLine& l, uint32_t g) {
        return PerGame(l.counters[TeamStatLine::kBlocks], g) < F(r->Totals.Stats.Other[0].Blocks);
    });
}

int32_t SitVar_DefenseTeamStealsGreaterThanSeasonAvg(const GameEvent* c)
{
    return TeamAboveSeason(c, [](const TeamGameRecord* r, const TeamStatLine& l, uint32_t g) {
        return PerGame(l.counters[TeamStatLine::kSteals], g) < F(r->Totals.Stats.Other[0].Steals);
    });
}

int32_t SitVar_DefenseTeamReboundsGreaterThanSeasonAvg(const GameEvent* c)
{
    return TeamAboveSeason(c, [](const TeamGameRecord* r, const TeamStatLine& l, uint32_t g) {
        const float season = PerGame(l.counters[TeamStatLine::kReboundsOffensive], g) +
                             PerGame(l.counters[TeamStatLine::kReboundsDefensive], g);
        return season < Boards(r);
    });
}

// ---------------------------------------------------------------------------
// Team against team, leaders and periods

int32_t SitVar_TotalPointsScoredThisQuarter()
{
    const int block = CurrentBlock();
    // Sums both teams over the current block. From period 3 on that is block 3, which the later
    // periods share.
    return RecordPoints(RecordOfSide(0), block) + RecordPoints(RecordOfSide(1), block);
}

// Counts the players on the actor's side whose fouls reach a limit that rises with the period.
int32_t SitVar_FoulingTeamPlayersInFoulTrouble(const GameEvent* cue)
{
    ActorTeams t{};
    if (!ActorTeamsOf(cue, &t))
        return kNoValue;
    const uint32_t limit = U(g_GameSettings.RuleFoulOut);
    // With a foul limit of 6 this gives 2 in period 1, 3 in period 2, 4 in period 3 and 5 in
    // period 4.
    const uint32_t early = U(g_SimPeriod) + limit - 5u;
    const uint32_t late = limit - 1u;
    // The smaller value wins, so the threshold stops at one foul below the limit: in period 5
    // early is 6, late is 5, and 5 is used.
    const uint32_t threshold = early < late ? early : late;
    int32_t count = 0;
    for (const PlayerRecord* p = FirstOfSlot(t.away); p; p = NextOfSlot(t.away, p)) {
        const GameStatBlock* s = Stats(p);
        if (U(s ? s->Other[0].Fouls : 0) >= threshold)
            ++count;
    }
    return count;
}

int32_t SitVar_FouledTeamHasBetterFTPercentageThisQuarter(const GameEvent* cue)
{
    ActorTeams t{};
    if (!ActorTeamsOf(cue, &t))
        return kNoValue;
    const int block = CurrentBlock();
    const auto ratio = [block](const TeamGameRecord* r) {
        return r ? Ratio(r->Totals.Stats.Shooting[block].FreeThrowsMade, r->Totals.Stats.Shooting[block].FreeThrowsAttempted) : 0.0f;
    };
    // The cue's actor is taken as the player who fouled, so other is the fouled team and must have
    // the higher ratio. Equal ratios give 0.
    return FromFlag(ratio(t.mine) < ratio(t.other));
}

// Takes no cue: the team comes from the current free-throw shooter, and there is no value while
// nobody is shooting. The attempts compared are those of the whole game.
int32_t SitVar_FTTeamHasMoreFTAttempts()
{
    const SimPlayer* shooter = g_FreeThrowShooter;
    if (!shooter)
        return kNoValue;
    const bool away = shooter->team == &g_AwayTeam;
    return FromFlag(FtAttempts(RecordOfSide(away ? 1 : 0)) > FtAttempts(RecordOfSide(away ? 0 : 1)));
}

// Returns kMissingFloat without a possession, where the other float variables here return
// kNoValueFloat.
float SitVar_OffenseToDefenseTurnoverRatio(const GameEvent* cue)
{
    PlayRecords r{};
    if (!PlayRecordsOf(cue, &r))
        return kMissingFloat;
    const float ot = float(TurnoversOf(r.off));
    const float dt = float(TurnoversOf(r.def));
    // 6 turnovers against 4 give 1.5. When the defence has none, the offence's own count is
    // returned, so 6 against 0 gives 6.
    return dt != 0.0f ? ot / dt : ot;
}

int32_t SitVar_DefenseHasMoreSteals(const GameEvent* cue)
{
    PlayRecords r{};
    if (!PlayRecordsOf(cue, &r))
        return kNoValue;
    return FromFlag(StealsOf(r.def) > StealsOf(r.off));
}

int32_t SitVar_ReboundingTeamHasMoreTotalRebounds(const GameEvent* c) { return ActorTeamHasMore(c, TeamBoards); }
int32_t SitVar_ReboundingTeamHasMoreOffensiveRebounds(const GameEvent* c) { return ActorTeamHasMore(c, TeamOffBoards); }
int32_t SitVar_ReboundingTeamHasMoreDefensiveRebounds(const GameEvent* c) { return ActorTeamHasMore(c, TeamDefBoards); }
// Like the rebound variables above, this measures the actor's team against the other, whichever of
// them has the ball.
int32_t SitVar_DefenseHasMoreBlockedShots(const GameEvent* c) { return ActorTeamHasMore(c, TeamBlocks); }
int32_t SitVar_RebounderIsTeamLeaderInRebounds(const GameEvent* c) { return IsTeamLeader(c, PlayerBoards); }
// Judges the cue's actor directly and does not look him up through the shooter role.
int32_t SitVar_ShooterIsTeamLeaderInPoints(const GameEvent* c) { return IsTeamLeader(c, PlayerPoints); }
int32_t SitVar_AssisterIsTeamLeaderInAssists(const GameEvent* c) { return IsTeamLeader(c, PlayerAssists); }

int32_t SitVar_ReboundingTeamTop3ReboundersHaveALot(const GameEvent* cue)
{
    ActorTeams t{};
    if (!ActorTeamsOf(cue, &t))
        return kNoValue;
    // A player with ten or more rebounds is counted in both tallies.
    int ten = 0;
    int seven = 0;
    for (const PlayerRecord* p = FirstOfSlot(t.away); p; p = NextOfSlot(t.away, p)) {
        const uint32_t r = Rebounds(Stats(p), 0);
        ten += r >= 10u ? 1 : 0;
        seven += r >= 7u ? 1 : 0;
    }
    // Rebounds of 12, 7 and 3 pass, because the 12 also counts as one of the two sevens; 9, 8 and
    // 7 fail for want of a ten.
    return FromFlag(ten >= 1 && seven >= 2);
}

int32_t SitVar_ReboundingTeamSecondChancePointsLead(const GameEvent* c) { return SecondChanceLead(c); }
int32_t SitVar_ShootingTeamSecondChancePointsLeadOverOtherTeam(const GameEvent* c) { return SecondChanceLead(c); }

float SitVar_ShooterPercentageOfTeamPoints(const GameEvent* cue)
{
    ActorTeams t{};
    if (!ActorTeamsOf(cue, &t))
        return kNoValueFloat;
    const int32_t team = RecordPoints(t.mine, 0);
    // A team without points yet has no share to give.
    if (team == 0)
        return kNoValueFloat;
    // 18 of the team's 72 points give 25.0. This is a percentage, not a fraction.
    return float(100.0 * double(Points(Stats(t.actor), 0)) / double(team));
}

int32_t SitVar_ShooterPointsLeadOverBestOpposingShooter(const GameEvent* cue)
{
    ActorTeams t{};
    if (!ActorTeamsOf(cue, &t))
        return kNoValue;
    // Starting below 0 lets a scoreless opponent set best to 0. With no opponents listed it stays
    // -1.
    int32_t best = -1;
    for (const PlayerRecord* p = FirstOfSlot(!t.away); p; p = NextOfSlot(!t.away, p)) {
        const int32_t points = Points(Stats(p), 0);
        if (points > best)
            best = points;
    }
    // Negative when an opponent has scored more.
    return Points(Stats(t.actor), 0) - best;
}

int32_t SitVar_ShooterNowHasTripleDouble(const GameEvent* cue)
{
    const PlayerRecord* a = Actor(cue);
    if (!a)
        return kNoValue;
    const GameStatBlock* s = Stats(a);
    const GameEvent* shoot = Newest(cue, kEvtShoot);
    // Two bits of the newest shot event in the cue's possession, taken as the points it has just
    // added. Without such an event v becomes kNoValue.
    const uint32_t v = shoot ? Bits(shoot, 20, 3u) : uint32_t(kNoValue);
    const uint32_t points = uint32_t(Points(s, 0));
    // The shot itself must carry the points to 10: 11 points with v of 2 were 9 before and give 1,
    // while 13 with v of 2 were already 11 and give 0. Signed arithmetic matters: if v is kNoValue
    // the difference is negative, so that test passes.
    return FromFlag(int32_t(points) >= 10 && int32_t(points - v) < 10 && PlayerAssists(s) >= 10u && Rebounds(s, 0) >= 10u);
}

int32_t SitVar_AssisterNowHasTripleDouble(const GameEvent* cue)
{
    const PlayerRecord* a = Actor(cue);
    if (!a)
        return kNoValue;
    const GameStatBlock* s = Stats(a);
    // Exactly 10 assists marks the moment: the eleventh turns the answer back to 0. Points and
    // rebounds may be above 10.
    return FromFlag(PlayerAssists(s) == 10u && Points(s, 0) >= 10 && Rebounds(s, 0) >= 10u);
}

int32_t SitVar_RebounderNowHasTripleDouble(const GameEvent* cue)
{
    const PlayerRecord* a = Actor(cue);
    if (!a)
        return kNoValue;
    const GameStatBlock* s = Stats(a);
    // Here the rebounds must stand at exactly 10, as this is the figure that the cue's actor has
    // just raised.
    return FromFlag(PlayerAssists(s) >= 10u && Points(s, 0) >= 10 && Rebounds(s, 0) == 10u);
}

int32_t SitVar_ShooterPointsLeadOverH1(const GameEvent* cue)
{
    const PlayerRecord* a = Actor(cue);
    if (!a)
        return kNoValue;
    const GameStatBlock* s = Stats(a);
    // Twice the lead of block 3 over the average of blocks 1 and 2, which keeps it a whole number:
    // 14 points against 8 and 10 give 28 - 18 = 10.
    return 2 * Points(s, 3) - (Points(s, 1) + Points(s, 2));
}

int32_t SitVar_BackcourtHasMostOfShootingTeamsPoints(const GameEvent* cue)
{
    ActorTeams t{};
    if (!ActorTeamsOf(cue, &t))
        return kNoValue;
    // More than half is required: of 40 team points, 20 from the guards give 0 and 21 give 1.
    return FromFlag(CourtPoints(t.away, true) > RecordPoints(t.mine, 0) / 2);
}

int32_t SitVar_ShootingTeamHasBetterBackcourt(const GameEvent* c) { return BetterCourt(c, true); }
int32_t SitVar_ShootingTeamHasBetterFrontcourt(const GameEvent* c) { return BetterCourt(c, false); }

float SitVar_ShootingTeamFGPercentageLeadOverOtherTeam(const GameEvent* cue)
{
    ActorTeams t{};
    if (!ActorTeamsOf(cue, &t))
        return kNoValueFloat;
    // A signed difference of fractions: 0.5 against 0.25 gives 0.25, not 25.
    return FgRatio(t.mine) - FgRatio(t.other);
}

// Compares the actor's team with itself: its shooting in block 3 against that in blocks 1 and 2.
float SitVar_ShootingTeamFGPercentageLeadOverH1(const GameEvent* cue)
{
    ActorTeams t{};
    if (!ActorTeamsOf(cue, &t))
        return kNoValueFloat;
    const GameStatBlock* s = TotalsOf(t.mine);
    const uint32_t otA = FieldGoalsAttempted(s, 3);
    const uint32_t regA = FieldGoalsAttempted(s, 1) + FieldGoalsAttempted(s, 2);
    // Both stretches need an attempt, or a ratio could not be formed. A missing record ends here
    // too, since its attempts read as 0.
    if (otA == 0u || regA == 0u)
        return kNoValueFloat;
    const float ot = float(FieldGoalsMade(s, 3)) / float(otA);
    // Makes and attempts are pooled, not averaged by period: 8 of 10 and 6 of 30 make 14 of 40, or
    // 0.35.
    const float reg = float(FieldGoalsMade(s, 1) + FieldGoalsMade(s, 2)) / float(regA);
    // In percentage points: 0.45 against 0.35 gives about 10.
    return 100.0f * (ot - reg);
}

int32_t SitVar_OffenseThreePointShotsMadeLeadOverOtherTeam(const GameEvent* cue)
{
    PlayRecords r{};
    if (!PlayRecordsOf(cue, &r))
        return kNoValue;
    const auto made = [](const TeamGameRecord* t) { return t ? t->Totals.Stats.Shooting[0].ThreePointMade : 0; };
    // Signed, with a missing record counting as no threes made.
    return made(r.off) - made(r.def);
}

float SitVar_FGPercentageDifferenceLastQuarter()
{
    // In period 1 there is no earlier period to read.
    if (g_SimPeriod <= 1)
        return kNoValueFloat;
    const float d = LastPeriodFgRatio(0) - LastPeriodFgRatio(1);
    // The sign is dropped, so the result tells how far apart the teams were but not which one shot
    // better.
    return d < 0.0f ? -d : d;
}

float SitVar_HomeFGPercentageLastQuarter() { return g_SimPeriod <= 1 ? kNoValueFloat : LastPeriodFgRatio(0); }
float SitVar_AwayFGPercentageLastQuarter() { return g_SimPeriod <= 1 ? kNoValueFloat : LastPeriodFgRatio(1); }

float SitVar_OffenseThreePointShotsMadePerMinute(const GameEvent* cue)
{
    const PossessionPlay* play = Play(cue);
    if (!play)
        return kNoValueFloat;
    const TeamGameRecord* r = RecordOf(play->teamWithPossession.Get());
    const double made = r ? double(U(r->Totals.Stats.Shooting[0].ThreePointMade)) : 0.0;
    // The clock holds the time left in the period. With periods of 720 seconds, period 2 and 360
    // left, (1440 - 360) / 60 = 18 minutes have been played, so 6 threes give about 0.33 a minute.
    const double minutes = double((g_PeriodLength * float(g_SimPeriod) - g_GameClock) / 60.0f);
    // Before any time is played there is no rate.
    if (!(minutes > 0.0))
        return kNoValueFloat;
    return float(made / minutes);
}

float SitVar_OffensePointsInPaintPercentage(const GameEvent* cue)
{
    const PossessionPlay* play = Play(cue);
    if (!play)
        return kNoValueFloat;
    const TeamGameRecord* r = RecordOf(play->teamWithPossession.Get());
    const int32_t points = RecordPoints(r, 0);
    // Also covers a missing record, for which RecordPoints returns 0, so r can be read below.
    if (points == 0)
        return kNoValueFloat;
    // 24 paint points out of 60 give 40.0.
    return float(100.0 * double(U(r->Totals.Stats.Shooting[0].PointsInPaint)) / double(points));
}

// The last argument true divides the game's rebounds by the period number in whole numbers: 11
// rebounds in period 4 give 2.
int32_t SitVar_RebounderAvgTotalReboundsPerQuarter(const GameEvent* c) { return PerPeriod(c, SitVar_GetRebounder, BlockBoards, true); }
int32_t SitVar_ShooterAvgFieldGoalsAttemptedPerQuarter(const GameEvent* c) { return PerPeriod(c, ShooterOf, BlockAttempts, true); }
int32_t SitVar_ShooterAvgFieldGoalsMadePerQuarter(const GameEvent* c) { return PerPeriod(c, ShooterOf, BlockMakes, true); }
int32_t SitVar_ShooterAvgTotalPointsPerQuarter(const GameEvent* c) { return PerPeriod(c, ShooterOf, BlockPoints, true); }
// With false the counter of one block is returned. The period is that of the cue's play and not
// g_SimPeriod.
int32_t SitVar_RebounderTotalReboundsCurrentQuarter(const GameEvent* c) { return PerPeriod(c, SitVar_GetRebounder, BlockBoards, false); }
int32_t SitVar_ShooterFieldGoalsAttemptedCurrentQuarter(const GameEvent* c) { return PerPeriod(c, ShooterOf, BlockAttempts, false); }
int32_t SitVar_ShooterFieldGoalsMadeCurrentQuarter(const GameEvent* c) { return PerPeriod(c, ShooterOf, BlockMakes, false); }
int32_t SitVar_ShooterTotalPointsCurrentQuarter(const GameEvent* c) { return PerPeriod(c, ShooterOf, BlockPoints, false); }

// This and the functions below differ just in the LineupTest they pass; the players rated are in
// each case the offence's.
int32_t SitVar_OffenseTeamIsGoodThreePointTeam(const GameEvent* c) { return LineupIsGood(c, kThreePointTeam); }
int32_t SitVar_OffenseTeamIsGoodOutsideTeam(const GameEvent* c) { return LineupIsGood(c, kOutsideTeam); }
int32_t SitVar_OffenseTeamIsGoodInsideTeam(const GameEvent* c) { return LineupIsGood(c, kInsideTeam); }
int32_t SitVar_OffenseTeamIsGoodDefensiveTeam(const GameEvent* c) { return LineupIsGood(c, kDefensiveTeam); }
int32_t SitVar_OffenseTeamIsGoodReboundingTeam(const GameEvent* c) { return LineupIsGood(c, kReboundingTeam); }
int32_t SitVar_OffenseTeamIsGoodPassingTeam(const GameEvent* c) { return LineupIsGood(c, kPassingTeam); }
