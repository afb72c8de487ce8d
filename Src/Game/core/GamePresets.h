// Game-mode presets: the rule defaults of a settings reset, the Arcade and
// Simulation rule presets, the attract-mode demo match-up and the per-controller
// player lock.
#pragma once

#include <cstdint>

// The teams and half length as they were before the demo game.
struct GameDemoBackup {
    int32_t homeTeamId;
    int32_t awayTeamId;
    int32_t halfLength;
};

extern GameDemoBackup g_GameDemoBackup;

void Game_ApplyRuleDefaults();
void Game_ApplyPlayMode();
void Game_StartDemoGame();
void Game_EndDemoGame();

// Controllers 0..15; slot 0 means not locked. Any other controller reads 0 and
// is not written.
int32_t Game_GetControllerLockedPlayer(int controller);
void Game_SetControllerLockedPlayer(int controller, int32_t slot);
