// Front-end music.
#pragma once

#include <cstdint>

void Music_LoadFrontEndPackage(const char* name);
void Music_AddFrontEndTrack(int track, int flag);
void Music_StartFrontEnd();
void Music_UpdateFrontEnd();
void Music_UnloadFrontEndPackage();
