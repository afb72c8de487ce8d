// The front end's screens around a game: the title package, the pause and
// start menus over the game, demo mode, the match-up introduction, the
// full-screen effect layer, the versus screen's match-up and the way back.
#pragma once

#include "Game/core/zkstring.h"
#include "Game/screens/ScreenServices.h"

struct ArenaRecord;
struct GameFlowStack;
struct GameFlowScreen;
struct TeamRecord;

void FrontEnd_UnloadTitlePackage();

// The pause menu's callbacks.
void PauseMenu_Open();
void PauseMenu_Close();
void PauseMenu_SetupOptions(GameFlowStack* stack);
extern const ZkWChar g_PauseMenuHelpText[];
// The game's start menu (pushed by START during play).
extern const GameFlowScreen g_StartMenuScreen;

void FrontEnd_UpdateMatchupIntro(float seconds);

void FrontEnd_InitEffectLayer();
void FrontEnd_SetEffectLevel(float level);
void FrontEnd_ShutdownEffectLayer();

// The teams' logos and the venue the versus screen shows.
void FrontEnd_SetVersusMatchup(const TeamRecord* home, const TeamRecord* away,
                               const ArenaRecord* venue);

// 1 while the introductions screen is up.
int Screens_IsIntroScreenShown();

struct PlayerRecord;
