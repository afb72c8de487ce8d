// The single-game record book the career keeps and the list of injuries of
// the game being played.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"

// One roster place's line of a finished game, as the record book reads it.
struct GameRecordLine {
    uint16_t unused0;
    uint16_t points;
    uint16_t threesMade;
    uint16_t rebounds;
    uint16_t assists;
    uint16_t steals;
    uint16_t blocks;
};
static_assert(sizeof(GameRecordLine) == 14);

constexpr int kRecordCount = 83;
constexpr int kRecordLineCounters = 7;       // points first, the unused word last
constexpr int kRecordPlayerHighs = 7;        // records 7..13
constexpr int kRecordTeamHighs = 51;         // records 51..56: the first six counters
constexpr int kRecordTeamFewestPoints = 57;

// Record i and holder i belong together; a holder is a player slot or a team.
struct RecordBook {
    int32_t records[kRecordCount];
    int32_t holders[kRecordCount];
};
static_assert(sizeof(RecordBook) == kCareerDataBlockSize);

constexpr int kGameInjuryCapacity = 8;

struct GameInjury {
    uint16_t player;
    uint8_t kind;
};

struct GameInjuryList {
    GameInjury entries[kGameInjuryCapacity];
    int32_t count;
};

// The twelve lines of a team's finished game.
void Records_RecordGame(const GameRecordLine* lines, int team);
// The book's standing records, as a new career starts them.
void Records_Reset();
RecordBook* Records_GetTable();

// Every player's injury cleared, and the year's early entries with them.
void Injury_ClearAll();
void Injury_ResetGameList();
// Notes an injury of this game: the new count, 0 when the list is full.
int Injury_AddToGameList(int player, int kind);
const GameInjuryList* Injury_GetGameList();
// 1 when the player's injury lasts beyond the season (he sits it out).
int Injury_IsLongTerm(int player);
