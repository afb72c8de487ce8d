// The career statistics screens: the players of one team (screen 270), the
// 30 leaders of one category (275) and the teams of one conference (280), in
// the data-source mode of the statistics tables.
#pragma once

#include <cstdint>

struct ShellScreen;
extern ShellScreen g_ShSeasonPlayerStatsScreen;
extern ShellScreen g_ShLeadersScreen;
extern ShellScreen g_ShSeasonTeamStatsScreen;

constexpr int kSeasonStatsAllConferences = 32;

// Screen 270
void ShSeasonPlayerStats_LoadTeam(int teamId);
int ShSeasonPlayerStats_GetTeam();
int ShSeasonPlayerStats_GetConference();
int ShSeasonPlayerStats_GetTourneyIndex();
// A cell's text (1) or nothing to draw (0): grid 0 the names (fitted to
// `width` in `font`), grid 1 the values.
struct ZkFont;
int ShSeasonPlayerStats_FormatCell(char* out, int size, int grid, int row, int column, ZkFont* font, int width);

// Screen 275: the row remembered from the value grid.
int ShSeasonLeaders_GetSelectedRow();
int ShSeasonLeaders_FormatCell(char* out, int size, int grid, int row, int column, ZkFont* font, int width);

// Screen 280
int ShSeasonTeamStats_BuildTeamList(int conference);
void ShSeasonTeamStats_SetupGrids();
void ShSeasonTeamStats_RankTeams(int category);
float ShSeasonTeamStats_GetValue(int row, int category);
int ShSeasonTeamStats_GetConference();
int ShSeasonTeamStats_GetTeamCount();
// The team id of a row; -1 outside the list.
int ShSeasonTeamStats_GetListedTeam(int row);
int ShSeasonTeamStats_GetSortCategory();
int ShSeasonTeamStats_FormatCell(char* out, int size, int grid, int row, int column);
