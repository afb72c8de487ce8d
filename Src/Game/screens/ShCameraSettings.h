// The in-game camera settings screen (904): a tab per broadcast camera and
// the camera's zoom, field of view and height levels and its switches,
// handed to the camera every frame so the paused game shows them live.
#pragma once

#include <cstdint>

#include "Game/screens/OptionRows.h"

struct CameraSettings;

constexpr int kCameraSettingsTabs = 5;

// The camera mode each tab selects ("High", "Iso", "Side", "Press",
// "Follow"), and the tab of a mode (-1 for none).
int32_t ShCameraSettings_GetTabMode(int tab);
int ShCameraSettings_GetModeTab(int32_t mode);
// The current tab (kept while the game runs), the rows it shows (null before
// the first tab is loaded) and the edited copy of its settings.
int ShCameraSettings_GetTab();
const CameraSettingRow* ShCameraSettings_GetRows();
const CameraSettings* ShCameraSettings_GetEdited();
