#include "Game/audio/Music.h"

void Music_LoadFrontEndPackage(const char* name)
{
    (void)name;
}

void Music_AddFrontEndTrack(int track, int flag)
{
    (void)track;
    (void)flag;
}

void Music_StartFrontEnd()
{
}

void Music_UpdateFrontEnd()
{
}

void Music_UnloadFrontEndPackage()
{
}

