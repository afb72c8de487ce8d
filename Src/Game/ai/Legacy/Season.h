// The career's season: its buffers, the completed seasons, the week and the
// schedule of every team.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kSeasonTeamCount = 326;
constexpr int kSeasonMaxGames = 33;

// One game of a team's schedule (10 bytes).
struct TeamScheduleGame {
    uint16_t team;                // the schedule's own team
    uint16_t opponent;
    uint8_t byte4;
    uint8_t byte5;
    uint8_t byte6;
    uint8_t scores[2];
    uint8_t flags;
};
static_assert(sizeof(TeamScheduleGame) == 10);

struct TeamSchedule {
    uint8_t gameCount;
    uint8_t unused1;
    TeamScheduleGame games[kSeasonMaxGames];
};
static_assert(sizeof(TeamSchedule) == 332);

struct SeasonScheduleHeader {
    uint8_t bytes[2];
    uint16_t words[3];
};
static_assert(sizeof(SeasonScheduleHeader) == 8);

struct SeasonSchedule {
    SeasonScheduleHeader header;
    TeamSchedule teams[kSeasonTeamCount];
};
static_assert(sizeof(SeasonSchedule) == 8 + 326 * 332);

extern int32_t g_SeasonWeek;

void Season_AllocBuffers();
int Season_GetYear();
void Season_SetYear(int seasons);
// Clears the season's state: no schedule, week 0.
void Season_Reset();
// Builds the schedule; every team's schedule starts empty.
void Season_LoadSchedule(int which);
// The schedule, or null when none is built.
SeasonSchedule* Season_GetSchedule();
