// The audio of a game: its music (Music.h), the speech banks and the venue
// sounds.
#pragma once
#include "Game/audio/AudioServices.h"
#include "Game/audio/Music.h"

void Speech_LoadBanks();
void Speech_UnloadBanks();
void Speech_Update(float dt);

void Audio_PrepareVenueSounds();
// The end of a game: the venue's sound events and bank go.
void Audio_UnloadVenueSounds();
