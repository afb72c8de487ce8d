// The four play-call buttons shared by the playbook screens of the front end
// and the hot-key play screens of a game: which slot holds a name, the
// button glyph of a slot and the binding that exchanges two slots' plays.
#pragma once

#include <cstdint>

#include "Game/shell/Dialog.h"
#include "Game/shell/ShellWidgetTypes.h"

struct ShellGrid;
struct ShellObject;
struct ShellScreen;

constexpr int kPlaySlotCount = 4;
constexpr int kPlaySlotNone = 4;
constexpr int kPlaySlotNameSize = 32;
// The dialog that asks which of the four buttons a play goes to.
constexpr int kPlaySlotDialog = 21;

// A store of four named slots: the front end's hot-key records (by playbook
// name) or a game side's slots; `key` tells which.
struct PlaySlotStore {
    const char* (*get)(const void* key, int slot);
    void (*set)(const void* key, int slot, const char* name);
    const void* key;
};

// The first slot whose name equals `name` exactly (letter case counts), or
// kPlaySlotNone.
int PlaySlots_Find(const PlaySlotStore& store, const char* name);
// Binds name to slot `chosen` (0..3): a play already in another slot
// exchanges places with the one that held `chosen`, so no name is bound
// twice. Answers the slot the name held before (kPlaySlotNone when none);
// nothing changes when it already held `chosen` or `chosen` is no slot.
int PlaySlots_Bind(const PlaySlotStore& store, const char* name, int chosen);
// The button glyph of a slot 0..3, -1 for none.
int PlaySlots_GetGlyph(int slot);
// Draws the glyph of the slot that holds name in a grid cell; nothing when
// none holds it.
void PlaySlots_DrawCellGlyph(ShellGrid* grid, int32_t row, int32_t column, const PlaySlotStore& store,
                             const char* name);

// The two-column list of a play screen: the grid of its layer "grid1", set
// up active with the cell callback, the headers, rows selected whole and
// `rows` rows (refreshed by the caller once set up). Null, with the module's
// warning, when the layer has no grid; null when there is no such layer.
ShellGrid* PlaySlots_SetUpGrid(ShellScreen* screen, const char* module, ShellGridCellFn cell,
                               const char* const* headers, int32_t rows);
// CROSS asks which button in the bottom-strip slot dialog; else TRIANGLE
// goes back.
void PlaySlots_HandleInput(ShellObject* shell, int32_t controller, DialogAnswerFn answer);
// Closes the dialog; the slot the user chose for the grid's current row
// (*row gets the row), or -1 when it was cancelled or nothing applies.
int PlaySlots_TakeAnswer(int32_t answer, int32_t count, const int32_t* states, ShellGrid* grid, int32_t* row);
