// Stand-ins for the audio modules not built yet, under the names their own
// modules will give them: front-end music, the
// crowd state, and commentary with the public-address announcer.
#include <cstdint>

#include "Game/audio/CrowdState.h"
#include "Game/audio/GameAudio.h"
#include "Game/audio/Music.h"
#include "Game/audio/Speech.h"
#include "Game/data/GameSettings.h"
#include "Game/sim/SimTimer.h"

// ---------------------------------------------------------------------------
// GameAudio

void Music_StopFrontEnd() {}
void Music_SetAtmosphereLevel(int) {}
void Music_PlayCategory(int) {}
void Music_ResumeCrowd() {}
void Chants_Prepare() {}
void Chants_Shutdown() {}

void Speech_LoadBanks() {}
void Speech_UnloadBanks() {}
void Speech_Update(float dt) { Speech_AdvanceCommentary(dt); }
void Speech_CancelPendingColor() {}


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

// ---------------------------------------------------------------------------
// Speech

void Speech_RegisterChunkType()
{
}

void Speech_UnregisterChunkType()
{
}

uint8_t Speech_GetWaitingMask()
{
    return 0;
}


namespace {
// The opening's phrase plays silently for as long as a spoken one would.
constexpr float kOpeningSeconds = 8.0f;
float s_commentaryLeft = 0.0f;
} // namespace

void Speech_StopCommentary() { s_commentaryLeft = 0.0f; }
void PA_Stop_Music(int) {}
void PA_EndIntroductions() {}

// No speech bank is played yet: the commentary's phrases are silent and the
// public address is never busy.
int Speech_IsCommentarySpeaking() { return s_commentaryLeft > 0.0f ? 1 : 0; }
// Lines carry no priority yet: one being said counts as a normal line.
int Speech_GetCommentaryPriority() { return Speech_IsCommentarySpeaking(); }
float Speech_GetCommentaryTimeLeft() { return s_commentaryLeft > 0.0f ? s_commentaryLeft : 0.0f; }

void Speech_AdvanceCommentary(float dt)
{
    if (s_commentaryLeft > 0.0f)
        s_commentaryLeft -= dt;
}

void Speech_StartGameOpening()
{
    const int32_t type = g_GameSettings.GameType;
    if (type == kGameTypePractice || type == kGameTypeRidOva)
        return;
    s_commentaryLeft = kOpeningSeconds;
}
int PA_IsBusy() { return 0; }
void PA_AnnouncePlayer(const PlayerRecord*) {}
void Speech_QueuePaTeamIntro(int) {}
