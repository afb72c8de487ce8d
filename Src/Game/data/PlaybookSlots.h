// The playbook side of a game: both sides' playbooks bound to the game, the
// per-side hot-key slots and the play and set names of a team's playbook.
#pragma once

#include <cstdint>

struct TeamRecord;

constexpr int kPlaybookHotkeySlots = 4;
constexpr int kPlaybookNameLength = 32;

// A user's hot keys: the playbook's name, four offensive play names and four
// defensive set names.
struct PlaybookHotkeys {
    char playbook[kPlaybookNameLength];
    char offense[kPlaybookHotkeySlots][kPlaybookNameLength];
    char defense[kPlaybookHotkeySlots][kPlaybookNameLength];
};
static_assert(sizeof(PlaybookHotkeys) == 288);

// Binds the "PLYBOOKHOME" and "PLYBOOKAWAY" packages to the two sides.
void Playbook_SetupGameSlots();
void Playbook_OnGameUnload();

// Side 0 home, 1 away; slot 0..3. Names are cut to 31 characters; an unknown
// side or slot reads as the empty name and is not written.
void Playbook_SetGameOffenseSlot(int side, int slot, const char* name);
void Playbook_SetGameDefenseSlot(int side, int slot, const char* name);
const char* Playbook_GetGameOffenseSlot(int side, int slot);
const char* Playbook_GetGameDefenseSlot(int side, int slot);

// The diagrams of a team's playbook, loaded for reading its names.
int Playbook_LoadTeamDiagrams(const TeamRecord* team);
const char* Playbook_GetOffensePlayName(int slot);
const char* Playbook_GetDefenseSetName(int slot);
void Playbook_UnloadDiagrams();
