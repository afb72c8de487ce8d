#include "Game/sim/EndGame.h"

int32_t g_EndGameSeqState = 0;

// The referees never end a game yet, so the sequence never starts.
void EndGame_Init() { g_EndGameSeqState = 0; }
void EndGame_Update() {}
void EndGame_Shutdown() {}
