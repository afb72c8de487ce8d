#include "Game/anim/GameModels.h"

#include "Game/anim/BallModel.h"
#include "Game/anim/Indicators.h"
#include "Game/anim/Model.h"
#include "Game/anim/PlayerModels.h"

// The set is built once the game's packages are in; the instances were given
// while the team packages loaded.
void Model_InitPlayers() { Model_LoadPlayerModels(); }

void Model_ShutdownPlayers()
{
    Model_UnloadTeamPlayers();
    Model_FreePlayerModels();
}
void Model_InitBall() { Model_LoadBall(); }
void Model_ShutdownBall() { Model_FreeBall(); }
void Model_InitIndicators() { Ind_Init(); }
void Model_UpdateIndicators(float seconds) { Ind_Update(seconds); }
void Model_ShutdownIndicators() { Ind_Clear(); }

void Model_BuildPlayers(const TeamRecord* home, const TeamRecord* away) { Model_SetupTeamPlayers(home, away); }
void Model_MarkOccasion(int, int, const TeamRecord*) {}
void Model_FreePlayerData() {}

