// The game's audio: tuning sliders, the mixer, banks and the song table.
#pragma once

#include <cstdint>

void User_SetDefaultSliders();
void Audio_LoadSlidersPackage();
void Audio_BindSongTable();
void Audio_InitMixer();
void Audio_InitVenueSounds();
void SoundEvents_Init();
void Snd_LoadSfxBank();
void Audio_UnloadBanks();
void Audio_Update(float dt);

// Non-zero while the audio output is mono.
int Audio_IsMonoOutput();

// Unloads the game's sound packages.
void Audio_UnloadGameBanks();
// Plays a one-shot sound event at a volume 0..1.
void Snd_PlayEvent(int32_t soundEvent, float volume);
