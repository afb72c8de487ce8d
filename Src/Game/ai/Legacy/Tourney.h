// The career's tournament: the bracket, its team entries and the national
// field.
#pragma once

#include <cstddef>
#include <cstdint>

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

extern int32_t g_TourneyTeamCount;
extern int32_t g_TourneyRound;
extern int32_t g_TourneyRounds;
extern int32_t g_TourneyOption;
extern int32_t g_TourneyIsNational;
extern int32_t g_TourneyNoRecord;
extern uint16_t g_TourneyField[kTourneyFieldSize];
extern BracketSlot* g_TourneyBracket;   // (1 << rounds) slots, or null

// Resets the team entries and makes a cleared bracket of (1 << rounds) slots
// (rounds 0..6).
void Tourney_Init(int teamCount, int unused, int rounds, int option, int national);
void Tourney_FreeBracket();
TourneyTeamEntry* Tourney_GetTeamEntry(int index);
int Rpi_GetFieldTeam(int index);
