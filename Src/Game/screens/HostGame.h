// A game started from the host's command line (--play HOME AWAY): an
// exhibition between two roster teams, computer against computer.
#pragma once

// Fills the settings for the match-up, leaves the front end and pushes the
// in-game screen, as the front end's game set-up would (drawing the players'
// names first when none were drawn yet, as the start screen does). Answers 1,
// or 0 and leaves everything as it was when a team id is not on the roster.
int FrontEnd_StartHostGame(int homeTeamId, int awayTeamId);
