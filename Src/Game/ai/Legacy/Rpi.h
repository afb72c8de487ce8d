// RPI ratings: the data file, a 40-byte record and a value per team, and
// the week the ranking was computed for.
#pragma once

#include <cstdint>

constexpr int kRpiTeamCount = 326;
constexpr int kRpiRecordSize = 40;

int Rpi_LoadData();
// The team's record (teams 0..325), or null.
uint8_t* Rpi_GetTeamRecord(int team);
int Rpi_GetTeamValue(int team);
void Rpi_SetTeamValue(int team, int value);
int Rpi_GetWeek();
// Clears the leading bytes of every record and stores the week.
void Rpi_Rebuild(int week);
