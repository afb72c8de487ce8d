// Game events: the entry points through which happenings reach the
// simulation core.
#pragma once

#include <cstdint>

extern int32_t g_TipoffDone;   // set when the opening tip is won

// The game's sounds pause and resume with the pause menu.
void EVT_GamePaused();
void EVT_GameResumed();
