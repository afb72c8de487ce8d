// The career modes' side of a game: the occasion of a game, the current
// tournament slot and the results a completed game records.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"

struct ArenaRecord;
struct TeamRecord;

// The occasion the career gives the game for a side (0 none; 4 and 5 mark
// the side's player models).
int Career_PickOccasion(int side, const TeamRecord* team);
// Byte 9 of the current tournament slot (its high four bits are the music
// atmosphere of a career game).
uint8_t Tourney_GetCurrentSlotByte9();
int Tourney_IsRunning();
// The venue of the tournament bracket's current game, or null.
const ArenaRecord* Tourney_GetBracketVenue();

// A completed game's result, where the career keeps it.
void Season_RecordGameResult(int homeId, int awayId, int homeScore, int awayScore);
void Tourney_RecordSlotResult(int homeId, int awayId, int homeScore, int awayScore);

struct EventLogAccess;

