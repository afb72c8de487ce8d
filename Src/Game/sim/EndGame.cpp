#include "Game/sim/EndGame.h"

#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/Tactics.h"

int32_t g_EndGameSeqState = 0;
int32_t g_EndGameStep = 0;
SimTeam* g_EndGameWinner = nullptr;
SimTeam* g_EndGameLoser = nullptr;

namespace {
constexpr uint32_t kControlsHold = 0x80;
} // namespace

void EndGame_Init()
{
    g_EndGameSeqState = 0;
    g_EndGameStep = 0;
    g_EndGameWinner = nullptr;
    g_EndGameLoser = nullptr;
}

// The court is taken out of play and the winner fixed; the post-game scene
// that follows is not played yet, so the sequence waits until the game is
// shut down.
void EndGame_Start()
{
    if (g_EndGameSeqState != 0)
        return;
    if (g_SimBall && g_SimBall->holder && g_SimBall->holder->type == kSimEntityPlayer)
        Sim_DetachBall(g_SimBall, kBallStateDead);
    Tac_ClearPlayCall(&g_HomeTeam);
    Tac_ClearPlayCall(&g_AwayTeam);
    const bool homeWins = g_TeamGameStates[0].Score > g_TeamGameStates[1].Score;
    g_EndGameWinner = homeWins ? &g_HomeTeam : &g_AwayTeam;
    g_EndGameLoser = homeWins ? &g_AwayTeam : &g_HomeTeam;
    Sim_SetPlayersControlFlags(kControlsHold);
    g_EndGameStep = 1;
    g_EndGameSeqState = 1;
}

void EndGame_Update() {}

void EndGame_Finish()
{
    if (g_EndGameSeqState != 1)
        return;
    g_EndGameSeqState = 0;
    Sim_ClearPlayersControlFlags(kControlsHold);
}

void EndGame_Shutdown() { EndGame_Finish(); }

SimTeam* EndGame_GetWinner() { return g_EndGameWinner; }
SimTeam* EndGame_GetLoser() { return g_EndGameLoser; }
