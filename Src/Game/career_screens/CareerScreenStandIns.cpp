// Stand-ins for the career-mode screens not built yet, under the names their
// own modules will give them: the tournament bracket screen and the coach
// card's page.
#include "Game/career_screens/ShTournamentBracket.h"

#include "Game/ai/Legacy/Tourney.h"

// ---------------------------------------------------------------------------
// ShTournamentBracket

namespace {
uint8_t s_state[kTournamentBracketStateSize];
int s_screenWord = 0;
int s_bracketConference = -1;
} // namespace

uint8_t* ShTournamentBracket_GetState() { return s_state; }
void ShTournamentBracket_SetConference(int conference) { s_bracketConference = conference; }
int ShTournamentBracket_GetConference() { return s_bracketConference; }
// No bracket is played yet: every game is on the home team's court.
int ShTournamentBracket_GetVenue() { return -1; }
int Tourney_GetScreenWord() { return s_screenWord; }
void Tourney_SetScreenWord(int value) { s_screenWord = value; }
// Until the bracket screen knows who is out: every team with an entry.
int ShTournamentBracket_IsTeamAlive(int team) { return Tourney_FindTeamEntry(team) != nullptr; }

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
