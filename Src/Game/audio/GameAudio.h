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

void Speech_LoadBanks();
void Speech_UnloadBanks();
void Speech_Update(float dt);

void Audio_PrepareVenueSounds();
