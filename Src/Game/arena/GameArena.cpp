#include "Game/arena/GameArena.h"

#include "Game/core/zkres.h"

void Crowd_UpdateSeasonState() {}


void Stadium_InitObjects() {}
void Stadium_UpdateObjects(float) {}
void Stadium_DrawObjects() {}
void Stadium_ShutdownObjects() {}


void ScoreWire_Init() {}
void ScoreWire_Update(float) {}
void ScoreWire_Draw() {}
void ScoreWire_Stop() {}
