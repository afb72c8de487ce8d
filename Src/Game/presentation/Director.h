// The presentation director's chunk types.
#pragma once

#include <cstdint>

#include "Game/presentation/PresentationServices.h"

void Director_RegisterChunkTypes();
void Director_UnregisterChunkTypes();
void Director_RegisterScriptChunkType();
void Director_UnregisterScriptChunkType();

struct GameEvent;

struct PlayerRecord;

