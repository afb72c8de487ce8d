/*
 * Holds empty bodies, so calling these functions changes no state.
 */
#include "Game/arena/Lights.h"

void Lights_RegisterChunkType()
{
}

void Lights_UnregisterChunkType()
{
}


void Scene_SetLightFadeTime(float) {}
