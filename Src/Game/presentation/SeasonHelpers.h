// The presentation's helpers of a multi-game mode: the roster options a
// mode starts with and the injuries that heal as its days pass.
#pragma once

// Both game-setup roster options ("HOME Roster", "AWAY Roster") to 1.
void Mode_EnableRosterTrades();
// Every participant's injured players heal one game; a player who heals
// makes his team's lineups be rebuilt.
void Mode_AdvanceInjuries();
