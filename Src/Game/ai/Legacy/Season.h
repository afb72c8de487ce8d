// The career's season: its buffers, the completed seasons, the week and the
// schedule of every team.
#pragma once

#include <cstddef>
#include <cstdint>
#include "Game/ai/Legacy/LegacyTypes.h"

extern int32_t g_SeasonWeek;

void Season_AllocBuffers();
int Season_GetYear();
void Season_SetYear(int seasons);
// Clears the season's state: no schedule, week 0.
void Season_Reset();
// Builds the schedule; every team's schedule starts empty.
void Season_LoadSchedule(int which);
// The schedule, or null when none is built.
SeasonSchedule* Season_GetSchedule();
