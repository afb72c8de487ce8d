/*
 * Holds both sides' hot-key play and set names in two static tables that start out empty; setters
 * and getters pass the same range check before indexing them.
 */
#include "Game/data/PlaybookSlots.h"

#include "Game/core/zkstring.h"

namespace {

char s_offense[2][kPlaybookHotkeySlots][kPlaybookNameLength];
char s_defense[2][kPlaybookHotkeySlots][kPlaybookNameLength];

bool Valid(int side, int slot) { return side >= 0 && side < 2 && slot >= 0 && slot < kPlaybookHotkeySlots; }

void Store(char* dst, const char* name)
{
    // Emptying first makes a null name clear the slot, so name must not point into this same slot.
    dst[0] = 0;
    if (name)
        ZkString_CopyMax(dst, name, kPlaybookNameLength - 1);
    // Index 31 is always the terminator, whatever the copy wrote.
    dst[kPlaybookNameLength - 1] = 0;
}

} // namespace

void Playbook_SetupGameSlots() {}
void Playbook_OnGameUnload() {}

void Playbook_SetGameOffenseSlot(int side, int slot, const char* name)
{
    if (Valid(side, slot))
        Store(s_offense[side][slot], name);
}

void Playbook_SetGameDefenseSlot(int side, int slot, const char* name)
{
    if (Valid(side, slot))
        Store(s_defense[side][slot], name);
}

const char* Playbook_GetGameOffenseSlot(int side, int slot)
{
    // The result points into the live table, so a later set of this slot changes the text a caller
    // still holds.
    return Valid(side, slot) ? s_offense[side][slot] : "";
}

const char* Playbook_GetGameDefenseSlot(int side, int slot)
{
    return Valid(side, slot) ? s_defense[side][slot] : "";
}

// No play data is read yet: a playbook has no play or set names.
int Playbook_LoadTeamDiagrams(const TeamRecord*) { return 0; }
const char* Playbook_GetOffensePlayName(int) { return ""; }
const char* Playbook_GetDefenseSetName(int) { return ""; }
void Playbook_UnloadDiagrams() {}
