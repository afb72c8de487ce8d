// How a statistics item is made: whose statistics it reads (the target
// player or team, a leader, a roster slot), which counters of which block,
// and the shape of its text. The catalogue is one rule per item; every
// formatter runs its item's rule.
#pragma once

#include <cstdint>

#include "Game/presentation/PresentationTypes.h"

struct GameStatBlock;
struct PlayerGameStats;
struct PlayerRecord;
struct SimTeam;
struct TeamGameRecord;
struct TeamRecord;

namespace statitem {

// The current period's block rather than a fixed one.
constexpr int32_t kBlockCurrent = -1;

// Whose statistics an item reads. A player subject may be a null player (an
// empty leader place): its counters read 0. A subject that is not valid (no
// target, or a target of the wrong kind) gives the empty text.
struct Subject {
    bool valid;
    const PlayerRecord* player;
    const TeamRecord* slot;       // the team slot of a team subject
    const SimTeam* team;          // the simulation team of a team subject
};

// The counters of a subject; all null for a player without a game block or
// a team without a game record.
struct Box {
    const GameStatBlock* stats;
    const PlayerGameStats* player;
    const TeamGameRecord* team;
};

typedef Subject (*Source)(const OverlayTarget* target, int32_t arg);
typedef uint32_t (*Figure)(const Box& box, int block);

struct Rule;
typedef void (*Shape)(const Rule& rule, OverlayValue* out, const OverlayTarget* target);

struct Rule {
    const ZkWChar* label;
    int32_t kind;
    int32_t flag;
    Shape shape;
    Source source;
    int32_t arg;          // the source's place in a list or roster slot (1 = first)
    Source minus;         // a subject whose counts are taken off, or null
    Figure made;          // the count, or the made of a ratio or percentage
    Figure attempted;
    int32_t block;        // 0..3 or kBlockCurrent
    int32_t field[2];     // season-line fields; the second -1 when unused
};

// ---- Sources ------------------------------------------------------------------

Subject NoTarget(const OverlayTarget* target, int32_t arg);
Subject TargetPlayer(const OverlayTarget* target, int32_t arg);
// The team slot compared with the away slot: the away team if equal, else
// the home team.
Subject TargetTeam(const OverlayTarget* target, int32_t arg);
// The same compared with the home slot: the home team if equal, else away.
Subject TargetTeamByHome(const OverlayTarget* target, int32_t arg);
// The team of the target player's side.
Subject PlayerTeam(const OverlayTarget* target, int32_t arg);
Subject Scorer(const OverlayTarget* target, int32_t place);
Subject FoulLeader(const OverlayTarget* target, int32_t place);
Subject Rebounder(const OverlayTarget* target, int32_t place);
// Roster slot place - 1 of the target team, else its first player.
Subject RosterPlayer(const OverlayTarget* target, int32_t place);

// ---- Figures --------------------------------------------------------------------

uint32_t FreeThrowsMade(const Box& b, int block);
uint32_t FreeThrowsAttempted(const Box& b, int block);
uint32_t ThreesMade(const Box& b, int block);
uint32_t ThreesAttempted(const Box& b, int block);
uint32_t FieldGoalsMade(const Box& b, int block);
uint32_t FieldGoalsAttempted(const Box& b, int block);
uint32_t PaintPoints(const Box& b, int block);
uint32_t FastBreakPoints(const Box& b, int block);
uint32_t OffensiveRebounds(const Box& b, int block);
uint32_t DefensiveRebounds(const Box& b, int block);
uint32_t Rebounds(const Box& b, int block);
uint32_t Steals(const Box& b, int block);
uint32_t Blocks(const Box& b, int block);
uint32_t Fouls(const Box& b, int block);
uint32_t Assists(const Box& b, int block);
uint32_t Turnovers(const Box& b, int block);
uint32_t Points(const Box& b, int block);
uint32_t ConsecutiveFieldGoals(const Box& b, int block);
uint32_t SecondChancePoints(const Box& b, int block);
uint32_t BenchPoints(const Box& b, int block);
uint32_t TeamFouls(const Box& b, int block);

// ---- Shapes ---------------------------------------------------------------------

// "%.0f" of the made figure (less the minus subject's).
void Count(const Rule& r, OverlayValue* out, const OverlayTarget* t);
// "%.0f/%.0f" of made and attempted.
void Ratio(const Rule& r, OverlayValue* out, const OverlayTarget* t);
// "%.1f%%", "0.0%" without attempts.
void Percent(const Rule& r, OverlayValue* out, const OverlayTarget* t);
// "%.0f (%.0f)": points and three-pointers made.
void PointsAndThrees(const Rule& r, OverlayValue* out, const OverlayTarget* t);
// Season lines of the target player or team: a field (or two added), a
// percentage of two fields, per-game averages.
void SeasonCount(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void SeasonPercent(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void PlayerAverage(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void TeamAverage(const Rule& r, OverlayValue* out, const OverlayTarget* t);

void PeriodName(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void GameClock(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void ClassYears(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void Position(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void FoulsAndBonus(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void PersonalFouls(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void HeightAndWeight(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void ClassName(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void RosterText(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void Injury(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void FieldGoalStreak(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void PointStreak(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void CoachName(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void CoachYears(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void TimeoutsLeft(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void StartCounter(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void TimeoutsMessage(const Rule& r, OverlayValue* out, const OverlayTarget* t);
// arg 0 the target's own run, 1 the opponent's.
void RunTime(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void RunMessage(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void TeamStreakMessage(const Rule& r, OverlayValue* out, const OverlayTarget* t);
// The jersey text of the rule's subject copied into the store that the
// rule's item keeps (per team for the top scorer, per place otherwise).
void JerseyInStore(const Rule& r, OverlayValue* out, const OverlayTarget* t);
// The jersey text in the jersey formatter's own buffer.
void JerseyShared(const Rule& r, OverlayValue* out, const OverlayTarget* t);
void JerseyAndRebounds(const Rule& r, OverlayValue* out, const OverlayTarget* t);
// arg: substitution place (1 = newest); field[0]: 1 the incoming player.
void SubstitutionName(const Rule& r, OverlayValue* out, const OverlayTarget* t);

} // namespace statitem
