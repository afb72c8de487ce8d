// The record book's side of a finished career game.
#pragma once

#include <cstdint>

#include "Game/ai/Legacy/LegacyServices.h"

// One roster place's line of a finished game, as the record book reads it.
struct GameRecordLine {
    uint16_t unused0;
    uint16_t points;
    uint16_t threesMade;
    uint16_t rebounds;
    uint16_t assists;
    uint16_t steals;
    uint16_t blocks;
};
static_assert(sizeof(GameRecordLine) == 14);

// The twelve lines of a team's finished game.
void Records_RecordGame(const GameRecordLine* lines, int team);
// A new career's record book, and every player's injury cleared.
void Records_Reset();
void Injury_ClearAll();
