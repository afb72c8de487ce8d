#include "Game/audio/Speech.h"

void Speech_RegisterChunkType()
{
}

void Speech_UnregisterChunkType()
{
}

uint8_t Speech_GetWaitingMask()
{
    return 0;
}


void Speech_StopCommentary() {}
void PA_Stop_Music(int) {}
void PA_EndIntroductions() {}
