#include "Game/sim/Fatigue.h"

// Nobody tires yet: every player keeps his full stamina.
void Rst_Init() {}
void Rst_Update() {}
void Rst_Shutdown() {}
float Rst_GetStamina(const PlayerRecord*) { return 1.0f; }
