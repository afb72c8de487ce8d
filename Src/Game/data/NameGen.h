// The random name generator: every player slot of the roster gets a first and
// a last name drawn from two weighted name lists read from "NAMES.TXT", names
// the user types that the lists lack go into two custom pools, and each name
// carries a speech id for the commentary.
//
// A player's names are kept as indexes: -1 none; 0..999 a first-name list
// entry, 0..1499 a last-name list entry; 15000 + k custom first-name slot k,
// 20000 + k custom last-name slot k. The player records' name pointers are
// rebuilt from the indexes (Names_LinkPlayer). A second copy, the generated
// indexes, lets a roster reset bring the drawn names back.
#pragma once

#include <cstdint>

#include "Game/core/zkrandom.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"

constexpr int kNamesPoolCapacity = 1176;
constexpr int kNamesMaxLength = 16;                  // characters kept of a name
constexpr int kNamesPlayerSlots = 4080;              // the roster's team players
constexpr int kNamesFirstPoolBase = 15000;
constexpr int kNamesLastPoolBase = 20000;
constexpr int kNamesCreatedFirstId = 5500;           // created players 5500..5521
constexpr int kNamesCreatedCount = 22;
constexpr int kNamesDefaultSpeechId = 9000;          // + jersey when no list name applies

// One entry of a name list (40 bytes).
struct NameEntry {
    uint16_t weight;              // at least 1
    uint16_t speechId;
    uint8_t group;                // an ASCII capital; which name groups may use it
    uint8_t unused5;
    ZkWChar name[kNamesMaxLength + 1];
};
static_assert(sizeof(NameEntry) == 40);

struct NameList {
    NameEntry* entries;           // from the main heap; none before Names_AllocTables
    int32_t capacity;
    int32_t count;
    uint32_t weightSum;
};

struct NamePool {
    ZkWChar (*slots)[kNamesMaxLength + 1];   // kNamesPoolCapacity slots from the main heap
    uint16_t count;               // slots in use
};

extern NameList g_FirstNameList;
extern NameList g_LastNameList;
extern NamePool g_FirstNamePool;
extern NamePool g_LastNamePool;
extern int32_t g_NamesLoaded;     // set by the first Names_LoadAndGenerate
extern ZkRandom g_NameGenRng;     // the draws of the name generator

void Names_AllocTables();
void Names_LoadAndGenerate(int generate);
// 1 when the last Names_LoadAndGenerate drew the names (not only loaded the
// lists).
int Names_WereDrawn();
void Names_LinkPlayer(int player);
void Names_RelinkAllPlayers();
void Names_RestoreGenerated();
void Names_ShowNumbersOnly();
void Names_SetFirstName(const ZkWChar* text, int player);
void Names_SetLastName(const ZkWChar* text, int player);
int Names_GetFirstNameSpeechId(int player);
int Names_GetLastNameSpeechId(int player);
void Names_OnNamesChanged();

// Index accessors. Player slots are 0..4079 and the created players
// 5500..5521; other players have no indexes (-1, and setting is ignored).
int Names_GetFirstIndex(int player);
int Names_GetLastIndex(int player);
void Names_SetFirstIndex(int player, int index);
void Names_SetLastIndex(int player, int index);
void Names_SetGeneratedFirstIndex(int player, int index);
void Names_SetGeneratedLastIndex(int player, int index);
// Set the generated index only while it is still negative.
void Names_InitGeneratedFirstIndex(int player, int index);
void Names_InitGeneratedLastIndex(int player, int index);
