// Screen 122: the side select of a career game whose two teams the career
// screens have fixed (the front end's preset away and home teams). The
// controllers only choose sides and START plays the game.
#pragma once

#include "Game/screens/ShTeamSelect.h"

struct ArenaRecord;

// The screen's own record: teams, icons and side counts; the rating bars
// are team select's shared ones.
TeamSelectState* TeamPick_GetState();

// START: the game type by the career phase, the preset teams and the arena
// written to the game's set-up, then the game pushed.
void TeamPick_StartGame();
// The arena of a tournament venue (a team index for that team's court,
// else a neutral site's arena id), null for none.
ArenaRecord* TeamPick_GetVenueArena(int venue);
