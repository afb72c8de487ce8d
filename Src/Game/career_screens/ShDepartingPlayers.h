// Screen 123, the departing players: at a Legacy year end, for one career
// user at a time, the players of that user's team who are leaving and why,
// with their ratings.
#pragma once

#include <cstdint>

struct PlayerRecord;
struct ShellObject;
struct ShellScreen;

extern ShellScreen g_ShDepartingPlayersScreen;

constexpr int kDepartingListSize = 12;
constexpr int kDepartingColumns = 29;
constexpr int kDepartingDraftedPicks = 78;     // the pro league's draft
constexpr int kDepartingNoticeDialog = 14;     // heading: the team's name
constexpr int kDepartingCareerDialog = 26;     // accepted: another school
constexpr int kDepartingFirstClass = 5;        // end of eligibility; 6..8 left early, 9..11 transferred

// One column of the ratings grid: an int getter ("%d"), a float getter
// ("%d" of the value x 100) or a text getter of the position byte; a column
// with none is the reason column.
struct DepartingColumnGetter {
    int (*intGetter)(const PlayerRecord* player);
    float (*floatGetter)(const PlayerRecord* player);
    const char* (*textGetter)(int position);
};
extern const DepartingColumnGetter kDepartingColumnGetters[kDepartingColumns];
extern const char* const kDepartingColumnHeaders[kDepartingColumns + 1];
extern const char* const kDepartingColumnNames[kDepartingColumns];

void ShDepartingPlayers_Enter(ShellObject* shell);
void ShDepartingPlayers_BecameTop(ShellObject* shell);
void ShDepartingPlayers_HandleInput(ShellObject* shell, int32_t controller);
// The current user's team's roster slots 0..11 whose class is 5 or more,
// then dialog 14 headed with the team's name.
void ShDepartingPlayers_BuildList();
// On to the next career user's list, the coach card or dialog 26.
void ShDepartingPlayers_Next(ShellObject* shell);
void ShDepartingPlayers_OnCareerChoice(int32_t answer, int32_t type, int32_t count, const int32_t* states,
                                       void* data);
// The reason a listed player of this class leaves; any class outside 5..11
// reads as 5.
const char* ShDepartingPlayers_GetReason(int classYear, int row);
// Sets the pending mark: the drafted marks are worked out when the screen
// becomes top.
void ShDepartingPlayers_SetDraftChecked(int checked);

int ShDepartingPlayers_GetCount();
int ShDepartingPlayers_GetCursor();
// The listed player of a row, or null.
const PlayerRecord* ShDepartingPlayers_GetPlayer(int row);
int ShDepartingPlayers_IsDrafted(int row);
// A ratings cell's text (empty when the row or column is outside the list).
void ShDepartingPlayers_FormatCell(char* out, int size, int row, int column);
