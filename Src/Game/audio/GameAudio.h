// The audio of a game: the front-end music stop, the music atmosphere and
// category songs, the chant music, the speech banks and the venue sounds.
#pragma once
#include "Game/audio/AudioServices.h"

void Music_StopFrontEnd();
// The crowd music's atmosphere level, 1..5.
void Music_SetAtmosphereLevel(int level);
// Starts a random song of the category (not in practice or the gym-rat game).
void Music_PlayCategory(int category);
void Music_ResumeCrowd();
void Chants_Prepare();
void Chants_Shutdown();
// The chants on the announcer's stream, started and served by the announcer.
void Chants_Init();
void Chants_Update();
// Stops a chant (0, 1 or 2) that plays.
void PA_Stop_Chant(int chant);
// The stadium music, started and stopped with the announcer.
void Music_Init();
void Music_Shutdown();

void Speech_LoadBanks();
void Speech_UnloadBanks();
void Speech_Update(float dt);

void Audio_PrepareVenueSounds();
// The end of a game: the venue's sound events and bank go.
void Audio_UnloadVenueSounds();
