// The two roster screens of one family: the depth chart (265), which
// reorders the career user's team in each of its six lineup sets, and the
// in-game player lock (922), which holds the controller that opened it to
// one of its team's players on the court. What they show and keep, for the
// screens and their tests.
#pragma once

#include <cstdint>

#include "Game/data/DataTypes.h"

struct PlayerRecord;
struct TeamRecord;

constexpr int kDepthChartSets = 6;
// A set's order lists the whole roster: its five, then the others.
constexpr int kDepthChartOrderLength = kRosterMaxRoster;
constexpr int kDepthChartColumns = 30;
constexpr int kPlayerLockColumns = 28;

// "Starter", "ThreePointer", "Big", "Small", "Bench", "Defense"; null outside.
const char* ShDepthChart_GetSetName(int set);
int ShDepthChart_GetSet();
int ShDepthChart_GetAvailable();
int ShDepthChart_GetPickedRow();
int ShDepthChart_GetCursorRow();
// The id on a row of a set's order (0 outside it).
int ShDepthChart_GetOrderId(int set, int row);
// The header and long name of a rating column of either screen (null outside).
const char* ShDepthChart_GetHeader(int column);
const char* ShDepthChart_GetLongName(int column);
const char* ShPlayerLock_GetHeader(int column);
// A cell of the depth chart's rating grid for the player on the row; 0 when
// it shows no text ("ShtRnk" draws its fill bar instead).
int ShDepthChart_FormatCell(char* out, int size, const PlayerRecord* player, int row, int column);
int ShPlayerLock_FormatCell(char* out, int size, const PlayerRecord* player, int column);
// The "ShtRnk" bar's length: 0.1 + 0.9 x the player's shooting value placed
// between the smallest and largest over all players.
float ShDepthChart_GetShootingFill(const PlayerRecord* player);
// Two rows of a set's order (kDepthChartOrderLength ids, the first `count`
// shown) change places: the set's first five take the players the rows now
// hold, and for the "Starter" set the roster list follows the order. Rows
// outside 0..count-1 change nothing.
void ShDepthChart_SwapRows(TeamRecord* team, uint16_t* order, int count, int set, int picked, int row);

// The player lock: the owner, the rows (none and the court slots), the
// selection, every controller's lock on this team (-1 for none on it) and
// its icon colour (-1 when absent).
int ShPlayerLock_GetController();
int ShPlayerLock_GetRows();
int ShPlayerLock_GetSelection();
const PlayerRecord* ShPlayerLock_GetSelectedPlayer();
int ShPlayerLock_GetLock(int controller);
int ShPlayerLock_GetIconColor(int controller);
