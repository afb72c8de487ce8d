/*
 * Thin entry points that pass the game's audio calls on to the slider, song, bank and event
 * modules; the jump effort alone keeps state here.
 */
#include "Game/audio/Audio.h"

#include <cmath>

#include "Game/audio/GameAudio.h"
#include "Game/audio/SndCrowd.h"
#include "Game/audio/SndEvents.h"
#include "Game/audio/Mixer.h"
#include "Game/audio/SoundEvents.h"
#include "Game/audio/SndTriggers.h"

#include "Game/physics/Physics.h"
#include "Game/sim/SimEntities.h"

void User_SetDefaultSliders() { Audio_SetDefaultTuning(); }

void Audio_LoadSlidersPackage() { Snd_LoadSliderPackage(); }

void Audio_BindSongTable() { Music_BindSongIndex(); }

void Audio_InitSoundEffectBanks() { SfxBank_Init(); }

// The bank whose load was asked for registers its events.
void Audio_InitVenueSounds() { SfxBank_Update(); }

void SoundEvents_Init()
{
    Snd_InitEventSystem();
    Snd_InstallAnimEventSounds();
}

void Audio_UnloadBanks()
{
    SfxBank_UnloadVenue();
    SfxBank_UnloadGlobal();
}

void Audio_PrepareVenueSounds() { SfxBank_LoadVenue(); }

// The global bank stays loaded, unlike after Audio_UnloadBanks.
void Audio_UnloadVenueSounds() { SfxBank_UnloadVenue(); }


void Audio_UnloadGameBanks() {}

namespace {
// Shared by all entities and never reset, so the one in four is not per player.
int s_jumpEfforts = 0;
constexpr int32_t kJumpEffortSound = 30;
} // namespace

void Snd_PlayJumpEffort(const SimEntity* entity)
{
    // A call without a body uses up no turn; counts 0, 4 and 8 play, 1 to 3 return.
    if (!entity || !entity->body || (s_jumpEfforts++ & 3) != 0)
        return;
    const float* v = entity->body->velocity;
    // Direction drops out: velocity (300, 400, 0) gives speed 500.
    Snd_PlaySpeedEvent(kJumpEffortSound, std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
}

void Audio_PlayCue(int32_t) {}
void Snd_PlayTimeoutCue(int32_t) {}

void Snd_PlaySubstitutionCue() { Snd_PlayEvent(34, -1.0f); }
