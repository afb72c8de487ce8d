#include "Game/arena/GameArena.h"

#include "Game/core/zkres.h"

void Coach_Init() {}
void Coach_InitSideline() {}
void Coach_Setup() {}
void Coach_Shutdown() {}
void Coach_FreeFaces() {}
void Cheer_Init() {}
void Cheer_Setup() {}
void Cheer_Free() {}
void Cheer_FreeFaces() {}
void Crowd_UpdateSeasonState() {}


void Stadium_InitObjects() {}
void Stadium_UpdateObjects(float) {}
void Stadium_DrawObjects() {}
void Stadium_ShutdownObjects() {}

