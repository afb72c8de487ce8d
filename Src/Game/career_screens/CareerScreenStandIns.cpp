// Stand-ins for the career-mode screens not built yet, under the names their
// own modules will give them: the tournament bracket screen.
#include "Game/career_screens/ShTournamentBracket.h"

// ---------------------------------------------------------------------------
// ShTournamentBracket

namespace {
uint8_t s_state[kTournamentBracketStateSize];
int s_screenWord = 0;
} // namespace

uint8_t* ShTournamentBracket_GetState() { return s_state; }
int Tourney_GetScreenWord() { return s_screenWord; }
void Tourney_SetScreenWord(int value) { s_screenWord = value; }
