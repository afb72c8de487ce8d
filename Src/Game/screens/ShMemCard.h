// The memory-card screens: the menu (800) and the device lists of the load
// (801), save-settings (802), save-game-data (803), delete (804) and
// player-export (806) screens. The memory-card flows do the acting and call
// back to refresh the list.
#pragma once

#include <cstdint>

#include "Game/core/zkstring.h"

struct ShellGrid;
struct ShellObject;

enum ShMemCardOperation : int {
    kShMemCardLoad = 0,
    kShMemCardDelete = 1,
    kShMemCardSaveSettings = 2,
    kShMemCardPlayerExport = 3,
    kShMemCardSaveGameData = 4,
};

constexpr int kShMemCardMenuItems = 4;
constexpr int kShMemCardMenuStep = 34;
constexpr uint32_t kShMemCardCellColor = 0x808cd28cu;

// Re-takes the open list screen's save list (re-scanning the devices first).
void ShMemCard_Refresh();
// The file system's device-added hook: a card put in refreshes the list on
// the next update.
void ShMemCard_WatchDevices();
void ShMemCard_UnwatchDevices();
int ShMemCard_IsSaveNameChar(ZkWChar c);

void ShMemCard_Open(int operation);
void ShMemCard_Update(ShellObject* shell);
void ShMemCard_Input(ShellObject* shell, int32_t controller);
void ShMemCard_DrawCell(ShellGrid* grid, int32_t row, int32_t column);

// The save type a save of the game data gets in a front-end game mode.
int ShMemCard_GameDataSaveType(int gameMode);

// What the screens hold, for tests.
int ShMemCard_GetMenuCursor();
int ShMemCard_GetOperation();
int ShMemCard_GetCreateRow();
int ShMemCard_IsReady();
int ShMemCard_GetSeenChangeCount();
const char* ShMemCard_GetDeviceName();
ShellGrid* ShMemCard_GetGrid();
