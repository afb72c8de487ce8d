#include "Game/arena/GameArena.h"

#include "Game/core/zkres.h"

void Arena_LoadLightInfo() {}
void Light_CreateSphereMap() {}
void Light_FreeSphereMap() {}
void Light_UpdateSphereMap() {}
void Light_ApplyStadiumLights(ZkView*) {}
void Arena_SetupLighting() {}
void Arena_ShutdownLighting() {}

void Coach_Init() {}
void Coach_InitSideline() {}
void Coach_Setup() {}
void Coach_Shutdown() {}
void Coach_FreeFaces() {}
void Cheer_Init() {}
void Cheer_Setup() {}
void Cheer_Free() {}
void Cheer_FreeFaces() {}
void Crowd_InitAnims() {}
// The crowd animations live in the game's "CROWDANIM" package.
void Crowd_FreeAnims() { ZkRes_UnloadPackage("CROWDANIM"); }
void Crowd_UpdateSeasonState() {}

void Markers_Init() {}
void Markers_Update(float) {}
void Markers_Draw() {}
void Markers_DrawOverlay() {}
void Markers_Shutdown() {}

void Stadium_Init() {}
void Stadium_Update(float) {}
void Stadium_Draw() {}
void Stadium_Shutdown() {}
void Stadium_InitObjects() {}
void Stadium_UpdateObjects(float) {}
void Stadium_DrawObjects() {}
void Stadium_ShutdownObjects() {}
void Arena_DrawArrow() {}

void Arena_InitShadows() {}
void Arena_DrawShadows() {}
void Arena_ShutdownShadows() {}

void Scoreboard_Init() {}
void Scoreboard_Update(float) {}
void Scoreboard_Draw() {}
void Scoreboard_Shutdown() {}
