#include "Game/audio/CrowdState.h"

#include <cstdint>

#include "Game/sim/SimTimer.h"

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
