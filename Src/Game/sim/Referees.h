// The referees: the game state of the game in progress, its period and the
// teams' scores.
#pragma once

#include <cstdint>

// One per team: attack direction +1/-1, score, timeouts left.
struct TeamGameState {
    int32_t attackDirection;
    int32_t score;
    int32_t timeoutsLeft;
};

extern int32_t g_SimPeriod;                 // 1 first half, 2 second half, 3 and up overtimes
extern TeamGameState g_TeamGameStates[2];   // home, away

// 1 when the game has a winner by the rules of its game type.
int REF_IsGameDecided();
