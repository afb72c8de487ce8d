// The playbook screens of the front end (210 offensive, 211 defensive) and
// the hot-key play screens of a game (919 offensive, 920 defensive): each
// lists plays with the button each is bound to, and CROSS binds the play
// under the cursor to the button chosen in a dialog.
#pragma once

#include <cstdint>

struct PlaybookChunk;
struct ShellGrid;

// Rows of the offensive hot-key list at most.
constexpr int kHotkeyPlayRowsMax = 64;
// The trailing entries of a playbook that its screen does not list.
constexpr int kPlaybookUnlistedEntries = 6;

// The answer callback of the slot dialog, as the dialog calls it.
void ShOffensivePlays_Game_OnAnswer(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);
void ShDefensivePlays_Game_OnAnswer(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);
// State of the hot-key screens since their last entry.
int ShOffensivePlays_Game_GetSide();
ShellGrid* ShOffensivePlays_Game_GetGrid();
PlaybookChunk* ShOffensivePlays_Game_GetPlays();
int ShDefensivePlays_Game_GetSide();
ShellGrid* ShDefensivePlays_Game_GetGrid();
// The name row `row` lists, or null.
const char* ShOffensivePlays_Game_GetRowName(int row);
const char* ShDefensivePlays_Game_GetRowName(int row);

// The rows a playbook screen lists for a playbook resource: its entry count
// less the unlisted ones, never negative, and never more entries than the
// resource's bytes hold (`size` of 0: the count alone).
int ShOffensivePlaybook_CountRows(const PlaybookChunk* chunk, uint32_t size);
void ShOffensivePlaybook_OnAnswer(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);
void ShDefensivePlaybook_OnAnswer(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);
int ShOffensivePlaybook_GetTeam();
int ShDefensivePlaybook_GetTeam();
ShellGrid* ShOffensivePlaybook_GetGrid();
ShellGrid* ShDefensivePlaybook_GetGrid();
const char* ShOffensivePlaybook_GetRowName(int row);
// The play the diagram shows, or null.
const char* ShOffensivePlaybook_GetShownPlay();
