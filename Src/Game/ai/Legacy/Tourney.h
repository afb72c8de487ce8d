// The career's tournament: the bracket, its team entries and the national
// field.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/LegacyTypes.h"


// The team's entry in the running tournament, or null.
TourneyTeamEntry* Tourney_FindTeamEntry(int team);
// The twelve award scores of the winning team's players after a game.
void Tourney_RecordPostGameAwards(const uint16_t* scores, int team);
