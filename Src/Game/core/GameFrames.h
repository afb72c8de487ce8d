// Frame helpers: the overlay view used by loading screens.
#pragma once

void Game_InitOverlayView();
void Game_ShutdownOverlayView();
int Game_IsOverlayViewActive();
