#include "Game/ai/Legacy/Season.h"

#include "Game/core/zkmem.h"

int32_t g_SeasonWeek = 0;

namespace {
int s_year = 0;
SeasonSchedule s_schedule;
bool s_scheduled = false;
} // namespace

void Season_AllocBuffers()
{
}

int Season_GetYear() { return s_year; }
void Season_SetYear(int seasons) { s_year = seasons; }

void Season_Reset()
{
    s_scheduled = false;
    g_SeasonWeek = 0;
}

// There is no schedule file yet: each team gets an empty schedule of its own.
void Season_LoadSchedule(int)
{
    ZkMem_Set(&s_schedule, 0, sizeof s_schedule);
    for (int t = 0; t < kSeasonTeamCount; ++t)
        for (TeamScheduleGame& g : s_schedule.teams[t].games)
            g.team = uint16_t(t);
    s_scheduled = true;
}

SeasonSchedule* Season_GetSchedule() { return s_scheduled ? &s_schedule : nullptr; }
