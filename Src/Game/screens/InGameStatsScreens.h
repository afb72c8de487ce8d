// What the in-game statistics screens show, as their cells print it: the
// box score of one team (932), the two teams side by side (931) and the
// injured players of both teams (934).
#pragma once

#include <cstdint>

struct PlayerRecord;
struct TeamRecord;

// Screen 932: the player of the current row (null without one), a stats
// column's long name (null outside the 19), and a cell of a player's row.
const PlayerRecord* ShPlayerStats_GetSelectedPlayer();
const char* ShPlayerStats_GetColumnLongName(int column);
void ShPlayerStats_FormatCell(char* out, int size, const PlayerRecord* player, int column);

// Screen 931: its row count and labels, and the value of a row for a side
// (0 home, 1 away): 1, or 0 and nothing without the side's records.
int ShTeamComparison_GetRowCount();
const char* ShTeamComparison_GetRowLabel(int row);
int ShTeamComparison_FormatRow(char* out, int size, int row, int side);

// Screen 934: the injured counts of the game's teams as last entered, the
// player of a row and its team (null when the row has none), and the row
// the player layers show (-1 none).
int ShTeamInjuries_GetHomeCount();
int ShTeamInjuries_GetAwayCount();
const PlayerRecord* ShTeamInjuries_GetRowPlayer(int row, const TeamRecord** team);
int ShTeamInjuries_GetShownRow();
// A cell's text and colour (names fitted to the width in the font): 1, or
// 0 when the cell shows nothing.
struct ZkFont;
int ShTeamInjuries_FormatCell(char* out, int size, uint32_t* colour, int row, int column, ZkFont* font, int width);
