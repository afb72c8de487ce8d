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

struct SimEntity;
// A sound event of the arena at a speed (cm/s) that scales it.
void Snd_PlaySpeedEvent(int32_t soundEvent, float speed);
// The tip sound at the entity's speed.
void Snd_PlayTip(const SimEntity* entity);
// One jump in four plays the effort sound with the body's speed.
void Snd_PlayJumpEffort(const SimEntity* entity);
// One of the entity's effort grunts, picked at random.
void Snd_PlayGruntEffortRandomA(const SimEntity* entity);
void Snd_PlayGruntEffortRandomB(const SimEntity* entity);

// The game's audio cues (40 the game start, 43 game over).
void Audio_PlayCue(int32_t cue);
// The referee's whistle (not in practice).
void Snd_PlayRefWhistle();
// A crowd event for side 0 home, 1 away.
void Snd_PostCrowdEvent(int32_t crowdEvent, int32_t side);
// The net sound after a made basket, at the ball's speed.
void Snd_PlayNetSound(int three, float speed);
// The countdown beep of a clock's second 1..4.
void Snd_PlayCountdownBeep(int shotClock, int32_t second);
// The commentary is told a missed-shot line is pending.
void Speech_SetMissedShotPending();
// The crowd's foul cue: the shooting-foul one or the general one.
void Snd_PlayFoulCue(int shootingFoul);
// The timeout cue for side 0 home, 1 away.
void Snd_PlayTimeoutCue(int32_t side);
// The substitution cue: sound event 34 without a volume of its own (-1).
void Snd_PlaySubstitutionCue();
