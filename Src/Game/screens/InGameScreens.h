// The front end's screens around a game: demo mode, the match-up
// introduction, the full-screen effect layer, the versus screen's match-up
// and the way back.
#pragma once

#include "Game/core/zkstring.h"
#include "Game/screens/ScreenServices.h"

struct ArenaRecord;
struct GameFlowStack;
struct GameFlowScreen;
struct TeamRecord;

// The pause menu's callbacks.
void PauseMenu_Open();
void PauseMenu_Close();
void PauseMenu_SetupOptions(GameFlowStack* stack);
extern const ZkWChar g_PauseMenuHelpText[];
// The game's start menu (pushed by START during play).
extern const GameFlowScreen g_StartMenuScreen;

// The full-screen blend of the frame buffer: 1 when built, 0 without a
// frame-buffer texture.
int FrontEnd_InitFullScreenEffect();
void FrontEnd_SetFullScreenEffectLevel(float level);
void FrontEnd_ShutdownFullScreenEffect();

// The teams' logos and the venue the versus screen shows.
void FrontEnd_SetVersusMatchup(const TeamRecord* home, const TeamRecord* away,
                               const ArenaRecord* venue);


struct PlayerRecord;
