// Team colours: the colour tables ('CTBL' chunks) of the packages, their
// entry lookup and the per-team layout of the table "teamcolors".
#pragma once

#include <cstdint>

constexpr uint32_t kTeamColorWhite = 0x80FFFFFF;   // every failure's colour
constexpr int kTeamColorTypes = 7;
// Entries of a colour type: colour k at 2k, its alternate at 2k + 1.
constexpr int kTeamColorTypeSizes[kTeamColorTypes] = {4, 6, 6, 6, 8, 4, 8};
constexpr int kTeamColorEntriesPerTeam = 42;

// A table's bytes: u16 entry count (little-endian), then count entries of
// alpha, red, green and blue bytes.
struct ColorTable;

void TeamColors_RegisterChunkHandler();
void TeamColors_UnregisterChunkHandler();
// Finds ('CTBL', "teamcolors") in the loaded packages; 1, or 0 when missing.
int TeamColors_LoadColorTable();
// Colour k of the team's colour type, or its alternate; white when out of
// range or without a table.
uint32_t TeamColors_GetColor(int team, int type, int k, int alternate);
// The entry packed as 0xAABBGGRR with alpha (a + 1) / 2; white for a null
// table or an index outside it.
uint32_t TeamColors_GetTableColor(const ColorTable* table, int index);
