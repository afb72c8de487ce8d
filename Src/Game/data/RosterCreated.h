// Created players and the roster block's pool of unattached players.
#pragma once

#include "Game/data/RosterData.h"

// Current list = saved list (the pool as loaded), current count = saved count.
void PlayerPool_Reset(PlayerPool* pool);
// Appends a player: 1, or 0 when the pool is null or full.
int PlayerPool_Add(PlayerPool* pool, PlayerRecord* player);
