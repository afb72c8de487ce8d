// The end of the game: the winner and the loser and the end-of-game sequence.
#pragma once

#include <cstdint>

struct SimTeam;

extern int32_t g_EndGameSeqState;   // 0 idle, 1 the end-of-game sequence runs
extern int32_t g_EndGameStep;
extern SimTeam* g_EndGameWinner;
extern SimTeam* g_EndGameLoser;

void EndGame_Init();
// The referees decided the game is over.
void EndGame_Start();
void EndGame_Update();
void EndGame_Finish();
void EndGame_Shutdown();
SimTeam* EndGame_GetWinner();
SimTeam* EndGame_GetLoser();
