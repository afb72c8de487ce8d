#include "Game/audio/Audio.h"

#include <cmath>

#include "Game/physics/Physics.h"
#include "Game/sim/SimEntities.h"

void User_SetDefaultSliders()
{
}

void Audio_LoadSlidersPackage()
{
}

void Audio_BindSongTable()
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


void Audio_UnloadGameBanks() {}
void Snd_PlayEvent(int32_t, float) {}
void Snd_PlaySpeedEvent(int32_t, float) {}
void Snd_PlayTip(const SimEntity*) {}
void Snd_PlayGruntEffortRandomA(const SimEntity*) {}
void Snd_PlayGruntEffortRandomB(const SimEntity*) {}

namespace {
int s_jumpEfforts = 0;
constexpr int32_t kJumpEffortSound = 30;
} // namespace

void Snd_PlayJumpEffort(const SimEntity* entity)
{
    if (!entity || !entity->body || (s_jumpEfforts++ & 3) != 0)
        return;
    const float* v = entity->body->velocity;
    Snd_PlaySpeedEvent(kJumpEffortSound, std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
}

void Audio_PlayCue(int32_t) {}
void Snd_PlayRefWhistle() {}
void Snd_PostCrowdEvent(int32_t, int32_t) {}
void Snd_PlayNetSound(int, float) {}
void Snd_PlayCountdownBeep(int, int32_t) {}
void Speech_SetMissedShotPending() {}
void Snd_PlayFoulCue(int) {}
void Snd_PlayTimeoutCue(int32_t) {}

void Snd_PlaySubstitutionCue() { Snd_PlayEvent(34, -1.0f); }
