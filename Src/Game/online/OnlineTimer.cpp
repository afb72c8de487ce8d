/*
 * Holds one seconds value for callers to set and read back; ticking, expiry and drawing leave it
 * untouched.
 */
#include "Game/online/OnlineTimer.h"

void OnlineTimer_Tick(float seconds)
{
    (void)seconds;
}

int OnlineTimer_IsExpired()
{
    return 0;
}

namespace {
float s_seconds = 0.0f;
} // namespace

void OnlineTimer_SetSeconds(float seconds) { s_seconds = seconds; }

float OnlineTimer_GetSeconds() { return s_seconds; }

void OnlineTimer_Draw()
{
}

