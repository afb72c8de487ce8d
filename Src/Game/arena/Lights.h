// Arena light chunks (LITE).
#pragma once

#include <cstdint>

void Lights_RegisterChunkType();
void Lights_UnregisterChunkType();

// The fade time of the scene lights, in seconds.
void Scene_SetLightFadeTime(float seconds);
