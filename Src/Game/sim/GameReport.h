// The report of a finished game: the final score and each team's box score,
// read from the game records, as a plain table and as JSON.
#pragma once

#include <cstdint>

constexpr int kReportMaxPlayers = 18;   // a whole roster
constexpr int kReportNameLength = 48;

// One line of a box score: a player's, or a team's totals.
struct GameReportLine {
    char name[kReportNameLength];   // UTF-8
    int32_t jersey;                 // 0..99, 100 for "00"; -1 on a totals line
    float seconds;                  // playing time
    int32_t points;
    int32_t fieldGoalsMade;         // twos and threes together
    int32_t fieldGoalsAttempted;
    int32_t threesMade;
    int32_t threesAttempted;
    int32_t freeThrowsMade;
    int32_t freeThrowsAttempted;
    int32_t offensiveRebounds;
    int32_t defensiveRebounds;
    int32_t assists;
    int32_t steals;
    int32_t blocks;
    int32_t turnovers;
    int32_t fouls;
};

struct GameReportSide {
    char team[kReportNameLength];
    int32_t score;                  // the scoreboard's
    int32_t playerCount;
    GameReportLine players[kReportMaxPlayers];
    // The team's own record; its playing time is the players' together.
    GameReportLine totals;
};

struct GameReport {
    GameReportSide sides[2];        // home, away
    int32_t periods;                // 2, and one more per overtime
    int32_t playersPerSide;
    float gameSeconds;              // the halves and overtimes played, by the rules' lengths
    int32_t simFrames;              // simulation frames since the game's start
};

// The report of the game in progress (or just over), while its records are
// still there.
void Report_Collect(GameReport* out);

// Each writes the report into buffer (size bytes, always terminated) and
// answers its length, or -1 when it did not fit.
int Report_FormatTable(const GameReport* report, char* buffer, int size);
int Report_FormatJson(const GameReport* report, char* buffer, int size);
