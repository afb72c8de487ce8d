// Frame helpers: the loops that keep the display and the services alive while
// a load blocks the main loop, the overlay record those frames advance, and
// the scene-light set that views take their lights from.
#pragma once

#include <cstdint>

#include "Game/core/GameServices.h"

struct LIGHT_GROUP;
struct ZkView;

// The overlay record: active from start-up and the end of a game until a game
// loads or the program shuts down.
void Game_InitOverlayView();
void Game_ShutdownOverlayView();
int Game_IsOverlayViewActive();

void Game_SetLoadingWaitFlag(int flag);
// One Shell frame with a fixed step of 1/60 s.
void Game_RunShellFrame();

// Fills the set from an arena light set; nothing while the set is disabled.
// Lights past the fourth are ignored.
void Game_SetSceneLights(const LIGHT_GROUP* lights);
// Replaces the view's lights with the set's; nothing while the set is disabled.
void Game_ApplySceneLights(ZkView* view);
