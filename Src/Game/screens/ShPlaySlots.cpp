// The play-call buttons' slots, shared by the playbook and hot-key screens.
#include "Game/screens/ShPlaySlots.h"

#include "Game/core/zkstring.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/ShellGrid.h"

namespace {

// The select buttons' glyphs, then the back button's for the fourth slot.
const int kSlotGlyphs[kPlaySlotCount] = {0, 1, 2, 4};

} // namespace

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
    const int held = PlaySlots_Find(store, name);
    if (!name || !store.set || chosen < 0 || chosen >= kPlaySlotCount || held == chosen)
        return held;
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
