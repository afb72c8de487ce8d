// The tournament bracket screen's state that outlives the screen, and a word
// of the tournament screens; both kept in the saves.
#pragma once

#include <cstdint>

constexpr int kTournamentBracketStateSize = 116;

uint8_t* ShTournamentBracket_GetState();
int Tourney_GetScreenWord();
void Tourney_SetScreenWord(int value);
