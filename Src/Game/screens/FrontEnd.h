// The front end's start, loading screen and shared stores.
#pragma once

#include <cstdint>

#include "Game/data/RosterData.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ScreenTypes.h"

struct ShellLayer;
struct ShellObject;

// Starts the front end once a run: the Shell on the front end's screen map,
// its assets, a fresh session, the Shell's hooks, then the press-start screen.
void FrontEnd_Start();
// A game starts loading: the loading stack and assets, out of in-game mode.
void FrontEnd_EnterGameLoading();
// The game is loaded: in-game mode and the game's assets.
void FrontEnd_EnterGameScreens();
// The game was unloaded: back on the front end's stack and assets, at the
// screen the game mode leads to.
void FrontEnd_Reenter();
// The Shell's hooks: once a frame (the banner, the career user switch), and
// for each layer without a callback (1 when it drew the layer).
void FrontEnd_InputHook(ShellObject* shell);
int32_t FrontEnd_LayerDrawHook(ShellLayer* layer);
// 0..749, one step a Shell frame.
int FrontEnd_GetBannerCounter();
// The layer's texture twice, moved left by the counter and by the counter
// less the banner's 750 pixels.
void FrontEnd_DrawScrollingBanner(ShellLayer* layer);
// The team's first colour with an alpha on the 0..255 scale.
uint32_t FrontEnd_GetTeamColorA(int team, int alpha);
uint32_t FrontEnd_GetTeamColorB(int team, int alpha);

void FrontEnd_EnableLoadingScreen();
void FrontEnd_DisableLoadingScreen();
int FrontEnd_IsLoadingScreenEnabled();
void FrontEnd_LoadTitlePackage();
void FrontEnd_WaitLoadWithLoadingScreen();
// The team ids in the alphabetical order of the school names (equal names
// keep their index order).
constexpr int kFrontEndSortedTeams = 326;
extern int32_t g_TeamsByName[kFrontEndSortedTeams];
void FrontEnd_SortTeamsByName();
int FrontEnd_IsDemoModeActive();

// ---------------------------------------------------------------------------
// Placed-player store: created players standing on a team in the place of a
// roster player.

constexpr int kPlacedPlayerCapacity = 24;

