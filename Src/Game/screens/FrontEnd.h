// The front end's start, loading screen and shared stores.
#pragma once

#include <cstdint>

#include "Game/data/RosterData.h"
#include "Game/screens/ScreenTypes.h"

void FrontEnd_Start();
void FrontEnd_EnableLoadingScreen();
void FrontEnd_DisableLoadingScreen();
int FrontEnd_IsLoadingScreenEnabled();
void FrontEnd_LoadTitlePackage();
void FrontEnd_WaitLoadWithLoadingScreen();
void FrontEnd_SortTeamsByName();
int FrontEnd_IsDemoModeActive();

// ---------------------------------------------------------------------------
// Placed-player store: created players standing on a team in the place of a
// roster player.

constexpr int kPlacedPlayerCapacity = 24;

int FrontEnd_GetPlacedPlayerCount();
// The entry whose created player is the given one, or null.
PlacedPlayerEntry* FrontEnd_FindPlacedPlayer(const PlayerRecord* created);
// Puts a created player into a roster slot, which keeps its id: 1, or 0
// without any change when the store is full.
int FrontEnd_PlaceCreatedPlayer(int teamIndex, PlayerRecord* rosterPlayer, PlayerRecord* created);
// Every entry: the created player's record into the slot he stands in.
void FrontEnd_ApplyPlacedPlayers();
// Every entry: the slot's record and names back into the created player.
void FrontEnd_SyncPlacedPlayers();
// Empties the created players' names; with discard set, puts every displaced
// player back first; then empties the store.
void FrontEnd_ClearCreatedPlayers(int discard);
