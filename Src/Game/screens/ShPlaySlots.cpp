// The play-call buttons' slots, shared by the playbook and hot-key screens.
#include "Game/screens/ShPlaySlots.h"

#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkstring.h"
#include "Game/screens/MenuPad.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"

namespace {

// The select buttons' glyphs, then the back button's for the fourth slot.
const int kSlotGlyphs[kPlaySlotCount] = {0, 1, 2, 4};

} // namespace

// Scans from slot 0 upward, so the lowest matching slot wins. A slot whose getter answers null is
// skipped rather than compared. The failure value 4 equals the slot count, so it is no valid slot
// index and callers must test for it.
int PlaySlots_Find(const PlaySlotStore& store, const char* name)
{
    if (!name || !store.get)
        return kPlaySlotNone;
    for (int slot = 0; slot < kPlaySlotCount; ++slot) {
        const char* held = store.get(store.key, slot);
        if (held && ZkString_CompareSensitive(held, name) == 0)
            return slot;
    }
    return kPlaySlotNone;
}

int PlaySlots_Bind(const PlaySlotStore& store, const char* name, int chosen)
{
    // Looked up before the checks, because the refused cases also report where the name sits now.
    const int held = PlaySlots_Find(store, name);
    if (!name || !store.set || chosen < 0 || chosen >= kPlaySlotCount || held == chosen)
        return held;
    // With the name in slot 2 and slot 0 chosen, slot 0's old play is written to slot 2 first and
    // the name then goes to slot 0. A name that was in no slot skips this, and the play it
    // displaces is dropped.
    if (held != kPlaySlotNone) {
        // The getter's buffer is the slot itself: copy before the slot is
        // written over.
        char previous[kPlaySlotNameSize];
        const char* other = store.get(store.key, chosen);
        ZkString_CopyMax(previous, other ? other : "", kPlaySlotNameSize - 1);
        previous[kPlaySlotNameSize - 1] = 0;
        store.set(store.key, held, previous);
    }
    store.set(store.key, chosen, name);
    return held;
}

// kPlaySlotNone fails the range test, so the result of PlaySlots_Find can be passed in unchecked.
// Slot 3 gives glyph 4.
int PlaySlots_GetGlyph(int slot) { return slot >= 0 && slot < kPlaySlotCount ? kSlotGlyphs[slot] : -1; }

void PlaySlots_DrawCellGlyph(ShellGrid* grid, int32_t row, int32_t column, const PlaySlotStore& store,
                             const char* name)
{
    const int glyph = PlaySlots_GetGlyph(PlaySlots_Find(store, name));
    if (!grid || glyph < 0)
        return;
    ShellGrid_DrawCellTexture(grid, row, column, Shell_GetButtonGlyph(glyph), Shell_GetButtonGlyphWidth(glyph),
                              Shell_GetButtonGlyphHeight(glyph));
}

ShellGrid* PlaySlots_SetUpGrid(ShellScreen* screen, const char* module, ShellGridCellFn cell,
                               const char* const* headers, int32_t rows)
{
    ShellGrid* grid = ShellGrid_FindOnLayer(screen, "grid1", module);
    if (!grid)
        return nullptr;
    ShellGrid_Init(grid);
    ShellGrid_SetActive(grid, 1);
    ShellGrid_SetCellCallBack(grid, cell);
    ShellGrid_SetColumnHeaders(grid, headers);
    ShellGrid_SetColumnSelect(grid, 0);
    ShellGrid_SetNumColumns(grid, 2);
    ShellGrid_SetNumRows(grid, rows);
    return grid;
}

void PlaySlots_HandleInput(ShellObject* shell, int32_t controller, DialogAnswerFn answer)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    if (pressed & kMenuPadCross)
        Dialog_Open(kPlaySlotDialog, -1, answer, nullptr, nullptr, nullptr, 1);
    else if (pressed & kMenuPadTriangle)
        Shell_Back(shell);
}

int PlaySlots_TakeAnswer(int32_t answer, int32_t count, const int32_t* states, ShellGrid* grid, int32_t* row)
{
    // The dialog closes on every path, cancelled or not. *row stays untouched on a cancel or
    // without a grid, but is written even when the button choice then turns out to be unusable.
    Dialog_Close();
    if (answer != 0 || !grid)
        return -1;
    *row = ShellGrid_GetCurrentRow(grid);
    const int chosen = Dialog_FindChosenItem(count, states);
    return *row >= 0 && chosen >= 0 && chosen < kPlaySlotCount ? chosen : -1;
}
