#include "Game/core/GameFrames.h"

namespace {
int s_overlayActive = 0;
} // namespace

void Game_InitOverlayView() { s_overlayActive = 1; }
void Game_ShutdownOverlayView() { s_overlayActive = 0; }
int Game_IsOverlayViewActive() { return s_overlayActive; }
