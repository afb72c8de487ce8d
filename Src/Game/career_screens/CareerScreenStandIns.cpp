// Stand-ins for the career-mode screens not built yet, under the names their
// own modules will give them: the tournament's screen word and choice.
#include "Game/career_screens/CareerScreenServices.h"
#include "Game/career_screens/ShTournamentBracket.h"

// ---------------------------------------------------------------------------
// The tournament screens' word

namespace {
int s_screenWord = 0;
} // namespace

int Tourney_GetScreenWord() { return s_screenWord; }
void Tourney_SetScreenWord(int value) { s_screenWord = value; }

// ---------------------------------------------------------------------------
// The tournament choice: kept for its screen.

namespace {
int s_tourneyChoice = 0;
} // namespace

int32_t g_BracketResumeFlag = 0;
void Tourney_SetChoice(int choice) { s_tourneyChoice = choice; }
