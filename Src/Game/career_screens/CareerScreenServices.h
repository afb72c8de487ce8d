// The services of the career-mode screens that the rest of the game calls:
// the tournament bracket screen's saved state.
#pragma once

#include <cstdint>

#include "Game/career_screens/CareerScreenTypes.h"

// ---------------------------------------------------------------------------
// The tournament bracket screen's state that outlives the screen, and a word of
// the tournament screens

uint8_t* ShTournamentBracket_GetState();
// After a restore: brings every field of the record that indexes a table or a
// bracket position back into range; 1 when the record needed mending.
int ShTournamentBracket_CheckRestoredState();
// After a restore: the tournament hub's conference count (0..4) and list
// back in range; 1 when something was mended.
int ShTournamentHub_CheckRestoredState();
// After a restore: the opening-round game's record back into range (teams of
// the roster, scores of a game, flags 0 or 1); 1 when it needed mending.
int ShOpeningRound_CheckRestoredState();
int Tourney_GetScreenWord();
void Tourney_SetScreenWord(int value);

// ---------------------------------------------------------------------------
// What the modes menu hands the career screens

void Tourney_SetChoice(int choice);
void TourneyHub_Reset();
// The coach profile's mode (0 from the modes menu).
void CoachProfile_SetMode(int mode);
int CoachProfile_GetMode();
// The page the coach card opens on (0 card, 1 goals, 2 recap).
void CoachCard_SetPage(int page);
int CoachCard_GetPage();
// Set by the modes menu on every input; the bracket screen clears it.
extern int32_t g_BracketResumeFlag;

// ---------------------------------------------------------------------------
// The tournament bracket's conference and venue

// The conference whose tournament the tournament screens show, -1 for the
// national tournament; the game-modes menu sets it for a tournament start.
void ShTournamentBracket_SetConference(int conference);
int ShTournamentBracket_GetConference();
// The team or neutral site whose court hosts the current tournament game,
// or -1 for the home team's own.
int ShTournamentBracket_GetVenue();
