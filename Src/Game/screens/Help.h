// The help-text overlay: the font "help" and a 640 x 480 view, set up once
// at start-up.
#pragma once

#include <cstdint>

struct ZkFont;
struct ZkView;

void Help_InitOverlay();
void Help_ShutdownOverlay();
// Null until set up, or when the font is missing.
ZkFont* Help_GetOverlayFont();
ZkView* Help_GetOverlayView();
