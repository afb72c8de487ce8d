// The in-game coaching screens of the pause menus that change what the
// user's team does: the double team screen (917) and the substitutions
// screen (921). What they show and keep, for the screens and their tests.
#pragma once

#include <cstdint>

#include "Game/screens/ShPressure_Game.h"

struct PlayerRecord;
struct TeamRecord;

// The game's players a side, 1..5 (5, or 2 to 4 in the small-sided game).
int ShCoaching_GetPlayersPerSide();

// ---------------------------------------------------------------------------
// Double team (a third word of each defender's side entry)

enum DoubleTeamSetting : int32_t {
    kDoubleTeamAuto = 0,
    kDoubleTeamNever = 1,
    kDoubleTeamInPaint = 2,
    kDoubleTeamAlways = 3,
};
constexpr int kDoubleTeamSettings = 4;
constexpr int kDoubleTeamEntryWord = kDefenceEntryDoubleTeam;

// "Auto", "Never", "In Paint", "Always"; null outside them.
const char* ShDoubleTeam_GetLabel(int32_t setting);
// Of the last entry: 0 home, 1 away; the grid's rows; the ids of the
// defender and of the opponent he guards on a row (0 for none).
int ShDoubleTeam_GetSideIndex();
int ShDoubleTeam_GetRowCount();
int ShDoubleTeam_GetDefenderId(int row);
int ShDoubleTeam_GetGuardedId(int row);
// A row's text as the grid draws it; 0 when the cell is empty.
int ShDoubleTeam_FormatCell(char* out, int size, int row, int column);

// ---------------------------------------------------------------------------
// Substitutions

constexpr int kSubLineups = 7;
// A roster holds up to 18 players: a stored lineup's list names them all.
constexpr int kSubLineupEntries = 18;

enum SubLineup : int32_t {
    kSubLineupOnCourt = 0,
    kSubLineupStarter = 1,
    kSubLineupThreePointer = 2,
    kSubLineupBig = 3,
    kSubLineupSmall = 4,
    kSubLineupBench = 5,
    kSubLineupDefense = 6,
};

// Builds a stored lineup's list: the set's five ids, then every other
// roster player in roster order; unused entries 0. The set is the team's
// lineup `lineup` (1..6).
void ShSubstitutions_BuildLineup(uint16_t* out, int count, const TeamRecord* team, int lineup);
// Out of the game: injured, or fouled out under the foul-out rule.
int ShSubstitutions_IsUnavailable(const PlayerRecord* player);
const char* ShSubstitutions_GetLineupName(int lineup);
int ShSubstitutions_GetCurrentLineup();
int ShSubstitutions_GetRowCount();
int ShSubstitutions_GetMarkedRow();
int ShSubstitutions_GetPanelRow();
// The id on a row of a lineup (0 for none).
int ShSubstitutions_GetRowId(int lineup, int row);
// The text of a cell of the "grid2" table; 0 when the cell is empty.
int ShSubstitutions_FormatStatsCell(char* out, int size, int row, int column);
