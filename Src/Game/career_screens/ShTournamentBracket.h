// The tournament bracket screen's state that outlives the screen, and a word
// of the tournament screens; both kept in the saves.
#pragma once

#include <cstdint>

#include "Game/career_screens/CareerScreenServices.h"
#include "Game/career_screens/CareerScreenTypes.h"


// 1 while the team is still in the running tournament's bracket.
int ShTournamentBracket_IsTeamAlive(int team);
