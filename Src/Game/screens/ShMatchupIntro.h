// The match-up introduction (screen 909): both teams, the venue and the
// kind of game over the broadcast's opening, for as long as the opening
// commentary runs; and its twin 951, which no flow opens.
#pragma once

struct TeamRecord;

// Once per game frame: steps the match-up overlay until it has finished,
// then opens the introduction and closes it once the opening is over.
void ShMatchupIntro_Update(float seconds);
// Pops the introduction at once when it is the Shell's top screen.
void ShMatchupIntro_Close();
// 1 while the introduction is the Shell's top screen.
int ShMatchupIntro_IsShown();
// The venue line: the team's home arena's name, upper-cased; a team, arena
// or name that is missing leaves the line as it was.
void ShMatchupIntro_SetVenueText(const TeamRecord* team);
const char* ShMatchupIntro_GetVenueText();
// The caption of the kind of game being played.
const char* ShMatchupIntro_GetGameTypeCaption();
// The introduction's clock and the time it lasts (0 until taken).
float ShMatchupIntro_GetClock();
float ShMatchupIntro_GetDuration();
