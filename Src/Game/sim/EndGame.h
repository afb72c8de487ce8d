// The end of the game: the winner and the loser and the end-of-game sequence.
#pragma once

#include <cstdint>

extern int32_t g_EndGameSeqState;   // 0 idle, 1 the end-of-game sequence runs

void EndGame_Init();
void EndGame_Update();
void EndGame_Shutdown();
