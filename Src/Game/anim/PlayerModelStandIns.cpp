// Stand-ins for what the player pass calls in the arena (light sets, sphere
// map, shadows, replay view) and in the players' looks and head builds,
// until those modules exist: no light sets, no shine, no shadows, no looks.
#include "Game/anim/PlayerModels.h"

int g_LightEditorActive = 0;

ZkTexture* Light_GetSphereMapTexture() { return nullptr; }
void Light_PrepareLightSets(const ZkView*) {}
void Light_SelectLightSet(int, const ZkView*, const float*) {}
int Light_GetEditorChoice() { return 0; }
int Arena_AddShadowCaster(ZkMesh*, const ZkMatrix*) { return 0; }
int Arena_IsReplayView() { return 0; }
void Model_SetupPlayer(ModelInstance*) {}
void Model_SetupPlayerLooks(ModelInstance*) {}
void Model_SetupJerseyNumber(ModelInstance*) {}
void Model_BuildPlayerFreeRecord(ModelInstance*) {}
