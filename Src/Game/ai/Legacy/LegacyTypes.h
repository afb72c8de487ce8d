// RECORDS
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/data/DataTypes.h"
#include "Platform/ee/ee_memory.h"

constexpr int kCareerGrowthValues = 17;

// An entry of the awards' sort lists: the key, best first, and the player
// (or team).
struct AwardSortEntry {
    int16_t key;
    uint16_t id;
};
static_assert(sizeof(AwardSortEntry) == 4);

constexpr int kCareerDataBlockSize = 664;

struct PlayInGame {
    int32_t teams[2];
    int32_t scores[2];            // -1 while not played
    int32_t played;
    int32_t resultPending;        // the game is out at the front end; not saved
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

// One game of a team's schedule (10 bytes). Every game is held twice, once
// in each team's list, with the same date and the same two scores.
struct SeasonGame {
    int16_t team;                 // the team whose list holds the entry
    int16_t opponent;
    int8_t week;                  // 0-based week of the season
    int8_t day;                   // 0 Sunday .. 6 Saturday
    uint8_t hour;
    uint8_t homeScore;            // 255 both while unplayed
    uint8_t awayScore;
    uint8_t flags;                // SeasonGameFlag, broadcast level in bits 4..6
};
static_assert(sizeof(SeasonGame) == 10);
static_assert(offsetof(SeasonGame, week) == 4 && offsetof(SeasonGame, flags) == 9);

enum SeasonGameFlag : uint8_t {
    kSeasonGameConference = 0x01,
    kSeasonGameHome = 0x02,        // the entry's own team is at home
    kSeasonGamePlayMark = 0x04,    // a user plays it: the simulation stops before it
    kSeasonGameMark = 0x08,        // swapped by a difficulty change, or decided in overtime
    kSeasonGameBroadcastMask = 0x70,
    kSeasonGameRescheduled = 0x80,
};

constexpr uint8_t kSeasonUnplayedScore = 255;

struct TeamSchedule {
    uint8_t gameCount;
    uint8_t unused1;
    SeasonGame games[kSeasonMaxGames];
};
static_assert(sizeof(TeamSchedule) == 332);

struct SeasonHeader {
    uint8_t dayFilter;            // 0..6, or 7 for every day
    uint8_t currentWeek;
    uint16_t teamFilter;
    uint16_t conferenceFilter;
    uint16_t weekCount;
};
static_assert(sizeof(SeasonHeader) == 8);

struct SeasonBlock {
    SeasonHeader header;
    TeamSchedule teams[kSeasonTeamCount];
};
static_assert(sizeof(SeasonBlock) == 8 + 326 * 332);

// A team's season record with its three rankings (40 bytes).
struct RpiRecord {
    uint8_t wins;
    uint8_t losses;
    uint8_t conferenceWins;
    uint8_t conferenceLosses;
    uint8_t worstRank;            // the largest rank of any kind so far
    uint8_t unused5;
    uint16_t team;
    int16_t rank[3];              // RpiKind; -1 until the first computation
    int16_t previousRank[3];
    int16_t score[3];             // poll points, or RPI x 10000
    int16_t averageMargin;
    float winPct;
    float rpi;
    float strengthOfSchedule;
};
static_assert(sizeof(RpiRecord) == 40);
static_assert(offsetof(RpiRecord, rank) == 8 && offsetof(RpiRecord, previousRank) == 14 &&
              offsetof(RpiRecord, score) == 20 && offsetof(RpiRecord, winPct) == 28);

enum RpiKind : int { kRpiBroadcastPoll = 0, kRpiPressPoll = 1, kRpiRating = 2, kRpiKinds = 3 };

constexpr int kTourneyFieldSize = 66;

// Entries kept (the save keeps 65 of them); a tournament registers at most
// kTourneyEntryLimit teams.
constexpr int kTourneyTeamEntries = 66;

constexpr int kTourneyEntryLimit = 64;

constexpr int kTourneyMaxRounds = 6;

constexpr int kTourneyEntryPlayers = 12;

constexpr int16_t kTourneyNoTeam = 32767;

constexpr uint16_t kTourneyNoScore = 65535;

// One game of the bracket (20 bytes, as the save stores it).
struct BracketSlot {
    int16_t teamA;                // roster team, kTourneyNoTeam until known
    int16_t seedA;                // national: field rank 0..63; conference: seed - 1
    int16_t teamB;
    int16_t seedB;
    uint16_t scoreA;              // kTourneyNoScore until played
    uint16_t scoreB;
    uint32_t unused12;
    uint8_t flags;                // BracketSlotFlag, importance level in bits 4..7
    uint8_t unused17[3];
};
static_assert(sizeof(BracketSlot) == 20);
static_assert(offsetof(BracketSlot, scoreA) == 8 && offsetof(BracketSlot, unused12) == 12 &&
              offsetof(BracketSlot, flags) == 16);

enum BracketSlotFlag : uint8_t {
    kBracketSlotPlayMark = 0x01,  // a user plays the game: a bracket run stops at it
    kBracketSlotIntensityShift = 4,
};

// The sixteen counters of a player's tournament line.
enum TourneyLineCounter : int {
    kTourneyLineGames,
    kTourneyLineMinutes,
    kTourneyLineFieldGoalsMade,
    kTourneyLineFieldGoalsAttempted,
    kTourneyLineThreesMade,
    kTourneyLineThreesAttempted,
    kTourneyLineFreeThrowsMade,
    kTourneyLineFreeThrowsAttempted,
    kTourneyLineReboundsOffensive,
    kTourneyLineReboundsDefensive,
    kTourneyLineSteals,
    kTourneyLineBlocks,
    kTourneyLineAssists,
    kTourneyLineTurnovers,
    kTourneyLinePoints,
    kTourneyLineFouls,
    kTourneyLineCounters,
};

struct TourneyTeamEntry {
    int16_t team;                 // -1 free; entries fill from the front
    uint8_t wins;
    uint8_t losses;
    uint16_t players[kTourneyEntryPlayers][kTourneyLineCounters];   // by roster slot
};
static_assert(sizeof(TourneyTeamEntry) == 388);
static_assert(offsetof(TourneyTeamEntry, wins) == 2 && offsetof(TourneyTeamEntry, players) == 4);
