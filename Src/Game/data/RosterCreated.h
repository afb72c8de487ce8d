// Created players and the roster block's pool of unattached players.
//
// Created slot k (0..21) is the block player at index 5500 + k, named by
// name buffer pair k; a slot is in use when its first name is not empty.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/data/RosterData.h"

// The created-player part of the game-data save image. Names are narrow,
// 17 bytes with the terminating 0.
struct CreatedPlayerBlock {
    int32_t placedCount;                          // placed-player store entries when written
    int32_t placedSlotIds[kRosterCreatedCount];   // roster slot the created player stands in, or -1
    // The displaced roster player's record when the slot is placed, else the
    // created player's own.
    PlayerRecord records[kRosterCreatedCount];
    char firstNames[kRosterCreatedCount][kRosterCreatedNameLength];
    char lastNames[kRosterCreatedCount][kRosterCreatedNameLength];
    char displacedFirstNames[kRosterCreatedCount][kRosterCreatedNameLength];
    char displacedLastNames[kRosterCreatedCount][kRosterCreatedNameLength];
    int32_t inUse[kRosterCreatedCount];           // 1 when the created slot is in use
};
static_assert(sizeof(CreatedPlayerBlock) == 6692);
static_assert(offsetof(CreatedPlayerBlock, placedSlotIds) == 4);
static_assert(offsetof(CreatedPlayerBlock, records) == 92);
static_assert(offsetof(CreatedPlayerBlock, firstNames) == 5108);
static_assert(offsetof(CreatedPlayerBlock, lastNames) == 5482);
static_assert(offsetof(CreatedPlayerBlock, displacedFirstNames) == 5856);
static_assert(offsetof(CreatedPlayerBlock, displacedLastNames) == 6230);
static_assert(offsetof(CreatedPlayerBlock, inUse) == 6604);

// ---------------------------------------------------------------------------
// Created players

// The first created slot not in use, or null.
PlayerRecord* Roster_FindFreeCreatedPlayer();
// Created slots in use.
int Roster_CountCreatedPlayers();
// The n-th created slot in use (from 0), or null.
PlayerRecord* Roster_GetCreatedPlayer(int n);
// Gives a created slot its defaults: names "A" and the first free
// "Player<n>", id 5500 + k and the created player's starting ratings.
// Anything but a created slot of the loaded block is left alone.
void Roster_InitCreatedPlayer(PlayerRecord* player);
// Copy the text (at most 16 characters) into the slot's own name buffer.
void Roster_SetCreatedFirstName(PlayerRecord* player, const ZkWChar* text);
void Roster_SetCreatedLastName(PlayerRecord* player, const ZkWChar* text);

// Keep the created players (with the edits made where they stand on a team)
// while a game or a reload replaces the roster, and put them back after.
void Roster_BackupCreatedPlayers();
void Roster_RestoreCreatedPlayers();

// The created players as a save block from the main heap; size 0 and null
// when the heap has no room. Freed by Roster_FreeCreatedPlayersBlock.
CreatedPlayerBlock* Roster_WriteCreatedPlayersBlock(uint32_t* size);
// Rebuilds the created slots and their placements from a save block (after
// the save image's roster players have been unpacked).
void Roster_ReadCreatedPlayersBlock(const CreatedPlayerBlock* block);
void Roster_FreeCreatedPlayersBlock();

// ---------------------------------------------------------------------------
// Player pool

// Current list = saved list (the pool as loaded), current count = saved count.
void PlayerPool_Reset(PlayerPool* pool);
int PlayerPool_GetCount(const PlayerPool* pool);
// The i-th player, or null for a null pool or an index not below the count.
PlayerRecord* PlayerPool_Get(const PlayerPool* pool, int i);
// Appends a player: 1, or 0 when the pool is null or full.
int PlayerPool_Add(PlayerPool* pool, PlayerRecord* player);
// Remove the first occurrence of a player / entry i, keeping the order of the
// rest: 1, or 0 when there is nothing to remove.
int PlayerPool_Remove(PlayerPool* pool, const PlayerRecord* player);
int PlayerPool_RemoveAt(PlayerPool* pool, int i);
