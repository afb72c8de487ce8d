// The presentation director's chunk types.
#pragma once

#include <cstdint>

void Director_RegisterChunkTypes();
void Director_UnregisterChunkTypes();
void Director_RegisterScriptChunkType();
void Director_UnregisterScriptChunkType();

// Fires a director event by its id.
void Director_FireEvent(int32_t id);
