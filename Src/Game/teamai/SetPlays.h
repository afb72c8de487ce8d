// The set-play system of both teams.
#pragma once

struct PlayDefinition;
struct SimTeam;

void Ply_Init(int fullInit);
void Ply_Update();
void Ply_Shutdown();
// Starts the play for the team, mirrored by the start value (+1 or -1).
void Ply_StartPlay(PlayDefinition* play, SimTeam* team, float start);
// The start value a play called now gets from the team's attack direction.
float Ply_GetPlayStartValue(SimTeam* team, PlayDefinition* play, float direction);
