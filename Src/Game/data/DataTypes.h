// RECORDS
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/core/zktypes.h"
#include "Platform/ee/ee_memory.h"

struct ModelInstance;
struct PlayerGameRecord;

constexpr int kRosterMaxRoster = 18;

constexpr int kRosterLineupCount = 8;

constexpr int kRosterLineupSize = 5;

constexpr int kRosterCreatedNameLength = 17;   // wide characters, terminator included

constexpr int kPlayerRatingCount = 26;

constexpr int kPlayerAppearanceCount = 44;     // bytes 81..124

// A player's career, season and third statistics lines.
struct PlayerStatLine {
    enum : int {
        kGamesPlayed, kGamesStarted, kMinutes, kFieldGoalsMade, kFieldGoalsAttempted,
        kThreesMade, kThreesAttempted, kFreeThrowsMade, kFreeThrowsAttempted,
        kReboundsOffensive, kReboundsDefensive, kSteals, kBlocks, kFouls, kAssists,
        kTurnovers, kPoints, kCount
    };
    uint16_t counters[kCount];
};
static_assert(sizeof(PlayerStatLine) == 34);

// A team's season statistics line (the last five counters are ordered
// differently from the player line).
struct TeamStatLine {
    enum : int {
        kWins, kLosses, kPointsScored, kPointsAllowed, kFastBreakPoints, kFieldGoalsMade,
        kFieldGoalsAttempted, kThreesMade, kThreesAttempted, kFreeThrowsMade,
        kFreeThrowsAttempted, kReboundsOffensive, kReboundsDefensive, kSteals, kTurnovers,
        kBlocks, kAssists, kFouls, kCount
    };
    uint16_t counters[kCount];
};
static_assert(sizeof(TeamStatLine) == 36);

struct PlayerRecord {
    uint8_t classYear;            // 0 Freshman .. 3 Senior; counted on as years
    uint8_t generatedFlag;        // cleared for generated players
    uint8_t salaryTier;           // 0..63
    uint8_t formLevel;            // 0..7
    Ptr32<ModelInstance> model;   // the player's model instance while a game's models are loaded
    Ptr32<PlayerGameRecord> gameRecord;   // runtime pointer while a game runs; not relocated
    uint32_t side;                // 0 home, 1 away
    uint16_t id;                  // equals the index in the block's player array
    uint16_t portrait;            // portrait number + 1; 0: the id is used
    Ptr32<ZkWChar> lastName;
    Ptr32<ZkWChar> firstName;
    Ptr32<void> pointer28;
    Ptr32<void> pointer32;
    uint8_t unused36;
    uint8_t jersey;               // 0..99, 100 stands for "00"
    int8_t position;              // PlayerPosition
    int8_t position2;
    int8_t startingSlot;          // 0..4, -1 when not a starter
    uint8_t bestHand;
    uint16_t templateValue;
    uint16_t textIndex;           // index of the player's PlayerTextRecord
    uint8_t created;              // 1 for created players
    uint8_t unused47;
    uint16_t height;              // inches
    uint16_t weight;              // pounds
    uint8_t unused52;
    uint8_t injuryType;           // 0..36, 0 not injured
    uint8_t injuryDuration;       // weeks shown = (duration + 1) / 2
    int8_t ratings[kPlayerRatingCount];           // bytes 55..80, PlayerRating order
    uint8_t appearance[kPlayerAppearanceCount];   // bytes 81..124
    uint8_t unused125;
    PlayerStatLine careerStats;
    PlayerStatLine seasonStats;
    PlayerStatLine thirdStats;
};
static_assert(sizeof(PlayerRecord) == 228);
static_assert(offsetof(PlayerRecord, gameRecord) == 8);
static_assert(offsetof(PlayerRecord, id) == 16);
static_assert(offsetof(PlayerRecord, portrait) == 18);
static_assert(offsetof(PlayerRecord, lastName) == 20);
static_assert(offsetof(PlayerRecord, firstName) == 24);
static_assert(offsetof(PlayerRecord, pointer28) == 28);
static_assert(offsetof(PlayerRecord, pointer32) == 32);
static_assert(offsetof(PlayerRecord, jersey) == 37);
static_assert(offsetof(PlayerRecord, position) == 38);
static_assert(offsetof(PlayerRecord, startingSlot) == 40);
static_assert(offsetof(PlayerRecord, bestHand) == 41);
static_assert(offsetof(PlayerRecord, templateValue) == 42);
static_assert(offsetof(PlayerRecord, textIndex) == 44);
static_assert(offsetof(PlayerRecord, created) == 46);
static_assert(offsetof(PlayerRecord, height) == 48);
static_assert(offsetof(PlayerRecord, weight) == 50);
static_assert(offsetof(PlayerRecord, injuryType) == 53);
static_assert(offsetof(PlayerRecord, injuryDuration) == 54);
static_assert(offsetof(PlayerRecord, ratings) == 55);
static_assert(offsetof(PlayerRecord, appearance) == 81);
static_assert(offsetof(PlayerRecord, careerStats) == 126);
static_assert(offsetof(PlayerRecord, seasonStats) == 160);
static_assert(offsetof(PlayerRecord, thirdStats) == 194);

struct ArenaRecord {
    Ptr32<ZkWChar> name;
    uint32_t venueType;           // 0 fieldhouse, 1 arena, 2 stadium
    Ptr32<void> pointer8;
    Ptr32<char> stadiumPackage;   // narrow package name of the venue
    Ptr32<void> pointer16;
    Ptr32<ZkWChar> subtitle;
    Ptr32<void> pointer24;
    uint16_t id;                  // street courts use 600 and up
    uint8_t venueFlag;            // set: no pre-game introductions
    uint8_t unused31[3];
    uint8_t available;            // nonzero: may be chosen in the game setup
    uint8_t unused35;
    float lightLevel;
};
static_assert(sizeof(ArenaRecord) == 40);
static_assert(offsetof(ArenaRecord, stadiumPackage) == 12);
static_assert(offsetof(ArenaRecord, subtitle) == 20);
static_assert(offsetof(ArenaRecord, id) == 28);
static_assert(offsetof(ArenaRecord, venueFlag) == 30);
static_assert(offsetof(ArenaRecord, available) == 34);
static_assert(offsetof(ArenaRecord, lightLevel) == 36);

struct TeamRecord {
    int32_t id;                   // 800 and above: a custom team
    Ptr32<ZkWChar> name;          // first form
    Ptr32<ZkWChar> selectName;    // shown in team selection; the playbook's display name
    Ptr32<ZkWChar> name2;         // second form
    Ptr32<ArenaRecord> arena;     // home arena
    uint16_t rosterCount;         // at most 18
    uint16_t savedRosterCount;
    Ptr32<void> pointer24;
    Ptr32<char> playbookFile;
    uint8_t unused32[8];
    uint32_t payroll;
    Ptr32<PlayerRecord> roster[kRosterMaxRoster];        // depth order
    Ptr32<PlayerRecord> savedRoster[kRosterMaxRoster];   // the team's default list
    Ptr32<char> shortName;        // narrow, for printed schedules and recruiting texts
    uint8_t conference;           // 0..31
    uint8_t uniformSet;
    uint8_t unused194[6];
    Ptr32<char> coachFirstName;
    Ptr32<char> coachLastName;
    Ptr32<void> pointer208;
    uint16_t coachHeight;         // inches
    uint16_t songNumber;          // names the team's own band songs
    uint8_t unused216[4];
    uint8_t coachYears;
    uint8_t unused221[4];
    uint8_t playCallValue;        // 0..100
    uint8_t unused226[2];
    uint16_t lineups[kRosterLineupCount][kRosterLineupSize];        // player ids
    uint16_t savedLineups[kRosterLineupCount][kRosterLineupSize];
    TeamStatLine seasonStats;
    // Words 2, 5 and 6 (bytes 428, 434, 436) are counted up by the career
    // modes' season step.
    uint16_t seasonWords[7];
    uint16_t offenseWeight;       // percent 0..100
    uint8_t unused440[8];
};
static_assert(sizeof(TeamRecord) == 448);
static_assert(offsetof(TeamRecord, arena) == 16);
static_assert(offsetof(TeamRecord, rosterCount) == 20);
static_assert(offsetof(TeamRecord, savedRosterCount) == 22);
static_assert(offsetof(TeamRecord, playbookFile) == 28);
static_assert(offsetof(TeamRecord, payroll) == 40);
static_assert(offsetof(TeamRecord, roster) == 44);
static_assert(offsetof(TeamRecord, savedRoster) == 116);
static_assert(offsetof(TeamRecord, shortName) == 188);
static_assert(offsetof(TeamRecord, conference) == 192);
static_assert(offsetof(TeamRecord, uniformSet) == 193);
static_assert(offsetof(TeamRecord, coachFirstName) == 200);
static_assert(offsetof(TeamRecord, coachLastName) == 204);
static_assert(offsetof(TeamRecord, pointer208) == 208);
static_assert(offsetof(TeamRecord, coachHeight) == 212);
static_assert(offsetof(TeamRecord, songNumber) == 214);
static_assert(offsetof(TeamRecord, coachYears) == 220);
static_assert(offsetof(TeamRecord, playCallValue) == 225);
static_assert(offsetof(TeamRecord, lineups) == 228);
static_assert(offsetof(TeamRecord, savedLineups) == 308);
static_assert(offsetof(TeamRecord, seasonStats) == 388);
static_assert(offsetof(TeamRecord, seasonWords) == 424);
static_assert(offsetof(TeamRecord, offenseWeight) == 438);

constexpr int kNamesFirstListCapacity = 1000;

constexpr int kNamesLastListCapacity = 1500;
