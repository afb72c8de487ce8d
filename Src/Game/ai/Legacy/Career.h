// Career per-player records: the rating growth of every college player, the
// career data block, the play-in game and the departing-players list flag.
#pragma once

#include <cstdint>
#include "Game/ai/Legacy/LegacyTypes.h"

constexpr int kCareerGrowthPlayers = 3912;

extern PlayInGame g_PlayInGame;
extern int32_t g_DepartingListPending;

void Career_InitPlayerRecords();
// The player's 17 growth values (4, 8, ..., 32), players 0..3911; null
// outside.
uint8_t* Growth_GetPlayerValues(int player);
uint8_t* Career_GetDataBlock();
