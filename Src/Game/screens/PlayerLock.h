// The player lock: the roster player a controller is held to during a game.
#pragma once

constexpr int kPlayerLockControllers = 16;

// Releases the controller's locked player (0 none).
void PlayerLock_Clear(int controller);
// The same for all 16 controllers, before a game.
void PlayerLock_ClearAll();
