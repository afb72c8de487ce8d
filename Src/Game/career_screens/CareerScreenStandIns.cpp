// Stand-ins for the career-mode screens not built yet, under the names their
// own modules will give them: the tournament's screen word and choice and
// the coach card's page.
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
// The tournament choice and the coach card's page: kept for their screens.

namespace {
int s_tourneyChoice = 0;
int s_coachCardPage = 0;
} // namespace

int32_t g_BracketResumeFlag = 0;
void Tourney_SetChoice(int choice) { s_tourneyChoice = choice; }
void CoachCard_SetPage(int page) { s_coachCardPage = page; }
int CoachCard_GetPage() { return s_coachCardPage; }
