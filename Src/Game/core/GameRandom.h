// The game's random-number generator, apart from the library's own: the one
// whose draws two consoles of a network game keep in step (one value travels
// with every exchanged input frame), and which every random choice of the
// simulation, the moves and the behaviours takes.
#pragma once

#include "Game/core/zkrandom.h"

extern ZkRandom g_GameRandom;
