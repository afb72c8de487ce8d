// The front end's start, loading screen and shared stores.
#pragma once

#include <cstdint>

#include "Game/data/RosterData.h"
#include "Game/screens/ScreenServices.h"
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

