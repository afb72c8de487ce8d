// The four play-call buttons shared by the playbook screens of the front end
// and the hot-key play screens of a game: which slot holds a name, the
// button glyph of a slot and the binding that exchanges two slots' plays.
#pragma once

#include <cstdint>

struct ShellGrid;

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
