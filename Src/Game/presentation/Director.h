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


// ---------------------------------------------------------------------------
// What the situation variables ask of the director

// Seconds since the director last opened an overlay.
float Director_GetSecondsSinceOverlay();
// The overlay index the rules may test (always 0).
int32_t Director_GetOverlayIndex();
// Non-zero while a command of the category holds its channel.
int Director_IsChannelBusy(int32_t channel);
// The script type the director chose.
int32_t Director_GetScriptType();
// The made-shot clock comment's timer from the script variables.
float Director_GetScriptTimer();
