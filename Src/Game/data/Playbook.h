// Playbooks: the 'PLAY' chunks of the playbook files (a list of named plays
// with weights), their binding to the plays built from the play data, the
// hot keys of every playbook, the per-game play slots of both sides and the
// playbook that the playbook screens draw as diagrams.
//
// 'PLAY' chunk body (little-endian; a reference is a self-relative offset
// plus one, 0 none, turned into a pointer when the chunk is loaded):
//   +0 name reference, +4 "Crash Boards", +8 "Game Tempo", +12 "Fast Break"
//   (floats), +16 two words, +24 entry count n, +28 n entries of 20 bytes.
// An entry: +0 play name reference, +4 weight (float), +8 a word, +12 play
// record reference (a PlayDefinition), +16 diagram data reference.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/core/zkfile.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/data/PlayData.h"
#include "Platform/ee/ee_memory.h"

struct TeamRecord;

constexpr int kPlaybookCount = 330;          // the teams' 326, "GEN", "2on2", "3on3", "4on4"
constexpr int kPlaybookTeamCount = 326;
constexpr int kPlaybookGeneral = 326;
constexpr int kPlaybookStreetFirst = 327;
constexpr int kPlaybookHotkeySlots = 4;
constexpr int kPlaybookNameLength = 32;      // 31 characters and the terminator
constexpr int kPlaybookDefenseSetCount = 15;
constexpr int kPlaybookKnownPlayCount = 45;
constexpr uint32_t kPlaybookChunkType = ZkRes_FourCC("PLAY");
constexpr char kPlaybookItemName[] = "plb";

struct PlayEntry {
    Ptr32<const char> name;
    float weight;
    uint32_t word8;
    Ptr32<PlayDefinition> play;
    Ptr32<uint8_t> diagram;       // its first byte is a 1-based scale step
};
static_assert(sizeof(PlayEntry) == 20);

struct PlaybookChunk {
    Ptr32<const char> name;
    float crashBoards;
    float gameTempo;
    float fastBreak;
    uint32_t words16[2];
    int32_t count;
    // count PlayEntry records follow
};
static_assert(sizeof(PlaybookChunk) == 28);
static_assert(offsetof(PlaybookChunk, count) == 24);

inline PlayEntry* Playbook_GetEntries(PlaybookChunk* chunk)
{
    return reinterpret_cast<PlayEntry*>(reinterpret_cast<uint8_t*>(chunk) + sizeof(PlaybookChunk));
}

// A playbook's hot keys: its name, four offensive play names and four
// defensive set names.
struct PlaybookHotkeys {
    char playbook[kPlaybookNameLength];
    char offense[kPlaybookHotkeySlots][kPlaybookNameLength];
    char defense[kPlaybookHotkeySlots][kPlaybookNameLength];
};
static_assert(sizeof(PlaybookHotkeys) == 288);

extern PlaybookHotkeys g_PlaybookHotkeys[kPlaybookCount];

// ---------------------------------------------------------------------------
// The chunk handler

void Playbook_RegisterChunkHandler();
void Playbook_UnregisterChunkHandler();
int Playbook_LoadChunk(ZkFile* file, const ZkResChunkHeader* header);
void Playbook_OnChunkRead(ZkFile* file, void* buffer, uint32_t result, void* user);
int Playbook_OnChunkAdd(ZkResItem* item);
void Playbook_OnChunkRemove(ZkResItem* item);
// Checks a chunk body (all its references inside the chunk) and turns its
// references into pointers: 1, or 0 leaving it unusable.
int Playbook_FixChunk(uint8_t* chunk, uint32_t chunkSize, PlaybookChunk* body);

// ---------------------------------------------------------------------------
// Side plays

// The playbook of a side (0 home "PLYBOOKHOME", 1 away "PLYBOOKAWAY"), bound
// to the play data on its first use and sorted by weight; null when none is
// loaded.
PlaybookChunk* Playbook_GetSidePlays(int side);
// The play record of the entry whose name equals name, or null.
PlayDefinition* Playbook_FindPlay(PlaybookChunk* chunk, const char* name);
// Stable: equal weights keep their order; largest first.
void Playbook_SortByWeight(PlaybookChunk* chunk);
void Playbook_ClearPlayStats(PlaybookChunk* chunk);

// ---------------------------------------------------------------------------
// Files and names

// "pbNN.iff" / "pbNNN.iff" for a team index below 326; from 326 the street
// playbook of the current street mode, which also sets PlayersPerSide. The
// answer is a static buffer that the next call overwrites.
const char* Playbook_GetFileName(int index);
const char* Playbook_GetTeamFileName(const TeamRecord* team);
// The first of the 330 playbooks whose file is the team's, else 0.
int Playbook_FindTeamPlaybookIndex(const TeamRecord* team);
const char* Playbook_GetTeamPlaybookName(int team);
// The default name of playbook index 0..329 (null outside), as the playbook
// files carry it.
const char* Playbook_GetDefaultName(int index);
const ZkWChar* Playbook_GetDefaultWideName(int index);
int Playbook_GetPlayersForPlaybook(const PlaybookChunk* chunk);
// The plays that exist in the play data, in the order binding tries them.
const char* Playbook_GetKnownPlayName(int index);

// ---------------------------------------------------------------------------
// Hot keys

void Playbook_ResetAllHotkeys();
void Playbook_ResetTeamHotkeys(int team, PlaybookChunk* chunk);
void Playbook_InitTeamHotkeys(int team, PlaybookChunk* chunk);
// By the playbook's exact name: the getters answer "--" and the setters
// null when no record has it; a setter answers the slot it wrote.
const char* Playbook_GetOffensePlayName(const char* playbook, int slot);
char* Playbook_SetOffensePlayName(const char* playbook, int slot, const char* name);
const char* Playbook_GetDefenseSetName(const char* playbook, int slot);
char* Playbook_SetDefenseSetName(const char* playbook, int slot, const char* name);

// Per-game slots; side 1 is away, any other side home; slot 0..3. Names are
// cut to 31 characters; a slot outside 0..3 reads empty and is not written.
const char* Playbook_GetGameOffenseSlot(int side, int slot);
char* Playbook_SetGameOffenseSlot(int side, int slot, const char* name);
const char* Playbook_GetGameDefenseSlot(int side, int slot);
char* Playbook_SetGameDefenseSlot(int side, int slot, const char* name);
void Playbook_SetupGameSlots();
void Playbook_OnGameUnload();

// The team command of the defensive set in a per-game slot, its name matched
// without regard to case; "Man To Man" for any other name.
int Playbook_GetGameDefenseCode(int side, int slot);
int Playbook_GetDefenseSetCount();
const char* Playbook_GetDefenseSetListName(int index);

// ---------------------------------------------------------------------------
// Diagrams

// Loads the team's playbook as "PLAYBOOK" (after unloading the last one) and
// answers its chunk, or null when the item is missing.
PlaybookChunk* Playbook_LoadTeamDiagrams(int team);
void Playbook_UnloadDiagrams();
int Playbook_GetDiagramTeam();
