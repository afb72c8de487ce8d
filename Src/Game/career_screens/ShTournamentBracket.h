// The tournament bracket screen's state that outlives the screen, and a word
// of the tournament screens; both kept in the saves.
#pragma once

#include <cstdint>
#include "Game/career_screens/CareerScreenTypes.h"

uint8_t* ShTournamentBracket_GetState();
int Tourney_GetScreenWord();
void Tourney_SetScreenWord(int value);
