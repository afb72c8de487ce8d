#include "Game/online/OnlineTimer.h"

void OnlineTimer_Tick(float seconds)
{
    (void)seconds;
}

int OnlineTimer_IsExpired()
{
    return 0;
}

void OnlineTimer_SetSeconds(float seconds)
{
    (void)seconds;
}

void OnlineTimer_Draw()
{
}

