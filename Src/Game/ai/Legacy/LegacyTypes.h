// RECORDS
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/data/DataTypes.h"
#include "Platform/ee/ee_memory.h"

constexpr int kCareerGrowthValues = 17;

constexpr int kCareerDataBlockSize = 664;

struct PlayInGame {
    int32_t teams[2];
    int32_t scores[2];            // -1 while not played
    int32_t played;
};

constexpr int kCoachRecordSize = 30;

constexpr int kCoachTeamRecordSize = 14;

// The pair-usage bit set: one row of bits per first-name entry, one bit per
// last-name entry.
constexpr uint32_t kNamesUsageRowBytes = (kNamesLastListCapacity + 7) / 8;

constexpr uint32_t kNamesUsageBytes = kNamesFirstListCapacity * kNamesUsageRowBytes;

constexpr int kRecruitProspectCount = 144;

constexpr int kRecruitProspectSize = 1456;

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

constexpr int kTourneyFieldSize = 66;

constexpr int kTourneyTeamEntries = 66;

constexpr int kTourneyMaxRounds = 6;

constexpr int kTourneyEntryPlayers = 12;

struct BracketSlot {
    uint16_t words[6];
    uint32_t value;
    uint8_t state;
    uint8_t unused17[3];
};
static_assert(sizeof(BracketSlot) == 20);

struct TourneyTeamEntry {
    uint8_t seed;
    uint8_t slot;
    uint8_t wins;
    uint8_t losses;
    uint16_t players[kTourneyEntryPlayers][16];   // each player's statistics counters
};
static_assert(sizeof(TourneyTeamEntry) == 388);
