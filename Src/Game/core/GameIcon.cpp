#include "Game/core/GameMain.h"

// The memory-card icon image shared by the three icon files.
const uint8_t g_GameIconImage[kGameIconImageSize] = {};
