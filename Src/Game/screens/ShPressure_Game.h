// The defensive matchup (915) and pressure (916) screens of the coaching
// menu: which opponent each of the user's court players guards, and how
// tightly. Both edit the game's defender assignments (Game_GetSideEntry).
#pragma once

#include <cstdint>

struct ShellGrid;

enum DefencePressure : int32_t { kPressureLoose = 0, kPressureRegular = 1, kPressureTight = 2 };
// The words of a defender assignment.
enum DefenceEntryWord : int { kDefenceEntryPressure = 0, kDefenceEntryGuarded = 1, kDefenceEntryDoubleTeam = 2 };

// "Loose", "Regular", "Tight"; a damaged level reads as the nearest.
const char* ShPressure_GetPressureName(int32_t pressure);
// The pressure of the side's defender of slot 1..5 stepped up (Loose,
// Regular, Tight, Loose) or down; a level found outside 0..2 starts again
// from Regular's neighbour. 0 for a side or slot without an entry.
int ShPressure_StepPressure(int side, int slot, int up);
// Exchanges the guarded slots of the side's defenders of two slots; 0 for a
// missing entry.
int ShMatchups_ExchangeGuarded(int side, int slotA, int slotB);

// The screens' state as their last entry built it: the side index (0 home,
// 1 away), the rows, the user's defender and the opponent he guards in a
// row by id (-1 none), the marked row of 915 (-1 none) and each row's cell
// texts as drawn.
int ShDefence_GetSide(int matchups);
int ShDefence_GetRows(int matchups);
int32_t ShDefence_GetDefenderId(int matchups, int row);
int32_t ShDefence_GetGuardedId(int matchups, int row);
int ShMatchups_GetMarkedRow();
// The text of a cell of either grid ("" when it has none): 0 pressure, 1
// matchups.
void ShDefence_FormatCell(int matchups, int row, int column, char* out, int size);
