// The post-season's hub (screen 245) and the small tournament menus below it:
// 248 the tournament menu of season and Legacy careers, 249 the tournament
// statistics menu, 244 the season statistics menu and 246 the tournament
// menu of tournament mode.
#pragma once

#include <cstdint>

#include "Game/career_screens/CareerScreenServices.h"

struct ShellObject;
struct ShellScreen;
struct SeasonMenu;

constexpr int kTourneyHubMaxConferences = 4;
constexpr int kTourneyHubOptions = 6;

enum TourneyHubOption : int {
    TOURNEYHUB_BRACKET = 0,
    TOURNEYHUB_TEAM = 1,
    TOURNEYHUB_TOURNAMENT = 2,
    TOURNEYHUB_OPTIONS = 3,
    TOURNEYHUB_SAVE = 4,
    TOURNEYHUB_QUIT = 5,
};

extern ShellScreen g_ShTourneyHubScreen;
extern ShellScreen g_ShTourneyMenu248Screen;
extern ShellScreen g_ShTourneyMenu249Screen;
extern ShellScreen g_ShTourneyMenu244Screen;
extern ShellScreen g_ShTourneyMenu246Screen;

// The conference count (saved with the career; the game-mode screen and the
// season menu clear it). A count outside 0..4 is clamped.
int ShTournamentHub_GetConferenceCount();
void ShTournamentHub_SetConferenceCount(int count);
void ShTournamentHub_ClearConferenceCount();
// The users' conference of the current tournament index, -1 when none.
int ShTournamentHub_GetCurrentConference();
int ShTournamentHub_GetConference(int entry);
// 1 in career phase 3 (the national tournament).
int ShTournamentHub_IsNationalPhase();
int ShTournamentHub_IsUnderway();
int ShTournamentHub_IsSimulating();
// Appends each career user's conference once (never 13 or 14, which hold no
// tournament); the count grows with each entry but is not reset here.
void ShTournamentHub_BuildConferenceList();

void ShTournamentHub_Enter(ShellObject* shell);
void ShTournamentHub_OnTop(ShellObject* shell);
void ShTournamentHub_Update(ShellObject* shell);
void ShTournamentHub_Input(ShellObject* shell, int32_t controller);
void ShTournamentHub_Draw(ShellObject* shell);

// The hub's menu, and the tournament menus by screen id (null otherwise).
SeasonMenu* ShTournamentHub_GetMenu();
SeasonMenu* ShTourneyMenu_Get(int screen);
// 246's fourth item: "Awards" in tournament mode, "Top 25" otherwise.
const char* ShTourneyMenu_GetItem4Text();

// The bracket's "last of the users' conference tournaments" mark.
void FrontEnd_SetLastConferenceTourney(int flag);
