// What the situation variable evaluators share: the cue's possession and
// play, the newest events of a type, and reading the box score.
#pragma once

#include <cstdint>

#include "Game/data/DataTypes.h"
#include "Game/presentation/DirectorVariables.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/GameRecords.h"

struct PlayerGameRecord;

namespace sitvar {

constexpr int32_t kNoValue = kSitVarNoValue;
constexpr float kNoValueFloat = kSitVarNoValueFloat;
constexpr float kMissingFloat = kSitVarMissingFloat;
constexpr float kBasketZ = 1272.54f;
constexpr double kFeetPerCm = 0.0328084;

// The id of the possession whose events hold the cue event, -1 for none.
inline int32_t Possession(const GameEvent* cue) { return cue ? EvtLog_GetPossessionOfEvent(cue) : -1; }
// The play of the cue's possession, null when it has none.
inline const PossessionPlay* Play(const GameEvent* cue) { return EvtLog_GetPossession(Possession(cue)); }
// The play of the possession before the cue's (the one whose id is one less).
const PossessionPlay* PreviousPlay(const GameEvent* cue);
int32_t PreviousPossession(const GameEvent* cue);

// The newest event of a type in the cue's possession.
inline const GameEvent* Newest(const GameEvent* cue, int32_t type) { return EvtLog_FindLastOfType(Possession(cue), type); }
// The newest one before `from` in the cue's possession.
inline const GameEvent* Before(const GameEvent* cue, int32_t type, const GameEvent* from)
{
    return from ? EvtLog_FindPrevOfType(Possession(cue), type, from) : nullptr;
}
// The newest event of a type in the possession before the cue's.
const GameEvent* NewestInPrevious(const GameEvent* cue, int32_t type);

inline PlayerRecord* Actor(const GameEvent* e) { return e ? e->actor.Get() : nullptr; }
inline PlayerRecord* Other(const GameEvent* e) { return e ? e->other.Get() : nullptr; }
inline uint32_t Bits(const GameEvent* e, int shift, uint32_t mask) { return (e->flags >> shift) & mask; }
inline int32_t FromFlag(bool b) { return b ? 1 : 0; }

// The player's game block and box score, null without them.
PlayerGameRecord* GameBlock(const PlayerRecord* player);
const GameStatBlock* Stats(const PlayerRecord* player);

// The game records: the away record for the away team, the home record for
// every other team; null when the team has none.
const TeamGameRecord* RecordOf(const SimTeam* team);
const TeamGameRecord* RecordOfSide(int away);

// The current period's statistics block, and that of a period.
inline int32_t BlockOf(int32_t period) { return period > 3 ? 3 : (period < 0 ? 0 : period); }
int32_t CurrentBlock();

// Counters as the rules see them: unsigned.
inline uint32_t U(int32_t v) { return uint32_t(v); }
inline float F(int32_t v) { return float(uint32_t(v)); }
inline float Ratio(int32_t made, int32_t attempted) { return attempted ? F(made) / F(attempted) : 0.0f; }
uint32_t FieldGoalsMade(const GameStatBlock* s, int block);
uint32_t FieldGoalsAttempted(const GameStatBlock* s, int block);
uint32_t Rebounds(const GameStatBlock* s, int block);
// Points of a block with the game's values (free throws by their value).
int32_t Points(const GameStatBlock* s, int block);
// Performance points of the game: points + 1.5 x (AST + OREB) offensive,
// 1.5 x DREB + 3 x (BLK + STL) defensive, the two added in single precision.
float OffensivePerformance(const GameStatBlock* s);
float DefensivePerformance(const GameStatBlock* s);
float PerformancePoints(const GameStatBlock* s);
// Points of a block of a team record: free throws counted once.
int32_t RecordPoints(const TeamGameRecord* r, int block);

// 1 when the play's team is the home team. A play without a team is a
// logic error that counts as the away team's ball.
bool HomeHasBall(const PossessionPlay* play);
// The offence and defence of the cue (null without a possession or team).
SimTeam* Offence(const GameEvent* cue);
SimTeam* Defence(const GameEvent* cue);

// The game's home and away team slots.
TeamRecord* HomeSlot();
TeamRecord* AwaySlot();
// The schedule entry of the career mode's current game, or null.
const uint8_t* CurrentScheduleEntry();

// Seconds the home (or away) team has trailed at the cue: 0 when it did not
// trail at the possession's start; FLT_MAX without a play.
float TimeBehind(const GameEvent* cue, bool home);

// The team slot of a team's or a player's side.
TeamRecord* SlotOfTeam(const SimTeam* team);
TeamRecord* SlotOfPlayer(const PlayerRecord* player);
bool SlotIsAway(const TeamRecord* slot);
// The first and next player of a team slot's list.
PlayerRecord* FirstOfSlot(bool away);
PlayerRecord* NextOfSlot(bool away, const PlayerRecord* player);

// A per-period figure of a player: the game's counter divided by the cue's
// play's period (whole numbers), or the counter of that period's block.
// No value without the player or with a period below 1 (a cue without a
// play counts as period 2147483647); 0 without his game block.
using PeriodFigure = uint32_t (*)(const GameStatBlock* s, int block);
int32_t PeriodFigureOf(const GameEvent* cue, const PlayerRecord* player, PeriodFigure figure, bool average);

// Level 0, 1 or 2 of a rating against two bounds.
inline int32_t Level(int32_t r, int32_t a, int32_t b) { return r < a ? 0 : (r < b ? 1 : 2); }
inline int32_t Rating(const PlayerRecord* p, int index) { return int32_t(p->ratings[index]); }

// Horizontal feet from (x, z) to the basket at z = direction x 1272.54.
double FeetToBasket(const float* position, int32_t direction);

} // namespace sitvar
