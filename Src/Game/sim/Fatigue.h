// Fatigue and effective ratings of the players of a game.
#pragma once

struct PlayerRecord;

void Rst_Init();
// The fatigue step (section "RST").
void Rst_Update();
void Rst_Shutdown();
// The player's stamina 0..1 for the indicator.
float Rst_GetStamina(const PlayerRecord* record);
