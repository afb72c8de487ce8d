// Player moves: the state the rest of the game reads.
#pragma once

#include <cstdint>

// Set by the jump-ball tip move when a player tips the ball.
extern int32_t g_JumpBallTippedFlag;
