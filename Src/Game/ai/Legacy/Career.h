// Career per-player records: the rating growth of every college player, the
// career data block, the play-in game and the departing-players list flag.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/LegacyTypes.h"

constexpr int kCareerGrowthPlayers = 3912;

void Career_InitPlayerRecords();
// The team's players develop and move up a class (the coach year end).
void Growth_ApplyYearEnd(int team);
