// The in-game coach settings screen (918): the ten strategy settings of the
// side the menus' owner plays, edited in place while the game is paused.
#pragma once

#include "Game/screens/OptionRows.h"

// The ten rows, in screen order.
extern const CoachSettingRow g_CoachSettingRows[kCoachSettingRows];
// The side the screen edits (0 home, 1 away), as its last entry found it.
int ShCoachSettings_GetSide();
