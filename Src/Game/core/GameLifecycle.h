// The life of a game: the roster package kept loaded outside games and the
// buffers a game load packs the rosters into.
#pragma once

#include <cstdint>

extern int32_t g_GameRosterLoaded;

int Game_LoadRosterPackage(int flag);
void Game_UnloadRosterPackage();
void Game_AllocLoadBuffers();
