// The injury report (screen 260): the injured players of one team at a time,
// paged through the teams of a conference and through the conferences.
#pragma once

#include <cstdint>

struct PlayerRecord;
struct ShellScreen;
struct ZkFont;
extern ShellScreen g_ShInjuryReportScreen;

constexpr int kInjuryReportListSize = 12;

void ShSeasonInjuryReport_LoadTeam(int team);
int ShSeasonInjuryReport_GetTeam();
int ShSeasonInjuryReport_GetConference();
int ShSeasonInjuryReport_GetSelected();
int ShSeasonInjuryReport_GetCount();
// The list entry at the index, null outside the filled ones.
const PlayerRecord* ShSeasonInjuryReport_GetEntry(int index);
// The player the side panel shows (the selected entry), or null.
const PlayerRecord* ShSeasonInjuryReport_GetShownPlayer();
// A cell's text and colour (1), or nothing to draw (0).
int ShSeasonInjuryReport_FormatCell(char* out, int size, uint32_t* colour, int row, int column, ZkFont* font,
                                    int width);
