// Stand-ins for the audio modules not built yet, under the names their own
// modules will give them: front-end music, the crowd state and its ambience,
// and the chants and stadium music.
#include <cstdint>

#include "Game/audio/CrowdState.h"
#include "Game/audio/GameAudio.h"
#include "Game/audio/Music.h"
#include "Game/sim/SimTimer.h"

// ---------------------------------------------------------------------------
// GameAudio

void Music_StopFrontEnd() {}
void Music_SetAtmosphereLevel(int) {}
void Music_PlayCategory(int) {}
void Music_ResumeCrowd() {}
void Chants_Prepare() {}
void Chants_Shutdown() {}

// The chants and the stadium music on the announcer's stream.
void Chants_Init() {}
void Chants_Update() {}
void PA_Stop_Chant(int) {}
void Music_Init() {}
void Music_Shutdown() {}


// ---------------------------------------------------------------------------
// Music

void Music_LoadFrontEndPackage(const char* name)
{
    (void)name;
}

void Music_AddFrontEndTrack(int track, int flag)
{
    (void)track;
    (void)flag;
}

void Music_StartFrontEnd()
{
}

void Music_UpdateFrontEnd()
{
}

void Music_UnloadFrontEndPackage()
{
}

// ---------------------------------------------------------------------------
// CrowdState

namespace {
AnimTimer s_crowdTimer;
int32_t s_crowdState = 0;
int32_t s_crowdActive = 1;
} // namespace

void Cwd_Init()
{
    s_crowdState = 0;
    s_crowdActive = 1;
    Anim_TimerInit(&s_crowdTimer);
    Anim_TimerLink(&s_crowdTimer, &g_SimTimerRoot);
}

// The crowd does not react to the game yet.
void Cwd_Update(float) {}
void Cwd_PostUpdate() {}

void Cwd_Shutdown() { Anim_TimerUnlink(&s_crowdTimer); }

void Cwd_ClearCues() {}
// The crowd's free-throw reaction comes with the crowd states.
void Cwd_OnFreeThrowStart() {}
void Cwd_OnFreeThrowStand(int) {}
void Cwd_OnDunkMiss(SimPlayer*) {}

void Cwd_SetIntroDone() { s_crowdState = 2; }

void Cwd_SetCrowdPaused(int paused) { s_crowdActive = paused ? 0 : 1; }
int Cwd_IsCrowdActive() { return s_crowdActive; }

// A level game until the crowd follows the score: the commentator stays calm.
float Cwd_GetGameSituation() { return 0.0f; }
// The arena ambience comes with the crowd states.
void Ambient_SetDucking(int) {}

// ---------------------------------------------------------------------------
// Public address

void PA_Stop_Music(int) {}
