// The game's player models, ball, referees and on-court player indicators:
// set up at game load, stepped and drawn each game frame, released at the end.
#pragma once

#include <cstdint>

struct TeamRecord;
struct ZkView;

void Model_InitPlayers();
void Model_ShutdownPlayers();
void Model_InitBall();
void Model_ShutdownBall();
void Model_InitIndicators();
void Model_UpdateIndicators(float seconds);
void Model_ShutdownIndicators();

// The player-model builder around the building of a game's player models
// (the head builder's set-up and shutdown are in ModelBuild.h).
void Model_BuildPlayers(const TeamRecord* home, const TeamRecord* away);
// Marks the side's models for the game's occasion: 4 puts the team's short
// name on its players' models, 5 sets the side's model flag.
void Model_MarkOccasion(int side, int occasion, const TeamRecord* team);
void Model_FreePlayerData();

void Model_UpdatePlayers(float seconds);
void Model_SetForceHighDetail(int flag);
void Model_RenderPlayers();
void Model_FinishPlayerRender(ZkView* view);
