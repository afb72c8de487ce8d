// The set-play system of both teams.
#pragma once

void Ply_Init(int fullInit);
void Ply_Update();
void Ply_Shutdown();
