// A game started from the host's command line (--play HOME AWAY): an
// exhibition between two roster teams, computer against computer, played to
// the final buzzer; its report goes to the host and the run ends once the
// game has been unloaded.
#pragma once

struct GameFlowStack;

// Fills the settings for the match-up, leaves the front end and pushes the
// in-game screen, as the front end's game set-up would (drawing the players'
// names first when none were drawn yet, as the start screen does). Answers 1,
// or 0 and leaves everything as it was when a team id is not on the roster
// (the run then ends with exit status 2) or when there are no animations to
// play a game with (exit status 1).
int FrontEnd_StartHostGame(int homeTeamId, int awayTeamId);

// 1 while the game the host started runs and has finished its end-of-game
// sequence: nobody is there to leave the post-game, so the game leaves.
int HostGame_IsOver();

// Each frame of the host's game: a game whose clock has stood still for ten
// minutes of play has stopped for good (its players wait for something that
// never comes, as when the animations they play were defaulted for damaged
// data): it is ended, with what happened, and the run exits with status 1.
void HostGame_CheckProgress();

// The game is about to be unloaded, its records still there: the report of
// a host game goes to the host, and so does that of a game the front end
// started and saw `completed` when the host asks for reports.
void HostGame_OnGameUnloading(int completed);
// The game has been unloaded: a host game ends the run, with exit status 1
// when the run lacked some of its data (each package missing, cut short or
// refused was told on the way).
void HostGame_OnGameUnloaded();
