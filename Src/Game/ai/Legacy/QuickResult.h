// The quick result of a mode-schedule game nobody plays, and the stat lines
// every player carries (season, career and last season).
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/data/DataTypes.h"

struct PlayerRecord;
struct TeamRecord;

using StatLine = PlayerStatLine;

constexpr int kQuickResultSlots = 18;         // room of a working set
constexpr int kQuickResultMaxDressed = 12;
constexpr int kQuickResultTeamMinutes = 14400; // game units a team's players share
constexpr int kQuickResultFullGame = 2880;     // one player's whole game
constexpr int kQuickResultInjuryRows = 35;

enum QuickResultStarKind : uint32_t {
    kQuickStarNone = 0,
    kQuickStarForward = 1,   // the last counter holds rebounds
    kQuickStarGuard = 2,     // the last counter holds steals
};

// The best performer of a quick result, as the day's results overlay shows it.
struct QuickResultStarLine {
    uint32_t kind;
    Ptr32<PlayerRecord> player;
    uint8_t fieldGoalsAttempted;
    uint8_t fieldGoalsMade;
    uint8_t points;
    uint8_t last;
    uint8_t unused12[4];
};
static_assert(sizeof(QuickResultStarLine) == 16);

// Plays the mode schedule's game (day, game) by quick result; the option and
// user words are not read. Answers 1 when the scores were level before the
// tie-break.
int QuickResult_SimulateGame(TeamRecord* home, TeamRecord* away, int option, int day, int game, int homeUser,
                             int awayUser);
void QuickResult_GenerateLines(PlayerRecord* copies, PlayerRecord** players, StatLine* lines, float* minutes,
                               int count);
int QuickResult_GenerateScoring(const PlayerRecord* copies, StatLine* lines, const float* minutes, int count,
                                float teamFactor);
int QuickResult_RollInjury(PlayerRecord* copies, int count);
int QuickResult_RatingBucket(int value);
int QuickResult_ThreePointBucket(int value);
void QuickResult_FinishGame(TeamRecord* home, TeamRecord* away, int flag);

int StatLine_SumPoints(const StatLine* lines, int count);
int StatLine_SumTurnovers(const StatLine* lines, int count);
int StatLine_SumSteals(const StatLine* lines, int count);
int StatLine_SumFieldGoalsMade(const StatLine* lines, int count);
int StatLine_SumFieldGoalsAttempted(const StatLine* lines, int count);
int StatLine_SumThreeMade(const StatLine* lines, int count);
int StatLine_SumThreeAttempts(const StatLine* lines, int count);
int StatLine_SumFreeMade(const StatLine* lines, int count);
int StatLine_SumFreeAttempts(const StatLine* lines, int count);
int StatLine_SumOffRebounds(const StatLine* lines, int count);
int StatLine_SumDefRebounds(const StatLine* lines, int count);
int StatLine_SumBlocks(const StatLine* lines, int count);
int StatLine_SumAssists(const StatLine* lines, int count);
int StatLine_SumFouls(const StatLine* lines, int count);
int StatLine_SumNothing(const StatLine* lines, int count);

void StatLine_ResetSeason();
void StatLine_AddSeasonToCareer();
