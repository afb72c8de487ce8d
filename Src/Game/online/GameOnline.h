// The online side of a game: ranked games, leaving a network game, the
// score challenge and the on-screen countdown's view.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/online/OnlineServices.h"
#include "Game/online/OnlineTypes.h"
#include "Platform/ee/ee_memory.h"

int Online_IsRankedGame();
int Online_IsEnabled();
void Online_ReportGameResult(int controller, int outcome);
void Online_StopLockstep();
void Online_UnregisterGame();
// Ends the network game when the reconnect countdown ran out.
void Online_EndNetworkGame(int flag);
// Records a completed score-challenge game.
void Challenge_RecordGame();

void OnlineCountdown_Init();
void OnlineCountdown_Shutdown();
