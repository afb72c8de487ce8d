#include "Game/anim/GameModels.h"

#include "Game/anim/PlayerModels.h"

// The set is built once the game's packages are in; the instances were given
// while the team packages loaded.
void Model_InitPlayers() { Model_LoadPlayerModels(); }

void Model_ShutdownPlayers()
{
    Model_UnloadTeamPlayers();
    Model_FreePlayerModels();
}
void Model_InitBall() {}
void Model_ShutdownBall() {}
void Model_InitReferees() {}
void Model_SetupReferees() {}
void Model_ShutdownReferees() {}
void Model_InitIndicators() {}
void Model_UpdateIndicators(float) {}
void Model_ShutdownIndicators() {}

void Model_BuildPlayerInit() {}
void Model_BuildPlayerShutdown() {}
void Model_BuildPlayers(const TeamRecord* home, const TeamRecord* away) { Model_SetupTeamPlayers(home, away); }
void Model_MarkOccasion(int, int, const TeamRecord*) {}
void Model_FreePlayerData() {}

