// The coach data file "coaches.dta": one 80-byte row of coaching habits per
// listed team (ids 0..325 in id order, 26,080 bytes, no header), the tables
// its set indexes go through, and the two coach style records (home, away)
// that the rows derive and every game start copies into the tactics.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "Game/teamai/TeamAiTypes.h"

struct TeamTactics;

inline constexpr char kCoachDataFileName[] = "coaches.dta";
constexpr uint32_t kCoachDataRowCount = 326;   // listed teams; ids from 326 on have no row
constexpr uint32_t kCoachDataRowSize = 80;
constexpr uint32_t kCoachDataFileSize = kCoachDataRowCount * kCoachDataRowSize;
constexpr int kCoachCareerValueCount = 7;

// Defensive sets (the tactics' defensive set words). 8..14 are the zones 0..6.
enum : int32_t {
    kDefSetManToMan = 0,
    kDefSetHalfCourtTrap = 1,
    kDefSetFullCourtTrap = 2,
    kDefSetFullCourtPress = 3,
    kDefSetFullCourtManToMan = 4,
    kDefSet221ZonePress = 5,
    kDefSet212ZonePress = 6,
    kDefSetIntentionalFoul = 7,
    kDefSet23Zone = 8,
    kDefSet32Zone = 9,
    kDefSet131Zone = 10,
    kDefSet212Zone = 11,
    kDefSet122Zone = 12,
    kDefSetBox1Zone = 13,
    kDefSetTriangle2Zone = 14,
};
constexpr int32_t kDefSetCount = 15;

// Press modes (the tactics' press mode word).
enum : int32_t {
    kPressModeNever = 0,
    kPressModeAfterMadeShots = 1,
    kPressModeAlways = 2,
    kPressModeAtRandom = 3,   // with the press probability
};

// Index ranges of the row's table lookups.
constexpr int32_t kCoachSetIndexCount = 13;     // set table: sets 0..12
constexpr int32_t kPressSetIndexCount = 5;      // press-set table
constexpr int32_t kPressModeIndexCount = 4;     // press-mode table

// One team's row as stored: twenty little-endian 32-bit words.
struct CoachDataRow {
    float careerValues[kCoachCareerValueCount];   // the career modes' coach values; [3] is also the
                                                  // tempo base, [6] the patience base of the style
    float crashBoards;                            // "Crash Boards"
    float fastBreak;                              // "Fast Break", 0..1
    uint32_t unused;                              // not read
    int32_t defaultSet;                           // set-table index 0..12
    int32_t furtherSets[2];                       // set-table indexes 0..12
    int32_t pressSet;                             // press-set table index 0..4
    int32_t pressMode;                            // press-mode table index 0..3
    int32_t firstHalfPressWindow[2];              // lowest and highest score deficit
    int32_t latePressWindow[2];                   // the same from the second half on
    float pressProbability;                       // 0..1, for press mode 3
};
static_assert(sizeof(CoachDataRow) == kCoachDataRowSize);
static_assert(offsetof(CoachDataRow, careerValues) == 0 && offsetof(CoachDataRow, crashBoards) == 28);
static_assert(offsetof(CoachDataRow, fastBreak) == 32 && offsetof(CoachDataRow, unused) == 36);
static_assert(offsetof(CoachDataRow, defaultSet) == 40 && offsetof(CoachDataRow, furtherSets) == 44);
static_assert(offsetof(CoachDataRow, pressSet) == 52 && offsetof(CoachDataRow, pressMode) == 56);
static_assert(offsetof(CoachDataRow, firstHalfPressWindow) == 60 && offsetof(CoachDataRow, latePressWindow) == 68);
static_assert(offsetof(CoachDataRow, pressProbability) == 76);
// Rows are taken from the file's bytes as they lie.
static_assert(std::endian::native == std::endian::little);

// The home (0) and away (1) style records. They start with the built-in
// values and keep what the last team with a row on that side derived, for
// the whole run of the program.
extern CoachStyle g_CoachStyles[2];
// Both records back to their built-in values (program start).
void Cch_ResetCoachStyles();
// Style words 0, 1, 4 and 5 from the row's tempo and patience bases.
void Cch_DeriveCoachStyle(CoachStyle* style, const CoachDataRow& row);

// The row's table lookups. An index outside the table is taken as its
// nearest end, so a row never reaches past a table.
int32_t Cch_CoachSetFromIndex(int32_t index);    // set table: index i is set i, 0..12
int32_t Cch_PressSetFromIndex(int32_t index);    // 0..4 -> sets 0, 1, 2, 4, 5
int32_t Cch_PressModeFromIndex(int32_t index);   // 0..3 -> press modes 0..3

// Reads the row of a listed team from "coaches.dta": 1 with *row filled.
// 0 with *row untouched for a team without a row (id 326 or higher), and 0
// with a log line when the file is missing, is not 26,080 bytes, cannot be
// read, or the row holds a float word that is not a finite number. A row
// whose indexes lie outside their tables is taken (the lookups clamp them)
// with a log line.
int CoachData_ReadRow(uint32_t teamId, CoachDataRow* row);

// What a team without a usable row plays with: the tactics' fast break,
// press mode, press windows and press probability, which nothing else gives
// a value (the coach AI's initialisation sets the other words).
void Cch_SetCoachDataDefaults(TeamTactics* tactics);

// At a game start, for one team (team index 0 home, 1 away): a listed team's
// row goes into its tactics (crash boards, fast break, press set, mode,
// windows and probability, the defensive sets) and derives its side's style
// record; then the side's style record is copied into the tactics. A team
// id of 326 or higher copies the side's style unchanged and answers 1; a
// missing or refused file does the same but answers 0. Without a row the
// fields of Cch_SetCoachDataDefaults take their defaults and crash boards,
// press set and the defensive sets are left as they were.
int Cch_LoadCoachData(TeamTactics* tactics, int teamIndex, uint32_t teamId);
