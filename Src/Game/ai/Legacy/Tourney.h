// The career's tournament: the bracket, its team entries and the national
// field.
#pragma once

#include <cstddef>
#include <cstdint>
#include "Game/ai/Legacy/LegacyTypes.h"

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
