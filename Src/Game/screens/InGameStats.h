// The box-score counters the in-game statistics screens and the
// end-of-period panels show: read from a player's or a team's game record by
// block (0 the whole game, 1 and 2 the halves, 3 the overtimes; a block
// above 3 reads 3), every counter taken as unsigned, a missing record 0.
#pragma once

#include <cstdint>

struct GameStatBlock;
struct PlayerRecord;
struct TeamGameRecord;
struct TeamGameState;

typedef uint32_t (*InGameCountFn)(const GameStatBlock* stats, int block);
typedef float (*InGameRatioFn)(const GameStatBlock* stats, int block);

// The counters of the player's game record, or null without one.
const GameStatBlock* InGameStats_OfPlayer(const PlayerRecord* player);
// The on-court team records of a side (0 home, 1 away), null when missing.
const TeamGameRecord* InGameStats_TeamRecord(int side);
const TeamGameState* InGameStats_TeamState(int side);
const GameStatBlock* InGameStats_OfTeam(int side);

// Points by the current shot values; the team count takes a free throw as
// one point.
uint32_t InGameStats_Points(const GameStatBlock* stats, int block);
uint32_t InGameStats_TeamPoints(const GameStatBlock* stats, int block);
uint32_t InGameStats_FieldGoalsMade(const GameStatBlock* stats, int block);
uint32_t InGameStats_FieldGoalsAttempted(const GameStatBlock* stats, int block);
uint32_t InGameStats_ThreesMade(const GameStatBlock* stats, int block);
uint32_t InGameStats_ThreesAttempted(const GameStatBlock* stats, int block);
uint32_t InGameStats_FreeThrowsMade(const GameStatBlock* stats, int block);
uint32_t InGameStats_FreeThrowsAttempted(const GameStatBlock* stats, int block);
uint32_t InGameStats_Assists(const GameStatBlock* stats, int block);
uint32_t InGameStats_Rebounds(const GameStatBlock* stats, int block);
uint32_t InGameStats_OffensiveRebounds(const GameStatBlock* stats, int block);
uint32_t InGameStats_DefensiveRebounds(const GameStatBlock* stats, int block);
uint32_t InGameStats_Steals(const GameStatBlock* stats, int block);
uint32_t InGameStats_Blocks(const GameStatBlock* stats, int block);
uint32_t InGameStats_Turnovers(const GameStatBlock* stats, int block);
uint32_t InGameStats_Fouls(const GameStatBlock* stats, int block);
uint32_t InGameStats_PointsInPaint(const GameStatBlock* stats, int block);
uint32_t InGameStats_FastBreakPoints(const GameStatBlock* stats, int block);
// Made over attempted in single precision, 0 without an attempt.
float InGameStats_FieldGoalRatio(const GameStatBlock* stats, int block);
float InGameStats_ThreeRatio(const GameStatBlock* stats, int block);
float InGameStats_FreeThrowRatio(const GameStatBlock* stats, int block);

// A ratio as a percentage with one tenth, cut rather than rounded: 0.4567
// reads "45.6", 1.0 "100.0".
void InGameStats_FormatPercent(char* out, int size, float ratio);
// A whole-game ratio as the box scores print it (".480", "1.00").
void InGameStats_FormatRatio(char* out, int size, float ratio);
