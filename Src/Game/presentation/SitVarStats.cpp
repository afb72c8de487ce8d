// The box-score variables: a player's (the cue event's actor) or the
// offence's and defence's counters of the game or of the current period.
// Where there is nothing to read the value is 0, never the no-value mark.
#include "Game/presentation/SitVarCommon.h"
#include "Game/presentation/SitVars.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/SimEntities.h"

using namespace sitvar;

namespace {

// Finds the actor anew on each call, so a variable follows whichever cue it is given. A null
// result means there is nothing to read, and Shoot, Reb, Oth and ShootRatio turn it into 0.
const GameStatBlock* PlayerStats(const GameEvent* cue) { return Stats(Actor(cue)); }

const TeamGameRecord* OffenceRecord(const GameEvent* cue)
{
    // The team is tested before RecordOf is asked, so a cue without an offence ends as a null
    // record and RecordOf is never called with a null team.
    const SimTeam* o = Offence(cue);
    return o ? RecordOf(o) : nullptr;
}

const TeamGameRecord* DefenceRecord(const GameEvent* cue)
{
    const SimTeam* d = Defence(cue);
    return d ? RecordOf(d) : nullptr;
}

// Returns the address of a block embedded in the record, so it stays valid only as long as the
// record does. The null test must come first: taking a member's address through a null record is
// undefined, and could yield a non-null pointer that the later tests on the block would let
// through.
const GameStatBlock* TeamStats(const TeamGameRecord* r) { return r ? &r->Totals.Stats : nullptr; }
const GameStatBlock* OffenceStats(const GameEvent* cue) { return TeamStats(OffenceRecord(cue)); }

using ShootingField = int32_t GameStatShooting::*;
using ReboundField = int32_t GameStatRebounds::*;
using OtherField = int32_t GameStatOther::*;

// The pointer to member picks the counter and `block` picks the period: 0 is the whole game, 1 and
// 2 are the halves, 3 is the overtime block. The index is not range-checked, so callers must pass
// one of these or CurrentBlock().
float Shoot(const GameStatBlock* s, ShootingField f, int block = 0) { return s ? F(s->Shooting[block].*f) : 0.0f; }
float Reb(const GameStatBlock* s, ReboundField f, int block = 0) { return s ? F(s->Rebounds[block].*f) : 0.0f; }
// Fixed to block 0, the game. A current-period value from Other has to index the array itself, as
// the turnovers variable near the end does.
float Oth(const GameStatBlock* s, OtherField f) { return s ? F(s->Other[0].*f) : 0.0f; }

// Both counters come from the same block, so the shots made in one period are never set against
// the attempts of another.
float ShootRatio(const GameStatBlock* s, ShootingField made, ShootingField attempted, int block = 0)
{
    return s ? Ratio(s->Shooting[block].*made, s->Shooting[block].*attempted) : 0.0f;
}

float FieldGoalRatio(const GameStatBlock* s, int block = 0)
{
    // The attempts are tested before dividing, so a block without a shot gives 0. Both counts
    // become float before the division: 3 of 8 gives 0.375, where an integer division would give
    // 0.
    const uint32_t a = FieldGoalsAttempted(s, block);
    return a ? float(FieldGoalsMade(s, block)) / float(a) : 0.0f;
}

float AssistsToTurnovers(const GameStatBlock* s)
{
    if (!s)
        return 0.0f;
    const float ast = F(s->Other[0].Assists);
    // Without turnovers the assists stand as the ratio, which avoids dividing by zero: 7 assists
    // give 7 with 0 turnovers and also with 1, while 6 assists and 4 turnovers give 1.5.
    return s->Other[0].Turnovers ? ast / F(s->Other[0].Turnovers) : ast;
}

// Here "block" is the period index, not a blocked shot. There is no null test of its own: a null
// `s` goes on to Points, and the value relies on what Points returns for it.
float BlockPoints(const GameStatBlock* s, int block) { return float(Points(s, block)); }

} // namespace

// ---------------------------------------------------------------------------
// Player

float SitVar_PlayerStatFreeThrowsMade(const GameEvent* c) { return Shoot(PlayerStats(c), &GameStatShooting::FreeThrowsMade); }
float SitVar_PlayerStatFreeThrowsAttempted(const GameEvent* c) { return Shoot(PlayerStats(c), &GameStatShooting::FreeThrowsAttempted); }
float SitVar_PlayerStatTwoPointShotsMade(const GameEvent* c) { return Shoot(PlayerStats(c), &GameStatShooting::TwoPointMade); }
float SitVar_PlayerStatTwoPointShotsAttempted(const GameEvent* c) { return Shoot(PlayerStats(c), &GameStatShooting::TwoPointAttempted); }
float SitVar_PlayerStatThreePointShotsMade(const GameEvent* c) { return Shoot(PlayerStats(c), &GameStatShooting::ThreePointMade); }
float SitVar_PlayerStatThreePointShotsAttempted(const GameEvent* c) { return Shoot(PlayerStats(c), &GameStatShooting::ThreePointAttempted); }
// Kept among the shooting counters as a points total, so it is read like the shot counts and needs
// no multiplying by two.
float SitVar_PlayerStatPointsInPaint(const GameEvent* c) { return Shoot(PlayerStats(c), &GameStatShooting::PointsInPaint); }
float SitVar_PlayerStatFastBreakPoints(const GameEvent* c) { return Shoot(PlayerStats(c), &GameStatShooting::FastBreakPoints); }
float SitVar_PlayerStatOffensiveRebounds(const GameEvent* c) { return Reb(PlayerStats(c), &GameStatRebounds::OffensiveRebounds); }
float SitVar_PlayerStatDefensiveRebounds(const GameEvent* c) { return Reb(PlayerStats(c), &GameStatRebounds::DefensiveRebounds); }
float SitVar_PlayerStatSteals(const GameEvent* c) { return Oth(PlayerStats(c), &GameStatOther::Steals); }
float SitVar_PlayerStatBlocks(const GameEvent* c) { return Oth(PlayerStats(c), &GameStatOther::Blocks); }
float SitVar_PlayerStatFouls(const GameEvent* c) { return Oth(PlayerStats(c), &GameStatOther::Fouls); }
float SitVar_PlayerStatAssists(const GameEvent* c) { return Oth(PlayerStats(c), &GameStatOther::Assists); }
float SitVar_PlayerStatTurnovers(const GameEvent* c) { return Oth(PlayerStats(c), &GameStatOther::Turnovers); }
// The field goal and rebound totals come from the shared box-score functions with block 0, not
// from a single field as the counters above do.
float SitVar_PlayerStatFieldGoalsMade(const GameEvent* c) { return float(FieldGoalsMade(PlayerStats(c), 0)); }
float SitVar_PlayerStatFieldGoalsAttempted(const GameEvent* c) { return float(FieldGoalsAttempted(PlayerStats(c), 0)); }
float SitVar_PlayerStatTotalRebounds(const GameEvent* c) { return float(Rebounds(PlayerStats(c), 0)); }

float SitVar_PlayerStatSecondsPlayedInGame(const GameEvent* c)
{
    // Playing time belongs to the player's game record, not to a per-period block, so this goes
    // through GameBlock and has no current-period twin. The stored time is returned unscaled.
    const PlayerGameRecord* r = GameBlock(Actor(c));
    return r ? r->Stats.PlayingTime.time : 0.0f;
}

float SitVar_PlayerStatFreeThrowsPercentage(const GameEvent* c)
{
    return ShootRatio(PlayerStats(c), &GameStatShooting::FreeThrowsMade, &GameStatShooting::FreeThrowsAttempted);
}
// The value is a fraction in spite of the name: 9 of 20 gives 0.45, not 45. Conditions that
// compare against it must use the same scale.
float SitVar_PlayerStatFieldGoalsPercentage(const GameEvent* c) { return FieldGoalRatio(PlayerStats(c)); }
float SitVar_PlayerStatTwoPointShotsPercentage(const GameEvent* c)
{
    return ShootRatio(PlayerStats(c), &GameStatShooting::TwoPointMade, &GameStatShooting::TwoPointAttempted);
}
float SitVar_PlayerStatThreePointShotsPercentage(const GameEvent* c)
{
    return ShootRatio(PlayerStats(c), &GameStatShooting::ThreePointMade, &GameStatShooting::ThreePointAttempted);
}
float SitVar_PlayerStatTotalPoints(const GameEvent* c) { return BlockPoints(PlayerStats(c), 0); }
float SitVar_PlayerStatAssistsToTurnoverRatio(const GameEvent* c) { return AssistsToTurnovers(PlayerStats(c)); }
float SitVar_PlayerStatOffensivePerformancePoints(const GameEvent* c) { return OffensivePerformance(PlayerStats(c)); }
float SitVar_PlayerStatDefensivePerformancePoints(const GameEvent* c) { return DefensivePerformance(PlayerStats(c)); }

float SitVar_PlayerStatPerformancePoints(const GameEvent* c)
{
    return PerformancePoints(PlayerStats(c));
}

float SitVar_PlayerStatConsecutiveFGMade(const GameEvent* c)
{
    // The streak is one number for the whole record, without a block index, so it is read from the
    // record directly.
    const PlayerGameRecord* r = GameBlock(Actor(c));
    return r ? float(r->Stats.ConsecutiveFieldGoals) : 0.0f;
}

// Blocks 1 and 2 are the two halves, so these two "quarters" each cover a full half.
float SitVar_PlayerStatTotalPointsQtr1(const GameEvent* c) { return BlockPoints(PlayerStats(c), 1); }
float SitVar_PlayerStatTotalPointsQtr2(const GameEvent* c) { return BlockPoints(PlayerStats(c), 2); }
// The game is played in halves: both later "quarters" are the overtime block.
float SitVar_PlayerStatTotalPointsQtr3(const GameEvent* c) { return BlockPoints(PlayerStats(c), 3); }
// Reads the same block as Qtr3, so the four values must not be summed: halves of 20 and 22 with 6
// in overtime would add up to 54, not 48.
float SitVar_PlayerStatTotalPointsQtr4(const GameEvent* c) { return BlockPoints(PlayerStats(c), 3); }
float SitVar_PlayerStatOffensiveReboundsCurrentQtr(const GameEvent* c)
{
    // CurrentBlock() is asked on each call and does not depend on the cue. An old cue evaluated
    // later is therefore measured on the period being played then, not on the period in which it
    // happened.
    return Reb(PlayerStats(c), &GameStatRebounds::OffensiveRebounds, CurrentBlock());
}
float SitVar_PlayerStatDefensiveReboundsCurrentQtr(const GameEvent* c)
{
    return Reb(PlayerStats(c), &GameStatRebounds::DefensiveRebounds, CurrentBlock());
}
float SitVar_PlayerStatTotalReboundsCurrentQtr(const GameEvent* c) { return float(Rebounds(PlayerStats(c), CurrentBlock())); }

// ---------------------------------------------------------------------------
// Offence and defence

float SitVar_TeamStatOffenseFreeThrowsMade(const GameEvent* c) { return Shoot(OffenceStats(c), &GameStatShooting::FreeThrowsMade); }
float SitVar_TeamStatOffenseFreeThrowsAttempted(const GameEvent* c) { return Shoot(OffenceStats(c), &GameStatShooting::FreeThrowsAttempted); }
float SitVar_TeamStatDefenseFreeThrowsAttempted(const GameEvent* c)
{
    // Goes through DefenceRecord and TeamStats by hand, since only the offence has a shortcut that
    // returns its stat block.
    return Shoot(TeamStats(DefenceRecord(c)), &GameStatShooting::FreeThrowsAttempted);
}
float SitVar_TeamStatOffenseTwoPointShotsMade(const GameEvent* c) { return Shoot(OffenceStats(c), &GameStatShooting::TwoPointMade); }
float SitVar_TeamStatOffenseTwoPointShotsAttempted(const GameEvent* c) { return Shoot(OffenceStats(c), &GameStatShooting::TwoPointAttempted); }
float SitVar_TeamStatOffenseThreePointShotsMade(const GameEvent* c) { return Shoot(OffenceStats(c), &GameStatShooting::ThreePointMade); }
float SitVar_TeamStatOffenseThreePointShotsAttempted(const GameEvent* c) { return Shoot(OffenceStats(c), &GameStatShooting::ThreePointAttempted); }
float SitVar_TeamStatOffensePointsInPaint(const GameEvent* c) { return Shoot(OffenceStats(c), &GameStatShooting::PointsInPaint); }
float SitVar_TeamStatOffenseFastBreakPoints(const GameEvent* c) { return Shoot(OffenceStats(c), &GameStatShooting::FastBreakPoints); }
float SitVar_TeamStatOffenseOffensiveRebounds(const GameEvent* c) { return Reb(OffenceStats(c), &GameStatRebounds::OffensiveRebounds); }
float SitVar_TeamStatOffenseDefensiveRebounds(const GameEvent* c) { return Reb(OffenceStats(c), &GameStatRebounds::DefensiveRebounds); }
float SitVar_TeamStatOffenseSteals(const GameEvent* c) { return Oth(OffenceStats(c), &GameStatOther::Steals); }
float SitVar_TeamStatOffenseBlocks(const GameEvent* c) { return Oth(OffenceStats(c), &GameStatOther::Blocks); }
float SitVar_TeamStatOffenseAssists(const GameEvent* c) { return Oth(OffenceStats(c), &GameStatOther::Assists); }
float SitVar_TeamStatOffenseTurnovers(const GameEvent* c) { return Oth(OffenceStats(c), &GameStatOther::Turnovers); }

float SitVar_TeamStatOffenseFouls(const GameEvent* c)
{
    // Team fouls are counted on the team's record, apart from the Fouls counter in the stat block
    // that the player's variable reads. Swapping one for the other would read a different counter.
    // Index 0 is the game, as in the blocks.
    const TeamGameRecord* r = OffenceRecord(c);
    return r ? F(r->TeamFouls[0]) : 0.0f;
}

float SitVar_TeamStatDefenseFouls(const GameEvent* c)
{
    // The same counter as the offence's, taken from the other team, so the two can be compared
    // directly.
    const TeamGameRecord* r = DefenceRecord(c);
    return r ? F(r->TeamFouls[0]) : 0.0f;
}

float SitVar_TeamStatOffenseBenchPoints(const GameEvent* c)
{
    // Bench points exist only on the team's record, outside the stat block, so Shoot cannot reach
    // them.
    const TeamGameRecord* r = OffenceRecord(c);
    return r ? F(r->BenchPoints[0]) : 0.0f;
}

float SitVar_TeamStatOffenseSecondChancePoints(const GameEvent* c)
{
    // Also a counter of the record itself, read at index 0 for the whole game.
    const TeamGameRecord* r = OffenceRecord(c);
    return r ? F(r->SecondChancePoints[0]) : 0.0f;
}

float SitVar_TeamStatOffenseSecondsPlayedInGame(const GameEvent* c)
{
    const TeamGameRecord* r = OffenceRecord(c);
    // Despite the name this is the offence's possession time, not the time elapsed in the game, so
    // it differs from the player's variable of the same wording.
    return r ? r->PossessionTime.time : 0.0f;
}

float SitVar_TeamStatOffenseFieldGoalsMade(const GameEvent* c) { return float(FieldGoalsMade(OffenceStats(c), 0)); }
float SitVar_TeamStatOffenseFieldGoalsAttempted(const GameEvent* c) { return float(FieldGoalsAttempted(OffenceStats(c), 0)); }
float SitVar_TeamStatOffenseTotalRebounds(const GameEvent* c) { return float(Rebounds(OffenceStats(c), 0)); }
float SitVar_TeamStatOffenseFreeThrowsPercentage(const GameEvent* c)
{
    return ShootRatio(OffenceStats(c), &GameStatShooting::FreeThrowsMade, &GameStatShooting::FreeThrowsAttempted);
}
float SitVar_TeamStatOffenseFieldGoalsPercentage(const GameEvent* c) { return FieldGoalRatio(OffenceStats(c)); }
float SitVar_TeamStatOffenseThreePointShotsPercentage(const GameEvent* c)
{
    return ShootRatio(OffenceStats(c), &GameStatShooting::ThreePointMade, &GameStatShooting::ThreePointAttempted);
}
float SitVar_TeamStatOffenseTwoPointShotsPercentage(const GameEvent* c)
{
    return ShootRatio(OffenceStats(c), &GameStatShooting::TwoPointMade, &GameStatShooting::TwoPointAttempted);
}
float SitVar_TeamStatOffenseTotalPoints(const GameEvent* c) { return BlockPoints(OffenceStats(c), 0); }
float SitVar_TeamStatOffenseAssistsToTurnoverRatio(const GameEvent* c) { return AssistsToTurnovers(OffenceStats(c)); }

float SitVar_TeamStatOffenseConsecutiveFGMade(const GameEvent* c)
{
    // The team's streak is a counter of its own on the team record. It is not derived from its
    // players' ConsecutiveFieldGoals.
    const TeamGameRecord* r = OffenceRecord(c);
    return r ? float(r->ConsecutiveMadeBaskets) : 0.0f;
}

float SitVar_TeamStatOffenseFreeThrowsMadeCurrentQtr(const GameEvent* c)
{
    return Shoot(OffenceStats(c), &GameStatShooting::FreeThrowsMade, CurrentBlock());
}
float SitVar_TeamStatOffenseThreePointShotsAttemptedCurrentQtr(const GameEvent* c)
{
    return Shoot(OffenceStats(c), &GameStatShooting::ThreePointAttempted, CurrentBlock());
}
float SitVar_TeamStatOffenseFieldGoalsAttemptedCurrentQtr(const GameEvent* c)
{
    return float(FieldGoalsAttempted(OffenceStats(c), CurrentBlock()));
}
float SitVar_TeamStatOffenseFreeThrowsPercentageCurrentQtr(const GameEvent* c)
{
    // Both counters use the current block, so the value starts afresh with each period's own
    // attempts.
    return ShootRatio(OffenceStats(c), &GameStatShooting::FreeThrowsMade, &GameStatShooting::FreeThrowsAttempted, CurrentBlock());
}
float SitVar_TeamStatOffenseThreePointShotsPercentageCurrentQtr(const GameEvent* c)
{
    return ShootRatio(OffenceStats(c), &GameStatShooting::ThreePointMade, &GameStatShooting::ThreePointAttempted, CurrentBlock());
}
// With no attempt yet in the current block this gives 0, which cannot be told from a team that has
// missed every shot. A condition that needs the difference should also test the attempts of the
// current period.
float SitVar_TeamStatOffenseFieldGoalsPercentageCurrentQtr(const GameEvent* c) { return FieldGoalRatio(OffenceStats(c), CurrentBlock()); }

float SitVar_TeamStatOffenseTurnoversCurrentQtr(const GameEvent* c)
{
    const GameStatBlock* s = OffenceStats(c);
    // Indexes Other directly because Oth reads only the game's block. The null test comes first,
    // so nothing is indexed without a team record.
    return s ? F(s->Other[CurrentBlock()].Turnovers) : 0.0f;
}

float SitVar_TeamStatOffenseOffensiveReboundsCurrentQtr(const GameEvent* c)
{
    return Reb(OffenceStats(c), &GameStatRebounds::OffensiveRebounds, CurrentBlock());
}
float SitVar_TeamStatOffenseDefensiveReboundsCurrentQtr(const GameEvent* c)
{
    return Reb(OffenceStats(c), &GameStatRebounds::DefensiveRebounds, CurrentBlock());
}
float SitVar_TeamStatOffenseTotalReboundsCurrentQtr(const GameEvent* c) { return float(Rebounds(OffenceStats(c), CurrentBlock())); }
// The same sum as the game total, limited to the current block.
float SitVar_TeamStatOffenseTotalPointsCurrentQtr(const GameEvent* c) { return BlockPoints(OffenceStats(c), CurrentBlock()); }
