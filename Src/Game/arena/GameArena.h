// The arena of a game: its lights, the stadium with its scene objects and
// markers, the shadows, the sideline (coaches, cheerleaders, crowd) and the
// scoreboard wire. Set up at game load, stepped and drawn each game frame,
// released at the end.
#pragma once

#include "Game/arena/ScoreWire.h"
#include "Game/arena/Stadium.h"

struct ZkView;

// The arena's light map and scene lights ("lightinfo").
void Arena_LoadLightInfo();
void Light_CreateSphereMap();
void Light_FreeSphereMap();
void Light_UpdateSphereMap();
// Applies the stadium's light set to the view.
void Light_ApplyStadiumLights(ZkView* view);
void Arena_SetupLighting();
void Arena_ShutdownLighting();

void Coach_Init();
void Coach_InitSideline();
void Coach_Setup();
void Coach_Shutdown();
void Coach_FreeFaces();
void Cheer_Init();
void Cheer_Setup();
void Cheer_Free();
void Cheer_FreeFaces();
// The season's crowd state after a season, playoff or tournament game.
void Crowd_UpdateSeasonState();

// Reflection lights and photographer flashes.
int Markers_Init();
int Markers_Update(float seconds);
int Markers_Draw();
// The transition wipe over the picture.
void Markers_DrawOverlay();
int Markers_Shutdown();

void Stadium_InitObjects();
void Stadium_UpdateObjects(float seconds);
void Stadium_DrawObjects();
void Stadium_ShutdownObjects();
void Arena_DrawArrow();

// The shadows of the people at an opacity (0.35 in a game).
void Arena_InitShadows(float alpha);
void Arena_DrawShadows();
void Arena_ShutdownShadows();

