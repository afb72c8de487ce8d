// The on-screen online countdown.
#pragma once

#include <cstdint>

void OnlineTimer_Tick(float seconds);
int OnlineTimer_IsExpired();
void OnlineTimer_SetSeconds(float seconds);
float OnlineTimer_GetSeconds();
void OnlineTimer_Draw();
