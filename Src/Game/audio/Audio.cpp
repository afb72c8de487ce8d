#include "Game/audio/Audio.h"

void User_SetDefaultSliders()
{
}

void Audio_LoadSlidersPackage()
{
}

void Audio_BindSongTable()
{
}

void Audio_InitMixer()
{
}

void Audio_InitVenueSounds()
{
}

void SoundEvents_Init()
{
}

void Snd_LoadSfxBank()
{
}

void Audio_UnloadBanks()
{
}

void Audio_Update(float dt)
{
    (void)dt;
}

int Audio_IsMonoOutput() { return 0; }

void Audio_UnloadGameBanks() {}
void Snd_PlayEvent(int32_t, float) {}
void Snd_PlaySpeedEvent(int32_t, float) {}
void Snd_PlayTip(const SimEntity*) {}
void Snd_PlayGruntEffortRandomA(const SimEntity*) {}
void Snd_PlayGruntEffortRandomB(const SimEntity*) {}

void Audio_PlayCue(int32_t) {}
void Snd_PlayRefWhistle() {}
void Snd_PostCrowdEvent(int32_t, int32_t) {}
void Snd_PlayNetSound(int, float) {}
void Snd_PlayCountdownBeep(int, int32_t) {}
void Speech_SetMissedShotPending() {}
void Snd_PlayFoulCue(int) {}
void Snd_PlayTimeoutCue(int32_t) {}

void Snd_PlaySubstitutionCue() { Snd_PlayEvent(34, -1.0f); }
