// Game-mode presets: the rule defaults of a settings reset, the Arcade and
// Simulation rule presets, the attract-mode demo match-up and the per-controller
// player lock.
#pragma once

#include <cstdint>

#include "Game/core/GameServices.h"

// The teams and half length as they were before the demo game.
struct GameDemoBackup {
    int32_t homeTeamId;
    int32_t awayTeamId;
    int32_t halfLength;
};

extern GameDemoBackup g_GameDemoBackup;

