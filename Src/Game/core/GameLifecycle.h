// The life of a game: the roster package kept loaded outside games and the
// buffers a game load packs the rosters into.
#pragma once

#include <cstdint>

extern int32_t g_GameRosterLoaded;

int Game_LoadRosterPackage(int flag);
void Game_UnloadRosterPackage();
void Game_AllocLoadBuffers();

// The running game's run state: 3 while it runs, 0 ends it, 1 and 2 open the
// pause menu.
void Game_SetRunState(int32_t state);
int32_t Game_GetRunState();
