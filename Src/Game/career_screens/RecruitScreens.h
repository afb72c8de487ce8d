// The Legacy recruiting screens' shared frame: the week counter and the
// processing run with its "RECRUITING" meter, the prospect grids' column
// tables and filter bits, the prospect field formatters, and the operations
// the recruit list (100), player card (101), board (102) and scouting list
// (99) offer one another.
#pragma once

#include <cstdint>

#include "Game/shell/ShellWidgetTypes.h"

struct Prospect;
struct ShellGrid;
struct ShellLayer;
struct ShellObject;
struct ShellScreen;

extern ShellScreen g_ShRecruitScoutingScreen;   // 99
extern ShellScreen g_ShRecruitRatingsScreen;    // 100, the recruit list
extern ShellScreen g_ShRecruitCardScreen;       // 101
extern ShellScreen g_ShRecruitBoardScreen;      // 102
extern ShellScreen g_ShRecruitByStateScreen;    // 110
extern ShellScreen g_ShRecruitingScreen;        // 120, next season's roster
extern ShellScreen g_ShHsAllstarRegionsScreen;  // 254
extern ShellScreen g_ShPowerRecruitScreen;      // 255

// Which list the shared formatters describe.
enum RecruitListMode : int32_t {
    kRecruitListModeRecruits = 0,   // the recruit list and Power Recruit
    kRecruitListModeScouting = 1,   // scouting and the all-star regions
    kRecruitListModeBoard = 2,      // the recruiting board
};

// What a processing run processes.
enum RecruitRunKind : int32_t {
    kRecruitRunOneWeek = 0,
    kRecruitRunRemainingWeeks = 1,
};

constexpr int kRecruitScreenWeeks = 5;         // "RECAP" from here on
constexpr int kRecruitGridColumns = 7;         // the recruit list's and the board's grids
constexpr int kRecruitRegionAll = 51;          // the region column's "All" option
constexpr int kRecruitStatusColumn = 1;
constexpr int kRecruitRegionColumn = 4;
constexpr int kRecruitPortraitSlotBase = 3912; // a prospect's player slot is index + this

// Status colours of a prospect.
constexpr uint32_t kRecruitColourCommittedToUser = 0x80558e55u;
constexpr uint32_t kRecruitColourReadyToCommit = 0x80d2d28cu;
constexpr uint32_t kRecruitColourCommittedElsewhere = 0x80646464u;
constexpr uint32_t kRecruitColourSpentPoints = 0x801d75b4u;
constexpr uint32_t kRecruitColourScouted = 0x80975c85u;
constexpr uint32_t kRecruitColourDefault = 0x80d2d2d2u;
constexpr uint32_t kRecruitColourCaliber = 0x801e82a0u;

// The prospect grids' columns (recruit list 100 and board 102); they differ
// in column 1's status options only.
extern const ShellGridColumnDef kRecruitListColumns[kRecruitGridColumns];
extern const ShellGridColumnDef kRecruitBoardColumns[kRecruitGridColumns];
extern const char* const kRecruitGridHeaders[kRecruitGridColumns + 1];
// Option texts (null-terminated lists) and their filter bits.
extern const char* const kRecruitListStatusOptions[];
extern const uint32_t kRecruitListStatusBits[];
extern const char* const kRecruitBoardStatusOptions[];
extern const uint32_t kRecruitBoardStatusBits[];
extern const char* const kRecruitPositionOptions[];
extern const uint32_t kRecruitPositionBits[];
extern const char* const kRecruitCaliberOptions[];
extern const uint32_t kRecruitCaliberBits[];
extern const char* const kRecruitRegionOptions[];
extern const uint32_t kRecruitRegionBits[];
extern const char* const kRecruitInterestOptions[];
extern const uint32_t kRecruitInterestBits[];

// ---------------------------------------------------------------------------
// Shared state and processing

void RecruitScreens_InitMeter();
void RecruitScreens_Reset();
int RecruitScreens_IsIdle();
int RecruitScreens_IsProcessing();
int RecruitScreens_GetWeek();
void RecruitScreens_SetListMode(int mode);
int RecruitScreens_GetListMode();
void RecruitScreens_OpenAdvanceDialog(ShellObject* shell);
void RecruitScreens_UpdateProcessing(ShellObject* shell);
void RecruitScreens_DrawProcessingOverlay();
void RecruitScreens_StartRemainingWeeks();
int RecruitScreens_IsInitialised();
int RecruitScreens_GetRunKind();
struct ShellMeter;
const ShellMeter* RecruitScreens_GetMeter();

// ---------------------------------------------------------------------------
// Grid helpers

void RecruitScreens_SortByColumn(ShellGrid* grid, const ShellGridColumnDef* columns, int column, int count);
int RecruitScreens_ApplyFilter(ShellGrid* grid, const ShellGridColumnDef* columns, int count);
// Sets the region filter's state from the grid's region column option.
void RecruitScreens_SetRegionState(const ShellGrid* grid, int regionColumn);

// ---------------------------------------------------------------------------
// Layer formatters: each describes one prospect; a null prospect draws nothing.

void RecruitScreens_DrawName(ShellLayer* layer, const Prospect* prospect);
void RecruitScreens_DrawPosition(ShellLayer* layer, const Prospect* prospect);
void RecruitScreens_DrawPortrait(ShellLayer* layer, const Prospect* prospect);
void RecruitScreens_DrawHeight(ShellLayer* layer, const Prospect* prospect);
void RecruitScreens_DrawWeight(ShellLayer* layer, const Prospect* prospect);
void RecruitScreens_DrawEligibility(ShellLayer* layer, const Prospect* prospect);
void RecruitScreens_DrawWeek(ShellLayer* layer);
void RecruitScreens_DrawCommittedLogo(ShellLayer* layer, const Prospect* prospect);
void RecruitScreens_DrawCommittedColor(ShellLayer* layer, const Prospect* prospect);
void RecruitScreens_DrawFlagBlock(ShellLayer* layer, const Prospect* prospect);
void RecruitScreens_DrawFlagLetter(ShellLayer* layer, const Prospect* prospect);
uint32_t RecruitScreens_GetRowColor(int flags, const Prospect* prospect);
uint32_t RecruitScreens_GetScoutedColor(const Prospect* prospect);

// The school's 8-bit list name ("" for no such team).
const char* RecruitScreens_GetSchoolName(int team);
// One cell of the prospect grids (recruit list and board): its text and
// colour; 0 when it is empty. The players' column is fitted to the grid's
// column when a grid is given; a committed prospect's schools column names
// his committed school when committedSchoolShown, else his first top school.
int RecruitScreens_FormatProspectCell(char* out, int size, uint32_t* colour, const Prospect* prospect, int column,
                                      const ShellGrid* grid, int committedSchoolShown);
// The black part of an interest meter of the given width for an interest
// (truncated, held to 0..100); a committed or missing prospect covers it all.
int RecruitScreens_GetCoverForInterest(int width, float interest);
int RecruitScreens_GetInterestCover(const Prospect* prospect, int width);
// The meter's texture with its right part covered in black.
void RecruitScreens_DrawInterestMeter(ShellLayer* layer, int cover);

// The status block's colour and letter ("R", "C", "S" or the points) of a
// prospect in a list mode; 0 when he shows none.
int RecruitScreens_GetFlag(const Prospect* prospect, int mode, uint32_t* colour, char* letter, int size);

// "WEEK n OF 5" for a counter below 5 (a negative one counts as 0), else
// "RECAP".
void RecruitScreens_FormatWeek(char* out, int size, int week);
// Feet and inches, 6'3" for 75.
void RecruitScreens_FormatHeight(char* out, int size, int inches);
// A stored name field of `room` bytes, which may lack its zero, as text.
void RecruitScreens_CopyName(char* out, int size, const char* name, int room);

// ---------------------------------------------------------------------------
// The recruit list (100) and the scouting list (99)

void ShRecruitList_Enter();
Prospect* ShRecruitList_GetSelected();
Prospect* ShRecruitList_SelectNext();
Prospect* ShRecruitList_SelectPrevious();
void ShRecruitList_RefreshSelection();
void ShRecruitList_SetPendingColumn(int column);
void ShRecruitList_SetPendingRegion(int option);
void ShRecruitList_SetPendingStatus(int option);
void ShRecruitList_ResetOptions();
int ShRecruitList_SetRegion(int option);
// The became-top handler, also run when a remaining-weeks run finishes.
void ShRecruitList_BecameTop();

void ShRecruitScout_Setup();
Prospect* ShRecruitScout_GetSelected();
Prospect* ShRecruitScout_SelectNext();
Prospect* ShRecruitScout_SelectPrevious();
void ShRecruitScout_RefreshSelection();
void ShRecruitScout_SetPendingColumn(int column);
void ShRecruitScout_SetPendingRegion(int option);
int ShRecruitScout_SetRegion(int option);
void ShRecruitScout_DrawWeek(ShellLayer* layer);

// The lists' cells and the recruit list's interest meter.
void ShRecruitList_DrawInterestMeter(ShellLayer* layer);
// The width of the meter's black cover over its right part: all of it while
// a processing run goes, without a prospect or for a committed one.
int ShRecruitList_GetMeterCover(const Prospect* prospect, int width, int processing);
int ShRecruitList_GetRowCount();
// A cell's text and colour (the PLAYERS cell unfitted); 0 when it is empty.
int ShRecruitList_FormatCell(char* out, int size, uint32_t* colour, const Prospect* prospect, int column);
int ShRecruitScout_FormatCell(char* out, int size, uint32_t* colour, const Prospect* prospect, int column);
constexpr int kScoutColumnCount = 4;
constexpr int kScoutRegionColumn = 3;
extern const char* const kScoutPlayerOptions[];
extern const char* const kScoutHeaders[kScoutColumnCount + 1];

// ---------------------------------------------------------------------------
// The recruiting board (102)

Prospect* ShRecruitBoard_GetSelected();
Prospect* ShRecruitBoard_SelectNext();
Prospect* ShRecruitBoard_SelectPrevious();
void ShRecruitBoard_SetPendingColumn(int column);
void ShRecruitBoard_SetPendingStatus(int option);
int ShRecruitBoard_GetStatusOption();
void ShRecruitBoard_Enter(ShellObject* shell);
void ShRecruitBoard_OnWeekDialog(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);
// Takes the pending column and status option, once.
void ShRecruitBoard_BeforeDraw();
void ShRecruitBoard_HandleInput(ShellObject* shell, int32_t controller);
// 1 before the recap; at the recap 0, with the open-slots notice, while a
// career user's team still has an open roster slot.
int ShRecruitBoard_CanLeave();
// The recap's test: the first career user whose team has an open roster slot
// gets the open-slots notice (0); 1 when every slot is filled.
int ShRecruitBoard_CheckRosterSlots();
void ShRecruitBoard_DrawCell(ShellGrid* grid, int32_t row, int32_t column);
// The cell's text and colour; 0 when it shows nothing.
int ShRecruitBoard_FormatCell(char* out, int size, uint32_t* colour, ShellGrid* grid, int row, int column);
void ShRecruitBoard_DrawInterestMeter(ShellLayer* layer);
// The width of the meter covered in black: all of it for a committed
// prospect, else the part above his interest in the user's team.
int ShRecruitBoard_GetMeterCover(int width, const Prospect* prospect);
void ShRecruitBoard_DrawWeek(ShellLayer* layer);
void ShRecruitBoard_FormatWeek(char* out, int size, int week);

// ---------------------------------------------------------------------------
// The player card (101)

Prospect* ShPlayerCard_GetRecruit();
void ShPlayerCard_RefreshReport();
