#include "Game/anim/GameModels.h"

void Model_InitPlayers() {}
void Model_ShutdownPlayers() {}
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
void Model_BuildPlayers(const TeamRecord*, const TeamRecord*) {}
void Model_MarkOccasion(int, int, const TeamRecord*) {}
void Model_FreePlayerData() {}

