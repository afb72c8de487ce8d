// The versus screen (screen 400) shown while a game's packages load.
#pragma once

// 1 when the versus screen has played its presentation to the end (state 8).
int ShVersus_IsFinished();

// Until the screen's own steps exist, nothing advances its state; it starts at
// the end state so that a load that waits for it never hangs. Lets the loader's
// wait be driven from outside.
void ShVersus_SetState(int state);

// The match-up overlay (screen 410) that slides the teams' boxes in at the
// start of a game: one step of it, and 1 once it has run to its end.
void ShMatchupLoading_Update(float seconds);
int ShMatchupLoading_IsFinished();
