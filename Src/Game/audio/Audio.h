// The game's audio: tuning sliders, the mixer, banks and the song table.
#pragma once

#include <cstdint>

#include "Game/audio/AudioServices.h"
#include "Game/audio/Mixer.h"

void User_SetDefaultSliders();
void Audio_LoadSlidersPackage();
void Audio_BindSongTable();
void Audio_InitVenueSounds();
void SoundEvents_Init();
void Snd_LoadSfxBank();
void Audio_UnloadBanks();

// The arena sound-event system, as the mixer drives it: its per-frame tick,
// the stop of every voice it owns, and the stop of one of its handles.
void Snd_Tick(float dt);
void Snd_StopAllVoices();
void Snd_StopHandle(uint32_t handle);

struct SimEntity;

