// Screen descriptions and the Shell's assets: the `.mnu` texts ('MNU!'
// chunks of the description packages, or loose "%03d.mnu" files) turned into
// each screen's layers, and the packages of the four asset modes with their
// textures, fonts, scenes, string tables and the profile colour table.
#pragma once

#include <cstdint>

#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellTypes.h"

// The group the description packages load as; unloaded once a mode's
// screens are read.
constexpr const char* kShellMnuGroup = "ShellMnu";
// The text of a text layer whose TextIndex is -1.
constexpr const char* kShellMissingText = "MISSING TEXT STRING";

void Shell_RegisterMnuType();
void Shell_UnregisterMnuType();

// Loads an asset mode (ShellAssetMode): its packages, then the screens its
// "screenids" table lists. 1, or 0 for an unknown mode or a screen that
// failed to load.
int32_t Shell_LoadAssets(int32_t mode);
// Frees the mode's screens and unloads its packages; 1.
int32_t Shell_UnloadAssets(int32_t mode);
int32_t Shell_LoadScreens(int32_t mode, const StringTable* screenIds);
int32_t Shell_UnloadScreens(int32_t mode, const StringTable* screenIds);
// Reads one screen's description into its layers: 1, or 0 when no text of
// the screen could be opened.
int32_t Shell_LoadScreen(int32_t mode, ShellScreen* screen, int32_t id);
int32_t Shell_LoadScreenStrings(int32_t mode, ShellScreen* screen, int32_t id);
int32_t Shell_LoadProfileColors();
int32_t Shell_AllocLayers(ShellScreen* screen, int32_t id, int32_t count);
// The data of a package item by type and name: in the mode's group, then
// SHELL_GLOBAL, then any loaded package; null for a null name.
void* Shell_FindAsset(int32_t mode, uint32_t type, const char* name);
// "SHELL_GLOBAL", "SHELL_SHELL", "SHELL_LOADING", "SHELL_GAME"; null for
// another mode.
const char* Shell_GetAssetGroupName(int32_t mode);
