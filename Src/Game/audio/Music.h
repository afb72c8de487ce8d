// Front-end music.
#pragma once

#include <cstdint>

void Music_LoadFrontEndPackage(const char* name);
void Music_AddFrontEndTrack(int track, int flag);
void Music_StartFrontEnd();
void Music_UpdateFrontEnd();
void Music_UnloadFrontEndPackage();

// The crowd's intensity: the music importance level 0..5 (1 by default).
void Music_SetImportance(int32_t level);
int32_t Music_GetImportance();
// The band's answer to a posted crowd event (team 0 home, 1 away, 2 local).
void Music_OnCrowdEvent(int32_t crowdEvent, int32_t team);
