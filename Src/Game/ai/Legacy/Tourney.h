// The career's tournament: one single-elimination bracket at a time, the
// national one of 64 field teams or a conference's in that conference's own
// format, with its team entries and their players' tournament lines.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/LegacyTypes.h"

constexpr int kTourneyConferenceRows = 32;
constexpr int kTourneyFormatWords = 20;
constexpr int kTourneyNationalPairs = 32;
constexpr int kTourneyNationalRounds = 6;
constexpr int kTourneyFinalRound = 5;
constexpr int kTourneyChampionRound = 6;      // coach byte of a national champion
constexpr int kTourneyConferenceChampion = 100;
constexpr int kTourneyPlayInOccasion = 13;
constexpr int kTourneyMaxIntensity = 5;
constexpr int kTourneySeriesWins = 5;

// What stands at a bracket position.
enum TourneyGameState : int {
    kTourneyGameNone = 0,
    kTourneyGameTeamsUnknown = 1,
    kTourneyGameUnplayed = 2,
    kTourneyGamePlayed = 3,
};

extern int32_t g_TourneyEntryCount;
extern uint32_t g_TourneyNationalPairs[kTourneyNationalPairs][2];
// Rounds 2..5 of each conference's bracket: per pair, -1 no game, 0 the
// team comes from the feeding game, n the conference standings' place n.
extern const int32_t g_ConferenceTourneyFormats[kTourneyConferenceRows][kTourneyFormatWords];

void Tourney_RedrawNationalField();
int Tourney_GetTeamCount();
int Tourney_GetRound();
void Tourney_ResetTeamEntries();
// The team's entry in the running tournament, or null.
TourneyTeamEntry* Tourney_FindTeamEntry(int team);

// Bracket layout: round r holds G(r) = (1 << (rounds - 1)) >> r positions.
int Tourney_GetGamesInRound(int round);
// The games the round holds for this field: 0 before its first round.
int Tourney_GetRoundGameCount(int round);
// The slot of (round, position), or null without a bracket or outside it.
BracketSlot* Tourney_GetSlot(int round, int position);
int Tourney_GetGameState(int round, int position);

void Tourney_SeedBracket();
void Tourney_RegisterTeams();
// The RPI record of the team for a bracket place; its seed through *seed.
RpiRecord* Tourney_PickSeedTeam(int counter, int* seed, int round, int position, int first);
int Tourney_FindTeam(int team);

void Tourney_AdvanceWinner(int round, int position);
void Tourney_PlaySlotGame(BracketSlot* slot);
void Tourney_SimulateGame(int round, int position);
// 1 when the current round is the last, else steps to the next round and 0.
int Tourney_AdvanceRound();

int Tourney_RateSlotIntensity(const BracketSlot* slot);
void Tourney_SetSlotIntensity(BracketSlot* slot);
int Tourney_GetGameIntensity();

int Tourney_Log2(int n);
void Tourney_BuildNationalPairings();

// The twelve award scores of the winning team's players after a game.
void Tourney_RecordPostGameAwards(const uint16_t* scores, int team);

struct GameRecordLine;
struct PlayerRecord;

// Records the career game that has just ended.
void Tourney_RecordPlayedGame();
// Records one player's game into his lines; his award score, 0 (nothing
// written) when either player is missing.
int Tourney_RecordPlayerGame(PlayerRecord* rosterPlayer, const PlayerRecord* gamePlayer, int slot,
                             GameRecordLine* lines);
