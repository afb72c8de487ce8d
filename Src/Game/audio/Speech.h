// Commentary and public-address speech.
#pragma once

#include <cstdint>

#include "Game/audio/AudioServices.h"

void Speech_RegisterChunkType();
void Speech_UnregisterChunkType();
uint8_t Speech_GetWaitingMask();

struct PlayerRecord;

// Seconds left of the phrase the commentary speaks, 0 when silent.
float Speech_GetCommentaryTimeLeft();
// Advances the commentary by the frame time.
void Speech_AdvanceCommentary(float dt);
