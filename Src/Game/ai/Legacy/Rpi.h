// RPI ratings: the data file, a 40-byte record and a value per team, and
// the week the ranking was computed for.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"

constexpr int kRpiTeamCount = 326;
constexpr int kRpiRecordSize = 40;

int Rpi_LoadData();
