// The services of the career modes that the rest of the game calls: the
// season, tournament, RPI, recruiting, coach and award records the saves and
// the game read and write.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyTypes.h"

struct EventLogAccess;
struct NameList;
struct TeamRecord;
struct ZkFile;

// ---------------------------------------------------------------------------
// The career's awards

void Awards_Compute();
// The sort list of every player of class 5 or above by overall rating, the
// rest last (one entry a roster player slot); null without a vote table.
const AwardSortEntry* Awards_RankDraftPlayers();
// Frees the vote table and the sort list.
void Awards_Free();
void Awards_RecordPlayerOfGame(int player);
// Answers the player's new MVP count.
int Awards_RecordTournamentMvp(int player);
int Awards_GetLastPlayerOfGame();
int Awards_GetLastTournamentMvp();

// ---------------------------------------------------------------------------
// Career per-player records

extern PlayInGame g_PlayInGame;
extern int32_t g_DepartingListPending;

// The player's 17 growth values (4, 8, ..., 32), players 0..3911; null
// outside.
uint8_t* Growth_GetPlayerValues(int player);
uint8_t* Career_GetDataBlock();

// ---------------------------------------------------------------------------
// The career's coaches

// Teams 0..325; null for any other.
uint8_t* Coach_GetRecord(int team);
uint8_t* Coach_GetTeamRecord(int team);
// The coach's names from the name tables, empty without one.
const ZkWChar* Coach_GetFirstName(int team);
const ZkWChar* Coach_GetLastName(int team);

// ---------------------------------------------------------------------------
// The career modes' side of a game


// ---------------------------------------------------------------------------
// The career mode manager

// The running mode's type, 0 (None) when none runs.
int Mode_GetType();
// The team's first slot among the mode's 34 participant slots, or -1.
int Mode_FindTeamSlot(const TeamRecord* team);
// The participant's user flag word (nonzero: a user runs the team).
int Mode_GetParticipantUserFlag(int slot);
// The participant of a slot, or null; the participant count (in mode None
// the roster's team count).
TeamRecord* Mode_GetTeam(int slot);
int Mode_GetParticipantCount();
// 1 in a postseason (a playoff or the franchise's postseason) on a day
// before the final, day 28; and on the final's day.
int Mode_IsPostseasonRound();
int Mode_IsPostseasonFinal();
// The current day (row) of the mode's schedule, the current game within it
// and the day bound of the schedule (the post-season's four days end there).
int Mode_GetCurrentDay();
int Mode_GetCurrentGame();
int Mode_GetLastDay();
// The 8-byte schedule entry of a day's game (byte 0 its state, byte 1 the
// home slot, byte 2 the away slot, byte 4 the game's number in its series
// from 0); outside the schedule an end-of-day entry with all else 0.
const uint8_t* Mode_GetScheduleGame(int day, int game);
// The games of the day's schedule row that were played and won by the slot.
int Mode_CountDayWins(int slot, int day);
// The slot of the winner of a day's game: the home slot when its score is
// larger, else the away slot (a tie goes to the away side).
int Mode_GetGameWinner(int day, int game);
// 1 when the team's participant slot stands in the first conference group
// (divisions 0 and 1), whose seeds fill the first half of the bracket; 0
// otherwise and for a team outside the mode.
int Team_GetRegionFlag(const TeamRecord* team);
// Keeps one listener (the event log registers itself); nothing reads it.
int Mode_RegisterListener(const void* listener);
int Mode_UnregisterListener();
const void* Mode_GetListener();

// ---------------------------------------------------------------------------
// The name file reader and the pair draw of the random name generator

// Clears both name lists and fills them from the file at path: at most their
// capacities of lines are taken, further lines are skipped. Answers 1 when
// the file was read, 0 when it could not be (the lists stay empty).
int Names_ReadNameFile(const char* path);

// Draws a first- and a last-name entry for a player of the name group and
// answers 1 with their indexes in *firstOut and *lastOut, after marking the
// pair in usageBits (kNamesUsageBytes, may be null). Answers 0 and leaves the
// outputs alone when the pair is refused (the two names are equal, or the
// pair is marked already) or a list is empty.
int Names_PickRandomPair(int16_t* firstOut, int16_t* lastOut, uint8_t* usageBits,
                         const NameList* firstList, const NameList* lastList, int nameGroup);

// ---------------------------------------------------------------------------
// Recruiting

// The prospect's record, or null when the list does not exist or the index
// is outside 0..143.
uint8_t* Recruit_GetProspect(int index);
// Creates the prospect list (cleared records).
void Recruit_BuildProspectTeams();
// Completes the prospects after a load has put their saved fields back.
void Recruit_FinishLoad();
// The load hook (empty), and the release of the recruiting data.
void Recruit_OnLoad();
void Recruit_FreeData();

// ---------------------------------------------------------------------------
// RPI ratings

// The team's record (teams 0..325), or null.
RpiRecord* Rpi_GetTeamRecord(int team);
// The team's data strength (the save keeps it).
int Rpi_GetTeamValue(int team);
void Rpi_SetTeamValue(int team, int value);
// The week of the last computation, -1 when none.
int Rpi_GetWeek();
// After a load: recounts the records from the roster and the schedule and
// ranks the stored scores again, the week becoming the last computed one.
void Rpi_Rebuild(int week);

// ---------------------------------------------------------------------------
// The career's season

extern int32_t g_SeasonWeek;

void Season_AllocBuffers();
// Readies the season data before a season, tournament or Legacy start.
void Season_Prepare();
// The coaches' data, loaded when missing (or again with force); the RPI
// ratings' data.
void Coach_EnsureLoaded(int force);
int Rpi_LoadData();
int Season_GetYear();
void Season_SetYear(int seasons);
// Forgets the season: no schedule (the buffers stay allocated), week 0.
void Season_Reset();
// Builds the schedule from the schedule file and separates clashing games; a
// negative argument draws a new seed, any other reuses the stored one.
void Season_LoadSchedule(int which);
// The schedule, or null while no season exists.
SeasonBlock* Season_GetBlock();

// ---------------------------------------------------------------------------
// The career's tournament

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
