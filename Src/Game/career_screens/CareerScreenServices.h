// The services of the career-mode screens that the rest of the game calls:
// the tournament bracket screen's saved state.
#pragma once

#include <cstdint>

#include "Game/career_screens/CareerScreenTypes.h"

// ---------------------------------------------------------------------------
// The tournament bracket screen's state that outlives the screen, and a word of
// the tournament screens

uint8_t* ShTournamentBracket_GetState();
int Tourney_GetScreenWord();
void Tourney_SetScreenWord(int value);
