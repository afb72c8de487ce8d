// The coach AI of the two teams.
#pragma once

struct SimTeam;

void Cch_Init();
void Cch_Update();
void Cch_Shutdown();
// 1 when a pad drives any player of the team.
int Cch_IsTeamUserControlled(const SimTeam* team);
void Cch_ResetPlayers();
void Cch_RestartScrimmage();
// Picks the free-throw shooter for the controller and gives it the ball.
void Cch_SetupFreeThrowPractice(int controller);
void Cch_ResetRotation();
// The coach's reaction to a timeout of his team.
void Cch_OnTimeout(SimTeam* team);
