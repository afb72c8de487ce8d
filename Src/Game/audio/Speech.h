// Commentary and public-address speech.
#pragma once

#include <cstdint>

void Speech_RegisterChunkType();
void Speech_UnregisterChunkType();
uint8_t Speech_GetWaitingMask();

// Stops the commentary at once.
void Speech_StopCommentary();
// Stops the public-address song (-1: at once).
void PA_Stop_Music(int fade);
// The public address's end of the introductions.
void PA_EndIntroductions();
