// The versus screen (screen 400) shown while a game's packages load.
#pragma once

// 1 when the versus screen has played its presentation to the end (state 8).
int ShVersus_IsFinished();

// Until the screen's own steps exist, nothing advances its state; it starts at
// the end state so that a load that waits for it never hangs. Lets the loader's
// wait be driven from outside.
void ShVersus_SetState(int state);
// The home and away team numbers the versus screen recorded, -1 none.
int ShVersus_GetHomeTeam();
int ShVersus_GetAwayTeam();
