// The end of the game: the court taken out of play, the winner and the loser,
// and the short end-of-game sequence that starts the post-game scene and hands
// control back to the front end.
#pragma once

#include <cstdint>

struct SimTeam;

enum EndGameSeqState : int32_t {
    kEndGameIdle = 0,
    kEndGameRunning = 1,       // the end-of-game sequence runs
};

// The steps of the running sequence, one a simulation frame.
enum EndGameStep : int32_t {
    kEndGameStepNone = 0,
    kEndGameStepStartScene = 1,    // start the post-game scene
    kEndGameStepSceneStarted = 2,
    kEndGameStepFinish = 3,
};

extern EndGameSeqState g_EndGameSeqState;
extern EndGameStep g_EndGameStep;
extern SimTeam* g_EndGameLoser;
extern SimTeam* g_EndGameWinner;
extern float g_EndGameSkipTimer;    // simulation seconds of the running sequence
extern int32_t g_EndGameSkipArmed;  // 1 after the first cross press or EndGame_ArmSkip

void EndGame_Init();
// The referees decided the game is over; a second call while the sequence
// runs changes nothing.
void EndGame_Start();
// One step of the running sequence, every simulation frame.
void EndGame_Update();
// Ends a running sequence and raises the front end's pending action 3.
void EndGame_Finish();
void EndGame_Shutdown();
SimTeam* EndGame_GetWinner();
SimTeam* EndGame_GetLoser();
int EndGame_IsWinnerAway();
int EndGame_IsLoserAway();
// The post-game scene started a winning player's pair scene: cross may skip.
void EndGame_ArmSkip();
