// Screen 122: the side select of a career game whose two teams the career
// screens have fixed (the front end's preset away and home teams). The
// controllers only choose sides and START plays the game.
#pragma once

#include "Game/screens/ShTeamSelect.h"

struct ArenaRecord;

// The screen's own record: teams, icons and side counts; the rating bars
// are team select's shared ones.
TeamSelectState* TeamPick_GetState();

// The game type by the career phase, the preset teams and the arena (a
// tournament game's at its venue) written to the game's set-up.
void TeamPick_WriteGameSettings();
// START: the set-up written, then the game pushed (which loads it at once).
void TeamPick_StartGame();
// The arena of a tournament venue (a team index for that team's court,
// else a neutral site's arena id), null for none.
ArenaRecord* TeamPick_GetVenueArena(int venue);
