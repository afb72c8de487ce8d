// The front end's start, loading screen and shared stores.
#pragma once

#include <cstdint>

void FrontEnd_Start();
void FrontEnd_EnableLoadingScreen();
void FrontEnd_DisableLoadingScreen();
int FrontEnd_IsLoadingScreenEnabled();
void FrontEnd_LoadTitlePackage();
void FrontEnd_WaitLoadWithLoadingScreen();
void FrontEnd_SortTeamsByName();
void FrontEnd_ClearCreatedPlayers(int discard);
int FrontEnd_IsDemoModeActive();
