// The game's audio: tuning sliders, the mixer, banks and the song table.
#pragma once

#include <cstdint>

#include "Game/audio/AudioServices.h"

void User_SetDefaultSliders();
void Audio_LoadSlidersPackage();
void Audio_BindSongTable();
void Audio_InitMixer();
void Audio_InitVenueSounds();
void SoundEvents_Init();
void Snd_LoadSfxBank();
void Audio_UnloadBanks();
void Audio_Update(float dt);

struct SimEntity;

