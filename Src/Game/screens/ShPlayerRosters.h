// The player rosters screen (created players put in a team's roster slots)
// and the ratings editor (single ratings raised and lowered out of the
// team's rating points), and the rating columns both show.
#pragma once

#include <cstdint>

struct PlayerRecord;
struct ShellGrid;

// ---------------------------------------------------------------------------
// The 26 rating bytes as columns: header, long name and editing bounds.

constexpr int kRatingColumnCount = 26;

struct RatingColumn {
    const char* header;
    const char* longName;
    int8_t minimum;
    int8_t maximum;
};
extern const RatingColumn g_RatingColumns[kRatingColumnCount];

// ---------------------------------------------------------------------------
// The player rosters screen

constexpr int kPlayerRostersColumns = 29;       // position, status, rate, the ratings
constexpr int kPlayerRostersListSize = 22;

// The text of a rating cell of the screen's column (0..28): the roster
// panel's row `rosterRow` (its lineup place in "Status"), or a candidate
// with -1. Empty for a missing player or column.
void ShPlayerRosters_FormatRatingCell(char* out, int size, const PlayerRecord* player, int column, int rosterRow);
// The long name of a column (0..28), null outside.
const char* ShPlayerRosters_GetLongName(int column);

int ShPlayerRosters_GetTeam();
int ShPlayerRosters_GetPhase();
int ShPlayerRosters_GetMarkedRow();
int ShPlayerRosters_GetChosenRow();
int ShPlayerRosters_GetCandidateCount();
// Candidate i and whether it is an unplaced created player (1) or a saved
// record (0); null and -1 outside the list.
const PlayerRecord* ShPlayerRosters_GetCandidate(int i);
int ShPlayerRosters_IsCandidateCreated(int i);
// The roster panel's player of row r (lineup first), or null.
PlayerRecord* ShPlayerRosters_GetRosterPlayer(int row);
// grid1..grid4 as 0..3.
ShellGrid* ShPlayerRosters_GetGrid(int index);
// What the "subtitle" layer shows (upper case), empty when nothing.
const char* ShPlayerRosters_GetSubtitle();

// ---------------------------------------------------------------------------
// The ratings editor

constexpr int kRatingsEditorColumns = 28;       // position, rate, the ratings
constexpr int kRatingsEditorRows = 12;
constexpr int kRatingsEditorFirstRating = 2;
constexpr int kRatingsEditorFoulColumn = 26;    // listed with bounds, never edited

// 1 when the user may edit the column (2..27 but "Foul").
int ShRatingsEditor_IsEditable(int column);
// One step of the column's rating of the player, paid from or into the
// pool of the team (index): 1 when the rating changed.
int ShRatingsEditor_Increase(PlayerRecord* player, int column, int teamIndex);
int ShRatingsEditor_Decrease(PlayerRecord* player, int column, int teamIndex);
// The text of a rating cell (column 0..27), empty for a missing player.
void ShRatingsEditor_FormatCell(char* out, int size, const PlayerRecord* player, int column);

int ShRatingsEditor_GetTeam();
int ShRatingsEditor_GetConference();
int ShRatingsEditor_IsEditing();
int ShRatingsEditor_GetEditColumn();
// The player of grid1's current row, or null.
PlayerRecord* ShRatingsEditor_GetCurrentPlayer();
ShellGrid* ShRatingsEditor_GetGrid(int index);
// Whether the "points" and "pointsleft" layers are drawn now, and the
// number "points" shows.
int ShRatingsEditor_ShowsPoints();
int ShRatingsEditor_GetShownPoints();
