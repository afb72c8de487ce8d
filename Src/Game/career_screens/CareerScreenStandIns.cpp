// Stand-ins for the career-mode screens not built yet, under the names their
// own modules will give them: the tournament screens around the bracket and
// the coach card's page.
#include "Game/career_screens/ShTournamentBracket.h"
#include "Game/career_screens/ShTournamentEnds.h"

#include "Game/ai/Legacy/LegacyServices.h"

// ---------------------------------------------------------------------------
// The tournament screens around the bracket

namespace {
int s_screenWord = 0;
int s_draftChecked = 0;
} // namespace

int Tourney_GetScreenWord() { return s_screenWord; }
void Tourney_SetScreenWord(int value) { s_screenWord = value; }

// Until the hub tracks the users' conference tournaments: none is the last.
int FrontEnd_IsLastConferenceTourney() { return 0; }
void ShDepartingPlayers_SetDraftChecked(int checked) { s_draftChecked = checked; }

// ---------------------------------------------------------------------------
// The tournament choice, the hub and the coach card's page: kept for their
// screens.

namespace {
int s_tourneyChoice = 0;
int s_coachCardPage = 0;
} // namespace

int32_t g_BracketResumeFlag = 0;
void Tourney_SetChoice(int choice) { s_tourneyChoice = choice; }
void TourneyHub_Reset() {}
void CoachCard_SetPage(int page) { s_coachCardPage = page; }
int CoachCard_GetPage() { return s_coachCardPage; }

// ---------------------------------------------------------------------------
// Until the tournament hub is built: the bracket's stored conference tells
// the national tournament (-1) from a conference's.

int ShTournamentHub_IsNationalPhase() { return ShTournamentBracket_GetConference() == kBracketNoConference; }
int ShTournamentHub_GetCurrentConference() { return ShTournamentBracket_GetConference(); }
